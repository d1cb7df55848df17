// The probe edit tools on a top side of 20 000 probes among 5 000 SOIC-8 parts:
//   BM_CheckPosition    one passing CheckPosition of an SMD probe, the checker built once with its
//                       grid
//   BM_ChangeProbeNo    the type change of state.range(0) selected SMD probes (spacing check on,
//                       nothing refused): the checker built, every probe checked hidden from
//                       itself, the change and its undo record
//   BM_OffsetCheck      the offset tool's check of state.range(0) free guide pins among 20 000
//                       moved by a small offset
// Each action builds one checker and looks every probe up in its grid, so it grows near linearly
// with the selection: the counter "per probe" stays near one CheckPosition.
#include <benchmark/benchmark.h>

#include <nailsmith/ProbeEditTools.h>
#include <nailsmith/ProbeRecords.h>
#include <nailsmith/ProbeSpacingChecker.h>

#include <vector>

#include "ProbeEditBoard.h"
#include "spacing/ProbeIndex.h"

namespace {

constexpr LONG kPitch = 20000;
constexpr int kColumns = 100;
constexpr int kParts = 5000;
constexpr int kProbes = 20000;

// Parts on a 20 000 grid; probes of the kind and type halfway between them, four per part.
class CBusySide : public nstest::CNailBoard {
public:
  explicit CBusySide(int nKind) {
    SetType(nKind, 0, nstest::Type("A", 1000, 1000));
    SetType(nKind, 1, nstest::Type("B", 1000, 1000));
    for (int k = 0; k < kParts; ++k)
      AddPart("U", 0, tftest::Soic8(), 0, {(k % kColumns) * kPitch, (k / kColumns) * kPitch});
    for (int k = 0; k < kProbes; ++k) m_probes.push_back(AddProbe(true, nKind, 0, Place(k)));
    ILayerList* pLayers = Root()->GetLayerList();
    pLayers->SetCurrentLayer(pLayers->FindLayerByType(LAYER_TYPE_TOP));
  }
  // Between the parts: on the cell's right edge and top edge, at quarter and three-quarter pitch.
  static POINT Place(int k) {
    const int nCell = k / 4 % kParts;
    const LONG x = (nCell % kColumns) * kPitch;
    const LONG y = (nCell / kColumns) * kPitch;
    switch (k % 4) {
      case 0: return {x + kPitch / 2, y + kPitch / 4};
      case 1: return {x + kPitch / 2, y - kPitch / 4};
      case 2: return {x + kPitch / 4, y + kPitch / 2};
      default: return {x - kPitch / 4, y + kPitch / 2};
    }
  }

  std::vector<IProbe*> m_probes;
};

// Gives the bench the pick-up the mouse makes.
class COffsetBench : public CFunctionE_IctOffsetFeature {
public:
  void PickUp(IFunctionModuleInfo* pInfo, const std::vector<IProbe*>& probes, int nCount) {
    m_pInfo = pInfo;
    for (int i = 0; i < nCount; ++i) m_features.push_back(CQvRef<IFeature>::Share(probes[static_cast<size_t>(i)]));
  }
  void Drop() { m_features.clear(); }
};

void BM_CheckPosition(benchmark::State& state) {
  CBusySide board(PROBE_KIND_SMD);
  CProbeSpacingChecker checker(board.Root(), GetICreateGraphicObj(), TRUE, TRUE, kDefaultFootPadSafty, FALSE);
  CProbeIndex index(board.DB());
  checker.UseProbeIndex(&index);
  int k = 0;
  for (auto _ : state) {
    // The middle of a cell: free, so every probe and part near it is measured.
    const int nCell = k++ % kParts;
    const POINT pt = {(nCell % kColumns) * kPitch + kPitch / 2, (nCell / kColumns) * kPitch + kPitch / 2};
    if (!checker.CheckPosition(PROBE_KIND_SMD, 1, &pt, FALSE, TRUE, FALSE)) state.SkipWithError("refused");
  }
}

void BM_ChangeProbeNo(benchmark::State& state) {
  CBusySide board(PROBE_KIND_SMD);
  nstest::CEditHost host(board);
  CFunctionE_ChangeProbeNo tool;
  tool.m_nMode = CFunctionE_ChangeProbeNo::MODE_PROBE;
  CPtrArray probes;
  const int nCount = static_cast<int>(state.range(0));
  for (int i = 0; i < nCount; ++i) probes.Add(board.m_probes[static_cast<size_t>(i)]);
  int nType = 1;
  for (auto _ : state) {
    tool.m_nNewType = nType;
    if (!tool.ApplyChange(probes, -1, &host) || board.m_probes[0]->GetTypeIndex() != nType)
      state.SkipWithError("the change was refused");
    nType = 1 - nType;
    host.m_undo.ResetContent();
  }
  state.counters["per probe"] = benchmark::Counter(
      static_cast<double>(nCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OffsetCheck(benchmark::State& state) {
  CBusySide board(PROBE_KIND_GUIDE);
  nstest::CEditHost host(board);
  COffsetBench tool;
  const int nCount = static_cast<int>(state.range(0));
  tool.PickUp(&host, board.m_probes, nCount);
  const CFunctionE_OffsetFeature::OFFSET_PARA para = {0, 500, 0, 0, 0, 0, 0};
  for (auto _ : state) {
    if (!tool.CheckMovedProbes(para)) state.SkipWithError("the move was refused");
  }
  tool.Drop();
  state.counters["per probe"] = benchmark::Counter(
      static_cast<double>(nCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_CheckPosition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeProbeNo)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OffsetCheck)->Arg(1250)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);
