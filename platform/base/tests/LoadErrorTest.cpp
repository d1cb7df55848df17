// The record of a failed load: the path of open records, the byte offset and the cause, a
// load of its own nested in another, the reader of a whole file and a text reader's shape.
#include <base/Base.h>
#include <base/LoadError.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <initializer_list>
#include <string>
#include <utility>
#include <unistd.h>

namespace {

std::string Where() {
  return static_cast<const char*>(CLoadError::Describe());
}

using Record = std::pair<const char*, int>;

// Opens the records from it on, the outermost first, and reads two ints inside the innermost.
void ReadInside(CArchive& ar, const Record* it, const Record* end) {
  if (it == end) {
    int n = 0;
    ar >> n >> n;
    return;
  }
  CLoadStep step(ar, it->first, it->second);
  ReadInside(ar, it + 1, end);
}

// Reads past the end of a four-byte file inside the records; true when it threw.
bool FailInside(CMemFile& file, std::initializer_list<Record> records) {
  try {
    CArchive ar(&file, CArchive::load);
    ReadInside(ar, records.begin(), records.end());
  } catch (CArchiveException* e) {
    e->Delete();
    return true;
  }
  return false;
}

// "list / item 2".
bool FailInsideItem(CMemFile& file) {
  return FailInside(file, {{"list", -1}, {"item", 2}});
}

TEST(LoadError, NestedLoadKeepsTheOuterRecordAndSteps) {
  BYTE bytes[4] = {1, 0, 0, 0};
  CMemFile outerFile(bytes, sizeof(bytes));
  CLoadError::Reset();
  {
    CArchive ar(&outerFile, CArchive::load);
    CLoadStep outer(ar, "layer", 3);
    {
      // A setting file read in the middle of the load fails on its own.
      CLoadErrorScope scope;
      CMemFile inner(bytes, sizeof(bytes));
      EXPECT_TRUE(FailInsideItem(inner));
      EXPECT_EQ(Where(), "list / item 2, byte 4: the file ends early or is damaged");
    }
    EXPECT_FALSE(CLoadError::HasFailed());
    {
      // The outer load's steps are open again: its own failure names them.
      CLoadStep pad(ar, "pad", 7);
    }
    EXPECT_EQ(Where(), "layer 3 / pad 7, byte 0: the record is refused");
    {
      // A nested load that succeeds leaves the outer failure in place.
      CLoadErrorScope scope;
      EXPECT_FALSE(CLoadError::HasFailed());
    }
    EXPECT_EQ(Where(), "layer 3 / pad 7, byte 0: the record is refused");
    outer.Done();
  }
  CLoadError::Reset();
}

TEST(LoadError, TextReadersNameTheLineElseTheFile) {
  EXPECT_STREQ(CLoadError::AtLine("/d/a.drl", 12, "unknown statement: X1"), "/d/a.drl:12: unknown statement: X1");
  EXPECT_STREQ(CLoadError::AtLine("/d/a.drl", 0, "3 holes dropped"), "/d/a.drl: 3 holes dropped");
}

// A message quotes a file's control characters by their code; tabs, text and UTF-8 stay as written.
TEST(LoadError, QuotedTextShowsControlCharactersByTheirCode) {
  EXPECT_STREQ(CLoadError::Visible("\x1a"), "\\x1a");
  EXPECT_STREQ(CLoadError::Visible("G04 a\tb\x01\x1b[2J\x7f \xc3\xa9*"), "G04 a\tb\\x01\\x1b[2J\\x7f \xc3\xa9*");
  EXPECT_STREQ(CLoadError::Visible("X1Y2\r"), "X1Y2\\x0d");
}

class LoadArchiveFileTest : public ::testing::Test {
protected:
  LoadArchiveFileTest() : m_path(std::filesystem::temp_directory_path() / ("loadfile-" + std::to_string(::getpid()))) {
    std::ofstream(m_path, std::ios::binary).write("\x01\0\0\0", 4);
  }
  ~LoadArchiveFileTest() override { std::filesystem::remove(m_path); }
  FileLoadResult Load(const std::function<BOOL(CArchive&)>& load) {
    return LoadArchiveFile(m_path.string().c_str(), load, m_sWhere);
  }
  std::string Where() const { return static_cast<const char*>(m_sWhere); }
  std::filesystem::path m_path;
  CString m_sWhere = "left from before";
};

TEST_F(LoadArchiveFileTest, FailuresNameTheFileTheRecordAndTheByte) {
  const std::string sFile = m_path.string();
  EXPECT_EQ(Load([](CArchive& ar) {
              int n = 0;
              ar >> n;
              return n == 1;
            }),
            FileLoadResult::Done);
  EXPECT_EQ(Where(), "");

  EXPECT_EQ(Load([](CArchive& ar) {
              CLoadStep item(ar, "item", 2);
              int n = 0;
              ar >> n >> n;
              item.Done();
              return TRUE;
            }),
            FileLoadResult::Failed);
  EXPECT_EQ(Where(), sFile + " / item 2, byte 4: the file ends early or is damaged");

  EXPECT_EQ(Load([](CArchive&) { return FALSE; }), FileLoadResult::Failed);
  EXPECT_EQ(Where(), sFile + ", byte 0: the record is refused");

  // Not an archive exception: still a failure of this file, not of the program.
  EXPECT_EQ(Load([](CArchive&) -> BOOL { throw std::bad_alloc(); }), FileLoadResult::Failed);
  EXPECT_EQ(Where(), sFile + ", byte 0: the file ends early or is damaged");

  m_sWhere = "left from before";
  EXPECT_EQ(LoadArchiveFile((sFile + ".missing").c_str(), [](CArchive&) { return TRUE; }, m_sWhere),
            FileLoadResult::CannotOpen);
  EXPECT_EQ(Where(), "");
}

TEST_F(LoadArchiveFileTest, AFileReadInsideAnotherLoadLeavesItsRecord) {
  BYTE bytes[4] = {1, 0, 0, 0};
  CMemFile outerFile(bytes, sizeof(bytes));
  CLoadError::Reset();
  {
    CArchive ar(&outerFile, CArchive::load);
    CLoadStep outer(ar, "layer", 3);
    EXPECT_EQ(Load([](CArchive&) { return FALSE; }), FileLoadResult::Failed);
    EXPECT_FALSE(CLoadError::HasFailed());
    { CLoadStep pad(ar, "pad", 7); }
    EXPECT_EQ(static_cast<std::string>(CLoadError::Describe().GetString()),
              "layer 3 / pad 7, byte 0: the record is refused");
    outer.Done();
  }
  CLoadError::Reset();
}

}  // namespace

namespace {

// The reasons a user reads are in the language of the thread: the load's cause and offset, the
// records a loader names (a name the table does not know, a file's path or the "list" and
// "item" of these tests, stays as it is), a file that will not open and an archive that ends
// early.
TEST(LoadError, ReasonsFollowTheThreadsLanguage) {
  struct Case {
    LANGID lang;
    const char* pszWhere;
    const char* pszRecords;
    const char* pszFile;
    const char* pszArchive;
  } cases[] = {
      {vx::kLangEnglish, "list / item 2, byte 4: the file ends early or is damaged",
       "/jobs/a.vvw / layer 2 / logic layer 0 / probe list / fixture probe 5 / item, byte 4: the file ends early or is "
       "damaged",
       "The file was not found: b.vvw.", "The end of the archive was reached unexpectedly."},
      {vx::kLangSimplifiedChinese, "list / item 2, 第 4 字节: 文件提前结束或已损坏",
       "/jobs/a.vvw / 层 2 / 逻辑层 0 / 探针列表 / 治具探针 5 / item, 第 4 字节: 文件提前结束或已损坏",
       "找不到文件: b.vvw.", "意外到达存档末尾."},
      {vx::kLangTraditionalChinese, "list / item 2, 第 4 位元組: 檔案提前結束或已損壞",
       "/jobs/a.vvw / 層 2 / 邏輯層 0 / 探針列表 / 治具探針 5 / item, 第 4 位元組: 檔案提前結束或已損壞",
       "找不到檔案: b.vvw.", "意外到達存檔結尾."},
  };
  const LANGID before = GetThreadUILanguage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    SetThreadUILanguage(c.lang);
    BYTE bytes[4] = {1, 0, 0, 0};
    CMemFile file(bytes, sizeof(bytes));
    CLoadError::Reset();
    EXPECT_TRUE(FailInsideItem(file));
    EXPECT_EQ(Where(), c.pszWhere);
    CMemFile records(bytes, sizeof(bytes));
    CLoadError::Reset();
    EXPECT_TRUE(FailInside(records, {{"/jobs/a.vvw", -1},
                                     {"layer", 2},
                                     {"logic layer", 0},
                                     {"probe list", -1},
                                     {"fixture probe", 5},
                                     {"item", -1}}));
    EXPECT_EQ(Where(), c.pszRecords);
    char text[256] = "";
    CFileException(CFileException::fileNotFound, 2, "b.vvw").GetErrorMessage(text, sizeof(text));
    EXPECT_STREQ(text, c.pszFile);
    CArchiveException(CArchiveException::endOfFile).GetErrorMessage(text, sizeof(text));
    EXPECT_STREQ(text, c.pszArchive);
  }
  SetThreadUILanguage(before);
  CLoadError::Reset();
}

}  // namespace
