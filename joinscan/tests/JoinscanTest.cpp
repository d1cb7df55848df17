// The connectivity analyser against a scripted callback: calling order, labels across tile
// borders, groups far apart drawn from their own tiles, one-object tiles labelled from their
// seams, reference points, hole contacts, dense numbering, stops and callbacks that break their
// own counts.
#include <base/Language.h>
#include <base/ResourceModule.h>
#include <common/Version.h>
#include <joinscan/IJoinscan.h>
#include <joinscan/JoinscanVer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "FakeNetInfo.h"
#include "analyzer/LabelTable.h"
#include "analyzer/TileLabeler.h"
#include "analyzer/UniformTile.h"
#include "res/JoinscanResource.h"

namespace {

using jstest::CFakeNetInfo;
using jstest::FakeLayer;
using jstest::Partition;

BOOL Analyze(CFakeNetInfo& info) {
  IJoinscan* pScan = CreateIJoinscan();
  const BOOL bResult = pScan->Analyze(&info);
  pScan->Release();
  return bResult;
}

FakeLayer Layer(std::vector<std::string> picture, int nObjects, std::vector<POINT> points = {}) {
  FakeLayer layer;
  layer.picture = std::move(picture);
  layer.nObjects = nObjects;
  layer.points = std::move(points);
  if (layer.points.empty()) layer.points.assign(nObjects + 1, POINT{-100, -100});
  return layer;
}

TEST(JoinscanTest, CallsBackInTheDocumentedOrder) {
  CFakeNetInfo info(4, 3);  // a 7 x 3 picture: two tiles side by side
  info.layers.push_back(Layer({"11..22.", ".......", "......."}, 2));
  info.holeLayers.push_back({{{0, 0}}, {2}, 0, 0, {}});
  ASSERT_TRUE(Analyze(info));
  const std::string sTile =
      "IsStop;DrawLayerOnDIB;SetPos;BeforeBackupOnDIB(count);BeforeBackupOnDIB(points);DIBLPtoDP(pt);SetPos;";
  EXPECT_EQ(info.sLog,
            "GetLayerCount;SetBarText;GetPthLayerCount;GetPthLayerHoleCount;GetPthLayerHoleCenters;"
            "GetPthLayerFromEnd;GetDIBInfo;GetAnalyzeNeedTimes;SetPos;GetObjCount;IsStop;GetLayerName;SetBarText;"
            "GetTileFill;GetTileFill;" +
                sTile + sTile + "IsStop;SetBarText;IsStop;SetObjNets;SetPthNets;SetNetCount;IsStop;");
  EXPECT_EQ(info.texts, (std::vector<std::string>{"Initialize net", "L0", "Net linking..."}));
  EXPECT_EQ(info.positions.front(), 0);
  EXPECT_EQ(info.positions.back(), 100);
}

TEST(JoinscanTest, NoLayerEndsAtOnce) {
  CFakeNetInfo info(4, 4);
  EXPECT_FALSE(Analyze(info));
  EXPECT_EQ(info.sLog, "GetLayerCount;");
}

// Nets of one layer of objects 1..n, by picture, tile size and reference points.
struct NetCase {
  const char* name;
  std::vector<std::string> picture;
  int nObjects;
  int nTileWidth, nTileHeight;
  std::vector<POINT> points;
  std::vector<int> nets;  // expected, entry 0 included
  int nCount;
};

TEST(JoinscanTest, NetsOfOneLayer) {
  const NetCase cases[] = {
      {"pads joined by a line", {"11....22", "13333332", "........"}, 3, 20, 20, {}, {-1, 0, 0, 0}, 1},
      {"pads without the line", {"11....22", "11....22", "........"}, 3, 20, 20, {}, {-1, 0, 1, -1}, 2},
      // The track leaves the first tile over the shared column and comes back below it.
      {"track across a tile border", {"1111...", "...1...", "2221..."}, 2, 3, 20, {}, {-1, 0, 0}, 1},
      {"diagonal touch is no contact", {"1.", ".2"}, 2, 5, 5, {}, {-1, 0, 1}, 2},
      {"a pixel with its top bit set is no copper",
       {"1!!!!!!!!!!!!!!!!!!2", "1..................2"},
       2,
       40,
       5,
       {},
       {-1, 0, 1},
       2},
      {"the same on the shared column", {"11!22", "1...2"}, 2, 3, 5, {}, {-1, 0, 1}, 2},
      // Object 2 is drawn over object 1 everywhere; its reference point still gives it the net.
      {"covered object by its reference point",
       {"..22..", "..22.."},
       2,
       20,
       20,
       {{0, 0}, {2, 0}, {3, 1}},
       {-1, 0, 0},
       1},
      {"covered object without a point", {"..22..", "..22.."}, 2, 20, 20, {}, {-1, -1, 0}, 1},
      {"four tiles meeting in one blob",
       {".......", "..112..", "..112..", "..334..", "......."},
       4,
       4,
       3,
       {},
       {-1, 0, 0, 0, 0},
       1},
  };
  for (const NetCase& c : cases) {
    CFakeNetInfo info(c.nTileWidth, c.nTileHeight);
    info.layers.push_back(Layer(c.picture, c.nObjects, c.points));
    EXPECT_TRUE(Analyze(info)) << c.name;
    EXPECT_EQ(info.layers[0].nets, c.nets) << c.name;
    EXPECT_EQ(info.nNetCount, c.nCount) << c.name;
  }
}

TEST(JoinscanTest, GroupsFarApartGiveTheNetsOfGroupsCloseTogetherFromTheirTilesAlone) {
  // Objects 1 to 3 are joined; 4, 5 and 6 stand apart.
  const std::vector<std::string> first = {"11.22", "1..2.", "13332"};
  const std::vector<std::string> second = {"44.55", "4...5", "4.6.5"};
  struct Case {
    const char* pszName;
    int nWidth, nHeight;
    POINT second;  // where the second group's corner lies
  } const cases[] = {
      {"side by side", 12, 3, {7, 0}},
      {"far across", 400, 3, {395, 0}},
      {"far across and down", 300, 300, {295, 297}},
  };
  std::vector<int> close;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    std::vector<std::string> picture(c.nHeight, std::string(c.nWidth, '.'));
    for (int y = 0; y < 3; ++y) {
      picture[y].replace(0, 5, first[y]);
      picture[c.second.y + y].replace(c.second.x, 5, second[y]);
    }
    CFakeNetInfo told(10, 10);
    CFakeNetInfo drawn(10, 10);
    drawn.bTellFills = false;
    for (CFakeNetInfo* pInfo : {&told, &drawn}) {
      pInfo->layers.push_back(Layer(picture, 6));
      ASSERT_TRUE(Analyze(*pInfo));
    }
    EXPECT_EQ(told.layers[0].nets, drawn.layers[0].nets);
    EXPECT_EQ(told.nNetCount, 4);
    if (close.empty()) close = Partition(told.layers[0].nets);
    EXPECT_EQ(Partition(told.layers[0].nets), close);
    // Each group lies on at most two tiles (they share a pixel line), of up to 1156.
    EXPECT_LE(told.nTileCalls, 4);
    EXPECT_EQ(drawn.nTileCalls, told.Rows() * told.Columns());
  }
}

TEST(JoinscanTest, HolesJoinTheLayersTheySpan) {
  // Hole 0 sits on empty pixels inside a ring on both layers; hole 1 has fewer than six copper
  // pixels in its disc; hole 2's layer spans layer 1 only.
  const std::vector<std::string> top = {".........", ".111.....", ".1.1...2.", ".111.....",
                                        ".........", "......3..", "........."};
  const std::vector<std::string> bottom = {".........", ".444.....", ".4.4.....", ".444.....",
                                           ".........", "......5..", "........."};
  CFakeNetInfo info(20, 20);
  info.layers.push_back(Layer(top, 3));
  info.layers.push_back(Layer(bottom, 5));
  info.holeLayers.push_back({{{2, 2}, {7, 3}}, {4, 2}, 0, 1, {}});
  info.holeLayers.push_back({{{6, 5}}, {2}, 1, 1, {}});
  ASSERT_TRUE(Analyze(info));
  // Top: ring 1 net 0, pad 2 net 1, pad 3 net 2; bottom: ring 4 joins ring 1, pad 5 is alone.
  EXPECT_EQ(info.layers[0].nets, (std::vector<int>{-1, 0, 1, 2}));
  EXPECT_EQ(info.layers[1].nets, (std::vector<int>{-1, -1, -1, -1, 0, 3}));
  EXPECT_EQ(info.holeLayers[0].nets, (std::vector<int>{0, -1}));
  EXPECT_EQ(info.holeLayers[1].nets, (std::vector<int>{3}));
  EXPECT_EQ(info.nNetCount, 4);
}

TEST(JoinscanTest, UsedRootsAreNumberedDenselyHighestIntoTheLowestGap) {
  CLabelTable labels;
  for (int i = 0; i < 7; ++i) labels.NewLabel();
  labels.Merge(3, 2);
  labels.Merge(6, 5);
  std::vector<char> used = {1, 0, 1, 1, 0, 1, 1};
  labels.Number(used);
  EXPECT_EQ(labels.NetOf(0), 0);
  EXPECT_EQ(labels.NetOf(2), 2);
  EXPECT_EQ(labels.NetOf(3), 2);
  EXPECT_EQ(labels.NetOf(5), 1);
  EXPECT_EQ(labels.NetOf(6), 1);
  EXPECT_EQ(labels.NetOf(1), -1);
  EXPECT_EQ(labels.NetOf(4), -1);
}

// A tile whose every pixel holds one object, labelled from its seams alone and pixel by pixel
// on a canvas, with every kind of seam (labels, sets of labels, no copper, no neighbour) and
// tiles down to 2 x 2: the same sets of labels, the same new label, the object's first label in
// the same set, and the same copper and sets along the edges the neighbours read.
TEST(JoinscanTest, AOneObjectTileLabelledFromItsSeamsAsPixelByPixel) {
  constexpr LONG kObject = 7;
  std::mt19937 random(5);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int n = 0; n < 20000; ++n) {
    const int w = pick(2, 5);
    const int h = pick(2, 5);
    const bool bLeft = pick(0, 1) == 1;
    const bool bTop = pick(0, 1) == 1;
    CLabelTable labels;
    for (int i = 0; i < 6; ++i) labels.NewLabel();
    labels.Merge(pick(0, 5), pick(0, 5));
    std::vector<int> left(h);
    std::vector<int> top(w);
    for (int& nLabel : left) nLabel = pick(0, 1) == 0 ? -1 : pick(0, 5);
    for (int& nLabel : top) nLabel = pick(0, 1) == 0 ? -1 : pick(0, 5);
    const auto pixelOf = [](int nLabel) { return nLabel < 0 ? 0 : CTileLabeler::PixelOf(nLabel); };
    CLabelTable drawn = labels;
    std::vector<LONG> canvas(static_cast<size_t>(w) * h, kObject);
    std::vector<LONG> leftPixels(h);
    std::vector<LONG> topPixels(w);
    std::transform(left.begin(), left.end(), leftPixels.begin(), pixelOf);
    std::transform(top.begin(), top.end(), topPixels.begin(), pixelOf);
    int first[kObject + 1];
    std::fill(first, first + kObject + 1, -1);
    CTileLabeler labeler(drawn);
    labeler.SetCanvas(canvas.data(), w, h);
    labeler.SetObjects(first, kObject);
    labeler.Clean();
    labeler.ExchangeSeams(bLeft ? leftPixels.data() : nullptr, bTop ? topPixels.data() : nullptr);
    labeler.LabelTile(bLeft ? leftPixels.data() : nullptr, bTop ? topPixels.data() : nullptr);
    CLabelTable told = labels;
    const CUniformTile tile = LabelUniformTile(
        w, h, bLeft, bTop, [&](int y) { return left[y]; }, [&](int x) { return top[x]; }, told);
    SCOPED_TRACE(n);
    ASSERT_EQ(told.GetCount(), drawn.GetCount());
    for (int i = 0; i < drawn.GetCount(); ++i) ASSERT_EQ(told.RootOf(i), drawn.RootOf(i)) << i;
    ASSERT_EQ(told.RootOf(tile.nFirst), drawn.RootOf(first[kObject]));
    const auto sameAs = [&](LONG v, int nLabel) {
      return v < 0 ? nLabel >= 0 && drawn.RootOf(CTileLabeler::LabelOf(v)) == drawn.RootOf(nLabel) : nLabel < 0;
    };
    for (int y = 0; y < h; ++y) ASSERT_TRUE(sameAs(canvas[static_cast<size_t>(y) * w + w - 1], tile.LastColumn(y, h)));
    for (int x = 0; x < w; ++x) ASSERT_TRUE(sameAs(canvas[static_cast<size_t>(x)], tile.FirstRow(x)));
  }
}

TEST(JoinscanTest, MergingKeepsTheSmallestLabelAsRoot) {
  CLabelTable labels;
  for (int i = 0; i < 6; ++i) labels.NewLabel();
  labels.Merge(5, 4);
  labels.Merge(3, 1);
  labels.Merge(4, 3);  // walks 5's set below 3 and swaps roles
  labels.Merge(2, 5);
  labels.Number(std::vector<char>(6, 1));
  for (int i = 1; i < 6; ++i) EXPECT_EQ(labels.NetOf(i), 1) << i;
  EXPECT_EQ(labels.NetOf(0), 0);
}

TEST(JoinscanTest, AStopLeavesNetsUnreportedAndShowsTheTextOnce) {
  CFakeNetInfo info(4, 3);
  info.layers.push_back(Layer({"11..22.", ".......", "......."}, 2));
  info.layers.push_back(Layer({"11..22.", ".......", "......."}, 2));
  info.nStopAtCall = 1;  // the first tile's check
  EXPECT_FALSE(Analyze(info));
  EXPECT_EQ(info.nNetCount, 0);
  EXPECT_EQ(info.sLog.find("SetObjNets"), std::string::npos);
  EXPECT_EQ(info.nTileCalls, 0);
  int nStopTexts = 0;
  for (const auto& s : info.texts) nStopTexts += s == "Error: User to stop" ? 1 : 0;
  EXPECT_EQ(nStopTexts, 1);
}

TEST(JoinscanTest, AStopAtTheLastCheckStillFails) {
  CFakeNetInfo info(20, 20);
  info.layers.push_back(Layer({"11"}, 1));
  info.nStopAtCall = 3;  // layer, tile, before numbering: the fourth check is the last
  EXPECT_FALSE(Analyze(info));
  EXPECT_NE(info.sLog.find("SetObjNets"), std::string::npos);
}

TEST(JoinscanTest, CountsBeyondTheContractNeverWriteOutsideTheArrays) {
  // The picture holds objects up to 9 while the layer counts 2, and ten reference points come.
  CFakeNetInfo info(4, 3);
  std::vector<POINT> points(10, POINT{0, 0});
  info.layers.push_back(Layer({"1299..9", "..9....", "......."}, 2, points));
  ASSERT_TRUE(Analyze(info));
  EXPECT_EQ(info.layers[0].nets, (std::vector<int>{-1, 0, 0}));
  EXPECT_EQ(info.nNetCount, 1);
}

TEST(JoinscanTest, ProgressStaysBetweenZeroAndHundredAndNeverGoesBack) {
  CFakeNetInfo info(3, 3);
  std::vector<std::string> picture(41, std::string(41, '1'));
  info.layers.push_back(Layer(picture, 1));
  info.bRecordConversions = false;
  ASSERT_TRUE(Analyze(info));
  ASSERT_FALSE(info.positions.empty());
  for (size_t i = 1; i < info.positions.size(); ++i) {
    EXPECT_GE(info.positions[i], info.positions[i - 1]);
    EXPECT_LE(info.positions[i], 100);
  }
  EXPECT_EQ(info.nNetCount, 1);
}

TEST(JoinscanTest, VersionAndTexts) {
  IVersion* pVersion = CJoinscan_Ver::CreateVersion();
  EXPECT_EQ(pVersion->GetVersion(), 203u);
  EXPECT_EQ(pVersion->GetCompatibleVersion(), 203u);
  EXPECT_EQ(pVersion->GetName(), "Joinscan.dll");
  pVersion->Release();
  for (UINT nId = IDS_NET_LINKING; nId <= IDS_USER_TO_STOP; ++nId) {
    const char* pszEnglish = JoinscanResources().FindString(nId, vx::kLangEnglish);
    ASSERT_NE(pszEnglish, nullptr);
    EXPECT_STRNE(JoinscanResources().FindString(nId, vx::kLangSimplifiedChinese), pszEnglish);
    EXPECT_STRNE(JoinscanResources().FindString(nId, vx::kLangTraditionalChinese), pszEnglish);
  }
}

}  // namespace
