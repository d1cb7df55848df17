// IMath::InflatePoly and IMath::MergePoly on rows of overlapping rectangles and 64-gons, side by
// side with Clipper on the same input.
#include <corekit/IMath.h>

#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include <cmath>
#include <vector>

namespace {

using Shape = std::vector<POINT>;

// Shape i of a row: each overlaps its neighbours, and every other one is lifted so that the
// outlines cross rather than run along each other. Counter-clockwise.
Shape MakeShape(bool bGon, int i) {
  const LONG lift = (i % 2) * 30;
  if (!bGon) {
    const LONG x = i * 60;
    return {{x, lift}, {x + 100, lift}, {x + 100, lift + 100}, {x, lift + 100}};
  }
  Shape s;
  for (int k = 0; k < 64; ++k) {
    const double t = k * IMath::PI2 / 64;
    s.push_back(POINT{IMath::Long(i * 120 + 100 * std::cos(t)), IMath::Long(lift + 100 * std::sin(t))});
  }
  return s;
}

std::vector<Shape> MakeRow(bool bGon, int n) {
  std::vector<Shape> row;
  for (int i = 0; i < n; ++i) row.push_back(MakeShape(bGon, i));
  return row;
}

ClipperLib::Path ToPath(const Shape& s) {
  ClipperLib::Path p;
  for (const POINT& pt : s) p.emplace_back(pt.x, pt.y);
  return p;
}

void BM_OffsetOurs(benchmark::State& state) {
  const auto row = MakeRow(state.range(1) != 0, static_cast<int>(state.range(0)));
  CArray<POINT, POINT> out;
  for (auto _ : state)
    for (const Shape& s : row) IMath::InflatePoly(s.data(), static_cast<int>(s.size()), 10, out);
}

void BM_OffsetClipper(benchmark::State& state) {
  const auto row = MakeRow(state.range(1) != 0, static_cast<int>(state.range(0)));
  ClipperLib::Paths out;
  for (auto _ : state) {
    for (const Shape& s : row) {
      ClipperLib::ClipperOffset offset;
      offset.AddPath(ToPath(s), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
      offset.Execute(out, 10);
    }
  }
}

// Shapes 2k and 2k + 1 form a pair; every pair is united on its own.
void BM_UnionPairsOurs(benchmark::State& state) {
  const auto row = MakeRow(state.range(1) != 0, static_cast<int>(state.range(0)));
  int nFailed = 0;
  for (auto _ : state) {
    nFailed = 0;
    for (std::size_t k = 0; k + 1 < row.size(); k += 2) {
      CArray<POINT, POINT> out;
      nFailed += IMath::MergePoly(row[k].data(), static_cast<int>(row[k].size()), row[k + 1].data(),
                                  static_cast<int>(row[k + 1].size()), out) ? 0 : 1;
    }
  }
  state.counters["failed"] = nFailed;
}

void BM_UnionPairsClipper(benchmark::State& state) {
  const auto row = MakeRow(state.range(1) != 0, static_cast<int>(state.range(0)));
  ClipperLib::Paths out;
  for (auto _ : state) {
    for (std::size_t k = 0; k + 1 < row.size(); k += 2) {
      ClipperLib::Clipper clipper;
      clipper.AddPath(ToPath(row[k]), ClipperLib::ptSubject, true);
      clipper.AddPath(ToPath(row[k + 1]), ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }
  }
}

// The whole row united into one outline: shape by shape with MergePoly, which unites two
// polygons at a time, at once with MergePolys, and by one Clipper union of all of them.
void BM_UnionRowOurs(benchmark::State& state) {
  const auto row = MakeRow(state.range(1) != 0, static_cast<int>(state.range(0)));
  std::size_t nVertices = 0;
  for (auto _ : state) {
    CArray<POINT, POINT> acc;
    for (const POINT& p : row[0]) acc.Add(p);
    for (std::size_t k = 1; k < row.size(); ++k) {
      CArray<POINT, POINT> out;
      if (!IMath::MergePoly(acc.GetData(), static_cast<int>(acc.GetSize()), row[k].data(),
                            static_cast<int>(row[k].size()), out)) {
        state.SkipWithError("union failed");
        return;
      }
      acc.RemoveAll();
      for (INT_PTR i = 0; i < out.GetSize(); ++i) acc.Add(out[i]);
    }
    nVertices = static_cast<std::size_t>(acc.GetSize());
  }
  state.counters["vertices"] = static_cast<double>(nVertices);
}

// The whole row united at once.
void BM_UnionRowMany(benchmark::State& state) {
  const auto row = MakeRow(state.range(1) != 0, static_cast<int>(state.range(0)));
  std::vector<POINT> points;
  std::vector<int> counts;
  for (const Shape& s : row) {
    points.insert(points.end(), s.begin(), s.end());
    counts.push_back(static_cast<int>(s.size()));
  }
  std::size_t nVertices = 0;
  for (auto _ : state) {
    CArray<POINT, POINT> out;
    if (!IMath::MergePolys(points.data(), counts.data(), static_cast<int>(counts.size()), out)) {
      state.SkipWithError("union failed");
      return;
    }
    nVertices = static_cast<std::size_t>(out.GetSize());
  }
  state.counters["vertices"] = static_cast<double>(nVertices);
}

void BM_UnionRowClipper(benchmark::State& state) {
  const auto row = MakeRow(state.range(1) != 0, static_cast<int>(state.range(0)));
  ClipperLib::Paths out;
  for (auto _ : state) {
    ClipperLib::Clipper clipper;
    for (const Shape& s : row) clipper.AddPath(ToPath(s), ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
  state.counters["vertices"] = out.empty() ? 0 : static_cast<double>(out[0].size());
}

// Arguments: shape count, then 0 for rectangles or 1 for 64-gons.
void Shapes(benchmark::internal::Benchmark* b) {
  for (const int gon : {0, 1})
    for (const int n : {1000, 10000}) b->Args({n, gon});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OffsetOurs)->Apply(Shapes);
BENCHMARK(BM_OffsetClipper)->Apply(Shapes);
BENCHMARK(BM_UnionPairsOurs)->Apply(Shapes);
BENCHMARK(BM_UnionPairsClipper)->Apply(Shapes);
BENCHMARK(BM_UnionRowOurs)->Args({100, 0})->Args({1000, 0})->Args({10000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UnionRowMany)->Args({1000, 0})->Args({10000, 0})->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnionRowClipper)->Args({1000, 0})->Args({10000, 0})->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
