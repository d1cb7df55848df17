// The ICT query tool and its property view.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IObjExtraInfo.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <corekit/IZoom.h>
#include <decalwork/PartTool.h>
#include <fixturedesk/IctQuery.h>
#include <boardkeep/IPartClassTable.h>

#include <algorithm>
#include <new>
#include <vector>

#include "common/SideLayer.h"
#include "res/FixturedeskResource.h"

namespace {

// Collects the extra rows shown for a focused pad on a side layer and opens a component for
// editing on a double click. GetObjExtraInfo filters the focus and creates the row container;
// FillPadInfo then works out the rows from the part manager and the side layers. The helpers scan
// the board anew on each call and keep no state between calls. FillPadInfo range-checks the net
// once, and the helpers that match by net depend on that check having been made.
constexpr int kKindSecond = 2;
constexpr int kKindBackup = 3;

// The test-point kind of a pad with a test point; -1 without one.
int TestPointKind(IFeature* pFeature) {
  // The type code is tested before the cast to IPad, and null is accepted, so callers can pass a
  // map point's owner unchecked. The kind is read only when the pad has a test point.
  if (pFeature == nullptr || pFeature->GetTypeCode() != OBJ_PAD) return -1;
  auto* pPad = static_cast<IPad*>(pFeature);
  return pPad->GetTestPoint(nullptr) ? pPad->GetExtInt() : -1;
}

// A feature of another class yields -1, the same value a pad without a net may carry. Comparing
// two such results would count as a match, so callers must pass in a net that has been checked.
int NetOf(IFeature* pFeature) {
  return pFeature->GetFeatureClass() == FEATURE_GRAPHIC ? static_cast<IGraphicFeature*>(pFeature)->GetNet() : -1;
}

CString Number(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

void AddRow(IObjExtraInfo* pExtra, const CString& sCaption, const CString& sValue) {
  pExtra->AddInfo(sCaption, sCaption, sValue);
}

// The side layers, top first; missing ones are left out.
std::vector<IIctPhysicLayer*> SideLayers(IGraphicData* pData) {
  std::vector<IIctPhysicLayer*> layers;
  ILayerList* pList = pData->GetLayerList();
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    if (IIctPhysicLayer* pLayer = SideLayer(pList, nType)) layers.push_back(pLayer);
  }
  return layers;
}

// Takes the first live part that has the pad as a pin and stops there, so the pad gets at most one
// PIN row. A pad that is no part's pin gets none.
void AddPinRow(IPartManager* pParts, IPad* pPad, IObjExtraInfo* pExtra) {
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    const int nPin = pPart->FindPin(pPad);
    if (nPin < 0) continue;
    int nNumber = 0;
    pPart->GetPin(nPin, &nNumber);
    CString sPinName, sPart;
    pPart->GetPinName(&sPinName, nPin);
    pPart->GetName(&sPart);
    if (sPart.IsEmpty()) sPart = "?";
    CString sValue;
    // The name is shown next to the number when it adds something. In part U5, pin 3 named "A1"
    // gives "A1(3)[U5]", while pin 3 named "3" gives "3[U5]". Number 0 keeps a non-empty name even
    // if the two agree.
    if (!sPinName.IsEmpty() && (sPinName != Number(nNumber) || nNumber == 0))
      sValue.Format("%s(%d)[%s]", sPinName.GetString(), nNumber, sPart.GetString());
    else
      sValue.Format("%d[%s]", nNumber, sPart.GetString());
    AddRow(pExtra, "PIN", sValue);
    return;
  }
}

void AddTestPointRow(IPad* pPad, IObjExtraInfo* pExtra) {
  static constexpr UINT kKindTexts[] = {IDS_TP_FIRST, IDS_TP_ASSISTANT, IDS_TP_SECOND, IDS_TP_BACKUP};
  const int nKind = TestPointKind(pPad);
  // The kind indexes kKindTexts, which has entries for 0 to 3. Any other value, including the -1
  // of a pad without a test point, leaves the row out.
  if (nKind < 0 || nKind > kKindBackup) return;
  AddRow(pExtra, FixturedeskString(IDS_TP_TYPE), FixturedeskString(kKindTexts[nKind]));
}

// Finds the number of the map point for the pad's net. A pad of kind 2 looks for owners of kind 2;
// any other pad looks for kind 0, so a pad of kind 1 or 3 shows the nail of its net's kind 0
// owner. Without a match the result is -1.
int NailNumber(const std::vector<IIctPhysicLayer*>& sides, IPad* pPad, int nNet) {
  const int nKind = TestPointKind(pPad) == kKindSecond ? kKindSecond : 0;
  int nNumber = -1;
  bool bFound = false;
  for (IIctPhysicLayer* pLayer : sides) {
    IMapManager* pMap = pLayer->GetMapManager();
    for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      IFeature* pOwner = pPt != nullptr && !pPt->IsDeleted() ? pPt->GetOwner() : nullptr;
      // std::max turns the -1 of an owner without a test point into 0, so such an owner counts as
      // kind 0. Owners of kind 1 and 3 match neither search.
      if (pOwner == nullptr || NetOf(pOwner) != nNet || std::max(TestPointKind(pOwner), 0) != nKind) continue;
      // The first match is kept as a fallback, and after that just a map point owned by the pad
      // itself may replace it. A net with several nails thus shows the pad's own number where it
      // has one.
      if (bFound && pOwner != pPad) continue;
      nNumber = pPt->GetNumber();
      bFound = true;
    }
  }
  return nNumber;
}

int ProbeCount(const std::vector<IIctPhysicLayer*>& sides, int nNet) {
  int nCount = 0;
  for (IIctPhysicLayer* pLayer : sides)
    for (int k = 0; k < pLayer->GetLogicLayerCount(); ++k) {
      ILogicLayer* pLogic = pLayer->GetLogicLayer(k);
      if (pLogic->GetPolarity() == 0) continue;
      for (int i = 0; i < pLogic->GetPadCount(); ++i) {
        IPad* p = pLogic->GetPad(i);
        const int nKind = TestPointKind(p);
        // The condition adds 0 or 1. Kinds 0, 1 and 2 are counted; backup pads and pads without a
        // test point are not.
        nCount += !p->IsDeleted() && p->GetNet() == nNet && nKind >= 0 && nKind != kKindBackup;
      }
    }
  return nCount;
}

// Counts the parts with at least one live pin on the net, leaving out test-point parts. Two parts
// starting with U1 give "2(U1...)", U1 alone gives "1(U1)", and no part or no part manager gives
// "0".
CString Connections(IPartManager* pParts, int nNet) {
  int nCount = 0;
  CString sFirst;
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->GetPartClass() == PART_CLASS_TEST_POINT) continue;
    bool bOnNet = false;
    // The scan of a part ends at its first pin on the net, so a part with several such pins is
    // counted once.
    for (int j = 0; j < pPart->GetPinCount() && !bOnNet; ++j) {
      IFeature* pPin = pPart->GetPin(j, nullptr);
      bOnNet = pPin != nullptr && !pPin->IsDeleted() && NetOf(pPin) == nNet;
    }
    if (!bOnNet) continue;
    if (nCount++ == 0) pPart->GetName(&sFirst);
  }
  CString sValue = Number(nCount);
  if (nCount > 0) sValue += "(" + sFirst + (nCount > 1 ? "..." : "") + ")";
  return sValue;
}

}  // namespace

bool CFunctionE_IctQuery::NeedSelectSames(IFeature* pFeature) {
  return CFunctionE_Query::NeedSelectSames(pFeature) || pFeature->GetTypeCode() == OBJ_PROBE;
}

// Null means there is nothing extra to show: no focus, a focus that is not a pad, a layer other
// than top or bottom, or no object to fill. Otherwise the filled object is handed to the caller.
IObjExtraInfo* CFunctionE_IctQuery::GetObjExtraInfo(IFunctionModuleInfo* pInfo) {
  ILayer* pLayer = nullptr;
  IFeature* pFocus = pInfo->GetGraphicWnd()->GetFocusFeature(&pLayer);
  if (pFocus == nullptr || pLayer == nullptr || pFocus->GetTypeCode() != OBJ_PAD) return nullptr;
  const int nType = pLayer->GetLayerType();
  if (nType != LAYER_TYPE_TOP && nType != LAYER_TYPE_BOTTOM) return nullptr;
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  IObjExtraInfo* pExtra = pFactory != nullptr ? pFactory->CreateObjExtraInfo() : nullptr;
  if (pExtra != nullptr) FillPadInfo(pInfo, static_cast<IPad*>(pFocus), pExtra);
  return pExtra;
}

void CFunctionE_IctQuery::FillPadInfo(IFunctionModuleInfo* pInfo, IPad* pPad, IObjExtraInfo* pExtra) {
  IGraphicData* pData = pInfo->GetGraphicData();
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  // Board data of another type leaves pParts null. The PIN row is then dropped and the connection
  // row falls back to "0", while the other rows are still filled.
  IPartManager* pParts = pIct != nullptr ? pIct->GetPartManager() : nullptr;
  if (pParts != nullptr) AddPinRow(pParts, pPad, pExtra);
  AddTestPointRow(pPad, pExtra);
  // A net outside the board's nets matches nothing.
  const int nNet = pPad->GetNet();
  // With 10 nets, 0 to 9 are valid. Without this check a pad with net -1 would match the features
  // for which NetOf returns -1.
  const bool bNet = nNet >= 0 && nNet < pData->GetNetCount();
  const std::vector<IIctPhysicLayer*> sides = SideLayers(pData);
  AddRow(pExtra, FixturedeskString(IDS_NAIL_NO), Number(bNet ? NailNumber(sides, pPad, nNet) : -1));
  AddRow(pExtra, FixturedeskString(IDS_PROBE_COUNT), Number(bNet ? ProbeCount(sides, nNet) : 0));
  AddRow(pExtra, FixturedeskString(IDS_PIN_CONNECTS), bNet ? Connections(pParts, nNet) : Number(0));
}

IPropertyObjView* CFunctionE_IctQuery::CreateFeaturePropertyObjView(IFunctionModuleInfo* pInfo, ILayer* pLayer,
                                                                    IFeature* pFeature) {
  // The nothrow form gives the caller null when memory runs out instead of an exception.
  return new (std::nothrow) CIctFeaturePropertyObjView(pInfo, pLayer, pFeature);
}

CIctFeaturePropertyObjView::CIctFeaturePropertyObjView(IFunctionModuleInfo* pInfo, ILayer* pLayer, IFeature* pFeature)
    : CFeaturePropertyObjView(pInfo, pLayer, pFeature), m_pHost(pInfo), m_pViewed(pFeature) {}

void CIctFeaturePropertyObjView::OnPropertyChanged() {
  CFeaturePropertyObjView::OnPropertyChanged();
  IPartWnd* pPartWnd = m_pHost->GetPartWnd();
  // A change to a part can affect what the part window lists, so it is updated after the base
  // class has handled the change. Other features do not need this.
  if (m_pViewed->GetTypeCode() == OBJ_PART && pPartWnd != nullptr) pPartWnd->Update(nullptr);
}

bool CFunctionE_IctQuery::OnFeatureDbClk(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IFeature* pFocus = pWnd->GetFocusFeature(nullptr);
  if (pFocus == nullptr || pFocus->GetTypeCode() != OBJ_PART) return CFunctionE_Query::OnFeatureDbClk(pInfo, pDC, pt);
  CPoint ptBoard = pt;
  // The click arrives in device coordinates while ModifyPart is given a board point, so a copy is
  // converted. The base class call above gets the original point.
  if (pWnd->GetZoom() != nullptr) pWnd->GetZoom()->DPtoLP(&ptBoard);
  IPartTool::ModifyPart(pInfo, static_cast<IPart*>(pFocus), ptBoard);
  return true;
}
