// The test-point name import command.
#include "testimport/Function_InputTPName.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <corekit/RegularFile.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/StrakelDlgs.h>
#include <wireweave/IMapTool.h>

#include "res/FixturedeskResource.h"
#include "testimport/InputTPNameDlg.h"

// Imports named test points as circles on two new layers and shows each name as the tip of its map
// point. OnThreadCommand asks for the columns, reads the whole list into a TPNAME_RESULT, asks for
// radius and offsets, and only then builds the layers. The dialogs leave their answers in the
// members, which ReadList and BuildSide use, so that order matters. Unit, decimals and radius are
// loaded in the constructor and stored against m_startOptions.
const char* const CFunction_InputTPName::REG_KEY = "Vexa-ICT\\Fixturedesk\\InputTPName";

namespace {

constexpr LONG kDefaultRadius = 1000;

void Output(IFunctionModuleInfo* pInfo, const CString& sText) {
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) pOutput->OutputText(sText, nullptr, nullptr);
}

}  // namespace

CFunction_InputTPName::CFunction_InputTPName() {
  if (HKEY hKey = IReg::GetRegLoadKey(REG_KEY); hKey != nullptr) {
    IReg::RegLoadUInt(hKey, "m_nUnit", m_nUnit);
    IReg::RegLoadInt(hKey, "m_nDecimal", m_nDecimal);
    LONG nRadius = m_nTPRadio;
    // A stored radius of zero or below is replaced by 1000, the same rule ChooseParameters
    // applies; when nothing can be read the member keeps its initial value.
    if (IReg::RegLoadLong(hKey, "m_nTPRadio", nRadius)) m_nTPRadio = nRadius > 0 ? nRadius : kDefaultRadius;
    ::RegCloseKey(hKey);
  }
  m_startOptions = Options();
}

CFunction_InputTPName::~CFunction_InputTPName() {
  Options().StoreChanged(m_startOptions);
}

// The offsets are not among the options, so they start at 0 in each new object.
COptionValues CFunction_InputTPName::Options() const {
  COptionValues options(REG_KEY);
  options.DWord("m_nUnit", m_nUnit);
  options.DWord("m_nDecimal", static_cast<DWORD>(m_nDecimal));
  options.DWord("m_nTPRadio", static_cast<DWORD>(m_nTPRadio));
  return options;
}

void CFunction_InputTPName::GetDoingDescription(CString& sDescription) {
  sDescription = FixturedeskString(IDS_TPNAME_DOING);
}

BOOL CFunction_InputTPName::ChooseColumns(CString& sPath, int& nFirstRow, int& nLastRow, CArray<int, int>& columns) {
  CStringArray names;
  for (const char* pszName : {"Skip", "Name", "X", "Y", "Layer"}) names.Add(pszName);
  CString sTitle = FixturedeskString(IDS_TPNAME_TITLE);
  return CStrakelDlgs::ShowInputTextEditorDlg(sTitle, "txt", FixturedeskString(IDS_TPNAME_FILTER), names, sPath,
                                              nFirstRow, nLastRow, columns, &m_nUnit, &m_nDecimal);
}

void CFunction_InputTPName::ChooseParameters(IFunctionModuleInfo* pInfo) {
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  const UINT nUnit = pUnits != nullptr ? pUnits->GetUnit() : 0;
  // Without unit information the scale is 1, so the dialog shows and takes plain internal units.
  const double dScale = pUnits != nullptr ? pUnits->GetUnitScale(nUnit) : 1.0;
  CInputTPNameDlg dlg(pUnits);
  dlg.m_dRadius = m_nTPRadio / dScale;
  if (dlg.DoModal() != IDOK) return;
  // Undoes the division above. With a scale of 100, a radius of 1000 is shown as 10, and a typed
  // 12.5 becomes 1250.
  const LONG nRadius = IMath::Long(dlg.m_dRadius * dScale);
  m_nTPRadio = nRadius > 0 ? nRadius : kDefaultRadius;
  Options().StoreConfirmed(m_startOptions);
  m_nOffsetX = pUnits != nullptr ? pUnits->ValueFromUnit(dlg.m_dOffsetX, nUnit) : IMath::Long(dlg.m_dOffsetX);
  m_nOffsetY = pUnits != nullptr ? pUnits->ValueFromUnit(dlg.m_dOffsetY, nUnit) : IMath::Long(dlg.m_dOffsetY);
}

BOOL CFunction_InputTPName::ReadList(IFunctionModuleInfo* pInfo, const CString& sPath, int nFirstRow, int nLastRow,
                                     const CArray<int, int>& columns, TPNAME_RESULT& result) {
  CRegularFileStream in(sPath);
  if (!in) {
    CString sText;
    sText.Format(FixturedeskString(IDS_TEST_FILE_UNREAD), sPath.GetString());
    Output(pInfo, in.OpenFailure(sText));
    Output(pInfo, FixturedeskString(IDS_IMPORT_FAILED));
    return FALSE;
  }
  TPNAME_SETUP setup;
  setup.columns.Copy(columns);
  setup.nFirstRow = nFirstRow;
  setup.nLastRow = nLastRow;
  setup.nUnit = m_nUnit;
  setup.nDecimal = m_nDecimal;
  setup.sFile = sPath;
  const BOOL bRead = ReadTpNameList(in, setup, result);
  // The rows' errors go out before the result is judged, so the failure line comes last and a list
  // that was read still reports its rejected rows.
  for (INT_PTR i = 0; i < result.errors.GetSize(); ++i) Output(pInfo, result.errors[i]);
  if (!bRead) {
    Output(pInfo, FixturedeskString(IDS_IMPORT_FAILED));
    return FALSE;
  }
  // A list that was read but gave no entry also returns FALSE, without the failure line, so
  // OnThreadCommand stops before asking for parameters or adding empty layers.
  return !result.top.empty() || !result.bottom.empty();
}

// Works in two passes: first a circle for each entry, then the tips. The entry's index, kept as
// the pad's item data, is what leads from a map point back to its name.
void CFunction_InputTPName::BuildSide(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer,
                                      const std::vector<TPNAME_ENTRY>& entries) {
  CPhysicLayerEditor editor(pLayer, pInfo->GetCreateGraphicObj());
  // Doubled in 64 bits because a large radius would overflow a LONG: 1500000000 gives 3000000000,
  // above the limit of 2147483647, and SatLong brings it back into range.
  const LONG nDiameter = SatLong(2 * static_cast<std::int64_t>(m_nTPRadio));
  // Runs parallel to entries; a slot stays null when its entry is skipped, so the indexes still
  // match.
  std::vector<IPad*> pads(entries.size(), nullptr);
  for (size_t i = 0; i < entries.size(); ++i) {
    // The sum is also formed in 64 bits. A coordinate of 2147483000 with an offset of 1000 gives
    // 2147484000, which fails the range test, so the entry is reported with its row and gets no
    // circle.
    const std::int64_t x = static_cast<std::int64_t>(entries[i].x) + m_nOffsetX;
    const std::int64_t y = static_cast<std::int64_t>(entries[i].y) + m_nOffsetY;
    if (!InLongRange(x) || !InLongRange(y)) {
      CString sText;
      sText.Format("%s %s", entries[i].sName.GetString(), FixturedeskString(IDS_TPNAME_OUT_OF_RANGE).GetString());
      Output(pInfo, TpNameErrorRow(CString(), entries[i].nRow, sText));
      continue;
    }
    POINT c = {static_cast<LONG>(x), static_cast<LONG>(y)};
    pads[i] = editor.AddPad_Circle(&c, nDiameter);
  }
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  IMapManager* pMap = pIct != nullptr ? pIct->GetMapManager() : nullptr;
  if (pMap == nullptr) return;
  // The map points are rebuilt after the pads are added, so that the new pads are covered when the
  // points are walked below.
  pMap->RebuildMapPts(pLayer, FALSE);
  // The reset must come before the indexes are written, or it would wipe them out.
  pLayer->SetItemDataAll(-1, 0);
  for (size_t i = 0; i < pads.size(); ++i)
    if (pads[i] != nullptr) pads[i]->SetItemData(static_cast<int>(i));
  CPtrArray points;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    IFeature* pOwner = pPt->GetOwner();
    const int nEntry = pOwner != nullptr ? pOwner->GetItemData() : -1;
    // Passes over points without an owner, counted as -1, and points whose owner carries no entry
    // index. With 5 entries only 0 to 4 are accepted, which also keeps the lookup below within
    // bounds.
    if (nEntry < 0 || nEntry >= static_cast<int>(entries.size())) continue;
    pPt->SetCustomTip(entries[static_cast<size_t>(nEntry)].sName);
    points.Add(pPt);
  }
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) pBar->Show(TRUE);
  IMapTool::TidyStepText(points, pMap, pInfo, nullptr);
  if (pBar != nullptr) pBar->Show(FALSE);
}

void CFunction_InputTPName::BuildLayers(IFunctionModuleInfo* pInfo, const TPNAME_RESULT& result) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (pData == nullptr || pFactory == nullptr) return;
  ILayerList* pList = pData->GetLayerList();
  IPhysicLayer* layers[2] = {nullptr, nullptr};
  const char* const kNames[2] = {"TPName_top", "TPName_bot"};
  for (int i = 0; i < 2; ++i) {
    layers[i] = pFactory->CreatePhysicLayer();
    if (layers[i] == nullptr) return;
    layers[i]->SetName(kNames[i]);
    layers[i]->SetLayerType(0);
    // Both layers join the list even when one side has no entries, and they are still empty here.
    // Listeners are told once, after both sides are built.
    pList->AddLayer(layers[i]);
  }
  BuildSide(pInfo, layers[0], result.top);
  BuildSide(pInfo, layers[1], result.bottom);
  pList->NotifyCallBacks(nullptr);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd != nullptr) pWnd->SetModifiedFlag(TRUE);
}

void CFunction_InputTPName::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  CString sPath;
  int nFirstRow = 0;
  int nLastRow = 0;
  CArray<int, int> columns;
  if (!ChooseColumns(sPath, nFirstRow, nLastRow, columns)) return;
  Options().StoreConfirmed(m_startOptions);
  TPNAME_RESULT result;
  // Reading comes before the parameter dialog, so the user is not asked for a radius when there is
  // nothing to place.
  if (!ReadList(pInfo, sPath, nFirstRow, nLastRow, columns, result)) return;
  ChooseParameters(pInfo);
  BuildLayers(pInfo, result);
}
