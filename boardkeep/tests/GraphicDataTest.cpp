// The graphic-data root: defaults, nets, kept rules, the registry-backed ICT settings, and the
// board archive: a round trip, hand-made boards of older versions, refused newer versions and a
// damaged job that leaves the root empty and usable.
#include "model/settings/PackageLib.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctSetting.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/IValueRecord.h>
#include <boardkeep/IVectorFont.h>
#include <base/Geometry.h>
#include <base/LoadError.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <testing/ChildTest.h>
#include <testing/PromptScript.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <common/QvRef.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "ArchiveHelpers.h"
#include "SettingTestUtil.h"
#include "SameRect.h"

using bktest::SameRect;

namespace {

using bktest::Append;
using bktest::Bytes;
using ::testing::AllOf;
using ::testing::HasSubstr;
using bktest::Put;
using bktest::PutBytes;
using bktest::PutText;


typedef CQvRef<IIctGraphicData> RootPtr;

// Every call makes a separate root, so two roots in one test share nothing but what lives outside
// them, such as the registry-backed settings.
RootPtr NewRoot() {
  return RootPtr(static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()));
}

// Writes the root into memory with a fresh value record as the options. A failed store is reported
// but does not stop the caller, which still gets the bytes written so far.
Bytes StoreRoot(IIctGraphicData* pRoot) {
  CQvRef<IValueRecord> pOptions(GetICreateGraphicObj()->CreateValueRecord());
  BOOL bResult = FALSE;
  Bytes bytes = bktest::Store([&](CArchive& ar) { return pRoot->Serialize(ar, pOptions.Get()); }, &bResult);
  EXPECT_TRUE(bResult);
  return bytes;
}

// Gives back the load's own result code: 1 is success and 0 is what a refused newer version
// yields. Tests of damaged data compare against 1 alone, since any other value is a failure.
int LoadRoot(IIctGraphicData* pRoot, const Bytes& bytes) {
  CQvRef<IValueRecord> pOptions(GetICreateGraphicObj()->CreateValueRecord());
  return bktest::Load(bytes, [&](CArchive& ar) { return pRoot->Serialize(ar, pOptions.Get()); });
}

// The root is empty: no layers, nets, names, parts, rules, comment; the block at its defaults.
void ExpectEmpty(IIctGraphicData* pRoot) {
  CString s;
  EXPECT_EQ(pRoot->GetLayerList()->GetLayerCount(), 0);
  EXPECT_EQ(pRoot->GetNetCount(), 0);
  // With no nets even the empty name is not found. Once the list has gaps the same search finds
  // the first gap instead, so this line also proves that no nameless entries were left behind.
  EXPECT_EQ(pRoot->FindNet(""), -1);
  EXPECT_TRUE(pRoot->GetJobName(&s)->IsEmpty());
  EXPECT_TRUE(pRoot->GetComment(&s)->IsEmpty());
  EXPECT_EQ(pRoot->GetPartManager()->GetPartCount(), 0);
  EXPECT_EQ(pRoot->GetDecalTable()->GetDecalCount(), 0);
  EXPECT_EQ(pRoot->GetFixtureSetting(TRUE)->GetItemCount(), 0);
  EXPECT_EQ(pRoot->GetFixtureSetting(FALSE)->GetItemCount(), 0);
  EXPECT_FALSE(pRoot->GetTestPtRules(nullptr));
  const ICT_PARA* p = pRoot->GetIctPara();
  // These three defaults are not zero, so a parameter block that was merely cleared would fail
  // here.
  EXPECT_EQ(p->nRegionCountX, 1);
  EXPECT_EQ(p->nFrameTextSize, 10000);
  EXPECT_EQ(p->bRotate90Second, 1);
}

// A drill layer with one tool and holes at the given points.
IDrlLayer* NewDrillLayer(std::initializer_list<POINT> holes, int nToolSize = 20) {
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  DRL_TOOL tool;
  tool.nSize = nToolSize;
  pLayer->SetTool(1, tool);
  // Each hole refers to tool 1, the one set above. With the default size of 20 a hole reaches 10
  // units from its centre, so holes at 100 and 300 span 90 to 310, which the map region test
  // relies on.
  for (const POINT& pt : holes) pLayer->AddDrlHole()->Set(pt, 1);
  return pLayer;
}

// Appends an item to the fixture setting; with holes it carries a drill layer.
void AddFixtureItem(IFixtureSetting* pSetting, const char* pszText, std::initializer_list<POINT> holes) {
  // The item is handed to the setting below and not freed here, so the caller must not keep or
  // delete it.
  auto* pItem = new FIXTURE_ITEM;
  pItem->sText1 = pszText;
  pItem->sText2 = "second";
  // Without holes the third text and the layer are left as a new item has them. This gives the
  // tests both kinds of item, with and without a drill layer.
  if (holes.size() != 0) {
    pItem->sText3 = "third";
    pItem->pLayer = NewDrillLayer(holes);
  }
  pSetting->AddItem(pItem);
}

// A job with two graphic layers of pads, lines and arcs, a component, decals, fixture items,
// nets, names and every ICT field set.
void FillJob(IIctGraphicData* pRoot) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  for (int nLayer = 0; nLayer < 2; ++nLayer) {
    auto* pLayer = static_cast<IPhysicLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetName(nLayer == 0 ? "top" : "bottom");
    pLayer->SetLayerType(nLayer == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
    // The code is passed as -1, so the manager picks one and returns it; the shapes below must use
    // that result. The sizes 50 and 51 make the two layers differ, so a load that mixed them up
    // would not store the same bytes.
    const int nDCode = pLayer->GetDCodeManager()->AddCircle(50 + nLayer, -1, 0);
    ILogicLayer* pLogic = pLayer->AddLogicLayer();
    pLogic->SetPolarity(1);
    for (int i = 0; i < 5; ++i) {
      IPad* pPad = pLogic->AddPad();
      pPad->SetCenterAndDCode(POINT{i * 100, nLayer * 1000}, nDCode);
      // Pad i goes on net i, so nets 0 to 4 are in use here although the net count of 5 is set
      // further down.
      pPad->SetNet(i);
      pLogic->AddLine()->Set(POINT{i, 0}, POINT{i, 500}, nDCode);
    }
    pLogic->AddArc()->Set(POINT{7, 7}, 40, 30, 90, nDCode);
  }
  auto* pTop = static_cast<IPhysicLayer*>(pRoot->GetLayerList()->GetLayer(0));
  IPart* pPart = pRoot->GetPartManager()->CreatePart(nullptr);
  pPart->SetName("u1");
  pPart->SetDecal(0);
  // Pins are tied to pad objects, not to copies: pin 0 is pad 1 and pin 1 is pad 2 of the top
  // layer. The shift by one lets the round trip tell a pin's index from its pad's index.
  pPart->AddPin(pTop->GetLogicLayer(0)->GetPad(1), 1, pTop);
  pPart->AddPin(pTop->GetLogicLayer(0)->GetPad(2), 2, pTop);
  const CString asValues[5] = {"10k", "1%", "1%", "desc", ""};
  pPart->SetValues(asValues, -1);
  IDecalTable* pDecals = pRoot->GetDecalTable();
  pDecals->AddDecal("so8");
  pDecals->SetDecalValue(0, 7);
  pDecals->SetDecalPos(0, POINT{5, 6});
  // A removed decal keeps its place in the table. The round trip expects a count of 2 with no name
  // at entry 1, so later entries would not change their index.
  pDecals->RemoveDecal(pDecals->AddDecal("gone"));
  IFixtureSetting* pFixture = pRoot->GetFixtureSetting(TRUE);
  pFixture->SetName("topfix");
  AddFixtureItem(pFixture, "plain", {});
  AddFixtureItem(pFixture, "holes", {POINT{100, 100}, POINT{300, 300}});
  pFixture->SetCurrentItem(1);
  pFixture->SetOrigin(POINT{300, 200});
  pRoot->SetNetCount(5);
  pRoot->SetNetName(0, "gnd");
  pRoot->SetNetName(3, "Vcc");
  pRoot->SetOrigin(POINT{-5, 6});
  pRoot->SetJobName("job");
  ICT_PARA* p = pRoot->GetIctPara();
  p->rcMapRegion = RECT{1, 2, 3, 4};
  p->nRegionCountX = 3;
  p->nRegionCountY = 4;
  p->bLeftToRight = 1;
  p->bBottomToTop = 1;
  p->bDigitsAcross = 1;
  p->bDigitsDown = 1;
  p->bRotate90First = 1;
  // This field is 1 by default, so it is set to 0 here; otherwise a load that skipped it would go
  // unnoticed.
  p->bRotate90Second = 0;
  // Slot k gets 10 + k, so slot 4 must come back as 14. Slot 5 gets 15 just so that its return as
  // 0 shows that it was left out of the archive.
  for (int k = 0; k < 6; ++k) p->nNailNoSpacing[k] = 10 + k;
  p->nFrameTextSize = 777;
  p->nRegionLineType = 2;
  p->bRegionFromBoard = 1;
  p->bNotForSecondTP = 1;
  CArray<int, int> an1;
  CArray<int, int> an2;
  // The two arrays differ in length as well as content, one value against two, so a load that
  // swapped the sides or the two integer arrays is seen from the sizes alone.
  an1.Add(1);
  an2.Add(2);
  an2.Add(3);
  pRoot->SetSideArray(TRUE, an1);
  pRoot->SetSideArray(FALSE, an2);
  pRoot->SetIntArrays(an2, an1);
  CQvRef<ISelectTestPtRules> pRules(pFactory->CreateRecordList());
  pRules->m_sName = "kept";
  pRules->m_nLevelLimit = 4;
  // The root takes a copy of the rules, so this local object may go away at the end of the
  // function.
  pRoot->SetTestPtRules(pRules.Get());
  SIDE_RECORD record;
  record.nRefKind = 2;
  record.ptRef1 = POINT{11, 12};
  record.sRef1 = "FID1";
  // The two flags together pick one of four records. FALSE with TRUE is the last of the four in
  // the archive, as the boards built by hand below show.
  pRoot->SetSideRecord(FALSE, TRUE, record);
  pRoot->SetMapRegionPoint2(POINT{31, 32});
  pRoot->SetComment("note");
  // The region offset is derived from the board and the fixtures, as every load derives it.
  ASSERT_TRUE(pRoot->UpdateMapRegions());
}

TEST(GraphicDataTest, NewRootHasTheDefaults) {
  RootPtr pRoot = NewRoot();
  ASSERT_NE(pRoot.Get(), nullptr);
  ExpectEmpty(pRoot.Get());
  POINT pt = {1, 1};
  EXPECT_EQ(pRoot->GetOrigin(&pt)->x, 0);
  const ICT_PARA* p = pRoot->GetIctPara();
  EXPECT_EQ(p->nRegionCountY, 1);
  EXPECT_EQ(p->bRotate90First + p->bLeftToRight + p->bNotForSecondTP + p->nNailNoSpacing[5], 0);
  RECT rc = {1, 1, 1, 1};
  // With no region worked out yet, a null layer is the normal answer and the rectangle comes back
  // empty.
  EXPECT_EQ(pRoot->GetMapRegion(TRUE, &rc), nullptr);
  EXPECT_TRUE(IsRectEmpty(&rc));
  EXPECT_NE(pRoot->GetProbeDB(), nullptr);
  EXPECT_NE(pRoot->GetPartClassTable(), nullptr);
  EXPECT_NE(pRoot->GetToolTableLayer(), nullptr);
  EXPECT_EQ(pRoot->FindMapRegionLayer(), -1);
}

TEST(GraphicDataTest, NetNamesAreUpperCasedAndGrowTheList) {
  RootPtr pRoot = NewRoot();
  // Setting net 5 on an empty list grows it to six entries, and 0 to 4 get empty names. The
  // negative index on the next line must be ignored without adding or changing an entry.
  pRoot->SetNetName(5, "clk_a");
  pRoot->SetNetName(-1, "never");
  CString s;
  EXPECT_EQ(*pRoot->GetNetName(&s, 5), "CLK_A");
  EXPECT_TRUE(pRoot->GetNetName(&s, 4)->IsEmpty());
  // Index 6 is one past the end. Reading outside the list gives an empty name, just as a gap does,
  // so an empty name alone does not tell whether the net exists.
  EXPECT_TRUE(pRoot->GetNetName(&s, 6)->IsEmpty());
  EXPECT_TRUE(pRoot->GetNetName(&s, -1)->IsEmpty());
  // The search ignores case, so callers need not upper-case a name before they look for it.
  EXPECT_EQ(pRoot->FindNet("Clk_A"), 5);
  EXPECT_EQ(pRoot->FindNet("NEVER"), -1);
  EXPECT_EQ(pRoot->FindNet(""), 0);  // the gaps hold empty names
}

// A file may hold lower-case net names (the list stores them as they were set): the load
// upper-cases ASCII letters wherever they stand in a name, and leaves other bytes alone.
TEST(GraphicDataTest, LoadedNetNamesAreUpperCased) {
  // The lower-case letter stands first, last in a name of 8 and last in a name of 16 characters.
  // The fourth name holds the characters next to the letter ranges, which a wrong range check
  // would change, and another mixes a letter with bytes above 127, which must stay as they are.
  const std::pair<const char*, const char*> names[] = {
      {"qRSTUVWXYZ", "QRSTUVWXYZ"},          {"ABCDEFGz", "ABCDEFGZ"},   {"ABCDEFGHIJKLMNOa", "ABCDEFGHIJKLMNOA"},
      {"`{@[0_/~", "`{@[0_/~"},              {"n1", "N1"},               {"\xC3\xA4\xE1\xFA" "b\xC3", "\xC3\xA4\xE1\xFA" "B\xC3"},
      {"VCC_3V3_RAIL_MAIN", "VCC_3V3_RAIL_MAIN"}, {"", ""},
  };
  RootPtr pRoot = NewRoot();
  for (size_t i = 0; i < std::size(names); ++i) {
    // Stored upper case, then lowered in the bytes: the stored names differ only in case.
    pRoot->SetNetName(static_cast<int>(i), CString(names[i].first).MakeUpper());
  }
  Bytes bytes = StoreRoot(pRoot.Get());
  for (const auto& name : names) {
    const CString sLower(name.first);
    const CString sStored = CString(sLower).MakeUpper();
    // A name with no lower-case letter is already in the file as wanted, so there is nothing to
    // patch.
    if (sStored == sLower) continue;
    // The name with its length byte in front, so that nothing else in the file is taken for it.
    const std::string sRecord = std::string(1, static_cast<char>(sStored.GetLength())) + sStored.GetString();
    const Bytes record(sRecord.begin(), sRecord.end());
    auto at = std::search(bytes.begin(), bytes.end(), record.begin(), record.end());
    ASSERT_NE(at, bytes.end()) << name.first;
    // The copy starts one past the match to step over the length byte. Both spellings have the
    // same length, so every later record keeps its offset and the file stays well formed.
    std::copy(sLower.GetString(), sLower.GetString() + sLower.GetLength(), at + 1);
  }
  RootPtr pLoaded = NewRoot();
  ASSERT_EQ(LoadRoot(pLoaded.Get(), bytes), 1);
  CString s;
  for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(*pLoaded->GetNetName(&s, static_cast<int>(i)), names[i].second) << i;
}

// The copy is made when the rules are set: the source changes from 4 to 9 afterwards and the root
// must still give 4. Setting null drops the kept rules, after which the getter returns FALSE.
TEST(GraphicDataTest, KeptRulesAreACopy) {
  RootPtr pRoot = NewRoot();
  CQvRef<ISelectTestPtRules> pRules(GetICreateGraphicObj()->CreateRecordList());
  pRules->m_nCountPerNet = 4;
  pRoot->SetTestPtRules(pRules.Get());
  pRules->m_nCountPerNet = 9;
  CQvRef<ISelectTestPtRules> pOut(GetICreateGraphicObj()->CreateRecordList());
  ASSERT_TRUE(pRoot->GetTestPtRules(pOut.Get()));
  EXPECT_EQ(pOut->m_nCountPerNet, 4);
  pRoot->SetTestPtRules(nullptr);
  EXPECT_FALSE(pRoot->GetTestPtRules(pOut.Get()));
}

TEST(GraphicDataTest, MapRegionsFollowTheBoardAndTheFixtures) {
  RootPtr pRoot = NewRoot();
  RECT rc;
  // With no fixture items on either side there is no extent to report, and the call says so by its
  // result.
  EXPECT_FALSE(pRoot->CalcFixtureExtent(&rc));
  EXPECT_FALSE(pRoot->UpdateMapRegions());  // no board
  // A routed outline 2001 x 1001: its points-only extent is grown by 1 on every side.
  IDrlLayer* pRout = NewDrillLayer({});
  const POINT aCorner[5] = {{0, 0}, {2001, 0}, {2001, 1001}, {0, 1001}, {0, 0}};
  // The fifth corner repeats the first, so four slots from corner i to i + 1 close the outline.
  for (int i = 0; i < 4; ++i) pRout->AddDrlSlot()->Set(aCorner[i], aCorner[i + 1], 0, 1);
  ASSERT_TRUE(pRout->SetLayerType(LAYER_TYPE_ROUL));
  pRoot->GetLayerList()->AddLayer(pRout);
  EXPECT_FALSE(pRoot->UpdateMapRegions());  // no fixture items
  IFixtureSetting* pTop = pRoot->GetFixtureSetting(TRUE);
  // A side's origin serves as the width and height of its map region, here 401 by 200. The bottom
  // side never gets one, which is why its region is empty at the end.
  pTop->SetOrigin(POINT{401, 200});
  AddFixtureItem(pTop, "plain", {});
  AddFixtureItem(pTop, "holes", {POINT{100, 100}, POINT{300, 300}});
  pTop->SetCurrentItem(1);
  IFixtureSetting* pBottom = pRoot->GetFixtureSetting(FALSE);
  AddFixtureItem(pBottom, "far", {POINT{-1000, 100}});
  // The index is past the bottom side's single item. Setting it is accepted, and that side then
  // has no region layer.
  pBottom->SetCurrentItem(5);
  ASSERT_TRUE(pRoot->CalcFixtureExtent(&rc));
  // The extent takes in both sides and items that are not current: the bottom hole at x = -1000
  // sets the left edge at -1010, though that side's current item is not valid.
  EXPECT_TRUE(SameRect(rc, RECT{-1010, 90, 310, 310}));
  ASSERT_TRUE(pRoot->UpdateMapRegions());
  // Board centre (1000, 500); the top region is 401 x 200 around it, halves rounded to zero.
  IDrlLayer* pRegion = pRoot->GetMapRegion(TRUE, &rc);
  // The grown outline runs from -1 to 2002 and from -1 to 1002, so the centre is 2001 / 2 = 1000
  // and 1001 / 2 = 500. Half of 401 is 200, giving 800 to 1200; half of 200 is 100, giving 400 to
  // 600.
  EXPECT_TRUE(SameRect(rc, RECT{800, 400, 1200, 600}));
  POINT pt;
  // The offset moves the centre of the fixture extent onto the board centre. In x that centre is
  // (-1010 + 310) / 2 = -350, so the offset is 1350; in y it is (90 + 310) / 2 = 200, so the
  // offset is 300.
  EXPECT_EQ(pRoot->GetMapRegionPoint(&pt)->x, 1000 - (-1010 + 310) / 2);
  EXPECT_EQ(pt.y, 500 - 200);
  // The region layer is a copy of the current item's layer, moved by that offset.
  ASSERT_NE(pRegion, nullptr);
  ASSERT_EQ(pRegion->GetFeatureCount(), 2);
  // The snap point of a drill hole is used to read its position: the first hole, at (100, 100) in
  // the fixture, must now be at (1450, 400).
  EXPECT_TRUE(pRoot->GetSnapPoint(pRegion->GetFeature(0), POINT{0, 0}, &pt));
  EXPECT_EQ(pt.x, 100 + 1350);
  EXPECT_EQ(pt.y, 100 + 300);
  FIXTURE_ITEM item;
  pTop->GetItem(1, &item);
  // The fixture item must keep its own layer. If the region layer were the same object, moving it
  // would shift the fixture, and each further update would shift it again.
  EXPECT_NE(item.pLayer, pRegion);
  // The bottom side has no size and its current item is not valid.
  EXPECT_EQ(pRoot->GetMapRegion(FALSE, &rc), nullptr);
  EXPECT_TRUE(IsRectEmpty(&rc));
  pRoot->ResetContent();
  EXPECT_EQ(pRoot->GetMapRegion(TRUE, &rc), nullptr);
  EXPECT_EQ(pTop->GetItemCount(), 0);  // without a default file a side starts empty
}

TEST(GraphicDataTest, SnapPointsByFeatureKind) {
  RootPtr pRoot = NewRoot();
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CQvRef<ILine> pLine(pFactory->CreateLine());
  pLine->Set(POINT{0, 0}, POINT{100, 0}, -1);
  CQvRef<IDrlSlot> pSlot(pFactory->CreateDrlSlot());
  pSlot->Set(POINT{0, 0}, POINT{100, 0}, 0, 1);
  CQvRef<IArc> pArc(pFactory->CreateArc());
  pArc->Set(POINT{0, 0}, 100, 0, 90, -1);
  CQvRef<ISurface> pSurface(pFactory->CreateSurface());
  const POINT aSquare[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  pSurface->SetOutlinePoints(aSquare, 4);
  // This surface never gets an outline, so it has no vertex to snap to and must give FALSE.
  CQvRef<ISurface> pFlat(pFactory->CreateSurface());
  CQvRef<IMillPoly> pPoly(static_cast<IMillPoly*>(pFactory->CreateMillPoly()));
  pPoly->SetOutline(aSquare, 4, 1, 0);
  CQvRef<ITestPad> pTestPad(pFactory->CreateTestPad());
  pTestPad->SetCenter(POINT{7, 8});
  CQvRef<IPanel> pPanel(pFactory->CreatePanel());
  CQvRef<IText> pText(pFactory->CreateText());
  CQvRef<IMapPt> pMapPt(pFactory->CreateMapPt());
  pMapPt->SetPosition(POINT{30, -40});
  // Each case gives a feature, a cursor and the expected point. For the tie, the cursor (25, 10)
  // is as far from the begin (0, 0) as from the midpoint (50, 0), both 725 squared, and the begin
  // wins: a midpoint must be strictly nearer. At (50, 500) the two ends tie, but the midpoint is
  // nearer than both.
  struct Case {
    const char* pszWhat;
    IFeature* pFeature;
    POINT cursor;
    BOOL bWant;
    POINT ptWant;
  } cases[] = {
      {"line, end nearer", pLine.Get(), {90, 0}, TRUE, {100, 0}},
      {"line, midpoint nearer", pLine.Get(), {55, 0}, TRUE, {50, 0}},
      {"line, midpoint tie keeps the begin", pLine.Get(), {25, 10}, TRUE, {0, 0}},
      {"line, ends tie", pLine.Get(), {50, 500}, TRUE, {50, 0}},
      {"slot like a line", pSlot.Get(), {1, 0}, TRUE, {0, 0}},
      {"arc, centre nearer", pArc.Get(), {10, 10}, TRUE, {0, 0}},
      {"arc, end nearer", pArc.Get(), {5, 95}, TRUE, {0, 100}},
      {"surface vertex", pSurface.Get(), {90, 80}, TRUE, {100, 100}},
      {"empty surface", pFlat.Get(), {0, 0}, FALSE, {0, 0}},
      {"mill poly vertex", pPoly.Get(), {10, 90}, TRUE, {0, 100}},
      {"test pad centre", pTestPad.Get(), {0, 0}, TRUE, {7, 8}},
      {"panel without outline", pPanel.Get(), {0, 0}, FALSE, {0, 0}},
      {"text", pText.Get(), {0, 0}, FALSE, {0, 0}},
      {"map point position", pMapPt.Get(), {0, 0}, TRUE, {30, -40}},
  };
  for (const Case& c : cases) {
    POINT pt = {-1, -1};
    EXPECT_EQ(pRoot->GetSnapPoint(c.pFeature, c.cursor, &pt), c.bWant) << c.pszWhat;
    // When no point is found just the result is checked, so callers should not rely on what the
    // output then holds.
    if (!c.bWant) continue;
    EXPECT_EQ(pt.x, c.ptWant.x) << c.pszWhat;
    EXPECT_EQ(pt.y, c.ptWant.y) << c.pszWhat;
  }
}

TEST(GraphicDataTest, NumberCountsSpanBothSidesOnlyOnStepBoards) {
  // The numbers are spread so that the lowest, 30, is on the top side and the highest, 40, on the
  // bottom. One side alone would give 34 - 30 + 1 = 5 or 40 - 31 + 1 = 10, so a count that missed
  // a side shows.
  RootPtr pRoot = NewRoot();
  const struct {
    int nType;
    int anNumbers[2];
  } sides[] = {{LAYER_TYPE_TOP, {30, 34}}, {LAYER_TYPE_BOTTOM, {40, 31}}};
  for (const auto& side : sides) {
    auto* pLayer = static_cast<IIctPhysicLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetLayerType(side.nType);
    for (int nNumber : side.anNumbers) {
      IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
      // Kind 2 selects slot 2 of both the spacing array and the counts.
      pPt->SetFreeNumberKind(2);
      pPt->SetNumber(nNumber);
      pLayer->GetMapManager()->AddMapPt(pPt);
    }
  }
  pRoot->GetIctPara()->nNailNoSpacing[2] = 3;
  // No point has kind 0, so this spacing must not turn up in slot 0: spacing is added to a range
  // that exists.
  pRoot->GetIctPara()->nNailNoSpacing[0] = 5;
  // The array is not initialised, so the call has to write all seven slots even when there is
  // nothing to count.
  int anCounts[7];
  pRoot->GetNumberCounts(anCounts);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(anCounts[k], 0) << k;  // no step unit
  // A single unit in the layer list is enough to make this a step board; the layers and points are
  // the same as before.
  pRoot->GetLayerList()->AddUnit(GetICreateGraphicObj()->CreateUnit());
  pRoot->GetNumberCounts(anCounts);
  // This comes to 14: the range 30 to 40 counts both ends, which makes 11, and the spacing of 3 is
  // added once.
  EXPECT_EQ(anCounts[2], 40 - 30 + 1 + 3);
  EXPECT_EQ(anCounts[0], 0);  // an unset range gets no spacing
  EXPECT_EQ(anCounts[6], anCounts[0]);
}

TEST(GraphicDataTest, SideItemsAreTheNamedTestJetProbesInTagOrder) {
  RootPtr pRoot = NewRoot();
  PROBE_TYPE_ENTRY entry;
  // Assist type 0 gets the test type that is collected and assist type 1 gets another, so a
  // probe's type index decides whether it can appear at all.
  entry.nAssistTestType = 5;
  pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, 0, &entry);
  entry.nAssistTestType = 0;
  pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, 1, &entry);
  // Three of the six must drop out: U3 for its assist type, the fourth for its empty part name and
  // U5 because it is deleted. The rest are ordered by tag across both sides: U4 with 3, U2 with 7,
  // then U1, whose tag of -1 sorts last.
  const struct {
    int nType;
    int nTypeIndex;
    const char* pszPart;
    int nTag;
    bool bDeleted;
  } probes[] = {{LAYER_TYPE_TOP, 0, "U1", -1, false},  {LAYER_TYPE_TOP, 0, "U2", 7, false},
                {LAYER_TYPE_TOP, 1, "U3", 1, false},   {LAYER_TYPE_TOP, 0, "", 1, false},
                {LAYER_TYPE_BOTTOM, 0, "U4", 3, false}, {LAYER_TYPE_BOTTOM, 0, "U5", 2, true}};
  IIctPhysicLayer* apLayers[2] = {};
  for (int i = 0; i < 2; ++i) {
    apLayers[i] = static_cast<IIctPhysicLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    apLayers[i]->SetLayerType(i == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
  }
  int nAt = 0;
  for (const auto& p : probes) {
    IIctPhysicLayer* pLayer = apLayers[p.nType == LAYER_TYPE_TOP ? 0 : 1];
    // Every probe gets its own position, 1000 apart, so none lies on top of another.
    IProbe* pProbe = pLayer->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, p.nTypeIndex, POINT{nAt * 1000, 0});
    ++nAt;
    ASSERT_NE(pProbe, nullptr);
    pProbe->SetRelateComponent(p.pszPart);
    pProbe->SetTag(p.nTag);
    pProbe->SetDeleted(p.bDeleted);
  }
  CStringArray names;
  CPtrArray items;
  pRoot->CollectSideItems(&names, &items);
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names[0], "U4");
  EXPECT_EQ(names[1], "U2");
  EXPECT_EQ(names[2], "U1");  // untagged: key 10000
  ASSERT_EQ(items.GetSize(), 3);
  CString s;
  EXPECT_EQ(*static_cast<IProbe*>(items[0])->GetRelateComponent(&s), "U4");
  // The names array still holds the three entries of the first call. A count of 3 rather than 6
  // shows that the call replaces the contents, and null shows that the second list is optional.
  pRoot->CollectSideItems(&names, nullptr);
  EXPECT_EQ(names.GetSize(), 3);
}

TEST(GraphicDataTest, IctSettingsLiveInTheRegistry) {
  {
    RootPtr pRoot = NewRoot();
    // This needs a store without earlier values, so the test puts them back to 0 and FALSE before
    // it ends.
    EXPECT_EQ(pRoot->GetIctSetting()->GetNcPinTest(), 0);
    EXPECT_FALSE(pRoot->GetIctSetting()->GetTPviaBothSide());
    pRoot->GetIctSetting()->SetNcPinTest(3);
    pRoot->GetIctSetting()->SetTPviaBothSide(TRUE);
    // Kept when set, however the program ends later.
    EXPECT_EQ(NewRoot()->GetIctSetting()->GetNcPinTest(), 3);
  }
  RootPtr pRoot = NewRoot();
  EXPECT_EQ(pRoot->GetIctSetting()->GetNcPinTest(), 3);
  EXPECT_TRUE(pRoot->GetIctSetting()->GetTPviaBothSide());
  pRoot->GetIctSetting()->SetNcPinTest(0);
  pRoot->GetIctSetting()->SetTPviaBothSide(FALSE);
  // Emptying the root must not bring back an older value; the setting is not part of the job.
  pRoot->ResetContent();
  EXPECT_EQ(pRoot->GetIctSetting()->GetNcPinTest(), 0);
}

TEST(GraphicDataTest, RoundTripKeepsEveryField) {
  RootPtr pRoot = NewRoot();
  FillJob(pRoot.Get());
  const Bytes bytes = StoreRoot(pRoot.Get());
  RootPtr pLoaded = NewRoot();
  ASSERT_EQ(LoadRoot(pLoaded.Get(), bytes), 1);
  // Storing the loaded root again compares all stored fields at once. A field that neither the
  // store nor the load handles would still pass, so the checks below look at single values too.
  EXPECT_EQ(StoreRoot(pLoaded.Get()), bytes);

  ASSERT_EQ(pLoaded->GetLayerList()->GetLayerCount(), 2);
  auto* pLayer = static_cast<IPhysicLayer*>(pLoaded->GetLayerList()->GetLayer(1));
  EXPECT_EQ(pLayer->GetLogicLayer(0)->GetPadCount(), 5);
  EXPECT_EQ(pLayer->GetLogicLayer(0)->GetArcCount(), 1);
  CString s;
  EXPECT_EQ(*pLoaded->GetNetName(&s, 3), "VCC");
  EXPECT_EQ(pLoaded->GetNetCount(), 5);
  POINT pt;
  EXPECT_EQ(pLoaded->GetOrigin(&pt)->x, -5);
  const ICT_PARA* p = pLoaded->GetIctPara();
  EXPECT_EQ(p->rcMapRegion.bottom, 4);
  EXPECT_EQ(p->nRegionCountY, 4);
  EXPECT_EQ(p->bRotate90First, 1);
  EXPECT_EQ(p->bRotate90Second, 0);
  EXPECT_EQ(p->bRegionFromBoard, 1);
  EXPECT_EQ(p->bNotForSecondTP, 1);
  EXPECT_EQ(p->nNailNoSpacing[4], 14);
  EXPECT_EQ(p->nNailNoSpacing[5], 0);  // never stored
  CArray<int, int> an;
  CArray<int, int> an2;
  pLoaded->GetSideArray(FALSE, &an);
  EXPECT_EQ(an.GetSize(), 2);
  pLoaded->GetIntArrays(&an, &an2);
  EXPECT_EQ(an[1], 3);
  EXPECT_EQ(an2[0], 1);
  CQvRef<ISelectTestPtRules> pRules(GetICreateGraphicObj()->CreateRecordList());
  ASSERT_TRUE(pLoaded->GetTestPtRules(pRules.Get()));
  EXPECT_EQ(pRules->m_sName, "kept");
  SIDE_RECORD record;
  // Any nonzero value selects the same record as TRUE, so 7 must find the one set by FillJob.
  pLoaded->GetSideRecord(FALSE, 7, &record);
  EXPECT_EQ(record.nRefKind, 2);
  EXPECT_EQ(record.sRef1, "FID1");
  POINT ptOffset;
  // Two separate points are used because both getters run in one comparison; with a shared one the
  // value could be compared with itself.
  EXPECT_EQ(pLoaded->GetMapRegionPoint(&pt)->y, pRoot->GetMapRegionPoint(&ptOffset)->y);
  EXPECT_EQ(pLoaded->GetMapRegionPoint2(&pt)->x, 31);
  EXPECT_EQ(*pLoaded->GetComment(&s), "note");
  ASSERT_EQ(pLoaded->GetPartManager()->GetPartCount(), 1);
  IPart* pPart = pLoaded->GetPartManager()->GetPart(0);
  EXPECT_EQ(*pPart->GetName(&s), "U1");
  EXPECT_EQ(pPart->GetPinCount(), 2);
  auto* pTop = static_cast<IPhysicLayer*>(pLoaded->GetLayerList()->GetLayer(0));
  // The pin must lead to the pad object inside the loaded layer. An equal pad elsewhere would not
  // do, hence the comparison of pointers.
  EXPECT_EQ(pPart->GetPin(1, nullptr), static_cast<IFeature*>(pTop->GetLogicLayer(0)->GetPad(2)));
  IDecalTable* pDecals = pLoaded->GetDecalTable();
  ASSERT_EQ(pDecals->GetDecalCount(), 2);
  EXPECT_TRUE(pDecals->GetDecalName(0, &s));
  EXPECT_EQ(s, "SO8");
  EXPECT_EQ(pDecals->GetDecalValue(0), 7);
  EXPECT_FALSE(pDecals->GetDecalName(1, &s));
  IFixtureSetting* pFixture = pLoaded->GetFixtureSetting(TRUE);
  ASSERT_EQ(pFixture->GetItemCount(), 2);
  EXPECT_EQ(pFixture->GetCurrentItem(), 1);
  // The comma operator makes the getter fill the point before x is read. The extra parentheses
  // keep the macro from taking the comma as a separator between its arguments.
  EXPECT_EQ((pFixture->GetOrigin(&pt), pt.x), 300);
  FIXTURE_ITEM item;
  pFixture->GetItem(1, &item);
  ASSERT_NE(item.pLayer, nullptr);
  EXPECT_EQ(item.pLayer->GetFeatureCount(), 2);
  EXPECT_EQ(item.sText3, "third");
  EXPECT_EQ(pLoaded->GetFixtureSetting(FALSE)->GetItemCount(), 0);
}

// The records of an empty layer list, the probe database and a part list holding one
// component "R1" without pins, as their own classes write them; the board around them, the
// fixture settings and the decal table are written by hand below.
struct SubRecords {
  Bytes layers, probeDB, parts;
  SubRecords() {
    RootPtr pRoot = NewRoot();
    // The value block in OldBoard uses this same name, so boards of versions 6 to 9 have a
    // component for their values to reach.
    pRoot->GetPartManager()->CreatePart(nullptr)->SetName("R1");
    layers = bktest::Store([&](CArchive& ar) { return pRoot->GetLayerList()->Serialize(ar, nullptr); });
    probeDB = bktest::Store([&](CArchive& ar) { return pRoot->GetProbeDB()->Serialize(ar); });
    parts = bktest::Store([&](CArchive& ar) {
      return pRoot->GetPartManager()->Serialize(ar, pRoot->GetLayerList(), nullptr);
    });
  }
};

// A board of version V and sub-version S with distinct values in every field the version
// stores, laid out field by field as the board table gives them.
Bytes OldBoard(int V, int S, const SubRecords& sub, int nSensors = 0) {
  Bytes b;
  // Version and sub-version are the first two 4-byte numbers, which puts them at bytes 0 and 4;
  // the test of newer versions patches them there.
  Put(b, {V, S});
  Append(b, sub.layers);
  // Nine nets but two names below: the count and the list of names are separate, and the larger
  // count must survive the load.
  Put(b, {9});  // net count
  if (S >= 1) {
    Put(b, {2});
    PutText(b, {"gnd", "Net_b"});
  }
  if (S >= 2) Put(b, {40, 41});
  if (V < 10) {
    Put(b, {0, 1});
    // The component name comes first, then its values. They do not map one to one: "10k" lands in
    // value 0, "5%" in value 2 and "desc" in value 3, while "dropped" is read and thrown away.
    PutText(b, {"R1", "10k", "5%", "dropped", "desc"});
  }
  Append(b, sub.probeDB);
  Put(b, {3});  // top fixture: one item without a layer, current item 1, origin (300, 200)
  PutText(b, {"TopJob"});
  Put(b, {1, 1});
  PutText(b, {"a", "b"});
  PutBytes(b, {0});
  Put(b, {300, 200});
  Put(b, {3});  // bottom fixture: empty
  PutText(b, {""});
  Put(b, {0, 0, 0, 0});
  if (V >= 1) {
    Put(b, {1, 2, 3, 4, 5, 6});
    PutBytes(b, {1, 1});
    // The spacings are not stored in slot order: slot 4, with 74, was put between slots 1 and 2.
    // Reading them straight through would give a version 16 board 74 in slot 2.
    Put(b, {70});
    if (V >= 14) Put(b, {71});
    if (V >= 16) Put(b, {74});
    if (V >= 14) Put(b, {72, 73});
    PutBytes(b, {1, 1});
    // These are the opposite of the defaults 0 and 1, so the test can tell a stored value from a
    // default one.
    if (V >= 22) PutBytes(b, {1, 0});
    if (V >= 2) Put(b, {555});
    // The -99 here, the 0xEE and the -98 below are looked for by no test. Those fields exist in a
    // limited span of versions and must be read past, or everything after them would be taken from
    // the wrong place.
    if (V >= 5 && V <= 10) Put(b, {-99});
    if (V >= 8 && V <= 10) PutBytes(b, {0xEE});
    if (V >= 12) Put(b, {3});
    if (V >= 17) PutBytes(b, {1});
    if (V >= 18) PutBytes(b, {1});
    if (V >= 3 && V <= 6) Put(b, {-98});
  }
  if (V >= 4) {
    PutBytes(b, {1, 0});  // archive count form: one value
    Put(b, {81});
    // The second array stored belongs to the TRUE side, so the test expects two values there.
    PutBytes(b, {2, 0});
    Put(b, {82, 83});
  }
  if (V >= 6) Append(b, sub.parts);
  if (V >= 9) {  // decal table: "SO8" with value 7 at (5, 6), no shapes, no surface; a removed entry
    Put(b, {3, 2});
    PutBytes(b, {1});
    PutText(b, {"SO8"});
    Put(b, {7, 5, 6});
    PutBytes(b, {0, 0, 0});
  }
  if (V >= 12) {
    // These counts are full 4-byte numbers, unlike the 2-byte counts above: one value, 91, in the
    // first array and none in the second.
    Put(b, {1, 91, 0});
    PutBytes(b, {0});  // no rules
  }
  if (V >= 13) {
    // The index is worked into each record, so the x of the first point tells which was read. The
    // last one, with 103, must be the record for FALSE and TRUE.
    for (int i = 0; i < 4; ++i) {
      Put(b, {i, 100 + i, 0, 0, 0});
      PutText(b, {"m", ""});
    }
  }
  // Two points follow each other: (61, 62) and then the second map region point (63, 64).
  if (V >= 15) Put(b, {61, 62, 63, 64});
  if (V >= 19) PutText(b, {"comment"});
  // The sensor list is in version 20 alone; reading it for 19 or 21 would run into the end of the
  // board.
  if (V == 20) {
    Put(b, {nSensors});
    for (int i = 0; i < nSensors; ++i) PutText(b, {"S"});
  }
  return b;
}

TEST(GraphicDataTest, OlderBoardVersionsLoadAsTheirLayoutsSay) {
  const SubRecords sub;
  for (int V : {0, 5, 9, 10, 13, 20, 21, 22}) {
    RootPtr pRoot = NewRoot();
    // A comment is set before the load so that boards older than version 19, which store none,
    // must clear it instead of leaving the old one.
    pRoot->SetComment("old");
    ASSERT_EQ(LoadRoot(pRoot.Get(), OldBoard(V, 2, sub)), 1) << V;
    // Each expectation repeats the version gate used in OldBoard, with the new-root default on the
    // other side. Whoever changes a gate in one place has to change it in the other.
    const ICT_PARA* p = pRoot->GetIctPara();
    EXPECT_EQ(pRoot->GetNetCount(), 9);
    EXPECT_EQ(p->nRegionCountX, V >= 1 ? 5 : 1) << V;
    EXPECT_EQ(p->nNailNoSpacing[0], V >= 1 ? 70 : 0) << V;
    EXPECT_EQ(p->nNailNoSpacing[1], V >= 14 ? 71 : 0) << V;
    EXPECT_EQ(p->nNailNoSpacing[3], V >= 14 ? 73 : 0) << V;
    EXPECT_EQ(p->nNailNoSpacing[4], V >= 16 ? 74 : 0) << V;
    EXPECT_EQ(p->bRotate90First, V >= 22 ? 1 : 0) << V;
    EXPECT_EQ(p->bRotate90Second, V >= 22 ? 0 : 1) << V;
    EXPECT_EQ(p->nFrameTextSize, V >= 2 ? 555 : 10000) << V;
    EXPECT_EQ(p->nRegionLineType, V >= 12 ? 3 : 0) << V;
    EXPECT_EQ(p->bRegionFromBoard, V >= 17 ? 1 : 0) << V;
    CArray<int, int> an;
    CArray<int, int> an2;
    pRoot->GetSideArray(TRUE, &an);
    EXPECT_EQ(an.GetSize(), V >= 4 ? 2 : 0) << V;
    pRoot->GetIntArrays(&an, &an2);
    EXPECT_EQ(an.GetSize(), V >= 12 ? 1 : 0) << V;
    SIDE_RECORD record;
    pRoot->GetSideRecord(FALSE, TRUE, &record);
    EXPECT_EQ(record.ptRef1.x, V >= 13 ? 103 : 0) << V;
    POINT pt;
    EXPECT_EQ(pRoot->GetMapRegionPoint2(&pt)->x, V >= 15 ? 63 : 0) << V;
    CString s;
    EXPECT_EQ(*pRoot->GetComment(&s), V >= 19 ? "comment" : "") << V;
    IFixtureSetting* pTop = pRoot->GetFixtureSetting(TRUE);
    EXPECT_EQ(pTop->GetItemCount(), 1) << V;
    EXPECT_EQ(pTop->GetCurrentItem(), 1) << V;
    EXPECT_EQ((pTop->GetOrigin(&pt), pt.y), 200) << V;
    EXPECT_EQ(pRoot->GetDecalTable()->GetDecalCount(), V >= 9 ? 2 : 0) << V;
    EXPECT_EQ(pRoot->GetDecalTable()->GetDecalValue(0), V >= 9 ? 7 : 0) << V;
    // The value block of boards before version 10 reaches the component of the same name.
    IPartManager* pParts = pRoot->GetPartManager();
    // Version 5 has a value block for "R1" but no part list. The count of 0 shows that the values
    // must not create a component of their own.
    ASSERT_EQ(pParts->GetPartCount(), V >= 6 ? 1 : 0) << V;
    if (V < 6) continue;
    CString asValues[5];
    EXPECT_EQ(pParts->GetPart(0)->GetValues(asValues), V < 10) << V;
    if (V < 10) {
      EXPECT_EQ(asValues[0], "10k");
      EXPECT_EQ(asValues[2], "5%");
      EXPECT_EQ(asValues[3], "desc");
      EXPECT_EQ(asValues[4], "");
    }
  }
}

TEST(GraphicDataTest, SubVersionsGateNamesAndOrigin) {
  const SubRecords sub;
  for (int S : {0, 1, 2}) {
    RootPtr pRoot = NewRoot();
    ASSERT_EQ(LoadRoot(pRoot.Get(), OldBoard(22, S, sub)), 1) << S;
    CString s;
    // In sub-version 0 the nine nets exist but have no names, so the name is empty although the
    // index is valid.
    EXPECT_EQ(*pRoot->GetNetName(&s, 1), S >= 1 ? "NET_B" : "") << S;
    POINT pt;
    EXPECT_EQ(pRoot->GetOrigin(&pt)->x, S >= 2 ? 40 : 0) << S;
  }
}

TEST(GraphicDataTest, DroppedSensorsOfVersion20AreAnnouncedOnce) {
  const SubRecords sub;
  RootPtr pRoot = NewRoot();
  // The answer has to be queued before the load, because the message appears during it. Two
  // sensors are stored and one message is expected, so the notice covers the whole board.
  vx::test::Prompts().ExpectMessage(IDOK);
  ASSERT_EQ(LoadRoot(pRoot.Get(), OldBoard(20, 2, sub, 2)), 1);
  EXPECT_EQ(vx::test::Prompts().GetShown().size(), 1u);
}

TEST(GraphicDataTest, NewerVersionsAreRefused) {
  const SubRecords sub;
  RootPtr pRoot = NewRoot();
  FillJob(pRoot.Get());
  Bytes newer = OldBoard(22, 2, sub);
  // The first byte is the low byte of the version, which turns 22 into 23, one above the highest
  // version accepted.
  newer[0] = 23;
  EXPECT_EQ(LoadRoot(pRoot.Get(), newer), 0);
  EXPECT_EQ(pRoot->GetLayerList()->GetLayerCount(), 2);  // untouched
  CString s;
  EXPECT_EQ(*pRoot->GetJobName(&s), "job");
  Bytes newerSub = OldBoard(22, 2, sub);
  // Byte 4 is the low byte of the sub-version, raised here from 2 to 3.
  newerSub[4] = 3;
  EXPECT_EQ(LoadRoot(pRoot.Get(), newerSub), 0);
  Bytes tooManyNames = OldBoard(22, 2, sub);
  RootPtr pOther = NewRoot();
  // The two version numbers take 8 bytes and the net count 4 more, after the layer records, so
  // this is where the count of names starts. Changing its top byte turns 2 into 0x7F000002, which
  // the load must refuse without trying to read that many names.
  const size_t nAt = 8 + sub.layers.size() + 4;
  tooManyNames[nAt + 3] = 0x7F;
  EXPECT_EQ(LoadRoot(pOther.Get(), tooManyNames), 0);
  ExpectEmpty(pOther.Get());
}

TEST(GraphicDataTest, DamagedJobFailsAndLeavesTheRootEmptyAndUsable) {
  RootPtr pSource = NewRoot();
  FillJob(pSource.Get());
  const Bytes bytes = StoreRoot(pSource.Get());
  RootPtr pRoot = NewRoot();
  // This keeps the loop to at most 400 loads whatever the job's size: 4000 bytes would give a step
  // of 11 and 364 cuts.
  const size_t nStep = bytes.size() / 400 + 1;
  for (size_t nCut = 0; nCut < bytes.size(); nCut += nStep) {
    // The name is set again before every load, so an empty name afterwards shows that this failed
    // load cleared the root.
    pRoot->SetJobName("before");
    ASSERT_NE(LoadRoot(pRoot.Get(), Bytes(bytes.begin(), bytes.begin() + nCut)), 1) << nCut;
    // Below 8 bytes the version numbers themselves are incomplete, and what the root then holds is
    // not checked. From 8 on a failed load must leave it empty.
    if (nCut >= 8) ExpectEmpty(pRoot.Get());
  }
  // The fixed seed gives the same damage on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int nRun = 0; nRun < 400; ++nRun) {
    Bytes damaged = bytes;
    const size_t nAt = 8 + random() % (damaged.size() - 8);  // the versions are tested above
    // The mask is between 1 and 255, never 0, so the byte is certain to change.
    damaged[nAt] = static_cast<BYTE>(damaged[nAt] ^ (1 + random() % 255));
    // A changed byte may just alter a coordinate or a letter, so a successful load is allowed.
    // What is required is that a failed one leaves nothing behind.
    if (LoadRoot(pRoot.Get(), damaged) != 1) ExpectEmpty(pRoot.Get());
  }
  // The same root has been through all the damaged loads above and must still take the whole job
  // and store it back byte for byte.
  ASSERT_EQ(LoadRoot(pRoot.Get(), bytes), 1);
  EXPECT_EQ(StoreRoot(pRoot.Get()), bytes);
}

// A failed load names the records open where it stopped and the byte it stopped at: a job cut
// anywhere in its second logic layer's pads names that layer and the pad being read.
TEST(GraphicDataTest, FailedLoadSaysWhereItStopped) {
  RootPtr pSource = NewRoot();
  auto* pLayer = static_cast<IPhysicLayer*>(pSource->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
  pLayer->AddLogicLayer()->AddPad()->SetCenterAndDCode({0, 0}, 10);
  ILogicLayer* pSecond = pLayer->AddLogicLayer();
  // With 200 pads in the second logic layer many cuts fall inside them, each with a different pad
  // index to report.
  for (int i = 0; i < 200; ++i) pSecond->AddPad()->SetCenterAndDCode({i * 1000, 0}, 10);
  const Bytes bytes = StoreRoot(pSource.Get());
  RootPtr pRoot = NewRoot();
  int nLastPad = -1;
  for (size_t nCut = 8; nCut < bytes.size(); nCut += 7) {
    ASSERT_NE(LoadRoot(pRoot.Get(), Bytes(bytes.begin(), bytes.begin() + nCut)), 1);
    ASSERT_TRUE(CLoadError::HasFailed()) << nCut;
    const std::string sWhere = static_cast<const char*>(CLoadError::Describe());
    const size_t nPad = sWhere.find("layer 0 / logic layer 1 / pad ");
    // Cuts before or after these pads are described by other records, so they are passed over
    // here.
    if (nPad == std::string::npos) continue;
    SCOPED_TRACE(sWhere);
    // The text searched for is 30 characters long, so the number starts right behind it; changing
    // the text means changing this length. The same holds for the 7 characters of the byte label
    // below.
    const int nIndex = std::atoi(sWhere.c_str() + nPad + 30);
    // A later cut can stop in the same pad or a later one, never in an earlier one.
    EXPECT_GE(nIndex, nLastPad);
    nLastPad = nIndex;
    const size_t nByte = sWhere.find(", byte ");
    ASSERT_NE(nByte, std::string::npos);
    const long long nOffset = std::atoll(sWhere.c_str() + nByte + 7);
    // The reported byte cannot lie beyond the cut and may be at most 64 bytes before it, which
    // leaves room for a record or value that was begun but not finished.
    EXPECT_LE(nOffset, static_cast<long long>(nCut));
    EXPECT_GE(nOffset + 64, static_cast<long long>(nCut));
    EXPECT_NE(sWhere.find(": the file ends early or is damaged"), std::string::npos);
  }
  // Without this the loop could skip every cut and still pass. Pads run from 0 to 199, so reaching
  // 190 shows that nearly the whole range was reported.
  EXPECT_GE(nLastPad, 190);
  ASSERT_EQ(LoadRoot(pRoot.Get(), bytes), 1);
  // A successful load must clear the failure kept from the one before, or a caller would report an
  // old error.
  EXPECT_FALSE(CLoadError::HasFailed());
}

// Runs only as the child of the test below, from a program folder of its own. The root reads
// its default setting files when it is made and again when it is emptied; each damaged one is
// shown with the file and the byte where its read stopped. A refused package library still
// counts as read, and a damaged fixture setting keeps its name. The stroke fonts are read on
// demand.
VX_CHILD_TEST(DamagedDefaultsChild, RootShowsEveryDamagedSettingFile, kOwnProgramFolderVar) {
  const std::filesystem::path setting = std::filesystem::path(vx::GetProgramFolder().GetString()) / "Setting";
  std::filesystem::create_directories(setting);
  CQvRef<IFixtureSetting> pFixture(GetICreateGraphicObj()->CreateFixtureSetting());
  AddFixtureItem(pFixture.Get(), "A", {{1, 2}, {3, 4}});
  // The top side's file is first written whole by the program's own code and then cut in half, so
  // its beginning is right and the read fails part of the way through.
  ASSERT_TRUE(pFixture->Save(TRUE));
  const std::filesystem::path top = setting / "TopFixtureSetting.dfs";
  std::filesystem::resize_file(top, std::filesystem::file_size(top) / 2);
  WriteFileBytes((setting / "BotFixtureSetting.dfs").string(), {1, 0, 0});
  WriteFileBytes((setting / "ToolTable.tol").string(), {7});
  WriteFileBytes((setting / "romans.aft").string(), {7});
  // Unlike the others, this file is not cut short: it holds complete values that the package
  // library refuses.
  WriteFileBytes((setting / "PackageLIB.pkg").string(), bktest::Store([](CArchive& ar) {
                   ar << 1 << CString("Other LIB") << CString("x") << 0;
                   return TRUE;
                 }));
  // The order matters and a file is listed once for every message it must cause. The last three
  // come from the library loaded alone, the fixture setting loaded for the bottom side and the
  // font.
  const std::vector<std::string> expected = {
      "ToolTable.tol",         "PackageLIB.pkg",        "TopFixtureSetting.dfs",  // made
      "BotFixtureSetting.dfs", "TopFixtureSetting.dfs", "BotFixtureSetting.dfs",  // emptied
      "PackageLIB.pkg",        "PackageLIB.pkg",        "BotFixtureSetting.dfs",  // read alone
      "romans.aft",                                                                   // fonts
  };
  // All answers are queued before the root is made, since making it already shows the first
  // messages.
  for (size_t i = 0; i < expected.size(); ++i) vx::test::Prompts().ExpectMessage(IDOK);

  RootPtr pRoot = NewRoot();
  pRoot->ResetContent();
  EXPECT_EQ(pRoot->GetPackageLib()->GetPackageCount(), 0);
  CPackageLib lib;
  EXPECT_TRUE(lib.LoadDefault());
  EXPECT_EQ(lib.GetPackageCount(), 0);
  // The name is set just before the failing load, so finding it afterwards shows that the load did
  // not touch it.
  pFixture->SetName("kept");
  EXPECT_FALSE(pFixture->Load(FALSE));
  CString sName;
  pFixture->GetName(&sName);
  EXPECT_STREQ(sName, "kept");
  EXPECT_TRUE(pRoot->GetVectorFont()->Load());

  const auto shown = vx::test::Prompts().GetShown();
  // The sizes are compared with an assertion because the loop below uses one index for both lists.
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    const std::string sText = static_cast<const char*>(shown[i].sText);
    EXPECT_THAT(sText, AllOf(HasSubstr("\n" + (setting / expected[i]).string()), HasSubstr(", byte "))) << i;
  }
}

TEST(GraphicDataTest, DamagedDefaultSettingFilesAreShownWithWhereTheyStopped) {
  CTempFolder folder;
  std::string sLog;
  EXPECT_EQ(RunFromOwnProgramFolder(folder, "DamagedDefaultsChild.*", sLog), 0) << sLog;
  // An exit code of 0 would also come from a filter that matched no test, so the log must say that
  // one test really ran and passed.
  EXPECT_NE(sLog.find("[  PASSED  ] 1 test"), std::string::npos) << sLog;
}

}  // namespace
