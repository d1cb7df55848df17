// The drill-layer editor: tools by size, renumbering with its features, taking over another
// layer's tools and copying features between drill layers.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <gtest/gtest.h>
#include <strakel/DrlLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <map>
#include <vector>

namespace {

// Only the size and the first value are set; the other fields stay as DRL_TOOL's own construction
// leaves them.
DRL_TOOL Tool(int nSize, float fFeed = 0) {
  DRL_TOOL tool;
  tool.nSize = nSize;
  tool.fValue[0] = fFeed;
  return tool;
}

// The layers come from the factory with a reference that the fixture owns and gives back in its
// destructor. The editor works on m_pLayer, while m_pSource is just passed in where a test copies
// from another layer.
class DrlLayerEditorTest : public ::testing::Test {
protected:
  ~DrlLayerEditorTest() override {
    m_pLayer->Release();
    m_pSource->Release();
  }
  // The sizes of the layer's tools by number.
  static std::map<int, int> Sizes(IDrlLayer* pLayer) {
    std::map<int, int> sizes;
    // Tool numbers start at 1 and may have gaps, so the count serves as the end of the number
    // range and GetTool with a null record only asks whether a number is in use.
    for (int i = 1; i < pLayer->GetToolCount(); ++i) {
      if (pLayer->GetTool(i, nullptr)) sizes[i] = pLayer->GetToolSize(i);
    }
    return sizes;
  }
  // The size each feature's tool has, in feature order.
  static std::vector<int> FeatureSizes(IDrlLayer* pLayer) {
    std::vector<int> sizes;
    for (int i = 0; i < pLayer->GetFeatureCount(); ++i)
      sizes.push_back(pLayer->GetToolSize(pLayer->GetFeature(i)->GetTool()));
    return sizes;
  }
  IDrlHole* Hole(IDrlLayer* pLayer, int nTool) {
    IDrlHole* pHole = pLayer->AddDrlHole();
    // The count already includes the new hole, so the first lies at x = 1000, the next at 2000,
    // and no two coincide unless features are removed between calls.
    pHole->Set(POINT{1000 * pLayer->GetFeatureCount(), 0}, nTool);
    return pHole;
  }
  // The index is a tool's present number and the value the number it should get; 0 asks for no
  // change. A target of -1 turns into the largest DWORD, far outside the table.
  static CDWordArray Map(std::initializer_list<int> targets) {
    CDWordArray map;
    for (int n : targets) map.Add(static_cast<DWORD>(n));
    return map;
  }

  ICreateGraphicObj* m_pFactory = GetICreateGraphicObj();
  IDrlLayer* m_pLayer = m_pFactory->CreateDrlLayer();
  IDrlLayer* m_pSource = m_pFactory->CreateDrlLayer();
  // The editor is declared after m_pLayer because members are initialised in order and it needs
  // the finished pointer.
  CDrlLayerEditor m_editor{m_pLayer};
};

TEST_F(DrlLayerEditorTest, SizesWithinTenUnitsShareATool) {
  m_pLayer->SetTool(1, Tool(1010));
  // The limit is inclusive: 1000 is exactly 10 away from 1010 and shares tool 1, while 1021 is 11
  // away and gets a new tool.
  EXPECT_EQ(1, m_editor.AddToolBySize(1000));
  EXPECT_EQ(2, m_editor.AddToolBySize(1021));
  POINT center{5, 5};
  EXPECT_EQ(m_editor.AddDrlHole(&center, 2000)->GetTool(), m_editor.AddDrlHole(&center, 2005)->GetTool());
  CRect rect(0, 0, 100, 50);
  const int nTools = m_pLayer->GetToolCount();
  // 1015 is within ten units of both 1010 and 1021, so no tool is added; the sides use tool 1.
  m_editor.AddRect(rect, 1015);
  EXPECT_EQ(nTools, m_pLayer->GetToolCount());
  // Two holes and the four sides of the rectangle make six features. The last one is the left
  // side, running from (0, 50) to (0, 0).
  ASSERT_EQ(6, m_pLayer->GetFeatureCount());
  auto* pLeft = static_cast<IDrlSlot*>(m_pLayer->GetFeature(5));
  POINT begin, end;
  EXPECT_EQ(0, pLeft->GetBegin(&begin)->x);
  EXPECT_EQ(50, begin.y);
  EXPECT_EQ(0, pLeft->GetEnd(&end)->y);
  EXPECT_EQ(1, pLeft->GetTool());
  DRL_TOOL added;
  ASSERT_TRUE(m_pLayer->GetTool(2, &added));
  EXPECT_NE(static_cast<COLORREF>(-1), added.crColor) << "the layer picks a colour";
}

TEST_F(DrlLayerEditorTest, SortBySizeRenumbersToolsAndEveryFeature) {
  m_pLayer->SetTool(1, Tool(2000));
  m_pLayer->SetTool(3, Tool(1000));
  m_pLayer->SetTool(4, Tool(1500));
  for (int nTool : {1, 3, 4, 3}) Hole(m_pLayer, nTool);
  m_pLayer->GetFeature(1)->SetDeleted(TRUE);
  // Sorting changes the numbers but must not change what a feature is drilled with, so the sizes
  // are compared instead of the numbers.
  const std::vector<int> before = FeatureSizes(m_pLayer);
  m_editor.SortToolBySize();
  // The gap at number 2 is closed as well: 1000 moves from 3 to 1, 1500 from 4 to 2 and 2000 from
  // 1 to 3.
  EXPECT_EQ((std::map<int, int>{{1, 1000}, {2, 1500}, {3, 2000}}), Sizes(m_pLayer));
  EXPECT_EQ(before, FeatureSizes(m_pLayer));
  EXPECT_EQ(1, m_pLayer->GetFeature(1)->GetTool()) << "deleted features follow too";
}

TEST_F(DrlLayerEditorTest, SortToolResolvesCollisionsWithoutLosingRecords) {
  struct Case {
    const char* name;
    CDWordArray map;
    std::map<int, int> sizes;
  };
  // The layer starts with sizes 100, 200 and 300 under numbers 1 to 3. In the cycle, 1 goes to 2,
  // 2 to 3 and 3 to 1, so number 1 ends up with 300.
  const Case cases[] = {
      {"swap", Map({0, 2, 1, 0}), {{1, 200}, {2, 100}, {3, 300}}},
      {"cycle", Map({0, 2, 3, 1}), {{1, 300}, {2, 100}, {3, 200}}},
      // Tool 1 takes 3's number; 3, displaced, goes to the first free number (1).
      {"onto a staying tool", Map({0, 3, 0, 0}), {{1, 300}, {2, 200}, {3, 100}}},
      // Both ask for 5: tool 1 wins, tool 2 goes to the first free number.
      {"two onto one", Map({0, 5, 5, 0}), {{1, 200}, {3, 300}, {5, 100}}},
      {"beyond the table's limit", Map({0, 10001, -1, 0}), {{1, 100}, {2, 200}, {3, 300}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_pLayer->RemoveAll();
    for (int i = 1; i <= 3; ++i) {
      m_pLayer->SetTool(i, Tool(100 * i));
      Hole(m_pLayer, i);
    }
    m_editor.SortTool(c.map);
    EXPECT_EQ(c.sizes, Sizes(m_pLayer));
    // Whatever number a tool ends up with, each hole must still point at the size it began with.
    EXPECT_EQ((std::vector<int>{100, 200, 300}), FeatureSizes(m_pLayer));
  }
}

TEST_F(DrlLayerEditorTest, CopyToolInfoTakesMatchedRecordsAndListsMissingSizesOnce) {
  m_pLayer->SetTool(1, Tool(1000));
  m_pLayer->SetTool(2, Tool(3000));
  m_pLayer->SetTool(3, Tool(3008));
  m_pLayer->SetTool(4, Tool(2000));
  Hole(m_pLayer, 1);
  Hole(m_pLayer, 4);
  m_pSource->SetTool(7, Tool(1005, 2.5f));
  m_pSource->SetTool(2, Tool(1995, 1.0f));
  CDWordArray missing;
  // Tools 1 and 4 each find a source size 5 units away and take its record but keep their numbers.
  // 3000 and 3008 have no match, and being within ten units of each other they are listed once.
  EXPECT_EQ(2, m_editor.CopyToolInfo(m_pSource, FALSE, missing));
  ASSERT_EQ(1, missing.GetSize());
  EXPECT_EQ(3000u, missing[0]);
  DRL_TOOL tool;
  ASSERT_TRUE(m_pLayer->GetTool(1, &tool));
  EXPECT_EQ(1005, tool.nSize);
  EXPECT_EQ(2.5f, tool.fValue[0]);

  // With the map, tool 4 takes the source's number 2 and the 3000 there moves aside.
  missing.RemoveAll();
  EXPECT_EQ(2, m_editor.CopyToolInfo(m_pSource, TRUE, missing));
  const std::map<int, int> sizes = Sizes(m_pLayer);
  EXPECT_EQ(1995, sizes.at(2));
  EXPECT_EQ(1005, sizes.at(7));
  // No record is lost in the renumbering: two tools have the source's numbers, and 3000 and 3008
  // are still there.
  EXPECT_EQ(4u, sizes.size());
  EXPECT_EQ((std::vector<int>{1005, 1995}), FeatureSizes(m_pLayer));
}

TEST_F(DrlLayerEditorTest, CopyFeaturesPlacesTheirTools) {
  m_pSource->SetTool(5, Tool(800));
  Hole(m_pSource, 5);
  Hole(m_pSource, 0);
  Hole(m_pSource, 9)->SetDeleted(TRUE);
  m_editor.CopyFeatureToDrlLayer(m_pSource, FALSE);
  // The deleted hole is left behind. Number 5 is free in the target and is kept, and a feature
  // with tool 0 stays at 0.
  ASSERT_EQ(2, m_pLayer->GetFeatureCount());
  EXPECT_EQ(5, m_pLayer->GetFeature(0)->GetTool());
  EXPECT_EQ(800, m_pLayer->GetToolSize(5));
  EXPECT_EQ(0, m_pLayer->GetFeature(1)->GetTool());

  // Tool 5 taken by another size: the first free number; with matching: the equal tool.
  m_pLayer->RemoveAll();
  m_pLayer->SetTool(5, Tool(900));
  m_pLayer->SetTool(2, Tool(800));
  CPtrArray features;
  features.Add(m_pSource->GetFeature(0));
  CUndoAddOrDeleteFeature undo(true);
  m_editor.CopyFeatureToDrlLayer(features, m_pSource, &undo, FALSE);
  // Tool 2 already has the size 800, but without matching it is not reused; the copy gets a new
  // record under number 1.
  EXPECT_EQ(1, m_pLayer->GetFeature(0)->GetTool());
  EXPECT_EQ(1, undo.GetFeatureCount());
  const int nTools = m_pLayer->GetToolCount();
  m_editor.CopyFeatureToDrlLayer(features, m_pSource, nullptr, TRUE);
  // Tools 1 and 2 now both have the size 800. Matching takes the lower number and adds nothing to
  // the table.
  EXPECT_EQ(1, m_pLayer->GetFeature(1)->GetTool());
  EXPECT_EQ(nTools, m_pLayer->GetToolCount());
  EXPECT_FALSE(m_pLayer->GetFeature(1)->IsSelected());
}

TEST_F(DrlLayerEditorTest, AToolTheSourceLacksIsTheFiveMilDefault) {
  // The source has no record for this number, so the copy gets a tool of 500 units, which is 5
  // mil.
  Hole(m_pSource, 2147483647);
  m_editor.CopyFeatureToDrlLayer(m_pSource, TRUE);
  const int nTool = m_pLayer->GetFeature(0)->GetTool();
  EXPECT_EQ(500, m_pLayer->GetToolSize(nTool));
  // The huge number must not be carried over, as the table would then have to reach up to it; the
  // default tool gets a low number instead.
  EXPECT_LT(m_pLayer->GetToolCount(), 3);
}

}  // namespace
