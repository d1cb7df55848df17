// Tests of surfaces: outline and voids, offsetting, rectangles, rows, records, and surfaces built
// from closed loops.
#include "model/ModelFunctions.h"
#include "model/features/Surface.h"

#include "ArchiveTestUtil.h"

#include <boardkeep/IPropertyObj.h>
#include <corekit/IMath.h>

#include <gtest/gtest.h>

namespace {

// The triangle kHole lies wholly inside this square, so it can serve as a void of it.
const POINT kSquare[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
const POINT kHole[] = {{100, 100}, {200, 100}, {200, 200}};

// Releases a reference-counted object at the end of the scope.
struct CSurfaceRef {
  // The surface is made with one reference, which the destructor gives back. Do not copy a
  // CSurfaceRef, as both copies would release the same surface.
  CSurface* p = new CSurface;
  ~CSurfaceRef() { p->Release(); }
  CSurface* operator->() const { return p; }
};

}  // namespace

TEST(Surface, OutlineVoidsAndRectangle) {
  CSurfaceRef s;
  // Two points make no outline: the surface stays empty and the width of 50 is not taken either.
  s->SetOutline(kSquare, 2, 50);
  EXPECT_EQ(s->GetPointCount(), 0);
  EXPECT_EQ(s->GetLineWidth(), 0);
  RECT r;
  s->GetRectByDCode(&r, nullptr);
  // The four values joined by OR are 0 only when each of them is 0.
  EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
  EXPECT_FALSE(s->AddVoid(kHole, 3, 0));

  // The odd width shows the rounding: half of 51 counts as 25, so the rectangle runs from 0 - 25 =
  // -25 to 1000 + 25 = 1025.
  s->SetOutline(kSquare, 4, 51);
  EXPECT_TRUE(s->AddVoid(kHole, 3, 0));
  EXPECT_TRUE(s->AddVoid(kHole, 3, 1));
  EXPECT_TRUE(s->AddVoid(kHole, 3, 0));
  EXPECT_FALSE(s->AddVoid(kHole, 2, 0));
  s->GetRectByDCode(&r, nullptr);
  EXPECT_EQ(r.left, -25);
  EXPECT_EQ(r.bottom, 1025);
  PROP_ROW row;
  s->GetPropRow(0, 2, &row);
  // Three voids were accepted, one of them an island; the void of two points was refused and does
  // not count.
  EXPECT_EQ(row.sValue, "3(I1)");
  EXPECT_FALSE(s->SetPropValue(0, 1, row));

  // Too few points empty the void but leave it in the list with its island flag.
  s->SetVoidPoints(1, kSquare, 2);
  EXPECT_EQ(s->GetVoidPointCount(1), 0);
  EXPECT_EQ(s->IsVoidIsland(1), 1);
  // An index out of range is ignored, so only the second call removes a void: 3 - 1 = 2.
  s->RemoveVoid(7);
  s->RemoveVoid(0);
  EXPECT_EQ(s->GetVoidCount(), 2);

  CSurfaceRef copy;
  copy->CopyFrom(s.p);
  EXPECT_EQ(copy->GetVoidCount(), 2);
  EXPECT_EQ(copy->GetLineWidth(), 51);
}

TEST(Surface, InflateKeepsOneRingWithoutPenUps) {
  CSurfaceRef s;
  s->SetOutline(kSquare, 4, 10);
  s->AddVoid(kHole, 3, 0);
  // Offsetting drops the void and keeps the line width, so the left edge is 0 - 100 - 5 = -105.
  s->Inflate(100);
  EXPECT_EQ(s->GetVoidCount(), 0);
  EXPECT_EQ(s->GetLineWidth(), 10);
  RECT r;
  s->GetRectByDCode(&r, nullptr);
  EXPECT_EQ(r.left, -105);

  // A dumbbell: two squares joined by a thin neck fall apart when shrunk.
  const POINT dumbbell[] = {{0, 0}, {1000, 0}, {1000, 450}, {2000, 450}, {2000, 0}, {3500, 0},
                            {3500, 1000}, {2000, 1000}, {2000, 550}, {1000, 550}, {1000, 1000},
                            {0, 1000}};
  s->SetOutline(dumbbell, 12, 0);
  // The neck is 100 high and vanishes when each side moves in by 200. The left square would leave
  // 600 by 600, the right part 1100 by 600 from x = 2200, and only the larger ring is kept.
  s->Inflate(-200);
  ASSERT_GE(s->GetPointCount(), 3);
  const POINT* p = s->GetPoints();
  for (int i = 0; i < s->GetPointCount(); ++i) {
    EXPECT_NE(p[i].x, IMath::PEN_UP);
    EXPECT_GE(p[i].x, 2000);  // the larger right-hand square stays
  }
}

TEST(Surface, RecordVersionsAndDamagedRecords) {
  CSurfaceRef s;
  s->SetNet(7);
  s->SetOutline(kSquare, 4, 20);
  s->AddVoid(kHole, 3, 1);
  const auto bytes = StoreBytes([&](CArchive& ar) { s->Serialize(ar, -1); });
  CSurfaceRef loaded;
  ASSERT_TRUE(LoadBytes(bytes, [&](CArchive& ar) { return loaded->Serialize(ar, 2); }));
  EXPECT_EQ(loaded->GetNet(), 7);
  EXPECT_EQ(loaded->GetDCode(), -1);
  EXPECT_EQ(loaded->GetVoidCount(), 1);
  EXPECT_EQ(loaded->IsVoidIsland(0), 1);
  CSurfaceRef v1;
  // The same bytes are read once more as version 1, and the line width must still arrive.
  ASSERT_TRUE(LoadBytes(bytes, [&](CArchive& ar) { return v1->Serialize(ar, 1); }));
  EXPECT_EQ(v1->GetLineWidth(), 20);

  // Version 0 has one leading number, the point count and the points, with no line width or voids,
  // so those must come out as 0.
  const auto v0 = StoreBytes([](CArchive& ar) { ar << 3 << 3 << POINT{0, 0} << POINT{5, 0} << POINT{5, 5}; });
  CSurfaceRef old;
  ASSERT_TRUE(LoadBytes(v0, [&](CArchive& ar) { return old->Serialize(ar, 0); }));
  EXPECT_EQ(old->GetPointCount(), 3);
  EXPECT_EQ(old->GetVoidCount(), 0);
  EXPECT_EQ(old->GetLineWidth(), 0);

  struct Case {
    const char* name;
    std::function<void(CArchive&)> write;
  };
  // Each record is sound up to the one field its name gives. The count 0x20000000 times 8 bytes a
  // point is 2 to the power 32, which wraps to 0 in 32-bit arithmetic, so a check of the byte size
  // alone could miss it.
  const Case cases[] = {
      {"void record version 2", [](CArchive& ar) { ar << -1 << 0 << 0 << 1 << 2 << 0; }},
      {"negative outline count", [](CArchive& ar) { ar << -1 << -3; }},
      {"outline beyond the data", [](CArchive& ar) { ar << -1 << 0x20000000 << 1 << 2; }},
      {"negative void count", [](CArchive& ar) { ar << -1 << 0 << 0 << -1 << 1; }},
      {"void count beyond the data", [](CArchive& ar) { ar << -1 << 0 << 0 << 0x7FFFFFFF << 1 << 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSurfaceRef bad;
    EXPECT_FALSE(LoadBytes(StoreBytes(c.write), [&](CArchive& ar) { return bad->Serialize(ar, 2); }));
  }
}

TEST(BuildSurfaceFromLoops, OutlineVoidsAndSideBySideLoops) {
  const std::vector<POINT> inner(std::begin(kHole), std::end(kHole));
  const std::vector<POINT> outer(std::begin(kSquare), std::end(kSquare));
  CSurfaceRef s;
  EXPECT_FALSE(BuildSurfaceFromLoops({}, s.p));
  // The inner loop comes first to show that the outline is found by enclosure and not by order.
  ASSERT_TRUE(BuildSurfaceFromLoops({inner, outer}, s.p));
  EXPECT_EQ(s->GetPointCount(), 4);
  EXPECT_EQ(s->GetVoidCount(), 1);

  std::vector<POINT> beside = outer;
  // Moved to 5000 to 6000, clear of the first square, so neither loop encloses the other; the
  // build fails and leaves the surface empty.
  for (POINT& p : beside) p.x += 5000;
  CSurfaceRef t;
  EXPECT_FALSE(BuildSurfaceFromLoops({outer, beside}, t.p));
  EXPECT_EQ(t->GetPointCount(), 0);
}
