// The find command's searches and the character scan on generated boards.
//   BM_FindParts/<method>, BM_FindNets/<method>, BM_FindProbes/<mode>: every search method on a
//       board of N parts of 10 SMD pins on Top (N / 10 of them through-hole), 2 N nets, a nail
//       under the first and sixth pin of every part (2 N nails, a probe on each), class, value
//       and outline by part number; N = 5 000, 10 000 and 20 000.
//   BM_ScanLayer: the layer scan of the first font for every letter and digit, on a layer of K
//       stroked characters (a-z, A-Z, 0-9 in turn, four angles in turn) and K = 5 000, 10 000 and
//       20 000 (and 250 for a quick run); the layer is rebuilt outside the timing for each run.
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <common/QvRef.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>

#include <string>
#include <vector>

#include "BoardsBySize.h"
#include "CountingOutput.h"
#include "find/FindSearch.h"
#include "scan/ScanChar.h"

namespace {

// A generated board of ten-pin parts, built entirely in the constructor. Nets, classes, values and
// nail numbers all follow from the part index i and pin index p, so the matches for the criteria
// in the benchmarks can be worked out by hand. Changing a formula here changes what those searches
// find.
class CFindBenchBoard {
public:
  explicit CFindBenchBoard(int nParts)
      : m_pRoot(static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_pRoot->SetNetCount(2 * nParts);
    // Names every seventh net. Net 700 is one of them (7 * 100), and both the part and the net
    // criteria look for "N700".
    for (int n = 0; n < 2 * nParts; n += 7) m_pRoot->SetNetName(n, ("N" + std::to_string(n)).c_str());
    m_pTop = static_cast<IIctPhysicLayer*>(m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    m_pTop->GetDCodeManager()->AddCircle(6000, 10, 0);
    m_pTop->GetDCodeManager()->AddRect(6000, 4000, 0.0f, 11, 0);
    ILogicLayer* pLogic = m_pTop->AddLogicLayer();
    pLogic->SetPolarity(1);
    m_pRoot->GetLayerList()->SetCurrentLayer(0);
    int nNail = 1;
    for (int i = 0; i < nParts; ++i) {
      IPart* pPart = m_pRoot->GetPartManager()->CreatePart(nullptr);
      pPart->SetName(("U" + std::to_string(i)).c_str());
      // Class 31 falls on parts 31, 71, 111 and so on, 125 of 5000 parts; outline 3 falls on 100
      // of them.
      pPart->SetPartClass(i % 40);
      pPart->SetDecal(i % 50);
      CString asValues[PART_TEXT_COUNT];
      asValues[PART_TEXT_VALUE] = (std::to_string(i % 100) + "K").c_str();
      pPart->SetValues(asValues, 1);
      for (int p = 0; p < 10; ++p) {
        // Parts stand 200 to a row. Part 450 is in column 50 of row 2, so its first pin is at x =
        // 1000000, y = 60000. The ten pins span 13500, less than the 20000 between parts.
        const POINT pt = {20000 * (i % 200) + 1500 * p, 30000 * (i / 200)};
        IPad* pPad = pLogic->AddPad();
        // Even p takes code 10, the circle, and odd p code 11, the rectangle. Both codes must have
        // been added to the layer above.
        pPad->SetCenterAndDCode(pt, 10 + p % 2);
        // Part i covers nets 2i to 2i + 9, so neighbours overlap and each net joins five parts.
        // Net 700 is on parts 346 to 350. The modulo wraps the last parts back to the first nets.
        pPad->SetNet((2 * i + p) % (2 * nParts));
        if (i % 10 == 0) pPad->SetHole(&pt, 3000, 3000);
        // Nails are numbered in order of creation, so part i has nails 2i + 1 and 2i + 2. Nail 999
        // is therefore under the first pin of part 499, on net 998.
        if (p == 0 || p == 5) {
          pPad->SetTestPoint(&pt);
          IProbe* pProbe = m_pTop->GetProbeList()->CreateProbe(0, 0, pt);
          pProbe->AttachTo(pPad);
          IMapPt* pNail = GetICreateGraphicObj()->CreateMapPt();
          pNail->SetOwner(pPad, pt);
          pNail->SetTargetObject(pProbe);
          pNail->SetNumber(nNail++);
          m_pTop->GetMapManager()->AddMapPt(pNail);
        }
        pPart->AddPin(pPad, p + 1, m_pTop);
      }
    }
  }
  CFindBenchBoard(const CFindBenchBoard&) = delete;
  CFindBenchBoard& operator=(const CFindBenchBoard&) = delete;

  CQvRef<IIctGraphicData> m_pRoot;
  // Points at a layer created through m_pRoot's layer list and is not released here; use it only
  // while m_pRoot is held.
  IIctPhysicLayer* m_pTop;
};

void BM_FindParts(benchmark::State& state) {
  FIND_PART_CRITERIA c;
  // The second argument picks the method. The other criteria are filled in for all methods at
  // once, so one function serves all eight.
  c.nMethod = static_cast<int>(state.range(1));
  c.sName = "U1*, U5.*, U77.3";
  c.sBom = "7K 12000";
  c.nDCode = 11;
  c.nClass = 31;
  c.nOutline = 3;
  c.sNet = "N700";
  c.nPinFrom = 10;
  c.nPinTo = 10;
  c.nNail = 999;
  vxbench::CCountingOutput output;
  vxbench::MeasureOnBoard<CFindBenchBoard>(state, [&](CFindBenchBoard& board) {
    benchmark::DoNotOptimize(CFindSearch(board.m_pRoot.Get(), &output, nullptr).FindParts(c));
  });
  // The output object counts across all passes, so the total is divided by the iterations to give
  // the lines of one search.
  state.counters["lines"] =
      static_cast<double>(output.m_nText + output.m_nNet) / static_cast<double>(state.iterations());
}

void BM_FindNets(benchmark::State& state) {
  FIND_NET_CRITERIA c;
  c.nMethod = static_cast<int>(state.range(1));
  c.sNet = "N700";
  c.nNail = 999;
  // On this board each net lies on five parts and has exactly one nail: even nets where p is 0,
  // odd nets where p is 5.
  c.nPartFrom = 5;
  c.nPartTo = 6;
  c.nTpFrom = 1;
  c.nTpTo = 1;
  vxbench::CCountingOutput output;
  vxbench::MeasureOnBoard<CFindBenchBoard>(state, [&](CFindBenchBoard& board) {
    benchmark::DoNotOptimize(CFindSearch(board.m_pRoot.Get(), &output, nullptr).FindNets(c));
  });
}

void BM_FindProbes(benchmark::State& state) {
  FIND_PROBE_CRITERIA c;
  c.nMode = static_cast<int>(state.range(1));
  // The smallest board has 10000 nails, so all five numbers exist at every size.
  c.sNails = "1, 2, 500, 999, 4000";
  c.nObject = FIND_PROBE_CRITERIA::OBJECT_PAD;
  c.bKind = TRUE;
  c.bDCode = TRUE;
  c.nDCode = 10;
  vxbench::CCountingOutput output;
  vxbench::MeasureOnBoard<CFindBenchBoard>(state, [&](CFindBenchBoard& board) {
    benchmark::DoNotOptimize(CFindSearch(board.m_pRoot.Get(), &output, nullptr).FindProbes(c));
  });
}

// Methods are numbered from 0, and all of them run on one board size before the next. Eight
// methods on three sizes make 24 runs.
void FindArgs(benchmark::internal::Benchmark* b, int nMethods) {
  for (int nParts : {5000, 10000, 20000})
    for (int m = 0; m < nMethods; ++m) b->Args({nParts, m});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FindParts)->Apply([](benchmark::internal::Benchmark* b) { FindArgs(b, 8); });
BENCHMARK(BM_FindNets)->Apply([](benchmark::internal::Benchmark* b) { FindArgs(b, 4); });
BENCHMARK(BM_FindProbes)->Apply([](benchmark::internal::Benchmark* b) { FindArgs(b, 2); });

class CScanHost : public CRecordingHost {
public:
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
};

/// A layer of stroked characters of font 0.
void BuildStrokes(IIctGraphicData* pRoot, IPhysicLayer* pLayer, int nCharacters) {
  // Clears the strokes of an earlier call; without this, repeated passes would pile characters
  // onto the same layer.
  pLayer->RemoveAllLogicLayers();
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  const std::string chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const CQvRef<IText> text(GetICreateGraphicObj()->CreateText());
  text->SetPropContext(pLayer, pRoot);
  std::vector<POINT> points;
  for (int i = 0; i < nCharacters; ++i) {
    const POINT at = {80000 * (i % 250), 80000 * (i / 250)};
    // The angle moves on after each full set of 62 characters. Character 130 is a "g" (130 % 62 =
    // 6) at 180 degrees (130 / 62 = 2).
    text->Set(CString(chars[static_cast<size_t>(i) % chars.size()]), &at, 50000, 1000, 90 * ((i / 62) % 4), 0, 0, 0, 0);
    TEXT_ATTR attr;
    text->GetAttr(&attr);
    int nCount = 0;
    // The first call, without a buffer, only asks for the point count; the second fills the array
    // sized from it.
    text->GetStrokes(&attr, nullptr, &nCount);
    points.resize(static_cast<size_t>(nCount));
    text->GetStrokes(&attr, points.data(), &nCount);
    for (size_t k = 1; k < points.size(); ++k) {
      // An unset x separates strokes, so a line is drawn only between two set neighbours. The
      // points A, B, unset, C, D give the lines AB and CD, not BC.
      if (points[k].x == BOARD_UNSET || points[k - 1].x == BOARD_UNSET) continue;
      pLogic->AddLine()->Set(points[k - 1], points[k], 10);
    }
  }
}

struct SCAN_BOARD {
  explicit SCAN_BOARD(int) : pRoot(static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    pRoot->GetVectorFont()->Load();
    pLayer = static_cast<IPhysicLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
  }
  SCAN_BOARD(const SCAN_BOARD&) = delete;
  SCAN_BOARD& operator=(const SCAN_BOARD&) = delete;
  CQvRef<IIctGraphicData> pRoot;
  IPhysicLayer* pLayer;
};

void BM_ScanLayer(benchmark::State& state) {
  SCAN_BOARD board(0);
  const int nCharacters = static_cast<int>(state.range(0));
  IVectorFont* pFonts = board.pRoot->GetVectorFont();
  // Must come before the match is set up, which divides by the base height of font 0.
  if (pFonts->GetFontCount() == 0) {
    state.SkipWithError("no stroke fonts");
    return;
  }
  // The size 50000 is the one BuildStrokes draws with, so the scales fit the strokes on the layer.
  const SCAN_FONT_MATCH match = {0, 50000, 50000.0 / pFonts->GetBaseHeight(0), 50000.0 / pFonts->GetBaseHeight(0)};
  CScanHost host;
  int nTexts = 0;
  double fExtra = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    BuildStrokes(board.pRoot.Get(), board.pLayer, nCharacters);
    // The order matters: the memory is read and the peak reset after the layer is rebuilt, so the
    // difference shows what the scan adds and not what building took.
    const double fBefore = static_cast<double>(vxbench::StatusKb("VmRSS")) / 1024.0;
    vxbench::ResetPeak();
    state.ResumeTiming();
    nTexts = CFunctionE_ScanChar::ScanLayer(&host, board.pLayer, pFonts, match);
    state.PauseTiming();
    // Read with the clock stopped. The largest growth of all passes is kept, and the start at 0
    // keeps it from going negative.
    fExtra = std::max(fExtra, vxbench::PeakMiB() - fBefore);
    state.ResumeTiming();
  }
  state.counters["texts"] = nTexts;
  state.counters["extra MiB"] = fExtra;
}
BENCHMARK(BM_ScanLayer)->Arg(250)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The font search with every stroke of a layer of 20 000 characters selected (about 100 000
// lines): bounded however large the selection.
void BM_FindFontsLargeSelection(benchmark::State& state) {
  SCAN_BOARD board(0);
  IVectorFont* pFonts = board.pRoot->GetVectorFont();
  if (pFonts->GetFontCount() == 0) {
    state.SkipWithError("no stroke fonts");
    return;
  }
  BuildStrokes(board.pRoot.Get(), board.pLayer, 20000);
  CPtrArray strokes;
  ILogicLayer* pLogic = board.pLayer->GetLogicLayer(0);
  // The array borrows the layer's own line objects, so the layer must stay unchanged while the
  // search runs.
  for (int i = 0; i < pLogic->GetLineCount(); ++i) strokes.Add(pLogic->GetLine(i));
  size_t nMatches = 0;
  for (auto _ : state)
    nMatches =
        CFunctionE_ScanChar::FindFonts(pFonts, 'B', strokes, GetICreateGraphicObj(), board.pLayer->GetDCodeManager())
            .size();
  state.counters["lines"] = static_cast<double>(strokes.GetSize());
  state.counters["fonts"] = static_cast<double>(nMatches);
}
BENCHMARK(BM_FindFontsLargeSelection)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Replaces BENCHMARK_MAIN so that the shared runner gets the same board type the find benchmarks
// measure on.
int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CFindBenchBoard>(argc, argv);
}
