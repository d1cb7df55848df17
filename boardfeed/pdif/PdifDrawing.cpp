// How PDIF drawings reach the sink: layer names to source layers (in order of first use, with
// the copper marks of net drawings), the placement of a component's drawing, every item kind as
// tracks, arcs, dots, rectangles and texts, the package shapes and the closing layer types.
#include "pdif/PdifReader.h"
#include "framework/SinkValues.h"

#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// Turns parsed layer graphics into sink calls, either as board items at a placement or as lines
// and arcs of a package shape. Layer names become indices on first use, and a copper mark on a
// layer, once set, decides its type unless the layer has a fixed role. Drawing items pass through
// Place, while package shapes keep the definition's own coordinates and are turned by the sink
// afterwards. The item counts here must follow the emitting methods call for call, because the
// read budget is charged by them. Layer types go out last, when no further name can be added.
LONG WidthOrDefault(LONG nWidth) {
  return nWidth < 1 ? kDefaultWidth : nWidth;
}

bool IsAnyOf(const CString& sName, std::initializer_list<std::string_view> names) {
  for (std::string_view sText : names) {
    if (IsAtom(sName, sText)) return true;
  }
  return false;
}

/// The board layer type of a layer name that is neither an outer layer nor marked as copper.
int DocumentLayerType(const CString& sName) {
  // An "in" name needs a whole number after it: "in3" is type 4, while "inner" falls through to 0.
  if (sName.Left(2) == "in" && ICorekit::IsIntText(sName.Mid(2))) return 4;
  if (IsAnyOf(sName, {"slkscr", "slktop", "refdes", "device", "dvctop"})) return 7;
  if (IsAnyOf(sName, {"slkbot", "dvcbot"})) return 8;
  return 0;
}

}  // namespace

CString CPdifReader::MirrorLayerName(const CString& sName) {
  // The pairs are not all two-way: "device" gives "dvcbot", but "dvcbot" gives "dvctop". Mirroring
  // a name twice may therefore not bring it back, so mirror from the original name.
  static const std::pair<std::string_view, const char*> kPairs[] = {
      {"mskgtp", "mskgbt"}, {"sldmsk", "mskgtp"}, {"mskgbt", "mskgtp"}, {"slkscr", "slkbot"}, {"slktop", "slkbot"},
      {"slkbot", "slktop"}, {"dvctop", "dvcbot"}, {"device", "dvcbot"}, {"dvcbot", "dvctop"}, {"comp", "solder"},
      {"solder", "comp"},   {"pstgtp", "pstgbt"}, {"pstgbt", "pstgtp"},
  };
  for (const auto& [pszFrom, pszTo] : kPairs) {
    if (IsAtom(sName, pszFrom)) return pszTo;
  }
  return sName;
}

// An index is the name's place in m_layerNames, so that list and m_copper must grow together.
// "sldmsk" shares the index of "mskgbt".
int CPdifReader::GetLayerIndex(const CString& sName, BOOL bMarkCopper) {
  static const CString kMaskBottom("mskgbt");
  const CString& sLayer = IsAtom(sName, "sldmsk") ? kMaskBottom : sName;
  const int nNew = static_cast<int>(m_layerNames.size());
  // The current size is offered as the index of a new name; getting it back means that the name
  // was not known.
  const int nLayer = m_layerIndex.FindOrAdd(sLayer.str(), nNew);
  if (nLayer == nNew) {
    m_layerNames.push_back(sLayer);
    m_copper.push_back(false);
  }
  if (bMarkCopper && !m_copper[static_cast<size_t>(nLayer)]) {
    m_copper[static_cast<size_t>(nLayer)] = true;
    // The cost of an inner-layer pad depends on the number of copper layers, so a new mark makes
    // the costs kept by ReadInstanceItems out of date.
    ++m_nStamp;
  }
  return nLayer;
}

void CPdifReader::SetLayers() {
  for (size_t i = 0; i < m_layerNames.size(); ++i) {
    const int nLayer = static_cast<int>(i);
    int nType = 0;
    // The fixed roles are tested before the copper mark, because FinishImport marks "comp" and
    // "solder" as copper too and they would otherwise become type 3.
    if (nLayer == m_nComp) {
      nType = 1;
    } else if (nLayer == m_nSolder) {
      nType = 2;
    } else if (nLayer == m_nMaskTop) {
      nType = 5;
    } else if (nLayer == m_nMaskBottom) {
      nType = 6;
    } else if (nLayer == m_nDrill) {
      nType = 11;
    } else if (m_copper[i]) {
      nType = 3;
    } else {
      nType = DocumentLayerType(m_layerNames[i]);
    }
    m_pSink->SetLayer(nLayer, m_layerNames[i], nType, nType >= 11 ? TRUE : FALSE, 0, 0);
  }
}

// Rotates about the definition's origin, then mirrors x, then shifts; another order would give
// another position. With no rotation, (100, 50) mirrored and placed at (1000, 1000) lands on (900,
// 1050). Without a placement the point is already in board coordinates.
POINT CPdifReader::Place(POINT p, const PdifPlacement* pPlace) const {
  if (pPlace == nullptr) return p;
  if (pPlace->nRotation != 0) IMath::Rotate(&p, pPlace->dCos, pPlace->dSin);
  if (pPlace->bMirror) p.x = SatNeg(p.x);
  return POINT{SatAdd(p.x, pPlace->pos.x), SatAdd(p.y, pPlace->pos.y)};
}

void CPdifReader::EmitPicture(const PdifDrawing& drawing, BOOL bMarkCopper, int nNet, BOOL bMirrorNames,
                              const PdifPlacement* pPlace) {
  for (const CPdifLayerGraphics& record : drawing) {
    CString sName = record.sLayer;
    // The pin layers get their board names before mirroring, since MirrorLayerName knows "comp"
    // and "solder" but has no pair for "pintop" or "pinbot".
    if (IsAtom(sName, "pintop")) sName = "comp";
    if (IsAtom(sName, "pinbot")) sName = "solder";
    if (bMirrorNames) sName = MirrorLayerName(sName);
    EmitLayerGraphics(record, GetLayerIndex(sName, bMarkCopper), nNet, pPlace);
  }
}

// Counts the sink calls EmitLayerGraphics makes for the record. An outlined rectangle costs four
// lines and a filled one a single pad: one circle, one outlined rectangle and a three-point line
// make 1 + 4 + 2 = 7.
uint64_t CPdifReader::LayerGraphicsItems(const CPdifLayerGraphics& record) {
  return record.circles.size() + record.arcs.size() + 4 * record.rects.size() + record.filledRects.size() +
         record.texts.size() + PolylineItems(record);
}

void CPdifReader::EmitLayerGraphics(const CPdifLayerGraphics& record, int nLayer, int nNet,
                                    const PdifPlacement* pPlace) {
  for (const PdifLine& line : record.lines) {
    const LONG nWidth = WidthOrDefault(line.nWidth);
    for (size_t i = 1; i < line.points.size(); ++i) {
      POINT from = Place(line.points[i - 1], pPlace);
      POINT to = Place(line.points[i], pPlace);
      m_pSink->AddLine(&from, &to, nWidth, nLayer, nNet);
    }
  }
  for (const PdifCircle& circle : record.circles) {
    const LONG nWidth = WidthOrDefault(circle.nWidth);
    POINT centre = Place(circle.centre, pPlace);
    // A ring is drawn while its stroke leaves the centre open. Radius 50 with width 200 fails the
    // test (50 > 100), so it becomes a dot of diameter 200 + 50 + 50 = 300.
    if (circle.nRadius > nWidth / 2) {
      m_pSink->AddArc(&centre, circle.nRadius, 0.0F, 360.0F, nWidth, nLayer, nNet);
    } else {
      m_pSink->AddPadCircle(&centre, SatAdd(nWidth, SatAdd(circle.nRadius, circle.nRadius)), nLayer, nNet);
    }
  }
  for (const PdifArc& arc : record.arcs) {
    POINT centre = Place(arc.points[0], pPlace);
    POINT start = Place(arc.points[1], pPlace);
    POINT end = Place(arc.points[2], pPlace);
    // Mirroring reverses the sense in which an arc runs, so its ends change places to keep the
    // same piece of the circle.
    if (pPlace != nullptr && pPlace->bMirror) std::swap(start, end);
    m_pSink->AddArc3(&centre, &start, &end, FALSE, WidthOrDefault(arc.nWidth), nLayer, nNet);
  }
  for (const PdifRect& rect : record.rects) EmitRectSides(rect.rect, WidthOrDefault(rect.nWidth), nLayer, nNet, pPlace);
  for (const RECT& rect : record.filledRects) {
    POINT centre = Place(POINT{Midpoint(rect.left, rect.right), Midpoint(rect.top, rect.bottom)}, pPlace);
    int nAngle = 0;
    // A rectangle repeats after half a turn, so angles are taken modulo 180. Mirroring turns 30
    // degrees into (360 - 30) % 180 = 150.
    if (pPlace != nullptr) nAngle = pPlace->bMirror ? (360 - pPlace->nRotation % 180) % 180 : pPlace->nRotation % 180;
    m_pSink->AddPadRect(&centre, SatSub(rect.right, rect.left), SatSub(rect.bottom, rect.top), nAngle, nLayer, nNet);
  }
  for (const PdifPolygon& polygon : record.polygons) {
    EmitClosedRing(polygon.outline, nLayer, nNet, pPlace);
    for (const PdifPoints& cutout : polygon.cutouts) EmitClosedRing(cutout, nLayer, nNet, pPlace);
  }
  for (const PdifPoints& ring : record.vertexPolygons) EmitClosedRing(ring, nLayer, nNet, pPlace);
  for (const PdifText& text : record.texts) EmitText(text, nLayer, pPlace);
}

void CPdifReader::EmitClosedRing(const PdifPoints& ring, int nLayer, int nNet, const PdifPlacement* pPlace) {
  for (size_t i = 0; i < ring.size(); ++i) {
    POINT from = Place(ring[i], pPlace);
    // The modulo joins the last point to the first, so a ring sends as many lines as it has
    // points, and an empty one sends none.
    POINT to = Place(ring[(i + 1) % ring.size()], pPlace);
    m_pSink->AddLine(&from, &to, kDefaultWidth, nLayer, nNet);
  }
}

void CPdifReader::EmitRectSides(const RECT& rect, LONG nWidth, int nLayer, int nNet, const PdifPlacement* pPlace) {
  const POINT a = Place(POINT{rect.left, rect.top}, pPlace);
  const POINT b = Place(POINT{rect.right, rect.bottom}, pPlace);
  // Mirroring or a quarter turn can swap left with right or top with bottom, so the corners are
  // sorted again after placement.
  POINT corners[4] = {{std::min(a.x, b.x), std::min(a.y, b.y)},
                      {std::max(a.x, b.x), std::min(a.y, b.y)},
                      {std::max(a.x, b.x), std::max(a.y, b.y)},
                      {std::min(a.x, b.x), std::max(a.y, b.y)}};
  for (int i = 0; i < 4; ++i) m_pSink->AddLine(&corners[i], &corners[(i + 1) % 4], nWidth, nLayer, nNet);
}

void CPdifReader::EmitText(const PdifText& text, int nLayer, const PdifPlacement* pPlace) {
  // Heights below 1000 are raised to 1000; the stroke is a tenth of the height, so at least 100.
  const LONG nHeight = text.nHeight > 1000 ? text.nHeight : 1000;
  int nAngle = TruncTo<int>(text.dRotation);
  BOOL bMirror = text.bMirror;
  if (pPlace != nullptr) {
    // The sum is made in long long so that a large angle from the text cannot overflow before the
    // modulo: 300 + 90 gives 30.
    nAngle = static_cast<int>((static_cast<long long>(nAngle) + pPlace->nRotation) % 360);
    if (pPlace->bMirror) bMirror = !bMirror;
  }
  POINT pos = Place(text.pos, pPlace);
  // nJustify packs two values in base 4: 6 is sent as 1 and 2.
  m_pSink->AddText(text.sText, &pos, nHeight, nHeight / 10, nAngle, bMirror, text.nJustify / 4, text.nJustify % 4,
                   nLayer);
}

// Builds one shape for each definition that has parts and gives it to all of them. EmitInstance
// fills def.parts, so this must run after the instances.
void CPdifReader::EmitPackageShapes() {
  for (const CPdifCompDef& def : m_defs) {
    if (def.parts.empty()) continue;
    m_pSink->BeginPartShape();
    for (const CPdifLayerGraphics& record : def.drawing) {
      if (IsShapeLayer(record.sLayer)) EmitShapeGraphics(record);
    }
    // The shape is drawn in definition coordinates and then tied to the first part, with the
    // rotation and mirroring that EmitInstance kept for that part.
    m_pSink->PlacePartShape(def.parts.front(), def.nFirstRotation, def.bFirstMirror);
    const int nPackage = m_pSink->CreatePackageShape(def.sName, 0, FALSE);
    for (IPart* pPart : def.parts) m_pSink->SetPartPackage(pPart, nPackage);
  }
}

bool CPdifReader::IsShapeLayer(const CString& sLayer) {
  return IsAnyOf(sLayer, {"slkscr", "slktop", "refdes", "device", "dvctop"});
}

uint64_t CPdifReader::PolylineItems(const CPdifLayerGraphics& record) {
  uint64_t nItems = 0;
  // A polyline of n points has n - 1 segments. Each line must hold at least one point, since the
  // unsigned subtraction would wrap on an empty one.
  for (const PdifLine& line : record.lines) nItems += line.points.size() - 1;
  for (const PdifPolygon& polygon : record.polygons) {
    nItems += polygon.outline.size();
    for (const PdifPoints& cutout : polygon.cutouts) nItems += cutout.size();
  }
  for (const PdifPoints& ring : record.vertexPolygons) nItems += ring.size();
  return nItems;
}

// Differs from LayerGraphicsItems in two ways that follow EmitShapeGraphics: a filled rectangle
// costs four lines, as its outline is drawn, and texts cost nothing, as they are left out.
uint64_t CPdifReader::ShapeGraphicsItems(const CPdifLayerGraphics& record) {
  return record.circles.size() + record.arcs.size() + 4 * (record.rects.size() + record.filledRects.size()) +
         PolylineItems(record);
}

void CPdifReader::EmitShapeGraphics(const CPdifLayerGraphics& record) {
  for (const PdifLine& line : record.lines) {
    const LONG nWidth = WidthOrDefault(line.nWidth);
    for (size_t i = 1; i < line.points.size(); ++i) {
      POINT from = line.points[i - 1];
      POINT to = line.points[i];
      m_pSink->AddPartShapeLine(&from, &to, nWidth, 0);
    }
  }
  for (const PdifCircle& circle : record.circles) {
    POINT centre = circle.centre;
    m_pSink->AddPartShapeArcSweep(&centre, circle.nRadius, 0.0F, 360.0F, WidthOrDefault(circle.nWidth), 0);
  }
  for (const PdifArc& arc : record.arcs) {
    POINT points[3] = {arc.points[0], arc.points[1], arc.points[2]};
    m_pSink->AddPartShapeArc(&points[0], &points[1], &points[2], FALSE, WidthOrDefault(arc.nWidth), 0);
  }
  // The corners go round the rectangle in order, so that EmitShapeRing draws its sides and not its
  // diagonals.
  const auto rectRing = [](const RECT& r) {
    return PdifPoints{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  };
  for (const PdifRect& rect : record.rects) EmitShapeRing(rectRing(rect.rect), WidthOrDefault(rect.nWidth));
  for (const RECT& rect : record.filledRects) EmitShapeRing(rectRing(rect), kDefaultWidth);
  for (const PdifPolygon& polygon : record.polygons) {
    EmitShapeRing(polygon.outline, kDefaultWidth);
    for (const PdifPoints& cutout : polygon.cutouts) EmitShapeRing(cutout, kDefaultWidth);
  }
  for (const PdifPoints& ring : record.vertexPolygons) EmitShapeRing(ring, kDefaultWidth);
}

void CPdifReader::EmitShapeRing(const PdifPoints& ring, LONG nWidth) {
  for (size_t i = 0; i < ring.size(); ++i) {
    POINT from = ring[i];
    POINT to = ring[(i + 1) % ring.size()];
    m_pSink->AddPartShapeLine(&from, &to, nWidth, 0);
  }
}
