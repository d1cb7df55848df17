// Tests of the map manager: step texts, number ranges, legends, the target check with its
// question, rebuilding, copies, and the map record inside the graphic layer's record with its
// older layouts.
#include "model/ict/MapManager.h"
#include "model/ModuleObjects.h"
#include "model/settings/ProbeDB.h"

#include "ArchiveHelpers.h"
#include "SubHoleProbeType.h"

#include <common/QvRef.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <base/Time.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IText.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <vector>

namespace {

// Builds pads, probes and free points on a layer and checks what its map manager makes of them.
// Pads with test points pass through CheckTargets or RebuildMapPts to become map points; tests
// then number, link, count, copy or store those. The layer owns the map manager, while the probe
// database is a member of the fixture that is reached through a module-wide pointer. That pointer
// is therefore set before the layer exists and cleared after its release. Where a call may ask a
// question, the answer has to be queued beforehand. The tests of step texts and of the graphic
// data root do without the fixture.
class MapManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    PROBE_TYPE_ENTRY entry;
    entry.sName = "SMD";
    entry.nSize = 2000;
    m_db.SetProbeType(PROBE_KIND_SMD, 0, &entry);
    CModuleObjects::SetProbeDB(&m_db);
    m_pLayer = dynamic_cast<IIctPhysicLayer*>(GetICreateGraphicObj()->CreatePhysicLayer());
    ASSERT_NE(m_pLayer, nullptr);
    m_pLayer->AddLogicLayer();
    // Borrowed from the layer, so it is valid only until the layer is released and is never
    // released on its own.
    m_pMap = m_pLayer->GetMapManager();
  }
  void TearDown() override {
    // The layer goes first, while the probe database is still reachable. The module-wide pointer
    // is cleared next, since m_db dies with the fixture.
    m_pLayer->Release();
    CModuleObjects::SetProbeDB(nullptr);
  }
  // Adds a pad with a 500 circle and a test point at its centre. The test kind decides where
  // CheckTargets puts it: kinds 0 and 2 give a point in the first list, 1 one in the second list,
  // and 3 none.
  IPad* TestPad(LONG x, LONG y, int nTestKind, int nNet = -1) {
    IPad* pPad = m_pLayer->GetLogicLayer(0)->AddPad();
    // With -1 the table picks the number itself and returns it, and the pad takes that number at
    // once.
    pPad->SetCenterAndDCode(POINT{x, y}, m_pLayer->GetDCodeManager()->AddCircle(500, -1, 0));
    const POINT pt = {x, y};
    pPad->SetTestPoint(&pt);
    pPad->SetExtInt(nTestKind);
    pPad->SetNet(nNet);
    return pPad;
  }
  // The first point becomes GetEnd(TRUE) and the second GetEnd(FALSE). The ends are set before the
  // line joins the map.
  IMapLine* Link(IMapPt* pFirst, IMapPt* pSecond) {
    IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
    pLine->SetEnds(pFirst, pSecond);
    m_pMap->AddMapLine(pLine);
    return pLine;
  }

  CProbeDB m_db;
  IIctPhysicLayer* m_pLayer = nullptr;
  IMapManager* m_pMap = nullptr;
};

}  // namespace

TEST(MapStepTextTest, TokensAreReplacedEveryTime) {
  CMapManager map;
  CString sText;
  // <START> stands in the pattern twice to show that every occurrence is replaced. <DATE> is
  // filled from the clock, with month and day unpadded.
  map.FormatStepText(&sText, "<START>-<END> <SIDE> <PN> <TOTAL> <DATE> <START>", "1", "40", "TOP", "PN7", "80");
  const CTime now = CTime::GetCurrentTime();
  CString sExpected;
  sExpected.Format("1-40 TOP PN7 80 %d-%d-%d 1", now.GetYear(), now.GetMonth(), now.GetDay());
  EXPECT_STREQ(sText, sExpected);
}

TEST_F(MapManagerTest, NumberRangesCountPerKindAndSkipPointsWithoutKind) {
  int first[7];
  int last[7];
  EXPECT_FALSE(m_pMap->GetNumberRange(first, last, TRUE, TRUE));
  // An empty map reports FALSE but still fills all seven ranges with -1 and -1, hence the sum of
  // -2.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(first[k] + last[k], -2) << k;

  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  TestPad(0, 0, 0);
  TestPad(100, 0, 2);
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  ASSERT_EQ(m_pMap->GetMapPtCount(), 2);
  m_pMap->GetMapPt(0)->SetNumber(5);
  m_pMap->GetMapPt(1)->SetNumber(9);
  // Kinds -1 and 77 name no range, so the numbers 1 and 3 must not show up anywhere.
  const struct { int nFreeKind, nNumber; } frees[] = {{-1, 1}, {2, 30}, {2, 31}, {4, 2}, {77, 3}};
  for (const auto& f : frees) {
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetFreeNumberKind(f.nFreeKind);
    pPt->SetNumber(f.nNumber);
    m_pMap->AddMapPt(pPt);
  }
  // With FALSE last, entry 0 gathers several kinds: it runs from 2, the free point of kind 4, to
  // 9, the second pad. The 30 and 31 stay in entry 2, or the end of entry 0 would be 31.
  ASSERT_TRUE(m_pMap->GetNumberRange(first, last, TRUE, FALSE));
  EXPECT_EQ(first[0], 2);
  EXPECT_EQ(last[0], 9);
  EXPECT_EQ(first[2], 30);
  EXPECT_EQ(last[2], 31);
  EXPECT_EQ(first[4], 2);
  EXPECT_EQ(last[6], 9);
  EXPECT_EQ(first[3], -1);
  // With TRUE last, the second pad's 9 no longer reaches entry 0, whose end falls to 5, but it
  // still counts in entry 6.
  ASSERT_TRUE(m_pMap->GetNumberRange(first, last, TRUE, TRUE));
  EXPECT_EQ(last[0], 5);
  EXPECT_EQ(first[6], 9);
  EXPECT_EQ(last[1], 5);
}

TEST_F(MapManagerTest, TargetCheckFollowsTestPointsAndAsksBeforeRemoving) {
  TestPad(0, 0, 0, 3);
  IPad* pGone = TestPad(1000, 0, 0, 4);
  TestPad(2000, 0, 1, 3);
  TestPad(3000, 0, 3);
  // The probes must exist before the check, as each map point is then tied to its probe rather
  // than to the pad alone.
  ASSERT_TRUE(m_pLayer->GetProbeList()->SyncTestPointProbes(m_pLayer, FALSE));
  m_pLayer->GetProbeList()->GetProbe(0)->SetTypeIndex(0);
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  ASSERT_EQ(m_pMap->GetMapPtCount(), 2);
  ASSERT_EQ(m_pMap->GetMapPt2Count(), 1);
  EXPECT_EQ(m_pMap->GetMapPt(0)->GetTarget(), m_pLayer->GetProbeList()->GetProbe(0));
  m_pMap->GetMapPt(0)->SetNumber(17);
  // The point in the second list lies on net 3, like the point numbered 17, and takes over that
  // number.
  m_pMap->NumberSecondList(nullptr);
  EXPECT_EQ(m_pMap->GetMapPt2(0)->GetNumber(), 17);

  // A free point has no target behind it, so the check must leave it alone. It sits between the
  // two pads' points, with one line arriving and one leaving.
  IMapPt* pFree = GetICreateGraphicObj()->CreateMapPt();
  pFree->SetPosition(POINT{500, 500});
  m_pMap->AddMapPt(pFree);
  Link(m_pMap->GetMapPt(0), pFree);
  Link(pFree, m_pMap->GetMapPt(1));

  // Moving a test point moves its map point.
  const POINT ptMoved = {10, 20};
  m_pMap->GetMapPt(0)->GetOwner();
  // Only the test point moves, not the pad's centre.
  static_cast<IPad*>(m_pMap->GetMapPt(0)->GetOwner())->SetTestPoint(&ptMoved);
  pGone->SetDeleted(TRUE);
  // After a no the check returns FALSE and removes nothing: all three points and both lines
  // remain, even the point of the deleted pad.
  vx::test::Prompts().ExpectMessage(IDNO);
  EXPECT_FALSE(m_pMap->CheckTargets(m_pLayer, TRUE, nullptr, 1, 0));
  EXPECT_EQ(m_pMap->GetMapPtCount(), 3);
  EXPECT_EQ(m_pMap->GetMapLineCount(), 2);
  // After a yes the deleted pad's point goes together with the line that ended at it, which leaves
  // two points and one line.
  vx::test::Prompts().ExpectMessage(IDYES);
  EXPECT_TRUE(m_pMap->CheckTargets(m_pLayer, TRUE, nullptr, 1, 0));
  ASSERT_EQ(m_pMap->GetMapPtCount(), 2);
  EXPECT_EQ(m_pMap->GetMapLineCount(), 1);
  POINT pt;
  EXPECT_EQ(m_pMap->GetMapPt(0)->GetPosition(&pt)->y, 20);
  // Seen from a point, TRUE asks for the line that arrives and FALSE for the one that leaves. The
  // line to the removed point was the leaving one, so that side must be empty and not point at a
  // dropped line.
  EXPECT_EQ(pFree->GetMapLine(TRUE), m_pMap->GetMapLine(0));
  EXPECT_EQ(pFree->GetMapLine(FALSE), nullptr);
}

TEST_F(MapManagerTest, AssistantHolesJoinTheMapWhileTheirProbeAllowsIt) {
  PROBE_TYPE_ENTRY entry;
  entry.sName = "AH";
  entry.nSize = 3000;
  entry.nShownSize = 3000;
  entry.bJoinMap = 1;
  m_db.SetProbeType(PROBE_KIND_ASSIST, 0, &entry);
  // The same entry is stored a second time with only the test type changed, so the two probe types
  // differ in nothing else.
  entry.nAssistTestType = 3;
  m_db.SetProbeType(PROBE_KIND_ASSIST, 1, &entry);
  IProbeList* pProbes = m_pLayer->GetProbeList();
  IProbe* pPlain = pProbes->CreateProbe(PROBE_KIND_ASSIST, 0, POINT{100, 100});
  pProbes->CreateProbe(PROBE_KIND_ASSIST, 1, POINT{200, 200});
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  // The repeated check must recognise the points it made before; otherwise the count would grow
  // past two.
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  ASSERT_EQ(m_pMap->GetMapPtCount(), 2);
  IMapPt* pPlainPt = m_pMap->GetMapPt(0);
  EXPECT_EQ(pPlainPt->GetTarget(), pPlain);
  EXPECT_EQ(m_pMap->GetMapPt(1)->GetNumberKind(), MAP_NUMBER_PRESS_BAR);
  RECT rc;
  // The symbol spans half of the 3000 size on either side of the centre: 100 + 1500 = 1600.
  EXPECT_EQ(pPlainPt->GetSymbolRect(&rc)->right, 1600);

  // A numbered point whose probe kind gives no number kind counts in no range.
  EXPECT_EQ(pPlainPt->GetNumberKind(), MAP_NUMBER_NONE);
  pPlainPt->SetNumber(50);
  m_pMap->GetMapPt(1)->SetNumber(4);
  int first[7];
  int last[7];
  ASSERT_TRUE(m_pMap->GetNumberRange(first, last, TRUE, TRUE));
  EXPECT_EQ(first[MAP_NUMBER_PRESS_BAR], 4);
  EXPECT_EQ(first[MAP_NUMBER_TEST], -1);

  // Once set aside, the probe no longer belongs in the map and its point is removed after the yes.
  // The other point moves down to index 0 and keeps its number.
  pPlain->SetBak(1);
  vx::test::Prompts().ExpectMessage(IDYES);
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, TRUE, nullptr, 1, 0));
  ASSERT_EQ(m_pMap->GetMapPtCount(), 1);
  EXPECT_EQ(m_pMap->GetMapPt(0)->GetNumber(), 4);
}

TEST_F(MapManagerTest, SubHolesOfAnAssistantProbeEachGetAPoint) {
  bktest::SetSubHoleProbeType(&m_db);
  IProbe* pProbe = m_pLayer->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 0, POINT{10000, 0});
  // Hole 1 is left out, yet the others keep their own indices: the two points carry target indices
  // 0 and 2, not 0 and 1.
  pProbe->SetHoleDeleted(1, TRUE);
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  ASSERT_EQ(m_pMap->GetMapPtCount(), 2);
  IMapPt* pPt = m_pMap->GetMapPt(1);
  EXPECT_EQ(pPt->GetTargetIndex(), 2);
  POINT pt;
  // The point sits at the hole, not at the probe's centre: 1000 to the right of the probe's 10000
  // and 500 off in y.
  EXPECT_EQ(pPt->GetPosition(&pt)->x, 11000);
  EXPECT_EQ(pt.y, 500);
  RECT rc;
  EXPECT_EQ(pPt->GetSymbolRect(&rc)->right, 11400);

  pProbe->SetHoleBak(2, TRUE);
  // With FALSE as the second argument the point of hole 2 is dropped without a question, so no
  // answer is queued.
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  ASSERT_EQ(m_pMap->GetMapPtCount(), 1);
  EXPECT_EQ(m_pMap->GetMapPt(0)->GetTargetIndex(), 0);
}

TEST_F(MapManagerTest, RebuildMakesOnePointPerPad) {
  IPad* pPad = TestPad(0, 0, 0);
  IPad* pGone = TestPad(1000, 0, 0);
  // This pad is given no test point, and the rebuild still makes a point for it: three pads, three
  // points.
  m_pLayer->GetLogicLayer(0)->AddPad()->SetCenterAndDCode(POINT{5000, 0}, 10);
  ASSERT_TRUE(m_pMap->RebuildMapPts(m_pLayer, FALSE));
  ASSERT_EQ(m_pMap->GetMapPtCount(), 3);
  // The symbol takes the size of the pad's circle, the 500 set in TestPad.
  EXPECT_EQ(m_pMap->GetMapPt(0)->GetSymbolSize(), 500);
  const RECT rcTip = {100, 100, 200, 150};
  m_pMap->GetMapPt(0)->SetTipRect(&rcTip);
  // The pad moves by (10, 5) and its tip rectangle has to travel with it, from (100, 100) to (110,
  // 105). The rebuild must therefore match the old point to its pad instead of starting afresh.
  pPad->SetCenter(POINT{10, 5});
  pGone->SetDeleted(TRUE);
  // A refused rebuild leaves the points as they were, including the one whose pad is deleted.
  vx::test::Prompts().ExpectMessage(IDNO);
  EXPECT_FALSE(m_pMap->RebuildMapPts(m_pLayer, TRUE));
  EXPECT_EQ(m_pMap->GetMapPtCount(), 3);
  vx::test::Prompts().ExpectMessage(IDYES);
  EXPECT_TRUE(m_pMap->RebuildMapPts(m_pLayer, TRUE));
  ASSERT_EQ(m_pMap->GetMapPtCount(), 2);
  RECT rc;
  m_pMap->GetMapPt(0)->GetTipRect(&rc);
  EXPECT_EQ(rc.left, 110);
  EXPECT_EQ(rc.top, 105);
}

TEST_F(MapManagerTest, LegendsCountSamplesWithTheFactors) {
  for (LONG x : {0, 1000, 2000}) TestPad(x, 0, 0);
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  // One point now has a symbol of its own size, so the legend splits the three into groups of one
  // and two.
  m_pMap->GetMapPt(2)->SetSymbolSize(9000);
  IMapPtRemark* pRemark = GetICreateGraphicObj()->CreateMapPtRemark();
  m_pMap->AddRemark(pRemark);
  // Own points weigh a and the other map's weigh b: (2, 0) gives 2 * 1 and 2 * 2, and (1, 1) gives
  // 1 + 1 and 2 + 2. The row (0, 1) expects 2 and 4 as well, not the 1 and 2 that the bare factors
  // would give.
  const struct { int a, b, nFirst, nSecond; } cases[] = {{1, 0, 1, 2}, {2, 0, 2, 4}, {1, 1, 2, 4}, {0, 1, 2, 4}};
  // The map counts itself as the other map: groups of points take the plain total unless a + b
  // is above 1.
  for (const auto& c : cases) {
    m_pMap->UpdateRemarks(c.a, c.b, m_pMap, nullptr);
    // Still two entries after each round, so an update replaces the legend's entries and does not
    // append to them.
    ASSERT_EQ(pRemark->GetEntryCount(), 2);
    IMapPt* pSample = nullptr;
    int nFirst = 0;
    int nSecond = 0;
    pRemark->GetEntry(0, &pSample, &nFirst);
    EXPECT_EQ(pSample->GetSymbolSize(), 9000) << "larger symbols come first";
    pRemark->GetEntry(1, nullptr, &nSecond);
    EXPECT_EQ(nFirst, c.nFirst) << c.a << "," << c.b;
    EXPECT_EQ(nSecond, c.nSecond) << c.a << "," << c.b;
  }
}

TEST_F(MapManagerTest, ExtentGroupsObjectsInAndOutOfTheUnit) {
  RECT rc;
  EXPECT_FALSE(m_pMap->CalcRect(nullptr, &rc, TRUE));
  TestPad(0, 0, 0);
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  IProbe* pOutside = m_pLayer->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, -1, POINT{50000, 0});
  // Marked as outside the unit, the probe carries its map point out of the first extent below.
  pOutside->SetInUnit(0);
  IMapPt* pHole = GetICreateGraphicObj()->CreateMapPt();
  pHole->SetTarget(pOutside, POINT{50000, 0}, -1);
  m_pMap->AddMapPt(pHole);
  IColorLine* pColorLine = GetICreateGraphicObj()->CreateColorLine();
  pColorLine->Set(POINT{0, -9000}, POINT{10, -9000}, 0, 0);
  m_pMap->AddColorLine(pColorLine);
  // TRUE limits the extent to the unit: the pad's point spans -1000 to 1000 and the hole at 50000
  // is left out.
  ASSERT_TRUE(m_pMap->CalcRect(m_pLayer->GetProbeList(), &rc, TRUE));
  EXPECT_EQ(rc.left, -1000);
  EXPECT_EQ(rc.right, 1000);
  // With FALSE everything counts: the hole pushes the right edge to 55000, and the colour line
  // pulls the top to -9000 or beyond.
  ASSERT_TRUE(m_pMap->CalcRect(m_pLayer->GetProbeList(), &rc, FALSE));
  EXPECT_EQ(rc.right, 55000);
  EXPECT_LE(rc.top, -9000);
}

TEST_F(MapManagerTest, CopyTakesFreePointsAndTheirLines) {
  TestPad(0, 0, 0);
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  IMapPt* a = GetICreateGraphicObj()->CreateMapPt();
  IMapPt* b = GetICreateGraphicObj()->CreateMapPt();
  a->SetIndex(3);
  m_pMap->AddMapPt(a);
  m_pMap->AddMapPt(b);
  Link(a, b);
  // One end of this line belongs to a pad's point, which a copy of free points does not take.
  Link(m_pMap->GetMapPt(0), a);
  IColorLine* pColorLine = GetICreateGraphicObj()->CreateColorLine();
  m_pMap->AddColorLine(pColorLine);
  CMapManager copy;
  // Only the two free points are copied, and the last argument is added to their indices: 3 + 100
  // = 103. The line between them comes along and is tied to the copied points; the line from the
  // pad's point is dropped, as one end would be missing.
  copy.CopyFrom(m_pMap, FALSE, 100);
  ASSERT_EQ(copy.GetMapPtCount(), 2);
  EXPECT_EQ(copy.GetMapPt(0)->GetIndex(), 103);
  ASSERT_EQ(copy.GetMapLineCount(), 1);
  EXPECT_EQ(copy.GetMapLine(0)->GetEnd(TRUE), copy.GetMapPt(0));
  EXPECT_EQ(copy.GetColorLineCount(), 1);
  // TRUE adds to what the copy already holds, so two more free points make four.
  copy.CopyFrom(m_pMap, TRUE, 0);
  EXPECT_EQ(copy.GetMapPtCount(), 4);
}

TEST_F(MapManagerTest, LayerRecordKeepsMapAndProbes) {
  TestPad(0, 0, 0);
  TestPad(1000, 0, 0);
  TestPad(2000, 0, 1);
  IProbeList* pProbes = m_pLayer->GetProbeList();
  ASSERT_TRUE(pProbes->SyncTestPointProbes(m_pLayer, FALSE));
  IProbe* pAssist = pProbes->CreateProbe(PROBE_KIND_ASSIST, 0, POINT{7000, 7000});
  ASSERT_TRUE(m_pMap->CheckTargets(m_pLayer, FALSE, nullptr, 1, 0));
  IMapPt* pHole = GetICreateGraphicObj()->CreateMapPt();
  pHole->SetTarget(pAssist, POINT{7000, 7000}, -1);
  pHole->SetNumber(8);
  m_pMap->AddMapPt(pHole);
  IMapPt* pDeleted = GetICreateGraphicObj()->CreateMapPt();
  pDeleted->SetDeleted(TRUE);
  m_pMap->AddMapPt(pDeleted);
  EXPECT_EQ(m_pMap->IndexOfMapPt(pDeleted, FALSE), -1);
  // The index is the one the point gets in the record, where deleted points have no place; a link
  // stored by index depends on this.
  EXPECT_EQ(m_pMap->IndexOfMapPt(pHole, FALSE), 2);
  Link(m_pMap->GetMapPt(1), pHole)->SetFlag(0);
  IText* pText = GetICreateGraphicObj()->CreateText();
  pText->SetText("STEP");
  m_pMap->AddStepText(pText);
  IColorLine* pColorLine = GetICreateGraphicObj()->CreateColorLine();
  pColorLine->Set(POINT{1, 2}, POINT{3, 4}, 5, RGB(9, 9, 9));
  m_pMap->AddColorLine(pColorLine);
  IMapPtRemark* pRemark = GetICreateGraphicObj()->CreateMapPtRemark();
  pRemark->SetAngle(90);
  m_pMap->AddRemark(pRemark);
  m_pMap->UpdateRemarks(1, 0, nullptr, nullptr);

  const bktest::Bytes bytes = bktest::Store([&](CArchive& ar) { return m_pLayer->Serialize(ar, nullptr, nullptr); });
  // Nothing else holds the deleted point, so storing the layer also removes it from memory: four
  // points become three.
  EXPECT_EQ(m_pMap->GetMapPtCount(), 3);

  auto* pLoaded = dynamic_cast<IIctPhysicLayer*>(GetICreateGraphicObj()->CreatePhysicLayer());
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr, nullptr); }), 1);
  IMapManager* pMap = pLoaded->GetMapManager();
  ASSERT_EQ(pMap->GetMapPtCount(), 3);
  EXPECT_EQ(pMap->GetMapPt2Count(), 1);
  EXPECT_EQ(pLoaded->GetProbeList()->GetProbe2Count(), 1);
  // Target and owner are found again among the loaded layer's own probes and pads, so the loaded
  // map does not lean on the original layer.
  EXPECT_EQ(pMap->GetMapPt(2)->GetTarget(), pLoaded->GetProbeList()->GetProbe2(0));
  EXPECT_EQ(pMap->GetMapPt(2)->GetNumber(), 8);
  EXPECT_EQ(pMap->GetMapPt(0)->GetOwner(), pLoaded->GetLogicLayer(0)->GetPad(0));
  ASSERT_EQ(pMap->GetMapLineCount(), 1);
  EXPECT_EQ(pMap->GetMapLine(0)->GetEnd(FALSE), pMap->GetMapPt(2));
  EXPECT_EQ(pMap->GetMapLine(0)->GetFlag(), 0);
  EXPECT_EQ(pMap->GetMapPt(2)->GetMapLine(TRUE), pMap->GetMapLine(0));
  ASSERT_EQ(pMap->GetStepTextCount(), 1);
  CString sText;
  EXPECT_STREQ(*pMap->GetStepText(0)->GetText(&sText), "STEP");
  ASSERT_EQ(pMap->GetColorLineCount(), 1);
  EXPECT_EQ(pMap->GetColorLine(0)->GetWidth(), 5);
  ASSERT_EQ(pMap->GetRemarkCount(), 1);
  EXPECT_EQ(pMap->GetRemark(0)->GetAngle(), 90);
  EXPECT_EQ(pMap->GetRemark(0)->GetEntryCount(), 1);
  pLoaded->Release();
}

// The map written on its own, as within its layer, leaves deleted objects out of the record;
// those an undo record still holds stay in memory, so that undoing their deletion brings them back.
TEST_F(MapManagerTest, MapWrittenAloneLeavesOutDeletedObjectsAndKeepsThoseStillHeld) {
  IMapPt* a = GetICreateGraphicObj()->CreateMapPt();
  IMapPt* b = GetICreateGraphicObj()->CreateMapPt();
  IMapPt* pLoosePt = GetICreateGraphicObj()->CreateMapPt();
  for (IMapPt* pPt : {a, b, pLoosePt}) m_pMap->AddMapPt(pPt);
  Link(a, b);
  // Runs against the first line, so the loaded ends show which of the two survived.
  IMapLine* pLine = Link(b, a);
  IText* pText = GetICreateGraphicObj()->CreateText();
  m_pMap->AddStepText(pText);
  m_pMap->AddStepText(GetICreateGraphicObj()->CreateText());
  IColorLine* pColorLine = GetICreateGraphicObj()->CreateColorLine();
  m_pMap->AddColorLine(pColorLine);
  IMapPtRemark* pRemark = GetICreateGraphicObj()->CreateMapPtRemark();
  m_pMap->AddRemark(pRemark);
  // Held as an undo record holds them.
  std::vector<CQvRef<IFeature>> held;
  // The list needs its element type spelled out, because the objects are of different interface
  // types.
  for (IFeature* pFeature : std::initializer_list<IFeature*>{pLoosePt, pText, pColorLine, pRemark}) {
    held.push_back(CQvRef<IFeature>::Share(pFeature));
    pFeature->SetDeleted(TRUE);
  }
  const CQvRef<IMapLine> heldLine = CQvRef<IMapLine>::Share(pLine);
  ASSERT_TRUE(pLine->SetDeleted(TRUE));
  const bktest::Bytes bytes = bktest::Store([&](CArchive& ar) { return m_pMap->Serialize(ar, m_pLayer); });
  // All counts still include the deleted objects: the references held above keep them in the map
  // even though the record leaves them out.
  EXPECT_EQ(m_pMap->GetMapPtCount(), 3);
  EXPECT_EQ(m_pMap->GetMapLineCount(), 2);
  EXPECT_EQ(m_pMap->GetStepTextCount(), 2);
  EXPECT_EQ(m_pMap->GetColorLineCount(), 1);
  EXPECT_EQ(m_pMap->GetRemarkCount(), 1);

  CMapManager loaded;
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return loaded.Serialize(ar, m_pLayer); }), 1);
  // The record has a and b but not the loose point, and the one line left must lead from a to b.
  EXPECT_EQ(loaded.GetMapPtCount(), 2);
  ASSERT_EQ(loaded.GetMapLineCount(), 1);
  EXPECT_EQ(loaded.GetMapLine(0)->GetEnd(TRUE), loaded.GetMapPt(0));
  EXPECT_EQ(loaded.GetMapLine(0)->GetEnd(FALSE), loaded.GetMapPt(1));
  EXPECT_EQ(loaded.GetStepTextCount(), 1);
  EXPECT_EQ(loaded.GetColorLineCount(), 0);
  EXPECT_EQ(loaded.GetRemarkCount(), 0);
}

TEST_F(MapManagerTest, OlderMapLayoutsAndDamagedRecords) {
  m_pLayer->SetLineColor(RGB(0, 128, 0));
  ILine* pLine = GetICreateGraphicObj()->CreateLine();
  pLine->Set(POINT{1, 2}, POINT{30, 40}, 10);
  // Keeps the bytes of one real line record, so the old layout below can be put together by hand
  // with a matching version number in front.
  const bktest::Bytes lineRecord = bktest::Store([&](CArchive& ar) { return pLine->Serialize(ar, -1); });
  const int nLineVersion = pLine->GetVersion();
  pLine->Release();

  // Version 2: no points, lines or texts, then one plain line as a colour line.
  bktest::Bytes v2;
  bktest::Put(v2, {2, 0, 0, 0, 0, 1, nLineVersion});
  v2.insert(v2.end(), lineRecord.begin(), lineRecord.end());
  ASSERT_EQ(bktest::Load(v2, [&](CArchive& ar) { return m_pMap->Serialize(ar, m_pLayer); }), 1);
  ASSERT_EQ(m_pMap->GetColorLineCount(), 1);
  POINT pt;
  EXPECT_EQ(m_pMap->GetColorLine(0)->GetEnd(&pt)->y, 40);
  // The line was stored with 10, but that does not become a width: the converted colour line gets
  // width 0 and the layer's line colour.
  EXPECT_EQ(m_pMap->GetColorLine(0)->GetWidth(), 0);
  EXPECT_EQ(m_pMap->GetColorLine(0)->GetColor(), RGB(0, 128, 0));

  // Version 0: the 32-byte block after the step texts, and nothing after it.
  bktest::Bytes v0;
  // The eight words 1 to 8 make up the 32 bytes that have to be skipped.
  bktest::Put(v0, {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(bktest::Load(v0, [&](CArchive& ar) { return m_pMap->Serialize(ar, m_pLayer); }), 1);
  // The colour line from the previous load is gone, so loading replaces the content of the map.
  EXPECT_EQ(m_pMap->GetColorLineCount(), 0);

  const struct {
    const char* pszCase;
    std::initializer_list<int> words;
  } damaged[] = {
      {"newer map", {5, 0, 0, 0, 0, 0, 0}},
      {"newer point record", {4, 1, 10}},
      {"point count beyond the data", {4, 0x7FFFFFF, 9}},
      {"negative line count", {4, 0, 0, -1}},
      {"newer remark record", {4, 0, 0, 0, 0, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : damaged) {
    bktest::Bytes bytes;
    bktest::Put(bytes, c.words);
    // Any result but 1 counts as a refusal; which error is reported is left open.
    EXPECT_NE(bktest::Load(bytes, [&](CArchive& ar) { return m_pMap->Serialize(ar, m_pLayer); }), 1) << c.pszCase;
  }
}

TEST(MapContextTest, MapPointsSeeTheTablesOfTheRootBuiltLast) {
  // Building the root makes its own probe database and part class table the module-wide ones,
  // which the fixture above does by hand for the database.
  auto* pRoot = dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
  ASSERT_NE(pRoot, nullptr);
  EXPECT_EQ(CModuleObjects::GetProbeDB(), pRoot->GetProbeDB());
  EXPECT_EQ(CModuleObjects::GetPartClassTable(), pRoot->GetPartClassTable());
  pRoot->Release();
  // Releasing the root also clears the module-wide pointer, so nothing is left aimed at the tables
  // it owned.
  EXPECT_EQ(CModuleObjects::GetProbeDB(), nullptr);
}
