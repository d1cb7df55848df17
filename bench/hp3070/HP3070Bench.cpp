// The HP 3070 board files on generated jobs of P % (25, 50, 75, 100) of a full job: 10 000 ten-pin
// parts (100 000 pins) on 50 000 two-pin nets, with a test point on the first pin of two nets in
// five (20 000 test pads at 100 %), and a sensor (an assistant probe of the sensor kind) named
// after every fourth part (2 500 at 100 %). The panel form adds three step units, the second
// mirrored, and writes every board of the panel of four.
//   BM_File/<file>/<P>/<panel>  BOARD (0) or BOARD_XY (1) composed in memory, with the writer
//                               prepared and the net statistics made once before the timing
//   BM_Output/<P>/<panel>       the whole output: preparation, net statistics, both files and the
//                               net-name map saved
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <testforge/OutputHP3070.h>

#include <filesystem>
#include <vector>

#include "BasicListBoard.h"
#include "BoardsBySize.h"

namespace {

constexpr int kFullParts = 10000;
constexpr int kPinsPerPart = 10;
constexpr int kPanelKey = 1000;
constexpr int kPartsPerSensor = 4;
constexpr int kSensorType = 0;
constexpr int kSensorKind = 5;

// Keyed by the percentage, plus kPanelKey for the panel form.
class CHPJob : public tftest::CBasicListBoard {
public:
  explicit CHPJob(int nKey) {
    const int nParts = kFullParts * (nKey % kPanelKey) / 100;
    const int nNets = nParts * kPinsPerPart / 2;
    m_root->SetNetCount(nNets);
    ProbeType(kSensorType, kSensorKind);
    for (int k = 0; k < nParts; ++k) {
      std::vector<IPad*> pins;
      for (int i = 0; i < kPinsPerPart; ++i) {
        const int nPin = k * kPinsPerPart + i;
        const int nNet = nPin / 2;
        IPad* pPad = Pad(false, {(nPin % 400) * 2000, (nPin / 400) * 2000}, nNet);
        if (nNet % 5 < 2 && nPin % 2 == 0) TestPoint(pPad);
        pins.push_back(pPad);
      }
      CString sName;
      sName.Format("U%d", k + 1);
      POINT centre;
      pins.front()->GetCenter(&centre);
      Part(sName, 0, false, pins, centre);
      if (k % kPartsPerSensor == 0) SpecialProbe(kSensorType, sName, {});
    }
    if (nKey >= kPanelKey) {
      for (int u = 1; u <= 3; ++u) Unit({u * 1000000, 0}, u == 2, -1);
    }
  }
};

int Key(const benchmark::State& state, int nPercentArg, int nPanelArg) {
  return static_cast<int>(state.range(nPercentArg)) + (state.range(nPanelArg) != 0 ? kPanelKey : 0);
}

void BM_File(benchmark::State& state) {
  CHPJob& job = vxbench::BoardOfSize<CHPJob>(Key(state, 1, 2));
  COutputHP3070 writer(0, state.range(2) != 0, FALSE, TRUE, TRUE);
  writer.m_sOptionsPath.Empty();
  writer.PrepareOutput(&job);
  writer.BuildNetNames();
  const CQvRef<IIctNetInfo> netInfo(CreateIIctNetInfo());
  netInfo->SetCallBack(&writer);
  netInfo->Create(job.m_root.Get(), job.GetCreateGraphicObj(), FALSE, 1, 0);
  const double fBefore = static_cast<double>(vxbench::StatusKb("VmRSS")) / 1024.0;
  vxbench::ResetPeak();
  size_t nBytes = 0;
  for (auto _ : state) {
    COutputText text;
    if (state.range(0) == 0)
      writer.ComposeBoard(text, netInfo.Get(), &job);
    else
      writer.ComposeBoardXY(text, netInfo.Get(), &job);
    nBytes = text.GetText().size();
    benchmark::DoNotOptimize(nBytes);
  }
  state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
  state.counters["percent"] = static_cast<double>(state.range(1));
  state.counters["MB"] = static_cast<double>(nBytes) / 1e6;
}

void BM_Output(benchmark::State& state) {
  CHPJob& job = vxbench::BoardOfSize<CHPJob>(Key(state, 0, 1));
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vexa-hp3070-bench";
  std::filesystem::create_directories(dir);
  const double fBefore = static_cast<double>(vxbench::StatusKb("VmRSS")) / 1024.0;
  vxbench::ResetPeak();
  for (auto _ : state) {
    COutputHP3070 writer(0, state.range(1) != 0, FALSE, TRUE, TRUE);
    writer.m_sOptionsPath.Empty();
    benchmark::DoNotOptimize(writer.Output(dir.c_str(), &job));
  }
  state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
  state.counters["percent"] = static_cast<double>(state.range(0));
  std::filesystem::remove_all(dir);
}

void FileSizes(benchmark::internal::Benchmark* b) {
  for (int nFile : {0, 1})
    for (int nPanel : {0, 1})
      for (int nPercent : {25, 50, 75, 100}) b->Args({nFile, nPercent, nPanel});
}

void OutputSizes(benchmark::internal::Benchmark* b) {
  for (int nPanel : {0, 1})
    for (int nPercent : {25, 50, 75, 100}) b->Args({nPercent, nPanel});
}

BENCHMARK(BM_File)->ArgNames({"file", "percent", "panel"})->Apply(FileSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Output)->ArgNames({"percent", "panel"})->Apply(OutputSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CHPJob>(argc, argv);
}
