// CDrawGrid: ticks, frames, inner lines and margin labels of a divided board rectangle.
#include "DrawGrid.h"

#include <boardkeep/IUnit.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <cmath>

#include "model/SaturatedRect.h"

namespace {

// A rest of R beyond the whole cells that is wider than this gets a cell of its own.
constexpr long long REST_FOR_EXTRA_CELL = 1000;
// Grids with more cells than this along an axis (a pitch far below anything visible, or a
// count from a damaged file) are drawn as their frames only.
constexpr int MAX_CELLS = 10000;
// The face of the labels, whatever the engine's font.
constexpr const char* LABEL_FACE = "Arial";

}  // namespace

// The spec is copied, so later changes to the caller's struct do not reach the grid. The unit is
// held as a plain pointer that nothing here frees, so it has to outlive the grid.
CDrawGrid::CDrawGrid(const GRID_SPEC& spec, IUnit* pUnit) : m_spec(spec), m_pUnit(pUnit) {
  // A negative margin would turn the strip, its ticks and its labels inward over the cells, so it
  // counts as no margin.
  m_spec.nMargin = std::max<LONG>(0, m_spec.nMargin);
}

// Draw does nothing unless this holds. Counts of zero pass, because a rectangle with no whole cell
// can still get its one extra cell. A pitch of zero fails, and that is how a spec without usable
// counts or step ends up undrawn.
BOOL CDrawGrid::IsDrawable() const {
  return m_spec.rect.right > m_spec.rect.left && m_spec.rect.bottom > m_spec.rect.top &&
         m_spec.nPitchX > 0 && m_spec.nPitchY > 0 && m_spec.nCols >= 0 && m_spec.nRows >= 0;
}

// With a width of 10500, a pitch of 3000 and 3 whole columns the rest is 1500, so the result is 4;
// a rest of exactly 1000 leaves it at 3. A pitch rounded up makes the rest negative (10000 - 3 *
// 3334 = -2), which adds nothing.
int CDrawGrid::CellCount(BOOL bCols) const {
  const long long nSize = bCols ? 1LL * m_spec.rect.right - m_spec.rect.left
                                : 1LL * m_spec.rect.bottom - m_spec.rect.top;
  const long long nPitch = bCols ? m_spec.nPitchX : m_spec.nPitchY;
  const int nWhole = bCols ? m_spec.nCols : m_spec.nRows;
  return nSize - nWhole * nPitch > REST_FOR_EXTRA_CELL ? nWhole + 1 : nWhole;
}

// With digits, k = 8 gives "9" and k = 9 gives "A". Letters do not stop at "Z": k = 26 gives "[",
// and the characters run on to "~" at k = 61, after which the label is empty.
CString CDrawGrid::Label(int k, BOOL bNumeric) {
  int nChar = 'A' + k;
  if (bNumeric) nChar = k < 9 ? '1' + k : 'A' + (k - 9);
  if (k < 0 || nChar > '~') return CString();
  return CString(static_cast<char>(nChar));
}

void CDrawGrid::Draw(CDC* pDC, IZoom* pZoom, COLORREF cr, int nPenWidth) const {
  if (!IsDrawable()) return;
  CPen pen(PS_SOLID, std::max(1, nPenWidth), cr);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  // One axis over the limit is enough to drop ticks, inner lines and labels on both, which keeps
  // the loops over the cells bounded.
  const BOOL bCells = CellCount(TRUE) <= MAX_CELLS && CellCount(FALSE) <= MAX_CELLS;
  if (bCells) DrawTicks(pDC, pZoom);
  Frame(pDC, pZoom, m_spec.nMargin);
  if (m_spec.bInnerFrame) Frame(pDC, pZoom, 0);
  // The frame pen is put back before the inner lines select a pen of their own, and so that it is
  // no longer in use when it is destroyed.
  pDC->SelectObject(pOldPen);
  if (bCells) {
    DrawInnerLines(pDC, pZoom, cr, nPenWidth);
    DrawLabels(pDC, pZoom, cr);
  }
  pDC->SelectObject(pOldBrush);
}

// Coordinates come in as 64-bit values, so an edge plus margin or pitch cannot overflow before the
// conversion. The unit works in board units and therefore has to be applied before the view turns
// the point into pixels.
POINT CDrawGrid::Screen(IZoom* pZoom, long long x, long long y) const {
  POINT pt = {IMath::Long(static_cast<double>(x)), IMath::Long(static_cast<double>(y))};
  if (m_pUnit != nullptr) m_pUnit->TransformPoint(&pt);
  pZoom->LPtoDP(&pt);
  return pt;
}

void CDrawGrid::Line(CDC* pDC, IZoom* pZoom, long long x1, long long y1, long long x2,
                     long long y2) const {
  const POINT a = Screen(pZoom, x1, y1);
  const POINT b = Screen(pZoom, x2, y2);
  pDC->MoveTo(a.x, a.y);
  pDC->LineTo(b.x, b.y);
}

void CDrawGrid::Frame(CDC* pDC, IZoom* pZoom, long long nInflate) const {
  const RECT& r = m_spec.rect;
  const long long l = r.left - nInflate, t = r.top - nInflate;
  const long long rt = r.right + nInflate, b = r.bottom + nInflate;
  // Polyline does not close its figure, so the first corner is repeated. Each corner is
  // transformed by itself, which lets the frame follow the unit's placement.
  const POINT corners[5] = {Screen(pZoom, l, t), Screen(pZoom, rt, t), Screen(pZoom, rt, b),
                            Screen(pZoom, l, b), Screen(pZoom, l, t)};
  pDC->Polyline(corners, 5);
}

void CDrawGrid::DrawTicks(CDC* pDC, IZoom* pZoom) const {
  const RECT& r = m_spec.rect;
  const long long m = m_spec.nMargin;
  // The bound is inclusive: 3 whole columns give 4 ticks. It is the whole count, not CellCount, so
  // an extra cell has a tick where it begins and none at its far edge.
  for (long long i = 0; i <= m_spec.nCols; i++) {
    const long long x = r.left + i * m_spec.nPitchX;
    Line(pDC, pZoom, x, r.top, x, r.top - m);
    Line(pDC, pZoom, x, r.bottom, x, r.bottom + m);
  }
  for (long long j = 0; j <= m_spec.nRows; j++) {
    const long long y = r.top + j * m_spec.nPitchY;
    Line(pDC, pZoom, r.left, y, r.left - m, y);
    Line(pDC, pZoom, r.right, y, r.right + m, y);
  }
}

void CDrawGrid::DrawInnerLines(CDC* pDC, IZoom* pZoom, COLORREF cr, int nPenWidth) const {
  if (m_spec.nInnerStyle == 2) return;
  const BOOL bDotted = m_spec.nInnerStyle == 1;
  // GDI draws a dotted pen only at a width of one pixel; a wider one would come out solid.
  CPen pen(bDotted ? PS_DOT : PS_SOLID, bDotted ? 1 : std::max(1, nPenWidth), cr);
  CPen* pOldPen = pDC->SelectObject(&pen);
  const RECT& r = m_spec.rect;
  // Starting at 1 and stopping before the cell count leaves out R's own edges. An extra cell is
  // counted, so 3 whole columns and a rest get lines at 1, 2 and 3.
  for (long long i = 1; i < CellCount(TRUE); i++) {
    const long long x = r.left + i * m_spec.nPitchX;
    Line(pDC, pZoom, x, r.top, x, r.bottom);
  }
  for (long long j = 1; j < CellCount(FALSE); j++) {
    const long long y = r.top + j * m_spec.nPitchY;
    Line(pDC, pZoom, r.left, y, r.right, y);
  }
  pDC->SelectObject(pOldPen);
}

void CDrawGrid::DrawLabels(CDC* pDC, IZoom* pZoom, COLORREF cr) const {
  // The text is as high as the margin strip is on screen; zoomed out below one pixel, or without a
  // margin, there are no labels.
  const int nHeight = pZoom->LPtoDP(m_spec.nMargin);
  if (nHeight < 1) return;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOldText = pDC->SetTextColor(cr);
  const RECT& r = m_spec.rect;
  const long long m = m_spec.nMargin;
  const int nCols = CellCount(TRUE);
  for (int i = 0; i < nCols; i++) {
    // Descending labels count back from the last cell, the extra one included: of 4 columns the
    // leftmost gets index 3, "D".
    const CString sText = Label(m_spec.bColsAscending ? i : nCols - 1 - i, m_spec.bColsNumeric);
    const long long x1 = r.left + 1LL * i * m_spec.nPitchX;
    // The last cell is cut at R's edge so that its label is centred in the part inside R: with R
    // from 0 to 10500 and a pitch of 3000, column 3 spans 9000 to 10500.
    const long long x2 = std::min<long long>(x1 + m_spec.nPitchX, r.right);
    DrawLabel(pDC, pZoom, sText, x1, r.top - m, x2, r.top, m_spec.bColsVertical, nHeight);
    DrawLabel(pDC, pZoom, sText, x1, r.bottom, x2, r.bottom + m, m_spec.bColsVertical, nHeight);
  }
  const int nRows = CellCount(FALSE);
  for (int j = 0; j < nRows; j++) {
    const CString sText = Label(m_spec.bRowsAscending ? j : nRows - 1 - j, m_spec.bRowsNumeric);
    const long long y1 = r.top + 1LL * j * m_spec.nPitchY;
    const long long y2 = std::min<long long>(y1 + m_spec.nPitchY, r.bottom);
    DrawLabel(pDC, pZoom, sText, r.left - m, y1, r.left, y2, m_spec.bRowsVertical, nHeight);
    DrawLabel(pDC, pZoom, sText, r.right, y1, r.right + m, y2, m_spec.bRowsVertical, nHeight);
  }
  pDC->SetTextColor(crOldText);
  pDC->SetBkMode(nOldMode);
}

void CDrawGrid::DrawLabel(CDC* pDC, IZoom* pZoom, const CString& sText, long long x1,
                          long long y1, long long x2, long long y2, BOOL bVertical,
                          int nHeight) const {
  if (sText.IsEmpty()) return;
  RECT cell = SaturatedRect(static_cast<double>(x1), static_cast<double>(y1),
                            static_cast<double>(x2), static_cast<double>(y2));
  if (m_pUnit != nullptr) m_pUnit->TransformRect(&cell);
  // Labels out of view are left out here, before the cost of creating a font for each.
  if (!pZoom->IsRectVisible(&cell)) return;
  const POINT a = Screen(pZoom, x1, y1);
  const POINT b = Screen(pZoom, x2, y2);
  // GDI takes angles in tenths of a degree, counter-clockwise, so turned text reads upward.
  const int nAngle = bVertical ? 900 : 0;
  CFont font;
  if (!font.CreateFont(-nHeight, 0, nAngle, nAngle, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                       0, LABEL_FACE)) {
    return;
  }
  CFont* pOld = pDC->SelectObject(&font);
  const CSize size = pDC->GetTextExtent(sText);
  // The top-left corner of the text, so that the middle of its (turned) box is the cell's.
  const double cx = (a.x + b.x) / 2.0;
  const double cy = (a.y + b.y) / 2.0;
  const double hx = size.cx / 2.0;
  const double hy = size.cy / 2.0;
  const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
  // The measured extent ignores the turn, so width and height swap roles, and turned text starts
  // at its lower end. For a centre of (100, 100) and a text of 20 by 10, upright text starts at
  // (90, 95) and turned text at (95, 110).
  const int x = static_cast<int>(std::lround(bVertical ? cx - hy : cx - hx));
  const int y = static_cast<int>(std::lround(bVertical ? cy + hx : cy - hy));
  pDC->TextOut(x, y, sText);
  pDC->SetTextAlign(nOldAlign);
  pDC->SelectObject(pOld);
}
