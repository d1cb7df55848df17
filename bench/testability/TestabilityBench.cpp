// The testability report on generated jobs of N pins (10 000 and 100 000): N / 10 parts of ten
// surface-mount pins (one part in four through-hole, one in a hundred a BGA), five nets a part,
// a one-pin test-point part with a probe beside every tenth part, and two probed vias a part
// (20 000 probes at 100 000 pins, half of them below).
// The pins of the second net of every part are marked as overlapped by a part, so that the
// inaccessible-net detail names the part over each of them (20 000 such pins at 100 000 pins).
//   BM_Section/<N>/<section>  one report with only that section's switches on:
//     0 basic information only (the baseline: pad removal, net statistics, title, contents)
//     1 fixture information with the special detail (the probe gap over every probe pair)
//     2 1 and the test point to pin spacing
//     3 1 and the small-pad detail
//     4 1 and the ground test points per grid cell and the power and ground probes on BGAs
//     5 net information with every sub-section (also at 25 000 and 50 000 pins)
//     6 parts information with the foot detail
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BoardsBySize.h"
#include "TestabilityBoard.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPinsPerPart = 10;
constexpr BYTE kOverlapped = 3;

class CBenchJob : public trtest::CTestabilityBoard {
public:
  explicit CBenchJob(int nPins) {
    const int nParts = nPins / kPinsPerPart;
    m_root->SetNetCount(nParts * 5);
    ProbeClass(0, 1, 5000);
    ProbeClass(1, 2, 3500);
    const int nPin = Rect(1000, 1500);
    const int nVia = Round(1800);
    const int nBga = Decal("BGA", {{-14000, -3000}, {14000, -3000}, {14000, 3000}, {-14000, 3000}});
    constexpr int kAcross = 300;
    for (int k = 0; k < nParts; ++k) {
      const LONG x = (k % kAcross) * 30000;
      const LONG y = (k / kAcross) * 9000;
      const bool bHole = k % 4 == 1;
      std::vector<IPad*> pins;
      for (int i = 0; i < kPinsPerPart; ++i)
        pins.push_back(Pad(false, {x + i * 2500, y}, k * 5 + i / 2, nPin, bHole ? 1000 : 0));
      for (int i = 2; i < 4; ++i) pins[static_cast<size_t>(i)]->SetUntestReason(kOverlapped, 0);
      CString sName;
      sName.Format("U%d", k + 1);
      IPart* pPart = Part(sName, k % 100 == 7 ? 1 : 3, false, pins);
      if (k % 100 == 7) {
        pPart->SetDecal(nBga);
        pPart->Offset({x + 11250, y});
        pPart->SetKind(4);
      }
      for (int v = 0; v < 2; ++v) {
        IPad* pVia = TestPoint(Pad(v == 1, {x + 2500 + v * 5000, y + 3000}, k * 5 + v * 2, nVia, 800));
        ProbeOn(pVia, v == 1, v);
      }
      if (k % 10 == 0) {
        sName.Format("TP%d", k + 1);
        IPad* pTp = TestPoint(Pad(false, {x + 1250, y + 5000}, k * 5 + 4, nPin));
        Part(sName, 18, false, {pTp});
        ProbeOn(pTp, false, 0);
      }
    }
    CArray<int, int> ground;
    for (int n = 0; n < 50; ++n) ground.Add(n * 5);
    m_root->SetSideArray(FALSE, ground);
    m_root->SetSideArray(TRUE, ground);
    m_root->GetIctPara()->rcMapRegion = {0, 0, kAcross * 30000, (nParts / kAcross + 1) * 9000};
  }
};

const fs::path& Folder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / "vexa-testability-bench";
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void Switch(trtest::CQuietReport& report, int nSection) {
  report.AllOff();
  report.m_bFixtureInfo = nSection >= 1 && nSection <= 4;
  report.m_bMinTPToSmdPin = nSection == 2;
  report.m_nMinTPToSmd = report.m_nMinTPToPin = 2000;
  report.m_bMinPad = nSection == 3;
  report.m_bGndTpCount = report.m_bGndTpBGA = nSection == 4;
  report.m_bNetInfo = nSection == 5;
  report.m_bInaccessNetInfo = report.m_bAccessNetInfo = report.m_bNetlist = nSection == 5;
  report.m_bSmallNailNets = report.m_bNailMissingUnusePin = report.m_bNetsWithOneFoot = nSection == 5;
  report.m_bPartInfo = report.m_bFootDetail = nSection == 6;
}

void BM_Section(benchmark::State& state) {
  auto report = trtest::CQuietReport::Fresh();
  Switch(*report.Get(), static_cast<int>(state.range(1)));
  report->m_sPath = (Folder() / "report.htm").c_str();
  vxbench::MeasureOnBoard<CBenchJob>(state, [&](CBenchJob& job) { report->OnThreadCommand(&job); });
  state.counters["pins"] = static_cast<double>(state.range(0));
  state.counters["parts"] = static_cast<double>(state.range(0) / kPinsPerPart);
}

void PinsAndSection(benchmark::internal::Benchmark* b) {
  for (int nSection = 0; nSection <= 6; ++nSection)
    for (int n : {10000, 25000, 50000, 100000})
      if (nSection == 5 || n % 25000 != 0 || n == 100000) b->Args({n, nSection});
}

BENCHMARK(BM_Section)->ArgNames({"pins", "section"})->Apply(PinsAndSection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int nResult = vxbench::RunBoardBenchmarks<CBenchJob>(argc, argv);
  fs::remove_all(Folder());
  return nResult;
}
