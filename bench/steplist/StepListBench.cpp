// The step-list writers on generated jobs of N pins (25 000 to 100 000, the writers also 1 000 for
// a quick run): N / 10 ten-pin parts cycling through ICs, resistor networks, resistors,
// capacitors and connectors, a third of them on the bottom, a nail on every fifth pin numbered
// after its net (9 000 nets, so that every node fits the narrowest node field; for N = 100 000:
// 10 000 parts, 20 000 nails).
//   BM_Writer/<tester>  a whole run of one writer, its files saved
//   BM_TakayaOneRun     one composing run of the Takaya writer, nothing saved: the two-run
//                       writers compose twice
//   BM_PlainSave        saving the bytes of the Takaya run from memory, the floor of a run
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <base/SaveFile.h>
#include <testforge/StepListWriters.h>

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
constexpr int kNets = 9000;
constexpr int kClasses[] = {0, 4, 3, 5, 17};

class CStepJob : public tftest::CStepBoard {
public:
  explicit CStepJob(int nPins) {
    m_wnd.m_sTitle = "Bench";
    m_root->SetNetCount(kNets);
    for (int k = 0; k < nPins / kPinsPerPart; ++k) AddJobPart(k);
  }

private:
  void AddJobPart(int k) {
    std::vector<int> nets(kPinsPerPart);
    for (int i = 0; i < kPinsPerPart; ++i) nets[static_cast<size_t>(i)] = (k * kPinsPerPart + i * 7) % kNets;
    const int nClass = kClasses[k % 5];
    CString sName;
    sName.Format("P%d", k + 1);
    const bool bBottom = k % 3 == 2;
    IPart* pPart = AddPart(sName, nClass, nets, bBottom);
    if (nClass == 3 || nClass == 4) SetValues(pPart, "10K");
    if (nClass == 5) SetValues(pPart, "100n");
    for (int i = 0; i < kPinsPerPart; i += 5) Nail(Pin(pPart, i), nets[static_cast<size_t>(i)] + 1, bBottom);
  }
};

fs::path BenchFolder() {
  const fs::path dir = fs::temp_directory_path() / "vexa-steplist-bench";
  fs::create_directories(dir);
  return dir;
}

using Maker = std::function<std::unique_ptr<COutputIctStep>()>;

const StepWriterArgs kStepArgs{TRUE, TRUE, TRUE, TRUE, TRUE};

const std::pair<const char*, Maker> kWriters[] = {
    {"AgilentI1000", [] { return std::make_unique<COutputAgilentI1000>(); }},
    {"HIOKI", [] { return std::make_unique<COutputHIOKI>(); }},
    {"Okano", [] { return std::make_unique<COutputOkano>(kStepArgs); }},
    {"SanXing",
     [] {
       return std::make_unique<COutputSanXing>(SanXingWriterArgs{TRUE, TRUE, TRUE, TRUE});
     }},
    {"SrcTdf",
     [] {
       return std::make_unique<COutputSrcTdf>(SrcWriterArgs{TRUE, TRUE});
     }},
    {"SrcIcs",
     [] {
       return std::make_unique<COutputSrcIcs>(SrcWriterArgs{TRUE, TRUE});
     }},
    {"Takaya", [] { return std::make_unique<COutputTakaya>(kStepArgs); }},
    {"TESCON", [] { return std::make_unique<COutputTescon>(kStepArgs); }},
};

void Pins(benchmark::State& state) {
  state.counters.erase("parts");
  state.counters["pins"] = static_cast<double>(state.range(0));
}

void BM_Writer(benchmark::State& state, const Maker& make) {
  const fs::path dir = BenchFolder();
  vxbench::MeasureOnBoard<CStepJob>(state, [&](CStepJob& board) {
    const std::unique_ptr<COutputIctStep> pWriter = make();
    if (!pWriter->Output(dir.c_str(), &board)) state.SkipWithError("the writer failed");
  });
  Pins(state);
}

void BM_TakayaOneRun(benchmark::State& state) {
  const fs::path dir = BenchFolder();
  vxbench::MeasureOnBoard<CStepJob>(state, [&dir](CStepJob& board) {
    COutputTakaya writer(kStepArgs);
    COutputText text;
    benchmark::DoNotOptimize(writer.ComposeOutput(dir.c_str(), &board, text));
  });
  Pins(state);
}

void BM_PlainSave(benchmark::State& state) {
  const fs::path dir = BenchFolder();
  COutputText text;
  {
    CStepJob& board = vxbench::BoardOfSize<CStepJob>(static_cast<int>(state.range(0)));
    COutputTakaya writer(kStepArgs);
    writer.Output(dir.c_str(), &board);
    text.Text(tftest::ReadText(dir / "Bench.ta3").c_str());
  }
  vxbench::MeasureOnBoard<CStepJob>(state, [&dir, &text](CStepJob&) {
    benchmark::DoNotOptimize(SaveFileReplacing((dir / "Plain.ta3").c_str(), text));
  });
  Pins(state);
}

void RegisterAll() {
  for (const auto& [pszName, make] : kWriters) {
    benchmark::RegisterBenchmark((std::string("BM_Writer/") + pszName).c_str(), BM_Writer, make)
        ->Arg(1000)
        ->Arg(25000)
        ->Arg(50000)
        ->Arg(75000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
  }
}

BENCHMARK(BM_TakayaOneRun)->Arg(25000)->Arg(50000)->Arg(75000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSave)->Arg(25000)->Arg(50000)->Arg(75000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  return vxbench::RunBoardBenchmarks<CStepJob>(argc, argv);
}
