// Tests of components: names and kinds, pins on two layers, rectangles and outlines from the
// decal, and the element record of versions 5 to 12.
#include "model/ict/Component.h"
#include "model/ict/DecalTable.h"
#include "model/ModuleObjects.h"
#include "model/settings/PartClassTable.h"

#include "ArchiveHelpers.h"
#include "SameRect.h"

#include <common/QvRef.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <gtest/gtest.h>

#include <latch>
#include <limits>
#include <thread>
#include <vector>

using bktest::SameRect;

namespace {

// Each test starts with an empty part and a layer list holding a top and a bottom layer. Both
// layers get one logic layer up front, because Pad draws on logic layer 0 and has nothing to draw
// on without it.
class ComponentTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pList = GetICreateGraphicObj()->CreateLayerList();
    m_pTop = static_cast<IPhysicLayer*>(m_pList->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    m_pTop->AddLogicLayer();
    m_pBottom = static_cast<IPhysicLayer*>(m_pList->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pBottom->SetLayerType(LAYER_TYPE_BOTTOM);
    m_pBottom->AddLogicLayer();
    m_pPart = GetICreateGraphicObj()->CreatePart();
  }
  // The tables that tests register are locals of the test body, so the module pointers are cleared
  // before the part is released, and the next test starts without a table.
  void TearDown() override {
    CModuleObjects::SetDecalTable(nullptr);
    CModuleObjects::SetPartClassTable(nullptr);
    m_pPart->Release();
    m_pList->Release();
  }

  // The layer must already have its logic layer 0. A circle of 100 reaches 50 to each side of its
  // centre, which is where bounds such as -50, 1050 and 4050 in the tests come from.
  IPad* Pad(IPhysicLayer* pLayer, LONG x, LONG y) {
    const int nDCode = pLayer->GetDCodeManager()->AddCircle(100, -1, 0);
    IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(POINT{x, y}, nDCode);
    return pPad;
  }

  // Stores the part and loads the bytes into a new one, which the caller must release. Both passes
  // use the same layer list, so a loaded pin can be compared with the fixture's own layer
  // pointers. A failed load is recorded but does not stop the test, and the part is returned all
  // the same.
  IPart* Reload(IPart* pSource, UINT nVersion = CComponent::kVersion) {
    const bktest::Bytes bytes =
        bktest::Store([&](CArchive& ar) { return pSource->Serialize(ar, m_pList, nullptr, 0); });
    IPart* pLoaded = GetICreateGraphicObj()->CreatePart();
    EXPECT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, m_pList, nullptr, nVersion); }), 1);
    return pLoaded;
  }

  ILayerList* m_pList = nullptr;
  IPhysicLayer* m_pTop = nullptr;
  IPhysicLayer* m_pBottom = nullptr;
  IPart* m_pPart = nullptr;
};

// A missing surface gives an all-zero rectangle, so a test that expects an extent fails on its
// comparison instead of crashing.
RECT SurfaceRect(ISurface* pSurface) {
  RECT rc = {0, 0, 0, 0};
  if (pSurface != nullptr) pSurface->GetRectByDCode(&rc, nullptr);
  return rc;
}

// Appends a CString as the archive writes a short one: its length byte, then the characters.
void PutText(bktest::Bytes& bytes, const char* s) {
  // The length is cut to one byte, so this suits only short texts: "R1" becomes 2, 'R', '1'.
  bytes.push_back(static_cast<BYTE>(strlen(s)));
  bytes.insert(bytes.end(), s, s + strlen(s));
}

}  // namespace

TEST_F(ComponentTest, DefaultsNamesAndKinds) {
  POINT pt;
  EXPECT_EQ(m_pPart->GetCenter(&pt)->x, 0);
  EXPECT_EQ(m_pPart->GetDecal(), -1);
  EXPECT_EQ(m_pPart->GetPartClass(), -1);
  EXPECT_FALSE(m_pPart->GetValues(nullptr));
  m_pPart->SetName("r12");
  CString s;
  // Names are kept in upper case, and GetName fills the caller's string and returns a pointer to
  // it.
  EXPECT_STREQ(*m_pPart->GetName(&s), "R12");
  struct {
    const char* sName;
    BOOL bTestPoint;
  } names[] = {{"VX_TP12", TRUE}, {"vx_tp3", TRUE}, {"VX_TP", FALSE}, {"VX_TPA", FALSE}, {"VX_TP-1", FALSE}};
  // A test point needs the prefix, in either case, followed by digits and nothing else: no digit
  // at all, a letter or a minus sign makes it an ordinary part.
  for (const auto& c : names) {
    m_pPart->SetName(c.sName);
    EXPECT_EQ(m_pPart->IsTestPointPart(), c.bTestPoint) << c.sName;
  }
  EXPECT_STREQ(*m_pPart->GetKindName(&s, 5), "");
  EXPECT_STREQ(*m_pPart->GetKindName(&s, 0), "SOT23");
  EXPECT_EQ(m_pPart->FindKindName("QFP"), 2);
  EXPECT_EQ(m_pPart->FindKindName("Custom"), -1);
}

TEST_F(ComponentTest, PinsOnTwoLayersAtMost) {
  EXPECT_EQ(m_pPart->AddPin(Pad(m_pTop, 0, 0), 1, m_pTop), 0);
  EXPECT_EQ(m_pPart->AddPin(Pad(m_pBottom, 0, 0), 7, m_pBottom), 1);
  // Pins are numbered with the first layer's pins ahead of the second's. This second top pin takes
  // index 1 and pushes the bottom pin from 1 to 2, so an index kept from an earlier AddPin can go
  // stale.
  EXPECT_EQ(m_pPart->AddPin(Pad(m_pTop, 1000, 0), 2, m_pTop), 1);
  EXPECT_EQ(m_pPart->GetPinCount(), 3);
  EXPECT_EQ(m_pPart->GetPinLayer(2), m_pBottom);
  EXPECT_FALSE(m_pPart->IsOnBottom());
  IPhysicLayer* pThird = GetICreateGraphicObj()->CreatePhysicLayer();
  pThird->AddLogicLayer();
  // The part already has pins on two layers, so a pin on a third is refused with -1 and the count
  // stays at 3.
  EXPECT_EQ(m_pPart->AddPin(Pad(pThird, 0, 0), 3, pThird), -1);
  EXPECT_EQ(m_pPart->GetPinCount(), 3);
  pThird->Release();
  CString s;
  // This pin was never given a name, so GetPinName answers with its value as text. FindPinByName
  // does not match that substitute; only the lookup by value finds the pin.
  EXPECT_STREQ(*m_pPart->GetPinName(&s, 2), "7");
  EXPECT_EQ(m_pPart->FindPinByName("7"), -1);
  EXPECT_EQ(m_pPart->FindPinByValue(7), 2);
  // A SMD part with no drilled pad; a DIP mount type says otherwise.
  EXPECT_TRUE(m_pPart->IsSMD());
}

TEST_F(ComponentTest, BottomPartMirrorsItsDecalOutlineBeforeMoving) {
  CDecalTable decals;
  CModuleObjects::SetDecalTable(&decals);
  const int nDecal = decals.AddDecal("D");
  ISurface* pShape = GetICreateGraphicObj()->CreateSurface();
  const POINT shape[] = {{100, 0}, {300, 0}, {300, 50}};
  pShape->SetOutline(shape, 3, 0);
  decals.SetDecalSurface(nDecal, pShape);
  // The decal table keeps the shape alive from here on; the outline below is still built from it.
  pShape->Release();
  decals.SetDecalValue(nDecal, 0);
  m_pPart->AddPin(Pad(m_pBottom, 5000, 5000), 1, m_pBottom);
  m_pPart->CalcRects();
  m_pPart->SetDecal(nDecal);
  ASSERT_TRUE(m_pPart->IsOnBottom());
  ISurface* pOutline = m_pPart->UpdateOutline();
  ASSERT_NE(pOutline, nullptr);
  ASSERT_EQ(pOutline->GetPointCount(), 3);
  // The part's centre is its only pin, at 5000, 5000. On the bottom x is negated before the centre
  // is added, so 100 becomes 4900 and 300 becomes 4700, while y keeps its sign and 50 becomes
  // 5050. Mirroring after the move would throw the outline to negative x.
  EXPECT_EQ(pOutline->GetPoints()[0].x, 5000 - 100);
  EXPECT_EQ(pOutline->GetPoints()[1].x, 5000 - 300);
  EXPECT_EQ(pOutline->GetPoints()[2].y, 5050);
  decals.SetDecalPos(nDecal, POINT{10, 20});
  POINT pt;
  ASSERT_TRUE(m_pPart->GetDecalPoint(&pt));
  // The decal's position follows the same rule as its outline: 10, 20 gives 5000 - 10 and 5000 +
  // 20.
  EXPECT_EQ(pt.x, 4990);
  EXPECT_EQ(pt.y, 5020);
}

TEST_F(ComponentTest, NoDecalGivesThePinRectangleOutline) {
  m_pPart->AddPin(Pad(m_pTop, 0, 0), 1, m_pTop);
  m_pPart->AddPin(Pad(m_pTop, 1000, 0), 2, m_pTop);
  m_pPart->CalcRects();
  ISurface* pOutline = m_pPart->GetOutline();
  ASSERT_NE(pOutline, nullptr);
  // With no decal set, the outline is a plain rectangle of four corners around the pins.
  ASSERT_EQ(pOutline->GetPointCount(), 4);
  RECT rc;
  m_pPart->GetRect(&rc, nullptr);
  EXPECT_LE(rc.left, -50);
  EXPECT_GE(rc.right, 1050);
}

// A part without a decal takes the pins' rectangle as its outline: a pin added after the outline
// was first built shows once the rectangles are worked out again.
TEST_F(ComponentTest, OutlineFollowsThePinsAfterTheRectanglesAreWorkedOutAgain) {
  m_pPart->AddPin(Pad(m_pTop, 0, 0), 1, m_pTop);
  m_pPart->CalcRects();
  RECT rc;
  EXPECT_LE(m_pPart->GetRect(&rc, nullptr)->right, 50);
  m_pPart->AddPin(Pad(m_pTop, 4000, 0), 2, m_pTop);
  m_pPart->CalcRects();
  EXPECT_GE(m_pPart->GetRect(&rc, nullptr)->right, 4050);
  EXPECT_GE(SurfaceRect(m_pPart->GetOutline()).right, 4050);
}

// Drawing and analysis threads ask parts for their rectangles and outlines at once; the first
// asks build them. Every thread sees the same whole outline.
TEST_F(ComponentTest, ThreadsAskingForTheOutlineAtOnceAllSeeItWhole) {
  CDecalTable decals;
  CModuleObjects::SetDecalTable(&decals);
  const int nDecal = decals.AddDecal("D");
  const CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
  const POINT shape[] = {{-300, -100}, {300, -100}, {300, 100}, {-300, 100}, {-350, 0}};
  outline->SetOutline(shape, 5, 0);
  decals.SetDecalSurface(nDecal, outline.Get());
  decals.SetDecalValue(nDecal, 20);
  constexpr int kParts = 64;
  constexpr int kThreads = 6;
  std::vector<CQvRef<IPart>> parts;
  for (int i = 0; i < kParts; ++i) {
    // Parts and pads are all made on this thread, and no outline is asked for yet, which leaves
    // the first request to the threads.
    CQvRef<IPart> part(GetICreateGraphicObj()->CreatePart());
    part->AddPin(Pad(m_pTop, i * 1000, 0), 1, m_pTop);
    part->CalcRects();
    part->SetAngle(90 * (i % 4));
    part->SetDecal(nDecal);
    parts.push_back(std::move(part));
  }
  // Every thread writes only to its own row, sized beforehand, so the results need no lock.
  std::vector<std::vector<RECT>> seen(kThreads, std::vector<RECT>(kParts));
  std::vector<std::vector<ISurface*>> outlines(kThreads, std::vector<ISurface*>(kParts));
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // No thread goes on until all six have arrived, which makes the first requests overlap as
      // much as possible.
      start.arrive_and_wait();
      // Half the threads walk the parts backwards, so that each part is asked for from two ends.
      for (int k = 0; k < kParts; ++k) {
        const int i = t % 2 == 0 ? k : kParts - 1 - k;
        parts[i]->GetRect(&seen[t][i], m_pTop);
        outlines[t][i] = parts[i]->GetOutline();
        if (outlines[t][i] != nullptr) SurfaceRect(outlines[t][i]);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kParts; ++i) {
    const RECT rc = SurfaceRect(parts[i]->UpdateOutline());
    // The shape spans -350 to 300 in x and -100 to 100 in y. Even parts are turned by 0 or 180
    // degrees and stay 650 wide; odd ones by 90 or 270 and are 200 wide.
    EXPECT_EQ(rc.right - rc.left, i % 2 == 0 ? 650 : 200) << i;
    for (int t = 0; t < kThreads; ++t) {
      EXPECT_TRUE(SameRect(seen[t][i], seen[0][i])) << "part " << i << " thread " << t;
      // Pointers are compared, not just extents: a part must have built one outline only, and the
      // UpdateOutline above must not have replaced it.
      EXPECT_EQ(outlines[t][i], parts[i]->GetOutline()) << "part " << i << " thread " << t;
    }
  }
}

// Moving a part across the board's whole range holds its rectangles at the range's ends
// instead of wrapping them round.
TEST_F(ComponentTest, MoveAcrossTheRangeHoldsTheRectangles) {
  const LONG nFar = 2000000000;
  m_pPart->AddPin(Pad(m_pTop, -nFar, 0), 1, m_pTop);
  m_pPart->AddPin(Pad(m_pTop, -nFar + 1000, 0), 2, m_pTop);
  m_pPart->CalcRects();
  m_pPart->Offset(POINT{std::numeric_limits<LONG>::max() - 100, 0});
  RECT rc;
  m_pPart->GetRect(&rc, nullptr);
  EXPECT_GT(rc.left, 0);
  EXPECT_LE(rc.left, rc.right);
  EXPECT_EQ(rc.right, std::numeric_limits<LONG>::max());
}

TEST_F(ComponentTest, RecordRoundTripDropsPinsTheLayerNoLongerHolds) {
  m_pPart->SetName("U1");
  m_pPart->AddPin(Pad(m_pTop, 0, 0), 1, m_pTop);
  m_pPart->AddPin(Pad(m_pTop, 1000, 0), 2, m_pTop);
  m_pPart->AddPin(Pad(m_pBottom, 0, 0), 3, m_pBottom);
  m_pPart->SetPinName(1, "B");
  m_pPart->SetAngle(45);
  m_pPart->SetHeight(300);
  const CString texts[5] = {"10k", "5%", "1%", "resistor", "SN1"};
  m_pPart->SetValues(texts, -1);
  m_pPart->CalcRects();
  // The pad of pin 0 leaves its layer.
  m_pTop->GetLogicLayer(0)->RemovePad(0);
  IPart* pLoaded = Reload(m_pPart);
  // Pin 0 lost its pad and is not restored, so the remaining pins move down by one: the former pin
  // 1, named "B", is now 0, and the bottom pin is 1.
  EXPECT_EQ(pLoaded->GetPinCount(), 2);
  CString s;
  EXPECT_STREQ(*pLoaded->GetPinName(&s, 0), "B");
  EXPECT_EQ(pLoaded->GetPinLayer(1), m_pBottom);
  EXPECT_EQ(pLoaded->GetAngle(), 45);
  EXPECT_EQ(pLoaded->GetHeight(), 300);
  CString loaded[5];
  ASSERT_TRUE(pLoaded->GetValues(loaded));
  EXPECT_STREQ(loaded[2], "1%");
  pLoaded->Release();
}

TEST_F(ComponentTest, OlderElementVersions) {
  CPartClassTable classes;
  // The version 5 record carries no class, so loading looks one up by the part's name, and the
  // table must be in place before that.
  CModuleObjects::SetPartClassTable(&classes);
  // Version 5: no centre, decal or class; one ignored integer; two empty pin arrays.
  bktest::Bytes v5;
  PutText(v5, "R1");
  bktest::Put(v5, {0, 0, 100, 200, /*angle*/ 0, /*kind*/ 1, /*ignored*/ 9, /*height*/ 5, 0, 0});
  IPart* pPart = GetICreateGraphicObj()->CreatePart();
  ASSERT_EQ(bktest::Load(v5, [&](CArchive& ar) { return pPart->Serialize(ar, m_pList, nullptr, 5); }), 1);
  POINT pt;
  pPart->GetCenter(&pt);
  // The centre is worked out from the stored rectangle 0, 0, 100, 200, giving 50 and 100.
  EXPECT_EQ(pt.x, 50);
  EXPECT_EQ(pt.y, 100);
  EXPECT_EQ(pPart->GetDecal(), -1);
  EXPECT_EQ(pPart->GetPartClass(), classes.FindClass("R1"));
  EXPECT_EQ(pPart->GetHeight(), 5);
  EXPECT_EQ(pPart->GetKind(), 1);

  // Version 10: texts without a minus tolerance, which becomes the plus tolerance.
  bktest::Bytes v10;
  PutText(v10, "C1");
  bktest::Put(v10, {0, 0, 10, 10, /*centre*/ 5, 5, 0, /*decal*/ 2, /*class*/ 3, /*kind*/ 0, /*height*/ 0});
  // This byte says that texts follow; the record further down has 0 here and goes straight on to
  // its pins.
  v10.push_back(1);
  for (const char* s : {"1u", "10%", "cap", "S"}) PutText(v10, s);
  bktest::Put(v10, {0, 0});
  // The same part is loaded again, so the record must replace what version 5 left: the decal goes
  // from -1 to 2.
  ASSERT_EQ(bktest::Load(v10, [&](CArchive& ar) { return pPart->Serialize(ar, m_pList, nullptr, 10); }), 1);
  CString texts[5];
  ASSERT_TRUE(pPart->GetValues(texts));
  EXPECT_STREQ(texts[PART_TEXT_TOL_MINUS], "10%");
  EXPECT_STREQ(texts[PART_TEXT_DESCRIPTION], "cap");
  EXPECT_EQ(pPart->GetDecal(), 2);

  // A pin array naming a layer the list does not have fails the load.
  bktest::Bytes bad;
  PutText(bad, "C1");
  bktest::Put(bad, {0, 0, 10, 10, 5, 5, 0, 2, 3, 0, 0});
  bad.push_back(0);
  // The first pin array is empty; the second holds one pin on layer 9, while the list has only two
  // layers.
  bktest::Put(bad, {0, /*pins*/ 1, /*layer*/ 9, 0, 0, 0, 1});
  bad.push_back(0);
  EXPECT_EQ(bktest::Load(bad, [&](CArchive& ar) { return pPart->Serialize(ar, m_pList, nullptr, 12); }), 0);
  pPart->Release();
}

TEST_F(ComponentTest, PropertyRowsShowAndEditOnlyTheirRows) {
  m_pPart->SetName("Q1");
  PROP_ROW row;
  m_pPart->GetPropRow(0, 6, &row);
  EXPECT_STREQ(row.sValue, "Undefined(-1)");
  // The row is reset so that nothing from the read above is passed on with the edit.
  row = PROP_ROW();
  row.nKind = PROP_KIND_TEXT;
  row.sValue = "q2";
  EXPECT_TRUE(m_pPart->SetPropValue(0, 0, row));
  CString s;
  EXPECT_STREQ(*m_pPart->GetName(&s), "Q2");
  EXPECT_FALSE(m_pPart->SetPropValue(0, 3, row));
  row.nKind = PROP_KIND_LIST;
  row.sValue = "DIP";
  EXPECT_TRUE(m_pPart->SetPropValue(2, 2, row));
  m_pPart->GetPropRow(2, 2, &row);
  EXPECT_STREQ(row.sValue, "DIP");
  // Choosing DIP alone ends the part's SMD state, although it has no drilled pad and no pins at
  // all.
  EXPECT_FALSE(m_pPart->IsSMD());
}
