// The Takaya CA8 writer on generated jobs of P percent (25 to 100) of the full job: 9 800 ten-pin
// parts cycling through SOIC ICs, bussed resistor networks, resistors, capacitors and
// connectors, a third of them drilled and a third on the bottom, 50 000 nets of which 4 are
// ground and 4 supply nets, and a BGA of 2 000 pins (all scaled by P). Every test is on: part
// steps, GND-VCC pairs, IC capacitance and diode steps and the old IC open test, BGA included.
//   BM_CA8/<P>  a whole run, both side files saved
// Reports the peak resident memory above the board's ("extra MiB") and the pins.
#include <benchmark/benchmark.h>

#include <testforge/OutputTakayaCA8.h>

#include <filesystem>
#include <vector>

#include "BoardsBySize.h"
#include "FlyingBoard.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPinsPerPart = 10;
constexpr int kClasses[] = {0, 23, 3, 5, 17};

class CFlyingJob : public tftest::CFlyingBoard {
public:
  explicit CFlyingJob(int nPercent) {
    m_wnd.m_sTitle = "Bench";
    m_nNets = 50000 * nPercent / 100;
    m_root->SetNetCount(m_nNets);
    SetGroundNets({0, 1, 2, 3});
    SetSupplyNets({4, 5, 6, 7});
    const int nParts = 9800 * nPercent / 100;
    for (int k = 0; k < nParts; ++k) AddJobPart(k);
    AddBga(2000 * nPercent / 100);
    m_nPins = nParts * kPinsPerPart + 2000 * nPercent / 100;
  }
  int m_nPins = 0;

private:
  void AddJobPart(int k) {
    IPart* pPart = AddRowPart(k, kPinsPerPart, m_nNets, kClasses[k % 5], k % 3 == 2, k % 3 == 1);
    if (k % 5 == 1 || k % 5 == 2) SetValues(pPart, "10K", "5", "5");
    if (k % 5 == 3) SetValues(pPart, "100n", "10", "10");
  }
  void AddBga(int nPins) {
    std::vector<tftest::FLY_PIN> pins;
    for (int i = 0; i < nPins; ++i)
      pins.push_back({{-2000000 + (i % 50) * 10000, -2000000 + (i / 50) * 10000}, i % m_nNets});
    Add("BGA1", 0, pins, 4);
  }
  int m_nNets = 1;
};

void BM_CA8(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "vexa-flyingtakaya-bench";
  fs::create_directories(dir);
  CArray<int, int> offsets, thresholds, icParts;
  offsets.Add(1000);
  const FlyingTakayaWriterArgs args{TRUE,  TRUE,  TRUE, &offsets, &thresholds, TRUE,     FALSE, FALSE, TRUE,
                                    FALSE, FALSE, TRUE, TRUE,     0,           &icParts, 9843,  11024};
  int nPins = 0;
  vxbench::MeasureOnBoard<CFlyingJob>(state, [&](CFlyingJob& board) {
    COutputTakayaCA8 writer(args);
    writer.SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE);
    if (!writer.Output(dir.c_str(), &board)) state.SkipWithError("the writer failed");
    nPins = board.m_nPins;
  });
  state.counters["pins"] = nPins;
  state.counters.erase("parts");
  state.counters["percent"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_CA8)->Arg(25)->Arg(50)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CFlyingJob>(argc, argv);
}
