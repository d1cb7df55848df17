// The pad and point position indexes: empty and unbuilt indexes, border cells, the exact-centre
// hit, the choice among overlapping pads, the item-data filter and exact point matches, also in
// the crowded cells of a board beyond the grid.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/QuickSearchPos.h>
#include <strakel/SearchPadByPos.h>

#include <gtest/gtest.h>

#include <random>

namespace {

// Checks two lookups from a position: the pads under a point, and the array indexes of points
// equal to it. The pad tests share a fixture that owns one layer. A test that expects hits adds
// its pads first, then calls Create, then searches and compares the pointers it kept. The point
// tests build from a plain array instead. Coordinates are in hundredths of a mil, so 100 is 1 mil.
class SearchPadByPosTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    m_pLogic = m_pLayer->AddLogicLayer();
    m_pLogic->SetPolarity(1);
  }
  // Only the physic layer is released: the logic layer and the pads were made through it, so a
  // test must not use its pad pointers after this.
  void TearDown() override { m_pLayer->Release(); }
  IPad* AddPad(LONG x, LONG y, int nDCode) {
    IPad* pPad = m_pLogic->AddPad();
    pPad->SetCenterAndDCode(POINT{x, y}, nDCode);
    return pPad;
  }
  // Takes a diameter, so a pad made with Circle(2000) reaches 1000 from its centre.
  int Circle(LONG nDiameter) { return m_pLayer->GetDCodeManager()->AddCircle(nDiameter, -1, 0); }

  IPhysicLayer* m_pLayer = nullptr;
  ILogicLayer* m_pLogic = nullptr;
};

TEST_F(SearchPadByPosTest, EmptyAndUnbuiltIndexesFindNothing) {
  CSearchPadByPos unbuilt(GetICreateGraphicObj(), 0);
  CPtrArray hits;
  EXPECT_EQ(unbuilt.SearchPad(POINT{0, 0}, hits), 0);
  EXPECT_EQ(unbuilt.SearchPad(POINT{0, 0}), nullptr);
  CSearchPadByPos empty(GetICreateGraphicObj(), 0);
  ASSERT_TRUE(empty.Create(m_pLayer, 10000, 10000));
  EXPECT_EQ(empty.SearchPad(POINT{5, 5}, hits), 0);
  EXPECT_EQ(empty.SearchPad(POINT{-5000000, 5}), nullptr);
  EXPECT_EQ(hits.GetSize(), 0);
}

TEST_F(SearchPadByPosTest, FindsPadsFromEveryCellTheirApertureTouches) {
  const int nRound = Circle(2000);
  IPad* pFirst = AddPad(0, 0, nRound);
  IPad* pFar = AddPad(300000, 300000, nRound);
  CSearchPadByPos index(GetICreateGraphicObj(), 0);
  ASSERT_TRUE(index.Create(m_pLayer, 10000, 10000));
  // About 849 from the centre on the diagonal, so inside the radius of 1000 although both
  // coordinates are negative.
  EXPECT_EQ(index.SearchPad(POINT{-600, -600}), pFirst);
  EXPECT_EQ(index.SearchPad(POINT{300900, 300000}), pFar);
  EXPECT_EQ(index.SearchPad(POINT{-900000, -900000}), nullptr);
  // Lies between the two pads, inside their common extent but far from both.
  EXPECT_EQ(index.SearchPad(POINT{150000, 150000}), nullptr);
}

TEST_F(SearchPadByPosTest, ExactCentreHitsADonutsHole) {
  const int nDonut = m_pLayer->GetDCodeManager()->AddDonut(4000, 2000, -1, 0);
  IPad* pDonut = AddPad(0, 0, nDonut);
  CSearchPadByPos index(GetICreateGraphicObj(), 0);
  ASSERT_TRUE(index.Create(m_pLayer, 10000, 10000));
  EXPECT_EQ(index.SearchPad(POINT{0, 0}), pDonut);
  // Still in the hole, whose radius is 1000, but 1 mil off the centre, so the exact-centre rule no
  // longer applies.
  EXPECT_EQ(index.SearchPad(POINT{100, 0}), nullptr);
}

TEST_F(SearchPadByPosTest, OverlappingPadsAreRankedByCentreDistanceThenSize) {
  IPad* pBig = AddPad(0, 0, Circle(3000));
  IPad* pSmall = AddPad(300, 0, Circle(2000));
  IPad* pTwin = AddPad(0, 0, Circle(3000) + 0);  // same size as pBig, filed later
  pTwin->SetDeleted(TRUE);
  CSearchPadByPos index(GetICreateGraphicObj(), 0);
  ASSERT_TRUE(index.Create(m_pLayer, 10000, 10000));
  // The centres are at x = 0 and x = 300. At 250 the distances are 250 and 50, so only the small
  // pad is within 1 mil (100). At 150 both are 150, and size decides. At 600 they are 600 and 300,
  // and only the second is within 4 mil (400). At -1400 the small pad is 1700 away, beyond its
  // radius of 1000.
  struct Case {
    LONG x;
    IPad* pExpected;
  } const cases[] = {
      {0, pBig},      // within 0.1 mil of the big one only
      {250, pSmall},  // within 1 mil of the small one only
      {150, pBig},    // both within 4 mil, neither within 1 mil: the larger aperture
      {600, pSmall},  // only the small one within 4 mil
      {-1400, pBig},  // one hit
  };
  for (const Case& c : cases) {
    CPtrArray all;
    EXPECT_EQ(index.SearchPad(POINT{c.x, 0}, &all), c.pExpected) << c.x;
  }
  // Equal apertures: the earlier filed pad.
  pTwin->SetDeleted(FALSE);
  // The twin was deleted when the index was first built, so it is built again before the twin can
  // compete.
  ASSERT_TRUE(index.Create(m_pLayer, 10000, 10000));
  EXPECT_EQ(index.SearchPad(POINT{150, 0}), pBig);
}

TEST_F(SearchPadByPosTest, ItemDataFilterHidesPadsWithZero) {
  const int nRound = Circle(2000);
  IPad* pHidden = AddPad(0, 0, nRound);
  IPad* pShown = AddPad(500, 0, nRound);
  pHidden->SetItemData(0);
  pShown->SetItemData(3);
  CSearchPadByPos index(GetICreateGraphicObj(), 1);
  ASSERT_TRUE(index.Create(m_pLayer, 10000, 10000));
  CPtrArray hits;
  // The point is the hidden pad's exact centre and 500 from the shown one's, inside both
  // apertures; the filter outweighs even the exact-centre hit.
  EXPECT_EQ(index.SearchPad(POINT{0, 0}, hits), 1);
  EXPECT_EQ(hits[0], pShown);
}

TEST(QuickSearchPosTest, FindsExactPositionsOnly) {
  CQuickSearchPos index;
  CDWordArray found;
  EXPECT_FALSE(index.IsCreated());
  EXPECT_EQ(index.SearchPos(POINT{0, 0}, found), 0);
  CArray<POINT, POINT> points;
  for (const POINT pt : {POINT{0, 0}, POINT{500000, 20}, POINT{0, 0}, POINT{1, 0}}) points.Add(pt);
  ASSERT_TRUE(index.Create(&points));
  EXPECT_TRUE(index.IsCreated());
  // Results are positions in the source array, in ascending order, with one entry for each
  // duplicate.
  EXPECT_EQ(index.SearchPos(POINT{0, 0}, found), 2);
  EXPECT_EQ(found[0], 0u);
  EXPECT_EQ(found[1], 2u);
  CDWordArray none;
  EXPECT_EQ(index.SearchPos(POINT{0, 1}, none), 0);
  EXPECT_EQ(index.SearchPos(POINT{-800000, -800000}, none), 0);

  // A second build forgets the first.
  CArray<POINT, POINT> others;
  others.Add(POINT{7, 7});
  ASSERT_TRUE(index.Create(&others));
  EXPECT_EQ(index.SearchPos(POINT{0, 0}, none), 0);
  EXPECT_EQ(index.SearchPos(POINT{7, 7}, none), 1);

  CQuickSearchPos empty;
  CArray<POINT, POINT> nothing;
  ASSERT_TRUE(empty.Create(&nothing));
  EXPECT_EQ(empty.SearchPos(POINT{0, 0}, none), 0);
  // The one entry is left from the search for (7, 7): a search without a match does not clear the
  // caller's list.
  EXPECT_EQ(none.GetSize(), 1);
}

TEST(QuickSearchPosTest, CrowdedCellsOfABoardBeyondTheGridFindWhatAScanFinds) {
  // Three hundred inches square: the cells grow past 0.1 inch and hold many points each, some
  // of them repeated, filed in any order.
  std::mt19937 random(5);
  std::uniform_int_distribution<LONG> coord(-15000000, 15000000);
  CArray<POINT, POINT> points;
  // Every seventh point copies an earlier one: i = 7 picks among points 0 to 6. The others are cut
  // to multiples of 4000 towards zero, so -5999 becomes -4000.
  for (int i = 0; i < 20000; ++i) {
    const bool bRepeat = i > 0 && i % 7 == 0;
    points.Add(bRepeat ? points[static_cast<INT_PTR>(random() % static_cast<unsigned>(i))]
                       : POINT{coord(random) / 4000 * 4000, coord(random) / 4000 * 4000});
  }
  CQuickSearchPos index;
  ASSERT_TRUE(index.Create(&points));
  for (INT_PTR i = 0; i < points.GetSize(); i += 13) {
    const POINT pt = points[i];
    CDWordArray expected;
    // The plain scan collects indexes in ascending order, and the comparison below goes entry by
    // entry, so the index must return that order too.
    for (INT_PTR k = 0; k < points.GetSize(); ++k) {
      if (points[k].x == pt.x && points[k].y == pt.y) expected.Add(static_cast<DWORD>(k));
    }
    CDWordArray found;
    ASSERT_EQ(index.SearchPos(pt, found), expected.GetSize()) << i;
    for (INT_PTR k = 0; k < found.GetSize(); ++k) ASSERT_EQ(found[k], expected[k]) << i;
  }
}

}  // namespace
