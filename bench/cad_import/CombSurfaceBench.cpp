// A soldermask or copper surface shaped as a comb of 1000 teeth 10 inches wide, its long edges over
// the whole height, with two 2-pin parts: one at the origin under the first tooth, one at the top,
// 20,000 inches right, beside the last. The same surface at heights of 5,000, 10,000 and 20,000 inches should
// cost the same: its inside is looked for only near the pads.
//   BM_CombImport/<height>/<turned>  the whole CAD import of the FATF design (the round-9 comb at
//                                    20,000 in), finish and mask step included; turned 1: the
//                                    comb's points turned 90 degrees, its long edges across
//   BM_CombLayer/<height>            the net analysis of a copper layer holding the comb and the
//                                    pads, bound over the first part's area at 1 mil per pixel, as
//                                    a check of part of a board binds it: the tiles are the band
// Each reports the peak resident size of its runs (peak_MiB) and the pins the mask opens or the
// nets found.
//
//   build/bin/comb_surface_bench [--benchmark_filter=BM_CombImport/]
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <joinscan/IJoinscan.h>
#include <joinscan/INormalNetAnalyzeInfo.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "BoardBenchHost.h"
#include "ProcessMemory.h"
#include "cadimport/Function_InputPcb.h"
#include "import/FormatDetect.h"
#include "testing/AnsweringPrompts.h"
#include "testing/FileBoardfeed.h"

namespace {

constexpr int kTeeth = 1000;
constexpr long long kToothMil = 10000;  // a tooth's width and a gap's

/// The comb's outline in mil: up one tooth's side, across its top, down the other, across the gap.
std::vector<std::pair<long long, long long>> CombOutline(long long nHeightMil, bool bTurned) {
  std::vector<std::pair<long long, long long>> points;
  for (int k = 0; k < kTeeth; ++k) {
    const long long x0 = 2 * k * kToothMil;
    const long long x1 = x0 + kToothMil;
    for (const auto& p : {std::pair{x0, -1000LL}, std::pair{x0, nHeightMil + 1000}, std::pair{x1, nHeightMil + 1000},
                          std::pair{x1, -1000LL}}) {
      points.push_back(bTurned ? std::pair{p.second, p.first} : p);
    }
  }
  return points;
}

constexpr long long kFarMil = 2 * kTeeth * kToothMil;  // the second part's x

std::string CombFatf(long long nHeightMil, bool bTurned) {
  std::string s =
      ":FABMASTER FATF REV 11.1;\n:UNITS =1/1000 INCH;\n:LAYER_NAMES\n1,TOP,TOP,2,ELECTRICAL;\n"
      "2,BOTTOM,BOTTOM,1,ELECTRICAL;\n3,SM_TOP,TOP,0,MASKING;\n4,SM_BOT,BOTTOM,0,MASKING;\n:EOD\n"
      ":LAYER_SETS\n1,\"top\",(1);\n:EOD\n:PAD_SYMBOLS\n1,P_ROUND,(60);\n:EOD\n:PAD_STACKS\n1,\"smd\",0,N,((1,1));\n"
      ":EOD\n:PACKAGES\n1,TWO,0,0,0,(PINS,(1,\"1\",0,0,T),(2,\"2\",100,0,T)),(1,PAD,(1,(0,0)),2,PAD,(1,(100,0)));\n"
      ":EOD\n:PARTS\n1,U0,,TWO,0,0,0,T;\n2,U1,,TWO," +
      std::to_string(kFarMil) + "," + std::to_string(nHeightMil) + ",0,T;\n:EOD\n:LAYERS\n0,LAYER,(3,(POLYGON,(";
  bool bFirst = true;
  for (const auto& [x, y] : CombOutline(nHeightMil, bTurned)) {
    s += (bFirst ? "(" : ",(") + std::to_string(x) + "," + std::to_string(y) + ")";
    bFirst = false;
  }
  return s + ")));\n:EOD\n:EOF\n";
}

class CCombImport : public CFunction_InputPcb {
public:
  explicit CCombImport(std::string sPath)
      : CFunction_InputPcb(FormatOfLibraryCode(CAD_FORMAT_FAB)), m_sPath(std::move(sPath)) {}

protected:
  IBoardfeed* CreateImport() override { return new CFileBoardfeed(m_sPath, CAD_FORMAT_FAB); }

private:
  std::string m_sPath;
};

class CCombHost : public vxbench::CBoardBenchHost {
public:
  IPartManager* Parts() { return dynamic_cast<IIctGraphicData*>(m_data.Get())->GetPartManager(); }
};

/// The pins the soldermask's openings give an access rectangle.
int OpenPins(IPartManager* pParts) {
  int nOpen = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    for (int k = 0; k < pParts->GetPart(i)->GetPinCount(); ++k) {
      auto* pPad = dynamic_cast<IPad*>(pParts->GetPart(i)->GetPin(k, nullptr));
      RECT rcAccess;
      nOpen += pPad != nullptr && pPad->IsMask() && pPad->GetAccessRect(&rcAccess) ? 1 : 0;
    }
  }
  return nOpen;
}

void BM_CombImport(benchmark::State& state) {
  const long long nHeightMil = state.range(0) * 1000;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("comb-surface-bench-" + std::to_string(state.range(0)) + ".fab");
  std::ofstream(file, std::ios::binary) << CombFatf(nHeightMil, state.range(1) != 0);
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  double fPeak = 0;
  int nOpen = 0;
  for (auto _ : state) {
    vxbench::ResetPeak();
    CCombHost host;
    CCombImport command(file.string());
    command.RunImport(&host);
    if (host.Parts()->GetPartCount() != 2) {
      state.SkipWithError("the design was not imported");
      break;
    }
    nOpen = OpenPins(host.Parts());
    fPeak = std::max(fPeak, vxbench::PeakMiB());
  }
  vx::SetPromptService(pBefore);
  std::filesystem::remove(file);
  state.counters["peak_MiB"] = fPeak;
  state.counters["pins_open"] = nOpen;
}

constexpr long kLayerPrecision = 100;  // 1 mil per pixel, at 100 units per mil

void BM_CombLayer(benchmark::State& state) {
  const long long nHeight = state.range(0) * 1000 * 100;
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CQvRef<IPhysicLayer> layer(pFactory->CreatePhysicLayer());
  ILogicLayer* pLogic = layer->AddLogicLayer();
  pLogic->SetPolarity(1);
  const int nPad = layer->GetDCodeManager()->AddCircle(6000, -1, 0);
  const auto nFar = static_cast<LONG>(kFarMil * 100);
  for (const POINT& c : {POINT{0, 0}, POINT{10000, 0}, POINT{nFar, static_cast<LONG>(nHeight)},
                         POINT{nFar + 10000, static_cast<LONG>(nHeight)}}) {
    pLogic->AddPad()->SetCenterAndDCode(c, nPad);
  }
  std::vector<POINT> outline;
  for (const auto& [x, y] : CombOutline(nHeight / 100, false))
    outline.push_back(POINT{static_cast<LONG>(x * 100), static_cast<LONG>(y * 100)});
  pLogic->AddSurface()->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
  // Two inches square about the first part.
  const RECT rcArea = {-100000, -100000, 100000, 100000};
  const CQvRef<IJoinscan> scan(CreateIJoinscan());
  double fPeak = 0;
  int nNets = 0;
  for (auto _ : state) {
    vxbench::ResetPeak();
    const CQvRef<INormalNetAnalyzeInfo> info(CreateINormalNetAnalyzeInfo());
    if (!info || !info->Create(pFactory, layer.Get(), &rcArea, kLayerPrecision, 0, nullptr) ||
        !scan->Analyze(info.Get())) {
      state.SkipWithError("the analysis did not run");
      return;
    }
    nNets = info->GetNetCount();
    fPeak = std::max(fPeak, vxbench::PeakMiB());
  }
  state.counters["peak_MiB"] = fPeak;
  state.counters["nets"] = nNets;
}

BENCHMARK(BM_CombImport)
    ->ArgsProduct({{5000, 10000, 20000}, {0, 1}})
    ->ArgNames({"height_in", "turned"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CombLayer)
    ->ArgsProduct({{5000, 10000, 20000}})
    ->ArgNames({"height_in"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
