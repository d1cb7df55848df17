// The raster board checks on synthetic boards of 10 000 nets at a fixed density (the board grows
// with the features): round pads and tracks on Top and Bottom around a via per net, and a split
// ground plane with an antipad per via and its own vias into both halves.
//   BM_NetSpace      the net spacing check stage by stage (painting, edges, plane fill, search),
//                    with peak memory and the pairs found, at 1, 0.5 and 0.2 mil;
//   BM_Baseline      one pass over the pairs of features of different nets whose boxes, grown
//                    by the distance, meet in a uniform grid; each pair's exact distance once;
//   BM_MillSpace     the mill spacing check on 100k square polygons of four depths, in both
//                    depth modes (arguments: polygons, depth mode; 1k for a quick run);
//   BM_Soldermask    the soldermask check of the same boards (an opening over each via).
// Painting alone is the "paint_s" counter of BM_NetSpace: one rasterisation of the same layers.
#include <benchmark/benchmark.h>
#include <boardkeep/ILayerList.h>
#include <common/BoardUnits.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <corekit/IDib.h>
#include <strakel/Function_CheckNetSpace.h>
#include <strakel/Function_CheckSoldermask.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "ProcessMemory.h"

namespace {

using nettest::CNetBoard;
using vxbench::PeakMiB;
using vxbench::ResetPeak;
constexpr int kNets = 10000;
constexpr long kDistance = 600;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A copper feature as the baseline sees it: a segment with a width (a pad is a point).
struct Capsule {
  double ax, ay, bx, by, r;
  int nNet;
};

double SegmentDistance(const Capsule& p, const Capsule& q) {
  const auto pointSeg = [](double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double len = dx * dx + dy * dy;
    const double t = len > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len, 0.0, 1.0) : 0.0;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
  };
  const double d =
      std::min({pointSeg(p.ax, p.ay, q.ax, q.ay, q.bx, q.by), pointSeg(p.bx, p.by, q.ax, q.ay, q.bx, q.by),
                pointSeg(q.ax, q.ay, p.ax, p.ay, p.bx, p.by), pointSeg(q.bx, q.by, p.ax, p.ay, p.bx, p.by)});
  return d - p.r - q.r;
}

struct Board {
  explicit Board(int nFeatures) : board(host.m_pData) {
    IPhysicLayer* sides[2] = {board.AddGraphic(LAYER_TYPE_TOP, "Top"), board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom")};
    IPhysicLayer* pPlane = board.AddGraphic(LAYER_TYPE_POWERGROUND, "GND");
    IDrlLayer* pDrill = board.AddDrill(0, 0, 1000);
    IPhysicLayer* pMask = board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
    const int nPerNet = std::max(2, nFeatures / kNets);
    const double fCell = 5000.0 * std::sqrt(nPerNet / 2.0);
    int nSide = 1;
    while (nSide * nSide < kNets) ++nSide;
    const int nPad[2] = {CNetBoard::Round(sides[0], 2000), CNetBoard::Round(sides[1], 2000)};
    const int nTrack[2] = {CNetBoard::Round(sides[0], 600), CNetBoard::Round(sides[1], 600)};
    const int nClear = CNetBoard::Round(pPlane, 1800);
    const int nOpening = CNetBoard::Round(pMask, 2400);
    const LONG nReach = static_cast<LONG>(fCell * 0.45);
    for (int n = 0; n < kNets; ++n) {
      const POINT c = {static_cast<LONG>((n % nSide) * fCell), static_cast<LONG>((n / nSide) * fCell)};
      CNetBoard::Hole(pDrill, c.x, c.y)->SetNet(n);
      pPlane->GetLogicLayer(0)->AddPad()->SetCenterAndDCode(c, nClear);
      pMask->GetLogicLayer(0)->AddPad()->SetCenterAndDCode(c, nOpening);
      for (int k = 0; k < nPerNet; ++k) {
        const int l = k % 2;
        ILogicLayer* pLogic = sides[l]->GetLogicLayer(0);
        const double a = 2 * PI_DOUBLE * k / nPerNet;
        const POINT end = {c.x + static_cast<LONG>(nReach * std::cos(a)),
                           c.y + static_cast<LONG>(nReach * std::sin(a))};
        if (k < 2) {
          pLogic->AddPad()->SetCenterAndDCode(c, nPad[l]);
          pLogic->GetPad(pLogic->GetPadCount() - 1)->SetNet(n);
          capsules[l].push_back({double(c.x), double(c.y), double(c.x), double(c.y), 1000, n});
        } else {
          ILine* pLine = pLogic->AddLine();
          pLine->Set(c, end, nTrack[l]);
          pLine->SetNet(n);
          capsules[l].push_back({double(c.x), double(c.y), double(end.x), double(end.y), 300, n});
        }
      }
    }
    // The plane is split down the middle; each half is reached by the vias in it.
    const LONG nMiddle = static_cast<LONG>(nSide * fCell / 2 + fCell / 2);
    CNetBoard::Track(pPlane, POINT{nMiddle, -static_cast<LONG>(fCell)},
                     POINT{nMiddle, static_cast<LONG>(nSide * fCell)}, 1000);
    host.m_pData->SetNetCount(kNets);
  }
  nettest::CNetTestHost host;
  CNetBoard board;
  std::vector<Capsule> capsules[2];
};

}  // namespace

std::map<int, std::unique_ptr<Board>> g_boards;

namespace {

// One board is kept at a time: the one of the last size asked for.
Board& BoardOf(int nFeatures) {
  const auto it = g_boards.find(nFeatures);
  if (it != g_boards.end()) return *it->second;
  g_boards.clear();
  return *g_boards.emplace(nFeatures, std::make_unique<Board>(nFeatures)).first->second;
}

// The check's run with a clock on each stage.
class CStagedCheck : public CFunction_CheckNetSpace {
public:
  double paint = 0, edges = 0, plane = 0, search = 0;
  size_t nPairs = 0;
  BOOL Run(IFunctionModuleInfo* pInfo, long nPrecision) {
    m_nStandardDist = kDistance;
    if (!Initialize(pInfo, nPrecision)) return FALSE;
    for (int i = 0; i < GetLayerCount(); ++i) {
      auto* pLayer = static_cast<IPhysicLayer*>(m_arrLayers[static_cast<size_t>(i)].Get());
      const bool bPlane = pLayer->GetLayerType() == LAYER_TYPE_POWERGROUND;
      int nBad = 0;
      if (!bPlane && !SetItemDataNet(pLayer, &nBad)) return FALSE;
      ResetErrorInfos();
      double t = Now();
      if (bPlane) {
        DrawNegLayerOnDIB(i);
        FillDrlNetOnDIB(i, 66);
      }
      plane += Now() - t;
      for (int r = 0; r < m_nRowCount; ++r) {
        for (int c = 0; c < m_nColCount; ++c) {
          if (!IsTileSearched(i, r, c)) continue;
          t = Now();
          DrawLayerOnDIB(i, r, c);
          const double t1 = Now();
          m_pDib->ExtractEdge();
          const double t2 = Now();
          if (bPlane) ApplyPlaneNets(r, c);
          const double t3 = Now();
          ScanDib(1);
          const double t4 = Now();
          paint += t1 - t;
          edges += t2 - t1;
          plane += t3 - t2;
          search += t4 - t3;
        }
      }
      for (const auto& list : m_errorInfos) nPairs += list.size();
    }
    return TRUE;
  }
  long long Pixels() const { return static_cast<long long>(m_nWidth) * m_nHeight; }
  int Tiles() const { return m_nRowCount * m_nColCount; }
};

void BM_NetSpace(benchmark::State& state) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  CStagedCheck* pLast = nullptr;
  std::vector<std::unique_ptr<CStagedCheck>> runs;
  for (auto _ : state) {
    ResetPeak();
    runs.push_back(std::make_unique<CStagedCheck>());
    pLast = runs.back().get();
    benchmark::DoNotOptimize(pLast->Run(&board.host, static_cast<long>(state.range(1))));
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["raster_px"] = static_cast<double>(pLast->Pixels());
    state.counters["tiles"] = pLast->Tiles();
    pLast->ResetContent();
  }
  const double n = static_cast<double>(runs.size());
  double paint = 0, edges = 0, plane = 0, search = 0;
  for (const auto& p : runs) {
    paint += p->paint;
    edges += p->edges;
    plane += p->plane;
    search += p->search;
  }
  state.counters["paint_s"] = paint / n;
  state.counters["edges_s"] = edges / n;
  state.counters["plane_s"] = plane / n;
  state.counters["search_s"] = search / n;
  state.counters["pairs"] = static_cast<double>(pLast != nullptr ? pLast->nPairs : 0);
}

void BM_Baseline(benchmark::State& state) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  size_t nPairs = 0;
  for (auto _ : state) {
    nPairs = 0;
    for (const auto& capsules : board.capsules) {
      // A uniform grid of cells a little larger than the largest grown box.
      const double fCellSize = 40000;
      std::unordered_map<long long, std::vector<int>> grid;
      const auto key = [](long long gx, long long gy) { return (gx << 32) ^ (gy & 0xFFFFFFFF); };
      for (int i = 0; i < static_cast<int>(capsules.size()); ++i) {
        const Capsule& c = capsules[static_cast<size_t>(i)];
        const double g = c.r + kDistance;
        for (long long gx = static_cast<long long>(std::floor((std::min(c.ax, c.bx) - g) / fCellSize));
             gx <= static_cast<long long>(std::floor((std::max(c.ax, c.bx) + g) / fCellSize)); ++gx) {
          for (long long gy = static_cast<long long>(std::floor((std::min(c.ay, c.by) - g) / fCellSize));
               gy <= static_cast<long long>(std::floor((std::max(c.ay, c.by) + g) / fCellSize)); ++gy) {
            grid[key(gx, gy)].push_back(i);
          }
        }
      }
      std::unordered_map<long long, double> closest;
      for (const auto& [cell, members] : grid) {
        for (size_t a = 0; a < members.size(); ++a) {
          for (size_t b = a + 1; b < members.size(); ++b) {
            const Capsule& p = capsules[static_cast<size_t>(members[a])];
            const Capsule& q = capsules[static_cast<size_t>(members[b])];
            if (p.nNet == q.nNet) continue;
            const double g = kDistance;
            if (std::max(p.ax, p.bx) + p.r + g < std::min(q.ax, q.bx) - q.r ||
                std::max(q.ax, q.bx) + q.r + g < std::min(p.ax, p.bx) - p.r ||
                std::max(p.ay, p.by) + p.r + g < std::min(q.ay, q.by) - q.r ||
                std::max(q.ay, q.by) + q.r + g < std::min(p.ay, p.by) - p.r) {
              continue;
            }
            const double d = SegmentDistance(p, q);
            if (d >= kDistance) continue;
            const long long k = static_cast<long long>(std::min(p.nNet, q.nNet)) * kNets + std::max(p.nNet, q.nNet);
            auto it = closest.find(k);
            if (it == closest.end() || d < it->second) closest[k] = d;
          }
        }
      }
      nPairs += closest.size();
    }
    benchmark::DoNotOptimize(nPairs);
  }
  state.counters["pairs"] = static_cast<double>(nPairs);
}

// 100k square mill polygons in runs of 20 that touch (5000 groups, within the check's 10 000),
// each run at one of four depths, the runs 4 mil apart.
struct MillBoard {
  explicit MillBoard(int nPolygons) {
    ILayerList* pList = host.m_pData->GetLayerList();
    pMill = static_cast<IMillLayer*>(pList->CreateLayer(LAYER_KIND_MILL));
    pMill->SetName("Mill");
    MILL_TOOL tool;
    tool.nSize = 500;
    pMill->SetTool(1, tool);
    for (int i = 0; i < nPolygons; ++i) {
      const int nRun = i / 20;
      const LONG x = (nRun % 20) * (20 * 2000 + 400) + (i % 20) * 2000;
      const LONG y = (nRun / 20) * 2400;
      const POINT pts[] = {{x, y}, {x + 2000, y}, {x + 2000, y + 2000}, {x, y + 2000}, {x, y}};
      pMill->AddMillPoly()->SetOutline(pts, 5, 1, (nRun % 4) * 500);
    }
    pList->SetCurrentLayer(pList->GetLayerCount() - 1);
  }
  nettest::CNetTestHost host;
  IMillLayer* pMill = nullptr;
};

class CTimedMill : public CFunction_CheckMillSpace {
public:
  BOOL Run(IFunctionModuleInfo* pInfo, BOOL bDiffZ) {
    m_bCheckDiffZ = bDiffZ;
    m_nStandardDist = kDistance;
    m_nPrecision = 100;
    m_pInfo.store(pInfo);
    m_pOutputWnd = pInfo->GetOutputWnd();
    DoCheck(pInfo);
    ResetContent();
    return TRUE;
  }
};

}  // namespace

std::map<int, std::unique_ptr<MillBoard>> g_mills;

namespace {

void BM_MillSpace(benchmark::State& state) {
  auto& pBoard = g_mills[static_cast<int>(state.range(0))];
  if (!pBoard) pBoard = std::make_unique<MillBoard>(static_cast<int>(state.range(0)));
  MillBoard& board = *pBoard;
  for (auto _ : state) {
    ResetPeak();
    CTimedMill command;
    command.Run(&board.host, state.range(1) != 0 ? TRUE : FALSE);
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["lines"] = static_cast<double>(board.host.output.lines.size());
    board.host.output.lines.clear();
  }
}

class CTimedSoldermask : public CFunction_CheckSoldermask {
public:
  BOOL Run(IFunctionModuleInfo* pInfo) {
    ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
    auto* pMask = static_cast<IPhysicLayer*>(pList->GetLayer(pList->FindLayerByType(LAYER_TYPE_SOLDERMASK_TOP)));
    auto* pTop = static_cast<IPhysicLayer*>(pList->GetLayer(pList->FindLayerByType(LAYER_TYPE_TOP)));
    return DoCheck(pInfo, pMask, pTop);
  }
};

void BM_Soldermask(benchmark::State& state) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ResetPeak();
    CTimedSoldermask command;
    benchmark::DoNotOptimize(command.Run(&board.host));
    state.counters["peak_MiB"] = PeakMiB();
  }
}

}  // namespace

BENCHMARK(BM_NetSpace)
    ->ArgsProduct({{25000, 50000, 100000, 200000}, {100}})
    ->Args({50000, 50})
    ->Args({50000, 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Baseline)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MillSpace)
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Soldermask)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The boards go before the libraries' own objects are torn down.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  g_boards.clear();
  g_mills.clear();
  benchmark::Shutdown();
  return 0;
}
