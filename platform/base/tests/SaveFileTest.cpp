// The one save: the old file stays whole on every failure and no temporary is left behind; the
// output text's line ends and numbers; the safe file-name component.
#include <base/Base.h>
#include <base/SaveFile.h>

#include <testing/DiskFull.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// When set, the next look at a free ".tmp" name plants a link there to this file, as another
// process racing a save could between a look at the name and its open.
std::atomic<const char*> g_pszPlantLinkTo{nullptr};

}  // namespace

// Every lstat of the process, the save's looks at its temporary's name included, passes here
// (the libraries' calls too, so the test program exports it).
extern "C" __attribute__((visibility("default"))) int lstat(const char* __restrict pszPath,
                                                            struct stat* __restrict pStat) noexcept {
  const int nResult = ::fstatat(AT_FDCWD, pszPath, pStat, AT_SYMLINK_NOFOLLOW);
  const int nErrno = errno;
  const size_t nLength = std::strlen(pszPath);
  const char* pszLinkTo = g_pszPlantLinkTo.exchange(nullptr);
  if (pszLinkTo != nullptr && nResult != 0 && nLength > 4 && std::strcmp(pszPath + nLength - 4, ".tmp") == 0)
    EXPECT_EQ(::symlink(pszLinkTo, pszPath), 0);
  else if (pszLinkTo != nullptr)
    g_pszPlantLinkTo = pszLinkTo;
  errno = nErrno;
  return nResult;
}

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
  // The target is a folder: it stays as it was.
  EXPECT_FALSE(SaveFileReplacing(Path("folder"), WriteNew, &pError));
  ASSERT_NE(dynamic_cast<CFileException*>(pError), nullptr);
  EXPECT_EQ(static_cast<CFileException*>(pError)->m_strFileName, Path("folder"));
  pError->Delete();
  EXPECT_TRUE(fs::is_directory(m_dir / "folder" / "inside"));
  // A pipe (or a device) the user named stays what it is.
  ASSERT_EQ(::mkfifo(Path("pipe"), 0600), 0);
  EXPECT_FALSE(SaveFileReplacing(Path("pipe"), WriteNew));
  EXPECT_TRUE(fs::is_fifo(m_dir / "pipe"));
  fs::remove(m_dir / "pipe");
  // The folder of the target does not exist: nothing is made.
  EXPECT_FALSE(SaveFileReplacing(Path("missing/a.txt"), WriteNew, &pError));
  ASSERT_NE(dynamic_cast<CFileException*>(pError), nullptr);
  EXPECT_EQ(static_cast<CFileException*>(pError)->m_cause, CFileException::fileNotFound);
  pError->Delete();
  EXPECT_FALSE(SaveFileReplacing("", WriteNew));
  EXPECT_EQ(Names(), std::vector<std::string>{"folder"});
}

// A target that is a symbolic link is written through its chain of links (relative and absolute):
// the file at the end gets the new bytes and every link stays. A link that leads nowhere, or
// round in a loop, is refused and stays as it was; nothing is made where it points.
TEST_F(SaveFileTest, ALinkIsWrittenThroughAndALinkToNothingIsRefused) {
  fs::create_directory(m_dir / "real");
  Write("real/a.txt", "old");
  fs::create_symlink("real/a.txt", m_dir / "link.txt");
  fs::create_symlink(m_dir / "link.txt", m_dir / "chain.txt");
  CString sSeen;
  EXPECT_TRUE(CanSaveAt(Path("chain.txt")));
  EXPECT_TRUE(SaveFileReplacing(Path("chain.txt"), [&](CFile& file) {
    sSeen = file.GetFilePath();
    return WriteNew(file);
  }));
  EXPECT_EQ(sSeen, Path("chain.txt"));
  EXPECT_EQ(Read("real/a.txt"), "new");
  EXPECT_TRUE(fs::is_symlink(m_dir / "chain.txt"));
  EXPECT_TRUE(fs::is_symlink(m_dir / "link.txt"));
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "real"), fs::directory_iterator()), 1);

  fs::create_symlink("real/none.txt", m_dir / "dangling.txt");
  fs::create_symlink("loop2.txt", m_dir / "loop1.txt");
  fs::create_symlink("loop1.txt", m_dir / "loop2.txt");
  for (const char* pszName : {"dangling.txt", "loop1.txt"}) {
    SCOPED_TRACE(pszName);
    EXPECT_FALSE(CanSaveAt(Path(pszName)));
    CException* pError = nullptr;
    EXPECT_FALSE(SaveFileReplacing(Path(pszName), WriteNew, &pError));
    ASSERT_NE(dynamic_cast<CFileException*>(pError), nullptr);
    EXPECT_EQ(static_cast<CFileException*>(pError)->m_strFileName, Path(pszName));
    pError->Delete();
    EXPECT_TRUE(fs::is_symlink(m_dir / pszName));
  }
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"chain.txt", "dangling.txt", "link.txt", "loop1.txt", "loop2.txt", "real"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "real"), fs::directory_iterator()), 1);
}

// A user that is not root, for links and files of another user.
constexpr uid_t kOtherUser = 65534;

// Runs `look` in a child process as kOtherUser and hands back what it returns; empty when the
// child could not become that user.
std::string AsOtherUser(const std::function<std::string()>& look) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // The user's groups only: none of root's own groups go with it.
    const gid_t groups[] = {kOtherUser};
    if (::setgroups(1, groups) == 0 && ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0) {
      const std::string sSeen = look();
      if (::write(fds[1], sSeen.data(), sSeen.size()) < 0) ::_exit(2);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string sSeen;
  char buffer[256];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) sSeen.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int nStatus = 0;
  ::waitpid(pid, &nStatus, 0);
  return sSeen;
}

// In a sticky folder every user may write to (the system's temporary folder, a shared project
// folder) a link is followed only when it is this user's or the folder owner's, as the kernel
// follows it; another user's link there is refused and named, wherever it stands in the chain,
// and the file it leads to keeps its bytes and mode. Elsewhere any user's link is followed.
TEST_F(SaveFileTest, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
  fs::create_directory(m_dir / "private");
  const fs::path secret = m_dir / "private" / "secret.txt";
  struct Case {
    const char* pszName;
    mode_t nFolderMode;
    uid_t nFolderOwner;
    uid_t nLinkOwner;
    bool bThroughChain;  // reached through a link of this user in a folder of its own
    bool bFollowed;
  };
  const uid_t nSelf = ::geteuid();
  const Case cases[] = {
      {"another user's link in a shared folder", 01777, nSelf, kOtherUser, false, false},
      {"the same, at the end of a chain", 01777, nSelf, kOtherUser, true, false},
      {"this user's link in a shared folder", 01777, nSelf, nSelf, false, true},
      {"the folder owner's link in a shared folder", 01777, kOtherUser, kOtherUser, false, true},
      {"another user's link in a folder that is not sticky", 0777, nSelf, kOtherUser, false, true},
      {"another user's link in a sticky folder only its owner writes", 01755, nSelf, kOtherUser, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const fs::path shared = m_dir / "shared";
    fs::remove_all(shared);
    fs::remove(m_dir / "chain.txt");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), c.nFolderMode), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.nFolderOwner, static_cast<gid_t>(-1)), 0);
    Write("private/secret.txt", "secret");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const fs::path link = shared / "report.txt";
    fs::create_symlink(secret, link);
    ASSERT_EQ(::lchown(link.c_str(), c.nLinkOwner, static_cast<gid_t>(-1)), 0);
    if (c.bThroughChain) fs::create_symlink(link, m_dir / "chain.txt");
    const CString sSaved = c.bThroughChain ? Path("chain.txt") : CString(link.c_str());

    EXPECT_EQ(CanSaveAt(sSaved), BOOL(c.bFollowed));
    CException* pError = nullptr;
    EXPECT_EQ(SaveFileReplacing(sSaved, WriteNew, &pError), BOOL(c.bFollowed));
    EXPECT_TRUE(fs::is_symlink(link));
    struct stat st = {};
    ASSERT_EQ(::stat(secret.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Read("private/secret.txt"), c.bFollowed ? "new" : "secret");
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
    if (c.bFollowed) continue;
    ASSERT_NE(dynamic_cast<CFileException*>(pError), nullptr);
    EXPECT_EQ(static_cast<CFileException*>(pError)->m_cause, CFileException::accessDenied);
    EXPECT_EQ(static_cast<CFileException*>(pError)->m_strFileName, CString(link.c_str()));
    pError->Delete();
  }
}

// The file a save replaces keeps its mode and its group, also through a link; a new file gets
// the default mode.
TEST_F(SaveFileTest, TheReplacedFileKeepsItsModeAndGroup) {
  const mode_t nMask = ::umask(0);
  ::umask(nMask);
  const gid_t nOtherGroup = ::geteuid() == 0 ? kOtherUser : ::getegid();
  const struct {
    const char* pszName;
    mode_t nMode;
    gid_t nGroup;
  } cases[] = {{"private.txt", 0600, ::getegid()}, {"open.txt", 0644, ::getegid()}, {"group.txt", 0640, nOtherGroup}};
  fs::create_symlink("open.txt", m_dir / "link.txt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    Write(c.pszName, "old");
    ASSERT_EQ(::chmod(Path(c.pszName), c.nMode), 0);
    ASSERT_EQ(::chown(Path(c.pszName), static_cast<uid_t>(-1), c.nGroup), 0);
  }
  for (const char* pszSaved : {"private.txt", "link.txt", "group.txt", "new.txt"})
    EXPECT_TRUE(SaveFileReplacing(Path(pszSaved), WriteNew)) << pszSaved;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    struct stat st = {};
    ASSERT_EQ(::stat(Path(c.pszName), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.nMode);
    EXPECT_EQ(st.st_gid, c.nGroup);
    EXPECT_EQ(Read(c.pszName), "new");
  }
  struct stat st = {};
  ASSERT_EQ(::stat(Path("new.txt"), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~nMask);
}

// A save keeps the mode, not the privileges: set-user-ID, set-group-ID and the sticky bit stay
// only on a file that keeps its owner and its group, and a group the saver may not give keeps
// no rights on the file, whose group is now the saver's.
TEST_F(SaveFileTest, ASaveNeverHandsPrivilegesToAnotherOwnerOrGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of another owner, or of a group their owner is not in, need root";
  constexpr gid_t kRootGroup = 0;
  const struct {
    const char* pszName;
    mode_t nMode;
    uid_t nOwner;
    gid_t nGroup;
    bool bByOtherUser;  // saved by kOtherUser, who is not in the root group; else by root
    mode_t nSavedMode;
    gid_t nSavedGroup;
  } cases[] = {
      {"set-user-ID over another owner", 04755, kOtherUser, kOtherUser, false, 0755, kOtherUser},
      {"every bit open over another owner", 07777, kOtherUser, kOtherUser, false, 0777, kOtherUser},
      {"the saver's own file and group keep every bit", 07755, 0, kRootGroup, false, 07755, kRootGroup},
      {"set-group-ID of a group the saver is not in", 02770, kOtherUser, kRootGroup, true, 0700, kOtherUser},
      {"group-readable, of a group the saver is not in", 0640, kOtherUser, kRootGroup, true, 0600, kOtherUser},
  };
  ASSERT_EQ(::chmod(m_dir.c_str(), 0777), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    Write("saved.txt", "old");
    ASSERT_EQ(::chown(Path("saved.txt"), c.nOwner, c.nGroup), 0);
    ASSERT_EQ(::chmod(Path("saved.txt"), c.nMode), 0);
    const auto save = [&]() -> std::string {
      return SaveFileReplacing(Path("saved.txt"), WriteNew) ? "saved" : "refused";
    };
    ASSERT_EQ(c.bByOtherUser ? AsOtherUser(save) : save(), "saved");
    struct stat st = {};
    ASSERT_EQ(::stat(Path("saved.txt"), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.nSavedMode);
    EXPECT_EQ(st.st_uid, c.bByOtherUser ? kOtherUser : 0);
    EXPECT_EQ(st.st_gid, c.nSavedGroup);
    EXPECT_EQ(Read("saved.txt"), "new");
  }
}

// A save the target's folder refuses names that folder, not the link the user named: here
// another user saves through a link in a folder of its own to a file it may write in a folder it
// may not.
TEST_F(SaveFileTest, AFolderThatRefusesTheSaveIsNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "saving as another user needs root";
  fs::create_directory(m_dir / "locked");
  fs::create_directory(m_dir / "user");
  Write("locked/report.txt", "old");
  ASSERT_EQ(::chmod(Path("locked/report.txt"), 0666), 0);
  ASSERT_EQ(::chown(Path("user"), kOtherUser, kOtherUser), 0);
  fs::create_symlink(m_dir / "locked" / "report.txt", m_dir / "user" / "report.txt");
  ASSERT_EQ(::lchown(Path("user/report.txt"), kOtherUser, kOtherUser), 0);
  const std::string sNamed = AsOtherUser([&]() -> std::string {
    CException* pError = nullptr;
    if (SaveFileReplacing(Path("user/report.txt"), WriteNew, &pError)) return "saved";
    const auto* pFileError = dynamic_cast<CFileException*>(pError);
    std::string sName = pFileError != nullptr && pFileError->m_cause == CFileException::accessDenied
                            ? pFileError->m_strFileName.GetString()
                            : "another error";
    if (pError != nullptr) pError->Delete();
    return sName;
  });
  EXPECT_EQ(sNamed, (m_dir / "locked").string());
  EXPECT_EQ(Read("locked/report.txt"), "old");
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

// Whatever waits at the temporary's name, a link planted in the moment between a look and the
// open or a link, dangling link or file that was there before, is never written through nor
// touched: the save makes its temporary afresh under another name and the target is a file.
TEST_F(SaveFileTest, NothingAtTheTemporarysNameIsWrittenThrough) {
  const std::string sVictim = Path("victim.txt").GetString();
  // The names of a.txt's next temporaries, in the order the next save tries them.
  const auto nextTemps = [&](int nCount) {
    std::string sSeen;
    EXPECT_TRUE(SaveFileReplacing(Path("probe.txt"), [&](CFile& file) {
      for (const auto& entry : fs::directory_iterator(m_dir))
        if (entry.path().filename().string().rfind("probe.txt.", 0) == 0) sSeen = entry.path().filename().string();
      return WriteNew(file);
    }));
    fs::remove(m_dir / "probe.txt");
    const unsigned long nSeen = std::stoul(sSeen.substr(sSeen.rfind('.', sSeen.size() - 5) + 1));
    std::vector<std::string> names;
    for (int i = 1; i <= nCount; ++i)
      names.push_back("a.txt." + std::to_string(::getpid()) + "." + std::to_string(nSeen + i) + ".tmp");
    return names;
  };
  struct Case {
    const char* pszName;
    std::function<std::vector<std::string>()> plant;  // what it planted, left as it was
  };
  const std::vector<Case> cases = {
      {"link planted between the look and the open",
       [&] {
         g_pszPlantLinkTo = sVictim.c_str();
         return std::vector<std::string>{};
       }},
      {"link, dangling link and file at the next names",
       [&] {
         const std::vector<std::string> planted = nextTemps(3);
         EXPECT_EQ(::symlink(sVictim.c_str(), (m_dir / planted[0]).c_str()), 0);
         EXPECT_EQ(::symlink((m_dir / "nowhere").c_str(), (m_dir / planted[1]).c_str()), 0);
         Write(planted[2].c_str(), "someone's");
         return planted;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    for (const std::string& sName : Names()) fs::remove(m_dir / sName);
    Write("victim.txt", "victim bytes");
    Write("a.txt", "old");
    std::vector<std::string> expected = c.plant();
    EXPECT_TRUE(SaveFileReplacing(Path("a.txt"), WriteNew));
    g_pszPlantLinkTo = nullptr;
    EXPECT_EQ(Read("victim.txt"), "victim bytes");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_dir / "a.txt")));
    EXPECT_EQ(Read("a.txt"), "new");
    expected.push_back("a.txt");
    expected.push_back("victim.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
  }
}

TEST(OutputTextTest, LinesEndInCrLfAndNumbersUseTheCLocale) {
  const char* pszSet = std::setlocale(LC_ALL, "de_DE.UTF-8");  // a decimal comma when installed
  COutputText text;
  text.Line("%");
  text.FormatLine("X%.3fY%d", 1.5, -2);
  text.Text("G01");
  text.EndLine();
  text.TextLines("a\nb\r\n");  // as a text-mode file writes it: every "\n" becomes CR LF
  if (pszSet != nullptr) std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text.GetText(), "%\r\nX1.500Y-2\r\nG01\r\na\r\nb\r\r\n");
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

// The look before a save makes its temporary as the save would and takes it away again: the file
// already there keeps its content and nothing is left beside it; a missing folder, or one that
// takes no new file whatever its permissions say, cannot be saved in.
TEST_F(SaveFileTest, TheLookBeforeASaveLeavesTheFolderAsItWas) {
  Write("a.txt", "old content");
  EXPECT_TRUE(CanSaveAt(Path("a.txt")));
  EXPECT_TRUE(CanSaveAt(Path("b.txt")));
  EXPECT_EQ(Read("a.txt"), "old content");
  EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
  EXPECT_FALSE(CanSaveAt(Path("missing/b.txt")));
  EXPECT_FALSE(CanSaveAt("/proc/report.txt"));
  EXPECT_FALSE(CanSaveAt(""));
}
