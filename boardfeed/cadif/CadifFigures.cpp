// CADIF geometry: point lists with their arcs, filled figures with cutouts, path figures, and
// how each is drawn through the sink, directly or transformed as a symbol.
#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "cadif/CadifReader.h"
#include "res/BoardfeedResource.h"

namespace {

POINT CentreOf(const CCadifBox& box) {
  return {Midpoint(box.l, box.r), Midpoint(box.t, box.b)};
}

// The subtraction is done in 64 bits so that a very wide box cannot overflow. An odd width loses
// its half: 0 to 7 gives 3.
int HalfWidth(const CCadifBox& box) {
  return static_cast<int>((static_cast<int64_t>(box.r) - box.l) / 2);
}

// Four corners in order around the box, without the first one repeated; a caller that needs a
// closed line adds it.
std::vector<POINT> Corners(const CCadifBox& box) {
  return {{box.l, box.t}, {box.r, box.t}, {box.r, box.b}, {box.l, box.b}};
}

// Adds to the points already there and does not close the circle.
void AppendCircle(POINT centre, int nRadius, std::vector<POINT>& points) {
  CPointArray circle;
  CirclePoints(centre, nRadius, circle);
  for (INT_PTR i = 0; i < circle.GetSize(); ++i) points.push_back(circle[i]);
}

}  // namespace

// Reads a list of points in which arcs may stand between them. An arc starts at the point before
// it, so one that opens the list has no start yet: ParseArc stores its end as the first point and
// the arc is drawn last, once the list is complete. Unreadable points and unknown keys do not end
// the reading.
bool CCadifReader::ParsePoints(std::vector<POINT>& points) {
  bool bClosingArc = false;
  double dClosingAngle = 0.0;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "pt") {
      POINT pt;
      if (ParsePoint(args, pt)) points.push_back(pt);
      return true;
    }
    if (sKey == "arc") return ParseArc(points, bClosingArc, dClosingAngle);
    ReportSyntax("Pts -- " + sKey);
    return true;
  });
  // With an opening arc to P followed by Q and R, the list is P, Q, R and the arc runs from R back
  // to P. With P alone there would be no other point to start from.
  if (bRead && bClosingArc && points.size() > 1) AppendArc(points, points.front(), dClosingAngle);
  return bRead;
}

// Reads the end point and angle of one arc, in either order, and only then adds it, since
// AppendArc needs both. False means that the walk failed, not that the arc was unusable.
bool CCadifReader::ParseArc(std::vector<POINT>& points, bool& bClosingArc, double& dClosingAngle) {
  POINT end = {0, 0};
  double dAngle = 0.0;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& args) {
    if (sKey == "pt") {
      ParsePoint(args, end);
    } else if (sKey == "e") {
      if (args.GetSize() != 2)
        ReportSyntax("e err");
      else if (!CadifScaled(args[0], args[1], dAngle))
        ReportRange(args[0] + " " + args[1]);
    } else {
      ReportSyntax("Arc -- " + sKey);
    }
    return true;
  });
  if (!bRead) return false;
  if (points.empty()) {
    points.push_back(end);
    bClosingArc = true;
    dClosingAngle = dAngle;
    return true;
  }
  AppendArc(points, end, dAngle);
  return true;
}

// Adds the arc from the list's last point to the end as short steps. The list must not be empty,
// which both callers see to. The end is passed by value because ParsePoints hands over the list's
// own first point, and a reference to it would dangle when the list grows.
void CCadifReader::AppendArc(std::vector<POINT>& points, POINT end, double dAngle) {
  const POINT start = points.back();
  POINT centre;
  const CADIF_ARC_CENTRE result = CadifArcCentre(start, end, dAngle, centre);
  if (result == CADIF_ARC_NONE) return;
  // An angle that gives no centre is only a warning: the arc is left out, its end point too, and
  // the next point joins straight to the one before.
  if (result == CADIF_ARC_BAD) {
    CString sAngle;
    sAngle.Format("%g", dAngle);
    const CString sLine = BoardfeedString(IDS_WARNING) + ": " + BoardfeedString(IDS_ARC_NO_CENTRE) + ": " + sAngle;
    m_pSink->ReportMessage(AtLine(sLine, m_lexer.GetLineNumber()), nullptr);
    return;
  }
  CPointArray arc;
  ArcToPoints(centre, start, end, dAngle < 0.0 ? TRUE : FALSE, arc);
  // The arc starts on the list's last point, which is there already; a point repeated by the
  // arc's last step would only make a track of no length.
  for (INT_PTR i = 1; i < arc.GetSize(); ++i) {
    if (arc[i].x != points.back().x || arc[i].y != points.back().y) points.push_back(arc[i]);
  }
}

// Stores a circle as the box around it, so that circles and rectangles share the two-point form
// and can be transformed alike. A bad diameter or centre leaves the figure as it was.
bool CCadifReader::ParseCircle(const CStringArray& args, CCadifFigure& figure) {
  std::vector<POINT> centre;
  if (!ParsePoints(centre)) return false;
  if (args.GetSize() != 1 || centre.size() != 1) {
    ReportSyntax("circle err");
    return true;
  }
  LONG nDiameter = 0;
  if (!TakeLength(args[0], nDiameter)) return true;
  LONG r = nDiameter / 2;
  // A diameter of 1 or less halves to 0 or below and would leave nothing to draw, so the radius
  // becomes 100.
  if (r <= 0) r = 100;
  const POINT c = centre[0];
  figure.nKind = CADIF_FIG_CIRCLE;
  // Diameter 3001 around (0, 0) gives radius 1500 and the corners (-1500, -1500) and (1500, 1500).
  // Near the limits the corners saturate instead of wrapping.
  figure.points = {{SatSub(c.x, r), SatSub(c.y, r)}, {SatAdd(c.x, r), SatAdd(c.y, r)}};
  return true;
}

// bShape tells whether the key named a shape, even if that shape turned out unusable, so the
// caller does not also report the key as unknown. Whether the figure was filled in shows in its
// nKind.
bool CCadifReader::ParseShapeInto(const CString& sKey, const CStringArray& args, CCadifFigure& figure, bool& bShape) {
  bShape = true;
  if (sKey == "circle") return ParseCircle(args, figure);
  std::vector<POINT> points;
  if (sKey == "rectangle") {
    if (!ParsePoints(points)) return false;
    if (points.size() != 2) {
      ReportSyntax("rectangle err");
      return true;
    }
    figure.nKind = CADIF_FIG_RECT;
    figure.points = points;
    return true;
  }
  if (sKey == "shape" || sKey == "polygon") {
    if (!ParsePoints(points)) return false;
    figure.nKind = CADIF_FIG_POLYGON;
    figure.points = points;
    return true;
  }
  bShape = false;
  return true;
}

// Reads one outline with its cutouts. If several shapes stand directly in the figure, the last
// usable one replaces the others, whereas each shape inside a cutout becomes a hole of its own.
bool CCadifReader::ParseFilledFigure(CCadifFigure& figure) {
  return Walk([&](const CString& sKey, const CStringArray& args) {
    bool bShape = false;
    if (!ParseShapeInto(sKey, args, figure, bShape)) return false;
    if (bShape) return true;
    if (sKey == "cutout") {
      return Walk([&](const CString& sChild, const CStringArray& values) {
        CCadifFigure cutout;
        bool bCut = false;
        if (!ParseShapeInto(sChild, values, cutout, bCut)) return false;
        if (!bCut)
          ReportSyntax("Cutout -- " + sChild);
        else if (cutout.nKind != CADIF_FIG_NONE)
          figure.cutouts.push_back(std::move(cutout));
        return true;
      });
    }
    if (sKey == "filltype") {
      // Only the single word clear makes the figure open; another fill type leaves the flag alone.
      if (args.GetSize() == 1 && args[0] == "clear") figure.bFilled = false;
      return true;
    }
    if (sKey != "island") ReportSyntax("Filled figure -- " + sKey);
    return true;
  });
}

// Turns each shape into a polyline, so that drawing and counting need to know only lines between
// neighbouring points. Closed shapes therefore carry their first point again at the end.
bool CCadifReader::ParsePathFigure(CCadifPathFigure& path) {
  return Walk([&](const CString& sKey, const CStringArray& args) {
    std::vector<POINT> points;
    if (sKey == "path" || sKey == "openshape" || sKey == "polygon" || sKey == "shape") {
      if (!ParsePoints(points)) return false;
      if (points.size() < 2) {
        ReportSyntax(sKey + " err");
        return true;
      }
      // Three points become four and so three lines. Two points stay a single line, as closing
      // them would draw it twice.
      if ((sKey == "polygon" || sKey == "shape") && points.size() > 2) points.push_back(points.front());
      path.polylines.push_back(std::move(points));
      return true;
    }
    if (sKey == "rectangle") {
      if (!ParsePoints(points)) return false;
      if (points.size() != 2) {
        ReportSyntax("rectangle err");
        return true;
      }
      std::vector<POINT> outline = Corners(CadifBoxOf(points));
      outline.push_back(outline.front());
      path.polylines.push_back(std::move(outline));
      return true;
    }
    if (sKey == "circle") {
      if (!ParsePoints(points)) return false;
      if (args.GetSize() != 1 || points.size() != 1) {
        ReportSyntax("circle err");
        return true;
      }
      LONG nDiameter = 0;
      // Unlike in ParseCircle, a radius of 0 or less draws nothing here.
      if (!TakeLength(args[0], nDiameter) || nDiameter / 2 <= 0) return true;
      std::vector<POINT> outline;
      AppendCircle(points[0], nDiameter / 2, outline);
      outline.push_back(outline.front());
      path.polylines.push_back(std::move(outline));
      return true;
    }
    if (sKey == "width") {
      CString sWidth;
      if (TakeOne(args, "width err", sWidth)) TakeLength(sWidth, path.nWidth);
      return true;
    }
    if (sKey != "linestyle") ReportSyntax("path figure -- " + sKey);
    return true;
  });
}

// Reads a graphic if the key names one and passes over other keys without a report, as the caller
// deals with those. The new entry is filled in place, which is sound because the nested reading
// adds nothing to this same list.
bool CCadifReader::ParseGraphic(const CString& sKey, std::vector<CCadifGraphic>& graphics) {
  if (sKey == "filledfigure") {
    graphics.emplace_back();
    return ParseFilledFigure(graphics.back().fill);
  }
  if (sKey == "pathfigure") {
    graphics.emplace_back();
    graphics.back().bPath = true;
    return ParsePathFigure(graphics.back().path);
  }
  return true;
}

// The figure itself must come before its cutouts, because a hole is added by layer alone and names
// no surface. The cutouts follow the fill flag of the figure, not their own.
void CCadifReader::EmitFigure(const CCadifFigure& figure, int nLayer, int nNet, LONG nSurfaceWidth) {
  EmitFigureShape(figure, figure.bFilled, true, nLayer, nNet, nSurfaceWidth);
  for (const CCadifFigure& cutout : figure.cutouts) EmitFigureShape(cutout, figure.bFilled, false, nLayer, nNet, 0);
}

void CCadifReader::EmitFigureShape(const CCadifFigure& figure, bool bFilled, bool bMain, int nLayer, int nNet,
                                   LONG nSurfaceWidth) {
  std::vector<POINT> points;
  if (figure.nKind == CADIF_FIG_CIRCLE || figure.nKind == CADIF_FIG_RECT) {
    if (figure.points.size() < 2) return;
    const CCadifBox box = CadifBoxOf(figure.points);
    // An open circle stays a true arc, one item, while a filled one has to be broken into points
    // for the surface.
    if (figure.nKind == CADIF_FIG_CIRCLE && !bFilled) {
      POINT centre = CentreOf(box);
      m_pSink->AddArc(&centre, HalfWidth(box), 0.0F, 360.0F, 100, nLayer, nNet);
      return;
    }
    if (figure.nKind == CADIF_FIG_CIRCLE)
      AppendCircle(CentreOf(box), HalfWidth(box), points);
    else
      points = Corners(box);
  } else if (figure.nKind == CADIF_FIG_POLYGON) {
    points = figure.points;
  }
  if (points.empty()) return;
  if (!bFilled) {
    // The remainder closes the shape: with 4 points the last line runs from point 3 to point 0.
    for (size_t i = 0; i < points.size(); ++i)
      m_pSink->AddLine(&points[i], &points[(i + 1) % points.size()], 100, nLayer, nNet);
    return;
  }
  const int nCount = static_cast<int>(points.size());
  if (bMain)
    m_pSink->AddSurface(points.data(), nCount, nSurfaceWidth, nLayer, nNet);
  else
    m_pSink->AddSurfaceHole(points.data(), nCount, nLayer);
}

// A filled rectangle counts 5, the surface and its 4 points, and a rectangular cutout adds 4 more
// for 9. Left open, the same figure counts 8 lines.
uint64_t CCadifReader::FigureItems(const CCadifFigure& figure) {
  // As EmitFigureShape: an open circle is an arc; any other shape its points, as lines when
  // open, as a surface (one more) or a hole in it when filled.
  const auto shapeItems = [&figure](const CCadifFigure& shape, bool bMain) -> uint64_t {
    uint64_t nPoints = 0;
    if (shape.nKind == CADIF_FIG_CIRCLE || shape.nKind == CADIF_FIG_RECT) {
      if (shape.points.size() < 2) return 0;
      if (shape.nKind == CADIF_FIG_CIRCLE && !figure.bFilled) return 1;
      nPoints = shape.nKind == CADIF_FIG_CIRCLE ? kCirclePoints : 4;
    } else if (shape.nKind == CADIF_FIG_POLYGON) {
      nPoints = shape.points.size();
    }
    if (nPoints == 0) return 0;
    return figure.bFilled && bMain ? 1 + nPoints : nPoints;
  };
  uint64_t nItems = shapeItems(figure, true);
  for (const CCadifFigure& cutout : figure.cutouts) nItems += shapeItems(cutout, false);
  return nItems;
}

uint64_t CCadifReader::PathItems(const CCadifPathFigure& path) {
  uint64_t nItems = 0;
  // A polyline of n points makes n - 1 lines. The test for an empty one is needed because 0 - 1
  // would wrap to a huge unsigned number.
  for (const std::vector<POINT>& line : path.polylines) nItems += line.empty() ? 0 : line.size() - 1;
  return nItems;
}

// Counts the lines EmitClosedOutline leads to. A polygon of 5 points whose last equals its first
// gives 4 lines; 4 points left open also give 4, as the closing line is added. Cutouts are not
// counted, since the outline ignores them.
uint64_t CCadifReader::OutlineItems(const CCadifFigure& figure) {
  if (figure.nKind == CADIF_FIG_POLYGON) {
    if (figure.points.empty()) return 0;
    const bool bClosed =
        figure.points.back().x == figure.points.front().x && figure.points.back().y == figure.points.front().y;
    return bClosed ? figure.points.size() - 1 : figure.points.size();
  }
  if ((figure.nKind != CADIF_FIG_CIRCLE && figure.nKind != CADIF_FIG_RECT) || figure.points.size() < 2) return 0;
  return figure.nKind == CADIF_FIG_RECT ? 4 : kCirclePoints;
}

// Draws each polyline as separate lines. A width of 0 is replaced by 100 in the path passed in, so
// a caller that wants to keep the original width must hand over a copy.
void CCadifReader::EmitPathFigure(CCadifPathFigure& path, int nLayer, int nNet) {
  if (path.nWidth == 0) path.nWidth = 100;
  for (std::vector<POINT>& line : path.polylines) {
    for (size_t i = 0; i + 1 < line.size(); ++i) m_pSink->AddLine(&line[i], &line[i + 1], path.nWidth, nLayer, nNet);
  }
}

// Rotates, scales, mirrors and moves, in that order. Unrotated, at scale 2 and mirrored, (100, 50)
// becomes (-200, 100) and with origin (1000, 1000) lands at (800, 1100). On failure the point may
// already be rotated, so the caller must not use it.
bool CCadifReader::TransformPoint(POINT& pt, POINT origin, double dScale, int nOrientation, bool bMirrored) {
  if (nOrientation % 360 != 0) IMath::Rotate(&pt, static_cast<double>(nOrientation));
  const double x = pt.x * dScale;
  const double y = pt.y * dScale;
  // Tested before the conversion, since a scaled value outside the range of LONG cannot be
  // converted. The message names x if x is what does not fit, otherwise y.
  if (!FitsLong(std::round(x)) || !FitsLong(std::round(y))) {
    CString sValue;
    sValue.Format("%.0f", FitsLong(std::round(x)) ? y : x);
    ReportRange(sValue);
    return false;
  }
  LONG nX = IMath::Long(x);
  if (bMirrored) nX = SatNeg(nX);
  // The move saturates: a sum beyond the range stops at its limit and is not reported.
  pt = {SatAdd(nX, origin.x), SatAdd(IMath::Long(y), origin.y)};
  return true;
}

// Works in place on the outline and, by calling itself, on the cutouts. It stops at the first
// point that does not fit, leaving the rest untouched, so on false the figure is half moved and
// has to be thrown away.
bool CCadifReader::TransformFigure(CCadifFigure& figure, POINT origin, double dScale, int nOrientation,
                                   bool bMirrored) {
  for (POINT& pt : figure.points) {
    if (!TransformPoint(pt, origin, dScale, nOrientation, bMirrored)) return false;
  }
  for (CCadifFigure& cutout : figure.cutouts) {
    if (!TransformFigure(cutout, origin, dScale, nOrientation, bMirrored)) return false;
  }
  return true;
}

// Draws a symbol's graphics at one placement. A graphic that does not fit the range is reported
// and skipped as a whole, and the others are still drawn.
void CCadifReader::EmitSymbolFigure(const CCadifSymFig& symFig, POINT origin, double dScale, int nOrientation,
                                    bool bMirrored, int nLayer) {
  for (const CCadifGraphic& graphic : symFig.graphics) {
    // The symbol is shared by all its placements, so the points and width are changed in a copy.
    CCadifGraphic copy = graphic;
    const double dWidth = std::round(copy.path.nWidth * dScale);
    if (!FitsLong(dWidth)) {
      CString sWidth;
      sWidth.Format("%.0f", dWidth);
      ReportRange(sWidth);
      continue;
    }
    if (copy.bPath) {
      copy.path.nWidth = IMath::Long(dWidth);
      bool bPlaced = true;
      for (std::vector<POINT>& line : copy.path.polylines) {
        // After the first failure the remaining points are not tried, which gives one message per
        // path instead of one per point.
        for (POINT& pt : line) bPlaced = bPlaced && TransformPoint(pt, origin, dScale, nOrientation, bMirrored);
      }
      // Symbol graphics belong to no net, hence the -1.
      if (bPlaced) EmitPathFigure(copy.path, nLayer, -1);
      continue;
    }
    if (TransformFigure(copy.fill, origin, dScale, nOrientation, bMirrored)) EmitFigure(copy.fill, nLayer, -1, 0);
  }
}
