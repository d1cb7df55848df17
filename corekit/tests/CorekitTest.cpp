// The core helpers: matching, number texts, the sorted set, columns, the scrambler, the folder
// picker and the file-type registration.
#include <corekit/ICorekit.h>

#include <base/Archive.h>
#include <base/Exception.h>
#include <base/Language.h>
#include <base/MemFile.h>
#include <base/Registry.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

// Exercises the ICorekit helpers one by one, mostly with small tables of inputs and expected
// results, edge cases included. Archives run over a memory file and the folder dialog is answered
// from a script, so neither needs a user. The registration test writes real keys through RegIcon
// and reads them back with DefaultValue. Record is the callback that logs what the sorted set
// reports.
TEST(Corekit, VersionStamp) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    UINT nUnused = 99;
    EXPECT_TRUE(ICorekit::Serialize_Version(ar, 4, nUnused));
    // Storing leaves the version argument alone; it is an output of loading.
    EXPECT_EQ(nUnused, 99u);
    EXPECT_TRUE(ICorekit::Serialize_Version(ar, 0, nUnused));
    ar.Close();
  }
  ASSERT_EQ(file.GetLength(), 8u);
  file.SeekToBegin();
  BYTE bytes[8] = {};
  file.Read(bytes, 8);
  // Each version takes four bytes, lowest byte first.
  const BYTE want[8] = {4, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes, want, 8), 0);

  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  UINT nVersion = 0;
  // A stored 4 is above the accepted 3, so the result is false, yet the number is read and handed
  // back. The next call therefore finds the 0 behind it.
  EXPECT_FALSE(ICorekit::Serialize_Version(ar, 3, nVersion));
  EXPECT_EQ(nVersion, 4u);
  EXPECT_TRUE(ICorekit::Serialize_Version(ar, 3, nVersion));
  EXPECT_EQ(nVersion, 0u);
  bool bThrown = false;
  try {
    // Both versions are used up by now, so this third read runs past the end and must throw.
    ICorekit::Serialize_Version(ar, 3, nVersion);
  } catch (CArchiveException* e) {
    bThrown = true;
    e->Delete();
  }
  EXPECT_TRUE(bThrown);
}

// A star matches any run, even an empty one, and a question mark exactly one character. "xbbabay"
// against "*b?b*" needs a second try: starting from the first b fails, starting from the next one
// finds "bab". Null text or a null pattern never matches.
TEST(Corekit, WildcardMatching) {
  const struct { const char* text; const char* pattern; bool bCase; bool want; } cases[] = {
      {"abc", "A*", false, true},   {"abc", "A*", true, false},  {"", "*", true, true},
      {"", "?", true, false},       {"abbbc", "a**c", true, true}, {"abc", "ab", true, false},
      {"ab", "abc", true, false},   {"xbbabay", "*b?b*", true, true}, {"abc", "", true, false},
      {"", "", true, true},         {"net12", "net?2", true, true}, {"abcabc", "*bc", true, true},
      {"abc", "*x*", true, false},  {"ab", "*abc", true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ICorekit::MatchingString(c.text, c.pattern, c.bCase), c.want) << c.text << " ~ " << c.pattern;
  EXPECT_FALSE(ICorekit::MatchingString(nullptr, "*", true));
  EXPECT_FALSE(ICorekit::MatchingString("a", nullptr, true));
}

// With mode 0 one matching pattern of the comma list is enough, with mode 1 all must match. The
// flag after it reverses the answer, but null text stays false even then. A trailing comma adds an
// empty pattern, which "net1" fails in mode 1.
TEST(Corekit, ListMatching) {
  EXPECT_TRUE(ICorekit::MultiMatching("net1", "gnd*,net?", 0, false, true));
  EXPECT_FALSE(ICorekit::MultiMatching("net1", "gnd*,net?", 0, true, true));
  EXPECT_FALSE(ICorekit::MultiMatching("net1", "gnd*,net?", 1, false, true));
  EXPECT_TRUE(ICorekit::MultiMatching("net1", "n*,*1", 1, false, true));
  EXPECT_FALSE(ICorekit::MultiMatching("net1", "", 0, false, true));
  EXPECT_FALSE(ICorekit::MultiMatching("net1", "net1,", 1, false, true));
  EXPECT_TRUE(ICorekit::MultiMatching("", "", 1, false, true));
  EXPECT_FALSE(ICorekit::MultiMatching(nullptr, "*", 0, true, true));
}

// The integer check takes digits only, without a sign. The other one looks at characters, not at
// the form of the number: a leading sign, digits and points pass, so "1.2.3" and "+" are accepted
// and a true result does not prove that the text converts.
TEST(Corekit, NumberTexts) {
  for (const char* s : {"0", "123", "007"}) EXPECT_TRUE(ICorekit::IsIntText(s)) << s;
  for (const char* s : {"-5", "+5", "", "1.0", " 1"}) EXPECT_FALSE(ICorekit::IsIntText(s)) << s;
  for (const char* s : {"-5", "+.5", "1.2.3", ".", "+", "12"}) EXPECT_TRUE(ICorekit::IsDoubleText(s)) << s;
  for (const char* s : {"1-", " 1", "1e5", "", "1,000"}) EXPECT_FALSE(ICorekit::IsDoubleText(s)) << s;
}

// The context must be the vector of notes itself, as the cast is unchecked.
void Record(int nIndex, UINT nCode, void* pContext) {
  static_cast<std::vector<std::pair<int, UINT>>*>(pContext)->emplace_back(nIndex, nCode);
}

TEST(Corekit, SortedSetWithNotifications) {
  CArray<int, int> set;
  std::vector<std::pair<int, UINT>> notes;
  for (const int v : {5, 3, 9, 3, 7}) ICorekit::AddToSortArray(set, v, Record, &notes);
  ASSERT_EQ(set.GetSize(), 4);
  EXPECT_EQ(set[0], 3);
  EXPECT_EQ(set[1], 5);
  EXPECT_EQ(set[2], 7);
  EXPECT_EQ(set[3], 9);
  // Code 1 with index -1 reports an append (5, then 9), code 0 an insertion at the index (3 at 0,
  // 7 at 2), and code 2 a value already present (the second 3, at 0).
  const std::vector<std::pair<int, UINT>> want{{-1, 1}, {0, 0}, {-1, 1}, {0, 2}, {2, 0}};
  EXPECT_EQ(notes, want);
  for (const int v : {-4, 100, 6, 8, -4, 1, 2}) ICorekit::AddToSortArray(set, v, nullptr, nullptr);
  for (INT_PTR k = 1; k < set.GetSize(); ++k) EXPECT_LT(set[k - 1], set[k]);
  // The set is now -4, 1, 2, 3, 5, 6, 7, 8, 9, 100, which puts 7 at index 6.
  EXPECT_EQ(ICorekit::FindInSortArray(set, 7), 6);
  EXPECT_EQ(ICorekit::FindInSortArray(set, -4), 0);
  EXPECT_EQ(ICorekit::FindInSortArray(set, 4), -1);
  EXPECT_EQ(ICorekit::FindInSortArray(CArray<int, int>(), 4), -1);
}

// Runs of blanks and tabs separate columns, while a carriage return stays part of its column. New
// columns are appended to the array and the result is the array's total, so "x\r" gives 4 and a
// blank line leaves it at 4.
TEST(Corekit, Columns) {
  CStringArray columns;
  CString line("  A12\t  B 3 ");
  EXPECT_EQ(ICorekit::GetColStrings(line, columns), 3);
  EXPECT_STREQ(columns[0], "A12");
  EXPECT_STREQ(columns[1], "B");
  EXPECT_STREQ(columns[2], "3");
  CString more("x\r");
  EXPECT_EQ(ICorekit::GetColStrings(more, columns), 4);
  EXPECT_STREQ(columns[3], "x\r");
  CString blank("   ");
  EXPECT_EQ(ICorekit::GetColStrings(blank, columns), 4);
}

TEST(Corekit, StringCopy) {
  char buffer[4] = {'x', 'x', 'x', 'x'};
  // The size counts the terminator, so four bytes hold three characters.
  ICorekit::StringCopy("ABCDEF", buffer, 4);
  EXPECT_STREQ(buffer, "ABC");
  ICorekit::StringCopy("", buffer, 4);
  EXPECT_STREQ(buffer, "");
  ICorekit::StringCopy("AB", buffer, 4);
  EXPECT_STREQ(buffer, "AB");
  // A null target must be tolerated; reaching the end of the test is the check.
  ICorekit::StringCopy("AB", nullptr, 4);
}

TEST(Corekit, ScramblerRoundTripsEveryText) {
  std::string all;
  // Zero is left out because it would end the text.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  for (const CString& text : {CString("Pinscope Job 42: net_a-j, k..z"), CString("文档 ABCxyz 0123456789"),
                              CString(all), CString("")}) {
    CString s = text;
    ICorekit::EncryptString(s);
    ASSERT_EQ(s.GetLength(), text.GetLength());
    // Only longer texts are required to change; the empty one cannot.
    if (text.GetLength() > 10) {
      EXPECT_STRNE(s, text);
    }
    for (int i = 0; i < text.GetLength(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      const bool bAlnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      // Bytes other than ASCII letters and digits must pass through unchanged, which covers the
      // bytes of the Chinese text too.
      if (!bAlnum) {
        EXPECT_EQ(s[i], text[i]) << i;
      }
    }
    ICorekit::DeEncryptString(s);
    EXPECT_STREQ(s, text);
  }
}

TEST(Corekit, AppPathIsTheProgramFolder) {
  const CString sPath = ICorekit::GetAppPath();
  EXPECT_TRUE(std::filesystem::is_directory(sPath.GetString()));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(sPath.GetString()) / "corekit_tests"));
}

TEST(Corekit, FolderPicker) {
  // The answers are used in this order: a chosen folder, a cancelled dialog, and one that returns
  // whatever start folder it was given.
  vx::test::Prompts().ExpectFolder("/data/out").ExpectFolder(nullptr).ExpectFolder([](const vx::FolderPrompt& p) {
    return vx::FolderAnswer{TRUE, p.sStartFolder};
  });
  CString sFolder("/start");
  EXPECT_TRUE(ICorekit::ShowBrowseDirectoryDlg(sFolder, "Output folder"));
  EXPECT_STREQ(sFolder, "/data/out");
  EXPECT_FALSE(ICorekit::ShowBrowseDirectoryDlg(sFolder, "Output folder"));
  // Cancelling keeps the earlier choice.
  EXPECT_STREQ(sFolder, "/data/out");
  CString sEmpty;
  EXPECT_TRUE(ICorekit::ShowBrowseDirectoryDlg(sEmpty, "t"));
  // An empty start folder is replaced by the current directory.
  EXPECT_STREQ(sEmpty, std::filesystem::current_path().string().c_str());
  const auto shown = vx::test::Prompts().GetShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_STREQ(shown[0].sText, "Output folder");
}

CString DefaultValue(const char* sKey) {
  HKEY hKey = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, sKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return "<missing>";
  // Zero filling makes a failed query come back as an empty text.
  char buffer[1024] = {};
  DWORD nSize = sizeof buffer;
  DWORD nType = 0;
  RegQueryValueEx(hKey, nullptr, nullptr, &nType, reinterpret_cast<LPBYTE>(buffer), &nSize);
  RegCloseKey(hKey);
  return buffer;
}

TEST(Corekit, RegIconWritesFourKeys) {
  const LANGID previous = GetThreadUILanguage();
  // The file type's description follows the thread's UI language, so it is switched for this call
  // only and restored before the checks.
  SetThreadUILanguage(vx::kLangSimplifiedChinese);
  ICorekit::RegIcon("Pinscope", ".vvw", "Emblemcase", 1);
  SetThreadUILanguage(previous);
  const CString sFolder = ICorekit::GetAppPath();
  EXPECT_STREQ(DefaultValue(".vvw"), "VexaPinscopeFile");
  EXPECT_STREQ(DefaultValue("VexaPinscopeFile"), "Vexa-Pinscope 文档");
  EXPECT_STREQ(DefaultValue("VexaPinscopeFile\\DefaultIcon"), sFolder + "/Emblemcase,1");
  EXPECT_STREQ(DefaultValue("VexaPinscopeFile\\shell\\open\\command"),
               "\"" + sFolder + "/corekit_tests\"\"%1\"");
  // Registering again overwrites the values, now in the restored language, and icon index 0 is
  // written without a ",0" suffix.
  ICorekit::RegIcon("Pinscope", ".vvw", "Emblemcase", 0);
  EXPECT_STREQ(DefaultValue("VexaPinscopeFile"), "Vexa-Pinscope File");
  EXPECT_STREQ(DefaultValue("VexaPinscopeFile\\DefaultIcon"), sFolder + "/Emblemcase");
}

}  // namespace
