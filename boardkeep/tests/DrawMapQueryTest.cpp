// Picking the wiring map: the point query's order over map points, step texts, colour lines and
// remarks, the map's visibility rules, selection under the editable flags, and the extent.
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <gtest/gtest.h>

#include <set>

#include "model/text/DocumentFont.h"

namespace {

// Checks which wiring-map object a point query or a selection picks, and which rectangle the map
// adds to the drawing extent. SetUp puts five map objects at known places on one side layer and
// turns probes, components and fixture holes off, so a hit comes from the map. The tests then
// change switches on m_pDraw, ask again through Query or Selected, and compare the answer with the
// stored object pointers. Queries and selections go through the same root and drawing object, so a
// test that loops over switches has to put each one back before the next case.
class DrawMapQueryTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pFonts = GetICreateGraphicObj()->CreateVectorFont();
    m_pFonts->Load();
    // The step text needs a document font to have a size, so the font is loaded and set before any
    // text is created.
    SetDocumentVectorFont(m_pFonts);
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    m_pDraw->SetMapVisible(TRUE);
    m_pDraw->SetProbeVisible(FALSE);
    m_pDraw->SetComponentVisible(FALSE);
    m_pDraw->SetFixtureHolesVisible(FALSE);
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    ASSERT_NE(m_pRoot, nullptr);
    m_pTop = AddLayer(LAYER_TYPE_TOP);
    IMapManager* pMap = m_pTop->GetMapManager();
    // Two nails on one spot, one per list; a step text; a colour line along y = 10000; a
    // remark in the upper right.
    m_pFirst = Point({20000, 30000});
    pMap->AddMapPt(m_pFirst);
    m_pSecond = Point({20000, 30000});
    pMap->AddMapPt2(m_pSecond);
    m_pText = GetICreateGraphicObj()->CreateText();
    const POINT at = {50000, 30000};
    m_pText->Set("STEP", &at, 4000, 500, 0, 0, 0, 0, 0);
    pMap->AddStepText(m_pText);
    m_pColorLine = GetICreateGraphicObj()->CreateColorLine();
    m_pColorLine->Set({50000, 10000}, {70000, 10000}, 0, 0x00FF00);
    pMap->AddColorLine(m_pColorLine);
    m_pRemark = GetICreateGraphicObj()->CreateMapPtRemark();
    m_pRemark->Init({60000, 50000}, 4000, 1000, 1, 1, 0);
    // The remark takes the first nail as the source of its entry, so that nail must exist before
    // this point.
    m_pRemark->AddEntry(m_pFirst, 2);
    pMap->AddRemark(m_pRemark);
  }
  void TearDown() override {
    m_pRoot->Release();
    m_pDraw->Release();
    // The document font is cleared before the font is released, so no released font stays set for
    // the next test.
    SetDocumentVectorFont(nullptr);
    m_pFonts->Release();
  }

  IIctPhysicLayer* AddLayer(int nType) {
    auto* pLayer = dynamic_cast<IIctPhysicLayer*>(
        m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetLayerType(nType);
    pLayer->SetVisible(TRUE);
    pLayer->AddLogicLayer()->SetPolarity(1);
    return pLayer;
  }
  static IMapPt* Point(POINT pos) {
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    // The position goes first because setting it clears the style values that the calls below
    // write.
    pPt->SetPosition(pos);
    pPt->SetFreeNumberKind(MAP_NUMBER_TEST);
    pPt->SetNumber(1);
    pPt->SetSymbolSize(8000);
    return pPt;
  }
  // Takes the centre of the object's own rectangle, so the tests need no knowledge of how wide the
  // font or the remark columns turn out.
  static POINT Middle(IFeature* pFeature) {
    RECT r;
    pFeature->GetRect(&r, nullptr);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Turns a miss into nullptr. The distance is written on a hit only, so after a miss the caller's
  // variable keeps its old value. No user data is passed on, so a filter that needs some has to
  // call QueryPoint directly.
  IFeature* Query(POINT pt, IDraw::OBJ_FILTER pfnFilter = nullptr, int* pDistance = nullptr) {
    IDraw::PT_OBJ_INFO info;
    info.pfnFilter = pfnFilter;
    if (!m_pDraw->QueryPoint(m_pRoot, &pt, FALSE, &info)) return nullptr;
    if (pDistance != nullptr) *pDistance = info.nDistance;
    return info.pObject;
  }
  // Reads the selected flag from the objects themselves, so the result does not depend on what the
  // drawing object reports.
  std::set<IFeature*> Selected() {
    std::set<IFeature*> out;
    for (IFeature* p : {static_cast<IFeature*>(m_pFirst), static_cast<IFeature*>(m_pSecond),
                        static_cast<IFeature*>(m_pText), static_cast<IFeature*>(m_pColorLine),
                        static_cast<IFeature*>(m_pRemark)}) {
      if (p->IsSelected()) out.insert(p);
    }
    return out;
  }

  IVectorFont* m_pFonts = nullptr;
  IDraw* m_pDraw = nullptr;
  IIctGraphicData* m_pRoot = nullptr;
  IIctPhysicLayer* m_pTop = nullptr;
  IMapPt* m_pFirst = nullptr;
  IMapPt* m_pSecond = nullptr;
  IText* m_pText = nullptr;
  IColorLine* m_pColorLine = nullptr;
  IMapPtRemark* m_pRemark = nullptr;
};

// Filter for QueryPoint that turns down the one object given as user data and accepts any other,
// which lets a query get past the first hit.
BOOL NotTheFirstList(IFeature* pObject, void* pUserData) {
  return pObject != static_cast<IFeature*>(pUserData);
}

}  // namespace

TEST_F(DrawMapQueryTest, MapObjectsFoundInTheirOrderAndByTheirReach) {
  EXPECT_EQ(Query({20000, 30000}), m_pFirst);  // the first list before the second
  IDraw::PT_OBJ_INFO info;
  info.pfnFilter = &NotTheFirstList;
  info.pUserData = m_pFirst;
  // 1000 units off the nail's centre in x and y, well within the 4000 that half the symbol size of
  // 8000 gives.
  POINT at = {21000, 31000};
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pRoot, &at, FALSE, &info));
  EXPECT_EQ(info.pObject, m_pSecond);
  EXPECT_EQ(info.nDistance, IDraw::DISTANCE_INSIDE);
  EXPECT_EQ(info.nLayer, 0);
  // 5000 units from the centre, so 1000 past the symbol's edge at 24000.
  EXPECT_EQ(Query({25000, 30000}), nullptr);  // beside the nail's square
  int nDistance = -1;
  EXPECT_EQ(Query(Middle(m_pText), nullptr, &nDistance), m_pText);
  EXPECT_EQ(nDistance, 0);
  EXPECT_EQ(Query(Middle(m_pRemark)), m_pRemark);
  // A colour line without a width reaches 1000 units; with one, its width.
  EXPECT_EQ(Query({60000, 10999}, nullptr, &nDistance), m_pColorLine);
  // The line lies at y = 10000, so 10999 is 999 away. The limit itself is outside: at 11000 the
  // distance is 1000 and nothing is found.
  EXPECT_EQ(nDistance, 999);
  EXPECT_EQ(Query({60000, 11000}), nullptr);
  // The full width counts as the reach to each side, not half of it: 12999 is 2999 away and hits,
  // 13000 is 3000 away and misses.
  m_pColorLine->SetWidth(3000);
  EXPECT_EQ(Query({60000, 12999}), m_pColorLine);
  EXPECT_EQ(Query({60000, 13000}), nullptr);
}

TEST_F(DrawMapQueryTest, HiddenOrLockedMapObjectsAreNotFound) {
  const POINT nail = {20000, 30000};
  const POINT text = Middle(m_pText);
  const POINT line = {60000, 10000};
  const POINT remark = Middle(m_pRemark);
  struct CASE {
    const char* pszWhat;
    // Called with FALSE to bring the hidden or locked state about and with TRUE to undo it. The
    // browsing case therefore reads its flag the same way round: FALSE starts browsing, TRUE ends
    // it.
    void (*pfnSet)(IDraw*, BOOL);
    // Compared with the bool result of a pointer test, so the values have to be exactly 0 or 1.
    BOOL bNail, bText, bLine, bRemark;
  };
  const CASE cases[] = {
      {"map hidden", [](IDraw* p, BOOL b) { p->SetMapVisible(b); }, 0, 0, 0, 0},
      {"browsing", [](IDraw* p, BOOL b) { b ? p->SetBrowseNetMode(0) : p->SetBrowseNet(-1); },
       0, 0, 0, 0},
      {"points locked", [](IDraw* p, BOOL b) { p->SetMapEditable(b); }, 0, 1, 1, 1},
      {"lines locked", [](IDraw* p, BOOL b) { p->SetMapLineEditable(b); }, 1, 1, 0, 1},
      {"texts locked", [](IDraw* p, BOOL b) { p->SetMapTextEditable(b); }, 1, 0, 1, 0},
      {"nails of the type hidden",
       [](IDraw* p, BOOL b) { p->SetProbeTypeVisible(MAP_NUMBER_TEST, FALSE, b); }, 0, 1, 1, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    c.pfnSet(m_pDraw, FALSE);
    // Both nails lie on this spot, so a miss means that neither list gave one.
    EXPECT_EQ(Query(nail) != nullptr, c.bNail);
    EXPECT_EQ(Query(text) != nullptr, c.bText);
    EXPECT_EQ(Query(line) != nullptr, c.bLine);
    EXPECT_EQ(Query(remark) != nullptr, c.bRemark);
    // Restores the starting state; otherwise the next case would be tested with two switches
    // changed.
    c.pfnSet(m_pDraw, TRUE);
  }
}

TEST_F(DrawMapQueryTest, DocumentLayerMapFoundOnlyWithMapOnOtherLayers) {
  m_pDraw->SetMapVisible(FALSE);
  IIctPhysicLayer* pDocument = AddLayer(LAYER_TYPE_DOCUMENT);
  ASSERT_NE(pDocument->GetMapManager(), nullptr);
  IMapPt* pPt = Point({70000, 40000});
  pDocument->GetMapManager()->AddMapPt(pPt);
  // The layer itself is visible, yet its map is not found while the map on other layers is off.
  EXPECT_EQ(Query({70000, 40000}), nullptr);
  m_pDraw->SetMapOnOtherLayers(TRUE);
  EXPECT_EQ(Query({70000, 40000}), pPt);
  EXPECT_EQ(Query({20000, 30000}), nullptr);  // the side's map stays hidden
  // The extent holds the Document layer's map alone.
  IColorLine* pLine = GetICreateGraphicObj()->CreateColorLine();
  pLine->Set({70000, 40000}, {90000, 45000}, 0, 0xFF);
  pDocument->GetMapManager()->AddColorLine(pLine);
  RECT extent;
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &extent));
  RECT line;
  // Comparing with the line's own rectangle keeps any margin that GetRect adds out of the test.
  pLine->GetRect(&line, nullptr);
  EXPECT_EQ(extent.left, line.left);
  EXPECT_EQ(extent.right, line.right);
  EXPECT_EQ(extent.top, line.top);
  EXPECT_EQ(extent.bottom, line.bottom);
  m_pDraw->SetMapOnOtherLayers(FALSE);
  // With both map switches off nothing is left to measure, as neither layer holds pads or lines,
  // and the call reports FALSE.
  EXPECT_FALSE(m_pDraw->GetDrawRect(m_pRoot, &extent));
}

TEST_F(DrawMapQueryTest, SelectionTakesMapObjectsByTheirEditableFlags) {
  const std::set<IFeature*> all = {m_pFirst, m_pSecond, m_pText, m_pColorLine, m_pRemark};
  struct CASE {
    const char* pszWhat;
    void (*pfnSet)(IDraw*, BOOL);
    // The objects that must stay unselected in this case; the expected selection is all five
    // without these.
    std::set<IFeature*> left;
  };
  const CASE cases[] = {
      {"all editable", [](IDraw*, BOOL) {}, {}},
      {"points locked", [](IDraw* p, BOOL b) { p->SetMapEditable(b); }, {m_pFirst, m_pSecond}},
      {"lines locked", [](IDraw* p, BOOL b) { p->SetMapLineEditable(b); }, {m_pColorLine}},
      {"texts locked", [](IDraw* p, BOOL b) { p->SetMapTextEditable(b); }, {m_pText, m_pRemark}},
      {"map hidden", [](IDraw* p, BOOL b) { p->SetMapVisible(b); }, all},
      // Browsing objects without a net: the map stays out all the same.
      {"browsing",
       [](IDraw* p, BOOL b) { b ? p->SetBrowseNetMode(0) : p->SetBrowseNet(-1); }, all},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    c.pfnSet(m_pDraw, FALSE);
    RECT dirty;
    // The rectangle covers every map object, so whatever stays unselected was kept out by a switch
    // and not by its place.
    m_pDraw->SelectInRect(m_pRoot, {0, 0, 100000, 100000}, nullptr, nullptr, FALSE, &dirty);
    std::set<IFeature*> expected;
    for (IFeature* p : all) {
      if (c.left.count(p) == 0) expected.insert(p);
    }
    EXPECT_EQ(Selected(), expected);
    if (!expected.empty()) {
      CPtrArray features;
      RECT extent;
      int nCount = 0;
      m_pDraw->GetSelectedFeatures(m_pRoot, FALSE, &features, &extent, &nCount, nullptr);
      // With the points locked, for example, two of the five stay out and the count is 3.
      EXPECT_EQ(nCount, static_cast<int>(expected.size()));
    }
    // Clearing reaches every map object, locked or hidden.
    m_pDraw->ClearSelection(m_pRoot, &dirty);
    EXPECT_TRUE(Selected().empty());
    c.pfnSet(m_pDraw, TRUE);
  }
  // The point selection picks the first list's nail; net and D-code selections leave the map.
  RECT dirty;
  // Both nails lie under this point, but a point selection takes one object and follows the
  // query's order.
  EXPECT_TRUE(m_pDraw->SelectAtPoint(m_pRoot, {20000, 30000}, nullptr, nullptr, FALSE, FALSE,
                                     &dirty));
  EXPECT_EQ(Selected(), std::set<IFeature*>{m_pFirst});
  m_pDraw->ClearSelection(m_pRoot, &dirty);
  m_pDraw->SelectByDCode(m_pRoot, -1, nullptr, nullptr, &dirty);
  m_pDraw->SelectNet(m_pRoot, -1, nullptr, nullptr, FALSE, &dirty);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(DrawMapQueryTest, ExtentHoldsTheMapWhileItIsShown) {
  RECT extent;
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &extent));
  for (IFeature* p : {static_cast<IFeature*>(m_pText), static_cast<IFeature*>(m_pColorLine),
                      static_cast<IFeature*>(m_pRemark)}) {
    RECT r;
    p->GetRect(&r, nullptr);
    // The extent may be larger than these objects, so each edge is tested as a bound and not for
    // equality.
    EXPECT_LE(extent.left, r.left);
    EXPECT_GE(extent.right, r.right);
    EXPECT_LE(extent.top, r.top);
    EXPECT_GE(extent.bottom, r.bottom);
  }
  m_pDraw->SetMapVisible(FALSE);
  // The map was all there was to measure, so hiding it leaves no extent.
  EXPECT_FALSE(m_pDraw->GetDrawRect(m_pRoot, &extent));
}
