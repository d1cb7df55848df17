// CDCode: the aperture's canonical form, geometry, transforms, outline and RS-274-X definition.
#include "DCode.h"

#include <apertory/IDCodeToLineInfo.h>
#include <base/Archive.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>
#include <common/Saturate.h>

#include "../draw/DrawScope.h"
#include "../draw/ScreenShape.h"
#include "../macro/DCodeMacro.h"
#include "../macro/MacroPrimitive.h"
#include "../res/ApertoryResource.h"

namespace {
// The angle in radians as the extent computation takes it: float 1/180 times pi.
double ExtentRadians(float fAngle) {
  return static_cast<double>(fAngle) * static_cast<double>(0.0055555557f) * IMath::PI;
}

bool IsNegative(std::initializer_list<LONG> values) {
  return std::any_of(values.begin(), values.end(), [](LONG n) { return n < 0; });
}

// The C++ remainder keeps the sign of its left operand, so -90 first gives -90 and the added full
// turn makes it 270; the result is in [0, 360).
int NormaliseDegrees(int n) {
  n %= 360;
  return n < 0 ? n + 360 : n;
}

// The test is for exact values, so callers pass an angle already brought into [0, 360).
bool IsQuarterTurn(int nAngle) { return nAngle == 90 || nAngle == 270; }

// A pixel box turned a quarter about its centre.
CRect QuarterTurned(const RECT& box) {
  const LONG w = box.right - box.left, h = box.bottom - box.top;
  // Width and height change places while the sum of opposite edges stays the same. The box (0, 0,
  // 10, 4) gives l = 3 and t = -3, so the result is (3, -3, 7, 7), still centred on (5, 2).
  const LONG l = (box.left + box.right - h) / 2, t = (box.top + box.bottom - w) / 2;
  return CRect(l, t, l + h, t + w);
}

// A shape less than a pixel across: a line through the centre along the side that has a length
// (turned with the shape), or a single pixel.
void DrawDegenerate(CDC* pDC, const RECT& box, int nAngle, const DCodeDrawContext* pContext) {
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  // These are half the box's sides, and at least one of them is 0 when Draw calls this, so the
  // turned vector runs from the centre to one end of the remaining line.
  const double hx = (box.right - box.left) / 2.0, hy = (box.bottom - box.top) / 2.0;
  const POINT v = CScreenShape::Turn(hx, hy, CScreenShape::PixelAngle(nAngle, pContext->pZoom));
  const POINT a{IMath::Long(cx) - v.x, IMath::Long(cy) - v.y};
  const POINT b{IMath::Long(cx) + v.x, IMath::Long(cy) + v.y};
  if (a.x != b.x || a.y != b.y) {
    pDC->MoveTo(a);
    pDC->LineTo(b);
  }
  // LineTo leaves out its end point, so this pixel completes the line. When both ends fall on the
  // same pixel it is the only mark made.
  pDC->SetPixel(b, pContext->crColor);
}
}  // namespace

CDCode::CDCode() = default;

// Constructor and destructor are defined here because the header only forward-declares
// CDCodeMacro, and the unique_ptr needs the complete type to destroy it.
CDCode::~CDCode() = default;

void CDCode::DiscardMacro() { m_pMacro.reset(); }

// An oblong has no stored kind of its own. It is recognised by a corner diameter equal to the
// shorter side, so code that changes a side must scale or clamp m_nExtra too, or the shape stops
// being an oblong.
BOOL CDCode::IsOblong() const {
  return m_nKind == KIND_ROUNDRECT && m_nExtra == std::min(m_nWidth, m_nHeight);
}

// Rewrites the fields until no rule applies, since one change of kind can call for another. A
// donut record of 10 x 6 with inner diameter 0 becomes round, then, its sides being unequal, a
// rounded rectangle with corner 6. The loop ends because a round shape with unequal sides can't
// come back to round.
void CDCode::NormaliseKind() {
  for (bool bChanged = true; bChanged;) {
    bChanged = false;
    if (m_nKind == KIND_ROUND) {
      if (m_nWidth != m_nHeight) {
        m_nKind = KIND_ROUNDRECT;
        m_nExtra = std::min(m_nWidth, m_nHeight);
        bChanged = true;
      }
    } else if (m_nKind == KIND_ROUNDRECT) {
      const LONG nMin = std::min(m_nWidth, m_nHeight);
      if (m_nExtra == 0) {
        m_nKind = KIND_RECT;
        bChanged = true;
      } else {
        // A corner can't be wider than the shorter side: 100 x 40 with corner 60 is kept with
        // corner 40, which makes it an oblong.
        if (m_nExtra > nMin) m_nExtra = nMin;
        // Equal sides with a full corner describe a circle, which is stored as KIND_ROUND so that
        // equal shapes have equal fields for IsSame.
        if (m_nExtra == nMin && m_nWidth == m_nHeight) {
          m_nKind = KIND_ROUND;
          m_nExtra = 0;
          m_fAngle = 0;
          bChanged = true;
        }
      }
    } else if (m_nKind == KIND_DONUT) {
      if (m_nExtra == 0) {
        m_nKind = KIND_ROUND;
        bChanged = true;
      } else {
        // A donut has one outer diameter, held in the width. A loaded record may carry a different
        // height, which is overwritten here.
        m_nHeight = m_nWidth;
      }
    }
  }
}

// Rectangles keep their angle in [0, 90): a right-angle turn is stored as swapped sides.
void CDCode::NormaliseAngle() {
  if (m_nKind == KIND_ROUND || m_nKind == KIND_DONUT) {
    m_fAngle = 0;
    return;
  }
  // A macro passes through with its angle untouched, because its turn is applied to the primitives
  // themselves.
  if (m_nKind != KIND_RECT && m_nKind != KIND_ROUNDRECT) return;
  if (!std::isfinite(m_fAngle)) m_fAngle = 0;
  if (m_fAngle == 0) return;
  // The remainder is exact, so angles of any size turn as the integer part and fraction did.
  float f = std::fmod(m_fAngle, 180.0f);
  // A half turn maps a centred rectangle onto itself, so only the remainder by 180 counts. fmod
  // keeps the sign, so -30 becomes 150 here.
  if (f < 0) f += 180;
  // A turn just below 0 rounds up to a whole half turn: no turn at all.
  if (f >= 180) f = 0;
  // 100 x 40 at 120 degrees is the same shape as 40 x 100 at 30, and the second form is the one
  // kept. Width and height may therefore differ from the arguments a caller passed.
  if (f >= 90) {
    std::swap(m_nWidth, m_nHeight);
    f -= 90;
  }
  m_fAngle = f;
}

// m_pMacro must not be null here. For a macro the width and height are copies of its extent, and
// GetExtentWidth and GetExtentHeight return them without asking the macro, so this has to follow
// every change to the primitives.
void CDCode::SizeFromMacro() {
  m_nWidth = m_pMacro->GetExtentWidth();
  m_nHeight = m_pMacro->GetExtentHeight();
}

LONG CDCode::GetExtentWidth() const {
  if (m_fAngle != 0 && (m_nKind == KIND_RECT || m_nKind == KIND_ROUNDRECT)) {
    const double a = ExtentRadians(m_fAngle);
    // For a rounded rectangle the box spanned by the corner centres is turned, and the corner
    // diameter, the same in every direction, is added afterwards. An oblong of 100 x 40 at 30
    // degrees has a core of 60 x 0, giving 51.96 + 40 and a width of 92. A plain rectangle of that
    // size gives 20 + 86.6, so 107.
    const LONG c = m_nKind == KIND_ROUNDRECT ? m_nExtra : 0;
    const double h = static_cast<double>(m_nHeight) - c, w = static_cast<double>(m_nWidth) - c;
    return TruncTo<LONG>(std::fabs(std::sin(a) * h) + std::fabs(std::cos(a) * w) + c + 0.5);
  }
  return m_nWidth;
}

LONG CDCode::GetExtentHeight() const {
  if (m_fAngle != 0 && (m_nKind == KIND_RECT || m_nKind == KIND_ROUNDRECT)) {
    const double a = ExtentRadians(m_fAngle);
    const LONG c = m_nKind == KIND_ROUNDRECT ? m_nExtra : 0;
    const double h = static_cast<double>(m_nHeight) - c, w = static_cast<double>(m_nWidth) - c;
    // The same sum as for the width with sine and cosine exchanged: the 100 x 40 oblong at 30
    // degrees gives 0 + 30 + 40 = 70. The added 0.5 turns the truncation into rounding to nearest.
    return TruncTo<LONG>(std::fabs(std::cos(a) * h) + std::fabs(std::sin(a) * w) + c + 0.5);
  }
  return m_nHeight;
}

void CDCode::GetShapeName(CString* pOut) const {
  UINT nId = IDS_SHAPE_UNKNOWN;
  switch (m_nKind) {
    case KIND_ROUND: nId = IDS_SHAPE_ROUND; break;
    case KIND_RECT: nId = IDS_SHAPE_RECT; break;
    case KIND_ROUNDRECT: nId = IsOblong() ? IDS_SHAPE_OBLONG : IDS_SHAPE_ROUNDRECT; break;
    case KIND_DONUT: nId = IDS_SHAPE_DONUT; break;
    case KIND_MACRO:
      if (m_pMacro) {
        *pOut = m_pMacro->GetName();
        return;
      }
      // A macro without a definition has no name to give and ends up with the word for an unknown
      // shape.
      break;
    default: break;
  }
  *pOut = ApertoryString(nId);
}

void CDCode::GetExtent(RECT* pOut) const {
  if (m_nKind == KIND_MACRO) {
    // A macro's extent need not be centred on the origin, so the macro supplies all four edges
    // itself. Without primitives the result is an empty rectangle at the origin.
    if (m_pMacro && m_pMacro->GetPrimitiveCount() > 0) m_pMacro->GetExtent(pOut);
    else *pOut = {0, 0, 0, 0};
    return;
  }
  // The shift drops the half unit of an odd size: a width of 5 gives edges at -2 and 2.
  const LONG w = GetExtentWidth() >> 1, h = GetExtentHeight() >> 1;
  *pOut = {-w, -h, w, h};
}

int CDCode::GetShape() const {
  switch (m_nKind) {
    case KIND_ROUND: return DCODE_ROUND;
    case KIND_RECT: return DCODE_RECT;
    // The stored kind covers both shapes, so callers that need to tell an oblong from another
    // rounded rectangle must use GetShape and not GetKind.
    case KIND_ROUNDRECT: return IsOblong() ? DCODE_OBLONG : DCODE_ROUNDRECT;
    case KIND_DONUT: return DCODE_DONUT;
    case KIND_MACRO: return DCODE_MACRO;
    default: return -1;
  }
}

LONG CDCode::GetExtra() const {
  return (m_nKind == KIND_ROUNDRECT || m_nKind == KIND_DONUT) ? m_nExtra : 0;
}

BOOL CDCode::IsSame(const CDCode* pOther, int nTolerance) const {
  if (pOther == nullptr) return FALSE;
  // The values are widened before the subtraction, so the difference of two extreme sizes can't
  // overflow.
  if (std::llabs(static_cast<long long>(m_nWidth) - pOther->m_nWidth) > nTolerance) return FALSE;
  if (std::llabs(static_cast<long long>(m_nHeight) - pOther->m_nHeight) > nTolerance) return FALSE;
  if (std::fabs(m_fAngle - pOther->m_fAngle) >= 0.0001f) return FALSE;
  if (m_nKind == KIND_MACRO) {
    if (!m_pMacro) return FALSE;
    // The raster comparison is handed the other aperture whatever its kind, so it comes before the
    // kind check. Comparing primitive by primitive needs two macros.
    if (nTolerance > 0 && m_pMacro->IsSameByRaster(pOther)) return TRUE;
    return pOther->m_nKind == KIND_MACRO && pOther->m_pMacro &&
           m_pMacro->IsSameAs(pOther->m_pMacro.get());
  }
  // The tolerance covers width and height only; the kind and the corner or inner diameter must
  // match exactly.
  return m_nKind == pOther->m_nKind && m_nExtra == pOther->m_nExtra;
}

// A rounded rectangle (oblong included) holds a point when the point, turned back by the
// angle, lies in the rectangle with its corners rounded by circles of the corner's diameter.
static bool InRoundRect(POINT p, LONG nWidth, LONG nHeight, LONG nCorner, float fAngle) {
  if (fAngle != 0) IMath::Rotate(&p, -static_cast<double>(fAngle));
  const double b = nWidth / 2.0, h = nHeight / 2.0, r = nCorner / 2.0;
  const double ax = std::fabs(static_cast<double>(p.x)), ay = std::fabs(static_cast<double>(p.y));
  if (ax > b || ay > h) return false;
  // These are the distances past the corner circle's centre. For 100 x 40 with corner 20 the
  // centre is at (40, 10): the point (48, 18) gives 8 and 8, and 128 > 100 puts it outside, while
  // (46, 16) gives 6 and 6, and 72 puts it inside.
  const double dx = ax - (b - r), dy = ay - (h - r);
  // Level with a straight part of the edge, the box test above has already settled the matter;
  // only the corner squares need the circle.
  if (dx <= 0 || dy <= 0) return true;
  return dx * dx + dy * dy <= r * r;
}

int CDCode::HitTest(const POINT* pPoint) const {
  RECT r;
  GetExtent(&r);
  // The bounding box rejects most distant points cheaply. Its right and bottom edges don't belong
  // to it, so a point exactly on them misses even where the shape test below would accept it.
  if (pPoint->x < r.left || pPoint->x >= r.right || pPoint->y < r.top || pPoint->y >= r.bottom)
    return -1;
  const POINT origin{0, 0};
  bool bInside = false;
  switch (m_nKind) {
    case KIND_ROUND: bInside = IMath::CalDisp(pPoint, &origin) <= m_nWidth / 2; break;
    case KIND_RECT: {
      // An unturned rectangle fills its bounding box, so passing the test above is enough.
      if (m_fAngle == 0) return 0;
      POINT p = *pPoint;
      // Turning the point back by the aperture's angle lets it be compared with the unturned
      // sides.
      IMath::Rotate(&p, -static_cast<double>(m_fAngle));
      const LONG w = m_nWidth / 2, h = m_nHeight / 2;
      bInside = p.x >= -w && p.x < w && p.y >= -h && p.y < h;
      break;
    }
    case KIND_ROUNDRECT:
      bInside = InRoundRect(*pPoint, m_nWidth, m_nHeight, m_nExtra, m_fAngle);
      break;
    case KIND_DONUT: {
      const LONG d = IMath::CalDisp(pPoint, &origin);
      bInside = m_nWidth / 2 >= d && d >= m_nExtra / 2;
      break;
    }
    // The macro's own answer is passed on unchanged.
    case KIND_MACRO: return m_pMacro ? m_pMacro->HitTest(pPoint) : -1;
    default: break;
  }
  return bInside ? 0 : -1;
}

BOOL CDCode::SetRound(LONG nDiameter) {
  // Arguments are checked before anything is discarded, so a refused call leaves the aperture, its
  // macro included, as it was. The other setters with a size check keep the same order.
  if (nDiameter < 0) return FALSE;
  DiscardMacro();
  m_nWidth = m_nHeight = nDiameter;
  m_nKind = KIND_ROUND;
  m_nExtra = 0;
  m_fAngle = 0;
  return TRUE;
}

BOOL CDCode::SetRect(LONG nWidth, LONG nHeight, float fAngle) {
  if (IsNegative({nWidth, nHeight})) return FALSE;
  DiscardMacro();
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nKind = KIND_RECT;
  m_nExtra = 0;
  m_fAngle = fAngle;
  // The stored sides may be swapped by this: 100 x 40 at 90 degrees is kept as 40 x 100 at 0.
  NormaliseAngle();
  return TRUE;
}

BOOL CDCode::SetDonut(LONG nOuter, LONG nInner) {
  // Equal diameters are refused because no ring would remain. An inner diameter of 0 is accepted,
  // and NormaliseKind then stores the shape as round.
  if (nOuter <= nInner || nInner < 0) return FALSE;
  DiscardMacro();
  m_nWidth = m_nHeight = nOuter;
  m_nExtra = nInner;
  m_nKind = KIND_DONUT;
  m_fAngle = 0;
  NormaliseKind();
  return TRUE;
}

BOOL CDCode::SetOblong(LONG nWidth, LONG nHeight, float fAngle) {
  // A negative side makes the corner negative as well, and SetRoundRect refuses both. Equal sides
  // end up as a circle.
  return SetRoundRect(nWidth, nHeight, std::min(nWidth, nHeight), fAngle);
}

BOOL CDCode::SetRoundRect(LONG nWidth, LONG nHeight, LONG nCorner, float fAngle) {
  if (IsNegative({nWidth, nHeight, nCorner})) return FALSE;
  DiscardMacro();
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nKind = KIND_ROUNDRECT;
  m_nExtra = nCorner;
  m_fAngle = fAngle;
  NormaliseKind();
  NormaliseAngle();
  return TRUE;
}

BOOL CDCode::SetMacro(LPCSTR pszName) {
  // The new macro is built before the assignment destroys the old one, so a name pointing into the
  // old definition can still be read. A null name becomes the empty string.
  m_pMacro = std::make_unique<CDCodeMacro>(pszName != nullptr ? pszName : "");
  m_nWidth = m_nHeight = 0;
  m_nKind = KIND_MACRO;
  m_nExtra = 0;
  return TRUE;
}

// Each MacroAdd method goes through here, which puts the kind check and the size update in one
// place. The callable receives the macro and returns the new index, and the sizes are refreshed
// whatever it returns.
template <class F>
int CDCode::AddToMacro(F add) {
  if (m_nKind != KIND_MACRO || !m_pMacro) return -1;
  const int n = add(*m_pMacro);
  SizeFromMacro();
  return n;
}

int CDCode::MacroAddCircle(const POINT* pPos, LONG nDiameter, int nExposure) {
  // The lambda may capture the parameters by reference because AddToMacro calls it before
  // returning and doesn't keep it.
  return AddToMacro([&](CDCodeMacro& m) { return m.AddCircle(pPos, nDiameter, nExposure); });
}

int CDCode::MacroAddRect(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                         int nExposure) {
  return AddToMacro(
      [&](CDCodeMacro& m) { return m.AddRect(pPos, nWidth, nHeight, fAngle, nExposure); });
}

int CDCode::MacroAddRoundRect(const POINT* pPos, LONG nWidth, LONG nHeight, LONG nCorner,
                              float fAngle, int nExposure) {
  return AddToMacro([&](CDCodeMacro& m) {
    return m.AddRoundRect(pPos, nWidth, nHeight, nCorner, fAngle, nExposure);
  });
}

int CDCode::MacroAddOblong(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                           int nExposure) {
  return AddToMacro(
      [&](CDCodeMacro& m) { return m.AddOblong(pPos, nWidth, nHeight, fAngle, nExposure); });
}

int CDCode::MacroAddPolygon(const POINT* pPoints, int nCount, int nExposure) {
  return AddToMacro([&](CDCodeMacro& m) { return m.AddPolygon(pPoints, nCount, nExposure); });
}

int CDCode::MacroAddMoire(const POINT* pPos, LONG nDiameter, LONG nRingThickness, LONG nGap,
                          int nMaxRings, LONG nCrosshairLength, LONG nCrosshairThickness,
                          float fAngle, int nExposure) {
  return AddToMacro([&](CDCodeMacro& m) {
    return m.AddMoire(pPos, nDiameter, nRingThickness, nGap, nMaxRings, nCrosshairLength,
                      nCrosshairThickness, fAngle, nExposure);
  });
}

int CDCode::MacroAddThermal(const POINT* pPos, LONG nOuter, LONG nInner, LONG nGap, float fAngle,
                            int nExposure) {
  return AddToMacro(
      [&](CDCodeMacro& m) { return m.AddThermal(pPos, nOuter, nInner, nGap, fAngle, nExposure); });
}

int CDCode::MacroAddLine(const POINT* pFrom, const POINT* pTo, LONG nWidth, int nExposure) {
  return AddToMacro([&](CDCodeMacro& m) { return m.AddLine(pFrom, pTo, nWidth, nExposure); });
}

int CDCode::MacroAddArc(const POINT* pCentre, float fStart, float fSweep, LONG nRadius,
                        LONG nWidth, int nExposure) {
  return AddToMacro([&](CDCodeMacro& m) {
    return m.AddArc(pCentre, fStart, fSweep, nRadius, nWidth, nExposure);
  });
}

int CDCode::MacroAddArc3(const POINT* pCentre, const POINT* pStart, const POINT* pEnd,
                         LONG nWidth, int nExposure) {
  return AddToMacro(
      [&](CDCodeMacro& m) { return m.AddArc3(pCentre, pStart, pEnd, nWidth, nExposure); });
}

int CDCode::MacroAddDCode(const POINT* pPos, const CDCode* pSource, int nExposure) {
  // An aperture can't be added to itself, since its macro would then be read while it grows.
  if (pSource == nullptr || pSource == this) return -1;
  return AddToMacro([&](CDCodeMacro& m) {
    const LONG w = pSource->m_nWidth, h = pSource->m_nHeight, c = pSource->m_nExtra;
    const float a = pSource->m_fAngle;
    switch (pSource->GetShape()) {
      case DCODE_ROUND: return m.AddCircle(pPos, w, nExposure);
      case DCODE_RECT: return m.AddRect(pPos, w, h, a, nExposure);
      case DCODE_ROUNDRECT: return m.AddRoundRect(pPos, w, h, c, a, nExposure);
      case DCODE_OBLONG: return m.AddOblong(pPos, w, h, a, nExposure);
      // The ring becomes a full arc along its middle line. Outer 100 and inner 60 give radius 160
      // / 4 = 40 and stroke width 40 / 2 = 20, which covers radii from 30 to 50.
      case DCODE_DONUT: return m.AddArc(pPos, 0, 360, (w + c) >> 2, (w - c) >> 1, nExposure);
      case DCODE_MACRO: return m.AddMacro(pPos, pSource->m_pMacro.get(), nExposure);
      default: return -1;
    }
  });
}

BOOL CDCode::HasPrimitives() const {
  return m_nKind == KIND_MACRO && m_pMacro && m_pMacro->GetPrimitiveCount() > 0;
}

BOOL CDCode::Rotate(float fAngle) {
  // A turn read from a file may be any float: whole turns are dropped, and one that is not a
  // number turns nothing, so that no angle the aperture keeps leaves a circle's range.
  fAngle = std::isfinite(fAngle) ? std::fmod(fAngle, 360.0f) : 0.0f;
  if (m_nKind == KIND_RECT || m_nKind == KIND_ROUNDRECT) {
    // The stored angle is below 90 and the turn lies strictly between -360 and 360, so one
    // correction is enough. 100 x 40 at 30 degrees turned by 80 reaches 110, which NormaliseAngle
    // stores as 40 x 100 at 20.
    m_fAngle += fAngle;
    if (m_fAngle >= 360) m_fAngle -= 360;
    else if (m_fAngle < 0) m_fAngle += 360;
    NormaliseAngle();
  } else if (m_nKind == KIND_MACRO && m_pMacro) {
    // A macro's primitives are turned in place and m_fAngle is left alone. Round shapes and donuts
    // look the same at any angle, so the call succeeds without touching them.
    m_pMacro->Rotate(fAngle);
    SizeFromMacro();
  }
  return TRUE;
}

BOOL CDCode::Mirror(BOOL bMirrorX, BOOL bMirrorY) {
  // A centred rectangle at angle 0 is its own mirror image, so only a turned one changes.
  if ((m_nKind == KIND_RECT || m_nKind == KIND_ROUNDRECT) && m_fAngle != 0) {
    m_fAngle = MirrorAngle(m_fAngle, bMirrorX, bMirrorY);
    NormaliseAngle();
  } else if (m_nKind == KIND_MACRO && m_pMacro) {
    m_pMacro->Mirror(bMirrorX, bMirrorY);
    SizeFromMacro();
  }
  return TRUE;
}

BOOL CDCode::Offset(const POINT* pDelta) {
  // The other kinds are centred on the origin by definition and have no position to move.
  if (m_nKind != KIND_MACRO || !m_pMacro) return FALSE;
  m_pMacro->Offset(pDelta);
  SizeFromMacro();
  return TRUE;
}

void CDCode::CopyFrom(const CDCode* pSource) {
  // The self check is needed because DiscardMacro would destroy the very definition about to be
  // copied.
  if (pSource == nullptr || pSource == this) return;
  DiscardMacro();
  m_nWidth = pSource->m_nWidth;
  m_nHeight = pSource->m_nHeight;
  m_nKind = pSource->m_nKind;
  m_fAngle = pSource->m_fAngle;
  // The flag is carried over here, although Serialize leaves it out of the record.
  m_byFlag = pSource->m_byFlag;
  m_nExtra = 0;
  if (pSource->m_nKind == KIND_MACRO && pSource->m_pMacro) {
    // The copy gets a macro object of its own, so later changes to either aperture don't reach the
    // other.
    m_pMacro = std::make_unique<CDCodeMacro>();
    m_pMacro->CopyFrom(pSource->m_pMacro.get());
  } else {
    m_nExtra = pSource->m_nExtra;
  }
}

BOOL CDCode::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    if (m_nKind == KIND_MACRO && !m_pMacro) return FALSE;
    ar << m_nWidth << m_nHeight << m_nKind << m_fAngle;
    if (m_nKind == KIND_MACRO) return m_pMacro->Serialize(ar);
    ar << m_nExtra;
    return TRUE;
  }
  // The record is read into locals, and the members are set only after the checks, so a failed
  // load leaves the aperture unchanged even though the archive has moved on.
  LONG nWidth = 0, nHeight = 0, nExtra = 0;
  int nKind = 0;
  float fAngle = 0;
  ar >> nWidth >> nHeight >> nKind >> fAngle;
  if (nWidth < 0 || nHeight < 0) return FALSE;
  fAngle = LoadedAngle(fAngle);
  if (nKind == KIND_MACRO) {
    auto pMacro = std::make_unique<CDCodeMacro>();
    if (!pMacro->Serialize(ar)) return FALSE;
    m_pMacro = std::move(pMacro);
    m_nKind = KIND_MACRO;
    m_fAngle = fAngle;
    m_nExtra = 0;
    // The sizes stored in a macro record are checked for sign but not kept; the macro that was
    // read determines them anew.
    SizeFromMacro();
    return TRUE;
  }
  if (nKind != KIND_ROUND && nKind != KIND_RECT && nKind != KIND_ROUNDRECT && nKind != KIND_DONUT)
    return FALSE;
  ar >> nExtra;
  // The donut rule matches SetDonut. A corner that is too large for a rounded rectangle isn't an
  // error, as NormaliseKind clamps it.
  if (nExtra < 0 || (nKind == KIND_DONUT && nExtra >= nWidth)) return FALSE;
  DiscardMacro();
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nKind = nKind;
  m_fAngle = fAngle;
  m_nExtra = nExtra;
  // The kind must be settled before the angle. A record marked round with unequal sides at 30
  // degrees turns into a rounded rectangle and keeps its angle, whereas NormaliseAngle run first
  // would have cleared it.
  NormaliseKind();
  NormaliseAngle();
  return TRUE;
}

// A rectangle as one square-ended stroke of its shorter side along its longer one.
void CDCode::RectToLines(IDCodeToLineInfo* pSink, LONG nWidth, LONG nHeight) const {
  const LONG m = std::min(nWidth, nHeight);
  // The stroke stops half its width short of each end, because the square caps supply the rest.
  // 100 x 40 runs from -30 to 30 with width 40, and the caps reach -50 and 50. A square gives a
  // stroke of zero length.
  POINT v{(nWidth - m) / 2, (nHeight - m) / 2};
  if (m_fAngle != 0) IMath::Rotate(&v, static_cast<double>(m_fAngle));
  POINT from{-v.x, -v.y};
  pSink->AddLine(&from, &v, m, 0);
}

BOOL CDCode::ToLines(IDCodeToLineInfo* pSink) const {
  // The end points are taken by value, so turning them doesn't alter what the caller passed.
  auto roundLine = [&](POINT a, POINT b, LONG nWidth) {
    if (m_fAngle != 0) {
      IMath::Rotate(&a, static_cast<double>(m_fAngle));
      IMath::Rotate(&b, static_cast<double>(m_fAngle));
    }
    pSink->AddLine(&a, &b, nWidth, 1);
  };
  switch (m_nKind) {
    case KIND_ROUND: {
      POINT a{0, 0}, b{0, 0};
      pSink->AddLine(&a, &b, m_nWidth, 1);
      return TRUE;
    }
    case KIND_RECT: RectToLines(pSink, m_nWidth, m_nHeight); return TRUE;
    case KIND_ROUNDRECT: {
      const LONG c = m_nExtra, cx = (m_nWidth - c) >> 1, cy = (m_nHeight - c) >> 1;
      // With corner centres apart in both directions, two crossed rectangles cover everything but
      // the corners, and two round-ended strokes fill those. 100 x 60 with corner 20 gives
      // rectangles of 100 x 40 and 80 x 60 and strokes at y = -20 and 20 from x = -40 to 40.
      if (cx != 0 && cy != 0) {
        RectToLines(pSink, m_nWidth, m_nHeight - c);
        RectToLines(pSink, m_nWidth - c, m_nHeight);
        roundLine({-cx, -cy}, {cx, -cy}, c);
        roundLine({-cx, cy}, {cx, cy}, c);
      } else {
        // With one offset at 0 the shape is a single round-ended stroke: the 100 x 40 oblong runs
        // from (-30, 0) to (30, 0) with width 40.
        roundLine({-cx, -cy}, {cx, cy}, c);
      }
      return TRUE;
    }
    case KIND_DONUT: {
      POINT centre{0, 0};
      pSink->AddArc(&centre, (m_nWidth + m_nExtra) / 4, 0, 360, (m_nWidth - m_nExtra) / 2);
      return TRUE;
    }
    case KIND_MACRO: return m_pMacro ? m_pMacro->ToLines(pSink) : FALSE;
    default: return FALSE;
  }
}

BOOL CDCode::Inflate(LONG nDelta) {
  // The sums are formed in 64 bits, so the tests for a vanishing size can't be misled by overflow.
  // The delta applies to the whole side, which moves each edge by half of it.
  const long long w = static_cast<long long>(m_nWidth) + nDelta;
  const long long h = static_cast<long long>(m_nHeight) + nDelta;
  switch (m_nKind) {
    case KIND_ROUND:
      if (w <= 0) return FALSE;
      m_nWidth = m_nHeight = static_cast<LONG>(w);
      return TRUE;
    case KIND_RECT:
    case KIND_ROUNDRECT: {
      if (w <= 0 || h <= 0) return FALSE;
      if (m_nKind == KIND_ROUNDRECT) {
        const bool bByWidth = m_nWidth < m_nHeight;
        const double fSide = bByWidth ? m_nWidth : m_nHeight;
        // The corner keeps its ratio to the shorter side: 100 x 40 with corner 20 grown by 10 gets
        // corner 20 / 40 * 50 = 25. An oblong, with ratio 1, therefore stays an oblong. This must
        // run before the sides are overwritten below.
        if (fSide > 0) m_nExtra = IMath::Long(m_nExtra / fSide * static_cast<double>(bByWidth ? w : h));
      }
      m_nWidth = static_cast<LONG>(w);
      m_nHeight = static_cast<LONG>(h);
      return TRUE;
    }
    case KIND_DONUT:
      if (w <= 0) return FALSE;
      // The hole grows in proportion to the outer diameter: 100 and 60 grown by 10 become 110 and
      // 66. The old width is still needed here, so it is replaced only afterwards.
      m_nExtra = IMath::Long(static_cast<double>(m_nExtra) / m_nWidth * static_cast<double>(w));
      m_nWidth = m_nHeight = static_cast<LONG>(w);
      return TRUE;
    case KIND_MACRO:
      if (!m_pMacro || !m_pMacro->Scale(nDelta)) return FALSE;
      SizeFromMacro();
      return TRUE;
    default: return FALSE;
  }
}

void CDCode::GetRs274xText(int nDCode, int nRotation, int nUnit, int* pMacroCounter,
                           CString* pOut) const {
  pOut->Empty();
  const double fDiv = nUnit == 1 ? UNITS_PER_MM : UNITS_PER_INCH;
  if (m_nKind == KIND_MACRO) {
    if (m_pMacro) m_pMacro->WriteRs274x(nDCode, nRotation, fDiv, pOut);
    return;
  }
  const int nTurn = nRotation + static_cast<int>(m_fAngle);
  const int R = NormaliseDegrees(nTurn);
  const double w = m_nWidth / fDiv, h = m_nHeight / fDiv;
  // The standard R and O apertures take no angle, so a quarter turn is written by exchanging the
  // two sides.
  const bool bAcross = R == 90 || R == 270;
  switch (m_nKind) {
    // The doubled percent signs print as single ones: a 1.5 mm circle as D10 in millimetres gives
    // "%ADD10C, 1.500000*%".
    case KIND_ROUND: pOut->Format("%%ADD%dC, %.6f*%%\n", nDCode, w); return;
    case KIND_DONUT:
      // The second parameter of the standard circle is its hole diameter, which makes it a donut.
      pOut->Format("%%ADD%dC, %.6fX%.6f*%%\n", nDCode, w, m_nExtra / fDiv);
      return;
    case KIND_RECT:
      if (R % 90 == 0) {
        pOut->Format("%%ADD%dR, %.6fX%.6f*%%\n", nDCode, bAcross ? h : w, bAcross ? w : h);
        return;
      }
      break;
    case KIND_ROUNDRECT:
      if (IsOblong() && R % 90 == 0) {
        pOut->Format("%%ADD%dO, %.6fX%.6f*%%\n", nDCode, bAcross ? h : w, bAcross ? w : h);
        return;
      }
      break;
    default: return;
  }
  int nCounter = 0;
  // A caller that writes several apertures should pass one shared counter, which moves on with
  // each macro and keeps the names distinct. Without it the name is M_0 on every call.
  int& rCounter = pMacroCounter != nullptr ? *pMacroCounter : nCounter;
  CString sName;
  sName.Format("M_%d", rCounter++);
  CDCodeMacro macro(sName);
  const POINT centre{0, 0};
  const float fTurn = static_cast<float>(nTurn);
  if (m_nKind == KIND_RECT) macro.AddRect(&centre, m_nWidth, m_nHeight, fTurn, 1);
  else if (IsOblong()) macro.AddOblong(&centre, m_nWidth, m_nHeight, fTurn, 1);
  else macro.AddRoundRect(&centre, m_nWidth, m_nHeight, m_nExtra, fTurn, 1);
  // The rotation passed is 0 because fTurn already turned the primitive by the caller's rotation
  // and the aperture's own angle.
  macro.WriteRs274x(nDCode, 0, fDiv, pOut);
}

CString CDCode::SizeText(LONG nValue, int nUnit) {
  double fScale = 1;
  switch (nUnit) {
    case 0: fScale = UNITS_PER_INCH; break;
    case 1: fScale = UNITS_PER_MM; break;
    case 2: fScale = 100; break;
    default: break;
  }
  CString sFormat, sText;
  // The first Format builds the pattern for the second: "%2.1f" for unit 2 and "%2.3f" otherwise.
  // A value of 1250 in unit 2 is divided by 100 and written as "12.5".
  sFormat.Format("%%2.%df", nUnit == 2 ? 1 : 3);
  sText.Format(sFormat, nValue / fScale);
  return sText;
}

void CDCode::GetSymbolName(int nUnit, CString* pOut) const {
  // The angle appears in the name as whole degrees and only when it isn't 0: in unit 2, an oblong
  // of 10000 x 4000 at 30 degrees is "oval100.0x40.0xa30".
  const int A = static_cast<int>(m_fAngle);
  const CString w = SizeText(m_nWidth, nUnit), h = SizeText(m_nHeight, nUnit);
  switch (m_nKind) {
    case KIND_ROUND: pOut->Format("r%s", w); return;
    case KIND_RECT:
      if (m_fAngle != 0) pOut->Format("rect%sx%sxa%d", w, h, A);
      else pOut->Format("rect%sx%s", w, h);
      return;
    case KIND_ROUNDRECT:
      if (IsOblong()) {
        if (m_fAngle != 0) pOut->Format("oval%sx%sxa%d", w, h, A);
        else pOut->Format("oval%sx%s", w, h);
      } else {
        const CString c = SizeText(m_nExtra, nUnit);
        if (m_fAngle != 0) pOut->Format("rect%sx%sxr%sxa%d", w, h, c, A);
        else pOut->Format("rect%sx%sxr%s", w, h, c);
      }
      return;
    case KIND_DONUT: pOut->Format("donut%sx%s", w, SizeText(m_nExtra, nUnit)); return;
    case KIND_MACRO:
      if (m_pMacro) {
        *pOut = m_pMacro->GetName();
        return;
      }
      break;
    default: break;
  }
  *pOut = ApertoryString(IDS_SHAPE_UNKNOWN);
}

void CDCode::SetMacroName(LPCSTR pszName) {
  if (m_nKind == KIND_MACRO && m_pMacro) m_pMacro->SetName(pszName);
}

int CDCode::DrawingAngle(int nAngle, BOOL bMirrorX, BOOL bMirrorY) const {
  int a = nAngle + static_cast<int>(m_fAngle);
  if (a > 359) a -= 360;
  // Mirroring acts on the combined angle, after the turn. At 30 degrees the X mirror gives 150,
  // and both mirrors give 210, which is 30 plus a half turn. The last line brings negative results
  // back into range.
  if (bMirrorX) a = 180 - a;
  if (bMirrorY) a = 360 - a;
  return NormaliseDegrees(a);
}

void CDCode::Draw(CDC* pDC, const POINT* pCentre, const DCodeDrawContext* pContext, int nAngle,
                  BOOL bMirrorX, BOOL bMirrorY) const {
  if (pDC == nullptr || pCentre == nullptr || pContext == nullptr || pContext->pZoom == nullptr)
    return;
  if (m_nKind == KIND_MACRO) {
    if (m_pMacro) m_pMacro->Draw(pDC, pCentre, pContext, nAngle, bMirrorX, bMirrorY);
    return;
  }
  const int a = DrawingAngle(nAngle, bMirrorX, bMirrorY);
  // This is the box of the unturned shape, built from the stored sides and not from the extent;
  // the angle travels separately to the drawing methods.
  CRect box(SatSub(pCentre->x, m_nWidth / 2), SatSub(pCentre->y, m_nHeight / 2), SatAdd(pCentre->x, m_nWidth / 2),
            SatAdd(pCentre->y, m_nHeight / 2));
  pContext->pZoom->LPtoDP(&box);
  // This has to be tested before the box is enlarged below, because an empty box would then
  // measure one pixel.
  if (box.Width() == 0 || box.Height() == 0) {
    DrawDegenerate(pDC, box, a, pContext);
    return;
  }
  // GDI leaves the right and bottom edges out of the shapes it draws in a box, so the box is
  // extended by a pixel to reach them.
  box.right += 1;
  box.bottom += 1;
  switch (m_nKind) {
    case KIND_ROUND: pDC->Ellipse(&box); break;
    case KIND_RECT: DrawRect(pDC, box, a, pContext); break;
    case KIND_ROUNDRECT: DrawRoundRect(pDC, box, a, pContext); break;
    case KIND_DONUT: DrawDonut(pDC, box, pContext); break;
    default: break;
  }
}

void CDCode::DrawRect(CDC* pDC, const RECT& box, int nAngle,
                      const DCodeDrawContext* pContext) const {
  // Right-angle turns can use the axis-parallel Rectangle call; other angles need the four turned
  // corners as a polygon.
  if (nAngle % 90 == 0) {
    const CRect r = IsQuarterTurn(nAngle) ? QuarterTurned(box) : CRect(box);
    pDC->Rectangle(&r);
    return;
  }
  const std::vector<POINT> corners = CScreenShape::TurnedBox(
      (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0, box.right - box.left,
      box.bottom - box.top, CScreenShape::PixelAngle(nAngle, pContext->pZoom));
  pDC->Polygon(corners.data(), static_cast<int>(corners.size()));
}

// At a free angle a rounded rectangle is filled by the rectangle between its long sides'
// corner centres and two round-ended strokes as wide as the corner along those sides; an oblong
// is one round-ended stroke. The outline is the sides joined by the corner circles.
void CDCode::DrawRoundRect(CDC* pDC, const RECT& box, int nAngle,
                           const DCodeDrawContext* pContext) const {
  IZoom* pZoom = pContext->pZoom;
  const LONG c = pZoom->LPtoDP(m_nExtra);
  if (nAngle % 90 == 0) {
    const CRect r = IsQuarterTurn(nAngle) ? QuarterTurned(box) : CRect(box);
    pDC->RoundRect(&r, CPoint(c, c));
    return;
  }
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const double w = box.right - box.left, h = box.bottom - box.top;
  const double fPixelAngle = CScreenShape::PixelAngle(nAngle, pZoom);
  // An oblong takes its corner from the pixel box, since the separately converted diameter could
  // differ from the shorter side by rounding. For other shapes the converted corner is limited to
  // that side.
  const double fCorner = IsOblong() ? std::min(w, h) : std::min<double>(c, std::min(w, h));
  if (!pContext->bOutlineOnly) {
    // The pens and the brush are declared ahead of the scopes that select them, so they are
    // destroyed after those scopes end.
    CPen stroke(PS_SOLID, static_cast<int>(fCorner), pContext->crColor);
    CPen thin(PS_SOLID, 1, pContext->crColor);
    CBrush brush(pContext->crColor);
    // The strokes run along the long sides, between the corner centres.
    const bool bWide = w >= h;
    const double ex = (w - fCorner) / 2, ey = (h - fCorner) / 2;
    if (!IsOblong()) {
      CDrawScope scope(pDC, &thin, &brush);
      // For 100 x 60 pixels with corner 20 the middle is 100 x 40, and the strokes of width 20 run
      // at y = -20 and 20 from x = -40 to 40, filling the rest up to the rounded corners.
      const std::vector<POINT> middle = bWide
          ? CScreenShape::TurnedBox(cx, cy, w, h - fCorner, fPixelAngle)
          : CScreenShape::TurnedBox(cx, cy, w - fCorner, h, fPixelAngle);
      pDC->Polygon(middle.data(), static_cast<int>(middle.size()));
    }
    CDrawScope scope(pDC, &stroke, nullptr);
    const double fSide = IsOblong() ? 0 : (bWide ? ey : ex);
    // An oblong starts at 1 and passes once, with an offset of 0; other shapes pass twice, for the
    // sides at -1 and 1.
    for (int nSide = IsOblong() ? 1 : -1; nSide <= 1; nSide += 2) {
      const POINT from = bWide ? CScreenShape::Turn(-ex, nSide * fSide, fPixelAngle)
                               : CScreenShape::Turn(nSide * fSide, -ey, fPixelAngle);
      const POINT to = bWide ? CScreenShape::Turn(ex, nSide * fSide, fPixelAngle)
                             : CScreenShape::Turn(nSide * fSide, ey, fPixelAngle);
      pDC->MoveTo(IMath::Long(cx) + from.x, IMath::Long(cy) + from.y);
      pDC->LineTo(IMath::Long(cx) + to.x, IMath::Long(cy) + to.y);
    }
  }
  CScreenShape::DrawClosed(pDC, CScreenShape::RoundRectOutline(cx, cy, w, h, fCorner, fPixelAngle));
}

void CDCode::DrawDonut(CDC* pDC, const RECT& box, const DCodeDrawContext* pContext) const {
  const LONG d = pContext->pZoom->LPtoDP((m_nWidth - m_nExtra) / 2);
  CRect ring(box);
  // A pen paints half its width on each side of the curve, so the ellipse is moved in by that
  // half. A box of 100 pixels with d = 20 shrinks to 80, and the stroke covers diameters from 60
  // to 100.
  ring.DeflateRect(d / 2, d / 2);
  if (pContext->bOutlineOnly) {
    pDC->Ellipse(&ring);
    return;
  }
  CPen pen(PS_SOLID, d, pContext->crColor);
  // The null brush keeps the hole open; a filled ellipse would paint over it.
  CDrawScope scope(pDC, &pen, CDrawScope::NullBrush());
  pDC->Ellipse(&ring);
}
