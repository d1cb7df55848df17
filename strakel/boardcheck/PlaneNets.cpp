// The plane nets of the net spacing check: which net each copper region of a Power ground layer
// carries, from the plated holes whose rims meet it. The plane is painted once per layer into a
// 1-bit bitmap of the whole raster; each hole with a net floods the region its rim meets (first
// hole first, in drill-layer and then feature order) and the filled rows are kept as runs, which
// every tile of the layer looks its plane edge pixels up in.
#include <strakel/Function_CheckNetSpace.h>

#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <IProgressBar.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IDib.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <gdi/GdiApi.h>
#include <gdi/Pen.h>

#include <algorithm>
#include <vector>

#include "res/StrakelResource.h"

namespace {

// The tile pixel value of plane copper that has no net yet; ApplyPlaneNets replaces it by a net
// value or by 0.
constexpr std::uint32_t kPlaneCopper = 0xFFFFFF;

bool TakesPart(IDrlFeature* pHole) {
  return !pHole->IsDeleted() && pHole->GetNet() != -1;
}

// Calls fn(drill layer, hole) for every hole of the drill layers, in order; an empty entry is
// passed over.
template <class Fn>
void ForEachHole(const std::vector<CQvRef<ILayer>>& drills, Fn fn) {
  for (const CQvRef<ILayer>& drill : drills) {
    auto* pDrill = static_cast<IDrlLayer*>(drill.Get());
    if (pDrill == nullptr) continue;
    for (int k = 0; k < pDrill->GetFeatureCount(); ++k) fn(pDrill, pDrill->GetFeature(k));
  }
}

// The leftmost pixel of a byte is its highest bit: x 10 is in byte 1 under mask 0x20. The
// coordinates are not checked, so callers must keep them inside the bitmap.
bool BitIsSet(const BYTE* pBits, int nStride, int x, int y) {
  return (pBits[static_cast<size_t>(y) * nStride + (x >> 3)] & (0x80 >> (x & 7))) != 0;
}

void ClearBit(BYTE* pBits, int nStride, int x, int y) {
  pBits[static_cast<size_t>(y) * nStride + (x >> 3)] &= static_cast<BYTE>(~(0x80 >> (x & 7)));
}

CString Megabytes(long long nBytes) {
  CString s;
  s.Format("%.1f", static_cast<double>(nBytes) / (1 << 20));
  return s;
}

}  // namespace

void CFunction_CheckNetSpace::POINT_STACK::Push(POINT pt) {
  // nTop is the index of the top entry, -1 when empty. A vector without storage grows to at least
  // nSize at once, a full one by at least nGrowBy.
  if (nTop + 1 >= static_cast<int>(points.size())) {
    const int nNew = std::max(nSize, static_cast<int>(points.size()) + nGrowBy);
    points.resize(static_cast<size_t>(nNew));
    nSize = nNew;
  }
  points[static_cast<size_t>(++nTop)] = pt;
}

// Width and height are maximised separately: holes of 30 by 10 and 10 by 40 give 30 by 40. All
// plated layers count, because the one rim bitmap serves every hole that is drawn.
CSize CFunction_CheckNetSpace::GetMaxDrlSize() {
  CSize size(0, 0);
  ForEachHole(m_arrPthLayers, [&size](IDrlLayer* pDrill, IDrlFeature* pHole) {
    if (!TakesPart(pHole)) return;
    RECT rc;
    pHole->GetRectByLayer(&rc, pDrill);
    // The difference is taken in 64 bits and capped, since the span of two 32-bit coordinates may
    // not fit in a long.
    size.cx = std::max<long>(
        size.cx, static_cast<long>(std::min<long long>(static_cast<long long>(rc.right) - rc.left, 0x7FFFFFFF)));
    size.cy = std::max<long>(
        size.cy, static_cast<long>(std::min<long long>(static_cast<long long>(rc.bottom) - rc.top, 0x7FFFFFFF)));
  });
  return size;
}

// Has to succeed before any painting or filling. The sizes are worked out in 64 bits and held
// against the limits first, so a raster too large is refused with a message before any bitmap is
// created.
BOOL CFunction_CheckNetSpace::InitializePlane() {
  // Rows of the 1-bit bitmap are padded to 32 bits: a width of 100 takes 4 words, 16 bytes. The
  // fill methods calculate the same stride and must stay in step.
  const long long nStride = (static_cast<long long>(m_nWidth) + 31) / 32 * 4;
  const long long nPlaneBytes = nStride * m_nHeight;
  CString sText;
  if (nPlaneBytes > kMaxPlaneBytes) {
    sText.Format(StrakelString(IDS_PLANE_TOO_LARGE), (const char*)Megabytes(nPlaneBytes),
                 (const char*)Megabytes(kMaxPlaneBytes));
    AfxMessageBox(sText);
    return FALSE;
  }
  CSize rim = GetMaxDrlSize();
  long w = rim.cx;
  long h = rim.cy;
  FormatValue(w);
  FormatValue(h);
  // Leaves two pixels of room beyond the largest formatted hole size.
  w += 2;
  h += 2;
  const long long nRimBytes = (static_cast<long long>(w) + 3) / 4 * 4 * h;
  if (nRimBytes > kMaxRimBytes) {
    sText.Format(StrakelString(IDS_RIM_TOO_LARGE), (const char*)Megabytes(nRimBytes),
                 (const char*)Megabytes(kMaxRimBytes));
    AfxMessageBox(sText);
    return FALSE;
  }
  IFunctionModuleInfo* pInfo = m_pInfo.load();
  ICreateGraphicObj* pFactory = pInfo != nullptr ? pInfo->GetCreateGraphicObj() : nullptr;
  m_pNegZoom.Reset(CreateZoom());
  m_pNegDrawOnDib.Reset(pFactory != nullptr ? pFactory->CreateIndexPainter() : nullptr);
  m_pDrlDib.Reset(CreateIDib());
  m_pNegDib.Reset(CreateIDib());
  if (!m_pNegZoom || !m_pNegDrawOnDib || !m_pDrlDib || !m_pNegDib) {
    return FALSE;
  }
  m_pNegDrawOnDib->SetBitCount(1);
  // The rim bitmap has one byte per pixel and the plane one bit; the readers below address them
  // accordingly, so neither depth can change alone.
  if (!m_pDrlDib->Create(static_cast<int>(w), static_cast<int>(h), 8)) return FALSE;
  if (!m_pNegDib->Create(m_nWidth, m_nHeight, 1)) return FALSE;
  // Made after the last return of FALSE. DoFillDrlNetOnDIB uses the stack without testing it.
  m_pFillStack = new POINT_STACK;
  m_pFillStack->points.resize(static_cast<size_t>(m_pFillStack->nSize));
  return TRUE;
}

// Paints the plane afresh for one layer. It must run before FillDrlNetOnDIB, which clears the bits
// it claims and places its holes through the view set on m_pNegZoom here.
void CFunction_CheckNetSpace::DrawNegLayerOnDIB(int nLayer) {
  const CSize size = m_pNegDib->GetSize();
  SIZE client = {size.cx, size.cy};
  m_pNegZoom->SetClientSize(&client);
  // The raster lies in the range, whatever its tiles pass.
  const long long nLeft = m_tiling.nRasterLeft * m_nPrecision;
  const long long nTop = m_tiling.nRasterTop * m_nPrecision;
  // Each pixel covers m_nPrecision units: raster left 20, precision 50 and a width of 100 pixels
  // give a view from 1000 to 6000.
  RECT rc = {static_cast<LONG>(nLeft), static_cast<LONG>(nTop),
             static_cast<LONG>(nLeft + static_cast<long long>(size.cx) * m_nPrecision),
             static_cast<LONG>(nTop + static_cast<long long>(size.cy) * m_nPrecision)};
  m_pNegZoom->SetViewRect(&rc);
  CDC* pDC = m_pNegDib->GetDC(static_cast<DWORD>(-1), TRUE);
  if (pDC == nullptr) return;
  m_pNegDrawOnDib->SetColorMode(0);
  m_pNegDrawOnDib->DrawLayer(pDC, m_pNegZoom.Get(),
                             static_cast<IPhysicLayer*>(m_arrLayers[static_cast<size_t>(nLayer)].Get()), FALSE, 1,
                             nullptr, TRUE, TRUE, FALSE);
  m_pNegDib->ReleaseDC();
}

// Draws one hole at the origin of the rim bitmap, for FillDrlNetOnDIB_ByDrlDib to lay over the
// plane. FALSE, for another type, a tool without size or no device context, makes the caller pass
// the hole over.
BOOL CFunction_CheckNetSpace::DrawDrl(IDrlFeature* pFeature, IDrlLayer* pDrill) {
  long d = pDrill->GetToolSize(pFeature->GetTool());
  const int nType = pFeature->GetTypeCode();
  if (d <= 0 || (nType != OBJ_DRLHOLE && nType != OBJ_DRLCIRCLE && nType != OBJ_DRLSLOT)) return FALSE;
  FormatValue(d);
  // A tool finer than one pixel may come out as 0 and is still drawn one pixel wide.
  d = std::max(d, 1L);
  CDC* pDC = m_pDrlDib->GetDC(0, TRUE);
  if (pDC == nullptr) return FALSE;
  if (nType == OBJ_DRLSLOT) {
    RECT rc;
    pFeature->GetRectByLayer(&rc, pDrill);
    POINT begin;
    POINT end;
    static_cast<IDrlSlot*>(pFeature)->GetBegin(&begin);
    static_cast<IDrlSlot*>(pFeature)->GetEnd(&end);
    // The ends are taken relative to the slot's own rectangle, whose corner is the bitmap's
    // origin.
    long bx = begin.x - rc.left;
    long by = begin.y - rc.top;
    long ex = end.x - rc.left;
    long ey = end.y - rc.top;
    FormatValue(bx);
    FormatValue(by);
    FormatValue(ex);
    FormatValue(ey);
    // A pen as wide as the tool paints the slot's whole area, unlike the round hole below, of
    // which only the outline is drawn.
    CPen pen(PS_SOLID, static_cast<int>(d), RGB(255, 255, 255));
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(static_cast<int>(bx), static_cast<int>(by));
    pDC->LineTo(static_cast<int>(ex), static_cast<int>(ey));
    // The old pen goes back first, as GDI cannot delete a pen that is still selected and this one
    // is destroyed at the end of the block.
    pDC->SelectObject(pOld);
  } else {
    // The rim only: a hole standing in a clearance wider than itself does not reach the plane.
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOld = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Ellipse(0, 0, static_cast<int>(d), static_cast<int>(d));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOld);
  }
  m_pDrlDib->ReleaseDC();
  return TRUE;
}

// Claims the regions of one plane layer for the holes that pass through it, then indexes the
// resulting runs by row. The runs of the previous layer are dropped at the start.
void CFunction_CheckNetSpace::FillDrlNetOnDIB(int nLayer, double fShare) {
  m_planeRuns.clear();
  m_planeRowStart.clear();
  long long nTotal = 0;
  std::vector<CQvRef<ILayer>> drills;
  for (const CQvRef<ILayer>& drill : m_arrPthLayers) {
    auto* pDrill = static_cast<IDrlLayer*>(drill.Get());
    if (pDrill == nullptr) continue;
    int nFrom = 0;
    int nTo = 0;
    GetPthLayerFromEnd(pDrill, GetLayerCount(), &nFrom, &nTo);
    // Only drill layers whose span includes this layer take part: one from 2 to 5 is left out for
    // layer 6.
    if (nFrom > nLayer || nLayer > nTo) continue;
    drills.push_back(drill);
    nTotal += pDrill->GetFeatureCount();
  }
  const double fPerStep = fShare > 0 ? static_cast<double>(nTotal) / fShare : 0.0;
  // Holes per step of the bar: 1000 holes and a share of 20 give 50. At least 1, so few holes or a
  // share of 0 do no harm.
  const long long nPerStep = std::max(1LL, static_cast<long long>(fPerStep));
  long long nCounter = 0;
  ForEachHole(drills, [&](IDrlLayer* pDrill, IDrlFeature* pHole) {
    // Counts before a hole can be passed over, because nTotal includes those as well.
    if (++nCounter > nPerStep) {
      nCounter = 0;
      if (m_pProgressBar != nullptr) m_pProgressBar->StepIt();
    }
    if (!TakesPart(pHole) || !DrawDrl(pHole, pDrill)) return;
    RECT rc;
    pHole->GetRectByLayer(&rc, pDrill);
    long w = static_cast<long>(std::min<long long>(static_cast<long long>(rc.right) - rc.left, 0x7FFFFFFF));
    long h = static_cast<long>(std::min<long long>(static_cast<long long>(rc.bottom) - rc.top, 0x7FFFFFFF));
    FormatValue(w);
    FormatValue(h);
    POINT c;
    pHole->GetCenter(&c);
    m_pNegZoom->LPtoDP(&c);
    // The hole's box is centred on its pixel: centre 100 and width 20 start at 90. Net numbers go
    // in raised by one, since 0 in a tile means no net.
    FillDrlNetOnDIB_ByDrlDib(w, h, c.x - w / 2, c.y - h / 2, pHole->GetNet() + 1);
  });
  // Index the runs by raster row for the tiles.
  std::sort(m_planeRuns.begin(), m_planeRuns.end(),
            [](const PLANE_RUN& a, const PLANE_RUN& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  // Runs of row y lie from entry y up to entry y + 1, hence one entry more than rows. Runs on rows
  // 2, 2 and 5 give entry 2 = 0, entry 3 = 2, entry 5 = 2 and entry 6 = 3.
  m_planeRowStart.assign(static_cast<size_t>(m_nHeight) + 1, 0);
  size_t k = 0;
  for (int y = 0; y <= m_nHeight; ++y) {
    while (k < m_planeRuns.size() && m_planeRuns[k].y < y) ++k;
    m_planeRowStart[static_cast<size_t>(y)] = k;
  }
}

// Lays the rim over the plane with its corner at x0, y0 and floods from each rim pixel that stands
// on copper. A rim touching several separate regions claims them all; parts outside the raster are
// ignored.
void CFunction_CheckNetSpace::FillDrlNetOnDIB_ByDrlDib(long w, long h, long x0, long y0, int nValue) {
  const CSize rim = m_pDrlDib->GetSize();
  const CSize plane = m_pNegDib->GetSize();
  const BYTE* pRim = m_pDrlDib->GetBits(nullptr);
  const int nRimStride = (rim.cx + 3) / 4 * 4;
  const BYTE* pPlane = m_pNegDib->GetBits(nullptr);
  const int nPlaneStride = (plane.cx + 31) / 32 * 4;
  const long nRows = std::min<long>(h, rim.cy);
  const long nColumns = std::min<long>(w, rim.cx);
  for (long r = 0; r < nRows; ++r) {
    const long long y = static_cast<long long>(y0) + r;
    if (y < 0 || y >= plane.cy) continue;
    for (long c = 0; c < nColumns; ++c) {
      const long long x = static_cast<long long>(x0) + c;
      if (pRim[static_cast<size_t>(r) * nRimStride + c] == 0 || x < 0 || x >= plane.cx) continue;
      // A set bit is copper not yet claimed. Flooding clears it, so an earlier hole keeps its
      // region and the other rim pixels of this hole do not flood it again.
      if (!BitIsSet(pPlane, nPlaneStride, static_cast<int>(x), static_cast<int>(y))) continue;
      DoFillDrlNetOnDIB(static_cast<int>(x), static_cast<int>(y), nValue);
    }
  }
}

// Flood fill by whole rows: a popped seed is widened to its full run, which is cleared and
// recorded, and then the rows above and below are searched for new seeds. Pixels touching only at
// a corner are not joined.
void CFunction_CheckNetSpace::DoFillDrlNetOnDIB(int x, int y, int nValue) {
  const CSize plane = m_pNegDib->GetSize();
  BYTE* pBits = m_pNegDib->GetBits(nullptr);
  const int nStride = (plane.cx + 31) / 32 * 4;
  POINT_STACK& stack = *m_pFillStack;
  // Empties the stack but keeps its storage for the next fill.
  stack.nTop = -1;
  stack.Push({x, y});
  while (!stack.IsEmpty()) {
    const POINT seed = stack.Pop();
    const int ys = seed.y;
    // The seed's run may have been cleared through another seed since it was pushed.
    if (!BitIsSet(pBits, nStride, seed.x, ys)) continue;
    int xr = seed.x;
    while (xr < plane.cx && BitIsSet(pBits, nStride, xr, ys)) ClearBit(pBits, nStride, xr++, ys);
    int xl = seed.x;
    while (xl - 1 >= 0 && BitIsSet(pBits, nStride, xl - 1, ys)) ClearBit(pBits, nStride, --xl, ys);
    // xl is inside the run, xr one past it: pixels 3 to 7 are stored as 3 and 8.
    m_planeRuns.push_back({ys, xl, xr, nValue});
    for (const int yn : {ys - 1, ys + 1}) {
      if (yn < 0 || yn >= plane.cy) continue;
      // The rightmost pixel of every run of set bits on the neighbouring row.
      for (int xn = xl; xn < xr; ++xn) {
        // One seed per run is enough, as it is widened both ways when popped. Under a span of 3 to
        // 9, set bits at 4, 5 and 9 push 5 and 9. The test against xr comes first, so the pixel
        // past the span is not read.
        if (BitIsSet(pBits, nStride, xn, yn) && (xn + 1 == xr || !BitIsSet(pBits, nStride, xn + 1, yn))) {
          stack.Push({xn, yn});
        }
      }
    }
  }
}

// Tile rows count up from the bottom of the bitmap: height 1000, tile height 256, step 250 and no
// rows below give 744 for row 0 and 494 for row 1. The result may be negative.
int CFunction_CheckNetSpace::PlaneRowOfTile(int nRow) const {
  const auto nBelow = static_cast<int>(m_tiling.nRasterTop - m_tiling.nTop);  // grid rows below the raster's
  return m_nHeight - m_pDib->GetSize().cy - m_nRowStep * nRow + nBelow;
}

// Gives the plane copper of the painted tile its net values; it needs the row index left by
// FillDrlNetOnDIB for the same layer.
void CFunction_CheckNetSpace::ApplyPlaneNets(int nRow, int nColumn) {
  const CSize size = m_pDib->GetSize();
  auto* pBits = reinterpret_cast<std::uint32_t*>(m_pDib->GetBits(nullptr));
  const int x0 = m_nColStep * nColumn;
  const int y0 = PlaneRowOfTile(nRow);
  for (int ty = 0; ty < size.cy; ++ty) {
    std::uint32_t* pRow = pBits + static_cast<size_t>(ty) * size.cx;
    const int y = y0 + ty;
    // Tile rows outside the raster, or a layer without an index, find no runs, and their plane
    // copper falls to 0 below.
    if (y >= 0 && y < m_nHeight && !m_planeRowStart.empty()) {
      for (size_t k = m_planeRowStart[static_cast<size_t>(y)]; k < m_planeRowStart[static_cast<size_t>(y) + 1]; ++k) {
        const PLANE_RUN& run = m_planeRuns[k];
        // Clips the run to the tile: 240 to 300 in a tile 256 wide starting at 250 becomes 0 to
        // 50. A run beside the tile gives an empty range.
        const int a = std::max(run.x0 - x0, 0);
        const int b = std::min(run.x1 - x0, static_cast<int>(size.cx));
        for (int tx = a; tx < b; ++tx) {
          // Only pixels still marked as plane copper are changed; whatever else the tile holds
          // keeps its value.
          if (pRow[tx] == kPlaneCopper) pRow[tx] = static_cast<std::uint32_t>(run.nValue);
        }
      }
    }
    // Plane copper that no hole claimed takes no part in the search.
    for (int tx = 0; tx < size.cx; ++tx) {
      if (pRow[tx] == kPlaneCopper) pRow[tx] = 0;
    }
  }
}
