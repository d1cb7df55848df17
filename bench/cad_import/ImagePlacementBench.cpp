// The ICT image import placing n parts of ten pins, as the ODB++ reader drives it: two copper
// layers of pads made first (each pad with its net), then every part with its pins.
//   BM_ImagePlacement/<parts>/<kind>   the placement alone; kind 0: every pin on a pad of its
//                                      side with the pad's net, 1: every pin without a pad (the
//                                      import adds one), 2: every other part on the bottom side
//   BM_ImageEnd/<parts>                the end step and the net step after the placement of kind 0
#include <benchmark/benchmark.h>

#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPartManager.h>
#include <datainput/IImageInput.h>

#include <memory>

#include "BoardBenchHost.h"
#include "cadimport/IctImageInputPara.h"

namespace {

constexpr int kPins = 10;

POINT PinAt(int nPart, int nPin) {
  return {nPart % 100 * 6000 + nPin * 500, nPart / 100 * 3000};
}

int NetOf(int nPart, int nPin) {
  return (nPart * kPins + nPin) / 4;
}

bool OnBottom(int nPart, int nKind) {
  return nKind == 2 && nPart % 2 == 1;
}

/// A board with the two copper layers of the parts' pads (none for kind 1).
class CImageJob {
public:
  CImageJob(int nParts, int nKind) : m_para(&m_host, 1, 1), m_nParts(nParts), m_nKind(nKind) {
    for (int nSide : {1, 0}) Copper(nSide);
  }

  void Place() {
    for (int i = 0; i < m_nParts; ++i) {
      CString sPart;
      sPart.Format("U%d", i);
      POINT centre = PinAt(i, 0);
      centre.x += 2250;
      m_para.AddPart(sPart, &centre, 0, OnBottom(i, m_nKind) ? 0 : 1);
      for (int p = 0; p < kPins; ++p) {
        CString sPin;
        sPin.Format("%d", p + 1);
        POINT at = PinAt(i, p);
        m_para.AddPart_Foot(sPin, &at, NetOf(i, p));
      }
    }
  }
  void Finish() {
    m_para.End();
    m_para.TidyFootNoneNets();
  }
  int Parts() { return dynamic_cast<IIctGraphicData*>(m_host.GetGraphicData())->GetPartManager()->GetPartCount(); }

private:
  void Copper(int nTop) {
    IImageInput* pImage = m_para.CreateIImageInput(nullptr);
    pImage->ApertureDefine_Circle(600, 10);
    int nPads = 0;
    for (int i = 0; m_nKind != 1 && i < m_nParts; ++i) {
      if (OnBottom(i, m_nKind) == (nTop != 0)) continue;
      for (int p = 0; p < kPins; ++p) {
        POINT at = PinAt(i, p);
        pImage->AddPad(&at, 10, 1);
        ++nPads;
      }
    }
    CString sName = nTop != 0 ? "Top" : "Bottom";
    CString sPath;
    m_para.CreateLayer(pImage, sName, sPath, 0, 1, "", "");
    int nPad = 0;
    for (int i = 0; m_nKind != 1 && i < m_nParts; ++i) {
      if (OnBottom(i, m_nKind) == (nTop != 0)) continue;
      for (int p = 0; p < kPins; ++p) m_para.SetFeatureNet(m_nLayers, nPad++, NetOf(i, p));
    }
    ++m_nLayers;
  }

  vxbench::CBoardBenchHost m_host;
  CIctImageInputPara m_para;
  int m_nParts;
  int m_nKind;
  int m_nLayers = 0;
};

void BM_ImagePlacement(benchmark::State& state) {
  const int nParts = static_cast<int>(state.range(0));
  const int nKind = static_cast<int>(state.range(1));
  int nPlaced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto job = std::make_unique<CImageJob>(nParts, nKind);
    state.ResumeTiming();
    job->Place();
    state.PauseTiming();
    nPlaced = job->Parts();
    job.reset();
    state.ResumeTiming();
  }
  state.counters["parts"] = nPlaced;
}

void BM_ImageEnd(benchmark::State& state) {
  const int nParts = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto job = std::make_unique<CImageJob>(nParts, 0);
    job->Place();
    state.ResumeTiming();
    job->Finish();
    state.PauseTiming();
    job.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_ImagePlacement)
    ->ArgsProduct({{1000, 5000, 10000, 20000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImageEnd)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
