// The layer and geometry lists of the CR5000 files: a layer's header and items, the shapes of a
// geometry, vertex lists with their arcs, and the cleaning of surface outlines.
#include "cr5000/Cr5000Reader.h"

#include "framework/ArcPoints.h"
#include "framework/AtomValues.h"
#include "framework/ListLexer.h"

#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>

// Empties the shared track arrays together with lines, because each track item holds only indexes
// into them. Clearing one without the others would leave items pointing at positions that are gone
// or belong to another track.
void Cr5000Layer::Clear() {
  sHeader.Empty();
  sName.Empty();
  sType.Empty();
  lines.clear();
  trackLines.clear();
  trackPoints.clear();
  trackWidths.clear();
  trackOtherShapes.clear();
  surfaces.clear();
  areas.clear();
  texts.clear();
  dimensions.clear();
  fpads.clear();
  pads.clear();
  padstacks.clear();
  fpadstacks.clear();
  holes.clear();
}

// Reads the first child as the layer's header and passes each later child to ParseLayerItem. The
// flag lives outside the lambda so that it survives from one child to the next. The layer is not
// emptied here, so items are added to whatever it already holds.
bool CCr5000Reader::ParseLayer(Cr5000Layer& layer) {
  bool bHeader = true;
  return WalkChildren([this, &layer, &bHeader](const CString& sKey, const CStringArray& args) {
    if (!bHeader) return ParseLayerItem(layer, sKey, args);
    // Cleared before the header's own children are walked, so the next sibling is taken as an item
    // even if the header turns out to have no name or type.
    bHeader = false;
    layer.sHeader = sKey;
    // The name is taken only when the header carries exactly one value; with none or several,
    // sName keeps its former content.
    if (args.GetSize() == 1) layer.sName = args[0];
    return WalkChildren([this, &layer](const CString& sChild, const CStringArray& values) {
      if (!IsAtom(sChild, "type")) return SkipChild();
      if (values.GetSize() > 0) layer.sType = values[0];
      return true;
    });
  });
}

// Picks the target list by keyword. Each branch takes what it needs from args and then walks or
// skips the nested content, so the reader is past this child when the next one is offered. Several
// branches keep a reference to a freshly added element during the walk; that holds only as long as
// nothing nested adds to the same list.
bool CCr5000Reader::ParseLayerItem(Cr5000Layer& layer, const CString& sKey, const CStringArray& args) {
  if (IsAtom(sKey, "line")) return ParseTrackItem(layer);
  if (IsAtom(sKey, "surface")) return ParseNetItem(layer.surfaces.emplace_back());
  if (IsAtom(sKey, "area") || IsAtom(sKey, "rulearea")) {
    Cr5000Area& area = layer.areas.emplace_back();
    return WalkChildren([this, &area](const CString& sChild, const CStringArray& values) {
      if (IsAtom(sChild, "geometry")) return ParseGeometry(area.geometry);
      if (IsAtom(sChild, "upperheight") && values.GetSize() > 0) ScaleLength(values[0], area.nUpperHeight);
      if (IsAtom(sChild, "lowerheight") && values.GetSize() > 0) ScaleLength(values[0], area.nLowerHeight);
      return SkipChild();
    });
  }
  if (IsAtom(sKey, "text")) return ParseItemGeometry(layer.texts.emplace_back());
  if (IsAtom(sKey, "dimension")) return ParseItemGeometry(layer.dimensions.emplace_back());
  if (IsAtom(sKey, "hole") || IsAtom(sKey, "ovalhole") || IsAtom(sKey, "squarehole"))
    return ParseItemGeometry(layer.holes.emplace_back());
  if (IsAtom(sKey, "fpad") || IsAtom(sKey, "pad")) {
    // The pad is built in a local and stored only if the keyword carries a name. Its children are
    // walked first in either case, so an unnamed pad is dropped without upsetting the reading
    // position.
    Cr5000PadItem item;
    const bool bRead = WalkChildren([this, &item](const CString& sChild, const CStringArray& values) {
      if (IsAtom(sChild, "pt")) ReadPoint(values, item.pos);
      if (IsAtom(sChild, "angle") && values.GetSize() > 0) ReadRoundedAngle(values[0], item.nAngle);
      if (IsAtom(sChild, "net") && values.GetSize() > 0) item.nNet = NetIndex(values[0]);
      return SkipChild();
    });
    if (args.GetSize() == 0) return bRead;
    item.sName = args[0];
    if (IsAtom(sKey, "pad")) {
      layer.pads.push_back(std::move(item));
    } else {
      // Pads and fpads share the walk above, which may have picked up a net; an fpad must not keep
      // it, so the index is reset to -1.
      item.nNet = -1;
      layer.fpads.push_back(std::move(item));
    }
    return bRead;
  }
  if (IsAtom(sKey, "padstack")) {
    Cr5000PadstackItem item;
    const bool bRead = ParsePadstackItem(item);
    if (args.GetSize() == 0) return bRead;
    item.nName = ItemNameId(args[0]);
    layer.padstacks.push_back(item);
    return bRead;
  }
  if (IsAtom(sKey, "fpadstack")) {
    // Unlike a padstack, this item is stored before its name is known, since the name sits deeper,
    // in a padstack child of padstackgroup. If the group lists several, the last one wins.
    Cr5000PadstackItem& item = layer.fpadstacks.emplace_back();
    return WalkChildren([this, &item](const CString& sChild, const CStringArray& values) {
      if (IsAtom(sChild, "pt")) ReadPoint(values, item.pos);
      if (IsAtom(sChild, "angle") && values.GetSize() > 0) ReadRealAngle(values[0], item.dAngle);
      if (!IsAtom(sChild, "padstackgroup")) return SkipChild();
      return WalkChildren([this, &item](const CString& sGroup, const CStringArray& names) {
        if (IsAtom(sGroup, "padstack") && names.GetSize() > 0) item.nName = ItemNameId(names[0]);
        return SkipChild();
      });
    });
  }
  // These three keywords are expected and skipped silently. Any other is reported and then skipped
  // too, so an unknown item does not by itself end the layer.
  if (!IsAtom(sKey, "dimleader") && !IsAtom(sKey, "info") && !IsAtom(sKey, "message"))
    ReportUnknownKeyword("Layer", sKey);
  return SkipChild();
}

bool CCr5000Reader::ParseItemGeometry(Cr5000Geometry& geometry) {
  return WalkChildren([this, &geometry](const CString& sKey, const CStringArray&) {
    return IsAtom(sKey, "geometry") ? ParseGeometry(geometry) : SkipChild();
  });
}

bool CCr5000Reader::ParseNetItem(Cr5000NetItem& item) {
  return WalkChildren([this, &item](const CString& sKey, const CStringArray& args) {
    if (IsAtom(sKey, "geometry")) return ParseGeometry(item.geometry);
    if (IsAtom(sKey, "net") && args.GetSize() > 0) item.nNet = NetIndex(args[0]);
    return SkipChild();
  });
}

// Stores a track as ranges in the layer's shared arrays instead of giving each item its own
// vectors. With 5 entries in trackLines beforehand and two line shapes in the geometry, the item
// gets nFirstLine 5 and nLines 2. The reference to the item stays valid because the nested calls
// grow the other arrays but not layer.lines.
bool CCr5000Reader::ParseTrackItem(Cr5000Layer& layer) {
  Cr5000TrackItem& item = layer.lines.emplace_back();
  item.nFirstLine = static_cast<uint32_t>(layer.trackLines.size());
  const bool bRead = WalkChildren([this, &layer, &item](const CString& sKey, const CStringArray& args) {
    if (IsAtom(sKey, "net") && args.GetSize() > 0) item.nNet = NetIndex(args[0]);
    if (!IsAtom(sKey, "geometry")) return SkipChild();
    return WalkChildren([this, &layer, &item](const CString& sShape, const CStringArray& values) {
      if (IsAtom(sShape, "line")) return ParseTrack(layer);
      // A negative index means that the track has no shapes other than lines yet. The first such
      // shape adds one geometry to trackOtherShapes, and later ones of the same track reuse it, so
      // plain tracks cost no extra entry.
      if (item.nOtherShapes < 0) {
        item.nOtherShapes = static_cast<int>(layer.trackOtherShapes.size());
        layer.trackOtherShapes.emplace_back();
      }
      return ParseShape(layer.trackOtherShapes[static_cast<size_t>(item.nOtherShapes)], sShape, values);
    });
  });
  // The count is the growth of trackLines during the walk, so it is right only while no other
  // track is read in between. It is set even when the walk failed, which keeps the range in step
  // with what was stored.
  item.nLines = static_cast<uint32_t>(layer.trackLines.size()) - item.nFirstLine;
  return bRead;
}

// Appends the vertices of one line to the shared point and width arrays and records where they
// begin and how many there are. Passing nFirst keeps ParseVertices from touching the points of
// earlier lines. A line without vertices still gets an entry, with a count of 0.
bool CCr5000Reader::ParseTrack(Cr5000Layer& layer) {
  const auto nFirst = static_cast<uint32_t>(layer.trackPoints.size());
  const bool bRead = WalkChildren([this, &layer, nFirst](const CString& sChild, const CStringArray&) {
    return IsAtom(sChild, "vertex") ? ParseVertices(layer.trackPoints, &layer.trackWidths, nFirst) : SkipChild();
  });
  layer.trackLines.push_back(Cr5000TrackLine{nFirst, static_cast<uint32_t>(layer.trackPoints.size()) - nFirst});
  return bRead;
}

bool CCr5000Reader::ParsePadstackItem(Cr5000PadstackItem& item) {
  return WalkChildren([this, &item](const CString& sKey, const CStringArray& args) {
    const bool bAtom = args.GetSize() > 0;
    if (IsAtom(sKey, "pt")) ReadPoint(args, item.pos);
    if (IsAtom(sKey, "angle") && bAtom) ReadRealAngle(args[0], item.dAngle);
    if (IsAtom(sKey, "net") && bAtom) item.nNet = NetIndex(args[0]);
    if (IsAtom(sKey, "side") && bAtom) item.bBottom = IsAtom(args[0], "b");
    if (!IsAtom(sKey, "istestpad")) return SkipChild();
    // The test flag comes from the keyword's own value, while the test side is a nested child, so
    // this branch walks on instead of skipping.
    item.bTestPad = bAtom && IsAtom(args[0], "yes");
    return WalkChildren([this, &item](const CString& sChild, const CStringArray& values) {
      if (IsAtom(sChild, "side") && values.GetSize() > 0) item.bTestSideB = IsAtom(values[0], "b");
      return SkipChild();
    });
  });
}

bool CCr5000Reader::ParseGeometry(Cr5000Geometry& geometry) {
  return WalkChildren(
      [this, &geometry](const CString& sKey, const CStringArray& args) { return ParseShape(geometry, sKey, args); });
}

// Adds one shape to the geometry and is shared by layer items and by the non-line shapes of
// tracks. Since it only appends, several geometry blocks read into the same object add up.
bool CCr5000Reader::ParseShape(Cr5000Geometry& g, const CString& sKey, const CStringArray& args) {
  if (IsAtom(sKey, "line")) {
    Cr5000Line& line = g.lines.emplace_back();
    return WalkChildren([this, &line](const CString& sChild, const CStringArray& values) {
      if (IsAtom(sChild, "vertex")) return ParseVertices(line.points, &line.widths);
      if (IsAtom(sChild, "penshape") && values.GetSize() > 0) line.bSquarePen = IsAtom(values[0], "square");
      return SkipChild();
    });
  }
  if (IsAtom(sKey, "surface")) {
    Cr5000Surface& surface = g.surfaces.emplace_back();
    return WalkChildren([this, &surface](const CString& sChild, const CStringArray& values) {
      if (IsAtom(sChild, "vertex")) {
        if (!ParseVertices(surface.outline, nullptr)) return false;
        // Cleaning waits until the whole vertex list is read, because the closing point can be
        // compared with the first only then.
        CleanOutline(surface.outline);
        return true;
      }
      if (IsAtom(sChild, "outlinewidth") && values.GetSize() > 0) ScaleLength(values[0], surface.nOutlineWidth);
      if (!IsAtom(sChild, "openshape")) return SkipChild();
      // Each openshape opens a new void in the surface, cleaned in the same way as the outline.
      Cr5000Points& hole = surface.voids.emplace_back();
      return WalkChildren([this, &hole](const CString& sItem, const CStringArray&) {
        if (!IsAtom(sItem, "vertex")) return SkipChild();
        if (!ParseVertices(hole, nullptr)) return false;
        CleanOutline(hole);
        return true;
      });
    });
  }
  if (IsAtom(sKey, "text")) return ParseText(g.Shapes().texts.emplace_back());
  if (IsAtom(sKey, "lineardimension") || IsAtom(sKey, "angledimension")) {
    Cr5000Text& text = g.Shapes().dimensions.emplace_back();
    return WalkChildren([this, &text](const CString& sChild, const CStringArray&) {
      return IsAtom(sChild, "text") ? ParseText(text) : SkipChild();
    });
  }
  if (IsAtom(sKey, "circle")) {
    Cr5000Circle circle;
    const bool bRead = WalkChildren([this, &circle](const CString& sChild, const CStringArray& values) {
      if (IsAtom(sChild, "pt")) ReadPoint(values, circle.centre);
      return SkipChild();
    });
    // The radius is the keyword's own value, not a child. A circle without a radius, or with one
    // that ScaleLength rejects, is not stored, though its children have been consumed by then.
    if (args.GetSize() > 0 && ScaleLength(args[0], circle.nRadius)) g.Shapes().circles.push_back(circle);
    return bRead;
  }
  if (IsAtom(sKey, "donut")) {
    Cr5000Donut& donut = g.Shapes().donuts.emplace_back();
    return WalkChildren([this, &donut](const CString& sChild, const CStringArray& values) {
      if (IsAtom(sChild, "pt")) ReadPoint(values, donut.centre);
      if (IsAtom(sChild, "out") && values.GetSize() > 0) ScaleLength(values[0], donut.nOuter);
      if (IsAtom(sChild, "in") && values.GetSize() > 0) ScaleLength(values[0], donut.nInner);
      return SkipChild();
    });
  }
  if (IsAtom(sKey, "oblong")) {
    Cr5000Oblong& oblong = g.Shapes().oblongs.emplace_back();
    return WalkChildren([this, &oblong](const CString& sChild, const CStringArray& values) {
      POINT p{0, 0};
      if (IsAtom(sChild, "pt") && ReadPoint(values, p)) oblong.points.push_back(p);
      if (IsAtom(sChild, "width") && values.GetSize() > 0) ScaleLength(values[0], oblong.nWidth);
      return SkipChild();
    });
  }
  // The three box shapes differ only in the keyword that carries their angle, so that keyword is
  // passed in and the rest of the walk is shared.
  const auto box = [this](Cr5000Box& shape, const char* pszAngle) {
    return WalkChildren([this, &shape, pszAngle](const CString& sChild, const CStringArray& values) {
      const bool bAtom = values.GetSize() > 0;
      if (IsAtom(sChild, "pt")) ReadPoint(values, shape.centre);
      if (IsAtom(sChild, "width") && bAtom) ScaleLength(values[0], shape.nWidth);
      if (IsAtom(sChild, "height") && bAtom) ScaleLength(values[0], shape.nHeight);
      if (sChild == pszAngle && bAtom) ReadRealAngle(values[0], shape.dAngle);
      return SkipChild();
    });
  };
  if (IsAtom(sKey, "oval")) return box(g.Shapes().ovals.emplace_back(), "ovalangle");
  if (IsAtom(sKey, "squarehole")) return box(g.Shapes().squareHoles.emplace_back(), "holeangle");
  if (IsAtom(sKey, "rectangle")) return box(g.Shapes().rectangles.emplace_back(), "rangle");
  if (IsAtom(sKey, "roundthermal")) {
    Cr5000Thermal& thermal = g.Shapes().thermals.emplace_back();
    return WalkChildren([this, &thermal](const CString& sChild, const CStringArray& values) {
      const bool bAtom = values.GetSize() > 0;
      if (IsAtom(sChild, "pt")) ReadPoint(values, thermal.centre);
      if (IsAtom(sChild, "out") && bAtom) ScaleLength(values[0], thermal.nOuter);
      if (IsAtom(sChild, "in") && bAtom) ScaleLength(values[0], thermal.nInner);
      if (IsAtom(sChild, "bridgewidth") && bAtom) ScaleLength(values[0], thermal.nBridgeWidth);
      if (IsAtom(sChild, "nbridge") && bAtom) ReadIntAngle(values[0], thermal.nBridges);
      if (IsAtom(sChild, "bridgeangle") && bAtom) ReadRealAngle(values[0], thermal.dBridgeAngle);
      return SkipChild();
    });
  }
  ReportUnknownKeyword("Geometry", sKey);
  return SkipChild();
}

bool CCr5000Reader::ParseText(Cr5000Text& text) {
  return WalkChildren([this, &text](const CString& sKey, const CStringArray& args) {
    const bool bAtom = args.GetSize() > 0;
    if (IsAtom(sKey, "string") && bAtom) text.sText = args[0];
    if (IsAtom(sKey, "pt")) ReadPoint(args, text.pos);
    if (IsAtom(sKey, "height") && bAtom) ScaleLength(args[0], text.nHeight);
    double dAngle = 0.0;
    if (IsAtom(sKey, "textangle") && bAtom && ReadRealAngle(args[0], dAngle)) text.nAngle = IMath::Long(dAngle);
    // Any value other than none counts as flipped; without the keyword the flag is left alone.
    if (IsAtom(sKey, "flip") && bAtom) text.bFlip = !IsAtom(args[0], "none");
    return SkipChild();
  });
}

// Cuts the list back to nFrom and appends the new vertices there. A second vertex block for the
// same shape therefore replaces the first, while entries before nFrom stay. When pWidths is given,
// it is cut and filled in step with points, so that index i means the same vertex in both.
bool CCr5000Reader::ParseVertices(Cr5000Points& points, std::vector<LONG>* pWidths, size_t nFrom) {
  points.resize(nFrom);
  if (pWidths != nullptr) pWidths->resize(nFrom);
  LONG nWidth = 0;
  return WalkChildren([this, &points, pWidths, &nWidth](const CString& sKey, const CStringArray& args) {
    if (IsAtom(sKey, "arc")) return ParseArcVertex(args, points, pWidths, nWidth);
    if (!IsAtom(sKey, "pt")) return SkipChild();
    POINT p{0, 0};
    const bool bPoint = ReadPoint(args, p);
    // Starts at 0 for each point, so a point without a width gets 0 and does not inherit the
    // previous one. After a point of width 10, an arc uses 10 for all its points; a following
    // point without a width stores 0, and so does an arc after that.
    LONG nPointWidth = 0;
    const bool bRead = WalkChildren([this, &nPointWidth](const CString& sChild, const CStringArray& values) {
      if (IsAtom(sChild, "width") && values.GetSize() > 0) ScaleLength(values[0], nPointWidth);
      return SkipChild();
    });
    // Checked only after the point's children are walked, so an unreadable point is left out while
    // the reader still moves past it. The width carried to arcs then stays that of the last good
    // point.
    if (!bPoint) return bRead;
    nWidth = nPointWidth;
    points.push_back(p);
    if (pWidths != nullptr) pWidths->push_back(nWidth);
    return bRead;
  });
}

// Turns an arc into a run of points, all with the width passed in. The values are collected first
// and used after the walk, so r, begin, end and center may come in any order.
bool CCr5000Reader::ParseArcVertex(const CStringArray& args, Cr5000Points& points, std::vector<LONG>* pWidths,
                                   LONG nWidth) {
  LONG nRadius = 0;
  POINT begin{0, 0};
  POINT end{0, 0};
  double dCentreX = 0.0;
  double dCentreY = 0.0;
  bool bCentre = false;
  CString sCentre;
  const auto point = [this](POINT& p) {
    return WalkChildren([this, &p](const CString& sKey, const CStringArray& values) {
      if (IsAtom(sKey, "pt")) ReadPoint(values, p);
      return SkipChild();
    });
  };
  const bool bRead = WalkChildren([&](const CString& sKey, const CStringArray& values) {
    if (IsAtom(sKey, "r") && values.GetSize() > 0) ScaleLength(values[0], nRadius);
    if (IsAtom(sKey, "begin")) return point(begin);
    if (IsAtom(sKey, "end")) return point(end);
    if (IsAtom(sKey, "center") && values.GetSize() >= 2) {
      dCentreX = AtomReal(values[0]);
      dCentreY = AtomReal(values[1]);
      sCentre = values[0] + " " + values[1];
      bCentre = true;
    }
    return SkipChild();
  });
  if (!bRead || args.GetSize() == 0) return bRead;
  // The centre is given relative to the begin point, in fractions of the radius. With a radius of
  // 2000, a centre value of 500 and a divisor of 1000, the offset is 1000, so a begin x of 100
  // puts the centre at 1100. Without a centre the offset is 0.
  const double dOffsetX = bCentre ? nRadius * dCentreX / m_dArcDivisor : 0.0;
  const double dOffsetY = bCentre ? nRadius * dCentreY / m_dArcDivisor : 0.0;
  LONG nOffsetX = 0;
  LONG nOffsetY = 0;
  // The sum is tested in 64 bits before it is formed as a LONG: 2000000000 plus 200000000 fits
  // neither a 32-bit LONG nor its sign. Such an arc is reported with its centre text and left out,
  // and true is returned so that the remaining vertices are still read.
  if (!RoundToLong(dOffsetX, nOffsetX) || !RoundToLong(dOffsetY, nOffsetY) ||
      !InLongRange(static_cast<int64_t>(begin.x) + nOffsetX) ||
      !InLongRange(static_cast<int64_t>(begin.y) + nOffsetY)) {
    ReportValueOutOfRange(*this, sCentre);
    return true;
  }
  const POINT centre{begin.x + nOffsetX, begin.y + nOffsetY};
  CPointArray arc;
  ArcToPoints(centre, begin, end, IsAtom(args[0], "cw") ? TRUE : FALSE, arc);
  for (INT_PTR i = 0; i < arc.GetSize(); ++i) {
    points.push_back(arc[i]);
    if (pWidths != nullptr) pWidths->push_back(nWidth);
  }
  return true;
}

// Removes repeated neighbours and then a last point equal to the first, leaving the outline
// implicitly closed: A A B C A becomes A B C. One removal at the end is enough, because after the
// first step the new last point cannot equal the one just dropped. A single point is kept. Use it
// only on lists without widths, since erasing points would break the pairing by index.
void CCr5000Reader::CleanOutline(Cr5000Points& points) {
  const auto same = [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; };
  points.erase(std::unique(points.begin(), points.end(), same), points.end());
  if (points.size() >= 2 && same(points.back(), points.front())) points.pop_back();
}
