// CDraw: the grids drawn over the board: the wiring map's region grid (with its copies in the
// step units that carry a region) and the press-check grid, both laid out by the board's ICT
// parameters; and the board extent that makes room for them.
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IUnit.h>
#include <corekit/IZoom.h>

#include <algorithm>

#include "Draw.h"
#include "DrawGrid.h"

namespace {

// Frame line width index of the engine's line widths.
constexpr int FRAME_LINE_WIDTH = 3;

BOOL HasRegion(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

// The frame pen in pixels, at least one.
int FramePen(IZoom* pZoom, int nWidth) { return std::max<int>(1, pZoom->LPtoDP(nWidth)); }

}  // namespace

GRID_SPEC CDraw::RegionGridSpec(const ICT_PARA& para) const {
  GRID_SPEC spec;
  spec.rect = para.rcMapRegion;
  spec.nCols = para.nRegionCountX;
  spec.nRows = para.nRegionCountY;
  if (spec.nCols >= 1 && spec.nRows >= 1) {
    // The cells are a unit wider than the even share, so the last one reaches the edge.
    spec.nPitchX = static_cast<LONG>((1LL * spec.rect.right - spec.rect.left) / spec.nCols + 1);
    spec.nPitchY = static_cast<LONG>((1LL * spec.rect.bottom - spec.rect.top) / spec.nRows + 1);
  }
  spec.nMargin = para.nFrameTextSize;
  spec.nInnerStyle = para.nRegionLineType;
  spec.bInnerFrame = m_ict.nRegionInnerFrame != 0;
  spec.bColsAscending = para.bLeftToRight != 0;
  spec.bRowsAscending = para.bBottomToTop != 0;
  spec.bColsNumeric = para.bDigitsAcross != 0;
  spec.bRowsNumeric = para.bDigitsDown != 0;
  spec.bColsVertical = para.bRotate90First != 0;
  spec.bRowsVertical = para.bRotate90Second != 0;
  return spec;
}

GRID_SPEC CDraw::PressCheckGridSpec(const ICT_PARA& para) const {
  GRID_SPEC spec;
  spec.rect = para.rcMapRegion;
  const LONG nStep = m_ict.nPressCheckGridStep;
  if (nStep > 0) {
    spec.nCols = static_cast<int>((1LL * spec.rect.right - spec.rect.left) / nStep);
    spec.nRows = static_cast<int>((1LL * spec.rect.bottom - spec.rect.top) / nStep);
    spec.nPitchX = nStep;
    spec.nPitchY = nStep;
  }
  spec.nMargin = para.nFrameTextSize;
  spec.nInnerStyle = 0;
  spec.bInnerFrame = m_ict.nRegionInnerFrame != 0;
  spec.bRowsNumeric = TRUE;
  spec.bRowsVertical = TRUE;
  return spec;
}

void CDraw::DrawRegionGrids(CDC* pDC, IZoom* pZoom, IGraphicData* pData, const ICT_PARA& para) {
  const GRID_SPEC spec = RegionGridSpec(para);
  const int nPen = FramePen(pZoom, m_ict.nLineWidth[FRAME_LINE_WIDTH]);
  CDrawGrid(spec, nullptr).Draw(pDC, pZoom, m_ict.crRegionFrame, nPen);
  // A region taken from the board outline belongs to every unit that shows it.
  ILayerList* pList = pData->GetLayerList();
  if (!m_geo.bShowUnitGraphic || !para.bRegionFromBoard || pList == nullptr) return;
  for (int i = 0; i < pList->GetUnitCount(TRUE); i++) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit->IsDeleted() || !pUnit->GetShowRegion()) continue;
    CDrawGrid(spec, pUnit).Draw(pDC, pZoom, m_ict.crRegionFrame, nPen);
  }
}

void CDraw::DrawOverBoard(CDC* pPrinter, IZoom* pZoom, IGraphicData* pData, ITransparent* pBlend,
                          COLORREF crBack) {
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  if (pIct == nullptr || pIct->GetIctPara() == nullptr) return;
  const ICT_PARA& para = *pIct->GetIctPara();
  if (m_ict.byMapVisible) {
    OnFreshCanvas(pPrinter, pBlend, crBack,
                  [&](CDC* pDC) { DrawRegionGrids(pDC, pZoom, pData, para); });
  }
  if (m_ict.byGridVisible) {
    const int nPen = FramePen(pZoom, m_ict.nLineWidth[FRAME_LINE_WIDTH]);
    OnFreshCanvas(pPrinter, pBlend, crBack, [&](CDC* pDC) {
      CDrawGrid(PressCheckGridSpec(para), nullptr).Draw(pDC, pZoom, m_ict.crRegionFrame, nPen);
    });
  }
}

BOOL CDraw::GetDrawRect(IGraphicData* pData, RECT* pRect) {
  const BOOL bAny = CDrawBase::GetDrawRect(pData, pRect);
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  if ((!m_ict.byMapVisible && !m_ict.byGridVisible) || pIct == nullptr) return bAny;
  const ICT_PARA* pPara = pIct->GetIctPara();
  if (pPara == nullptr || !HasRegion(pPara->rcMapRegion)) return bAny;
  const RECT region = MovedRect(pPara->rcMapRegion, 0, 0, std::max(0, pPara->nFrameTextSize));
  if (bAny) {
    JoinRect(pRect, region);
  } else {
    *pRect = region;
  }
  return TRUE;
}
