// CDCodeMacro: building, transforming, comparing and writing an aperture macro.
#include "DCodeMacro.h"

#include <common/QvRef.h>
#include <common/Saturate.h>
#include <apertory/IDCodeToLineInfo.h>
#include <base/Archive.h>
#include <corekit/IDib.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>

#include <algorithm>
#include <cmath>

#include "../dcode/DCode.h"
#include "../draw/DrawScope.h"
#include "MacroArc.h"
#include "MacroCircle.h"
#include "MacroLine.h"
#include "MacroMoire.h"
#include "MacroOutline.h"
#include "MacroRect.h"
#include "MacroThermal.h"

namespace {
POINT Add(const POINT& a, const POINT& b) { return {SatAdd(a.x, b.x), SatAdd(a.y, b.y)}; }

// The offset turned by the angle about the origin (unchanged for 0), then moved to pPos.
POINT TurnedAbout(const POINT* pPos, POINT offset, float fAngle) {
  if (fAngle != 0) IMath::Rotate(&offset, static_cast<double>(fAngle));
  return Add(*pPos, offset);
}

// The raster comparison: board units per pixel, the margin about the shapes and the largest
// raster it draws.
constexpr LONG RASTER_UNITS = 25;
// At 25 units per pixel this is two pixels on each side, which keeps the shapes off the outermost
// pixels that RastersMatch does not test.
constexpr LONG RASTER_MARGIN = 50;
constexpr long long RASTER_MAX_PIXELS = 1000000;

// Draws an aperture in white, filled, on a zeroed 8-bit canvas.
template <class F>
bool DrawWhite(IDib* pDib, F draw) {
  CDC* pDC = pDib->GetDC(0, FALSE);
  if (pDC == nullptr) return false;
  {
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CBrush brush(RGB(255, 255, 255));
    CDrawScope scope(pDC, &pen, &brush);
    draw(pDC);
  }
  pDib->ReleaseDC();
  return true;
}

// Shapes differ where a differing pixel off the border has four differing neighbours: a seam
// one or two pixels wide along an edge is not a difference.
bool RastersMatch(const BYTE* a, const BYTE* b, int nWidth, int nHeight) {
  // Only painted against unpainted counts, not the pixel value. Rows are indexed by nWidth with no
  // padding, so the raster width must be a multiple of four; IsSameByRaster rounds it up for this.
  auto differs = [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * nWidth + x;
    return (a[i] != 0) != (b[i] != 0);
  };
  // The outermost pixels are skipped so that each neighbour read lies inside the raster. In a
  // differing strip two pixels wide every pixel has a matching neighbour on one side, so it
  // passes; a differing 3 by 3 block fails at its centre.
  for (int y = 1; y + 1 < nHeight; ++y) {
    for (int x = 1; x + 1 < nWidth; ++x) {
      if (differs(x, y) && differs(x - 1, y) && differs(x + 1, y) && differs(x, y - 1) &&
          differs(x, y + 1))
        return false;
    }
  }
  return true;
}
}  // namespace

CDCodeMacro::CDCodeMacro(const char* pszName) : m_sName(pszName) {}

CDCodeMacro::~CDCodeMacro() = default;

// Takes ownership before checking, so a primitive with invalid sizes is deleted here and the
// caller must not touch it after -1. The pointer must not be null.
int CDCodeMacro::AddPrimitive(MacroPrimitive* pPrimitive) {
  std::unique_ptr<MacroPrimitive> pOwned(pPrimitive);
  if (!pOwned->HasValidSizes()) return -1;
  m_primitives.push_back(std::move(pOwned));
  RECT r;
  // The raw pointer is still good after the move: only the ownership went into the vector, the
  // object stayed where it was.
  pPrimitive->GetRect(&r);
  GrowExtent(r);
  return static_cast<int>(m_primitives.size()) - 1;
}

// Only ever widens, so it cannot follow a primitive that shrinks or moves; that takes
// RecalcExtent. Exposure plays no part, so clear primitives count towards the extent too.
void CDCodeMacro::GrowExtent(const RECT& r) {
  m_extent.left = std::min(m_extent.left, r.left);
  m_extent.top = std::min(m_extent.top, r.top);
  m_extent.right = std::max(m_extent.right, r.right);
  m_extent.bottom = std::max(m_extent.bottom, r.bottom);
}

int CDCodeMacro::AddCircle(const POINT* pPos, LONG nDiameter, int nExposure) {
  return AddPrimitive(new MacroCircle(*pPos, nDiameter, nExposure));
}

int CDCodeMacro::AddRect(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                         int nExposure) {
  if (fAngle == 0) return AddPrimitive(new MacroRect(*pPos, nWidth, nHeight, nExposure));
  const LONG w = nWidth / 2, h = nHeight / 2;
  // The corners go round the rectangle in order, so the outline's edges are its sides and not its
  // diagonals.
  const POINT corners[4] = {TurnedAbout(pPos, {w, h}, fAngle), TurnedAbout(pPos, {-w, h}, fAngle),
                            TurnedAbout(pPos, {-w, -h}, fAngle),
                            TurnedAbout(pPos, {w, -h}, fAngle)};
  return AddPrimitive(new MacroOutline(corners, 4, nExposure));
}

int CDCodeMacro::AddRoundRect(const POINT* pPos, LONG nWidth, LONG nHeight, LONG nCorner,
                              float fAngle, int nExposure) {
  // Refused before the first circle is added, because the results of the circles and of the first
  // rectangle are not looked at below.
  if (nWidth < 0 || nHeight < 0 || nCorner < 0) return -1;
  // A corner wider than the shorter side is that side: the shape is then an oblong.
  nCorner = std::min({nCorner, nWidth, nHeight});
  // The circle centres lie half a corner size inside each side. For 200 by 100 with corner 20 they
  // are at (±90, ±40), and the rectangles are 200 by 80 and 180 by 100, which together leave just
  // the corners to the circles.
  const LONG cx = (nWidth - nCorner) / 2, cy = (nHeight - nCorner) / 2;
  const POINT offsets[4] = {{cx, cy}, {cx, -cy}, {-cx, cy}, {-cx, -cy}};
  for (const POINT& offset : offsets) {
    const POINT p = TurnedAbout(pPos, offset, fAngle);
    AddCircle(&p, nCorner, nExposure);
  }
  AddRect(pPos, nWidth, nHeight - nCorner, fAngle, nExposure);
  return AddRect(pPos, nWidth - nCorner, nHeight, fAngle, nExposure);
}

// The line runs between the centres of the two round ends and is as wide as the shorter side. For
// 300 by 100 at angle 0 nHalf is 100, so it reaches 100 either way and the ends add 50 each, 300
// in all. A shape taller than wide has its long axis at 90 degrees more, and equal sides give a
// line of no length, a dot.
int CDCodeMacro::AddOblong(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                           int nExposure) {
  double fDir = fAngle;
  if (nWidth < nHeight) fDir += 90;
  // The difference is taken in 64 bits so that it cannot overflow before it is brought back to a
  // LONG.
  const LONG nHalf =
      SatLong((static_cast<int64_t>(std::max(nWidth, nHeight)) - std::min(nWidth, nHeight)) / 2);
  const double fRad = fDir * IMath::DEG_TO_RAD;
  const POINT v{IMath::Long(nHalf * std::cos(fRad)), IMath::Long(nHalf * std::sin(fRad))};
  const POINT from{SatSub(pPos->x, v.x), SatSub(pPos->y, v.y)};
  const POINT to{SatAdd(pPos->x, v.x), SatAdd(pPos->y, v.y)};
  return AddPrimitive(new MacroLine(from, to, std::min(nWidth, nHeight), nExposure));
}

int CDCodeMacro::AddPolygon(const POINT* pPoints, int nCount, int nExposure) {
  if (pPoints == nullptr || nCount <= 0) return -1;
  return AddPrimitive(new MacroOutline(pPoints, nCount, nExposure));
}

int CDCodeMacro::AddMoire(const POINT* pPos, LONG nDiameter, LONG nRingThickness, LONG nGap,
                          int nMaxRings, LONG nCrosshairLength, LONG nCrosshairThickness,
                          float fAngle, int nExposure) {
  return AddPrimitive(new MacroMoire(*pPos, nDiameter, nRingThickness, nGap, nMaxRings,
                                     nCrosshairLength, nCrosshairThickness, fAngle, nExposure));
}

int CDCodeMacro::AddThermal(const POINT* pPos, LONG nOuter, LONG nInner, LONG nGap, float fAngle,
                            int nExposure) {
  return AddPrimitive(new MacroThermal(*pPos, nOuter, nInner, nGap, fAngle, nExposure));
}

int CDCodeMacro::AddLine(const POINT* pFrom, const POINT* pTo, LONG nWidth, int nExposure) {
  return AddPrimitive(new MacroLine(*pFrom, *pTo, nWidth, nExposure));
}

int CDCodeMacro::AddArc(const POINT* pCentre, float fStart, float fSweep, LONG nRadius,
                        LONG nWidth, int nExposure) {
  return AddPrimitive(new MacroArc(*pCentre, fStart, fSweep, nRadius, nWidth, nExposure));
}

int CDCodeMacro::AddArc3(const POINT* pCentre, const POINT* pStart, const POINT* pEnd,
                         LONG nWidth, int nExposure) {
  return AddPrimitive(new MacroArc(*pCentre, *pStart, *pEnd, nWidth, nExposure));
}

int CDCodeMacro::AddMacro(const POINT* pPos, const CDCodeMacro* pSource, int nExposure) {
  // Adding a macro to itself is refused because AddPrimitive would grow the very vector the loop
  // walks and invalidate its iterators.
  if (pSource == nullptr || pSource == this) return -1;
  int nLast = -1;
  for (const auto& p : pSource->m_primitives) {
    MacroPrimitive* pClone = p->Clone();
    pClone->Offset(pPos);
    // Flips dark to clear and clear to dark, on the clone only. Any other nExposure leaves the
    // source's polarities as they are.
    if (nExposure == 0) pClone->SetExposure(pClone->GetExposure() != 0 ? 0 : 1);
    nLast = AddPrimitive(pClone);
  }
  return nLast;
}

LONG CDCodeMacro::GetExtentWidth() const {
  // Left beyond right marks the empty extent, whose difference would be no real width.
  if (m_extent.left > m_extent.right) return 0;
  return SatSub(m_extent.right, m_extent.left);
}

LONG CDCodeMacro::GetExtentHeight() const {
  if (m_extent.top > m_extent.bottom) return 0;
  return SatSub(m_extent.bottom, m_extent.top);
}

// Starts again from the empty extent because GrowExtent cannot shrink. Each transform that changes
// primitives in place has to end with this call.
void CDCodeMacro::RecalcExtent() {
  m_extent = BOARD_EMPTY_EXTENT;
  for (const auto& p : m_primitives) {
    RECT r;
    p->GetRect(&r);
    GrowExtent(r);
  }
}

void CDCodeMacro::WriteRs274x(int nDCode, int nRotation, double fDivisor, CString* pOut) const {
  pOut->Empty();
  if (m_primitives.empty()) return;
  // Format strings need the percent sign doubled, while the plain append of the closing one does
  // not. For name M1 and code 12 the text opens with %AMM1* and ends with %ADD12M1*%.
  pOut->Format("%%AM%s*\n", m_sName);
  for (const auto& p : m_primitives) p->WriteAm(nRotation, fDivisor, pOut);
  *pOut += "%\n";
  pOut->AppendFormat("%%ADD%d%s*%%\n", nDCode, m_sName);
}

// Turns first and mirrors second, the order in which MacroArc::Draw treats its angles. Negating an
// axis swaps its two sides to keep left below right: 10 to 30 becomes -30 to -10.
RECT CDCodeMacro::DrawnExtent(int nAngle, BOOL bMirrorX, BOOL bMirrorY) const {
  RECT r = m_extent;
  IMath::RotateInt(&r, nAngle);
  if (bMirrorX) r = RECT{-r.right, r.top, -r.left, r.bottom};
  if (bMirrorY) r = RECT{r.left, -r.bottom, r.right, -r.top};
  return r;
}

void CDCodeMacro::Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                       int nAngle, BOOL bMirrorX, BOOL bMirrorY) const {
  if (pDC == nullptr || pOrigin == nullptr || pContext == nullptr || pContext->pZoom == nullptr)
    return;
  if (m_primitives.empty()) return;
  // In outline mode nothing is filled, so a clear primitive has nothing to cut and is drawn like
  // the others.
  if (HasClearPrimitive() && !pContext->bOutlineOnly) {
    DrawThroughBitmap(pDC, pOrigin, pContext, nAngle, bMirrorX, bMirrorY);
    return;
  }
  // The last argument never paints here: on this path either no primitive is clear or outline mode
  // draws them all in the context's own colour.
  DrawPrimitives(pDC, pOrigin, pContext, nAngle, bMirrorX, bMirrorY, pContext->crColor);
}

void CDCodeMacro::DrawPrimitives(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                                 int nAngle, BOOL bMirrorX, BOOL bMirrorY,
                                 COLORREF crBackground) const {
  // The colour is replaced in a copy of the context as well as in the pen and brush, because a
  // primitive may build its own pen from crColor, as MacroArc::Draw does.
  DCodeDrawContext clear = *pContext;
  clear.crColor = crBackground;
  for (const auto& p : m_primitives) {
    if (p->GetExposure() != 0 || pContext->bOutlineOnly) {
      p->Draw(pDC, pOrigin, pContext, nAngle, bMirrorX, bMirrorY);
      continue;
    }
    CPen pen(PS_SOLID, 1, crBackground);
    CBrush brush(crBackground);
    CDrawScope scope(pDC, &pen, &brush);
    p->Draw(pDC, pOrigin, &clear, nAngle, bMirrorX, bMirrorY);
  }
}

// Only the part of the macro inside the client area gets a bitmap, its corner at pixel (2, 2)
// so that edges rounded outward still land on it.
void CDCodeMacro::DrawThroughBitmap(CDC* pDC, const POINT* pOrigin,
                                    const DCodeDrawContext* pContext, int nAngle, BOOL bMirrorX,
                                    BOOL bMirrorY) const {
  IZoom* pZoom = pContext->pZoom;
  CRect client;
  pZoom->DPtoLP(pZoom->GetClientRect(&client));
  // Moves the client area so that it is relative to the macro's origin, as DrawnExtent is; only
  // then can the two be intersected.
  client.OffsetRect(-pOrigin->x, -pOrigin->y);
  const RECT extent = DrawnExtent(nAngle, bMirrorX, bMirrorY);
  CRect visible;
  if (!visible.IntersectRect(&extent, &client)) return;
  // The corner of the visible part that the zoom shows at the top left.
  const UINT nMode = pZoom->GetMirrorMode();
  const POINT corner{(nMode == 1 || nMode == 2) ? visible.right : visible.left,
                     (nMode == 0 || nMode == 1) ? visible.bottom : visible.top};
  // Four extra pixels give two on each side, matching the corner at pixel (2, 2).
  const int nWidth = pZoom->LPtoDP(visible.Width()) + 4;
  const int nHeight = pZoom->LPtoDP(visible.Height()) + 4;
  CDC memDC;
  CBitmap bitmap;
  if (!memDC.CreateCompatibleDC(pDC)) return;
  // Made from the target DC, not from memDC: a new memory DC holds a monochrome bitmap, and a
  // bitmap compatible with it would have no colours.
  HBITMAP hBitmap = ::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight);
  if (hBitmap == nullptr || !bitmap.Attach(hBitmap)) return;
  CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
  // This colour is the transparent key of the final copy, so it must differ from the drawing
  // colour: black for everything except black itself, which gets white.
  const COLORREF crBackground = pContext->crColor != 0 ? RGB(0, 0, 0) : RGB(255, 255, 255);
  memDC.FillSolidRect(0, 0, nWidth, nHeight, crBackground);
  // The logical point of pixel (2, 2) less the corner is the origin to draw about, so that the
  // corner falls on that pixel.
  POINT offset{2, 2};
  pZoom->DPtoLP(&offset);
  offset.x -= corner.x;
  offset.y -= corner.y;
  {
    CPen pen(PS_SOLID, 1, pContext->crColor);
    CBrush brush(pContext->crColor);
    CDrawScope scope(&memDC, &pen, &brush);
    DrawPrimitives(&memDC, &offset, pContext, nAngle, bMirrorX, bMirrorY, crBackground);
  }
  // The same macro origin in pixels, once on the target and once in the bitmap; the difference is
  // where the bitmap's first pixel goes. With the origin at 300 on the target and 40 in the
  // bitmap, the copy starts at 260.
  POINT target = *pOrigin, source = offset;
  pZoom->LPtoDP(&target);
  pZoom->LPtoDP(&source);
  // Pixels of the key colour are left out, both those never painted and those a clear primitive
  // painted over, so what lies beneath the aperture shows there.
  pDC->TransparentBlt(target.x - source.x, target.y - source.y, nWidth, nHeight, &memDC, 0, 0,
                      nWidth, nHeight, crBackground);
  // The bitmap is destroyed before memDC, being declared after it, and GDI does not delete a
  // bitmap that is still selected into a DC.
  memDC.SelectObject(pOldBitmap);
}

// Draws both apertures through one zoom about the same origin, so a shift between them counts as a
// difference just as a change of shape does. A macro without primitives matches nothing, not even
// another empty aperture.
BOOL CDCodeMacro::IsSameByRaster(const CDCode* pOther) const {
  if (pOther == nullptr || m_primitives.empty()) return FALSE;
  RECT other;
  pOther->GetExtent(&other);
  CRect r;
  r.UnionRect(&m_extent, &other);
  // Computed in 64 bits so that the sizes cannot overflow before the pixel limit is checked.
  const long long nUnitsX = static_cast<long long>(r.right) - r.left + 2 * RASTER_MARGIN;
  const long long nUnitsY = static_cast<long long>(r.bottom) - r.top + 2 * RASTER_MARGIN;
  // Rounded up to a multiple of four because rows of an 8-bit DIB are padded to four bytes. A
  // union 1000 units wide gives 1100 / 25 + 1 = 45 pixels, rounded to 48; the height needs no
  // rounding and stays 45.
  const long long nWidth = ((nUnitsX / RASTER_UNITS + 1) + 3) / 4 * 4;
  const long long nHeight = nUnitsY / RASTER_UNITS + 1;
  if (nWidth * nHeight > RASTER_MAX_PIXELS) return FALSE;
  r.InflateRect(RASTER_MARGIN, RASTER_MARGIN);
  CQvRef<IDib> pFirst(CreateIDib());
  CQvRef<IDib> pSecond(CreateIDib());
  CQvRef<IZoom> pZoom(CreateZoom());
  if (!pFirst || !pSecond || !pZoom) return FALSE;
  const int w = static_cast<int>(nWidth), h = static_cast<int>(nHeight);
  if (!pFirst->Create(w, h, 8) || !pSecond->Create(w, h, 8)) return FALSE;
  SIZE client{w, h};
  pZoom->SetClientSize(&client);
  pZoom->SetViewRect(&r);
  DCodeDrawContext context;
  context.pZoom = pZoom.Get();
  context.crColor = RGB(255, 255, 255);
  const POINT origin{0, 0};
  // A macro with clear primitives goes through DrawThroughBitmap here too; as the colour is white,
  // its transparent key is black and the cut areas leave the canvas untouched.
  if (!DrawWhite(pFirst.Get(), [&](CDC* pDC) { Draw(pDC, &origin, &context, 0, FALSE, FALSE); }))
    return FALSE;
  if (!DrawWhite(pSecond.Get(),
                 [&](CDC* pDC) { pOther->Draw(pDC, &origin, &context, 0, FALSE, FALSE); }))
    return FALSE;
  return RastersMatch(pFirst->GetBits(nullptr), pSecond->GetBits(nullptr), w, h);
}

int CDCodeMacro::HitTest(const POINT* pPoint) const {
  for (const auto& p : m_primitives) {
    // The distance a primitive returns is dropped; only hit or miss matters, and 0 is not a
    // primitive index.
    if (p->GetExposure() != 0 && p->HitTest(pPoint) >= 0) return 0;
  }
  return -1;
}

BOOL CDCodeMacro::ToLines(IDCodeToLineInfo* pSink) const {
  BOOL bAny = FALSE;
  for (const auto& p : m_primitives) {
    // Set before the primitive hands over its outline, so that the sink has the polarity when the
    // lines arrive.
    pSink->SetPositive(p->GetExposure() != 0 ? 1 : 0);
    if (p->ToLines(pSink)) bAny = TRUE;
  }
  return bAny;
}

BOOL CDCodeMacro::Scale(LONG nDelta) {
  const LONG w = GetExtentWidth(), h = GetExtentHeight();
  if (w <= 0 || h <= 0) return FALSE;
  if (static_cast<long long>(w) + nDelta <= 0 || static_cast<long long>(h) + nDelta <= 0)
    return FALSE;
  const double sx = (static_cast<double>(w) + nDelta) / w;
  const double sy = (static_cast<double>(h) + nDelta) / h;
  for (auto& p : m_primitives) p->Scale(sx, sy);
  RecalcExtent();
  return TRUE;
}

void CDCodeMacro::Rotate(float fAngle) {
  for (auto& p : m_primitives) {
    MacroPrimitive* pReplacement = nullptr;
    p->Rotate(fAngle, &pReplacement);
    // A primitive may hand back another object for its turned shape. It takes over the same slot,
    // which keeps the drawing order, and the old one is deleted only now that its Rotate has
    // returned.
    if (pReplacement != nullptr) p.reset(pReplacement);
  }
  RecalcExtent();
}

void CDCodeMacro::Mirror(BOOL bMirrorX, BOOL bMirrorY) {
  for (auto& p : m_primitives) p->Mirror(bMirrorX, bMirrorY);
  RecalcExtent();
}

void CDCodeMacro::Offset(const POINT* pDelta) {
  for (auto& p : m_primitives) p->Offset(pDelta);
  RecalcExtent();
}

BOOL CDCodeMacro::HasClearPrimitive() const {
  return std::any_of(m_primitives.begin(), m_primitives.end(),
                     [](const auto& p) { return p->GetExposure() == 0; });
}

BOOL CDCodeMacro::IsSameAs(const CDCodeMacro* pOther) const {
  // Equal counts are checked first because the loop uses the same index in both lists.
  if (pOther == nullptr || pOther->m_primitives.size() != m_primitives.size()) return FALSE;
  for (size_t i = 0; i < m_primitives.size(); ++i) {
    if (!m_primitives[i]->IsSame(pOther->m_primitives[i].get())) return FALSE;
  }
  return TRUE;
}

void CDCodeMacro::CopyFrom(const CDCodeMacro* pSource) {
  // Copying onto itself must stop here, since clearing the list below would destroy the source.
  if (pSource == this) return;
  m_sName = pSource->m_sName;
  m_extent = pSource->m_extent;
  m_primitives.clear();
  m_primitives.reserve(pSource->m_primitives.size());
  for (const auto& p : pSource->m_primitives) m_primitives.emplace_back(p->Clone());
}

// The caller owns the result. A new kind of primitive needs its case here, or macros that contain
// it can be stored but not loaded.
MacroPrimitive* CDCodeMacro::CreatePrimitive(int nType) {
  switch (nType) {
    case MACRO_CIRCLE: return new MacroCircle;
    case MACRO_RECT: return new MacroRect;
    case MACRO_OUTLINE: return new MacroOutline;
    case MACRO_MOIRE: return new MacroMoire;
    case MACRO_THERMAL: return new MacroThermal;
    case MACRO_LINE: return new MacroLine;
    case MACRO_ARC: return new MacroArc;
    default: return nullptr;
  }
}

BOOL CDCodeMacro::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_sName << m_extent.left << m_extent.top << m_extent.right << m_extent.bottom;
    ar << static_cast<int>(m_primitives.size());
    for (const auto& p : m_primitives) {
      ar << p->GetType();
      p->Serialize(ar);
    }
    return TRUE;
  }
  int nCount = 0;
  // The extent is taken as stored and not recomputed. Name and extent are overwritten before
  // anything is checked, so after FALSE the macro no longer holds its former state.
  ar >> m_sName >> m_extent.left >> m_extent.top >> m_extent.right >> m_extent.bottom >> nCount;
  if (nCount < 0) return FALSE;
  m_primitives.clear();
  for (int i = 0; i < nCount; ++i) {
    int nType = -1;
    ar >> nType;
    std::unique_ptr<MacroPrimitive> p(CreatePrimitive(nType));
    if (!p) return FALSE;
    // Kept because p is empty after the move, while the record is read into the object the list
    // already owns.
    MacroPrimitive* pRaw = p.get();
    m_primitives.push_back(std::move(p));
    if (!pRaw->Serialize(ar)) return FALSE;
  }
  return TRUE;
}
