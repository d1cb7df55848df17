// The whole-board study commands at the sizes of large boards:
//   BM_AutoSetPackage  the command on a board of N two-row components (8 to 26 pins, at the eight
//                      angles): total and per pin
//   BM_ClassifyOnly    the same components classified without the command around it (the
//                      recognition's Match calls alone)
//   BM_StudyPartAuto   P library packages (two-row, 4 to 402 pins) studied over 10 000 free
//                      footprints on the top layer (500 a package below 20 packages); the pins
//                      of existing components are hidden once per run; "made" sums over the
//                      components made their angle and the centres of their pins, so two
//                      builds can be compared by it
//   BM_DropStacked     a selection of n pads, every tenth with a smaller pad stacked on it
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <decalwork/StudyCommands.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "study/StackedPads.h"

namespace {

using CPoints = std::vector<POINT>;

// Puts half the pads in a column at x = -2700 with y falling, then the other half at x = 2700 with
// y rising, so pad order runs round the part. Both columns are centred on the origin before the
// rotation. 8 pins give y = 3810, 1270, -1270, -3810 on the left and the reverse on the right.
// nPins has to be even, since nPins / 2 would drop an odd pad.
CPoints TwoRows(int nPins, int nAngle) {
  CPoints pads;
  const int nRow = nPins / 2;
  for (int i = 0; i < nRow; ++i) pads.push_back({-2700, (nRow - 1) * 1270 - i * 2540});
  for (int i = 0; i < nRow; ++i) pads.push_back({2700, -(nRow - 1) * 1270 + i * 2540});
  for (POINT& pt : pads) IMath::Rotate(&pt, static_cast<double>(nAngle));
  return pads;
}

class CBenchRoot {
public:
  CBenchRoot() : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_pTop = static_cast<IPhysicLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    // Pads() draws on logic layer 0, so the layer has to get one here before any pad is added.
    m_pTop->AddLogicLayer()->SetPolarity(1);
    m_nDCode = m_pTop->GetDCodeManager()->AddCircle(600, -1, 0);
  }
  // Adds one pad per point, shifted by at, and returns them in the order of the points; callers
  // number pins by that order.
  std::vector<IPad*> Pads(const CPoints& pads, POINT at) {
    std::vector<IPad*> made;
    for (const POINT& pt : pads) {
      IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
      pPad->SetCenterAndDCode({pt.x + at.x, pt.y + at.y}, m_nDCode);
      made.push_back(pPad);
    }
    return made;
  }
  // A grid of 100 columns, 200000 units apart, with as many rows as k needs: k = 250 lands at
  // {10000000, 400000}. The tallest footprint placed on it has 106 pins and spans 52 * 2540 =
  // 132080 units, so neighbours don't overlap.
  static POINT Cell(int k) { return {(k % 100) * 200000, (k / 100) * 200000}; }

  CQvRef<IIctGraphicData> m_root;
  // Borrowed from m_root, so it is good only as long as the root is.
  IPhysicLayer* m_pTop = nullptr;
  int m_nDCode = 0;
};

class CBenchHost : public CRecordingHost {
public:
  explicit CBenchHost(IIctGraphicData* pRoot) : m_pRoot(pRoot) { m_pGraphicWnd = &m_view; }
  IGraphicData* GetGraphicData() override { return m_pRoot; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  // Not owned: the board has to outlive every command run through this host.
  IIctGraphicData* m_pRoot;
  CRecordingGraphicWnd m_view;
};

// N components of 8 to 26 pins at the eight angles.
struct CPartsBoard : CBenchRoot {
  // Pin count follows k % 10 and angle k % 8, so the mix repeats every 40 components. Ten in a row
  // have 170 pins, which makes 17,000 pins for 1,000 components.
  explicit CPartsBoard(int nParts) {
    for (int k = 0; k < nParts; ++k) {
      const int nPins = 8 + 2 * (k % 10);
      IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
      int nPin = 1;
      for (IPad* pPad : Pads(TwoRows(nPins, 45 * (k % 8)), Cell(k))) pPart->AddPin(pPad, nPin++, m_pTop);
      m_nPins += nPins;
    }
  }
  int m_nPins = 0;
};

std::map<int, std::unique_ptr<CPartsBoard>>& PartsBoards() {
  static std::map<int, std::unique_ptr<CPartsBoard>> boards;
  return boards;
}

// Builds a board on first request and keeps it, so repeated calls of a benchmark don't pay for it
// again. BM_AutoSetPackage and BM_ClassifyOnly share the board of a size: in a full run the second
// sees the components as the command left them, while under a filter it gets a fresh board.
CPartsBoard& PartsBoard(int nParts) {
  auto& p = PartsBoards()[nParts];
  if (!p) p = std::make_unique<CPartsBoard>(nParts);
  return *p;
}

void BM_AutoSetPackage(benchmark::State& state) {
  CPartsBoard& board = PartsBoard(static_cast<int>(state.range(0)));
  CBenchHost host(board.m_root.Get());
  CFunction_AutoSetPackage command;
  for (auto _ : state) command.OnThreadCommand(&host);
  state.counters["pins"] = board.m_nPins;
  // The invariant rate multiplies the pins by the iterations and divides by the time, and kInvert
  // turns that into seconds per pin: one pass over 17,000 pins in 34 ms shows 2 us.
  state.counters["s/pin"] =
      benchmark::Counter(board.m_nPins, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ClassifyOnly(benchmark::State& state) {
  CPartsBoard& board = PartsBoard(static_cast<int>(state.range(0)));
  IPartManager* pParts = board.m_root->GetPartManager();
  for (auto _ : state) {
    int nType = 0;
    for (int i = 0; i < pParts->GetPartCount(); ++i) CFunction_AutoSetPackage::Classify(pParts->GetPart(i), &nType);
    // Keeps the compiler from treating the classification results as unused.
    benchmark::DoNotOptimize(nType);
  }
  state.counters["pins"] = board.m_nPins;
  state.counters["s/pin"] =
      benchmark::Counter(board.m_nPins, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The weights make the sum depend on which component and pin a value belongs to, so many swaps
// show that a plain sum would hide. A pin at {100, 50} with i = 1, j = 2 adds (100 * 3 + 50) * 2 =
// 700. Two builds have to make the components in the same order to agree. A pin that isn't a pad
// counts as {0, 0}.
double MadeSum(IPartManager* pParts) {
  double dSum = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    dSum += pPart->GetAngle() * (i % 7 + 1);
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      POINT pt = {0, 0};
      if (auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, nullptr))) pPad->GetCenter(&pt);
      dSum += (static_cast<double>(pt.x) * (j % 5 + 1) + pt.y) * (i % 3 + 1);
    }
  }
  return dSum;
}

// 10 000 free footprints, fewer for fewer than 20 packages (a quick run).
int FootprintsFor(int nPackages) {
  return std::min(10000, 500 * nPackages);
}

void BM_StudyPartAuto(benchmark::State& state) {
  const int nPackages = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto board = std::make_unique<CBenchRoot>();
    // Footprints cycle through 8 to 106 pins, all unrotated, while package p has 4 + 2 * p pins.
    for (int k = 0; k < FootprintsFor(nPackages); ++k) board->Pads(TwoRows(8 + 2 * (k % 50), 0), CBenchRoot::Cell(k));
    for (int p = 0; p < nPackages; ++p) {
      // A throwaway board that lives for one package; CreateFromPart has to run before it goes at
      // the end of the pass.
      CBenchRoot source;
      IPart* pPart = source.m_root->GetPartManager()->CreatePart(nullptr);
      int nPin = 1;
      for (IPad* pPad : source.Pads(TwoRows(4 + 2 * p, 0), {0, 0})) pPart->AddPin(pPad, nPin++, source.m_pTop);
      CQvRef<IPackage> package(GetICreateGraphicObj()->CreatePackage());
      package->CreateFromPart(pPart);
      // Detach gives up the reference, so package doesn't release what the library now holds.
      board->m_root->GetPackageLib()->AddPackage(package.Detach());
    }
    CBenchHost host(board->m_root.Get());
    vx::test::CPromptScript script;
    // Answers the command's message with OK, so the run doesn't wait for a user.
    script.ExpectMessage(IDOK);
    vx::IPromptService* pOld = vx::SetPromptService(&script);
    state.ResumeTiming();
    CFunction_StudyPartAuto().OnCommand(&host);
    state.PauseTiming();
    // script is local to the iteration, so the old service has to be back before it goes out of
    // scope.
    vx::SetPromptService(pOld);
    state.counters["parts"] = board->m_root->GetPartManager()->GetPartCount();
    state.counters["made"] = MadeSum(board->m_root->GetPartManager());
    // Freed while the clock is stopped, so tearing down the board isn't timed.
    board.reset();
    // The benchmark loop expects a running timer both at the next PauseTiming and when it ends.
    state.ResumeTiming();
  }
}

// The selection holds n pads plus n / 10 stacked ones, 5,500 for n = 5,000; "kept" equals n when
// just the stacked ones are dropped.
void BM_DropStacked(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CBenchRoot board;
  const int nSmall = board.m_pTop->GetDCodeManager()->AddCircle(300, -1, 0);
  CPtrArray pads;
  for (int k = 0; k < n; ++k) {
    IPad* pPad = board.Pads({{0, 0}}, {(k % 200) * 3000, (k / 200) * 3000})[0];
    pads.Add(pPad);
    if (k % 10 != 0) continue;
    POINT pt;
    pPad->GetCenter(&pt);
    IPad* pStacked = board.m_pTop->GetLogicLayer(0)->AddPad();
    // 50 units off centre, so the stacked pad isn't concentric with the one below it.
    pStacked->SetCenterAndDCode({pt.x + 50, pt.y}, nSmall);
    pads.Add(pStacked);
  }
  CQvRef<IDraw> draw(GetICreateGraphicObj()->CreateDraw());
  INT_PTR nKept = 0;
  for (auto _ : state) {
    CPtrArray selection;
    // DropStackedPads shrinks the array it is given, so each iteration needs a full copy; the
    // copying is part of the time.
    selection.Copy(pads);
    DropStackedPads(&selection, board.m_pTop->GetDCodeManager(), draw.Get());
    nKept = selection.GetSize();
  }
  state.counters["pads"] = static_cast<double>(pads.GetSize());
  state.counters["kept"] = static_cast<double>(nKept);
}

}  // namespace

BENCHMARK(BM_AutoSetPackage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// One iteration, because each one rebuilds the whole board and library outside the timed part.
BENCHMARK(BM_StudyPartAuto)->Arg(2)->Arg(20)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DropStacked)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The boards go before the platform's statics do.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Nothing to clear on this path: boards are built only once a benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PartsBoards().clear();
  return 0;
}
