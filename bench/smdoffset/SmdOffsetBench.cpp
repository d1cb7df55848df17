// The probe points of SMD parts on generated boards: N parts cycling through SOIC-8, QFP-20,
// SOT23-3, BGA-9 and PLCC-12 (10.4 pins a part, so 104 000 pins for N = 10 000), placed at 0, 90
// and 30 degrees, every other part on the bottom, each pad with a test point. N is 2 500, 5 000
// and 10 000, so the figures show whether the cost grows with the pins alone.
//   BM_Baseline      one pass over every pin reading its centre and its aperture rectangle
//   BM_SmdOffsetPart SmdOffset_Part of every part with the table 10%[40.00]5.00
//   BM_OffsetParts   the OffsetTestPt command's pass over all four ticked package types (after
//                    the first iteration the test points are in place and nothing moves)
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <boardkeep/IGraphicFeature.h>
#include <testforge/OffsetTestPt.h>

#include "BoardsBySize.h"
#include "SmdBoard.h"

namespace {

constexpr LONG kCell = 20000;
constexpr int kColumns = 100;

struct KIND_LAYOUT {
  int nKind;
  tftest::Layout layout;
};

class CBenchBoard : public tftest::CSmdBoard {
public:
  explicit CBenchBoard(int nParts) {
    const KIND_LAYOUT kinds[] = {{SMD_PACKAGE_SOIC, tftest::Soic8()},
                                 {SMD_PACKAGE_QFP, tftest::Quad(5000, 2000, 5)},
                                 {SMD_PACKAGE_SOT23, tftest::Sot23Three()},
                                 {SMD_PACKAGE_BGA, tftest::Bga9()},
                                 {SMD_PACKAGE_PLCC, tftest::Quad(3000, 1200, 3)}};
    const int kTurns[] = {0, 90, 30};
    for (int k = 0; k < nParts; ++k) {
      const KIND_LAYOUT& kind = kinds[k % 5];
      const POINT c = {(k % kColumns) * kCell, (k / kColumns) * kCell};
      AddPart("U", kind.nKind, kind.layout, kTurns[k % 3], c, k % 2 == 1);
    }
  }
};

CArray<int, int> Array(std::initializer_list<int> values) {
  CArray<int, int> a;
  for (int n : values) a.Add(n);
  return a;
}

template <class OPERATION>
void Measure(benchmark::State& state, OPERATION operation) {
  vxbench::MeasureOnBoard<CBenchBoard>(state, operation);
}

void BM_Baseline(benchmark::State& state) {
  Measure(state, [](tftest::CSmdBoard& board) {
    long long nSum = 0;
    IPartManager* pParts = board.Parts();
    for (int k = 0; k < pParts->GetPartCount(); ++k) {
      IPart* pPart = pParts->GetPart(k);
      for (int i = 0; i < pPart->GetPinCount(); ++i) {
        auto* pPad = static_cast<IPad*>(pPart->GetPin(i, nullptr));
        POINT pt{};
        RECT rc{};
        pPad->GetCenter(&pt);
        pPad->GetRectByDCode(&rc, pPart->GetPinLayer(i)->GetDCodeManager());
        nSum += pt.x + rc.right;
      }
    }
    benchmark::DoNotOptimize(nSum);
  });
}

void BM_SmdOffsetPart(benchmark::State& state) {
  CArray<int, int> offsets = Array({-10, 500});
  CArray<int, int> thresholds = Array({4000});
  Measure(state, [&](tftest::CSmdBoard& board) {
    CArray<POINT, POINT&> points;
    IPartManager* pParts = board.Parts();
    for (int k = 0; k < pParts->GetPartCount(); ++k)
      SmdOffset_Part(pParts->GetPart(k), offsets, thresholds, GetICreateGraphicObj(), &points);
    benchmark::DoNotOptimize(points.GetData());
  });
}

void BM_OffsetParts(benchmark::State& state) {
  CArray<int, int> offsets = Array({-10, 500});
  CArray<int, int> thresholds = Array({4000});
  CDWordArray types;
  for (DWORD n : {0u, 1u, 2u, 3u}) types.Add(n);
  Measure(state, [&](tftest::CSmdBoard& board) {
    benchmark::DoNotOptimize(
        CFunction_OffsetTestPt::OffsetParts(board.Root(), GetICreateGraphicObj(), types, offsets, thresholds));
  });
}

BENCHMARK(BM_Baseline)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmdOffsetPart)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetParts)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CBenchBoard>(argc, argv);
}
