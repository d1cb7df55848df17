// The writer base's text and number operations on their own: value parsing by class family,
// tolerances, name keys, parallel equivalents, free numbers, the pin pair patterns and the BGA
// grid, each as a table of cases.
#include <testforge/OutputIctWriter.h>

#include <gtest/gtest.h>
#include <testing/BadNumbers.h>

#include <string>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Turns the array into a standard vector, so that whole lists can be compared and indexed in the
// checks below.
Pairs ToPairs(const CPinPairArray& pairs) {
  Pairs out;
  for (INT_PTR i = 0; i < pairs.GetSize(); ++i) out.emplace_back(pairs[i].nFirst, pairs[i].nSecond);
  return out;
}

struct ValueCase {
  const char* pszText;
  int nClass;
  bool bAccepted;
  const char* pszNumber;
  const char* pszUnit;
};

// The same letter means different things by class: "2.2M" is mega for a resistor while "2MF" is
// milli for a capacitor. A refused text still gives its number together with the usual unit of the
// family, so 10x becomes 10 and o, and 5K on a capacitor becomes 5 and uF. A "*" is accepted as a
// value without a number.
TEST(WriterText, SplitValueUnitNormalisesEachClassFamily) {
  const ValueCase cases[] = {
      // Resistors: lower-cased, ohm forms, m is mega, unknown units fall back to ohm.
      {"10K", 3, true, "10", "Ko"},
      {"2.2M", 3, true, "2.2", "Mo"},
      {"4.7kohm", 22, true, "4.7", "Ko"},
      {"100", 3, true, "100", "o"},
      {"10x", 3, false, "10", "o"},
      {"*", 3, true, "", "o"},
      {"4R7", 3, true, "4R7", "o"},
      {"47\xCE\xA9", 4, true, "47", "o"},
      {"1k\xCE\xA9", 24, true, "1", "Ko"},
      {"3MO", 3, true, "3", "Mo"},
      // Capacitors: case ignored, bare prefixes take F, empty unit kept.
      {"100n", 5, true, "100", "nF"},
      {"1UF", 5, true, "1", "uF"},
      {"10", 5, true, "10", ""},
      {"1F", 6, true, "1", "F"},
      {"2MF", 25, true, "2", "mF"},
      {"5K", 5, false, "5", "uF"},
      {"*", 27, true, "", "uF"},
      // Chokes: an empty unit is microhenry.
      {"10", 14, true, "10", "uH"},
      {"4.7mh", 14, true, "4.7", "mH"},
      {"1p", 14, false, "1", "uH"},
      // Other classes keep the unit; nothing at all becomes "o".
      {"5V1", 7, true, "5V1", ""},
      {"3.3V", 7, true, "3.3", "V"},
      {"", 1, true, "", "o"},
      // Bytes of another encoding are kept as they are.
      {"10\xB5\xA5", 0, true, "10", "\xB5\xA5"},
      {"10\xB5\xA5", 3, false, "10", "o"},
  };
  for (const ValueCase& c : cases) {
    CString sNumber, sUnit;
    EXPECT_EQ(COutputIctTest::SplitValueUnit(c.pszText, c.nClass, sNumber, sUnit) != FALSE, c.bAccepted)
        << c.pszText << " class " << c.nClass;
    // Number and unit are checked for refused texts as well, because the fallback unit is part of
    // the result.
    EXPECT_EQ(std::string(sNumber), c.pszNumber) << c.pszText;
    EXPECT_EQ(std::string(sUnit), c.pszUnit) << c.pszText << " class " << c.nClass;
  }
}

// The result is the number without its plus sign and percent sign, or an empty text when it is
// refused. The limits are strict at zero and inclusive at a hundred: 0% is dropped and 100 stays.
// Outer blanks are trimmed before the percent sign goes, so "5 %" keeps its inner blank and gives
// "5 ".
TEST(WriterText, NormalizeToleranceKeepsOnlyPercentagesUpToAHundred) {
  const std::pair<const char*, const char*> cases[] = {
      {"+5%", "5"}, {" 10.0% ", "10.0"}, {"0%", ""},    {"150", ""},  {"100", "100"},
      {"", ""},     {"abc", ""},         {"nan", ""},   {"-5", ""},   {"1e999", ""},
      {"5abc", ""}, {"5x%", ""},         {"1.2.3", ""}, {"0x10", ""}, {"5 %", "5 "},
  };
  for (const auto& [pszIn, pszOut] : cases) {
    CString s = pszIn;
    COutputIctTest::NormalizeTolerance(s);
    EXPECT_EQ(std::string(s), pszOut) << pszIn;
  }
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) {
    // The percent sign is added so that each bad number arrives as a tolerance would, and is
    // refused for the number alone.
    CString s = (field.sField + "%").c_str();
    COutputIctTest::NormalizeTolerance(s);
    EXPECT_TRUE(s.IsEmpty()) << field.sField;
  }
}

// The number is raised by one and padded to four digits, so keys compare as text in number order:
// R2 gives R0003 and R10 gives R0011. A name stays as it is when it does not consist of letters
// followed by digits, or when the raised number would not fit an int, as with R2147483647.
TEST(WriterText, MakeNameKeyNumbersAfterTheLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {"R12", "R0013"},
      {"R0", "R0001"},
      {"C100", "C0101"},
      {"R10", "R0011"},
      {"R2", "R0003"},
      {"IC10000", "IC10001"},
      {"U5A", "U5A"},
      {"JP", "JP"},
      {"12", "12"},
      {"", ""},
      {"R", "R"},
      {"R2147483646", "R2147483647"},
      {"R2147483647", "R2147483647"},
      {"R99999999999999999999", "R99999999999999999999"},
  };
  for (const auto& [pszName, pszKey] : cases)
    EXPECT_EQ(std::string(COutputIctTest::MakeNameKey(pszName)), pszKey) << pszName;
}

// Resistors combine as a*b/(a+b) and capacitors as a sum: 1Ko with 330o is 330000/1330, printed as
// 248.120301o. The unit is chosen again for the result, so two 2Mo give 1000.0Ko while two 4Mo
// give 2.0Mo. A bare "0" stands for no value and returns the other one unchanged, whereas "0o" is
// a real zero and makes the result zero.
TEST(WriterText, CombineValuesGivesTheParallelEquivalent) {
  // 401 digits, well past the largest double of about 1.8e308, so reading it as a number
  // overflows.
  const std::string sHuge = "1" + std::string(400, '0');
  struct Case {
    std::string a, b;
    bool bCombined;
    const char* pszOut;
  } cases[] = {
      {"1000o", "1000o", true, "500.0o"},
      {"10Ko", "10Ko", true, "5.0Ko"},
      {"2Mo", "2Mo", true, "1000.0Ko"},
      {"4Mo", "4Mo", true, "2.0Mo"},
      {"0.1uF", "0.1uF", true, "200.0nF"},
      {"1pF", "1pF", true, "2.0pF"},
      {"600mF", "600mF", true, "1.2F"},
      {"0o", "10Ko", true, "0.0o"},
      {"0", "10Ko", true, "10Ko"},
      {"1Ko", "0", true, "1Ko"},
      {"1Ko", "330o", true, "248.120301o"},
      {"10Ko", "1uF", false, "unchanged"},
      {"10", "10", false, "unchanged"},
      {"1uH", "1uH", false, "unchanged"},
      // Numbers beyond a double never reach the printed text.
      {sHuge + "Ko", "1Ko", false, "unchanged"},
      {sHuge + "F", sHuge + "F", false, "unchanged"},
      {"-1Ko", "1Ko", false, "unchanged"},
  };
  for (const Case& c : cases) {
    CString sOut = "unchanged";
    EXPECT_EQ(COutputIctTest::CombineValues(c.a.c_str(), c.b.c_str(), sOut) != FALSE, c.bCombined) << c.a;
    // On refusal the output must still hold its starting text, so a caller can go on with the
    // value it had.
    EXPECT_EQ(std::string(sOut), c.pszOut) << c.a << " | " << c.b;
  }
  // The result may be written over the first value.
  CString sA = "30Ko";
  // Folding a group this way needs one variable only: 30Ko with 30Ko gives 15.0Ko, and that with a
  // third 30Ko gives 450/45, which is 10.0Ko.
  ASSERT_TRUE(COutputIctTest::CombineValues(sA, "30Ko", sA));
  ASSERT_TRUE(COutputIctTest::CombineValues(sA, "30Ko", sA));
  EXPECT_EQ(std::string(sA), "10.0Ko");
}

// The base units are ohm, microfarad and microhenry, so 100 nF is 0.1 and 2 mH is 2000. A unit
// outside these families gives 0.0. When a text is split, a leading minus stays with the number,
// and a text without a unit leaves the unit empty.
TEST(WriterText, ValueAndNumberSplitsOfNormalisedValues) {
  EXPECT_DOUBLE_EQ(COutputIctTest::ValueInBaseUnit("4.7", "Ko"), 4700.0);
  EXPECT_DOUBLE_EQ(COutputIctTest::ValueInBaseUnit("100", "nF"), 0.1);
  EXPECT_DOUBLE_EQ(COutputIctTest::ValueInBaseUnit("2", "mH"), 2000.0);
  EXPECT_DOUBLE_EQ(COutputIctTest::ValueInBaseUnit("2", "V"), 0.0);
  CString sNumber, sUnit;
  COutputIctTest::SplitNumberUnit("-4.7Ko", sNumber, sUnit);
  EXPECT_EQ(std::string(sNumber) + "|" + std::string(sUnit), "-4.7|Ko");
  COutputIctTest::SplitNumberUnit("12", sNumber, sUnit);
  EXPECT_EQ(std::string(sNumber) + "|" + std::string(sUnit), "12|");
}

// A number above zero is fixed and comes out one lower, while a zero asks for a free number. In 0,
// 3, 0, 1 the fixed 3 and 1 become 2 and 0, and the zeros take the gaps 1 and 3. Filled numbers
// start at 1 even when 0 is unused: 2, 0, 0 gives 1, 2, 3.
TEST(WriterText, FillFreeNumbersKeepsFixedOnesAndFillsTheGaps) {
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      {{0, 3, 0, 1}, {1, 2, 3, 0}}, {{1, 0}, {0, 1}},  // the fixed 1 becomes 0, which is not free for the zero
      {{0, 0, 0}, {1, 2, 3}},       {{2, 0, 0}, {1, 2, 3}}, {{}, {}},
  };
  for (const auto& [in, out] : cases) {
    CIntArray numbers;
    for (int n : in) numbers.Add(n);
    COutputIctTest::FillFreeNumbers(numbers);
    std::vector<int> got(numbers.GetData(), numbers.GetData() + numbers.GetSize());
    EXPECT_EQ(got, out);
  }
}

TEST(WriterText, SmallTextAndIndexHelpers) {
  CString sOut;
  EXPECT_EQ(std::string(COutputIctTest::TruncateText(sOut, "RESISTOR", 3)), "RES");
  EXPECT_EQ(std::string(COutputIctTest::TruncateText(sOut, "R1", 3)), "R1");
  CIntArray values, indices;
  for (int n : {30, 10, 20}) values.Add(n);
  // The values stay where they are and the places are sorted: 10 is at place 1, 20 at 2 and 30 at
  // 0.
  COutputIctTest::SortIndicesByValue(values, indices);
  EXPECT_EQ(std::vector<int>(indices.GetData(), indices.GetData() + 3), (std::vector<int>{1, 2, 0}));
}

// Six pins tell the patterns apart, as each gives a different list. PairsAll is checked on its own
// because its 15 pairs, 6*5/2, are too many to write out.
TEST(WriterText, PairPatternsForSixPins) {
  using Pattern = BOOL (*)(int, CPinPairArray&);
  const std::pair<Pattern, Pairs> cases[] = {
      {COutputIctTest::PairsChain, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
      {COutputIctTest::PairsAdjacent, {{0, 1}, {2, 3}, {4, 5}}},
      {COutputIctTest::PairsOpposite, {{0, 5}, {1, 4}, {2, 3}}},
      {COutputIctTest::PairsCommonFirst, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}},
      {COutputIctTest::PairsCommonLast, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}},
  };
  for (const auto& [pattern, expected] : cases) {
    CPinPairArray pairs;
    pairs.Add(PIN_PAIR{9, 9});  // a list that comes in filled is replaced
    pattern(6, pairs);
    EXPECT_EQ(ToPairs(pairs), expected);
    // One pin cannot make a pair. The array still holds the six-pin result at this point, so an
    // empty list also proves that the old pairs were cleared.
    pattern(1, pairs);
    EXPECT_TRUE(pairs.IsEmpty());
  }
  CPinPairArray all;
  COutputIctTest::PairsAll(6, all);
  ASSERT_EQ(all.GetSize(), 15);
  EXPECT_EQ(ToPairs(all).front(), std::make_pair(0, 1));
  // Pin 0 takes the first five pairs, so index 5 is where the pairs of pin 1 begin.
  EXPECT_EQ(ToPairs(all)[5], std::make_pair(1, 2));
  EXPECT_EQ(ToPairs(all).back(), std::make_pair(4, 5));
}

// Rows count A to Z as 0 to 25 and go on with two letters from AA as 26, so BZ is 2*26+25, which
// is 77. Columns are the printed number less one, so column 0 is refused. Lower case, a sign, a
// missing part and a number too big for an int are refused as well, and so is row CA.
TEST(WriterText, GridNamesGiveRowCodesAndColumns) {
  struct Case {
    const char* pszName;
    bool bGrid;
    int nRow, nColumn;
  } cases[] = {
      {"A1", true, 0, 0},
      {"Z3", true, 25, 2},
      {"AA1", true, 26, 0},
      {"BZ12", true, 77, 11},
      {"C10", true, 2, 9},
      {"AB", false, 0, 0},
      {"a1", false, 0, 0},
      {"C0", false, 0, 0},
      {"A", false, 0, 0},
      {"1A", false, 0, 0},
      {"CA1", false, 0, 0},
      {"A-1", false, 0, 0},
      {"A99999999999", false, 0, 0},
  };
  for (const Case& c : cases) {
    int nRow = -1;
    int nColumn = -1;
    EXPECT_EQ(CBgaGrid::ParseGridName(c.pszName, nRow, nColumn) != FALSE, c.bGrid) << c.pszName;
    // For a refused name only the return value is checked, since the row and column mean nothing
    // then.
    if (!c.bGrid) continue;
    EXPECT_EQ(nRow, c.nRow) << c.pszName;
    EXPECT_EQ(nColumn, c.nColumn) << c.pszName;
  }
}

// The neighbour pairs of a set of pin names whose pin numbers are their places plus one, as
// pairs of names; "fail" when no grid is built.
std::string GridPairsOf(const std::vector<const char*>& pinNames) {
  CStringArray names;
  CIntArray numbers;
  for (size_t i = 0; i < pinNames.size(); ++i) {
    names.Add(pinNames[i]);
    numbers.Add(static_cast<int>(i) + 1);
  }
  CBgaGrid grid;
  CIntArray cells;
  int nColumns = 0;
  int nRows = 0;
  if (!grid.BuildGrid(names, cells, nColumns, nRows)) return "fail";
  CPinPairArray pairs;
  grid.GridPairs(cells, nColumns, nRows, pairs);
  grid.SortPairs(pairs, numbers);
  std::string s;
  for (const auto& [a, b] : ToPairs(pairs)) s += std::string(pinNames[a]) + "-" + pinNames[b] + " ";
  return s;
}

// Rows without any ball are dropped, so A1 and C1 are neighbours when row B is missing, but an
// empty column still separates A1 from A3. At least half of the names must be grid names: five of
// ten build a grid and four do not. An empty result differs from "fail": the grid was built, but
// no two balls lie side by side.
TEST(WriterText, BgaGridPairsNeighbours) {
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"A1", "A2", "B1", "B2"}, "A1-A2 A1-B1 A2-B2 B1-B2 "},
      {{"B2", "B1", "A2", "A1"}, "B2-B1 B2-A2 B1-A1 A2-A1 "},  // smaller pin number first
      {{"A1", "A3", "B1"}, "A1-B1 "},                          // column 2 is empty
      {{"A1", "C1", "C2"}, "A1-C1 C1-C2 "},                    // rows are packed
      {{"AA1", "BZ1", "Z1"}, "AA1-BZ1 AA1-Z1 "},
      {{"A1", "A1", "B1"}, "fail"},  // a doubled cell
      {{"A1", "B1", "C1", "D1", "E1", "X", "Y", "Z", "W", "V"}, "A1-B1 B1-C1 C1-D1 D1-E1 "},
      {{"A1", "B1", "C1", "D1", "X", "Y", "Z", "W", "V", "U"}, "fail"},  // fewer than half are grid names
      {{"A1", "A2000000", "B1"}, "fail"},                                // too many cells to build
      {{"A1", "A3", "C5"}, ""},
  };
  for (const auto& [names, pszExpected] : cases) EXPECT_EQ(GridPairsOf(names), pszExpected) << names[0];
}

}  // namespace
