// The package recognition engine and the placement search at the sizes automatic package
// setting and the study tools meet:
//   BM_AutoSetPackage  a generated board of N parts (SOT23, SOIC, QFP and BGA cycling, 2 to 2 500
//                      pins, each at one of the eight angles, every other one mirrored): every
//                      part tried as automatic package setting tries it (SOT23, SOIC, QFP, then
//                      BGA from 16 pins, each at 0, 45, ..., 315, stopping at the first match);
//                      reports the pins and the time per pin
//   BM_FindPlacements  a stored package of n x n balls placed over its balls turned by 90 degrees
//                      (n = 25, 50, 100: 625, 2 500 and 10 000 balls)
//   BM_AssignPins / BM_AssignPinsPairwise
//                      the pin assignment of one fitting turn through the grid index and in the
//                      plain pairwise form, over the same sizes
//   BM_LibraryScan     a library of 2 000 stored packages (4 to 200 pins) scanned against a
//                      selection of 100 pads
#include <PairwiseAssign.h>
#include <benchmark/benchmark.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <apertory/IDCodeManager.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PackageTemplateMatcher.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "BoardsBySize.h"

namespace {

using CPoints = std::vector<POINT>;

constexpr LONG kCell = 800000;
constexpr int kColumns = 100;

CPoints RowsOf(int nPerRow, LONG nPitch, LONG nSpan) {
  CPoints points;
  for (int i = 0; i < nPerRow; ++i) points.push_back({i * nPitch, 0});
  for (int i = nPerRow - 1; i >= 0; --i) points.push_back({i * nPitch, nSpan});
  return points;
}

CPoints Quad(int nPerSide, LONG nPitch) {
  const LONG nHalf = (nPerSide - 1) * nPitch / 2;
  const LONG nBody = nHalf + 3 * nPitch;
  CPoints points;
  for (int i = 0; i < nPerSide; ++i) {
    points.push_back({-nHalf + i * nPitch, -nBody});
    points.push_back({nBody, -nHalf + i * nPitch});
    points.push_back({nHalf - i * nPitch, nBody});
    points.push_back({-nBody, nHalf - i * nPitch});
  }
  return points;
}

CPoints Grid(int n, LONG nPitch) {
  CPoints points;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) points.push_back({c * nPitch, r * nPitch});
  return points;
}

// The own-frame pads of part k: SOT23 (2 or 3), SOIC (8-48), QFP (32-208), BGA (16-256, and a
// 50 x 50 grid every 25th BGA).
CPoints PartPads(int k) {
  const int nVariant = k / 4;
  switch (k % 4) {
    case 0: return nVariant % 2 == 0 ? RowsOf(1, 5000, 0) : CPoints{{0, 0}, {9500, 0}, {4750, 8000}};
    case 1: return RowsOf(4 + 4 * (nVariant % 6), 5000, 24000);
    case 2: return Quad(8 + 9 * (nVariant % 6), 2000);
    default: return nVariant % 25 == 0 ? Grid(50, 3937) : Grid(4 + 2 * (nVariant % 7), 3937);
  }
}

class CBenchBoard {
public:
  explicit CBenchBoard(int nParts) : m_layer(GetICreateGraphicObj()->CreatePhysicLayer()) {
    m_layer->AddLogicLayer();
    const int nDCode = m_layer->GetDCodeManager()->AddCircle(1500, -1, 0);
    for (int k = 0; k < nParts; ++k) {
      const double f = (k % 8) * 45 * IMath::DEG_TO_RAD;
      const POINT c = {(k % kColumns) * kCell, (k / kColumns) * kCell};
      auto& pads = m_parts.emplace_back();
      for (const POINT& pt : PartPads(k)) {
        const LONG x = static_cast<LONG>(std::lround(pt.x * std::cos(f) - pt.y * std::sin(f)));
        const LONG y = static_cast<LONG>(std::lround(pt.x * std::sin(f) + pt.y * std::cos(f)));
        IPad* pPad = m_layer->GetLogicLayer(0)->AddPad();
        pPad->SetCenterAndDCode({c.x + (k % 2 == 1 ? -x : x), c.y + y}, nDCode);
        pads.Add(pPad);
      }
      m_nPins += pads.GetSize();
    }
  }
  std::vector<CPtrArray>& Parts() { return m_parts; }
  INT_PTR Pins() const { return m_nPins; }

private:
  CQvRef<IPhysicLayer> m_layer;
  std::vector<CPtrArray> m_parts;
  INT_PTR m_nPins = 0;
};

// What automatic package setting does with one part; TRUE when some type matched.
BOOL SetPackage(const PackagePatternMatcher& matcher, CPtrArray* pPads, BOOL bMirrored) {
  CArray<int, int> numbers;
  CStringArray names;
  for (const int nType : {PACKAGE_SOT23, PACKAGE_SOIC, PACKAGE_QFP, PACKAGE_BGA}) {
    if (nType == PACKAGE_BGA && pPads->GetSize() < 16) continue;
    for (int nAngle = 0; nAngle < 360; nAngle += 45) {
      if (matcher.Match(pPads, &numbers, &names, nAngle, nType, nullptr, 0, 0, TRUE, TRUE, 0, bMirrored)) return TRUE;
    }
  }
  return FALSE;
}

void BM_AutoSetPackage(benchmark::State& state) {
  vxbench::MeasureOnBoard<CBenchBoard>(state, [&](CBenchBoard& board) {
    const PackagePatternMatcher matcher(500);
    int nMatched = 0;
    for (size_t k = 0; k < board.Parts().size(); ++k) nMatched += SetPackage(matcher, &board.Parts()[k], k % 2 == 1);
    state.counters["matched"] = nMatched;
  });
  const double fPins = static_cast<double>(vxbench::BoardOfSize<CBenchBoard>(static_cast<int>(state.range(0))).Pins());
  state.counters["pins"] = fPins;
  state.counters["s/pin"] =
      benchmark::Counter(fPins, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A package stored from n x n balls, and the balls turned by 90 degrees elsewhere on the board.
struct CGridPlacement {
  explicit CGridPlacement(int n) : layer(GetICreateGraphicObj()->CreatePhysicLayer()) {
    layer->AddLogicLayer();
    const int nDCode = layer->GetDCodeManager()->AddCircle(500, -1, 0);
    CQvRef<IPart> part(GetICreateGraphicObj()->CreatePart());
    for (const POINT& pt : Grid(n, 3937)) {
      IPad* pPad = layer->GetLogicLayer(0)->AddPad();
      pPad->SetCenterAndDCode({pt.x, pt.y}, nDCode);
      part->AddPin(pPad, 1, layer.Get());
      IPad* pTurned = layer->GetLogicLayer(0)->AddPad();
      pTurned->SetCenterAndDCode({5000000 - pt.y, 7000000 + pt.x}, nDCode);
      pads.Add(pTurned);
      layers.Add(layer.Get());
      candidates.push_back({5000000 - pt.y, 7000000 + pt.x});
      pattern.push_back({-pt.y, pt.x});
    }
    part->CalcRects();
    package = CQvRef<IPackage>(GetICreateGraphicObj()->CreatePackage());
    package->CreateFromPart(part.Get());
  }
  CQvRef<IPhysicLayer> layer;
  CQvRef<IPackage> package{nullptr};
  CPtrArray pads;
  CPtrArray layers;
  CPoints candidates;
  CPoints pattern;
};

std::map<int, std::unique_ptr<CGridPlacement>>& Grids() {
  static std::map<int, std::unique_ptr<CGridPlacement>> grids;
  return grids;
}

CGridPlacement& GridOf(int n) {
  auto& p = Grids()[n];
  if (!p) p = std::make_unique<CGridPlacement>(n);
  return *p;
}

void BM_FindPlacements(benchmark::State& state) {
  CGridPlacement& grid = GridOf(static_cast<int>(state.range(0)));
  PackageTemplateMatcher placer;
  placer.Init(&grid.pads, &grid.layers, GetICreateGraphicObj());
  for (auto _ : state) {
    CPtrArray placements;
    benchmark::DoNotOptimize(placer.FindPlacements(grid.package.Get(), &placements));
    state.counters["placements"] = static_cast<double>(placements.GetSize());
    PackageTemplateMatcher::FreePlacements(&placements);
  }
  state.counters["pins"] = static_cast<double>(grid.pads.GetSize());
}

template <class ASSIGN>
void AssignOneTurn(benchmark::State& state, ASSIGN assign) {
  CGridPlacement& grid = GridOf(static_cast<int>(state.range(0)));
  const POINT shift = {5000000, 7000000};
  CArray<int, int> map;
  for (auto _ : state) benchmark::DoNotOptimize(assign(grid.candidates, grid.pattern, shift, 200, &map));
  state.counters["pins"] = static_cast<double>(grid.pattern.size());
}

void BM_AssignPins(benchmark::State& state) {
  AssignOneTurn(state, PackageTemplateMatcher::AssignPins);
}

void BM_AssignPinsPairwise(benchmark::State& state) {
  AssignOneTurn(state, decaltest::AssignPinsPairwise);
}

// 2 000 packages of 4 to 200 pins: two-row and four-side patterns; the 100-pin ones are tried.
struct CLibrary {
  CLibrary() : root(GetICreateGraphicObj()->CreateGraphicData()), layer(GetICreateGraphicObj()->CreatePhysicLayer()) {
    layer->AddLogicLayer();
    const int nDCode = layer->GetDCodeManager()->AddCircle(500, -1, 0);
    IPackageLib* pLib = dynamic_cast<IIctGraphicData*>(root.Get())->GetPackageLib();
    for (int k = 0; k < 2000; ++k) {
      const int nPins = 4 + 4 * (k % 50);
      const CPoints pins = k % 2 == 0 ? RowsOf(nPins / 2, 5000, 30000) : Quad(nPins / 4, 2000);
      CQvRef<IPart> part(GetICreateGraphicObj()->CreatePart());
      for (const POINT& pt : pins) {
        IPad* pPad = layer->GetLogicLayer(0)->AddPad();
        pPad->SetCenterAndDCode(pt, nDCode);
        part->AddPin(pPad, 1, layer.Get());
      }
      part->CalcRects();
      IPackage* pPackage = GetICreateGraphicObj()->CreatePackage();
      pPackage->CreateFromPart(part.Get());
      pLib->AddPackage(pPackage);
    }
    for (const POINT& pt : RowsOf(50, 5000, 30000)) {
      IPad* pPad = layer->GetLogicLayer(0)->AddPad();
      pPad->SetCenterAndDCode({pt.x + 900000, pt.y + 400000}, nDCode);
      selection.Add(pPad);
      layers.Add(layer.Get());
    }
  }
  CQvRef<IGraphicData> root;
  CQvRef<IPhysicLayer> layer;
  CPtrArray selection;
  CPtrArray layers;
};

std::unique_ptr<CLibrary>& Library() {
  static std::unique_ptr<CLibrary> library;
  return library;
}

void BM_LibraryScan(benchmark::State& state) {
  if (!Library()) Library() = std::make_unique<CLibrary>();
  CLibrary& library = *Library();
  IPackageLib* pLib = dynamic_cast<IIctGraphicData*>(library.root.Get())->GetPackageLib();
  PackageTemplateMatcher placer;
  placer.Init(&library.selection, &library.layers, GetICreateGraphicObj());
  for (auto _ : state) {
    CPtrArray packages;
    CPtrArray lists;
    state.counters["offered"] = placer.ScanPackageLib(pLib, &packages, &lists);
    PackageTemplateMatcher::FreePlacementLists(&lists);
  }
  state.counters["packages"] = pLib->GetPackageCount();
}

BENCHMARK(BM_AutoSetPackage)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FindPlacements)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssignPins)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssignPinsPairwise)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryScan)->Unit(benchmark::kMillisecond);

}  // namespace

// The boards, grids and library go before the platform's statics do.
int main(int argc, char** argv) {
  const int nResult = vxbench::RunBoardBenchmarks<CBenchBoard>(argc, argv);
  Grids().clear();
  Library().reset();
  return nResult;
}
