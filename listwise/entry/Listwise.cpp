// The library's entry: the dialog, then one import in the chosen layout.
#include <listwise/Listwise.h>

#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <common/VersionInfo.h>
#include <listwise/UndoPartState.h>

#include <new>

#include "entry/SpecialBomDlg.h"
#include "reader/BomReportReader.h"
#include "res/ListwiseResource.h"

namespace {

// Runs one BOM import: a modal dialog gives the path and the layout number, CreateBomReader turns
// the number into a reader, and the reader works through the report. The part state is captured
// before the run and handed on as an undo step only when the run succeeds. A second entry takes
// the report as text and uses the same readers, without dialog or undo step. Both open the
// resource scope first.
constexpr char kStartLine[] = "Input Bom...";

void OutputLine(IOutputWnd* pOutput, const CString& sText) {
  if (pOutput != nullptr) pOutput->OutputText(sText, nullptr, nullptr);
}

// A cast of a null pointer gives null, so one test covers both missing graphic data and data of
// another kind.
IPartManager* PartsOf(IFunctionModuleInfo* pInfo) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  return pBoard != nullptr ? pBoard->GetPartManager() : nullptr;
}

}  // namespace

int Listwise(IFunctionModuleInfo* pInfo, CString& sPath, int& nFormat) {
  CResourceScope scope(ListwiseResources());
  CSpecialBomDlg dlg;
  dlg.m_sPath = sPath;
  dlg.m_nFormat = nFormat;
  // Cancel leaves before the path and the layout are written back, so the caller keeps its old
  // values.
  if (dlg.DoModal() != IDOK) return 0;
  sPath = dlg.m_sPath;
  nFormat = dlg.m_nFormat;
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) pOutput->ResetContent();
  OutputLine(pOutput, kStartLine);
  std::unique_ptr<CBomReportReader> pReader = CreateBomReader(nFormat, dlg.m_sSecondPath);
  if (pReader) {
    CQvRef<CUndoPartState> undo(new CUndoPartState(PartsOf(pInfo), kStartLine));
    if (pReader->Run(sPath, pInfo)) FinishPartStateChange(pInfo, undo);
  }
  OutputLine(pOutput, ListwiseString(IDS_LISTWISE_END));
  // 1 means the dialog was confirmed; it is returned as well when the run did not succeed.
  return 1;
}

BOOL ImportBomReportText(IFunctionModuleInfo* pInfo, const std::string& sText, int nFormat) {
  CResourceScope scope(ListwiseResources());
  // Layouts 3 and 5 get an empty second path here.
  std::unique_ptr<CBomReportReader> pReader = CreateBomReader(nFormat, CString());
  if (!pReader) return FALSE;
  CBomLines lines(sText);
  return pReader->RunLines(lines, pInfo);
}

IVersion* CListwise_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(203, 203, "Listwise.dll");
}
