// The testability report and the rule dialog on the generated boards of 10 000 and 20 000 nets
// with about 5 pads per net (see SelectBenchBoard.h), every net named, with test points on the
// free top pads:
//   BM_NetPass      one pass over the nets (name) and the pads of both sides (net, test point)
//   BM_OpenReport   "Select report" made and filled: the statistics and both grids
//   BM_Browse       "Browse" of its largest row, every net with pads, into an output pane
//   BM_SaveHtml     the HTML report of both tables
//   BM_LoadRules    "Select Test-Point" made with one many-TP row per net: the grid with its
//                   net-name choices and LoadRules
#include <benchmark/benchmark.h>

#include <IOutputWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <ui/WinApp.h>

#include <QApplication>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "CountingOutput.h"
#include "SelectBenchBoard.h"
#include "res/FixturedeskResource.h"
#include "testpt/SelectTestPtDlg.h"
#include "testpt/TestPtReportDlg.h"

namespace {

using selectbench::CSelectBenchBoard;

/// The board of the key, its nets named and its free top pads made test points, shared by the
/// benchmarks.
CSelectBenchBoard& Board(int nKey) {
  static std::map<int, CSelectBenchBoard*> boards;
  CSelectBenchBoard*& pBoard = boards[nKey];
  if (pBoard == nullptr)
    pBoard = [nKey] {
      auto* p = new CSelectBenchBoard(nKey);
      IIctGraphicData* pRoot = p->Root();
      for (int n = 0; n < pRoot->GetNetCount(); ++n) {
        char sName[32];
        std::snprintf(sName, sizeof(sName), "N%d", n);
        pRoot->SetNetName(n, sName);
      }
      ILogicLayer* pTop = p->Side(0)->GetLogicLayer(0);
      for (int i = 0; i < pTop->GetPadCount(); ++i) {
        IPad* pPad = pTop->GetPad(i);
        if (pPad->GetDCode() != 10 || pPad->GetHole(nullptr, nullptr, nullptr)) continue;
        POINT pt{};
        pPad->GetCenter(&pt);
        pPad->SetTestPoint(&pt);
        pPad->SetExtInt(0);
      }
      return p;
    }();
  return *pBoard;
}

CWnd& Frame() {
  static CWnd* pFrame = [] {
    auto* p = new CWnd;
    p->CreateEx(0, nullptr, "bench", WS_POPUP, CRect(0, 0, 1000, 700), nullptr, 0);
    return p;
  }();
  return *pFrame;
}

std::unique_ptr<CTestPtReportDlg> OpenReport(int nKey, IOutputWnd* pOutput) {
  CResourceScope scope(FixturedeskResources());
  auto pDlg = std::make_unique<CTestPtReportDlg>();
  pDlg->m_pGraphicData = Board(nKey).Root();
  pDlg->m_pCreateObj = GetICreateGraphicObj();
  pDlg->m_pOutput = pOutput;
  pDlg->Create(IDD_TEST_PT_REPORT, &Frame());
  return pDlg;
}

void BM_NetPass(benchmark::State& state) {
  CSelectBenchBoard& board = Board(static_cast<int>(state.range(0)));
  IIctGraphicData* pRoot = board.Root();
  for (auto _ : state) {
    long long nSum = 0;
    CString sName;
    for (int n = 0; n < pRoot->GetNetCount(); ++n) nSum += pRoot->GetNetName(&sName, n)->GetLength();
    for (int s = 0; s < 2; ++s) {
      ILogicLayer* pLogic = board.Side(s)->GetLogicLayer(0);
      for (int i = 0; i < pLogic->GetPadCount(); ++i)
        nSum += pLogic->GetPad(i)->GetNet() + (pLogic->GetPad(i)->GetTestPoint(nullptr) ? 1 : 0);
    }
    benchmark::DoNotOptimize(nSum);
  }
}

void BM_OpenReport(benchmark::State& state) {
  vxbench::CCountingOutput output;
  for (auto _ : state) {
    auto pDlg = OpenReport(static_cast<int>(state.range(0)), &output);
    benchmark::DoNotOptimize(pDlg->m_netGrid.GetItemText(1, 1));
    pDlg->DestroyWindow();
  }
}

void BM_Browse(benchmark::State& state) {
  vxbench::CCountingOutput output;
  auto pDlg = OpenReport(static_cast<int>(state.range(0)), &output);
  pDlg->m_netGrid.SetFocusCell(1, 1);
  for (auto _ : state) pDlg->OnBrowse();
  state.counters["lines"] = static_cast<double>(output.m_nText + output.m_nNet);
  pDlg->DestroyWindow();
}

void BM_SaveHtml(benchmark::State& state) {
  vxbench::CCountingOutput output;
  auto pDlg = OpenReport(static_cast<int>(state.range(0)), &output);
  const CString sPath = "/tmp/testpt-report-bench.htm";
  for (auto _ : state) benchmark::DoNotOptimize(pDlg->WriteHtml(sPath, "Select report"));
  std::remove(sPath);
  pDlg->DestroyWindow();
}

void BM_LoadRules(benchmark::State& state) {
  CSelectBenchBoard& board = Board(static_cast<int>(state.range(0)));
  IIctGraphicData* pRoot = board.Root();
  CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  for (int n = 0; n < pRoot->GetNetCount(); ++n) rules->m_aNetTPCounts.Add(NET_TP_COUNT{n, 2});
  for (auto _ : state) {
    CResourceScope scope(FixturedeskResources());
    CSelectTestPtDlg dlg;
    dlg.m_pRules = rules.Get();
    dlg.m_pGraphicData = pRoot;
    dlg.m_pCreateObj = GetICreateGraphicObj();
    dlg.Create(IDD_SELECT_TEST_PT, &Frame());
    state.counters["rows"] = dlg.m_netGrid.GetRowCount();
    dlg.DestroyWindow();
  }
}

BENCHMARK(BM_NetPass)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReport)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browse)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveHtml)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRules)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
