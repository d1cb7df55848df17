// The tester writer base on generated jobs.
//   BM_PrepareOutput     collection, order, value check and parallel analysis of N parts: two
//                        of every five are 2-pin resistors or capacitors with values, the rest
//                        16-pin ICs (10.4 pins a part, 104 000 pins for N = 10 000), on N * 5
//                        nets; N is 2 500, 5 000 and 10 000
//   BM_BuildNetNames     the tester names of N nets (25 000, 50 000, 100 000), half of them
//                        with a blank whose replacement collides with another net's name
//   BM_PairwiseNetNames  the same names made unique by comparing each changed name with every
//                        unchanged one, the way the cost grows without a set (25 000 only)
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BoardsBySize.h"
#include "WriterBoard.h"

namespace {

class CQuietWriter : public COutputIctTest {
public:
  CQuietWriter() : COutputIctTest(FALSE) {}
  void DispatchStep(COutputText&, IPart*, int, const CString&, const CString&, int, int, int, BOOL) override {}
  void GetNodeText(CString& sNode, int nNet, IPart*, int) override { sNode.Format("%d", nNet); }
};

// Net 2k is named "N_Xk" and net 2k+1 "N Xk", whose blank makes it "N_Xk" too.
void NameNets(tftest::CWriterBoard& board, int nNets) {
  board.m_root->SetNetCount(nNets);
  for (int i = 0; i < nNets; ++i) {
    CString sName;
    sName.Format("%s%d", i % 2 == 0 ? "N_X" : "N X", i / 2);
    board.m_root->SetNetName(i, sName);
  }
}

class CPartsBoard : public tftest::CWriterBoard {
public:
  explicit CPartsBoard(int nParts) {
    const int nNets = nParts * 5;
    NameNets(*this, nNets);
    for (int k = 0; k < nParts; ++k) {
      const bool bTwoPin = k % 5 < 2;
      const int nClass = bTwoPin ? (k % 2 == 0 ? 3 : 5) : 0;
      std::vector<int> nets(bTwoPin ? 2 : 16);
      for (size_t i = 0; i < nets.size(); ++i) nets[i] = static_cast<int>((k * 7 + i * 13) % nNets);
      if (bTwoPin && k % 10 == 0) nets = {1, 2};  // a few parallel groups
      CString sName;
      sName.Format("%s%d", bTwoPin ? (nClass == 3 ? "R" : "C") : "U", k + 1);
      IPart* pPart = AddPart(sName, nClass, nets, k % 2 == 1);
      if (bTwoPin) SetValues(pPart, nClass == 3 ? "4.7K" : "100n", "5%");
    }
  }
};

class CNetsBoard : public tftest::CWriterBoard {
public:
  explicit CNetsBoard(int nNets) { NameNets(*this, nNets); }
};

void BM_PrepareOutput(benchmark::State& state) {
  vxbench::MeasureOnBoard<CPartsBoard>(state, [](CPartsBoard& board) {
    CQuietWriter writer;
    benchmark::DoNotOptimize(writer.PrepareOutput(&board));
    benchmark::DoNotOptimize(writer.m_aParts.GetData());
  });
}

void BM_BuildNetNames(benchmark::State& state) {
  vxbench::MeasureOnBoard<CNetsBoard>(state, [](CNetsBoard& board) {
    CQuietWriter writer;
    writer.PrepareOutput(&board);
    writer.BuildNetNames();
    benchmark::DoNotOptimize(writer.m_saNetNames.GetData());
  });
}

void BM_PairwiseNetNames(benchmark::State& state) {
  vxbench::MeasureOnBoard<CNetsBoard>(state, [](CNetsBoard& board) {
    const int n = board.m_root->GetNetCount();
    std::vector<std::string> names(static_cast<size_t>(n));
    std::vector<bool> changed(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      CString sBoard;
      board.m_root->GetNetName(&sBoard, i);
      CString sName = sBoard;
      sName.Replace(' ', '_');
      names[static_cast<size_t>(i)] = sName.GetString();
      changed[static_cast<size_t>(i)] = sName != sBoard;
    }
    for (int i = 0; i < n; ++i) {
      if (!changed[static_cast<size_t>(i)]) continue;
      const std::string sBase = names[static_cast<size_t>(i)];
      std::string sCandidate = sBase;
      for (int k = 2;; ++k) {
        bool bClash = false;
        for (int j = 0; j < n && !bClash; ++j)
          bClash = !changed[static_cast<size_t>(j)] && names[static_cast<size_t>(j)] == sCandidate;
        if (!bClash) break;
        sCandidate = sBase + "_" + std::to_string(k);
      }
      names[static_cast<size_t>(i)] = sCandidate;
      changed[static_cast<size_t>(i)] = false;
    }
    benchmark::DoNotOptimize(names.data());
  });
}

BENCHMARK(BM_PrepareOutput)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildNetNames)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairwiseNetNames)->Arg(25000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  int nResult = vxbench::RunBoardBenchmarks<CPartsBoard>(argc, argv);
  vxbench::BoardsBySize<CNetsBoard>().clear();
  return nResult;
}
