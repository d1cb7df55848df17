// CDraw: the probes (nails) of a side layer: the probe filter, the nail shapes by the shape
// code of the probe database, probes shaped by drill features, and the safety rings round them.
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/ModuleObjects.h"
#include "Draw.h"
#include "DrawTools.h"
#include "DrawShared.h"

namespace {

// A probe without a type is drawn as a magenta circle of this diameter.
constexpr COLORREF UNTYPED_COLOR = 0xFF00FF;
// In board units of 1/100000 inch, so 0.1 inch.
constexpr int UNTYPED_DIAMETER = 10000;
// Black probes take a dark grey ring.
constexpr COLORREF BLACK_RING = 0x404040;
// Probe classes of the record (the assistant test type): what the class flags are indexed by.
constexpr int CLASS_SW = 1;
constexpr int CLASS_EC = 2;
constexpr int CLASS_TRANSITION = 4;
// Indexes of the class flags: press bar, EC, SW, transition, other.
constexpr int FLAG_PRESS_BAR = 0;
constexpr int FLAG_EC = 1;
constexpr int FLAG_SW = 2;
constexpr int FLAG_TRANSITION = 3;
constexpr int FLAG_OTHER = 4;

// GDI leaves out the right and bottom edges of the box, hence the +1: r = 3 covers 7 pixels, from
// c - 3 to c + 3, and stays centred.
void Circle(CDC* pDC, POINT c, int r) { pDC->Ellipse(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1); }

// A regular polygon of n corners on the circle of radius a, the first at fStart degrees
// (counted anticlockwise from the right on the board, so screen y is negated).
void RegularPolygon(CDC* pDC, POINT c, int a, int n, double fStart) {
  // Room for eight corners, so n must not exceed 8; the calls here pass 4, 6 and 8.
  POINT pts[8];
  for (int i = 0; i < n; i++) {
    // With n = 4 and a start of 0 the corners lie right, top, left and bottom, a diamond. With n =
    // 8 and a start of 22.5 the octagon gets level top and bottom edges.
    const double f = (fStart + 360.0 * i / n) * PI_DOUBLE / 180.0;
    pts[i] = {c.x + static_cast<LONG>(std::lround(a * std::cos(f))),
              c.y - static_cast<LONG>(std::lround(a * std::sin(f)))};
  }
  pDC->Polygon(pts, n);
}

void Square(CDC* pDC, POINT c, int a) {
  // Half the side is a times cos 45°, which puts the corners on the circle of radius a: a = 10
  // gives 7.
  const int h = static_cast<int>(std::lround(a * 0.7071));
  pDC->Rectangle(c.x - h, c.y - h, c.x + h + 1, c.y + h + 1);
}

void Triangle(CDC* pDC, POINT c, int a) {
  // The lower corners lie 30° below the horizontal, making the triangle equilateral within the
  // circle of radius a. For a = 10, dx is 9 and dy is 5.
  const LONG dx = std::lround(a * std::cos(PI_DOUBLE / 6));
  const LONG dy = std::lround(a * std::sin(PI_DOUBLE / 6));
  const POINT pts[3] = {{c.x, c.y - a}, {c.x + dx, c.y + dy}, {c.x - dx, c.y + dy}};
  pDC->Polygon(pts, 3);
}

// The base shape of the codes that repeat one of 0, 1, 3, 4, 6 with a cross.
void BaseShape(CDC* pDC, POINT c, int a, int nCode) {
  // Codes not listed draw nothing.
  switch (nCode) {
    case 0: Circle(pDC, c, a); break;
    case 1: Square(pDC, c, a); break;
    case 2: Triangle(pDC, c, a); break;
    case 3: RegularPolygon(pDC, c, a, 6, 0.0); break;
    case 4: RegularPolygon(pDC, c, a, 4, 0.0); break;
    case 6: RegularPolygon(pDC, c, a, 8, 22.5); break;
    default: break;
  }
}

// Class numbers and flag indexes are ordered differently: SW is class 1 but flag 2, EC is class 2
// but flag 1. A class must pass through here before it indexes byProbeClass.
int ClassFlag(int nClass) {
  switch (nClass) {
    case CLASS_SW: return FLAG_SW;
    case CLASS_EC: return FLAG_EC;
    case CLASS_PRESS_BAR: return FLAG_PRESS_BAR;
    case CLASS_TRANSITION: return FLAG_TRANSITION;
    default: return FLAG_OTHER;
  }
}

// LineTo does not draw its end pixel, so each stroke is aimed one pixel further to make both ends
// reach d.
void XCross(CDC* pDC, POINT c, int d) {
  pDC->MoveTo(c.x - d, c.y - d);
  pDC->LineTo(c.x + d + 1, c.y + d + 1);
  pDC->MoveTo(c.x - d, c.y + d);
  pDC->LineTo(c.x + d + 1, c.y - d - 1);
}

}  // namespace

// Fills pEntry from the probe database, or with fixed values for a probe without a type. On FALSE
// there is no usable record and callers must not read the entry.
BOOL CDraw::ProbeRecord(IProbe* pProbe, PROBE_TYPE_ENTRY* pEntry) {
  const int nIndex = pProbe->GetTypeIndex();
  // Tested before the database is fetched, so untyped probes can be drawn even when there is none.
  if (nIndex == -1) {
    pEntry->crColor = UNTYPED_COLOR;
    pEntry->nShape = 0;
    pEntry->nSize = UNTYPED_DIAMETER;
    // Zero makes NailDiameter fall back to nSize.
    pEntry->nShownSize = 0;
    pEntry->nProbeSpacing = 0;
    return TRUE;
  }
  IProbeDB* pDB = CModuleObjects::GetProbeDB();
  if (pDB == nullptr) return FALSE;
  // All kinds from PROBE_KIND_ASSIST up share one type table, so higher kinds are lowered to it
  // for the lookup.
  const int nKind = std::min<int>(pProbe->GetType(), PROBE_KIND_ASSIST);
  return nKind >= 0 && pDB->GetProbeType(nKind, nIndex, pEntry);
}

// Only assistant kinds have a class. For the others this is 0 whatever the record holds.
int CDraw::ProbeClass(IProbe* pProbe, const PROBE_TYPE_ENTRY& entry) {
  return pProbe->GetType() >= PROBE_KIND_ASSIST ? entry.nAssistTestType : 0;
}

// A positive shown size overrides the real one. Drawing, picking and rings all go through here and
// so agree on the size.
int CDraw::NailDiameter(const PROBE_TYPE_ENTRY& entry) {
  return entry.nShownSize > 0 ? entry.nShownSize : entry.nSize;
}

// Null means a plain nail drawn by its shape code; callers branch on that.
IDrlLayer* CDraw::ShapeOf(const PROBE_TYPE_ENTRY& entry) {
  if (entry.pSpecialHole == nullptr) return nullptr;
  return dynamic_cast<IDrlLayer*>(entry.pSpecialHole->pDrlLayer.Get());
}

// Radius round the shape's origin that holds the shape at any angle. A box from -300 to 400 in x
// and -200 to 100 in y gives hypot(400, 200) = 447.2, returned as 448.
LONG CDraw::ShapeReach(IDrlLayer* pShape, const RECT& frame) {
  RECT box = frame;
  RECT features;
  // If the layer yields no extent, the frame alone decides.
  if (pShape->GetRect(&features, FALSE, nullptr, TRUE, TRUE)) {
    box = {std::min(box.left, features.left), std::min(box.top, features.top),
           std::max(box.right, features.right), std::max(box.bottom, features.bottom)};
  }
  auto farthest = [](LONG a, LONG b) {
    // Converted to double before the sign is dropped, because negating the lowest LONG would
    // overflow.
    return std::max(std::fabs(static_cast<double>(a)), std::fabs(static_cast<double>(b)));
  };
  const double fReach = std::hypot(farthest(box.left, box.right), farthest(box.top, box.bottom));
  // The added 1 makes up for the cut-off fraction, and the cap keeps the value within a LONG.
  return static_cast<LONG>(std::min(fReach + 1.0, 1e9));
}

// Takes a point from the shape's frame to the board. The turn has to come before the move; the
// other way round the probe's position would be turned about the board's origin too. PtInProbe
// applies the inverse.
POINT CDraw::ShapePoint(IProbe* pProbe, POINT pt) {
  IMath::Rotate(&pt, pProbe->GetAngle());
  POINT pos;
  pProbe->GetPosition(&pos);
  return {pt.x + pos.x, pt.y + pos.y};
}

// Centre c and half size a are in pixels. With bOwnMark set, the plus that belongs to codes 5 and
// 7 to 12 is left out, and one smaller plus is drawn at the end instead, for every code.
void CDraw::DrawNailShape(CDC* pDC, POINT c, int a, int nCode, COLORREF cr, BOOL bOwnMark) {
  switch (nCode) {
    case 5:
      Circle(pDC, c, a);
      if (!bOwnMark) DrawPlus(pDC, c, 2 * a);
      break;
    case 7: case 8: case 9: case 10: case 11: {
      // Maps codes 7 to 11 to their base shapes: code 9 takes BASE[2] = 3, a hexagon, and adds the
      // plus.
      static const int BASE[] = {0, 1, 3, 4, 6};
      BaseShape(pDC, c, a, BASE[nCode - 7]);
      if (!bOwnMark) DrawPlus(pDC, c, a);
      break;
    }
    case 12:
      if (!bOwnMark) DrawPlus(pDC, c, a);
      break;
    case 13: {
      pDC->MoveTo(c.x - a, c.y);
      pDC->LineTo(c.x + a + 1, c.y);
      // Scaled by cos 45° so that the diagonals end on the circle of radius a, as long as the
      // horizontal stroke.
      XCross(pDC, c, static_cast<int>(std::lround(a * std::cos(PI_DOUBLE / 4))));
      break;
    }
    case 14: {
      Circle(pDC, c, a);
      const int r = a / 2;
      // Below a radius of 4, that is for a under 8, the inner dot shrinks to a single pixel.
      if (r < 4) {
        pDC->SetPixel(c.x, c.y, cr);
        break;
      }
      // The filled tools last only to the end of this case, so the mark after the switch is not
      // drawn with them.
      CDrawTools dot(pDC, this, cr, 1, TRUE);
      Circle(pDC, c, r);
      break;
    }
    case 15:
      // The X runs to the corners of the circle's square, out past the circle.
      Circle(pDC, c, a);
      XCross(pDC, c, a);
      break;
    case 16: {
      CDrawTools fill(pDC, this, cr, 1, TRUE);
      Circle(pDC, c, a);
      break;
    }
    default: BaseShape(pDC, c, a, nCode); break;
  }
  if (bOwnMark) DrawPlus(pDC, c, a / 2);
}

// Draws each element at its place on the turned probe, then the frame round them. Element i of the
// shape matches hole i of the probe, so deleted elements are skipped but still counted.
void CDraw::DrawProbeShape(CDC* pDC, IZoom* pZoom, IProbe* pProbe, IDrlLayer* pShape,
                           const RECT& frame, COLORREF cr) {
  auto toScreen = [&](POINT pt) {
    // The order is fixed: shape frame to board, board to unit, unit to pixels.
    pt = ShapePoint(pProbe, pt);
    UnitPoint(&pt);
    pZoom->LPtoDP(&pt);
    return pt;
  };
  for (int i = 0; i < pShape->GetFeatureCount(); i++) {
    IDrlFeature* pElement = pShape->GetFeature(i);
    if (pElement->IsDeleted()) continue;
    // A marked element is one the fixture leaves out: shown dotted, or not at all.
    const BOOL bMarked = pProbe->IsHoleDeleted(i);
    if (bMarked && !m_ict.byShapeMarkedVisible) continue;
    const int nSize = pZoom->LPtoDP(pShape->GetToolSize(pElement->GetTool()));
    POINT c;
    pElement->GetCenter(&c);
    c = toScreen(c);
    // Made anew for each element because the line style depends on its mark.
    CDrawTools pen(pDC, this, cr, 3, FALSE, bMarked ? PS_DOT : PS_SOLID);
    const int nType = pElement->GetTypeCode();
    if (nType == OBJ_DRLSLOT) {
      auto* pSlot = static_cast<IDrlSlot*>(pElement);
      POINT a, b;
      pSlot->GetBegin(&a);
      pSlot->GetEnd(&b);
      // Zoomed far out, the tool size can come to 0 pixels; the slot then keeps a width of 1.
      DrawTrackOutline(pDC, toScreen(a), toScreen(b), std::max(1, nSize));
    } else if (nType == OBJ_DRLHOLE || nType == OBJ_DRLCIRCLE) {
      Circle(pDC, c, nSize / 2);
    }
    if (pProbe->GetHoleBak(i)) DrawPlus(pDC, c, nSize / 8);
  }
  // Win32 calls a rectangle empty when it has no width or no height; such a shape gets no frame.
  if (::IsRectEmpty(&frame)) return;
  const POINT corners[4] = {{frame.left, frame.top}, {frame.right, frame.top},
                            {frame.right, frame.bottom}, {frame.left, frame.bottom}};
  POINT outline[5];
  // The corners are converted one by one because the frame turns with the probe and need not stay
  // parallel to the axes.
  for (int i = 0; i < 4; i++) outline[i] = toScreen(corners[i]);
  // Polyline does not close itself, so the first corner is repeated.
  outline[4] = outline[0];
  CDrawTools pen(pDC, this, cr, 3, FALSE);
  pDC->Polyline(outline, 5);
}

// Draws the nail or the drill shape if it is in view, then the rings that the options ask for. A
// probe without a record draws nothing.
void CDraw::DrawProbe(CDC* pDC, IZoom* pZoom, IProbe* pProbe) {
  PROBE_TYPE_ENTRY entry;
  if (!ProbeRecord(pProbe, &entry)) return;
  COLORREF cr = pProbe->IsSelected() ? GetHighlightColor() : entry.crColor;
  if (cr == 0) cr = NEAR_BLACK;
  IDrlLayer* pShape = ShapeOf(entry);
  POINT pos;
  pProbe->GetPosition(&pos);
  const int nDiameter = NailDiameter(entry);
  // The "+" of the target shape reaches out to the whole diameter; a shape at any angle stays
  // within the circle through the farthest corner of its unturned extent.
  const LONG nReach = pShape != nullptr ? ShapeReach(pShape, entry.pSpecialHole->rcExtent)
                                        : nDiameter;
  RECT extent = MovedRect({pos.x, pos.y, pos.x, pos.y}, 0, 0, nReach);
  UnitRect(&extent);
  if (pZoom->IsRectVisible(&extent)) {
    if (pShape != nullptr) {
      DrawProbeShape(pDC, pZoom, pProbe, pShape, entry.pSpecialHole->rcExtent, cr);
    } else {
      POINT c = pos;
      UnitPoint(&c);
      pZoom->LPtoDP(&c);
      CDrawTools pen(pDC, this, cr, 3, FALSE);
      DrawNailShape(pDC, c, pZoom->LPtoDP(nDiameter) / 2, entry.nShape, cr, pProbe->GetBak());
    }
  }
  // Outside the visibility test above, since a ring can reach into view while its nail does not;
  // DrawSafetyRings tests each ring itself. Press bars follow their own two options and return
  // before the general one.
  if (ProbeClass(pProbe, entry) == CLASS_PRESS_BAR) {
    if (m_ict.byPressBarSpaceVisible) DrawSafetyRings(pDC, pZoom, pProbe, entry, TRUE, -1);
    IProbeDB* pDB = CModuleObjects::GetProbeDB();
    if (m_ict.nPressBarExtraSpaceVisible && pDB != nullptr) {
      // Passes FALSE to leave out the extra radii. A negative second length would select the
      // record's own spacing.
      DrawSafetyRings(pDC, pZoom, pProbe, entry, FALSE, pDB->GetSecondLength());
    }
    return;
  }
  if (m_ict.byProbeSpaceVisible) DrawSafetyRings(pDC, pZoom, pProbe, entry, TRUE, -1);
}

// Draws the rings alone, whatever the display options say.
void CDraw::DrawProbeSpace(CDC* pDC, IZoom* pZoom, IProbe* pProbe) {
  PROBE_TYPE_ENTRY entry;
  if (ProbeRecord(pProbe, &entry)) DrawSafetyRings(pDC, pZoom, pProbe, entry, TRUE, -1);
}

// A negative nSpacing selects the record's own spacing, while 0 is a valid spacing and is used as
// given. bExtraRadii has an effect on assistant kinds only.
void CDraw::DrawSafetyRings(CDC* pDC, IZoom* pZoom, IProbe* pProbe,
                            const PROBE_TYPE_ENTRY& entry, BOOL bExtraRadii, int nSpacing) {
  const int s = nSpacing >= 0 ? nSpacing : entry.nProbeSpacing;
  // The two extra radii of assistant pins are their clearances to low and high components.
  const BOOL bAssist = bExtraRadii && pProbe->GetType() >= PROBE_KIND_ASSIST;
  const int r1 = bAssist ? entry.nComponentSpacingLow : 0;
  const int r2 = bAssist ? entry.nComponentSpacingHigh : 0;
  const COLORREF cr = entry.crColor == 0 ? BLACK_RING : entry.crColor;
  // Ring centres in board units with their half sizes.
  std::vector<std::pair<POINT, int>> centres;
  if (IDrlLayer* pShape = ShapeOf(entry)) {
    // A shaped probe gets rings round each undeleted element, sized by the element's tool, instead
    // of one set round the probe.
    for (int i = 0; i < pShape->GetFeatureCount(); i++) {
      IDrlFeature* pElement = pShape->GetFeature(i);
      if (pElement->IsDeleted()) continue;
      POINT c;
      pElement->GetCenter(&c);
      centres.push_back({ShapePoint(pProbe, c), pShape->GetToolSize(pElement->GetTool()) / 2});
    }
  } else {
    int nDiameter = NailDiameter(entry);
    // A press bar is measured at its top when the record gives a top size.
    if (ProbeClass(pProbe, entry) == CLASS_PRESS_BAR && entry.nTopSize > 0) {
      nDiameter = entry.nTopSize;
    }
    POINT pos;
    pProbe->GetPosition(&pos);
    centres.push_back({pos, nDiameter / 2});
  }
  // The largest distance covers all rings of a centre, so one visibility test is enough for them.
  const int nReach = std::max({s, r1, r2});
  for (const auto& [at, nHalf] : centres) {
    RECT rect = MovedRect({at.x, at.y, at.x, at.y}, 0, 0, static_cast<double>(nHalf) + nReach);
    UnitRect(&rect);
    if (!pZoom->IsRectVisible(&rect)) continue;
    POINT c = at;
    UnitPoint(&c);
    pZoom->LPtoDP(&c);
    {
      CDrawTools pen(pDC, this, cr, 2, FALSE, PS_DOT);
      // Each nail carries half the spacing, so the rings of two nails with equal spacing touch
      // when their edges are exactly that far apart. A half size of 5000 with a spacing of 3000
      // gives a radius of 6500.
      Circle(pDC, c, pZoom->LPtoDP(nHalf + s / 2));
    }
    for (int r : {r1, r2}) {
      if (r <= 0) continue;
      CDrawTools pen(pDC, this, Halved(cr), 3, FALSE, PS_DOT);
      // These radii count from the centre, without the nail's half size.
      Circle(pDC, c, pZoom->LPtoDP(r));
    }
  }
}

// Appends the board positions of an assistant pin's backup marks and keeps what pOut already
// holds. A plain pin gives its own position; a shaped one gives the centre of each marked element,
// and its own GetBak() is not asked.
void CDraw::AssistBackupPoints(IProbe* pProbe, std::vector<POINT>* pOut) {
  if (pProbe->IsDeleted() || pProbe->GetType() < PROBE_KIND_ASSIST) return;
  PROBE_TYPE_ENTRY entry;
  IDrlLayer* pShape = ProbeRecord(pProbe, &entry) ? ShapeOf(entry) : nullptr;
  if (pShape == nullptr) {
    POINT pos;
    if (pProbe->GetBak()) pOut->push_back(*pProbe->GetPosition(&pos));
    return;
  }
  for (int i = 0; i < pShape->GetFeatureCount(); i++) {
    IDrlFeature* pElement = pShape->GetFeature(i);
    if (pElement->IsDeleted() || !pProbe->GetHoleBak(i)) continue;
    POINT c;
    pElement->GetCenter(&c);
    pOut->push_back(ShapePoint(pProbe, c));
  }
}

// Test-point probes are handed on before the unit check, which therefore applies to guide and
// assistant pins only.
BOOL CDraw::ProbeShown(IProbe* pProbe) {
  const int nType = pProbe->GetType();
  if (nType == PROBE_KIND_SMD || nType == PROBE_KIND_HOLE) return TestPointProbeShown(pProbe);
  if (m_pUnit != nullptr && !pProbe->GetInUnit()) return FALSE;
  if (nType == PROBE_KIND_GUIDE) return m_ict.byProbeKind[2] != 0;
  if (!m_ict.byProbeKind[3]) return FALSE;
  IProbeDB* pDB = CModuleObjects::GetProbeDB();
  const int nIndex = pProbe->GetTypeIndex();
  const BOOL bAllClasses = std::all_of(std::begin(m_ict.byProbeClass),
                                       std::end(m_ict.byProbeClass), [](BYTE b) { return b; });
  // With all classes on, none can be refused, so the database lookup is saved.
  if (!bAllClasses) {
    const int nClass = pDB != nullptr ? pDB->GetAssistTestType(PROBE_KIND_ASSIST, nIndex) : 0;
    if (!m_ict.byProbeClass[ClassFlag(nClass)]) return FALSE;
  }
  CString sName;
  if (pDB != nullptr) pDB->GetProbeTypeName(&sName, PROBE_KIND_ASSIST, nIndex);
  return NameVisible(1, sName);
}

// While browsing, a probe needs a pad on a browsed net. After that its test-point kind, probe kind
// and size class must all be switched on.
BOOL CDraw::TestPointProbeShown(IProbe* pProbe) {
  const BOOL bBrowsing = Shared().nBrowseMode != 0;
  // The shortcut is barred while browsing, because the net has to be checked for each probe.
  if (!bBrowsing && AllTestPointProbesShown()) return TRUE;
  auto* pPad = dynamic_cast<IPad*>(pProbe->GetAttached());
  if (bBrowsing && (pPad == nullptr || !InBrowse(pPad->GetNet()))) return FALSE;
  const int nTpKind = pPad != nullptr ? pPad->GetExtInt() : 0;
  if (nTpKind == TP_KIND_BACKUP && !m_ict.byBackupTpSignVisible) return FALSE;
  if (nTpKind == TP_KIND_SECOND && !m_ict.bySecondTpVisible) return FALSE;
  // Indexed directly by type, which holds because ProbeShown passes only SMD and hole probes.
  if (!m_ict.byProbeKind[pProbe->GetType()]) return FALSE;
  // A probe without a type has no record: it counts as size class 1.
  IProbeDB* pDB = CModuleObjects::GetProbeDB();
  const int nClass =
      pDB != nullptr ? pDB->GetProbeTypeNo(pProbe->GetType(), pProbe->GetTypeIndex()) : 1;
  return GetProbeSizeVisible(nClass);
}

// Has to cover every switch that TestPointProbeShown checks. A filter added there but not here
// would be skipped by the shortcut.
BOOL CDraw::AllTestPointProbesShown() {
  if (!m_ict.byBackupTpSignVisible || !m_ict.bySecondTpVisible) return FALSE;
  if (!m_ict.byProbeKind[0] || !m_ict.byProbeKind[1]) return FALSE;
  for (int nClass = 1; nClass <= 8; nClass++) {
    if (!GetProbeSizeVisible(nClass)) return FALSE;
  }
  return TRUE;
}

// Test-point probes come first, so fixture probes are drawn over them.
void CDraw::DrawProbes(CDC* pDC, IZoom* pZoom, ILayer* pLayer) {
  auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayer);
  IProbeList* pList = pSide != nullptr ? pSide->GetProbeList() : nullptr;
  if (pList == nullptr || !m_ict.byProbeVisible) return;
  for (int i = 0; i < pList->GetProbeCount(); i++) {
    IProbe* pProbe = pList->GetProbe(i);
    if (!pProbe->IsDeleted() && ProbeShown(pProbe)) DrawProbe(pDC, pZoom, pProbe);
  }
  // Fixture probes have no net and disappear while browsing. With both kinds off, ProbeShown would
  // refuse each of them, so the loop is skipped.
  if (Shared().nBrowseMode != 0 || (!m_ict.byProbeKind[2] && !m_ict.byProbeKind[3])) return;
  for (int i = 0; i < pList->GetProbe2Count(); i++) {
    IProbe* pProbe = pList->GetProbe2(i);
    if (!pProbe->IsDeleted() && ProbeShown(pProbe)) DrawProbe(pDC, pZoom, pProbe);
  }
}
