// The distance tool.
#include "draw/AddToolSupport.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>
#include <strakel/FunctionE_AddDist.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <ui/ClientDC.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

// Adds a dimension: end bars, a split line with arrowheads and a label showing the measured
// length. The first two clicks set m_ptFirst and m_ptSecond, and a third places the dimension line
// at the cursor's distance from them. CreateLines works out the geometry for both the preview in
// DrawMove and the final features in AddDimension, so the two agree. Moving follows the current
// layer and refreshes the mode, aperture selection and colour that the preview uses.
COLORREF CFunctionE_AddDist::m_crColor = RGB(128, 128, 128);
// Colour and width are static, so they are shared by every instance and outlast a single tool
// object. On graphic layers Moving replaces the colour with the layer's own.
LONG CFunctionE_AddDist::m_nLineWidth = 0;

namespace {

constexpr int kGraphic = 0;
constexpr int kMill = 1;
constexpr LONG kMaxTick = 20000;
constexpr LONG kMaxLabelHeight = 10000;
constexpr double kRadiansPerDegree = PI_DOUBLE / 180;

/// Turns (x, y) by the angle, moves it by the origin and rounds; false outside the board.
bool ToBoard(double x, double y, double fAngle, const POINT& origin, POINT& out) {
  const double c = std::cos(fAngle * kRadiansPerDegree), s = std::sin(fAngle * kRadiansPerDegree);
  // With 90 degrees and origin (5, 5), local (10, 0) becomes (5, 15).
  const double bx = x * c - y * s + origin.x, by = x * s + y * c + origin.y;
  if (!FitsLong(bx) || !FitsLong(by)) return false;
  out = POINT{IMath::Long(bx), IMath::Long(by)};
  return true;
}

const char* UnitName(UINT nUnit) {
  return nUnit == 1 ? "mm" : nUnit == 2 ? "mil" : "inch";
}

}  // namespace

CFunctionE_AddDist::CFunctionE_AddDist() {
  m_bGrid = TRUE;
}

CFunctionE_AddDist::~CFunctionE_AddDist() = default;

void CFunctionE_AddDist::OnCommand(IFunctionModuleInfo* pInfo) {
  CMoveFunctionModule::OnCommand(pInfo);
  const int nKind = addtool::KindOf(addtool::CurrentLayer(pInfo));
  // Must be set before InputPara, which returns at once unless the mode is kMill.
  m_nLayerMode = nKind != -1 && nKind != LAYER_KIND_GRAPHIC ? kMill : kGraphic;
  CClientDC dc(pInfo->GetGraphicWnd()->GetWnd());
  InputPara(pInfo, &dc);
}

int CFunctionE_AddDist::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_DIST);
  if (m_nLayerMode == kMill) sText += ":" + StrakelString(IDS_ADD_DIST_KEYS);
  return 1;
}

int CFunctionE_AddDist::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  if (nChar == '\r') {
    InputPara(pInfo, pDC);
    return 1;
  }
  if (nChar != 'X') return 0;
  SnapRectSwitch(pInfo);
  return 1;
}

int CFunctionE_AddDist::HasContent() {
  return IsUnset(m_ptFirst) ? 0 : 1;
}

int CFunctionE_AddDist::ResetContent(IFunctionModuleInfo*) {
  m_pDCodeManager.Reset();
  if (IsUnset(m_ptFirst)) return 0;
  m_ptFirst = m_ptSecond = {kUnset, kUnset};
  return 1;
}

void CFunctionE_AddDist::InputPara(IFunctionModuleInfo* pInfo, CDC* pDC) {
  if (m_nLayerMode != kMill) return;
  // The dialog edits copies, so a refused edit leaves the shared values alone and the first
  // DrawMove still sees the old ones.
  COLORREF crColor = m_crColor;
  LONG nWidth = m_nLineWidth;
  if (!addtool::EditColorLine(pInfo, crColor, nWidth)) return;
  DrawMove(pInfo, pDC);
  m_crColor = crColor;
  m_nLineWidth = nWidth;
  DrawMove(pInfo, pDC);
}

void CFunctionE_AddDist::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CMoveFunctionModule::Moving(pInfo, pt);
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  switch (addtool::KindOf(pLayer)) {
    case LAYER_KIND_GRAPHIC: {
      m_nLayerMode = kGraphic;
      const int nSel = addtool::PaneSelection(pInfo);
      // Without a selection there is nothing to draw with, so a dimension already begun is dropped
      // as well.
      if (nSel == -1) {
        ResetContent(pInfo);
        return;
      }
      m_nDCode = nSel;
      m_pDCodeManager = CQvRef<IDCodeManager>::Share(static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager());
      m_crColor = pLayer->GetLineColor();
      return;
    }
    case LAYER_KIND_MILL:
      m_nDCode = -1;
      m_pDCodeManager.Reset();
      m_nLayerMode = kMill;
      return;
    default: ResetContent(pInfo); return;
  }
}

// Works in a local frame with first at the origin and second on the positive x axis, then turns
// the result back with ToBoard. On success points holds 16 entries, two per stroke, and m_pText
// holds the finished label. On 0 points may be partly filled, so callers must not use it.
int CFunctionE_AddDist::CreateLines(IFunctionModuleInfo* pInfo, CPoint first, CPoint second, CPoint cursor,
                                    CArray<POINT, POINT>& points) {
  points.RemoveAll();
  // Differences in 64 bits: two board points may lie further apart than 32 bits hold.
  const double vx = static_cast<double>(static_cast<LONGLONG>(second.x) - first.x);
  const double vy = static_cast<double>(static_cast<LONGLONG>(second.y) - first.y);
  const double wx = static_cast<double>(static_cast<LONGLONG>(cursor.x) - first.x);
  const double wy0 = static_cast<double>(static_cast<LONGLONG>(cursor.y) - first.y);
  double alpha = 0;
  if (vx != 0 || vy != 0) {
    alpha = std::atan2(vy, vx) / kRadiansPerDegree;
    // Brings the angle into 0 to 360: a second point straight along negative y gives -90, which
    // becomes 270.
    if (alpha < 0) alpha += 360;
  }
  const double c = std::cos(-alpha * kRadiansPerDegree), s = std::sin(-alpha * kRadiansPerDegree);
  // Turning by -alpha leaves the measured length on x and the cursor's signed distance from the
  // measured line on y. From (0, 0) to (300, 400) with the cursor at (-80, 60), L is 500 and wy is
  // 100.
  const double fL = std::round(vx * c - vy * s);
  const double fWy = std::round(wx * s + wy0 * c);
  if (!FitsLong(fL) || !FitsLong(fWy)) return 0;
  const LONG L = static_cast<LONG>(fL), wy = static_cast<LONG>(fWy);
  // All sizes follow the length up to a cap: L 500 gives tick 50, h 25 and q 12, while from 200000
  // on tick stays at 20000.
  const LONG tick = std::min<LONG>(L / 10, kMaxTick), h = tick / 2, q = h / 2;
  LONG lo = wy - h, hi = wy + h;
  // Keeps the end bars from crossing the measured line at local y 0. With h 25, wy 10 gives 0 to
  // 35 instead of -15 to 35, and wy -10 gives -35 to 0.
  if (wy > 0 && lo < 0) lo = 0;
  if (wy <= 0 && hi > 0) hi = 0;

  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  const CString sLabel =
      pUnitInfo->ValueToString(L, kCurrentUnit, kCurrentUnit, FALSE, FALSE) + UnitName(pUnitInfo->GetUnit());
  POINT anchor;
  if (!ToBoard(L / 2, wy, alpha, first, anchor)) return 0;
  if (!m_pText) m_pText.Reset(pInfo->GetCreateGraphicObj()->CreateText());
  // Set without rotation first, so that the box below measures the plain text width. The final Set
  // follows once height and angle are known.
  m_pText->Set(sLabel, &anchor, tick, tick / 10, 0, 0, 0, 1, 1);
  RECT box;
  m_pText->GetRectByDCode(&box, nullptr);
  double width = box.right - box.left;
  const double maxWidth = std::trunc(0.8 * L);
  double height = tick;
  if (width > maxWidth) {
    // Shrinks height and width together to fit 80 percent of the length. With L 500 and tick 50, a
    // width of 600 becomes 400 and the height 33. The division is reached only with a width above
    // zero.
    height = std::trunc(maxWidth / width * tick);
    width = maxWidth;
  }
  if (height > kMaxLabelHeight) {
    width = std::trunc(kMaxLabelHeight / height * width);
    height = kMaxLabelHeight;
  }
  // Whole degrees; the small lift keeps 315 from reading as 314.999...
  int nAngle = static_cast<int>(alpha + 1e-9) % 180;
  // Keeps the label from standing on its head by leaving angles of 0 to 90 or 271 to 359.
  // Directions of 135 and 315 both end at 315, and 200 ends at 20.
  if (nAngle > 90) nAngle += 180;
  const LONG nHeight = static_cast<LONG>(height);
  m_pText->Set(sLabel, &anchor, nHeight, nHeight / 10, nAngle, 0, 0, 1, 1);
  m_pText->SetColor(m_crColor);

  // Length of each half of the dimension line, leaving room for the label plus one tick. L 500,
  // width 400 and tick 50 give 25.
  const LONG gap = std::max<LONG>(0, static_cast<LONG>((L - static_cast<LONGLONG>(width) - tick) / 2));
  // Consecutive pairs form strokes: two end bars, the two halves of the dimension line, then two
  // barbs for each arrowhead. The callers step through the list by two, so the order within pairs
  // matters.
  const double local[16][2] = {{0, static_cast<double>(lo)},
                               {0, static_cast<double>(hi)},
                               {fL, static_cast<double>(lo)},
                               {fL, static_cast<double>(hi)},
                               {0, fWy},
                               {static_cast<double>(gap), fWy},
                               {fL - gap, fWy},
                               {fL, fWy},
                               {static_cast<double>(h), fWy - q},
                               {0, fWy},
                               {static_cast<double>(h), fWy + q},
                               {0, fWy},
                               {fL - h, fWy - q},
                               {fL, fWy},
                               {fL - h, fWy + q},
                               {fL, fWy}};
  for (const auto& p : local) {
    POINT pt;
    if (!ToBoard(p[0], p[1], alpha, first, pt)) return 0;
    points.Add(pt);
  }
  return 1;
}

void CFunctionE_AddDist::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  if (IsUnset(m_ptCur)) return;
  // With both points set this click places the dimension. If AddDimension adds nothing, the points
  // stay and the user can click again.
  if (!IsUnset(m_ptSecond)) {
    DrawMove(pInfo, pDC);
    AddDimension(pInfo);
    DrawMove(pInfo, pDC);
    return;
  }
  // Refusing a second point equal to the first keeps the measured length above zero and its
  // direction defined.
  if (!IsUnset(m_ptFirst) && m_ptCur.x == m_ptFirst.x && m_ptCur.y == m_ptFirst.y) return;
  DrawMove(pInfo, pDC);
  (IsUnset(m_ptFirst) ? m_ptFirst : m_ptSecond) = m_ptCur;
  DrawMove(pInfo, pDC);
}

void CFunctionE_AddDist::AddDimension(IFunctionModuleInfo* pInfo) {
  CArray<POINT, POINT> points;
  if (!CreateLines(pInfo, m_ptFirst, m_ptSecond, m_ptCur, points)) return;
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  const int nKind = addtool::KindOf(pLayer);
  const int nDCode = addtool::PaneSelection(pInfo);
  CQvRef<CUndoAddOrDeleteFeature> pRecord(new CUndoAddOrDeleteFeature(true));
  // UnionRect ignores empty rectangles, so starting from zeros does not pull the board origin into
  // the dirty area.
  RECT dirty = {0, 0, 0, 0};
  // Called after a feature has its geometry, because the rectangle to repaint is taken from it.
  // All strokes and the label go into one undo record.
  auto take = [&](IFeature* pFeature) {
    const RECT rect = addtool::FeatureRect(pFeature, pLayer);
    ::UnionRect(&dirty, &dirty, &rect);
    pRecord->PushFeature(pFeature);
  };
  if (nKind == LAYER_KIND_GRAPHIC && nDCode != -1) {
    ILogicLayer* pLogic = CPhysicLayerEditor::GetPositiveLogicLayer(static_cast<IPhysicLayer*>(pLayer));
    for (INT_PTR i = 0; i + 1 < points.GetSize(); i += 2) {
      ILine* pLine = pLogic->AddLine();
      pLine->Set(points[i], points[i + 1], nDCode);
      take(pLine);
    }
    take(m_pText.Get());
    // The label passes to the layer here, so it has to be recorded before Detach. CreateLines
    // makes a new one for the next dimension.
    pLogic->AddFeature(m_pText.Detach());
  } else if (nKind == LAYER_KIND_MILL) {
    auto* pMill = static_cast<IMillLayer*>(pLayer);
    for (INT_PTR i = 0; i + 1 < points.GetSize(); i += 2) {
      IColorLine* pLine = pInfo->GetCreateGraphicObj()->CreateColorLine();
      pMill->AddRemark(pLine);
      pLine->Set(points[i], points[i + 1], m_nLineWidth, m_crColor);
      take(pLine);
    }
    take(m_pText.Get());
    pMill->AddRemark(m_pText.Detach());
  }
  // Still empty when the layer kind or selection accepted nothing; the points are then kept.
  if (pRecord->GetFeatureCount() == 0) return;
  pInfo->GetGraphicWnd()->Invalidate(&dirty, TRUE);
  addtool::Commit(pInfo, std::move(pRecord));
  m_ptFirst = m_ptSecond = {kUnset, kUnset};
}

void CFunctionE_AddDist::DrawStroke(IFunctionModuleInfo* pInfo, CDC* pDC, POINT from, POINT to) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (m_nLayerMode == kMill) {
    // The preview object is made once and then reset to new end points, since DrawStroke runs for
    // every stroke of every redraw.
    if (!m_pPreviewColorLine) m_pPreviewColorLine.Reset(pFactory->CreateColorLine());
    m_pPreviewColorLine->Set(from, to, m_nLineWidth, m_crColor);
    pWnd->GetDraw()->DrawColorLine(pDC, pWnd->GetZoom(), m_pPreviewColorLine.Get());
    return;
  }
  if (!m_pPreviewLine) m_pPreviewLine.Reset(pFactory->CreateLine());
  m_pPreviewLine->Set(from, to, m_nDCode);
  pWnd->GetDraw()->DrawLine(pDC, pWnd->GetZoom(), m_pPreviewLine.Get(), m_pDCodeManager.Get(), m_crColor);
}

void CFunctionE_AddDist::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  if (IsUnset(m_ptCur)) return;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  addtool::COutlineStyle outline(pWnd->GetDraw());
  CPen pen(PS_SOLID, 1, m_crColor);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CArray<POINT, POINT> points;
  if (!IsUnset(m_ptSecond)) {
    if (CreateLines(pInfo, m_ptFirst, m_ptSecond, m_ptCur, points)) {
      for (INT_PTR i = 0; i + 1 < points.GetSize(); i += 2) DrawStroke(pInfo, pDC, points[i], points[i + 1]);
      pWnd->GetDraw()->DrawText(pDC, pWnd->GetZoom(), m_pText.Get(), m_crColor);
    }
  } else {
    // Before the first click both ends are the cursor, which previews just the stroke's own shape.
    DrawStroke(pInfo, pDC, IsUnset(m_ptFirst) ? m_ptCur : m_ptFirst, m_ptCur);
  }
  // The pen is destroyed on return, and GDI requires it to be out of the DC by then.
  pDC->SelectObject(pOldPen);
}
