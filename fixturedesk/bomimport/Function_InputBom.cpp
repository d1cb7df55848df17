// The BOM import command.
#include "bomimport/Function_InputBom.h"

#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <corekit/RegularFile.h>
#include <listwise/UndoPartState.h>
#include <strakel/StrakelDlgs.h>

#include "bomimport/BomListReader.h"
#include "res/FixturedeskResource.h"

namespace {

constexpr char kBomFilter[] = "Bom Files(*.bom, *.txt)|*.txt;*.bom";

}  // namespace

// The position of a name is its column type, so the order must follow BOM_COLUMN_TYPE: "Tol1" at
// index 3 stands for BOM_COLUMN_TOL_PLUS.
CStringArray CFunction_InputBom::TypeNames() {
  CStringArray names;
  names.Add(FixturedeskString(IDS_BOM_COL_SKIP));
  names.Add(FixturedeskString(IDS_BOM_COL_NAME));
  names.Add("ACTvalUN");
  names.Add("Tol1");
  names.Add("Tol2");
  names.Add(FixturedeskString(IDS_BOM_COL_DESCRIPTION));
  names.Add(FixturedeskString(IDS_BOM_COL_SERIAL));
  names.Add(FixturedeskString(IDS_BOM_COL_HEIGHT));
  names.Add(FixturedeskString(IDS_BOM_COL_CLASS));
  return names;
}

BOOL CFunction_InputBom::ChooseColumns(CString& sPath, int& nFirstRow, int& nLastRow, CArray<int, int>& columns) {
  CStringArray names = TypeNames();
  CString sTitle = FixturedeskString(IDS_INPUT_BOM);
  // Unit and scale are handed over as members, so a choice made in the dialog is still there on
  // the next run.
  return CStrakelDlgs::ShowInputTextEditorDlg(sTitle, "txt", kBomFilter, names, sPath, nFirstRow, nLastRow, columns,
                                              &m_nUnit, &m_nScale);
}

void CFunction_InputBom::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  CString sPath;
  int nFirstRow = 1;
  int nLastRow = 0;
  CArray<int, int> columns;
  // Cancelling leaves before the file is opened or the board is touched.
  if (!ChooseColumns(sPath, nFirstRow, nLastRow, columns)) return;
  ImportBom(pInfo, sPath, nFirstRow, nLastRow, columns);
}

BOOL CFunction_InputBom::ImportBom(IFunctionModuleInfo* pInfo, const CString& sPath, int nFirstRow, int nLastRow,
                                   const CArray<int, int>& columns) {
  // ImportBom can be called without OnCommand, so it sets up its own resource scope for the texts
  // it loads.
  CResourceScope scope(FixturedeskResources());
  auto* pBoard = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  IPartManager* pParts = pBoard != nullptr ? pBoard->GetPartManager() : nullptr;
  CRegularFileStream in(sPath);
  // A refused description, a missing board or part manager and an unopened file all end here,
  // before the output window is cleared or a part is changed.
  if (CountBomColumns(columns) == 0 || pParts == nullptr || !in) {
    AfxMessageBox(in.OpenFailure(FixturedeskString(IDS_FAILURE)), MB_OK);
    return FALSE;
  }
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) {
    pOutput->ResetContent();
    pOutput->OutputText(FixturedeskString(IDS_INPUT_BOM), nullptr, nullptr);
  }
  BOM_LIST_SETUP setup;
  setup.columns.Copy(columns);
  setup.nFirstRow = nFirstRow;
  setup.nLastRow = nLastRow;
  setup.nUnit = m_nUnit;
  setup.nScale = m_nScale;
  setup.sFile = sPath;
  // The undo state is created before the first row is applied, because the failure branch relies
  // on it to bring back the parts as they were.
  CQvRef<CUndoPartState> undo(new CUndoPartState(pParts, FixturedeskString(IDS_INPUT_BOM)));
  // pBoard is not null here, since pParts was obtained through it. A null class table makes the
  // reader pass over the class column.
  if (!CBomListReader(pParts, pBoard->GetPartClassTable(), pOutput).Read(in, setup)) {
    // A list not read whole changes no part: the rows applied before the cut are taken back.
    undo->Undo(nullptr);
    if (pOutput != nullptr) pOutput->OutputText(FixturedeskString(IDS_IMPORT_FAILED), nullptr, nullptr);
    return FALSE;
  }
  // Reached only when the reader was not stopped by an overlong line. Refused rows and unknown
  // names are merely reported, so the import still counts as done and returns TRUE.
  FinishPartStateChange(pInfo, undo);
  return TRUE;
}
