// The rectangle tool.
#include "dialog/InputRadioDlg.h"
#include "dialog/InputSizeDlg.h"
#include "draw/AddToolSupport.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <strakel/FunctionE_AddRect.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <algorithm>
#include <utility>

namespace {

// Adds rectangles as four lines, plus four arcs when the corners are rounded, on a graphic layer,
// or as four coloured lines on a mill layer. PendingRect decides whether the cursor now defines a
// rectangle, from two clicked corners or from a typed size centred on the cursor. RectGeometry
// turns that into sides and arc centres for both DoAdd_Rect and DrawMove, so the preview and the
// added objects have the same shape. Clicks and keys that alter this state call DrawMove once
// before the change and once after it.
constexpr float kCornerStart[4] = {180.0f, 270.0f, 0.0f, 90.0f};

}  // namespace

CFunctionE_AddRect::CFunctionE_AddRect() {
  m_bSnap = TRUE;
  m_bGrid = TRUE;
}

CFunctionE_AddRect::~CFunctionE_AddRect() = default;

int CFunctionE_AddRect::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_RECT) + ":" + StrakelString(IDS_ADD_RECT_KEYS);
  return 1;
}

// Limits the radius to half the shorter side, so that neighbouring arcs cannot overlap, and
// returns the radius really used. Sides run top, right, bottom, left, each shortened by r at both
// ends; centres start at the top left and go the same way round. For (0,0)-(100,60) and radius 40,
// r becomes 30: the top side runs from (30,0) to (70,0) and the right side shrinks to the point
// (100,30). The rectangle must be normalized, as a negative width or height would make r negative.
LONG CFunctionE_AddRect::RectGeometry(const CRect& rect, LONG nRadius, POINT aSides[4][2], POINT aCentres[4]) {
  const LONG r = std::min<LONG>(nRadius, std::min(rect.Width(), rect.Height()) / 2);
  const LONG l = rect.left, t = rect.top, ri = rect.right, b = rect.bottom;
  const POINT sides[4][2] = {
      {{l + r, t}, {ri - r, t}}, {{ri, t + r}, {ri, b - r}}, {{ri - r, b}, {l + r, b}}, {{l, b - r}, {l, t + r}}};
  const POINT centres[4] = {{l + r, t + r}, {ri - r, t + r}, {ri - r, b - r}, {l + r, b - r}};
  std::copy(&sides[0][0], &sides[0][0] + 8, &aSides[0][0]);
  std::copy(centres, centres + 4, aCentres);
  return r;
}

bool CFunctionE_AddRect::PendingRect(CRect& rect) {
  if (IsUnset(m_ptCur)) return false;
  // With a typed size the start corner is not consulted, so one click is enough. The halves are
  // integer divisions: a width of 101 at x = 200 spans 150 to 250, one unit less than typed.
  if (m_bInputSize && m_nRectWidth > 0 && m_nRectHeight > 0) {
    rect.SetRect(m_ptCur.x - m_nRectWidth / 2, m_ptCur.y - m_nRectHeight / 2, m_ptCur.x + m_nRectWidth / 2,
                 m_ptCur.y + m_nRectHeight / 2);
    return true;
  }
  if (IsUnset(m_ptStart)) return false;
  rect.SetRect(m_ptStart.x, m_ptStart.y, m_ptCur.x, m_ptCur.y);
  // The second corner may lie on any side of the first, and RectGeometry needs left below right
  // and top below bottom.
  rect.NormalizeRect();
  return true;
}

void CFunctionE_AddRect::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  CRect rect;
  // The rectangle is taken before the start corner is cleared below, because PendingRect reads
  // that corner.
  const bool bRect = PendingRect(rect);
  DrawMove(pInfo, pDC);
  if (!bRect) {
    m_ptStart = m_ptCur;
  } else if (!m_bInputSize || m_nRectWidth <= 0 || m_nRectHeight <= 0) {
    // In two-corner mode the second click ends the rectangle, and clearing the start makes the
    // next click a first corner again.
    m_ptStart = {kUnset, kUnset};
  }
  if (bRect) DoAdd_Rect(pInfo, rect, m_nCornerRadius);
  DrawMove(pInfo, pDC);
}

int CFunctionE_AddRect::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  switch (nChar) {
    case ' ':
      DrawMove(pInfo, pDC);
      // The size mode can change only while no first corner is waiting, so a half-drawn rectangle
      // is not switched to the other mode.
      if (IsUnset(m_ptStart)) SwitchInputSize(pInfo);
      DrawMove(pInfo, pDC);
      return 1;
    case 'R':
      DrawMove(pInfo, pDC);
      InputRadius(pInfo);
      DrawMove(pInfo, pDC);
      return 1;
    case 'X': SnapRectSwitch(pInfo); return 1;
    default: return 0;
  }
}

void CFunctionE_AddRect::SwitchInputSize(IFunctionModuleInfo* pInfo) {
  m_bInputSize = !m_bInputSize;
  if (!m_bInputSize) return;
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  CInputSizeDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_pUnitInfo = pUnitInfo;
  dlg.m_bShapeEnabled = FALSE;
  dlg.m_nShape = CInputSizeDlg::SHAPE_RECTANGLE;
  dlg.m_fWidth = addtool::DisplayLength(pUnitInfo, m_nRectWidth);
  dlg.m_fHeight = addtool::DisplayLength(pUnitInfo, m_nRectHeight);
  LONG nWidth = 0, nHeight = 0;
  // Cancelling, or a length that BoardLength rejects, turns the mode off again. Both lengths are
  // converted into locals first, so the stored width and height change together or not at all.
  if (dlg.DoModal() != IDOK || !addtool::BoardLength(pUnitInfo, dlg.m_fWidth, nWidth) ||
      !addtool::BoardLength(pUnitInfo, dlg.m_fHeight, nHeight)) {
    m_bInputSize = FALSE;
    return;
  }
  m_nRectWidth = nWidth;
  m_nRectHeight = nHeight;
}

void CFunctionE_AddRect::InputRadius(IFunctionModuleInfo* pInfo) {
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  CInputRadioDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_pUnitInfo = pUnitInfo;
  dlg.m_fRadio = addtool::DisplayLength(pUnitInfo, m_nCornerRadius);
  LONG nRadius = 0;
  if (dlg.DoModal() == IDOK && addtool::BoardLength(pUnitInfo, dlg.m_fRadio, nRadius)) m_nCornerRadius = nRadius;
}

void CFunctionE_AddRect::DoAdd_Rect(IFunctionModuleInfo* pInfo, CRect& rect, LONG nRadius) {
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  const int nKind = addtool::KindOf(pLayer);
  const int nDCode = addtool::PaneSelection(pInfo);
  // A mill layer needs no selection, since its lines use the tool's own width and colour; a
  // graphic layer needs one for nDCode.
  if (nKind != LAYER_KIND_MILL && (nKind != LAYER_KIND_GRAPHIC || nDCode == -1)) return;
  POINT aSides[4][2];
  POINT aCentres[4];
  // The mill branch adds no arcs, so its radius is forced to 0; otherwise the shortened sides
  // would leave gaps at the corners.
  const LONG r = RectGeometry(rect, nKind == LAYER_KIND_MILL ? 0 : nRadius, aSides, aCentres);
  // One record gathers the whole rectangle, up to eight objects, and is committed once rather than
  // per line.
  CQvRef<CUndoAddOrDeleteFeature> pRecord(new CUndoAddOrDeleteFeature(true));
  auto take = [&](IFeature* pFeature) {
    addtool::InvalidateFeature(pInfo, pFeature, pLayer);
    pRecord->PushFeature(pFeature);
  };
  if (nKind == LAYER_KIND_MILL) {
    for (const auto& side : aSides) {
      IColorLine* pLine = pInfo->GetCreateGraphicObj()->CreateColorLine();
      pLine->Set(side[0], side[1], m_nLineWidth, m_crColor);
      static_cast<IMillLayer*>(pLayer)->AddRemark(pLine);
      take(pLine);
    }
    addtool::Commit(pInfo, std::move(pRecord));
    return;
  }
  ILogicLayer* pLogic = CPhysicLayerEditor::GetPositiveLogicLayer(static_cast<IPhysicLayer*>(pLayer));
  for (const auto& side : aSides) {
    ILine* pLine = pLogic->AddLine();
    pLine->Set(side[0], side[1], nDCode);
    take(pLine);
  }
  // With square corners r is 0 and the sides already meet, so no arcs are added.
  for (int i = 0; r > 0 && i < 4; ++i) {
    IArc* pArc = pLogic->AddArc();
    // Angles and centres share the index: the top left arc starts at 180 and sweeps 90 to 270, the
    // next ones cover 270 to 360, 0 to 90 and 90 to 180. Reordering either table alone would turn
    // the corners the wrong way.
    pArc->Set(aCentres[i], r, kCornerStart[i], 90.0f, nDCode);
    take(pArc);
  }
  addtool::Commit(pInfo, std::move(pRecord));
}

void CFunctionE_AddRect::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CEditFunctionModuleObj::DrawMove(pInfo, pDC);
  if (IsUnset(m_ptCur) || m_nLayerMode == MODE_DRILL) return;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  addtool::COutlineStyle outline(pDraw);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  CRect rect;
  const bool bRect = PendingRect(rect);
  // Before the first corner is set, an empty rectangle at the cursor gives r = 0 and a top side
  // that starts and ends there. Only that one side is drawn, as a mark at the cursor.
  if (!bRect) rect.SetRect(m_ptCur.x, m_ptCur.y, m_ptCur.x, m_ptCur.y);
  POINT aSides[4][2];
  POINT aCentres[4];
  const LONG r = RectGeometry(rect, m_nLayerMode == MODE_MILL ? 0 : m_nCornerRadius, aSides, aCentres);
  const int nSides = bRect ? 4 : 1;
  if (m_nLayerMode == MODE_MILL) {
    for (int i = 0; i < nSides; ++i) {
      if (!m_pRectColorLines[i]) m_pRectColorLines[i].Reset(pFactory->CreateColorLine());
      m_pRectColorLines[i]->Set(aSides[i][0], aSides[i][1], m_nLineWidth, m_crColor);
      pDraw->DrawColorLine(pDC, pWnd->GetZoom(), m_pRectColorLines[i].Get());
    }
    return;
  }
  // The cast holds only for a graphic layer, so the kind is checked first; in the other cases the
  // lines and arcs are drawn with a null table.
  IDCodeManager* pTable = addtool::KindOf(m_pLayer.Get()) == LAYER_KIND_GRAPHIC
                              ? static_cast<IPhysicLayer*>(m_pLayer.Get())->GetDCodeManager()
                              : nullptr;
  for (int i = 0; i < nSides; ++i) {
    if (!m_pRectLines[i]) m_pRectLines[i].Reset(pFactory->CreateLine());
    m_pRectLines[i]->Set(aSides[i][0], aSides[i][1], m_nDCode);
    pDraw->DrawLine(pDC, pWnd->GetZoom(), m_pRectLines[i].Get(), pTable, m_crColor);
  }
  for (int i = 0; bRect && r > 0 && i < 4; ++i) {
    if (!m_pRectArcs[i]) m_pRectArcs[i].Reset(pFactory->CreateArc());
    m_pRectArcs[i]->Set(aCentres[i], r, kCornerStart[i], 90.0f, m_nDCode);
    pDraw->DrawArc(pDC, pWnd->GetZoom(), m_pRectArcs[i].Get(), pTable, m_crColor);
  }
}
