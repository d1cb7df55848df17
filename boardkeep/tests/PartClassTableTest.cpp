// Tests of the part class table: prefix lookup, letter prefixes, built-in names and kinds, the
// versioned record and the setting file.
#include "model/settings/PartClassTable.h"

#include "ArchiveTestUtil.h"
#include "SettingTestUtil.h"

#include <base/Prompt.h>
#include <testing/PromptScript.h>
#include <gtest/gtest.h>

namespace {

// Checks how part names are matched to classes by prefix, and how the class table is stored,
// loaded and defended against damaged data. Most tests build classes with MakeClass and put them
// in a CPartClassTable by position, and that position is the class number FindClass returns.
// Record tests write the archive fields by hand, so the order of the values in them is the file
// format of that version. MakeClass sets only the prefixes and the plus tolerance; the other texts
// keep their defaults.
PART_CLASS MakeClass(std::initializer_list<const char*> prefixes, const char* sTolPlus = "") {
  PART_CLASS cls;
  for (const char* s : prefixes) cls.asPrefixes.Add(s);
  cls.sTolPlus = sTolPlus;
  return cls;
}

// sMatch is the text MatchClass gives: the matched prefix, or the name's leading letters when no
// class fits.
struct NameCase {
  const char* sName;
  int nClass;
  const char* sMatch;
};

}  // namespace

TEST(PartClassTable, FindClassTakesTheLongestPrefixFollowedByADigit) {
  CPartClassTable table;
  PART_CLASS r = MakeClass({"R"});
  PART_CLASS rn = MakeClass({"RN"});
  PART_CLASS again = MakeClass({"R", "CON"});
  table.SetClass(0, &r);
  table.SetClass(1, &rn);
  // R is now in classes 0 and 2. R12 must still give 0, so the lower position wins, while CON3
  // finds class 2 by its second prefix.
  table.SetClass(2, &again);
  const NameCase cases[] = {
      {"RN12", 1, "RN"}, {"R12", 0, "R"},     {"RX1", -1, "RX"}, {"R", 0, "R"},
      {"r1", -1, "r"},   {"CON3", 2, "CON"}, {"", -1, ""},      {"RN12A", 1, "RN"},
      {"U1A", -1, "U"},  {"AB", -1, "AB"},   {"Q", -1, "Q"},    {"R05", 0, "R"},
  };
  // R does not fit RN12 or RX1 because a letter follows it, but a name that is exactly the prefix,
  // such as R, needs no digit. Case counts, so r1 finds no class.
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.sName);
    EXPECT_EQ(table.FindClass(c.sName), c.nClass);
    CString sMatch;
    EXPECT_EQ(*table.MatchClass(&sMatch, c.sName), c.sMatch);
  }
}

TEST(PartClassTable, LetterPrefixOfUnmatchedNames) {
  CPartClassTable table;
  // With no classes set, the letters up to the first digit are returned. A name that starts with a
  // digit gives its first character, so 12 gives 1. Only sMatch is compared here.
  const NameCase cases[] = {{"R12", -1, "R"}, {"RN12A", -1, "RN"}, {"U1A", -1, "U"}, {"CON1", -1, "CON"}, {"AB", -1, "AB"}, {"12", -1, "1"}};
  for (const NameCase& c : cases) {
    CString sMatch;
    EXPECT_EQ(*table.MatchClass(&sMatch, c.sName), c.sMatch) << c.sName;
  }
}

TEST(PartClassTable, BuiltinNamesAndKinds) {
  CPartClassTable table;
  CString sName;
  // The last argument picks between two sets of names; for class 4 they differ only by the space
  // before the bracket.
  EXPECT_EQ(*table.GetDefaultClassName(&sName, 4, TRUE), "RESISTOR NETWORK (SI)");
  EXPECT_EQ(*table.GetDefaultClassName(&sName, 4, FALSE), "RESISTOR NETWORK(SI)");
  EXPECT_EQ(*table.GetDefaultClassName(&sName, 0, FALSE), "IC[INTEGRATED CIRCUIT]");
  EXPECT_EQ(*table.GetDefaultClassName(&sName, 18, TRUE), "TEST POINT");
  EXPECT_EQ(*table.GetDefaultClassName(&sName, 31, TRUE), "");
  EXPECT_EQ(*table.GetDefaultClassName(&sName, -1, FALSE), "");
  // KindToClass must undo ClassToKind for classes 0 to 30. The mapping is not the identity: class
  // 3 is kind 10. Numbers outside the range give 30 both ways.
  for (int nClass = 0; nClass <= 30; ++nClass) EXPECT_EQ(table.KindToClass(table.ClassToKind(nClass)), nClass);
  EXPECT_EQ(table.ClassToKind(31), 30);
  EXPECT_EQ(table.ClassToKind(-1), 30);
  EXPECT_EQ(table.KindToClass(31), 30);
  EXPECT_EQ(table.ClassToKind(3), 10);
}

TEST(PartClassTable, SetClassFillsSkippedPositionsWithEmptyClasses) {
  CPartClassTable table;
  PART_CLASS cls = MakeClass({"C"}, "10%");
  // Setting position 3 of an empty table makes four classes. Positions 0 to 2 are real classes
  // without prefixes, not null, so they match no name; only numbers outside the table give null.
  table.SetClass(3, &cls);
  EXPECT_EQ(table.GetClassCount(), 4);
  ASSERT_NE(table.GetClass(1), nullptr);
  EXPECT_EQ(table.GetClass(1)->asPrefixes.GetSize(), 0);
  EXPECT_EQ(table.GetClass(4), nullptr);
  EXPECT_EQ(table.GetClass(-1), nullptr);
  // The table with its filled gaps stores and loads back whole.
  const auto bytes = StoreBytes([&](CArchive& ar) { table.Serialize(ar); });
  CPartClassTable loaded;
  ASSERT_TRUE(LoadBytes(bytes, [&](CArchive& ar) { return loaded.Serialize(ar); }));
  ASSERT_EQ(loaded.GetClassCount(), 4);
  EXPECT_EQ(loaded.GetClass(3)->sTolPlus, "10%");
  EXPECT_EQ(loaded.FindClass("C7"), 3);
}

TEST(PartClassTable, OlderVersionsFillTheMissingTexts) {
  // A version-1 file: prefixes and TOL+ only; TOL- becomes a copy of TOL+.
  const auto v1 = StoreBytes([](CArchive& ar) {
    // Version 1, then one class; the next line is its prefix count of 2, the two prefixes and the
    // plus tolerance.
    ar << 1 << 1;
    ar << 2 << CString("R") << CString("RS") << CString("5%");
  });
  CPartClassTable table;
  ASSERT_TRUE(LoadBytes(v1, [&](CArchive& ar) { return table.Serialize(ar); }));
  ASSERT_EQ(table.GetClassCount(), 1);
  const PART_CLASS* pClass = table.GetClass(0);
  EXPECT_EQ(pClass->asPrefixes.GetSize(), 2);
  EXPECT_EQ(pClass->sTolPlus, "5%");
  EXPECT_EQ(pClass->sTolMinus, "5%");
  EXPECT_EQ(pClass->sValue, "");
  EXPECT_EQ(pClass->sType, "");
  // Version 0: prefixes only.
  const auto v0 = StoreBytes([](CArchive& ar) { ar << 0 << 1 << 1 << CString("C"); });
  ASSERT_TRUE(LoadBytes(v0, [&](CArchive& ar) { return table.Serialize(ar); }));
  // The load has put new classes in force, so class 0 is fetched again instead of read through
  // pClass. The empty text also shows that the 5% of the earlier load is gone.
  EXPECT_EQ(table.GetClass(0)->sTolMinus, "");
}

TEST(PartClassTable, DamagedRecordsKeepTheClassesInForce) {
  CPartClassTable table;
  PART_CLASS cls = MakeClass({"L"});
  table.SetClass(0, &cls);
  // Version 4 is the newest accepted. The version 5 record holds zero classes, so reading it
  // without a version check would empty the table.
  const std::vector<std::vector<BYTE>> damaged = {
      StoreBytes([](CArchive& ar) { ar << 5 << 0; }),                 // newer version
      StoreBytes([](CArchive& ar) { ar << 4 << -1; }),                // negative count
      StoreBytes([](CArchive& ar) { ar << 4 << 0x10000000; }),        // count beyond the data
      StoreBytes([](CArchive& ar) { ar << 4 << 1 << 0x7FFFFFFF; }),   // prefix count beyond the data
      StoreBytes([](CArchive& ar) { ar << 4 << 2 << 1 << CString("X"); }),  // truncated
  };
  // One table takes all the records in turn. The last one yields prefix X before its data ends, so
  // a loader filling the table as it reads would lose class L.
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(LoadBytes(damaged[i], [&](CArchive& ar) { return table.Serialize(ar); }));
    ASSERT_EQ(table.GetClassCount(), 1);
    EXPECT_EQ(table.FindClass("L1"), 0);
  }
}

TEST(PartClassTable, SettingFileRoundTripAndDamagedFile) {
  CTempFolder folder;
  const std::string sPath = folder.File("PartClass");
  CPartClassTable table;
  PART_CLASS cls = MakeClass({"D"}, "1%");
  cls.sType = "SMD";
  table.SetClass(1, &cls);
  ASSERT_TRUE(table.SaveFile(sPath.c_str()));

  CPartClassTable loaded;
  // A missing file fails without a message box; none is scripted here.
  EXPECT_FALSE(loaded.LoadFile(folder.File("missing").c_str()));
  ASSERT_TRUE(loaded.LoadFile(sPath.c_str()));
  EXPECT_EQ(loaded.GetClassCount(), 2);
  EXPECT_EQ(loaded.GetClass(1)->sType, "SMD");

  // A truncated file: the archive error is reported in a message box and the table stays.
  std::vector<BYTE> bytes = ReadFileBytes(sPath);
  // Cutting three bytes off the end damages the last class, which is why the message must name
  // part class 1.
  bytes.resize(bytes.size() - 3);
  WriteFileBytes(sPath, bytes);
  // The answer is scripted before the load, because the box appears during LoadFile.
  vx::test::Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(loaded.LoadFile(sPath.c_str()));
  // The low four bits hold the button set; the mask drops the icon bits.
  EXPECT_EQ(vx::test::Prompts().GetShown().back().nType & 0x0F, static_cast<UINT>(MB_OK));
  const std::string sText = static_cast<const char*>(vx::test::Prompts().GetShown().back().sText);
  EXPECT_NE(sText.find("\n" + sPath + " / part class 1, byte "), std::string::npos) << sText;
  EXPECT_EQ(loaded.GetClassCount(), 2);
  // The classes from the earlier good load are still in force.
  EXPECT_EQ(loaded.FindClass("D4"), 1);
}
