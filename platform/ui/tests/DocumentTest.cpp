// Documents of the sample application: opened from the command line, the save question when
// closing, the safe save that keeps the good file when saving fails, the save-as proposal, and
// the command line's switches and paths.
#include "FrameFixture.h"

#include <base/Archive.h>
#include <base/File.h>
#include <base/Registry.h>
#include <testing/LockRace.h>

#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>

using vx::test::Prompts;

namespace sample {
namespace {

class DocumentTest : public FrameFixture {
protected:
  void SetUp() override {
    FrameFixture::SetUp();
    m_dir = std::filesystem::temp_directory_path() / ("vexa-doc-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    m_path = (m_dir / "a.smp").string();
    Write(m_path, "alpha");
  }
  void TearDown() override {
    CSampleDoc::s_bFailStore = false;
    FrameFixture::TearDown();
    std::filesystem::remove_all(m_dir);
  }

  static void Write(const std::string& path, const char* text) {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << CString(text);
    ar.Close();
  }
  static CString Read(const std::string& path) {
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CString s;
    ar >> s;
    return s;
  }
  void Change(const char* text) {
    m_app.Doc()->m_sText = text;
    m_app.Doc()->SetModifiedFlag();
  }

  std::filesystem::path m_dir;
  std::string m_path;
};

TEST_F(DocumentTest, ChangedDocumentFromTheCommandLineAsksBeforeClosing) {
  CSampleFrame* f = Start(m_path.c_str());
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(m_app.Doc()->m_sText, "alpha");
  EXPECT_STREQ(m_app.Doc()->GetTitle(), "a.smp");
  CString title;
  f->GetWindowText(title);
  EXPECT_STREQ(title, "a.smp - Sample");
  ASSERT_GE(m_app.GetRecentFiles().GetSize(), 1);
  EXPECT_STREQ(m_app.GetRecentFiles()[0], m_path.c_str());

  Change("beta");
  Prompts().ExpectMessage([](const vx::MessagePrompt& p) {
    EXPECT_STREQ(p.sText, "Save changes to a.smp?");
    EXPECT_EQ(p.nType & MB_TYPEMASK, MB_YESNOCANCEL);
    return IDCANCEL;
  });
  EXPECT_FALSE(Close()) << "Cancel keeps the window";
  Prompts().ExpectMessage(IDNO);
  EXPECT_TRUE(Close());
  EXPECT_STREQ(Read(m_path), "alpha");

  ASSERT_NE(Start(m_path.c_str()), nullptr);
  Change("gamma");
  Prompts().ExpectMessage(IDYES);
  EXPECT_TRUE(Close());
  EXPECT_STREQ(Read(m_path), "gamma");
}

TEST_F(DocumentTest, FailedSaveKeepsTheGoodFileAndLeavesNoOther) {
  ASSERT_NE(Start(m_path.c_str()), nullptr);
  Change("half");
  CSampleDoc::s_bFailStore = true;
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(m_app.Doc()->DoFileSave());
  EXPECT_TRUE(m_app.Doc()->IsModified());
  EXPECT_STREQ(Read(m_path), "alpha");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 1);
  ASSERT_TRUE(Prompts().GetShown().size() >= 1);
  EXPECT_NE(Prompts().GetShown().back().sText.Find("a.smp"), -1) << "the message names the document";

  CSampleDoc::s_bFailStore = false;
  EXPECT_TRUE(m_app.Doc()->DoFileSave());
  EXPECT_STREQ(Read(m_path), "half");
  EXPECT_FALSE(m_app.Doc()->IsModified());
}

TEST_F(DocumentTest, SaveAsProposesTheTitleCutBeforeBlanksAndTheTemplateExtension) {
  ASSERT_NE(Start(), nullptr);
  m_app.Doc()->SetTitle("board;2 copy");
  const std::string target = (m_dir / "board.smp").string();
  Prompts().ExpectFileDialog([target](const vx::FilePrompt& p) {
    EXPECT_FALSE(p.bOpen);
    EXPECT_STREQ(p.sFileName, "board.smp");
    EXPECT_STREQ(p.sDefaultExt, "smp");
    EXPECT_STREQ(p.sFilter, "Sample Files (*.smp)|*.smp|All Files (*.*)|*.*||");
    EXPECT_TRUE(p.IsOverwritePrompt());
    EXPECT_EQ(p.nFilterIndex, 1u) << "the document type's filter is chosen";
    return vx::FileAnswer{TRUE, {target.c_str()}};
  });
  EXPECT_TRUE(m_app.Doc()->DoSave(nullptr));
  EXPECT_STREQ(m_app.Doc()->GetPathName(), target.c_str());
  EXPECT_STREQ(m_app.Doc()->GetTitle(), "board.smp");
  EXPECT_TRUE(std::filesystem::exists(target));

  Prompts().ExpectFileCancel();
  EXPECT_FALSE(m_app.Doc()->DoSave(nullptr));
}

// A path of exactly nLength bytes below dir, in folders short enough for the file system, made
// but for its file.
std::string LongPath(const std::filesystem::path& dir, size_t nLength) {
  std::string path = dir.string() + "/";
  while (nLength - path.size() > 150) path += std::string(99, 'd') + "/";
  std::filesystem::create_directories(path);
  return path + std::string(nLength - path.size() - 4, 'f') + ".smp";
}

// Save As saves under the whole chosen path, however long, and never touches the file its first
// MAX_PATH - 1 bytes name; the next Save As proposes that whole path.
TEST_F(DocumentTest, SaveAsKeepsTheWholeChosenPath) {
  ASSERT_NE(Start(), nullptr);
  for (const size_t nLength : {size_t{100}, size_t{259}, size_t{260}, size_t{300}, size_t{1000}}) {
    SCOPED_TRACE(nLength);
    const std::string target = LongPath(m_dir / std::to_string(nLength), nLength);
    const std::string cut = target.substr(0, MAX_PATH - 1);
    const bool bDecoy = cut != target && cut.back() != '/';
    if (bDecoy) Write(cut, "decoy");
    Change("saved");
    Prompts().ExpectFileSave(target.c_str());
    EXPECT_TRUE(m_app.Doc()->DoSave(nullptr));
    EXPECT_STREQ(m_app.Doc()->GetPathName(), target.c_str());
    EXPECT_STREQ(Read(target), "saved");
    if (bDecoy) {
      EXPECT_STREQ(Read(cut), "decoy");
    }
    Prompts().ExpectFileDialog([&](const vx::FilePrompt& p) {
      EXPECT_STREQ(p.sFileName, target.c_str());
      return vx::FileAnswer{};
    });
    EXPECT_FALSE(m_app.Doc()->DoSave(nullptr));
  }
}

TEST_F(DocumentTest, FileCommandsAndRecentFilesReachTheApplication) {
  CSampleFrame* f = Start(m_path.c_str());
  ASSERT_NE(f, nullptr);
  const std::string other = (m_dir / "b.smp").string();
  Write(other, "bravo");
  Prompts().ExpectFileOpen(other.c_str());
  f->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  EXPECT_STREQ(m_app.Doc()->m_sText, "bravo");
  EXPECT_EQ(m_app.Frame(), f) << "the one frame shows the other document";
  ASSERT_EQ(m_app.GetRecentFiles().GetSize(), 2);
  EXPECT_STREQ(m_app.GetRecentFiles()[1], m_path.c_str());

  f->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
  EXPECT_STREQ(m_app.Doc()->m_sText, "alpha");
  EXPECT_STREQ(m_app.GetRecentFiles()[0], m_path.c_str());

  // A recent file that is gone: reported, dropped from the list, the open document kept.
  std::filesystem::remove(other);
  Prompts().ExpectMessage(IDOK);
  f->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(m_app.GetRecentFiles().GetSize(), 1);
  EXPECT_STREQ(m_app.Doc()->m_sText, "alpha");
  EXPECT_STREQ(m_app.Doc()->GetPathName(), m_path.c_str());

  f->SendMessage(WM_COMMAND, ID_FILE_NEW);
  EXPECT_STREQ(m_app.Doc()->m_sText, "");
  EXPECT_STREQ(m_app.Doc()->GetTitle(), "Untitled") << "the template names no document";
}

// The recent files as the profile holds them.
std::vector<std::string> StoredRecentFiles() {
  CRecentFileList stored(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
  stored.ReadList();
  std::vector<std::string> files;
  for (int i = 0; i < stored.GetCount(); ++i) files.emplace_back(stored[i].GetString());
  return files;
}

// Two programs on one profile: a file one opens goes first in the list as the profile holds it
// then, so the files the other added stay; a recent file that no longer opens leaves only itself.
// The menu of each shows the list it stored.
TEST_F(DocumentTest, RecentFilesOfTwoProgramsOnOneProfileKeepEachOthers) {
  CRecentFileList other(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
  other.ReadList();
  CSampleFrame* f = Start(m_path.c_str());
  ASSERT_NE(f, nullptr);
  const std::string b = (m_dir / "b.smp").string();
  const std::string c = (m_dir / "c.smp").string();
  const std::string d = (m_dir / "d.smp").string();
  Write(b, "bravo");
  Write(c, "charlie");
  other.AddStored(b.c_str());
  Prompts().ExpectFileOpen(c.c_str());
  f->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  const std::vector<std::string> afterOpen = {c, b, m_path};
  EXPECT_EQ(StoredRecentFiles(), afterOpen);
  ASSERT_EQ(m_app.GetRecentFiles().GetSize(), 3);
  EXPECT_STREQ(m_app.GetRecentFiles()[1], b.c_str());

  other.AddStored(d.c_str());
  std::filesystem::remove(b);
  Prompts().ExpectMessage(IDOK);
  f->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
  const std::vector<std::string> afterRemove = {d, c, m_path};
  EXPECT_EQ(StoredRecentFiles(), afterRemove);
  ASSERT_EQ(m_app.GetRecentFiles().GetSize(), 3);
  EXPECT_STREQ(m_app.GetRecentFiles()[0], d.c_str());
  Stop();
  EXPECT_EQ(StoredRecentFiles(), afterRemove) << "nothing written at the end";
}

// Another program adding a recent file while this one adds its own: the list is read and written
// under one lock of the store, so the file the other program stores while this one waits for the
// lock stays in the list.
TEST_F(DocumentTest, RecentFilesAddedByTwoProgramsAtOnceAreBothKept) {
  const std::string b = (m_dir / "b.smp").string();
  const std::string c = (m_dir / "c.smp").string();
  CRecentFileList mine(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
  mine.ReadList();
  const bool bMet = vx::test::ChangeWhileChildHoldsLock(
      [&b](const std::function<bool()>& awaitWaiter) {
        const CRegistryHold hold;
        if (!awaitWaiter()) return false;
        CRecentFileList other(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
        other.AddStored(b.c_str());
        return true;
      },
      [&] { mine.AddStored(c.c_str()); });
  EXPECT_TRUE(bMet) << "the other program saw this one wait for the store";
  EXPECT_EQ(StoredRecentFiles(), (std::vector<std::string>{c, b}));
  ASSERT_EQ(mine.GetCount(), 2);
  EXPECT_STREQ(mine[1], b.c_str());
}

// File Open starts in the open document's folder, else in the folder a document was last chosen
// in, kept as soon as it is chosen and at the next start, else in the home folder; a folder that
// is gone is passed over.
TEST_F(DocumentTest, FileOpenStartsInTheDocumentsFolderElseTheLastOneElseHome) {
  const std::filesystem::path sub = m_dir / "sub";
  const std::filesystem::path home = m_dir / "home";
  std::filesystem::create_directories(sub);
  std::filesystem::create_directories(home);
  const std::string b = (sub / "b.smp").string();
  Write(b, "bravo");
  const std::string sHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  ::setenv("HOME", home.c_str(), 1);
  std::vector<std::string> starts;
  const auto open = [&](const std::string& sChosen) {
    Prompts().ExpectFileDialog([&starts, sChosen](const vx::FilePrompt& p) {
      starts.emplace_back(p.sInitialFolder.GetString());
      return sChosen.empty() ? vx::FileAnswer{} : vx::FileAnswer{TRUE, {CString(sChosen.c_str())}};
    });
    m_app.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  };
  ASSERT_NE(Start(), nullptr);
  open("");
  ASSERT_NE(m_app.OpenDocumentFile(m_path.c_str()), nullptr);
  open(b);
  EXPECT_STREQ(m_app.Doc()->m_sText, "bravo");
  EXPECT_EQ(std::string(m_app.GetProfileString("Settings", "LastFolder", "").GetString()), sub.string())
      << "kept as soon as chosen";
  m_app.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW);
  open("");
  Stop();
  ASSERT_NE(Start(), nullptr);
  open("");
  std::filesystem::remove_all(sub);
  open("");
  const std::vector<std::string> expected = {home.string(), m_dir.string(), sub.string(), sub.string(), home.string()};
  EXPECT_EQ(starts, expected);
  ::setenv("HOME", sHome.c_str(), 1);
}

// A change waiting for the store's lock, which another program holds, keeps the window alive: the
// events of the user-interface thread (a timer's here) are handled meanwhile; the change is kept.
TEST_F(DocumentTest, AChangeWaitingForTheStoreKeepsTheWindowAlive) {
  vx::test::CStoreHolder holder;
  ASSERT_TRUE(holder.IsHolding());
  bool bTimerRan = false;
  QTimer::singleShot(0, [&bTimerRan] { bTimerRan = true; });
  HKEY hKey = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Vexa-Test\\Waited", &hKey), ERROR_SUCCESS);
  RegCloseKey(hKey);
  EXPECT_TRUE(bTimerRan);
  EXPECT_EQ(RegGetStoreProblem().m_nError, EWOULDBLOCK);
  holder.LetGo();
  EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(DocumentTest, OpeningAMissingFileReportsItAndEndsStart) {
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(Start((m_dir / "missing.smp").string().c_str()), nullptr);
  EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

TEST(CommandLine, SwitchesAndPaths) {
  struct Case {
    std::vector<const char*> args;
    int command;
    const char* file;
    BOOL splash;
  } const cases[] = {
      {{}, CCommandLineInfo::FileNew, "", TRUE},
      {{"/home/u/board.vvw"}, CCommandLineInfo::FileOpen, "/home/u/board.vvw", TRUE},
      {{"/Embedding"}, CCommandLineInfo::FileNew, "", FALSE},
      {{"/tmp"}, CCommandLineInfo::FileOpen, "/tmp", TRUE},
      {{"-Automation", "b.vvw"}, CCommandLineInfo::FileOpen, "b.vvw", FALSE},
      {{"/nologo", "/p", "c.vvw"}, CCommandLineInfo::FilePrint, "c.vvw", FALSE},
  };
  for (const Case& c : cases) {
    CCommandLineInfo info;
    for (size_t i = 0; i < c.args.size(); ++i) {
      const BOOL flag = AfxIsCommandLineSwitch(c.args[i]);
      info.ParseParam(flag ? c.args[i] + 1 : c.args[i], flag, i + 1 == c.args.size());
    }
    const std::string label = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(info.m_nShellCommand, c.command) << label;
    EXPECT_STREQ(info.m_strFileName, c.file) << label;
    EXPECT_EQ(info.m_bShowSplash, c.splash) << label;
  }
}

}  // namespace
}  // namespace sample
