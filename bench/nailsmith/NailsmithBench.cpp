// The probe spacing checker and the collision check report on generated boards.
//   BM_PartsBaseline    one pass over every part reading its rectangle (N parts)
//   BM_CheckPosition    CheckPosition of an assistant pin at 1 000 positions spread over the
//                       board of N SOIC-8 parts, with the checker built once
//   BM_ProbesBaseline   one pass over the probes of both sides reading their positions
//   BM_CollisionCheck   the whole report on N probes a side (one in ten a guide pin placed
//                       once, the rest SMD probes) on a 3 000 grid, four step units, one
//                       mirrored, and 2 000 parts
// A pass over the items grows as N; the checker's query and the report's pairs should grow no
// faster than N log N at this fixed density.
#include <benchmark/benchmark.h>

#include <base/PromptService.h>
#include <nailsmith/CollisionCheck.h>
#include <nailsmith/ProbeSpacingChecker.h>

#include "BoardsBySize.h"
#include "NailBoard.h"

namespace {

constexpr LONG kPartPitch = 20000;
constexpr LONG kProbePitch = 3000;
constexpr int kColumns = 100;
constexpr int kCollisionParts = 2000;

// Answers every prompt at once without a word.
class CQuietPrompts : public vx::IPromptService {
public:
  int ShowMessage(const vx::MessagePrompt&) override { return IDNO; }
  vx::FileAnswer ShowFileDialog(const vx::FilePrompt&) override { return {}; }
  vx::FolderAnswer BrowseForFolder(const vx::FolderPrompt&) override { return {}; }
  vx::ColorAnswer ChooseColor(const vx::ColorPrompt&) override { return {}; }
  UINT TrackPopupMenu(const vx::MenuPrompt&) override { return 0; }
  INT_PTR DoModal(const vx::DialogPrompt&) override { return IDCANCEL; }
};

void AddParts(nstest::CNailBoard& board, int nParts) {
  for (int k = 0; k < nParts; ++k) {
    const POINT c = {(k % kColumns) * kPartPitch, (k / kColumns) * kPartPitch};
    board.AddPart("U", 0, tftest::Soic8(), 0, c, k % 2 == 1);
  }
}

class CPartBoard : public nstest::CNailBoard {
public:
  explicit CPartBoard(int nParts) {
    SetType(PROBE_KIND_ASSIST, 0, nstest::Type("Pin", 1000, 1000, 500, 1500));
    AddParts(*this, nParts);
  }
};

class CProbeBoard : public nstest::CNailBoard {
public:
  explicit CProbeBoard(int nProbes) {
    SetType(PROBE_KIND_SMD, 0, nstest::Type("S", 1000, 1000, 100, 100));
    SetType(PROBE_KIND_GUIDE, 0, nstest::Type("G", 1000, 1000, 100, 100));
    AddParts(*this, kCollisionParts);
    const int nRow = 400;
    for (bool bTop : {true, false}) {
      for (int k = 0; k < nProbes; ++k) {
        const POINT pt = {(k % nRow) * kProbePitch + 1000, (k / nRow) * kProbePitch + 1000};
        const bool bGuide = k % 10 == 0;
        AddProbe(bTop, bGuide ? PROBE_KIND_GUIDE : PROBE_KIND_SMD, 0, pt, false);
      }
    }
    for (int u = 1; u <= 4; ++u) AddUnit(u * 2000000, 0, u == 4);
  }
};

void BM_PartsBaseline(benchmark::State& state) {
  vxbench::MeasureOnBoard<CPartBoard>(state, [](CPartBoard& board) {
    long long nSum = 0;
    for (int k = 0; k < board.Parts()->GetPartCount(); ++k) {
      RECT rc;
      nSum += board.Parts()->GetPart(k)->GetRect(&rc, nullptr)->right;
    }
    benchmark::DoNotOptimize(nSum);
  });
}

void BM_CheckPosition(benchmark::State& state) {
  CPartBoard& board = vxbench::BoardOfSize<CPartBoard>(static_cast<int>(state.range(0)));
  CProbeSpacingChecker checker(board.Root(), GetICreateGraphicObj(), TRUE, TRUE, 400, FALSE);
  const LONG nRows = static_cast<LONG>(state.range(0) / kColumns);
  vxbench::MeasureOnBoard<CPartBoard>(state, [&](CPartBoard&) {
    int nFree = 0;
    for (int i = 0; i < 1000; ++i) {
      const POINT pt = {(i * 7919 % (kColumns * 10)) * kPartPitch / 10, (i * 104729 % (nRows * 10)) * kPartPitch / 10};
      nFree += checker.CheckPosition(PROBE_KIND_ASSIST, 0, &pt, FALSE, TRUE, FALSE);
    }
    benchmark::DoNotOptimize(nFree);
  });
}

void BM_ProbesBaseline(benchmark::State& state) {
  vxbench::MeasureOnBoard<CProbeBoard>(state, [](CProbeBoard& board) {
    long long nSum = 0;
    for (bool bTop : {true, false}) {
      IProbeList* pList = board.Side(bTop)->GetProbeList();
      for (int i = 0; i < pList->GetCount(); ++i) {
        POINT pt;
        nSum += pList->GetAt(i)->GetPosition(&pt)->x;
      }
    }
    benchmark::DoNotOptimize(nSum);
  });
}

void BM_CollisionCheck(benchmark::State& state) {
  CQuietPrompts quiet;
  vx::IPromptService* pBefore = vx::SetPromptService(&quiet);
  vxbench::MeasureOnBoard<CProbeBoard>(state, [](CProbeBoard& board) {
    nstest::CNailHost host(board);
    CFunction_CollisionCheck command;
    command.OnCommand(&host);
    benchmark::DoNotOptimize(host.m_output.m_lines.size());
  });
  vx::SetPromptService(pBefore);
}

BENCHMARK(BM_PartsBaseline)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckPosition)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbesBaseline)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollisionCheck)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int nResult = vxbench::RunBoardBenchmarks<CPartBoard>(argc, argv);
  vxbench::BoardsBySize<CProbeBoard>().clear();
  return nResult;
}
