// Drill features and drill layers: rectangles, rows, records, the tool table with automatic
// colours, unused tools, routed outlines and the drill rules of the layer list.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ArchiveHelpers.h"
#include "SameRect.h"

using bktest::SameRect;

namespace {

using bktest::Bytes;

// A tool of the given size without a chosen colour.
DRL_TOOL Tool(int nSize) {
  // The size is the one field set here; the others keep the defaults of DRL_TOOL. Tests that
  // expect an automatic colour depend on crColor being left at its default.
  DRL_TOOL tool;
  tool.nSize = nSize;
  return tool;
}

class DrillLayerTest : public ::testing::Test {
protected:
  void SetUp() override { m_pLayer = GetICreateGraphicObj()->CreateDrlLayer(); }
  void TearDown() override { m_pLayer->Release(); }

  // The last two arguments are the slot's flag and its tool. The outline tests use tool 1 without
  // defining it, so closing an outline must not depend on the tool table.
  void AddSlot(LONG x1, LONG y1, LONG x2, LONG y2) {
    m_pLayer->AddDrlSlot()->Set(POINT{x1, y1}, POINT{x2, y2}, 0, 1);
  }
  // A 10000 x 5000 rectangle routed as four slots in scrambled order and directions.
  void AddScrambledRectangle() {
    // No slot starts where the one before it ends. Following the ends, slots 1, 3 and 2 lead from
    // (10000, 5000) to (0, 5000), where slot 4 ends instead of starting. So the search must both
    // reorder the slots and turn one round to close the shape.
    AddSlot(10000, 5000, 10000, 0);
    AddSlot(0, 0, 0, 5000);
    AddSlot(10000, 0, 0, 0);
    AddSlot(10000, 5000, 0, 5000);
  }

  IDrlLayer* m_pLayer = nullptr;
};

TEST(DrillFeatureTest, RectanglesGrowByHalfTheToolSize) {
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  pLayer->SetTool(1, Tool(40));
  pLayer->SetTool(2, Tool(1));
  IDrlHole* pHole = pLayer->AddDrlHole();
  IDrlCircle* pBig = pLayer->AddDrlCircle();
  IDrlCircle* pSmall = pLayer->AddDrlCircle();
  IDrlSlot* pSlot = pLayer->AddDrlSlot();
  pHole->Set(POINT{100, 200}, 1);
  pBig->Set(POINT{0, 0}, 100, 0, 1);
  pSmall->Set(POINT{0, 0}, 10, 0, 1);
  pSlot->Set(POINT{101, 0}, POINT{0, 50}, 0, 1);
  RECT rc;
  // Half of tool size 40 is 20, so the hole at (100, 200) gives 80 to 120 and 180 to 220.
  EXPECT_TRUE(SameRect(*pHole->GetRectByLayer(&rc, pLayer), 80, 180, 120, 220));
  // The size is found through the layer. Without one the hole still grows by 1 unit, so its
  // rectangle is not empty. Tool 2 shows the same minimum: half of size 1 is 0 in whole numbers.
  EXPECT_TRUE(SameRect(*pHole->GetRect(&rc, nullptr), 99, 199, 101, 201));
  pHole->SetTool(2);
  EXPECT_TRUE(SameRect(*pHole->GetRect(&rc, pLayer), 99, 199, 101, 201));
  // A circle takes the larger of its radius and half the tool size, not their sum. Radius 100
  // stays 100 with tool 40, while radius 10 is raised to 20.
  EXPECT_TRUE(SameRect(*pBig->GetRectByLayer(&rc, pLayer), -100, -100, 100, 100));
  EXPECT_TRUE(SameRect(*pSmall->GetRectByLayer(&rc, pLayer), -20, -20, 20, 20));
  EXPECT_TRUE(SameRect(*pSlot->GetRectByLayer(&rc, pLayer), -20, -20, 121, 70));
  POINT pt;
  pSlot->Set(POINT{0, 0}, POINT{101, 0}, 0, 1);
  // The middle of 0 and 101 is 50.5, and the half unit is dropped.
  EXPECT_EQ(pSlot->GetCenter(&pt)->x, 50);
  pLayer->Release();
}

TEST(DrillFeatureTest, DrilledArcFollowsTheArcGeometry) {
  IDrlArc* pArc = GetICreateGraphicObj()->CreateDrlArc();
  // The arc starts at 270 degrees and runs backwards to 90, so it passes through 180 and does not
  // touch 0. GetAngles below gives the same arc with a positive sweep, as start 90 and sweep 180.
  pArc->Set(POINT{0, 0}, 1000, 270.0f, -180.0f, 1);
  EXPECT_TRUE(pArc->IsAngleOnArc(180.0f));
  EXPECT_FALSE(pArc->IsAngleOnArc(0.0f));
  RECT rc;
  pArc->GetRectByLayer(&rc, nullptr);
  // The radius gives -1000, and the extra unit is the smallest growth, used because no layer is
  // there to supply a tool size.
  EXPECT_EQ(rc.left, -1001);
  float fStart = 0.0f;
  float fSweep = 0.0f;
  pArc->GetAngles(&fStart, &fSweep);
  EXPECT_FLOAT_EQ(fStart, 90.0f);
  EXPECT_FLOAT_EQ(fSweep, 180.0f);
  const POINT center{0, 0};
  const POINT from{1000, 0};
  const POINT to{0, 1000};
  // The points lie at 0 and 90 degrees. With TRUE the arc runs in the negative direction, so it
  // goes the long way round and sweeps -270 instead of 90.
  pArc->SetFromPoints(&center, &from, &to, TRUE, 3);
  EXPECT_FLOAT_EQ(pArc->GetSweepAngle(), -270.0f);
  EXPECT_EQ(pArc->GetTool(), 3);
  pArc->Release();
}

TEST(DrillFeatureTest, RowsShowToolNetAndGeometryAndRefuseEdits) {
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  pLayer->SetTool(1, Tool(40));
  IDrlCircle* pCircle = pLayer->AddDrlCircle();
  pCircle->Set(POINT{5, 6}, 75, 0, 1);
  // The circle knows only its tool number. The layer given here lets the Tool Size row find the
  // value 40, so the context must be set before the rows are read.
  pCircle->SetPropContext(pLayer, nullptr);
  EXPECT_EQ(pCircle->GetPropGroupCount(), 4);
  PROP_ROW row;
  pCircle->GetPropRow(3, 0, &row);
  EXPECT_STREQ(row.sKey, "Circle Diameter");
  // The row shows the diameter, twice the radius of 75 that was passed to Set.
  EXPECT_EQ(row.nValue, 150);
  pCircle->GetPropRow(0, 1, &row);
  EXPECT_STREQ(row.sKey, "Tool Size");
  EXPECT_EQ(row.nValue, 40);
  EXPECT_EQ(row.nFlags, 9u);
  pCircle->GetPropRow(1, 0, &row);
  EXPECT_STREQ(row.sValue, "-1");
  PROP_ROW edit;
  edit.nKind = 1;
  edit.nValue = 3;
  // The first row of each of the four groups must refuse the edit, so drill features are read-only
  // through the property rows.
  for (int nGroup = 0; nGroup < 4; ++nGroup) EXPECT_FALSE(pCircle->SetPropValue(nGroup, 0, edit));
  // The circle and the arc have a fourth group, which the hole and the slot lack. These features
  // come straight from the factory and belong to no layer, so the loop below releases them itself.
  const struct {
    IFeature* pFeature;
    int nType;
    const char* pszName;
    int nGroups;
  } kinds[] = {{GetICreateGraphicObj()->CreateDrlHole(), 8, "DrlHole", 3},
               {GetICreateGraphicObj()->CreateDrlCircle(), 9, "DrlCircle", 4},
               {GetICreateGraphicObj()->CreateDrlSlot(), 10, "DrlSlot", 3},
               {GetICreateGraphicObj()->CreateDrlArc(), 11, "DrlArc", 4}};
  for (const auto& k : kinds) {
    CString sName;
    EXPECT_EQ(k.pFeature->GetTypeCode(), k.nType);
    EXPECT_EQ(k.pFeature->GetFeatureClass(), 2);
    EXPECT_STREQ(*k.pFeature->GetTypeName(&sName), k.pszName);
    EXPECT_EQ(k.pFeature->GetPropGroupCount(), k.nGroups);
    k.pFeature->Release();
  }
  pLayer->Release();
}

TEST(DrillFeatureTest, HoleWithoutItsCentreEndsTheLoad) {
  IDrlHole* pHole = GetICreateGraphicObj()->CreateDrlHole();
  Bytes bytes;
  // The record stops after two words. The load must report 0 instead of passing off a partly read
  // hole as complete.
  bktest::Put(bytes, {3, 4});
  EXPECT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pHole->Serialize(ar, 0); }), 0);
  pHole->Release();
}

TEST_F(DrillLayerTest, ToolIndexesAndAutomaticColours) {
  // Valid tool indexes run from 1 to 10000, and both neighbours of that range are refused. GetTool
  // accepts a null result pointer, which makes it a plain test of whether a tool exists.
  EXPECT_FALSE(m_pLayer->SetTool(0, Tool(10)));
  EXPECT_FALSE(m_pLayer->SetTool(10001, Tool(10)));
  EXPECT_FALSE(m_pLayer->GetTool(1, nullptr));
  EXPECT_EQ(m_pLayer->AddTool(Tool(10)), 1);
  EXPECT_EQ(m_pLayer->AddTool(Tool(20)), 2);
  DRL_TOOL tool;
  ASSERT_TRUE(m_pLayer->GetTool(1, &tool));
  EXPECT_EQ(tool.crColor, 0x5BADFFu);
  ASSERT_TRUE(m_pLayer->GetTool(2, &tool));
  EXPECT_EQ(tool.crColor, 0x32CD32u);
  // Tools 1 and 2 exist already, so each tool of this loop lands on the index that equals its
  // size, up to 24.
  for (int i = 3; i <= 24; ++i) m_pLayer->AddTool(Tool(i));
  ASSERT_TRUE(m_pLayer->GetTool(23, &tool));
  EXPECT_EQ(tool.crColor, 0xC0C0C0u);
  ASSERT_TRUE(m_pLayer->GetTool(24, &tool));
  EXPECT_EQ(tool.crColor, 0x0000FFu);
  DRL_TOOL chosen = Tool(30);
  chosen.crColor = 0x123456;
  EXPECT_TRUE(m_pLayer->SetTool(10000, chosen));
  // The count is the highest used index plus one, with gaps and the unused index 0 included. It
  // must not be read as the number of defined tools.
  EXPECT_EQ(m_pLayer->GetToolCount(), 10001);
  EXPECT_EQ(m_pLayer->GetToolSize(10000), 30);
  EXPECT_TRUE(m_pLayer->RemoveTool(2));
  EXPECT_FALSE(m_pLayer->RemoveTool(2));
  EXPECT_EQ(m_pLayer->GetToolSize(2), 0);
  // AddTool takes the lowest free index. It fills the gap left at 2 first and then goes on at 25,
  // even though index 10000 is in use.
  EXPECT_EQ(m_pLayer->AddTool(Tool(99)), 2);
  EXPECT_EQ(m_pLayer->AddTool(Tool(98)), 25);
}

TEST_F(DrillLayerTest, FindsToolsBySizeAndByValue) {
  m_pLayer->SetTool(1, Tool(989));
  m_pLayer->SetTool(3, Tool(1010));
  // The tolerance is inclusive. For 1000, size 989 is 11 away and fails while 1010 is exactly 10
  // away and matches. For 999 the two change places.
  EXPECT_EQ(m_pLayer->FindToolBySize(1000, 10), 3);
  EXPECT_EQ(m_pLayer->FindToolBySize(999, 10), 1);
  EXPECT_EQ(m_pLayer->FindToolBySize(5000, 10), -1);
  DRL_TOOL probe = Tool(1010);
  // The colour takes no part in the comparison, so the probe still matches tool 3. A difference in
  // fValue does count.
  probe.crColor = 0x00FF00;
  EXPECT_EQ(m_pLayer->FindTool(probe), 3);
  probe.fValue[2] = 0.5f;
  EXPECT_EQ(m_pLayer->FindTool(probe), -1);
}

TEST_F(DrillLayerTest, RemovesToolsNoLiveFeatureUses) {
  for (int i = 1; i <= 3; ++i) m_pLayer->SetTool(i, Tool(i * 10));
  IDrlHole* pHole = m_pLayer->AddDrlHole();
  pHole->Set(POINT{0, 0}, 2);
  CDWordArray removed;
  // The hole keeps tool 2 alive, so tools 1 and 3 go and are listed in rising order.
  EXPECT_TRUE(m_pLayer->RemoveUnusedTools(&removed));
  ASSERT_EQ(removed.GetSize(), 2);
  EXPECT_EQ(removed[0], 1u);
  EXPECT_EQ(removed[1], 3u);
  // A deleted feature no longer counts as a user, so tool 2 goes too. The last call returns FALSE
  // because nothing is left to remove, which is how a caller learns that the table did not change.
  pHole->SetDeleted(TRUE);
  EXPECT_TRUE(m_pLayer->RemoveUnusedTools(nullptr));
  EXPECT_FALSE(m_pLayer->GetTool(2, nullptr));
  EXPECT_FALSE(m_pLayer->RemoveUnusedTools(nullptr));
}

TEST_F(DrillLayerTest, RecordRoundTripDropsDeletedFeatures) {
  m_pLayer->SetName("drill");
  m_pLayer->SetFromLayer(1);
  m_pLayer->SetToLayer(4);
  DRL_TOOL tool = Tool(500);
  tool.fValue[1] = 2.5f;
  tool.nValue = 7;
  m_pLayer->SetTool(2, tool);
  m_pLayer->AddDrlHole()->Set(POINT{1, 2}, 2);
  m_pLayer->AddDrlSlot()->Set(POINT{0, 0}, POINT{10, 0}, 5, 2);
  m_pLayer->AddDrlArc()->Set(POINT{0, 0}, 100, 0.0f, 90.0f, 2);
  // The deleted circle is left out when the layer is stored, so three of the four features come
  // back, in their old order with the slot at index 1.
  m_pLayer->AddDrlCircle()->SetDeleted(TRUE);
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return m_pLayer->Serialize(ar, nullptr, nullptr); });
  IDrlLayer* pLoaded = GetICreateGraphicObj()->CreateDrlLayer();
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr, nullptr); }), 1);
  EXPECT_EQ(pLoaded->GetFromLayer(), 1);
  EXPECT_EQ(pLoaded->GetToLayer(), 4);
  EXPECT_EQ(pLoaded->GetToolCount(), 3);
  EXPECT_FALSE(pLoaded->GetTool(1, nullptr));
  DRL_TOOL loaded;
  ASSERT_TRUE(pLoaded->GetTool(2, &loaded));
  EXPECT_EQ(pLoaded->FindTool(tool), 2);
  // The layer's single tool has index 2 but the first automatic colour, so automatic colours do
  // not simply follow the index.
  EXPECT_EQ(loaded.crColor, 0x5BADFFu);
  ASSERT_EQ(pLoaded->GetFeatureCount(), 3);
  EXPECT_EQ(pLoaded->GetFeature(1)->GetTypeCode(), 10);
  EXPECT_EQ(static_cast<IDrlSlot*>(pLoaded->GetFeature(1))->GetFlag(), 5);
  pLoaded->Release();
}

TEST_F(DrillLayerTest, FirstLayoutConvertsMillimetresAndTakesAutomaticColours) {
  // The record is built by hand because Serialize writes the current layout. The order and width
  // of every value here must match what the loader reads for the first layout.
  auto image = [](float fMm) {
    Bytes bytes;
    bktest::Put(bytes, {0, 1});
    bytes.insert(bytes.end(), {0, 0, 0});
    bktest::Put(bytes, {11, 0xFF, 0xFF00, 1, 2, 2});
    bytes.push_back(0);
    bytes.push_back(1);
    bktest::Put(bytes, {300, 0, 0, 0, 0});
    BYTE raw[4];
    // The float goes into the record as its raw four bytes, since Put would write it as an
    // integer.
    std::memcpy(raw, &fMm, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
    bktest::Put(bytes, {0});
    return bytes;
  };
  // The loader turns millimetres into hundred-thousandths of an inch: 0.5 / 25.4 * 100000 is
  // 1968.5, rounded to 1969. A negative value loads as 0.
  for (const auto& c : {std::pair<float, int>{0.5f, 1969}, {-1.0f, 0}}) {
    IDrlLayer* pLoaded = GetICreateGraphicObj()->CreateDrlLayer();
    ASSERT_EQ(bktest::Load(image(c.first), [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr, nullptr); }), 1);
    DRL_TOOL tool;
    ASSERT_TRUE(pLoaded->GetTool(1, &tool));
    EXPECT_EQ(tool.nValue, c.second);
    EXPECT_EQ(tool.crColor, 0x5BADFFu);
    EXPECT_EQ(pLoaded->GetLayerType(), 11);
    pLoaded->Release();
  }
}

TEST_F(DrillLayerTest, DamagedRecordsAreRefused) {
  const Bytes empty = bktest::Store([&](CArchive& ar) { return m_pLayer->Serialize(ar, nullptr, nullptr); });
  // The feature count is the last word of a layer without features: no kind header follows.
  ASSERT_GE(empty.size(), 4u);
  EXPECT_EQ(std::vector<BYTE>(empty.end() - 4, empty.end()), (std::vector<BYTE>{0, 0, 0, 0}));
  // This cuts off the last word, the feature count, and puts a damaged ending in its place.
  // Everything before it stays valid, so a refusal must come from the ending. The words are the
  // count, the number of kinds and one record version for each kind.
  auto withTail = [&](std::initializer_list<int> tail, std::vector<BYTE> extra) {
    Bytes bytes(empty.begin(), empty.end() - 4);
    bktest::Put(bytes, tail);
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    return bytes;
  };
  // Valid feature types are 8 to 11, so type byte 12 is just past the end. The last case claims
  // far more features than the data holds, and the load has to fail cleanly when the data runs
  // out.
  const Bytes cases[] = {
      withTail({1, 3, 0, 0, 0}, {}),                          // three kinds
      withTail({1, 4, 0, 1, 0, 0}, {}),                       // circle record too new
      withTail({1, 4, 0, 0, 0, 0}, {12, 0, 0, 0, 0}),         // unknown type byte
      withTail({-1}, {}),                                     // negative count
      withTail({0x7FFFFFFF, 4, 0, 0, 0, 0}, {}),              // count beyond the data
  };
  Bytes tooNew = empty;
  // The first byte is the low byte of the layer record's version. Raising it to 3 gives a version
  // the loader must refuse before it reads further.
  tooNew[0] = 3;
  for (const Bytes& bytes : cases) {
    IDrlLayer* pLoaded = GetICreateGraphicObj()->CreateDrlLayer();
    EXPECT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr, nullptr); }), 0);
    pLoaded->Release();
  }
  IDrlLayer* pLoaded = GetICreateGraphicObj()->CreateDrlLayer();
  EXPECT_EQ(bktest::Load(tooNew, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr, nullptr); }), 0);
  pLoaded->Release();
}

TEST_F(DrillLayerTest, CopyTakesSpanToolsAndLiveFeatures) {
  m_pLayer->SetFromLayer(2);
  m_pLayer->SetTool(3, Tool(77));
  m_pLayer->AddDrlHole()->Set(POINT{5, 5}, 3);
  m_pLayer->AddDrlHole()->SetDeleted(TRUE);
  IDrlLayer* pCopy = GetICreateGraphicObj()->CreateDrlLayer();
  // This tool must disappear, because copying replaces the tool table instead of merging into it.
  // Index 1 is then free, and the AddTool call below gets it.
  pCopy->AddTool(Tool(1));
  EXPECT_TRUE(pCopy->CopyFrom(m_pLayer));
  EXPECT_EQ(pCopy->GetFromLayer(), 2);
  EXPECT_EQ(pCopy->GetToolCount(), 4);
  EXPECT_FALSE(pCopy->GetTool(1, nullptr));
  EXPECT_EQ(pCopy->GetToolSize(3), 77);
  EXPECT_EQ(pCopy->AddTool(Tool(2)), 1) << "the copy's free slots are free again";
  ASSERT_EQ(pCopy->GetFeatureCount(), 1);
  // The copy has its own feature object, so changing or releasing one layer leaves the other's
  // features alone.
  EXPECT_NE(pCopy->GetFeature(0), m_pLayer->GetFeature(0));
  pCopy->Release();
}

TEST(DrillColourTest, DrawingEngineColoursReplaceToolColours) {
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  // The engine's drill-colour table is class-wide: keep it and put it back afterwards.
  CArray<int, int> sizes;
  CArray<int, int> colors;
  // The table comes back as two parallel arrays, while SetDrillColorTable takes records. The end
  // of the test joins them again by index.
  pDraw->GetDrillColorTable(sizes, colors);
  const DRILL_COLOR record = {0xABCDEF, 500};
  pDraw->SetDrillColorTable(&record, 1);
  // Tool 1 has a size the table holds, tool 2 one it does not.
  const struct {
    const char* pszWhat;
    void (IDrlLayer::*take)(IDraw*);
    IDraw* pEngine;
    bool bTakesTableColour;
  } cases[] = {
      {"apply", &IDrlLayer::ApplyDrillColors, pDraw, true},
      {"without an engine", &IDrlLayer::ApplyDrillColors, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
    pLayer->SetTool(1, Tool(500));
    pLayer->SetTool(2, Tool(600));
    // The automatic colours are noted before the call, because they are what must remain when the
    // table has no matching size or when no engine is given.
    DRL_TOOL before1, before2, tool;
    pLayer->GetTool(1, &before1);
    pLayer->GetTool(2, &before2);
    (pLayer->*c.take)(c.pEngine);
    pLayer->GetTool(1, &tool);
    EXPECT_EQ(tool.crColor, c.bTakesTableColour ? 0xABCDEFu : before1.crColor);
    pLayer->GetTool(2, &tool);
    EXPECT_EQ(tool.crColor, before2.crColor);
    EXPECT_EQ(tool.crColor, 0x32CD32u);
    pLayer->Release();
  }
  // None of the checks above ends the test early, so this step is reached even after a failure. A
  // fatal assertion placed before it could leave the changed table behind for other tests.
  std::vector<DRILL_COLOR> saved;
  for (INT_PTR i = 0; i < sizes.GetSize(); ++i) saved.push_back({static_cast<COLORREF>(colors[i]), sizes[i]});
  pDraw->SetDrillColorTable(saved.data(), static_cast<int>(saved.size()));
  pDraw->Release();
}

TEST_F(DrillLayerTest, ScrambledDuplicatedAndGappedSlotsCloseIntoAnOutline) {
  AddScrambledRectangle();
  ISurface* pSurface = GetICreateGraphicObj()->CreateSurface();
  ASSERT_TRUE(m_pLayer->GetOutline(pSurface, nullptr, nullptr, 0, 0));
  // The outline has one point for each corner; the closing point is not repeated.
  EXPECT_EQ(pSurface->GetPointCount(), 4);
  EXPECT_EQ(pSurface->GetVoidCount(), 0);
  AddSlot(0, 5000, 10000, 5000);  // the top edge once more, the other way round
  ASSERT_TRUE(m_pLayer->GetOutline(pSurface, nullptr, nullptr, 0, 0));
  EXPECT_EQ(pSurface->GetPointCount(), 4);
  // The layer accepts type 12 here because its slots close. The test below shows the same call
  // refused for an open outline.
  EXPECT_TRUE(m_pLayer->SetLayerType(12));
  pSurface->Release();
}

TEST_F(DrillLayerTest, SmallGapsCloseAndLargeGapsReportTheOpenEnd) {
  // The last slot stops nGap units short of the origin, where the first one starts. A gap of 15 is
  // bridged and one of 1500 is not. The layer is shared by both rounds, so it has to be emptied
  // first.
  for (const int nGap : {15, 1500}) {
    m_pLayer->RemoveAll();
    AddSlot(0, 0, 10000, 0);
    AddSlot(10000, 0, 10000, 5000);
    AddSlot(10000, 5000, 0, 5000);
    AddSlot(0, 5000, 0, nGap);
    ISurface* pSurface = GetICreateGraphicObj()->CreateSurface();
    int nFailed = -1;
    POINT ptOpen = {0, 0};
    const BOOL bClosed = m_pLayer->GetOutline(pSurface, &nFailed, &ptOpen, 0, 0);
    if (nGap == 15) {
      EXPECT_TRUE(bClosed);
    } else {
      EXPECT_FALSE(bClosed);
      // The reported point is the loose end itself, (0, 1500), so a user can be shown where the
      // outline breaks.
      EXPECT_EQ(nFailed, 1);
      EXPECT_EQ(ptOpen.x, 0);
      EXPECT_EQ(ptOpen.y, nGap);
      EXPECT_FALSE(m_pLayer->SetLayerType(12));
    }
    pSurface->Release();
  }
  m_pLayer->RemoveAll();
  int nFailed = -1;
  ISurface* pSurface = GetICreateGraphicObj()->CreateSurface();
  EXPECT_FALSE(m_pLayer->GetOutline(pSurface, &nFailed, nullptr, 0, 0));
  // An empty layer also has no outline, but it reports 0 failures. Starting from -1 shows that the
  // value was really written. The caller may pass null for the open point.
  EXPECT_EQ(nFailed, 0);
  pSurface->Release();
}

TEST_F(DrillLayerTest, CutOutsBecomeVoidsAndSeparateBoardsAreRefused) {
  AddScrambledRectangle();
  // A round cut-out of two drilled arcs.
  m_pLayer->AddDrlArc()->Set(POINT{5000, 2500}, 1000, 0.0f, 180.0f, 1);
  // Together the two arcs make a full circle. The third runs back from 180 to 0 degrees over the
  // first, and the single void expected below shows that such a repeat is dropped.
  m_pLayer->AddDrlArc()->Set(POINT{5000, 2500}, 1000, 180.0f, 180.0f, 1);
  // The first half once more, drawn the other way round.
  m_pLayer->AddDrlArc()->Set(POINT{5000, 2500}, 1000, 180.0f, -180.0f, 1);
  ISurface* pSurface = GetICreateGraphicObj()->CreateSurface();
  ASSERT_TRUE(m_pLayer->GetOutline(pSurface, nullptr, nullptr, 0, 0));
  EXPECT_EQ(pSurface->GetPointCount(), 4);
  ASSERT_EQ(pSurface->GetVoidCount(), 1);
  // Arcs are turned into short straight pieces, so the void has many points. The test sets just a
  // lower limit and leaves the exact number free.
  EXPECT_GT(pSurface->GetVoidPointCount(0), 20);
  m_pLayer->RemoveAll();
  AddScrambledRectangle();
  // This second closed rectangle lies beside the first, not inside it, so it can be neither the
  // outline nor a cut-out, and the request fails.
  AddSlot(20000, 0, 30000, 0);
  AddSlot(30000, 0, 30000, 5000);
  AddSlot(30000, 5000, 20000, 5000);
  AddSlot(20000, 5000, 20000, 0);
  EXPECT_FALSE(m_pLayer->GetOutline(pSurface, nullptr, nullptr, 0, 0));
  pSurface->Release();
}

TEST_F(DrillLayerTest, OutlineFarSmallerThanTheFeaturesIsRefused) {
  AddScrambledRectangle();
  // A hole 2000 units beyond the routed edge widens the layer but not the outline.
  m_pLayer->AddDrlHole()->Set(POINT{12000, 2500}, 1);
  ISurface* pSurface = GetICreateGraphicObj()->CreateSurface();
  // The layer's features reach to 12000 while the outline ends at 10000. The surface still
  // receives the four points, so a caller must go by the return value and not by whether the
  // surface was filled.
  EXPECT_FALSE(m_pLayer->GetOutline(pSurface, nullptr, nullptr, 0, 0));
  EXPECT_EQ(pSurface->GetPointCount(), 4);
  pSurface->Release();
}

TEST(DrillLayerListTest, DrillLayersPairBySpanAndRoutLayersGiveTheOutline) {
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  // These four layers take indexes 0 to 3, so the drill layers added below start at index 4. Their
  // spans count the layers from 1.
  for (int nType : {1, 3, 4, 2}) pList->CreateLayer(0)->SetLayerType(nType);
  auto addDrill = [&](int nFrom, int nTo) {
    auto* pDrill = static_cast<IDrlLayer*>(pList->CreateLayer(1));
    pDrill->SetLayerType(11);
    pDrill->SetFromLayer(nFrom);
    pDrill->SetToLayer(nTo);
    return pDrill;
  };
  IDrlLayer* pUpper = addDrill(1, 2);
  addDrill(3, 4);
  IDrlLayer* pThrough = addDrill(1, 4);
  IDrlLayer* pFlat = addDrill(2, 2);
  // Mirroring a span in four layers turns from..to into 5 - to..5 - from. So 1..2 pairs with 3..4,
  // and 1..4 pairs with itself. The span 2..2 would need 3..3, which no drill layer has, so the
  // answer is -1.
  EXPECT_EQ(pList->GetMirrorLayer(pUpper), 5);
  EXPECT_EQ(pList->GetMirrorLayer(pList->GetLayer(5)), 4);
  EXPECT_EQ(pList->GetMirrorLayer(pThrough), 6);
  EXPECT_EQ(pList->GetMirrorLayer(pFlat), -1);
  ISurface* pSurface = GetICreateGraphicObj()->CreateSurface();
  // None of the layers so far is a rout layer, so the list has no outline to give.
  EXPECT_FALSE(pList->GetBoardOutline(pSurface));
  auto* pRout = static_cast<IDrlLayer*>(pList->CreateLayer(1));
  // The slots must be in place before the type is set, because type 12 is refused while the
  // outline is open.
  pRout->AddDrlSlot()->Set(POINT{0, 0}, POINT{100, 0}, 0, 1);
  pRout->AddDrlSlot()->Set(POINT{100, 0}, POINT{100, 100}, 0, 1);
  pRout->AddDrlSlot()->Set(POINT{100, 100}, POINT{0, 100}, 0, 1);
  pRout->AddDrlSlot()->Set(POINT{0, 100}, POINT{0, 0}, 0, 1);
  ASSERT_TRUE(pRout->SetLayerType(12));
  ASSERT_TRUE(pList->GetBoardOutline(pSurface));
  EXPECT_EQ(pSurface->GetPointCount(), 4);
  pSurface->Release();
  pList->Release();
}

}  // namespace
