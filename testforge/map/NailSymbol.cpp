// The nail symbols of the pin map: the seventeen outline figures, the choice and size of a
// nail's figure from its probe type or its map point, the concentric fill, and the drill
// patterns of probe types drawn hole by hole.
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IUnit.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/PhysicLayerEditor.h>
#include <testforge/OutputMap.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "map/MapLayerSet.h"

namespace {

// The angles of the figures, with pi taken as 3.1415926535.
constexpr double kAngle30 = IMath::PI / 6;
constexpr double kAngle22_5 = IMath::PI / 8;
constexpr double kAngle45 = IMath::PI / 4;
constexpr double kRingStep = IMath::PI / 60;
// Smallest spacing of the concentric fill copies. It also keeps the step above zero when the line
// width is 0 or 1.
constexpr LONG kMinFillStep = 500;
// Copies of a filled figure: a nail is far smaller, so only sizes read from a damaged probe
// database reach this, which would otherwise add millions of figures.
constexpr int kMaxFillCopies = 4096;
// Highest figure number that Figure knows. DrawNailSymbol drops numbers beyond it, so a new case
// in the switch needs this raised too.
constexpr int kLastShape = 16;

// The offsets are 64 bits wide, so the sums are formed without overflow and only then brought back
// to LONG.
POINT At(const POINT& c, int64_t dx, int64_t dy) {
  return {SatLong(c.x + dx), SatLong(c.y + dy)};
}

LONG Trunc(double x) {
  return TruncTo<LONG>(x);
}

// Draws into the editor, carrying every point into the unit when there is one.
class CSymbolPen {
public:
  // A null unit leaves the points as they stand. DrawNailSymbol relies on this once it has
  // transformed the centre itself.
  CSymbolPen(CPhysicLayerEditor* pEditor, IUnit* pUnit, LONG nWidth)
      : m_pEditor(pEditor), m_pUnit(pUnit), m_nWidth(nWidth) {}

  // The point comes in by value, so the transform works on a copy and the caller's corners stay in
  // pattern coordinates.
  POINT Carry(POINT p) const {
    if (m_pUnit != nullptr) m_pUnit->TransformPoint(&p);
    return p;
  }
  void Line(const POINT& a, const POINT& b) const { m_pEditor->AddLine(Carry(a), Carry(b), m_nWidth, 1, -1); }
  void Circle(const POINT& c, LONG r) const { m_pEditor->AddCircle(Carry(c), r, m_nWidth); }
  // The unit adjusts the start and sweep together with the centre; the radius passes unchanged.
  void Arc(const POINT& c, LONG r, float fStart, float fSweep) const {
    if (m_pUnit != nullptr) m_pUnit->TransformAngle(&fStart, &fSweep);
    m_pEditor->AddArc(Carry(c), r, fStart, fSweep, m_nWidth, -1);
  }
  // The two distances are half lengths measured from the centre, so each stroke is twice as long
  // as its argument.
  void Cross(const POINT& c, int64_t dx, int64_t dy) const {
    Line(At(c, -dx, 0), At(c, dx, 0));
    Line(At(c, 0, -dy), At(c, 0, dy));
  }
  void Ring(const POINT* pPoints, int nCount) const {
    // Room for the octagon, the figure with the most corners here; a larger count would write past
    // the end.
    POINT carried[8];
    for (int i = 0; i < nCount; ++i) carried[i] = Carry(pPoints[i]);
    m_pEditor->AddPolyLine(carried, nCount, m_nWidth);
  }

private:
  CPhysicLayerEditor* m_pEditor;
  IUnit* m_pUnit;
  LONG m_nWidth;
};

// Half the side of a square whose corners lie on the circle of radius r: r = 1000 gives 707, and a
// corner at (707, 707) is 1000 from the centre.
LONG HalfSquare(LONG r) {
  return Trunc(std::sqrt(2.0) * 0.5 * r);
}

void Square(const CSymbolPen& pen, const POINT& c, LONG r) {
  const LONG h = HalfSquare(r);
  const POINT p[4] = {At(c, h, h), At(c, -h, h), At(c, -h, -h), At(c, h, -h)};
  pen.Ring(p, 4);
}

// Distance from the centre to the flat upper and lower sides of the hexagon: r = 1000 gives 866.
// Figure 9 also uses it as the vertical reach of its cross.
LONG HexA(LONG r) {
  return Trunc(std::cos(kAngle30) * r);
}

void Hexagon(const CSymbolPen& pen, const POINT& c, LONG r) {
  const LONG a = HexA(r);
  const LONG b = Trunc(std::sin(kAngle30) * r);
  const POINT p[6] = {At(c, r, 0), At(c, b, -a), At(c, -b, -a), At(c, -r, 0), At(c, -b, a), At(c, b, a)};
  pen.Ring(p, 6);
}

void Diamond(const CSymbolPen& pen, const POINT& c, LONG r) {
  const POINT p[4] = {At(c, 0, -r), At(c, -r, 0), At(c, 0, r), At(c, r, 0)};
  pen.Ring(p, 4);
}

// Distance from the centre to the four sides of the octagon that are parallel to an axis: r = 1000
// gives 923. Figure 11 ends its cross there.
LONG OctA(LONG r) {
  return Trunc(std::cos(kAngle22_5) * r);
}

void Octagon(const CSymbolPen& pen, const POINT& c, LONG r) {
  const LONG a = OctA(r);
  const LONG b = Trunc(std::sin(kAngle22_5) * r);
  const POINT p[8] = {At(c, a, b),   At(c, b, a),   At(c, -b, a), At(c, -a, b),
                      At(c, -a, -b), At(c, -b, -a), At(c, b, -a), At(c, a, -b)};
  pen.Ring(p, 8);
}

// All three corners lie r from the centre, so the centre is the centroid: the tip is at +r in y
// and the base about r / 2 on the other side. Adding 0.5 rounds the half width instead of cutting
// it.
void Triangle(const CSymbolPen& pen, const POINT& c, LONG r) {
  const LONG a = Trunc(std::cos(kAngle30) * r + 0.5);
  const LONG b = Trunc(std::sin(kAngle30) * r);
  const POINT p[3] = {At(c, a, -b), At(c, -a, -b), At(c, 0, r)};
  pen.Ring(p, 3);
}

// Three strokes through the centre, one horizontal and two diagonal. For r = 1000 the diagonals
// end at 707 in both directions, so their tips lie on the same circle as the horizontal ones.
void Asterisk(const CSymbolPen& pen, const POINT& c, LONG r) {
  const LONG d = Trunc(std::cos(kAngle45) * r + 0.5);
  pen.Line(At(c, -r, 0), At(c, r, 0));
  pen.Line(At(c, -d, -d), At(c, d, d));
  pen.Line(At(c, -d, d), At(c, d, -d));
}

// The flag bNoCross drops only the cross laid over a figure. It lets the fill repeat the outline
// without repeating the cross, and lets a Bak nail carry a smaller cross of its own. Figures 13,
// 14 and 15 keep their strokes either way, and figure 12 draws nothing with the flag set.
void Figure(const CSymbolPen& pen, const POINT& c, int nShape, LONG r, BOOL bNoCross) {
  switch (nShape) {
    case 0:
    case 16: pen.Circle(c, r); return;
    case 1: Square(pen, c, r); return;
    case 2: Triangle(pen, c, r); return;
    case 3: Hexagon(pen, c, r); return;
    case 4: Diamond(pen, c, r); return;
    case 5:
      pen.Circle(c, r);
      // The arms reach twice the circle's radius. The radius is widened before doubling, so a
      // large one cannot overflow.
      if (!bNoCross) pen.Cross(c, 2 * static_cast<int64_t>(r), 2 * static_cast<int64_t>(r));
      return;
    case 6: Octagon(pen, c, r); return;
    case 7:
      pen.Circle(c, r);
      if (!bNoCross) pen.Cross(c, r, r);
      return;
    case 8:
      Square(pen, c, r);
      if (!bNoCross) pen.Cross(c, HalfSquare(r), HalfSquare(r));
      return;
    case 9:
      Hexagon(pen, c, r);
      // The horizontal arms end in the corners at r, the vertical ones at the nearer flat sides.
      if (!bNoCross) pen.Cross(c, r, HexA(r));
      return;
    case 10:
      Diamond(pen, c, r);
      if (!bNoCross) pen.Cross(c, r, r);
      return;
    case 11:
      Octagon(pen, c, r);
      if (!bNoCross) pen.Cross(c, OctA(r), OctA(r));
      return;
    case 12:
      if (!bNoCross) pen.Cross(c, r, r);
      return;
    case 13: Asterisk(pen, c, r); return;
    case 14:
      pen.Circle(c, r);
      // Integer division cuts towards zero on both sides, so the bar stays symmetric: r = 1001
      // gives -500 to 500.
      pen.Line(At(c, -r / 2, 0), At(c, r / 2, 0));
      return;
    case 15:
      pen.Circle(c, r);
      // These strokes end at the corners of the box around the circle, so they stick out beyond
      // it.
      pen.Line(At(c, -r, -r), At(c, r, r));
      pen.Line(At(c, -r, r), At(c, r, -r));
      return;
    default: return;
  }
}

double Degrees(double fRadians) {
  return fRadians * IMath::RAD_TO_DEG;
}

// The outline of a slot of size S from B to E: two sides and two half circles.
void SlotOutline(const CSymbolPen& pen, const POINT& b, const POINT& e, LONG nSize) {
  // Half the tool size, used both as the radius of the end arcs and as the distance of the sides
  // from the axis.
  const int64_t h = nSize / 2;
  const int64_t dx = static_cast<int64_t>(e.x) - b.x;
  const int64_t dy = static_cast<int64_t>(e.y) - b.y;
  int64_t ox = 0;
  int64_t oy = 0;
  // Slots along an axis need no length. One whose ends coincide also comes here: oy becomes -h,
  // the arcs start at 0 and 180 degrees, and together they close into a full circle.
  if (dx == 0) {
    oy = dy > 0 ? h : -h;
  } else if (dy == 0) {
    ox = dx > 0 ? h : -h;
  } else {
    // The direction from B to E is scaled to the length h. With dx = 3000, dy = 4000 and h = 500
    // the length is 5000 and the offset becomes (300, 400). The squares are formed as doubles
    // because they can exceed 64 bits.
    const auto nLength = static_cast<int64_t>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    ox = nLength != 0 ? h * dx / nLength : 0;
    oy = nLength != 0 ? h * dy / nLength : 0;
  }
  // A tool size below 2 leaves no radius for the arcs, so the slot shrinks to its centre line.
  if (h == 0 && ox == 0 && oy == 0) {
    pen.Line(b, e);
    return;
  }
  // The offset turned by a quarter turn points from the axis to one side and, negated, to the
  // other: (300, 400) becomes (-400, 300).
  const int64_t nx = -oy;
  const int64_t ny = ox;
  const double q = h != 0 ? static_cast<double>(std::clamp<int64_t>(oy / h, -1, 1)) : 0.0;
  double fEndStart = Degrees(std::acos(-q));
  if (ox < 0) fEndStart = 360.0 - fEndStart;
  double fBeginStart = Degrees(std::acos(q));
  if (ox > 0) fBeginStart = 360.0 - fBeginStart;
  const LONG r = SatLong(h);
  pen.Line(At(b, nx, ny), At(e, nx, ny));
  pen.Arc(e, r, static_cast<float>(fEndStart), 180.0f);
  pen.Line(At(e, -nx, -ny), At(b, -nx, -ny));
  pen.Arc(b, r, static_cast<float>(fBeginStart), 180.0f);
}

// Circles of the hole size on a ring round the centre, one every 3 degrees.
void HoleRing(const CSymbolPen& pen, const POINT& c, LONG rh, LONG v) {
  // The ring is drawn inwards by the hole's radius so that the outer edge of the circles lands on
  // v. With v = 5000 and rh = 500 the centres lie at 4500.
  const int64_t nRing = static_cast<int64_t>(v) - rh;
  // When the hole is as large as the circle it should follow, no ring is left and one hole at the
  // centre stands for it.
  if (nRing <= 0) {
    pen.Circle(c, rh);
    return;
  }
  for (double a = 0.0; a < IMath::PI2; a += kRingStep) {
    const POINT p = {IMath::Long(c.x + std::cos(a) * static_cast<double>(nRing)),
                     IMath::Long(c.y + std::sin(a) * static_cast<double>(nRing))};
    pen.Circle(p, rh);
  }
}

// Features are stored relative to the pattern's origin, so the nail position is added to their
// points here; the pen then carries the sums into the unit.
void PatternHole(const CSymbolPen& pen, IDrlLayer* pPattern, IDrlFeature* pFeature, const POINT& position) {
  const LONG nSize = pPattern->GetToolSize(pFeature->GetTool());
  POINT centre;
  pFeature->GetCenter(&centre);
  const POINT c = At(position, centre.x, centre.y);
  // The type code decides which interface the feature is cast to, and these casts are not checked
  // at run time, so the code and the interface must agree.
  switch (pFeature->GetTypeCode()) {
    case OBJ_DRLHOLE: pen.Circle(c, nSize / 2); break;
    case OBJ_DRLCIRCLE: HoleRing(pen, c, nSize / 2, static_cast<IDrlCircle*>(pFeature)->GetRadius()); break;
    case OBJ_DRLSLOT: {
      auto* pSlot = static_cast<IDrlSlot*>(pFeature);
      POINT b;
      POINT e;
      pSlot->GetBegin(&b);
      pSlot->GetEnd(&e);
      SlotOutline(pen, At(position, b.x, b.y), At(position, e.x, e.y), nSize);
      break;
    }
    default: break;
  }
}

void DrawPattern(const CSymbolPen& pen, IDrlLayer* pPattern, IProbe* pProbe, const POINT& position) {
  for (int i = 0; i < pPattern->GetFeatureCount(); ++i) {
    // The feature index is also the index of the probe's own flags, so the loop must not renumber
    // holes when it skips one.
    if (pProbe->IsHoleDeleted(i)) continue;
    IDrlFeature* pFeature = pPattern->GetFeature(i);
    if (pFeature == nullptr) continue;
    PatternHole(pen, pPattern, pFeature, position);
    if (!pProbe->GetHoleBak(i)) continue;
    POINT centre;
    pFeature->GetCenter(&centre);
    // A quarter of the tool size is half the hole's radius: a size of 2000 gives arms of 500
    // inside a circle of 1000.
    const LONG nQuarter = pPattern->GetToolSize(pFeature->GetTool()) / 4;
    pen.Cross(At(position, centre.x, centre.y), nQuarter, nQuarter);
  }
}

// Gives a borrowed pointer, null when the type has no special hole or the layer held there is not
// a drill layer. No reference is added, so use it only while the entry lives.
IDrlLayer* PatternOf(const PROBE_TYPE_ENTRY& entry) {
  return entry.pSpecialHole != nullptr ? dynamic_cast<IDrlLayer*>(entry.pSpecialHole->pDrlLayer.Get()) : nullptr;
}

// The figure and its radius R (half the symbol size) of a nail.
struct NAIL_FIGURE {
  int nShape = 0;
  LONG nRadius = 1000;
};

}  // namespace

// Draws a single figure with the centre and radius exactly as given: no unit is applied and the
// line width is not taken off the radius.
void CFunction_OutputMap::DrawNailShape(CPhysicLayerEditor* pEditor, POINT* pCentre, int nShape, LONG r, LONG w,
                                        BOOL bNoCross) {
  if (pEditor == nullptr || pCentre == nullptr) return;
  Figure(CSymbolPen(pEditor, nullptr, w), *pCentre, nShape, r, bNoCross);
}

void CFunction_OutputMap::DrawNailSymbol(CPhysicLayerEditor* pEditor, POINT position, IProbe* pProbe, IMapPt* pMapPt,
                                         IProbeDB* pProbeDB, IUnit* pUnit, LONG nWidth, BOOL bFilled) {
  if (pEditor == nullptr) return;
  NAIL_FIGURE figure;
  PROBE_TYPE_ENTRY entry;
  // A probe type found in the database wins over the map point. If the lookup fails, the map point
  // decides, and without one the defaults of NAIL_FIGURE stay.
  if (pProbe != nullptr && pProbeDB != nullptr &&
      pProbeDB->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry)) {
    figure.nShape = pProbeDB->GetProbeShape(pProbe->GetType(), pProbe->GetTypeIndex());
    figure.nRadius = (entry.nShownSize > 0 ? entry.nShownSize : entry.nSize) / 2;
    if (IDrlLayer* pPattern = PatternOf(entry)) {
      // Without a map point the whole pattern is drawn in place of a figure. Its holes lie around
      // the nail, so this pen gets the unit and carries each one.
      if (pMapPt == nullptr) {
        DrawPattern(CSymbolPen(pEditor, pUnit, nWidth), pPattern, pProbe, position);
        return;
      }
      // With a map point only the hole it targets matters, and that hole's tool size sets the
      // radius. An index outside the pattern keeps the radius of the type.
      const int nHole = pMapPt->GetTargetIndex();
      IDrlFeature* pHole = nHole >= 0 && nHole < pPattern->GetFeatureCount() ? pPattern->GetFeature(nHole) : nullptr;
      if (pHole != nullptr) figure.nRadius = pPattern->GetToolSize(pHole->GetTool()) / 2;
    }
  } else if (pMapPt != nullptr) {
    figure.nShape = pMapPt->GetSymbolStyle();
    figure.nRadius = pMapPt->GetSymbolSize() / 2;
  }
  if (figure.nShape < 0 || figure.nShape > kLastShape) return;
  // Taking off half the line width puts the outer edge of the stroke on the nominal size: size
  // 2000 with width 200 gives r = 900, and the stroke reaches 1000.
  LONG r = SatSub(figure.nRadius, nWidth / 2);
  POINT centre = position;
  // Only the centre goes through the unit, and the pen below gets none. The figure therefore stays
  // upright in a turned unit, and the centre is not transformed twice.
  if (pUnit != nullptr) pUnit->TransformPoint(&centre);
  const CSymbolPen pen(pEditor, nullptr, nWidth);
  // A Bak nail drawn without a map point gets its outline and a cross of half the size. Halving r
  // afterwards confines the fill to the inner half, so the mark stays visible.
  if (pMapPt == nullptr && pProbe != nullptr && pProbe->GetBak()) {
    Figure(pen, centre, figure.nShape, r, TRUE);
    pen.Cross(centre, r / 2, r / 2);
    r /= 2;
  } else {
    Figure(pen, centre, figure.nShape, r, FALSE);
  }
  // Figures 12 and 13 are strokes without an outline, so there is nothing to fill.
  if (!bFilled || figure.nShape == 12 || figure.nShape == 13) return;
  // A width of 2000 gives a step of 1000, so r = 4000 is followed by copies at 3000, 2000 and
  // 1000. Widths below 1000 use the minimum step.
  const LONG nStep = std::max(nWidth / 2, kMinFillStep);
  int nCopies = 0;
  for (LONG rr = r - nStep; rr > 0 && nCopies < kMaxFillCopies; rr -= nStep, ++nCopies)
    Figure(pen, centre, figure.nShape, rr, TRUE);
}

// An editor given by the caller takes every nail. Without one, the nail goes to the layer of the
// set that belongs to its probe type, and with neither nothing is drawn.
void CFunction_OutputMap::DrawNail(CPhysicLayerEditor* pEditor, CPtrArray* pLayerSet, POINT position, IProbe* pProbe,
                                   IMapPt* pMapPt, IProbeDB* pProbeDB, IUnit* pUnit, LONG nWidth) {
  if (pEditor != nullptr) {
    DrawNailSymbol(pEditor, position, pProbe, pMapPt, pProbeDB, pUnit, nWidth, m_bNailsFilled);
    return;
  }
  if (pLayerSet == nullptr) return;
  CString sName = "5_unprobed";
  // The name counts both numbers from one: type 0 with index 2 becomes "5_probe1_3". A type index
  // of -1 keeps the unprobed layer.
  if (pProbe != nullptr && pProbe->GetTypeIndex() != -1)
    sName.Format("5_probe%d_%d", pProbe->GetType() + 1, pProbe->GetTypeIndex() + 1);
  IPhysicLayer* pLayer = MapLayerByName(*pLayerSet, sName, m_pFactory);
  if (pLayer == nullptr) return;
  CPhysicLayerEditor editor(pLayer, m_pFactory);
  DrawNailSymbol(&editor, position, pProbe, pMapPt, pProbeDB, pUnit, nWidth, m_bNailsFilled);
}
