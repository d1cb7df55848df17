// IDrlPath::SortPath on random points and on a grid, with the path length and the time as ratios
// to a plain nearest-neighbour tour of the same points computed in the same run.
#include <common/BoardUnits.h>
#include <corekit/IDrlPath.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Random points on a 10 x 10 inch board.
std::vector<POINT> RandomPoints(int n) {
  std::mt19937 gen(12345);
  std::uniform_int_distribution<LONG> coord(0, 1000000);
  std::vector<POINT> pts(static_cast<std::size_t>(n));
  for (POINT& p : pts) p = POINT{coord(gen), coord(gen)};
  return pts;
}

// A side x side grid with a 50 mil pitch.
std::vector<POINT> GridPoints(int side) {
  std::vector<POINT> pts;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) pts.push_back(POINT{x * 5000, y * 5000});
  return pts;
}

double Dist(const POINT& a, const POINT& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y) * INCH_PER_UNIT;
}

// The plain nearest-neighbour tour from point 0, found through a bucket grid.
double NearestNeighbourLength(const std::vector<POINT>& pts) {
  const int n = static_cast<int>(pts.size());
  LONG minX = pts[0].x, minY = pts[0].y, maxX = pts[0].x, maxY = pts[0].y;
  for (const POINT& p : pts) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  const int side = std::max(1, static_cast<int>(std::sqrt(n / 2.0)));
  const double cw = (maxX - minX + 1.0) / side, ch = (maxY - minY + 1.0) / side;
  std::vector<std::vector<int>> cells(static_cast<std::size_t>(side * side));
  auto cellOf = [&](const POINT& p, int& cx, int& cy) {
    cx = std::min(side - 1, static_cast<int>((p.x - minX) / cw));
    cy = std::min(side - 1, static_cast<int>((p.y - minY) / ch));
  };
  for (int i = 0; i < n; ++i) {
    int cx, cy;
    cellOf(pts[i], cx, cy);
    cells[static_cast<std::size_t>(cy * side + cx)].push_back(i);
  }
  std::vector<bool> used(static_cast<std::size_t>(n), false);
  auto take = [&](int i) {
    int cx, cy;
    cellOf(pts[i], cx, cy);
    auto& c = cells[static_cast<std::size_t>(cy * side + cx)];
    c.erase(std::find(c.begin(), c.end(), i));
    used[static_cast<std::size_t>(i)] = true;
  };
  double total = 0;
  int cur = 0;
  take(0);
  for (int step = 1; step < n; ++step) {
    int cx, cy;
    cellOf(pts[cur], cx, cy);
    int best = -1;
    double bestD = 1e300;
    for (int r = 0; r <= side; ++r) {
      // Once a point is found, one more ring is enough to be sure it is the nearest.
      if (best >= 0 && (r - 1) * std::min(cw, ch) * INCH_PER_UNIT > bestD) break;
      for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
          if (x < 0 || y < 0 || x >= side || y >= side) continue;
          if (std::max(std::abs(x - cx), std::abs(y - cy)) != r) continue;
          for (const int j : cells[static_cast<std::size_t>(y * side + x)]) {
            const double d = Dist(pts[cur], pts[j]);
            if (d < bestD) {
              bestD = d;
              best = j;
            }
          }
        }
      }
    }
    total += bestD;
    take(best);
    cur = best;
  }
  return total;
}

void RunSort(benchmark::State& state, const std::vector<POINT>& pts) {
  IDrlPath* pPath = CreateIDrlPath();
  std::vector<int> order(pts.size());
  float fLength = 0;
  for (auto _ : state)
    pPath->SortPath(pts.data(), static_cast<int>(pts.size()), order.data(), nullptr, &fLength, FALSE, nullptr, 0, FALSE);
  pPath->Release();
  const auto start = std::chrono::steady_clock::now();
  const double fNearest = NearestNeighbourLength(pts);
  const double fNearestMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["n"] = static_cast<double>(pts.size());
  state.counters["length_in"] = fLength;
  state.counters["nn_length_in"] = fNearest;
  state.counters["ratio_to_nn"] = fLength / fNearest;
  state.counters["nn_ms"] = fNearestMs;
}

void BM_SortPathRandom(benchmark::State& state) { RunSort(state, RandomPoints(static_cast<int>(state.range(0)))); }
void BM_SortPathGrid(benchmark::State& state) { RunSort(state, GridPoints(static_cast<int>(state.range(0)))); }

BENCHMARK(BM_SortPathRandom)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortPathRandom)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
// 316 x 316 and 1000 x 1000: about 100,000 and 1,000,000 holes at constant density; 30 x 30 for
// a quick run.
BENCHMARK(BM_SortPathGrid)->Arg(30)->Arg(300)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
