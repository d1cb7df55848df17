// The move tools' board work on n pads of one graphic layer, through the host services of a
// system manager without a view: the offset tool's move (a plain offset, and a quarter turn with
// a mirror) followed by its undo and redo, a free turn with its undo and redo, the copy of every
// pad to another layer with its undo, and the shift of a whole layer. Each should grow linearly
// with n; the plain loop that offsets n points is the floor.
#include <IUndo.h>
#include <IUndoWnd.h>
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvUnknown.h>
#include <stagehand/SystemManager.h>
#include <strakel/FunctionE_LayerContraposition.h>
#include <strakel/FunctionE_OffsetFeature.h>
#include <strakel/FunctionE_RotateFeature.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoEditStep.h>
#include <strakel/UndoModifyFeature.h>

#include <vector>

namespace {

// Keeps the last record handed over.
class CLastUndo : public IQvUnknownImpl<IUndoWnd> {
public:
  ~CLastUndo() override { Drop(); }
  // Takes over the caller's reference without adding one, and releases the record held before, so
  // at most one record is alive here.
  void Add(IUndo* p) override {
    Drop();
    m_pLast = p;
  }
  void ResetContent() override { Drop(); }
  void FillWndContent(CListBox*, BOOL) override {}
  void SetWndSelCount(int) override {}
  void OnEditUndo() override {}
  void OnUpdateEditUndo(CCmdUI*) override {}
  void OnEditRedo() override {}
  void OnUpdateEditRedo(CCmdUI*) override {}
  // Clearing the pointer makes repeated calls harmless, which matters because Add, ResetContent,
  // the destructor and the benchmark itself all come through here.
  void Drop() {
    if (m_pLast) m_pLast->Release();
    m_pLast = nullptr;
  }

  IUndo* m_pLast = nullptr;
};

// The offset tool with a pick-up made directly, as a right click over a selection makes it.
class COffsetBench : public CFunctionE_OffsetFeature {
public:
  // The two arrays run in parallel: layers[i] is the layer of features[i]. Features are appended
  // while the layers are replaced, so the lists match only if no features are held on entry. The
  // benchmark loop therefore calls ResetOffset before it holds again.
  void Hold(CPtrArray& features, CPtrArray& layers) {
    for (INT_PTR i = 0; i < features.GetSize(); ++i)
      m_features.push_back(CQvRef<IFeature>::Share(static_cast<IFeature*>(features[i])));
    m_featureLayers.Copy(layers);
  }
};

struct Board {
  explicit Board(int n) {
    // The undo window is set before any tool runs, so that the record of a move can reach pUndo.
    manager.SetUndoWnd(pUndo);
    pSource = AddLayer();
    pTarget = AddLayer();
    ILogicLayer* pLogic = CPhysicLayerEditor::GetPositiveLogicLayer(pSource);
    for (int i = 0; i < n; ++i) {
      IPad* pPad = pLogic->AddPad();
      // Rows of 1000 pads, 2000 units apart: pad 1500 lies at (1000000, 2000). Code 10 is the one
      // AddLayer registers in the layer's table.
      pPad->SetCenterAndDCode(POINT{(i % 1000) * 2000, (i / 1000) * 2000}, 10);
      features.Add(pPad);
      // The same layer is added once per pad, because the tools take one layer entry for each
      // feature.
      layers.Add(pSource);
    }
  }
  ~Board() {
    // The manager is a member and outlives this body, so it must let go of the window before the
    // window is released.
    manager.SetUndoWnd(nullptr);
    pUndo->Release();
  }
  IPhysicLayer* AddLayer() {
    auto* pLayer =
        static_cast<IPhysicLayer*>(manager.GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    // Both layers get the same code 10, so pads copied from the source use a code the target also
    // has.
    pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
    pLayer->AddLogicLayer()->SetPolarity(1);
    return pLayer;
  }

  // Declared first, the manager is built before the constructor body uses it and destroyed after
  // the other members. The arrays hold plain pointers and own nothing.
  CSystemManager manager{GetICreateGraphicObj()};
  CLastUndo* pUndo = new CLastUndo;
  IPhysicLayer* pSource;
  IPhysicLayer* pTarget;
  CPtrArray features;
  CPtrArray layers;
};

void OffsetWithUndoRedo(benchmark::State& state, int nAngle, int bMirror) {
  Board board(static_cast<int>(state.range(0)));
  // The tool is reference counted, so it is made with new and ended with Release.
  auto* pTool = new COffsetBench;
  for (auto _ : state) {
    pTool->Hold(board.features, board.layers);
    CFunctionE_OffsetFeature::OFFSET_PARA para = {500, -300, nAngle, bMirror, 0, 1000000, 1000000};
    pTool->DoOffset(&board.manager, para);
    pTool->ResetOffset();
    // The pointer is used without a check, so DoOffset must have handed a record to the window.
    // Redo comes last, which leaves the pads moved; the next iteration starts from there.
    board.pUndo->m_pLast->Undo(&board.manager);
    board.pUndo->m_pLast->Redo(&board.manager);
  }
  // The last record is released while the manager and its pads still exist.
  board.pUndo->Drop();
  pTool->Release();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Offset(benchmark::State& state) {
  OffsetWithUndoRedo(state, 0, 0);
}

void BM_OffsetQuarterTurnMirror(benchmark::State& state) {
  OffsetWithUndoRedo(state, 90, 1);
}

void BM_RotateFree(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  auto* pTool = new CFunctionE_RotateFeature;
  for (auto _ : state) {
    // The record is made and released here, not passed through the undo window. Every pad is
    // pushed before the turn, because the record must see the state that Undo brings back.
    auto* pRecord = new CUndoModifyFeature("Rotate feature");
    for (INT_PTR i = 0; i < board.features.GetSize(); ++i)
      pRecord->PushFeature(static_cast<IFeature*>(board.features[i]));
    CRect dirty;
    // 33.3 degrees is not a multiple of 90, so this is not the quarter-turn case measured above.
    pTool->DoRotateFeatures(board.manager.GetCreateGraphicObj(), board.features, board.layers, dirty, 33.3f,
                            POINT{1000000, 1000000});
    pRecord->Undo(&board.manager);
    pRecord->Redo(&board.manager);
    pRecord->Release();
  }
  pTool->Release();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CopyToOtherLayer(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* pStep = new CUndoEditStep("Copy to other layer");
    // The order matters: the two table calls bracket the copy, so that the step knows the target's
    // table on both sides of it.
    pStep->KeepTableBefore(board.pTarget, board.manager.GetCreateGraphicObj());
    CPhysicLayerEditor editor(board.pTarget, board.manager.GetCreateGraphicObj());
    editor.CopyFeatureToPhysicLayer(board.features, board.pSource, pStep);
    pStep->KeepTableAfter();
    pStep->Undo(&board.manager);
    pStep->Release();
    state.PauseTiming();
    // Purging after the undo keeps the target from growing from one iteration to the next. The
    // step is released first, so it no longer refers to the copies, and the clean-up is not timed.
    board.pTarget->PurgeDeleted();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ContrapositionLayer(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  auto* pTool = new CFunctionE_LayerContraposition;
  CPoint offset(700, -400);
  for (auto _ : state) {
    pTool->MoveLayer(&board.manager, board.pSource, offset);
    // Reversing the offset moves the layer back and forth between two places, (700, -400) and then
    // (-700, 400), so coordinates stay bounded however many iterations run.
    offset = CPoint(-offset.x, -offset.y);
  }
  pTool->Release();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainOffsetLoop(benchmark::State& state) {
  std::vector<POINT> points(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < points.size(); ++i)
    points[i] = POINT{static_cast<LONG>(i % 1000), static_cast<LONG>(i / 1000)};
  for (auto _ : state) {
    for (POINT& pt : points) {
      pt.x += 500;
      pt.y -= 300;
    }
    // Nothing else reads the points, so this keeps the compiler from dropping the loop.
    benchmark::DoNotOptimize(points.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_Offset)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetQuarterTurnMirror)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateFree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyToOtherLayer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The layer shift and the plain loop start at 100000, the one size that all six benchmarks share
// and can be compared at.
BENCHMARK(BM_ContrapositionLayer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOffsetLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
