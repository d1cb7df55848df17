// The CAD XY import command.
#include "testimport/Function_InputCadXY.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <corekit/RegularFile.h>
#include <strakel/Function_DataInput.h>
#include <strakel/StrakelDlgs.h>

#include "res/FixturedeskResource.h"
#include "testimport/FontSizeDlg.h"

// Imports a list of component positions as text layers, one for each side that has texts.
// OnCommand runs the column dialog, then the height dialog, then ImportList, which reads the file
// into a local result and hands finished layers to the board. The dialogs write m_nUnit,
// m_nDecimal and m_nFontSize, and ImportList copies them into the reader's setup, so they must be
// settled before it is called. The constructor loads the same three values from the registry, and
// m_startOptions is the baseline passed to each store call.
const char* const CFunction_InputCadXY::REG_KEY = "Vexa-ICT\\Fixturedesk\\InputCadXy";

CFunction_InputCadXY::CFunction_InputCadXY() {
  if (HKEY hKey = IReg::GetRegLoadKey(REG_KEY); hKey != nullptr) {
    IReg::RegLoadUInt(hKey, "m_nUnit", m_nUnit);
    IReg::RegLoadInt(hKey, "m_nDecimal", m_nDecimal);
    LONG nFontSize = m_nFontSize;
    if (IReg::RegLoadLong(hKey, "m_nFontSize", nFontSize)) m_nFontSize = nFontSize;
    ::RegCloseKey(hKey);
  }
  // Taken after the load, so the baseline holds the values read, or the defaults where none was
  // read.
  m_startOptions = Options();
}

CFunction_InputCadXY::~CFunction_InputCadXY() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_InputCadXY::Options() const {
  COptionValues options(REG_KEY);
  options.DWord("m_nUnit", m_nUnit);
  options.DWord("m_nDecimal", static_cast<DWORD>(m_nDecimal));
  options.DWord("m_nFontSize", static_cast<DWORD>(m_nFontSize));
  return options;
}

BOOL CFunction_InputCadXY::ChooseColumns(CString& sPath, int& nFirstRow, int& nLastRow, CArray<int, int>& columns) {
  CStringArray names;
  for (const char* pszName : {"Skip", "Name", "X", "Y", "Angle", "Layer"}) names.Add(pszName);
  CString sTitle = FixturedeskString(IDS_CADXY_TITLE);
  return CStrakelDlgs::ShowInputTextEditorDlg(sTitle, "txt", FixturedeskString(IDS_CADXY_FILTER), names, sPath,
                                              nFirstRow, nLastRow, columns, &m_nUnit, &m_nDecimal);
}

// On Cancel, or without unit information, the height stays as it was and OnCommand goes on with
// the import.
void CFunction_InputCadXY::ChooseFontSize(IFunctionModuleInfo* pInfo) {
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  if (pUnits == nullptr) return;
  const UINT nUnit = pUnits->GetUnit();
  CFontSizeDlg dlg;
  dlg.m_sSize = pUnits->ValueToString(m_nFontSize, nUnit, kUnitDecimals, FALSE, FALSE);
  if (dlg.DoModal() != IDOK) return;
  m_nFontSize = pUnits->ValueFromUnit(dlg.m_dSize, nUnit);
  // A height of zero or below falls back to the default: typing 0 gives 2000.
  if (m_nFontSize < 1) m_nFontSize = 2000;
  Options().StoreConfirmed(m_startOptions);
}

void CFunction_InputCadXY::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  CString sPath;
  int nFirstRow = 0;
  int nLastRow = 0;
  CArray<int, int> columns;
  if (!ChooseColumns(sPath, nFirstRow, nLastRow, columns)) return;
  // Unit and decimals were confirmed by the first dialog, so they are handed to the store here and
  // do not depend on the height dialog or on the import succeeding.
  Options().StoreConfirmed(m_startOptions);
  ChooseFontSize(pInfo);
  if (!ImportList(pInfo, sPath, nFirstRow, nLastRow, columns)) return;
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (pView != nullptr) pView->SetModifiedFlag(TRUE);
}

BOOL CFunction_InputCadXY::ImportList(IFunctionModuleInfo* pInfo, const CString& sPath, int nFirstRow, int nLastRow,
                                      const CArray<int, int>& columns) {
  // ImportList is public and may be called without OnCommand, so it opens its own resource scope
  // for the strings below.
  CResourceScope scope(FixturedeskResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  CRegularFileStream in(sPath);
  if (!IsCadXyColumnMapValid(columns) || !in || pData == nullptr) {
    AfxMessageBox(in.OpenFailure(FixturedeskString(IDS_FAILURE)), MB_OK);
    return FALSE;
  }
  CADXY_SETUP setup;
  setup.columns.Copy(columns);
  setup.nFirstRow = nFirstRow;
  setup.nLastRow = nLastRow;
  setup.nUnit = m_nUnit;
  setup.nDecimal = m_nDecimal;
  setup.nHeight = m_nFontSize;
  setup.sFile = sPath;
  setup.bJoinLines = AfxMessageBox(FixturedeskString(IDS_ADD_SORT_LINE), MB_YESNO | MB_ICONQUESTION) == IDYES;
  CADXY_RESULT result;
  if (!ReadCadXyList(in, setup, pInfo->GetCreateGraphicObj(), result)) {
    // A list not read whole adds no layer: the rows before the cut never stand in for the list.
    result.errors.Add(FixturedeskString(IDS_IMPORT_FAILED));
    CStrakelDlgs::ShowErrorLogDlg(&result.errors);
    return FALSE;
  }
  if (result.errors.GetSize() != 0) CStrakelDlgs::ShowErrorLogDlg(&result.errors);
  ILayerList* pList = pData->GetLayerList();
  for (size_t i = 0; i < result.layers.size(); ++i) {
    // A side without texts is never given to the list. With 12 texts on one side and 0 on the
    // other, one layer is added.
    if (result.texts[i] == 0) continue;
    result.layers[i]->SetName(CadXyLayerName(result.sides[i]));
    const COLORREF crLayer = CFunction_DataInput::RandColor();
    result.layers[i]->SetLineColor(crLayer);
    result.layers[i]->SetPadColor(crLayer);
    // Name and colours are set before this line because Detach gives the reference away and
    // result.layers[i] can no longer be used.
    pList->AddLayer(result.layers[i].Detach());
  }
  // Listeners are told only when at least one layer was added; otherwise the user gets the no-data
  // message.
  if (result.texts[0] == 0 && result.texts[1] == 0)
    AfxMessageBox(FixturedeskString(IDS_NO_DATA), MB_OK);
  else
    pList->NotifyCallBacks(nullptr);
  return TRUE;
}
