// Tests of probes and probe lists: extent, flags, spacing, test-point probes following their
// pads with the question before removal, and the records of versions 3 to 7.
#include "model/ModuleObjects.h"
#include "model/settings/ProbeDB.h"
#include "model/ict/ProbeList.h"

#include "ArchiveHelpers.h"

#include <common/QvRef.h>
#include <apertory/IDCodeManager.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

// Gives the tests a database with three SMD types of size 2000, whose spacings are 1000, 1500 and
// 0, and a physical layer with one logic layer for pads. The database is registered with the
// module because probes look up their size there.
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
  // The module holds a plain pointer to m_db, which dies with the fixture, so the pointer is
  // cleared first.
  void TearDown() override {
    CModuleObjects::SetProbeDB(nullptr);
    m_pLayer->Release();
  }
  // Adds a round pad with its test point at the centre. The layer keeps the pad, so callers do not
  // release it.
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
  // Type index -1 names no entry, so the extent falls back on a size of 10000: 100 - 5000 = -4900
  // on the left and 200 + 5000 = 5200 at the bottom.
  pProbe->Init(POINT{100, 200}, PROBE_KIND_GUIDE, -1);
  RECT rc;
  pProbe->GetShapeRect(&rc, TRUE);
  EXPECT_EQ(rc.left, -4900);
  EXPECT_EQ(rc.bottom, 5200);
  pProbe->SetType(PROBE_KIND_SMD);
  pProbe->SetTypeIndex(0);
  pProbe->GetShapeRect(&rc, FALSE);
  // Type 0 has size 2000, so the right edge is 100 + 1000.
  EXPECT_EQ(rc.right, 1100);
  pProbe->SetRelateComponent("U1");
  // An empty name removes the relation to U1.
  pProbe->SetRelateComponent("");
  // Filled beforehand to show that the getter overwrites the string even when there is no
  // component.
  CString s = "x";
  EXPECT_STREQ(*pProbe->GetRelateComponent(&s), "");
  // Clearing a mark that was never set must not set it.
  pProbe->SetHoleDeleted(3, FALSE);
  EXPECT_FALSE(pProbe->IsHoleDeleted(3));
  pProbe->SetHoleDeleted(3, TRUE);
  EXPECT_TRUE(pProbe->IsHoleDeleted(3));
  EXPECT_FALSE(pProbe->IsHoleDeleted(4));

  pProbe->AttachTo(TestPad(10, 10));
  EXPECT_EQ(pProbe->GetInUnit(), 1);
  // Has no effect on the attached probe. The property row below does change the value.
  pProbe->SetInUnit(0);
  EXPECT_EQ(pProbe->GetInUnit(), 1);
  PROP_ROW row;
  row.nKind = PROP_KIND_BOOL;
  row.bValue = FALSE;
  EXPECT_TRUE(pProbe->SetPropValue(1, 0, row));
  EXPECT_EQ(pProbe->GetInUnit(), 0);
  // The row at group 0, position 0 does not accept the same value.
  EXPECT_FALSE(pProbe->SetPropValue(0, 0, row));
  pProbe->Release();
}

TEST_F(ProbeTest, SpacingUsesTheLargerRuleAndZeroDisablesIt) {
  CProbeList list;
  // Type 1 asks for 1500 and the type tested against it for 1000, so the larger rule, 1500,
  // applies.
  IProbe* pOther = list.CreateProbe(PROBE_KIND_SMD, 1, POINT{0, 0});
  PROBE_TYPE_ENTRY type;
  ASSERT_TRUE(m_db.GetProbeType(PROBE_KIND_SMD, 0, &type));
  struct {
    // Two radii of 1000 plus 1500, less a tolerance of 100, make 3400: at 3399 the probes are too
    // close, at 3400 they are not. The negative position shows that the distance counts, not the
    // sign.
    LONG x;
    BOOL bTooClose;
  } cases[] = {{3399, TRUE}, {3400, FALSE}, {-3000, TRUE}};
  for (const auto& c : cases) {
    const POINT pt = {c.x, 0};
    EXPECT_EQ(list.IsTooClose(&type, &pt, nullptr, pOther), c.bTooClose) << c.x;
  }
  const POINT near = {10, 0};
  EXPECT_FALSE(list.CheckSpacing(PROBE_KIND_SMD, 0, &near, TRUE));
  // With the last argument FALSE the spacing is not applied, although the probes are only 10
  // apart.
  EXPECT_TRUE(list.CheckSpacing(PROBE_KIND_SMD, 0, &near, FALSE));
  // Type 2 has a spacing of 0, which lifts the rule even though the neighbour asks for 1500.
  EXPECT_TRUE(list.CheckSpacing(PROBE_KIND_SMD, 2, &near, TRUE));
  // There is no type 9, and an unknown type is refused rather than let through.
  EXPECT_FALSE(list.CheckSpacing(PROBE_KIND_SMD, 9, &near, TRUE));
}

// An assistant pin whose pattern holds two holes of 2000, 10000 left and right of its position;
// its plain size of 30000 would reach everything below.
TEST_F(ProbeTest, SpecialHolePinsMeasureByTheirHolesLeavingOutTheMarkedOnes) {
  PROBE_TYPE_ENTRY pin;
  pin.nSize = 30000;
  pin.nProbeSpacing = 1000;
  pin.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
  IDrlLayer* pHoles = GetICreateGraphicObj()->CreateDrlLayer();
  DRL_TOOL tool;
  tool.nSize = 2000;
  const int nTool = pHoles->AddTool(tool);
  // The order fixes the numbers used for the marks below: hole 0 is on the left, hole 1 on the
  // right.
  pHoles->AddDrlHole()->Set({-10000, 0}, nTool);
  pHoles->AddDrlHole()->Set({10000, 0}, nTool);
  pin.pSpecialHole->pDrlLayer.Reset(pHoles);
  m_db.SetProbeType(PROBE_KIND_ASSIST, 0, &pin);
  PROBE_TYPE_ENTRY smd;
  ASSERT_TRUE(m_db.GetProbeType(PROBE_KIND_SMD, 0, &smd));
  // Read back so that the checks work on the entry as the database stored it, holes included.
  ASSERT_TRUE(m_db.GetProbeType(PROBE_KIND_ASSIST, 0, &pin));

  // An SMD probe of 2000 at x beside the pin at the origin: a hole and the probe are too close
  // below 1000 + 1000 + 1000 - 100 = 2900.
  const struct {
    LONG x;
    // -1 marks no hole.
    int nDeletedHole;
    BOOL bTooClose;
  } beside[] = {{12899, -1, TRUE}, {12900, -1, FALSE}, {-7101, -1, TRUE}, {0, -1, FALSE},
                {12000, 1, FALSE}, {-12000, 1, TRUE},  {-12000, 0, FALSE}};
  // At 12899 the probe is 2899 from the right hole and too close; at 12900 it is 2900 away and
  // fits. At 0 both holes are 10000 away. At 12000 with the right hole marked only the left one
  // counts, 22000 away. At -12000 the left hole is 2000 away, which matters unless it is the
  // marked one.
  for (const auto& c : beside) {
    CProbeList list;
    IProbe* pPin = list.CreateProbe(PROBE_KIND_ASSIST, 0, POINT{0, 0});
    if (c.nDeletedHole >= 0) pPin->SetHoleDeleted(c.nDeletedHole, TRUE);
    const POINT pt = {c.x, 0};
    EXPECT_EQ(list.IsTooClose(&smd, &pt, nullptr, pPin), c.bTooClose) << c.x << " hole " << c.nDeletedHole;
    // CheckSpacing answers TRUE when the place is free, the opposite of IsTooClose.
    EXPECT_EQ(list.CheckSpacing(PROBE_KIND_SMD, 0, &pt, TRUE), !c.bTooClose) << c.x << " hole " << c.nDeletedHole;
  }

  // The pin placed beside an SMD probe at (-10000, 0): its own marks leave its left hole out.
  const struct {
    int nDeletedHole;
    BOOL bTooClose;
  } placed[] = {{-1, TRUE}, {0, FALSE}, {1, TRUE}};
  for (const auto& c : placed) {
    CProbeList list;
    IProbe* pSmd = list.CreateProbe(PROBE_KIND_SMD, 0, POINT{-10000, 0});
    // Not added to the list, as with a probe still being placed, so the reference here has to
    // release it.
    CQvRef<IProbe> pSelf(GetICreateGraphicObj()->CreateProbe());
    pSelf->Init(POINT{0, 0}, PROBE_KIND_ASSIST, 0);
    if (c.nDeletedHole >= 0) pSelf->SetHoleDeleted(c.nDeletedHole, TRUE);
    const POINT origin = {0, 0};
    // The SMD probe sits exactly on the left hole. Marking hole 0 leaves just the right one, 20000
    // away; marking hole 1 changes nothing.
    EXPECT_EQ(list.IsTooClose(&pin, &origin, pSelf.Get(), pSmd), c.bTooClose) << "hole " << c.nDeletedHole;
  }
}

TEST_F(ProbeTest, TestPointProbesFollowTheirPads) {
  TestPad(0, 0);
  IPad* pGone = TestPad(5000, 0);
  m_pLayer->GetLogicLayer(0)->AddPad();  // no test point: no probe
  CProbeList list;
  ASSERT_TRUE(list.SyncTestPointProbes(m_pLayer, FALSE));
  EXPECT_EQ(list.GetProbeCount(), 2);
  // A second run finds a probe for both pads and adds none.
  ASSERT_TRUE(list.SyncTestPointProbes(m_pLayer, FALSE));
  EXPECT_EQ(list.GetProbeCount(), 2);

  pGone->SetDeleted(TRUE);
  // Answering no makes the call fail and keeps both probes, including the one whose pad is
  // deleted.
  vx::test::Prompts().ExpectMessage(IDNO);
  EXPECT_FALSE(list.SyncTestPointProbes(m_pLayer, TRUE));
  EXPECT_EQ(list.GetProbeCount(), 2);
  vx::test::Prompts().ExpectMessage(IDYES);
  EXPECT_TRUE(list.SyncTestPointProbes(m_pLayer, TRUE));
  EXPECT_EQ(list.GetProbeCount(), 1);
  const POINT pt = {7, 7};
  pGone->SetDeleted(FALSE);
  // Moves the test point away from the pad's centre at 5000. The new probe is expected at x = 7,
  // so it follows the test point and not the pad.
  pGone->SetTestPoint(&pt);
  EXPECT_TRUE(list.SyncTestPointProbes(m_pLayer, FALSE));
  ASSERT_EQ(list.GetProbeCount(), 2);
  POINT got;
  EXPECT_EQ(list.GetProbe(1)->GetPosition(&got)->x, 7);

  CProbeList copy;
  list.CreateProbe(PROBE_KIND_GUIDE, 0, POINT{1, 1});
  // Copies only the fixture probes; those that follow test points stay behind.
  copy.CopyFrom(&list);
  EXPECT_EQ(copy.GetProbeCount(), 0);
  EXPECT_EQ(copy.GetProbe2Count(), 1);
  // Numbers run through the test-point probes first, here 0 and 1, so the first fixture probe is
  // 2.
  EXPECT_EQ(list.FindProbe(list.GetProbe2(0)), 2);
}

TEST_F(ProbeTest, ListRecordKeepsTargetsAndDropsDeletedFixtureProbes) {
  IPad* pPad = TestPad(300, 400);
  CProbeList list;
  list.SyncTestPointProbes(m_pLayer, FALSE);
  // Unlike a deleted fixture probe, a deleted test-point probe stays in the record, and the loaded
  // list still has one.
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
  // The fixture probes were the pin at 0, the deleted guide at 1 and the held one at 2. Storing
  // drops the unheld guide, so the held one moves to 1.
  EXPECT_EQ(list.GetProbe2(1), held.Get());
  CProbeList loaded;
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return loaded.Serialize(ar, m_pLayer); }), 1);
  ASSERT_EQ(loaded.GetProbeCount(), 1);
  // The record leads back to the same pad object, which needs the same layer on storing and
  // loading.
  EXPECT_EQ(loaded.GetProbe(0)->GetAttached(), pPad);
  ASSERT_EQ(loaded.GetProbe2Count(), 1);
  IProbe* pLoaded = loaded.GetProbe2(0);
  CString s;
  EXPECT_STREQ(*pLoaded->GetRelateComponent(&s), "R5");
  EXPECT_TRUE(pLoaded->GetHoleBak(1));
  EXPECT_FLOAT_EQ(pLoaded->GetAngle(), 12.5f);
  EXPECT_EQ(pLoaded->GetTag(), 4);

  bktest::Bytes newer;
  // The 8 is the element version, one above the newest the reader knows.
  bktest::Put(newer, {0, 8, 0, 0});
  EXPECT_EQ(bktest::Load(newer, [&](CArchive& ar) { return loaded.Serialize(ar, m_pLayer); }), 0);
}

// A list cut short anywhere is refused naming the probe being read and the byte where the read
// stopped; a newer element version is refused at the list.
TEST_F(ProbeTest, DamagedListIsRefusedNamingTheProbeAndTheByte) {
  TestPad(0, 0);
  TestPad(5000, 0);
  CProbeList list;
  list.SyncTestPointProbes(m_pLayer, FALSE);
  for (LONG i = 0; i < 3; ++i) list.CreateProbe(PROBE_KIND_GUIDE, 0, POINT{i, i})->SetRelateComponent("J1");
  const bktest::Bytes bytes = bktest::Store([&](CArchive& ar) { return list.Serialize(ar, m_pLayer); });
  std::set<std::string> named;
  std::string sLast;
  // Tries all lengths from eight bytes up to one byte short of the whole record.
  for (size_t nCut = 8; nCut < bytes.size(); ++nCut) {
    // Clears the error left by the previous length, so that the description belongs to this load.
    CLoadError::Reset();
    CProbeList loaded;
    const bktest::Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nCut));
    ASSERT_NE(bktest::Load(cut, [&](CArchive& ar) { return loaded.Serialize(ar, m_pLayer); }), 1) << nCut;
    sLast = static_cast<const char*>(CLoadError::Describe());
    ASSERT_EQ(sLast.rfind("probe list", 0), 0u) << nCut << ": " << sLast;
    const size_t nByte = sLast.find(", byte ");
    ASSERT_NE(nByte, std::string::npos) << sLast;
    // Skips the seven characters of ", byte " to reach the number, which cannot lie beyond the
    // data that was there.
    EXPECT_LE(std::atoll(sLast.c_str() + nByte + 7), static_cast<long long>(nCut)) << sLast;
    // Keeps the part before the byte, so the many lengths reduce to the distinct places named.
    named.insert(sLast.substr(0, nByte));
  }
  // A cut inside the first fixture probe leaves fewer bytes than three smallest probes: the
  // list's count is refused before any probe is read.
  EXPECT_EQ(named,
            (std::set<std::string>{"probe list", "probe list / test-point probe 0", "probe list / test-point probe 1",
                                   "probe list / fixture probe 1", "probe list / fixture probe 2"}));
  // With just the last byte missing, the read gets as far as the last probe.
  EXPECT_EQ(sLast.rfind("probe list / fixture probe 2, byte ", 0), 0u) << sLast;

  bktest::Bytes newer;
  bktest::Put(newer, {0, 8, 0, 0});
  CLoadError::Reset();
  CProbeList loaded;
  EXPECT_EQ(bktest::Load(newer, [&](CArchive& ar) { return loaded.Serialize(ar, m_pLayer); }), 0);
  EXPECT_EQ(std::string(static_cast<const char*>(CLoadError::Describe())).rfind("probe list, byte ", 0), 0u);
  // The list that refused the newer record can still load a good one. Its count covers both sorts
  // of probe, 2 + 3.
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return loaded.Serialize(ar, m_pLayer); }), 1);
  EXPECT_EQ(loaded.GetCount(), 5);
}

TEST_F(ProbeTest, OlderProbeRecords) {
  // Version 3: in unit and angle as 32-bit integers, no backup mark, no delete marks, no tag.
  bktest::Bytes v3;
  v3.push_back(0);
  // The order and the width of these values are the version 3 layout and must not follow later
  // changes to the record.
  bktest::Put(v3, {PROBE_KIND_ASSIST, 10, 20, 1, /*in unit*/ 0});
  v3.push_back(0);
  v3.push_back(0);
  bktest::Put(v3, {90});
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  ASSERT_EQ(bktest::Load(v3, [&](CArchive& ar) { return pProbe->Serialize(ar, m_pLayer, 3); }), 1);
  EXPECT_EQ(pProbe->GetInUnit(), 0);
  // The stored integer 90 must be converted to a float, not have its bytes taken as one.
  EXPECT_FLOAT_EQ(pProbe->GetAngle(), 90.0f);
  // The record holds no tag, so the probe gets -1.
  EXPECT_EQ(pProbe->GetTag(), -1);
  EXPECT_EQ(pProbe->GetType(), PROBE_KIND_ASSIST);

  // A mark list longer than the data that remains fails the probe.
  bktest::Bytes bad;
  bad.push_back(0);
  bktest::Put(bad, {0, 0, 0, 0, 1});
  bad.push_back(0);
  // A 1 here, where the record above has 0, announces a mark list, so the next number is read as
  // its count. A million marks are promised and no bytes follow.
  bad.push_back(1);
  bktest::Put(bad, {1000000});
  EXPECT_EQ(bktest::Load(bad, [&](CArchive& ar) { return pProbe->Serialize(ar, m_pLayer, 3); }), 0);
  pProbe->Release();
}
