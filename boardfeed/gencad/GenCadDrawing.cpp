// CGenCadReader: the layer ids and their names and types, the board outline on the outline drill
// layer, board and mechanical artwork, routes and copper planes, and the placement of an artwork.
#include "gencad/GenCadReader.h"

#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cstdlib>

#include "res/BoardfeedResource.h"
#include "framework/SinkValues.h"

namespace {

// These ids count the drill layers, apart from the ids GetLayerId hands out: EmitLayers passes
// TRUE with them and FALSE with the named layers, so id 1 can stand for one of each.
constexpr int kOutlineLayer = 1;
constexpr int kHoleLayer = 2;
// The sink's layer tables end here; a layer beyond cannot hold anything.
constexpr int kLayerLimit = 300;

// BuildLayerTable pairs the entries below with its member pointers by index, so both lists must
// change together. The two outer copper layers must stay first, as they are the ones fetched as
// routing layers.
struct FixedLayer {
  const char* pszName;
  int nType;
};

// The fixed layers in the order the layer table fetches them, with their layer types.
constexpr FixedLayer kFixedLayers[] = {
    {"TOP", 1},
    {"BOTTOM", 2},
    {"SOLDERMASK_TOP", 5},
    {"SOLDERMASK_BOTTOM", 6},
    {"SILKSCREEN_TOP", 7},
    {"SILKSCREEN_BOTTOM", 8},
    {"SOLDERPASTE_TOP", 9},
    {"SOLDERPASTE_BOTTOM", 10},
};

BOOL IsOuterName(const CString& sName) {
  return sName == "TOP" || sName == "BOTTOM";
}

/// The four sides of a rectangle, (left,top) round to (left,top).
void RectCorners(const RECT& r, POINT corners[5]) {
  corners[0] = POINT{r.left, r.top};
  corners[1] = POINT{r.right, r.top};
  corners[2] = POINT{r.right, r.bottom};
  corners[3] = POINT{r.left, r.bottom};
  corners[4] = corners[0];
}

// The sums are held at the ends of the coordinate range instead of wrapping round to the other
// side.
POINT Offset(POINT pt, POINT by) {
  return POINT{SatAdd(pt.x, by.x), SatAdd(pt.y, by.y)};
}

}  // namespace

// A known name returns its id, a new one gets the next, so ids run from 0 in the order of first
// use. m_layerNames, m_layerIndex and m_routing grow together here, which lets one id index them
// all. A name such as INNER3 counts as routing whatever the caller asks.
int CGenCadReader::GetLayerId(const CString& sName, BOOL bRouting) {
  if (sName.Left(5) == "INNER" && ICorekit::IsDoubleText(sName.Mid(5))) bRouting = TRUE;
  int nId = m_layerIndex.Lookup(sName);
  if (nId < 0) {
    nId = static_cast<int>(m_layerNames.GetSize());
    m_layerNames.Add(sName);
    m_layerIndex.SetIndex(sName, nId);
    m_routing.push_back(0);
    // A new name gets its id once, so it is reported once.
    if (nId >= kLayerLimit) ReportMessage(sName, BoardfeedString(IDS_LAYER_BEYOND_TABLE), FALSE, nullptr);
  }
  // The mark is set once and not taken back here, so m_nInnerLayers rises once per name, even when
  // a layer first met in artwork is asked for as routing later.
  if (bRouting && m_routing[static_cast<size_t>(nId)] == 0) {
    m_routing[static_cast<size_t>(nId)] = 1;
    if (!IsOuterName(sName)) ++m_nInnerLayers;
  }
  return nId;
}

CString CGenCadReader::GetLayerDefine(const CString& sName) const {
  const auto it = m_layerDefines.find(std::string(sName));
  return it == m_layerDefines.end() ? CString() : it->second;
}

// An empty name gives the default width silently, an unknown one gives it with a report. A track
// defined with width 0 returns 0, which callers that draw must replace themselves, as ElementWidth
// does.
LONG CGenCadReader::GetTrackWidth(const CString& sTrack) {
  if (sTrack.IsEmpty()) return kDefaultWidth;
  const auto it = m_trackWidths.find(std::string(sTrack));
  if (it != m_trackWidths.end()) return it->second;
  ReportOnce(sTrack, CAD_ERR_LINE_TYPE_REF, m_reportedLineTypes);
  return kDefaultWidth;
}

// The line must hold exactly two tokens, the second being the track name; any other count is a
// syntax error and yields the default width.
LONG CGenCadReader::TrackLineWidth(const CStringArray& tokens, const CString& sLine) {
  if (tokens.GetSize() == 2) return GetTrackWidth(tokens[1]);
  SyntaxError(sLine);
  return kDefaultWidth;
}

// Collects the inner layers in id order, then fetches the fixed ones, adding names not met so far.
// Those additions cannot be inner layers: TOP and BOTTOM are outer, and the other six are not
// fetched as routing. EmitLayers looks the fixed names up without adding them, so this must run
// first.
void CGenCadReader::BuildLayerTable() {
  m_innerLayers.clear();
  for (int nId = 0; nId < static_cast<int>(m_layerNames.GetSize()); ++nId) {
    if (m_routing[static_cast<size_t>(nId)] != 0 && !IsOuterName(m_layerNames[nId])) m_innerLayers.push_back(nId);
  }
  int* const ids[] = {&m_nTop,     &m_nBottom,     &m_nMaskTop,  &m_nMaskBottom,
                      &m_nSilkTop, &m_nSilkBottom, &m_nPasteTop, &m_nPasteBottom};
  for (size_t i = 0; i < std::size(kFixedLayers); ++i) *ids[i] = GetLayerId(kFixedLayers[i].pszName, i < 2);
}

void CGenCadReader::EmitLayers() {
  for (int nId = 0; nId < static_cast<int>(m_layerNames.GetSize()); ++nId) {
    const CString& sName = m_layerNames[nId];
    const CString sDefine = GetLayerDefine(sName);
    int nType = 0;
    // The routing test comes first, so an inner layer stays type 3 even if its define names a
    // silkscreen.
    if (m_routing[static_cast<size_t>(nId)] != 0 && !IsOuterName(sName))
      nType = 3;
    else if (sDefine == "SLKSCRTOP")
      nType = 7;
    else if (sDefine == "SLKSCRBOTTOM")
      nType = 8;
    m_pSink->SetLayer(nId, sDefine.IsEmpty() ? sName : sDefine, nType, FALSE, 0, 0);
  }
  // The loop above sends TOP and the other fixed layers with a type that does not know them,
  // usually 0, so they are sent again under the same ids with their own names and types.
  for (const FixedLayer& layer : kFixedLayers)
    m_pSink->SetLayer(m_layerIndex.Lookup(layer.pszName), layer.pszName, layer.nType, FALSE, 0, 0);
  m_pSink->SetLayer(0, "drl", 11, TRUE, 0, 0);
  m_pSink->SetLayer(kOutlineLayer, "outline", 12, TRUE, 0, 0);
  m_pSink->SetLayer(kHoleLayer, "npth", 0, TRUE, 0, 0);
}

// The line is parsed even when bSend is FALSE; only the sending is left out.
void CGenCadReader::OutlineLine(const CString& sLine, const CStringArray& tokens, BOOL bSend) {
  GENCAD_GEOMETRY geometry;
  if (!Geometry(sLine, tokens, geometry) || !bSend) return;
  CPointArray points;
  if (geometry.nKind == GENCAD_GEOM_CIRCLE) {
    // The radius is doubled in 64 bits because the diameter may not fit a LONG: 1500000000 would
    // give 3000000000, which SatLong holds at the range's end.
    m_pSink->AddDrlCircle(&geometry.centre, SatLong(2 * static_cast<int64_t>(geometry.nRadius)), kDefaultWidth,
                          kOutlineLayer, -1);
    return;
  }
  if (geometry.nKind == GENCAD_GEOM_LINE) {
    points.Add(geometry.start);
    points.Add(geometry.end);
  } else if (geometry.nKind == GENCAD_GEOM_ARC) {
    ArcToPoints(geometry.centre, geometry.start, geometry.end, FALSE, points);
  } else {
    POINT corners[5];
    RectCorners(geometry.rect, corners);
    for (POINT& corner : corners) points.Add(corner);
  }
  // Each neighbouring pair of points makes one slot, so the five corners of a rectangle give four
  // slots and fewer than two points give none.
  for (INT_PTR i = 1; i < points.GetSize(); ++i)
    m_pSink->AddDrlSlot(&points[i - 1], &points[i], kDefaultWidth, kOutlineLayer, -1);
}

// bFilled matters to circles alone: a filled one becomes a pad given by its diameter, an open one
// a full arc given by its radius. The net reaches lines, arcs and circles; the sides of a
// rectangle go out with net -1, and text carries none.
void CGenCadReader::DrawGeometry(GENCAD_GEOMETRY& geometry, int nLayer, LONG nWidth, int nNet, BOOL bFilled) {
  switch (geometry.nKind) {
    case GENCAD_GEOM_LINE: m_pSink->AddLine(&geometry.start, &geometry.end, nWidth, nLayer, nNet); break;
    case GENCAD_GEOM_ARC:
      m_pSink->AddArc3(&geometry.centre, &geometry.start, &geometry.end, FALSE, nWidth, nLayer, nNet);
      break;
    case GENCAD_GEOM_CIRCLE:
      if (bFilled)
        m_pSink->AddPadCircle(&geometry.centre, SatLong(2 * static_cast<int64_t>(geometry.nRadius)), nLayer, nNet);
      else
        m_pSink->AddArc(&geometry.centre, geometry.nRadius, 0.0F, 360.0F, nWidth, nLayer, nNet);
      break;
    case GENCAD_GEOM_RECT: DrawRect(geometry.rect, nWidth, nLayer); break;
    default: DrawText(geometry.text, geometry.text.pos, geometry.text.nRotation, nLayer); break;
  }
}

// Outside a plane, and for text anywhere, the geometry is drawn at once, with width 0 replaced by
// the default. Inside a plane it only adds to the outline that FlushPlane sends later, and a width
// of 0 is passed on unchanged.
void CGenCadReader::DrawRouteGeometry(const RouteState& state, GENCAD_GEOMETRY& geometry) {
  if (!state.bPlane || geometry.nKind == GENCAD_GEOM_TEXT) {
    DrawGeometry(geometry, state.nLayer, state.nWidth == 0 ? kDefaultWidth : state.nWidth, state.nNet, FALSE);
    return;
  }
  if (geometry.nKind == GENCAD_GEOM_LINE) {
    PlaneAddSegment(geometry.start, geometry.end, state.nWidth, state.nLayer, state.nNet, state.bVoid);
  } else if (geometry.nKind == GENCAD_GEOM_ARC) {
    PlaneAddArc(geometry.centre, geometry.start, geometry.end, state.nWidth, state.nLayer, state.nNet, state.bVoid);
  } else {
    // A circle joins the plane as an arc from its rightmost point back to itself: centre (100,50)
    // and radius 30 start and end at (130,50).
    const POINT start{SatAdd(geometry.centre.x, geometry.nRadius), geometry.centre.y};
    PlaneAddArc(geometry.centre, start, start, state.nWidth, state.nLayer, state.nNet, state.bVoid);
  }
}

void CGenCadReader::DrawRect(const RECT& rect, LONG nWidth, int nLayer) {
  POINT corners[5];
  RectCorners(rect, corners);
  for (int i = 1; i < 5; ++i) m_pSink->AddLine(&corners[i - 1], &corners[i], nWidth, nLayer, -1);
}

void CGenCadReader::DrawText(const GENCAD_TEXT& text, POINT pos, int nRotation, int nLayer) {
  // The argument after the size is a tenth of it in whole numbers: 1250 gives 125, and a size
  // below 10 gives 0.
  m_pSink->AddText(text.sText, &pos, text.nSize, text.nSize / 10, nRotation, text.bMirrored, 0, 0, nLayer);
}

// The order matters: the turn comes before the mirrors, as mirroring first would reverse its
// sense, and the move comes last so that both act about the artwork's own origin. With bMirror but
// not bTurned, a half turn goes first. For rotation 0 and origin (100,100), point (10,5) becomes
// (-10,-5), then (10,-5), and lands at (110,95); with bTurned it lands at (90,105).
POINT CGenCadReader::TransformArtworkPoint(POINT pt, const ArtworkPlacement& place) const {
  if (place.bMirror && !place.bTurned) pt = POINT{SatNeg(pt.x), SatNeg(pt.y)};
  if (place.nRotation != 0) IMath::Rotate(&pt, static_cast<double>(place.nRotation));
  if (place.bMirror) pt.x = SatNeg(pt.x);
  if (place.bMirrorY) pt.y = SatNeg(pt.y);
  return Offset(pt, place.origin);
}

// Covers the track defined with width 0, which GetTrackWidth returns as it stands.
LONG CGenCadReader::ElementWidth(const CString& sTrack) {
  const LONG nWidth = GetTrackWidth(sTrack);
  return nWidth == 0 ? kDefaultWidth : nWidth;
}

void CGenCadReader::DrawArtworkLines(const std::vector<GENCAD_LINE>& lines, int nLayer, const ArtworkPlacement& place) {
  for (const GENCAD_LINE& line : lines) {
    POINT start = TransformArtworkPoint(line.start, place);
    POINT end = TransformArtworkPoint(line.end, place);
    m_pSink->AddLine(&start, &end, ElementWidth(line.sTrack), nLayer, -1);
  }
}

void CGenCadReader::DrawArtworkRects(const std::vector<GENCAD_RECT>& rects, int nLayer, const ArtworkPlacement& place) {
  for (const GENCAD_RECT& rect : rects) {
    const POINT a = TransformArtworkPoint(POINT{rect.rect.left, rect.rect.top}, place);
    const POINT b = TransformArtworkPoint(POINT{rect.rect.right, rect.rect.bottom}, place);
    // A mirror or turn can exchange the sides, so they are sorted again: corners (0,0) and (20,10)
    // under bMirrorY become (0,0) and (20,-10), giving top -10 and bottom 0.
    const RECT placed{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    DrawRect(placed, ElementWidth(rect.sTrack), nLayer);
  }
}

// Both mirrors together amount to a half turn, which keeps the direction, so the ends swap only
// when exactly one is set. The half turn that TransformArtworkPoint adds for an unturned mirror
// does not count for the same reason.
void CGenCadReader::DrawArtworkArcs(const std::vector<GENCAD_ARC>& arcs, int nLayer, const ArtworkPlacement& place) {
  for (const GENCAD_ARC& arc : arcs) {
    POINT centre = TransformArtworkPoint(arc.centre, place);
    POINT start = TransformArtworkPoint(arc.start, place);
    POINT end = TransformArtworkPoint(arc.end, place);
    // One mirror reverses the arc's direction; the ends swap so that it still runs counter-clockwise.
    if (place.bMirror != place.bMirrorY) std::swap(start, end);
    m_pSink->AddArc3(&centre, &start, &end, FALSE, ElementWidth(arc.sTrack), nLayer, -1);
  }
}

void CGenCadReader::DrawArtworkCircles(const std::vector<GENCAD_CIRCLE>& circles, int nLayer,
                                       const ArtworkPlacement& place) {
  for (const GENCAD_CIRCLE& circle : circles) {
    POINT centre = TransformArtworkPoint(circle.centre, place);
    // Turning and mirroring leave a radius as it is, so only the centre is transformed.
    m_pSink->AddArc(&centre, circle.nRadius, 0.0F, 360.0F, ElementWidth(circle.sTrack), nLayer, -1);
  }
}

void CGenCadReader::DrawArtworkTexts(const std::vector<GENCAD_TEXT>& texts, int nLayer, const ArtworkPlacement& place) {
  for (const GENCAD_TEXT& text : texts) {
    // The sum is taken in 64 bits because two large angles could overflow an int. The remainder
    // brings 270 plus 180 to 90 and keeps the sign of a negative sum.
    const int nRotation = static_cast<int>((static_cast<int64_t>(text.nRotation) + place.nRotation) % 360);
    DrawText(text, TransformArtworkPoint(text.pos, place), nRotation, nLayer);
  }
}

void CGenCadReader::DrawArtwork(const GENCAD_ARTWORK& artwork, const ArtworkPlacement& place) {
  // FALSE leaves the routing mark alone, so artwork does not turn its layer into an inner one
  // unless the name itself is INNER with a number.
  const int nLayer = GetLayerId(artwork.sLayer, FALSE);
  DrawArtworkLines(artwork.lines, nLayer, place);
  DrawArtworkRects(artwork.rects, nLayer, place);
  DrawArtworkArcs(artwork.arcs, nLayer, place);
  DrawArtworkCircles(artwork.circles, nLayer, place);
  DrawArtworkTexts(artwork.texts, nLayer, place);
}

// Token 1 names the artwork, 2 and 3 give the origin, 4 the rotation and 5 the mirror; any other
// word in token 5 places it unmirrored. An unknown artwork or an unreadable number draws nothing.
void CGenCadReader::PlaceMechArtwork(const CString& sLine, const CStringArray& tokens) {
  if (tokens.GetSize() < 6) {
    SyntaxError(sLine);
    return;
  }
  const GENCAD_ARTWORK* pArtwork = FindArtwork(tokens[1]);
  if (pArtwork == nullptr) {
    ReportOnce(tokens[1], CAD_ERR_ARTWORK_REF, m_reportedArtworks);
    SyntaxError(sLine);
    return;
  }
  ArtworkPlacement place;
  if (!Point(tokens, 2, place.origin) || !RoundedInteger(tokens[4], place.nRotation)) return;
  place.bMirror = tokens[5] == "MIRRORX";
  place.bMirrorY = tokens[5] == "MIRRORY";
  DrawArtwork(*pArtwork, place);
}

void CGenCadReader::PlaneAddSegment(POINT start, POINT end, LONG nWidth, int nLayer, int nNet, BOOL bVoid) {
  if (nWidth != m_nPlaneWidth || nLayer != m_nPlaneLayer || nNet != m_nPlaneNet || bVoid != m_bPlaneVoid) {
    // The flush must come before the assignments: it sends the finished outline with the old
    // width, layer and net, and it also clears m_bPlaneVoid, which is set afresh below.
    FlushPlane();
    m_nPlaneWidth = nWidth;
    m_nPlaneLayer = nLayer;
    m_nPlaneNet = nNet;
    m_bPlaneVoid = bVoid;
  }
  // A point equal to the last one is dropped, so joined segments share their corner: (0,0) to
  // (10,0) and (10,0) to (10,10) store three points.
  for (const POINT& pt : {start, end}) {
    const INT_PTR nLast = m_plane.GetSize() - 1;
    if (nLast < 0 || m_plane[nLast].x != pt.x || m_plane[nLast].y != pt.y) m_plane.Add(pt);
  }
}

// The arc enters the outline as a chain of straight segments, all with the same attributes, so it
// does not break the outline begun before it.
void CGenCadReader::PlaneAddArc(POINT centre, POINT start, POINT end, LONG nWidth, int nLayer, int nNet, BOOL bVoid) {
  CPointArray points;
  ArcToPoints(centre, start, end, FALSE, points);
  for (INT_PTR i = 1; i < points.GetSize(); ++i) PlaneAddSegment(points[i - 1], points[i], nWidth, nLayer, nNet, bVoid);
}

// Sends the gathered outline and empties it, so a second call sends nothing. PlaneAddSegment calls
// this only when an attribute changes, so the last outline waits until someone else flushes it. A
// void carries neither width nor net, and reaches the sink after the surface gathered before it.
void CGenCadReader::FlushPlane() {
  if (m_plane.GetSize() > 0) {
    const int nCount = static_cast<int>(m_plane.GetSize());
    if (m_bPlaneVoid)
      m_pSink->AddSurfaceHole(m_plane.GetData(), nCount, m_nPlaneLayer);
    else
      m_pSink->AddSurface(m_plane.GetData(), nCount, m_nPlaneWidth, m_nPlaneLayer, m_nPlaneNet);
  }
  m_plane.RemoveAll();
  m_bPlaneVoid = FALSE;
}
