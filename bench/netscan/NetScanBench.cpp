// Net analysis of synthetic boards: pads, tracks, arcs and surfaces on Top, Bottom, Signal and a
// Power ground layer, joined by a through drill layer, in 50 000 nets at a fixed density (the
// board grows with the features). For 100k and 1M features (the analysis also 250k and 500k) at 1
// and 0.5 mil per pixel:
//   BM_Analyze    the connectivity analysis through the command's raster callback, on 1, 2, 4
//                 and 8 threads, with the longest gap between two progress steps and the
//                 position that ended it;
//   BM_Raster     the baseline: every tile of every layer painted once by the same painter, on
//                 one thread;
//   BM_ReadWrite  a read-and-write pass over the same pixels;
// with counters for peak memory (process high-water mark over the run), raster size, tiles,
// labels and the processor time of all the process's threads. BM_Command times the whole
// AnalyzeNet command by stage, on 1 and on every thread the process may use, also with 100k
// pads of one D-code for the redundant-pad stage, and the processor time of the hole and mask
// records.
//
// Everything: build/bin/netscan_bench; the 1M rows alone: --benchmark_filter=/1000000/; the same
// on two processors: taskset -c 0,1 build/bin/netscan_bench --benchmark_filter=/1000000/
#include <benchmark/benchmark.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ISurface.h>
#include <corekit/IDib.h>
#include <joinscan/IJoinscan.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_RemoveRedundantPads.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <time.h>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "analyzer/JoinscanImpl.h"
#include "ProcessMemory.h"

namespace {

using vxbench::PeakMiB;
using vxbench::ResetPeak;

using nettest::CNetBoard;
constexpr int kNets = 50000;
constexpr int kFewFeatures = 2000;

// A progress bar that keeps the longest time between two of its steps.
class CTimedProgress : public nettest::CProgressLog {
public:
  using Clock = std::chrono::steady_clock;
  void SetPos(int nPos) override {
    const auto now = Clock::now();
    const double fGap = m_bStarted ? std::chrono::duration<double>(now - m_last).count() : 0;
    if (fGap > m_fLongest) {
      m_fLongest = fGap;
      m_nLongestAt = nPos;
    }
    m_bStarted = true;
    m_last = now;
    nettest::CProgressLog::SetPos(nPos);
  }
  /// Restarts the measure; the longest gap since.
  void Restart() {
    m_bStarted = false;
    m_fLongest = 0;
  }
  double Longest() const { return m_fLongest; }
  /// The position that ended the longest gap.
  int LongestAt() const { return m_nLongestAt; }

private:
  bool m_bStarted = false;
  Clock::time_point m_last;
  double m_fLongest = 0;
  int m_nLongestAt = 0;
};

class CTimedHost : public nettest::CNetTestHost {
public:
  IProgressBar* GetProgressBar() override { return &timed; }
  CTimedProgress timed;
};

// A command whose stages a benchmark can call one by one.
class CStagedAnalyzeNet : public CFunction_AnalyzeNet {
public:
  using CFunction_AnalyzeNet::GetPadNetCount;
  using CFunction_AnalyzeNet::m_nColCount;
  using CFunction_AnalyzeNet::m_nHeight;
  using CFunction_AnalyzeNet::m_nRowCount;
  using CFunction_AnalyzeNet::m_nWidth;
  using CFunction_AnalyzeNet::OverlapPadNet;
  using CFunction_AnalyzeNet::RemoveRedundantPads;
  using CFunction_AnalyzeNet::SetNetNames;
  void Commit() { CommitNets(); }
  static bool Holes(IFunctionModuleInfo* pInfo) {
    IGraphicData* pData = pInfo->GetGraphicData();
    return SetHoleInfo(pData->GetLayerList(), pInfo->GetCreateGraphicObj(), nullptr, nullptr, false);
  }
};

// nFeatures features in kNets nets (fewer below two features a net): each net sits in its own
// square cell around a via; its features fan out from the via on the three signal layers, so they
// touch each other and the via and nothing of the next cell. The plane has a clearance and the top
// mask an opening at each via.
struct Board {
  Board(int nFeatures, bool bOneDCode) : board(host.m_pData) {
    IPhysicLayer* layers[3] = {board.AddGraphic(LAYER_TYPE_TOP, "Top"), board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom"),
                               board.AddGraphic(LAYER_TYPE_SIGNAL, "Signal")};
    IPhysicLayer* pPlane = board.AddGraphic(LAYER_TYPE_POWERGROUND, "GND");
    IDrlLayer* pDrill = board.AddDrill(0, 0, 1000);
    IPhysicLayer* pMask = board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
    const int nOpening = CNetBoard::Round(pMask, 2400);
    const int nNets = std::clamp(nFeatures / 2, 1, kNets);
    const int nPerNet = std::max(2, nFeatures / nNets);
    const double fCell = 5000.0 * std::sqrt(nPerNet / 2.0);
    int nSide = 1;
    while (nSide * nSide < nNets) ++nSide;
    int apertures[3][3];
    for (int l = 0; l < 3; ++l) {
      apertures[l][0] = CNetBoard::Round(layers[l], 2000);
      apertures[l][1] = bOneDCode ? apertures[l][0] : CNetBoard::Round(layers[l], 600);
      apertures[l][2] = CNetBoard::Round(layers[l], 400);
    }
    const int nClear = CNetBoard::Round(pPlane, 1600);
    const LONG nReach = static_cast<LONG>(fCell * 0.4);
    for (int n = 0; n < nNets; ++n) {
      const POINT c = {static_cast<LONG>((n % nSide) * fCell), static_cast<LONG>((n / nSide) * fCell)};
      CNetBoard::Hole(pDrill, c.x, c.y);
      pPlane->GetLogicLayer(0)->AddPad()->SetCenterAndDCode(c, nClear);
      pMask->GetLogicLayer(0)->AddPad()->SetCenterAndDCode(c, nOpening);
      for (int k = 0; k < nPerNet - 1; ++k) {
        const int l = bOneDCode ? 0 : k % 3;
        ILogicLayer* pLogic = layers[l]->GetLogicLayer(0);
        const double a = 6.2831853 * k / nPerNet;
        const POINT end = {c.x + static_cast<LONG>(nReach * std::cos(a)),
                           c.y + static_cast<LONG>(nReach * std::sin(a))};
        if (k < 2 || bOneDCode) {
          pLogic->AddPad()->SetCenterAndDCode(k < 2 ? c : end, apertures[l][0]);
        } else if (k % 7 == 3) {
          pLogic->AddArc()->Set(c, nReach / 2, static_cast<float>(a * 57.29578), 90.0f, apertures[l][2]);
        } else if (k % 11 == 5) {
          const POINT square[4] = {
              {c.x - 500, c.y - 500}, {c.x + 500, c.y - 500}, {c.x + 500, c.y + 500}, {c.x - 500, c.y + 500}};
          pLogic->AddSurface()->SetOutline(square, 4, 0);
        } else {
          pLogic->AddLine()->Set(c, end, apertures[l][1]);
        }
      }
    }
  }
  CTimedHost host;
  CNetBoard board;
};

}  // namespace

std::unique_ptr<Board> g_board;
int g_nBoardFeatures = -1;

namespace {

Board& BoardOf(int nFeatures) {
  if (g_nBoardFeatures != nFeatures) {
    g_board.reset();
    g_board = std::make_unique<Board>(nFeatures, false);
    g_nBoardFeatures = nFeatures;
  }
  return *g_board;
}

// The processor time of every thread of the process: on a loaded machine it still shows what
// the work cost, where the wall clock shows mostly the other processes.
double ProcessSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The processor time of the calling thread.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void SetRasterCounters(benchmark::State& state, CStagedAnalyzeNet& command) {
  state.counters["raster_px"] = static_cast<double>(command.m_nWidth) * command.m_nHeight;
  state.counters["tiles"] = static_cast<double>(command.m_nRowCount) * command.m_nColCount;
  state.counters["peak_MiB"] = PeakMiB();
}

void BM_Analyze(benchmark::State& state) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  CStagedAnalyzeNet command;
  CJoinscanImpl scan;
  const int nThreads = static_cast<int>(state.range(2));
  double fCpu = 0;
  for (auto _ : state) {
    ResetPeak();
    command.Initialize(&board.host, static_cast<long>(state.range(1)));
    board.host.timed.Restart();
    const double fStart = ProcessSeconds();
    benchmark::DoNotOptimize(scan.AnalyzeOnThreads(&command, &command, nThreads));
    fCpu += ProcessSeconds() - fStart;
    SetRasterCounters(state, command);
  }
  state.counters["process_cpu_s"] = fCpu / static_cast<double>(state.iterations());
  state.counters["labels"] = scan.GetLabelCount();
  state.counters["progress_gap_s"] = board.host.timed.Longest();
  state.counters["progress_gap_at"] = board.host.timed.LongestAt();
  state.counters["relabelled"] = scan.GetRelabelledTiles();
  command.ResetContent();
}

void BM_Raster(benchmark::State& state) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  CStagedAnalyzeNet command;
  double fCpu = 0;
  for (auto _ : state) {
    ResetPeak();
    command.Initialize(&board.host, static_cast<long>(state.range(1)));
    const double fStart = ProcessSeconds();
    for (int l = 0; l < command.GetLayerCount(); ++l) {
      for (int r = 0; r < command.m_nRowCount; ++r) {
        for (int c = 0; c < command.m_nColCount; ++c) command.DrawLayerOnDIB(l, r, c);
      }
    }
    fCpu += ProcessSeconds() - fStart;
    SetRasterCounters(state, command);
  }
  state.counters["process_cpu_s"] = fCpu / static_cast<double>(state.iterations());
  command.ResetContent();
}

void BM_ReadWrite(benchmark::State& state) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  CStagedAnalyzeNet command;
  command.Initialize(&board.host, static_cast<long>(state.range(1)));
  LONG* pBits = nullptr;
  int nWidth = 0;
  int nHeight = 0;
  command.GetDIBInfo(&pBits, &nWidth, &nHeight);
  const size_t nPixels = static_cast<size_t>(nWidth) * nHeight;
  for (auto _ : state) {
    for (int pass = 0; pass < command.GetLayerCount() * command.m_nRowCount * command.m_nColCount; ++pass) {
      for (size_t i = 0; i < nPixels; ++i) pBits[i] = ~pBits[i];
      benchmark::ClobberMemory();
    }
  }
  SetRasterCounters(state, command);
  command.ResetContent();
}

// The whole command by stage; the board is rebuilt for every run, so nets start unset.
void BM_Command(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const bool bOneDCode = state.range(1) != 0;
  const int nThreads = state.range(2) != 0 ? static_cast<int>(state.range(2)) : GetAnalysisThreadCount();
  double stages[6] = {};
  double cpu[6] = {};
  // The benchmark's own time includes building the board; the stage counters do not.
  for (auto _ : state) {
    g_board.reset();
    g_nBoardFeatures = -1;
    Board board(static_cast<int>(state.range(0)), bOneDCode);
    CStagedAnalyzeNet command;
    CJoinscanImpl scan;
    auto t = Clock::now();
    double fCpu = ThreadSeconds();
    const auto lap = [&t, &fCpu, &stages, &cpu](int nStage) {
      const auto now = Clock::now();
      stages[nStage] += std::chrono::duration<double>(now - t).count();
      t = now;
      const double fNow = ThreadSeconds();
      cpu[nStage] += fNow - fCpu;
      fCpu = fNow;
    };
    command.RemoveRedundantPads(&board.host);
    lap(0);
    command.Initialize(&board.host, 100);
    scan.AnalyzeOnThreads(&command, &command, nThreads);
    command.Commit();
    lap(1);
    command.OverlapPadNet(&board.host);
    lap(2);
    CStagedAnalyzeNet::Holes(&board.host);
    lap(3);
    CFunction_AnalyzeNet::SetMaskInfo(&board.host);
    lap(4);
    command.SetNetNames(&board.host);
    benchmark::DoNotOptimize(command.GetPadNetCount(&board.host));
    lap(5);
    command.ResetContent();
  }
  const char* names[6] = {"redundant_s", "raster_s", "pad_nets_s", "holes_s", "mask_s", "names_s"};
  double fTotal = 0;
  for (int i = 0; i < 6; ++i) {
    state.counters[names[i]] = stages[i] / static_cast<double>(state.iterations());
    fTotal += stages[i];
  }
  // The records run on the calling thread alone: its processor time stands apart from the load.
  state.counters["holes_cpu_s"] = cpu[3] / static_cast<double>(state.iterations());
  state.counters["mask_cpu_s"] = cpu[4] / static_cast<double>(state.iterations());
  state.counters["command_s"] = fTotal / static_cast<double>(state.iterations());
  state.counters["threads"] = nThreads;
}

// Features, board units per pixel (100 = 1 mil, 50 = 0.5 mil), one run each; the first, small
// board for a quick run.
void ResolutionArgs(benchmark::internal::Benchmark* pBench) {
  pBench->Args({kFewFeatures, 100})
      ->ArgsProduct({{100000, 1000000}, {100, 50}})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
}

// The same with the analysis's threads, and the sizes between.
void ThreadArgs(benchmark::internal::Benchmark* pBench) {
  pBench->Args({kFewFeatures, 100, 1})
      ->ArgsProduct({{100000, 250000, 500000, 1000000}, {100, 50}, {1, 2, 4, 8}})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
}

// The one-thread rasterisation runs first at every size, so that it sits beside the analysis.
BENCHMARK(BM_Raster)->Apply(ResolutionArgs);
BENCHMARK(BM_Analyze)->Apply(ThreadArgs);
BENCHMARK(BM_ReadWrite)->Apply(ResolutionArgs);
// Features, one D-code for every pad (the redundant-pad stage's worst case), threads (0: every
// processor the process may use).
BENCHMARK(BM_Command)
    ->Args({kFewFeatures, 0, 1})
    ->Args({100000, 0, 1})
    ->Args({100000, 0, 0})
    ->Args({100000, 1, 0})
    ->Args({1000000, 0, 1})
    ->Args({1000000, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

// The board goes before the libraries' own objects are torn down.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  g_board.reset();
  benchmark::Shutdown();
  return 0;
}
