// The analysis on several threads against the one-thread analysis of the same callback: nets,
// their numbers, hole nets, the net count and the progress must come out the same on random
// boards (with stray pixels that are no copper, and tiles drawn on canvases the analyser cleared
// itself, which must hold nothing), on the boards at the edges (all copper, no copper, one net
// through every tile, a 1 x 1 board, seams that the neighbouring tiles draw differently) and
// with tiles told empty or of one object, which must come out as drawn; and a stop must leave
// no net reported.
#include <joinscan/IJoinscan.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <common/QvRef.h>

#include "FakeNetInfo.h"

namespace {

using jstest::CFakeNetInfo;
using jstest::FakeLayer;

struct Board {
  int nTileWidth = 5, nTileHeight = 5;
  std::vector<FakeLayer> layers;
  std::vector<jstest::FakeHoleLayer> holeLayers;
  std::vector<POINT> seamBlanks;
  bool bSomeEdgesBlank = false;
  bool bTellFills = true;
};

struct Outcome {
  BOOL bResult = FALSE;
  std::vector<std::vector<int>> layerNets;
  std::vector<std::vector<int>> holeNets;
  int nNetCount = -2;
  std::vector<int> positions;
  std::vector<std::string> texts;
  int nWorkers = 0;
  int nClearedTiles = 0;
  int nDirtyClears = 0;
  int nToldEmpty = 0;
  int nToldOneObject = 0;
  bool operator==(const Outcome& o) const {
    return bResult == o.bResult && layerNets == o.layerNets && holeNets == o.holeNets && nNetCount == o.nNetCount &&
           positions == o.positions && texts == o.texts;
  }
};

Outcome Analyse(const Board& board, int nThreads, int nStopAtCall = -1) {
  CFakeNetInfo info(board.nTileWidth, board.nTileHeight);
  info.layers = board.layers;
  info.holeLayers = board.holeLayers;
  info.seamBlanks = board.seamBlanks;
  info.bSomeEdgesBlank = board.bSomeEdgesBlank;
  info.nStopAtCall = nStopAtCall;
  info.bTellFills = board.bTellFills;
  CQvRef<IJoinscan> pScan(CreateIJoinscan());
  Outcome outcome;
  outcome.bResult = nThreads == 1 ? pScan->Analyze(&info) : pScan->AnalyzeOnThreads(&info, &info, nThreads);
  for (const FakeLayer& layer : info.layers) outcome.layerNets.push_back(layer.nets);
  for (const auto& holes : info.holeLayers) outcome.holeNets.push_back(holes.nets);
  outcome.nNetCount = info.nNetCount;
  outcome.positions = info.positions;
  outcome.texts = info.texts;
  outcome.nWorkers = info.nWorkers;
  outcome.nClearedTiles = info.nClearedTiles;
  outcome.nDirtyClears = info.nDirtyClears;
  outcome.nToldEmpty = info.nToldEmpty;
  outcome.nToldOneObject = info.nToldOneObject;
  return outcome;
}

// Rectangles and strokes of objects 1..35 over each other, some cut by empty strips, so that
// objects cover, split and touch each other across tile seams; reference points and holes at
// random, some outside the picture.
Board RandomBoard(unsigned nSeed, int nWidth, int nHeight, int nTile) {
  std::mt19937 random(nSeed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  Board board;
  board.nTileWidth = nTile;
  board.nTileHeight = nTile + pick(0, 3);
  for (int l = 0; l < 3; ++l) {
    FakeLayer layer;
    layer.picture.assign(nHeight, std::string(nWidth, '.'));
    layer.nObjects = 35;
    for (int n = 0; n < 40; ++n) {
      const int x0 = pick(0, nWidth - 1);
      const int y0 = pick(0, nHeight - 1);
      const bool bStroke = pick(0, 1) == 1;
      const int x1 = std::min(nWidth - 1, x0 + (bStroke ? pick(0, nWidth) : pick(0, 6)));
      const int y1 = std::min(nHeight - 1, y0 + (bStroke ? 0 : pick(0, 6)));
      const char ch = n % 7 == 6 ? '.' : n % 13 == 5 ? '!' : "123456789abcdefghijklmnopqrstuvwxyz"[pick(0, 34)];
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) layer.picture[y][x] = ch;
      }
    }
    layer.points.assign(36, POINT{-100, -100});
    for (int k = 1; k <= 35; ++k) {
      if (pick(0, 2) != 0) layer.points[k] = {pick(0, nWidth - 1), pick(0, nHeight - 1)};
    }
    board.layers.push_back(layer);
  }
  for (int p = 0; p < 2; ++p) {
    jstest::FakeHoleLayer holes;
    holes.nFrom = p;
    holes.nTo = 2;
    for (int j = 0; j < 30; ++j) {
      holes.centres.push_back({pick(-2, nWidth + 1), pick(-2, nHeight + 1)});
      holes.sizes.push_back(pick(0, 8));
    }
    board.holeLayers.push_back(holes);
  }
  return board;
}

// Two layers, each a plane of object 1 over its left part with clearings and other objects in it
// and little but strokes over its right part, so that many tiles hold the plane alone or
// nothing, next to each other and to drawn tiles; a few reference points and holes.
Board PlaneBoard(unsigned nSeed, int nWidth, int nHeight, int nTile) {
  std::mt19937 random(nSeed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  Board board;
  board.nTileWidth = nTile;
  board.nTileHeight = nTile + pick(0, 2);
  for (int l = 0; l < 2; ++l) {
    FakeLayer layer;
    const int nSplit = pick(nWidth / 3, 2 * nWidth / 3);
    for (int y = 0; y < nHeight; ++y)
      layer.picture.push_back(std::string(nSplit, '1') + std::string(nWidth - nSplit, '.'));
    layer.nObjects = 9;
    for (int n = 0; n < 10; ++n) {
      const int x0 = pick(0, nWidth - 1);
      const int y0 = pick(0, nHeight - 1);
      const bool bStroke = n % 3 == 0;
      const int x1 = std::min(nWidth - 1, x0 + (bStroke ? pick(0, nWidth) : pick(0, 4)));
      const int y1 = std::min(nHeight - 1, y0 + (bStroke ? 0 : pick(0, 4)));
      const char ch = ".23456789"[pick(0, 8)];
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) layer.picture[y][x] = ch;
      }
    }
    layer.points.assign(10, POINT{-100, -100});
    for (int k = 1; k <= 9; k += 3) layer.points[k] = {pick(0, nWidth - 1), pick(0, nHeight - 1)};
    board.layers.push_back(layer);
  }
  jstest::FakeHoleLayer holes;
  holes.nTo = 1;
  for (int j = 0; j < 4; ++j) {
    holes.centres.push_back({pick(0, nWidth - 1), pick(0, nHeight - 1)});
    holes.sizes.push_back(pick(0, 6));
  }
  board.holeLayers.push_back(holes);
  return board;
}

Board PictureBoard(std::vector<std::string> picture, int nObjects, int nTile) {
  Board board;
  board.nTileWidth = board.nTileHeight = nTile;
  FakeLayer layer;
  layer.picture = std::move(picture);
  layer.nObjects = nObjects;
  layer.points.assign(nObjects + 1, POINT{-100, -100});
  board.layers.push_back(layer);
  return board;
}

void ExpectSameOnEveryThreadCount(const Board& board, const std::string& sName) {
  const Outcome one = Analyse(board, 1);
  for (const int nThreads : {2, 8}) {
    const Outcome many = Analyse(board, nThreads);
    EXPECT_TRUE(many == one) << sName << " on " << nThreads << " threads";
    EXPECT_EQ(many.nDirtyClears, 0) << sName << " on " << nThreads << " threads";
  }
}

TEST(ThreadedScanTest, RandomBoardsComeOutAsOnOneThread) {
  int nSeed = 0;
  for (const int nTile : {2, 3, 7, 16}) {
    for (const bool bDisagree : {false, true}) {
      for (int i = 0; i < 6; ++i) {
        Board board = RandomBoard(static_cast<unsigned>(++nSeed), 40 + i * 5, 30 + i * 3, nTile);
        // Half the copper pixels of the shared columns drawn empty by the tile on their right.
        for (int x = nTile - 1; bDisagree && x < static_cast<int>(board.layers[0].picture[0].size()); x += nTile - 1) {
          for (int y = 0; y < static_cast<int>(board.layers[0].picture.size()); y += 2)
            board.seamBlanks.push_back({x, y});
        }
        ExpectSameOnEveryThreadCount(board, "seed " + std::to_string(nSeed));
      }
    }
  }
  // The comparison means something only when the tiles did run on workers, some of them drawn
  // on canvases the analyser cleared itself.
  const Outcome outcome = Analyse(RandomBoard(1, 40, 30, 7), 4);
  EXPECT_GT(outcome.nWorkers, 0);
  EXPECT_GT(outcome.nClearedTiles, 0);
}

TEST(ThreadedScanTest, BoardsAtTheEdgesComeOutAsOnOneThread) {
  std::vector<std::string> snake(17, std::string(23, '.'));
  for (int y = 0; y < 17; y += 2) snake[y] = std::string(23, '1');
  for (int y = 1; y < 17; y += 2) snake[y][y % 4 == 1 ? 22 : 0] = '2';
  std::vector<std::string> holed(12, std::string(20, '3'));
  for (int y = 3; y < 9; ++y) holed[y] = "333..........3333333";
  // Objects 1 and 2 meet only through (3, 2), which the right tile draws empty: one thread joins
  // them through the left tile's label there, and so must every thread count.
  Board seam = PictureBoard({"...11..", "....1..", "...21..", ".......", "......."}, 2, 4);
  seam.nTileHeight = 6;
  seam.seamBlanks = {{3, 2}};
  const std::pair<const char*, Board> cases[] = {
      {"copper over the whole raster", PictureBoard(std::vector<std::string>(19, std::string(25, '1')), 1, 4)},
      {"no copper at all", PictureBoard(std::vector<std::string>(19, std::string(25, '.')), 1, 4)},
      {"one net through every tile", PictureBoard(snake, 2, 3)},
      {"tiles without copper in a ring", PictureBoard(holed, 3, 4)},
      {"a 1 x 1 board", PictureBoard({"1"}, 1, 2)},
      {"a one-pixel row", PictureBoard({"1.1.1111.1"}, 1, 2)},
      {"a seam pixel only the left tile draws", seam},
  };
  for (const auto& [pszName, board] : cases) ExpectSameOnEveryThreadCount(board, pszName);
}

// Tiles told empty are passed over and tiles told to hold one object are labelled from their
// seams, next to each other and to drawn tiles, beside seams the tiles draw differently (some
// columns blank in the later tile, or every edge of one tile in three blank): the nets, their
// numbers, the hole nets and the progress come out as when every tile is drawn.
TEST(ThreadedScanTest, TilesToldEmptyOrOfOneObjectComeOutAsDrawn) {
  int nSeed = 100;
  Outcome told;
  for (const int nTile : {2, 3, 5, 8}) {
    for (int i = 0; i < 6; ++i) {
      Board board = PlaneBoard(static_cast<unsigned>(++nSeed), 30 + i * 4, 24 + i * 3, nTile);
      for (int y = 0; i % 3 == 2 && y < static_cast<int>(board.layers[0].picture.size()); y += 3)
        board.seamBlanks.push_back({nTile - 1, y});
      board.bSomeEdgesBlank = i % 3 == 1;
      Board drawn = board;
      drawn.bTellFills = false;
      const Outcome expected = Analyse(drawn, 1);
      for (const int nThreads : {1, 2, 8}) {
        const Outcome outcome = Analyse(board, nThreads);
        EXPECT_TRUE(outcome == expected) << "seed " << nSeed << " on " << nThreads << " threads";
        told.nToldEmpty += outcome.nToldEmpty;
        told.nToldOneObject += outcome.nToldOneObject;
      }
    }
  }
  // The comparison means something only when both kinds of tile were told.
  EXPECT_GT(told.nToldEmpty, 100);
  EXPECT_GT(told.nToldOneObject, 100);
}

// A callback that shares the furthest progress position with the workers' threads.
class CSharedProgressInfo : public CFakeNetInfo {
public:
  using CFakeNetInfo::CFakeNetInfo;
  void SetPos(int nPos) override {
    CFakeNetInfo::SetPos(nPos);
    nFurthest = std::max(nFurthest.load(), nPos);
  }
  std::atomic<int> nFurthest{-1};
};

// The progress moves on as the workers finish tiles in whatever order: a first tile that takes
// long holds back bringing the tiles in, not the progress bar.
TEST(ThreadedScanTest, TheProgressMovesWhileTheFirstTileIsStillDrawn) {
  const Board board = RandomBoard(11, 60, 40, 5);
  CSharedProgressInfo info(board.nTileWidth, board.nTileHeight);
  info.layers = board.layers;
  info.holeLayers = board.holeLayers;
  std::atomic<bool> bMovedFirst{false};
  info.onWorkerTile = [&](int nLayer, int nRow, int nColumn) {
    if (nLayer != 0 || nRow != 0 || nColumn != 0) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(vx::test::kHangGuardMs);
    while (info.nFurthest.load() <= 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    bMovedFirst = info.nFurthest.load() > 0;
  };
  CQvRef<IJoinscan> pScan(CreateIJoinscan());
  EXPECT_TRUE(pScan->AnalyzeOnThreads(&info, &info, 8));
  EXPECT_TRUE(bMovedFirst.load());
  EXPECT_EQ(info.positions, Analyse(board, 1).positions);
}

TEST(ThreadedScanTest, WorkersWithoutCanvasesFailTheAnalysis) {
  const Board board = RandomBoard(3, 40, 30, 7);
  CFakeNetInfo info(board.nTileWidth, board.nTileHeight);
  info.layers = board.layers;
  info.bNoCanvas = true;
  CQvRef<IJoinscan> pScan(CreateIJoinscan());
  EXPECT_FALSE(pScan->AnalyzeOnThreads(&info, &info, 8));
  EXPECT_GT(info.nWorkers, 0);
  for (const FakeLayer& layer : info.layers) EXPECT_TRUE(layer.nets.empty());
}

TEST(ThreadedScanTest, AStopOnManyThreadsReportsNoNet) {
  const Board board = RandomBoard(7, 60, 40, 5);
  for (const int nStopAt : {0, 1, 9, 40}) {
    const Outcome stopped = Analyse(board, 8, nStopAt);
    EXPECT_FALSE(stopped.bResult) << nStopAt;
    EXPECT_EQ(stopped.nNetCount, 0) << nStopAt;
    for (const auto& nets : stopped.layerNets) EXPECT_TRUE(nets.empty()) << nStopAt;
    for (const auto& nets : stopped.holeNets) EXPECT_TRUE(nets.empty()) << nStopAt;
  }
}

}  // namespace
