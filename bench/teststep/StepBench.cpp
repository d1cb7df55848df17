// The test-step list on generated jobs of N pins (25 000, 50 000, 100 000): N / 10 ten-pin
// parts on the top side, half of their pins through-hole with a second nail on the bottom pad
// under the hole, and N / 5 ordinary nails on top pins (for N = 100 000: 10 000 parts, 50 000
// through-hole pins with second nails, 20 000 nails).
//   BM_PrepareOutput        the preparation with pin nails on: nails of both sides, their sort
//                           and check, and the pin-nail table with the hole centres indexed
//   BM_PairwiseOppositePins the same hole-to-pad matching by searching the noted centres for
//                           every pad, the way the cost grows without the index
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <boardkeep/ILogicLayer.h>
#include <testforge/OutputIctStep.h>

#include <vector>

#include "BoardsBySize.h"
#include "StepBoard.h"

namespace {

constexpr int kPinsPerPart = 10;
constexpr int kSecondNailBase = 1000000;

class CQuietStepWriter : public COutputIctStep {
public:
  CQuietStepWriter() : COutputIctStep(FALSE) {}
  void WriteStep(COutputText&, IPart*, int, const CString&, const CString&, const CString&, BOOL) override {}
};

class CHoleBoard : public tftest::CStepBoard {
public:
  explicit CHoleBoard(int nPins) {
    const int nParts = nPins / kPinsPerPart;
    m_root->SetNetCount(nPins / 2);
    int nNail = 1;
    int nSecond = kSecondNailBase;
    for (int k = 0; k < nParts; ++k) {
      std::vector<int> nets(kPinsPerPart);
      for (int i = 0; i < kPinsPerPart; ++i) nets[static_cast<size_t>(i)] = (k * kPinsPerPart + i) / 2;
      CString sName;
      sName.Format("U%d", k + 1);
      IPart* pPart = AddPart(sName, 0, nets);
      for (int i = 0; i < kPinsPerPart; ++i) {
        IPad* pPin = Pin(pPart, i);
        if (i % 5 == 0) Nail(pPin, nNail++);
        if (i % 2 == 0) continue;
        POINT c;
        pPin->GetCenter(&c);
        pPin->SetHole(&c, 800, 800);
        IPad* pUnder = SecondNailPad(bktest::CDrawBoard::AddPad(m_pBottom, c, nets[static_cast<size_t>(i)]));
        pUnder->SetHole(&c, 800, 800);
        Nail(pUnder, nSecond++, true);
      }
    }
  }
};

void BM_PrepareOutput(benchmark::State& state) {
  vxbench::MeasureOnBoard<CHoleBoard>(state, [](CHoleBoard& board) {
    CQuietStepWriter writer;
    writer.m_bUsePinNails = TRUE;
    benchmark::DoNotOptimize(writer.PrepareOutput(&board));
    benchmark::DoNotOptimize(writer.m_aPinNails.GetData());
  });
  state.counters.erase("parts");
  state.counters["pins"] = static_cast<double>(state.range(0));
}

void BM_PairwiseOppositePins(benchmark::State& state) {
  vxbench::MeasureOnBoard<CHoleBoard>(state, [](CHoleBoard& board) {
    CQuietStepWriter writer;
    writer.PrepareOutput(&board);
    std::vector<POINT> centres;
    for (INT_PTR k = 0; k < writer.m_aParts.GetSize(); ++k) {
      for (int i = 0; i < writer.m_aParts[k]->GetPinCount(); ++i) {
        POINT c;
        if (tftest::CStepBoard::Pin(writer.m_aParts[k], i)->GetHole(&c, nullptr, nullptr)) centres.push_back(c);
      }
    }
    ILogicLayer* pLogic = board.m_pBottom->GetLogicLayer(0);
    size_t nFound = 0;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      POINT c;
      if (!pLogic->GetPad(i)->GetHole(&c, nullptr, nullptr)) continue;
      for (const POINT& noted : centres) {
        if (noted.x != c.x || noted.y != c.y) continue;
        ++nFound;
        break;
      }
    }
    benchmark::DoNotOptimize(nFound);
  });
  state.counters.erase("parts");
}

BENCHMARK(BM_PrepareOutput)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairwiseOppositePins)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CHoleBoard>(argc, argv);
}
