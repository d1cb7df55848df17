// Component names taken from a text layer on a board of N components and N texts (N = 10 000,
// 20 000, 40 000): two-pad components in rows, each text at its component's centre, every tenth
// text off the components. Each benchmark builds its board before it is timed.
//   BM_ReferPartNames/<N>  the whole naming: candidates, texts, the grid and the names set
//   BM_GridFind/<N>        the texts' points looked up in the grid over the rectangles
//   BM_PlainFind/<N>       the same points, every one walking every rectangle
#include <benchmark/benchmark.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <decalwork/NameCommands.h>

#include <string>
#include <vector>

#include "PlainNameReference.h"

namespace {

constexpr LONG kPitch = 5000;

class CBoard {
public:
  explicit CBoard(int nParts) : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_pTop = Layer(LAYER_TYPE_TOP);
    m_pNames = Layer(LAYER_TYPE_SILKSCREEN_TOP);
    const int nColumns = 200;
    for (int i = 0; i < nParts; ++i) {
      const POINT c = {(i % nColumns) * kPitch, (i / nColumns) * kPitch};
      IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
      for (int k = 0; k < 2; ++k) {
        IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
        pPad->SetCenterAndDCode({c.x + (k == 0 ? -1500 : 1500), c.y}, 10);
        pPart->AddPin(pPad, k + 1, m_pTop);
      }
      pPart->CalcRects();
      RECT rect;
      pPart->GetRect(&rect, nullptr);
      m_rects.push_back(rect);
      const POINT at = i % 10 == 9 ? POINT{c.x + kPitch / 2, c.y + kPitch / 2} : c;
      IText* pText = m_pNames->GetLogicLayer(0)->AddText();
      RECT box = {at.x - 400, at.y - 200, at.x + 400, at.y + 200};
      pText->FitToRect(("R" + std::to_string(i)).c_str(), &box, 0, 0, FALSE);
      pText->GetRectByDCode(&box, nullptr);
      m_points.push_back(CNameReferenceIndex::Centre(box));
    }
  }

  IPhysicLayer* Layer(int nType) {
    auto* pLayer = static_cast<IPhysicLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetLayerType(nType);
    pLayer->AddLogicLayer()->SetPolarity(1);
    pLayer->GetDCodeManager()->AddCircle(600, -1, 0);
    return pLayer;
  }

  CQvRef<IIctGraphicData> m_root;
  IPhysicLayer* m_pTop = nullptr;
  IPhysicLayer* m_pNames = nullptr;
  std::vector<RECT> m_rects;
  std::vector<POINT> m_points;
};

void BM_ReferPartNames(benchmark::State& state) {
  CBoard board(static_cast<int>(state.range(0)));
  int nNamed = 0;
  for (auto _ : state) {
    nNamed = ReferPartNames(board.m_root->GetPartManager(), board.m_pTop, board.m_pNames, nullptr, nullptr).nNamed;
  }
  state.counters["named"] = nNamed;
}

void BM_GridFind(benchmark::State& state) {
  CBoard board(static_cast<int>(state.range(0)));
  int nFound = 0;
  for (auto _ : state) {
    CNameReferenceIndex index(board.m_rects);
    nFound = 0;
    for (const POINT& pt : board.m_points) {
      const int i = index.Find(pt);
      if (i < 0) continue;
      index.MarkUsed(i);
      ++nFound;
    }
  }
  state.counters["found"] = nFound;
}

void BM_PlainFind(benchmark::State& state) {
  CBoard board(static_cast<int>(state.range(0)));
  int nFound = 0;
  for (auto _ : state) {
    std::vector<char> used(board.m_rects.size(), 0);
    nFound = 0;
    for (const POINT& pt : board.m_points) {
      const int i = decaltest::FindNamedPlain(board.m_rects, used, pt);
      if (i < 0) continue;
      used[static_cast<size_t>(i)] = 1;
      ++nFound;
    }
  }
  state.counters["found"] = nFound;
}

}  // namespace

BENCHMARK(BM_ReferPartNames)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFind)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFind)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
