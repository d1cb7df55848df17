// The GenRad fixture conversion on generated reports of 50 000 wires, 50 000 insertions and
// 20 000 drill holes (half on each side) and a NAR listing of 50 000 entries; the argument is the
// share of the full size in per cent (25, 50, 100), so that the times show whether the work
// grows linearly. The counters give the peak resident memory of each run.
//   BM_PlainLinesReports  a getline over both reports, the floor of any reader
//   BM_ReadReports        both reports into their section lists
//   BM_PlainLinesNar      a getline over the NAR listing
//   BM_ReadNar            the NAR listing by serial
//   BM_ConvertFixture     a whole run with every option on and the NAR renumbering: reports,
//                         nails lists (position and name lookups) and the eight drill files
//                         (covered holes removed)
#include <benchmark/benchmark.h>

#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <wirebridge/Function_ConvertGRFixtureToNails.h>
#include <wirebridge/NarMap.h>
#include <wirebridge/SpnReader.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ProcessMemory.h"

namespace {

constexpr int kFullWires = 50000;
constexpr int kFullDrills = 20000;
constexpr int kFullNar = 50000;

// One side: insertions at every wire, a tenth of them top-access points, drill holes under a
// part of them, tooling holes and additional wiring.
std::string ReportText(int nPercent, bool bTop) {
  const int nWires = kFullWires / 2 * nPercent / 100;
  const int nDrills = kFullDrills / 2 * nPercent / 100;
  const int nBase = bTop ? 0 : kFullWires;
  std::ostringstream out;
  out << "\\ DRILL INFORMATION\n%PROBE SIZE-75%\n";
  for (int i = 0; i < nDrills; ++i) {
    out << 'X' << (i % 500) * 50 << 'Y' << (i / 500) * 50;
    if (bTop && i % 10 == 0) out << " TOPACCESS" << i << '1';
    out << '\n';
  }
  out << "\\ RECEPTACLE INSERTION INFORMATION\n%RECEPTACLE-75%\n";
  for (int i = 0; i < nWires; ++i) {
    out << (i % 500) * 50 << ' ' << (i / 500) * 50 << ' ';
    if (i % 7 == 0)
      out << "75 Drilled Pad\n";
    else
      out << 'U' << i << '\n';
  }
  out << "\\ WIRING INFORMATION - RESOURCES\n";
  for (int i = 0; i < nWires; ++i) {
    if (bTop && i % 10 == 0 && i < nDrills) out << "TOPACCESS" << i << ".1 0 0 a b c\n";
    out << 'F' << nBase + i + 1 << ' ' << (i % 500) * 50 << ' ' << (i / 500) * 50 << " A B NET" << i % 5000 << '\n';
  }
  out << "\\ TOOLING HOLES\nT1 -100 -100\nT2 30000 -100\n";
  out << (bTop ? "\\ Additional top wiring\n" : "\\ Additional bottom wiring\n");
  for (int i = 0; i < nWires / 10; ++i) {
    if (bTop)
      out << "U" << i * 10 + 1 << ".1 x F" << 200000 + i << '\n';
    else
      out << 'F' << 300000 + i << ' ' << i * 3 << " -500 x N" << i << '\n';
  }
  return out.str();
}

std::string NarText(int nPercent) {
  const int nEntries = kFullNar * nPercent / 100;
  std::ostringstream out;
  out << "/* generated\n*/\nNAIL NODE SERIAL TEMP\n";
  for (int i = 0; i < nEntries; ++i) {
    out << 'F' << i + 1 << " NET" << i % 5000 << " F" << i + 1 << (i % 50 == 0 ? ",\nPage 9\n x\n" : " x\n");
  }
  return out.str();
}

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / "vexa-grfixture-bench";
    std::filesystem::create_directories(p / "out");
    return p;
  }();
  return folder;
}

// The generated files of one size, written once per run.
std::filesystem::path FileFor(const std::string& sKind, int nPercent) {
  static std::map<std::pair<std::string, int>, std::filesystem::path> files;
  auto& path = files[{sKind, nPercent}];
  if (!path.empty()) return path;
  path = Folder() / (sKind + std::to_string(nPercent));
  std::ofstream(path, std::ios::binary) << (sKind == "nar"   ? NarText(nPercent)
                                            : sKind == "bot" ? ReportText(nPercent, false)
                                                             : ReportText(nPercent, true));
  return path;
}

void ReportPeak(benchmark::State& state, std::initializer_list<std::filesystem::path> paths) {
  double fMiB = 0.0;
  for (const auto& path : paths) fMiB += static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
  state.counters["peak MiB"] = vxbench::PeakMiB();
  state.counters["MiB"] = fMiB;
}

size_t CountLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  size_t nLines = 0;
  while (std::getline(in, line)) ++nLines;
  return nLines;
}

void BM_PlainLinesReports(benchmark::State& state) {
  const int nPercent = static_cast<int>(state.range(0));
  const auto top = FileFor("top", nPercent);
  const auto bot = FileFor("bot", nPercent);
  vxbench::ResetPeak();
  for (auto _ : state) benchmark::DoNotOptimize(CountLines(top) + CountLines(bot));
  ReportPeak(state, {top, bot});
}

void BM_ReadReports(benchmark::State& state) {
  const int nPercent = static_cast<int>(state.range(0));
  const auto top = FileFor("top", nPercent);
  const auto bot = FileFor("bot", nPercent);
  vxbench::ResetPeak();
  for (auto _ : state) {
    CGRFixtureReport report;
    report.ReadFixtureReport(top.string().c_str(), TRUE);
    report.ReadFixtureReport(bot.string().c_str(), FALSE);
    benchmark::DoNotOptimize(report.m_aResourcesTop.GetSize());
  }
  ReportPeak(state, {top, bot});
}

void BM_PlainLinesNar(benchmark::State& state) {
  const auto nar = FileFor("nar", static_cast<int>(state.range(0)));
  vxbench::ResetPeak();
  for (auto _ : state) benchmark::DoNotOptimize(CountLines(nar));
  ReportPeak(state, {nar});
}

void BM_ReadNar(benchmark::State& state) {
  const auto nar = FileFor("nar", static_cast<int>(state.range(0)));
  vxbench::ResetPeak();
  for (auto _ : state) {
    CNarSerialTable serials;
    CNarNodeMap nodes;
    ReadNarFile(nar.string().c_str(), FALSE, &serials, &nodes, nullptr);
    benchmark::DoNotOptimize(serials.size());
  }
  ReportPeak(state, {nar});
}

class CBenchHost : public CRecordingHost {
public:
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
};

void BM_ConvertFixture(benchmark::State& state) {
  const int nPercent = static_cast<int>(state.range(0));
  const auto top = FileFor("top", nPercent);
  const auto bot = FileFor("bot", nPercent);
  const auto nar = FileFor("nar", nPercent);
  CBenchHost host;
  vxbench::ResetPeak();
  for (auto _ : state) {
    CFunction_ConvertGRFixtureToNails module;
    module.m_bConvertNailByNar = TRUE;
    module.m_sNarPath = nar.string().c_str();
    benchmark::DoNotOptimize(
        module.ConvertFixture(&host, top.string().c_str(), bot.string().c_str(), (Folder() / "out").string().c_str()));
  }
  ReportPeak(state, {top, bot, nar});
}

BENCHMARK(BM_PlainLinesReports)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadReports)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLinesNar)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNar)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFixture)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
