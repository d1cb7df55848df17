// Pads, lines and arcs: flags, the pad's ICT data, bounding rectangles, area tests, angles,
// copies and property rows.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IMath.h>

#include <gtest/gtest.h>

#include <cmath>

#include "FakeGraphicData.h"
#include "SameRect.h"

using bktest::SameRect;

namespace {

// Releases a factory object at the end of a test.
template <class T>
struct Owned {
  T* p;
  // Takes over the reference the create call returned, without adding one.
  explicit Owned(T* pObject) : p(pObject) {}
  ~Owned() {
    // Runs on early exits too, so a failed ASSERT still releases the object. A null pointer from
    // the factory is skipped.
    if (p != nullptr) p->Release();
  }
  T* operator->() const { return p; }
  // A copy would release the same single reference a second time.
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
};

TEST(FeatureTest, FlagWordAnswers) {
  Owned<IPad> pad(GetICreateGraphicObj()->CreatePad());
  // The setters answer the whole flag word, while the queries answer only their own bit. Selected
  // is 2 and deleted is 1, so setting both gives 3 and clearing deleted leaves 2. IsSelected thus
  // answers 2, which must not be compared with TRUE.
  EXPECT_EQ(pad->SetSelected(TRUE), 2);
  EXPECT_EQ(pad->IsSelected(), 2);
  EXPECT_EQ(pad->SetDeleted(TRUE), 3);
  EXPECT_EQ(pad->IsDeleted(), 1);
  EXPECT_EQ(pad->SetDeleted(FALSE), 2);
}

TEST(FeatureTest, PadExtensionMovesWithTheCentre) {
  Owned<IPad> pad(GetICreateGraphicObj()->CreatePad());
  pad->SetExtInt(3);  // no extension yet: lost
  EXPECT_EQ(pad->GetExtInt(), 0);
  pad->SetCenter(POINT{100, 100});
  const POINT ptTest = {110, 90};
  // Setting a test point creates the extension, so the integer set next is kept, unlike the one
  // above.
  pad->SetTestPoint(&ptTest);
  pad->SetExtInt(3);
  // The test point keeps its offset from the centre. It was set at (110, 90) for a centre of (100,
  // 100), an offset of (10, -10), so the new centre (200, 300) puts it at (210, 290).
  pad->SetCenter(POINT{200, 300});
  POINT pt;
  ASSERT_TRUE(pad->GetTestPoint(&pt));
  EXPECT_EQ(pt.x, 210);
  EXPECT_EQ(pt.y, 290);
  EXPECT_EQ(pad->GetExtInt(), 3);

  const POINT ptHole = {200, 300};
  pad->SetHole(&ptHole, 50, 60);
  // Null output pointers are accepted, which makes the call a plain question whether a hole
  // exists.
  EXPECT_TRUE(pad->GetHole(nullptr, nullptr, nullptr));
  // One zero dimension is enough to remove the hole, even though the other is 60.
  pad->SetHole(&ptHole, 0, 60);
  EXPECT_FALSE(pad->GetHole(nullptr, nullptr, nullptr));
  EXPECT_TRUE(pad->GetTestPoint(nullptr));  // the extension stays
}

TEST(FeatureTest, UntestReasonKeepsTheOtherBits) {
  Owned<IPad> pad(GetICreateGraphicObj()->CreatePad());
  pad->SetMask(TRUE);
  // The reason and its sub-reason share a word with the mask flag: sub-reason 3 fills the top four
  // bits, reason 5 the next four, and the 1 at the bottom is the mask bit set before. Writing the
  // reason must leave that bit alone.
  EXPECT_EQ(pad->SetUntestReason(5, 3), static_cast<int>(0x35000001));
  char sub = 0;
  EXPECT_EQ(pad->GetUntestReason(&sub), 5);
  EXPECT_EQ(sub, 3);
  EXPECT_TRUE(pad->IsMask());
}

TEST(FeatureTest, CloneOwnsCopiesOfThePadExtension) {
  Owned<IPad> pad(GetICreateGraphicObj()->CreatePad());
  const POINT ptTest = {1, 2};
  const RECT rcAccess = {0, 0, 5, 5};
  const POINT ptHole = {3, 3};
  pad->SetTestPoint(&ptTest);
  pad->SetExtInt(2);
  pad->SetAccessRect(&rcAccess);
  pad->SetHole(&ptHole, 10, 10);
  int nUser = 0;
  // The user pointer is the one extension value the clone does not take over; it reads back as
  // null there, while the integer and the item data are copied.
  pad->SetExtPtr(&nUser);
  pad->SetItemData(7);
  Owned<IPad> clone(static_cast<IPad*>(pad->Clone()));
  ASSERT_NE(clone.p, nullptr);
  EXPECT_EQ(clone->GetItemData(), 7);
  EXPECT_EQ(clone->GetExtInt(), 2);
  EXPECT_EQ(clone->GetExtPtr(), nullptr);
  RECT rc;
  EXPECT_TRUE(clone->GetAccessRect(&rc));
  // Changing the clone's hole to 20 must leave the original at 10, which fails if both pads share
  // one extension.
  clone->SetHole(&ptHole, 20, 20);
  int cx = 0;
  pad->GetHole(nullptr, &cx, nullptr);
  EXPECT_EQ(cx, 10);
}

TEST(FeatureTest, BoundingRectangles) {
  Owned<IDCodeManager> table(GetICreateGraphicObj()->CreateDCodeManager());
  // The second argument asks for a code and the return value tells which one was given; the
  // rectangles below rely on getting 10 and 11.
  const int nRound = table->AddCircle(100, 10, 0);
  const int nThin = table->AddRect(1, 1, 0.0f, 11, 0);
  ASSERT_EQ(nRound, 10);
  ASSERT_EQ(nThin, 11);

  Owned<IPad> pad(GetICreateGraphicObj()->CreatePad());
  pad->SetCenterAndDCode(POINT{1000, 2000}, nRound);
  RECT rc;
  // Without a table the size is unknown, and the rectangle reaches one unit to each side of the
  // centre. With the table, the circle of 100 adds 50 to each side.
  EXPECT_TRUE(SameRect(*pad->GetRectByDCode(&rc, nullptr), RECT{999, 1999, 1001, 2001}));
  EXPECT_TRUE(SameRect(*pad->GetRectByDCode(&rc, table.p), RECT{950, 1950, 1050, 2050}));

  Owned<ILine> line(GetICreateGraphicObj()->CreateLine());
  // The ends are given in descending order on purpose: the rectangle must still come out with left
  // below right and top below bottom. The 1 by 1 aperture widens it by one unit on each side.
  line->Set(POINT{10, 50}, POINT{0, 0}, nThin);
  EXPECT_TRUE(SameRect(*line->GetRectByDCode(&rc, table.p), RECT{-1, -1, 11, 51}));
  line->SetDCode(nRound);
  EXPECT_TRUE(SameRect(*line->GetRectByDCode(&rc, table.p), RECT{-50, -50, 60, 100}));

  Owned<IArc> arc(GetICreateGraphicObj()->CreateArc());
  // The sweep runs from 350 through 0 to 10 degrees. The two end points alone reach only about x =
  // 98, so the right edge of 150 needs the extreme at 0 degrees: radius 100 plus half the circle
  // of 100.
  arc->Set(POINT{0, 0}, 100, 350.0f, 20.0f, nRound);
  arc->GetRectByDCode(&rc, table.p);
  EXPECT_EQ(rc.right, 150);  // 0 degrees lies on the arc
  EXPECT_FALSE(arc->IsAngleOnArc(90.0f));
}

// The bounding rectangle holds the whole drawn arc whatever turn its start is written in: a start
// of -90 or 630 is the same arc as one of 270.
TEST(FeatureTest, ArcRectHoldsTheArcForStartsOutsideOneTurn) {
  // The first four cases are one arc, since -90, 630 and -450 equal 270 modulo 360. The three with
  // a sweep of -180 draw the same half circle backwards. The last two cross 0 degrees, one of them
  // with more than a full turn.
  const struct {
    float fStart;
    float fSweep;
  } kCases[] = {{270.0f, 180.0f}, {-90.0f, 180.0f}, {630.0f, 180.0f}, {-450.0f, 180.0f}, {90.0f, -180.0f},
                {-270.0f, -180.0f}, {450.0f, -180.0f}, {-400.0f, 90.0f}, {-30.0f, 400.0f}};
  for (const auto& c : kCases) {
    Owned<IArc> arc(GetICreateGraphicObj()->CreateArc());
    arc->Set(POINT{0, 0}, 1000, c.fStart, c.fSweep, 0);
    RECT rc;
    arc->GetRectByDCode(&rc, nullptr);
    // Every point drawn along the arc lies inside.
    for (int i = 0; i <= 360; ++i) {
      // The sweep is cut into 360 equal steps and both ends are included, so a negative sweep
      // walks backwards without special handling.
      const double a = (c.fStart + c.fSweep * i / 360.0) * IMath::DEG_TO_RAD;
      const LONG x = static_cast<LONG>(std::lround(1000 * std::cos(a)));
      const LONG y = static_cast<LONG>(std::lround(1000 * std::sin(a)));
      // One unit of slack absorbs the rounding of the coordinates.
      ASSERT_TRUE(x >= rc.left - 1 && x <= rc.right + 1 && y >= rc.top - 1 && y <= rc.bottom + 1)
          << "start " << c.fStart << " sweep " << c.fSweep << " step " << i;
    }
  }
}

TEST(FeatureTest, PadRectIgnoresTheAperturesOfANonGraphicOwner) {
  Owned<IPad> pad(GetICreateGraphicObj()->CreatePad());
  pad->SetCenter(POINT{5, 5});
  RECT rc;
  // The owner passed here is null, so there is no aperture to read and the rectangle is the centre
  // plus and minus one unit: 5 gives 4 to 6.
  EXPECT_TRUE(SameRect(*pad->GetRect(&rc, nullptr), RECT{4, 4, 6, 6}));
}

TEST(FeatureTest, ArcAngles) {
  Owned<IArc> arc(GetICreateGraphicObj()->CreateArc());
  arc->SetStartAngle(10.0f);
  arc->SetSweepAngle(-30.0f);
  float fStart = 0;
  float fSweep = 0;
  // A negative sweep is reported as the same arc in positive direction: 10 degrees with -30 runs
  // down to -20, which becomes a start of 340 and a sweep of 30. Angle 0 lies within it.
  arc->GetAngles(&fStart, &fSweep);
  EXPECT_FLOAT_EQ(fStart, 340.0f);
  EXPECT_FLOAT_EQ(fSweep, 30.0f);
  EXPECT_TRUE(arc->IsAngleOnArc(0.0f));

  const POINT c = {0, 0};
  const POINT p = {100, 0};
  // Equal start and end points mean a full circle, not an empty arc. The flag decides only the
  // sign: FALSE gives 360 and TRUE gives -360.
  arc->SetFromPoints(&c, &p, &p, FALSE, 10);
  EXPECT_FLOAT_EQ(arc->GetSweepAngle(), 360.0f);
  EXPECT_EQ(arc->GetRadius(), 100);
  arc->SetFromPoints(&c, &p, &p, TRUE, 10);
  EXPECT_FLOAT_EQ(arc->GetSweepAngle(), -360.0f);
  const POINT q = {0, 100};
  arc->SetFromPoints(&c, &p, &q, FALSE, 10);
  EXPECT_FLOAT_EQ(arc->GetSweepAngle(), 90.0f);
  POINT pt;
  arc->GetEndPoint(&pt);
  EXPECT_EQ(pt.x, 0);
  EXPECT_EQ(pt.y, 100);

  // Centre and start at the two ends of the range: their difference leaves 32 bits.
  const POINT far = {-2000000000, 0};
  // The x distance from the centre is 4,000,000,000, above the 32-bit limit of 2,147,483,647. If
  // it wrapped, it would turn negative and the start angle would no longer be 0.
  const POINT start = {2000000000, 0};
  const POINT top = {-2000000000, 2000000000};
  arc->SetFromPoints(&far, &start, &top, FALSE, 10);
  EXPECT_FLOAT_EQ(arc->GetStartAngle(), 0.0f);
  EXPECT_FLOAT_EQ(arc->GetSweepAngle(), 90.0f);
}

TEST(FeatureTest, AreaTestsAnyAndAll) {
  Owned<ILine> line(GetICreateGraphicObj()->CreateLine());
  line->Set(POINT{0, 0}, POINT{50, 50}, -1);
  const RECT rcArea = {40, 40, 60, 60};
  // FALSE asks whether any part is inside, TRUE whether all of it is. The end (50, 50) lies in the
  // area and the end (0, 0) does not, so the two answers differ.
  EXPECT_TRUE(line->IsInRect(&rcArea, FALSE));
  EXPECT_FALSE(line->IsInRect(&rcArea, TRUE));
  const RECT rcEdge = {0, 0, 50, 50};  // right and bottom edges are outside
  EXPECT_FALSE(line->IsInRect(&rcEdge, TRUE));
  const POINT square[] = {{-1, -1}, {51, -1}, {51, 51}, {-1, 51}};
  EXPECT_TRUE(line->IsInPolygon(square, 4, TRUE));
}

// The pads, lines and arcs are locals of the test bodies, so they are released before TearDown
// lets go of the layer and root they were given as context.
class FeatureRowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pRoot = new CFakeGraphicData;
    // Twelve nets make 0 to 11 valid numbers, although only net 3 has a name.
    m_pRoot->SetNetCount(12);
    m_pRoot->SetNetName(3, "gnd");
    m_pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    m_pLayer->GetDCodeManager()->AddCircle(100, 10, 0);
  }
  void TearDown() override {
    m_pLayer->Release();
    m_pRoot->Release();
  }
  static PROP_ROW TextRow(const char* pszText) {
    PROP_ROW row;
    row.nKind = PROP_KIND_TEXT;
    row.sValue = pszText;
    return row;
  }

  CFakeGraphicData* m_pRoot = nullptr;
  IPhysicLayer* m_pLayer = nullptr;
};

TEST_F(FeatureRowsTest, NetRowTakesKnownNamesAndNumbersBelowTheCount) {
  Owned<IPad> pad(GetICreateGraphicObj()->CreatePad());
  pad->SetPropContext(m_pLayer, m_pRoot);
  // The order matters because one pad is used throughout: "GND" sets net 3, and the refused texts
  // after it must leave that 3 in place. A net of -1 in the table means the net is not checked.
  // "12" equals the count and is therefore refused.
  const struct {
    const char* pszText;
    BOOL bTaken;
    int nNet;
  } cases[] = {{"12", FALSE, -1}, {"11", TRUE, 11}, {"GND", TRUE, 3}, {"-1", FALSE, 3}, {"x", FALSE, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(pad->SetPropValue(1, 0, TextRow(c.pszText)), c.bTaken) << c.pszText;
    if (c.nNet != -1) {
      EXPECT_EQ(pad->GetNet(), c.nNet) << c.pszText;
    }
  }
  PROP_ROW row;
  pad->GetPropRow(1, 0, &row);
  // The row shows name and number together, with the name as the root stores it: "gnd" was set,
  // "GND" comes back.
  EXPECT_STREQ(row.sValue, "GND(3)");
  EXPECT_STREQ(row.sKey, "Net No.");

  Owned<IArc> arc(GetICreateGraphicObj()->CreateArc());
  arc->SetPropContext(m_pLayer, m_pRoot);
  // The same group and row refuse on an arc a text that the pad accepted.
  EXPECT_FALSE(arc->SetPropValue(1, 0, TextRow("11")));
}

TEST_F(FeatureRowsTest, DCodeRowsReadTheContextLayersTable) {
  Owned<ILine> line(GetICreateGraphicObj()->CreateLine());
  line->SetDCode(10);
  line->SetPropContext(m_pLayer, m_pRoot);
  PROP_GROUP group;
  line->GetPropGroupInfo(0, &group);
  EXPECT_EQ(group.nRowCount, 4);
  EXPECT_STREQ(group.sCaption, "D-code");
  PROP_ROW width;
  line->GetPropRow(0, 2, &width);
  EXPECT_EQ(width.nValue, 100);
  EXPECT_EQ(width.nFlags, 9u);
  // Only the layer is taken away. The code 10 is still set on the line, but without the layer's
  // table its width cannot be looked up and the row shows 0.
  line->SetPropContext(nullptr, m_pRoot);
  PROP_ROW none;
  line->GetPropRow(0, 2, &none);
  EXPECT_EQ(none.nValue, 0);
}

TEST_F(FeatureRowsTest, PadHoleSizeRowMakesARoundHoleAtTheCentre) {
  Owned<IPad> pad(GetICreateGraphicObj()->CreatePad());
  pad->SetCenter(POINT{7, 8});
  pad->SetPropContext(m_pLayer, m_pRoot);
  PROP_ROW row;
  row.nKind = PROP_KIND_INT;
  row.nValue = 40;
  // The pad has no hole yet, so writing a single size creates one, using 40 for both dimensions
  // and the pad's centre (7, 8) as its position.
  EXPECT_TRUE(pad->SetPropValue(3, 2, row));
  POINT pt;
  int cx = 0;
  int cy = 0;
  ASSERT_TRUE(pad->GetHole(&pt, &cx, &cy));
  EXPECT_EQ(cx, 40);
  EXPECT_EQ(cy, 40);
  EXPECT_EQ(pt.x, 7);
  // A negative size is refused.
  row.nValue = -1;
  EXPECT_FALSE(pad->SetPropValue(3, 1, row));
  PROP_ROW mask;
  mask.nKind = PROP_KIND_BOOL;
  mask.bValue = TRUE;
  EXPECT_FALSE(pad->SetPropValue(3, 0, mask));
  PROP_ROW reason;
  pad->SetUntestReason(4, 0);
  // The row turns the stored reason number into readable text; 4 reads as the message below.
  pad->GetPropRow(3, 5, &reason);
  EXPECT_STREQ(reason.sValue, "No appropriate probe");
}

}  // namespace
