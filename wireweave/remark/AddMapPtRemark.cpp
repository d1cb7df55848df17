// "E_AddMapPtRemark": the nail description tool.
#include <wireweave/AddMapPtRemark.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <ui/WinDefs.h>

#include <new>

#include "remark/RemarkParameterDlg.h"
#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"

namespace {

// Lets the user place a description table on the wiring map of the current layer. The constructor
// loads the layout settings; the first mouse move creates a template table and asks for them in a
// dialog. Later moves follow the current layer's map, and a change of map refills and measures the
// template for the outline at the cursor. A click clones the template into the map, fills the
// clone and records it for undo. The template, the held map, the preview size and the settings
// last from one event to the next.
constexpr char kRemarkRegPath[] = "Vexa-ICT\\Wireweave\\AddMapPtRemark";

ILayerList* LayerListOf(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  return pData != nullptr ? pData->GetLayerList() : nullptr;
}

ILayer* CurrentLayerOf(IFunctionModuleInfo* pInfo) {
  ILayerList* pList = LayerListOf(pInfo);
  if (pList == nullptr || pList->GetCurrentLayerIndex() < 0) return nullptr;
  return pList->GetLayer(pList->GetCurrentLayerIndex());
}

IMapManager* MapManagerOf(ILayer* pLayer) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  // A layer of the graphic kind need not be an IIctPhysicLayer; the dynamic_cast turns that case
  // into null.
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  return pIct != nullptr ? pIct->GetMapManager() : nullptr;
}

}  // namespace

CFunctionE_AddMapPtRemark::CFunctionE_AddMapPtRemark() {
  if (HKEY hKey = IReg::GetRegLoadKey(kRemarkRegPath); hKey != nullptr) {
    LONG nHeight = m_setting.m_nItemHeight;
    LONG nSpace = m_setting.m_nTextSpace;
    int nColumns = m_setting.m_nColNum;
    // Zero passes for the height, being also what LayOut hands over for automatic rows, while
    // spacing and columns start at 1. A value that is absent or out of range leaves the default in
    // place.
    if (IReg::RegLoadLong(hKey, "m_nItemHeight", nHeight) && nHeight >= 0) m_setting.m_nItemHeight = nHeight;
    if (IReg::RegLoadLong(hKey, "m_nTextSpace", nSpace) && nSpace > 0) m_setting.m_nTextSpace = nSpace;
    if (IReg::RegLoadInt(hKey, "m_nColNum", nColumns) && nColumns > 0 && nColumns <= CRemarkParameterDlg::kMaxColumns)
      m_setting.m_nColNum = nColumns;
    RegCloseKey(hKey);
  }
  // Taken after the registry values are applied, so the baseline given to the two store calls is
  // what the tool really started with.
  m_startOptions = Options();
}

CFunctionE_AddMapPtRemark::~CFunctionE_AddMapPtRemark() {
  Options().StoreChanged(m_startOptions);
}

// The value names must match those the constructor reads. The Auto switch and the unit are not in
// the set, so neither outlives the tool.
COptionValues CFunctionE_AddMapPtRemark::Options() const {
  COptionValues options(kRemarkRegPath);
  options.DWord("m_nItemHeight", static_cast<DWORD>(m_setting.m_nItemHeight));
  options.DWord("m_nTextSpace", static_cast<DWORD>(m_setting.m_nTextSpace));
  options.DWord("m_nColNum", static_cast<DWORD>(m_setting.m_nColNum));
  return options;
}

int CFunctionE_AddMapPtRemark::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_ADD_REMARK) + ":" + WireweaveString(IDS_WIREWEAVE_ADD_REMARK_KEYS);
  return 1;
}

IMapManager* CFunctionE_AddMapPtRemark::CursorMap(IFunctionModuleInfo* pInfo) {
  IMapManager* pMap = MapManagerOf(CurrentLayerOf(pInfo));
  // A map without points counts as no map, so no table can be placed on it.
  return pMap != nullptr && pMap->GetMapPtCount() > 0 ? pMap : nullptr;
}

// Only a Top or Bottom layer has an opposite. For another type, or when the opposite layer does
// not exist, the result is null and FillRemark passes that on.
IMapManager* CFunctionE_AddMapPtRemark::OtherSideMap(IFunctionModuleInfo* pInfo) {
  ILayer* pLayer = CurrentLayerOf(pInfo);
  ILayerList* pList = LayerListOf(pInfo);
  if (pLayer == nullptr || pList == nullptr) return nullptr;
  const int nType = pLayer->GetLayerType();
  if (nType != LAYER_TYPE_TOP && nType != LAYER_TYPE_BOTTOM) return nullptr;
  const int nIndex = pList->FindLayerByType(nType == LAYER_TYPE_TOP ? LAYER_TYPE_BOTTOM : LAYER_TYPE_TOP);
  return nIndex >= 0 ? MapManagerOf(pList->GetLayer(nIndex)) : nullptr;
}

void CFunctionE_AddMapPtRemark::FillRemark(IFunctionModuleInfo* pInfo, IMapManager* pMap, IMapPtRemark* pRemark) {
  // The plain count starts at 1 for the board itself: two plain and one mirrored live unit give a
  // = 3 and n = 1.
  int a = 1;
  int n = 0;
  if (ILayerList* pList = LayerListOf(pInfo)) {
    for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) {
      IUnit* pUnit = pList->GetUnit(i);
      if (pUnit == nullptr || pUnit->IsDeleted()) continue;
      if (pUnit->IsMirrored())
        ++n;
      else
        ++a;
    }
  }
  pMap->UpdateRemarks(a, n, OtherSideMap(pInfo), pRemark);
}

// Needs an existing template, which both callers check first. Automatic rows are asked for with
// height 0, whatever height is kept in the settings.
void CFunctionE_AddMapPtRemark::LayOut() {
  const POINT origin = {0, 0};
  const int nRowHeight = m_setting.m_bAuto ? 0 : static_cast<int>(m_setting.m_nItemHeight);
  m_pTemplate->Init(origin, nRowHeight, static_cast<int>(m_setting.m_nTextSpace), m_setting.m_nUnit,
                    m_setting.m_nColNum, 0);
}

void CFunctionE_AddMapPtRemark::KeepMap(IFunctionModuleInfo* pInfo, IMapManager* pMap) {
  if (pMap != m_pMap.Get()) m_pMap = CQvRef<IMapManager>::Share(pMap);
  // Cleared first, so that without a map DrawMove finds no size and shows no outline.
  m_szPreview = {0, 0};
  if (!m_pMap || !m_pTemplate) return;
  FillRemark(pInfo, m_pMap.Get(), m_pTemplate.Get());
  RECT rc = {0, 0, 0, 0};
  // Measured after the fill, so the preview has the size of the table for this map.
  m_pTemplate->GetRect(&rc, nullptr);
  m_szPreview = {rc.right - rc.left, rc.bottom - rc.top};
}

bool CFunctionE_AddMapPtRemark::InputParameter(IFunctionModuleInfo* pInfo) {
  // The scope has to be in place before the dialog is built, as the dialog's template is among
  // these resources.
  CResourceScope scope(WireweaveResources());
  CRemarkParameterDlg dlg(m_setting, pInfo->GetUnitInfo());
  if (dlg.DoModal() != IDOK) return false;
  m_setting = dlg.m_setting;
  Options().StoreConfirmed(m_startOptions);
  return true;
}

void CFunctionE_AddMapPtRemark::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CMoveFunctionModule::Moving(pInfo, pt);
  if (!m_pTemplate) {
    m_pTemplate.Reset(pInfo->GetCreateGraphicObj()->CreateMapPtRemark());
    if (!m_pTemplate) return;
    if (pInfo->GetUnitInfo() != nullptr) m_setting.m_nUnit = static_cast<int>(pInfo->GetUnitInfo()->GetUnit());
    // Laid out once before the dialog, so that cancelling still leaves a usable template; the
    // second call applies the confirmed values.
    LayOut();
    if (InputParameter(pInfo)) LayOut();
  }
  IMapManager* pMap = CursorMap(pInfo);
  // A null map goes through even when none was held, which keeps the preview size at zero.
  if (pMap != m_pMap.Get() || pMap == nullptr) KeepMap(pInfo, pMap);
}

void CFunctionE_AddMapPtRemark::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  if (IsUnset(m_ptCur) || (m_szPreview.cx == 0 && m_szPreview.cy == 0)) return;
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  // The cursor marks the corner with the smallest x and the largest y: at (1000, 500) a 300 by 200
  // table gives x 1000 to 1300 and y 300 to 500. The saturating sums keep the rectangle from
  // wrapping round at the ends of the coordinate range.
  RECT rc = {m_ptCur.x, SatSub(m_ptCur.y, m_szPreview.cy), SatAdd(m_ptCur.x, m_szPreview.cx), m_ptCur.y};
  pZoom->LPtoDP(&rc);
  pDC->Rectangle(&rc);
}

int CFunctionE_AddMapPtRemark::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  if (nChar != VK_SPACE) return 0;
  if (!InputParameter(pInfo) || !m_pTemplate) return 1;
  // The outline of the old size has to be drawn before KeepMap replaces m_szPreview; the second
  // call draws the new size.
  DrawMove(pInfo, pDC);
  LayOut();
  KeepMap(pInfo, m_pMap.Get());
  DrawMove(pInfo, pDC);
  return 1;
}

void CFunctionE_AddMapPtRemark::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint, bool) {
  if (!m_pTemplate || !m_pMap || IsUnset(m_ptCur)) return;
  auto* pRemark = dynamic_cast<IMapPtRemark*>(m_pTemplate->Clone());
  if (pRemark == nullptr) return;
  pRemark->SetPosition(m_ptCur);
  m_pMap->AddRemark(pRemark);
  // Filled again for the clone, so its unit counts are those at the click and not those of the
  // moment the map was taken up.
  FillRemark(pInfo, m_pMap.Get(), pRemark);
  CQvRef<CUndoAddOrDeleteFeature> record(new CUndoAddOrDeleteFeature(true));
  record->PushFeature(pRemark);
  // Detach hands the record to the undo window; without such a window the CQvRef lets go of it at
  // the end of the function.
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(record.Detach());
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  RECT rc = {0, 0, 0, 0};
  pRemark->GetRect(&rc, nullptr);
  pWnd->Invalidate(&rc, TRUE);
  pWnd->SetModifiedFlag(TRUE);
}

int CFunctionE_AddMapPtRemark::HasContent() {
  return m_pMap ? 1 : 0;
}

int CFunctionE_AddMapPtRemark::ResetContent(IFunctionModuleInfo*) {
  if (!m_pMap) return 0;
  // The template stays, so the next move takes up a map again without showing the dialog a second
  // time.
  m_pMap.Reset();
  m_szPreview = {0, 0};
  return 1;
}

IFunctionModule* CreateFunctionE_AddMapPtRemark() {
  return new (std::nothrow) CFunctionE_AddMapPtRemark;
}
