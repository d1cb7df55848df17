// Foot-pad marking and net statistics on generated boards: N parts of 10 pins each (half on Top,
// half on Bottom; every fifth through-hole with a pad under each pin on the other side, every
// third with a value, every fiftieth a single-pin TEST POINT part), 5 nets per part, a via per
// part and 2 probes per part of two nail types. N is 10 000 (about 100 000 pins, 50 000 nets and
// 20 000 probes), 20 000 and 40 000.
//   BM_Baseline            one pass over every pad of both sides reading its centre and item data
//   BM_ResetSigns          every pad of both sides
//   BM_SignFootPads        mode 0 (signs by value texts) and mode 3 (pin addressing)
//   BM_SignFootPadsBySide  the pads under part bodies, with two listed parts
//   BM_SignSinglePinParts, BM_AssignFootPads, BM_SignThroughHolePads
//   BM_NetInfoCreate       the statistics of the board
//   BM_NetInfoQueries      every query once (the test-pad kinds 0 to 4 of both sides, the foot
//                          pads marked once per side)
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/QvRef.h>
#include <testbench/IIctNetInfo.h>
#include <testbench/ISignFootPad.h>

#include <map>
#include <memory>

#include "BoardsBySize.h"

namespace {

constexpr int kPins = 10;
constexpr int kNetsPerPart = 5;
constexpr LONG kPitch = 2500;
constexpr LONG kCellX = 40000;
constexpr LONG kCellY = 20000;
constexpr int kHole = 1200;

class CBenchBoard {
public:
  explicit CBenchBoard(int nParts) {
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    m_pRoot->SetNetCount(nParts * kNetsPerPart);
    m_pSides[0] = AddSide(LAYER_TYPE_TOP);
    m_pSides[1] = AddSide(LAYER_TYPE_BOTTOM);
    for (int t = 1; t <= 2; ++t) {
      PROBE_TYPE_ENTRY entry;
      entry.nTypeNo = 2 * t;
      m_pRoot->GetProbeDB()->SetProbeType(t - 1, 0, &entry);
    }
    const int nColumns = 200;
    for (int k = 0; k < nParts; ++k) AddPart(k, {(k % nColumns) * kCellX, (k / nColumns) * kCellY});
  }
  ~CBenchBoard() { m_pRoot->Release(); }

  IIctGraphicData* Root() const { return m_pRoot; }

private:
  IIctPhysicLayer* AddSide(int nType) {
    auto* pLayer = static_cast<IIctPhysicLayer*>(m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetLayerType(nType);
    pLayer->GetDCodeManager()->AddCircle(1500, 10, 0);
    pLayer->AddLogicLayer()->SetPolarity(1);
    return pLayer;
  }
  IPad* AddPad(int nSide, POINT pt, int nNet, bool bHole) {
    IPad* pPad = m_pSides[nSide]->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(pt, 10);
    pPad->SetNet(nNet);
    if (bHole) pPad->SetHole(&pt, kHole, kHole);
    return pPad;
  }
  void AddPart(int k, POINT ptCell) {
    const int nSide = k % 2;
    const bool bTestPoint = k % 50 == 7;
    const bool bHoled = bTestPoint || k % 5 == 0;
    IPart* pPart = m_pRoot->GetPartManager()->CreatePart(nullptr);
    CString sName;
    sName.Format("%s%d", bTestPoint ? "TP" : "U", k);
    pPart->SetName(sName);
    pPart->SetPartClass(bTestPoint ? PART_CLASS_TEST_POINT : 1);
    if (k % 3 == 0) {
      CString asTexts[PART_TEXT_COUNT];
      asTexts[PART_TEXT_VALUE] = "10K";
      pPart->SetValues(asTexts, -1);
    }
    const int nPins = bTestPoint ? 1 : kPins;
    for (int j = 0; j < nPins; ++j) {
      const POINT pt = {ptCell.x + j * kPitch, ptCell.y};
      const int nNet = k * kNetsPerPart + j / 2;
      IPad* pPin = AddPad(nSide, pt, nNet, bHoled);
      pPart->AddPin(pPin, j + 1, m_pSides[nSide]);
      if (bHoled) AddPad(1 - nSide, pt, nNet, true);
      if (j < 2) AddProbe(nSide, pPin, j);
    }
    // A via under the body and a free pad beside it.
    AddPad(0, {ptCell.x + kPitch / 2, ptCell.y}, k * kNetsPerPart + 4, true);
    AddPad(nSide, {ptCell.x + kPitch / 2, ptCell.y + kCellY / 2}, k * kNetsPerPart + 4, false);
  }
  void AddProbe(int nSide, IPad* pPad, int nRow) {
    POINT pt{};
    pPad->GetCenter(&pt);
    pPad->SetTestPoint(&pt);
    pPad->SetExtInt(0);
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->AttachTo(pPad);
    pProbe->SetType(nRow);
    pProbe->SetTypeIndex(0);
    m_pSides[nSide]->GetProbeList()->AddProbe(pProbe);
  }

  IIctGraphicData* m_pRoot = nullptr;
  IIctPhysicLayer* m_pSides[2] = {nullptr, nullptr};
};

template <class OPERATION>
void Measure(benchmark::State& state, OPERATION operation) {
  vxbench::MeasureOnBoard<CBenchBoard>(state, operation);
}

CQvRef<ISignFootPad> Marker(CBenchBoard& board) {
  CQvRef<ISignFootPad> marker(CreateISignFootPad());
  marker->Create(board.Root(), GetICreateGraphicObj());
  return marker;
}

void BM_Baseline(benchmark::State& state) {
  Measure(state, [](CBenchBoard& board) {
    ILayerList* pLayers = board.Root()->GetLayerList();
    long long nSum = 0;
    for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
      auto* pSide = static_cast<IPhysicLayer*>(pLayers->GetLayer(pLayers->FindLayerByType(nType)));
      ILogicLayer* pLogic = pSide->GetLogicLayer(0);
      for (int i = 0; i < pLogic->GetPadCount(); ++i) {
        POINT pt{};
        IPad* pPad = pLogic->GetPad(i);
        pPad->GetCenter(&pt);
        nSum += pt.x + pPad->GetItemData();
      }
    }
    benchmark::DoNotOptimize(nSum);
  });
}

void BM_ResetSigns(benchmark::State& state) {
  Measure(state, [](CBenchBoard& board) { Marker(board)->ResetSigns(0); });
}

void BM_SignFootPads(benchmark::State& state) {
  const int nMode = static_cast<int>(state.range(1));
  Measure(state, [nMode](CBenchBoard& board) {
    Marker(board)->SignFootPads(nMode, nullptr, 1, 2, nMode == 3 ? 0x8000 : 0, 100, FALSE, FALSE);
  });
}

void BM_SignFootPadsBySide(benchmark::State& state) {
  Measure(state, [](CBenchBoard& board) {
    CQvRef<ISignFootPad> marker = Marker(board);
    CStringArray aListed;
    aListed.Add("U10");
    aListed.Add("U11");
    marker->SignFootPadsBySide(static_cast<int>(0x80000000), nullptr, 20, nullptr, 0x8000000, &aListed, TRUE);
  });
}

void BM_SignSinglePinParts(benchmark::State& state) {
  Measure(state, [](CBenchBoard& board) { Marker(board)->SignSinglePinParts(0x40000000, TRUE); });
}

void BM_AssignFootPads(benchmark::State& state) {
  Measure(state, [](CBenchBoard& board) { Marker(board)->AssignFootPads(nullptr, 100); });
}

void BM_SignThroughHolePads(benchmark::State& state) {
  Measure(state, [](CBenchBoard& board) {
    CByteArray* pNets = nullptr;
    Marker(board)->SignThroughHolePads(TRUE, TRUE, 0x10000000, 0x10000000, &pNets, FALSE);
  });
}

void BM_NetInfoCreate(benchmark::State& state) {
  Measure(state, [](CBenchBoard& board) {
    CQvRef<IIctNetInfo> info(CreateIIctNetInfo());
    info->Create(board.Root(), GetICreateGraphicObj(), 0, 1, 0);
  });
}

void BM_NetInfoQueries(benchmark::State& state) {
  CQvRef<IIctNetInfo> info(CreateIIctNetInfo());
  info->Create(vxbench::BoardOfSize<CBenchBoard>(static_cast<int>(state.range(0))).Root(), GetICreateGraphicObj(), 0, 1,
               0);
  Measure(state, [&info](CBenchBoard&) {
    CByteArray* pNets = nullptr;
    long long nSum = info->GetInccessNets(&pNets, 1) + info->GetTestedNets(&pNets) + info->GetNeedTestNets(&pNets, 0) +
                     info->GetPadNetCount(&pNets) + info->GetNetsWithNoFoot(&pNets) +
                     info->GetNetWithSingleFoot(&pNets, true, true) + info->GetNetsWithOneFoot(&pNets, 1) +
                     info->GetNetsWithFoots(&pNets) + info->GetNailTypeNetCount(0xFF, &pNets) +
                     info->GetNetsWithSmdFootTest(&pNets);
    for (int bTop = 0; bTop < 2; ++bTop) {
      int bMarkPending = 1;
      for (UINT nKind = 0; nKind <= 4; ++nKind)
        nSum += info->GetTestPads(nullptr, bTop, nKind, 0xFFFFFFFF, &bMarkPending);
    }
    benchmark::DoNotOptimize(nSum);
  });
}

void Sizes(benchmark::internal::Benchmark* pBench) {
  pBench->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Baseline)->Apply(Sizes);
BENCHMARK(BM_ResetSigns)->Apply(Sizes);
BENCHMARK(BM_SignFootPads)->ArgsProduct({{10000, 20000, 40000}, {0, 3}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignFootPadsBySide)->Apply(Sizes);
BENCHMARK(BM_SignSinglePinParts)->Apply(Sizes);
BENCHMARK(BM_AssignFootPads)->Apply(Sizes);
BENCHMARK(BM_SignThroughHolePads)->Apply(Sizes);
BENCHMARK(BM_NetInfoCreate)->Apply(Sizes);
BENCHMARK(BM_NetInfoQueries)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CBenchBoard>(argc, argv);
}
