// CString: the safe Format, the C locale, and the text operations the readers lean on.
#include <base/Base.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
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
