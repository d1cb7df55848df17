// The basic fixture lists on generated jobs of P % (25, 50, 75, 100) of a full job: 10 000
// ten-pin parts (100 000 pins) on 50 000 two-pin nets, test points on every net but one in ten
// (5 000 nets miss nails at 100 %), and 20 000 nails on the pins of every fifth net. The job has
// three more units, so that "Output all unit" writes a panel of four.
//   BM_List/<list>/<P>/<panel>  one list written and saved, with the writer prepared and the net
//                               statistics made once before the timing
//   BM_Set/<P>                  every file of the basic set in a row, as the basic set command
//                               writes them, the preparation and the net statistics included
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

enum LIST {
  NAILS,
  PROBE_SHAPE,
  NETS,
  PARTS,
  PINS,
  FORMAT,
  STATUS,
  WIRELIST,
  NET_PINS,
  CHECK_NET,
  FOUR_WIRE,
  PIN_SHORTS,
  PNF,
  FIXTURE,
  LIST_COUNT
};

BOOL WriteList(LIST nList, COutputBasicAsc& writer, const CString& sPath, CListJob& job, IIctNetInfo* pNetInfo) {
  switch (nList) {
    case NAILS: return writer.WriteNailsList(sPath, &job, FALSE, pNetInfo);
    case PROBE_SHAPE: return writer.WriteNailsList(sPath, &job, TRUE, pNetInfo);
    case NETS: return writer.WriteNetsList(sPath, &job, pNetInfo);
    case PARTS: return writer.WritePartsList(sPath, &job);
    case PINS: return writer.WritePinsList(sPath, &job);
    case FORMAT: return writer.WriteOutlineList(sPath, &job);
    case STATUS: return writer.WriteTestabilityReport(sPath, &job, pNetInfo);
    case WIRELIST: return writer.WriteWireList(sPath, -1, &job);
    case NET_PINS: return writer.WriteNetPins(sPath, &job);
    case CHECK_NET: return writer.WriteCheckNet(sPath, &job, pNetInfo);
    case FOUR_WIRE: return writer.WriteFourWireList(sPath, &job);
    case PIN_SHORTS: return writer.WritePinShorts(sPath, &job);
    case PNF: return writer.WritePnfList(sPath, &job, TRUE);
    case FIXTURE: return writer.WriteFixtureSummary(sPath, &job);
    default: return FALSE;
  }
}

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
  for (auto _ : state) benchmark::DoNotOptimize(WriteList(nList, writer, sPath, job, netInfo.Get()));
  state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
  state.counters["percent"] = static_cast<double>(state.range(1));
  std::filesystem::remove(path);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int nList = NAILS; nList < LIST_COUNT; ++nList) {
    for (int nPercent : {25, 50, 75, 100}) {
      b->Args({nList, nPercent, 0});
      if (nList <= PINS && nList != NETS) b->Args({nList, nPercent, 1});
    }
  }
}

// The basic set as its command writes it: the nails list variants of the four number kinds and
// of the second nails, and the bottom side's positions, besides every list above.
void BM_Set(benchmark::State& state) {
  CListJob& job = vxbench::BoardOfSize<CListJob>(static_cast<int>(state.range(0)));
  BasicOptions options;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vexa-basiclists-bench-set";
  std::filesystem::create_directories(dir);
  const double fBefore = static_cast<double>(vxbench::StatusKb("VmRSS")) / 1024.0;
  vxbench::ResetPeak();
  for (auto _ : state) {
    COutputBasicAsc writer(FALSE, &options);
    writer.PrepareOutput(&job);
    const CQvRef<IIctNetInfo> netInfo(writer.CreateNetInfo(&job));
    for (int nList = NAILS; nList < LIST_COUNT; ++nList) {
      const CString sPath = (dir / std::to_string(nList)).c_str();
      benchmark::DoNotOptimize(WriteList(static_cast<LIST>(nList), writer, sPath, job, netInfo.Get()));
    }
    for (int nKind = 1; nKind <= 4; ++nKind)
      benchmark::DoNotOptimize(writer.WriteNailsOfKind((dir / "kind").c_str(), nKind, &job));
    benchmark::DoNotOptimize(writer.WriteSecondNails((dir / "second").c_str(), &job));
    benchmark::DoNotOptimize(writer.WritePnfList((dir / "bottom").c_str(), &job, FALSE));
  }
  state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
  state.counters["percent"] = static_cast<double>(state.range(0));
  std::filesystem::remove_all(dir);
}

BENCHMARK(BM_List)->ArgNames({"list", "percent", "panel"})->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Set)->ArgName("percent")->Arg(25)->Arg(50)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CListJob>(argc, argv);
}
