// The wire converters on generated files at P % (25, 50, 100, and 1 for a quick run) of a full
// job, beside a plain line read of the same bytes:
//   BM_PlainLinesListing/P   a getline over a wire listing of 200 000 rows
//   BM_ConvertListing/P      the listing rewritten against 20 000 transfers (a map entry, a
//                            wire list and a nail each), half the rows before the top marker
//   BM_PlainFindTransfer/P   the same rows resolved by walking every wire list per row, the
//                            search the index replaces (1 and 25 % only: it grows with the square)
//   BM_PlainLinesReport/P    a getline over a wire report of 200 000 wires
//   BM_ConvertAT6/P          the report converted into the two AT6 files
//   BM_PlainWireNets/P       the report's net numbers by walking every earlier wire (1 and 25 % only)
// Each reports the peak resident memory ("peak MiB") and the file's size.
#include <benchmark/benchmark.h>

#include <IFunctionModuleInfo.h>
#include <RecordingHost.h>
#include <wirebridge/Function_ConvertHPWireToAT6.h>
#include <wirebridge/Function_ConvertHPWireToWire.h>
#include <wirebridge/HPBoardReader.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LineFloor.h"
#include "ProcessMemory.h"

namespace {

constexpr int kFullRows = 200000;
constexpr int kFullTransfers = 20000;
constexpr int kFullWires = 200000;

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / "vexa-wirelist-bench";
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

// The tester pin of transfer n: 13 characters.
std::string Pin(int n) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d %02d.%02d  %02d.0", n % 10, (n / 10) % 100, (n / 1000) % 100, n % 97);
  return sz;
}

std::string Resource(int n) {
  return "R" + std::to_string(n) + "_N";
}

std::string ListingText(int nPercent) {
  const int nRows = kFullRows * nPercent / 100;
  const int nTransfers = kFullTransfers * nPercent / 100;
  std::ostringstream text;
  for (int i = 0; i < nRows; ++i) {
    if (i == nRows / 2) text << "*+*+* Top *+*+*\r\n";
    const std::string pin = Pin(i % nTransfers);
    std::string row(80, ' ');
    if (i < nRows / 2)
      row.replace(33, 15, "[" + pin + "]");
    else
      row.replace(17, 15, "(" + pin + ")");
    row.replace(0, 6, "W" + std::to_string(i % 10000));
    text << row << "\r\n";
  }
  return text.str();
}

std::string ReportText(int nPercent) {
  const int nWires = kFullWires * nPercent / 100;
  std::ostringstream text;
  for (int i = 0; i < nWires; ++i) {
    if (i == nWires / 2) text << "*+*+* Top *+*+*\n";
    // Ends on a grid that lets about one wire in four share an end with an earlier one.
    const int a = (i * 7919) % (nWires * 2);
    const int b = (i * 104729 + 13) % (nWires * 2);
    text << (i % 100) * 0.5 << " w a b c d e f g " << a % 5000 << " " << a / 5000 << " " << b % 5000 << " " << b / 5000
         << "\n";
  }
  return text.str();
}

std::filesystem::path FileFor(const std::string& sKind, int nPercent) {
  static std::map<std::pair<std::string, int>, std::filesystem::path> files;
  auto& path = files[{sKind, nPercent}];
  if (!path.empty()) return path;
  path = Folder() / (sKind + std::to_string(nPercent));
  std::ofstream(path, std::ios::binary) << (sKind == "listing" ? ListingText(nPercent) : ReportText(nPercent));
  return path;
}

using wirebench::ReportPeak;

void PlainLines(benchmark::State& state, const char* pszKind) {
  wirebench::CountLines(state, FileFor(pszKind, static_cast<int>(state.range(0))));
}

// The transfers of a job: wire lists, the map from pins to resources and the nails.
struct TRANSFERS {
  CPtrArray lists;
  CMapStringToString map;
  std::vector<POINT> positions;

  explicit TRANSFERS(int nPercent) {
    const int nTransfers = kFullTransfers * nPercent / 100;
    for (int n = 0; n < nTransfers; ++n) {
      auto* pList = new CStringArray;
      pList->Add(CString(Resource(n)));
      lists.Add(pList);
      map.SetAt(CString(Pin(n)), CString(Resource(n)));
      positions.push_back({n * 100, -n * 50});
    }
  }
  ~TRANSFERS() { FreeWireLists(lists); }
};

void BM_PlainLinesListing(benchmark::State& state) {
  PlainLines(state, "listing");
}

void BM_ConvertListing(benchmark::State& state) {
  const std::filesystem::path path = FileFor("listing", static_cast<int>(state.range(0)));
  TRANSFERS transfers(static_cast<int>(state.range(0)));
  const CString sSave = (Folder() / "wire2").string().c_str();
  CFunction_ConvertHPWireToWire module;
  module.m_nOffsetX = 1000;
  vxbench::ResetPeak();
  for (auto _ : state) {
    const BOOL bDone = module.ConvertWires(path.string().c_str(), sSave, &transfers.lists, &transfers.map,
                                           &transfers.positions, nullptr);
    benchmark::DoNotOptimize(bDone);
  }
  ReportPeak(state, path);
}

void BM_PlainFindTransfer(benchmark::State& state) {
  const int nPercent = static_cast<int>(state.range(0));
  TRANSFERS transfers(nPercent);
  const int nRows = kFullRows * nPercent / 100;
  const int nTransfers = kFullTransfers * nPercent / 100;
  vxbench::ResetPeak();
  for (auto _ : state) {
    long long nSum = 0;
    for (int i = 0; i < nRows; ++i) {
      CString sValue;
      int n = 0;
      transfers.map.Lookup(CString(Pin(i % nTransfers)), sValue);
      CFunction_ConvertHPWireToWire::FindTransfer(&transfers.lists, sValue, &n);
      nSum += n;
    }
    benchmark::DoNotOptimize(nSum);
  }
  state.counters["peak MiB"] = vxbench::PeakMiB();
}

void BM_PlainLinesReport(benchmark::State& state) {
  PlainLines(state, "report");
}

void BM_ConvertAT6(benchmark::State& state) {
  const std::filesystem::path path = FileFor("report", static_cast<int>(state.range(0)));
  const CString sFolder = (Folder() / "at6").string().c_str();
  std::filesystem::create_directories(Folder() / "at6");
  CRecordingHost host;
  CFunction_ConvertHPWireToAT6 module;
  vxbench::ResetPeak();
  for (auto _ : state) {
    const BOOL bDone = module.ConvertWiresToAT6(&host, path.string().c_str(), sFolder);
    benchmark::DoNotOptimize(bDone);
  }
  ReportPeak(state, path);
}

void BM_PlainWireNets(benchmark::State& state) {
  const std::filesystem::path path = FileFor("report", static_cast<int>(state.range(0)));
  std::ifstream in(path, std::ios::binary);
  std::vector<HP_WIRE> wires;
  std::string line;
  HP_WIRE wire;
  while (std::getline(in, line)) {
    if (CFunction_ConvertHPWireToAT6::ParseWireRecord(line, wire) == EWireRecord::Wire) wires.push_back(wire);
  }
  auto same = [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; };
  vxbench::ResetPeak();
  for (auto _ : state) {
    std::vector<int> nets;
    int nLast = 0;
    for (size_t i = 0; i < wires.size(); ++i) {
      int nNet = 0;
      for (size_t j = 0; j < i && nNet == 0; ++j) {
        if (same(wires[j].ptA, wires[i].ptA) || same(wires[j].ptA, wires[i].ptB) || same(wires[j].ptB, wires[i].ptA) ||
            same(wires[j].ptB, wires[i].ptB))
          nNet = nets[j];
      }
      nets.push_back(nNet != 0 ? nNet : ++nLast);
    }
    benchmark::DoNotOptimize(nLast);
  }
  state.counters["peak MiB"] = vxbench::PeakMiB();
}

BENCHMARK(BM_PlainLinesListing)->Arg(1)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertListing)->Arg(1)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFindTransfer)->Arg(1)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainLinesReport)->Arg(1)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertAT6)->Arg(1)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWireNets)->Arg(1)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
