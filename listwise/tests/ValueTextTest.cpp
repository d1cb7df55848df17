// The value normalisation, the unit check, the column splitters and the reference ranges, as
// tables of cases.
#include <gtest/gtest.h>
#include <listwise/BomParts.h>
#include <listwise/Listwise.h>
#include <testing/BadNumbers.h>

#include <string>
#include <vector>

#include "reader/Columns.h"
#include "value/ValueText.h"

namespace {

// Feeds literal inputs to the value text functions, the column splitters and the range expansion,
// and compares the results with expected ones. The cases sit mostly in tables walked by a loop,
// and the table tests append the input text to each expectation, so a failing row names itself and
// the loop goes on. The class numbers pick the branch that CheckUnit takes for a token. Each test
// builds its own strings and arrays, so the tests share no state and may run in any order.
constexpr int kResistor = 3;
constexpr int kCapacitor = 5;
constexpr int kChoke = 14;
constexpr int kIc = 0;

// pszTokenAfter is needed because CheckUnit may rewrite its token: 4K7 comes back as 4.7Ko. A
// decoded code leaves the token alone and shows up in the value alone: 103 stays 103 while the
// value is 10Ko.
struct CheckCase {
  int nClass;
  const char* pszToken;
  int nLenient;
  bool bAccepted;
  const char* pszValue;
  const char* pszTokenAfter;
};

TEST(CheckUnit, TestsOneTokenAgainstTheClass) {
  // The last digit of a code is a power of ten: 4702 is 470 times 100, hence 47Ko, and 100 is 10
  // times 1, hence 10o. 1R5K is refused because "5K" after the R is not all digits, and dropping
  // the final K leaves 1R5, which is no code either. 1e308K splits into the number 1 and the unit
  // E308K, so the exponent is never read as part of a number.
  const CheckCase cases[] = {
      {kResistor, "10K", 0, true, "10K", "10K"},
      {kResistor, "4K7", 0, true, "4.7Ko", "4.7Ko"},
      {kResistor, "4R7", 0, true, "4.7o", "4.7o"},
      {kResistor, "10R", 0, true, "10o", "10o"},
      {kResistor, "0R", 0, true, "0o", "0o"},
      {kResistor, "103", 0, true, "10Ko", "103"},
      {kResistor, "4702", 0, true, "47Ko", "4702"},
      {kResistor, "100", 0, true, "10o", "100"},
      {kResistor, "1005", 0, true, "10Mo", "1005"},
      {kResistor, "1R5K", 1, false, "", "1R5K"},
      {kResistor, "47", 0, false, "", "47"},
      {kResistor, "47", 1, true, "47", "47"},
      {kResistor, "10kohm", 0, true, "10kohm", "10kohm"},
      {kResistor, "10\xA6\xB8", 0, true, "10\xA6\xB8", "10\xA6\xB8"},
      {kResistor, "1e308K", 1, false, "", "1e308K"},
      {kResistor, "4K7K7", 1, false, "", "4K7K7"},
      {kResistor, "0603", 1, false, "", "0603"},
      {kResistor, "00R", 0, true, "00o", "00o"},
      {kCapacitor, "104", 0, true, "100NF", "104"},
      {kCapacitor, "472J", 0, true, "4.7NF", "472J"},
      {kCapacitor, "0.1UF", 0, true, "0.1UF", "0.1UF"},
      {kCapacitor, "47", 0, false, "", "47"},
      {kCapacitor, "47", 1, true, "47", "47"},
      {kCapacitor, "10uf", 0, true, "10uf", "10uf"},
      {kCapacitor, "4K7", 1, false, "", "4K7"},
      {kCapacitor, "1005", 0, true, "10UF", "1005"},
      {kChoke, "10uH", 0, true, "10uH", "10uH"},
      {kChoke, "10", 1, false, "", "10"},
      {kIc, "74HC04", 0, true, "74HC04", "74HC04"},
      {kIc, "HC04", 1, false, "", "HC04"},
      {-1, "10K", 1, false, "", "10K"},
      {kResistor, "", 1, false, "", ""},
      {kResistor, "-", 1, false, "", "-"},
  };
  for (const CheckCase& c : cases) {
    CString sToken = c.pszToken;
    // The old content shows that CheckUnit clears the value. Without that, a row such as 10K,
    // whose value is copied from the token when the value is empty, would return "stale".
    CString sValue = "stale";
    EXPECT_EQ(CheckUnit(c.nClass, sToken, c.nLenient, sValue) != 0, c.bAccepted) << c.pszToken;
    if (c.bAccepted) {
      EXPECT_EQ(sValue.str(), c.pszValue) << c.pszToken;
    }
    EXPECT_EQ(sToken.str(), c.pszTokenAfter) << c.pszToken;
  }
}

// These sizes would otherwise pass as codes: 1206 would decode to 120 times 10^6, that is 120Mo.
// Class 17 has no rule of its own and accepts a token that starts with a digit, so the refusal has
// to come before the class is looked at.
TEST(CheckUnit, RefusesPackageSizesForEveryClass) {
  for (const char* pszSize : {"1206", "1210", "1105", "4527", "2010"}) {
    for (int nClass : {kResistor, kCapacitor, kChoke, kIc, 17}) {
      CString sToken = pszSize;
      CString sValue;
      EXPECT_FALSE(CheckUnit(nClass, sToken, 1, sValue)) << pszSize << " class " << nClass;
    }
  }
}

// One tolerance column serves both outputs, since plus and minus are set to the same text. In rows
// without a value the empty pszValue is compared too.
struct NormaliseCase {
  int nClass;
  const char* pszText;
  bool bFound;
  const char* pszValue;
  const char* pszTolerance;
};

TEST(NormaliseValue, FindsTheValueAndTheLargestTolerance) {
  // "10K -5%" yields 5 because the minus sign becomes a blank before the tokens are cut. "CAP 47
  // 16V" has no token with a capacitance unit, so the lenient pass takes the bare 47 that comes
  // first. "CAP0.1UF" fails as one token, as it starts with a letter, and succeeds on the second
  // attempt as "CAP 0.1UF".
  const NormaliseCase cases[] = {
      {kResistor, "RES 10K 5% 0603", true, "10K", "5"},
      {kResistor, "RES 4K7 1%", true, "4.7Ko", "1"},
      {kResistor, "10 K", true, "10K", ""},
      {kResistor, "RES 5% 10% 10K", true, "10K", "10"},
      {kResistor, "10K 120%", true, "10K", ""},
      {kResistor, "10K -5%", true, "10K", "5"},
      {kResistor, "10K 99999999999999%", true, "10K", ""},
      {kResistor, "RES/10K", true, "10K", ""},
      {kResistor, "10K(0402)", true, "10K", ""},
      {kResistor, "47 OHM", true, "47OHM", ""},
      {kCapacitor, "CAP 104 10% X7R", true, "100NF", "10"},
      {kCapacitor, "2.2 UF", true, "2.2UF", ""},
      {kCapacitor, "CAP0.1UF", true, "0.1UF", ""},
      {kCapacitor, "CAP 47 16V", true, "47", ""},
      {kCapacitor, "0603 X7R", false, "", ""},
      {kChoke, "IND 10 UH", true, "10UH", ""},
      {kChoke, "IND 10", false, "", ""},
      {kResistor, "", false, "", ""},
      {kResistor, "\xA6\xB8\xA6", false, "", ""},
  };
  for (const NormaliseCase& c : cases) {
    CString sValue;
    CString sPlus;
    CString sMinus;
    EXPECT_EQ(NormaliseValue(c.pszText, c.nClass, &sValue, &sPlus, &sMinus) != 0, c.bFound) << c.pszText;
    EXPECT_EQ(sValue.str(), c.pszValue) << c.pszText;
    EXPECT_EQ(sPlus.str(), c.pszTolerance) << c.pszText;
    EXPECT_EQ(sMinus.str(), c.pszTolerance) << c.pszText;
  }
}

// A tolerance is "N%" with N a number as a whole, whose integer part gives the percentage: a text
// of the number's characters that is none ("-", "1.2.3") is no tolerance, never 0 or its leading
// digits.
TEST(ParseTolerance, TakesTheIntegerPartOfAWholeNumber) {
  // "+.5%" is a valid tolerance of 0, so success has to be read from the return value and not from
  // a nonzero percentage.
  const std::pair<const char*, int> good[] = {{"5%", 5}, {"5.9%", 5}, {"-10%", 10}, {"+.5%", 0}, {"100%", 100}};
  for (const auto& [pszToken, nPercent] : good) {
    int n = -1;
    EXPECT_TRUE(ParseTolerance(pszToken, &n)) << pszToken;
    EXPECT_EQ(n, nPercent) << pszToken;
  }
  std::vector<vx::test::BAD_NUMBER> bad = vx::test::BadNumbers();
  bad.push_back({"", ""});
  // 101 is a well-formed number refused for its size; the others are refused for their form, the
  // blanks included.
  for (const char* psz : {".", "1.2.3", "-.", "101", " 5", "5 "}) bad.push_back({psz, ""});
  for (const vx::test::BAD_NUMBER& field : bad) {
    // An accepted percentage is never negative, so a remaining -1 proves that a refusal left the
    // output unwritten.
    int n = -1;
    EXPECT_FALSE(ParseTolerance(CString((field.sField + "%").c_str()), &n)) << field.sField;
    EXPECT_EQ(n, -1) << field.sField;
  }
}

TEST(PrepareValueText, SeparatesTheTokensByteWise) {
  // The first row keeps its minus sign because the byte at the start position is not changed. In
  // the second row, the ")" and "+" both ask for a blank between them, yet one is written. The ohm
  // sign turns into "o" before blanks are placed, so it stays attached to 10. The literal of the
  // last row is split because a hex escape would otherwise swallow the digits of 10K.
  const struct {
    const char* pszText;
    BOOL bSplit;
    const char* pszExpected;
  } cases[] = {
      {"-5%/X7R_A", FALSE, "-5% X7R A"},
      {"10K(0402)+", FALSE, "10K ( 0402 ) +"},
      {"5%X", FALSE, "5% X"},
      {"CAP0.1UF", TRUE, "CAP 0.1UF"},
      {"CAP0.1UF", FALSE, "CAP0.1UF"},
      {"10\xA6\xB8", FALSE, "10o"},
      {"A\xB5\xE7\xD7\xE8"
       "10K",
       FALSE, "A \xB5\xE7\xD7\xE8 10K"},
  };
  for (const auto& c : cases) {
    CString sText = c.pszText;
    PrepareValueText(sText, 0, c.bSplit);
    EXPECT_EQ(sText.str(), c.pszExpected) << c.pszText;
  }
}

TEST(JoinValueUnits, JoinsANumberWithTheUnitAfterIt) {
  CStringArray tokens;
  // The first K is used up by 10, so the second K finds no number before it and stays alone, as
  // does NF after X.
  for (const char* s : {"10", "K", "K", "2.2", "UF", "X", "NF"}) tokens.Add(s);
  JoinValueUnits(tokens);
  std::vector<std::string> joined;
  for (INT_PTR i = 0; i < tokens.GetSize(); ++i) joined.push_back(tokens[i].str());
  EXPECT_EQ(joined, (std::vector<std::string>{"10K", "K", "2.2UF", "X", "NF"}));
}

// The element put in beforehand shows that SplitColumns appends to the array and returns its whole
// size, not the number of columns added. The result leaves that element out.
std::vector<std::string> Columns(const char* pszLine, const char* pszDelimiters) {
  CStringArray columns;
  columns.Add("before");
  const int n = SplitColumns(pszLine, columns, pszDelimiters);
  EXPECT_EQ(n, columns.GetSize());
  std::vector<std::string> out;
  for (INT_PTR i = 1; i < columns.GetSize(); ++i) out.push_back(columns[i].str());
  return out;
}

TEST(SplitColumns, CutsTrimsAndKeepsEmptyTabColumns) {
  using V = std::vector<std::string>;
  // The comma at the end adds no column, while the two adjacent commas give an empty one.
  EXPECT_EQ(Columns("  R1, R2 ,,R3,", ","), (V{"R1", "R2", "", "R3"}));
  // Tabs that are not delimiters are trimmed like blanks. Where tab is the delimiter, as in "\ta"
  // below, a leading one makes an empty first column.
  EXPECT_EQ(Columns("\t\tR1", ","), (V{"R1"}));
  EXPECT_EQ(Columns("a\t\tb\t", "\t"), (V{"a", "", "b"}));
  EXPECT_EQ(Columns("\ta", "\t"), (V{"", "a"}));
  EXPECT_EQ(Columns("10 K,5%;X~Y", " \t,;~"), (V{"10", "K", "5%", "X", "Y"}));
  // With blank as a delimiter as well, the six delimiter characters between a and b give two empty
  // columns, not five.
  EXPECT_EQ(Columns("a ,  , b", ", "), (V{"a", "", "", "b"}));
  EXPECT_EQ(Columns("", ","), V{});
  EXPECT_EQ(Columns("   ", ","), V{});
}

TEST(SplitFields, KeepsFieldsUntrimmed) {
  CStringArray fields;
  SplitFields("a\t\t b \t", fields, "\t", FALSE);
  ASSERT_EQ(fields.GetSize(), 3);
  EXPECT_EQ(fields[1].str(), "");
  EXPECT_EQ(fields[2].str(), " b ");
  fields.RemoveAll();
  // With TRUE the blank before R2 goes and the one after it stays.
  SplitFields(" R1, R2 ,R3", fields, ",", TRUE);
  ASSERT_EQ(fields.GetSize(), 3);
  EXPECT_EQ(fields[1].str(), "R2 ");
}

std::vector<std::string> Expanded(std::initializer_list<const char*> names) {
  CStringArray list;
  for (const char* s : names) list.Add(s);
  ExpandRanges(list);
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(list[i].str());
  return out;
}

TEST(ExpandRanges, ReplacesRangesByTheirMembers) {
  using V = std::vector<std::string>;
  // The end of a range may omit the prefix: C10-12 counts as C10 to C12.
  EXPECT_EQ(Expanded({"R1-R3", "C10-12", "X1"}), (V{"R1", "R2", "R3", "C10", "C11", "C12", "X1"}));
  // Names that stay as they are: a falling range, numbers without a prefix, a letter after the end
  // number, equal ends, a missing end, a missing start, and two different prefixes.
  EXPECT_EQ(Expanded({"R5-R1", "1-5", "R1-R5A", "R5-R5", "R1-", "-R1", "R1-C3"}),
            (V{"R5-R1", "1-5", "R1-R5A", "R5-R5", "R1-", "-R1", "R1-C3"}));
  // Members are written without leading zeros, so R08 comes back as R8.
  EXPECT_EQ(Expanded({"R08-R10"}), (V{"R8", "R9", "R10"}));
  EXPECT_EQ(Expanded({"1A2-1A4"}), (V{"1A2", "1A3", "1A4"}));
}

TEST(ExpandRanges, KeepsARangeBeyondTheLimitAsOneName) {
  EXPECT_EQ(Expanded({"R1-R999999999"}), std::vector<std::string>{"R1-R999999999"});
  // The end number has 23 digits and fits no 64-bit integer; the text must survive as one name and
  // not wrap to a small range.
  EXPECT_EQ(Expanded({"R1-R99999999999999999999999"}), std::vector<std::string>{"R1-R99999999999999999999999"});
  EXPECT_EQ(Expanded({"R1-R100000"}).size(), 100000u);
  CStringArray many;
  // Ten ranges of 100000 members fill the list to 1000000 names. The eleventh would pass that
  // total, so it stays as one name even though its own size is allowed.
  for (int i = 0; i < 11; ++i) many.Add("R1-R100000");
  ExpandRanges(many);
  EXPECT_EQ(many.GetSize(), 1000000 + 1);
  EXPECT_EQ(many[many.GetSize() - 1].str(), "R1-R100000");
}

}  // namespace
