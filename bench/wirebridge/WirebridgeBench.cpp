// The fixture converters' readers and the nails list writer on generated inputs; the argument is
// the share of the full size in per cent (25, 50, 100), so that the times show whether the work
// grows linearly. Each reader's counters give the peak resident memory of its run.
//   BM_PlainLines/board and /spn   a getline over the same bytes, the floor of any reader
//   BM_ReadHPBoard                 every output on, as the fixture conversion reads
//   BM_ReadSpn                     into a drill layer, as the SPN conversion reads
//   BM_WriteNails                  the probes' nails list with a net per two nails
//   BM_PlainLinesJet               a getline over a JET program of 200 000 steps and 2 000 ICs
//                                  of 256 pins
//   BM_ReadJet                     the JET reader on it
//   BM_NormaliseJet                read and normalised, with the ICs' ground steps
//   BM_WriteMtsAndIp5800           read, normalised and composed as MTS program, IC definitions
//                                  and IP5800 list
#include <benchmark/benchmark.h>

#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <common/QvRef.h>
#include <wirebridge/HPBoardReader.h>
#include <wirebridge/NailList.h>
#include <wirebridge/NormalTestData.h>
#include <wirebridge/SpnReader.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "LineFloor.h"
#include "ProcessMemory.h"

namespace {

constexpr int kFullNodes = 50000;
constexpr int kFullSpnLines = 200000;
constexpr int kFullJetSteps = 200000;
constexpr int kFullJetIcs = 2000;
constexpr int kJetIcPins = 256;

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

// ICs of 256 pins in lines of 16, each with its first pin as ground; steps of every kind.
std::string JetText(int nPercent) {
  const int nIcs = kFullJetIcs * nPercent / 100;
  const int nSteps = kFullJetSteps * nPercent / 100;
  static const char* const kValues[] = {"10K", "4.7K", "2.2", "100nF", "4.7uF", "10uH", "0.7V", "1JP", "5Q"};
  std::string text = "File Name: BENCH\n";
  char line[160];
  for (int i = 0; i < nIcs; ++i) {
    for (int nLine = 0; nLine < kJetIcPins / 16; ++nLine) {
      std::string pins;
      for (int k = 0; k < 16; ++k) {
        pins += std::to_string(1 + (i * 37 + nLine * 16 + k) % 9000);
        pins += nLine == 0 && k == 0 ? "G " : " ";
      }
      std::snprintf(line, sizeof line, "ICU%d/A1 %5d = ", i, nLine * 16 + 1);
      text += line + pins + "\n";
    }
  }
  text += "====== ============ == ====== ======== === === == == == ==== ====\n";
  for (int i = 0; i < nSteps; ++i) {
    std::snprintf(line, sizeof line, "%6d R%-10d A1      0 %8s   5   5  0  0  0 %4d %4d  0  0\n", i + 1, i / 2,
                  kValues[i % 9], 1 + i % 9000, 1 + (i * 7) % 9000);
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
  std::ofstream(path, std::ios::binary) << (sKind == "board" ? BoardText(nPercent)
                                            : sKind == "jet" ? JetText(nPercent)
                                                             : SpnText(nPercent));
  return path;
}

using wirebench::ReportPeak;

void PlainLines(benchmark::State& state, const char* pszKind) {
  wirebench::CountLines(state, FileFor(pszKind, static_cast<int>(state.range(0))));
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

void BM_PlainLinesJet(benchmark::State& state) {
  PlainLines(state, "jet");
}

// How far each run of the JET benches goes.
enum class EJetStage { Read, Normalise, Write };

void JetStages(benchmark::State& state, EJetStage stage) {
  const std::filesystem::path path = FileFor("jet", static_cast<int>(state.range(0)));
  vxbench::ResetPeak();
  for (auto _ : state) {
    CNormalTestData data;
    data.ReadJet(path.string().c_str(), nullptr);
    if (stage != EJetStage::Read) data.NormaliseSteps(nullptr);
    if (stage == EJetStage::Write) {
      std::vector<TEST_IC_INFO*> chosen;
      for (const auto& pIc : data.m_aIcs) chosen.push_back(pIc.get());
      COutputText mts;
      COutputText icDefinitions;
      COutputText ip5800;
      data.ComposeMts(mts, icDefinitions, chosen);
      data.ComposeIp5800(ip5800);
      benchmark::DoNotOptimize(mts.GetText().size() + ip5800.GetText().size());
    }
    benchmark::DoNotOptimize(data.m_aSteps.size());
  }
  ReportPeak(state, path);
}

void BM_ReadJet(benchmark::State& state) {
  JetStages(state, EJetStage::Read);
}

void BM_NormaliseJet(benchmark::State& state) {
  JetStages(state, EJetStage::Normalise);
}

void BM_WriteMtsAndIp5800(benchmark::State& state) {
  JetStages(state, EJetStage::Write);
}

BENCHMARK(BM_PlainLinesBoard)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHPBoard)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLinesSpn)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSpn)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteNails)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLinesJet)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJet)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormaliseJet)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMtsAndIp5800)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
