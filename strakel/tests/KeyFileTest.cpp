// The key file: which lines read as sections and keys, lookups within a section, values kept
// byte for byte through a write and a read, the newer of two equal keys first, and big or
// binary files read in bounded time.
#include <gtest/gtest.h>
#include <strakel/QvIniFile.h>
#include <testing/AllocationWatch.h>

#include <string>

#include "ScratchDir.h"

using vx::test::CScratchDir;
using vx::test::ReadBytes;

namespace {

struct LineCase {
  const char* pszText;  ///< the file's content
  const char* pszSection;
  const char* pszKey;
  bool bFound;
  const char* pszValue;  ///< the value found
};

TEST(KeyFileTest, LinesAndLookups) {
  const LineCase aCases[] = {
      {"[ S ]\r\nk =v\r\n", "S", "k", true, "v"},
      {"   [  Sec 1  ]\nkey  = two words \n", "Sec 1", "key", true, " two words "},
      {"[S]\nk=\n", "S", "k", false, ""},       // "k=" is two characters: skipped
      {"[S]\nk=x\n", "S", "k", true, "x"},      // three make a key
      {"[S]\n   k=\n", "S", "k", false, ""},    // leading blanks do not count
      {"[   ]\nk=x\n", "", "k", false, ""},     // a blank section name is skipped
      {"[S\nk=x\n", "S", "k", false, ""},       // no "]": no section
      {"[S]\n//k=x\n", "S", "//k", false, ""},  // a comment
      {"[S]\n=abc\n", "S", "", false, ""},      // an empty key
      {"[S]\nno equal sign\n", "S", "no equal sign", false, ""},
      {"[S]\nk=a=b\n", "S", "k", true, "a=b"},  // the first "=" splits
      {"[S]\nk\t = x\r\n", "S", "k", true, " x"},
      {"k=x\n[S]\n", "S", "k", false, ""},  // a key before the first section is never found
      {"[S]\nk=x\n[T]\nj=y\n", "T", "k", false, ""},
      {"[S]\nK=x\n", "S", "k", false, ""},  // exact case
      {"[s]\nk=x\n", "S", "k", false, ""},
      {"[S]\nk=x\n[S]\nk=y\n", "S", "k", true, "x"},  // the first section of the name
      {"[S]\nk=a\rb\n", "S", "k", true, "a\rb"},      // a lone CR is part of the line
      {"[S]\nk=last", "S", "k", true, "last"},        // no line break at the end
  };
  CScratchDir dir("keyfile");
  for (const LineCase& c : aCases) {
    SCOPED_TRACE(c.pszText);
    CQvIniFile file;
    ASSERT_TRUE(file.ReadFile(dir.Write("k.ini", c.pszText)));
    CString sValue = "unchanged";
    EXPECT_EQ(file.GetVarStr(c.pszSection, c.pszKey, sValue) != FALSE, c.bFound);
    EXPECT_STREQ(sValue, c.bFound ? c.pszValue : "unchanged");
  }
}

TEST(KeyFileTest, NulInsideALineEndsIt) {
  CScratchDir dir("keyfile");
  CQvIniFile file;
  ASSERT_TRUE(file.ReadFile(dir.Write("nul.ini", std::string("[S]\nk=a\0b\nj=c\n", 14))));
  CString sValue;
  EXPECT_TRUE(file.GetVarStr("S", "k", sValue));
  EXPECT_STREQ(sValue, "a");
  EXPECT_TRUE(file.GetVarStr("S", "j", sValue));
  EXPECT_STREQ(sValue, "c");
}

TEST(KeyFileTest, TypedValuesAndMissingFile) {
  CScratchDir dir("keyfile");
  CQvIniFile file;
  EXPECT_FALSE(file.ReadFile(dir.Path("missing.ini")));
  file.SetVarDou("N", "d", 0.5);
  file.SetVarInt("N", "i", -7);
  file.SetVarLon("N", "l", 2147483647L);
  file.SetVarStr("N", "s", "12abc");
  CString sText;
  ASSERT_TRUE(file.GetVarStr("N", "d", sText));
  EXPECT_STREQ(sText, "0.500000");
  double d = 0;
  int n = 0;
  long l = 0;
  EXPECT_TRUE(file.GetVarDou("N", "d", d));
  EXPECT_EQ(d, 0.5);
  EXPECT_TRUE(file.GetVarInt("N", "i", n));
  EXPECT_EQ(n, -7);
  EXPECT_TRUE(file.GetVarLon("N", "l", l));
  EXPECT_EQ(l, 2147483647L);
  // A value that is no number as a whole is refused and leaves the output as it was.
  for (const char* pszBad : {"12abc", "N/A", "", "-", "1e999", "nan", "0x10", "+-1", "99999999999999"}) {
    file.SetVarStr("N", "bad", pszBad);
    n = 5;
    d = 5;
    l = 5;
    EXPECT_FALSE(file.GetVarInt("N", "bad", n)) << pszBad;
    EXPECT_FALSE(file.GetVarLon("N", "bad", l)) << pszBad;
    EXPECT_EQ(n, 5) << pszBad;
    EXPECT_EQ(l, 5) << pszBad;
    if (std::string(pszBad) == "99999999999999") continue;  // a real beyond any int is a real
    EXPECT_FALSE(file.GetVarDou("N", "bad", d)) << pszBad;
    EXPECT_EQ(d, 5) << pszBad;
  }
  n = 5;
  EXPECT_FALSE(file.GetVarInt("N", "none", n));
  EXPECT_EQ(n, 5);
}

TEST(KeyFileTest, WriteKeepsValuesAndPutsTheNewerKeyFirst) {
  CScratchDir dir("keyfile");
  CQvIniFile file;
  ASSERT_TRUE(file.ReadFile(dir.Write("in.ini", "orphan=1\n[A]\nold=x\n")));
  file.SetVarStr("A", "k", "  first");
  file.SetVarStr("A", "k", "second ");
  file.SetVarStr("B", "k", "");
  // Both folder separators reach the folder that is made.
  for (const char* pszName : {"sub\\out.ini", "sub2/out.ini"}) {
    const CString sPath = dir.Path("") + pszName;
    ASSERT_TRUE(file.WriteFile(sPath));
    const std::string name = pszName;
    const std::string folder = name.substr(0, name.find_first_of("\\/"));
    EXPECT_EQ(ReadBytes(dir.Dir() / folder / "out.ini"),
              "orphan =1\r\n[ A ]\r\nk =second \r\nk =  first\r\nold =x\r\n[ B ]\r\nk =\r\n");
    CQvIniFile back;
    ASSERT_TRUE(back.ReadFile(sPath));
    CString sValue;
    ASSERT_TRUE(back.GetVarStr("A", "k", sValue));
    EXPECT_STREQ(sValue, "second ");
  }
  // A folder that cannot be made leaves the write to fail.
  dir.Write("plain", "x");
  EXPECT_FALSE(file.WriteFile(dir.Path("plain/out.ini")));
}

// Huge, long-lined and binary files are read in one pass: the reading asks for a few times the
// files' bytes, where a copy of the rest of a file for each line would ask for the square.
TEST(KeyFileTest, HugeAndBinaryFilesReadInOnePass) {
  CScratchDir dir("keyfile");
  std::string many = "[S]\n";
  for (int i = 0; i < 1000000; ++i) many += "k=" + std::to_string(i) + "\n";
  std::string longLine = "[S]\nk=" + std::string(2 << 20, 'v') + "\n";
  std::string binary;
  for (int i = 0; i < 1 << 20; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  const auto manyPath = dir.Write("many.ini", many);
  const auto longPath = dir.Write("long.ini", longLine);
  const auto binaryPath = dir.Write("binary.ini", binary);
  vx::test::BeginAllocationWatch();
  CQvIniFile file;
  ASSERT_TRUE(file.ReadFile(manyPath));
  int n = -1;
  EXPECT_TRUE(file.GetVarInt("S", "k", n));
  EXPECT_EQ(n, 0);
  ASSERT_TRUE(file.ReadFile(longPath));
  CString sValue;
  EXPECT_TRUE(file.GetVarStr("S", "k", sValue));
  EXPECT_EQ(sValue.GetLength(), 2 << 20);
  EXPECT_TRUE(file.ReadFile(binaryPath));
  vx::test::EndAllocationWatch();
  EXPECT_LT(vx::test::WatchedBytes(), 40 * (many.size() + longLine.size() + binary.size()));
}

}  // namespace
