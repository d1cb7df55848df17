// CPolyOffset: the engine behind IMath::InflatePoly. Every edge of a polygon moves by the offset
// distance with mitred corners; the raw offset polygon is split into loops at its
// self-intersections, and runs of edges that turned against their source edge are trimmed away.
#pragma once

#include <base/WinTypes.h>

#include <vector>

#include "WorkPolygon.h"

class CPolyOffset {
public:
  /// No vertex moves further than this multiple of the offset distance, however sharp its
  /// corner: a spike would otherwise shoot its mitre point far away.
  static constexpr double MAX_MITRE = 10.0;

  /// Offsets the polygon by d into out (see IMath::InflatePoly); false when the cleaned polygon
  /// has fewer than 3 vertices and out was left alone.
  bool Run(const POINT* pPolygon, int n, LONG d, std::vector<POINT>& out);

private:
  struct Beside {
    bool bValid = false;
    POINT from{0, 0};
    POINT to{0, 0};
  };

  void BuildRawOffset();
  void BuildBesideSegments();
  bool Split(CWorkPolygon& poly, std::vector<CWorkPolygon>& rings) const;
  void Trim(CWorkPolygon& poly) const;
  bool NearestBesideCrossing(const POINT& a, const POINT& b, int nSkip1, int nSkip2,
                             const POINT& near, POINT& out) const;
  void AppendRing(CWorkPolygon& ring, std::vector<POINT>& out) const;

  CWorkPolygon m_source;
  bool m_bCounterClockwise = false;
  double m_fOffset = 0;
  CWorkPolygon m_raw;
  std::vector<Beside> m_beside;
};
