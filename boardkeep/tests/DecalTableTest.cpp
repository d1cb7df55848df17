// Tests of the decal table: names, removal with stable indexes, outline building, pad
// comparison and the table record with its older versions.
#include "model/ict/DecalTable.h"

#include "ArchiveHelpers.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <gtest/gtest.h>

namespace {

// Exercises a decal table through its index-based calls: entries are added by name, given layers
// as shapes, and an outline is built from those. LayerHolder supplies the layers. It takes one
// from the factory, gives it a single logic layer for Line and Pad to fill, and releases it when
// the scope ends. The record tests store a table to bytes and load them into a second one, or load
// bytes put together by hand. A load result of 1 means accepted and 0 refused.
struct LayerHolder {
  LayerHolder() : pLayer(GetICreateGraphicObj()->CreatePhysicLayer()) { pLayer->AddLogicLayer(); }
  ~LayerHolder() { pLayer->Release(); }
  void Line(LONG x1, LONG y1, LONG x2, LONG y2) {
    pLayer->GetLogicLayer(0)->AddLine()->Set(POINT{x1, y1}, POINT{x2, y2}, -1);
  }
  IPad* Pad(LONG x, LONG y, LONG nDiameter = 1000) {
    // The pad uses the code that AddCircle returns, so no test has to know which number the
    // aperture got.
    const int nDCode = pLayer->GetDCodeManager()->AddCircle(nDiameter, -1, 0);
    IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(POINT{x, y}, nDCode);
    return pPad;
  }
  IPhysicLayer* pLayer;
};

// An entry without a surface counts as 0 points, so a missing outline fails the comparison instead
// of being read through null.
int OutlineCount(CDecalTable& table, int i) {
  ISurface* pSurface = table.GetDecalSurface(i);
  return pSurface == nullptr ? 0 : pSurface->GetPointCount();
}

}  // namespace

TEST(DecalTableTest, NamesAreNormalisedAndFoundExactly) {
  CDecalTable table;
  // Outer blanks are dropped and letters raised, so "  so8 " is stored as "SO8".
  EXPECT_EQ(table.AddDecal("  so8 "), 0);
  CString sName;
  ASSERT_TRUE(table.GetDecalName(0, &sName));
  EXPECT_STREQ(sName, "SO8");
  EXPECT_EQ(table.FindDecal("so8"), 0);
  // A blank inside the name is kept, which makes this a different name.
  EXPECT_EQ(table.FindDecal("S O8"), -1);
  // A name already present is accepted again and gets an index of its own.
  EXPECT_EQ(table.AddDecal("SO8"), 1);
}

TEST(DecalTableTest, RemovedEntryKeepsIndexesAndBadIndexesAreIgnored) {
  CDecalTable table;
  table.AddDecal("A");
  table.AddDecal("B");
  // With two entries the valid indexes are 0 and 1, so -1 and 2 lie just outside either end.
  table.RemoveDecal(-1);
  table.RemoveDecal(2);
  EXPECT_EQ(table.GetDecalCount(), 2);
  table.RemoveDecal(0);
  CString sName;
  // The removed entry leaves an empty slot that still counts, which is why "B" stays at index 1.
  EXPECT_EQ(table.GetDecalCount(), 2);
  EXPECT_FALSE(table.GetDecalName(0, &sName));
  EXPECT_EQ(table.FindDecal("A"), -1);
  EXPECT_EQ(table.FindDecal("B"), 1);
  POINT pt;
  EXPECT_EQ(table.GetDecalPos(&pt, 0)->x, static_cast<LONG>(0x80000001));

  // The empty slot has to go into the record too, or "B" would load at index 0.
  const bktest::Bytes bytes = bktest::Store([&](CArchive& ar) { return table.Serialize(ar); });
  CDecalTable loaded;
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return loaded.Serialize(ar); }), 1);
  EXPECT_EQ(loaded.GetDecalCount(), 2);
  EXPECT_FALSE(loaded.GetDecalName(0, &sName));
  EXPECT_EQ(loaded.FindDecal("B"), 1);
}

TEST(DecalTableTest, OutlineFromClosedLineChainElseLayerCorners) {
  CDecalTable table;
  table.AddDecal("Q");
  LayerHolder first;
  first.Line(0, 0, 100, 0);
  first.Line(100, 0, 100, 100);
  first.Line(100, 100, 0, 100);
  first.Line(0, 100, 0, 0);
  LayerHolder third;
  third.Pad(0, 0);
  DECAL_SHAPES shapes;
  shapes.pLayers[0] = first.pLayer;
  shapes.pLayers[2] = third.pLayer;
  table.SetDecalShapes(0, &shapes);
  table.BuildDecalSurface(0, FALSE);
  EXPECT_EQ(OutlineCount(table, 0), 4);
  // The third layer alone gives the corners of its pads' extent with apertures.
  table.BuildDecalSurface(0, TRUE);
  ASSERT_EQ(OutlineCount(table, 0), 4);
  // A round pad of diameter 1000 centred on 0 reaches from -500 to 500.
  EXPECT_EQ(table.GetDecalSurface(0)->GetPoints()[0].x, -500);

  LayerHolder broken;
  broken.Line(0, 0, 100, 0);
  broken.Line(100, 100, 100, 0);  // drawn the other way round
  // No line leads from (0, 100) back to (0, 0), so the chain stays open and the corners must be
  // used.
  broken.Line(100, 100, 0, 100);
  shapes.pLayers[0] = broken.pLayer;
  table.SetDecalShapes(0, &shapes);
  table.BuildDecalSurface(0, FALSE);
  ASSERT_EQ(OutlineCount(table, 0), 4);
  // A count of 4 would also fit a closed chain, so the coordinates are checked as well.
  const POINT* pPoints = table.GetDecalSurface(0)->GetPoints();
  // Corners (left, top), (right, top), (right, bottom), (left, bottom) of the layer's extent.
  EXPECT_EQ(pPoints[0].y, pPoints[1].y);
  EXPECT_EQ(pPoints[1].x, pPoints[2].x);
  EXPECT_GE(pPoints[2].y, 100);
}

TEST(DecalTableTest, PadComparisonIgnoresOrderWithin100Units) {
  CDecalTable table;
  struct Case {
    LONG nShift;
    BOOL bSame;
  } cases[] = {{0, TRUE}, {100, TRUE}, {101, FALSE}};
  for (const Case& c : cases) {
    // Emptying the table restarts the indexes, so each round finds its decals at 0 and 1.
    table.RemoveAll();
    LayerHolder a;
    a.Pad(0, 0);
    a.Pad(5000, 0);
    LayerHolder b;
    b.Pad(5000 + c.nShift, 0);
    b.Pad(0, 0);
    table.AddDecal("A");
    table.AddDecal("B");
    table.SetDecalShape3(0, a.pLayer);
    table.SetDecalShape3(1, b.pLayer);
    EXPECT_EQ(table.GetDecalPadCount(1), 2);
    EXPECT_EQ(table.CompareDecalPads(0, 1), c.bSame) << c.nShift;
  }
  table.AddDecal("none");
  EXPECT_FALSE(table.CompareDecalPads(0, 2));
}

TEST(DecalTableTest, OlderVersionsAndNewerVersionRefused) {
  // Version 0: count 1, name "AB" (length byte), no triple, no surface.
  bktest::Bytes v0;
  bktest::Put(v0, {0, 1});
  for (BYTE b : {BYTE(2), BYTE('a'), BYTE('b'), BYTE(0), BYTE(0)}) v0.push_back(b);
  CDecalTable table;
  ASSERT_EQ(bktest::Load(v0, [&](CArchive& ar) { return table.Serialize(ar); }), 1);
  CString sName;
  ASSERT_TRUE(table.GetDecalName(0, &sName));
  // The record holds lower-case letters, so loading normalises names as AddDecal does.
  EXPECT_STREQ(sName, "AB");
  EXPECT_EQ(table.GetDecalValue(0), 0);
  POINT pt;
  EXPECT_EQ(table.GetDecalPos(&pt, 0)->y, static_cast<LONG>(0x80000001));

  bktest::Bytes v4;
  // With a count of 0 there are no entries to fail on, which leaves the version as the reason for
  // the refusal.
  bktest::Put(v4, {4, 0});
  EXPECT_EQ(bktest::Load(v4, [&](CArchive& ar) { return table.Serialize(ar); }), 0);
  bktest::Bytes huge;
  // The record announces 0x7FFFFFFF entries and ends there.
  bktest::Put(huge, {3, 0x7FFFFFFF});
  EXPECT_EQ(bktest::Load(huge, [&](CArchive& ar) { return table.Serialize(ar); }), 0);
}

TEST(DecalTableTest, RecordKeepsShapesSurfaceValueAndPosition) {
  CDecalTable table;
  table.AddDecal("X");
  LayerHolder third;
  third.Pad(10, 20);
  table.SetDecalShape3(0, third.pLayer);
  table.BuildDecalSurface(0, TRUE);
  table.SetDecalValue(0, 7);
  table.SetDecalPos(0, POINT{3, 4});
  const bktest::Bytes bytes = bktest::Store([&](CArchive& ar) { return table.Serialize(ar); });
  CDecalTable loaded;
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return loaded.Serialize(ar); }), 1);
  EXPECT_EQ(loaded.GetDecalValue(0), 7);
  POINT pt;
  EXPECT_EQ(loaded.GetDecalPos(&pt, 0)->y, 4);
  EXPECT_EQ(loaded.GetDecalPadCount(0), 1);
  // The loaded table never builds a surface, so these four points come from the record.
  EXPECT_EQ(OutlineCount(loaded, 0), 4);
  EXPECT_TRUE(loaded.CompareDecalPads(0, 0));
}
