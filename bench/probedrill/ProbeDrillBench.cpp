// "CreateDrlFromProbe" on 20 000 probes per side (a tenth of them in backup), 1 000 assistant
// pins of a three-hole pattern, three plates per side and a panel of four units, one mirrored:
//   BM_ConvertPlates    state.range(0) plates per side; counters "per plate" and "peak MiB"
//   BM_AddHolesDirectly one pass adding one plate's number of holes to a drill layer by size
// Merging is per hole and the tool of a size is looked up once per layer, so a plate costs near
// its hole count: compare "per plate" with the direct pass.
#include <benchmark/benchmark.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <common/QvRef.h>
#include <nailsmith/CreateDrlFromProbe.h>
#include <strakel/DrlLayerEditor.h>

#include <memory>

#include "ProbeEditBoard.h"
#include "ProcessMemory.h"

namespace {

constexpr int kProbes = 20000;
constexpr int kPins = 1000;
constexpr int kUnits = 4;

CProbeToolList Sizes(int nSize, int nPlates) {
  CProbeToolList tools;
  for (int i = 0; i < nPlates; ++i) tools.Add({0, nSize + 100 * i});
  return tools;
}

class CDrillBoard : public nstest::CNailBoard {
public:
  explicit CDrillBoard(int nPlates) {
    for (bool bTop : {true, false}) {
      IFixtureSetting* pSetting = Root()->GetFixtureSetting(bTop ? TRUE : FALSE);
      for (int i = 0; i < nPlates; ++i) {
        auto* pItem = new FIXTURE_ITEM;
        pItem->sText1.Format("Plate%d", i);
        pItem->sText2.Format("P%d", i);
        pSetting->AddItem(pItem);
      }
    }
    PROBE_TYPE_ENTRY smd = nstest::Type("smd", 3000, 1000);
    smd.topTools.Copy(Sizes(3000, nPlates));
    smd.bottomTools.Copy(Sizes(3000, nPlates));
    SetType(PROBE_KIND_SMD, 0, smd);
    PROBE_TYPE_ENTRY dip = nstest::Type("dip", 4000, 1000);
    dip.topTools.Copy(Sizes(4000, nPlates));
    dip.bottomTools.Copy(Sizes(4000, nPlates));
    SetType(PROBE_KIND_HOLE, 0, dip);
    SetType(PROBE_KIND_ASSIST, 0, Pattern(nPlates));
    for (bool bTop : {true, false}) {
      for (int k = 0; k < kProbes; ++k) {
        IProbe* pProbe = AddProbe(bTop, k % 3 == 0 ? PROBE_KIND_HOLE : PROBE_KIND_SMD, 0,
                                  {(k % 200) * 5000, (k / 200) * 5000}, k % 2 == 0);
        if (k % 10 == 0) pProbe->SetBak(1);
      }
      for (int k = 0; k < kPins / 2; ++k) {
        IProbe* pPin = AddProbe(bTop, PROBE_KIND_ASSIST, 0, {(k % 50) * 20000 + 2500, (k / 50) * 20000 + 2500});
        pPin->SetAngle(static_cast<float>(k % 4) * 90.0f);
      }
    }
    for (int i = 0; i < kUnits; ++i) AddUnit(1200000 * (i + 1), 0, i == kUnits - 1);
  }

private:
  static PROBE_TYPE_ENTRY Pattern(int nPlates) {
    PROBE_TYPE_ENTRY entry = nstest::Type("bar", 6000, 1000);
    entry.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
    IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
    DRL_TOOL tool;
    tool.nSize = 100;
    pLayer->SetTool(1, tool);
    for (const POINT& pt : {POINT{-2000, 0}, POINT{2000, 0}, POINT{0, 2000}}) pLayer->AddDrlHole()->Set(pt, 1);
    entry.pSpecialHole->pDrlLayer.Reset(pLayer);
    entry.pSpecialHole->rcExtent = RECT{-2500, -500, 2500, 2500};
    PROBE_SPECIAL_ITEM item;
    item.nNumber = 1;
    item.topTools.Copy(Sizes(2000, nPlates));
    item.bottomTools.Copy(Sizes(2000, nPlates));
    entry.pSpecialHole->items.Add(item);
    return entry;
  }
};

void BM_ConvertPlates(benchmark::State& state) {
  const int nPlates = static_cast<int>(state.range(0));
  int nLayers = 0;
  double fPeak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pBoard = std::make_unique<CDrillBoard>(nPlates);
    nstest::CEditHost host(*pBoard);
    CFunction_CreateDrlFromProbe module;
    module.m_bBakTestToOther = TRUE;
    module.m_bCreateAround = FALSE;
    CArray<int, int> plates;
    for (int i = 0; i < nPlates; ++i) plates.Add(i);
    module.CheckProbeTools(&host);
    vxbench::ResetPeak();
    state.ResumeTiming();
    nLayers = module.ConvertSides(&host, plates, plates);
    state.PauseTiming();
    fPeak = vxbench::PeakMiB();
    pBoard.reset();
    state.ResumeTiming();
  }
  state.counters["layers"] = nLayers;
  state.counters["per plate"] =
      benchmark::Counter(2.0 * nPlates, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["peak MiB"] = fPeak;
}
BENCHMARK(BM_ConvertPlates)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(2);

// The holes one plate gets: every probe once, the in-unit half once per unit, three per pin.
void BM_AddHolesDirectly(benchmark::State& state) {
  const int nHoles = kProbes + kProbes / 2 * kUnits + 3 * kPins / 2;
  for (auto _ : state) {
    const CQvRef<IDrlLayer> pLayer(GetICreateGraphicObj()->CreateDrlLayer());
    CDrlLayerEditor editor(pLayer.Get());
    for (int k = 0; k < nHoles; ++k) {
      POINT pt = {(k % 1000) * 5000, (k / 1000) * 5000};
      editor.AddDrlHole(&pt, k % 3 == 0 ? 4000 : 3000);
    }
    benchmark::DoNotOptimize(pLayer->GetFeatureCount());
  }
  state.counters["holes"] = nHoles;
}
BENCHMARK(BM_AddHolesDirectly)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
