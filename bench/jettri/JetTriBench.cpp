// The Jet and TRI writers on generated jobs of N pins (25 000 to 100 000): N / 10 ten-pin parts,
// alternately ICs and resistor networks, half of them on the bottom, with a nail on every fifth
// pin (for N = 100 000: 10 000 parts, 20 000 nails).
//   BM_Jet        a whole Jet run: preparation, header with the IC pin map, steps, saved file
//   BM_Tri        a whole TRI run: the same with the ".icn" and ".icp" files
//   BM_PlainSave  saving the bytes of the TRI run's three files from memory, the floor of a run
//   BM_TransistorLists  the transistor setting's lists of N / 5 imported names read against as
//                 many transistors: one pass over an index of the parts grows with N, a search of
//                 the parts for each name with its square
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <base/SaveFile.h>
#include <testforge/OutputJet.h>
#include <testforge/OutputTRI.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BoardsBySize.h"
#include "StepBoard.h"
#include "jettri/JetTriDlg.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPinsPerPart = 10;

class CJobBoard : public tftest::CStepBoard {
public:
  explicit CJobBoard(int nPins) {
    m_wnd.m_sTitle = "Bench";
    const int nParts = nPins / kPinsPerPart;
    m_root->SetNetCount(nPins / 2);
    int nNail = 1;
    for (int k = 0; k < nParts; ++k) {
      std::vector<int> nets(kPinsPerPart);
      for (int i = 0; i < kPinsPerPart; ++i) nets[static_cast<size_t>(i)] = (k * kPinsPerPart + i * 7) % (nPins / 2);
      CString sName;
      sName.Format("%s%d", k % 2 == 0 ? "U" : "RN", k + 1);
      IPart* pPart = AddPart(sName, k % 2 == 0 ? 0 : 4, nets, k % 4 >= 2);
      if (k % 2 != 0) SetValues(pPart, "10K");
      for (int i = 0; i < kPinsPerPart; i += 5) Nail(Pin(pPart, i), nNail++, k % 4 >= 2);
    }
  }
};

fs::path BenchFolder() {
  const fs::path dir = fs::temp_directory_path() / "vexa-jettri-bench";
  fs::create_directories(dir);
  return dir;
}

// Both writers read no setting file: the measure is the writing.
template <class Writer>
class CBenchWriter : public Writer {
public:
  explicit CBenchWriter(const auto& args) : Writer(args) {}

protected:
  BOOL LoadDeviceTable(CDeviceSettingTable&, IFunctionModuleInfo*) override { return TRUE; }
};

JetWriterArgs JetArgs() {
  return {TRUE, TRUE, FALSE, TRUE, TRUE, TRUE, FALSE, TRUE, TRUE, FALSE, FALSE};
}

TriWriterArgs TriArgs(CDeviceSettingTable* pTable) {
  return {TRUE, TRUE, TRUE,  TRUE,  TRUE,  FALSE, 1,     FALSE,  TRUE,
          TRUE, TRUE, FALSE, FALSE, FALSE, TRUE,  FALSE, pTable, nullptr};
}

void BM_Jet(benchmark::State& state) {
  const fs::path dir = BenchFolder();
  vxbench::MeasureOnBoard<CJobBoard>(state, [&dir](CJobBoard& board) {
    CBenchWriter<COutputJet> writer(JetArgs());
    benchmark::DoNotOptimize(writer.Output(dir.c_str(), &board));
  });
  state.counters.erase("parts");
  state.counters["pins"] = static_cast<double>(state.range(0));
}

void BM_Tri(benchmark::State& state) {
  const fs::path dir = BenchFolder();
  vxbench::MeasureOnBoard<CJobBoard>(state, [&dir](CJobBoard& board) {
    CDeviceSettingTable table;
    CBenchWriter<COutputTRI> writer(TriArgs(&table));
    writer.m_timeText = [] { return CString("05-March-2026  09:07"); };
    benchmark::DoNotOptimize(writer.Output(dir.c_str(), &board));
  });
  state.counters.erase("parts");
  state.counters["pins"] = static_cast<double>(state.range(0));
}

void BM_PlainSave(benchmark::State& state) {
  const fs::path dir = BenchFolder();
  std::vector<COutputText> texts(3);
  {
    CJobBoard& board = vxbench::BoardOfSize<CJobBoard>(static_cast<int>(state.range(0)));
    CDeviceSettingTable table;
    CBenchWriter<COutputTRI> writer(TriArgs(&table));
    writer.Output(dir.c_str(), &board);
    const char* apszExtensions[] = {".dat", ".icn", ".icp"};
    for (size_t i = 0; i < texts.size(); ++i)
      texts[i].Text(tftest::ReadText(dir / (std::string("Bench") + apszExtensions[i])).c_str());
  }
  vxbench::MeasureOnBoard<CJobBoard>(state, [&dir, &texts](CJobBoard&) {
    const char* apszExtensions[] = {".dat", ".icn", ".icp"};
    for (size_t i = 0; i < texts.size(); ++i)
      benchmark::DoNotOptimize(SaveFileReplacing((dir / (std::string("Plain") + apszExtensions[i])).c_str(), texts[i]));
  });
  state.counters.erase("parts");
  state.counters["pins"] = static_cast<double>(state.range(0));
}

void BM_TransistorLists(benchmark::State& state) {
  const int nParts = static_cast<int>(state.range(0)) / 5;
  tftest::CStepBoard board;
  board.SetNets({"A", "B", "C"});
  std::string sList;
  for (int i = 0; i < nParts; ++i) {
    const std::string sName = "Q" + std::to_string(i + 1);
    board.AddPart(sName.c_str(), 2, {0, 1, 2});
    sList += sName + (i % 2 == 0 ? ", " : "\r\n");
  }
  const CString asLists[4] = {sList.c_str(), "", "", ""};
  CByteArray kinds;
  for (auto _ : state)
    benchmark::DoNotOptimize(CTransistorSettingDlg::ReadKinds(asLists, board.m_root->GetPartManager(), kinds));
  state.counters["names"] = nParts;
}

BENCHMARK(BM_Jet)->Arg(25000)->Arg(50000)->Arg(75000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tri)->Arg(25000)->Arg(50000)->Arg(75000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSave)->Arg(25000)->Arg(50000)->Arg(75000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransistorLists)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CJobBoard>(argc, argv);
}
