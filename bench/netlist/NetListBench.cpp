// The netlist writers on generated jobs of N pins (25 000 to 100 000): N / 10 ten-pin parts
// cycling through ICs, resistor networks, resistors, capacitors and connectors, a third of them
// on the bottom, N / 2 nets of which every second has a name longer than GenRad's limit, a nail
// on every fifth pin numbered after its net, and every second part named longer than GenRad's
// part-name limit (for N = 100 000: 10 000 parts, 50 000 nets, 20 000 nails). The long names
// make GenRad shorten part names against all others, name nets after a part pin on them and
// hand out free F numbers to the many nets without a nail.
//   BM_Writer/<tester>  a whole run of one writer, its files saved
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <testforge/BasicOptions.h>
#include <testforge/NetListWriters.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardsBySize.h"
#include "StepBoard.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPinsPerPart = 10;
constexpr int kClasses[] = {0, 4, 3, 5, 17};

class CNetListJob : public tftest::CStepBoard {
public:
  explicit CNetListJob(int nPins) : m_nNets(nPins / 2) {
    m_wnd.m_sTitle = "Bench";
    m_root->SetNetCount(m_nNets);
    for (int i = 0; i < m_nNets; ++i) {
      CString sName;
      sName.Format("N%d%s", i, i % 2 == 0 ? "" : "_SIGNAL_OVER_THE_LIMIT");
      m_root->SetNetName(i, sName);
    }
    for (int k = 0; k < nPins / kPinsPerPart; ++k) AddJobPart(k);
  }

private:
  void AddJobPart(int k) {
    std::vector<int> nets(kPinsPerPart);
    for (int i = 0; i < kPinsPerPart; ++i) nets[static_cast<size_t>(i)] = (k * kPinsPerPart + i * 7) % m_nNets;
    const int nClass = kClasses[k % 5];
    CString sName;
    sName.Format("P%d%s", k + 1, k % 2 == 0 ? "" : "_NAME_OVER_THE_LIMIT");
    const bool bBottom = k % 3 == 2;
    IPart* pPart = AddPart(sName, nClass, nets, bBottom);
    if (nClass == 3 || nClass == 4) SetValues(pPart, "10K");
    if (nClass == 5) SetValues(pPart, "100n");
    for (int i = 0; i < kPinsPerPart; i += 5) Nail(Pin(pPart, i), nets[static_cast<size_t>(i)] + 1, bBottom);
  }

  int m_nNets;
};

fs::path BenchFolder() {
  const fs::path dir = fs::temp_directory_path() / "vexa-netlist-bench";
  fs::create_directories(dir);
  return dir;
}

BasicOptions g_options;

using Maker = std::function<std::unique_ptr<COutputIctNetList>()>;

GenradWriterArgs GenradArgs(int nMode) {
  return {nMode, TRUE, "7", "5", TRUE, 0x3F, 20, 18, &g_options, TRUE, 0.0, 33.0, 5000, TRUE, TRUE};
}

const std::pair<const char*, Maker> kWriters[] = {
    {"Teradyne",
     [] {
       return std::make_unique<COutputTeradyne>(TeradyneWriterArgs{FALSE, TRUE});
     }},
    {"Spectrum",
     [] {
       return std::make_unique<COutputSpectrum>(SpectrumWriterArgs{&g_options, 0xFF, "5O", "20"});
     }},
    {"GenradNames", [] { return std::make_unique<COutputGenrad>(GenradArgs(0)); }},
    {"GenradNails", [] { return std::make_unique<COutputGenrad>(GenradArgs(1)); }},
};

void BM_Writer(benchmark::State& state, const Maker& make) {
  const fs::path dir = BenchFolder();
  vxbench::MeasureOnBoard<CNetListJob>(state, [&](CNetListJob& board) {
    const std::unique_ptr<COutputIctNetList> pWriter = make();
    pWriter->SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE);
    if (!pWriter->Output(dir.c_str(), &board)) state.SkipWithError("the writer failed");
  });
  state.counters.erase("parts");
  state.counters["pins"] = static_cast<double>(state.range(0));
}

void RegisterAll() {
  for (const auto& [pszName, make] : kWriters) {
    benchmark::RegisterBenchmark((std::string("BM_Writer/") + pszName).c_str(), BM_Writer, make)
        ->Arg(25000)
        ->Arg(50000)
        ->Arg(75000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  return vxbench::RunBoardBenchmarks<CNetListJob>(argc, argv);
}
