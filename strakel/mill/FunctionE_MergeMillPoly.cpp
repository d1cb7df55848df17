// The mill-polygon merge tool. Touching candidates are found by sweeping the bounding rectangles
// sorted by their left side, so a plate of thousands of pockets costs O(n log n) plus the pairs
// that really touch; each group of touching void-free outlines is united in one pass, and only
// groups that need it fall back to uniting pair by pair.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <strakel/FunctionE_MergeMillPoly.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <queue>
#include <utility>
#include <vector>

#include "mill/MillPathBuilder.h"
#include "mill/PolyMerger.h"
#include "res/MillResource.h"
#include "res/StrakelResource.h"

namespace {

using Polys = std::vector<IMillPoly*>;
/// New polygons a merge made, each held until the layer takes it.
using Merged = std::vector<CQvRef<IMillPoly>>;

CRect RectOf(IMillPoly* p) {
  RECT rect;
  p->GetRect(&rect, nullptr);
  CRect r(rect);
  r.NormalizeRect();
  return r;
}

bool Touch(const CRect& a, const CRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Groups of polygons whose rectangles touch, directly or through others: a sweep over the
// rectangles sorted by their left side, with the open ones ordered by their right side.
std::vector<Polys> TouchingGroups(const Polys& polys) {
  const size_t n = polys.size();
  std::vector<CRect> rects(n);
  for (size_t i = 0; i < n; ++i) rects[i] = RectOf(polys[i]);
  std::vector<size_t> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rects[a].left < rects[b].left; });
  using Open = std::pair<LONG, size_t>;
  std::priority_queue<Open, std::vector<Open>, std::greater<Open>> closing;
  std::vector<size_t> open;
  std::vector<bool> closed(n, false);
  for (const size_t i : order) {
    while (!closing.empty() && closing.top().first < rects[i].left) {
      closed[closing.top().second] = true;
      closing.pop();
    }
    std::erase_if(open, [&](size_t j) { return closed[j]; });
    for (const size_t j : open)
      if (Touch(rects[i], rects[j])) parent[find(i)] = find(j);
    open.push_back(i);
    closing.emplace(rects[i].right, i);
  }
  std::map<size_t, Polys> groups;
  for (size_t i = 0; i < n; ++i) groups[find(i)].push_back(polys[i]);
  std::vector<Polys> out;
  for (auto& [root, group] : groups)
    if (group.size() > 1) out.push_back(std::move(group));
  // Selection order within a group, as the pairwise rule takes it.
  std::map<IMillPoly*, size_t> rank;
  for (size_t i = 0; i < n; ++i) rank[polys[i]] = i;
  for (Polys& g : out) std::sort(g.begin(), g.end(), [&](IMillPoly* a, IMillPoly* b) { return rank[a] < rank[b]; });
  return out;
}

// Unites the polygons pair by pair: a union absorbs further partners of higher index.
void MergePairs(const Polys& polys, Merged& results, ICreateGraphicObj* pFactory, int bExact) {
  const size_t n = polys.size();
  std::vector<CRect> rects(n);
  for (size_t i = 0; i < n; ++i) rects[i] = RectOf(polys[i]);
  for (size_t i = 0; i < n; ++i) {
    if (polys[i]->IsDeleted()) continue;
    IMillPoly* pCurrent = polys[i];
    CRect extent = rects[i];
    for (size_t j = i + 1; j < n; ++j) {
      if (polys[j]->IsDeleted() || !Touch(extent, rects[j])) continue;
      CQvRef<IMillPoly> merged(CFunctionE_MergeMillPoly::MergeMillPoly(pCurrent, polys[j], pFactory, bExact));
      if (!merged) continue;
      pCurrent->SetDeleted(TRUE);
      polys[j]->SetDeleted(TRUE);
      pCurrent = merged.Get();
      results.push_back(std::move(merged));
      extent.UnionRect(&extent, &rects[j]);
      j = i;  // the scan starts again after i
    }
  }
}

// Unites a touching group of void-free outlines in one pass when the union is one ring.
bool MergeAtOnce(const Polys& polys, Merged& results, ICreateGraphicObj* pFactory) {
  std::vector<POINT> points;
  std::vector<int> counts;
  for (IMillPoly* p : polys) {
    points.insert(points.end(), p->GetPoints(), p->GetPoints() + p->GetPointCount());
    counts.push_back(p->GetPointCount());
  }
  CArray<POINT, POINT> ring;
  if (!IMath::MergePolys(points.data(), counts.data(), static_cast<int>(counts.size()), ring)) return false;
  CFunctionE_MergeMillPoly::MergePoints(ring);
  if (ring.GetSize() < 3) return false;
  CQvRef<IMillPoly> merged(pFactory->CreateMillPoly());
  merged->SetOutline(ring.GetData(), static_cast<int>(ring.GetSize()), polys[0]->GetTool(), polys[0]->GetZ());
  for (IMillPoly* p : polys) p->SetDeleted(TRUE);
  results.push_back(std::move(merged));
  return true;
}

void MergeGroup(const Polys& group, Merged& results, ICreateGraphicObj* pFactory) {
  Polys withVoids;
  Polys plain;
  for (IMillPoly* p : group) (p->GetVoidCount() ? withVoids : plain).push_back(p);
  Merged exact;
  if (plain.size() > 1 && !MergeAtOnce(plain, exact, pFactory)) MergePairs(plain, exact, pFactory, 1);
  for (const CQvRef<IMillPoly>& p : exact) plain.push_back(p.Get());
  for (IMillPoly* p : plain)
    if (!p->IsDeleted()) withVoids.push_back(p);
  for (CQvRef<IMillPoly>& p : exact) results.push_back(std::move(p));
  if (withVoids.size() > 1) MergePairs(withVoids, results, pFactory, 0);
}

// Sources now flagged deleted, and the surviving results added to the layer, into the record.
void SetUndo(const Polys& sources, Merged& results, IMillLayer* pLayer, CUndoAddOrDeleteFeature* pRecord) {
  for (IMillPoly* p : sources) {
    if (!p->IsDeleted()) continue;
    // Undo brings it back unselected, as the clearing of the selection leaves the rest.
    p->SetSelected(FALSE);
    pRecord->PushFeature(p);
  }
  for (CQvRef<IMillPoly>& result : results) {
    if (result->IsDeleted()) continue;
    IMillPoly* p = result.Get();
    pLayer->AddFeature(result.Detach());
    pRecord->PushFeature(p);
  }
}

}  // namespace

int CFunctionE_MergeMillPoly::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_MERGE_POLYGON) + ":" + StrakelString(IDS_NO_PATH_KEY);
  return 1;
}

int CFunctionE_MergeMillPoly::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CPtrArray features;
  CRect extent;
  IMillLayer* pLayer = GetMillWorkLayer(pInfo);
  if (!GetSelectedFeatures(pInfo, features, extent) || pLayer == nullptr) return 0;
  const bool bWithoutPath = AfxMessageBox(StrakelString(IDS_MERGE_NO_PATH), MB_YESNO) == IDYES;
  // Classes of equal Z and tool, in the order of their first polygon.
  std::map<std::pair<int, int>, size_t> classOf;
  std::vector<Polys> classes;
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    if (pFeature->GetTypeCode() != OBJ_MILLPOLY) continue;
    auto* p = static_cast<IMillPoly*>(pFeature);
    if (!bWithoutPath && p->GetPathPointCount() == 0) continue;
    const auto key = std::make_pair(p->GetZ(), p->GetTool());
    const auto [it, bNew] = classOf.emplace(key, classes.size());
    if (bNew) classes.emplace_back();
    classes[it->second].push_back(p);
  }
  CString sDescription;
  GetCommandStr(sDescription);
  CQvRef<CUndoAddOrDeleteFeature> pRecord(new CUndoAddOrDeleteFeature(sDescription));
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  for (const Polys& members : classes) {
    Merged results;
    for (const Polys& group : TouchingGroups(members)) MergeGroup(group, results, pFactory);
    SetUndo(members, results, pLayer, pRecord.Get());
  }
  if (pRecord->GetFeatureCount() > 0 && pInfo->GetUndoWnd()) {
    pInfo->GetUndoWnd()->Add(pRecord.Detach());
    pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
    pInfo->GetGraphicWnd()->Invalidate(nullptr, TRUE);
  }
  ResetSelect(pInfo);
  return 1;
}

void CFunctionE_MergeMillPoly::MergeClass(const CPtrArray& polys, CPtrArray& results, ICreateGraphicObj* pFactory) {
  Polys members;
  for (INT_PTR i = 0; i < polys.GetSize(); ++i) members.push_back(static_cast<IMillPoly*>(polys[i]));
  Merged merged;
  for (const Polys& group : TouchingGroups(members)) MergeGroup(group, merged, pFactory);
  for (CQvRef<IMillPoly>& p : merged) results.Add(p.Detach());
}

IMillPoly* CFunctionE_MergeMillPoly::MergeMillPoly(IMillPoly* p1, IMillPoly* p2, ICreateGraphicObj* pFactory,
                                                   int bExact) {
  if (bExact) {
    CArray<POINT, POINT> ring;
    if (!IMath::MergePoly(p1->GetPoints(), p1->GetPointCount(), p2->GetPoints(), p2->GetPointCount(), ring))
      return nullptr;
    IMillPoly* pMerged = pFactory->CreateMillPoly();
    pMerged->SetOutline(ring.GetData(), static_cast<int>(ring.GetSize()), p1->GetTool(), p1->GetZ());
    return pMerged;
  }
  CContourList a, b, out;
  CMillPathBuilder::GetContours(p1, a);
  CMillPathBuilder::GetContours(p2, b);
  CPolyMerger merger;
  const BOOL bMerged = merger.Merge(a, b, CPolyRaster::BASE_RESOLUTION, out);
  CRasterTracer::FreeContours(a);
  CRasterTracer::FreeContours(b);
  if (!bMerged) return nullptr;
  for (INT_PTR i = 0; i < out.GetSize(); ++i) MergePoints(*static_cast<CPointList*>(out[i]));
  const CPointList& outline = *static_cast<CPointList*>(out[0]);
  IMillPoly* pMerged = nullptr;
  if (outline.GetSize() >= 3) {
    pMerged = pFactory->CreateMillPoly();
    pMerged->SetOutline(outline.GetData(), static_cast<int>(outline.GetSize()), p1->GetTool(), p1->GetZ());
    for (INT_PTR i = 1; i < out.GetSize(); ++i) {
      const CPointList& hole = *static_cast<CPointList*>(out[i]);
      if (hole.GetSize() >= 3) pMerged->AddVoid(hole.GetData(), static_cast<int>(hole.GetSize()));
    }
  }
  CRasterTracer::FreeContours(out);
  return pMerged;
}

void CFunctionE_MergeMillPoly::MergePoints(CArray<POINT, POINT>& p) {
  // One pass: each point is judged against the last one kept and the next one given.
  const INT_PTR n = p.GetSize();
  if (n < 2) return;
  INT_PTR nKept = 1;
  for (INT_PTR i = 1; i < n; ++i) {
    const POINT prev = p[nKept - 1];
    const POINT cur = p[i];
    const POINT next = p[i + 1 < n ? i + 1 : 0];
    const bool bRepeated = cur.x == prev.x && cur.y == prev.y;
    const bool bInRun = (prev.x == cur.x && cur.x == next.x) || (prev.y == cur.y && cur.y == next.y);
    if (!bRepeated && !bInRun) p[nKept++] = cur;
  }
  p.SetSize(nKept);
}
