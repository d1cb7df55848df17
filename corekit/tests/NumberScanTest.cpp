// A field is a number as a whole or it is refused with its reason.
#include <corekit/NumberScan.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(NumberScan, RealFieldsAreReadWholeOrRefused) {
  // Too small and too large differ: 1e-999 is read as 0, while 1e999 is refused. A zero mantissa
  // stays 0 whatever its exponent, so 0.0000e99999 is accepted. In refused rows the last column is
  // not used.
  const struct {
    const char* pszField;
    NUMBER_SCAN eResult;
    double dValue;
  } cases[] = {
      {"12.5", NUMBER_OK, 12.5},
      {"  -3 \t", NUMBER_OK, -3},
      {"+.5", NUMBER_OK, 0.5},
      {"7.", NUMBER_OK, 7},
      {"1.5E3", NUMBER_OK, 1500},
      {"2e-3", NUMBER_OK, 0.002},
      {"1e-999", NUMBER_OK, 0},
      {"0.0000e99999", NUMBER_OK, 0},
      {"", NUMBER_EMPTY, 0},
      {" \t ", NUMBER_EMPTY, 0},
      {"N/A", NUMBER_NOT_NUMBER, 0},
      {"-", NUMBER_NOT_NUMBER, 0},
      {"+", NUMBER_NOT_NUMBER, 0},
      {".", NUMBER_NOT_NUMBER, 0},
      {"+-1", NUMBER_NOT_NUMBER, 0},
      {"12abc", NUMBER_NOT_NUMBER, 0},
      {"0x10", NUMBER_NOT_NUMBER, 0},
      {"nan", NUMBER_NOT_NUMBER, 0},
      {"inf", NUMBER_NOT_NUMBER, 0},
      {"1,5", NUMBER_NOT_NUMBER, 0},
      {"1e", NUMBER_NOT_NUMBER, 0},
      {"1e+", NUMBER_NOT_NUMBER, 0},
      {"1 2", NUMBER_NOT_NUMBER, 0},
      {"1.2.3", NUMBER_NOT_NUMBER, 0},
      {"1e999", NUMBER_OUT_OF_RANGE, 0},
      {"-1e999", NUMBER_OUT_OF_RANGE, 0},
  };
  for (const auto& c : cases) {
    // A refused field must leave the caller's value untouched; -42 is the value of no row, so a
    // stray write shows.
    double dValue = -42;
    EXPECT_EQ(CNumberScan::Double(c.pszField, dValue), c.eResult) << '"' << c.pszField << '"';
    EXPECT_DOUBLE_EQ(dValue, c.eResult == NUMBER_OK ? c.dValue : -42) << '"' << c.pszField << '"';
  }
}

TEST(NumberScan, AThousandDigitsAreOutOfRangeNotTheirLeadingDigits) {
  // A thousand nines are far above the largest double, about 1.8e308; reading just the first
  // digits would give a plausible but wrong number.
  const std::string sDigits(1000, '9');
  double dValue = 0;
  int nValue = 0;
  long long nLong = 0;
  EXPECT_EQ(CNumberScan::Double(sDigits, dValue), NUMBER_OUT_OF_RANGE);
  EXPECT_EQ(CNumberScan::Int(sDigits, nValue), NUMBER_OUT_OF_RANGE);
  EXPECT_EQ(CNumberScan::Int64(sDigits, nLong), NUMBER_OUT_OF_RANGE);
  // The same digits behind a point are within range, so length alone is no ground for refusal;
  // they round to 1.0.
  EXPECT_EQ(CNumberScan::Double("0." + sDigits, dValue), NUMBER_OK);
  EXPECT_DOUBLE_EQ(dValue, 1.0);
}

TEST(NumberScan, IntegerFieldsTakeNoPointAndKeepTheirBounds) {
  // INT_MIN itself is accepted, and 2147483648 is one past INT_MAX. 1.0 and 1e3 are refused as not
  // a number although their values are whole, since an integer field takes neither point nor
  // exponent.
  const struct {
    const char* pszField;
    int nMin;
    int nMax;
    NUMBER_SCAN eResult;
    int nValue;
  } cases[] = {
      {"42", INT_MIN, INT_MAX, NUMBER_OK, 42},
      {" +7 ", INT_MIN, INT_MAX, NUMBER_OK, 7},
      {"-2147483648", INT_MIN, INT_MAX, NUMBER_OK, INT_MIN},
      {"2147483648", INT_MIN, INT_MAX, NUMBER_OUT_OF_RANGE, 0},
      {"0", 1, 9, NUMBER_OUT_OF_RANGE, 0},
      {"10", 1, 9, NUMBER_OUT_OF_RANGE, 0},
      {"1.0", INT_MIN, INT_MAX, NUMBER_NOT_NUMBER, 0},
      {"1e3", INT_MIN, INT_MAX, NUMBER_NOT_NUMBER, 0},
      {"0x10", INT_MIN, INT_MAX, NUMBER_NOT_NUMBER, 0},
      {"-", INT_MIN, INT_MAX, NUMBER_NOT_NUMBER, 0},
      {"", INT_MIN, INT_MAX, NUMBER_EMPTY, 0},
  };
  for (const auto& c : cases) {
    int nValue = -42;
    EXPECT_EQ(CNumberScan::Int(c.pszField, nValue, c.nMin, c.nMax), c.eResult) << '"' << c.pszField << '"';
    EXPECT_EQ(nValue, c.eResult == NUMBER_OK ? c.nValue : -42) << '"' << c.pszField << '"';
  }
}

// The field is quoted trimmed, cut after 40 characters, its control characters by code.
TEST(NumberScan, TheReasonQuotesTheFieldCut) {
  EXPECT_EQ(CNumberScan::Reason(NUMBER_NOT_NUMBER, "N/A"), CString("\"N/A\" is not a number"));
  // The literal is split because a hex escape takes every hex digit that follows: \x1a00 would be
  // one escape.
  EXPECT_EQ(CNumberScan::Reason(NUMBER_NOT_NUMBER, std::string("300\x1a") + "00"),
            CString("\"300\\x1a00\" is not a number"));
  // The limit counts characters of the field, not of the quote: 39 ones and the escape character
  // make 40, printed as 39 + 4 characters, and [2J is cut to three dots.
  EXPECT_EQ(CNumberScan::Reason(NUMBER_NOT_NUMBER, std::string(39, '1') + "\x1b[2J"),
            CString("\"" + std::string(39, '1') + "\\x1b...\" is not a number"));
  EXPECT_EQ(CNumberScan::Reason(NUMBER_OUT_OF_RANGE, " 1e999 "), CString("\"1e999\" is out of range"));
  EXPECT_EQ(CNumberScan::Reason(NUMBER_EMPTY, ""), CString("Empty field where a number belongs"));
  const std::string sLong(100, '7');
  const CString sReason = CNumberScan::Reason(NUMBER_OUT_OF_RANGE, sLong);
  EXPECT_EQ(sReason, CString("\"" + std::string(40, '7') + "...\" is out of range"));
}

}  // namespace
