// Nail renumbering on a generated map of 50 000 test points in chains of 20 on the top side:
//   BM_NumberPass     one pass over the map points reading their numbers
//   BM_NailMapRead    reading a "%NAILMAP" file of 100 000 pairs
//   BM_NailMapApply   checking 100 000 pairs against the 50 000 nails and renumbering them
//                     (numbers put back outside the timing)
//   BM_SpecialNets    200 special nets fixed and the other nails renumbered around them, links
//                     cut and tips placed (undone outside the timing)
// Each should stay within a small multiple of the pass: the lists come from sorted numbers.
#include <benchmark/benchmark.h>

#include <IUndo.h>
#include <boardkeep/IMapPt.h>
#include <wireweave/MapNoMap.h>
#include <wireweave/SpecialNetMapNo.h>

#include <sstream>
#include <string>
#include <vector>

#include "MapBoard.h"

namespace {

constexpr int kNails = 50000;
constexpr int kPairs = 100000;
constexpr int kNumberChain = 20;
constexpr int kSpecial = 200;
constexpr LONG kNumberPitch = 20000;

class CNumberMap : public wwtest::CMapBoard {
public:
  CNumberMap() {
    m_root->SetNetCount(kNails);
    IMapPt* pPrevious = nullptr;
    for (int i = 0; i < kNails; ++i) {
      IMapPt* pPt = TestPoint({(i % 250) * kNumberPitch, (i / 250) * kNumberPitch}, i + 1, i);
      if (i % kNumberChain != 0) Line(pPrevious, pPt);
      pPrevious = pPt;
      m_points.push_back(pPt);
    }
  }
  IOutputWnd* GetOutputWnd() override { return nullptr; }

  std::vector<IMapPt*> m_points;
};

CNumberMap& NumberBoard() {
  static CNumberMap board;
  return board;
}

std::string NailMapText() {
  std::string s = "%NAILMAP\n";
  for (int i = 0; i < kPairs; ++i) s += "F" + std::to_string(i) + " -> F" + std::to_string(kPairs - i) + " ;\n";
  return s;
}

void BM_NumberPass(benchmark::State& state) {
  for (auto _ : state) {
    int64_t nSum = 0;
    for (IMapPt* pPt : NumberBoard().m_points) nSum += pPt->GetNumber();
    benchmark::DoNotOptimize(nSum);
  }
}
BENCHMARK(BM_NumberPass)->Unit(benchmark::kMillisecond);

void BM_NailMapRead(benchmark::State& state) {
  const std::string sText = NailMapText();
  for (auto _ : state) {
    std::istringstream in(sText);
    NAIL_MAP_READ read;
    CFunction_MapNoMap::ReadText(in, "bench.txt", read);
    benchmark::DoNotOptimize(read.oldNumbers.size());
  }
}
BENCHMARK(BM_NailMapRead)->Unit(benchmark::kMillisecond);

void BM_NailMapApply(benchmark::State& state) {
  std::istringstream in(NailMapText());
  NAIL_MAP_READ read;
  CFunction_MapNoMap::ReadText(in, "bench.txt", read);
  const std::vector<IMapPt*>& points = NumberBoard().m_points;
  for (auto _ : state) {
    CFunction_MapNoMap::CheckCorrespondence(points, read.oldNumbers, read.newNumbers, nullptr);
    CFunction_MapNoMap::ApplyRenumbering(points, read.oldNumbers, read.newNumbers, nullptr);
    state.PauseTiming();
    for (size_t i = 0; i < points.size(); ++i) points[i]->SetNumber(static_cast<int>(i) + 1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NailMapApply)->Unit(benchmark::kMillisecond);

void BM_SpecialNets(benchmark::State& state) {
  CArray<int, int> nets;
  CArray<int, int> nails;
  for (int i = 0; i < kSpecial; ++i) {
    nets.Add(i * (kNails / kSpecial) + 7);
    nails.Add(i + 1);
  }
  for (auto _ : state) {
    CFunction_SpecialNetMapNo::AssignSpecialNets(&NumberBoard(), nets, nails, TIDY_STEP_TEXT_PARA());
    state.PauseTiming();
    NumberBoard().m_undo.m_records.back()->Undo(&NumberBoard());
    NumberBoard().m_undo.m_records.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpecialNets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
