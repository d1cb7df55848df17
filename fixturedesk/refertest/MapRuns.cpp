// The runs of a wiring map numbered from a reference.
#include "refertest/MapRuns.h"

#include <IFunctionModuleInfo.h>
#include <IProgressBar.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <wireweave/IMapTool.h>

#include <algorithm>
#include <cstdint>

// Works in two passes over the sorted points: the first adds the lines and marks the points that
// get a tip, the second adds each marked point once, however many rules marked it. With numbers 3,
// 4, 5, 6, 9, 10 and a step of 5, lines join 3-4, 4-5, 5-6 and 9-10, and tips go to 3, 5, 6, 9 and
// 10.
void JoinMapRuns(std::vector<MAP_RUN_POINT>& points, int nStep, IMapManager* pMap, ICreateGraphicObj* pFactory,
                 CPtrArray& tips) {
  if (points.empty()) return;
  std::stable_sort(points.begin(), points.end(),
                   [](const MAP_RUN_POINT& a, const MAP_RUN_POINT& b) { return a.nNumber < b.nNumber; });
  std::vector<bool> marked(points.size(), false);
  marked.front() = true;
  marked.back() = true;
  for (size_t i = 1; i < points.size(); ++i) {
    const MAP_RUN_POINT& previous = points[i - 1];
    const MAP_RUN_POINT& current = points[i];
    // The 64-bit sum keeps the largest int from overflowing. Equal numbers also fail this test and
    // count as a gap.
    if (static_cast<int64_t>(current.nNumber) != static_cast<int64_t>(previous.nNumber) + 1) {
      marked[i - 1] = marked[i] = true;
      continue;
    }
    if (nStep >= 1 && current.nNumber % nStep == 0) marked[i] = true;
    IMapLine* pLine = pFactory != nullptr ? pFactory->CreateMapLine() : nullptr;
    // Without a line the marks stay, so the tips do not depend on the factory.
    if (pLine == nullptr) continue;
    pLine->SetEnds(previous.pPt, current.pPt);
    pMap->AddMapLine(pLine);
  }
  for (size_t i = 0; i < points.size(); ++i)
    if (marked[i]) tips.Add(points[i].pPt);
}

void PlaceMapTips(const CPtrArray& tips, IMapManager* pMap, IFunctionModuleInfo* pInfo) {
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) pBar->Show(TRUE);
  // On the worker the tips are measured on a memory device context.
  IMapTool::TidyStepText(tips, pMap, pInfo, nullptr);
  if (pBar != nullptr) pBar->Show(FALSE);
}
