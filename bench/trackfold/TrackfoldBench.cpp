// Line-to-pad conversion on synthetic boards.
//   BM_ConvertLinesToPads  a mask layer of 50 000 nets (2 or 20 touching lines each, or 500 nets
//                          of 2 for a quick run) converted against a copper layer of as many
//                          features: pads on a quarter of the nets (overlapped), bridges over a
//                          tenth (shorted); time per stage (from the progress texts), peak
//                          memory and the counts.
//   BM_PatternReplace      a four-line pattern with 10 000 copies in the eight orientations on a
//                          layer filled up to 100k or 1M features; the copies found.
//   BM_BestFit             the raster fit of a 1 000-feature selection.
#include <benchmark/benchmark.h>

#include <IOutputWnd.h>
#include <IUndo.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <trackfold/ITrackfold.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fit/PadFit.h"
#include "pattern/PatternConvert.h"
#include "ProcessMemory.h"

namespace {

using vxbench::PeakMiB;
using vxbench::ResetPeak;

using Clock = std::chrono::steady_clock;
// The grid is about square: 224 cells a row give 224 rows for 50 000 nets, as 224 * 224 = 50 176.
constexpr int kNets = 50000;
constexpr int kRow = 224;
constexpr LONG kCell = 3000;

// Times the stages by the progress texts the conversion writes.
class CStageClock : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature*) override { Mark(pszText); }
  void OutputNet(const char*, int) override {}
  void ResetContent() override {
    // The start time needs no reset: while the current stage is empty, Mark books no time, and the
    // next text sets a new start.
    m_seconds.clear();
    m_sCurrent.clear();
  }
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  // Closes the open stage and opens the next from one clock reading, so no time is lost between
  // them. A text that comes up again adds to its earlier total. An empty text closes the last
  // stage and opens none that would be booked.
  void Mark(const std::string& sStage) {
    const Clock::time_point now = Clock::now();
    if (!m_sCurrent.empty()) m_seconds[m_sCurrent] += std::chrono::duration<double>(now - m_start).count();
    m_sCurrent = sStage;
    m_start = now;
  }
  std::map<std::string, double> m_seconds;

private:
  std::string m_sCurrent;
  Clock::time_point m_start;
};

// Holds a reference to both layers until it is destroyed. The constructor gives each layer one
// logic layer, which BuildBoard fetches at index 0.
struct Board {
  IPhysicLayer* pMask = GetICreateGraphicObj()->CreatePhysicLayer();
  IPhysicLayer* pCopper = GetICreateGraphicObj()->CreatePhysicLayer();
  Board() {
    pMask->AddLogicLayer()->SetPolarity(1);
    pCopper->AddLogicLayer()->SetPolarity(1);
  }
  ~Board() {
    pMask->Release();
    pCopper->Release();
  }
};

// Nets fill the grid row by row: net 225 is in column 1 of row 1, so its origin is (3000, 3000).
POINT CellOrigin(int nNet) {
  return POINT{(nNet % kRow) * kCell, (nNet / kRow) * kCell};
}

// Each net a zigzag of touching lines in the lower half of its cell; the copper layer holds as
// many features in the upper halves, a pad on every fourth net and a bridge over every tenth.
void BuildBoard(Board* pBoard, int nNets, int nLinesPerNet) {
  ILogicLayer* pMask = pBoard->pMask->GetLogicLayer(0);
  ILogicLayer* pCopper = pBoard->pCopper->GetLogicLayer(0);
  // Mask and copper have separate D-code managers, so the circle of 60 is added to both and each
  // layer's lines use the code from its own manager.
  const int nRound = pBoard->pMask->GetDCodeManager()->AddCircle(60, -1, 0);
  const int nCopperRound = pBoard->pCopper->GetDCodeManager()->AddCircle(60, -1, 0);
  const int nPad = pBoard->pCopper->GetDCodeManager()->AddCircle(400, -1, 0);
  // The count must be from 1 to 2400, or the division fails or the step becomes zero. Two lines
  // give a step of 1200 and twenty give 120, so both zigzags run from x 200 to 2600 in the cell,
  // 600 short of the next net's start.
  const LONG nStep = 2400 / nLinesPerNet;
  long long nCopper = 0;
  for (int i = 0; i < nNets; ++i) {
    const POINT o = CellOrigin(i);
    for (int j = 0; j < nLinesPerNet; ++j) {
      const POINT a = {o.x + 200 + j * nStep, o.y + 300 + (j % 2) * 200};
      // The end uses j + 1 where the start uses j, so it is exactly the start of the following
      // line and the net stays connected.
      const POINT b = {o.x + 200 + (j + 1) * nStep, o.y + 300 + ((j + 1) % 2) * 200};
      pMask->AddLine()->Set(a, b, nRound);
    }
    if (i % 4 == 0) {
      // For 2 and for 20 lines the pad's centre is at x 1400, 100 away from the zigzag's middle
      // corner, which is at y 500 or 300.
      pCopper->AddPad()->SetCenterAndDCode(POINT{o.x + 200 + (nLinesPerNet / 2) * nStep, o.y + 400}, nPad);
      ++nCopper;
    }
    // A remainder of 5 means an odd net number, so no net gets both a pad and bridges. The two
    // uprights cross the zigzag at different places and end at y 2000, below the filler rows.
    if (i % 10 == 5) {
      pCopper->AddLine()->Set(POINT{o.x + 1200, o.y + 100}, POINT{o.x + 1200, o.y + 2000}, nCopperRound);
      pCopper->AddLine()->Set(POINT{o.x + 1400, o.y + 100}, POINT{o.x + 1400, o.y + 2000}, nCopperRound);
      nCopper += 2;
    }
  }
  const long long nTarget = static_cast<long long>(nNets) * nLinesPerNet;
  for (long long k = 0; nCopper < nTarget; ++k, ++nCopper) {
    const POINT o = CellOrigin(static_cast<int>(k % nNets));
    const LONG y = o.y + 2200 + static_cast<LONG>((k / nNets) % 6) * 120;
    pCopper->AddLine()->Set(POINT{o.x + 100, y}, POINT{o.x + 2800, y}, nCopperRound);
  }
}

void BM_ConvertLinesToPads(benchmark::State& state) {
  const int nLines = static_cast<int>(state.range(0));
  // 1000 lines give 500 nets of 2, 100 000 give 50 000 of 2, and 1 000 000 hit the upper limit and
  // give 50 000 of 20. The lower limit keeps the next division from a zero divisor.
  const int nNets = std::clamp(nLines / 2, 1, kNets);
  const int nLinesPerNet = nLines / nNets;
  CStageClock clock;
  int nCounts[3] = {0, 0, 0};
  double fPeak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Board board;
    BuildBoard(&board, nNets, nLinesPerNet);
    ITrackfold* pService = CreateITrackfold();
    // Reset after the build, so that a memory peak reached while building the board is not
    // reported as the conversion's.
    ResetPeak();
    state.ResumeTiming();
    IUndo* pUndo = nullptr;
    const BOOL bDone = pService->ConvertLinesToPads(GetICreateGraphicObj(), board.pMask, board.pCopper, 20, nullptr,
                                                    FALSE, nullptr, &clock, &pUndo);
    // No further text ends the last stage, so this call books it, before the clean-up can add to
    // its time.
    clock.Mark("");
    state.PauseTiming();
    fPeak = PeakMiB();
    pService->GetResultCounts(&nCounts[0], &nCounts[1], &nCounts[2]);
    if (!bDone) state.SkipWithError("the conversion failed");
    if (pUndo != nullptr) pUndo->Release();
    pService->Release();
    state.ResumeTiming();
  }
  for (const auto& [sStage, fSeconds] : clock.m_seconds) {
    // Stage times add up over the iterations and are averaged here, while the peak and the counts
    // are those of the last iteration.
    if (!sStage.empty()) state.counters[sStage + " s"] = fSeconds / static_cast<double>(state.iterations());
  }
  state.counters["peak MiB"] = fPeak;
  state.counters["overlapped"] = nCounts[0];
  state.counters["shorted"] = nCounts[1];
  state.counters["copied"] = nCounts[2];
}
BENCHMARK(BM_ConvertLinesToPads)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pattern: an outline 4000 x 2000 whose lower side is thicker, so that every orientation
// differs from the others.
struct Orientation {
  int a;
  int b;
  int c;
  int d;
};
// The first four are the quarter turns (determinant 1), the last four their mirrored forms
// (determinant -1). The second takes the corner (2000, -1000) to (1000, 2000).
constexpr Orientation kOrientations[8] = {{1, 0, 0, 1},  {0, -1, 1, 0}, {-1, 0, 0, -1}, {0, 1, -1, 0},
                                          {-1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 1, 0},   {0, -1, -1, 0}};

// Draws the outline as four lines around c, the last one closing on the first corner. The thick
// side is chosen by its index before the turn, so it turns with the pattern. With pOut given, the
// lines are also collected there as the selection.
void AddPattern(ILogicLayer* pLogic, POINT c, const Orientation& t, int nThin, int nThick, CPtrArray* pOut) {
  const POINT corners[4] = {{-2000, -1000}, {2000, -1000}, {2000, 1000}, {-2000, 1000}};
  for (int i = 0; i < 4; ++i) {
    const POINT p = corners[i];
    const POINT q = corners[(i + 1) % 4];
    ILine* pLine = pLogic->AddLine();
    pLine->Set(POINT{c.x + t.a * p.x + t.b * p.y, c.y + t.c * p.x + t.d * p.y},
               POINT{c.x + t.a * q.x + t.b * q.y, c.y + t.c * q.x + t.d * q.y}, i == 0 ? nThick : nThin);
    if (pOut != nullptr) pOut->Add(pLine);
  }
}

void BM_PatternReplace(benchmark::State& state) {
  const long long nFeatures = state.range(0);
  const int nCopies = static_cast<int>(state.range(1));
  int nPlaced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    ILogicLayer* pLogic = pLayer->AddLogicLayer();
    pLogic->SetPolarity(1);
    IDCodeManager* pDCodes = pLayer->GetDCodeManager();
    const int nThin = pDCodes->AddCircle(100, -1, 0);
    const int nThick = pDCodes->AddCircle(300, -1, 0);
    const int nFiller = pDCodes->AddCircle(50, -1, 0);
    CPtrArray selection;
    AddPattern(pLogic, POINT{0, 0}, kOrientations[0], nThin, nThick, &selection);
    for (int k = 1; k <= nCopies; ++k) {
      // The row number starts at 1, which leaves row 0 to the selected original at the origin.
      // Centres are 10 000 apart and a copy reaches at most 2000 from its centre, so copies do not
      // touch.
      AddPattern(pLogic, POINT{(k % 200) * 10000, (k / 200 + 1) * 10000}, kOrientations[k % 8], nThin, nThick, nullptr);
    }
    // Counting on from the lines already there makes nFeatures the total: 10 000 copies and the
    // original are 40 004 lines, which leaves 59 996 fillers of 100 000. Rows go downwards from
    // the origin; with 1000 copies the first is at y -2100, clear of the original's lower side at
    // -1000.
    for (long long k = pLogic->GetLineCount(); k < nFeatures; ++k) {
      const LONG x = static_cast<LONG>((k % 2000) * 1000);
      const LONG y = static_cast<LONG>(-((k / 2000) + 1) * 700);
      pLogic->AddLine()->Set(POINT{x, y}, POINT{x + 600, y}, nFiller);
    }
    // The replacement pad has the size of the outline between its line centres.
    const int nDCode = pDCodes->AddRect(4000, 2000, 0, -1, 0);
    state.ResumeTiming();
    nPlaced =
        ConvertSelectionPattern(GetICreateGraphicObj(), pLayer, &selection, POINT{0, 0}, nDCode, nullptr, 100, FALSE);
    state.PauseTiming();
    pLayer->Release();
    // The library stops the clock itself when the loop ends, so the timer must be running again by
    // then.
    state.ResumeTiming();
  }
  state.counters["pads placed"] = nPlaced;
}
BENCHMARK(BM_PatternReplace)
    ->Args({100000, 1000})
    ->Args({100000, 10000})
    ->Args({1000000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The selection is built once, before the timed loop, and fitted again in each iteration. Its
// lines are parallel, 100 apart, and rise 3000 over 20 000, about 8.5 degrees.
void BM_BestFit(benchmark::State& state) {
  IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  const int nRound = pLayer->GetDCodeManager()->AddCircle(200, -1, 0);
  CPtrArray selection;
  for (int k = 0; k < state.range(0); ++k) {
    ILine* pLine = pLogic->AddLine();
    pLine->Set(POINT{0, k * 100}, POINT{20000, k * 100 + 3000}, nRound);
    selection.Add(pLine);
  }
  PAD_FIT fit;
  for (auto _ : state)
    benchmark::DoNotOptimize(BestFit(GetICreateGraphicObj(), selection, pLayer->GetDCodeManager(), &fit));
  state.counters["angle"] = fit.nAngle;
  pLayer->Release();
}
// No iteration count is set here, so the library repeats the fit until the time measured is long
// enough.
BENCHMARK(BM_BestFit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
