// IMath: the static geometry of the system on integer board points and rectangles, with the
// system's rounding rule and its value of pi.
#pragma once

#include <base/Collections.h>
#include <base/Geometry.h>
#include <base/WinTypes.h>
#include <common/BoardUnits.h>

#include "CorekitExport.h"

class COREKIT_API IMath {
public:
  /// The system's pi and the values derived from it; the geometry uses these, not the full
  /// double value.
  static constexpr double PI = 3.1415926535;
  static constexpr double PI2 = 6.283185307;
  static constexpr double PI_HALF = 1.57079632675;
  static constexpr double PI_QUARTER = 0.785398163375;
  static constexpr double DEG_TO_RAD = 0.017453292519444445;
  static constexpr double RAD_TO_DEG = 57.29577951471995;
  /// Marks a pen-up (a ring separator) or an absent value in point lists.
  static constexpr LONG PEN_UP = BOARD_UNSET;

  /// Rounds halves away from zero: x > 0 gives trunc(x + 0.5), else trunc(x - 0.5). Values
  /// beyond the 32-bit range are clamped to it; a NaN gives 0.
  static LONG Long(double x);

  /// Distance between two points, rounded.
  static LONG CalDisp(const POINT* a, const POINT* b);
  /// Distance between two points.
  static double CalDispDouble(const POINT* a, const POINT* b);
  static double CalDispDouble(double x1, double y1, double x2, double y2);
  /// 1 when b is nearer to a than *pBest (which then becomes the rounded distance), else 0.
  static int IsNearerThan(const POINT* a, const POINT* b, LONG* pBest);

  /// Grows r so that p lies on it.
  static void RectOrPt(RECT* r, const POINT* p);
  /// 1 when inner lies in outer, edges included.
  static int RectInRect(const RECT* outer, const RECT* inner);
  /// Whether two rectangles overlap or touch.
  static bool RectCrossRect(const CRect& a, const CRect& b);
  /// Whether the square around the circle holds the centre after growing r by the radius
  /// (left and top edges inside, right and bottom outside).
  static bool EllipseCrossRect(const CPoint& centre, LONG nRadius, CRect r);
  /// Whether the segment p1-p2 meets the rectangle.
  static bool LineCrossRect(CPoint p1, CPoint p2, const CRect& r);

  /// Turns by 90, 180 or 270 degrees; any other angle leaves the value unchanged.
  static void RotateInt(POINT* p, int nAngle);
  static void RotateInt(RECT* r, int nAngle);
  static void Rotate90(POINT* p);
  static void Rotate180(POINT* p);
  static void Rotate270(POINT* p);
  /// The rectangle forms turn both corners and normalise.
  static void Rotate90(RECT* r);
  static void Rotate180(RECT* r);
  static void Rotate270(RECT* r);
  /// Turns about the origin by the angle whose cosine and sine are given.
  static void Rotate(POINT* p, double fCos, double fSin);
  /// Turns about the origin by an angle in degrees, counter-clockwise.
  static void Rotate(POINT* p, double fAngle);
  /// Mirrors about the centre in x and/or y.
  static void Mirror(POINT* p, bool bMirrorX, bool bMirrorY, const POINT* centre);
  static void Mirror(RECT* r, bool bMirrorX, bool bMirrorY, const POINT* centre);

  /// Distance from p to the segment ab.
  static double PointLine(const POINT* p, const POINT* a, const POINT* b);
  /// The same, with the nearest point of the segment.
  static double PointLineEx(const POINT* p, const POINT* a, const POINT* b, POINT* pNearest);
  /// 1 when p lies inside the polygon or on its boundary.
  static int PtInPolygon(const POINT& p, const POINT* pPolygon, int n);
  /// 1 when the four corners of r lie in the polygon.
  static int RectInPolygon(const RECT& r, const POINT* pPolygon, int n);
  /// 1 when the polygon runs counter-clockwise (y up).
  static int IsCounterClockwise(const POINT* pPolygon, int n);
  /// Direction from a to b in degrees, in [0, 360).
  static double RecAngle(const POINT* a, const POINT* b);
  /// Intersection of the unbounded lines (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4). bParallel
  /// tells parallel lines; they give 1 only when they are the same line, and out is not written.
  static int RecBeelineIntersect(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3, LONG x4,
                                 LONG y4, POINT& out, int& bParallel);
  /// Intersection of the segments ab and cd; overlapping collinear segments give the middle of
  /// their overlap.
  static int RecLineIntersect(const POINT& a, const POINT& b, const POINT& c, const POINT& d,
                              POINT& out);
  /// Appends the outline of a track of the given width from a to b: square ends when fStep is
  /// 0, else round ends with arc points fStep radians apart.
  static void LineToPolygon(const POINT& a, const POINT& b, LONG nWidth, double fStep,
                            CArray<POINT, POINT>& out);
  /// Grows (d > 0) or shrinks (d < 0) a polygon by d with mitred corners. out is replaced by one
  /// ring, or after shrinking by several rings separated by pen-up points; with fewer than 3
  /// usable vertices out is left as it was.
  static void InflatePoly(const POINT* pPolygon, int n, LONG d, CArray<POINT, POINT>& out);
  /// Appends the outline of the union of two polygons when it is a single ring without holes;
  /// non-zero on success, 0 on failure with out left as it was.
  static int MergePoly(const POINT* pFirst, int nFirst, const POINT* pSecond, int nSecond,
                       CArray<POINT, POINT>& out);
  /// Appends the outline of the union of many polygons, given one after another in pPoints with
  /// their point counts in pCounts, when it is a single ring without holes; non-zero on success,
  /// 0 on failure with out left as it was. Two polygons are united by MergePoly; a single one
  /// gives its own outline. The ring starts and runs as uniting the polygons one by one in
  /// their order leaves it.
  static int MergePolys(const POINT* pPoints, const int* pCounts, int nPolys, CArray<POINT, POINT>& out);
};
