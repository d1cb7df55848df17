// Mill polygons beside Clipper: tool paths of pockets of 1 to 10 inch with up to 20 voids against
// ClipperOffset rings; inflating 1,000 and 10,000 polygons; merging rectangles in a row, in a
// grid and with voids against one Clipper union.
#include <benchmark/benchmark.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <corekit/IMath.h>
#include <polyclipping/clipper.hpp>
#include <strakel/FunctionE_MergeMillPoly.h>

#include <cmath>
#include <vector>

#include "mill/MillPathBuilder.h"

namespace {

// One mil is therefore 100 units, and one square mil 10,000 square units.
constexpr LONG kInch = 100000;
constexpr int kToolSize = 10000;  // 100 mil: rings 50 mil apart

// With x0 < x1 and y0 < y1 the corners run counter-clockwise with y up, which Clipper counts as
// positive area. The callers that build Clipper holes rely on this when they reverse the path.
std::vector<POINT> Rect(LONG x0, LONG y0, LONG x1, LONG y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

ClipperLib::Path ToPath(const std::vector<POINT>& pts) {
  ClipperLib::Path p;
  for (const POINT& q : pts) p.emplace_back(q.x, q.y);
  return p;
}

// A square pocket of the given size with up to 20 square voids spread over it.
IMillPoly* Pocket(IMillLayer* pLayer, LONG nSize, int nVoids, std::vector<std::vector<POINT>>& contours) {
  IMillPoly* p = pLayer->AddMillPoly();
  // The list must arrive empty, since entry 0 is taken as the outline. It leaves with the outline
  // first and the voids after it, the order BM_PocketPathClipper uses to tell them apart.
  contours.push_back(Rect(0, 0, nSize, nSize));
  p->SetOutline(contours[0].data(), 4, 1, 1000);
  const int nSide = static_cast<int>(std::ceil(std::sqrt(nVoids)));
  // Without voids nSide is 0, and the test avoids dividing by it.
  const LONG nCell = nSide ? nSize / nSide : nSize;
  for (int i = 0; i < nVoids; ++i) {
    // Each void is the middle third of its cell, so voids touch neither each other nor the
    // outline. For 1 inch and 20 voids there are 5 cells a side of 20,000 units, and the first
    // void runs from 6,666 to 13,332.
    const LONG x = (i % nSide) * nCell + nCell / 3;
    const LONG y = (i / nSide) * nCell + nCell / 3;
    contours.push_back(Rect(x, y, x + nCell / 3, y + nCell / 3));
    p->AddVoid(contours.back().data(), 4);
  }
  return p;
}

// The polygon and its layer are set up once and the path is built again on them in each pass. The
// layer is released last, after the polygon's point count has been read.
void BM_PocketPath(benchmark::State& state) {
  IMillLayer* pLayer = GetICreateGraphicObj()->CreateMillLayer();
  MILL_TOOL tool;
  tool.nSize = kToolSize;
  pLayer->SetTool(1, tool);
  std::vector<std::vector<POINT>> contours;
  IMillPoly* p = Pocket(pLayer, static_cast<LONG>(state.range(0)) * kInch, static_cast<int>(state.range(1)), contours);
  for (auto _ : state) {
    CMillPathBuilder builder(FALSE, TRUE);
    builder.Build(p, pLayer, FALSE, 0, FALSE);
    benchmark::DoNotOptimize(p->GetPathPointCount());
  }
  state.counters["points"] = p->GetPathPointCount();
  pLayer->Release();
}
BENCHMARK(BM_PocketPath)->ArgsProduct({{1, 5, 10}, {0, 5, 20}})->Unit(benchmark::kMillisecond);

// The same rings by ClipperOffset: the first at the tool radius, then a step further in each,
// until nothing is left. The area between our first ring and Clipper's is reported.
void BM_PocketPathClipper(benchmark::State& state) {
  std::vector<std::vector<POINT>> contours;
  IMillLayer* pLayer = GetICreateGraphicObj()->CreateMillLayer();
  MILL_TOOL tool;
  tool.nSize = kToolSize;
  pLayer->SetTool(1, tool);
  IMillPoly* p = Pocket(pLayer, static_cast<LONG>(state.range(0)) * kInch, static_cast<int>(state.range(1)), contours);
  ClipperLib::Paths shape;
  for (size_t i = 0; i < contours.size(); ++i) {
    shape.push_back(ToPath(contours[i]));
    // Voids must wind against the outline: then a negative offset shrinks the outline and widens
    // the voids.
    if (i > 0) ClipperLib::ReversePath(shape.back());
  }
  size_t nPoints = 0;
  double fFirstArea = 0;
  for (auto _ : state) {
    nPoints = 0;
    ClipperLib::Paths current = shape;
    double fDelta = -kToolSize / 2.0;
    // Each step starts from the ring before it, so the distance from the wall grows by 5,000. A 1
    // inch pocket without voids is 90,000 wide after the first step and 10,000 after the ninth.
    // Even 10 inches are used up after about 100 steps, well before the limit.
    for (int nStep = 0; nStep < 1000; ++nStep) {
      ClipperLib::ClipperOffset offset;
      offset.AddPaths(current, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
      ClipperLib::Paths next;
      offset.Execute(next, fDelta);
      if (next.empty()) break;
      if (nStep == 0) {
        // Reset in each pass, or the areas of earlier passes would add up. Clipper's area is
        // signed, so rings around voids subtract by themselves.
        fFirstArea = 0;
        for (const auto& path : next) fFirstArea += ClipperLib::Area(path);
      }
      for (const auto& path : next) nPoints += path.size();
      current = std::move(next);
      fDelta = -kToolSize / 2.0;
    }
  }
  // Our first ring's area, for the area between the two.
  CMillPathBuilder builder(FALSE, TRUE);
  p->SetZ(0);
  // Runs once, outside the timed loop, so it adds nothing to the Clipper time.
  builder.Build(p, pLayer, FALSE, 0, FALSE);
  // The outline's ring comes first; the rings around the voids follow it.
  double fOurArea = 0;
  std::vector<POINT> run;
  auto flush = [&] {
    // The sign comes from the order, not the winding: the first run finds a sum of 0 and is added,
    // later ones are subtracted. Runs of fewer than three points enclose nothing and are dropped.
    if (run.size() > 2) fOurArea += (fOurArea == 0 ? 1 : -1) * std::fabs(ClipperLib::Area(ToPath(run)));
    run.clear();
  };
  for (int i = 0; i < p->GetPathPointCount(); ++i) {
    const POINT q = p->GetPath()[i];
    // A point with PEN_UP as its x is a separator between runs, not a position, so it must not
    // enter the run.
    if (q.x == IMath::PEN_UP) {
      flush();
      continue;
    }
    run.push_back(q);
  }
  // Closes a last run that no separator follows; if one did, the run is empty and nothing changes.
  flush();
  state.counters["points"] = static_cast<double>(nPoints);
  // Dividing by 1e4 turns square units into square mils.
  state.counters["area_between_sq_mil"] = std::fabs(std::fabs(fFirstArea) - fOurArea) / 1e4;
  pLayer->Release();
}
BENCHMARK(BM_PocketPathClipper)->ArgsProduct({{1, 5, 10}, {0, 5, 20}})->Unit(benchmark::kMillisecond);

// Squares of 3,000 at a pitch of 5,000 leave gaps of 2,000, so growing each side by 500 in the
// inflate benchmarks does not make neighbours meet.
std::vector<std::vector<POINT>> Squares(int n) {
  std::vector<std::vector<POINT>> out;
  const int nSide = static_cast<int>(std::ceil(std::sqrt(n)));
  for (int i = 0; i < n; ++i) {
    const LONG x = (i % nSide) * 5000;
    const LONG y = (i / nSide) * 5000;
    out.push_back(Rect(x, y, x + 3000, y + 3000));
  }
  return out;
}

void BM_Inflate(benchmark::State& state) {
  const auto squares = Squares(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& s : squares) {
      CArray<POINT, POINT> out;
      IMath::InflatePoly(s.data(), 4, 500, out);
      benchmark::DoNotOptimize(out.GetSize());
    }
  }
}
BENCHMARK(BM_Inflate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_InflateClipper(benchmark::State& state) {
  const auto squares = Squares(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& s : squares) {
      ClipperLib::ClipperOffset offset;
      // The miter join keeps right-angled corners sharp, as they stay below Clipper's default
      // miter limit of 2. Converting the square with ToPath is part of the measured time.
      offset.AddPath(ToPath(s), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
      ClipperLib::Paths out;
      offset.Execute(out, 500);
      benchmark::DoNotOptimize(out.size());
    }
  }
}
BENCHMARK(BM_InflateClipper)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The values double as the first benchmark argument. The function Layout below hides the type's
// name, so from there on the type needs the form "enum Layout".
enum Layout { ROW = 0, GRID = 1, VOIDS = 2 };

// Overlapping rectangles: in a row, in a grid, or in overlapping pairs that each carry a void.
std::vector<std::vector<std::vector<POINT>>> Layout(int nLayout, int n) {
  std::vector<std::vector<std::vector<POINT>>> out;
  const int nSide = static_cast<int>(std::ceil(std::sqrt(n)));
  for (int i = 0; i < n; ++i) {
    // Rectangles 1,500 wide at steps of 1,000 overlap by 500, so the whole row joins into one bar.
    if (nLayout == ROW) out.push_back({Rect(i * 1000, 0, i * 1000 + 1500, 1000)});
    if (nLayout == GRID) {
      const LONG x = (i % nSide) * 1000, y = (i / nSide) * 1000;
      out.push_back({Rect(x, y, x + 1500, y + 1500)});
    }
    if (nLayout == VOIDS) {
      // Rectangles 2k and 2k + 1 form a pair, the second shifted by 2,000; pairs stay 4,000 apart.
      // For i = 5 x is 22,000. In the union the first one's void stays open, while the second
      // one's lies inside the first rectangle and is filled.
      const LONG x = (i / 2 % nSide) * 10000 + (i % 2) * 2000, y = (i / 2 / nSide) * 10000;
      out.push_back({Rect(x, y, x + 4000, y + 4000), Rect(x + 500, y + 500, x + 1500, y + 1500)});
    }
  }
  return out;
}

void BM_Merge(benchmark::State& state) {
  const auto shapes = Layout(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  size_t nResults = 0;
  for (auto _ : state) {
    // The inputs are built anew for each merge with the clock stopped, so that only MergeClass and
    // its result list are timed.
    state.PauseTiming();
    IMillLayer* pLayer = pFactory->CreateMillLayer();
    CPtrArray polys;
    for (const auto& s : shapes) {
      IMillPoly* p = pLayer->AddMillPoly();
      p->SetOutline(s[0].data(), 4, 1, 0);
      for (size_t v = 1; v < s.size(); ++v) p->AddVoid(s[v].data(), 4);
      polys.Add(p);
    }
    state.ResumeTiming();
    CPtrArray results;
    CFunctionE_MergeMillPoly::MergeClass(polys, results, pFactory);
    state.PauseTiming();
    nResults = 0;
    for (INT_PTR i = 0; i < results.GetSize(); ++i) {
      auto* p = static_cast<IMillPoly*>(results[i]);
      // Results may include polygons marked deleted; these are released like the others but not
      // counted.
      nResults += !p->IsDeleted();
      p->Release();
    }
    pLayer->Release();
    // The clock must run again before the pass ends, because the next one begins by stopping it.
    state.ResumeTiming();
  }
  state.counters["unions"] = static_cast<double>(nResults);
}
BENCHMARK(BM_Merge)
    ->ArgsProduct({{ROW, GRID}, {1000, 10000, 100000}})
    ->Args({VOIDS, 1000})
    ->Args({VOIDS, 10000})
    ->Unit(benchmark::kMillisecond);

void BM_MergeClipper(benchmark::State& state) {
  const auto shapes = Layout(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ClipperLib::Paths paths;
  for (const auto& s : shapes) {
    paths.push_back(ToPath(s[0]));
    for (size_t v = 1; v < s.size(); ++v) {
      paths.push_back(ToPath(s[v]));
      // Under the non-zero rule the outline counts +1 and a reversed void -1, which sums to 0 and
      // leaves a hole. Wound alike they would sum to 2 and fill it.
      ClipperLib::ReversePath(paths.back());
    }
  }
  for (auto _ : state) {
    // Clipper collects the paths it is given, so each pass needs a new object, and adding the
    // paths is part of the time.
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    benchmark::DoNotOptimize(out.size());
  }
}
// The arguments must match those of BM_Merge for the two to be compared line by line.
BENCHMARK(BM_MergeClipper)
    ->ArgsProduct({{ROW, GRID}, {1000, 10000, 100000}})
    ->Args({VOIDS, 1000})
    ->Args({VOIDS, 10000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
