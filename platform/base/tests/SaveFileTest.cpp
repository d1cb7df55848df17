// The one save: the old file stays whole on every failure and no temporary is left behind; the
// output text's line ends and numbers; the safe file-name component.
#include <base/Base.h>
#include <base/SaveFile.h>

#include <testing/DiskFull.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SaveFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dir = fs::temp_directory_path() / ("vx-save-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  CString Path(const char* pszName) const { return CString((m_dir / pszName).string()); }
  std::string Read(const char* pszName) const {
    std::ifstream in(m_dir / pszName, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Write(const char* pszName, const std::string& sBytes) const {
    std::ofstream(m_dir / pszName, std::ios::binary) << sBytes;
  }
  // Every name in the folder, so that a temporary left behind shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path m_dir;
};

BOOL WriteNew(CFile& file) {
  file.Write("new", 3);
  return TRUE;
}

TEST_F(SaveFileTest, ReplacesTheOldFileAndLeavesNoTemporary) {
  Write("a.txt", "old content");
  CString sSeen;
  const BOOL bSaved = SaveFileReplacing(Path("a.txt"), [&](CFile& file) {
    sSeen = file.GetFilePath();
    return WriteNew(file);
  });
  EXPECT_TRUE(bSaved);
  EXPECT_EQ(Read("a.txt"), "new");
  EXPECT_EQ(sSeen, Path("a.txt"));  // messages of the writer name the target, not the temporary
  EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});

  // A new file, given with '\' separators, and the bytes and archive forms.
  CString sWindows = Path("b.bin");
  sWindows.Replace('/', '\\');
  EXPECT_TRUE(SaveFileReplacing(sWindows, "\0x", 2));
  EXPECT_EQ(Read("b.bin"), std::string("\0x", 2));
  EXPECT_TRUE(SaveArchiveReplacing(Path("c.arc"), [](CArchive& ar) {
    ar << CString("name") << 7;
    return TRUE;
  }));
  EXPECT_EQ(Read("c.arc"), std::string("\x04name\x07\0\0\0", 9));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.bin", "c.arc"}));
}

// Every way a save can fail keeps the old bytes, leaves no temporary and says why.
TEST_F(SaveFileTest, FailedSavesKeepTheOldFile) {
  struct Case {
    const char* pszName;
    std::function<BOOL(const CString&, CException**)> save;
    bool bExpectError;  // whether the reason is an exception (a refusal has none)
  };
  const std::vector<Case> cases = {
      {"writer refuses",
       [](const CString& s, CException** pp) {
         return SaveFileReplacing(
             s, [](CFile&) { return FALSE; }, pp);
       },
       false},
      {"writer throws",
       [](const CString& s, CException** pp) {
         return SaveFileReplacing(
             s, [](CFile&) -> BOOL { AfxThrowFileException(CFileException::hardIO); }, pp);
       },
       true},
      {"disk full",
       [](const CString& s, CException** pp) {
         vx::test::CDiskFull full;
         return SaveFileReplacing(s, std::string(100000, 'x').data(), 100000, pp);
       },
       true},
      {"archive store refuses",
       [](const CString& s, CException** pp) {
         return SaveArchiveReplacing(
             s,
             [](CArchive& ar) {
               ar << 1;
               return FALSE;
             },
             pp);
       },
       false},
      {"archive store throws",
       [](const CString& s, CException** pp) {
         return SaveArchiveReplacing(
             s, [](CArchive&) -> BOOL { AfxThrowArchiveException(CArchiveException::badSchema); }, pp);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    Write("keep.txt", "old bytes");
    CException* pError = reinterpret_cast<CException*>(1);
    EXPECT_FALSE(c.save(Path("keep.txt"), &pError));
    EXPECT_EQ(pError != nullptr, c.bExpectError);
    if (pError != nullptr) pError->Delete();
    EXPECT_FALSE(c.save(Path("keep.txt"), nullptr));  // and without a place for the reason
    EXPECT_EQ(Read("keep.txt"), "old bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"keep.txt"});
  }
}

TEST_F(SaveFileTest, TargetsThatCannotBeWrittenGiveAFileError) {
  fs::create_directories(m_dir / "folder" / "inside");
  CException* pError = nullptr;
  // The target is a folder: the rename fails and the folder stays as it was.
  EXPECT_FALSE(SaveFileReplacing(Path("folder"), WriteNew, &pError));
  ASSERT_NE(dynamic_cast<CFileException*>(pError), nullptr);
  EXPECT_EQ(static_cast<CFileException*>(pError)->m_strFileName, Path("folder"));
  pError->Delete();
  EXPECT_TRUE(fs::is_directory(m_dir / "folder" / "inside"));
  // The folder of the target does not exist: nothing is made.
  EXPECT_FALSE(SaveFileReplacing(Path("missing/a.txt"), WriteNew, &pError));
  ASSERT_NE(dynamic_cast<CFileException*>(pError), nullptr);
  EXPECT_EQ(static_cast<CFileException*>(pError)->m_cause, CFileException::fileNotFound);
  pError->Delete();
  EXPECT_FALSE(SaveFileReplacing("", WriteNew));
  EXPECT_EQ(Names(), std::vector<std::string>{"folder"});
}

TEST_F(SaveFileTest, OtherExceptionsPassThroughWithoutATemporary) {
  Write("keep.txt", "old bytes");
  EXPECT_THROW(SaveFileReplacing(Path("keep.txt"), [](CFile&) -> BOOL { throw std::runtime_error("stop"); }),
               std::runtime_error);
  EXPECT_EQ(Read("keep.txt"), "old bytes");
  EXPECT_EQ(Names(), std::vector<std::string>{"keep.txt"});
}

// A save inside a save (or on another thread) gets a temporary of its own.
TEST_F(SaveFileTest, NestedSavesOfOneTargetDoNotShareATemporary) {
  EXPECT_TRUE(SaveFileReplacing(Path("a.txt"), [&](CFile& outer) {
    EXPECT_TRUE(SaveFileReplacing(Path("a.txt"), WriteNew));
    outer.Write("outer", 5);
    return TRUE;
  }));
  EXPECT_EQ(Read("a.txt"), "outer");
  EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
}

TEST(OutputTextTest, LinesEndInCrLfAndNumbersUseTheCLocale) {
  const char* pszSet = std::setlocale(LC_ALL, "de_DE.UTF-8");  // a decimal comma when installed
  COutputText text;
  text.Line("%");
  text.FormatLine("X%.3fY%d", 1.5, -2);
  text.Text("G01");
  text.EndLine();
  if (pszSet != nullptr) std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text.GetText(), "%\r\nX1.500Y-2\r\nG01\r\n");
}

TEST(SafeFileComponentTest, NoNameLeavesTheChosenFolder) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"top", "top"},
      {"", "_"},
      {".", "_"},
      {"..", "_"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"C:\\board\\top", "C__board_top"},
      {"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"},
      {"tab\there\x7f", "tab_here_"},
      {"..hidden", "..hidden"},
      {"Bestückung", "Bestückung"},
  };
  for (const auto& [pszName, pszSafe] : cases) EXPECT_EQ(SafeFileComponent(pszName), pszSafe) << pszName;
}

}  // namespace
