// The comparison and check stages of the reference test on generated boards of N parts (10 000,
// 20 000 and 40 000) with 10 pins each (10 N pins), two test points per part (2 N) owning map
// points numbered from 1, one via per part, and an equal reference job on the top test layer: a
// test part per part with its ten feet (the test-point feet numbered after the map points) and a
// test pad per via. Every comparison finds no difference, so each stage walks its whole input.
//   BM_CompareTestPos  positions with nets, nail numbers and the nail-to-nail report
//   BM_CompareParts    components with pins and values
//   BM_CompareVia      vias
//   BM_NailMaskOverlap the open-mask and component-overlap check
//   BM_PlaceCheck      the probe placement check of an assistant hole at every part (the first
//                      blocker found through the checker's grid)
// Each reports its milliseconds per run and the peak resident memory above the board's.
#include <benchmark/benchmark.h>

#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <common/QvRef.h>

#include "BoardsBySize.h"
#include "CountingOutput.h"
#include "refertest/Function_ReferTest.h"
#include "refertest/PlainUnits.h"
#include "refertest/ProbePlaceCheck.h"

namespace {

constexpr int kPins = 10;
constexpr LONG kPitch = 2000;
constexpr LONG kCellX = 30000;
constexpr LONG kCellY = 10000;

class CCompareBenchBoard {
public:
  explicit CCompareBenchBoard(int nParts)
      : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_root->SetNetCount(nParts * kPins);
    m_pTop = dynamic_cast<IIctPhysicLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    m_pTop->GetDCodeManager()->AddCircle(1000, 10, 0);
    m_pTop->AddLogicLayer()->SetPolarity(1);
    m_pTest = dynamic_cast<ITestLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_TEST));
    m_pTest->GetDCodeManager()->AddCircle(1000, 10, 0);
    const int nColumns = 200;
    CString values[PART_TEXT_COUNT];
    values[PART_TEXT_VALUE] = "10K";
    for (int p = 0; p < nParts; ++p) {
      const POINT origin = {(p % nColumns) * kCellX, (p / nColumns) * kCellY};
      CString sName;
      sName.Format("U%d", p + 1);
      IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
      pPart->SetName(sName);
      pPart->SetValues(values, -1);
      ITestPart* pTestPart = m_pTest->CreateTestPart();
      pTestPart->SetNameAndAngle(sName, 0);
      pTestPart->SetValues(values, -1);
      for (int k = 0; k < kPins; ++k) AddPin(pPart, pTestPart, {origin.x + k * kPitch, origin.y}, p * kPins + k, k);
      pPart->CalcRects();
      pTestPart->CalcRect(m_pTest->GetDCodeManager());
      const POINT ptVia = {origin.x, origin.y + kCellY / 2};
      IPad* pVia = m_pTop->GetLogicLayer(0)->AddPad();
      pVia->SetCenterAndDCode(ptVia, 10);
      pVia->SetNet(p * kPins);
      pVia->SetMask(TRUE);
      ITestPad* pRefVia = m_pTest->CreateTestPad();
      pRefVia->SetCenter(ptVia);
      pRefVia->SetDCode(10);
      pRefVia->SetNo(-1);
      pRefVia->SetTestPoint(ptVia);
      pRefVia->SetMask(1);
    }
    PROBE_TYPE_ENTRY assist;
    assist.sName = "AH";
    assist.nSize = 1000;
    assist.nProbeSpacing = 1000;
    assist.nComponentSpacingLow = 500;
    assist.nComponentSpacingHigh = 500;
    m_root->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, 0, &assist);
  }

  IIctGraphicData* Root() const { return m_root.Get(); }
  int TestIndex() const { return m_root->GetLayerList()->IndexOf(m_pTest); }

private:
  // Pins 0 and 5 carry test points, owning map points numbered in order.
  void AddPin(IPart* pPart, ITestPart* pTestPart, POINT pt, int nNet, int k) {
    IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(pt, 10);
    pPad->SetNet(nNet);
    pPad->SetMask(TRUE);
    pPart->AddPin(pPad, k + 1, m_pTop);
    ITestFoot* pFoot = pTestPart->CreateFoot();
    pFoot->SetCenter(pt);
    pFoot->SetDCode(10);
    pFoot->SetFootNo(k + 1);
    pFoot->SetNet(nNet);
    pFoot->SetNo(-1);
    if (k % 5 != 0) return;
    pPad->SetTestPoint(&pt);
    pFoot->SetNo(++m_nNails);
    IMapPt* pMapPt = GetICreateGraphicObj()->CreateMapPt();
    pMapPt->SetOwner(pPad, pt);
    pMapPt->SetNumber(m_nNails);
    m_pTop->GetMapManager()->AddMapPt(pMapPt);
  }

  CQvRef<IIctGraphicData> m_root;
  IIctPhysicLayer* m_pTop = nullptr;
  ITestLayer* m_pTest = nullptr;
  int m_nNails = 0;
};

class CBenchHost : public CRecordingHost {
public:
  explicit CBenchHost(CCompareBenchBoard& board) : m_board(board) { m_pGraphicWnd = &m_view; }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  IGraphicData* GetGraphicData() override { return m_board.Root(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  CCompareBenchBoard& m_board;
  vxbench::CCountingOutput m_output;
  rttest::CPlainUnits m_units;
  CRecordingGraphicWnd m_view;
};

class CBenchStages : public CFunction_ReferTest {
public:
  explicit CBenchStages(CBenchHost& host) {
    LoadEnvionment(nullptr);
    Initialize(&host, host.m_board.TestIndex(), -1);
    m_bCompareTPNet = TRUE;
    m_bCompareNail = TRUE;
    m_bCompareFoot = TRUE;
    m_bCompareBom = TRUE;
  }
  using CFunction_ReferTest::CheckNailMaskOverlap;
  using CFunction_ReferTest::CompareParts;
  using CFunction_ReferTest::CompareTestPos;
  using CFunction_ReferTest::CompareVia;
};

template <class Stage>
void MeasureStage(benchmark::State& state, Stage stage) {
  vxbench::MeasureOnBoard<CCompareBenchBoard>(state, [&](CCompareBenchBoard& board) {
    CBenchHost host(board);
    CBenchStages stages(host);
    stage(stages, host);
    long long nLines = host.m_output.m_nText + host.m_output.m_nNet + host.m_output.m_nPos;
    benchmark::DoNotOptimize(nLines);
  });
}

void BM_CompareTestPos(benchmark::State& state) {
  MeasureStage(state, [](CBenchStages& stages, CBenchHost& host) { stages.CompareTestPos(&host, TRUE); });
}

void BM_CompareParts(benchmark::State& state) {
  MeasureStage(state, [](CBenchStages& stages, CBenchHost& host) { stages.CompareParts(&host); });
}

void BM_CompareVia(benchmark::State& state) {
  MeasureStage(state, [](CBenchStages& stages, CBenchHost& host) { stages.CompareVia(&host); });
}

void BM_NailMaskOverlap(benchmark::State& state) {
  MeasureStage(state, [](CBenchStages& stages, CBenchHost& host) { stages.CheckNailMaskOverlap(&host); });
}

void BM_PlaceCheck(benchmark::State& state) {
  vxbench::MeasureOnBoard<CCompareBenchBoard>(state, [&](CCompareBenchBoard& board) {
    CProbePlaceCheck check(board.Root(), GetICreateGraphicObj(), TRUE, TRUE, 400);
    int nFree = 0;
    for (int p = 0; p < static_cast<int>(state.range(0)); ++p) {
      const POINT pt = {(p % 200) * kCellX + kPitch / 2, (p / 200) * kCellY + kCellY / 2};
      nFree += check.Check(PROBE_KIND_ASSIST, 0, &pt, FALSE, TRUE);
    }
    benchmark::DoNotOptimize(nFree);
  });
}

}  // namespace

BENCHMARK(BM_CompareTestPos)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareParts)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareVia)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NailMaskOverlap)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceCheck)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CCompareBenchBoard>(argc, argv);
}
