// The hand-editing map tools on a generated map of 50 000 points: 10 000 free nails in a block
// and 40 000 nails in chains of 20 beside it:
//   BM_ToolPass      one pass over the map points reading their positions
//   BM_AddRect       "E_AddMapLine": one rectangle over the 10 000 free nails (no "Map orient"),
//                    ordered and chained from a start nail (undone outside the timing)
//   BM_AddRectUndo   one Undo of that record
//   BM_HideRange     "E_HideMapLine": hiding the lines, leaders and tips of the whole range
//   BM_ShowRange     showing them again (the operation that takes a hiding back)
//   BM_CopyMap       "E_CopyMap" of the 10 000 block nails to unit 2 (undone outside the timing)
//   BM_CopyMapUndo   one Undo of that record
// Each should grow about linearly with the points (the orders sort in n log n).
#include <benchmark/benchmark.h>

#include <IUndo.h>
#include <boardkeep/IMapPt.h>
#include <wireweave/CopyMap.h>
#include <wireweave/IMapTool.h>
#include <wireweave/MapLineTools.h>
#include <wireweave/MapViewTools.h>

#include <memory>

#include "MapBoard.h"
#include "map/MapUndo.h"

namespace {

constexpr int kBlockSide = 100;
constexpr int kChained = 40000;
constexpr int kToolsChain = 20;
constexpr LONG kToolsPitch = 3000;
const POINT kStart = {-20000, -20000};

class CBenchMap : public wwtest::CMapBoard {
public:
  CBenchMap() {
    m_wnd.m_draw->SetMapVisible(TRUE);
    m_wnd.m_draw->SetProbeTypeVisible(MAP_NUMBER_TEST, FALSE, TRUE);
    m_wnd.m_draw->SetProbeTypeVisible(MAP_NUMBER_TEST, TRUE, TRUE);
    m_root->SetNetCount(kBlockSide * kBlockSide + kChained);
    TestPoint(kStart, 0, 0);
    for (int i = 0; i < kBlockSide * kBlockSide; ++i)
      m_block.push_back(TestPoint({(i % kBlockSide) * kToolsPitch, (i / kBlockSide) * kToolsPitch}, i + 1, i));
    IMapPt* pPrevious = nullptr;
    const RECT rcTip = {0, 0, 1000, 500};
    for (int i = 0; i < kChained; ++i) {
      const POINT c = {(i % 200) * kToolsPitch, 400000 + (i / 200) * kToolsPitch};
      IMapPt* pPt = TestPoint(c, i + 1, kBlockSide * kBlockSide + i);
      RECT rc = rcTip;
      ::OffsetRect(&rc, c.x + 1000, c.y + 1000);
      pPt->SetTipRect(&rc);
      if (i % kToolsChain != 0) Line(pPrevious, pPt);
      pPrevious = pPt;
    }
  }
  IOutputWnd* GetOutputWnd() override { return nullptr; }

  std::vector<IMapPt*> m_block;
};

CBenchMap& ToolsBoard() {
  static CBenchMap board;
  return board;
}

class CCopyHarness : public CFunctionE_CopyMap {
public:
  void Take(IFeature* pFeature, ILayer* pLayer) {
    m_features.push_back(CQvRef<IFeature>::Share(pFeature));
    m_featureLayers.Add(pLayer);
  }
};

void BM_ToolPass(benchmark::State& state) {
  IMapManager* pMap = ToolsBoard().Map();
  for (auto _ : state) {
    int64_t nSum = 0;
    for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
      POINT pt;
      nSum += pMap->GetMapPt(i)->GetPosition(&pt)->x;
    }
    benchmark::DoNotOptimize(nSum);
  }
  state.counters["points"] = pMap->GetMapPtCount();
}

// Chains the block from the start nail; the record it made.
IUndo* AddRect(CBenchMap& board) {
  CFunctionE_AddMapLine tool;
  IMapTool::SetMapLineOrientOption(0);
  tool.PointAction(&board, kStart, TRUE);
  const size_t nBefore = board.m_undo.m_records.size();
  tool.RectAction(&board, CRect(-1, -1, kBlockSide * kToolsPitch, kBlockSide * kToolsPitch));
  IMapTool::SetMapLineOrientOption(1);
  return board.m_undo.m_records.size() > nBefore ? board.m_undo.m_records.back().Get() : nullptr;
}

SHOW_HIDE_SETTING WholeRange(BOOL bHide) {
  SHOW_HIDE_SETTING setting;
  setting.nFirst = 0;
  setting.nLast = kChained;
  setting.bHide = bHide;
  setting.bLines = 1;
  setting.bTips = 1;
  return setting;
}

void BM_HideRange(benchmark::State& state) {
  CBenchMap& board = ToolsBoard();
  for (auto _ : state) {
    state.counters["changed"] = CFunctionE_HideMapLine::ApplyToSides(&board, WholeRange(TRUE));
    state.PauseTiming();
    CFunctionE_HideMapLine::ApplyToSides(&board, WholeRange(FALSE));
    state.ResumeTiming();
  }
}

void BM_ShowRange(benchmark::State& state) {
  CBenchMap& board = ToolsBoard();
  for (auto _ : state) {
    state.PauseTiming();
    CFunctionE_HideMapLine::ApplyToSides(&board, WholeRange(TRUE));
    state.ResumeTiming();
    state.counters["changed"] = CFunctionE_HideMapLine::ApplyToSides(&board, WholeRange(FALSE));
  }
}

IUndo* CopyBlock(CBenchMap& board) {
  CCopyHarness tool;
  for (IMapPt* pPt : board.m_block) tool.Take(pPt, board.m_pTop);
  CFunctionE_OffsetFeature::OFFSET_PARA para = {0, -400000, 0, 0, 0, 0, 0};
  const size_t nBefore = board.m_undo.m_records.size();
  tool.CopyMap(&board, para, 2, 0);
  return board.m_undo.m_records.size() > nBefore ? board.m_undo.m_records.back().Get() : nullptr;
}

typedef IUndo* (*ACTION)(CBenchMap&);

// Times the action (bUndo false) or the Undo of its record (bUndo true); the other part and
// the clean-up run outside the timing.
void RunWithUndo(benchmark::State& state, ACTION pfnAction, bool bUndo) {
  CBenchMap& board = ToolsBoard();
  for (auto _ : state) {
    if (bUndo) state.PauseTiming();
    IUndo* pUndo = pfnAction(board);
    auto* pRecord = static_cast<CMapUndo*>(pUndo);
    if (bUndo) state.ResumeTiming();
    if (!bUndo) state.PauseTiming();
    if (pUndo != nullptr) pUndo->Undo(&board);
    if (bUndo) state.PauseTiming();
    state.counters["lines"] = pRecord != nullptr ? pRecord->GetMapLineCount() : 0;
    state.counters["points"] = pRecord != nullptr ? pRecord->GetMapPtCount() : 0;
    board.m_undo.m_records.clear();
    state.ResumeTiming();
  }
}

void BM_AddRect(benchmark::State& state) {
  RunWithUndo(state, AddRect, false);
}
void BM_AddRectUndo(benchmark::State& state) {
  RunWithUndo(state, AddRect, true);
}
void BM_CopyMap(benchmark::State& state) {
  RunWithUndo(state, CopyBlock, false);
}
void BM_CopyMapUndo(benchmark::State& state) {
  RunWithUndo(state, CopyBlock, true);
}

}  // namespace

BENCHMARK(BM_ToolPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddRectUndo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HideRange)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowRange)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyMap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyMapUndo)->Unit(benchmark::kMillisecond)->Iterations(3);
