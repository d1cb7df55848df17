// The SMD offset text: which texts make a table and which are refused, the texts tables give
// back, and numbers read the same under a locale with a decimal comma.
#include <stagehand/UnitInfo.h>
#include <testforge/SmdOffset.h>

#include <gtest/gtest.h>
#include <testing/BadNumbers.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// Checks the conversion between an offset text and two integer arrays, in both directions, and the
// rule for which array pairs are usable. A positive offset is a length, 100 to the mil, and a
// negative one a percentage, so "10%[40.00]5.00" is offsets -10 and 500 with threshold 4000
// between them. Tests state tables as plain vectors; the fixture's Parse and Format turn them into
// CArray and back around the calls, using one shared unit that starts as mils.
struct TABLE {
  std::vector<int> offsets;
  std::vector<int> thresholds;
};

CArray<int, int> Array(const std::vector<int>& values) {
  CArray<int, int> a;
  for (int n : values) a.Add(n);
  return a;
}

std::vector<int> Values(const CArray<int, int>& a) {
  // An empty array gives an empty range and so an empty vector.
  return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

class SmdOffsetTextTest : public ::testing::Test {
protected:
  // The expected numbers rest on mils: "5" is 500 here. Each test gets its own fixture, so a test
  // that changes the unit does not affect the next.
  SmdOffsetTextTest() : m_unit(nullptr) { m_unit.SetUnit(UNIT_MIL); }

  bool Parse(const char* pszText, TABLE* pTable = nullptr) {
    CString sText(pszText);
    CArray<int, int> offsets;
    CArray<int, int> thresholds;
    const BOOL bParsed = SmdOffset_FromString(sText, offsets, thresholds, &m_unit);
    // Filled in even when the parse fails, so a test can see what was read up to the failure.
    if (pTable != nullptr) *pTable = {Values(offsets), Values(thresholds)};
    return bParsed != FALSE;
  }

  // Gives an empty text for a table that breaks the rules, such as two offsets with two
  // thresholds.
  CString Format(const TABLE& table) {
    CArray<int, int> offsets = Array(table.offsets);
    CArray<int, int> thresholds = Array(table.thresholds);
    return SmdOffset_ToString(offsets, thresholds, &m_unit);
  }

  CUnitInfo m_unit;
};

TEST_F(SmdOffsetTextTest, WellFormedTextsGiveTheirTable) {
  struct CASE {
    const char* pszText;
    TABLE table;
  } const kCases[] = {
      {"5", {{500}, {}}},
      {"5.00", {{500}, {}}},
      {"1%", {{-1}, {}}},
      {"100%", {{-100}, {}}},
      {"10%[40.00]5.00", {{-10, 500}, {4000}}},
      {"5[10]4[20]3", {{500, 400, 300}, {1000, 2000}}},
      {" 5 [ 10 ] 50% [20.5]3 ", {{500, -50, 300}, {1000, 2050}}},
      {"0.01", {{1}, {}}},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.pszText);
    TABLE table;
    // Stops at a refused text, since comparing its partial table would only add noise.
    ASSERT_TRUE(Parse(c.pszText, &table));
    EXPECT_EQ(table.offsets, c.table.offsets);
    EXPECT_EQ(table.thresholds, c.table.thresholds);
    EXPECT_TRUE(IsSmdOffsetTableValid(Array(table.offsets), Array(table.thresholds)));
  }
}

TEST_F(SmdOffsetTextTest, MalformedTextsAreRefused) {
  // A good number followed by blanks, one character over the limit in all, so that only its length
  // can refuse it.
  const std::string sLong = "1" + std::string(kMaxSmdOffsetText, ' ');
  // Thresholds must rise strictly, which rules out both 10 then 10 and 20 then 10. "0.004" is
  // under half a unit and comes to 0, which is no offset.
  const char* const kTexts[] = {
      "",      "   ",  "0%",   "101%",        "-5%",         "0",           "0.004", "abc",         "-5",
      "5[10]", "5[10", "5[]3", "5[10]4[10]3", "5[20]4[10]3", "[10]5",       "1e30",  "99999999999", "99999999999%",
      "nan",   "inf",  "-inf", "5[1e30]3",    "5[nan]3",     sLong.c_str(),
  };
  for (const char* pszText : kTexts) EXPECT_FALSE(Parse(pszText)) << '"' << pszText << '"';
}

// Each number of the text is a number as a whole, an offset in percent a whole number: a token
// that is none refuses the text, never read at its leading digits or as 0.
TEST_F(SmdOffsetTextTest, TokensThatAreNoNumberRefuseTheText) {
  std::vector<vx::test::BAD_NUMBER> bad = vx::test::BadNumbers();
  // Bad only as a percentage: "5.5%" and "10%[20]5.5%" are tried, and the three texts without a
  // percent sign are skipped below.
  bad.push_back({"5.5", ""});
  // Blanks around a number are accepted, but not inside one.
  bad.push_back({"5 5", ""});
  for (const vx::test::BAD_NUMBER& field : bad) {
    const std::string& f = field.sField;
    for (const std::string& sText : {f, f + "%", "5[" + f + "]3", "5[10]" + f, "10%[20]" + f + "%"}) {
      if (f == "5.5" && sText.find('%') == std::string::npos) continue;  // a length may have decimals
      EXPECT_FALSE(Parse(sText.c_str())) << '"' << sText << '"';
    }
  }
}

// A failed parse keeps what it appended: callers that fail hold their own copy.
TEST_F(SmdOffsetTextTest, AFailedParseKeepsWhatItRead) {
  TABLE table;
  // 5, 10 and 4 are stored as 500, 1000 and 400; the second 10 does not exceed 1000, so the parse
  // stops before storing it or reading the 3.
  EXPECT_FALSE(Parse("5[10]4[10]3", &table));
  EXPECT_EQ(table.offsets, (std::vector<int>{500, 400}));
  EXPECT_EQ(table.thresholds, (std::vector<int>{1000}));
}

TEST_F(SmdOffsetTextTest, TablesFormatInTheUnitAndReadBack) {
  EXPECT_STREQ(Format({{-10, 500}, {4000}}), "10%[40.00]5.00");
  EXPECT_STREQ(Format({{500}, {}}), "5.00");
  EXPECT_STREQ(Format({{-100}, {}}), "100%");
  EXPECT_STREQ(Format({{500, 400}, {1000, 2000}}), "");
  EXPECT_STREQ(Format({{}, {}}), "");
  // Millimetres are written with three decimals, mils with two.
  m_unit.SetUnit(UNIT_MM);
  EXPECT_STREQ(Format({{3937}, {}}), "1.000");

  // In mils the last decimal is exactly one unit, so 3 becomes "0.03" and reads back as 3. A
  // thousandth of a millimetre is almost four units and could not promise that.
  m_unit.SetUnit(UNIT_MIL);
  const TABLE table = {{-25, 700, 3}, {1234, 99999}};
  TABLE back;
  ASSERT_TRUE(Parse(Format(table), &back));
  EXPECT_EQ(back.offsets, table.offsets);
  EXPECT_EQ(back.thresholds, table.thresholds);
}

// A user's locale with a decimal comma must not turn "5.5" into 5 or "2,5" into 2.5.
TEST_F(SmdOffsetTextTest, NumbersAreReadInTheCLocale) {
  // The locale belongs to the whole process, so results are collected first and asserted after the
  // reset to "C"; a failing ASSERT would otherwise return with the comma locale still set.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  TABLE table;
  const bool bParsed = Parse("5.5[10.25]2.5", &table);
  const bool bCommaParsed = Parse("5.5[10.25]2,5");
  const CString sText = Format({{550}, {}});
  std::setlocale(LC_ALL, "C");
  ASSERT_TRUE(bParsed);
  EXPECT_FALSE(bCommaParsed);
  EXPECT_EQ(table.offsets, (std::vector<int>{550, 250}));
  EXPECT_EQ(table.thresholds, (std::vector<int>{1025}));
  EXPECT_STREQ(sText, "5.50");
}

TEST(SmdOffsetTableTest, OnlyTablesTheLookupCanUseAreValid) {
  // A valid table has one threshold fewer than offsets, no offset of 0 or below -100, and
  // thresholds that start above 0 and rise. The pair -1 and -100 stands at both ends of the
  // percentage range.
  struct CASE {
    TABLE table;
    bool bValid;
  } const kCases[] = {
      {{{500}, {}}, true},
      {{{-1, -100}, {1}}, true},
      {{{}, {}}, false},
      {{{500}, {1000}}, false},
      {{{500, 400}, {}}, false},
      {{{0}, {}}, false},
      {{{-101}, {}}, false},
      {{{5, 4}, {0}}, false},
      {{{5, 4, 3}, {10, 10}}, false},
      {{{5, 4, 3}, {20, 10}}, false},
  };
  for (const CASE& c : kCases) {
    EXPECT_EQ(IsSmdOffsetTableValid(Array(c.table.offsets), Array(c.table.thresholds)), c.bValid)
        << ::testing::PrintToString(c.table.offsets) << ::testing::PrintToString(c.table.thresholds);
  }
  EXPECT_FALSE(IsSmdOffsetTableValid(Array(std::vector<int>(kMaxSmdOffsetEntries + 1, 5)),
                                     Array(std::vector<int>(kMaxSmdOffsetEntries, 1))));
}

}  // namespace
