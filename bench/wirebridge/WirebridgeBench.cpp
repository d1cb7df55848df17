// The fixture converters' readers and the nails list writer on generated inputs; the argument is
// the share of the full size in per cent (25, 50, 100), so that the times show whether the work
// grows linearly. Each reader's counters give the peak resident memory of its run.
//   BM_PlainLines/board and /spn   a getline over the same bytes, the floor of any reader
//   BM_ReadHPBoard                 every output on, as the fixture conversion reads
//   BM_ReadSpn                     into a drill layer, as the SPN conversion reads
//   BM_WriteNails                  the probes' nails list with a net per two nails
#include <benchmark/benchmark.h>

#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <common/QvRef.h>
#include <wirebridge/HPBoardReader.h>
#include <wirebridge/NailList.h>
#include <wirebridge/SpnReader.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ProcessMemory.h"

namespace {

constexpr int kFullNodes = 50000;
constexpr int kFullSpnLines = 200000;

// Two probes and two wires per node; transfers every tenth node.
std::string BoardText(int nPercent) {
  const int nNodes = kFullNodes * nPercent / 100;
  std::ostringstream out;
  out << "BOARD GENERATED\nPLACEMENT 1000, 2000 90;\n";
  for (int i = 0; i < nNodes; ++i) {
    out << "NODE \"NET " << i << "\"\n  PROBES\n";
    out << "    P" << 2 * i << " " << (i % 4000) * 250 << ", " << (i / 4000) * 250 << " 75MIL TOP\n";
    out << "    P" << 2 * i + 1 << " " << (i % 4000) * 250 + 100 << ", " << (i / 4000) * 250 << " 100MIL\n";
    out << "  WIRES\n    " << 10000 + i % 5000 << " TO P" << 2 * i << "\n    " << 20000 + i % 5000 << " TO P"
        << 2 * i + 1 << "\n";
    if (i % 10 == 0) out << "  TRANSFERS\n    T" << i / 10 << " " << i * 3 % 100000 << ", 500 TOP\n";
  }
  out << "END BOARD\n";
  return out.str();
}

std::string SpnText(int nPercent) {
  const int nLines = kFullSpnLines * nPercent / 100;
  std::string text;
  char line[128];
  for (int i = 0; i < nLines; ++i) {
    std::snprintf(line, sizeof line, "   %06d  R%-6d   NET_%-8d   D%-4d   %10.2f  %10.2f   T\n", i, i % 9000, i % 7000,
                  10 + i % 50, (i % 1000) * 12.5, (i / 1000) * 12.5);
    text += line;
  }
  return text;
}

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / "vexa-wirebridge-bench";
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

// The generated file of one kind and size, written once per run.
std::filesystem::path FileFor(const std::string& sKind, int nPercent) {
  static std::map<std::pair<std::string, int>, std::filesystem::path> files;
  auto& path = files[{sKind, nPercent}];
  if (!path.empty()) return path;
  path = Folder() / (sKind + std::to_string(nPercent));
  std::ofstream(path, std::ios::binary) << (sKind == "board" ? BoardText(nPercent) : SpnText(nPercent));
  return path;
}

void ReportPeak(benchmark::State& state, const std::filesystem::path& path) {
  state.counters["peak MiB"] = vxbench::PeakMiB();
  state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

void PlainLines(benchmark::State& state, const char* pszKind) {
  const std::filesystem::path path = FileFor(pszKind, static_cast<int>(state.range(0)));
  vxbench::ResetPeak();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    size_t nLines = 0;
    while (std::getline(in, line)) ++nLines;
    benchmark::DoNotOptimize(nLines);
  }
  ReportPeak(state, path);
}

void BM_PlainLinesBoard(benchmark::State& state) {
  PlainLines(state, "board");
}

void BM_PlainLinesSpn(benchmark::State& state) {
  PlainLines(state, "spn");
}

void BM_ReadHPBoard(benchmark::State& state) {
  const std::filesystem::path path = FileFor("board", static_cast<int>(state.range(0)));
  vxbench::ResetPeak();
  for (auto _ : state) {
    CHPBoardData data;
    CHPBoardReader().ReadBoard(path.string().c_str(), data, nullptr, FALSE);
    benchmark::DoNotOptimize(data.m_probeNails.GetSize());
  }
  ReportPeak(state, path);
}

void BM_ReadSpn(benchmark::State& state) {
  const std::filesystem::path path = FileFor("spn", static_cast<int>(state.range(0)));
  vxbench::ResetPeak();
  for (auto _ : state) {
    CQvRef<IDrlLayer> layer(GetICreateGraphicObj()->CreateDrlLayer());
    ReadSpnFile(path.string().c_str(), layer.Get(), nullptr);
    benchmark::DoNotOptimize(layer->GetFeatureCount());
  }
  ReportPeak(state, path);
}

void BM_WriteNails(benchmark::State& state) {
  const int nNails = 2 * kFullNodes * static_cast<int>(state.range(0)) / 100;
  CPtrArray nails;
  for (int i = 0; i < nNails; ++i) {
    auto* pNail = new NAIL_INFO;
    pNail->nNail = i;
    pNail->fX = i * 0.1;
    pNail->fY = i * 0.2;
    pNail->sNet.Format("NET %d", i / 2);
    nails.Add(pNail);
  }
  CNailListWriter writer;
  for (auto _ : state) {
    COutputText out;
    writer.WriteNails(out, nails, "BENCH", TRUE, 1.0);
    benchmark::DoNotOptimize(out.GetText().size());
  }
  FreeNails(nails);
}

BENCHMARK(BM_PlainLinesBoard)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHPBoard)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLinesSpn)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSpn)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteNails)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
