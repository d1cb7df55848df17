// IMath's polygon operations, handed to their engines, which work on plain vectors.
#include <corekit/IMath.h>

#include <vector>

#include "PolyOffset.h"
#include "PolySetUnion.h"
#include "PolyUnion.h"

namespace {

void Append(CArray<POINT, POINT>& out, const std::vector<POINT>& points) {
  for (const POINT& p : points) out.Add(p);
}

}  // namespace

void IMath::InflatePoly(const POINT* pPolygon, int n, LONG d, CArray<POINT, POINT>& out) {
  CPolyOffset engine;
  std::vector<POINT> result;
  // When the engine refuses the input, out keeps its old content; otherwise the result replaces
  // it.
  if (!engine.Run(pPolygon, n, d, result)) return;
  out.RemoveAll();
  Append(out, result);
}

int IMath::MergePoly(const POINT* pFirst, int nFirst, const POINT* pSecond, int nSecond,
                     CArray<POINT, POINT>& out) {
  CPolyUnion engine;
  std::vector<POINT> result;
  const bool bOk = engine.Run(pFirst, nFirst, pSecond, nSecond, result);
  // Adds the result behind what out already holds, whether or not Run succeeded; the return value
  // carries the outcome.
  Append(out, result);
  return bOk ? 1 : 0;
}

int IMath::MergePolys(const POINT* pPoints, const int* pCounts, int nPolys, CArray<POINT, POINT>& out) {
  // The polygons lie one after another in pPoints, so the second starts at pCounts[0]. Exactly two
  // go through MergePoly; other counts use the set engine and append on success alone.
  if (pPoints && pCounts && nPolys == 2 && pCounts[0] >= 0) return MergePoly(pPoints, pCounts[0], pPoints + pCounts[0], pCounts[1], out);
  CPolySetUnion engine;
  std::vector<POINT> result;
  if (!engine.Run(pPoints, pCounts, nPolys, result)) return 0;
  Append(out, result);
  return 1;
}
