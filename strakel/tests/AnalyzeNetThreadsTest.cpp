// The net analysis on several threads against the one-thread analysis: every feature's net,
// every hole's net and the net count come out the same on 1, 2 and 8 threads, on corpus boards
// and on random boards of pads, tracks, arcs, surfaces, an erasing logic layer and a plane, all
// cut into many small tiles; the pixels painted and the nets found on fixed random boards stay
// the ones recorded; a board in two far parts gets the nets of every tile drawn from the tiles
// of its parts alone, and from those the shapes across the gap cross; and a stop on many
// threads leaves the board as it was.
#include <boardkeep/IArc.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <joinscan/IJoinscan.h>
#include <strakel/Function_AnalyzeNet.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>

#include "CorpusImport.h"
#include "LayerTyping.h"
#include "NetBoard.h"
#include "NetTestHost.h"

using nettest::CNetBoard;
using vx::test::Prompts;

namespace {

// The command with small tiles, run stage by stage on a chosen number of threads.
class CSmallTileAnalyzeNet : public CFunction_AnalyzeNet {
public:
  CSmallTileAnalyzeNet() { m_nMaxTileSize = 300; }
  void DrawLayerOnDIB(int nLayer, int nRow, int nColumn) override {
    ++m_nDrawn;
    CFunction_AnalyzeNet::DrawLayerOnDIB(nLayer, nRow, nColumn);
  }
  int GetTileFill(int nLayer, int nRow, int nColumn) override {
    return m_bDrawAll ? kTileDrawn : CFunction_AnalyzeNet::GetTileFill(nLayer, nRow, nColumn);
  }
  BOOL Analyse(IFunctionModuleInfo* pInfo, long nPrecision, int nThreads) {
    if (!Initialize(pInfo, nPrecision)) return FALSE;
    const CQvRef<IJoinscan> scan(CreateIJoinscan());
    const BOOL bDone = scan->AnalyzeOnThreads(this, this, nThreads);
    if (bDone) CommitNets();
    m_nTiles = m_nRowCount * m_nColCount;
    ResetContent();
    return bDone;
  }
  /// Folds every pixel of every tile of every layer, as painted for the analysis, into nHash.
  uint64_t HashTiles(IFunctionModuleInfo* pInfo, long nPrecision, uint64_t nHash) {
    if (!Initialize(pInfo, nPrecision)) return 0;
    for (int l = 0; l < GetLayerCount(); ++l) {
      for (int r = 0; r < m_nRowCount; ++r) {
        for (int c = 0; c < m_nColCount; ++c) {
          DrawLayerOnDIB(l, r, c);
          LONG* pBits = nullptr;
          int nWidth = 0;
          int nHeight = 0;
          GetDIBInfo(&pBits, &nWidth, &nHeight);
          for (size_t i = 0; i < static_cast<size_t>(nWidth) * nHeight; ++i) nHash = Fold(nHash, pBits[i]);
        }
      }
    }
    ResetContent();
    return nHash;
  }
  static uint64_t Fold(uint64_t nHash, LONG v) { return (nHash ^ static_cast<uint32_t>(v)) * 0x100000001B3ull; }
  int m_nTiles = 0;
  int m_nDrawn = 0;         // tiles drawn through the callback (one thread)
  bool m_bDrawAll = false;  // every tile drawn, none told empty or of plane alone
};

// Every feature's and every hole's net in layer order, then the net count.
std::vector<int> Nets(IGraphicData* pData) {
  std::vector<int> nets;
  ILayerList* pList = pData->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
      auto* pDrill = static_cast<IDrlLayer*>(pLayer);
      for (int k = 0; k < pDrill->GetFeatureCount(); ++k) nets.push_back(pDrill->GetFeature(k)->GetNet());
      continue;
    }
    if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
    for (int n = 0; n < pPhysic->GetLogicLayerCount(); ++n) {
      ILogicLayer* pLogic = pPhysic->GetLogicLayer(n);
      for (int k = 0; k < pLogic->GetPadCount(); ++k) nets.push_back(pLogic->GetPad(k)->GetNet());
      for (int k = 0; k < pLogic->GetLineCount(); ++k) nets.push_back(pLogic->GetLine(k)->GetNet());
      for (int k = 0; k < pLogic->GetArcCount(); ++k) nets.push_back(pLogic->GetArc(k)->GetNet());
      for (int k = 0; k < pLogic->GetSurfaceCount(); ++k) nets.push_back(pLogic->GetSurface(k)->GetNet());
    }
  }
  nets.push_back(pData->GetNetCount());
  return nets;
}

void ExpectSameNetsOnEveryThreadCount(nettest::CNetTestHost& host, long nPrecision) {
  std::vector<int> one;
  for (const int nThreads : {1, 2, 8}) {
    CSmallTileAnalyzeNet command;
    ASSERT_TRUE(command.Analyse(&host, nPrecision, nThreads)) << nThreads;
    ASSERT_GT(command.m_nTiles, 4);
    const std::vector<int> nets = Nets(host.GetGraphicData());
    if (nThreads == 1) {
      one = nets;
      EXPECT_GT(one.back(), 1);
    } else {
      EXPECT_TRUE(nets == one) << nThreads << " threads";
    }
  }
}

// A track across the gap on Top, an arc over it on Inner and a thin surface along it on Bottom,
// each from one part to the other.
void Bridge(IPhysicLayer* pTop, IPhysicLayer* pInner, IPhysicLayer* pBottom, LONG nSpread) {
  CNetBoard::Track(pTop, POINT{60000, 45000}, POINT{60000 + nSpread, 45000 + nSpread}, 600);
  const LONG r = nSpread / 2;
  pInner->GetLogicLayer(0)->AddArc()->Set(POINT{60000 + r, 45000}, r, 90.0f, 90.0f, CNetBoard::Round(pInner, 500));
  const POINT band[4] = {
      {30000, 20000}, {31000, 19000}, {31000 + nSpread, 19000 + nSpread}, {30000 + nSpread, 20000 + nSpread}};
  pBottom->GetLogicLayer(0)->AddSurface()->SetOutline(band, 4, 0);
}

// With nSpread, every other feature (and hole) lies that far off to the right and down; bridged,
// shapes run across the gap.
void RandomBoard(nettest::CNetTestHost& host, unsigned nSeed, LONG nSpread = 0, bool bBridged = false) {
  std::mt19937 random(nSeed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  CNetBoard board(host.m_pData);
  IPhysicLayer* layers[3] = {board.AddGraphic(LAYER_TYPE_TOP, "Top"), board.AddGraphic(LAYER_TYPE_SIGNAL, "Inner"),
                             board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom")};
  IPhysicLayer* pPlane = board.AddGraphic(LAYER_TYPE_POWERGROUND, "GND");
  IDrlLayer* pDrill = board.AddDrill(0, 0, 800);
  // The top layer's second logic layer erases, cutting some features in two.
  layers[0]->AddLogicLayer()->SetPolarity(0);
  const auto point = [&] { return POINT{pick(0, 120000), pick(0, 90000)}; };
  for (int n = 0; n < 600; ++n) {
    IPhysicLayer* pLayer = layers[n % 3];
    POINT a = point();
    a.x += (n % 2) * nSpread;
    a.y += (n % 2) * nSpread;
    switch (pick(0, 4)) {
      case 0: CNetBoard::Pad(pLayer, a.x, a.y, pick(500, 4000)); break;
      case 1: {
        const POINT b = {a.x + pick(-20000, 20000), a.y + pick(-20000, 20000)};
        CNetBoard::Track(pLayer, a, b, pick(200, 1500), n % 17 == 0 && pLayer == layers[0] ? 1 : 0);
        break;
      }
      case 2:
        pLayer->GetLogicLayer(0)->AddArc()->Set(a, pick(1000, 8000), static_cast<float>(pick(0, 359)),
                                                static_cast<float>(pick(30, 300)), CNetBoard::Round(pLayer, 400));
        break;
      case 3: {
        const int s = pick(500, 5000);
        const POINT square[4] = {{a.x, a.y}, {a.x + s, a.y}, {a.x + s, a.y + s}, {a.x, a.y + s}};
        pLayer->GetLogicLayer(0)->AddSurface()->SetOutline(square, 4, 0);
        break;
      }
      default: {
        CNetBoard::Hole(pDrill, a.x, a.y);
        CNetBoard::Pad(pPlane, a.x, a.y, 2000);
        break;
      }
    }
  }
  if (bBridged) Bridge(layers[0], layers[1], layers[2], nSpread);
}

TEST(AnalyzeNetThreadsTest, RandomBoardsGetTheNetsOfOneThread) {
  for (const unsigned nSeed : {1u, 2u, 3u}) {
    SCOPED_TRACE(nSeed);
    nettest::CNetTestHost host;
    RandomBoard(host, nSeed);
    for (const long nPrecision : {100L, 50L}) ExpectSameNetsOnEveryThreadCount(host, nPrecision);
  }
}

TEST(AnalyzeNetThreadsTest, RandomBoardsKeepTheirPixelsAndNets) {
  // Recorded once: a change to how features are painted or labelled must leave every one alike.
  const struct {
    unsigned nSeed;
    long nPrecision;
    uint64_t nPixels, nNets;
  } cases[] = {
      {5, 100, 13322185773840257510ull, 17889347291323413922ull},
      {6, 50, 17379648228323670905ull, 479152757482868107ull},
      {7, 30, 12999124974003137021ull, 9690953774927964670ull},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.nSeed);
    nettest::CNetTestHost host;
    RandomBoard(host, expected.nSeed);
    CSmallTileAnalyzeNet painter;
    EXPECT_EQ(painter.HashTiles(&host, expected.nPrecision, 0xCBF29CE484222325ull), expected.nPixels);
    CSmallTileAnalyzeNet command;
    ASSERT_TRUE(command.Analyse(&host, expected.nPrecision, 4));
    uint64_t nNets = 0xCBF29CE484222325ull;
    for (const int nNet : Nets(host.GetGraphicData())) nNets = CSmallTileAnalyzeNet::Fold(nNets, nNet);
    EXPECT_EQ(nNets, expected.nNets);
  }
}

// The parts lie 10 tiles apart each way (144 tiles a layer, each part on about 9 of them), at a
// precision coarse enough that the gap costs few pixels: two boards, each as it is and with shapes
// across the gap.
TEST(AnalyzeNetThreadsTest, ABoardInTwoFarPartsGetsTheNetsOfEveryTileDrawn) {
  const long nPrecision = 200;
  for (const unsigned nSeed : {8u, 9u}) {
    for (const bool bBridged : {false, true}) {
      SCOPED_TRACE(testing::Message() << nSeed << (bBridged ? " bridged" : ""));
      nettest::CNetTestHost host;
      RandomBoard(host, nSeed, 600000, bBridged);
      CSmallTileAnalyzeNet drawn;
      drawn.m_bDrawAll = true;
      ASSERT_TRUE(drawn.Analyse(&host, nPrecision, 1));
      const std::vector<int> expected = Nets(host.GetGraphicData());
      EXPECT_GT(expected.back(), 1);
      for (const int nThreads : {1, 2, 8}) {
        CSmallTileAnalyzeNet command;
        ASSERT_TRUE(command.Analyse(&host, nPrecision, nThreads)) << nThreads;
        EXPECT_TRUE(Nets(host.GetGraphicData()) == expected) << nThreads << " threads";
        // The empty tiles between the parts, and the plane's there, are neither drawn nor read:
        // those the shapes across the gap cross are.
        if (nThreads == 1) {
          EXPECT_LT(command.m_nDrawn * (bBridged ? 3 : 4), drawn.m_nDrawn);
        }
      }
    }
  }
}

TEST(AnalyzeNetThreadsTest, CorpusBoardsGetTheNetsOfOneThread) {
  const std::string sFolder = STRAKEL_CORPUS_DIR "/boards/geda";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " STRAKEL_CORPUS_DIR;
  const std::pair<const char*, std::vector<corpus::LayerTyping>> boards[] = {
      {"boards/geda",
       {{"plated-drill", "Drill"}, {"top.gbr", "Top"}, {"bottom.gbr", "Bottom"}, {"topmask", "Solder Mask[Top]"}}},
      {"gerbv/example/ekf2",
       {{"l0.grb", "Top"},
        {"l5.grb", "Bottom"},
        {"l1.grb", "Signal"},
        {"l2.grb", "Signal"},
        {"gnd.grb", "Power ground"},
        {".exc", "Drill"}}},
  };
  for (const auto& [pszFolder, typing] : boards) {
    SCOPED_TRACE(pszFolder);
    nettest::CNetTestHost host;
    corpus::ImportFolder(host, std::string(STRAKEL_CORPUS_DIR) + "/" + pszFolder,
                         std::string(pszFolder) == "boards/geda" ? "controller.*" : "*.*");
    corpus::TypeLayers(host, typing);
    ExpectSameNetsOnEveryThreadCount(host, 200);
  }
}

// A view whose stop request turns on at its nth question.
class CThreadStopView : public CRecordingGraphicWnd {
public:
  BOOL IsStopDoing() override { return ++nAsked >= nStopAt ? TRUE : FALSE; }
  int nStopAt = 0;
  int nAsked = 0;
};

TEST(AnalyzeNetThreadsTest, AStopOnManyThreadsLeavesTheBoardAsItWas) {
  nettest::CNetTestHost host;
  CThreadStopView view;
  host.m_pGraphicWnd = &view;
  RandomBoard(host, 4);
  const std::vector<int> before = Nets(host.GetGraphicData());
  for (const int nStopAt : {1, 5, 30}) {
    view.nAsked = 0;
    view.nStopAt = nStopAt;
    CSmallTileAnalyzeNet command;
    EXPECT_FALSE(command.Analyse(&host, 50, 8)) << nStopAt;
    EXPECT_TRUE(Nets(host.GetGraphicData()) == before) << nStopAt;
  }
}

}  // namespace
