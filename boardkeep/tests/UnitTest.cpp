// Tests of step units: point, rectangle and arc transforms, applied operations, the mirror
// row and the unit records.
#include "ArchiveHelpers.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>

namespace {

// Owns the reference from CreateUnit, so the unit is released even when an ASSERT leaves the test
// early.
struct UnitHolder {
  UnitHolder() : pUnit(GetICreateGraphicObj()->CreateUnit()) {}
  ~UnitHolder() { pUnit->Release(); }
  IUnit* pUnit;
};

}  // namespace

TEST(UnitTest, TurnedUnitCarriesPointsAndBack) {
  UnitHolder unit;
  const int ops[] = {0};
  unit.pUnit->Apply(POINT{1000, 0}, ops, 1, POINT{0, 0});
  EXPECT_EQ(unit.pUnit->GetAngle(), 90);
  EXPECT_FALSE(unit.pUnit->GetMirrorX());
  POINT pt = {10, 0};
  unit.pUnit->TransformPoint(&pt);
  // Operation 0 turns (x, y) to (-y, x), then the offset is added: (10, 0) becomes (0, 10) and
  // lands on (1000, 10).
  EXPECT_EQ(pt.x, 1000);
  EXPECT_EQ(pt.y, 10);
  unit.pUnit->InverseTransformPoint(&pt);
  EXPECT_EQ(pt.x, 10);
  EXPECT_EQ(pt.y, 0);
  RECT rc = {0, 0, 10, 20};
  unit.pUnit->TransformRect(&rc);
  // y 0 to 20 becomes x 0 to -20 and then 1000 to 980, so left and right have to be put in order
  // after the turn.
  EXPECT_EQ(rc.left, 980);
  EXPECT_EQ(rc.right, 1000);
  EXPECT_EQ(rc.bottom, 10);
}

TEST(UnitTest, TwoQuarterTurnsShowAsBothMirrors) {
  UnitHolder unit;
  const int ops[] = {0, 0};
  unit.pUnit->Apply(POINT{0, 0}, ops, 2, POINT{0, 0});
  EXPECT_EQ(unit.pUnit->GetAngle(), 0);
  EXPECT_TRUE(unit.pUnit->GetMirrorX());
  EXPECT_TRUE(unit.pUnit->GetMirrorY());
  // Two mirrors cancel each other's change of handedness, so together they are a plain half turn.
  EXPECT_FALSE(unit.pUnit->IsMirrored());
  // Operation 2 switches the Y mirror and 1 the X mirror, each on top of the state before: both, X
  // only, none, Y only.
  const int mirrorY[] = {2, 1};
  unit.pUnit->Apply(POINT{0, 0}, mirrorY, 1, POINT{0, 0});
  PROP_ROW row;
  unit.pUnit->GetPropRow(0, 1, &row);
  EXPECT_STREQ(row.sValue, "[X]");
  unit.pUnit->Apply(POINT{0, 0}, mirrorY + 1, 1, POINT{0, 0});
  unit.pUnit->Apply(POINT{0, 0}, mirrorY, 1, POINT{0, 0});
  unit.pUnit->GetPropRow(0, 1, &row);
  EXPECT_STREQ(row.sValue, "[Y]");
}

TEST(UnitTest, ArcAnglesLeaveWithPositiveSweep) {
  UnitHolder unit;
  const int ops[] = {1};
  unit.pUnit->Apply(POINT{0, 0}, ops, 1, POINT{0, 0});
  float fStart = 30.0f;
  float fSweep = 90.0f;
  unit.pUnit->TransformAngle(&fStart, &fSweep);
  // The X mirror takes an angle a to 180 - a, so the arc from 30 to 120 now runs from 150 back to
  // 60. It is given from its lower end to keep the sweep positive: 60 and +90.
  EXPECT_FLOAT_EQ(fStart, 60.0f);
  EXPECT_FLOAT_EQ(fSweep, 90.0f);
}

TEST(UnitTest, RecordRoundTripAndNewerVersionRefused) {
  UnitHolder unit;
  ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
  const POINT points[] = {{0, 0}, {100, 0}, {100, 50}};
  pOutline->SetOutline(points, 3, 0);
  unit.pUnit->InitUnit(pOutline, 4);
  // The unit needs the outline again when it is stored, so it must not depend on this caller's
  // reference.
  pOutline->Release();
  const int ops[] = {0};
  unit.pUnit->Apply(POINT{7, 8}, ops, 1, POINT{0, 0});
  unit.pUnit->SetStartNail(300);
  unit.pUnit->SetShowRegion(0);
  const bktest::Bytes bytes = bktest::Store([&](CArchive& ar) { return unit.pUnit->Serialize(ar); });
  UnitHolder loaded;
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return loaded.pUnit->Serialize(ar); }), 1);
  EXPECT_EQ(loaded.pUnit->GetId(), 4);
  EXPECT_EQ(loaded.pUnit->GetAngle(), 90);
  POINT pt;
  EXPECT_EQ(loaded.pUnit->GetOffset(&pt)->y, 8);
  EXPECT_EQ(loaded.pUnit->GetStartNail(), 300);
  EXPECT_EQ(loaded.pUnit->GetShowRegion(), 0);
  EXPECT_EQ(loaded.pUnit->GetOutline()->GetPointCount(), 3);
  bktest::Bytes newer;
  bktest::Put(newer, {1, 2});
  EXPECT_EQ(bktest::Load(newer, [&](CArchive& ar) { return loaded.pUnit->Serialize(ar); }), 0);
}
