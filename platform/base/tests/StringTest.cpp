// CString: the safe Format, the C locale, and the text operations the readers lean on.
#include <base/Base.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

TEST(String, FormatPassesCStringArguments) {
  CString name("U12"), out;
  out.Format("%s=%d,%5.2f,%x,%s", name, 42, 3.14159, 255u, "pin");
  EXPECT_EQ(out, "U12=42, 3.14,ff,pin");
  out.AppendFormat("|%s", CString("x"));
  EXPECT_EQ(out, "U12=42, 3.14,ff,pin|x");
}

TEST(String, FormatUsesCLocaleWhateverTheUserLocale) {
  const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (!set) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  CString out;
  out.Format("%.3f", 1.5);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(out, "1.500");
}

TEST(String, FormatLongOutput) {
  CString big('a', 1000), out;
  out.Format("[%s]", big);
  EXPECT_EQ(out.GetLength(), 1002);
}

// A format from a string table is known only when the program runs: every argument reaches the
// formatter with its type and width, so an integer prints as its value whatever the length
// letters, and a wrong or missing argument is handled without reading past what was passed.
TEST(String, RuntimeFormatPrintsEveryArgumentAsItsValue) {
  enum class EColour : short { Red = -3 };
  const char* pszNull = nullptr;
  int nTarget = 0;
  const auto F = [](const char* fmt, const auto&... args) {
    CString s;
    s.Format(vx::RuntimeFormat(fmt), args...);
    return std::string(s.GetString());
  };
  const struct {
    std::string got;
    std::string expected;
  } cases[] = {
      {F("%d|%i", -5, -6), "-5|-6"},
      {F("%ld", -333829), "-333829"},  // a 32-bit value under %ld
      {F("Y%ld", static_cast<LONG>(-333829)), "Y-333829"},
      {F("%lld|%hd|%hhd", -7, 70000, 300), "-7|70000|300"},
      {F("%d", 5000000000LL), "5000000000"},
      {F("%d", static_cast<unsigned char>(200)), "200"},
      {F("%d|%d", 4294967295u, ~0ull), "-1|-1"},  // a signed conversion reads as signed
      {F("%u|%lu", -1, -1LL), "4294967295|18446744073709551615"},
      {F("%x|%X|%#x|%o", -1, static_cast<unsigned char>(255), 255, 8), "ffffffff|FF|0xff|10"},
      {F("%x", static_cast<short>(-1)), "ffffffff"},  // promoted to int as the C library does
      {F("%llx", static_cast<long long>(-1)), "ffffffffffffffff"},
      {F("%d|%d", true, EColour::Red), "1|-3"},
      {F("%c%c", 'A', 66), "AB"},
      {F("%s|%s|%s|%.2s", CString("U1"), std::string("R2"), "C3", "abc"), "U1|R2|C3|ab"},
      {F("[%s]", pszNull), "[(null)]"},
      {F("%5.2f|%e|%g|%lf", 3.14159, 1500.0, 0.5f, 2.0), " 3.14|1.500000e+03|0.5|2.000000"},
      {F("%f|%.1f", 3, 2u), "3.000000|2.0"},  // an integer under a floating conversion keeps its value
      {F("%d|%s|%s", 2.5, 7, -8), "2.5|7|-8"},  // a kind the conversion does not take prints as its own
      {F("%p", nullptr), "(nil)"},
      {F("100%% %d", 1), "100% 1"},
      {F("[%-5d][%5d][%+d][% d][%05d]", 1, 2, 3, 4, -42), "[1    ][    2][+3][ 4][-0042]"},
      {F("[%*d][%*d][%-*d]", 5, 42, -5, 42, 4, 7), "[   42][42   ][7   ]"},
      {F("[%.*f][%.*f][%*.*f]", 2, 3.14159, -1, 1.5, 6, 1, 2.25), "[3.14][1.500000][   2.2]"},
      {F("[%*d]", 2.5, 9), "[9]"},  // a width that is no integer is none
      {F("%d and %d", 1), "1 and %d"},  // a missing argument: the conversion as written
      {F("%*d", 4), "%*d"},
      {F("%d", 1, 2, "x"), "1"},  // surplus arguments are not printed
      {F("a%nb", &nTarget), "ab"},
      {F("%y|%5|%"), "%y|%5|%"},  // no conversion: as written
      {F("%99999999999d", 1), "%99999999999d"},
      {F("%s", CString('x', 300)), std::string(300, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
  EXPECT_EQ(nTarget, 0);
}

// A format written in the code is checked when it is compiled; the same rules, asked here.
TEST(String, FormatFaultsFoundInCompiling) {
  using vx::detail::EFormatFault;
  using vx::detail::FindFormatFault;
  static_assert(FindFormatFault<int, LONG, long long, size_t>("%d %d %lld %zu") == EFormatFault::None);
  static_assert(FindFormatFault<LONG>("Y%ld") == EFormatFault::ArgumentDoesNotFit);
  static_assert(FindFormatFault<long long>("%d") == EFormatFault::ArgumentDoesNotFit);
  static_assert(FindFormatFault<UINT, DWORD, unsigned char, short, bool>("%d %u %x %d %d") == EFormatFault::None);
  static_assert(FindFormatFault<double>("%d") == EFormatFault::ArgumentDoesNotFit);
  static_assert(FindFormatFault<int>("%f") == EFormatFault::ArgumentDoesNotFit);
  static_assert(FindFormatFault<float, double>("%f %lf") == EFormatFault::None);
  static_assert(FindFormatFault<int>("%s") == EFormatFault::ArgumentDoesNotFit);
  static_assert(FindFormatFault<CString, std::string, char[4], const unsigned char*>("%s%s%s%s") ==
                EFormatFault::None);
  static_assert(FindFormatFault<const int*, const char*, std::nullptr_t>("%p%p%p") == EFormatFault::None);
  static_assert(FindFormatFault<int*>("%n") == EFormatFault::ArgumentDoesNotFit);
  static_assert(FindFormatFault<int, int>("%*d") == EFormatFault::None);
  static_assert(FindFormatFault<size_t, double>("%.*f") == EFormatFault::StarNotInt);
  static_assert(FindFormatFault<int>("%d %d") == EFormatFault::ArgumentMissing);
  static_assert(FindFormatFault<int, int>("%d") == EFormatFault::ArgumentSurplus);
  static_assert(FindFormatFault<>("100%%") == EFormatFault::None);
  static_assert(FindFormatFault<int>("%y") == EFormatFault::UnknownConversion);
  static_assert(FindFormatFault<>("50%") == EFormatFault::UnknownConversion);
  CString s;
  s.Format("%s=%ld", "Y", static_cast<long long>(-1));
  EXPECT_EQ(s, "Y=-1");
}

TEST(String, SlicesClampLikeMfc) {
  CString s("ABCDEF");
  EXPECT_EQ(s.Mid(2), "CDEF");
  EXPECT_EQ(s.Mid(2, 100), "CDEF");
  EXPECT_EQ(s.Mid(10), "");
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.Right(2), "EF");
  EXPECT_EQ(s.Right(10), "ABCDEF");
}

TEST(String, FindReplaceTrim) {
  CString s("  a,b,,c  ");
  s.Trim();
  EXPECT_EQ(s, "a,b,,c");
  EXPECT_EQ(s.Find(','), 1);
  EXPECT_EQ(s.Find(',', 2), 3);
  EXPECT_EQ(s.ReverseFind(','), 4);
  EXPECT_EQ(s.Find("zz"), -1);
  EXPECT_EQ(s.Replace(",", ";;"), 3);
  EXPECT_EQ(s, "a;;b;;;;c");
  EXPECT_EQ(s.Remove(';'), 6);
  EXPECT_EQ(s, "abc");
}

TEST(String, CaseChangesTouchAsciiOnly) {
  CString s("abc\xE4\xB8\xAD" "xyz");  // a Chinese character in UTF-8 between ASCII
  s.MakeUpper();
  EXPECT_EQ(s, "ABC\xE4\xB8\xAD" "XYZ");
  EXPECT_EQ(CString("Net1").CompareNoCase("NET1"), 0);
  EXPECT_LT(CString("A").Compare("B"), 0);
}

TEST(String, TokenizeSkipsEmptyTokens) {
  CString s("a  b\tc");
  int pos = 0;
  std::vector<CString> tokens;
  for (CString t = s.Tokenize(" \t", pos); pos >= 0; t = s.Tokenize(" \t", pos)) tokens.push_back(t);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[2], "c");
}

TEST(String, BufferRoundTrip) {
  CString s;
  char* p = s.GetBuffer(10);
  std::snprintf(p, 11, "%s", "hello");
  s.ReleaseBuffer();
  EXPECT_EQ(s, "hello");
  EXPECT_EQ(s.GetLength(), 5);
}
