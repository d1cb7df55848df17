// Tests of probes and probe lists: extent, flags, spacing, test-point probes following their
// pads with the question before removal, and the records of versions 3 to 7.
#include "model/ModuleObjects.h"
#include "model/settings/ProbeDB.h"
#include "model/ict/ProbeList.h"

#include "ArchiveHelpers.h"

#include <common/QvRef.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

namespace {

class ProbeTest : public ::testing::Test {
protected:
  void SetUp() override {
    PROBE_TYPE_ENTRY entry;
    entry.nSize = 2000;
    entry.nProbeSpacing = 1000;
    m_db.SetProbeType(PROBE_KIND_SMD, 0, &entry);
    entry.nProbeSpacing = 1500;
    m_db.SetProbeType(PROBE_KIND_SMD, 1, &entry);
    entry.nProbeSpacing = 0;
    m_db.SetProbeType(PROBE_KIND_SMD, 2, &entry);
    CModuleObjects::SetProbeDB(&m_db);
    m_pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    m_pLayer->AddLogicLayer();
  }
  void TearDown() override {
    CModuleObjects::SetProbeDB(nullptr);
    m_pLayer->Release();
  }
  IPad* TestPad(LONG x, LONG y) {
    IPad* pPad = m_pLayer->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(POINT{x, y}, m_pLayer->GetDCodeManager()->AddCircle(500, -1, 0));
    const POINT pt = {x, y};
    pPad->SetTestPoint(&pt);
    return pPad;
  }

  CProbeDB m_db;
  IPhysicLayer* m_pLayer = nullptr;
};

}  // namespace

TEST_F(ProbeTest, ExtentFlagsAndRelatedComponent) {
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  pProbe->Init(POINT{100, 200}, PROBE_KIND_GUIDE, -1);
  RECT rc;
  pProbe->GetShapeRect(&rc, TRUE);
  EXPECT_EQ(rc.left, -4900);
  EXPECT_EQ(rc.bottom, 5200);
  pProbe->SetType(PROBE_KIND_SMD);
  pProbe->SetTypeIndex(0);
  pProbe->GetShapeRect(&rc, FALSE);
  EXPECT_EQ(rc.right, 1100);
  pProbe->SetRelateComponent("U1");
  pProbe->SetRelateComponent("");
  CString s = "x";
  EXPECT_STREQ(*pProbe->GetRelateComponent(&s), "");
  pProbe->SetHoleDeleted(3, FALSE);
  EXPECT_FALSE(pProbe->IsHoleDeleted(3));
  pProbe->SetHoleDeleted(3, TRUE);
  EXPECT_TRUE(pProbe->IsHoleDeleted(3));
  EXPECT_FALSE(pProbe->IsHoleDeleted(4));

  pProbe->AttachTo(TestPad(10, 10));
  EXPECT_EQ(pProbe->GetInUnit(), 1);
  pProbe->SetInUnit(0);
  EXPECT_EQ(pProbe->GetInUnit(), 1);
  PROP_ROW row;
  row.nKind = PROP_KIND_BOOL;
  row.bValue = FALSE;
  EXPECT_TRUE(pProbe->SetPropValue(1, 0, row));
  EXPECT_EQ(pProbe->GetInUnit(), 0);
  EXPECT_FALSE(pProbe->SetPropValue(0, 0, row));
  pProbe->Release();
}

TEST_F(ProbeTest, SpacingUsesTheLargerRuleAndZeroDisablesIt) {
  CProbeList list;
  IProbe* pOther = list.CreateProbe(PROBE_KIND_SMD, 1, POINT{0, 0});
  PROBE_TYPE_ENTRY type;
  ASSERT_TRUE(m_db.GetProbeType(PROBE_KIND_SMD, 0, &type));
  struct {
    LONG x;
    BOOL bTooClose;
  } cases[] = {{3399, TRUE}, {3400, FALSE}, {-3000, TRUE}};
  for (const auto& c : cases) {
    const POINT pt = {c.x, 0};
    EXPECT_EQ(list.IsTooClose(&type, &pt, nullptr, pOther), c.bTooClose) << c.x;
  }
  const POINT near = {10, 0};
  EXPECT_FALSE(list.CheckSpacing(PROBE_KIND_SMD, 0, &near, TRUE));
  EXPECT_TRUE(list.CheckSpacing(PROBE_KIND_SMD, 0, &near, FALSE));
  EXPECT_TRUE(list.CheckSpacing(PROBE_KIND_SMD, 2, &near, TRUE));
  EXPECT_FALSE(list.CheckSpacing(PROBE_KIND_SMD, 9, &near, TRUE));
}

TEST_F(ProbeTest, TestPointProbesFollowTheirPads) {
  TestPad(0, 0);
  IPad* pGone = TestPad(5000, 0);
  m_pLayer->GetLogicLayer(0)->AddPad();  // no test point: no probe
  CProbeList list;
  ASSERT_TRUE(list.SyncTestPointProbes(m_pLayer, FALSE));
  EXPECT_EQ(list.GetProbeCount(), 2);
  ASSERT_TRUE(list.SyncTestPointProbes(m_pLayer, FALSE));
  EXPECT_EQ(list.GetProbeCount(), 2);

  pGone->SetDeleted(TRUE);
  vx::test::Prompts().ExpectMessage(IDNO);
  EXPECT_FALSE(list.SyncTestPointProbes(m_pLayer, TRUE));
  EXPECT_EQ(list.GetProbeCount(), 2);
  vx::test::Prompts().ExpectMessage(IDYES);
  EXPECT_TRUE(list.SyncTestPointProbes(m_pLayer, TRUE));
  EXPECT_EQ(list.GetProbeCount(), 1);
  const POINT pt = {7, 7};
  pGone->SetDeleted(FALSE);
  pGone->SetTestPoint(&pt);
  EXPECT_TRUE(list.SyncTestPointProbes(m_pLayer, FALSE));
  ASSERT_EQ(list.GetProbeCount(), 2);
  POINT got;
  EXPECT_EQ(list.GetProbe(1)->GetPosition(&got)->x, 7);

  CProbeList copy;
  list.CreateProbe(PROBE_KIND_GUIDE, 0, POINT{1, 1});
  copy.CopyFrom(&list);
  EXPECT_EQ(copy.GetProbeCount(), 0);
  EXPECT_EQ(copy.GetProbe2Count(), 1);
  EXPECT_EQ(list.FindProbe(list.GetProbe2(0)), 2);
}

TEST_F(ProbeTest, ListRecordKeepsTargetsAndDropsDeletedFixtureProbes) {
  IPad* pPad = TestPad(300, 400);
  CProbeList list;
  list.SyncTestPointProbes(m_pLayer, FALSE);
  list.GetProbe(0)->SetDeleted(TRUE);
  IProbe* pGuide = list.CreateProbe(PROBE_KIND_ASSIST, 2, POINT{9, 9});
  pGuide->SetRelateComponent("R5");
  pGuide->SetHoleBak(1, TRUE);
  pGuide->SetAngle(12.5f);
  pGuide->SetTag(4);
  list.CreateProbe(PROBE_KIND_GUIDE, 0, POINT{1, 1})->SetDeleted(TRUE);
  // Deleted too, but held as an undo record holds it: left out of the record, kept in the list.
  const CQvRef<IProbe> held = CQvRef<IProbe>::Share(list.CreateProbe(PROBE_KIND_GUIDE, 0, POINT{2, 2}));
  held->SetDeleted(TRUE);
  const bktest::Bytes bytes = bktest::Store([&](CArchive& ar) { return list.Serialize(ar, m_pLayer); });
  EXPECT_EQ(list.GetProbe2(1), held.Get());
  CProbeList loaded;
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return loaded.Serialize(ar, m_pLayer); }), 1);
  ASSERT_EQ(loaded.GetProbeCount(), 1);
  EXPECT_EQ(loaded.GetProbe(0)->GetAttached(), pPad);
  ASSERT_EQ(loaded.GetProbe2Count(), 1);
  IProbe* pLoaded = loaded.GetProbe2(0);
  CString s;
  EXPECT_STREQ(*pLoaded->GetRelateComponent(&s), "R5");
  EXPECT_TRUE(pLoaded->GetHoleBak(1));
  EXPECT_FLOAT_EQ(pLoaded->GetAngle(), 12.5f);
  EXPECT_EQ(pLoaded->GetTag(), 4);

  bktest::Bytes newer;
  bktest::Put(newer, {0, 8, 0, 0});
  EXPECT_EQ(bktest::Load(newer, [&](CArchive& ar) { return loaded.Serialize(ar, m_pLayer); }), 0);
}

TEST_F(ProbeTest, OlderProbeRecords) {
  // Version 3: in unit and angle as 32-bit integers, no backup mark, no delete marks, no tag.
  bktest::Bytes v3;
  v3.push_back(0);
  bktest::Put(v3, {PROBE_KIND_ASSIST, 10, 20, 1, /*in unit*/ 0});
  v3.push_back(0);
  v3.push_back(0);
  bktest::Put(v3, {90});
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  ASSERT_EQ(bktest::Load(v3, [&](CArchive& ar) { return pProbe->Serialize(ar, m_pLayer, 3); }), 1);
  EXPECT_EQ(pProbe->GetInUnit(), 0);
  EXPECT_FLOAT_EQ(pProbe->GetAngle(), 90.0f);
  EXPECT_EQ(pProbe->GetTag(), -1);
  EXPECT_EQ(pProbe->GetType(), PROBE_KIND_ASSIST);

  // A mark list longer than the data that remains fails the probe.
  bktest::Bytes bad;
  bad.push_back(0);
  bktest::Put(bad, {0, 0, 0, 0, 1});
  bad.push_back(0);
  bad.push_back(1);
  bktest::Put(bad, {1000000});
  EXPECT_EQ(bktest::Load(bad, [&](CArchive& ar) { return pProbe->Serialize(ar, m_pLayer, 3); }), 0);
  pProbe->Release();
}
