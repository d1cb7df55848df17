// Tests of map points, legends and map lines: leader vertices, labels, number kinds, legend
// layout and texts, line links with their rollback, chains, and the point record of old versions.
#include "model/ict/MapLine.h"
#include "model/ict/MapPt.h"
#include "model/ict/MapPtRemark.h"
#include "model/ModuleObjects.h"
#include "model/settings/ProbeDB.h"

#include "ArchiveHelpers.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <corekit/ICorekit.h>
#include <base/Geometry.h>
#include <gtest/gtest.h>

namespace {

// Returns a factory-made point with no owner or target set; the caller holds the reference and
// must Release it.
IMapPt* FreePoint(LONG x, LONG y) {
  IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
  pPt->SetPosition(POINT{x, y});
  return pPt;
}

}  // namespace

// The leader runs from the position through the bends to a point on the tip rectangle. That last
// vertex isn't stored: it is the vertex before it, clamped into the rectangle, so it shifts
// whenever the last bend or the rectangle changes.
TEST(MapPtTest, LeaderVerticesFollowBendsAndTip) {
  CMapPt pt;
  pt.SetPosition(POINT{0, 0});
  const RECT rcTip = {100, 50, 200, 80};
  pt.SetTipRect(&rcTip);
  ASSERT_EQ(pt.GetVertexCount(), 2);
  POINT v;
  // With no bends, the position itself is clamped: (0, 0) against 100..200 by 50..80 gives (100,
  // 50).
  pt.GetVertex(&v, 1);
  EXPECT_EQ(v.x, 100);
  EXPECT_EQ(v.y, 50);
  // Index 0 is the position, so nothing can be inserted in front of it and the count stays 2.
  pt.InsertVertex(0, POINT{9, 9});
  EXPECT_EQ(pt.GetVertexCount(), 2);
  // An index past the end appends. The insert at 1 then goes in front of that bend, giving (0, 0),
  // (10, 10), (150, 100) and the tip end.
  pt.InsertVertex(5, POINT{150, 100});
  pt.InsertVertex(1, POINT{10, 10});
  ASSERT_EQ(pt.GetVertexCount(), 4);
  EXPECT_EQ(pt.GetVertex(&v, 1)->x, 10);
  pt.GetVertex(&v, 3);  // the last bend point lies between left and right, below the tip
  EXPECT_EQ(v.x, 150);
  EXPECT_EQ(v.y, 80);
  // Moving the last bend moves the tip end too: (300, 65) is right of the rectangle and within its
  // height, so it clamps to (200, 65).
  EXPECT_EQ(pt.SetVertex(2, POINT{300, 65}), 1);
  pt.GetVertex(&v, 3);
  EXPECT_EQ(v.x, 200);
  EXPECT_EQ(v.y, 65);
  pt.RemoveVertex(1);
  EXPECT_EQ(pt.GetVertexCount(), 3);
  const RECT rcEmpty = {0, 0, 0, 0};
  // An empty rectangle takes the tip end away and leaves the position and the one remaining bend.
  pt.SetTipRect(&rcEmpty);
  EXPECT_EQ(pt.GetVertexCount(), 2);
}

// The offset is added to the point's number for %n and to a number written after the percent sign,
// which is read with its full run of digits: "%12-%1" with offset 1 gives 13 and 2. A doubled
// percent sign gives one, an unknown letter or a trailing percent sign stays as it is, and offset
// -1 returns the text unfilled.
TEST(MapPtTest, TipTextFillsItsFields) {
  const struct {
    const char* pszTip;
    int nOffset;
    const char* pszExpected;
  } cases[] = {
      {"T-%n", 100, "T-107"}, {"%%%3", 10, "%13"}, {"ab%", 5, "ab%"}, {"%x%n", 0, "%x7"},
      {"T-%n", -1, "T-%n"},   {"plain", 3, "plain"}, {"%12-%1", 1, "13-2"},
  };
  CMapPt pt;
  pt.SetNumber(7);
  for (const auto& c : cases) {
    pt.SetCustomTip(c.pszTip);
    CString sText;
    EXPECT_STREQ(*pt.FormatTipText(&sText, c.nOffset), c.pszExpected) << c.pszTip;
  }
}

TEST(MapPtTest, KindValueSkipsPointsWithoutKind) {
  // Values are index plus 10, so a result shows which entry was picked; 0 can only mean that no
  // entry was.
  const int table[MAP_NUMBER_KIND_COUNT] = {10, 11, 12, 13, 14, 15, 16};
  CMapPt pt;
  EXPECT_EQ(pt.GetNumberKind(), -1);
  EXPECT_EQ(pt.GetKindValue(table), 0);
  // A kind outside the table must give 0 and not read past its end.
  pt.SetFreeNumberKind(99);
  EXPECT_EQ(pt.GetKindValue(table), 0);
  pt.SetFreeNumberKind(2);
  EXPECT_EQ(pt.GetKindValue(table), 12);

  IPad* pPad = GetICreateGraphicObj()->CreatePad();
  const POINT ptTest = {0, 0};
  pPad->SetTestPoint(&ptTest);
  pPad->SetExtInt(2);
  pt.SetOwner(pPad, ptTest);
  // The pad decides now and the free kind 2 no longer counts. The kind reads 0, yet extension
  // value 2 selects the last entry, table[6] = 16; extension value 0 selects table[0] = 10.
  EXPECT_EQ(pt.GetNumberKind(), 0);
  EXPECT_EQ(pt.GetKindValue(table), 16);
  pPad->SetExtInt(0);
  EXPECT_EQ(pt.GetKindValue(table), 10);
  pt.SetPosition(ptTest);
  pPad->Release();
}

TEST(MapPtTest, StyleBlockDefaultsAndCopy) {
  CMapPt pt;
  EXPECT_EQ(pt.GetSymbolSize(), 2000);
  EXPECT_EQ(pt.GetColor(), 0xFF00FFu);
  RECT rc;
  pt.GetSymbolRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 2000);
  pt.SetColor(RGB(1, 2, 3));
  pt.SetCustomTip("N%n");
  pt.SetIndex(4);
  // Clone hands out a new reference, which is released at the end of the test.
  auto* pClone = static_cast<IMapPt*>(pt.Clone());
  EXPECT_EQ(pClone->GetColor(), RGB(1, 2, 3));
  EXPECT_EQ(pClone->GetSymbolSize(), 2000);
  EXPECT_EQ(pClone->GetIndex(), 4);
  // Setting a position drops the point's own colour: it reads as the default again, not as RGB(1,
  // 2, 3).
  pt.SetPosition(POINT{1, 1});
  EXPECT_EQ(pt.GetColor(), 0xFF00FFu);
  pClone->Release();
}

TEST(MapPtTest, OldRecordsTakeTheirDefaults) {
  // Version 5: owner reference, position, tip, tip byte, first flag byte, number, no bends,
  // a style block with three values, a custom tip; no second flag, no target, no index.
  bktest::Bytes bytes;
  // After the three owner values come position (30, 40) and the tip rectangle 0, 0, 10, 10.
  bktest::Put(bytes, {0, -1, -1, 30, 40, 0, 0, 10, 10});
  bktest::PutBytes(bytes, {0, 0});
  bktest::Put(bytes, {12, 0});
  bktest::PutBytes(bytes, {1});
  bktest::Put(bytes, {900, 0x123, 2});
  bktest::PutText(bytes, {"X%n"});
  CMapPt pt;
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pt.Serialize(ar, nullptr, 5); }), 1);
  POINT pos;
  EXPECT_EQ(pt.GetPosition(&pos)->y, 40);
  EXPECT_EQ(pt.IsTipHorizontal(), 0);
  EXPECT_EQ(pt.GetFlag53(), 0);
  // Version 5 has no byte for this flag, so the 1 is the default. It is set to 0 before storing
  // below, so that the round trip can't pass on the default alone.
  EXPECT_EQ(pt.GetFlag54(), 1);
  EXPECT_EQ(pt.GetNumber(), 12);
  EXPECT_EQ(pt.GetSymbolSize(), 900);
  EXPECT_EQ(pt.GetFreeNumberKind(), -1);
  EXPECT_EQ(pt.GetTarget(), nullptr);
  EXPECT_EQ(pt.GetIndex(), -1);

  pt.SetFlag54(0);
  pt.InsertVertex(1, POINT{5, 6});
  pt.SetFreeNumberKind(3);
  const bktest::Bytes stored = bktest::Store([&](CArchive& ar) { return pt.Serialize(ar, nullptr, 9); });
  CMapPt loaded;
  ASSERT_EQ(bktest::Load(stored, [&](CArchive& ar) { return loaded.Serialize(ar, nullptr, 9); }), 1);
  EXPECT_EQ(loaded.GetFlag54(), 0);
  // Position, the inserted bend and the tip end, since the 10 by 10 tip rectangle isn't empty.
  EXPECT_EQ(loaded.GetVertexCount(), 3);
  EXPECT_EQ(loaded.GetFreeNumberKind(), 3);
  CString sTip;
  EXPECT_STREQ(*loaded.FormatTipText(&sTip, 0), "X12");

  // A version 9 head with three flag bytes and number 1, then a count of 0x7FFFFFFF bends with no
  // data behind it; the load must fail on that count.
  bktest::Bytes huge;
  bktest::Put(huge, {0, -1, -1, 0, 0, 0, 0, 0, 0});
  bktest::PutBytes(huge, {1, 1, 1});
  bktest::Put(huge, {1, 0x7FFFFFFF});
  EXPECT_NE(bktest::Load(huge, [&](CArchive& ar) { return loaded.Serialize(ar, nullptr, 9); }), 1);
}

TEST(MapPtTest, EditingTheCustomTipRefitsTheLabel) {
  CMapPt pt;
  pt.SetNumber(12);
  PROP_ROW row;
  row.nKind = PROP_KIND_TEXT;
  row.sValue = "  T%n  ";
  // The text is trimmed on the way in. The label has no rectangle yet, so the edit must not create
  // one.
  ASSERT_TRUE(pt.SetPropValue(1, 2, row));
  RECT rc;
  EXPECT_TRUE(::IsRectEmpty(pt.GetTipRect(&rc)));
  pt.GetPropRow(1, 2, &row);
  EXPECT_STREQ(row.sValue, "T%n");
  const RECT rcTip = {1000, 1000, 1200, 1100};
  pt.SetTipRect(&rcTip);
  // GetPropRow has written to the row, so its kind is set again before the row is reused.
  row.nKind = PROP_KIND_TEXT;
  row.sValue = "WIDE LABEL TEXT";
  ASSERT_TRUE(pt.SetPropValue(1, 2, row));
  pt.GetTipRect(&rc);
  // The refit keeps the centre, (1000 + 1200) / 2 = 1100 and (1000 + 1100) / 2 = 1050, and widens
  // the label to both sides. The tolerance of 1 allows for halving an odd size.
  EXPECT_NEAR((rc.left + rc.right) / 2, 1100, 1);
  EXPECT_NEAR((rc.top + rc.bottom) / 2, 1050, 1);
  EXPECT_GT(rc.right - rc.left, 200);
  row.nKind = PROP_KIND_INT;
  EXPECT_FALSE(pt.SetPropValue(1, 2, row));
  EXPECT_FALSE(pt.SetPropValue(0, 0, row));
}

// Angles are brought into one turn and then cut down, not rounded, to a quarter: 359 gives 270,
// and -450 + 720 gives 270.
TEST(MapPtRemarkTest, AngleIsAQuarterTurnInOneTurn) {
  const struct {
    int nIn, nOut;
  } cases[] = {{-90, 270}, {200, 180}, {359, 270}, {720, 0}, {-450, 270}};
  CMapPtRemark remark;
  for (const auto& c : cases) {
    remark.SetAngle(c.nIn);
    EXPECT_EQ(remark.GetAngle(), c.nOut) << c.nIn;
  }
}

TEST(MapPtRemarkTest, LayoutRowsFollowEntriesAndColumns) {
  IMapPt* pSource = FreePoint(0, 0);
  pSource->SetSymbolSize(1000);
  const struct {
    int nEntries, nColumns, nRows, nPerRow;
  } cases[] = {{5, 2, 3, 2}, {1, 4, 1, 1}, {4, 4, 1, 4}};
  for (const auto& c : cases) {
    CMapPtRemark remark;
    remark.Init(POINT{0, 0}, 2000, 100, 1, c.nColumns, 5000);
    for (int i = 0; i < c.nEntries; ++i) remark.AddEntry(pSource, i);
    RECT rc;
    remark.GetRect(&rc, nullptr);
    // Rows are entries divided by columns, rounded up: 5 in 2 columns make 3. Row pitch is 2000
    // but the last row adds just the symbol size, so the height is 2 * 2000 + 1000 = 5000.
    EXPECT_EQ(rc.bottom - rc.top, 2000 * (c.nRows - 1) + 1000) << c.nEntries << "/" << c.nColumns;
    // Columns that no entry reaches add no width: 1 entry in 4 columns is as wide as a single
    // column.
    const int nWidth = remark.GetTextWidth(nullptr) - 100 + (c.nPerRow - 1) * 5000;
    EXPECT_EQ(rc.right - rc.left, nWidth) << c.nEntries << "/" << c.nColumns;
  }
  pSource->Release();
}

TEST(MapPtRemarkTest, EntryTextsNameProbeTypesWithTheirSize) {
  CProbeDB db;
  PROBE_TYPE_ENTRY entry;
  entry.sName = "P75";
  // Sizes are in hundredths of a mil: 3937 is 39.37 mil, which is 1 mm.
  entry.nSize = 3937;
  db.SetProbeType(PROBE_KIND_SMD, 0, &entry);
  // The database is a local object reached through a shared pointer, so the pointer must be
  // cleared before the test returns.
  CModuleObjects::SetProbeDB(&db);
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  pProbe->Init(POINT{0, 0}, PROBE_KIND_SMD, 0);
  IMapPt* pWithProbe = GetICreateGraphicObj()->CreateMapPt();
  pWithProbe->SetTarget(pProbe, POINT{0, 0}, -1);
  IMapPt* pFree = FreePoint(0, 0);

  CMapPtRemark remark;
  remark.AddEntry(pWithProbe, 2);
  remark.AddEntry(pFree, 3);
  CString sText;
  EXPECT_STREQ(*remark.GetEntryText(&sText, 0), "P75(2)(1mm)");
  EXPECT_STREQ(*remark.GetEntryText(&sText, 1), "Untitle(3)");
  remark.SetUnit(2);
  EXPECT_STREQ(*remark.GetEntryText(&sText, 0), "P75(2)(39.37mil)");
  IMapPt* pSample = nullptr;
  int nCount = 0;
  remark.GetEntry(0, &pSample, &nCount);
  EXPECT_EQ(pSample->GetTarget(), pProbe);
  EXPECT_EQ(pSample->GetNumber(), 1);

  PROP_ROW row;
  row.nKind = PROP_KIND_INT;
  row.nValue = 0;
  EXPECT_FALSE(remark.SetPropValue(0, 4, row));
  // A negative value is accepted here but stored as 0, unlike the row above, which refuses 0
  // outright.
  row.nValue = -5;
  EXPECT_TRUE(remark.SetPropValue(0, 1, row));
  remark.GetPropRow(0, 1, &row);
  EXPECT_EQ(row.nValue, 0);

  // The entries go first, while the points, the probe and the database behind them still exist.
  remark.RemoveAllEntries();
  pWithProbe->Release();
  pFree->Release();
  pProbe->Release();
  CModuleObjects::SetProbeDB(nullptr);
}

// A point has room for two lines. Deleting a line takes it off both ends and undeleting puts it
// back, and either change must happen at both ends or at neither. The two spare lines fill up an
// end to force the failure.
TEST(MapLineTest, AFailedLinkChangeLeavesBothEndsAsTheyWere) {
  IMapPt* a = FreePoint(0, 0);
  IMapPt* b = FreePoint(10, 0);
  IMapPt* c = FreePoint(20, 0);
  CMapLine line;
  line.SetEnds(a, b);
  EXPECT_EQ(a->GetMapLine(TRUE), &line);
  ASSERT_TRUE(line.SetDeleted(TRUE));
  EXPECT_EQ(a->GetMapLine(TRUE), nullptr);
  // Deleting a deleted line succeeds and changes nothing.
  EXPECT_TRUE(line.SetDeleted(TRUE));

  // The second end is full: undeleting fails there and the first end gives its place back.
  CMapLine other1;
  CMapLine other2;
  b->AttachMapLine(&other1, TRUE);
  b->AttachMapLine(&other2, TRUE);
  EXPECT_FALSE(line.SetDeleted(FALSE));
  EXPECT_TRUE(line.IsDeleted());
  EXPECT_EQ(a->GetMapLine(TRUE), nullptr);
  EXPECT_EQ(a->GetMapLine(FALSE), nullptr);

  // The first end is full: the line stays deleted and the second end is not touched.
  b->AttachMapLine(&other2, FALSE);
  a->AttachMapLine(&other1, TRUE);
  a->AttachMapLine(&other2, TRUE);
  EXPECT_FALSE(line.SetDeleted(FALSE));
  // b holds other1 alone at this point, so its second place must still be empty.
  EXPECT_EQ(b->GetOtherMapLine(&other1), nullptr);
  a->AttachMapLine(&other1, FALSE);
  a->AttachMapLine(&other2, FALSE);
  ASSERT_TRUE(line.SetDeleted(FALSE));

  // The second end lost the line: deleting fails there and the first end keeps its link.
  b->AttachMapLine(&line, FALSE);
  EXPECT_FALSE(line.SetDeleted(TRUE));
  EXPECT_FALSE(line.IsDeleted());
  EXPECT_EQ(a->GetMapLine(TRUE), &line);
  // Puts back the link removed by hand; without it the final delete would fail again and leave a
  // linked to the line.
  b->AttachMapLine(&line, TRUE);
  b->AttachMapLine(&other1, FALSE);

  RECT rc;
  line.GetRect(&rc);
  EXPECT_EQ(rc.right, 10);
  EXPECT_EQ(line.GetOtherEnd(b), a);
  // Unlinks the line from its ends before the points are released.
  line.SetDeleted(TRUE);
  for (IMapPt* p : {a, b, c}) p->Release();
}

TEST(MapLineTest, ChainEndsPassFreePoints) {
  IMapPt* a = FreePoint(0, 0);
  IMapPt* bend = FreePoint(5, 0);
  IMapPt* z = FreePoint(10, 0);
  a->SetNumber(3);
  a->SetFreeNumberKind(2);
  z->SetNumber(4);
  CMapLine first;
  CMapLine second;
  first.SetEnds(a, bend);
  second.SetEnds(bend, z);
  IMapPt* pFirst = nullptr;
  IMapPt* pSecond = nullptr;
  // The walk goes on through the bend, which has neither number nor kind set here, and reports the
  // outer points a and z.
  EXPECT_EQ(first.GetChainEnds(&pFirst, &pSecond), 2);
  EXPECT_EQ(pFirst, a);
  EXPECT_EQ(pSecond, z);
  z->SetNumber(-1);
  // Asked from the other line, the ends keep their order. An end numbered -1 is reported as null
  // while the result stays 2, so the result doesn't count the ends found.
  EXPECT_EQ(second.GetChainEnds(&pFirst, &pSecond), 2);
  EXPECT_EQ(pFirst, a);
  EXPECT_EQ(pSecond, nullptr);
  first.SetDeleted(TRUE);
  second.SetDeleted(TRUE);
  for (IMapPt* p : {a, bend, z}) p->Release();
}
