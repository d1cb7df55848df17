// The D-code pane and the D-code and drill editing steps on large boards. The pane rebuilds its
// list and removes unused D-codes of a graphic layer of N pads on 2,000 D-codes; the change
// D-code and change drill size steps move 100,000 features with their undo record, then undo and
// redo it; renumbering 500 tools moves every one of N holes. Each is set beside a plain loop
// that reads every feature's number once, the floor any of them can reach.
#include <IFunctionModuleInfo.h>
#include <IUndo.h>
#include <apertory/IDCodeManager.h>
#include <base/PromptService.h>
#include <benchmark/benchmark.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/DCodeManagerBar.h>
#include <stagehand/SystemManager.h>
#include <strakel/DrlLayerEditor.h>
#include <strakel/FunctionE_ChangeDrlSize.h>
#include <strakel/UndoEditStep.h>
#include <ui/WinApp.h>
#include <ui/Wnd.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kDCodes = 2000;
constexpr int kChanged = 100'000;
constexpr int kTools = 500;

// Answers every question with its first button (Yes, OK).
class CYesService : public vx::IPromptService {
public:
  int ShowMessage(const vx::MessagePrompt& prompt) override { return (prompt.nType & 0xF) == MB_YESNO ? IDYES : IDOK; }
  vx::FileAnswer ShowFileDialog(const vx::FilePrompt&) override { return {}; }
  vx::FolderAnswer BrowseForFolder(const vx::FolderPrompt&) override { return {}; }
  vx::ColorAnswer ChooseColor(const vx::ColorPrompt&) override { return {}; }
  UINT TrackPopupMenu(const vx::MenuPrompt&) override { return 0; }
  INT_PTR DoModal(const vx::DialogPrompt&) override { return IDCANCEL; }
};

// A board of one graphic layer with nPads pads over 2,000 round D-codes (and as many unused
// ones above them), and one drill layer with nPads holes over 500 tools.
class CBenchBoard {
public:
  explicit CBenchBoard(int nPads) {
    m_pLayer = static_cast<IPhysicLayer*>(Layers()->CreateLayer(LAYER_KIND_GRAPHIC));
    for (int d = 10; d < 10 + 2 * kDCodes; ++d) m_pLayer->GetDCodeManager()->AddCircle(100 + d, d, 0);
    m_pLogic = m_pLayer->AddLogicLayer();
    m_pLogic->SetPolarity(1);
    for (int i = 0; i < nPads; ++i)
      m_pLogic->AddPad()->SetCenterAndDCode(POINT{i % 1000 * 100, i / 1000 * 100}, 10 + i % kDCodes);
    m_pDrill = static_cast<IDrlLayer*>(Layers()->CreateLayer(LAYER_KIND_DRILL));
    for (int t = 1; t <= kTools; ++t) {
      DRL_TOOL tool;
      tool.nSize = 1000 + 10 * (kTools - t);
      tool.crColor = 0;
      m_pDrill->SetTool(t, tool);
    }
    for (int i = 0; i < nPads; ++i) m_pDrill->AddDrlHole()->Set(POINT{i % 1000 * 100, i / 1000 * 100}, 1 + i % kTools);
    Layers()->SetCurrentLayer(0);
  }
  ILayerList* Layers() { return m_manager.GetGraphicData()->GetLayerList(); }

  CSystemManager m_manager{GetICreateGraphicObj()};
  IPhysicLayer* m_pLayer;
  ILogicLayer* m_pLogic;
  IDrlLayer* m_pDrill;
};

// The floor: every pad's D-code read once.
void BM_PlainLoopPads(benchmark::State& state) {
  CBenchBoard board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    long long nSum = 0;
    for (int i = 0; i < board.m_pLogic->GetPadCount(); ++i) nSum += board.m_pLogic->GetPad(i)->GetDCode();
    benchmark::DoNotOptimize(nSum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor of the drill steps: every hole's tool read once.
void BM_PlainLoopHoles(benchmark::State& state) {
  CBenchBoard board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    long long nSum = 0;
    for (int i = 0; i < board.m_pDrill->GetFeatureCount(); ++i) nSum += board.m_pDrill->GetFeature(i)->GetTool();
    benchmark::DoNotOptimize(nSum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct CPaneHost {
  explicit CPaneHost(CBenchBoard& board) {
    m_frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600), nullptr, 0);
    board.m_manager.SetDCodeManagerWnd(&m_pane);
    m_pane.SetFunctionModuleInfo(&board.m_manager);
    m_pane.Create("D-code", &m_frame, CRect(0, 0, 400, 600), TRUE, 5002, WS_CHILD | WS_VISIBLE);
  }
  ~CPaneHost() {
    m_pane.DestroyWindow();
    m_frame.DestroyWindow();
  }
  CWnd m_frame;
  CDCodeManagerBar m_pane;
};

void BM_PaneUpdate(benchmark::State& state) {
  CBenchBoard board(static_cast<int>(state.range(0)));
  CPaneHost host(board);
  host.m_pane.SetFocusLayer(board.m_pLayer);
  for (auto _ : state) host.m_pane.Update();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PaneRemoveUnused(benchmark::State& state) {
  CBenchBoard board(static_cast<int>(state.range(0)));
  CPaneHost host(board);
  host.m_pane.SetFocusLayer(board.m_pLayer);
  CYesService yes;
  vx::IPromptService* pOld = vx::SetPromptService(&yes);
  IDCodeManager* pFull = GetICreateGraphicObj()->CreateDCodeManager();
  pFull->CopyFrom(board.m_pLayer->GetDCodeManager(), -1, TRUE, 0);
  for (auto _ : state) {
    host.m_pane.OnRemoveUnuseDt();
    state.PauseTiming();
    board.m_pLayer->GetDCodeManager()->CopyFrom(pFull, -1, TRUE, 0);
    state.ResumeTiming();
  }
  pFull->Release();
  vx::SetPromptService(pOld);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Change D-code of 100,000 pads with the step's record, then undo and redo it.
void BM_ChangeDCodeUndoRedo(benchmark::State& state) {
  CBenchBoard board(static_cast<int>(state.range(0)));
  int nNew = 11;
  for (auto _ : state) {
    auto* pUndo = new CUndoEditStep("change D-code");
    for (int i = 0; i < kChanged; ++i) {
      IPad* pPad = board.m_pLogic->GetPad(i);
      const int nOld = pPad->GetDCode();
      pPad->SetDCode(nNew);
      pUndo->PushValue(pPad, CUndoEditStep::VALUE_DCODE, nOld, nNew);
    }
    pUndo->Undo(nullptr);
    pUndo->Redo(nullptr);
    pUndo->Release();
    nNew = nNew == 11 ? 12 : 11;
  }
  state.SetItemsProcessed(state.iterations() * kChanged);
}

// Inflating the drill size of 100,000 holes (tools found or added, table kept before and after),
// then undo and redo.
void BM_ChangeDrlSizeUndoRedo(benchmark::State& state) {
  CBenchBoard board(static_cast<int>(state.range(0)));
  CPtrArray features;
  for (int i = 0; i < kChanged; ++i) features.Add(board.m_pDrill->GetFeature(i));
  for (auto _ : state) {
    auto* pUndo = new CUndoEditStep("Change drill size");
    pUndo->KeepTableBefore(board.m_pDrill, GetICreateGraphicObj());
    CRect rect;
    CFunctionE_ChangeDrlSize::InflateDrlSizes(board.m_pDrill, features, 25, rect, pUndo);
    pUndo->KeepTableAfter();
    pUndo->Undo(nullptr);
    pUndo->Redo(nullptr);
    pUndo->Undo(nullptr);
    pUndo->Release();
  }
  state.SetItemsProcessed(state.iterations() * kChanged);
}

// Renumbering 500 tools in reverse order, every hole following.
void BM_SortTools(benchmark::State& state) {
  CBenchBoard board(static_cast<int>(state.range(0)));
  CDWordArray map;
  map.SetSize(kTools + 1);
  for (int t = 1; t <= kTools; ++t) map[t] = static_cast<DWORD>(kTools + 1 - t);
  CDrlLayerEditor editor(board.m_pDrill);
  for (auto _ : state) editor.SortTool(map);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_PlainLoopPads)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneUpdate)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneRemoveUnused)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeDCodeUndoRedo)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopHoles)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeDrlSizeUndoRedo)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTools)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
