// The ICT layer commands' board work at scale, through the host services of a system manager
// without a view: a graphic layer of 100·n pads carrying n components (two pins each), 2n probes
// and a map of 2n points, and a test layer of n test parts. Each turn or mirror runs with its
// undo (the inverse turn, or the same mirror again). The data model's own layer turn on the same
// layer is the floor the ICT passes are measured against; all should grow linearly with n. The
// step-unit order sorts n unit centres and should stay near n log n.
#include <benchmark/benchmark.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <common/QvRef.h>
#include <stagehand/SystemManager.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UnitOrderByXY.h>

#include <random>
#include <vector>

#include "command/IctLayerTurn.h"

namespace {

constexpr LONG kPitch = 5000;

struct Board {
  explicit Board(int n) {
    ICreateGraphicObj* pFactory = manager.GetCreateGraphicObj();
    ILayerList* pList = manager.GetGraphicData()->GetLayerList();
    pGraphic = static_cast<IIctPhysicLayer*>(pList->CreateLayer(LAYER_KIND_GRAPHIC));
    pGraphic->SetLayerType(LAYER_TYPE_TOP);
    CPhysicLayerEditor editor(pGraphic, pFactory);
    const int nSide = 1000;
    for (int i = 0; i < 100 * n; ++i) {
      POINT pt = {(i % nSide) * kPitch, (i / nSide) * kPitch};
      editor.AddPad_Circle(&pt, 1000);
    }
    auto* pData = dynamic_cast<IIctGraphicData*>(manager.GetGraphicData());
    for (int i = 0; i < n; ++i) {
      IPart* pPart = pData->GetPartManager()->CreatePart(nullptr);
      for (LONG dx : {0, kPitch}) {
        POINT pt = {(i % nSide) * kPitch + dx, (i / nSide) * kPitch + kPitch / 2};
        pPart->AddPin(editor.AddPad_Circle(&pt, 800), 0, pGraphic);
      }
      pPart->CalcRects();
    }
    for (int i = 0; i < 2 * n; ++i) {
      const POINT pt = {(i % nSide) * kPitch + kPitch / 3, (i / nSide) * kPitch};
      pGraphic->GetProbeList()->CreateProbe(2, 0, pt);
      IMapPt* pMapPt = pFactory->CreateMapPt();
      pMapPt->SetPosition(pt);
      const RECT tip = {pt.x, pt.y, pt.x + 2000, pt.y + 1000};
      pMapPt->SetTipRect(&tip);
      pGraphic->GetMapManager()->AddMapPt(pMapPt);
    }
    pTest = static_cast<ITestLayer*>(pList->CreateLayer(LAYER_KIND_TEST));
    for (int i = 0; i < n; ++i) {
      ITestPart* pPart = pTest->CreateTestPart();
      pPart->CreateFoot()->SetCenter(POINT{(i % nSide) * kPitch, (i / nSide) * kPitch});
      pPart->CalcRect(pTest->GetDCodeManager());
    }
  }

  CSystemManager manager{GetICreateGraphicObj()};
  IIctPhysicLayer* pGraphic = nullptr;
  ITestLayer* pTest = nullptr;
};

// One board per size, made on first use and kept for the life of the process.
Board& BoardOf(int n) {
  static std::vector<std::pair<int, Board*>> boards;
  for (auto& [nSize, pBoard] : boards) {
    if (nSize == n) return *pBoard;
  }
  boards.emplace_back(n, new Board(n));
  return *boards.back().second;
}

void BM_DataModelTurnOnly(benchmark::State& state) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  CQvRef<IGraphicEdit> pEdit(board.manager.GetCreateGraphicObj()->CreateGraphicEdit());
  const POINT c = {0, 0};
  for (auto _ : state) {
    pEdit->RotateLayer(board.pGraphic, 90, &c);
    pEdit->RotateLayer(board.pGraphic, 270, &c);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The ICT turn of a quarter and its undo on the layer the board hands out.
void TurnAndBack(benchmark::State& state, ILayer* (*layerOf)(Board&)) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  ILayer* pLayer = layerOf(board);
  CFunction_IctRotateLayer turn(90);
  CPoint c(0, 0);
  for (auto _ : state) {
    turn.SetAngle(90);
    turn.RotateLayer(&board.manager, pLayer, c);
    turn.SetAngle(270);
    turn.RotateLayer(&board.manager, pLayer, c);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IctTurnWithUndo(benchmark::State& state) {
  TurnAndBack(state, [](Board& board) -> ILayer* { return board.pGraphic; });
}

void BM_IctTestLayerTurnWithUndo(benchmark::State& state) {
  TurnAndBack(state, [](Board& board) -> ILayer* { return board.pTest; });
}

void BM_IctMirrorWithUndo(benchmark::State& state) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  CFunction_IctMirrorLayer mirror(1);
  CPoint c(0, 0);
  for (auto _ : state) {
    mirror.MirrorLayer(&board.manager, board.pGraphic, c);
    mirror.MirrorLayer(&board.manager, board.pGraphic, c);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnitOrderByXY(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 100000000);
  std::vector<CFunction_UnitOrderByXY::ITEM> items(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) items[static_cast<size_t>(i)] = {coordinate(random), coordinate(random), i};
  for (auto _ : state) {
    std::vector<CFunction_UnitOrderByXY::ITEM> work = items;
    CFunction_UnitOrderByXY::DoSortUnit(work.data(), n, 0, 0, true, CFunction_UnitOrderByXY::TOLERANCE);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_DataModelTurnOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IctTurnWithUndo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IctMirrorWithUndo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IctTestLayerTurnWithUndo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitOrderByXY)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
