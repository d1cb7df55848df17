// Test pads, test feet, test parts, test probes and the test layer: rows, rectangles, records
// with their older versions, and the layer's lists and net-name map.
#include "model/ict/LegacyTestObjects.h"
#include "model/ModuleObjects.h"
#include "model/settings/ProbeDB.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/INetName.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>

#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <cstring>

#include "ArchiveHelpers.h"
#include "SameRect.h"

using bktest::SameRect;

namespace {

using bktest::Bytes;

// Hands back the result of the layer's own Serialize, where 1 means the record was read whole. The
// bytes go into a layer the caller made, so the caller still releases it, even after a refused
// load.
int LoadLayer(const Bytes& bytes, ITestLayer* pLayer) {
  return bktest::Load(bytes, [&](CArchive& ar) { return pLayer->Serialize(ar, nullptr, nullptr); });
}

// Gives each test a fresh, empty test layer. Pads, parts and probes made through its Create calls
// are never released by the tests, because they belong to the layer and go with it in TearDown.
class TestLayerTest : public ::testing::Test {
protected:
  void SetUp() override { m_pLayer = GetICreateGraphicObj()->CreateTestLayer(); }
  void TearDown() override { m_pLayer->Release(); }

  ITestLayer* m_pLayer = nullptr;
};

TEST(TestPadTest, TestPointFollowsTheCentre) {
  ITestPad* pPad = GetICreateGraphicObj()->CreateTestPad();
  POINT pt;
  EXPECT_EQ(pPad->GetTestPoint(&pt)->x, 0);
  // Set while the centre is still (0, 0), so the point lies 10 to the right of it. Moving the
  // centre to (100, 100) has to carry the point along to (110, 100).
  pPad->SetTestPoint(POINT{10, 0});
  pPad->SetCenter(POINT{100, 100});
  pPad->GetTestPoint(&pt);
  EXPECT_EQ(pt.x, 110);
  EXPECT_EQ(pt.y, 100);
  // A centre moved far from a far test point holds the point at the end of the range.
  pPad->SetCenter(POINT{-2000000000, 0});
  // The point now lies 4000000000 to the right of the centre. The next move shifts the centre by
  // the same distance, which would take x to 6000000000, past what 32 bits hold, so x stops at
  // 2147483647. In y the shift from 0 to -2000000000 still fits and is kept exactly.
  pPad->SetTestPoint(POINT{2000000000, 0});
  pPad->SetCenter(POINT{2000000000, -2000000000});
  pPad->GetTestPoint(&pt);
  EXPECT_EQ(pt.x, 2147483647);
  EXPECT_EQ(pt.y, -2000000000);
  PROP_ROW edit;
  edit.nKind = PROP_KIND_INT;
  // Every row position tried in both groups has to refuse the edit, so a pad's rows can be shown
  // but not changed through this call.
  for (int nGroup = 0; nGroup < 2; ++nGroup) {
    for (int nRow = 0; nRow < 6; ++nRow) EXPECT_FALSE(pPad->SetPropValue(nGroup, nRow, edit));
  }
  pPad->Release();
}

TEST(TestPadTest, NetAndTypeRows) {
  CProbeDB db;
  // The probe database is shared through a static setter, while db lives on this test's stack. It
  // has to be set back to null before the test ends, or later tests would reach a destroyed
  // object. The checks here are EXPECT and not ASSERT, so a failed one still lets the cleanup at
  // the end run.
  CModuleObjects::SetProbeDB(&db);
  INetName* pNames = GetICreateGraphicObj()->CreateNetName();
  pNames->Add("gnd");
  pNames->RebuildNames();
  ITestPad* pPad = GetICreateGraphicObj()->CreateTestPad();
  pPad->SetClassContext(pNames);
  PROP_ROW row;
  pPad->GetPropRow(0, 2, &row);
  EXPECT_EQ(row.sValue, "-1");
  // Net 0 is the only name in the map, and the row shows it in upper case with its index. Net 4
  // below has no entry, so the row falls back to the bare number, as it does for the initial -1.
  pPad->SetNet(0);
  pPad->GetPropRow(0, 2, &row);
  EXPECT_EQ(row.sValue, "GND(0)");
  pPad->SetNet(4);
  pPad->GetPropRow(0, 2, &row);
  EXPECT_EQ(row.sValue, "4");
  // Types 1 and 8 have names, while 0 and 9, just outside them, and -1 have to give the fallback
  // text with the number instead of reading past a table.
  for (const auto& c : {std::pair<int, const char*>{0, "Unknown(0)"},
                        {-1, "Unknown(-1)"},
                        {9, "Unknown(9)"},
                        {1, "100mil"},
                        {8, "5mil"}}) {
    pPad->SetPadType(c.first);
    pPad->GetPropRow(1, 1, &row);
    EXPECT_EQ(row.sValue, c.second);
  }
  // The pad lets go of the name map before either object is released.
  pPad->SetClassContext(nullptr);
  pPad->Release();
  pNames->Release();
  CModuleObjects::SetProbeDB(nullptr);
}

TEST_F(TestLayerTest, RectanglesUseTheTestLayersApertures) {
  // The circle is 100 across, so a pad at (1000, 1000) that uses this code covers 950 to 1050 both
  // ways.
  const int nDCode = m_pLayer->GetDCodeManager()->AddCircle(100, -1, 0);
  ITestPad* pPad = m_pLayer->CreateTestPad();
  pPad->SetCenter(POINT{1000, 1000});
  pPad->SetDCode(nDCode);
  RECT rc;
  pPad->GetRect(&rc, m_pLayer);
  EXPECT_EQ(rc.right - rc.left, 100);
  // With a layer that is not a test layer the pad's D-code gives no size. The rectangle falls back
  // to one unit on each side of the centre, 999 to 1001, so it is never empty.
  IPhysicLayer* pGraphic = GetICreateGraphicObj()->CreatePhysicLayer();
  pPad->GetRect(&rc, pGraphic);
  EXPECT_TRUE(SameRect(rc, 999, 999, 1001, 1001));
  pGraphic->Release();

  ITestProbe* pProbe = m_pLayer->CreateTestProbe();
  pProbe->Init(POINT{5000, 0});
  // Half of size 1 is 0 in whole numbers, yet the tip still has to cover one unit on each side of
  // (5000, 0).
  pProbe->SetSize(1);
  EXPECT_TRUE(SameRect(*pProbe->GetTipRect(&rc), 4999, -1, 5001, 1));
  // The tip now covers 4800 to 5200 by -200 to 200. Joined with the pad's 950 to 1050, the layer's
  // rectangle becomes left 950, top -200, right 5200, bottom 1050.
  pProbe->SetSize(400);
  EXPECT_TRUE(m_pLayer->GetRect(&rc, FALSE, nullptr, TRUE, TRUE));
  EXPECT_TRUE(SameRect(rc, 950, -200, 5200, 1050));
  // The callback answers TRUE for whatever it is asked, which leaves out every object. With
  // nothing left to measure the call returns FALSE, just as it does for the empty layer below.
  EXPECT_FALSE(m_pLayer->GetRect(
      &rc, FALSE, [](int) { return TRUE; }, TRUE, TRUE));
  ITestLayer* pEmpty = GetICreateGraphicObj()->CreateTestLayer();
  EXPECT_FALSE(pEmpty->GetRect(&rc, FALSE, nullptr, TRUE, TRUE));
  pEmpty->Release();
}

TEST_F(TestLayerTest, PartRectangleValuesAndFeet) {
  ITestPart* pPart = m_pLayer->CreateTestPart();
  RECT rc;
  // A part without feet has nothing to enclose, so its rectangle has to come out as zeros and not
  // as leftover extremes from an empty search.
  pPart->CalcRect(nullptr);
  EXPECT_TRUE(SameRect(*pPart->GetRect(&rc), 0, 0, 0, 0));
  ITestFoot* pFoot = pPart->CreateFoot();
  pFoot->SetCenter(POINT{100, 200});
  pFoot->SetFootNo(3);
  pPart->CalcRect(nullptr);
  // The rectangle reaches 301 units from the foot's centre on each side: 100 - 301 = -201 and 200
  // + 301 = 501. No aperture list was passed, so the foot itself adds no real size.
  EXPECT_TRUE(SameRect(*pPart->GetRect(&rc), -201, -101, 401, 501));

  const CString values[5] = {"10k", "5%", "1%", "resistor", "S1"};
  pPart->SetValues(values, -1);
  const CString changed[5] = {"a", "b", "c", "d", "e"};
  // Index -1 above replaced all five texts, while a single index takes just that element from the
  // array. Only "1%" at place 2 turns into "c", and its neighbours keep their first values.
  pPart->SetValues(changed, TEST_PART_TOL_MINUS);
  CString back[5];
  ASSERT_TRUE(pPart->GetValues(back));
  EXPECT_EQ(back[0], "10k");
  EXPECT_EQ(back[2], "c");
  EXPECT_EQ(back[4], "S1");
  // A null array removes the texts altogether, which is different from five empty ones: GetValues
  // then returns FALSE, and it may be asked with a null target. The property row still has to give
  // an empty text.
  pPart->SetValues(nullptr, 0);
  EXPECT_FALSE(pPart->GetValues(nullptr));
  PROP_ROW row;
  pPart->GetPropRow(1, 0, &row);
  EXPECT_EQ(row.sValue, "");

  // The layer already holds the original part, so the clone makes two. The clones are handed over
  // without a Release here, so the layer owns them from now on.
  m_pLayer->AddTestObject(pPart->Clone());
  m_pLayer->AddTestObject(pFoot->Clone());
  EXPECT_EQ(m_pLayer->GetTestPartCount(), 2);
  EXPECT_EQ(m_pLayer->GetTestPadCount(), 1);
  // A foot added on its own goes into the pad list but stays a foot with its number. The cast
  // holds only because no plain pad was created in this test.
  EXPECT_EQ(static_cast<ITestFoot*>(m_pLayer->GetTestPad(0))->GetFootNo(), 3);
  // The clone has a foot of its own, so cloning a part copies its feet too.
  EXPECT_EQ(m_pLayer->GetTestPart(1)->GetFootCount(), 1);
}

TEST(TestPartTest, OlderRecords) {
  // Version 0: name, angle, rectangle, no feet; nothing else.
  Bytes v0;
  bktest::PutText(v0, {"U1"});
  // In order: angle 90, the rectangle 1, 2, 3, 4, and a foot count of 0. A count of 0 is not
  // followed by a foot version.
  bktest::Put(v0, {90, 1, 2, 3, 4, 0});
  ITestLayer* pLayer = GetICreateGraphicObj()->CreateTestLayer();
  ITestPart* pPart = pLayer->CreateTestPart();
  // The part's record does not carry its own version. The caller passes it in, so the same bytes
  // would be read differently under another number.
  ASSERT_EQ(bktest::Load(v0, [&](CArchive& ar) { return pPart->Serialize(ar, 0); }), 1);
  EXPECT_EQ(pPart->GetAngle(), 90);
  EXPECT_EQ(pPart->GetOutline(), nullptr);
  EXPECT_FALSE(pPart->GetValues(nullptr));
  // Version 1 with an outline, then version 2 would read the texts' byte.
  ISurface* pSurface = GetICreateGraphicObj()->CreateSurface();
  const POINT square[] = {{0, 0}, {10, 0}, {10, 10}};
  pSurface->SetOutline(square, 3, 0);
  pPart->SetOutline(pSurface);
  // The part keeps its own reference to the outline, so the test can drop its one here and still
  // store the outline below.
  pSurface->Release();
  const CString values[5] = {"v", "p", "m", "d", "s"};
  pPart->SetValues(values, -1);
  // The version argument has no real meaning when storing, so -1 is passed. What is written has
  // the newest layout, which is why it is read back as version 2.
  const Bytes current = bktest::Store([&](CArchive& ar) { return pPart->Serialize(ar, static_cast<UINT>(-1)); });
  ITestPart* pBack = pLayer->CreateTestPart();
  ASSERT_EQ(bktest::Load(current, [&](CArchive& ar) { return pBack->Serialize(ar, 2); }), 1);
  ASSERT_NE(pBack->GetOutline(), nullptr);
  EXPECT_EQ(pBack->GetOutline()->GetPointCount(), 3);
  CString back[5];
  ASSERT_TRUE(pBack->GetValues(back));
  EXPECT_EQ(back[3], "d");
  // A feet record newer than the foot's fails the part.
  Bytes newerFeet;
  bktest::PutText(newerFeet, {"U2"});
  // After the name come angle 0, four zeros for the rectangle, one foot, and foot version 1, which
  // is one too high for this kind of record.
  bktest::Put(newerFeet, {0, 0, 0, 0, 0, 1, 1});
  // The padding makes sure there is enough data for a foot, so the failure has to come from the
  // version check and not from running out of bytes.
  newerFeet.resize(newerFeet.size() + 64, 0);
  EXPECT_EQ(bktest::Load(newerFeet, [&](CArchive& ar) { return pBack->Serialize(ar, 2); }), 0);
  pLayer->Release();
}

TEST(TestProbeTest, OlderRecordAndHoleMarks) {
  // Version 1: name, centre, size, shape, three bytes, no hole layer, width and height, no
  // related part, no backup marks, no delete marks, integer angle, number, colour.
  Bytes v1;
  bktest::PutText(v1, {"P1"});
  bktest::Put(v1, {10, 20, 300, 2});
  // The first byte, 3, is the test type checked below. The fourth is the flag that says no hole
  // layer follows.
  v1.insert(v1.end(), {3, 1, 0, 0});
  bktest::Put(v1, {101, 51});
  v1.insert(v1.end(), {0, 0, 0});
  bktest::Put(v1, {45, 7, 0xFF});
  ITestLayer* pLayer = GetICreateGraphicObj()->CreateTestLayer();
  ITestProbe* pProbe = pLayer->CreateTestProbe();
  ASSERT_EQ(bktest::Load(v1, [&](CArchive& ar) { return pProbe->Serialize(ar, 1); }), 1);
  RECT rc;
  // The rectangle lies around (0, 0) and not around the centre (10, 20). Halves are cut to whole
  // numbers: 101 / 2 = 50 and 51 / 2 = 25.
  EXPECT_TRUE(SameRect(*pProbe->GetRect2(&rc), -50, -25, 50, 25));
  EXPECT_EQ(pProbe->GetAngle(), 45.0f);
  EXPECT_EQ(pProbe->GetTestType(), 3);
  EXPECT_EQ(pProbe->GetNumber(), 7);

  pProbe->SetHoleBak(1, TRUE);
  pProbe->SetHoleBak(3, TRUE);
  // Taking back the mark of hole 1 must not disturb the one on hole 3. Once that is cleared too,
  // no backup marks are left to store.
  pProbe->SetHoleBak(1, FALSE);
  EXPECT_TRUE(pProbe->GetHoleBak(3));
  pProbe->SetHoleBak(3, FALSE);
  EXPECT_FALSE(pProbe->GetHoleBak(3));
  pProbe->SetHoleDeleted(2, TRUE);
  pProbe->SetRelatePart("U7");
  IDrlLayer* pHoles = GetICreateGraphicObj()->CreateDrlLayer();
  pHoles->AddDrlHole()->Set(POINT{1, 1}, 1);
  // The probe holds its own reference to the hole layer, so the test's can be released at once.
  pProbe->SetHoleLayer(pHoles);
  pHoles->Release();
  // The byte 255 comes back from GetTestType as -1, so the type is treated as signed. The row has
  // to give an empty text for it instead of looking up a name at -1.
  pProbe->SetTestType(static_cast<BYTE>(-1));
  PROP_ROW row;
  pProbe->GetPropRow(1, 0, &row);
  EXPECT_EQ(row.sValue, "");
  EXPECT_EQ(pProbe->GetTestType(), -1);

  const Bytes current = bktest::Store([&](CArchive& ar) { return pProbe->Serialize(ar, static_cast<UINT>(-1)); });
  ITestProbe* pBack = pLayer->CreateTestProbe();
  // Reads the stored probe as version 3, the newest one accepted. Marks, related part and hole
  // layer were all set after the old record was loaded, so they can only come from this data.
  ASSERT_EQ(bktest::Load(current, [&](CArchive& ar) { return pBack->Serialize(ar, 3); }), 1);
  EXPECT_TRUE(pBack->IsHoleDeleted(2));
  EXPECT_FALSE(pBack->GetHoleBak(1));
  CString sPart;
  EXPECT_EQ(*pBack->GetRelatePart(&sPart), "U7");
  ASSERT_NE(pBack->GetHoleLayer(), nullptr);
  EXPECT_TRUE(pBack->GetHoleLayer()->HasFeatures());
  pBack->GetPropRow(1, 4, &row);
  // The angle came in as the whole number 45 and is now kept as a float, shown with two decimals.
  EXPECT_EQ(row.sValue, "45.00");
  pLayer->Release();
}

TEST_F(TestLayerTest, RecordRoundTripAndOlderVersion) {
  m_pLayer->SetName("Top_Test");
  m_pLayer->GetDCodeManager()->AddCircle(100, -1, 0);
  m_pLayer->CreateTestPad()->SetName("TP1");
  // A deleted pad is left out when the layer is stored, so one pad is expected after loading
  // although two were created.
  m_pLayer->CreateTestPad()->SetDeleted(TRUE);
  m_pLayer->CreateTestPart()->CreateFoot()->SetNet(3);
  m_pLayer->CreateTestProbe()->SetNumber(12);
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return m_pLayer->Serialize(ar, nullptr, nullptr); });
  ITestLayer* pLoaded = GetICreateGraphicObj()->CreateTestLayer();
  ASSERT_EQ(LoadLayer(bytes, pLoaded), 1);
  ASSERT_EQ(pLoaded->GetTestPadCount(), 1);
  CString sName;
  EXPECT_EQ(*pLoaded->GetTestPad(0)->GetName(&sName), "TP1");
  ASSERT_EQ(pLoaded->GetTestPartCount(), 1);
  EXPECT_EQ(pLoaded->GetTestPart(0)->GetFoot(0)->GetNet(), 3);
  ASSERT_EQ(pLoaded->GetTestProbeCount(), 1);
  EXPECT_EQ(pLoaded->GetTestProbe(0)->GetNumber(), 12);
  EXPECT_EQ(pLoaded->GetDCodeManager()->GetDCodeCount(), m_pLayer->GetDCodeManager()->GetDCodeCount());

  // A copy takes the objects and apertures, not the net-name map.
  INetName* pNames = GetICreateGraphicObj()->CreateNetName();
  pLoaded->SetLinkedObject(pNames);
  ITestLayer* pCopy = GetICreateGraphicObj()->CreateTestLayer();
  pCopy->CopyFrom(pLoaded);
  EXPECT_EQ(pCopy->GetTestPartCount(), 1);
  EXPECT_EQ(pCopy->GetLinkedObject(), nullptr);
  pCopy->Release();
  // Handing back the map the layer holds keeps it alive.
  pLoaded->SetLinkedObject(pNames);
  // One reference is the test's and the other the layer's. Setting the same map a second time must
  // neither add a reference nor drop the last one halfway through.
  EXPECT_EQ(pNames->GetRefCount(), 2);
  pNames->Release();
  pLoaded->Release();

  // All pads deleted: count 0 and no record version. Version 0 has no probe list.
  ITestLayer* pOld = GetICreateGraphicObj()->CreateTestLayer();
  pOld->CreateTestPad()->SetDeleted(TRUE);
  Bytes v0 = bktest::Store([&](CArchive& ar) { return pOld->Serialize(ar, nullptr, nullptr); });
  ASSERT_GE(v0.size(), 12u);
  EXPECT_EQ(Bytes(v0.end() - 12, v0.end()), Bytes(12, 0));  // pads 0, parts 0, probes 0
  // Cuts off the probe count, the last four bytes, since version 0 ends after the parts.
  v0.resize(v0.size() - 4);
  // The record starts with its version, low byte first, so clearing this byte turns version 1 into
  // version 0.
  v0[0] = 0;
  // Loads into the layer that still holds the deleted pad, so the load also has to leave nothing
  // of the earlier contents that counts as a feature.
  ASSERT_EQ(LoadLayer(v0, pOld), 1);
  EXPECT_FALSE(pOld->HasFeatures());
  pOld->Release();
}

TEST_F(TestLayerTest, DamagedRecordsAreRefused) {
  const Bytes empty = bktest::Store([&](CArchive& ar) { return m_pLayer->Serialize(ar, nullptr, nullptr); });
  // Keeps all of an empty layer's record except its three closing counts for pads, parts and
  // probes, and puts other numbers there. A count other than 0 is followed by the version of its
  // records, so {0, 0, 1, 4, 0} means no pads, no parts and one probe of version 4.
  auto withTail = [&](std::initializer_list<int> tail) {
    Bytes bytes(empty.begin(), empty.end() - 12);
    bktest::Put(bytes, tail);
    return bytes;
  };
  Bytes layerTooNew = empty;
  layerTooNew[0] = 2;
  Bytes padPartTooNew = empty;
  // Byte 4 is the low byte of the second number in the record, a version separate from the layer's
  // own in byte 0.
  padPartTooNew[4] = 1;
  const Bytes cases[] = {
      layerTooNew,
      padPartTooNew,
      withTail({1, 1, 0, 0, 0}),        // pad record too new
      withTail({-1, 0, 0}),             // negative pad count
      withTail({0x10000000, 0, 0, 0}),  // pad count beyond the data
      withTail({0, 1, 3, 0, 0}),        // part record too new
      withTail({0, 0, 1, 4, 0}),        // probe record too new
  };
  for (const Bytes& bytes : cases) {
    ITestLayer* pLoaded = GetICreateGraphicObj()->CreateTestLayer();
    // Any result other than 1 counts as a refusal, so the test does not depend on how each kind of
    // damage is reported.
    EXPECT_NE(LoadLayer(bytes, pLoaded), 1);
    pLoaded->Release();
  }
}

// A layer whose record ends with the smallest records reads back whole: plain test pads, a part
// of plain feet, and probes of the oldest version (as a panel file ends with its last layer).
TEST_F(TestLayerTest, SmallestRecordsAtTheEndReadBack) {
  // The holder takes over the reference from the Create call and drops it at the end of the scope,
  // even if a check fails. The pointers from Get are only borrowed.
  const CQvRef<ITestLayer> pads(GetICreateGraphicObj()->CreateTestLayer());
  ITestLayer* pPads = pads.Get();
  pPads->CreateTestPad();
  pPads->CreateTestPad();
  const CQvRef<ITestLayer> feet(GetICreateGraphicObj()->CreateTestLayer());
  ITestLayer* pFeet = feet.Get();
  ITestPart* pPart = pFeet->CreateTestPart();
  // With nothing set on them, the feet give the shortest records. A test that a count fits the
  // bytes left would wrongly refuse these four if it assumed a longer record.
  for (int i = 0; i < 4; ++i) pPart->CreateFoot();
  Bytes probes = bktest::Store([&](CArchive& ar) { return m_pLayer->Serialize(ar, nullptr, nullptr); });
  // The empty record ends with a probe count of 0. It is replaced by a count of 2 and version 0,
  // and the two probes follow.
  probes.resize(probes.size() - 4);
  bktest::Put(probes, {2, 0});
  for (int i = 0; i < 2; ++i) {
    // Version 0: empty name, centre, size, shape, three bytes, no hole layer, width and height,
    // no related part, no backup marks, integer angle, number, colour.
    bktest::PutText(probes, {""});
    bktest::Put(probes, {10, 20, 300, 2});
    probes.insert(probes.end(), {3, 1, 0, 0});
    bktest::Put(probes, {101, 51});
    // Two flags here, where version 1 has a third one for delete marks. An extra byte would shift
    // the angle, number and colour that follow.
    probes.insert(probes.end(), {0, 0});
    bktest::Put(probes, {45, 7 + i, 0xFF});
  }
  auto stored = [](ITestLayer* pLayer) {
    return bktest::Store([&](CArchive& ar) { return pLayer->Serialize(ar, nullptr, nullptr); });
  };
  const struct {
    const char* pszWhat;
    Bytes bytes;
    int nPads;
    int nFeet;
    int nProbes;
  } cases[] = {
      {"two plain pads", stored(pPads), 2, 0, 0},
      {"four plain feet", stored(pFeet), 0, 4, 0},
      {"two probes of version 0", probes, 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    const CQvRef<ITestLayer> loaded(GetICreateGraphicObj()->CreateTestLayer());
    ITestLayer* pLoaded = loaded.Get();
    EXPECT_EQ(LoadLayer(c.bytes, pLoaded), 1);
    EXPECT_EQ(pLoaded->GetTestPadCount(), c.nPads);
    // Only the feet case has a part, so the part is asked for just when there is one.
    EXPECT_EQ(pLoaded->GetTestPartCount() > 0 ? pLoaded->GetTestPart(0)->GetFootCount() : 0, c.nFeet);
    EXPECT_EQ(pLoaded->GetTestProbeCount(), c.nProbes);
    const CQvRef<ITestLayer> again(GetICreateGraphicObj()->CreateTestLayer());
    // What was loaded is stored and read once more. For the probes this also takes version 0 data
    // through the newest layout.
    EXPECT_EQ(LoadLayer(stored(pLoaded), again.Get()), 1);
  }
}

TEST(LayerListNetNameTest, SharedMapsAreStoredOnceAndComeBackShared) {
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  // The places in the list matter below: 0 and 2 share one map, 1 is a graphic layer, 3 has a map
  // of its own and 4 has none.
  auto* pTop = static_cast<ITestLayer*>(pList->CreateLayer(LAYER_KIND_TEST));
  pList->CreateLayer(LAYER_KIND_GRAPHIC);
  auto* pBot = static_cast<ITestLayer*>(pList->CreateLayer(LAYER_KIND_TEST));
  auto* pOwn = static_cast<ITestLayer*>(pList->CreateLayer(LAYER_KIND_TEST));
  pList->CreateLayer(LAYER_KIND_TEST);  // no map
  INetName* pShared = GetICreateGraphicObj()->CreateNetName();
  pShared->SetName(0, "GND");
  INetName* pSingle = GetICreateGraphicObj()->CreateNetName();
  pSingle->SetName(1, "VCC");
  pTop->SetLinkedObject(pShared);
  pBot->SetLinkedObject(pShared);
  pOwn->SetLinkedObject(pSingle);
  // The layers hold the maps now, so the test gives up its references before storing.
  pShared->Release();
  pSingle->Release();
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return pList->Serialize(ar, nullptr); });
  ILayerList* pLoaded = GetICreateGraphicObj()->CreateLayerList();
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr); }), 1);
  ASSERT_EQ(pLoaded->GetLayerCount(), 5);
  INetName* pTopNames = static_cast<ITestLayer*>(pLoaded->GetLayer(0))->GetLinkedObject();
  ASSERT_NE(pTopNames, nullptr);
  EXPECT_EQ(static_cast<ITestLayer*>(pLoaded->GetLayer(2))->GetLinkedObject(), pTopNames);
  // Exactly two references means that layers 0 and 2 hold the one loaded map and that loading left
  // no extra reference behind.
  EXPECT_EQ(pTopNames->GetRefCount(), 2);
  EXPECT_EQ(pTopNames->GetName(0), "GND");
  INetName* pOwnNames = static_cast<ITestLayer*>(pLoaded->GetLayer(3))->GetLinkedObject();
  ASSERT_NE(pOwnNames, nullptr);
  EXPECT_EQ(pOwnNames->GetName(1), "VCC");
  EXPECT_EQ(static_cast<ITestLayer*>(pLoaded->GetLayer(4))->GetLinkedObject(), nullptr);

  // A map handed to a layer that is not a test layer, or beyond the list, fails the load.
  for (int nIndex : {1, 7, -1}) {
    Bytes bad(bytes.begin(), bytes.end());
    // The last map's record ends with its single user index.
    std::memcpy(&bad[bad.size() - 4], &nIndex, 4);
    ILayerList* pBad = GetICreateGraphicObj()->CreateLayerList();
    EXPECT_EQ(bktest::Load(bad, [&](CArchive& ar) { return pBad->Serialize(ar, nullptr); }), 0) << nIndex;
    // The layers come before the maps in the data, so they were already read when the bad index
    // turned up. A failed load has to drop them again.
    EXPECT_EQ(pBad->GetLayerCount(), 0);
    pBad->Release();
  }
  pLoaded->Release();
  pList->Release();
}

// Supplies a graphic layer as the source and a slot for the test layer that takes its place. The
// fixture owns whatever Read puts in the slot, so a test that reads again must first release the
// old layer and set the slot to null.
class LegacyTestObjectsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pSource = GetICreateGraphicObj()->CreatePhysicLayer();
    m_pSource->SetName("TOP");
    m_pSource->SetLineColor(0x010203);
    m_pSource->SetPadColor(0x040506);
  }
  void TearDown() override {
    if (m_pReplacement != nullptr) m_pReplacement->Release();
    m_pSource->Release();
  }
  // With bSlot false the loader gets a null slot and so has nowhere to hand over a new layer.
  int Read(const Bytes& bytes, bool bSlot = true) {
    return bktest::Load(
        bytes, [&](CArchive& ar) { return LoadLegacyTestObjects(ar, m_pSource, bSlot ? &m_pReplacement : nullptr); });
  }
  // A part "U1" at angle 90 with one foot of the given record version.
  static void PutPart(Bytes& bytes, int nFootVersion) {
    bktest::PutText(bytes, {"U1"});
    // Angle 90, a zero rectangle, one foot and its version, then the foot's place (500, 600),
    // number 2 and net 7. Later versions only append: version 1 a name, version 2 the number
    // behind IsOtherSide.
    bktest::Put(bytes, {90, 0, 0, 0, 0, 1, nFootVersion, 500, 600, 2, 7, 0});
    if (nFootVersion >= 1) bktest::PutText(bytes, {"A1"});
    if (nFootVersion >= 2) bktest::Put(bytes, {1});
  }

  IPhysicLayer* m_pSource = nullptr;
  ILayer* m_pReplacement = nullptr;
};

TEST_F(LegacyTestObjectsTest, PadsAndPartsMoveIntoATestLayerInThePlaceOfTheGraphicLayer) {
  Bytes bytes;
  // Two pads of record version 1: a round one and a rectangular one; then one part.
  bktest::Put(bytes, {2, 1, 100, 200, 5, 3, 9, 3000, 3000, 1, 300, 400, 6, 4, 8, 2000, 1000, 2});
  // One part, with part records of version 0.
  bktest::Put(bytes, {1, 0});
  PutPart(bytes, 2);
  ASSERT_EQ(Read(bytes), 1);
  ASSERT_NE(m_pReplacement, nullptr);
  ASSERT_EQ(m_pReplacement->GetLayerKind(), LAYER_KIND_TEST);
  auto* pTest = static_cast<ITestLayer*>(m_pReplacement);
  CString sName;
  EXPECT_EQ(*pTest->GetName(&sName), "TOP");
  EXPECT_EQ(pTest->GetLineColor(), 0x010203u);
  EXPECT_EQ(pTest->GetPadColor(), 0x040506u);
  ASSERT_EQ(pTest->GetTestPadCount(), 2);
  ITestPad* pPad = pTest->GetTestPad(0);
  EXPECT_EQ(pPad->GetNo(), 5);
  EXPECT_EQ(pPad->GetPadType(), 3);
  EXPECT_EQ(pPad->GetNet(), 9);
  EXPECT_EQ(pPad->IsMask(), 1);
  RECT rc;
  // The old size of 3000 has become an aperture in the new layer: 100 - 1500 = -1400 and 200 +
  // 1500 = 1700.
  EXPECT_TRUE(SameRect(*pPad->GetRectByDCode(&rc, pTest->GetDCodeManager()), -1400, -1300, 1600, 1700));
  pTest->GetTestPad(1)->GetRectByDCode(&rc, pTest->GetDCodeManager());
  EXPECT_EQ(rc.right - rc.left, 2000);
  EXPECT_EQ(rc.bottom - rc.top, 1000);
  ASSERT_EQ(pTest->GetTestPartCount(), 1);
  ITestPart* pPart = pTest->GetTestPart(0);
  EXPECT_EQ(pPart->GetAngle(), 90);
  ITestFoot* pFoot = pPart->GetFoot(0);
  EXPECT_EQ(pFoot->GetFootNo(), 2);
  EXPECT_EQ(pFoot->GetNet(), 7);
  EXPECT_TRUE(pFoot->IsOtherSide());
  EXPECT_EQ(*pFoot->GetName(&sName), "A1");
  // The record held a rectangle of zeros, so this one was worked out while loading. It reaches 800
  // from the foot at (500, 600) on each side, for example 500 - 800 = -300.
  EXPECT_TRUE(SameRect(*pPart->GetRect(&rc), -300, -200, 1300, 1400));
}

TEST_F(LegacyTestObjectsTest, OlderRecordsAndDamagedOnes) {
  // Version-0 pads are round, 2000 across; parts alone make their own test layer.
  Bytes pads;
  bktest::Put(pads, {1, 0, 0, 0, 1, 1, 1, 0});
  ASSERT_EQ(Read(pads), 1);
  RECT rc;
  auto* pTest = static_cast<ITestLayer*>(m_pReplacement);
  EXPECT_TRUE(SameRect(*pTest->GetTestPad(0)->GetRectByDCode(&rc, pTest->GetDCodeManager()), -1000, -1000, 1000, 1000));
  // Releases the layer before the next Read fills the slot again, as TearDown only knows the last
  // one.
  m_pReplacement->Release();
  m_pReplacement = nullptr;
  Bytes parts;
  // No pads, so no pad version follows the 0. Then one part with part version 0.
  bktest::Put(parts, {0, 1, 0});
  PutPart(parts, 0);
  ASSERT_EQ(Read(parts), 1);
  ASSERT_NE(m_pReplacement, nullptr);
  EXPECT_EQ(static_cast<ITestLayer*>(m_pReplacement)->GetTestPartCount(), 1);
  m_pReplacement->Release();
  m_pReplacement = nullptr;
  // Without a slot the objects are read and dropped.
  EXPECT_EQ(Read(parts, false), 1);

  Bytes badPadVersion;
  // The wrong versions are each one above the highest that is read: 2 for pads, 1 for parts and 3
  // for feet.
  bktest::Put(badPadVersion, {1, 2, 0, 0, 1, 1, 1, 0});
  Bytes badPartVersion;
  bktest::Put(badPartVersion, {0, 1, 1});
  PutPart(badPartVersion, 0);
  Bytes badFootVersion;
  bktest::Put(badFootVersion, {0, 1, 0});
  PutPart(badFootVersion, 3);
  Bytes hugeCount;
  bktest::Put(hugeCount, {0x10000000, 0, 0});
  for (const Bytes& bytes : {badPadVersion, badPartVersion, badFootVersion, hugeCount}) {
    EXPECT_EQ(Read(bytes), 0);
    // The slot was null before each read and has to stay null after a failure, since a layer left
    // there would mix with the next case.
    EXPECT_EQ(m_pReplacement, nullptr);
  }
  // A part cut short leaves no layer behind.
  Bytes shortPart(parts.begin(), parts.end() - 6);
  // The missing 6 bytes are the foot's last number and half of the one before, so the data ends
  // inside the foot, after the part has been started.
  EXPECT_NE(Read(shortPart), 1);
  EXPECT_EQ(m_pReplacement, nullptr);
}

}  // namespace

TEST_F(TestLayerTest, ASelectedFootOfALivePartCountsAsASelection) {
  ITestPart* pPart = m_pLayer->CreateTestPart();
  ITestFoot* pFoot = pPart->CreateFoot();
  pFoot->SetSelected(TRUE);
  // The layer keeps its answer as a state that this call refreshes, so it is called after each
  // change and before HasSelection is asked.
  m_pLayer->UpdateHasSelection();
  EXPECT_TRUE(m_pLayer->HasSelection());
  // The foot's own mark is not cleared here. Deleting the part is enough to take its feet out of
  // the selection.
  pPart->SetDeleted(TRUE);
  m_pLayer->UpdateHasSelection();
  EXPECT_FALSE(m_pLayer->HasSelection());
}
