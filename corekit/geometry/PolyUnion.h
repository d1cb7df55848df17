// CPolyUnion: the engine behind IMath::MergePoly. The crossing points of two outlines are
// inserted into both, every edge is classified as inside or outside the other polygon, and the
// union is walked along the outside edges, changing polygons at the crossings.
#pragma once

#include <base/WinTypes.h>

#include <vector>

class CPolyUnion {
public:
  /// Appends the union ring of the two polygons to out; false, with out untouched, when the
  /// union is not one ring without holes or the crossings cannot be followed.
  bool Run(const POINT* pFirst, int nFirst, const POINT* pSecond, int nSecond, std::vector<POINT>& out);

private:
  struct Side {
    std::vector<POINT> points;
    std::vector<int> cross;  // index of the same point in the other polygon, or -1
    std::vector<BYTE> flags; // edge i (point i to i + 1): 1 inside the other polygon or used
  };

  void InsertCrossings(Side& s, Side& l);
  static void Classify(Side& p, const POINT* pOther, int nOther);
  bool Walk(std::vector<POINT>& out);
  bool ChooseEdge(int nPoly, int nVertex, int nFromPoly, int nFromVertex, const std::vector<POINT>& out,
                  int& nEdge, bool& bForward) const;
  bool OverlapRule(int nQ, int v, int nP, int u, const std::vector<POINT>& out, bool& bForward) const;

  Side m_sides[2];
};
