// The pads of the CR5000 import: the placement of a footprint's items, the mapping of footprint
// layer names to board layers, pads from pad geometries (round, oblong, donut, rectangle and
// custom), padstacks with their holes and mask links, and drilled holes and slots.
#include "cr5000/Cr5000Reader.h"

#include "res/BoardfeedResource.h"

#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cmath>

namespace {

// Board coordinates are summed with saturation, so a far-off placement stops at the end of the
// range instead of wrapping to the other side.
POINT Add(POINT a, POINT b) {
  return POINT{SatAdd(a.x, b.x), SatAdd(a.y, b.y)};
}

/// A shape's centre turned with its pad and mirrored with it.
POINT CentreOffset(POINT c, int nAngle, BOOL bMirror) {
  // The origin stays put under any turn or mirror, so the common centred shape skips the rotation
  // and its rounding.
  if (c.x == 0 && c.y == 0) return c;
  // The turn comes before the mirror, as in ApplyPlacement and MakeTwoPointPad; in the other order
  // a pad would part from the items placed with it.
  if (nAngle != 0) IMath::Rotate(&c, static_cast<double>(nAngle));
  if (bMirror) c.x = SatNeg(c.x);
  return c;
}

/// The centre, length along the axis, and axis angle of a stroke between two end centres.
struct Stroke {
  POINT centre{0, 0};
  // nWide is the length and nHigh the pen width, except in a vertical stroke, where the two change
  // places and dAngle stays 0.
  LONG nWide = 0;
  LONG nHigh = 0;
  double dAngle = 0.0;
};

// Turns two end centres and a pen width into a box. With ends (0,100) and (100,0) and width 20 the
// centre is (50,50), the length about 141 + 20 = 161, and the angle -45, which is brought to 135.
Stroke StrokeOf(POINT a, POINT b, LONG nWidth) {
  Stroke stroke;
  stroke.centre = POINT{Midpoint(a.x, b.x), Midpoint(a.y, b.y)};
  // Measured from the centre, the two ends lie opposite each other, so the first alone gives the
  // direction of the axis.
  a = POINT{SatSub(a.x, stroke.centre.x), SatSub(a.y, stroke.centre.y)};
  b = POINT{SatSub(b.x, stroke.centre.x), SatSub(b.y, stroke.centre.y)};
  // The pen reaches half its width past each end centre, which adds one full width to the length.
  const LONG nLength = SatAdd(IMath::CalDisp(&a, &b), nWidth);
  if (a.x != 0) {
    stroke.dAngle = std::atan(static_cast<double>(a.y) / a.x) * IMath::RAD_TO_DEG;
    // A stroke has no forward end, so half a turn changes nothing and the angle is kept from 0 up
    // to 180.
    if (stroke.dAngle < 0) stroke.dAngle += 180.0;
    if (stroke.dAngle == 0.0) stroke.dAngle = 0.0;  // no negative zero from a leftward stroke
    stroke.nWide = nLength;
    stroke.nHigh = nWidth;
  } else {
    // An upright stroke swaps its sides instead of turning, which also avoids dividing by zero.
    // Two ends at one point land here too and give a box of nWidth by nWidth.
    stroke.nWide = nWidth;
    stroke.nHigh = nLength;
  }
  return stroke;
}

}  // namespace

// Turns, mirrors about the vertical axis, then moves. With a half turn, a mirror and a position of
// (100,100), the point (10,5) goes to (-10,-5), then (10,-5), and ends at (110,95).
void CCr5000Reader::ApplyPlacement(POINT& p, const Cr5000Placement& place) {
  if (place.nAngle != 0) IMath::Rotate(&p, static_cast<double>(place.nAngle));
  if (place.bMirror) p.x = SatNeg(p.x);
  p = Add(p, place.pos);
}

// Looks a footprint layer up in the table for its side and padstack kind. A name without an entry
// comes back as it is, except on the bottom, where a closing "-a" and "-b" are exchanged: "pad-a"
// becomes "pad-b".
CString CCr5000Reader::MapLayerName(const CString& sName, bool bThrough, bool bBottom) const {
  const char* pszTable = bThrough ? (bBottom ? "b_thru" : "a_thru") : (bBottom ? "b" : "a");
  CString sMapped = sName;
  const auto table = m_layerMaps.find(pszTable);
  if (table != m_layerMaps.end()) {
    const auto entry = table->second.find(sName.str());
    if (entry != table->second.end()) sMapped = entry->second;
  }
  // An entry that maps a name to itself can't be told from a missing one here, so on the bottom
  // its ending is exchanged as well.
  if (!bBottom || sMapped != sName || sMapped.GetLength() < 2) return sMapped;
  const CString sEnd = sMapped.Right(2);
  if (IsAtom(sEnd, "-a"))
    sMapped.SetAt(sMapped.GetLength() - 1, 'b');
  else if (IsAtom(sEnd, "-b"))
    sMapped.SetAt(sMapped.GetLength() - 1, 'a');
  return sMapped;
}

// Builds a pad only from a geometry holding exactly one shape; with none or several it returns
// null, so callers must be ready for that. The order of the branches doesn't matter, as just one
// list can be filled.
IPad* CCr5000Reader::MakePad(const Cr5000Geometry& g, POINT pos, int nNet, int nLayer, int nAngle, BOOL bMirror) {
  const Cr5000Shapes& s = g.Shapes();
  const size_t nShapes = g.lines.size() + g.surfaces.size() + s.circles.size() + s.oblongs.size() + s.donuts.size() +
                         s.rectangles.size() + s.thermals.size();
  if (nShapes != 1) return nullptr;
  if (!s.circles.empty()) {
    POINT p = Add(pos, CentreOffset(s.circles.front().centre, nAngle, bMirror));
    return m_pSink->AddPadCircle(&p, SatAdd(s.circles.front().nRadius, s.circles.front().nRadius), nLayer, nNet);
  }
  if (!s.oblongs.empty()) {
    const Cr5000Oblong& oblong = s.oblongs.front();
    if (oblong.points.size() != 2) return nullptr;
    // The ends of an oblong are round, hence false for the square pen.
    return MakeTwoPointPad(pos, oblong.points[0], oblong.points[1], oblong.nWidth, nLayer, nNet, nAngle, bMirror,
                           false);
  }
  if (!s.donuts.empty()) {
    POINT p = Add(pos, CentreOffset(s.donuts.front().centre, nAngle, bMirror));
    return m_pSink->AddPadDonut(&p, s.donuts.front().nOuter, s.donuts.front().nInner, nLayer, nNet);
  }
  if (!s.rectangles.empty()) {
    const Cr5000Box& rect = s.rectangles.front();
    POINT p = Add(pos, CentreOffset(rect.centre, nAngle, bMirror));
    // Whole degrees, kept within one turn: a placement of 90 and an own angle of 300.7 give 390.7,
    // then 390, then 30.
    int nPadAngle = static_cast<int>(std::fmod(std::trunc(nAngle + rect.dAngle), 360.0));
    if (bMirror) nPadAngle = nPadAngle - 180 < 0 ? nPadAngle + 180 : nPadAngle - 180;
    return m_pSink->AddPadRect(&p, rect.nWidth, rect.nHeight, nPadAngle, nLayer, nNet);
  }
  if (!g.surfaces.empty()) {
    const Cr5000Surface& surface = g.surfaces.front();
    // The polygons between begin and end go in untransformed, because AddPadDCode is given the
    // angle, mirror and position for the whole pad.
    if (!m_pSink->BeginCustomPad(nLayer)) return nullptr;
    // The outline and the voids are copied, as the sink takes a pointer to points it could change,
    // and the geometry serves further placements.
    Cr5000Points outline = surface.outline;
    m_pSink->AddCustomPolygon(outline.data(), static_cast<int>(outline.size()), 1);
    for (Cr5000Points hole : surface.voids) m_pSink->AddCustomPolygon(hole.data(), static_cast<int>(hole.size()), 0);
    const int nDCode = m_pSink->EndCustomPad();
    return m_pSink->AddPadDCode(&pos, static_cast<float>(nAngle), bMirror, nDCode, nLayer, nNet);
  }
  // A lone thermal is counted above but has no branch of its own, so it ends here without a pad.
  if (g.lines.empty()) return nullptr;
  const Cr5000Line& line = g.lines.front();
  // A single segment needs no custom shape: it becomes a rectangle or an oblong according to its
  // pen.
  if (line.points.size() == 2) {
    return MakeTwoPointPad(pos, line.points[0], line.points[1], line.widths[0], nLayer, nNet, nAngle, bMirror,
                           line.bSquarePen);
  }
  if (!m_pSink->BeginCustomPad(nLayer)) return nullptr;
  for (size_t i = 1; i < line.points.size(); ++i) {
    // Each segment has its own width, widths[i - 1] for the one ending at point i. A square pen is
    // drawn as a rectangle per segment, a round one as a line.
    if (line.bSquarePen) {
      AddSquareSegment(line.points[i - 1], line.points[i], line.widths[i - 1]);
      continue;
    }
    POINT from = line.points[i - 1];
    POINT to = line.points[i];
    m_pSink->AddCustomLine(&from, &to, line.widths[i - 1], 1);
  }
  const int nDCode = m_pSink->EndCustomPad();
  return m_pSink->AddPadDCode(&pos, static_cast<float>(nAngle), bMirror, nDCode, nLayer, nNet);
}

// The ends are turned and mirrored before StrokeOf measures them, so the angle it returns already
// holds the placement and must not be added again.
IPad* CCr5000Reader::MakeTwoPointPad(POINT pos, POINT a, POINT b, LONG nWidth, int nLayer, int nNet, int nAngle,
                                     BOOL bMirror, bool bSquare) {
  if (nAngle != 0) {
    IMath::Rotate(&a, static_cast<double>(nAngle));
    IMath::Rotate(&b, static_cast<double>(nAngle));
  }
  if (bMirror) {
    a.x = SatNeg(a.x);
    b.x = SatNeg(b.x);
  }
  const Stroke stroke = StrokeOf(a, b, nWidth);
  POINT p = Add(pos, stroke.centre);
  if (bSquare) return m_pSink->AddPadRect(&p, stroke.nWide, stroke.nHigh, stroke.dAngle, nLayer, nNet);
  return m_pSink->AddPadOblong(&p, stroke.nWide, stroke.nHigh, stroke.dAngle, nLayer, nNet);
}

void CCr5000Reader::AddSquareSegment(POINT a, POINT b, LONG nWidth) {
  Stroke stroke = StrokeOf(a, b, nWidth);
  m_pSink->AddCustomRect(&stroke.centre, stroke.nWide, stroke.nHigh, static_cast<float>(stroke.dAngle), 1);
}

// Places the pads of a padstack, then its hole, then the mask links, and returns the pad on the
// outer layer with that layer in nOuterLayer. The result can be null although nOuterLayer is set.
// fnSubject is called only for a through padstack without a hole.
IPad* CCr5000Reader::EmitPadstack(const Cr5000Padstack& padstack, POINT pos, int nNet, int& nOuterLayer, int nAngle,
                                  BOOL bMirror, const std::function<CString()>& fnSubject, bool bPinMask) {
  IPad* pTop = nullptr;
  IPad* pBottom = nullptr;
  IPad* pResistA = nullptr;
  IPad* pResistB = nullptr;
  const Cr5000PadDef* pBottomDef = nullptr;
  for (const Cr5000Padset& padset : padstack.padsets) {
    const Cr5000PadDef* pDef = FindPadDef(padset.sPad);
    if (pDef == nullptr) {
      ReportUndefinedOnce(padset.sPad, CAD_ERR_PAD_REF, m_reportedPads);
      continue;
    }
    // The board layer is worked out once for each side and kept in the padset; a negative value
    // means not yet known. ParseTechnology sets it back when the layer maps change.
    int& nLayer = padset.layers[bMirror ? 1 : 0];
    if (nLayer < 0) nLayer = LayerIndex(MapLayerName(padset.sFootLayer, padstack.bThrough, bMirror != FALSE));
    IPad* pPad = MakePad(pDef->geometry, pos, nNet, nLayer, nAngle, bMirror);
    // Pads on other layers are made too, but only these four take part in the hole and mask links.
    // If two padsets fall on one of them, the later pad is the one linked.
    if (nLayer == m_nTop) {
      pTop = pPad;
    } else if (nLayer == m_nBottom) {
      pBottom = pPad;
      pBottomDef = pDef;
    } else if (nLayer == m_nResistA) {
      pResistA = pPad;
    } else if (nLayer == m_nResistB) {
      pResistB = pPad;
    }
  }
  POINT centre{0, 0};
  const Cr5000Placement place{pos, nAngle, FALSE};
  const LONG nSize = EmitHole(padstack.hole, nNet, 0, centre, &place);
  // A padstack that isn't through may well have no hole, so only a through one is reported, once
  // for each name.
  if (nSize < 1) {
    if (padstack.bThrough) {
      ReportMessageOnce(padstack.sName, BoardfeedString(IDS_PADSTACK_NO_HOLE) + ": [" + fnSubject() + "]", FALSE,
                        m_reportedNoHole);
    }
  } else {
    // A drilled padstack with a bottom definition but no top pad gets its top pad from the bottom
    // geometry. This must come before the hole is linked, or the new pad would miss it.
    if (!bMirror && pTop == nullptr && m_nTop != -1 && pBottomDef != nullptr) {
      pTop = MakePad(pBottomDef->geometry, pos, nNet, m_nTop, nAngle, FALSE);
    }
    if (pTop != nullptr) m_pSink->SetPadHole(m_nTop, pTop, &centre, nSize, TRUE);
    if (pBottom != nullptr) m_pSink->SetPadHole(m_nBottom, pBottom, &centre, nSize, TRUE);
  }
  // A resist pad on either side replaces the default pin mask on both.
  if (pResistA != nullptr || pResistB != nullptr) bPinMask = false;
  if (pTop != nullptr) {
    if (pResistA != nullptr) {
      m_pSink->SetPadMaskFeature(m_nTop, pTop, m_nResistA, pResistA);
    } else if (bPinMask) {
      m_pSink->SetPadMaskOpening(m_nTop, pTop, nullptr);
    }
  }
  if (pBottom != nullptr) {
    if (pResistB != nullptr) {
      m_pSink->SetPadMaskFeature(m_nBottom, pBottom, m_nResistB, pResistB);
    } else if (bPinMask) {
      m_pSink->SetPadMaskOpening(m_nBottom, pBottom, nullptr);
    }
  }
  if (!bMirror && pTop != nullptr) {
    nOuterLayer = m_nTop;
    return pTop;
  }
  nOuterLayer = m_nBottom;
  return pBottom;
}

// Drills the first usable shape and returns its drill size, or 0 with centre left at BOARD_UNSET.
// A null pPlace takes the coordinates as they are.
LONG CCr5000Reader::EmitHole(const Cr5000Geometry& g, int nNet, int nDrillLayer, POINT& centre,
                             const Cr5000Placement* pPlace) {
  const Cr5000Shapes& s = g.Shapes();
  const auto placed = [pPlace](POINT p) {
    if (pPlace != nullptr) ApplyPlacement(p, *pPlace);
    return p;
  };
  const int nPlaceAngle = pPlace == nullptr ? 0 : pPlace->nAngle;
  centre = POINT{BOARD_UNSET, BOARD_UNSET};
  if (!s.circles.empty()) {
    const Cr5000Circle& circle = s.circles.front();
    if (circle.nRadius <= 0) return 0;
    centre = placed(circle.centre);
    const LONG nSize = SatAdd(circle.nRadius, circle.nRadius);
    m_pSink->AddDrlHole(&centre, nSize, nDrillLayer, nNet);
    return nSize;
  }
  // nHalf runs from the centre to each end of the drill's path, so the slot measures 2 * nHalf +
  // nWidth overall.
  const auto slot = [&](POINT c, LONG nHalf, double dAngle, LONG nWidth) {
    POINT v{nHalf, 0};
    if (dAngle != 0.0) IMath::Rotate(&v, dAngle);
    POINT from = Add(c, v);
    POINT to{SatSub(c.x, v.x), SatSub(c.y, v.y)};
    m_pSink->AddDrlSlot(&from, &to, nWidth, nDrillLayer, nNet);
    centre = POINT{Midpoint(from.x, to.x), Midpoint(from.y, to.y)};
    return nWidth;
  };
  if (!s.ovals.empty()) {
    for (const Cr5000Box& oval : s.ovals) {
      if (oval.nWidth < 1 || oval.nHeight <= 0) continue;
      // For an oval, nHeight is the full length and nWidth the drill: 300 by 100 gives ends 100
      // from the centre. One no longer than wide gets 0 and becomes a round hole.
      const LONG nHalf = std::max<LONG>(0, static_cast<LONG>((static_cast<long long>(oval.nHeight) - oval.nWidth) / 2));
      return slot(placed(oval.centre), nHalf, nPlaceAngle + oval.dAngle, oval.nWidth);
    }
    // Once ovals are present, square holes aren't tried, even if no oval was usable.
    return 0;
  }
  for (const Cr5000Box& hole : s.squareHoles) {
    if (hole.nWidth <= 0 || hole.nHeight <= 0) continue;
    LONG nWidth = hole.nWidth;
    LONG nHeight = hole.nHeight;
    double dAngle = nPlaceAngle + std::trunc(hole.dAngle);
    // The longer side must lie along the slot. A hole 100 wide and 300 high is swapped to 300 by
    // 100 and turned by 90, which gives a drill of 100 with ends 100 from the centre.
    if (nWidth < nHeight) {
      std::swap(nWidth, nHeight);
      dAngle += 90.0;
    }
    return slot(placed(hole.centre), (nWidth - nHeight) / 2, dAngle, nHeight);
  }
  return 0;
}
