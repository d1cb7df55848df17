// CCadenceReader: board and symbol graphics. Layer ids of classes and subclasses, tagged line
// and arc chains put together into surfaces with voids, lines, arcs, texts and sized shapes
// drawn at once, unnamed copper tracks kept until their nets are known, and the layer names.
#include "allegro/CadenceReader.h"

#include "framework/ArcPoints.h"
#include "res/BoardfeedResource.h"
#include "framework/SinkValues.h"

#include <corekit/NumberScan.h>
#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>

#include <cctype>
#include <climits>

namespace {

// Copper has two id ranges, 1 to 80 and 90 upwards, with the named non-copper layers at 81 to 89
// between them. Numbered subclasses use their slot as the id, and unnumbered inner names start at
// 40.
constexpr int kTopLayer = 1;
constexpr int kBottomLayer = 80;
constexpr int kFirstNumberedSlot = 2;
constexpr int kFirstInnerId = 40;
// Indexes 0 to 39 become ids 40 to 79, just below the bottom layer. Index 40 jumps to 90.
constexpr int kInnerIdsBelowMask = 40;
constexpr int kSecondInnerId = 90;
constexpr int kFirstOutlineLayer = 85;
constexpr int kLastOutlineLayer = 89;

/// The layer types of the sink (the board model's LAYER_TYPE).
constexpr int kTypeTop = 1;
constexpr int kTypeBottom = 2;
constexpr int kTypeSignal = 3;
constexpr int kTypeDrill = 11;
constexpr int kTypeRoute = 12;

struct NamedLayer {
  int nId;
  const char* pszName;
  int nType;
};

// The non-copper layers by subclass name (the outline only of class "BOARD GEOMETRY").
constexpr NamedLayer kNamedLayers[] = {
    {81, "SOLDERMASK_TOP", 5},    {82, "SOLDERMASK_BOTTOM", 6}, {83, "SILKSCREEN_TOP", 7},
    {84, "SILKSCREEN_BOTTOM", 8}, {85, "ASSEMBLY_TOP", 0},      {86, "ASSEMBLY_BOTTOM", 0},
    {87, "OUTLINE", kTypeRoute},  {88, "PLACE_BOUND_TOP", 0},   {89, "PLACE_BOUND_BOTTOM", 0},
};
constexpr int kOutlineLayer = 87;

struct KindName {
  const char* pszName;
  int nKind;
};

// OBLONG_X and OBLONG_Y share one kind because width and height already tell the direction. NULL
// is listed so that such a record is accepted and draws nothing, whereas a name not in the table
// makes ReadGraphic fail.
constexpr KindName kKinds[] = {
    {"LINE", CADENCE_LINE},           {"ARC", CADENCE_ARC},
    {"TEXT", CADENCE_TEXT},           {"CIRCLE", CADENCE_CIRCLE},
    {"RECTANGLE", CADENCE_RECTANGLE}, {"FIG_RECTANGLE", CADENCE_FIG_RECTANGLE},
    {"SQUARE", CADENCE_SQUARE},       {"DIAMOND", CADENCE_DIAMOND},
    {"CROSS", CADENCE_CROSS},         {"OBLONG_X", CADENCE_OBLONG},
    {"OBLONG_Y", CADENCE_OBLONG},     {"TRIANGLE_1", CADENCE_TRIANGLE},
    {"NULL", CADENCE_NULL},
};

bool IsCopper(int nLayer) {
  return (nLayer >= kTopLayer && nLayer <= kBottomLayer) || nLayer >= kSecondInnerId;
}

// FlushPolygon draws chains on these layers as closed lines instead of filled surfaces.
bool IsOutlineLayer(int nLayer) {
  return nLayer >= kFirstOutlineLayer && nLayer <= kLastOutlineLayer;
}

bool Same(POINT a, POINT b) {
  return a.x == b.x && a.y == b.y;
}

LONG WidthOrDefault(LONG nWidth) {
  return nWidth == 0 ? kDefaultWidth : nWidth;
}

/// The id of an inner layer by its index in the table of unnumbered names; -1 past the last id.
int IdOfInnerIndex(int nIndex) {
  if (nIndex < kInnerIdsBelowMask) return kFirstInnerId + nIndex;
  // The sum is formed in 64 bits so that a large index cannot overflow before it is compared with
  // the last id.
  const long long nId = static_cast<long long>(kSecondInnerId) + nIndex - kInnerIdsBelowMask;
  return nId <= CCadenceReader::kLastLayerId ? static_cast<int>(nId) : -1;
}

/// The slot number of the digits that end a subclass (the first character never counts): the
/// number plus 1, 0 without digits; false when the number leaves the int range.
bool SlotOfName(const std::string& sName, long long& nSlot) {
  size_t nStart = sName.size();
  while (nStart > 1 && std::isdigit(static_cast<unsigned char>(sName[nStart - 1]))) --nStart;
  nSlot = 0;
  // Slot 0 lies below the first numbered slot, so LayerOf sends a name without digits to the inner
  // names.
  if (nStart == sName.size()) return true;
  int nNumber = 0;
  if (CNumberScan::Int(std::string_view(sName).substr(nStart), nNumber, 0) != NUMBER_OK) return false;
  // "IN3" gives slot 4, and "12" gives slot 3 because its first character is left out. The 64-bit
  // sum also holds the largest int plus 1.
  nSlot = static_cast<long long>(nNumber) + 1;
  return true;
}

// Neighbouring segments share a corner, which is kept once: A-B followed by B-C gives A, B, C. The
// single point of a collapsed arc is appended even when it repeats the last corner.
void AppendPoints(std::vector<POINT>& ring, const std::vector<POINT>& points, bool bCollapsed) {
  if (points.empty()) return;
  const bool bSkipFirst = !bCollapsed && !ring.empty() && Same(ring.back(), points.front());
  ring.insert(ring.end(), points.begin() + (bSkipFirst ? 1 : 0), points.end());
}

}  // namespace

int CCadenceReader::KindOf(const std::string& sName) const {
  for (const KindName& kind : kKinds) {
    if (sName == kind.pszName) return kind.nKind;
  }
  return CADENCE_UNKNOWN;
}

// A name's position in m_innerNames is the index stored in m_innerIndex, so both must grow
// together and no name may be removed. A name past the last id is still entered, but its id is -1.
int CCadenceReader::InnerLayer(const std::string& sName, bool bAdd) {
  const CString sKey(sName);
  int nIndex = m_innerIndex.Lookup(sKey);
  if (nIndex < 0) {
    if (!bAdd) return -1;
    nIndex = static_cast<int>(m_innerNames.size());
    m_innerIndex.SetIndex(sKey, nIndex);
    m_innerNames.push_back(sName);
  }
  const int nId = IdOfInnerIndex(nIndex);
  // Layers past the last id would land on ids of other layers: they are left out, said once.
  if (nId < 0 && bAdd) ReportMessageOnce(sKey, BoardfeedString(IDS_LAYER_LIMIT), FALSE, m_overfullLayers);
  return nId;
}

// There are three outcomes: false refuses the record, true with nLayer -1 means that the layer is
// not drawn, and true with an id gives the layer. ReadGraphic depends on the difference between
// the first two.
bool CCadenceReader::LayerOf(const std::string& sClass, const std::string& sSubclass, int& nLayer) {
  nLayer = -1;
  if (sClass == "ETCH") {
    if (sSubclass == "TOP" || sSubclass == "BOTTOM") {
      nLayer = sSubclass == "TOP" ? kTopLayer : kBottomLayer;
      return true;
    }
    long long nSlot = 0;
    if (!SlotOfName(sSubclass, nSlot)) return Refuse(sSubclass);
    if (nSlot >= kFirstNumberedSlot && nSlot < static_cast<long long>(m_slots.size())) {
      std::string& sSlot = m_slots[static_cast<size_t>(nSlot)];
      // The first subclass to reach a slot claims it. If "IN3" holds slot 4, a later "SIG3" has
      // the same number but another name and falls through to InnerLayer, so two names never share
      // a slot.
      if (sSlot.empty()) sSlot = sSubclass;
      if (sSlot == sSubclass) {
        nLayer = static_cast<int>(nSlot);
        return true;
      }
    }
    nLayer = InnerLayer(sSubclass, true);
    return true;
  }
  for (const NamedLayer& named : kNamedLayers) {
    if (sSubclass != named.pszName) continue;
    // An OUTLINE of another class is accepted but keeps layer -1, so its graphics are dropped
    // without a message.
    if (named.nId == kOutlineLayer && sClass != "BOARD GEOMETRY") return true;
    nLayer = named.nId;
    return true;
  }
  return true;
}

// Only the top layer has an index of its own. Points of the other copper layers share one, so a
// lookup there does not tell those layers apart.
CCadencePointIndex& CCadenceReader::IndexOf(int nLayer) {
  return nLayer == kTopLayer ? m_topIndex : m_otherIndex;
}

// Consecutive records with the same leading tag number get one net: "12 1" and "12 2" belong
// together. Only the last tag is remembered, so when 12 comes back after another tag it starts a
// new net. A record without a tag number gets a net of its own.
int CCadenceReader::UnnamedNet(const std::string& sTag) {
  const size_t nSpace = sTag.find(' ');
  const bool bTagged = nSpace != std::string::npos && ICorekit::IsIntText(CString(sTag.substr(0, nSpace)));
  const int nTag = bTagged ? CadenceTagNumber(sTag.substr(0, nSpace)) : -1;
  if (bTagged && nTag == m_nSectionTag) return m_nSectionNet;
  m_nSectionTag = nTag;
  m_nSectionNet = m_nets.AddUnnamedNet();
  return m_nSectionNet;
}

bool CCadenceReader::ReadGraphic(const CadenceFields& fields, bool bBoard) {
  // Field 15 is read below, so 16 fields are the least a record may have.
  if (fields.size() < 16) return false;
  Graphic g;
  g.bBoard = bBoard;
  g.pFields = &fields;
  // The kind stands at field nBase and the tag two fields after it: 3 and 5 in a board record, 1
  // and 3 in a symbol record. The D() accessors then let the same drawing methods serve both
  // layouts.
  g.nBase = bBoard ? 3 : 1;
  // Symbol records pass no class, so LayerOf takes them neither as ETCH nor as BOARD GEOMETRY.
  // They can only reach the named layers other than OUTLINE.
  static const std::string sNoClass;
  if (!LayerOf(bBoard ? fields[1] : sNoClass, bBoard ? fields[2] : fields[13], g.nLayer)) return false;
  // Records on undrawn layers, like NULL records below, leave before FlushPolygon and so do not
  // end a chain that is being collected.
  if (g.nLayer < 0) return true;
  g.nKind = KindOf(bBoard ? fields[3] : fields[1]);
  if (g.nKind == CADENCE_UNKNOWN) return false;
  if (g.nKind == CADENCE_NULL) return true;
  const std::string& sTag = bBoard ? fields[5] : fields[3];
  // Only board lines and arcs with a three-part tag can be polygon segments. bHandled tells that
  // the segment went into the polygon. If it stays false without an error, the segment is drawn
  // below as an ordinary line or arc.
  if (bBoard && (g.nKind == CADENCE_LINE || g.nKind == CADENCE_ARC)) {
    const std::vector<std::string> tag = SplitCadenceTag(sTag);
    bool bHandled = false;
    if (tag.size() == 3 && !AddToPolygon(g, tag, false, bHandled)) return false;
    if (bHandled) return true;
  }
  // Any graphic that is not part of the chain ends it, so the finished surface reaches the sink
  // before this graphic does.
  FlushPolygon();
  if (bBoard && !fields[15].empty()) {
    g.nNet = m_nets.GetNetIndex(CString(fields[15]));
  } else if (bBoard && IsCopper(g.nLayer)) {
    // Copper without a net name gets a provisional net. The flag makes lines and arcs wait in
    // m_tracks and makes sized shapes leave their centre in the point index, so that EmitTracks
    // can join what touches.
    g.bUnnamedCopper = true;
    g.nNet = UnnamedNet(sTag);
  }
  return EmitGraphic(g);
}

// A line gives its two ends, an arc the points along its curve, and a collapsed arc a single
// point. The result is false when a coordinate cannot be read.
bool CCadenceReader::SegmentPoints(const Graphic& g, std::vector<POINT>& points, bool& bCollapsed) {
  POINT a{};
  POINT b{};
  if (!Point(g.D(1), g.D(2), a) || !Point(g.D(3), g.D(4), b)) return false;
  bCollapsed = false;
  points.clear();
  if (g.nKind == CADENCE_LINE) {
    points = {a, b};
    return true;
  }
  POINT c{};
  if (!Point(g.D(5), g.D(6), c)) return false;
  bCollapsed = IsCollapsedArc(g, a, b);
  if (bCollapsed) {
    points = {a};
    return true;
  }
  CPointArray arc;
  ArcToPoints(c, a, b, g.D(9) == "CLOCKWISE", arc);
  points.assign(arc.GetData(), arc.GetData() + arc.GetSize());
  return true;
}

// The ends differ as written but fall on one point in board units, so the arc has shrunk to
// nothing. Without this test it would look like an arc that returns to its start. Ends that are
// already written alike are not collapsed.
bool CCadenceReader::IsCollapsedArc(const Graphic& g, POINT a, POINT b) {
  return Same(a, b) && (g.D(1) != g.D(3) || g.D(2) != g.D(4));
}

// The tag parts are the chain number, the segment number and the ring number. A false result
// refuses the record, while true with bHandled false means that the segment belongs to no chain
// and the caller goes on with it.
bool CCadenceReader::AddToPolygon(const Graphic& g, const std::vector<std::string>& tag, bool bPinShape,
                                  bool& bHandled) {
  bHandled = false;
  const int nTag = CadenceTagNumber(tag[0]);
  const int nSegment = CadenceTagNumber(tag[1]);
  const int nRing = CadenceTagNumber(tag[2]);
  // In m_polygon a tag of -1 means that no polygon is open, so a chain may not carry that number.
  if (nTag == -1) return false;
  const CadenceFields& fields = *g.pFields;
  // A board shape continues on its layer and net, a pin drawing on its subclass.
  const std::string sKey = bPinShape ? fields[1] : std::to_string(g.nLayer) + "!" + CadenceField(fields, 15);
  const bool bNew = nTag != m_polygon.nTag;
  // A chain has to begin with segment 1. A new tag with another segment number is left to the
  // caller, and the open polygon stays untouched.
  if (bNew && nSegment != 1) return true;
  // Within a chain the key must stay the same and segments must follow without a gap: after 3 only
  // 4 is accepted. The numbering runs on from one ring to the next. The sum is 64-bit so that the
  // largest int does not overflow.
  if (!bNew &&
      (sKey != m_polygon.sKey || static_cast<long long>(nSegment) != static_cast<long long>(m_polygon.nSegment) + 1))
    return false;
  std::vector<POINT> points;
  bool bCollapsed = false;
  // The points are read before the polygon is changed, so a segment with a bad coordinate neither
  // flushes nor alters it.
  if (!SegmentPoints(g, points, bCollapsed)) return false;
  if (bNew) {
    if (bPinShape)
      FlushPinShapePolygon();
    else
      FlushPolygon();
    // The identity of the chain is taken from its first segment. The flush above must come first,
    // because it still needs the values of the previous chain.
    m_polygon.nTag = nTag;
    m_polygon.sKey = sKey;
    m_polygon.nLayer = g.nLayer;
    m_polygon.sNet = CadenceField(fields, 15);
    m_polygon.sRefDes = CadenceField(fields, 16);
    m_polygon.sPin = CadenceField(fields, 17);
    m_polygon.sSubclass = CadenceField(fields, 1);
    // The first ring is the outline. Each change of the ring number opens another ring, which the
    // flush treats as a void.
    m_polygon.rings.emplace_back();
  } else if (nRing != m_polygon.nRing) {
    m_polygon.rings.emplace_back();
  }
  m_polygon.nSegment = nSegment;
  m_polygon.nRing = nRing;
  AppendPoints(m_polygon.rings.back(), points, bCollapsed);
  bHandled = true;
  return true;
}

void CCadenceReader::ReportFaultyPolygon(bool bHasPoint, POINT pt) {
  ReportError("Surface", CAD_ERR_SYNTAX, bHasPoint ? &pt : nullptr);
}

// Sends the collected chain to the sink and clears it. With no chain open it does nothing, so it
// can be called before any graphic.
void CCadenceReader::FlushPolygon() {
  if (m_polygon.nTag == -1) return;
  const int nNet = m_polygon.sNet.empty() ? -1 : m_nets.GetNetIndex(CString(m_polygon.sNet));
  const int nLayer = m_polygon.nLayer;
  bool bFaulty = false;
  bool bHasPoint = false;
  POINT kept{};
  for (size_t i = 0; i < m_polygon.rings.size(); ++i) {
    std::vector<POINT>& ring = m_polygon.rings[i];
    // A ring needs three points to enclose an area. A short outline gives up the whole surface
    // with its voids, a short void only itself. Either way one message is given, placed at the
    // first point of the first short ring if it has one.
    if (ring.size() < 3) {
      if (!bFaulty && !ring.empty()) {
        bHasPoint = true;
        kept = ring.front();
      }
      bFaulty = true;
      if (i == 0) break;
      continue;
    }
    const int nCount = static_cast<int>(ring.size());
    // On these layers every ring, voids included, becomes a closed line of default width.
    if (IsOutlineLayer(nLayer))
      AddLines(ring, true, kDefaultWidth, nLayer, nNet);
    else if (i == 0)
      m_pSink->AddSurface(ring.data(), nCount, 0, nLayer, nNet);
    else
      m_pSink->AddSurfaceHole(ring.data(), nCount, nLayer);
  }
  // Resetting brings nTag back to -1. A later segment of the same chain then counts as a new tag
  // and, not being segment 1, is drawn on its own.
  m_polygon = Polygon();
  if (bFaulty) ReportFaultyPolygon(bHasPoint, kept);
}

// An open run of n corners gives n - 1 lines, and a closed one adds the line from the last corner
// to the first. Fewer than two corners draw nothing.
void CCadenceReader::AddLines(const std::vector<POINT>& corners, bool bClosed, LONG nWidth, int nLayer, int nNet) {
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    POINT a = corners[i];
    POINT b = corners[i + 1];
    m_pSink->AddLine(&a, &b, nWidth, nLayer, nNet);
  }
  if (!bClosed || corners.size() < 2) return;
  POINT a = corners.back();
  POINT b = corners.front();
  m_pSink->AddLine(&a, &b, nWidth, nLayer, nNet);
}

bool CCadenceReader::EmitGraphic(const Graphic& g) {
  switch (g.nKind) {
    case CADENCE_ARC: return EmitArc(g);
    case CADENCE_TEXT: return EmitText(g);
    case CADENCE_LINE:
    // An unnamed copper line waits in m_tracks because EmitTracks may still give it the net of
    // something it touches. A rectangle is drawn at once with the net it has.
    case CADENCE_RECTANGLE: {
      CadenceItem item;
      item.nKind = g.nKind;
      if (!Point(g.D(1), g.D(2), item.a) || !Point(g.D(3), g.D(4), item.b) || !Length(g.D(5), item.nWidth))
        return false;
      item.nWidth = WidthOrDefault(item.nWidth);
      if (g.nKind == CADENCE_RECTANGLE) {
        AddLines(RectangleCorners(item.a, item.b), false, item.nWidth, g.nLayer, g.nNet);
      } else if (g.bUnnamedCopper) {
        m_tracks.push_back({item.a, item.b, {}, item.nWidth, g.nLayer, g.nNet, true, FALSE});
      } else {
        m_pSink->AddLine(&item.a, &item.b, item.nWidth, g.nLayer, g.nNet);
      }
      // Symbol graphics are both drawn on the board and recorded, since package outlines are built
      // from them later.
      if (!g.bBoard) RecordSymbolItem(g, item);
      return true;
    }
    default: return EmitSized(g);
  }
}

bool CCadenceReader::EmitArc(const Graphic& g) {
  CadenceItem item;
  item.nKind = CADENCE_ARC;
  if (!Point(g.D(1), g.D(2), item.a) || !Point(g.D(3), g.D(4), item.b) || !Point(g.D(5), g.D(6), item.c) ||
      !Length(g.D(8), item.nWidth))
    return false;
  item.nWidth = WidthOrDefault(item.nWidth);
  item.bClockwise = g.D(9) == "CLOCKWISE" ? TRUE : FALSE;
  // A collapsed arc is kept as a line between its equal ends, so a dot of the line's width remains
  // instead of an arc without a radius.
  if (IsCollapsedArc(g, item.a, item.b)) item.nKind = CADENCE_LINE;
  const bool bLine = item.nKind == CADENCE_LINE;
  if (g.bUnnamedCopper)
    m_tracks.push_back({item.a, item.b, item.c, item.nWidth, g.nLayer, g.nNet, bLine, item.bClockwise});
  else if (bLine)
    m_pSink->AddLine(&item.a, &item.b, item.nWidth, g.nLayer, g.nNet);
  else
    m_pSink->AddArc3(&item.c, &item.a, &item.b, item.bClockwise, item.nWidth, g.nLayer, g.nNet);
  if (!g.bBoard) RecordSymbolItem(g, item);
  return true;
}

bool CCadenceReader::EmitText(const Graphic& g) {
  // Of the board texts only those of class REF DES are drawn. Others are accepted and skipped, and
  // symbol texts are not filtered here.
  if (g.bBoard && CadenceField(*g.pFields, 1) != "REF DES") return true;
  POINT pos{};
  int nAngle = 0;
  if (!Point(g.D(1), g.D(2), pos)) return false;
  if (!CadenceDegrees(g.D(3), false, nAngle)) return Refuse(g.D(3));
  const std::vector<std::string> size = SplitCadenceTag(g.D(6));
  // The text size is a tag of eight parts with the height in the third. Text with another form of
  // size, or without a positive height, is skipped without refusing the record.
  if (size.size() != 8) return true;
  LONG nHeight = 0;
  if (!Length(size[2], nHeight)) return false;
  if (nHeight <= 0) return true;
  const std::string& sJust = g.D(5);
  // Any justification other than LEFT and CENTER counts as right.
  const int nJust = sJust == "LEFT" ? 0 : sJust == "CENTER" ? 1 : 2;
  m_pSink->AddText(CString(g.D(7)), &pos, nHeight, nHeight / 10, nAngle, g.D(4) == "YES", nJust, 0, g.nLayer);
  return true;
}

bool CCadenceReader::EmitSized(const Graphic& g) {
  CadenceItem item;
  item.nKind = g.nKind;
  if (!Point(g.D(1), g.D(2), item.c) || !Length(g.D(3), item.nW) || !Length(g.D(4), item.nH) ||
      !Length(g.D(5), item.nWidth))
    return false;
  item.nWidth = WidthOrDefault(item.nWidth);
  // The centre is entered before the size check, so an unnamed figure of zero size draws nothing
  // but can still pass its net to a track that ends there.
  if (g.bUnnamedCopper) IndexOf(g.nLayer).Add(item.c, g.nNet);
  if (item.nW == 0 || item.nH == 0) return true;
  DrawSized(item.nKind, item.c, item.nW, item.nH, item.nWidth, g.nLayer, g.nNet);
  if (!g.bBoard) RecordSymbolItem(g, item);
  return true;
}

// Circles and oblongs are told apart by their sizes, not by their kind. Equal sides give a full
// circle of radius nW / 2 drawn with the line width; unequal sides give an oblong pad, for which
// the line width is not used.
void CCadenceReader::DrawSized(int nKind, POINT c, LONG nW, LONG nH, LONG nWidth, int nLayer, int nNet) {
  if (nKind != CADENCE_CIRCLE && nKind != CADENCE_OBLONG) {
    for (const std::vector<POINT>& line : SizedShapeLines(nKind, c, nW, nH))
      AddLines(line, false, nWidth, nLayer, nNet);
  } else if (nW == nH) {
    m_pSink->AddArc(&c, nW / 2, 0.0F, 360.0F, nWidth, nLayer, nNet);
  } else {
    m_pSink->AddPadOblong(&c, nW, nH, 0.0, nLayer, nNet);
  }
}

void CCadenceReader::RecordSymbolItem(const Graphic& g, CadenceItem item) {
  const std::string& sSubclass = CadenceField(*g.pFields, 13);
  const std::string& sSymbol = CadenceField(*g.pFields, 14);
  const std::string& sRefDes = CadenceField(*g.pFields, 15);
  // An outline needs a layer, a symbol and a real instance, so records that lack one of them or
  // have a '*' in the reference are not recorded.
  if (sSubclass.empty() || sSymbol.empty() || sRefDes.empty() || sRefDes.find('*') != std::string::npos) return;
  item.sLayer = sSubclass;
  RecordOutlineItem(sSymbol, sRefDes, item);
}

// Runs once the vias and pad stacks are known. Net numbers pass forward only: a track can take the
// net of points entered before it, and its own ends then serve the tracks that follow.
void CCadenceReader::EmitTracks() {
  CCadencePointIndex anchors;
  for (const CadenceVia& via : m_vias) {
    const CadencePadStack* pStack = FindPadStack(via.sPadStack);
    if (pStack == nullptr) continue;
    for (const CadencePadLayer& entry : pStack->layers) {
      if (entry.sLayer == "~DRILL" && entry.nWidth != 0) {
        // Only HasNear is asked of the anchors, so the net stored with them has no meaning. One
        // drill entry of nonzero width is enough to make the via an anchor.
        anchors.Add(via.pt, 0);
        break;
      }
    }
  }
  int nCurrent = -1;
  for (size_t i = 0; i < m_tracks.size(); ++i) {
    CadenceTrack& track = m_tracks[i];
    // Tracks with the same provisional net lie next to each other. RunNet settles the whole run at
    // its first track and rewrites the nets in it, so the following tracks match nCurrent and are
    // not looked up again.
    if (track.nNet != nCurrent) nCurrent = RunNet(i);
    for (POINT pt : {track.a, track.b}) {
      if (anchors.HasNear(pt)) {
        // A drilled via joins the layers, so an end lying at one is entered in both indexes and
        // can be found from any copper layer.
        m_topIndex.Add(pt, nCurrent);
        m_otherIndex.Add(pt, nCurrent);
      } else {
        IndexOf(track.nLayer).Add(pt, nCurrent);
      }
    }
    if (track.bLine)
      m_pSink->AddLine(&track.a, &track.b, track.nWidth, track.nLayer, track.nNet);
    else
      m_pSink->AddArc3(&track.c, &track.a, &track.b, track.bClockwise, track.nWidth, track.nLayer, track.nNet);
  }
}

int CCadenceReader::RunNet(size_t nFirst) {
  const int nOwn = m_tracks[nFirst].nNet;
  if (nFirst == 0) return nOwn;
  size_t nEnd = nFirst;
  while (nEnd < m_tracks.size() && m_tracks[nEnd].nNet == nOwn) ++nEnd;
  // The first end that meets a known point decides for the whole run, and later contacts with
  // other nets are not considered. Without a contact the run keeps its provisional net.
  for (size_t i = nFirst; i < nEnd; ++i) {
    const CadenceTrack& track = m_tracks[i];
    for (POINT pt : {track.a, track.b}) {
      const int nFound = IndexOf(track.nLayer).Lookup(pt);
      if (nFound < 0) continue;
      for (size_t k = nFirst; k < nEnd; ++k) m_tracks[k].nNet = nFound;
      return nFound;
    }
  }
  return nOwn;
}

// m_slots and m_innerNames fill up while graphics are read, so this has to come after the last of
// them or later names are left out.
void CCadenceReader::NameLayers() {
  m_pSink->SetLayer(kTopLayer, "TOP", kTypeTop, FALSE, 0, 0);
  m_pSink->SetLayer(kBottomLayer, "BOTTOM", kTypeBottom, FALSE, 0, 0);
  for (size_t n = kFirstNumberedSlot; n < m_slots.size(); ++n) {
    if (!m_slots[n].empty()) m_pSink->SetLayer(static_cast<int>(n), CString(m_slots[n]), kTypeSignal, FALSE, 0, 0);
  }
  for (size_t i = 0; i < m_innerNames.size(); ++i) {
    const int nId = IdOfInnerIndex(static_cast<int>(i));
    // Ids rise with the index, so once one is past the limit all later ones are too.
    if (nId < 0) break;
    m_pSink->SetLayer(nId, CString(m_innerNames[i]), kTypeSignal, FALSE, 0, 0);
  }
  for (const NamedLayer& named : kNamedLayers) m_pSink->SetLayer(named.nId, named.pszName, named.nType, FALSE, 0, 0);
  m_pSink->SetLayer(kDrillLayer, "drl", kTypeDrill, TRUE, 0, 0);
}

// For a mirrored part the outer layers and the two solder masks change sides; drill and inner
// layers stay. An inner name that no graphic has brought in gives -1 and is not added here, and
// PlacePadStack then skips that entry.
int CCadenceReader::PadLayerId(const std::string& sLayer, bool bMirror) const {
  if (sLayer == "TOP") return bMirror ? kBottomLayer : kTopLayer;
  if (sLayer == "BOTTOM") return bMirror ? kTopLayer : kBottomLayer;
  if (sLayer == "~TSM") return bMirror ? 82 : 81;
  if (sLayer == "~BSM") return bMirror ? 81 : 82;
  if (sLayer == "~DRILL") return kDrillLayer;
  for (size_t n = kFirstNumberedSlot; n < m_slots.size(); ++n) {
    if (m_slots[n] == sLayer) return static_cast<int>(n);
  }
  const int nIndex = m_innerIndex.Lookup(CString(sLayer));
  return nIndex < 0 ? -1 : IdOfInnerIndex(nIndex);
}
