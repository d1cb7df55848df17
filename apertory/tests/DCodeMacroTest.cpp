// Aperture macros: decomposition of shapes into primitives, the RS-274-X text, point test,
// outline, scaling and structural comparison.
#include <common/BoardUnits.h>
#include <gtest/gtest.h>

#include "RecordingSink.h"
#include "dcode/DCode.h"
#include "macro/DCodeMacro.h"
#include "macro/MacroArc.h"
#include "macro/MacroLine.h"

namespace {
const POINT kCentre{0, 0};

// Keeps the order in which the primitives were added, so comparing the result checks order as well
// as kind.
std::vector<int> Types(const CDCodeMacro& m) {
  std::vector<int> types;
  for (int i = 0; i < m.GetPrimitiveCount(); ++i) types.push_back(m.GetPrimitive(i)->GetType());
  return types;
}
}  // namespace

TEST(DCodeMacroTest, TwoCirclesAreWrittenAsFiveLines) {
  CDCodeMacro m("Two");
  m.AddCircle(&kCentre, 1000, 1);
  const POINT right{1000, 0};
  m.AddCircle(&right, 500, 1);
  CString s;
  // Sizes are divided by UNITS_PER_INCH: 1000 becomes 0.010000. The 15 ends up in the closing ADD
  // line that ties the number to the macro.
  m.WriteRs274x(15, 0, UNITS_PER_INCH, &s);
  EXPECT_STREQ(s, "%AMTwo*\n"
                  "1, 1, 0.010000, 0.000000, 0.000000*\n"
                  "1, 1, 0.005000, 0.010000, 0.000000*\n"
                  "%\n"
                  "%ADD15Two*%\n");

  CDCodeMacro empty("Empty");
  // The old text shows that a macro without primitives clears the output instead of leaving it
  // untouched.
  s = "stale";
  empty.WriteRs274x(16, 0, UNITS_PER_INCH, &s);
  EXPECT_TRUE(s.IsEmpty());
}

TEST(DCodeMacroTest, ShapesDecomposeIntoPrimitives) {
  CDCodeMacro m("M");
  // The result is the index of the last primitive added, not a count: four corner circles and two
  // outlines end at 5.
  EXPECT_EQ(m.AddRoundRect(&kCentre, 1000, 600, 200, 30, 1), 5);
  EXPECT_EQ(Types(m), (std::vector<int>{MACRO_CIRCLE, MACRO_CIRCLE, MACRO_CIRCLE, MACRO_CIRCLE,
                                        MACRO_OUTLINE, MACRO_OUTLINE}));
  CDCodeMacro oblong("O");
  // The line is as wide as the shorter side, and its round ends add half of that, so it stops at
  // 1000 / 2 - 400 / 2 = 300 from the centre.
  EXPECT_EQ(oblong.AddOblong(&kCentre, 400, 1000, 0, 1), 0);
  ASSERT_EQ(Types(oblong), std::vector<int>{MACRO_LINE});
  const auto* pLine = static_cast<const MacroLine*>(oblong.GetPrimitive(0));
  EXPECT_EQ(pLine->GetWidth(), 400);
  EXPECT_EQ(pLine->GetFrom().y, -300);
  EXPECT_EQ(pLine->GetTo().y, 300);

  CDCode donut, target;
  donut.SetDonut(1000, 600);
  target.SetMacro("T");
  // A donut becomes a full arc along the middle of its ring: radius (500 + 300) / 2 = 400, width
  // 500 - 300 = 200.
  EXPECT_EQ(target.MacroAddDCode(&kCentre, &donut, 1), 0);
  const auto* pArc = static_cast<const MacroArc*>(target.GetMacro()->GetPrimitive(0));
  EXPECT_EQ(pArc->GetRadius(), 400);
  EXPECT_EQ(pArc->GetWidth(), 200);
  EXPECT_FLOAT_EQ(pArc->GetSweep(), 360);
  EXPECT_EQ(target.GetWidth(), 1000);
}

TEST(DCodeMacroTest, AddingAMacroMovesAndInvertsItsPrimitives) {
  CDCodeMacro source("S"), m("M");
  source.AddCircle(&kCentre, 100, 1);
  source.AddCircle(&kCentre, 50, 0);
  const POINT at{1000, 2000};
  // Adding with exposure 0 swaps dark and clear in the copied primitives, and the position is
  // added to theirs.
  EXPECT_EQ(m.AddMacro(&at, &source, 0), 1);
  EXPECT_EQ(m.GetPrimitive(0)->GetExposure(), 0);
  EXPECT_EQ(m.GetPrimitive(1)->GetExposure(), 1);
  EXPECT_EQ(m.GetPrimitive(1)->GetPosition().y, 2000);
  CDCodeMacro none("N");
  EXPECT_EQ(m.AddMacro(&at, &none, 1), -1);
}

TEST(DCodeMacroTest, ClearPrimitivesDoNotCutHolesInThePointTest) {
  CDCodeMacro ring("Ring");
  EXPECT_EQ(ring.HitTest(&kCentre), -1);
  ring.AddCircle(&kCentre, 1000, 1);
  ring.AddCircle(&kCentre, 500, 0);
  EXPECT_TRUE(ring.HasClearPrimitive());
  EXPECT_EQ(ring.HitTest(&kCentre), 0);

  RecordingSink sink;
  // A circle goes out as a line of no length whose round pen is the diameter, with the polarity
  // announced before it.
  EXPECT_TRUE(ring.ToLines(&sink));
  const std::vector<std::string> expected = {"dark", "line 0,0 0,0 w1000 round", "clear",
                                             "line 0,0 0,0 w500 round"};
  EXPECT_EQ(sink.m_calls, expected);
}

TEST(DCodeMacroTest, ScalingRefusesAVanishingExtent) {
  CDCodeMacro m("M");
  EXPECT_FALSE(m.Scale(10));  // no primitives, no extent
  const POINT left{-50, 0}, right{50, 0};
  m.AddLine(&left, &right, 100, 1);
  RECT r;
  m.GetExtent(&r);
  EXPECT_EQ(r.right - r.left, 200);
  // The change applies to the whole extent, not to either side: -200 would bring 200 down to 0 and
  // is refused, while +200 gives 400.
  EXPECT_FALSE(m.Scale(-200));
  EXPECT_TRUE(m.Scale(200));
  m.GetExtent(&r);
  EXPECT_EQ(r.right - r.left, 400);
}

TEST(DCodeMacroTest, TurningReplacesRectanglesAndComparesStructurally) {
  CDCodeMacro a("A"), b("B");
  const POINT at{500, 0};
  a.AddRect(&at, 400, 200, 0, 1);
  b.AddRect(&at, 400, 200, 0, 1);
  // The names A and B differ, so the comparison looks at primitives alone; that is why the copy's
  // name is checked separately at the end.
  EXPECT_TRUE(a.IsSameAs(&b));
  // A turned rectangle is held as a polygon, so the macros now differ in primitive type.
  a.Rotate(45);
  EXPECT_EQ(Types(a), std::vector<int>{MACRO_OUTLINE});
  EXPECT_FALSE(a.IsSameAs(&b));
  b.AddRect(&at, 400, 200, 0, 1);
  EXPECT_FALSE(a.IsSameAs(&b));

  CDCodeMacro copy;
  copy.CopyFrom(&a);
  EXPECT_TRUE(copy.IsSameAs(&a));
  EXPECT_EQ(copy.GetName(), "A");
}
