// CGraphicEdit: the move, rotate and mirror operations of features and layers.
#include "model/features/GraphicEdit.h"

#include <apertory/IDCodeManager.h>
#include <base/Geometry.h>
#include <common/Saturate.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IMillZBrushRemark.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>

#include <cmath>

#include <functional>
#include <map>
#include <vector>

#include "model/PenUp.h"

namespace {

// Moves, turns and mirrors board features in place, and builds and merges whole layers from them.
// An operation is expressed as a POINT_OP that edits one point, and the shared helpers below read
// a feature's geometry, run the op over its points and write them back through the setters. The
// public methods check the feature's type first, so a null or foreign feature is left alone. Layer
// methods pick the walk by layer kind and hand each live feature to the single-feature methods.
// ExpandUnits ties it together: it copies a layer per unit, then rotates, mirrors, moves and
// merges the copy.
typedef std::function<void(POINT*)> POINT_OP;

// The mirror image of a value about a centre, held in the 32-bit range.
LONG Reflect(LONG nValue, LONG nAbout) { return SatLong(2LL * nAbout - nValue); }

// Turns a point about a centre by shifting the centre to the origin, turning, and shifting back.
// POINT holds whole units, so each call leaves a rounded result and many small turns in a row can
// drift where one large turn would not.
void RotateAbout(POINT* p, float fAngle, const POINT* pCenter) {
  // The subtraction saturates instead of wrapping, so a point very far from the centre stays on
  // its own side of it.
  POINT q = {SatSub(p->x, pCenter->x), SatSub(p->y, pCenter->y)};
  IMath::Rotate(&q, fAngle);
  p->x = SatAdd(q.x, pCenter->x);
  p->y = SatAdd(q.y, pCenter->y);
}

// bMirrorX changes the x coordinate, that is, it reflects across the vertical line through the
// centre; bMirrorY does the same for y. With x = 30 and a centre at x = 100 the result is 2 * 100
// - 30 = 170. With both flags set the result equals a half turn.
void MirrorAbout(POINT* p, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (bMirrorX) p->x = Reflect(p->x, pCenter->x);
  if (bMirrorY) p->y = Reflect(p->y, pCenter->y);
}

// Adds an offset with saturation: a coordinate at the edge of the 32-bit range stops there and
// does not jump to the opposite side of the board.
void Offset(POINT* p, const POINT* pOffset) {
  p->x = SatAdd(p->x, pOffset->x);
  p->y = SatAdd(p->y, pOffset->y);
}

// An angle whose whole part leaves 90 or -90 when divided by 180.
bool IsQuarterTurn(float fAngle) {
  // The fraction is cut off before the test, so 90.5 counts as a quarter turn and 89.9 does not.
  // 270 and 450 both leave 90, and -90 leaves -90, since the remainder takes the sign of the
  // dividend in C++.
  const int nRest = TruncTo<int>(fAngle) % 180;
  return nRest == 90 || nRest == -90;
}

// The guard at the head of the feature methods. It accepts null and answers false for it, which is
// what lets callers pass a feature on without testing it; the static_cast after it relies on the
// type code being right.
bool IsType(IFeature* pFeature, int nType) {
  return pFeature != nullptr && pFeature->GetTypeCode() == nType;
}

// The access rectangle keeps its distances to its centre, swapped on a quarter turn.
void MoveRectCenter(RECT* pRect, const POINT& ptNew, bool bSwap) {
  // The four distances are taken separately, not as half a width, so a rectangle of odd size keeps
  // its full width and height wherever the midpoint falls.
  const POINT ptOld = {Midpoint(pRect->left, pRect->right), Midpoint(pRect->top, pRect->bottom)};
  const LONG nLeft = SatSub(ptOld.x, pRect->left);
  const LONG nRight = SatSub(pRect->right, ptOld.x);
  const LONG nTop = SatSub(ptOld.y, pRect->top);
  const LONG nBottom = SatSub(pRect->bottom, ptOld.y);
  // On a swap the vertical distances become the horizontal ones. The rectangle {0, 0, 100, 40} has
  // its centre at (50, 20) and distances 50, 50, 20 and 20; moved to the centre (10, 10) with a
  // swap it becomes {-10, -40, 30, 60}, so 100 by 40 turns into 40 by 100.
  if (bSwap) {
    *pRect = {SatSub(ptNew.x, nTop), SatSub(ptNew.y, nLeft), SatAdd(ptNew.x, nBottom), SatAdd(ptNew.y, nRight)};
  } else {
    *pRect = {SatSub(ptNew.x, nLeft), SatSub(ptNew.y, nTop), SatAdd(ptNew.x, nRight), SatAdd(ptNew.y, nBottom)};
  }
}

// Applies op to the pad's test point, access rectangle centre and hole centre (about which the
// pad stands) and then to its centre; bQuarter swaps the rectangle's and the hole's sizes.
void TransformPad(IPad* pPad, const POINT_OP& opAboutPad, const POINT_OP& op, bool bQuarter) {
  // A turn or mirror about a distant centre equals the same turn or mirror about the pad's own
  // centre followed by moving that centre. The parts attached to the pad get the first half
  // through opAboutPad, and the centre gets op.
  POINT ptCenter;
  pPad->GetCenter(&ptCenter);
  POINT pt;
  // The getters for the test point, the access rectangle and the hole report whether the pad has
  // one; a missing part is skipped and none is created.
  if (pPad->GetTestPoint(&pt)) {
    opAboutPad(&pt);
    pPad->SetTestPoint(&pt);
  }
  RECT rc;
  if (pPad->GetAccessRect(&rc)) {
    // Only the centre of the rectangle goes through the op. Turning its corners would not give an
    // upright rectangle for angles between quarter turns, so MoveRectCenter rebuilds it around the
    // new centre.
    pt = {Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
    opAboutPad(&pt);
    MoveRectCenter(&rc, pt, bQuarter);
    pPad->SetAccessRect(&rc);
  }
  int cx = 0;
  int cy = 0;
  if (pPad->GetHole(&pt, &cx, &cy)) {
    opAboutPad(&pt);
    // The hole is described by two sizes along the axes, so a quarter turn exchanges them. At
    // other angles they stay as they are.
    if (bQuarter) std::swap(cx, cy);
    pPad->SetHole(&pt, cx, cy);
  }
  // The centre is written last, after the attached parts have been set about the old one. Both
  // callers pass an opAboutPad that pivots on the centre as it was before the call, so this order
  // has to stay.
  op(&ptCenter);
  pPad->SetCenter(ptCenter);
}

// Lines, slots and colour lines: both ends.
template <class T>
void TransformLine(T* pLine, const POINT_OP& op) {
  // Works for any class with GetBegin, GetEnd, SetBegin and SetEnd. Both ends are read before
  // either is written, so the setter of one end cannot influence what is read for the other.
  POINT ptBegin;
  POINT ptEnd;
  pLine->GetBegin(&ptBegin);
  pLine->GetEnd(&ptEnd);
  op(&ptBegin);
  op(&ptEnd);
  pLine->SetBegin(ptBegin);
  pLine->SetEnd(ptEnd);
}

// Anything with a centre: arcs, drill holes, drilled circles, drilled arcs.
template <class T>
void TransformArcCenter(T* pArc, const POINT_OP& op) {
  // The angles and other properties are not touched here; RotateArcOf and MirrorArcOf handle the
  // angles themselves, and a plain move needs only this.
  POINT pt;
  pArc->GetCenter(&pt);
  op(&pt);
  pArc->SetCenter(pt);
}

// An arc (graphic or drilled) turned: the start angle moves by the turn, brought back once.
template <class T>
void RotateArcOf(T* pArc, float fAngle, const POINT* pCenter) {
  TransformArcCenter(pArc, [&](POINT* p) { RotateAbout(p, fAngle, pCenter); });
  // A start of 350 turned by 20 gives 370 and is stored as 10; a start of 10 turned by -30 gives
  // -20 and is stored as 340. One correction is enough as long as the stored start lies in [0,
  // 360) and the turn is no larger than a full circle either way. The sweep does not change under
  // a turn.
  float fStart = pArc->GetStartAngle() + fAngle;
  if (fStart >= 360) {
    fStart -= 360;
  } else if (fStart < 0) {
    fStart += 360;
  }
  pArc->SetStartAngle(fStart);
}

// An arc mirrored: each axis reverses the sweep and reflects the start angle.
template <class T>
void MirrorArcOf(T* pArc, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  float fStart = pArc->GetStartAngle();
  float fSweep = pArc->GetSweepAngle();
  // Mirroring x sends a direction a to 180 - a: 30 becomes 150, and 200 becomes -20 and then 340.
  // The arc is now run through the other way round, hence the negated sweep.
  if (bMirrorX) {
    fSweep = -fSweep;
    fStart = 180 - fStart;
    if (fStart < 0) fStart += 360;
  }
  // Mirroring y sends a direction a to 360 - a: 30 becomes 330, and 0 becomes 360, which is
  // brought back to 0. It works on the start left by the x step, so with both flags 30 goes to 150
  // and then 210, a half turn, and the sweep is negated twice and ends as it was.
  if (bMirrorY) {
    fSweep = -fSweep;
    fStart = 360 - fStart;
    if (fStart >= 360) fStart -= 360;
  }
  pArc->SetStartAngle(fStart);
  pArc->SetSweepAngle(fSweep);
  TransformArcCenter(pArc, [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, pCenter); });
}

// Holes and drilled circles keep only their centre as geometry.
void TransformDrillCenter(IFeature* pFeature, const POINT_OP& op) {
  // The centre is read through the common drill interface but written through the concrete one.
  // Anything that is not a hole is treated as a drilled circle, so callers must have checked the
  // type already, as the drill methods here do.
  auto* pDrill = static_cast<IDrlFeature*>(pFeature);
  POINT pt;
  pDrill->GetCenter(&pt);
  op(&pt);
  if (pFeature->GetTypeCode() == OBJ_DRLHOLE) {
    static_cast<IDrlHole*>(pFeature)->SetCenter(pt);
  } else {
    static_cast<IDrlCircle*>(pFeature)->SetCenter(pt);
  }
}

// The direction of a text's baseline as an angle in [0, 360): the x axis when u.x is 0 is
// turned to 90 or 270 by the sign of u.y.
double BaselineAngle(const POINT& u) {
  // Handled apart because the quotient below would divide by zero.
  if (u.x == 0) return u.y < 1 ? 270.0 : 90.0;
  // atan gives only -90 to 90 and cannot tell opposite directions apart, so the sign of u.x
  // selects the half plane and negative results are lifted by a full turn. (10, -10) gives -45 and
  // then 315; (-10, -10) gives 45 and then 225.
  double g = std::atan(static_cast<double>(u.y) / u.x) * IMath::RAD_TO_DEG;
  if (u.x < 0) g += 180;
  if (g < 0) g += 360;
  return g;
}

void TransformSurface(ISurface* pSurface, const POINT_OP& op) {
  // The getters return read-only points, so the work is done on a copy that is handed back through
  // the setter. The number of points never changes.
  auto transformed = [&](const POINT* pPoints, int nCount) {
    std::vector<POINT> points(pPoints, pPoints + nCount);
    for (POINT& pt : points) op(&pt);
    return points;
  };
  // A surface without an outline, or with a null point array, skips this step, but its voids are
  // still processed.
  const int nCount = pSurface->GetPointCount();
  if (nCount > 0 && pSurface->GetPoints() != nullptr) {
    const std::vector<POINT> outline = transformed(pSurface->GetPoints(), nCount);
    pSurface->SetOutlinePoints(outline.data(), nCount);
  }
  for (int i = 0; i < pSurface->GetVoidCount(); ++i) {
    const int nVoid = pSurface->GetVoidPointCount(i);
    // An empty void is passed over and keeps its index, so the voids after it are written back to
    // the right place.
    if (nVoid <= 0 || pSurface->GetVoidPoints(i) == nullptr) continue;
    const std::vector<POINT> points = transformed(pSurface->GetVoidPoints(i), nVoid);
    pSurface->SetVoidPoints(i, points.data(), nVoid);
  }
}

// Every live feature of every logic layer of a graphic layer, in walk order.
void ForEachFeature(IPhysicLayer* pLayer, const std::function<void(IFeature*)>& fn) {
  // The callback may change a feature but should not add any to the layer being walked: the counts
  // and positions are read live, and new features could be visited in turn. CopyGraphicContent
  // collects its features first for this reason.
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    FEATURE_POS pos;
    pLogic->GetHeadPosition(&pos);
    // GetNext returns the current feature and advances pos; an index of -1 marks the end, and an
    // empty logic layer starts there.
    while (pos.nIndex != -1) {
      IFeature* pFeature = pLogic->GetNext(&pos);
      if (pFeature != nullptr && !pFeature->IsDeleted()) fn(pFeature);
    }
  }
}

// Every live feature of a drill layer.
void ForEachDrillFeature(IDrlLayer* pLayer, const std::function<void(IFeature*)>& fn) {
  // Indexes are walked without gaps being closed, so null and deleted entries are skipped and the
  // remaining features keep their places.
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature != nullptr && !pFeature->IsDeleted()) fn(pFeature);
  }
}

// The points through op, pen-up pairs left alone when asked.
std::vector<POINT> Transformed(const POINT* pPoints, int nCount, const POINT_OP& op, bool bKeepPenUp) {
  std::vector<POINT> points(pPoints, pPoints + nCount);
  for (POINT& pt : points) {
    // A pen-up pair is a marker stored among the points, not a coordinate. Running it through op
    // could change its value so that IsPenUp no longer recognises it, and the break in the path
    // would be lost.
    if (!(bKeepPenUp && IsPenUp(pt))) op(&pt);
  }
  return points;
}

// A mill poly: every outline vertex; the path and the accurate path without their pen-up
// pairs; the voids without them too unless bVoidsWhole.
void TransformMillPoly(IMillPoly* pPoly, const POINT_OP& op, bool bVoidsWhole) {
  // The outline is passed with bKeepPenUp false, since all its entries are vertices to be
  // transformed. Outline, path and accurate path are independent: each is left out when empty or
  // null, without affecting the others.
  if (pPoly->GetPointCount() > 0 && pPoly->GetPoints() != nullptr) {
    const std::vector<POINT> outline = Transformed(pPoly->GetPoints(), pPoly->GetPointCount(), op, false);
    pPoly->SetOutlinePoints(outline.data(), static_cast<int>(outline.size()));
  }
  if (pPoly->GetPathPointCount() > 0 && pPoly->GetPath() != nullptr) {
    const std::vector<POINT> path = Transformed(pPoly->GetPath(), pPoly->GetPathPointCount(), op, true);
    pPoly->SetPath(path.data(), static_cast<int>(path.size()));
  }
  if (pPoly->GetAccuratePathPointCount() > 0 && pPoly->GetAccuratePath() != nullptr) {
    const std::vector<POINT> path = Transformed(pPoly->GetAccuratePath(), pPoly->GetAccuratePathPointCount(), op, true);
    pPoly->SetAccuratePath(path.data(), static_cast<int>(path.size()));
  }
  for (int i = 0; i < pPoly->GetVoidCount(); ++i) {
    if (pPoly->GetVoidPointCount(i) <= 0 || pPoly->GetVoidPoints(i) == nullptr) continue;
    const std::vector<POINT> points = Transformed(pPoly->GetVoidPoints(i), pPoly->GetVoidPointCount(i), op, !bVoidsWhole);
    pPoly->SetVoidPoints(i, points.data(), static_cast<int>(points.size()));
  }
}

// The As functions turn a layer into its concrete interface only after checking its kind, and give
// null for a null layer or another kind. The layer methods use them as a chain of tests in which
// at most one matches.
IMillLayer* AsMill(ILayer* pLayer) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_MILL) return nullptr;
  return static_cast<IMillLayer*>(pLayer);
}

IPanelLayer* AsPanel(ILayer* pLayer) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_PANEL) return nullptr;
  return static_cast<IPanelLayer*>(pLayer);
}

ITestLayer* AsTest(ILayer* pLayer) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_TEST) return nullptr;
  return static_cast<ITestLayer*>(pLayer);
}

// Every live panel entry of a panel layer.
void ForEachPanel(IPanelLayer* pLayer, const std::function<void(IFeature*)>& fn) {
  for (int i = 0; i < pLayer->GetPanelCount(); ++i) {
    IFeature* pPanel = pLayer->GetPanel(i);
    if (pPanel != nullptr && !pPanel->IsDeleted()) fn(pPanel);
  }
}

// Every live test pad of a test layer.
void ForEachTestPad(ITestLayer* pLayer, const std::function<void(IFeature*)>& fn) {
  for (int i = 0; i < pLayer->GetTestPadCount(); ++i) {
    IFeature* pPad = pLayer->GetTestPad(i);
    if (pPad != nullptr && !pPad->IsDeleted()) fn(pPad);
  }
}

// A test pad or foot: its probing point about its centre (only with a hole), its hole size
// swapped on a quarter turn, then its centre.
void TransformTestPad(ITestPad* pPad, const POINT_OP& opAboutPad, const POINT_OP& op, bool bQuarter) {
  SIZE size;
  // The hole size decides whether the test point is processed at all, so it is read first. A pad
  // with both sizes 0 has only its centre transformed.
  pPad->GetHoleSize(&size);
  POINT ptCenter;
  pPad->GetCenter(&ptCenter);
  if (size.cx != 0 || size.cy != 0) {
    POINT pt;
    pPad->GetTestPoint(&pt);
    opAboutPad(&pt);
    pPad->SetTestPoint(pt);
    // The size is written only when the swap makes a difference; a round or square hole is the
    // same after a quarter turn.
    if (bQuarter && size.cx != size.cy) pPad->SetHoleSize(SIZE{size.cy, size.cx});
  }
  op(&ptCenter);
  // As in TransformPad, the centre comes last, because the test point was worked out about the old
  // centre.
  pPad->SetCenter(ptCenter);
}

// Pads and feet share the ITestPad interface, so one set of test pad methods serves both.
bool IsTestPadType(IFeature* pFeature) {
  return IsType(pFeature, OBJ_TESTPAD) || IsType(pFeature, OBJ_TESTFOOT);
}

IDrlLayer* AsDrill(ILayer* pLayer) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_DRILL) return nullptr;
  return static_cast<IDrlLayer*>(pLayer);
}

IPhysicLayer* AsGraphic(ILayer* pLayer) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  return static_cast<IPhysicLayer*>(pLayer);
}

// Null counts as not live, so the map walks below can test entries without a separate null check.
bool IsLive(IFeature* pFeature) { return pFeature != nullptr && !pFeature->IsDeleted(); }

// The wiring map of a graphic layer: the live map points of both lists, step texts and colour
// lines, each to its own step.
void ForEachMapObject(IPhysicLayer* pLayer, const std::function<void(IMapPt*)>& fnPoint,
                      const std::function<void(IFeature*)>& fnText, const std::function<void(IFeature*)>& fnLine) {
  // The cast is not checked: a layer of the graphic kind must also be an IIctPhysicLayer. Without
  // a map manager there is nothing to walk.
  IMapManager* pMap = static_cast<IIctPhysicLayer*>(pLayer)->GetMapManager();
  if (pMap == nullptr) return;
  // The two lists of map points go through the same callback, so a point operation need not know
  // which list a point came from.
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    if (IsLive(pMap->GetMapPt(i))) fnPoint(pMap->GetMapPt(i));
  }
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) {
    if (IsLive(pMap->GetMapPt2(i))) fnPoint(pMap->GetMapPt2(i));
  }
  for (int i = 0; i < pMap->GetStepTextCount(); ++i) {
    if (IsLive(pMap->GetStepText(i))) fnText(pMap->GetStepText(i));
  }
  for (int i = 0; i < pMap->GetColorLineCount(); ++i) {
    if (IsLive(pMap->GetColorLine(i))) fnLine(pMap->GetColorLine(i));
  }
}

// The bend points are stored; vertex 0 (the position) and the tip attach point are derived.
void TransformMapVertices(IMapPt* pPt, const POINT_OP& op) {
  for (int i = 0; i < pPt->GetVertexCount(); ++i) {
    POINT pt;
    pPt->GetVertex(&pt, i);
    op(&pt);
    pPt->SetVertex(i, pt);
  }
}

void MoveMapPt(IMapPt* pPt, const POINT* pOffset) {
  POINT pt;
  pPt->GetPosition(&pt);
  Offset(&pt, pOffset);
  pPt->MoveTo(pt);
  RECT rcTip;
  pPt->GetTipRect(&rcTip);
  // With an empty tip rectangle the work ends here, after the position alone has moved. The bend
  // points and the rectangle are shifted only for a point that has a tip.
  if (::IsRectEmpty(&rcTip)) return;
  TransformMapVertices(pPt, [&](POINT* p) { Offset(p, pOffset); });
  ::OffsetRect(&rcTip, pOffset->x, pOffset->y);
  pPt->SetTipRect(&rcTip);
}

// The tip label turns upright or sideways only on a counter-clockwise quarter turn (90, 270).
void RotateMapPt(IMapPt* pPt, float fAngle, const POINT* pCenter) {
  POINT pt;
  pPt->GetPosition(&pt);
  RotateAbout(&pt, fAngle, pCenter);
  pPt->MoveTo(pt);
  // The bend points are turned before the tip is examined, so they turn even when the tip
  // rectangle is empty.
  TransformMapVertices(pPt, [&](POINT* p) { RotateAbout(p, fAngle, pCenter); });
  RECT rcTip;
  pPt->GetTipRect(&rcTip);
  if (::IsRectEmpty(&rcTip)) return;
  POINT ptTip = {Midpoint(rcTip.left, rcTip.right), Midpoint(rcTip.top, rcTip.bottom)};
  RotateAbout(&ptTip, fAngle, pCenter);
  const bool bToggle = TruncTo<int>(fAngle) % 180 == 90;
  // The same flag drives the label's direction and the swap of the rectangle's sides, so the two
  // always change together.
  if (bToggle) pPt->SetTipHorizontal(pPt->IsTipHorizontal() ? 0 : 1);
  MoveRectCenter(&rcTip, ptTip, bToggle);
  pPt->SetTipRect(&rcTip);
}

}  // namespace

// Turns the pad's attached parts about its own centre and the centre about pCenter, then looks for
// an aperture that shows the turned shape.
void CGraphicEdit::RotatePad(IFeature* pFeature, IDCodeManager* pTable, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_PAD)) return;
  auto* pPad = static_cast<IPad*>(pFeature);
  POINT ptPad;
  // The pivot for the attached parts is a copy taken before any setter runs.
  pPad->GetCenter(&ptPad);
  TransformPad(pPad, [&](POINT* p) { RotateAbout(p, fAngle, &ptPad); },
               [&](POINT* p) { RotateAbout(p, fAngle, pCenter); }, IsQuarterTurn(fAngle));
  if (pTable == nullptr) return;
  // -1 means the table offers no code for the turned shape; the pad then keeps its code while its
  // geometry has already been turned. Without a table, as for mill remarks, the code is not looked
  // at.
  const int nDCode = pTable->GetRotatedDCode(pPad->GetDCode(), fAngle);
  if (nDCode != -1) pPad->SetDCode(nDCode);
}

void CGraphicEdit::RotateLine(IFeature* pFeature, IDCodeManager*, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_LINE)) return;
  // A line has no shape of its own beyond its two ends here, so the D-code table is not used and
  // the line keeps its code.
  TransformLine(static_cast<ILine*>(pFeature), [&](POINT* p) { RotateAbout(p, fAngle, pCenter); });
}

void CGraphicEdit::RotateArc(IFeature* pFeature, IDCodeManager*, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_ARC)) return;
  RotateArcOf(static_cast<IArc*>(pFeature), fAngle, pCenter);
}

void CGraphicEdit::RotateSurface(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_SURFACE)) return;
  TransformSurface(static_cast<ISurface*>(pFeature), [&](POINT* p) { RotateAbout(p, fAngle, pCenter); });
}

void CGraphicEdit::RotateGraphicFeature(IFeature* pFeature, IDCodeManager* pTable, float fAngle,
                                        const POINT* pCenter) {
  if (pFeature == nullptr) return;
  // Types not listed are ignored, which lets RotateLayer pass whatever a layer holds.
  switch (pFeature->GetTypeCode()) {
    case OBJ_PAD: return RotatePad(pFeature, pTable, fAngle, pCenter);
    case OBJ_LINE: return RotateLine(pFeature, pTable, fAngle, pCenter);
    case OBJ_ARC: return RotateArc(pFeature, pTable, fAngle, pCenter);
    case OBJ_SURFACE: return RotateSurface(pFeature, fAngle, pCenter);
    case OBJ_TEXT: return RotateText(pFeature, fAngle, pCenter);
    default: return;
  }
}

// Rotates the content of a layer about pCenter, choosing the walk by the layer's kind. A null
// layer passes through every test without a match and nothing happens.
void CGraphicEdit::RotateLayer(ILayer* pLayer, float fAngle, const POINT* pCenter) {
  if (IMillLayer* pMill = AsMill(pLayer)) {
    ForMillSelection(pMill, [&](IFeature* p) { RotateMillPoly(p, fAngle, pCenter); }, [&](IFeature* p) {
      // Each of these three calls checks the type itself, so at most one of them acts on a given
      // remark. There is no D-code table for mill layers, hence the null.
      RotateGraphicFeature(p, nullptr, fAngle, pCenter);
      RotateMillZBrushRemark(p, fAngle, pCenter);
      RotateColorLine(p, fAngle, pCenter);
    });
    return;
  }
  if (IPanelLayer* pPanels = AsPanel(pLayer)) {
    ForEachPanel(pPanels, [&](IFeature* p) { RotatePanel(p, fAngle, pCenter); });
    return;
  }
  if (ITestLayer* pTest = AsTest(pLayer)) {
    IDCodeManager* pTable = pTest->GetDCodeManager();
    ForEachTestPad(pTest, [&](IFeature* p) { RotateTestPad(p, pTable, fAngle, pCenter); });
    return;
  }
  if (IDrlLayer* pDrill = AsDrill(pLayer)) {
    ForEachDrillFeature(pDrill, [&](IFeature* p) { RotateDrlFeature(p, fAngle, pCenter); });
    return;
  }
  IPhysicLayer* pGraphic = AsGraphic(pLayer);
  if (pGraphic == nullptr) return;
  // The layer's own table is passed down so that turned pads can find or receive codes valid in
  // this layer.
  IDCodeManager* pTable = pGraphic->GetDCodeManager();
  ForEachFeature(pGraphic, [&](IFeature* p) { RotateGraphicFeature(p, pTable, fAngle, pCenter); });
  // Map points, step texts and colour lines belong to the map manager and not to the logic layers,
  // so the feature walk above does not reach them.
  ForEachMapObject(pGraphic, [&](IMapPt* p) { RotateMapPt(p, fAngle, pCenter); },
                   [&](IFeature* p) { RotateText(p, fAngle, pCenter); },
                   [&](IFeature* p) { RotateColorLine(p, fAngle, pCenter); });
}

void CGraphicEdit::MirrorPad(IFeature* pFeature, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY,
                             const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_PAD)) return;
  auto* pPad = static_cast<IPad*>(pFeature);
  POINT ptPad;
  pPad->GetCenter(&ptPad);
  // The last argument is false because a mirror along an axis never exchanges width and height,
  // unlike a quarter turn.
  TransformPad(pPad, [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, &ptPad); },
               [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, pCenter); }, false);
  if (pTable == nullptr) return;
  // As for a turn, -1 leaves the pad's code unchanged. The flags are passed on because an
  // asymmetric shape can need a different aperture for each mirror direction.
  const int nDCode = pTable->GetMirroredDCode(pPad->GetDCode(), bMirrorX, bMirrorY);
  if (nDCode != -1) pPad->SetDCode(nDCode);
}

void CGraphicEdit::MirrorLine(IFeature* pFeature, IDCodeManager*, bool bMirrorX, bool bMirrorY,
                              const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_LINE)) return;
  TransformLine(static_cast<ILine*>(pFeature),
                [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, pCenter); });
}

void CGraphicEdit::MirrorArc(IFeature* pFeature, IDCodeManager*, bool bMirrorX, bool bMirrorY,
                             const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_ARC)) return;
  MirrorArcOf(static_cast<IArc*>(pFeature), bMirrorX, bMirrorY, pCenter);
}

void CGraphicEdit::MirrorSurface(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_SURFACE)) return;
  TransformSurface(static_cast<ISurface*>(pFeature),
                   [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, pCenter); });
}

void CGraphicEdit::MirrorGraphicFeature(IFeature* pFeature, IDCodeManager* pTable, bool bMirrorX,
                                        bool bMirrorY, const POINT* pCenter) {
  if (pFeature == nullptr) return;
  switch (pFeature->GetTypeCode()) {
    case OBJ_PAD: return MirrorPad(pFeature, pTable, bMirrorX, bMirrorY, pCenter);
    case OBJ_LINE: return MirrorLine(pFeature, pTable, bMirrorX, bMirrorY, pCenter);
    case OBJ_ARC: return MirrorArc(pFeature, pTable, bMirrorX, bMirrorY, pCenter);
    case OBJ_SURFACE: return MirrorSurface(pFeature, bMirrorX, bMirrorY, pCenter);
    case OBJ_TEXT: return MirrorText(pFeature, bMirrorX, bMirrorY, pCenter);
    default: return;
  }
}

void CGraphicEdit::MirrorLayer(ILayer* pLayer, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (IMillLayer* pMill = AsMill(pLayer)) {
    // Polygons and remarks need different methods, so they get separate callbacks; each remark is
    // offered to three methods and is changed by at most the one whose type matches.
    ForMillSelection(pMill, [&](IFeature* p) { MirrorMillPoly(p, bMirrorX, bMirrorY, pCenter); }, [&](IFeature* p) {
      MirrorGraphicFeature(p, nullptr, bMirrorX, bMirrorY, pCenter);
      MirrorMillZBrushRemark(p, bMirrorX, bMirrorY, pCenter);
      MirrorColorLine(p, bMirrorX, bMirrorY, pCenter);
    });
    return;
  }
  if (ITestLayer* pTest = AsTest(pLayer)) {
    IDCodeManager* pTable = pTest->GetDCodeManager();
    ForEachTestPad(pTest, [&](IFeature* p) { MirrorTestPad(p, pTable, bMirrorX, bMirrorY, pCenter); });
    return;
  }
  if (IDrlLayer* pDrill = AsDrill(pLayer)) {
    ForEachDrillFeature(pDrill, [&](IFeature* p) { MirrorDrlFeature(p, bMirrorX, bMirrorY, pCenter); });
    return;
  }
  IPhysicLayer* pGraphic = AsGraphic(pLayer);
  if (pGraphic == nullptr) return;
  IDCodeManager* pTable = pGraphic->GetDCodeManager();
  ForEachFeature(pGraphic, [&](IFeature* p) { MirrorGraphicFeature(p, pTable, bMirrorX, bMirrorY, pCenter); });
}

// The one entry point for moving a single feature of graphic, drill, test, mill or panel type. A
// test foot is not routed here: MoveTestLayer gives feet to MoveTestPad directly.
void CGraphicEdit::MoveFeature(IFeature* pFeature, const POINT* pOffset) {
  if (pFeature == nullptr) return;
  switch (pFeature->GetTypeCode()) {
    case OBJ_PAD: return MovePad(pFeature, pOffset);
    case OBJ_LINE: return MoveLine(pFeature, pOffset);
    case OBJ_ARC: return MoveArc(pFeature, pOffset);
    case OBJ_SURFACE: return MoveSurface(pFeature, pOffset);
    case OBJ_TEXT: return MoveText(pFeature, pOffset);
    case OBJ_DRLHOLE: return MoveDrlHole(pFeature, pOffset);
    case OBJ_DRLCIRCLE: return MoveDrlCircle(pFeature, pOffset);
    case OBJ_DRLSLOT: return MoveDrlSlot(pFeature, pOffset);
    case OBJ_DRLARC: return MoveDrlArc(pFeature, pOffset);
    case OBJ_TESTPAD: return MoveTestPad(pFeature, pOffset);
    case OBJ_MILLPOLY: return MoveMillPoly(pFeature, pOffset);
    case OBJ_MILLZBRUSHREMARK: return MoveMillZBrushRemark(pFeature, pOffset);
    case OBJ_PANEL: return MovePanel(pFeature, pOffset);
    case OBJ_COLORLINE: return MoveColorLine(pFeature, pOffset);
    default: return;
  }
}

void CGraphicEdit::MovePad(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_PAD)) return;
  auto* pPad = static_cast<IPad*>(pFeature);
  POINT pt;
  pPad->GetCenter(&pt);
  // Only the centre is written. The test point, access rectangle and hole are not touched, in
  // keeping with TransformPad, which likewise leaves the travel of the pad to SetCenter.
  Offset(&pt, pOffset);
  pPad->SetCenter(pt);
}

void CGraphicEdit::MoveLine(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_LINE)) return;
  TransformLine(static_cast<ILine*>(pFeature), [&](POINT* p) { Offset(p, pOffset); });
}

void CGraphicEdit::MoveArc(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_ARC)) return;
  TransformArcCenter(static_cast<IArc*>(pFeature), [&](POINT* p) { Offset(p, pOffset); });
}

void CGraphicEdit::MoveSurface(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_SURFACE)) return;
  TransformSurface(static_cast<ISurface*>(pFeature), [&](POINT* p) { Offset(p, pOffset); });
}

void CGraphicEdit::MoveLayer(ILayer* pLayer, const POINT* pOffset) {
  if (IMillLayer* pMill = AsMill(pLayer)) {
    // One callback serves both lists because MoveFeature dispatches on the type, covering polygons
    // as well as every kind of remark it knows.
    auto move = [&](IFeature* p) { MoveFeature(p, pOffset); };
    ForMillSelection(pMill, move, move);
    return;
  }
  if (IPanelLayer* pPanels = AsPanel(pLayer)) {
    ForEachPanel(pPanels, [&](IFeature* p) { MovePanel(p, pOffset); });
    return;
  }
  if (ITestLayer* pTest = AsTest(pLayer)) {
    MoveTestLayer(pTest, pOffset);
    return;
  }
  if (IDrlLayer* pDrill = AsDrill(pLayer)) {
    ForEachDrillFeature(pDrill, [&](IFeature* p) { MoveFeature(p, pOffset); });
    return;
  }
  IPhysicLayer* pGraphic = AsGraphic(pLayer);
  if (pGraphic == nullptr) return;
  ForEachFeature(pGraphic, [&](IFeature* p) { MoveFeature(p, pOffset); });
  ForEachMapObject(pGraphic, [&](IMapPt* p) { MoveMapPt(p, pOffset); }, [&](IFeature* p) { MoveText(p, pOffset); },
                   [&](IFeature* p) { MoveColorLine(p, pOffset); });
}

// Builds a new layer holding the base layer plus one transformed copy per live unit. The inputs
// are not changed: each unit works on its own copy. The caller owns the returned layer; null comes
// back when both layers are null or the result cannot be created.
ILayer* CGraphicEdit::ExpandUnits(ILayer* pLayer, ILayer* pOpposite, ILayerList* pList) {
  // The opposite layer only lends its kind when there is no base layer; the result then starts
  // empty and receives unit content alone.
  ILayer* pKindOf = pLayer != nullptr ? pLayer : pOpposite;
  if (pKindOf == nullptr) return nullptr;
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  ILayer* pResult = pFactory->CreateLayer(pKindOf->GetLayerKind());
  if (pResult == nullptr) return nullptr;
  if (pLayer != nullptr) pResult->CopyFrom(pLayer);
  const int nUnits = pList != nullptr ? pList->GetUnitCount(TRUE) : 0;
  for (int i = 0; i < nUnits; ++i) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit == nullptr || pUnit->IsDeleted()) continue;
    const bool bMirrorX = pUnit->GetMirrorX() != FALSE;
    const bool bMirrorY = pUnit->GetMirrorY() != FALSE;
    // One mirror turns the board over, so the unit shows what lies on the opposite side. No
    // mirror, or both, which amounts to a half turn, keeps the same side facing and uses pLayer.
    // If the needed side is missing, the unit adds nothing.
    ILayer* pSource = bMirrorX == bMirrorY ? pLayer : pOpposite;
    if (pSource == nullptr) continue;
    ILayer* pCopy = pFactory->CreateLayer(pSource->GetLayerKind());
    if (pCopy == nullptr) continue;
    pCopy->CopyFrom(pSource);
    const POINT ptOrigin = {0, 0};
    // The order turn, mirror, move matters. The point (10, 0) turned by 90 about the origin lies
    // on the y axis, where a mirror in x leaves it; mirrored first, it would end at the opposite
    // end of that axis. The offset comes last because the first two steps pivot on the origin and
    // would otherwise turn and mirror the offset as well.
    if (pUnit->GetAngle() != 0) RotateLayer(pCopy, static_cast<float>(pUnit->GetAngle()), &ptOrigin);
    if (bMirrorX || bMirrorY) MirrorLayer(pCopy, bMirrorX, bMirrorY, &ptOrigin);
    POINT ptOffset;
    pUnit->GetOffset(&ptOffset);
    if (ptOffset.x != 0 || ptOffset.y != 0) MoveLayer(pCopy, &ptOffset);
    CopyLayerContent(pCopy, pResult);
    // The content was cloned into the result, so the working copy is released once per unit.
    pCopy->Release();
  }
  return pResult;
}

// Merges one layer into another of the same kind, drill into drill or graphic into graphic. Any
// other pairing returns FALSE and leaves the destination as it was.
BOOL CGraphicEdit::CopyLayerContent(ILayer* pSource, ILayer* pDest) {
  IDrlLayer* pDrillFrom = AsDrill(pSource);
  IDrlLayer* pDrillTo = AsDrill(pDest);
  if (pDrillFrom != nullptr && pDrillTo != nullptr) {
    CopyDrillContent(pDrillFrom, pDrillTo);
    return TRUE;
  }
  IPhysicLayer* pFrom = AsGraphic(pSource);
  IPhysicLayer* pTo = AsGraphic(pDest);
  if (pFrom == nullptr || pTo == nullptr) return FALSE;
  CopyGraphicContent(pFrom, pTo);
  return TRUE;
}

void CGraphicEdit::CopyGraphicContent(IPhysicLayer* pSource, IPhysicLayer* pDest) {
  IDCodeManager* pFromTable = pSource->GetDCodeManager();
  IDCodeManager* pToTable = pDest->GetDCodeManager();
  std::map<int, int> mapDCodes;
  // Translates a source code into a destination code. -1 stays -1 and other codes below 10 become
  // 0; real apertures start at 10. Each source code is resolved once and remembered, so a hundred
  // pads with code 12 cause one table copy and share one new code.
  auto destDCode = [&](int nDCode) {
    if (nDCode == -1) return -1;
    if (nDCode < 10) return 0;
    auto it = mapDCodes.find(nDCode);
    if (it != mapDCodes.end()) return it->second;
    // A code used by a feature but not defined in the source table still has to name something in
    // the destination, so a circle of size 500 stands in for it.
    const int nNew = pFromTable->IsDCodeDefined(nDCode) ? pToTable->CopyFrom(pFromTable, nDCode, FALSE, 0)
                                                        : pToTable->AddCircle(500, -1, 0);
    mapDCodes[nDCode] = nNew;
    return nNew;
  };
  // The source's layers and features are taken before anything is added: a layer copied onto
  // itself would otherwise meet its own clones and copy them without end.
  const int nLayers = pSource->GetLogicLayerCount();
  for (int i = 0; i < nLayers; ++i) {
    ILogicLayer* pFrom = pSource->GetLogicLayer(i);
    std::vector<IFeature*> features;
    FEATURE_POS pos;
    pFrom->GetHeadPosition(&pos);
    while (pos.nIndex != -1) {
      IFeature* pFeature = pFrom->GetNext(&pos);
      if (pFeature != nullptr && !pFeature->IsDeleted()) features.push_back(pFeature);
    }
    const int nLast = pDest->GetLogicLayerCount() - 1;
    ILogicLayer* pTo = nLast >= 0 ? pDest->GetLogicLayer(nLast) : nullptr;
    // Content goes on in the destination's last logic layer while the polarity matches, and a
    // change of polarity opens a new one. If the destination ends in a positive layer and the
    // source holds a positive and a negative one, the first is merged and the second is added.
    // This keeps the order of polarities, on which the picture depends.
    if (pTo == nullptr || pTo->GetPolarity() != pFrom->GetPolarity()) {
      pTo = pDest->AddLogicLayer();
      if (pTo == nullptr) return;
      pTo->SetPolarity(pFrom->GetPolarity());
    }
    for (IFeature* pFeature : features) {
      auto* pClone = static_cast<IGraphicFeature*>(pFeature->Clone());
      if (pClone == nullptr) continue;
      // Clones start unselected, whatever the state of their originals.
      pClone->SetSelected(FALSE);
      pClone->SetDCode(destDCode(pClone->GetDCode()));
      // The clone is handed to the destination layer and not released here.
      pTo->AddFeature(pClone);
    }
  }
}

// Tools used by the clones are carried over: a record the destination already holds is reused,
// else it keeps its number when that is free there, else it takes the first free number. A tool
// the source does not define comes over as size 500.
void CGraphicEdit::CopyDrillContent(IDrlLayer* pSource, IDrlLayer* pDest) {
  std::map<int, int> mapTools;
  // Returns the destination number for a source tool and remembers it. Numbers below 1 stand for
  // no tool and pass through unchanged.
  auto destTool = [&](int nTool) {
    if (nTool < 1) return nTool;
    auto it = mapTools.find(nTool);
    if (it != mapTools.end()) return it->second;
    DRL_TOOL tool;
    if (!pSource->GetTool(nTool, &tool)) {
      tool = DRL_TOOL{};
      tool.nSize = 500;
    }
    // Searching by content comes first, so equal tools share one number even when they were
    // numbered differently in the two layers.
    int nNew = pDest->FindTool(tool);
    if (nNew < 1) {
      DRL_TOOL taken;
      // Suppose tool 3 is not found by content. If number 3 is already taken by another tool,
      // AddTool supplies a number, say 5, and every later clone with tool 3 gets 5 from the map;
      // if 3 is free, the tool is stored there and the number stays 3.
      if (pDest->GetTool(nTool, &taken)) {
        nNew = pDest->AddTool(tool);
      } else {
        pDest->SetTool(nTool, tool);
        nNew = nTool;
      }
    }
    mapTools[nTool] = nNew;
    return nNew;
  };
  // The count is fixed before anything is added, so copying a layer onto itself ends after the
  // original features.
  const int nCount = pSource->GetFeatureCount();
  for (int i = 0; i < nCount; ++i) {
    IDrlFeature* pFeature = pSource->GetFeature(i);
    if (pFeature == nullptr || pFeature->IsDeleted()) continue;
    auto* pClone = static_cast<IDrlFeature*>(pFeature->Clone());
    if (pClone == nullptr) continue;
    pClone->SetSelected(FALSE);
    pClone->SetTool(destTool(pClone->GetTool()));
    pDest->AddFeature(pClone);
  }
}

// A hole is round, so turning it moves only its centre; the tool stays the same.
void CGraphicEdit::RotateDrlHole(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_DRLHOLE)) return;
  TransformDrillCenter(pFeature, [&](POINT* p) { RotateAbout(p, fAngle, pCenter); });
}

void CGraphicEdit::RotateDrlCircle(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_DRLCIRCLE)) return;
  TransformDrillCenter(pFeature, [&](POINT* p) { RotateAbout(p, fAngle, pCenter); });
}

void CGraphicEdit::RotateDrlSlot(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_DRLSLOT)) return;
  // A slot is handled as a line with two ends; its tool gives the width and does not depend on
  // direction.
  TransformLine(static_cast<IDrlSlot*>(pFeature), [&](POINT* p) { RotateAbout(p, fAngle, pCenter); });
}

void CGraphicEdit::RotateDrlArc(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_DRLARC)) return;
  RotateArcOf(static_cast<IDrlArc*>(pFeature), fAngle, pCenter);
}

// Dispatches by type like RotateGraphicFeature, but takes no table, since no D-codes are involved
// for drill features.
void CGraphicEdit::RotateDrlFeature(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  if (pFeature == nullptr) return;
  switch (pFeature->GetTypeCode()) {
    case OBJ_DRLHOLE: return RotateDrlHole(pFeature, fAngle, pCenter);
    case OBJ_DRLCIRCLE: return RotateDrlCircle(pFeature, fAngle, pCenter);
    case OBJ_DRLSLOT: return RotateDrlSlot(pFeature, fAngle, pCenter);
    case OBJ_DRLARC: return RotateDrlArc(pFeature, fAngle, pCenter);
    default: return;
  }
}

void CGraphicEdit::MirrorDrlHole(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_DRLHOLE)) return;
  TransformDrillCenter(pFeature, [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, pCenter); });
}

void CGraphicEdit::MirrorDrlCircle(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_DRLCIRCLE)) return;
  TransformDrillCenter(pFeature, [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, pCenter); });
}

void CGraphicEdit::MirrorDrlSlot(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_DRLSLOT)) return;
  TransformLine(static_cast<IDrlSlot*>(pFeature), [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, pCenter); });
}

void CGraphicEdit::MirrorDrlArc(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_DRLARC)) return;
  // Shares MirrorArcOf with graphic arcs, so the rules for start and sweep are the same in both.
  MirrorArcOf(static_cast<IDrlArc*>(pFeature), bMirrorX, bMirrorY, pCenter);
}

void CGraphicEdit::MirrorDrlFeature(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (pFeature == nullptr) return;
  switch (pFeature->GetTypeCode()) {
    case OBJ_DRLHOLE: return MirrorDrlHole(pFeature, bMirrorX, bMirrorY, pCenter);
    case OBJ_DRLCIRCLE: return MirrorDrlCircle(pFeature, bMirrorX, bMirrorY, pCenter);
    case OBJ_DRLSLOT: return MirrorDrlSlot(pFeature, bMirrorX, bMirrorY, pCenter);
    case OBJ_DRLARC: return MirrorDrlArc(pFeature, bMirrorX, bMirrorY, pCenter);
    default: return;
  }
}

void CGraphicEdit::MoveDrlHole(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_DRLHOLE)) return;
  TransformDrillCenter(pFeature, [&](POINT* p) { Offset(p, pOffset); });
}

void CGraphicEdit::MoveDrlCircle(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_DRLCIRCLE)) return;
  TransformDrillCenter(pFeature, [&](POINT* p) { Offset(p, pOffset); });
}

void CGraphicEdit::MoveDrlSlot(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_DRLSLOT)) return;
  TransformLine(static_cast<IDrlSlot*>(pFeature), [&](POINT* p) { Offset(p, pOffset); });
}

void CGraphicEdit::MoveDrlArc(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_DRLARC)) return;
  TransformArcCenter(static_cast<IDrlArc*>(pFeature), [&](POINT* p) { Offset(p, pOffset); });
}

void CGraphicEdit::RotateColorLine(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_COLORLINE)) return;
  TransformLine(static_cast<IColorLine*>(pFeature), [&](POINT* p) { RotateAbout(p, fAngle, pCenter); });
}

void CGraphicEdit::MirrorColorLine(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_COLORLINE)) return;
  TransformLine(static_cast<IColorLine*>(pFeature), [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, pCenter); });
}

void CGraphicEdit::MoveColorLine(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_COLORLINE)) return;
  TransformLine(static_cast<IColorLine*>(pFeature), [&](POINT* p) { Offset(p, pOffset); });
}

// The angle is converted to an integer first, and TransformText uses that integer for both the
// text's direction and its position, so the two stay in step.
void CGraphicEdit::RotateText(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  TransformText(pFeature, false, false, static_cast<int>(IMath::Long(fAngle)), pCenter);
}

void CGraphicEdit::MirrorText(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  TransformText(pFeature, bMirrorX, bMirrorY, 0, pCenter);
}

// Two direction vectors stand for the text: u along its baseline and v towards its upper
// right. They are put in their current state, mirrored and turned; the new angle is u's
// direction, and the text reads mirrored when v, turned back by it, points downward.
void CGraphicEdit::TransformText(IFeature* pFeature, bool bMirrorX, bool bMirrorY, int nAngle,
                                 const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_TEXT)) return;
  auto* pText = static_cast<IText*>(pFeature);
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  // The vectors are long because POINT holds whole units: an error of one unit at a length of
  // 20000 shifts the angle by only about 0.003 degrees. A mirrored text starts with both vectors
  // pointing left.
  const LONG nX = attr.byMirror != 0 ? -20000 : 20000;
  POINT u = {nX, 0};
  POINT v = {nX, 10000};
  if (attr.nAngle != 0) {
    IMath::Rotate(&u, static_cast<double>(attr.nAngle));
    IMath::Rotate(&v, static_cast<double>(attr.nAngle));
  }
  // Mirror before turn, the same order as used for the position further down; changing one without
  // the other would separate the text's direction from its place.
  if (bMirrorX) {
    u.x = -u.x;
    v.x = -v.x;
  }
  if (bMirrorY) {
    u.y = -u.y;
    v.y = -v.y;
  }
  if (nAngle != 0) {
    IMath::Rotate(&u, static_cast<double>(nAngle));
    IMath::Rotate(&v, static_cast<double>(nAngle));
  }
  // Unmirrored text at angle 0, mirrored in x: u becomes (-20000, 0) and v (-20000, 10000). The
  // baseline angle is 180, and v turned back by it is (20000, -10000).
  const double g = BaselineAngle(u);
  IMath::Rotate(&v, -g);
  const int nWhole = static_cast<int>(IMath::Long(g));
  // A downward v means mirrored. The stored angle is then half a turn away from u's direction,
  // because a mirrored text is taken above to run left at angle 0. In the example this gives
  // byMirror 1 and angle (180 + 180) % 360 = 0. Mirrored in both axes, v comes out upward, giving
  // byMirror 0 and angle 180.
  attr.byMirror = v.y < 1 ? 1 : 0;
  attr.nAngle = v.y < 1 ? (nWhole + 180) % 360 : nWhole;
  // The anchor is a plain point and takes the same mirror and turn about pCenter, separately from
  // the direction vectors.
  POINT pt = {attr.x, attr.y};
  if (bMirrorX || bMirrorY) MirrorAbout(&pt, bMirrorX, bMirrorY, pCenter);
  if (nAngle != 0) RotateAbout(&pt, static_cast<float>(nAngle), pCenter);
  attr.x = pt.x;
  attr.y = pt.y;
  pText->SetAttr(&attr);
}

void CGraphicEdit::MoveText(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_TEXT)) return;
  auto* pText = static_cast<IText*>(pFeature);
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  attr.x = SatAdd(attr.x, pOffset->x);
  attr.y = SatAdd(attr.y, pOffset->y);
  pText->SetAttr(&attr);
}

// Test pads, then each test part's feet and outline (its rectangle recomputed), then the test
// probes' centres.
void CGraphicEdit::MoveTestLayer(ITestLayer* pLayer, const POINT* pOffset) {
  ForEachTestPad(pLayer, [&](IFeature* p) { MoveFeature(p, pOffset); });
  for (int i = 0; i < pLayer->GetTestPartCount(); ++i) {
    ITestPart* pPart = pLayer->GetTestPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    // Feet go straight to MoveTestPad, whose type check also covers a null foot.
    for (int j = 0; j < pPart->GetFootCount(); ++j) MoveTestPad(pPart->GetFoot(j), pOffset);
    if (ISurface* pOutline = pPart->GetOutline()) MoveSurface(pOutline, pOffset);
    // The rectangle must be recomputed after the feet and the outline have moved, or it would
    // still describe the old place.
    pPart->CalcRect(pLayer->GetDCodeManager());
  }
  for (int i = 0; i < pLayer->GetTestProbeCount(); ++i) {
    ITestProbe* pProbe = pLayer->GetTestProbe(i);
    if (pProbe == nullptr || pProbe->IsDeleted()) continue;
    POINT pt;
    pProbe->GetCenter(&pt);
    Offset(&pt, pOffset);
    pProbe->SetCenter(pt);
  }
}

void CGraphicEdit::RotateTestPad(IFeature* pFeature, IDCodeManager* pTable, float fAngle, const POINT* pCenter) {
  if (!IsTestPadType(pFeature)) return;
  auto* pPad = static_cast<ITestPad*>(pFeature);
  POINT ptPad;
  pPad->GetCenter(&ptPad);
  // Works like RotatePad: the probing point turns about the pad's own centre as it was before, the
  // centre turns about pCenter, and a matching D-code is taken if the table has one.
  TransformTestPad(pPad, [&](POINT* p) { RotateAbout(p, fAngle, &ptPad); },
                   [&](POINT* p) { RotateAbout(p, fAngle, pCenter); }, IsQuarterTurn(fAngle));
  if (pTable == nullptr) return;
  const int nDCode = pTable->GetRotatedDCode(pPad->GetDCode(), fAngle);
  if (nDCode != -1) pPad->SetDCode(nDCode);
}

void CGraphicEdit::MirrorTestPad(IFeature* pFeature, IDCodeManager* pTable, bool bMirrorX, bool bMirrorY,
                                 const POINT* pCenter) {
  if (!IsTestPadType(pFeature)) return;
  auto* pPad = static_cast<ITestPad*>(pFeature);
  POINT ptPad;
  pPad->GetCenter(&ptPad);
  // No swap of the hole sizes, since a mirror keeps widths and heights along their axes.
  TransformTestPad(pPad, [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, &ptPad); },
                   [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, pCenter); }, false);
  if (pTable == nullptr) return;
  const int nDCode = pTable->GetMirroredDCode(pPad->GetDCode(), bMirrorX, bMirrorY);
  if (nDCode != -1) pPad->SetDCode(nDCode);
}

// The test point is kept relative to the centre, so moving the centre carries it along.
void CGraphicEdit::MoveTestPad(IFeature* pFeature, const POINT* pOffset) {
  if (!IsTestPadType(pFeature)) return;
  auto* pPad = static_cast<ITestPad*>(pFeature);
  POINT pt;
  pPad->GetCenter(&pt);
  Offset(&pt, pOffset);
  pPad->SetCenter(pt);
}

// A panel entry turns its position and adds the whole-degree turn to its angle; the remainder
// keeps the sign of the sum.
void CGraphicEdit::RotatePanel(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_PANEL)) return;
  auto* pPanel = static_cast<IPanel*>(pFeature);
  POINT pt;
  pPanel->GetPosition(&pt);
  RotateAbout(&pt, fAngle, pCenter);
  pPanel->SetPosition(pt);
  // Both parts are reduced before they are added, so the sum cannot overflow. 350 turned by 20
  // gives 370 and is stored as 10; 10 turned by -90 is stored as -80, not 280.
  pPanel->SetAngle((pPanel->GetAngle() % 360 + TruncTo<int>(fAngle) % 360) % 360);
}

void CGraphicEdit::MovePanel(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_PANEL)) return;
  auto* pPanel = static_cast<IPanel*>(pFeature);
  POINT pt;
  pPanel->GetPosition(&pt);
  Offset(&pt, pOffset);
  pPanel->SetPosition(pt);
}

void CGraphicEdit::RotateMillZBrushRemark(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_MILLZBRUSHREMARK)) return;
  auto* pRemark = static_cast<IMillZBrushRemark*>(pFeature);
  POINT pt;
  pRemark->GetPosition(&pt);
  RotateAbout(&pt, fAngle, pCenter);
  pRemark->SetPosition(pt);
  // The sum is passed on without being reduced to a full circle: 350 turned by 20 is handed to
  // SetAngle as 370.
  pRemark->SetAngle(pRemark->GetAngle() + static_cast<int>(IMath::Long(fAngle)));
}

void CGraphicEdit::MirrorMillZBrushRemark(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_MILLZBRUSHREMARK)) return;
  auto* pRemark = static_cast<IMillZBrushRemark*>(pFeature);
  POINT pt;
  pRemark->GetPosition(&pt);
  // Only the position is reflected; the remark keeps its angle.
  MirrorAbout(&pt, bMirrorX, bMirrorY, pCenter);
  pRemark->SetPosition(pt);
}

void CGraphicEdit::MoveMillZBrushRemark(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_MILLZBRUSHREMARK)) return;
  auto* pRemark = static_cast<IMillZBrushRemark*>(pFeature);
  POINT pt;
  pRemark->GetPosition(&pt);
  Offset(&pt, pOffset);
  pRemark->SetPosition(pt);
}

// Walks the live features and then the live remarks of a mill layer. Despite the name, no
// selection flag is consulted. Neither list is filtered by type, so the callbacks must check the
// type themselves, as those in this class do.
void CGraphicEdit::ForMillSelection(IMillLayer* pLayer, const std::function<void(IFeature*)>& fnPoly,
                                    const std::function<void(IFeature*)>& fnRemark) {
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature != nullptr && !pFeature->IsDeleted()) fnPoly(pFeature);
  }
  for (int i = 0; i < pLayer->GetRemarkCount(); ++i) {
    IFeature* pRemark = pLayer->GetRemark(i);
    if (pRemark != nullptr && !pRemark->IsDeleted()) fnRemark(pRemark);
  }
}

void CGraphicEdit::RotateMillPoly(IFeature* pFeature, float fAngle, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_MILLPOLY)) return;
  TransformMillPoly(static_cast<IMillPoly*>(pFeature), [&](POINT* p) { RotateAbout(p, fAngle, pCenter); }, false);
}

void CGraphicEdit::MirrorMillPoly(IFeature* pFeature, bool bMirrorX, bool bMirrorY, const POINT* pCenter) {
  if (!IsType(pFeature, OBJ_MILLPOLY)) return;
  TransformMillPoly(static_cast<IMillPoly*>(pFeature), [&](POINT* p) { MirrorAbout(p, bMirrorX, bMirrorY, pCenter); }, false);
}

void CGraphicEdit::MoveMillPoly(IFeature* pFeature, const POINT* pOffset) {
  if (!IsType(pFeature, OBJ_MILLPOLY)) return;
  TransformMillPoly(static_cast<IMillPoly*>(pFeature), [&](POINT* p) { Offset(p, pOffset); }, true);
}
