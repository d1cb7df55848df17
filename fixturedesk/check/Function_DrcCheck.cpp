// The design-rule check command.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <fixturedesk/DrcCheck.h>
#include <base/Prompt.h>

#include "check/DrcCheckDlg.h"
#include "check/DrcRules.h"
#include "res/FixturedeskResource.h"

// Carries the design-rule check from stored options through the dialog to the report. The
// constructor loads the options and keeps a snapshot, which later stores are given for comparison.
// OnThreadCommand lends the dialog copies of the members, takes them back on OK, stores them and
// runs the check. BOM scope, unique names and the two sides are not stored and last as long as the
// command object.
const char* const CFunction_DrcCheck::REG_KEY = "Vexa-ICT\\Fixturedesk\\IctDrcCheck";

CFunction_DrcCheck::CFunction_DrcCheck() {
  // If the key cannot be opened the members keep their initial values.
  if (HKEY hKey = IReg::GetRegLoadKey(REG_KEY); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_bCheckPartBom", m_bCheckPartBom);
    IReg::RegLoadInt(hKey, "m_bCheckFootNail", m_bCheckFootNail);
    IReg::RegLoadInt(hKey, "m_bPartHeightNotZero", m_bPartHeightNotZero);
    CString sClasses;
    IReg::RegLoadRegSz(hKey, "sPartClass", sClasses);
    m_classes = ParsePartClass(sClasses);
    ::RegCloseKey(hKey);
  }
  // Taken after loading, so that it reflects what the registry supplied.
  m_startOptions = Options();
}

CFunction_DrcCheck::~CFunction_DrcCheck() {
  Options().StoreChanged(m_startOptions);
}

// The value names must match those the constructor reads, or a stored option would not be found
// again.
COptionValues CFunction_DrcCheck::Options() const {
  COptionValues options(REG_KEY);
  options.DWord("m_bCheckPartBom", static_cast<DWORD>(m_bCheckPartBom));
  options.DWord("m_bCheckFootNail", static_cast<DWORD>(m_bCheckFootNail));
  options.DWord("m_bPartHeightNotZero", static_cast<DWORD>(m_bPartHeightNotZero));
  options.Text("sPartClass", FormatPartClass(m_classes));
  return options;
}

void CFunction_DrcCheck::GetDoingDescription(CString& sDescription) {
  sDescription = FixturedeskString(IDS_DRC_DOING);
}

void CFunction_DrcCheck::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  m_pClassTable = pIct != nullptr ? pIct->GetPartClassTable() : nullptr;

  CDrcCheckDlg dlg;
  dlg.m_pClassTable = m_pClassTable;
  dlg.m_classes = m_classes;
  dlg.m_bCheckFootNail = m_bCheckFootNail;
  dlg.m_bCheckPartBom = m_bCheckPartBom;
  dlg.m_nBomScope = m_nBomScope;
  dlg.m_bUniqueName = m_bUniqueName;
  dlg.m_bPartHeightNotZero = m_bPartHeightNotZero;
  dlg.m_bTop = m_bTop;
  dlg.m_bBottom = m_bBottom;
  // Cancelling leaves the members as they were, since the dialog worked on copies.
  if (dlg.DoModal() != IDOK) return;
  m_classes = dlg.m_classes;
  m_bCheckFootNail = dlg.m_bCheckFootNail;
  m_bCheckPartBom = dlg.m_bCheckPartBom;
  m_nBomScope = dlg.m_nBomScope;
  m_bUniqueName = dlg.m_bUniqueName;
  m_bPartHeightNotZero = dlg.m_bPartHeightNotZero;
  m_bTop = dlg.m_bTop;
  m_bBottom = dlg.m_bBottom;
  // Stored before the pane and board are tested, so confirmed choices are kept even when the check
  // cannot run.
  Options().StoreConfirmed(m_startOptions);

  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput == nullptr || pData == nullptr) return;
  pOutput->ResetContent();
  DrcOptions options;
  options.bCheckPartBom = m_bCheckPartBom;
  options.bCheckFootNail = m_bCheckFootNail;
  options.nBomScope = m_nBomScope;
  options.classes = m_classes;
  options.bUniqueName = m_bUniqueName;
  options.bPartHeightNotZero = m_bPartHeightNotZero;
  options.bTop = m_bTop;
  options.bBottom = m_bBottom;
  const int nFindings = RunDrcCheck(pData, options, pOutput);
  CString sSummary = FixturedeskString(IDS_OK);
  // The resource text serves as the format string and must take exactly one int.
  if (nFindings > 0) sSummary.Format(FixturedeskString(IDS_ERROR_COUNT), nFindings);
  pOutput->OutputText(sSummary, nullptr, nullptr);
  AfxMessageBox(sSummary, MB_OK);
}
