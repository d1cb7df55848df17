// CRasterTracer: follows labelled boundaries pixel by pixel and nests the traced contours into
// outlines and voids.
#include "RasterTracer.h"

#include <corekit/IMath.h>

#include <memory>
#include <vector>

#include "LabelCanvas.h"

namespace {

// The eight neighbour steps (column, row), rows growing downward.
constexpr int kStep[8][2] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
// Half the side of the window searched when a contour breaks off.
constexpr int kJumpReach = 4;

// A node of the nesting tree: its outline and the contours nested under it.
struct CNestNode {
  CPointList* pOutline = nullptr;
  // While contours are being grouped, the front member encloses the others found so far and stands
  // for the whole group in comparisons.
  std::vector<CPointList*> aMembers;
  std::vector<std::unique_ptr<CNestNode>> aChildren;
};

// A contour inside a group's front is appended; one that encloses the front takes its place. The
// front then becomes the outline and leaves the list, so each recursion works on fewer contours
// and ends. For A around B around C, arriving as B, A, C, the members become A, B, C; A is the
// outline, and the next level nests C under B.
void Nest(std::vector<CPointList*>& aContours, std::vector<std::unique_ptr<CNestNode>>& aNodes) {
  for (CPointList* c : aContours) {
    bool bPlaced = false;
    for (auto& node : aNodes) {
      const int nRelation = CRasterTracer::ContourRelation(*node->aMembers.front(), *c);
      if (nRelation == 1) node->aMembers.push_back(c);
      if (nRelation == 2) node->aMembers.insert(node->aMembers.begin(), c);
      if (nRelation) {
        bPlaced = true;
        break;
      }
    }
    if (!bPlaced) {
      aNodes.push_back(std::make_unique<CNestNode>());
      aNodes.back()->aMembers.push_back(c);
    }
  }
  for (auto& node : aNodes) {
    node->pOutline = node->aMembers.front();
    node->aMembers.erase(node->aMembers.begin());
    Nest(node->aMembers, node->aChildren);
    node->aMembers.clear();
  }
}

// Levels alternate between outlines and voids. With A around B around C, the first polygon is A
// with void B, and C, lying inside the void, starts a polygon of its own. The contour pointers
// pass to the polygon lists, which own them from here on.
void Flatten(const std::vector<std::unique_ptr<CNestNode>>& aNodes, CPtrArray& aPolygons) {
  for (const auto& node : aNodes) {
    auto* pPolygon = new CContourList;
    pPolygon->Add(node->pOutline);
    for (const auto& child : node->aChildren) pPolygon->Add(child->pOutline);
    aPolygons.Add(pPolygon);
    for (const auto& child : node->aChildren) Flatten(child->aChildren, aPolygons);
  }
}

}  // namespace

void CRasterTracer::TraceContours(const CPtrArray& edges, CLabelCanvas& canvas, int nTolerance, CPtrArray& aPolygons) {
  std::vector<CPointList*> aTraced;
  POINT start{0, 0};
  CArray<int, int> aLabels;
  CPointList aPositions;
  while (FindContour(canvas, start, aLabels, aPositions)) {
    // Fewer than three edges cannot enclose an area, so such a trace is dropped; its pixels are
    // cleared all the same.
    if (aLabels.GetSize() > 2) aTraced.push_back(BuildPolygon(edges, canvas, nTolerance, aLabels, aPositions));
    aLabels.RemoveAll();
    aPositions.RemoveAll();
  }
  std::vector<std::unique_ptr<CNestNode>> aNodes;
  Nest(aTraced, aNodes);
  Flatten(aNodes, aPolygons);
}

bool CRasterTracer::FindContour(CLabelCanvas& canvas, POINT& start, CArray<int, int>& aLabels, CPointList& aPositions) {
  const int w = canvas.GetWidth();
  const int h = canvas.GetHeight();
  bool bFound = false;
  for (int y = start.y; y < h && !bFound; ++y)
    for (int x = y == start.y ? start.x : 0; x < w; ++x)
      if (canvas.Get(x, y) > 0) {
        start = POINT{x, y};
        bFound = true;
        break;
      }
  if (!bFound) return false;

  std::vector<POINT> aVisited;
  // The start's own label is not logged until the walk returns to it. With labels A A B C A around
  // the ring, the list becomes B, C, A, and an edge that the start pixel splits is listed once.
  int nLast = canvas.Get(start.x, start.y);
  POINT cur = start;
  int d = 0;
  for (;;) {
    bool bMoved = false;
    for (int i = 0; i < 8 && !bMoved; ++i) {
      const int k = (d + i) % 8;
      const int x = cur.x + kStep[k][0];
      const int y = cur.y + kStep[k][1];
      if (!canvas.IsInside(x, y) || canvas.Get(x, y) <= 1) continue;
      cur = POINT{x, y};
      // The next search begins two steps back in the table, a quarter turn from the last move:
      // after a move right (3) it begins with down (1). This keeps the walk along one side of the
      // boundary.
      d = (k + 6) % 8;
      bMoved = true;
    }
    if (!bMoved) {
      // The boundary broke off: jump to the nearest labelled pixel close by.
      long nBest = -1;
      for (int dx = -kJumpReach; dx <= kJumpReach; ++dx)
        for (int dy = -kJumpReach; dy <= kJumpReach; ++dy) {
          const int x = cur.x + dx;
          const int y = cur.y + dy;
          const long nDist = dx * dx + dy * dy;
          if (!canvas.IsInside(x, y) || canvas.Get(x, y) <= 1) continue;
          if (nBest >= 0 && nDist >= nBest) continue;
          nBest = nDist;
          bMoved = true;
          cur = POINT{x, y};
        }
      if (!bMoved) break;
      d = 6;
    }
    const int v = canvas.Get(cur.x, cur.y);
    const int a = v < 0 ? -v : v;
    // The negative value keeps the walk from stepping on this pixel again. The start is not marked
    // before the walk, so that the walk can close on it.
    canvas.Set(cur.x, cur.y, -a);
    if (a >= 2 && a != nLast) {
      aLabels.Add(a);
      aPositions.Add(cur);
      nLast = a;
    }
    aVisited.push_back(cur);
    if (cur.x == start.x && cur.y == start.y) break;
  }
  for (const POINT& p : aVisited) canvas.Set(p.x, p.y, 0);
  // This happens when the start holds 1 and no label is in reach. Left as it is, the pixel would
  // be found again by every later call and TraceContours would never end.
  if (aVisited.empty()) canvas.Set(start.x, start.y, 0);
  const INT_PTR n = aLabels.GetSize();
  if (n > 2 && aLabels[0] == aLabels[n - 1]) {
    aLabels.RemoveAt(n - 1);
    aPositions.RemoveAt(n - 1);
  }
  return true;
}

// Vertex k is where edges k - 1 and k meet, with the last edge before the first. The pixel where
// label k began stands in when there is no meeting point or it lies beyond the tolerance: with
// 200, a meeting point 150 away is used and one 500 away is not. The caller owns the result.
CPointList* CRasterTracer::BuildPolygon(const CPtrArray& edges, const CLabelCanvas& canvas, int nTolerance,
                                        const CArray<int, int>& aLabels, const CPointList& aPositions) {
  const INT_PTR n = aLabels.GetSize();
  std::vector<POINT> aA(static_cast<size_t>(n));
  std::vector<POINT> aB(static_cast<size_t>(n));
  for (INT_PTR k = 0; k < n; ++k) GetEdge(aLabels[k], edges, aA[k], aB[k]);
  auto* pPolygon = new CPointList;
  for (INT_PTR k = 0; k < n; ++k) {
    const INT_PTR j = k == 0 ? n - 1 : k - 1;
    const POINT pixel = canvas.ToBoard(aPositions[k]);
    POINT meet{0, 0};
    const bool bMeet =
        IMath::RecLineIntersect(aA[j], aB[j], aA[k], aB[k], meet) && IMath::CalDispDouble(&meet, &pixel) <= nTolerance;
    const POINT v = bMeet ? meet : pixel;
    const INT_PTR m = pPolygon->GetSize();
    // Neighbouring vertices that coincide are stored once, and the loop below also drops an end
    // equal to the first point, so the contour is left open.
    if (m && (*pPolygon)[m - 1].x == v.x && (*pPolygon)[m - 1].y == v.y) continue;
    pPolygon->Add(v);
  }
  while (pPolygon->GetSize() > 1 && (*pPolygon)[0].x == (*pPolygon)[pPolygon->GetSize() - 1].x &&
         (*pPolygon)[0].y == (*pPolygon)[pPolygon->GetSize() - 1].y)
    pPolygon->RemoveAt(pPolygon->GetSize() - 1);
  return pPolygon;
}

void CRasterTracer::FreeContours(CContourList& contours) {
  for (INT_PTR i = 0; i < contours.GetSize(); ++i) delete static_cast<CPointList*>(contours[i]);
  contours.RemoveAll();
}

void CRasterTracer::FreePolygonLists(CPtrArray& aPolygons) {
  for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i) {
    auto* pPolygon = static_cast<CContourList*>(aPolygons[i]);
    FreeContours(*pPolygon);
    delete pPolygon;
  }
  aPolygons.RemoveAll();
}

int CRasterTracer::ContourRelation(const CPointList& a, const CPointList& b) {
  if (a.IsEmpty() || b.IsEmpty()) return 0;
  // One point decides for the whole contour, so the answer holds only for contours that do not
  // cross each other.
  if (IMath::PtInPolygon(b[0], a.GetData(), static_cast<int>(a.GetSize()))) return 1;
  if (IMath::PtInPolygon(a[0], b.GetData(), static_cast<int>(b.GetSize()))) return 2;
  return 0;
}
