// CUnidatReader: sending graphic blocks: as board graphics (placed for a component and moved
// by the panel placement), as the pad of a pad shape, and as the body shape of a package.
#include "unidat/UnidatReader.h"

#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <datainput/InputBudget.h>

#include "framework/PlacedPoint.h"

#include <cstdint>

namespace {

/// Board units of the lines of a package's body shape.
constexpr LONG kShapeWidth = 100;

// Starts from the first point rather than from zero, which would pull the origin into the box. The
// list must not be empty.
RECT BoundsOf(const std::vector<POINT>& points) {
  RECT rect{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const POINT& pt : points) IMath::RectOrPt(&rect, &pt);
  return rect;
}

/// An angle turned by another: 360 taken off once when the sum reaches it; sums beyond int fold.
int TurnAngle(int nAngle, int nBy) {
  // 350 and 20 give 10, but 400 and 400 give 440, as 360 comes off just once. A negative sum stays
  // negative.
  int64_t nSum = static_cast<int64_t>(nAngle) + nBy;
  if (nSum >= 360) nSum -= 360;
  if (!InLongRange(nSum)) nSum %= 360;
  return static_cast<int>(nSum);
}

double TurnStart(double dStart, int nBy) {
  dStart += nBy;
  return dStart >= 360.0 ? dStart - 360.0 : dStart;
}

// Doubled in 64 bits and then limited to LONG, so a very large radius does not wrap.
LONG Diameter(LONG nRadius) {
  return SatLong(2 * static_cast<int64_t>(nRadius));
}

/// Whether a pad shape is one circle alone, sent as a round pad; any other is a custom pad.
BOOL IsRoundPadShape(const UNIDAT_GRAPHIC_BLOCK& block) {
  // Texts do not count here: a circle with a text is still a round pad, and a custom pad does not
  // send its texts either.
  return block.circles.size() == 1 && block.polygons.empty() && block.polylines.empty() && block.arcs.empty();
}

/// The segments of a run of points.
size_t SegmentsOf(const std::vector<POINT>& points) {
  // The empty case is tested because size() - 1 would wrap to a huge count.
  return points.empty() ? 0 : points.size() - 1;
}

/// What a graphic block brings wherever it is drawn: its circles, the points of its polygons,
/// the segments of its polylines, its arcs and texts.
size_t DrawnItems(const UNIDAT_GRAPHIC_BLOCK& block) {
  size_t nItems = block.circles.size() + block.arcs.size() + block.texts.size();
  for (const UNIDAT_POLYGON& polygon : block.polygons) nItems += polygon.outline.size();
  for (const UNIDAT_POLYLINE& polyline : block.polylines) nItems += SegmentsOf(polyline.points);
  return nItems;
}

// The body shape takes elements without a layer and those whose layer starts with "CompArea", in
// exactly that case; the rest of the package graphics stay out of it.
BOOL IsShapeLayer(const CString& sLayer) {
  return sLayer.IsEmpty() || sLayer.Left(8) == "CompArea";
}

}  // namespace

// Shifts first and turns second, undoing a placement that turned first and shifted second. A
// placement at (1000, 500) gives the offset (-1000, -500), so the panel point (1000, 700) becomes
// (0, 200) before the turn. Coordinates stop at the range limit instead of wrapping.
void CUnidatReader::ApplyPanelPlacement(POINT& pt) const {
  if (!m_bPanelActive) return;
  pt.x = SatAdd(pt.x, m_panelOffset.x);
  pt.y = SatAdd(pt.y, m_panelOffset.y);
  if (m_nPanelAngle != 0) IMath::Rotate(&pt, static_cast<double>(m_nPanelAngle));
}

int CUnidatReader::PanelAngle(int nAngle) const {
  return m_bPanelActive ? TurnAngle(nAngle, m_nPanelAngle) : nAngle;
}

// Turns, mirrors x, shifts by the component's position and applies the panel move last. Mirrored
// at (1000, 0) without a turn, the point (100, 50) becomes (-100, 50) and then (900, 50). DrawArc
// and DrawText follow the same order for their angles, so a change here must be made there too.
POINT CUnidatReader::PlacePoint(POINT pt, const UNIDAT_PLACE* pPlace) const {
  if (pPlace != nullptr) {
    if (pPlace->nAngle != 0) IMath::Rotate(&pt, static_cast<double>(pPlace->nAngle));
    if (pPlace->bMirror) pt.x = SatNeg(pt.x);
    pt.x = SatAdd(pt.x, pPlace->offset.x);
    pt.y = SatAdd(pt.y, pPlace->offset.y);
  }
  ApplyPanelPlacement(pt);
  return pt;
}

// For a mirrored part "Symbol-A" becomes "Symbol-B". Layers with another ending, "-B" among them,
// keep their name.
CString CUnidatReader::PlaceLayer(const CString& sLayer, const UNIDAT_PLACE* pPlace) {
  if (pPlace == nullptr || !pPlace->bMirror || sLayer.Right(2) != "-A") return sLayer;
  return sLayer.Left(sLayer.GetLength() - 1) + "B";
}

// Sends a block as board graphics. A null pPlace means its points are already in file coordinates,
// though the panel move still applies. Net -1 stands for no net, and the layer is then not asked
// for as a signal layer.
void CUnidatReader::DrawBlock(const UNIDAT_GRAPHIC_BLOCK& block, int nNet, const UNIDAT_PLACE* pPlace) {
  const BOOL bSignal = nNet != -1;
  for (const UNIDAT_CIRCLE& circle : block.circles) {
    POINT centre = PlacePoint(circle.centre, pPlace);
    const int nLayer = GetLayerIndex(PlaceLayer(circle.sLayer, pPlace), bSignal);
    m_pSink->AddPadCircle(&centre, Diameter(circle.nRadius), nLayer, nNet);
  }
  DrawPolygons(block, nNet, pPlace);
  for (const UNIDAT_POLYLINE& polyline : block.polylines) {
    const int nLayer = GetLayerIndex(PlaceLayer(polyline.sLayer, pPlace), bSignal);
    // Starting at 1 makes one line per pair of neighbours, so a polyline with a single point or
    // none draws nothing.
    for (size_t i = 1; i < polyline.points.size(); ++i) {
      POINT from = PlacePoint(polyline.points[i - 1], pPlace);
      POINT to = PlacePoint(polyline.points[i], pPlace);
      m_pSink->AddLine(&from, &to, polyline.nWidth, nLayer, nNet);
    }
  }
  for (const UNIDAT_ARC& arc : block.arcs) DrawArc(arc, nNet, pPlace);
  for (const UNIDAT_TEXT& text : block.texts) DrawText(text, pPlace);
}

// Sends polygons as surfaces or as holes in the surface before them, so their order in the block
// matters.
void CUnidatReader::DrawPolygons(const UNIDAT_GRAPHIC_BLOCK& block, int nNet, const UNIDAT_PLACE* pPlace) {
  int nSurfaceLayer = -1;
  RECT surface{0, 0, 0, 0};
  for (size_t i = 0; i < block.polygons.size(); ++i) {
    const UNIDAT_POLYGON& polygon = block.polygons[i];
    // m_points is a buffer shared with EmitCustomPad and refilled on each use, which saves an
    // allocation per polygon; nothing may rely on its contents afterwards.
    std::vector<POINT>& points = m_points;
    points.clear();
    for (const POINT& pt : polygon.outline) points.push_back(PlacePoint(pt, pPlace));
    const int nLayer = GetLayerIndex(PlaceLayer(polygon.sLayer, pPlace), nNet != -1);
    const int nCount = static_cast<int>(points.size());
    // Taken from the placed points, so both boxes of the hole test are in the same frame. The test
    // compares boxes, not the exact outlines.
    const RECT bounds = BoundsOf(points);
    // A polygon inside the last surface of its layer is a hole in it.
    if (i > 0 && nLayer == nSurfaceLayer && IMath::RectInRect(&surface, &bounds)) {
      m_pSink->AddSurfaceHole(points.data(), nCount, nLayer);
      continue;
    }
    m_pSink->AddSurface(points.data(), nCount, 0, nLayer, nNet);
    // Holes do not get this far, so several in a row are all compared with the same surface: after
    // a square from 0 to 100, polygons from 20 to 40 and from 60 to 80 are both holes in it.
    nSurfaceLayer = nLayer;
    surface = bounds;
  }
}

void CUnidatReader::DrawArc(const UNIDAT_ARC& arc, int nNet, const UNIDAT_PLACE* pPlace) {
  POINT centre = PlacePoint(arc.centre, pPlace);
  const int nLayer = GetLayerIndex(PlaceLayer(arc.sLayer, pPlace), nNet != -1);
  double dStart = arc.dStart;
  double dSweep = arc.dSweep;
  if (pPlace != nullptr) {
    dStart = TurnStart(dStart, pPlace->nAngle);
    if (pPlace->bMirror) {
      // Mirroring x turns an angle a into 180 - a and reverses the sweep. An arc from 30 over 60
      // becomes one from 150 over -60, ending at 90; a start of 200 gives -20 and is brought back
      // to 340.
      dStart = 180.0 - dStart;
      if (dStart < 0.0) dStart += 360.0;
      dSweep = -dSweep;
    }
  }
  if (m_bPanelActive) dStart = TurnStart(dStart, m_nPanelAngle);
  m_pSink->AddArc(&centre, arc.nRadius, static_cast<float>(dStart), static_cast<float>(dSweep), arc.nWidth, nLayer,
                  nNet);
}

// Unlike an arc, a mirrored text keeps its turned angle and passes the mirroring on as a flag.
// Texts carry no net, and the line width is a tenth of the height.
void CUnidatReader::DrawText(const UNIDAT_TEXT& text, const UNIDAT_PLACE* pPlace) {
  POINT pos = PlacePoint(text.pos, pPlace);
  const int nLayer = GetLayerIndex(PlaceLayer(text.sLayer, pPlace), FALSE);
  int nAngle = text.nAngle;
  BOOL bMirror = FALSE;
  if (pPlace != nullptr) {
    nAngle = TurnAngle(nAngle, pPlace->nAngle);
    bMirror = pPlace->bMirror;
  }
  nAngle = PanelAngle(nAngle);
  m_pSink->AddText(text.sText, &pos, text.nHeight, text.nHeight / 10, nAngle, bMirror, text.nHorz, text.nVert, nLayer);
}

// Sends a pad shape at a position that the panel has already moved. A negative index means the
// shape is not defined, which is reported by name and gives nullptr.
IPad* CUnidatReader::EmitPadShape(int nIndex, const CString& sShape, POINT pos, int nLayer, int nNet, int nAngle,
                                  const UNIDAT_BLOCK_DATA& data) {
  if (nIndex < 0) {
    ReportUndefinedOnce(sShape, CAD_ERR_PAD_REF, m_reportedPads);
    return nullptr;
  }
  const UNIDAT_GRAPHIC_BLOCK& block = data.padShapes[static_cast<size_t>(nIndex)].block;
  if (!IsRoundPadShape(block)) return EmitCustomPad(block, pos, nLayer, nNet, nAngle);
  const UNIDAT_CIRCLE& circle = block.circles.front();
  // The circle may lie off the pad's origin, so its centre is turned with the pad before it is
  // added to the position.
  POINT offset = circle.centre;
  if (nAngle != 0) IMath::Rotate(&offset, static_cast<double>(nAngle));
  pos.x = SatAdd(pos.x, offset.x);
  pos.y = SatAdd(pos.y, offset.y);
  return m_pSink->AddPadCircle(&pos, Diameter(circle.nRadius), nLayer, nNet);
}

// Checks the one landing point worked out on this side, the centre of a round pad. A missing name,
// an undefined shape or a custom pad passes: the first two send no pad, and a custom pad hands its
// position and angle to the sink as they are.
bool CUnidatReader::ShapeLandsInRange(int nShape, POINT pos, int nAngle, const UNIDAT_BLOCK_DATA& data) const {
  const CString& sShape = m_names.Name(nShape);
  if (sShape.IsEmpty()) return true;
  const int nIndex = data.PadShapeOf(nShape, sShape);
  if (nIndex < 0) return true;
  const UNIDAT_GRAPHIC_BLOCK& block = data.padShapes[static_cast<size_t>(nIndex)].block;
  if (!IsRoundPadShape(block)) return true;
  POINT at{};
  return PlaceInRange(block.circles.front().centre, nAngle, false, pos, at);
}

// Describes the shape in its own coordinates between BeginCustomPad and EndCustomPad; position and
// angle are applied once, by the final AddPadDCode.
IPad* CUnidatReader::EmitCustomPad(const UNIDAT_GRAPHIC_BLOCK& block, POINT pos, int nLayer, int nNet, int nAngle) {
  m_pSink->BeginCustomPad(nLayer);
  for (const UNIDAT_CIRCLE& circle : block.circles) {
    POINT centre = circle.centre;
    m_pSink->AddCustomCircle(&centre, Diameter(circle.nRadius), 1);
  }
  for (const UNIDAT_POLYGON& polygon : block.polygons) {
    // The sink gets a copy: the pad shape is sent again for every pad of that shape.
    m_points.assign(polygon.outline.begin(), polygon.outline.end());
    m_pSink->AddCustomPolygon(m_points.data(), static_cast<int>(m_points.size()), 1);
  }
  for (const UNIDAT_POLYLINE& polyline : block.polylines) {
    for (size_t i = 1; i < polyline.points.size(); ++i) {
      POINT from = polyline.points[i - 1];
      POINT to = polyline.points[i];
      m_pSink->AddCustomLine(&from, &to, polyline.nWidth, 1);
    }
  }
  for (const UNIDAT_ARC& arc : block.arcs) {
    POINT centre = arc.centre;
    m_pSink->AddCustomArc(&centre, arc.nRadius, static_cast<float>(arc.dStart), static_cast<float>(arc.dSweep),
                          arc.nWidth, 1);
  }
  const int nDCode = m_pSink->EndCustomPad();
  return m_pSink->AddPadDCode(&pos, static_cast<float>(nAngle), FALSE, nDCode, nLayer, nNet);
}

// Counts what EmitPadShape would send, so the two must change together. A round pad counts 1; a
// custom pad with one polygon of four points counts 2 + 4 = 6.
size_t CUnidatReader::PadShapeItems(int nShape, const UNIDAT_BLOCK_DATA& data) const {
  const CString& sShape = m_names.Name(nShape);
  // While the block is read its index is asked directly: the lookup it remembers is made once
  // the block is whole.
  const int nIndex = sShape.IsEmpty() ? -1 : data.padShapeIndex.Find(sShape);
  if (nIndex < 0) return 0;
  const UNIDAT_GRAPHIC_BLOCK& block = data.padShapes[static_cast<size_t>(nIndex)].block;
  if (IsRoundPadShape(block)) return 1;
  // A custom pad is begun, drawn without its texts and placed.
  return 2 + DrawnItems(block) - block.texts.size();
}

// A pad with mask openings sends each side twice. Round pads on both sides, with mask, a hole size
// and a named net, count 2 * 2 + 1 = 5. A pad without a net name adds kRecordItems here, while
// named nets are charged by ChargeNamedNet.
size_t CUnidatReader::PadInstanceItems(const UNIDAT_PAD_INSTANCE& pad, BOOL bWithMask,
                                       const UNIDAT_BLOCK_DATA& data) const {
  const size_t nPads = PadShapeItems(pad.nTopShape, data) + PadShapeItems(pad.nBottomShape, data);
  size_t nItems = bWithMask ? 2 * nPads : nPads;
  if (pad.nHoleSize != 0) ++nItems;
  return pad.nNet == 0 ? nItems + kRecordItems : nItems;
}

size_t CUnidatReader::BlockItems(const UNIDAT_GRAPHIC_BLOCK& block) {
  return DrawnItems(block);
}

// Charges a net name the first time it is seen, with one flag per name id. Ids of 0 and below are
// turned away first, as the cast would make a negative one a huge index.
void CUnidatReader::ChargeNamedNet(int nName) {
  if (nName <= 0) return;
  const size_t nId = static_cast<size_t>(nName);
  if (nId >= m_netCharged.size()) m_netCharged.resize(nId + 1, 0);
  if (m_netCharged[nId] != 0) return;
  m_netCharged[nId] = 1;
  m_budgetSink.Prepay(kRecordItems);
}

// Counted per component, not per package, because EmitComponent draws the package graphics again
// for each component that uses it. An unknown package counts 0.
size_t CUnidatReader::PackageItems(const UNIDAT_COMPONENT& component, const UNIDAT_BLOCK_DATA& data) const {
  const int nPackage = data.packageIndex.Find(component.sPackage);
  if (nPackage < 0) return 0;
  const UNIDAT_PACKAGE& package = data.packages[static_cast<size_t>(nPackage)];
  size_t nItems = 0;
  for (const UNIDAT_GRAPHIC_BLOCK& block : package.outlines) nItems += DrawnItems(block);
  for (const UNIDAT_GRAPHIC_BLOCK& block : package.dimensions) nItems += DrawnItems(block);
  return nItems;
}

// Gives a diameter when the shape is plainly one circle, otherwise 0, which callers take as no
// size. A negative index, from a failed lookup, gives 0 too. A circle of radius 400 gives 800.
LONG CUnidatReader::DrillShapeSize(int nIndex, const UNIDAT_BLOCK_DATA& data) const {
  if (nIndex < 0) return 0;
  const UNIDAT_GRAPHIC_BLOCK& block = data.padShapes[static_cast<size_t>(nIndex)].block;
  if (!block.polylines.empty() || !block.arcs.empty() || !block.texts.empty()) return 0;
  if (block.circles.size() == 1 && block.polygons.empty()) return Diameter(block.circles.front().nRadius);
  if (!block.circles.empty() || block.polygons.size() != 1) return 0;
  const UNIDAT_POLYGON& polygon = block.polygons.front();
  // A polygon built from a single source circle still counts as round, and its recorded radius is
  // used rather than the outline points.
  if (polygon.nSourceCircles != 1 || polygon.nSourceOthers != 0) return 0;
  return Diameter(polygon.nFirstCircleRadius);
}

// Adds the block to the body shape begun by EmitPackageShapes. Neither the component's place nor
// the panel move is applied here, and texts are left out. Circles and polygons are drawn with
// kShapeWidth, polylines and arcs with their own width.
void CUnidatReader::DrawShapeBlock(const UNIDAT_GRAPHIC_BLOCK& block) {
  for (const UNIDAT_CIRCLE& circle : block.circles) {
    if (!IsShapeLayer(circle.sLayer)) continue;
    POINT centre = circle.centre;
    m_pSink->AddPartShapeArcSweep(&centre, circle.nRadius, 0.0f, 360.0f, kShapeWidth, 0);
  }
  for (const UNIDAT_POLYGON& polygon : block.polygons) {
    if (!IsShapeLayer(polygon.sLayer)) continue;
    std::vector<POINT> points = polygon.outline;
    const POINT& first = points.front();
    const POINT& last = points.back();
    // The outline is drawn as separate lines, so an open one needs its first point repeated to get
    // the closing edge.
    if (first.x != last.x || first.y != last.y) points.push_back(first);
    for (size_t i = 1; i < points.size(); ++i) m_pSink->AddPartShapeLine(&points[i - 1], &points[i], kShapeWidth, 0);
  }
  for (const UNIDAT_POLYLINE& polyline : block.polylines) {
    if (!IsShapeLayer(polyline.sLayer)) continue;
    std::vector<POINT> points = polyline.points;
    for (size_t i = 1; i < points.size(); ++i)
      m_pSink->AddPartShapeLine(&points[i - 1], &points[i], polyline.nWidth, 0);
  }
  for (const UNIDAT_ARC& arc : block.arcs) {
    if (!IsShapeLayer(arc.sLayer)) continue;
    POINT centre = arc.centre;
    m_pSink->AddPartShapeArcSweep(&centre, arc.nRadius, static_cast<float>(arc.dStart), static_cast<float>(arc.dSweep),
                                  arc.nWidth, 0);
  }
}
