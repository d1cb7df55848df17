// IMath's two polygon operations, handed to their engines.
#include <corekit/IMath.h>

#include "PolyOffset.h"
#include "PolyUnion.h"

void IMath::InflatePoly(const POINT* pPolygon, int n, LONG d, std::vector<POINT>& out) {
  CPolyOffset engine;
  engine.Run(pPolygon, n, d, out);
}

int IMath::MergePoly(const POINT* pFirst, int nFirst, const POINT* pSecond, int nSecond,
                     std::vector<POINT>& out) {
  CPolyUnion engine;
  return engine.Run(pFirst, nFirst, pSecond, nSecond, out) ? 1 : 0;
}
