// Mill polygons, mill remarks, mill layers, panel entries and panel layers: rows, extents,
// records with their older versions, and placing the layers of a panel entry.
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IMillZBrushRemark.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>

#include <gtest/gtest.h>

#include "ArchiveHelpers.h"

namespace {

using bktest::Bytes;

// Tests pass a smaller count to use just the first corners: 3 make a triangle, 2 are too few for
// an outline.
const POINT kPanelSquare[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// The head of a mill layer record of the given version: stamp and common block.
Bytes MillHead(int nVersion) {
  Bytes bytes;
  // The version comes first in the record, so a layer reads it by itself and needs no version
  // argument, unlike a polygon or a remark.
  bktest::Put(bytes, {nVersion, 1});
  bytes.insert(bytes.end(), {0, 0, 0});
  // The last value is the layer's line colour, 0xFF00, which the upgrade of old line remarks
  // relies on.
  bktest::Put(bytes, {0, 0xFF, 0xFF00});
  return bytes;
}

int LoadMill(const Bytes& bytes, IMillLayer* pLayer) {
  // The result is 1 for a complete load; refused records give something else.
  return bktest::Load(bytes, [&](CArchive& ar) { return pLayer->Serialize(ar, nullptr, nullptr); });
}

// Gives each test a fresh layer and releases it afterwards, also when an ASSERT has ended the test
// early.
class MillLayerTest : public ::testing::Test {
protected:
  void SetUp() override { m_pLayer = GetICreateGraphicObj()->CreateMillLayer(); }
  void TearDown() override { m_pLayer->Release(); }

  // The polygon belongs to the layer, so callers don't release it. Polygons made here share tool 1
  // and differ in depth alone.
  IMillPoly* AddPoly(int nZ) {
    IMillPoly* pPoly = m_pLayer->AddMillPoly();
    pPoly->SetOutline(kPanelSquare, 4, 1, nZ);
    return pPoly;
  }

  IMillLayer* m_pLayer = nullptr;
};

TEST(MillPolyTest, OutlinePathsAndVoids) {
  IMillPoly* pPoly = GetICreateGraphicObj()->CreateMillPoly();
  EXPECT_EQ(pPoly->GetTool(), -1);
  EXPECT_EQ(pPoly->GetParam2(), 1);
  EXPECT_FALSE(pPoly->AddVoid(kPanelSquare, 4));  // no outline yet
  pPoly->SetOutline(kPanelSquare, 4, 3, 250);
  pPoly->SetPath(kPanelSquare, 2);
  // One point doesn't make a path, so the accurate path stays empty, while the two points given to
  // SetPath are kept.
  pPoly->SetAccuratePath(kPanelSquare, 1);
  pPoly->SetAccurateTool(4);
  EXPECT_TRUE(pPoly->AddVoid(kPanelSquare, 3));
  EXPECT_EQ(pPoly->GetPathPointCount(), 2);
  EXPECT_EQ(pPoly->GetAccuratePathPointCount(), 0);
  RECT rc;
  // The extent is that of the outline alone, ending at 100; tool 3 doesn't widen it.
  pPoly->GetRect(&rc, nullptr);
  EXPECT_EQ(rc.right, 100);
  // Too few points clear everything but keep tool and depth.
  pPoly->SetOutline(kPanelSquare, 2, 9, 9);
  EXPECT_EQ(pPoly->GetPointCount(), 0);
  EXPECT_EQ(pPoly->GetVoidCount(), 0);
  EXPECT_EQ(pPoly->GetPathPointCount(), 0);
  EXPECT_EQ(pPoly->GetAccurateTool(), -1);
  // The refused call passed 9 for both tool and depth, so 3 and 250 show that neither was taken
  // over. The accurate tool, in contrast, has gone back to -1.
  EXPECT_EQ(pPoly->GetTool(), 3);
  EXPECT_EQ(pPoly->GetZ(), 250);
  pPoly->GetRect(&rc, nullptr);
  EXPECT_EQ(rc.right, 0);
  pPoly->Release();
}

TEST(MillPolyTest, OlderRecordsAndTheDepthRow) {
  IMillPoly* pSource = GetICreateGraphicObj()->CreateMillPoly();
  // Depth 0 stands for milling through: the depth row then shows a text and not a number, while
  // the depth 300 loaded below shows as an integer.
  pSource->SetOutline(kPanelSquare, 4, 2, 0);
  pSource->AddVoid(kPanelSquare, 3);
  pSource->SetAccuratePath(kPanelSquare, 2);
  pSource->SetAccurateTool(5);
  pSource->SetParam1(7);
  pSource->SetParam4(8);
  PROP_ROW row;
  pSource->GetPropRow(0, 2, &row);
  EXPECT_EQ(row.nKind, PROP_KIND_TEXT);
  EXPECT_EQ(row.sValue, "Mill through");
  // Storing takes -1 as the version and writes the current layout, which is read back as version
  // 6.
  const Bytes current = bktest::Store([&](CArchive& ar) { return pSource->Serialize(ar, -1); });
  IMillPoly* pCopy = GetICreateGraphicObj()->CreateMillPoly();
  ASSERT_EQ(bktest::Load(current, [&](CArchive& ar) { return pCopy->Serialize(ar, 6); }), 1);
  EXPECT_EQ(pCopy->GetVoidCount(), 1);
  EXPECT_EQ(pCopy->GetAccurateTool(), 5);
  EXPECT_EQ(pCopy->GetParam4(), 8);
  pCopy->Release();

  // Version 3: tool, depth, two parameters, voids, outline, path.
  Bytes v3;
  // In order: tool 2, depth 300, parameters 6 and 7, one void with its own record version 1 and
  // three points, then the outline's three points and an empty path.
  bktest::Put(v3, {2, 300, 6, 7, 1, 1, 3, 0, 0, 10, 0, 0, 10, 1, 3, 0, 0, 50, 0, 0, 50, 0});
  IMillPoly* pOld = GetICreateGraphicObj()->CreateMillPoly();
  ASSERT_EQ(bktest::Load(v3, [&](CArchive& ar) { return pOld->Serialize(ar, 3); }), 1);
  EXPECT_EQ(pOld->GetVoidCount(), 1);
  // The accurate tool came after version 3, so it loads as unset.
  EXPECT_EQ(pOld->GetAccurateTool(), -1);
  EXPECT_EQ(pOld->GetPointCount(), 3);
  pOld->GetPropRow(0, 2, &row);
  EXPECT_EQ(row.nKind, PROP_KIND_INT);
  EXPECT_EQ(row.nValue, 300);
  // Version 1: no parameters.
  Bytes v1;
  bktest::Put(v1, {2, 300, 0, 0});
  ASSERT_EQ(bktest::Load(v1, [&](CArchive& ar) { return pOld->Serialize(ar, 1); }), 1);
  // The same polygon held 6 and 7 from the version 3 record. Reading 0 and 1 shows that a load
  // puts back the defaults for fields its record lacks.
  EXPECT_EQ(pOld->GetParam1(), 0);
  EXPECT_EQ(pOld->GetParam2(), 1);
  // A void record that is too new, and a negative point count, end the load.
  Bytes badVoid;
  // The values stop right after the void's record version 2, one above the version 1 accepted
  // earlier.
  bktest::Put(badVoid, {2, 300, 6, 7, 1, 2});
  EXPECT_EQ(bktest::Load(badVoid, [&](CArchive& ar) { return pOld->Serialize(ar, 3); }), 0);
  Bytes badCount;
  bktest::Put(badCount, {2, 300, -5});
  EXPECT_EQ(bktest::Load(badCount, [&](CArchive& ar) { return pOld->Serialize(ar, 1); }), 0);
  pOld->Release();
  pSource->Release();
}

TEST(MillRemarkTest, AnglesAreQuarterTurns) {
  IMillZBrushRemark* pRemark = GetICreateGraphicObj()->CreateMillZBrushRemark();
  // The angle is brought into one turn and cut down to a quarter: -30 becomes 330 and then 270.
  for (const auto& c : {std::pair<int, int>{-30, 270}, {100, 90}, {359, 270}, {720, 0}}) {
    pRemark->SetAngle(c.first);
    EXPECT_EQ(pRemark->GetAngle(), c.second) << c.first;
  }
  pRemark->Release();
}

TEST_F(MillLayerTest, RemarkExtentFollowsTheDepthsOfItsLayer) {
  IMillZBrushRemark* pRemark = GetICreateGraphicObj()->CreateMillZBrushRemark();
  // The layer takes over the reference, so no Release of the remark follows in this test.
  m_pLayer->AddRemark(pRemark);
  RECT rc;
  // No depth: one row, one column.
  pRemark->GetRect(&rc, m_pLayer);
  EXPECT_EQ(rc.right - rc.left, 2000 + 5 * 2000 + 1000);
  EXPECT_EQ(rc.bottom - rc.top, 4000);
  // With the bottom at 0 and a height of 4000, the top is at -4000.
  EXPECT_EQ(rc.bottom, 0);
  for (int nZ : {100, 200, 300, 400, 500}) AddPoly(nZ);
  pRemark->SetColumnCount(2);
  pRemark->GetRect(&rc, m_pLayer);
  // Five different depths in two columns need three rows, 5 / 2 rounded up.
  EXPECT_EQ(rc.bottom - rc.top, 3 * 4000);
  // The first column counts at its full pitch, 2000 + 12000 + 2000 = 16000, and the last one at
  // its content width of 13000, together 29000.
  EXPECT_EQ(rc.right - rc.left, (2000 + 6 * 2000 + 2 * 1000) + 13000);
  // A set column width replaces the computed pitch of 16000 but not the content width of the last
  // column, which gives 33000.
  pRemark->SetColumnWidth(20000);
  pRemark->GetRect(&rc, m_pLayer);
  EXPECT_EQ(rc.right - rc.left, 20000 + 13000);
  // The column count row refuses counts below 1.
  PROP_ROW edit;
  edit.nKind = PROP_KIND_INT;
  edit.nValue = 0;
  EXPECT_FALSE(pRemark->SetPropValue(0, 5, edit));
  EXPECT_EQ(pRemark->GetColumnCount(), 2);
}

TEST_F(MillLayerTest, RemarkStoredWithoutColumnsLoadsWithOne) {
  // Version 0: pane size, row height, text space, position, unit, column count 0.
  Bytes bytes;
  bktest::Put(bytes, {2000, 2000, 4000, 1000, 0, 0, 1, 0});
  IMillZBrushRemark* pRemark = GetICreateGraphicObj()->CreateMillZBrushRemark();
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pRemark->Serialize(ar, 0); }), 1);
  // A stored count of 0 is raised to 1 on loading, the same lower limit the property row keeps.
  // Two depths then take two rows.
  EXPECT_EQ(pRemark->GetColumnCount(), 1);
  AddPoly(100);
  AddPoly(200);
  RECT rc;
  pRemark->GetRect(&rc, m_pLayer);
  EXPECT_EQ(rc.bottom - rc.top, 2 * 4000);
  // This remark was not added to the layer, which just lent its depths to GetRect, so the test
  // releases it.
  pRemark->Release();
}

TEST_F(MillLayerTest, DepthTableSortingAndThickness) {
  AddPoly(300);
  AddPoly(100);
  AddPoly(300);
  AddPoly(50)->SetDeleted(TRUE);
  CArray<int, int> aZ;
  // The table lists each depth once in rising order and leaves out the deleted polygon's 50. The
  // result is 4, which matches the polygons added, the deleted one included, and not the table's
  // size of 2.
  EXPECT_EQ(m_pLayer->ResetZTable(aZ), 4);
  ASSERT_EQ(aZ.GetSize(), 2);
  EXPECT_EQ(aZ[0], 100);
  EXPECT_EQ(aZ[1], 300);

  IMillLayer* pSorted = GetICreateGraphicObj()->CreateMillLayer();
  for (int nZ : {0, 200, 100}) pSorted->AddMillPoly()->SetZ(nZ);
  pSorted->SortFeatures();
  // Depths rise, but 0 sorts last: it means milling through and so counts as deeper than the
  // others.
  EXPECT_EQ(pSorted->GetFeature(0)->GetZ(), 100);
  EXPECT_EQ(pSorted->GetFeature(1)->GetZ(), 200);
  EXPECT_EQ(pSorted->GetFeature(2)->GetZ(), 0);
  pSorted->Release();

  PROP_ROW edit;
  edit.nKind = PROP_KIND_INT;
  // The thickness must be above 0; refused values leave it unchanged.
  for (const auto& c : {std::pair<int, BOOL>{0, FALSE}, {-5, FALSE}, {5000, TRUE}}) {
    edit.nValue = c.first;
    EXPECT_EQ(m_pLayer->SetPropValue(2, 0, edit), c.second);
  }
  EXPECT_EQ(m_pLayer->GetThickness(), 5000);
}

TEST_F(MillLayerTest, RecordRoundTrip) {
  MILL_TOOL tool;
  tool.nSize = 250;
  tool.fValue[1] = 2.5f;
  tool.nValue = 7;
  // Setting slot 2 of an empty table makes it three slots long. Slots 0 and 1 have no tool of
  // their own, yet must be stored so that polygons keep their tool index.
  m_pLayer->SetTool(2, tool);
  AddPoly(120);
  // Deleted polygons aren't written, so one polygon is expected after loading.
  AddPoly(40)->SetDeleted(TRUE);
  IMillZBrushRemark* pRemark = GetICreateGraphicObj()->CreateMillZBrushRemark();
  pRemark->SetColumnCount(3);
  m_pLayer->AddRemark(pRemark);
  IColorLine* pLine = GetICreateGraphicObj()->CreateColorLine();
  pLine->Set(POINT{1, 2}, POINT{3, 4}, 5, 0x123456);
  m_pLayer->AddRemark(pLine);
  m_pLayer->AddRemark(GetICreateGraphicObj()->CreateText());
  m_pLayer->SetThickness(900);
  CArray<int, int> aZ;
  aZ.Add(120);
  CByteArray aFlags;
  aFlags.Add(0);
  CByteArray aSecond;
  aSecond.Add(4);
  CArray<int, int> aValues;
  aValues.Add(9);
  // The four arrays run in parallel: the same index in each belongs to one depth.
  m_pLayer->SetZTable(aZ, aFlags, aSecond, aValues);

  const Bytes bytes = bktest::Store([&](CArchive& ar) { return m_pLayer->Serialize(ar, nullptr, nullptr); });
  IMillLayer* pLoaded = GetICreateGraphicObj()->CreateMillLayer();
  ASSERT_EQ(LoadMill(bytes, pLoaded), 1);
  EXPECT_EQ(pLoaded->GetToolCount(), 3);
  // The search compares a tool's values, so finding it at 2 shows that size, reals and integer
  // came back in the right slot.
  EXPECT_EQ(pLoaded->FindTool(tool), 2);
  ASSERT_EQ(pLoaded->GetFeatureCount(), 1);
  EXPECT_EQ(pLoaded->GetFeature(0)->GetZ(), 120);
  ASSERT_EQ(pLoaded->GetRemarkCount(), 3);
  EXPECT_EQ(static_cast<IMillZBrushRemark*>(pLoaded->GetRemark(0))->GetColumnCount(), 3);
  EXPECT_EQ(static_cast<IColorLine*>(pLoaded->GetRemark(1))->GetColor(), 0x123456u);
  EXPECT_EQ(pLoaded->GetRemark(2)->GetTypeCode(), 4);
  EXPECT_EQ(pLoaded->GetThickness(), 900);
  pLoaded->GetZTable(aZ, aFlags, aSecond, aValues);
  // The arrays still held one entry from above; a size of 1 shows that GetZTable replaces their
  // content and doesn't append.
  ASSERT_EQ(aZ.GetSize(), 1);
  EXPECT_EQ(aFlags[0], 1);  // the flag byte is not stored
  EXPECT_EQ(aSecond[0], 4);
  EXPECT_EQ(aValues[0], 9);
  RECT rc;
  EXPECT_TRUE(pLoaded->GetRect(&rc, FALSE, nullptr, TRUE, TRUE));
  // The callback names what to leave out. One that answers TRUE throughout leaves nothing to
  // measure, so the result is FALSE.
  EXPECT_FALSE(pLoaded->GetRect(&rc, FALSE, [](int) { return TRUE; }, TRUE, TRUE));
  pLoaded->Release();
}

TEST_F(MillLayerTest, OlderRecordsUpgrade) {
  // Version 1: tools hold their size only; a Z level table; no remarks.
  Bytes v1 = MillHead(1);
  bktest::Put(v1, {2});
  // One byte per tool slot tells whether a tool follows: slot 0 is empty and slot 1 holds the tool
  // of size 300.
  v1.insert(v1.end(), {0, 1});
  // Tool size 300, no polygons, thickness 55, then one Z level at 70, whose byte 3 and value 8
  // follow.
  bktest::Put(v1, {300, 0, 55, 1, 70});
  v1.push_back(3);
  bktest::Put(v1, {8});
  ASSERT_EQ(LoadMill(v1, m_pLayer), 1);
  MILL_TOOL tool;
  ASSERT_TRUE(m_pLayer->GetTool(1, &tool));
  EXPECT_EQ(tool.nSize, 300);
  EXPECT_EQ(tool.fValue[0], 0.0f);
  EXPECT_EQ(m_pLayer->GetThickness(), 55);
  CArray<int, int> aZ;
  CByteArray aFlags;
  CByteArray aSecond;
  CArray<int, int> aValues;
  m_pLayer->GetZTable(aZ, aFlags, aSecond, aValues);
  ASSERT_EQ(aZ.GetSize(), 1);
  EXPECT_EQ(aZ[0], 70);
  EXPECT_EQ(aSecond[0], 3);
  EXPECT_EQ(m_pLayer->GetRemarkCount(), 0);

  // Version 3: the second real repeats the first; a line remark becomes a colour line.
  Bytes v3 = MillHead(3);
  bktest::Put(v3, {2});
  v3.insert(v3.end(), {0, 1});
  const float fFirst = 1.5f;
  int nFirst = 0;
  // Put writes integers, so the real goes in as its unchanged bit pattern.
  std::memcpy(&nFirst, &fFirst, 4);
  bktest::Put(v3, {300, nFirst, 0, 4, 0, 0, 0});
  bktest::Put(v3, {1, 1});
  v3.push_back(1);
  bktest::Put(v3, {0});
  v3.push_back(1);
  // The last four values are the line's ends, (10, 20) and (30, 40).
  bktest::Put(v3, {0, 7, 10, 20, 30, 40});
  // Set to something other than the record's 0xFF00, so the check below can tell a line coloured
  // from the record from one that took the layer's earlier colour.
  m_pLayer->SetLineColor(0x00AA00);
  ASSERT_EQ(LoadMill(v3, m_pLayer), 1);
  ASSERT_TRUE(m_pLayer->GetTool(1, &tool));
  EXPECT_EQ(tool.fValue[1], 1.5f);
  EXPECT_EQ(tool.nValue, 4);
  ASSERT_EQ(m_pLayer->GetRemarkCount(), 1);
  auto* pLine = dynamic_cast<IColorLine*>(m_pLayer->GetRemark(0));
  ASSERT_NE(pLine, nullptr);
  EXPECT_EQ(pLine->GetWidth(), 1000);
  EXPECT_EQ(pLine->GetColor(), 0xFF00u);  // the loaded layer's line colour
  POINT pt;
  EXPECT_EQ(pLine->GetEnd(&pt)->x, 30);
}

TEST_F(MillLayerTest, DamagedRecordsAreRefused) {
  // The tool count is written as 0, so the words given start at the polygon count, followed in a
  // record without polygons by thickness, Z level count and remark count.
  auto tail = [](std::initializer_list<int> words) {
    Bytes bytes = MillHead(4);
    bktest::Put(bytes, {0});
    bktest::Put(bytes, words);
    return bytes;
  };
  const Bytes cases[] = {
      tail({1, 1, 16, 6}),        // polygon kind of another type
      tail({1, 1, 15, 7}),        // polygon record too new
      tail({-3}),                 // negative polygon count
      tail({0x40000000, 1}),      // count beyond the data
      tail({0, 0, -1}),           // negative Z level count
      tail({0, 0, 0, 1, 1, 9}),   // remark kind a mill layer does not hold (9 in one byte)
  };
  for (const Bytes& bytes : cases) {
    // A new layer for each case keeps whatever a broken load left behind out of the next one.
    IMillLayer* pLoaded = GetICreateGraphicObj()->CreateMillLayer();
    EXPECT_NE(LoadMill(bytes, pLoaded), 1);
    pLoaded->Release();
  }
  Bytes tooNew = MillHead(5);
  // The record ends after its head, so the version alone must decide.
  EXPECT_EQ(LoadMill(tooNew, m_pLayer), 0);
}

class PanelTest : public ::testing::Test {
protected:
  // A graphic layer with one pad at (100, 0).
  static ILayer* PadLayer(const char* pszName) {
    IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    pLayer->SetName(pszName);
    // The pad sits off the origin so that a turn shows up in its centre. The layer's reference
    // passes to the panel that gets it.
    pLayer->AddLogicLayer()->AddPad()->SetCenterAndDCode(POINT{100, 0}, -1);
    return pLayer;
  }
  // Reads the pad through the panel's layer, so the centre comes with the panel's angle and
  // position applied.
  static POINT PlacedPad(IPanel* pPanel, int i) {
    auto* pLayer = dynamic_cast<IPhysicLayer*>(pPanel->GetLayer(i));
    POINT pt = {0, 0};
    pLayer->GetLogicLayer(0)->GetPad(0)->GetCenter(&pt);
    return pt;
  }
  static IFeature* Square() {
    ISurface* pSurface = GetICreateGraphicObj()->CreateSurface();
    pSurface->SetOutline(kPanelSquare, 4, 0);
    return pSurface;
  }
};

TEST_F(PanelTest, PlacedLayersTurnAboutTheOriginThenMove) {
  IPanel* pPanel = GetICreateGraphicObj()->CreatePanel();
  const POINT ptOrigin = {0, 0};
  pPanel->Create("A", &ptOrigin, 0, nullptr);
  EXPECT_EQ(pPanel->GetOutline(), nullptr);
  RECT rc = {0, 0, 0, 0};
  EXPECT_FALSE(pPanel->IsInRect(&rc, FALSE));
  pPanel->AddLayer(PadLayer("top"));
  pPanel->AddLayer(PadLayer("bot"));
  EXPECT_EQ(PlacedPad(pPanel, 0).x, 100);
  // Layer 0 has already been read at angle 0. Changes made after the layers were added must still
  // show when a layer is read next.
  pPanel->SetAngle(90);
  pPanel->SetPosition(POINT{1000, 2000});
  EXPECT_EQ(pPanel->GetLayerCount(), 2);
  const POINT pt = PlacedPad(pPanel, 1);
  // (100, 0) turned by 90 degrees is (0, 100); moved by (1000, 2000) it is (1000, 2100). Moving
  // first would turn the offset as well and give another point.
  EXPECT_EQ(pt.x, 1000);
  EXPECT_EQ(pt.y, 2100);
  PROP_ROW row;
  pPanel->GetPropRow(0, 4, &row);
  ASSERT_EQ(row.asOptions.GetSize(), 2);
  // Options are numbered from 1, while GetLayer counts from 0.
  EXPECT_EQ(row.asOptions[0], "[1]top");
  EXPECT_EQ(row.asOptions[1], "[2]bot");
  EXPECT_EQ(row.sValue, "[1]top");
  pPanel->Release();
}

TEST_F(PanelTest, OutlineIsPlacedAndStored) {
  IPanel* pPanel = GetICreateGraphicObj()->CreatePanel();
  const POINT ptAt = {500, 0};
  pPanel->Create("B", &ptAt, 0, Square());
  pPanel->AddLayer(PadLayer("top"));
  RECT rc;
  pPanel->GetRect(&rc, nullptr);
  // The outline spans 0 to 100 and is shifted by the panel's x of 500.
  EXPECT_EQ(rc.left, 500);
  EXPECT_EQ(rc.right, 600);

  IPanelLayer* pLayer = GetICreateGraphicObj()->CreatePanelLayer();
  // The panel layer takes over the panel and its clone, so releasing the layer at the end is
  // enough.
  pLayer->AddPanel(pPanel);
  pLayer->AddPanel(static_cast<IPanel*>(pPanel->Clone()));
  pLayer->AddName("B");
  EXPECT_TRUE(pLayer->LookupName("B"));
  EXPECT_FALSE(pLayer->LookupName("b"));
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return pLayer->Serialize(ar, nullptr, nullptr); });
  IPanelLayer* pLoaded = GetICreateGraphicObj()->CreatePanelLayer();
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr, nullptr); }), 1);
  ASSERT_EQ(pLoaded->GetPanelCount(), 2);
  // Names serve lookup in the running program and aren't part of the record.
  EXPECT_FALSE(pLoaded->HasNames());
  IPanel* pBack = pLoaded->GetPanel(1);
  EXPECT_EQ(pBack->GetLayerCount(), 1);
  // The pad's 100 plus the panel's 500. Applying the position both before storing and after
  // loading would give 1100.
  EXPECT_EQ(PlacedPad(pBack, 0).x, 600);
  pBack->GetRect(&rc, nullptr);
  EXPECT_EQ(rc.left, 500);
  EXPECT_TRUE(pLoaded->GetRect(&rc, FALSE, nullptr, TRUE, TRUE));
  EXPECT_EQ(rc.right, 600);
  pLoaded->Release();

  // A layer kind the factory does not make ends the load.
  Bytes badKind;
  bktest::Put(badKind, {0, 1});
  badKind.insert(badKind.end(), {0, 0, 0});
  bktest::Put(badKind, {0, 0, 0, 1, 0});
  badKind.push_back(0);
  bktest::Put(badKind, {0, 0, 0});
  badKind.push_back(0);
  // One layer of kind 9. The zeros behind it leave data to read, so the load ends because of the
  // kind and not for lack of bytes.
  bktest::Put(badKind, {1, 9, 0, 0, 0, 0, 0, 0});
  IPanelLayer* pBad = GetICreateGraphicObj()->CreatePanelLayer();
  EXPECT_EQ(bktest::Load(badKind, [&](CArchive& ar) { return pBad->Serialize(ar, nullptr, nullptr); }), 0);
  pBad->Release();
  pLayer->Release();
}

// A panel layer whose entry places a panel layer, nDepth levels deep.
Bytes NestedPanelLayer(int nDepth) {
  Bytes bytes;
  bktest::Put(bytes, {0, 1});
  bytes.insert(bytes.end(), {0, 0, 0});
  bktest::Put(bytes, {0, 0, 0});
  // The innermost layer has no panels, which ends the recursion.
  if (nDepth == 0) return bktest::Put(bytes, {0});
  bktest::Put(bytes, {1, 0});
  bytes.push_back(0);
  bktest::Put(bytes, {0, 0, 0});
  bytes.push_back(0);
  bktest::Put(bytes, {1, LAYER_KIND_PANEL});
  // The inner layer's whole record, head included, stands directly behind its kind.
  const Bytes inner = NestedPanelLayer(nDepth - 1);
  bytes.insert(bytes.end(), inner.begin(), inner.end());
  return bytes;
}

TEST_F(PanelTest, NestingIsBounded) {
  // Loading recurses once per level, so a deep record could use up the stack. Three levels load
  // and 200 are refused; the exact limit between them isn't fixed here.
  for (const auto& c : {std::pair<int, int>{3, 1}, {200, 0}}) {
    IPanelLayer* pLayer = GetICreateGraphicObj()->CreatePanelLayer();
    EXPECT_EQ(bktest::Load(NestedPanelLayer(c.first), [&](CArchive& ar) { return pLayer->Serialize(ar, nullptr, nullptr); }),
              c.second)
        << c.first;
    pLayer->Release();
  }
}

}  // namespace
