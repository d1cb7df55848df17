// The aperture table: numbering and reuse, refused numbers and sizes, macros and their names,
// derived apertures and the archive record with its bad-input rules.
#include <apertory/ApertoryVer.h>
#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/MemFile.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "NewTable.h"
#include "dcode/DCode.h"
#include "table/DCodeManager.h"

namespace {
// Passed by address wherever a centre or hit point is needed, because the table calls take
// pointers to points.
const POINT ORIGIN{0, 0};

// Serializes the table into a memory file and returns the bytes. pResult is optional and receives
// what Serialize answered, so callers interested only in the bytes can leave it out.
std::vector<BYTE> Store(IDCodeManager& table, BOOL* pResult = nullptr) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    const BOOL b = table.Serialize(ar);
    if (pResult != nullptr) *pResult = b;
    // The archive buffers its writes. It has to be closed, and its scope left, before the file's
    // length is read and its memory detached, or the tail of the record would be lost.
    ar.Close();
  }
  const auto n = static_cast<size_t>(file.GetLength());
  // Detach hands the buffer to the caller, so it is copied into the vector and then released with
  // free rather than delete.
  BYTE* p = file.Detach();
  std::vector<BYTE> bytes(p, p + n);
  std::free(p);
  return bytes;
}

// FALSE when the table refused the data or the archive threw (which the table passes on).
BOOL Load(IDCodeManager& table, std::vector<BYTE> bytes) {
  // The memory file works directly on the vector's buffer. Taking the bytes by value keeps the
  // caller's data untouched and keeps the buffer alive for as long as the file and archive use it.
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  try {
    CArchive ar(&file, CArchive::load);
    return table.Serialize(ar);
  } catch (CArchiveException* e) {
    // MFC exceptions caught by pointer are released through their own Delete, not with the delete
    // operator.
    e->Delete();
    return FALSE;
  }
}

CString TableRs274x(IDCodeManager& table, int nDCode) {
  CString s;
  // Starting the counter at 0 on each call gives macro texts from two tables the same generated
  // numbering, so they can be compared as strings. An undefined number leaves the text empty.
  int nCounter = 0;
  table.GetRs274xText(nDCode, 0, 0, &nCounter, &s);
  return s;
}

// A table with every kind of aperture and every primitive type.
TablePtr SampleTable() {
  TablePtr t = NewTable();
  // The explicit numbers leave 13 and 15 to 19 free, so the copy and archive tests also pass over
  // gaps. D10 must stay the circle and D20 the last aperture, because the byte offsets and the
  // error text checked further down depend on both.
  t->AddCircle(1000, 10, 0);
  t->AddRect(1000, 500, 30, 11, 0);
  t->AddDonut(1000, 400, 12, 0);
  t->AddRoundRect(800, 400, 0, 14, 100, 0);
  t->BeginMacro("All");
  const POINT tri[3] = {{0, 0}, {1000, 0}, {0, 500}};
  const POINT a{-500, 0}, b{500, 0}, c{0, 300};
  t->MacroAddCircle(&c, 200, 1);
  t->MacroAddRect(&a, 300, 200, 0, 0);
  t->MacroAddPolygon(tri, 3, 1);
  t->MacroAddMoire(&ORIGIN, 1000, 100, 50, 3, 1500, 80, 45, 1);
  t->MacroAddThermal(&b, 600, 400, 100, 30, 1);
  t->MacroAddLine(&a, &b, 100, 1);
  t->MacroAddArc(&ORIGIN, 10, 120, 700, 60, 0);
  // The primitives collect in the open macro and get a number only here. EndMacro returns the
  // number it filed them under.
  EXPECT_EQ(t->EndMacro(20, 0), 20);
  return t;
}
}  // namespace

TEST(DCodeManagerTest, NumbersFromTenAndReusesEqualApertures) {
  TablePtr t = NewTable();
  // With -1 the table picks the number, starting from 10. The last argument is the tolerance: 1200
  // is too far from 1000 and gets 11, while 1010 differs by exactly 10 and gets D10 back.
  EXPECT_EQ(t->AddCircle(1000, -1, 10), 10);
  EXPECT_EQ(t->AddCircle(1200, -1, 10), 11);
  EXPECT_EQ(t->AddCircle(1010, -1, 10), 10);
  EXPECT_EQ(t->AddRect(500, 500, 0, 13, 0), 13);
  // D13 was taken by explicit number, so automatic numbering first fills the gap at 12 and then
  // skips to 14.
  EXPECT_EQ(t->AddRect(400, 500, 0, -1, 0), 12);
  EXPECT_EQ(t->AddRect(300, 500, 0, -1, 0), 14);
  // The count is the highest defined number plus one, not the number of apertures. Loops over a
  // table can therefore run from 10 up to the count.
  EXPECT_EQ(t->GetDCodeCount(), 15);

  TablePtr only25 = NewTable();
  EXPECT_EQ(only25->AddCircle(100, 25, 0), 25);
  EXPECT_EQ(only25->GetDCodeCount(), 26);
  // A high explicit number does not move the starting point. The search for a free number still
  // begins at 10.
  EXPECT_EQ(only25->AddCircle(200, -1, 0), 10);
}

TEST(DCodeManagerTest, RefusesNumbersAndSizesOutOfRange) {
  TablePtr t = NewTable();
  // Valid numbers run from 10 to 99999, so 9 and 100000 fall just outside either end.
  EXPECT_EQ(t->AddCircle(1000, 9, 0), -1);
  EXPECT_EQ(t->AddCircle(1000, 100000, 0), -1);
  EXPECT_EQ(t->AddCircle(0, -1, 0), -1);
  EXPECT_EQ(t->AddCircle(-5, -1, 0), -1);
  EXPECT_EQ(t->AddRect(100, 0, 0, -1, 0), -1);
  // The hole is as wide as the disc, which leaves no ring.
  EXPECT_EQ(t->AddDonut(400, 400, -1, 0), -1);
  EXPECT_EQ(t->AddRoundRect(-100, 50, 0, -1, 0, 0), -1);
  // A refused aperture must not raise the count, even where the call named a number.
  EXPECT_EQ(t->GetDCodeCount(), 0);
  EXPECT_EQ(t->AddCircle(1000, 99999, 0), 99999);
  EXPECT_EQ(t->GetDCodeCount(), 100000);
}

TEST(DCodeManagerTest, QueriesOnUndefinedNumbers) {
  TablePtr t = NewTable();
  t->AddRect(1000, 500, 0, 10, 0);
  LONG w = 0;
  CString s("x");
  // An undefined number is an ordinary input to the queries. They answer with a fixed neutral
  // result, and outputs that are not wanted may be null.
  EXPECT_FALSE(t->GetDCodeInfo(11, &w, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(t->GetDCodeName(9, &s));
  // An undefined number counts as round, so only a defined aperture that is not round answers
  // FALSE.
  EXPECT_TRUE(t->IsRoundDCode(11));
  EXPECT_FALSE(t->IsRoundDCode(10));
  // Two undefined numbers are the same as each other, but a defined one never equals an undefined
  // one. The whole-table comparison in the copying test relies on this at its gaps.
  EXPECT_TRUE(t->IsSameDCode(11, 12, 0));
  EXPECT_FALSE(t->IsSameDCode(10, 12, 0));
  // A hit test answers -1 for a miss and zero or more for a hit, so 0 must not be read as failure.
  EXPECT_EQ(t->HitTest(&ORIGIN, 11), -1);
  EXPECT_EQ(t->HitTest(&ORIGIN, 10), 0);
  EXPECT_EQ(t->GetRotatedDCode(11, 90), -1);
  EXPECT_EQ(TableRs274x(*t.Get(), 11), "");
  EXPECT_FALSE(t->DeleteDCode(11));
  EXPECT_EQ(t->GetDCodeFlag(11), 0);
}

TEST(DCodeManagerTest, DerivedAperturesReuseEqualOnes) {
  TablePtr t = NewTable();
  t->AddRect(1000, 500, 0, 10, 0);
  t->AddRect(500, 1000, 0, 11, 0);
  t->AddCircle(300, 12, 0);
  // Turning 1000 x 500 by 90 degrees gives 500 x 1000, which is already D11, so no aperture is
  // added. A circle turned by any angle is itself.
  EXPECT_EQ(t->GetRotatedDCode(10, 90), 11);
  EXPECT_EQ(t->GetRotatedDCode(12, 33), 12);
  // No equal aperture exists, so the turned rectangle takes the next free number and D10 stays
  // unchanged.
  EXPECT_EQ(t->GetRotatedDCode(10, 30), 13);
  // Mirroring 30 degrees gives -30, which is held as 500 x 1000 at 60 degrees. That matches
  // neither D11 nor D13, hence 14.
  EXPECT_EQ(t->GetMirroredDCode(13, TRUE, FALSE), 14);
  EXPECT_EQ(t->InflateDCode(100, 12), 15);

  LONG w = 0, h = 0;
  int nShape = -1;
  float fAngle = -1;
  EXPECT_TRUE(t->GetDCodeInfo(13, &w, &h, &nShape, nullptr, nullptr, &fAngle));
  EXPECT_EQ(nShape, DCODE_RECT);
  // The reported width is the extent of the turned shape and not its side: 1000 cos 30 + 500 sin
  // 30 = 1116.
  EXPECT_EQ(w, 1116);
  EXPECT_FLOAT_EQ(fAngle, 30);

  // With -1 every aperture is resized in place. D12 would go from 300 to -150 and is dropped,
  // while D11 shrinks from 500 x 1000 to 50 x 550.
  t->InflateDCode(-450, -1);
  EXPECT_FALSE(t->IsDCodeDefined(12));
  EXPECT_TRUE(t->IsDCodeDefined(10));
  EXPECT_TRUE(t->GetDCodeInfo(11, &w, &h, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 550);
}

TEST(DCodeManagerTest, MacrosAreBuiltEndedAndNamedUniquely) {
  TablePtr t = NewTable();
  // Primitives need an open macro, and ending needs at least one primitive. Each of these calls
  // answers -1 when its condition is not met.
  EXPECT_EQ(t->MacroAddCircle(&ORIGIN, 100, 1), -1);
  EXPECT_EQ(t->EndMacro(-1, 0), -1);
  t->BeginMacro("Empty");
  EXPECT_EQ(t->EndMacro(-1, 0), -1);

  t->BeginMacro("Target");
  EXPECT_EQ(t->MacroAddCircle(&ORIGIN, 600, 1), 0);
  EXPECT_EQ(t->EndMacro(10, 0), 10);
  // The name is already used by D10, so the macro filed as D12 gets its own number appended.
  t->BeginMacro("Target");
  t->MacroAddCircle(&ORIGIN, 800, 1);
  EXPECT_EQ(t->EndMacro(12, 0), 12);
  CString s;
  t->GetDCodeName(12, &s);
  EXPECT_EQ(s, "Target_12");

  int nShape = -1;
  t->GetDCodeInfo(10, nullptr, nullptr, &nShape, nullptr, nullptr, nullptr);
  EXPECT_EQ(nShape, DCODE_MACRO);

  TablePtr other = NewTable();
  other->BeginMacro("M");
  const POINT at{1000, 0};
  // Copies the shape of an aperture from another table into the open macro, placed at the given
  // point.
  EXPECT_EQ(other->MacroAddDCode(&at, t.Get(), 12, 1), 0);
  // D11 is undefined in the source, so nothing is added. The macro stays open and can still be
  // ended with the primitive it already has.
  EXPECT_EQ(other->MacroAddDCode(&at, t.Get(), 11, 1), -1);
  EXPECT_EQ(other->EndMacro(-1, 0), 10);
  EXPECT_TRUE(other->GetDCodeInfo(10, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST(DCodeManagerTest, MakeMacroNamesUniqueRenamesTheHigherNumber) {
  TablePtr t = SampleTable();
  // Find and ApplyEdit are called on the concrete class. The assertion stops the test before a
  // failed cast is dereferenced.
  auto* pTable = dynamic_cast<CDCodeManager*>(t.Get());
  ASSERT_NE(pTable, nullptr);
  CDCode copy;
  copy.CopyFrom(pTable->Find(20));
  // D25 is put in before D22 to show that the outcome follows the numbers and not the order of
  // insertion. The lowest number, 20, keeps the plain name.
  EXPECT_EQ(pTable->ApplyEdit(-1, &copy, 25), 25);
  EXPECT_EQ(pTable->ApplyEdit(-1, &copy, 22), 22);
  t->MakeMacroNamesUnique();
  CString s20, s22, s25;
  t->GetDCodeName(20, &s20);
  t->GetDCodeName(22, &s22);
  t->GetDCodeName(25, &s25);
  EXPECT_EQ(s20, "All");
  EXPECT_EQ(s22, "All_22");
  EXPECT_EQ(s25, "All_25");
}

TEST(DCodeManagerTest, CopyingTablesAndApertures) {
  TablePtr source = SampleTable();
  TablePtr t = NewTable();
  t->AddCircle(5000, 50, 0);
  // A source number of -1 copies the whole table and replaces what was there, which is why D50
  // must be gone. The call also returns -1 in this case, so the result does not signal a failure
  // here.
  EXPECT_EQ(t->CopyFrom(source.Get(), -1, FALSE, 0), -1);
  EXPECT_EQ(t->GetDCodeCount(), source->GetDCodeCount());
  EXPECT_FALSE(t->IsDCodeDefined(50));
  for (int n = 10; n < source->GetDCodeCount(); ++n) {
    EXPECT_EQ(t->IsSameDCodeAs(n, source.Get(), n, 0), TRUE) << n;
  }
  TablePtr u = NewTable();
  // TRUE keeps the source number, giving 20. FALSE takes the first free number, so D11 arrives as
  // D10. D13 is undefined in the source and yields -1.
  EXPECT_EQ(u->CopyFrom(source.Get(), 20, TRUE, 0), 20);
  EXPECT_EQ(u->CopyFrom(source.Get(), 11, FALSE, 0), 10);
  EXPECT_EQ(u->CopyFrom(source.Get(), 13, FALSE, 0), -1);
}

TEST(DCodeManagerTest, ArchiveRoundTrip) {
  TablePtr t = SampleTable();
  BOOL bStored = FALSE;
  const std::vector<BYTE> bytes = Store(*t.Get(), &bStored);
  EXPECT_TRUE(bStored);
  TablePtr loaded = NewTable();
  ASSERT_TRUE(Load(*loaded.Get(), bytes));
  EXPECT_EQ(loaded->GetDCodeCount(), 21);
  // The loop includes the undefined numbers, since a load that shifted or invented an aperture
  // would show up at the gaps.
  for (int n = 10; n <= 20; ++n) {
    EXPECT_EQ(loaded->IsDCodeDefined(n), t->IsDCodeDefined(n)) << n;
    EXPECT_EQ(TableRs274x(*loaded.Get(), n), TableRs274x(*t.Get(), n)) << n;
    EXPECT_TRUE(loaded->IsSameDCodeAs(n, t.Get(), n, 0)) << n;
  }
  TablePtr small = NewTable();
  // An empty table is stored as its four-byte count alone.
  EXPECT_EQ(Store(*small.Get()).size(), 4u);
  small->AddCircle(100, 10, 0);
  small->DeleteDCode(10);
  // Deleting D10 does not lower the count. The record is the count 11 followed by one presence
  // word of 0 for D10; numbers below 10 take no space.
  EXPECT_EQ(Store(*small.Get()), (std::vector<BYTE>{11, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(DCodeManagerTest, BadRecordsFailTheLoadAndLeaveTheTableAsItWas) {
  const std::vector<BYTE> good = Store(*SampleTable().Get());
  // Builds a damaged record by overwriting one four-byte integer in a copy of the good one, so
  // every other byte stays valid and only that field can cause the refusal.
  auto withInt = [&](size_t at, int value) {
    std::vector<BYTE> b = good;
    std::memcpy(&b[at], &value, 4);
    return b;
  };
  // Dropping 7 bytes cuts into the last aperture's record, so everything before D20 still reads
  // correctly.
  std::vector<BYTE> truncated(good.begin(), good.end() - 7);
  // Offsets: count 0; presence of 10 at 4; round record 8..27 (width, height, kind, angle,
  // extra); presence of 11 at 28.
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"truncated", truncated},
      {"empty", {}},
      {"negative count", withInt(0, -1)},
      {"giant count", withInt(0, 0x7FFFFFFF)},
      {"presence word 2", withInt(4, 2)},
      {"negative size", withInt(8, -1000)},
      {"unknown kind", withInt(16, 7)},
      {"kind 2", withInt(16, 2)},
  };
  for (const auto& c : cases) {
    TablePtr t = NewTable();
    // This circle must survive the failed load. The checks below find it by the count of 11 and by
    // its text, 123 units being 0.00123 inch.
    t->AddCircle(123, 10, 0);
    // The load error is shared state that outlasts a single load. Without the reset, HasFailed
    // could still be reporting the previous case.
    CLoadError::Reset();
    EXPECT_FALSE(Load(*t.Get(), c.bytes)) << c.what;
    EXPECT_TRUE(CLoadError::HasFailed()) << c.what;
    EXPECT_EQ(t->GetDCodeCount(), 11) << c.what;
    EXPECT_EQ(TableRs274x(*t.Get(), 10), "%ADD10C, 0.001230*%\n") << c.what;
  }
  // The record being read when the data ran out is named: the sample's last aperture is D20.
  TablePtr t = NewTable();
  CLoadError::Reset();
  EXPECT_FALSE(Load(*t.Get(), truncated));
  // Find returning 0 means the description starts with this path. The byte position that follows
  // is left unchecked.
  EXPECT_EQ(CLoadError::Describe().Find("aperture table / aperture 20, byte "), 0) << static_cast<const char*>(CLoadError::Describe());
}

// Whatever the setters accept from a file's bad values, the table stores and loads again: a
// value the load refuses is refused (or brought into range) when it is set, so a saved job
// never becomes unreadable through its own apertures.
TEST(DCodeManagerTest, EveryBadValueTheSettersAcceptStoresAndLoadsAgain) {
  constexpr LONG MAX = std::numeric_limits<LONG>::max();
  constexpr LONG MIN = std::numeric_limits<LONG>::min();
  const float NAN_ANGLE = std::numeric_limits<float>::quiet_NaN();
  const float INF_ANGLE = std::numeric_limits<float>::infinity();
  // Opposite ends of the coordinate range, so that adding a size or offset, or negating x, leaves
  // what a LONG can hold.
  const POINT FAR{MIN, MAX};
  using Row = std::function<void(IDCodeManager&)>;
  // A macro of the given primitive after a good one, so that the macro ends whatever happens.
  auto macro = [](const std::function<void(IDCodeManager&)>& add) {
    // The function is captured by value because the returned lambda runs later from the table of
    // rows, after the argument passed to macro has gone.
    return [add](IDCodeManager& t) {
      t.BeginMacro("Bad");
      t.MacroAddCircle(&ORIGIN, 100, 1);
      add(t);
      t.EndMacro(30, 0);
    };
  };
  const struct {
    const char* what;
    Row set;
  } rows[] = {
      {"circle",
       [&](IDCodeManager& t) {
         // Results are ignored throughout the rows. A setter may refuse a value or bring it into
         // range; the only demand is that whatever it kept can be stored and loaded.
         t.AddCircle(-1, 10, 0);
         t.AddCircle(0, 11, 0);
         t.AddCircle(MAX, 12, 0);
       }},
      {"donut",
       [&](IDCodeManager& t) {
         t.AddDonut(-1, 0, 10, 0);
         t.AddDonut(100, 200, 11, 0);
         t.AddDonut(100, -5, 12, 0);
         t.AddDonut(MAX, MAX - 1, 13, 0);
         t.AddDonut(MAX, 0, 14, 0);
       }},
      {"rectangle",
       [&](IDCodeManager& t) {
         t.AddRect(-1, 5, 0, 10, 0);
         t.AddRect(5, MIN, 0, 11, 0);
         t.AddRect(MAX, MAX, 0, 12, 0);
         // NaN compares false with everything, so an ordinary range check can let it through. The
         // two rows after it cover infinity and a finite angle far too large to resolve single
         // degrees.
         t.AddRect(100, 50, NAN_ANGLE, 13, 0);
         t.AddRect(100, 50, INF_ANGLE, 14, 0);
         t.AddRect(100, 50, 1e30f, 15, 0);
       }},
      {"oblong",
       [&](IDCodeManager& t) {
         t.AddOblong(-1, 5, 0, 10, 0);
         t.AddOblong(MAX, 0, 0, 11, 0);
         t.AddOblong(100, 50, NAN_ANGLE, 12, 0);
       }},
      {"rounded rectangle",
       [&](IDCodeManager& t) {
         t.AddRoundRect(100, 50, 0, 10, -1, 0);
         t.AddRoundRect(100, 50, 0, 11, MAX, 0);
         t.AddRoundRect(MAX, MAX, -1e30f, 12, MIN, 0);
       }},
      {"turned",
       [&](IDCodeManager& t) {
         t.AddRect(100, 50, 0, 10, 0);
         t.AddRoundRect(100, 50, 0, 11, 10, 0);
         // Derived apertures reach the table by a different route from the Add calls, so bad
         // angles are tried here as well.
         t.GetRotatedDCode(10, NAN_ANGLE);
         t.GetRotatedDCode(10, 1e30f);
         t.GetRotatedDCode(11, -INF_ANGLE);
       }},
      {"macro circle", macro([&](IDCodeManager& t) {
         t.MacroAddCircle(&FAR, -1, 1);
         t.MacroAddCircle(&FAR, MAX, 0);
       })},
      {"macro rectangle", macro([&](IDCodeManager& t) {
         t.MacroAddRect(&ORIGIN, -1, 5, 0, 1);
         t.MacroAddRect(&FAR, MAX, MAX, 0, 1);
         t.MacroAddRect(&ORIGIN, 100, -50, 30, 1);
         t.MacroAddRect(&FAR, 100, 50, NAN_ANGLE, 1);
       })},
      {"macro rounded rectangle", macro([&](IDCodeManager& t) {
         t.MacroAddRoundRect(&ORIGIN, 100, 50, -1, 0, 1);
         t.MacroAddRoundRect(&ORIGIN, 100, 50, 500, 0, 1);
         t.MacroAddRoundRect(&ORIGIN, -100, 50, 10, 0, 1);
         t.MacroAddRoundRect(&FAR, MAX, MAX, MIN, 0, 1);
       })},
      {"macro oblong", macro([&](IDCodeManager& t) {
         t.MacroAddOblong(&ORIGIN, -1, 50, 0, 1);
         t.MacroAddOblong(&FAR, MAX, MIN, 0, 1);
         t.MacroAddOblong(&FAR, MAX, 1, 0, 1);
       })},
      {"macro donut", macro([&](IDCodeManager& t) {
         t.MacroAddDonut(&ORIGIN, 100, 200, 1);
         t.MacroAddDonut(&FAR, MAX, MAX, 1);
       })},
      {"macro polygon", macro([&](IDCodeManager& t) {
         // FAR is a single point, so 0 and 1 are the only counts that can be passed with its
         // address.
         t.MacroAddPolygon(&FAR, 0, 1);
         t.MacroAddPolygon(&FAR, 1, 1);
       })},
      {"macro moire", macro([&](IDCodeManager& t) {
         t.MacroAddMoire(&ORIGIN, -1, 10, 10, 2, 100, 10, 0, 1);
         t.MacroAddMoire(&ORIGIN, 100, -10, 10, 2, 100, 10, 0, 1);
         t.MacroAddMoire(&ORIGIN, 100, 10, -10, 2, 100, 10, 0, 1);
         t.MacroAddMoire(&ORIGIN, 100, 10, 10, -2, 100, 10, 0, 1);
         t.MacroAddMoire(&ORIGIN, 100, 10, 10, 2, -100, 10, 0, 1);
         t.MacroAddMoire(&ORIGIN, 100, 10, 10, 2, 100, -10, 0, 1);
         t.MacroAddMoire(&FAR, MAX, MAX, MAX, 2, MAX, MAX, NAN_ANGLE, 1);
       })},
      {"macro thermal", macro([&](IDCodeManager& t) {
         t.MacroAddThermal(&ORIGIN, -100, 50, 10, 45, 1);
         t.MacroAddThermal(&ORIGIN, 100, -50, 10, 45, 1);
         t.MacroAddThermal(&ORIGIN, 100, 50, -10, 45, 1);
         t.MacroAddThermal(&FAR, MAX, MAX, MAX, NAN_ANGLE, 1);
         t.MacroAddThermal(&ORIGIN, 100, 50, 10, 1e30, 1);
       })},
      {"macro line", macro([&](IDCodeManager& t) {
         t.MacroAddLine(&ORIGIN, &FAR, -1, 1);
         t.MacroAddLine(&FAR, &ORIGIN, MAX, 1);
       })},
      {"macro arc", macro([&](IDCodeManager& t) {
         t.MacroAddArc(&ORIGIN, 0, 90, -1, 10, 1);
         t.MacroAddArc(&ORIGIN, 0, 90, 100, -10, 1);
         t.MacroAddArc(&FAR, NAN_ANGLE, INF_ANGLE, MAX, MAX, 1);
         const POINT far2{MAX, MIN};
         // From FAR to far2 is 4294967295 in each axis, a distance of about 6.07e9. Such a radius
         // does not fit a LONG, and the sum of the squares does not fit 64 bits either.
         t.MacroAddArc3(&FAR, &far2, &ORIGIN, -1, 1);
         t.MacroAddArc3(&FAR, &far2, &ORIGIN, 10, 1);
       })},
      {"macro of an aperture far out",
       [&](IDCodeManager& t) {
         t.AddRoundRect(MAX, 100, 0, 10, 10, 0);
         t.BeginMacro("Far");
         t.MacroAddDCode(&FAR, &t, 10, 1);
         t.EndMacro(30, 0);
         const POINT back{MIN, MIN};
         // Moves the macro by the lowest value in both axes, which pushes anything near FAR's x
         // further past the range. The turn that follows then works on those extreme positions.
         t.OffsetMacro(30, &back);
         t.GetRotatedDCode(30, 1e30f);
       }},
  };
  for (const auto& row : rows) {
    TablePtr t = NewTable();
    row.set(*t.Get());
    BOOL bStored = FALSE;
    const std::vector<BYTE> bytes = Store(*t.Get(), &bStored);
    EXPECT_TRUE(bStored) << row.what;
    TablePtr loaded = NewTable();
    CLoadError::Reset();
    EXPECT_TRUE(Load(*loaded.Get(), bytes)) << row.what << ": " << static_cast<const char*>(CLoadError::Describe());
    // Equal counts show that the highest aperture was not lost on the way.
    EXPECT_EQ(loaded->GetDCodeCount(), t->GetDCodeCount()) << row.what;
  }
}

TEST(DCodeManagerTest, VersionObject) {
  IVersion* p = CApertory_Ver::CreateVersion();
  EXPECT_EQ(p->GetVersion(), 203u);
  EXPECT_EQ(p->GetCompatibleVersion(), 203u);
  EXPECT_EQ(p->GetName(), "Apertory.dll");
  // The test holds the only reference, so releasing it brings the count to 0 and p must not be
  // used afterwards.
  EXPECT_EQ(p->Release(), 0);
}
