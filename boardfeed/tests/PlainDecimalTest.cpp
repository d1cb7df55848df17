// Plain decimals read without strtod must give exactly strtod's value, and leave every other
// text to the caller.
#include "framework/PlainDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Checks four number readers against the C library. ReadPlainDecimal and ReadPlainInt must take
// the whole text or refuse it, while ScanPlainDecimal and ScanPlainInt read a number at the start
// and return where it ended, or null. Decimal results are held to strtod's through the bitwise
// comparison here, over fixed texts and random ones. The tests share no state, so they can run in
// any order.
bool SameDouble(double a, double b) {
  // Comparing bytes tells -0.0 from 0.0, which == would treat as equal, so the "-0" text also
  // checks the sign.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PlainDecimal, ReadsWhatStrtodReadsBitForBit) {
  const char* kTexts[] = {"0",
                          "-0",
                          "+0.",
                          ".5",
                          "-.5",
                          "1.",
                          "0.1",
                          "0.254",
                          "-12",
                          "2540",
                          "0.00001",

                          "123456789012345",
                          "9.99999999999999",
                          "0000000000001.5",
                          "7.3",
                          "-999.999",
                          "0.3",
                          "1.1"};
  for (const char* pszText : kTexts) {
    double d = 0.0;
    ASSERT_TRUE(ReadPlainDecimal(pszText, d)) << pszText;
    EXPECT_TRUE(SameDouble(d, std::strtod(pszText, nullptr))) << pszText;
  }
  // Random short decimals of every digit count and point position.
  std::mt19937 random(85);
  for (int i = 0; i < 200000; ++i) {
    std::string s = random() % 3 == 0 ? "-" : "";
    // Gives 1 to 15 digits; a text of 16 digits is among those the reader must refuse.
    const int nDigits = 1 + static_cast<int>(random() % 15);
    // With three digits, 0 gives ".123" and 1 gives "1.23", while 3 is never reached by the loop
    // and leaves "123" without a point.
    const int nPoint = static_cast<int>(random() % (nDigits + 1));
    for (int k = 0; k < nDigits; ++k) {
      if (k == nPoint) s += '.';
      s += static_cast<char>('0' + random() % 10);
    }
    double d = 0.0;
    ASSERT_TRUE(ReadPlainDecimal(s, d)) << s;
    ASSERT_TRUE(SameDouble(d, std::strtod(s.c_str(), nullptr))) << s;
  }
}

TEST(PlainDecimal, LeavesOtherTextsToTheCaller) {
  const char* kTexts[] = {
      "",    "-",  ".", "+", "1e5", "0x1A", "inf", "nan", " 1", "1 ", "1..2", "1.2.3", "--1", "1-", "1234567890123456",
      "12a", "\t5"};
  for (const char* pszText : kTexts) {
    // A value no text here spells, so the second check shows that a refusal leaves the caller's
    // variable untouched.
    double d = 42.0;
    EXPECT_FALSE(ReadPlainDecimal(pszText, d)) << pszText;
    EXPECT_EQ(d, 42.0) << pszText;
  }
}

TEST(PlainDecimal, ReadsPlainIntegersWithinInt) {
  struct Case {
    const char* pszText;
    bool bRead;
    int nValue;
  };
  // The lowest int is written as a subtraction because 2147483648 does not fit an int. In refused
  // rows the value is a filler that is never compared.
  const Case kCases[] = {{"0", true, 0},
                         {"-17", true, -17},
                         {"+8", true, 8},
                         {"2147483647", true, 2147483647},
                         {"-2147483648", true, -2147483647 - 1},
                         {"2147483648", false, 0},
                         {"-2147483649", false, 0},
                         {"1.0", false, 0},
                         {"", false, 0},
                         {"-", false, 0},
                         {"12 ", false, 0},
                         {"1234567890123456", false, 0}};
  for (const Case& c : kCases) {
    int n = 0;
    EXPECT_EQ(ReadPlainInt(c.pszText, n), c.bRead) << c.pszText;
    if (c.bRead) {
      EXPECT_EQ(n, c.nValue) << c.pszText;
    }
  }
}

TEST(PlainDecimal, ScanningStopsAfterTheNumberAtTheStart) {
  struct Case {
    const char* pszText;
    int nDecimalEnd;  ///< -1: no plain decimal starts the text
    // -1 likewise means that no plain integer starts the text, as in "+.5x", which has no digit
    // before its point.
    int nIntEnd;
  };
  const Case kCases[] = {{"254 0", 3, 3},        {"-1.5\t", 4, 2}, {"+.5x", 3, -1},
                         {"12.", 3, 2},          {"1e5", 1, 1},    {"\"5\"", -1, -1},
                         {"-", -1, -1},          {"", -1, -1},     {"1234567890123456 ", -1, -1},
                         {"2147483648 ", 10, -1}};
  for (const Case& c : kCases) {
    const std::string s = c.pszText;
    const char* pEnd = s.data() + s.size();
    double d = 0.0;
    const char* pDecimal = ScanPlainDecimal(s.data(), pEnd, d);
    EXPECT_EQ(pDecimal == nullptr ? -1 : pDecimal - s.data(), c.nDecimalEnd) << s;
    if (pDecimal != nullptr) {
      // The text is cut at the expected end because strtod would read on: for "1e5" it would give
      // 100000, not the scanned 1.
      EXPECT_TRUE(SameDouble(d, std::strtod(s.substr(0, static_cast<size_t>(c.nDecimalEnd)).c_str(), nullptr))) << s;
    }
    int n = 0;
    const char* pInt = ScanPlainInt(s.data(), pEnd, n);
    EXPECT_EQ(pInt == nullptr ? -1 : pInt - s.data(), c.nIntEnd) << s;
    if (pInt != nullptr) {
      // atoi also stops at the first character that is not a digit, so it can take the uncut text.
      EXPECT_EQ(n, std::atoi(s.c_str())) << s;
    }
  }
}

}  // namespace
