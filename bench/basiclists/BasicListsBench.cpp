// The basic fixture lists on generated jobs of P % (25, 50, 75, 100) of a full job: 10 000
// ten-pin parts (100 000 pins) on 50 000 two-pin nets, test points on every net but one in ten
// (5 000 nets miss nails at 100 %), and 20 000 nails on the pins of every fifth net. The job has
// three more units, so that "Output all unit" writes a panel of four.
//   BM_List/<list>/<P>/<panel>  one list written and saved, with the writer prepared and the net
//                               statistics made once before the timing
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <testforge/OutputBasicAsc.h>

#include <filesystem>
#include <vector>

#include "BasicListBoard.h"
#include "BoardsBySize.h"

namespace {

constexpr int kFullParts = 10000;
constexpr int kPinsPerPart = 10;

class CListJob : public tftest::CBasicListBoard {
public:
  explicit CListJob(int nPercent) {
    const int nParts = kFullParts * nPercent / 100;
    const int nNets = nParts * kPinsPerPart / 2;
    m_root->SetNetCount(nNets);
    int nNail = 1;
    for (int k = 0; k < nParts; ++k) {
      std::vector<IPad*> pins;
      for (int i = 0; i < kPinsPerPart; ++i) {
        const int nPin = k * kPinsPerPart + i;
        const int nNet = nPin / 2;
        IPad* pPad = Pad(false, {(nPin % 400) * 2000, (nPin / 400) * 2000}, nNet);
        if (nNet % 10 != 9) TestPoint(pPad);
        if (nNet % 5 == 0) PadNail(pPad, nNail++, false);
        pins.push_back(pPad);
      }
      CString sName;
      sName.Format("U%d", k + 1);
      POINT centre;
      pins.front()->GetCenter(&centre);
      Part(sName, 0, false, pins, centre);
    }
    for (int u = 1; u <= 3; ++u) Unit({u * 1000000, 0}, u == 2, -1);
  }
};

enum LIST { NAILS, PROBE_SHAPE, NETS, PARTS, PINS, FORMAT, STATUS };

void BM_List(benchmark::State& state) {
  const auto nList = static_cast<LIST>(state.range(0));
  CListJob& job = vxbench::BoardOfSize<CListJob>(static_cast<int>(state.range(1)));
  BasicOptions options;
  options.bMultiUnit = state.range(2) != 0;
  COutputBasicAsc writer(FALSE, &options);
  writer.PrepareOutput(&job);
  const CQvRef<IIctNetInfo> netInfo(writer.CreateNetInfo(&job));
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vexa-basiclists-bench.asc";
  const CString sPath = path.c_str();
  const double fBefore = static_cast<double>(vxbench::StatusKb("VmRSS")) / 1024.0;
  vxbench::ResetPeak();
  for (auto _ : state) {
    BOOL bDone = FALSE;
    switch (nList) {
      case NAILS: bDone = writer.WriteNailsList(sPath, &job, FALSE, netInfo.Get()); break;
      case PROBE_SHAPE: bDone = writer.WriteNailsList(sPath, &job, TRUE, netInfo.Get()); break;
      case NETS: bDone = writer.WriteNetsList(sPath, &job, netInfo.Get()); break;
      case PARTS: bDone = writer.WritePartsList(sPath, &job); break;
      case PINS: bDone = writer.WritePinsList(sPath, &job); break;
      case FORMAT: bDone = writer.WriteOutlineList(sPath, &job); break;
      case STATUS: bDone = writer.WriteTestabilityReport(sPath, &job, netInfo.Get()); break;
    }
    benchmark::DoNotOptimize(bDone);
  }
  state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
  state.counters["percent"] = static_cast<double>(state.range(1));
  std::filesystem::remove(path);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int nList = NAILS; nList <= STATUS; ++nList) {
    for (int nPercent : {25, 50, 75, 100}) {
      b->Args({nList, nPercent, 0});
      if (nList != FORMAT && nList != STATUS && nList != NETS) b->Args({nList, nPercent, 1});
    }
  }
}

BENCHMARK(BM_List)->ArgNames({"list", "percent", "panel"})->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CListJob>(argc, argv);
}
