// Tests of the probe database: getters and their answers for missing entries, deep copies,
// the record of every version, refused records and the database file.
#include "model/settings/ProbeDB.h"

#include "ArchiveTestUtil.h"
#include "SettingTestUtil.h"

#include <base/Prompt.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

namespace {

// The three sizes differ by one so that a getter reading the wrong field shows up: 2000 gives a
// top size of 2001 and a shown size of 2002.
PROBE_TYPE_ENTRY MakeEntry(const char* sName, int nSize) {
  PROBE_TYPE_ENTRY e;
  e.sName = sName;
  e.nSize = nSize;
  e.nTopSize = nSize + 1;
  e.nShownSize = nSize + 2;
  e.nProbeSpacing = 1000;
  e.nComponentSpacingLow = 300;
  e.nComponentSpacingHigh = 400;
  e.nMinHole = 11;
  e.nMaxHole = 22;
  e.bJoinMap = 1;
  e.bConnectedComponent = 1;
  e.nAssistTestType = 3;
  e.fPress = 1.5f;
  e.nCannulaHeight = 77;
  e.topTools.Add({5, 600});
  e.bottomTools.Add({6, 700});
  return e;
}

// A version-0 entry: name, size, three spacings, colour, shape, cost, two pad limits, usage
// and two pair lists without pair numbers.
void WriteEntryV0(CArchive& ar, int nMinPad, int nMaxPad) {
  // The leading 0 is the entry's version. The order is the record's layout, so a value moved here
  // would be read as another field.
  ar << 0 << CString("old") << 2000 << 100 << 200 << 300 << 0x0000FF << 2 << 150 << nMinPad << nMaxPad << 1;
  // One top pair of length 900, then a count of 0 for the bottom pairs.
  ar << 1 << 900 << 0;
}

// Builds a version-0 database by hand: version, name, four kinds, then a count for each kind. Only
// nKind gets a count of 1, followed by a byte of 1 and whatever the callback writes, which lets
// callers supply damaged entries as well.
std::vector<BYTE> DatabaseWithOneEntry(int nKind, const std::function<void(CArchive&)>& entry) {
  return StoreBytes([&](CArchive& ar) {
    ar << 0 << CString("db") << 4;
    for (int k = 0; k < 4; ++k) {
      ar << (k == nKind ? 1 : 0);
      if (k == nKind) {
        ar << static_cast<BYTE>(1);
        entry(ar);
      }
    }
  });
}

// SetProbeType wants an address; taking a reference here lets the tests pass the temporary that
// MakeEntry returns.
void PutProbeType(CProbeDB& db, int nKind, int i, const PROBE_TYPE_ENTRY& e) { db.SetProbeType(nKind, i, &e); }

}  // namespace

TEST(ProbeDB, MissingEntriesAndKindOnlyFields) {
  CProbeDB db;
  // Storing at position 2 stretches the kind to three positions, with 0 and 1 left empty.
  PutProbeType(db, 0, 2, MakeEntry("smd", 2000));
  PutProbeType(db, 3, 0, MakeEntry("assist", 3000));
  // Kinds run from 0 to 3, so this entry is dropped and the count for kind 4 stays 0.
  PutProbeType(db, 4, 0, MakeEntry("none", 1));
  EXPECT_EQ(db.GetProbeCount(0), 3);
  EXPECT_EQ(db.GetProbeCount(4), 0);
  EXPECT_EQ(db.GetProbeSize(0, 1, FALSE, -1), 0);  // empty position
  // A missing entry answers type number 1, not 0, and so does the unknown kind 7 below.
  EXPECT_EQ(db.GetProbeTypeNo(0, 1), 1);
  EXPECT_EQ(db.GetProbeTypeNo(7, 0), 1);
  EXPECT_EQ(db.GetProbeSize(0, 2, FALSE, -1), 2000);
  // TRUE selects the shown size, 2000 + 2.
  EXPECT_EQ(db.GetProbeSize(0, 2, TRUE, -1), 2002);
  // FALSE selects the high spacing, 400, rather than the low one, 300.
  EXPECT_EQ(db.GetProbeComponentSpacing(0, 2, FALSE), 400);
  // Join map, connected component and test type belong to assistant pins only.
  EXPECT_FALSE(db.IsJoinMap(0, 2));
  EXPECT_FALSE(db.IsConnectedComponent(0, 2));
  EXPECT_EQ(db.GetAssistTestType(0, 2), 0);
  EXPECT_TRUE(db.IsJoinMap(3, 0));
  EXPECT_EQ(db.GetAssistTestType(3, 0), 3);
  CString s;
  EXPECT_EQ(*db.GetProbeTypeName(&s, 1, 0), "");
  EXPECT_EQ(*db.GetKindName(&s, 1), "Hole Pin");
  EXPECT_EQ(*db.GetShapeName(&s, 8), "Square'+'");
  EXPECT_EQ(*db.GetShapeName(&s, 13), "*");
  // There are 17 shapes, numbered 0 to 16, so 17 is the first number without a name.
  EXPECT_EQ(*db.GetShapeName(&s, 17), "");
  EXPECT_EQ(*db.GetTestTypeName(&s, 5), "TESTJET");
  CStringArray names;
  EXPECT_EQ(db.GetShapeNames(&names), 17);
  db.GetUsageNames(&names, FALSE);
  EXPECT_EQ(names.GetSize(), 20);
}

TEST(ProbeDB, ColumnNames) {
  CProbeDB db;
  CString s;
  // Column 2 has a fixed name: the call is ignored and 75mil stays, while column 4 takes its new
  // name.
  db.SetColumnName(2, "X");
  db.SetColumnName(4, "30mil");
  EXPECT_EQ(*db.GetColumnName(&s, 2), "75mil");
  EXPECT_EQ(*db.GetColumnName(&s, 4), "30mil");
  EXPECT_EQ(*db.GetColumnName(&s, 0), "");
  EXPECT_EQ(*db.GetColumnName(&s, 9), "");
}

TEST(ProbeDB, EntriesAreCopiedDeeply) {
  CProbeDB db;
  PutProbeType(db, 1, 0, MakeEntry("hole", 5000));
  // An entry read out and stored back into the slot it came from stays whole.
  PROBE_TYPE_ENTRY e;
  ASSERT_TRUE(db.GetProbeType(1, 0, &e));
  // Changes only the caller's copy; the database sees the 1 when the entry is stored on the next
  // line.
  e.topTools[0].nLength = 1;
  db.SetProbeType(1, 0, &e);
  // Must not reach the database. If the tool list were shared with the stored entry, the check
  // below would read 2 instead of 1.
  e.topTools[0].nLength = 2;
  PROBE_TYPE_ENTRY again;
  ASSERT_TRUE(db.GetProbeType(1, 0, &again));
  EXPECT_EQ(again.topTools[0].nLength, 1);

  CProbeDB copy;
  db.SetSecondLength(123);
  CStringArray makers;
  makers.Add("ACME");
  db.SetMakerList(makers);
  db.SetName("mine");
  // The copy has to carry the database's own fields, which are name, makers and second length, as
  // well as the probe entries.
  copy.CopyFrom(&db);
  EXPECT_EQ(copy.GetSecondLength(), 123);
  CString s;
  EXPECT_EQ(*copy.GetMakerName(&s, 0), "ACME");
  EXPECT_EQ(*copy.GetName(&s), "mine");
  EXPECT_EQ(copy.GetProbeSize(1, 0, FALSE, -1), 5000);
}

TEST(ProbeDB, RecordRoundTrip) {
  CProbeDB db;
  db.SetName("set");
  db.SetHeightThreshold(5000);
  db.SetSecondLength(999);
  db.SetColumnName(8, "3mil");
  // Position 0 of the kind stays empty, so the record must also carry the gap: after loading the
  // count is 2 and only position 1 yields an entry.
  PutProbeType(db, 2, 1, MakeEntry("guide", 8000));
  const auto bytes = StoreBytes([&](CArchive& ar) { db.Serialize(ar); });
  CProbeDB loaded;
  ASSERT_TRUE(LoadBytes(bytes, [&](CArchive& ar) { return loaded.Serialize(ar); }));
  CString s;
  EXPECT_EQ(*loaded.GetName(&s), "set");
  EXPECT_EQ(loaded.GetHeightThreshold(), 5000);
  EXPECT_EQ(loaded.GetSecondLength(), 999);
  EXPECT_EQ(*loaded.GetColumnName(&s, 8), "3mil");
  EXPECT_EQ(loaded.GetProbeCount(2), 2);
  PROBE_TYPE_ENTRY e;
  EXPECT_FALSE(loaded.GetProbeType(2, 0, &e));
  ASSERT_TRUE(loaded.GetProbeType(2, 1, &e));
  EXPECT_EQ(e.nTopSize, 8001);
  EXPECT_EQ(e.nMaxHole, 22);
  EXPECT_FLOAT_EQ(e.fPress, 1.5f);
  EXPECT_EQ(e.nCannulaHeight, 77);
  // Stops the test if the list came back empty, since the next lines index into it.
  ASSERT_EQ(e.bottomTools.GetSize(), 1);
  EXPECT_EQ(e.bottomTools[0].nNumber, 6);
  EXPECT_EQ(e.bottomTools[0].nLength, 700);
}

TEST(ProbeDB, VersionZeroEntryGetsTheLaterFieldsDefaults) {
  CProbeDB db;
  ASSERT_TRUE(LoadBytes(DatabaseWithOneEntry(0, [](CArchive& ar) { WriteEntryV0(ar, 30000, 60000); }),
                        [&](CArchive& ar) { return db.Serialize(ar); }));
  // The height threshold, second length and column names are not in a version-0 database, so they
  // come from the defaults.
  EXPECT_EQ(db.GetHeightThreshold(), 11811);
  EXPECT_EQ(db.GetSecondLength(), 7874);
  CString s;
  EXPECT_EQ(*db.GetColumnName(&s, 1), "100mil");
  PROBE_TYPE_ENTRY e;
  ASSERT_TRUE(db.GetProbeType(0, 0, &e));
  // The old record has one size, 2000, and the shown and top sizes both take it.
  EXPECT_EQ(e.nShownSize, 2000);
  EXPECT_EQ(e.nTopSize, 2000);
  // Comes from the third spacing in the record, 300.
  EXPECT_EQ(e.nComponentSpacingHigh, 300);
  EXPECT_EQ(e.nTypeNo, 1);
  EXPECT_EQ(e.bInUse, 1);
  EXPECT_EQ(e.nMakerIndex, -1);
  EXPECT_EQ(e.pSpecialHole, nullptr);
  ASSERT_EQ(e.topTools.GetSize(), 1);
  // The old pairs carry a length only, so the tool number becomes 0.
  EXPECT_EQ(e.topTools[0].nNumber, 0);
  EXPECT_EQ(e.topTools[0].nLength, 900);
  // Kind 0 keeps its pad limits; hole and guide pins took their hole limits from them.
  EXPECT_EQ(e.nMinPad, 30000);
  EXPECT_EQ(e.nMinHole, 0);
  // Loads into the same database, whose earlier contents are replaced. The pad limits written are
  // the same as before; only the kind differs.
  ASSERT_TRUE(LoadBytes(DatabaseWithOneEntry(1, [](CArchive& ar) { WriteEntryV0(ar, 30000, 60000); }),
                        [&](CArchive& ar) { return db.Serialize(ar); }));
  EXPECT_EQ(db.GetHoleLimit(1, 0, TRUE), 30000);
  EXPECT_EQ(db.GetHoleLimit(1, 0, FALSE), 60000);
  // Once 30000 and 60000 have become the hole limits, the pad limits open up to 0 and 100000. TRUE
  // asks for the lower limit, FALSE for the upper one.
  EXPECT_EQ(db.GetPadLimit(1, 0, TRUE), 0);
  EXPECT_EQ(db.GetPadLimit(1, 0, FALSE), 100000);
}

TEST(ProbeDB, RefusedRecordsLeaveTheDatabaseAsItWas) {
  // The count of 900 is below the limit that 1001 exceeds, so only the comparison with the data
  // left can refuse it.
  const std::vector<std::vector<BYTE>> damaged = {
      StoreBytes([](CArchive& ar) { ar << 5 << CString("x"); }),                       // newer database
      StoreBytes([](CArchive& ar) { ar << 4 << CString("x") << 1 << 5; }),             // five kinds
      StoreBytes([](CArchive& ar) { ar << 4 << CString("x") << 1 << 4 << 1001; }),     // too many entries
      StoreBytes([](CArchive& ar) { ar << 4 << CString("x") << 1 << 4 << -1; }),       // negative count
      StoreBytes([](CArchive& ar) { ar << 4 << CString("x") << 1 << 4 << 900; }),      // count beyond the data
      DatabaseWithOneEntry(0, [](CArchive& ar) { ar << 16; }),                         // newer entry
      DatabaseWithOneEntry(0, [](CArchive& ar) { ar << 0 << CString("t") << 1; }),     // truncated entry
      DatabaseWithOneEntry(0, [](CArchive& ar) {                                       // pair count beyond the data
        // Ten numbers fill the fields from size to usage, so 0x20000000 lands on the count of top
        // pairs. At four bytes a length that makes 2^31 bytes, which no longer fits a signed
        // 32-bit number.
        ar << 0 << CString("old") << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 0x20000000;
      }),
  };
  CProbeDB db;
  db.SetName("kept");
  PutProbeType(db, 0, 0, MakeEntry("kept", 1));
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    // The same database takes all the records in turn, so a refused load that changed something
    // would also show in the cases after it.
    EXPECT_FALSE(LoadBytes(damaged[i], [&](CArchive& ar) { return db.Serialize(ar); }));
    CString s;
    EXPECT_EQ(*db.GetName(&s), "kept");
    EXPECT_EQ(db.GetProbeCount(0), 1);
  }
}

// The database never holds more than its reader takes back: an entry past the last place the
// reader reads, or makers past its count, are not taken.
TEST(ProbeDB, WhatItStoresItsReaderTakesBack) {
  constexpr int kMost = CProbeDB::MAX_LIST_COUNT;
  CProbeDB db;
  PutProbeType(db, 3, kMost - 1, MakeEntry("last", 1));
  // One position too far: the entry is ignored and the count stays at kMost.
  PutProbeType(db, 3, kMost, MakeEntry("beyond", 2));
  CStringArray makers;
  // The loop includes kMost and so adds one maker more than the database keeps.
  for (int i = 0; i <= kMost; ++i) makers.Add("M");
  db.SetMakerList(makers);
  EXPECT_EQ(db.GetProbeCount(3), kMost);
  CProbeDB loaded;
  ASSERT_TRUE(LoadBytes(StoreBytes([&](CArchive& ar) { db.Serialize(ar); }),
                        [&](CArchive& ar) { return loaded.Serialize(ar); }));
  EXPECT_EQ(loaded.GetProbeCount(3), kMost);
  CStringArray loadedMakers;
  loaded.GetMakerList(&loadedMakers);
  EXPECT_EQ(loadedMakers.GetSize(), kMost);
}

TEST(ProbeDB, DamagedFileShowsTheMessageAndResets) {
  CTempFolder folder;
  const std::string sPath = folder.File("ProbeDB.pdb");
  CProbeDB db;
  PutProbeType(db, 0, 0, MakeEntry("a", 1));
  // Differs from the default 11811, so the last check can tell a loaded threshold from a reset
  // one.
  db.SetHeightThreshold(1);
  const auto good = StoreBytes([&](CArchive& ar) { db.Serialize(ar); });

  // The message's second line names the file, the record and the byte where the read stopped.
  const struct { size_t nKeep; const char* sWhere; } cases[] = {
      {0, ", byte 4: the record is refused"},
      {good.size() - 6, ", byte "},
      {good.size() / 2, " / probe kind 0 / probe type 0, byte "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nKeep);
    // A length of 0 stands for a record holding nothing but version 9, which is refused after its
    // four bytes. The other lengths keep the beginning of the good record. Six bytes short, the
    // read stops past the entries and names no probe; at half the length it stops inside the only
    // entry.
    WriteFileBytes(sPath, c.nKeep == 0 ? StoreBytes([](CArchive& ar) { ar << 9; }) : std::vector<BYTE>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.nKeep)));
    CProbeDB loaded;
    // Gives the database something to lose. A refused Serialize leaves the contents alone, but a
    // failed LoadFile goes back to an empty database with default settings.
    PutProbeType(loaded, 1, 0, MakeEntry("b", 2));
    vx::test::Prompts().ExpectMessage(IDOK);
    EXPECT_FALSE(loaded.LoadFile(sPath.c_str()));
    const std::string sText = static_cast<const char*>(vx::test::Prompts().GetShown().back().sText);
    // A search from the end limited to position 0 tests whether the text begins this way; what
    // follows is left open.
    EXPECT_EQ(sText.rfind("Fail to load probe database!\n" + sPath + c.sWhere, 0), 0u) << sText;
    EXPECT_EQ(loaded.GetProbeCount(1), 0);
    EXPECT_EQ(loaded.GetHeightThreshold(), 11811);
  }
  WriteFileBytes(sPath, good);
  CProbeDB loaded;
  ASSERT_TRUE(loaded.LoadFile(sPath.c_str()));
  EXPECT_EQ(loaded.GetHeightThreshold(), 1);
}
