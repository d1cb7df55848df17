// "CreatePanelResult" on a panel of N entries (1, 4, 16: up to a 4 x 4 panel) of one 250,000-pad
// layer, so 4,000,000 result pads at the top:
//   BM_CreatePanelResult  the result layer made, filled from every entry and appended: time and
//                         the peak resident memory it adds
//   BM_PlainCopy          CPhysicLayerEditor::CopyFeatureToPhysicLayer of the same N placed
//                         layers into one new layer, the floor the command stands on
// Both should grow linearly in N.
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <strakel/Function_CreatePanelResult.h>
#include <strakel/PhysicLayerEditor.h>

#include <memory>

#include "ProcessMemory.h"

namespace {

constexpr int kPads = 250000;
constexpr LONG kPitch = 2000;
constexpr int kColumns = 500;
constexpr LONG kBoard = kPitch * kColumns + 10000;

class CBenchHost : public CRecordingHost {
public:
  IGraphicData* GetGraphicData() override { return m_data.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return m_pFactory; }
  ICreateGraphicObj* m_pFactory = GetICreateGraphicObj();
  CQvRef<IGraphicData> m_data{m_pFactory->CreateGraphicData()};
  IGraphicData* m_pData = m_data.Get();
  CRecordingGraphicWnd m_wnd;
};

IPhysicLayer* MakeBoardLayer(ICreateGraphicObj* pFactory) {
  IPhysicLayer* pLayer = pFactory->CreatePhysicLayer();
  pLayer->SetName("TOP");
  pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  for (int i = 0; i < kPads; ++i)
    pLogic->AddPad()->SetCenterAndDCode(POINT{(i % kColumns) * kPitch, (i / kColumns) * kPitch}, 10);
  return pLayer;
}

/// A board whose work layer is a panel of nEntries copies of the 250,000-pad layer, four to a row.
struct BOARD {
  explicit BOARD(int nEntries) {
    host.m_pGraphicWnd = &host.m_wnd;
    const CQvRef<IPhysicLayer> source(MakeBoardLayer(host.m_pFactory));
    ILayerList* pList = host.m_pData->GetLayerList();
    pPanel = static_cast<IPanelLayer*>(pList->CreateLayer(LAYER_KIND_PANEL));
    for (int i = 0; i < nEntries; ++i) {
      IPanel* pEntry = host.m_pFactory->CreatePanel();
      const POINT at = {(i % 4) * kBoard, (i / 4) * kBoard};
      pEntry->Create("board", &at, 0, nullptr);
      IPhysicLayer* pCopy = host.m_pFactory->CreatePhysicLayer();
      pCopy->CopyFrom(source.Get());
      pEntry->AddLayer(pCopy);
      pPanel->AddPanel(pEntry);
    }
    pList->SetCurrentLayer(pList->IndexOf(pPanel));
    rows.names.Add("TOP");
    rows.kinds.Add(LAYER_KIND_GRAPHIC);
    rows.checked.Add(1);
    rows.around.Add(nullptr);
  }
  CBenchHost host;
  IPanelLayer* pPanel = nullptr;
  PANEL_RESULT_ROWS rows;
};

void BM_CreatePanelResult(benchmark::State& state) {
  BOARD board(static_cast<int>(state.range(0)));
  ILayerList* pList = board.host.m_pData->GetLayerList();
  CFunction_CreatePanelResult command;
  double fExtra = 0;
  for (auto _ : state) {
    vxbench::ResetPeak();
    const double fBefore = vxbench::PeakMiB();
    command.CreateResultLayers(&board.host, board.pPanel, board.rows);
    fExtra = vxbench::PeakMiB() - fBefore;
    state.PauseTiming();
    pList->RemoveLayer(pList->GetLayerCount() - 1);
    state.ResumeTiming();
  }
  state.counters["result pads"] = static_cast<double>(state.range(0)) * kPads;
  state.counters["extra MiB"] = fExtra;
}
BENCHMARK(BM_CreatePanelResult)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PlainCopy(benchmark::State& state) {
  BOARD board(static_cast<int>(state.range(0)));
  double fExtra = 0;
  for (auto _ : state) {
    vxbench::ResetPeak();
    const double fBefore = vxbench::PeakMiB();
    CQvRef<IPhysicLayer> result(board.host.m_pFactory->CreatePhysicLayer());
    CPhysicLayerEditor editor(result.Get(), nullptr);
    for (int i = 0; i < board.pPanel->GetPanelCount(); ++i)
      editor.CopyFeatureToPhysicLayer(static_cast<IPhysicLayer*>(board.pPanel->GetPanel(i)->GetLayer(0)));
    fExtra = vxbench::PeakMiB() - fBefore;
    state.PauseTiming();
    result.Reset();
    state.ResumeTiming();
  }
  state.counters["result pads"] = static_cast<double>(state.range(0)) * kPads;
  state.counters["extra MiB"] = fExtra;
}
BENCHMARK(BM_PlainCopy)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
