// The flying-probe writers on generated jobs of P percent (25 to 100) of the full job: 10 000
// ten-pin SMD parts cycling through resistors, capacitors, SOIC ICs, bussed resistor networks
// and connectors, a third of them on the bottom, 50 000 nets of which 4 are ground and 4 supply
// nets, 20 000 nets with a test pad and its nail (alternating sides) and 20 000 masked free
// pads (all scaled by P).
//   BM_CA9/<P>       a whole CA9 run with resistors and capacitors merged, part centres, the
//                    GND-VCC pairs and the IC capacitance steps: both sides and their reports
//   BM_Seica/<P>     the node and part files
//   BM_Teradyne/<P>  the board and short files
// Each reports the peak resident memory above the board's ("extra MiB") and the pins.
#include <benchmark/benchmark.h>

#include <testforge/OutputFlyingTeradyne.h>
#include <testforge/OutputSeica.h>
#include <testforge/OutputTakayaCA9.h>

#include <filesystem>

#include "BoardsBySize.h"
#include "FlyingBoard.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPinsPerPart = 10;
constexpr int kClasses[] = {3, 5, 0, 23, 17};

class CFlyingProbeJob : public tftest::CFlyingBoard {
public:
  explicit CFlyingProbeJob(int nPercent) {
    m_wnd.m_sTitle = "Bench";
    m_nNets = 50000 * nPercent / 100;
    m_root->SetNetCount(m_nNets);
    SetGroundNets({0, 1, 2, 3});
    SetSupplyNets({4, 5, 6, 7});
    const int nParts = 10000 * nPercent / 100;
    for (int k = 0; k < nParts; ++k) AddJobPart(k);
    const int nNailed = 20000 * nPercent / 100;
    for (int n = 0; n < nNailed; ++n)
      TestPad(n % 2 == 1, {(n % 200) * 20000, 30000000 + (n / 200) * 20000}, n, 0, n + 1);
    const int nFree = 20000 * nPercent / 100;
    for (int n = 0; n < nFree; ++n)
      bktest::CDrawBoard::AddPad(m_pTop, {(n % 200) * 20000, 40000000 + (n / 200) * 20000}, (n * 7) % m_nNets)
          ->SetMask(TRUE);
    m_nPins = nParts * kPinsPerPart;
  }
  int m_nPins = 0;

private:
  void AddJobPart(int k) {
    IPart* pPart = AddRowPart(k, kPinsPerPart, m_nNets, kClasses[k % 5], k % 3 == 2);
    if (k % 5 == 0 || k % 5 == 3) SetValues(pPart, "10K", "5", "5");
    if (k % 5 == 1) SetValues(pPart, "100n", "10", "10");
  }
  int m_nNets = 1;
};

fs::path BenchFolder() {
  const fs::path dir = fs::temp_directory_path() / "vexa-flyingprobe-bench";
  fs::create_directories(dir);
  return dir;
}

template <class RUN>
void Measure(benchmark::State& state, RUN run) {
  const fs::path dir = BenchFolder();
  int nPins = 0;
  vxbench::MeasureOnBoard<CFlyingProbeJob>(state, [&](CFlyingProbeJob& board) {
    if (!run(dir, board)) state.SkipWithError("the writer failed");
    nPins = board.m_nPins;
  });
  state.counters["pins"] = nPins;
  state.counters.erase("parts");
  state.counters["percent"] = static_cast<double>(state.range(0));
}

void BM_CA9(benchmark::State& state) {
  CArray<int, int> offsets, thresholds, icParts;
  offsets.Add(1000);
  const FlyingTakayaWriterArgs args{TRUE, FALSE, FALSE, &offsets, &thresholds, TRUE,     FALSE, TRUE, TRUE,
                                    TRUE, TRUE,  TRUE,  TRUE,     0,           &icParts, 9843,  11024};
  Measure(state, [&](const fs::path& dir, CFlyingProbeJob& board) {
    COutputTakayaCA9 writer(args);
    writer.SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE);
    return writer.Output(dir.c_str(), &board);
  });
}

void BM_Seica(benchmark::State& state) {
  Measure(state, [](const fs::path& dir, CFlyingProbeJob& board) {
    COutputSeica writer;
    return writer.Output(dir.c_str(), &board);
  });
}

void BM_Teradyne(benchmark::State& state) {
  Measure(state, [](const fs::path& dir, CFlyingProbeJob& board) {
    COutputFlyingTeradyne writer;
    return writer.Output(dir.c_str(), &board);
  });
}

BENCHMARK(BM_CA9)->Arg(25)->Arg(50)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seica)->Arg(25)->Arg(50)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Teradyne)->Arg(25)->Arg(50)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CFlyingProbeJob>(argc, argv);
}
