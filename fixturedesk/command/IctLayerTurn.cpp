// The ICT layer mirror and turn commands. Points move in 64-bit arithmetic and land held in the
// board's range, so layers far out on the board turn and mirror without overflow.
#include "command/IctLayerTurn.h"

#include <IFunctionModuleInfo.h>
#include <IPartWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace {

using PointOp = std::function<POINT(const POINT&)>;

// The remainder keeps the sign of its operand in C++, so -90 is lifted to 270, while 450 gives 90.
int NormalAngle(int nAngle) {
  const int nRest = nAngle % 360;
  return nRest < 0 ? nRest + 360 : nRest;
}

// Turns any non-zero value into 0, so the result is 0 or 1 whatever was stored.
BYTE Inverted(BYTE b) {
  return b == 0 ? 1 : 0;
}

// Reflects a coordinate as twice the centre minus itself: x = 30 about 100 becomes 170. The
// doubling is done in 64 bits, where it cannot overflow, and an axis that is not mirrored passes
// through unchanged.
POINT MirrorPoint(const POINT& pt, const POINT& ptCenter, bool bMirrorX, bool bMirrorY) {
  return {bMirrorX ? SatLong(2 * static_cast<int64_t>(ptCenter.x) - pt.x) : pt.x,
          bMirrorY ? SatLong(2 * static_cast<int64_t>(ptCenter.y) - pt.y) : pt.y};
}

// Counter-clockwise about the centre; quarter turns are exact.
POINT TurnPoint(const POINT& pt, const POINT& ptCenter, int nAngle) {
  // Widened before subtracting, as the distance between two 32-bit coordinates may not fit in 32
  // bits.
  const int64_t dx = static_cast<int64_t>(pt.x) - ptCenter.x;
  const int64_t dy = static_cast<int64_t>(pt.y) - ptCenter.y;
  int64_t rx = dx, ry = dy;
  switch (NormalAngle(nAngle)) {
    case 0: break;
    // An offset of (10, 0) becomes (0, 10), with no sine or cosine and hence no rounding.
    case 90: rx = -dy, ry = dx; break;
    case 180: rx = -dx, ry = -dy; break;
    case 270: rx = dy, ry = -dx; break;
    default: {
      const double fRad = nAngle * IMath::DEG_TO_RAD;
      const auto fx = static_cast<double>(dx), fy = static_cast<double>(dy);
      // Both results use the original offsets. They are rounded to whole units, so turning by such
      // an angle and back may not restore a point exactly.
      rx = std::llround(fx * std::cos(fRad) - fy * std::sin(fRad));
      ry = std::llround(fx * std::sin(fRad) + fy * std::cos(fRad));
    }
  }
  return {SatLong(ptCenter.x + rx), SatLong(ptCenter.y + ry)};
}

POINT CenterOf(const RECT& rc) {
  return {Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
}

// The rectangle of the same half sizes (exchanged when bSwap) about the new centre.
RECT Recentred(const RECT& rc, const POINT& ptNew, bool bSwap) {
  // Half sizes are whole numbers, so an odd extent comes back one unit smaller: 0 to 5 has half
  // size 2 and becomes 4 wide.
  int64_t nHalfWidth = (static_cast<int64_t>(rc.right) - rc.left) / 2;
  int64_t nHalfHeight = (static_cast<int64_t>(rc.bottom) - rc.top) / 2;
  // After a quarter turn the old width lies along y and the old height along x.
  if (bSwap) std::swap(nHalfWidth, nHalfHeight);
  RECT out;
  ::SetRect(&out, SatLong(ptNew.x - nHalfWidth), SatLong(ptNew.y - nHalfHeight), SatLong(ptNew.x + nHalfWidth),
            SatLong(ptNew.y + nHalfHeight));
  return out;
}

IIctGraphicData* IctBoardOf(IFunctionModuleInfo* pInfo) {
  return pInfo != nullptr ? dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData()) : nullptr;
}

// The live components on the layer; on a bottom layer only those whose pins lie on the bottom.
bool ForEachLayerPart(IFunctionModuleInfo* pInfo, ILayer* pLayer, const std::function<void(IPart*, bool)>& fn) {
  IIctGraphicData* pData = IctBoardOf(pInfo);
  IPartManager* pParts = pData != nullptr ? pData->GetPartManager() : nullptr;
  if (pParts == nullptr) return false;
  const bool bBottom = pLayer->GetLayerType() == LAYER_TYPE_BOTTOM;
  bool bChanged = false;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnLayer(pLayer)) continue;
    if (bBottom && !pPart->IsOnBottom()) continue;
    fn(pPart, bBottom);
    bChanged = true;
  }
  return bChanged;
}

void MovePart(IPart* pPart, const PointOp& op) {
  POINT pt;
  pPart->GetCenter(&pt);
  pPart->Offset(op(pt));
  // Comes last so that the rectangles follow the new position, and also the new angle when
  // RotateParts has set one.
  pPart->CalcRects();
}

// A component's angle after a turn; on the bottom side angles count the other way round.
int TurnedPartAngle(int nAngle, int nTurn, bool bBottom) {
  // On the bottom the two reflections cancel out and leave the angle minus the turn. For 30
  // degrees turned by 90: 180 - 30 = 150, then 240, then 180 - 240 = -60, which is 300. On top the
  // same turn gives 120.
  int a = NormalAngle(nAngle);
  if (bBottom) a = NormalAngle(180 - a);
  a = NormalAngle(a + nTurn);
  return bBottom ? NormalAngle(180 - a) : a;
}

void MoveProbes(ILayer* pLayer, const PointOp& op) {
  // The cast is unchecked, so callers must have established that this is a graphic layer.
  IProbeList* pProbes = static_cast<IIctPhysicLayer*>(pLayer)->GetProbeList();
  for (int i = 0; pProbes != nullptr && i < pProbes->GetCount(); ++i) {
    IProbe* pProbe = pProbes->GetAt(i);
    if (pProbe == nullptr || pProbe->IsDeleted()) continue;
    POINT pt;
    pProbe->GetPosition(&pt);
    pProbe->SetPosition(op(pt));
  }
}

void MirrorMapPt(IMapPt* pPt, const PointOp& op) {
  if (pPt == nullptr || pPt->IsDeleted()) return;
  POINT pt;
  pPt->GetPosition(&pt);
  pPt->MoveTo(op(pt));
  RECT rcTip;
  pPt->GetTipRect(&rcTip);
  // A point without a tip area is finished once it has moved.
  if (::IsRectEmpty(&rcTip)) return;
  // Moves the centre and rebuilds the rectangle around it, because mirroring the corners would
  // exchange left and right. A tip from 10 to 30 mirrored about 100 has its centre go from 20 to
  // 180 and ends at 170 to 190.
  const RECT rcNew = Recentred(rcTip, op(CenterOf(rcTip)), false);
  pPt->SetTipRect(&rcNew);
}

void MirrorMap(ILayer* pLayer, const PointOp& op) {
  IMapManager* pMap = static_cast<IIctPhysicLayer*>(pLayer)->GetMapManager();
  if (pMap == nullptr) return;
  // The manager keeps two separate lists of map points, and both must follow the board.
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) MirrorMapPt(pMap->GetMapPt(i), op);
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) MirrorMapPt(pMap->GetMapPt2(i), op);
}

void MoveTestProbes(ITestLayer* pTest, const PointOp& op) {
  for (int i = 0; i < pTest->GetTestProbeCount(); ++i) {
    ITestProbe* pProbe = pTest->GetTestProbe(i);
    if (pProbe == nullptr || pProbe->IsDeleted()) continue;
    POINT pt;
    pProbe->GetCenter(&pt);
    pProbe->SetCenter(op(pt));
  }
}

// Runs the work on the test layer with a fresh edit object of the host's factory.
void WithTestEdit(IFunctionModuleInfo* pInfo, ILayer* pLayer,
                  const std::function<void(ITestLayer*, IGraphicEdit*, IDCodeManager*)>& work) {
  // Without a factory or an edit object the work is skipped and the test layer's contents stay as
  // they are.
  ICreateGraphicObj* pFactory = pInfo != nullptr ? pInfo->GetCreateGraphicObj() : nullptr;
  if (pFactory == nullptr) return;
  CQvRef<IGraphicEdit> pEdit(pFactory->CreateGraphicEdit());
  if (!pEdit) return;
  auto* pTest = dynamic_cast<ITestLayer*>(pLayer);
  // The edit pointer is lent for the duration of the call, so the work must not keep it.
  if (pTest != nullptr) work(pTest, pEdit.Get(), pTest->GetDCodeManager());
}

// The pane is optional and is updated only if a component was touched.
void RefreshParts(IFunctionModuleInfo* pInfo, bool bChanged) {
  IPartWnd* pPane = pInfo != nullptr ? pInfo->GetPartWnd() : nullptr;
  if (bChanged && pPane != nullptr) pPane->Update(nullptr);
}

// The side of a layer mirrored on one axis: each top type and its bottom type change places.
int OtherSideType(int nType) {
  static constexpr int kPairs[][2] = {{LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM},
                                      {LAYER_TYPE_SOLDERMASK_TOP, LAYER_TYPE_SOLDERMASK_BOTTOM},
                                      {LAYER_TYPE_SILKSCREEN_TOP, LAYER_TYPE_SILKSCREEN_BOTTOM},
                                      {LAYER_TYPE_PASTE_TOP, LAYER_TYPE_PASTE_BOTTOM}};
  // The search runs both ways through the pairs, so applying it twice gives the first type again.
  // A type in no pair is returned unchanged.
  for (const auto& pair : kPairs) {
    if (nType == pair[0]) return pair[1];
    if (nType == pair[1]) return pair[0];
  }
  return nType;
}

// The map parameters after a turn: a half turn reverses both region orders; a quarter turn
// exchanges across and down and turns the orders with the board.
void TurnMapParameters(ICT_PARA* pPara, int nAngle, const POINT& ptCenter) {
  const int nTurn = NormalAngle(nAngle);
  const bool bQuarter = nTurn == 90 || nTurn == 270;
  // Angles other than 90, 180 and 270 leave orders and counts alone and merely move the region's
  // centre.
  if (nTurn == 180) {
    pPara->bLeftToRight = Inverted(pPara->bLeftToRight);
    pPara->bBottomToTop = Inverted(pPara->bBottomToTop);
  } else if (bQuarter) {
    std::swap(pPara->nRegionCountX, pPara->nRegionCountY);
    std::swap(pPara->bDigitsAcross, pPara->bDigitsDown);
    std::swap(pPara->bRotate90First, pPara->bRotate90Second);
    // Both old values are saved first, since each order is now derived from the other.
    const BYTE bOldX = pPara->bLeftToRight;
    const BYTE bOldY = pPara->bBottomToTop;
    // A turn of 90 sends left-to-right to bottom-to-top, and bottom-to-top to right-to-left. With
    // old values 1 and 0, bBottomToTop becomes 1 and bLeftToRight becomes Inverted(0) = 1.
    pPara->bBottomToTop = nTurn == 90 ? bOldX : Inverted(bOldX);
    pPara->bLeftToRight = nTurn == 90 ? Inverted(bOldY) : bOldY;
  }
  const RECT rc = pPara->rcMapRegion;
  // The region's centre turns with the board, and a quarter turn also exchanges its width and
  // height.
  pPara->rcMapRegion = Recentred(rc, TurnPoint(CenterOf(rc), ptCenter, nAngle), bQuarter);
}

}  // namespace

// ---- CFunction_IctMirrorLayer

void CFunction_IctMirrorLayer::MirrorLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& ptCenter) {
  // The base handles the layer first; the rest brings along what lies on it: components, probes
  // and map on a graphic layer, test parts and test probes on a test layer. Other kinds end with
  // the base's work.
  CFunction_MirrorLayer::MirrorLayer(pInfo, pLayer, ptCenter);
  bool bMirrorX = false, bMirrorY = false;
  GetMirrorByType(bMirrorX, bMirrorY);
  // Copied after the base call, which receives the centre by reference, so the steps below share
  // the value it leaves.
  const POINT c = ptCenter;
  const PointOp op = [&](const POINT& pt) { return MirrorPoint(pt, c, bMirrorX, bMirrorY); };
  if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    m_bPartsChanged = 0;
    m_bPartsChanged = MirrorParts(pInfo, pLayer, c) ? 1 : 0;
    MoveProbes(pLayer, op);
    MirrorMap(pLayer, op);
    RefreshParts(pInfo, m_bPartsChanged != 0);
    return;
  }
  if (pLayer->GetLayerKind() != LAYER_KIND_TEST) return;
  WithTestEdit(pInfo, pLayer, [&](ITestLayer* pTest, IGraphicEdit* pEdit, IDCodeManager* pTable) {
    for (int i = 0; i < pTest->GetTestPartCount(); ++i) {
      ITestPart* pPart = pTest->GetTestPart(i);
      if (pPart == nullptr || pPart->IsDeleted()) continue;
      for (int f = 0; f < pPart->GetFootCount(); ++f)
        pEdit->MirrorTestPad(pPart->GetFoot(f), pTable, bMirrorX, bMirrorY, &c);
      // Follows the loop over the feet, because the rectangle has to take in all of them in their
      // new places.
      pPart->CalcRect(pTable);
    }
    MoveTestProbes(pTest, op);
  });
}

bool CFunction_IctMirrorLayer::MirrorParts(IFunctionModuleInfo* pInfo, ILayer* pLayer, const POINT& ptCenter) {
  bool bMirrorX = false, bMirrorY = false;
  GetMirrorByType(bMirrorX, bMirrorY);
  // A mirror in both axes is a half turn; a mirror in y is a half turn and a mirror in x, so
  // that components keep their side and only change angle.
  if (bMirrorX && bMirrorY) return CFunction_IctRotateLayer(180).RotateParts(pInfo, pLayer, ptCenter);
  bool bChanged = false;
  // With the centre at (0, 0), a component at (10, 4) turns to (-10, -4) and is then mirrored in x
  // to (10, -4), which is the mirror in y.
  if (bMirrorY) bChanged = CFunction_IctRotateLayer(180).RotateParts(pInfo, pLayer, ptCenter);
  const PointOp op = [&](const POINT& pt) { return MirrorPoint(pt, ptCenter, true, false); };
  // The call stands to the left of || so that it runs even when the half turn has already reported
  // a change.
  return ForEachLayerPart(pInfo, pLayer, [&](IPart* pPart, bool) { MovePart(pPart, op); }) || bChanged;
}

// ---- CFunction_IctRotateLayer

bool CFunction_IctRotateLayer::RotateParts(IFunctionModuleInfo* pInfo, ILayer* pLayer, const POINT& ptCenter) {
  const int nTurn = GetAngle();
  const PointOp op = [&](const POINT& pt) { return TurnPoint(pt, ptCenter, nTurn); };
  return ForEachLayerPart(pInfo, pLayer, [&](IPart* pPart, bool bBottom) {
    // Set before MovePart, whose CalcRects then sees the new angle as well as the new position.
    pPart->SetAngle(TurnedPartAngle(pPart->GetAngle(), nTurn, bBottom));
    MovePart(pPart, op);
  });
}

void CFunction_IctRotateLayer::RotateLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& ptCenter) {
  // As with the mirror, the base turns the layer itself before the objects tied to it are moved.
  CFunction_RotateLayer::RotateLayer(pInfo, pLayer, ptCenter);
  const int nTurn = GetAngle();
  const POINT c = ptCenter;
  const PointOp op = [&](const POINT& pt) { return TurnPoint(pt, c, nTurn); };
  if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    m_bPartsChanged = 0;
    m_bPartsChanged = RotateParts(pInfo, pLayer, c) ? 1 : 0;
    MoveProbes(pLayer, op);
    // The data model's layer turn carries the wiring map (points, bends, tips) already.
    RefreshParts(pInfo, m_bPartsChanged != 0);
    return;
  }
  if (pLayer->GetLayerKind() != LAYER_KIND_TEST) return;
  WithTestEdit(pInfo, pLayer, [&](ITestLayer* pTest, IGraphicEdit* pEdit, IDCodeManager* pTable) {
    // Deleted test parts turn too, so that a deletion undone later finds them in place.
    for (int i = 0; i < pTest->GetTestPartCount(); ++i) {
      ITestPart* pPart = pTest->GetTestPart(i);
      if (pPart == nullptr) continue;
      for (int f = 0; f < pPart->GetFootCount(); ++f)
        pEdit->RotateTestPad(pPart->GetFoot(f), pTable, static_cast<float>(nTurn), &c);
      // Keeps the stored angle within 0 to 359, so 300 turned by 90 is stored as 30.
      pPart->SetAngle(NormalAngle(pPart->GetAngle() + nTurn));
      pPart->CalcRect(pTable);
    }
    MoveTestProbes(pTest, op);
  });
}

// ---- CFunction_IctMirrorLayers

void CFunction_IctMirrorLayers::DoMirrorLayers(IFunctionModuleInfo* pInfo, ILayerList* pList, int bMirrorX,
                                               int bMirrorY, CPoint& ptCenter) {
  CFunction_MirrorLayers::DoMirrorLayers(pInfo, pList, bMirrorX, bMirrorY, ptCenter);
  IIctGraphicData* pData = IctBoardOf(pInfo);
  ICT_PARA* pPara = pData != nullptr ? pData->GetIctPara() : nullptr;
  if (pPara == nullptr) return;
  // The map parameters belong to the board, so they are changed here once and not in
  // DoMirrorLayer, where two layers would reverse them twice.
  if (bMirrorX) pPara->bLeftToRight = Inverted(pPara->bLeftToRight);
  if (bMirrorY) pPara->bBottomToTop = Inverted(pPara->bBottomToTop);
  const RECT rc = pPara->rcMapRegion;
  pPara->rcMapRegion = Recentred(rc, MirrorPoint(CenterOf(rc), ptCenter, bMirrorX != 0, bMirrorY != 0), false);
}

void CFunction_IctMirrorLayers::DoMirrorLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, int bMirrorX, int bMirrorY,
                                              CPoint& ptCenter) {
  // Type 0 is used for the mirror in x and 1 for the one in y. With both flags set they run one
  // after the other and together make a half turn.
  if (bMirrorX) CFunction_IctMirrorLayer(0).MirrorLayer(pInfo, pLayer, ptCenter);
  if (bMirrorY) CFunction_IctMirrorLayer(1).MirrorLayer(pInfo, pLayer, ptCenter);
  // A mirror on one axis shows the layer from its other side, so top becomes bottom; on both axes
  // the side stays. This comes last because the mirroring above reads the layer type to select the
  // components.
  if ((bMirrorX != 0) != (bMirrorY != 0)) pLayer->SetLayerType(OtherSideType(pLayer->GetLayerType()));
}

// ---- CFunction_IctRotateLayers

void CFunction_IctRotateLayers::DoRotateLayers(IFunctionModuleInfo* pInfo, CPtrArray& layers, int nAngle,
                                               CPoint& ptCenter) {
  CFunction_RotateLayers::DoRotateLayers(pInfo, layers, nAngle, ptCenter);
  IIctGraphicData* pData = IctBoardOf(pInfo);
  ICT_PARA* pPara = pData != nullptr ? pData->GetIctPara() : nullptr;
  // Done once for the whole board, after the layers, for the same reason as in DoMirrorLayers.
  if (pPara != nullptr) TurnMapParameters(pPara, nAngle, ptCenter);
}

void CFunction_IctRotateLayers::DoRotateLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, int nAngle,
                                              CPoint& ptCenter) {
  // A temporary single-layer command does the work, so a layer turns the same way alone or as one
  // of several.
  CFunction_IctRotateLayer(nAngle).RotateLayer(pInfo, pLayer, ptCenter);
}
