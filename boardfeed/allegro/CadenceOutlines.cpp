// CCadenceReader: package outlines. The assembly and place-bound drawing of one placed instance
// of each symbol and side is kept while the symbol graphics are read; after the vias every
// outline becomes one package that its parts share.
#include "allegro/CadenceReader.h"

#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>

namespace {

constexpr int kSideTop = 0;
constexpr int kSideBottom = 1;

int SideOf(bool bMirror) {
  return bMirror ? kSideBottom : kSideTop;
}

/// The shape layer of an outline item by its subclass on the reference component's side; -1
/// for layers that make no part of a package.
int ShapeLayerOf(const std::string& sLayer, bool bMirror) {
  if (sLayer == (bMirror ? "ASSEMBLY_BOTTOM" : "ASSEMBLY_TOP")) return 0;
  if (sLayer == (bMirror ? "PLACE_BOUND_BOTTOM" : "PLACE_BOUND_TOP")) return 1;
  return -1;
}

POINT Relative(POINT p, POINT origin) {
  // Saturating arithmetic keeps points at the far ends of the coordinate range from wrapping round
  // to the other side.
  return {SatSub(p.x, origin.x), SatSub(p.y, origin.y)};
}

POINT Offset(POINT p, LONG dx, LONG dy) {
  return {SatAdd(p.x, dx), SatAdd(p.y, dy)};
}

}  // namespace

// With the component known, the outline is looked up by symbol and side, so all its instances on a
// side share one. With the component not yet known, the side is open and the outline is looked up
// by reference designator.
void CCadenceReader::RecordOutlineItem(const std::string& sSymbol, const std::string& sRefDes,
                                       const CadenceItem& item) {
  const CadenceComponent* pComp = FindComponent(sRefDes);
  int nOutline = -1;
  if (pComp != nullptr) {
    const auto it = m_outlineBySymbol.find({sSymbol, SideOf(pComp->bMirror)});
    if (it != m_outlineBySymbol.end()) nOutline = it->second;
  } else {
    const auto it = m_outlinesOfRefDes.find(sRefDes);
    if (it != m_outlinesOfRefDes.end()) nOutline = it->second.back();
  }
  if (nOutline < 0) {
    // The index is taken before the outline is appended and so names the new entry. The maps hold
    // indexes, which stay valid while m_outlines grows.
    nOutline = static_cast<int>(m_outlines.size());
    CadenceOutline outline;
    outline.sSymbol = sSymbol;
    outline.sRefDes = sRefDes;
    outline.nSide = pComp != nullptr ? SideOf(pComp->bMirror) : kCadenceSideUnknown;
    m_outlineBySymbol[{sSymbol, outline.nSide}] = nOutline;
    m_outlinesOfRefDes[sRefDes].push_back(nOutline);
    m_outlines.push_back(std::move(outline));
  }
  // Only the drawing of the instance the outline was made from counts.
  CadenceOutline& outline = m_outlines[static_cast<size_t>(nOutline)];
  // If R1 and R2 use one symbol on the same side, R1 makes the outline and its items are kept. R2
  // finds the same outline, but its items are dropped, or the drawing would hold every line twice.
  if (outline.sRefDes == sRefDes) outline.items.push_back(item);
}

// Settles the side of an outline that was recorded before its component was known. At most one
// outline is settled per call.
void CCadenceReader::DecideOutlineSide(const CadenceComponent& comp) {
  const auto it = m_outlinesOfRefDes.find(comp.sRefDes);
  if (it == m_outlinesOfRefDes.end()) return;
  for (int nOutline : it->second) {
    CadenceOutline& outline = m_outlines[static_cast<size_t>(nOutline)];
    if (outline.nSide != kCadenceSideUnknown) continue;
    const int nSide = SideOf(comp.bMirror);
    // Another outline already stands for this symbol and side. This one keeps its unknown side,
    // and BuildOutlines passes over it.
    if (m_outlineBySymbol.count({outline.sSymbol, nSide}) > 0) return;
    outline.nSide = nSide;
    m_outlineBySymbol[{outline.sSymbol, nSide}] = nOutline;
    return;
  }
}

// Has to run after the sides are decided and before the first RegisterPart, which looks parts up
// by symbol and side in this map. Several outlines can share a key, so each entry is a list.
void CCadenceReader::IndexOutlines() {
  m_outlinesForParts.clear();
  for (size_t i = 0; i < m_outlines.size(); ++i)
    m_outlinesForParts[{m_outlines[i].sSymbol, m_outlines[i].nSide}].push_back(static_cast<int>(i));
}

void CCadenceReader::RegisterPart(const CadenceComponent& comp, IPart* pPart) {
  const auto it = m_outlinesForParts.find({comp.sSymbol, SideOf(comp.bMirror)});
  if (it == m_outlinesForParts.end()) return;
  for (int nOutline : it->second) {
    CadenceOutline& outline = m_outlines[static_cast<size_t>(nOutline)];
    // The rotation of the first registered part is kept because BuildOutlines places the finished
    // shape on that same part, parts.front().
    if (outline.parts.empty()) outline.nAngle = comp.nRotation;
    outline.parts.push_back(pPart);
  }
}

void CCadenceReader::BuildOutlines() {
  // Counts the top-side outlines of each symbol. The count decides below whether a bottom package
  // needs a name of its own.
  std::map<std::string, int> topOutlines;
  for (const CadenceOutline& outline : m_outlines) {
    if (outline.nSide == kSideTop) ++topOutlines[outline.sSymbol];
  }
  for (CadenceOutline& outline : m_outlines) {
    if (outline.nSide == kCadenceSideUnknown) continue;
    const CadenceComponent* pRef = FindComponent(outline.sRefDes);
    // Without its reference component an outline has no origin and no side, so its parts get no
    // package from it.
    if (pRef == nullptr) continue;
    m_pSink->BeginPartShape();
    for (const CadenceItem& item : outline.items) {
      const int nShapeLayer = ShapeLayerOf(item.sLayer, pRef->bMirror);
      if (nShapeLayer >= 0) EmitOutlineItem(item, pRef->pt, nShapeLayer);
    }
    const int nSide = SideOf(pRef->bMirror);
    // The component's side may differ from the one recorded, so the count is moved along before it
    // is used. If the only top outline turns out to lie on the bottom, the count goes from 1 to 0
    // and the name stays plain.
    if (outline.nSide == kSideTop) --topOutlines[outline.sSymbol];
    if (nSide == kSideTop) ++topOutlines[outline.sSymbol];
    outline.nSide = nSide;
    // A part with pins on several layers is shaped as it lies, not mirrored back.
    const BOOL bMirror = !pRef->bSeveralLayers && pRef->bMirror;
    if (!outline.parts.empty()) m_pSink->PlacePartShape(outline.parts.front(), outline.nAngle, bMirror);
    std::string sName = outline.sSymbol;
    // A symbol used on both sides gives for example "SO8" and "SO8_b". Used on the bottom alone it
    // stays "SO8".
    if (nSide != kSideTop && topOutlines[outline.sSymbol] > 0) sName += "_b";
    const int nPackage = m_pSink->CreatePackageShape(CString(sName), pRef->nRotation, bMirror);
    for (IPart* pPart : outline.parts) m_pSink->SetPartPackage(pPart, nPackage);
  }
}

void CCadenceReader::EmitOutlineItem(const CadenceItem& item, POINT origin, int nShapeLayer) {
  // Shape coordinates are relative to the reference component's position, so one drawing fits
  // every part that shares the package.
  POINT a = Relative(item.a, origin);
  POINT b = Relative(item.b, origin);
  POINT c = Relative(item.c, origin);
  switch (item.nKind) {
    case CADENCE_LINE: m_pSink->AddPartShapeLine(&a, &b, item.nWidth, nShapeLayer); return;
    case CADENCE_ARC: m_pSink->AddPartShapeArc(&c, &a, &b, item.bClockwise, item.nWidth, nShapeLayer); return;
    case CADENCE_RECTANGLE: EmitOutlineLines(RectangleCorners(a, b), item.nWidth, nShapeLayer); return;
    case CADENCE_CIRCLE:
    case CADENCE_OBLONG: EmitOutlineOblong(item, c, nShapeLayer); return;
    default:
      for (const std::vector<POINT>& line : SizedShapeLines(item.nKind, c, item.nW, item.nH))
        EmitOutlineLines(line, item.nWidth, nShapeLayer);
  }
}

void CCadenceReader::EmitOutlineLines(std::vector<POINT> points, LONG nWidth, int nShapeLayer) {
  for (size_t i = 0; i + 1 < points.size(); ++i)
    m_pSink->AddPartShapeLine(&points[i], &points[i + 1], nWidth, nShapeLayer);
}

void CCadenceReader::EmitOutlineOblong(const CadenceItem& item, POINT c, int nShapeLayer) {
  const LONG nWidth = item.nWidth;
  if (item.nW == item.nH) {
    m_pSink->AddPartShapeArcSweep(&c, item.nW / 2, 0.0F, 360.0F, nWidth, nShapeLayer);
    return;
  }
  const bool bUpright = item.nW <= item.nH;
  // The radius is half the shorter side and d half the difference of the sides. An oblong of 100
  // by 40 has r = 20 and d = 30: half circles around x = -30 and x = 30, joined by lines at y =
  // -20 and y = 20, for a total length of 100.
  const LONG r = (bUpright ? item.nW : item.nH) / 2;
  const LONG d = SatSub(bUpright ? item.nH : item.nW, bUpright ? item.nW : item.nH) / 2;
  // Two half circles joined by two straight sides.
  POINT c1 = bUpright ? Offset(c, 0, -d) : Offset(c, -d, 0);
  POINT c2 = bUpright ? Offset(c, 0, d) : Offset(c, d, 0);
  POINT s1a = bUpright ? Offset(c, r, -d) : Offset(c, -d, -r);
  POINT s1b = bUpright ? Offset(c, r, d) : Offset(c, d, -r);
  POINT s2a = bUpright ? Offset(c, -r, d) : Offset(c, d, r);
  POINT s2b = bUpright ? Offset(c, -r, -d) : Offset(c, -d, r);
  // The start angles pick the outward half of each circle. The four pieces run round in one
  // direction, each beginning where the one before it ends, so changing one corner or angle opens
  // the outline.
  m_pSink->AddPartShapeArcSweep(&c1, r, bUpright ? 180.0F : 90.0F, 180.0F, nWidth, nShapeLayer);
  m_pSink->AddPartShapeLine(&s1a, &s1b, nWidth, nShapeLayer);
  m_pSink->AddPartShapeArcSweep(&c2, r, bUpright ? 0.0F : 270.0F, 180.0F, nWidth, nShapeLayer);
  m_pSink->AddPartShapeLine(&s2a, &s2b, nWidth, nShapeLayer);
}
