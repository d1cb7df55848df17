// CDrawBase: the outlines of the step units with their "F" labels, and text fitted into a
// screen rectangle in the engine's font.
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/BoardUnits.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "DrawBase.h"
#include "DrawTools.h"

namespace {

// Colours of the unit outlines and of their labels.
constexpr COLORREF UNIT_COLOR = 0x00FFFF;
// A COLORREF keeps red in its low byte, so this is red and the outline colour above is yellow.
constexpr COLORREF UNIT_LABEL_COLOR = 0x0000FF;
// Character height at which texts are measured before they are fitted.
constexpr int MEASURE_HEIGHT = 100;
// Fitted texts smaller than this are left out.
constexpr int MIN_TEXT_HEIGHT = 3;

}  // namespace

void CDrawBase::DrawUnitOutlines(CDC* pDC, IZoom* pZoom, ILayerList* pList) {
  const int nStyle = m_geo.nLineWidthStyle;
  m_geo.nLineWidthStyle = 2;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOldText = pDC->SetTextColor(UNIT_LABEL_COLOR);
  int nNumber = 2;
  for (int i = 0; i < pList->GetUnitCount(TRUE); i++) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit->IsDeleted()) continue;
    // The number is taken before the outline and visibility checks, so a unit keeps its label when
    // others are scrolled out of view. Deleted units use none up: with the second of three
    // deleted, the others are F2 and F3.
    const int nLabel = nNumber++;
    ISurface* pOutline = pUnit->GetOutline();
    if (pOutline == nullptr || pOutline->GetPointCount() < 3) continue;
    RECT rect;
    pOutline->GetRectByDCode(&rect, nullptr);
    if (!pZoom->IsRectVisible(&rect)) continue;
    DrawSurfaceOutlines(pDC, pZoom, pOutline, pUnit->IsSelected() ? m_geo.crHighlight : UNIT_COLOR);
    // The difference is taken in 64 bits because two LONG edges can lie further apart than a LONG
    // holds. A quarter off each side leaves the middle half: 0 to 400 becomes 100 to 300.
    const LONG dx = static_cast<LONG>((static_cast<int64_t>(rect.right) - rect.left) / 4);
    const LONG dy = static_cast<LONG>((static_cast<int64_t>(rect.bottom) - rect.top) / 4);
    RECT label = {rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
    if (!pZoom->IsRectVisible(&label)) continue;
    pZoom->LPtoDP(&label);
    CString sLabel;
    sLabel.Format("F%d", nLabel);
    DrawFittedText(pDC, sLabel, label, pUnit->GetAngle(), 80);
  }
  pDC->SetTextColor(crOldText);
  pDC->SetBkMode(nOldMode);
  m_geo.nLineWidthStyle = nStyle;
}

void CDrawBase::DrawFittedText(CDC* pDC, const CString& sText, const RECT& rect, int nAngle,
                               int nPercent, BOOL bTurnFree) {
  if (sText.IsEmpty()) return;
  // The remainder keeps the sign of the angle, so -90 stays -90 here and becomes 270 on the next
  // line.
  nAngle %= 360;
  if (nAngle < 0) nAngle += 360;
  if (nAngle % 90 != 0 && !bTurnFree) nAngle = 0;
  CFont measure;
  if (!measure.CreateFont(-MEASURE_HEIGHT, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                          0, m_geo.sFontName)) {
    return;
  }
  CFont* pOld = pDC->SelectObject(&measure);
  const CSize size = pDC->GetTextExtent(sText);
  pDC->SelectObject(pOld);
  if (size.cx <= 0 || size.cy <= 0) return;
  double w = rect.right - rect.left;
  double h = rect.bottom - rect.top;
  // A text turned by a quarter runs along the rectangle's height, so the two limits change places.
  if (nAngle == 90 || nAngle == 270) std::swap(w, h);
  // The tighter direction decides. A text measuring 200 x 100 in a 100 x 40 rectangle gives
  // min(0.5, 0.4), and at 80 percent a height of 32.
  const double fFit = MEASURE_HEIGHT * std::min(w / size.cx, h / size.cy) * nPercent / 100.0;
  const int nHeight = static_cast<int>(fFit);
  if (nHeight < MIN_TEXT_HEIGHT) return;
  CFont font;
  // CreateFont takes angles in tenths of a degree, and a negative height asks for character height
  // rather than cell height.
  if (!font.CreateFont(-nHeight, 0, nAngle * 10, nAngle * 10, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                       0, 0, 0, 0, m_geo.sFontName)) {
    return;
  }
  pOld = pDC->SelectObject(&font);
  const CSize text = pDC->GetTextExtent(sText);
  // The text's top-left corner, so that the middle of its turned box is the rectangle's.
  const double a = nAngle * PI_DOUBLE / 180.0;
  const double hx = text.cx / 2.0;
  const double hy = text.cy / 2.0;
  const double cx = (rect.left + rect.right) / 2.0;
  const double cy = (rect.top + rect.bottom) / 2.0;
  const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
  // The middle of the turned box lies at (hx cos a + hy sin a, -hx sin a + hy cos a) from the
  // text's corner, with y growing downwards. At 90 degrees that is (hy, -hx), so the text starts
  // at the lower left and runs up.
  pDC->TextOut(static_cast<int>(std::lround(cx - (hx * std::cos(a) + hy * std::sin(a)))),
               static_cast<int>(std::lround(cy - (-hx * std::sin(a) + hy * std::cos(a)))), sText);
  pDC->SetTextAlign(nOldAlign);
  pDC->SelectObject(pOld);
}
