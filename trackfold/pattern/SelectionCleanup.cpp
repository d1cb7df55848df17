// Flood fills over a numbered drawing of the selection.
#include "pattern/SelectionCleanup.h"

#include "fit/FeatureGeometry.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ILine.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IDib.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <ui/Wnd.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A canvas may hold at most this many pixels; a larger selection is drawn coarser.
constexpr long long kMaxCanvasPixels = 16LL * 1024 * 1024;

// The selection drawn with its features numbered 1, 2, ... in list order.
class CNumberedCanvas {
public:
  // Any failure on the way leaves m_pBits null, which callers see through IsReady; the other
  // accessors give pixel data only after that check.
  CNumberedCanvas(ICreateGraphicObj* pFactory, const CPtrArray& features, IDCodeManager* pDCodes, const RECT& rcArea,
                  int nResolution) {
    const long long w = static_cast<long long>(rcArea.right) - rcArea.left;
    const long long h = static_cast<long long>(rcArea.bottom) - rcArea.top;
    // The scale is in layer units per pixel and doubles until the canvas fits. An area of
    // 1,000,000 by 1,000,000 at 100 would need 10001 x 10001 pixels, at 200 still 5001 x 5001, and
    // at 400 it fits with 2501 x 2501. The 64-bit sides keep a wide rectangle from overflowing.
    long long nScale = nResolution;
    while ((w / nScale + 1) * (h / nScale + 1) > kMaxCanvasPixels) nScale *= 2;
    m_nWidth = static_cast<int>(w / nScale + 1);
    m_nHeight = static_cast<int>(h / nScale + 1);
    m_pDib.Reset(CreateIDib());
    CQvRef<IZoom> pZoom(CreateZoom());
    CQvRef<IIndexPainter> pPainter(pFactory->CreateIndexPainter());
    if (m_pDib && pZoom && pPainter && m_pDib->Create(m_nWidth, m_nHeight, 32)) {
      SIZE client = {m_nWidth, m_nHeight};
      pZoom->SetClientSize(&client);
      // The view spans a whole number of pixels at nScale rather than the exact area, so both axes
      // have the same scale. The far edges are capped at the largest LONG.
      RECT rcView = {
          rcArea.left, rcArea.top,
          static_cast<LONG>(std::min<long long>(rcArea.left + m_nWidth * nScale, std::numeric_limits<LONG>::max())),
          static_cast<LONG>(std::min<long long>(rcArea.top + m_nHeight * nScale, std::numeric_limits<LONG>::max()))};
      pZoom->SetViewRect(&rcView);
      pPainter->SetColorMode(0);
      CDC* pDC = m_pDib->GetDC(0, TRUE);
      if (pDC != nullptr) {
        pPainter->DrawFeatures(pDC, pZoom.Get(), &features, pDCodes);
        m_pDib->ReleaseDC();
        m_pBits = reinterpret_cast<const DWORD*>(m_pDib->GetBits(nullptr));
      }
    }
  }
  CNumberedCanvas(const CNumberedCanvas&) = delete;
  CNumberedCanvas& operator=(const CNumberedCanvas&) = delete;

  bool IsReady() const { return m_pBits != nullptr; }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  // There is no range check: x and y must lie inside the canvas. At 32 bits a pixel, a row is
  // exactly m_nWidth values without padding. The callers treat 0 as background.
  DWORD At(int x, int y) const { return m_pBits[static_cast<size_t>(y) * m_nWidth + x]; }

private:
  CQvRef<IDib> m_pDib;
  const DWORD* m_pBits = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
};

// Saturating arithmetic keeps a rectangle near the limits of LONG from wrapping round.
RECT Grown(const RECT& rc, LONG n) {
  return RECT{SatSub(rc.left, n), SatSub(rc.top, n), SatAdd(rc.right, n), SatAdd(rc.bottom, n)};
}

// Scan-line flood fill from (x, y) over the pixels accepted by inside(); visit(x, y) per filled
// pixel. The visited marks live in their own array.
template <class Inside, class Visit>
void FloodFill(const CNumberedCanvas& canvas, int x0, int y0, Inside inside, Visit visit) {
  std::vector<unsigned char> seen(static_cast<size_t>(canvas.Width()) * canvas.Height(), 0);
  const auto mark = [&](int x, int y) -> unsigned char& { return seen[static_cast<size_t>(y) * canvas.Width() + x]; };
  std::vector<std::pair<int, int>> stack = {{x0, y0}};
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    // A pixel can be pushed more than once before it is filled, for example from the rows above
    // and below; later copies end here.
    if (mark(x, y) || !inside(x, y)) continue;
    int left = x;
    while (left > 0 && !mark(left - 1, y) && inside(left - 1, y)) --left;
    int right = x;
    while (right + 1 < canvas.Width() && !mark(right + 1, y) && inside(right + 1, y)) ++right;
    // Fills the whole run and pushes accepted neighbours in the rows above and below. Only the
    // four direct neighbours connect, so areas touching at a corner stay separate. The explicit
    // stack avoids deep recursion on large areas.
    for (int i = left; i <= right; ++i) {
      mark(i, y) = 1;
      visit(i, y);
      if (y > 0 && !mark(i, y - 1) && inside(i, y - 1)) stack.emplace_back(i, y - 1);
      if (y + 1 < canvas.Height() && !mark(i, y + 1) && inside(i, y + 1)) stack.emplace_back(i, y + 1);
    }
  }
}

// Number 1 is the feature at index 0. Background pixels (0) and values beyond the list are
// ignored, so callers may pass any pixel. The list must still be in the order it was drawn in.
void MarkFeature(const CPtrArray& features, DWORD nNumber) {
  if (nNumber >= 1 && nNumber <= static_cast<DWORD>(features.GetSize()))
    FeatureAt(features, nNumber - 1)->SetItemData(1);
}

// Keeps the features with item data 1 in list order and deselects the others; whether any went.
bool KeepMarked(CPtrArray* pSelection) {
  CPtrArray kept;
  for (INT_PTR i = 0; i < pSelection->GetSize(); ++i) {
    IFeature* pFeature = FeatureAt(*pSelection, i);
    if (pFeature->GetItemData() == 1) {
      kept.Add(pFeature);
      continue;
    }
    pFeature->SetSelected(0);
  }
  // Compared before the copy, after which both lists have the same size.
  const bool bDropped = kept.GetSize() != pSelection->GetSize();
  pSelection->Copy(kept);
  return bDropped;
}

// Lines sort by length plus the first aperture size: one from (0, 0) to (300, 400) with size 50
// gets 550. Everything else gets 0 and so comes ahead of the longer lines. An aperture that cannot
// be looked up adds nothing to the length.
double SortKey(IFeature* pFeature, IDCodeManager* pDCodes) {
  if (pFeature->GetTypeCode() != OBJ_LINE) return 0;
  auto* pLine = static_cast<ILine*>(pFeature);
  POINT b;
  POINT e;
  pLine->GetBegin(&b);
  pLine->GetEnd(&e);
  LONG nSize = 0;
  const double fLength = IMath::CalDisp(&b, &e);
  if (!pDCodes->GetDCodeInfo(pLine->GetDCode(), &nSize, nullptr, nullptr, nullptr, nullptr, nullptr)) return fLength;
  return fLength + nSize;
}

void RedrawArea(const RECT& rcArea, IZoom* pZoom, CWnd* pView) {
  if (pZoom == nullptr || pView == nullptr) return;
  RECT rc = rcArea;
  pZoom->LPtoDP(&rc);
  // The corners are put in order after the conversion, since an axis may come out reversed.
  CRect rcPixels(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                 std::max(rc.top, rc.bottom));
  pView->InvalidateRect(&rcPixels, TRUE);
}

}  // namespace

// Keeps the features that show in the connected drawn area around the middle of the selection's
// bounding rectangle, and deselects the rest. The list stays sorted by SortKey even when nothing
// is dropped or the canvas cannot be made.
void RemoveDiscontinuous(ICreateGraphicObj* pFactory, CPtrArray* pSelection, IDCodeManager* pDCodes, IZoom* pZoom,
                         CWnd* pView) {
  std::vector<std::pair<double, IFeature*>> keyed;
  for (INT_PTR i = 0; i < pSelection->GetSize(); ++i) {
    keyed.emplace_back(SortKey(FeatureAt(*pSelection, i), pDCodes), FeatureAt(*pSelection, i));
  }
  // The sort must come before drawing because the pixel numbers refer to list positions; being
  // stable, it leaves features with equal keys in selection order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  pSelection->RemoveAll();
  for (const auto& k : keyed) pSelection->Add(k.second);
  RECT rc;
  UnionFeatureRect(*pSelection, pDCodes, &rc);
  const RECT rcArea = Grown(rc, 100);
  CNumberedCanvas canvas(pFactory, *pSelection, pDCodes, rcArea, 50);
  if (!canvas.IsReady()) return;
  // KeepMarked keeps whatever has item data 1, so values left from earlier use are cleared first.
  for (INT_PTR i = 0; i < pSelection->GetSize(); ++i) FeatureAt(*pSelection, i)->SetItemData(0);
  const int cx = canvas.Width() / 2;
  const int cy = canvas.Height() / 2;
  // With background in the middle there is no area to start from, so the whole selection is kept,
  // each feature marked as if reached.
  if (canvas.At(cx, cy) == 0) {
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i) FeatureAt(*pSelection, i)->SetItemData(1);
    return;
  }
  // The fill accepts any drawn pixel, whatever its number, and so passes from one feature to the
  // next wherever they touch.
  FloodFill(
      canvas, cx, cy, [&](int x, int y) { return canvas.At(x, y) != 0; },
      [&](int x, int y) { MarkFeature(*pSelection, canvas.At(x, y)); });
  if (KeepMarked(pSelection)) RedrawArea(rcArea, pZoom, pView);
}

// Works from the outside: background is filled from the corner, and features bordering that fill
// are kept. A feature enclosed by others, such as a line within a closed outline, is not reached
// and is dropped.
void RemoveInner(ICreateGraphicObj* pFactory, CPtrArray* pSelection, IDCodeManager* pDCodes) {
  RECT rc;
  UnionFeatureRect(*pSelection, pDCodes, &rc);
  // At 100 units a pixel, the 200-unit margin leaves about two empty pixels on each side, so the
  // fill can start in the corner and run round the drawing.
  CNumberedCanvas canvas(pFactory, *pSelection, pDCodes, Grown(rc, 200), 100);
  if (!canvas.IsReady()) return;
  for (INT_PTR i = 0; i < pSelection->GetSize(); ++i) FeatureAt(*pSelection, i)->SetItemData(0);
  const auto visitBorder = [&](int x, int y) {
    const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& n : neighbours) {
      // The fill reaches the canvas edge, where a neighbour may lie outside, and At does not
      // check.
      if (n[0] < 0 || n[1] < 0 || n[0] >= canvas.Width() || n[1] >= canvas.Height()) continue;
      MarkFeature(*pSelection, canvas.At(n[0], n[1]));
    }
  };
  FloodFill(
      canvas, 0, 0, [&](int x, int y) { return canvas.At(x, y) == 0; }, visitBorder);
  KeepMarked(pSelection);
}
