// CDrawBase: the depth legend of a mill layer: one box per milling depth in the depth's pen
// and fill, in rows and columns from the legend's start, each followed by its depth written in
// the legend's unit.
#include <boardkeep/IMillZBrushRemark.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>

#include "../res/BoardkeepStrings.h"
#include "DrawBase.h"

namespace {

// Legend units: board units per unit, decimals and the word written after the value.
struct LEGEND_UNIT {
  double fPerUnit;
  int nDecimals;
  const char* pszName;
};

// Board units are 1/100000 inch.
constexpr LEGEND_UNIT LEGEND_UNITS[] = {
    {UNITS_PER_INCH, 3, "Inch"}, {UNITS_PER_MM, 1, "mm"}, {UNITS_PER_MIL, 2, "mil"}};
// A legend of another unit writes millimetres, the unit legends start with.
constexpr int DEFAULT_UNIT = 1;
// Boxes this low in pixels get no label.
constexpr int MIN_LABEL_HEIGHT = 2;

// The label of a depth.
CString DepthLabel(int nZ, int nUnit) {
  if (nZ == 0) return LoadBoardkeepString(IDS_MILL_THROUGH);
  const LEGEND_UNIT& unit = LEGEND_UNITS[nUnit >= 0 && nUnit < 3 ? nUnit : DEFAULT_UNIT];
  CString sFormat;
  sFormat.Format("%%2.%df", unit.nDecimals);
  CString sLabel;
  sLabel.Format(sFormat, nZ / unit.fPerUnit);
  return sLabel + unit.pszName;
}

}  // namespace

void CDrawBase::DrawMillLegendEntry(CDC* pDC, IZoom* pZoom, IMillZBrushRemark* pRemark,
                                    int nPos, int nZ, COLORREF cr) {
  POINT start;
  pRemark->GetPosition(&start);
  POINT pane;
  pRemark->GetPaneSize(&pane);
  const int q = std::max(1, pRemark->GetColumnCount());
  const LONG w = pane.x;
  const LONG h = pane.y;
  const LONG g = pRemark->GetTextSpace();
  LONG nPitch = pRemark->GetColumnWidth();
  if (nPitch < 1) nPitch = w + 6 * h + 2 * g;
  const int nAngle = pRemark->GetAngle();
  // In the legend's own frame columns run along x and rows downwards; the frame turns with it.
  const POINT cell = {(nPos % q) * nPitch, -(nPos / q) * pRemark->GetRowHeight()};
  auto place = [&](LONG dx, LONG dy) {
    POINT p = {cell.x + dx, cell.y + dy};
    IMath::RotateInt(&p, nAngle);
    p = {start.x + p.x, start.y + p.y};
    UnitPoint(&p);
    return p;
  };
  const POINT a = place(0, 0);
  const POINT b = place(w, -h);
  RECT box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (!pZoom->IsRectVisible(&box)) return;
  pZoom->LPtoDP(&box);
  pDC->Rectangle(box.left, box.top, box.right + 1, box.bottom + 1);
  const int nHeight = pZoom->LPtoDP(h);
  if (nHeight <= MIN_LABEL_HEIGHT) return;
  CFont font;
  const int nEscapement = nAngle * 10;
  if (!font.CreateFont(-nHeight, 0, nEscapement, nEscapement, FW_NORMAL, 0, 0, 0,
                       DEFAULT_CHARSET, 0, 0, 0, 0, m_geo.sFontName)) {
    return;
  }
  POINT at = place(w + g, 0);
  pZoom->LPtoDP(&at);
  CFont* pOldFont = pDC->SelectObject(&font);
  const COLORREF crOldText = pDC->SetTextColor(cr);
  const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
  pDC->TextOut(at.x, at.y, DepthLabel(nZ, pRemark->GetUnit()));
  pDC->SetTextAlign(nOldAlign);
  pDC->SetTextColor(crOldText);
  pDC->SelectObject(pOldFont);
}
