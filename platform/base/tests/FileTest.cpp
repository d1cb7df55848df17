// The file family: CStdioFile line endings, CFile errors and positions, CMemFile, CFileFind
// wildcards, and the path helpers, each in a temporary folder of its own.
#include <base/Base.h>

#include <gtest/gtest.h>
#include <testing/OpenWatch.h>

#include "../src/OpenLooked.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A temporary folder removed at the end of the test; paths inside it as CString.
class FileTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number and the test's name keep apart tests that run at the same time, each in a
    // process of its own.
    m_dir = std::filesystem::temp_directory_path() /
            ("vx-file-" + std::to_string(::getpid()) + "-" + info->name());
    // A run that ended before TearDown may have left a folder of this name, and its files would be
    // taken for this test's.
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  CString Path(const char* name) const { return CString((m_dir / name).string()); }
  // Reads through a standard binary stream and not through the classes under test, so that CR LF
  // is seen as it lies on disk. A missing file reads as an empty string.
  std::string ReadBytes(const char* name) const {
    std::ifstream in(m_dir / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Replaces what the file held. The temporary stream closes at the end of the statement, so the
  // bytes are in the file before a test opens it.
  void WriteBytes(const char* name, const std::string& bytes) const {
    std::ofstream(m_dir / name, std::ios::binary) << bytes;
  }

  std::filesystem::path m_dir;
};

// Collects lines from the file's present position until ReadString returns false; an empty line is
// a line of its own and does not end the loop.
std::vector<std::string> ReadLines(CStdioFile& file) {
  std::vector<std::string> lines;
  CString line;
  while (file.ReadString(line)) {
    lines.push_back(line.str());
  }
  return lines;
}

// The m_cause of the CFileException that `action` throws, -1 when it throws none.
template <typename Action>
int FileCause(Action action) {
  // The exception is thrown as a pointer that the catcher must release, so the cause is copied
  // before Delete. Exceptions of other types pass through.
  try {
    action();
  } catch (CFileException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

// The stand-in for the open through /proc/self/fd on a system without it: fails with
// g_nReopenErrno, after renaming g_swapIn over g_swapOver when set, as another process could
// between the look at a name and its open.
int g_nReopenErrno = ENOENT;
// An empty g_swapIn means no swap. The rename uses the source up, so a second call with the same
// g_swapIn throws from std::filesystem::rename.
std::filesystem::path g_swapIn;
std::filesystem::path g_swapOver;

int ReopenWithoutProc(int) {
  if (!g_swapIn.empty()) std::filesystem::rename(g_swapIn, g_swapOver);
  // Set after the rename, which may change errno itself.
  errno = g_nReopenErrno;
  return -1;
}

// The stand-in in place for a scope.
class CWithoutProc {
public:
  // SetReopenLooked returns the function it replaces, and the destructor puts that one back.
  CWithoutProc() : m_pfnOld(vx::SetReopenLooked(ReopenWithoutProc)) {}
  ~CWithoutProc() {
    vx::SetReopenLooked(m_pfnOld);
    g_swapIn.clear();
  }
  CWithoutProc(const CWithoutProc&) = delete;
  CWithoutProc& operator=(const CWithoutProc&) = delete;

private:
  vx::ReopenLooked m_pfnOld;
};

}  // namespace

TEST_F(FileTest, TextModeWritesCrLfAndBinaryModeWritesBytes) {
  {
    // The inner block closes the three files before their bytes are compared; buffered text might
    // otherwise not be on disk yet.
    CStdioFile text(Path("text.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    text.WriteString("a\nb");
    // With neither typeText nor typeBinary given, a CStdioFile writes as text: two LFs become four
    // bytes.
    CStdioFile deflt(Path("default.txt"), CFile::modeCreate | CFile::modeWrite);
    deflt.WriteString("\n\n");
    CStdioFile binary(Path("binary.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    binary.WriteString("a\nb\r\n");
  }
  EXPECT_EQ(ReadBytes("text.txt"), "a\r\nb");
  EXPECT_EQ(ReadBytes("default.txt"), "\r\n\r\n");
  EXPECT_EQ(ReadBytes("binary.txt"), "a\nb\r\n");
}

TEST_F(FileTest, ReadStringAcceptsEitherLineEnding) {
  // A line end closes a line and does not open another, so "a\n\nb\n" gives three lines, not four.
  // In text mode a CR is dropped just before an LF and kept elsewhere; in binary mode it stays, as
  // in "a\r".
  const struct {
    const char* pszBytes;
    UINT nType;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\r\ntwo\nthree", CFile::typeText, {"one", "two", "three"}},
      {"a\n\nb\n", CFile::typeText, {"a", "", "b"}},
      {"x\r\n\r\n", CFile::typeText, {"x", ""}},
      {"lone\rcr\n", CFile::typeText, {"lone\rcr"}},
      {"", CFile::typeText, {}},
      {"a\r\nb", CFile::typeBinary, {"a\r", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszBytes);
    WriteBytes("in.txt", c.pszBytes);
    CStdioFile file(Path("in.txt"), CFile::modeRead | c.nType);
    EXPECT_EQ(ReadLines(file), c.lines);
  }
}

TEST_F(FileTest, TextPositionsAreFileOffsetsForSeekingBack) {
  WriteBytes("in.txt", "one\r\ntwo\r\nthree");
  CStdioFile file(Path("in.txt"), CFile::modeRead);
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  // "one\r\n" takes five bytes on disk, so the second line starts at 5 although only four
  // characters would reach a text reader. Counting the CR is what makes the value usable in Seek.
  const ULONGLONG second = file.GetPosition();
  EXPECT_EQ(second, 5u);
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(file.GetLength(), 15u);
  file.Seek(static_cast<LONGLONG>(second), CFile::begin);
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, "two");
  char buf[16] = {};
  // After "two" is read again the position is 10 of 15, so only five bytes are left for the
  // sixteen asked for. The zeroed buffer ends the string.
  EXPECT_EQ(file.Read(buf, sizeof(buf)), 5u);
  EXPECT_STREQ(buf, "three");
  file.SeekToBegin();
  // Six characters delivered use up seven bytes of the file.
  EXPECT_EQ(file.Read(buf, 6), 6u);  // the CR LF pair arrives as one LF
  EXPECT_EQ(std::string(buf, 6), "one\ntw");
}

TEST_F(FileTest, OpenFailuresReportCauseAndName) {
  CFile file;
  CFileException error;
  // Given an exception object, Open returns FALSE and fills it in; the constructor used further
  // down throws instead.
  EXPECT_FALSE(file.Open(Path("missing.dat"), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_strFileName, Path("missing.dat"));
  char message[256];
  EXPECT_TRUE(error.GetErrorMessage(message, sizeof(message)));
  EXPECT_NE(std::string(message).find("missing.dat"), std::string::npos);

  // modeCreate makes the file but not the folders on the way, so a missing folder counts as a name
  // not found.
  EXPECT_FALSE(file.Open(Path("no/such/dir.dat"), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_FALSE(file.Open(Path(""), CFile::modeRead, &error));  // the folder itself
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
  EXPECT_TRUE(error.GetErrorMessage(message, sizeof(message)));
  // rfind with position 0 looks only at the start, so this checks the beginning of the message and
  // leaves the path after it free.
  EXPECT_EQ(std::string(message).rfind("The name is that of a folder, not of a file: ", 0), 0u) << message;
  EXPECT_EQ(FileCause([&] { CStdioFile f(Path("missing.txt"), CFile::modeRead); }), CFileException::fileNotFound);
  // The failed opens leave no handle behind, so the same object can be opened again, as it is
  // below.
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);

  // A name's control characters are printed by code.
  EXPECT_FALSE(file.Open(Path("new\x1b[2Jline\n.dat"), CFile::modeRead, &error));
  EXPECT_TRUE(error.GetErrorMessage(message, sizeof(message)));
  // ESC becomes the four characters \x1b and LF becomes \x0a, while the printable "[2J" stays. The
  // last dot belongs to the message, not to the name.
  EXPECT_NE(std::string(message).find("new\\x1b[2Jline\\x0a.dat."), std::string::npos) << message;
}

// A FIFO or a device opened for reading is refused at once, without waiting for a writer, named
// for what it is, and never opened or read, also through a link; a regular file still reads,
// also through a link.
TEST_F(FileTest, ReadOpensRefuseFifosAndDevices) {
  vx::test::CNodeUnderWatch pipe(m_dir / "pipe", vx::test::CNodeUnderWatch::kFifo);
  vx::test::CNodeUnderWatch device(m_dir / "null", vx::test::CNodeUnderWatch::kNullDevice);
  // Making a device node usually needs privileges an ordinary run lacks, so the test is skipped
  // with the reason instead of failing.
  if (!pipe.Ready() || !device.Ready()) GTEST_SKIP() << pipe.Why() << device.Why();
  // The link is no device itself: the refusal has to come from what it points to.
  std::filesystem::create_symlink(m_dir / "null", m_dir / "device");
  for (const char* pszName : {"pipe", "null", "device"}) {
    SCOPED_TRACE(pszName);
    int nErrno = 0;
    EXPECT_EQ(vx::OpenRegularForReading(Path(pszName), nErrno), -1);
    EXPECT_EQ(nErrno, ENXIO);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(Path(pszName), CFile::modeRead | CFile::shareDenyWrite, &error));
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    char message[256];
    EXPECT_TRUE(error.GetErrorMessage(message, sizeof(message)));
    EXPECT_EQ(std::string(message).rfind("Not a regular file, not read: ", 0), 0u) << message;
    // Without an exception object the failure is still only a FALSE, not a throw.
    CStdioFile text;
    EXPECT_FALSE(text.Open(Path(pszName), CFile::modeRead));
  }
  // Asked after all the opens above, so the two watches cover the direct names, the link and each
  // of the three ways of opening.
  EXPECT_FALSE(pipe.WasOpened());
  EXPECT_FALSE(device.WasOpened());
  WriteBytes("plain.bin", "abc");
  std::filesystem::create_symlink(m_dir / "plain.bin", m_dir / "link.bin");
  CFile linked;
  ASSERT_TRUE(linked.Open(Path("link.bin"), CFile::modeRead));
  char bytes[4] = {};
  // Four bytes are asked for and three are there; the fourth stays zero and ends the string for
  // the comparison.
  EXPECT_EQ(linked.Read(bytes, 4), 3u);
  EXPECT_STREQ(bytes, "abc");
}

// Where /proc cannot be used the name is opened again: a regular file still reads whole, also
// through a link, and nothing else is read. A FIFO, device or folder is refused unopened, a
// failure that is not about /proc is the file's, and a name given to another file or to a FIFO
// between the look and the open is refused with nothing waited on.
TEST_F(FileTest, WithoutProcTheNameOpenedAgainMustBeTheFileLookedAt) {
  vx::test::CNodeUnderWatch pipe(m_dir / "pipe", vx::test::CNodeUnderWatch::kFifo);
  ASSERT_TRUE(pipe.Ready()) << pipe.Why();
  std::string whole(200000, '\0');
  // Since 7 is odd, the pattern runs through all 256 byte values before it repeats: byte 37 is
  // 259, stored as 3. NULs and line ends are therefore among the content that must come back
  // unchanged.
  for (size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<char>(i * 7);
  WriteBytes("plain.bin", whole);
  std::filesystem::create_symlink(m_dir / "plain.bin", m_dir / "link.bin");
  std::filesystem::create_directory(m_dir / "folder");
  // What takes the place of looked.bin during the open: nothing, another regular file, or a FIFO.
  enum SWAP { kNoSwap, kSwapFile, kSwapFifo };
  const struct {
    const char* pszName;
    std::string sPath;
    int nReopenErrno;
    SWAP eSwap;
    int nErrno;  // 0: reads `whole`
  } cases[] = {
      {"regular file", Path("plain.bin").str(), ENOENT, kNoSwap, 0},
      {"no /proc folder", Path("plain.bin").str(), ENOTDIR, kNoSwap, 0},
      {"/proc denied", Path("plain.bin").str(), EACCES, kNoSwap, 0},
      {"through a link", Path("link.bin").str(), ENOENT, kNoSwap, 0},
      {"no descriptor left", Path("plain.bin").str(), EMFILE, kNoSwap, EMFILE},
      {"missing", Path("missing.bin").str(), ENOENT, kNoSwap, ENOENT},
      {"FIFO", Path("pipe").str(), ENOENT, kNoSwap, ENXIO},
      {"device", "/dev/null", ENOENT, kNoSwap, ENXIO},
      {"folder", Path("folder").str(), ENOENT, kNoSwap, EISDIR},
      {"another file swapped in", Path("looked.bin").str(), ENOENT, kSwapFile, ESTALE},
      {"a FIFO swapped in", Path("looked.bin").str(), ENOENT, kSwapFifo, ENXIO},
  };
  // Stays in place to the end of the test, so the CFile opened after the loop goes through it too.
  CWithoutProc withoutProc;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    // A swap leaves another file or a FIFO under this name. Writing into a leftover FIFO would
    // wait for a reader, so the name is removed before it is written afresh.
    std::filesystem::remove(m_dir / "looked.bin");
    WriteBytes("looked.bin", whole);
    if (c.eSwap == kSwapFile) WriteBytes("swap-in", "another file");
    if (c.eSwap == kSwapFifo) {
      // mkfifo fails on a name that exists; swap-in is free again because the round before renamed
      // it away.
      ASSERT_EQ(::mkfifo((m_dir / "swap-in").c_str(), 0600), 0);
    }
    g_swapIn = c.eSwap == kNoSwap ? std::filesystem::path() : m_dir / "swap-in";
    g_swapOver = m_dir / "looked.bin";
    g_nReopenErrno = c.nReopenErrno;
    // Starts at a value no case expects, so a success must really set it to 0.
    int nErrno = -1;
    const int fd = vx::OpenRegularForReading(c.sPath.c_str(), nErrno);
    EXPECT_EQ(nErrno, c.nErrno);
    EXPECT_EQ(fd >= 0, c.nErrno == 0);
    if (fd >= 0) {
      // Opening with O_NONBLOCK is the usual way not to wait on a FIFO; if the flag stayed on the
      // descriptor, later reads would behave differently.
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads must block as usual";
      ::close(fd);
    }
    if (c.eSwap != kNoSwap) continue;  // the swap happened in the open above
    // Old content shows both rules: a success replaces the string instead of adding to it, and a
    // failure empties it.
    std::string bytes = "left over";
    EXPECT_EQ(vx::ReadRegularFile(c.sPath.c_str(), bytes, nErrno), c.nErrno == 0);
    EXPECT_EQ(nErrno, c.nErrno);
    EXPECT_EQ(bytes, c.nErrno == 0 ? whole : std::string());
  }
  EXPECT_FALSE(pipe.WasOpened());
  // Opened as a file for reading, the swapped name is named for what happened.
  std::filesystem::remove(m_dir / "looked.bin");
  WriteBytes("looked.bin", whole);
  // The swaps in the loop used swap-in up, so it is made again. g_swapOver and the ENOENT in
  // g_nReopenErrno still stand from the last round.
  WriteBytes("swap-in", "another file");
  g_swapIn = m_dir / "swap-in";
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(Path("looked.bin"), CFile::modeRead, &error));
  char message[256];
  EXPECT_TRUE(error.GetErrorMessage(message, sizeof(message)));
  EXPECT_EQ(std::string(message), "The file was replaced while it was being opened: " + Path("looked.bin").str() + ".");
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate) {
  WriteBytes("f.bin", "123456");
  {
    // With modeNoTruncate the six bytes survive modeCreate. The position starts at the beginning,
    // so without SeekToEnd the "7" would replace the "1".
    CFile keep(Path("f.bin"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(keep.GetLength(), 6u);
    keep.SeekToEnd();
    keep.Write("7", 1);
  }
  EXPECT_EQ(ReadBytes("f.bin"), "1234567");
  CFile cut(Path("f.bin"), CFile::modeCreate | CFile::modeWrite);
  // The file is cut by the open itself, before anything is written.
  EXPECT_EQ(cut.GetLength(), 0u);
}

TEST_F(FileTest, SeekReadAndLength) {
  CFile file(Path("f.bin"), CFile::modeCreate | CFile::modeReadWrite);
  file.Write("abcdef", 6);
  // The end is at 6, so -2 gives 4 and the read of eight bytes gets the two that are left. At the
  // end of the file a read returns 0 and does not throw.
  EXPECT_EQ(file.Seek(-2, CFile::end), 4u);
  char buf[8] = {};
  EXPECT_EQ(file.Read(buf, 8), 2u);
  EXPECT_STREQ(buf, "ef");
  EXPECT_EQ(file.Read(buf, 8), 0u);
  // From 6 back three is 3. The next seek would land at -7, before the start, and throws badSeek.
  EXPECT_EQ(file.Seek(-3, CFile::current), 3u);
  EXPECT_EQ(FileCause([&] { file.Seek(-10, CFile::current); }), CFileException::badSeek);
  file.SetLength(2);
  EXPECT_EQ(file.GetLength(), 2u);
  file.Close();
  // Close gives up the handle, and a write without one throws invalidFile.
  EXPECT_EQ(FileCause([&] { file.Write("x", 1); }), CFileException::invalidFile);
}

TEST_F(FileTest, NamesComeFromTheNormalisedPath) {
  // A backslash is an ordinary character in a Linux file name. Without the conversion to '/', the
  // file would be made beside the test folder under a name containing the backslash.
  const CString windowsStyle = CString(m_dir.string().c_str()) + "\\Pad.Set.dat";
  CFile file(windowsStyle, CFile::modeCreate | CFile::modeWrite);
  EXPECT_EQ(file.GetFilePath(), Path("Pad.Set.dat"));
  EXPECT_EQ(file.GetFileName(), "Pad.Set.dat");
  // Only the last extension is dropped, so the dot within "Pad.Set" stays.
  EXPECT_EQ(file.GetFileTitle(), "Pad.Set");
}

TEST_F(FileTest, MemFileGrowsAndAttachedBlocksStayBounded) {
  CMemFile mem(16);
  std::string big(5000, 'x');
  mem.Write(big.data(), static_cast<UINT>(big.size()));
  // Seeking past the end is allowed, and the write there sets the length: 6000 + 1 = 6001. The gap
  // that begins at 5000 reads as zero.
  mem.Seek(6000, CFile::begin);
  mem.Write("y", 1);
  EXPECT_EQ(mem.GetLength(), 6001u);
  mem.Seek(5000, CFile::begin);
  char gap[4];
  EXPECT_EQ(mem.Read(gap, 4), 4u);
  EXPECT_EQ(gap[0], '\0');
  // Detach hands the block over to the caller, who releases it with free, and leaves the file
  // empty.
  BYTE* block = mem.Detach();
  EXPECT_EQ(block[6000], 'y');
  std::free(block);
  EXPECT_EQ(mem.GetLength(), 0u);

  BYTE fixed[4] = {'a', 'b', 'c', 'd'};
  CMemFile attached(fixed, sizeof(fixed));
  EXPECT_EQ(attached.GetLength(), 4u);
  attached.Write("XY", 2);
  // An attached block does not grow: two bytes are written and three more would need five of four.
  // The write is refused whole, so "cd" is still there below.
  EXPECT_EQ(FileCause([&] { attached.Write("ZZZ", 3); }), CFileException::diskFull);
  // The caller's own array comes back. It lies on the stack and must not be freed.
  EXPECT_EQ(attached.Detach(), fixed);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(fixed), 4), "XYcd");
  EXPECT_EQ(FileCause([&] { attached.Seek(-1, CFile::begin); }), CFileException::badSeek);
}

TEST_F(FileTest, FindFileMatchesWildcardsInTheLastComponent) {
  for (const char* name : {"a.txt", "B.TXT", "c.dat", "cc.dat", "noext", ".hidden"}) {
    WriteBytes(name, "12345");
  }
  std::filesystem::create_directory(m_dir / "sub");
  // FindFile tells whether there is a first match. FindNextFile loads an entry and tells whether
  // another follows, so the name is taken after the call even when it returned FALSE; otherwise
  // the last match would be lost.
  const auto find = [&](const CString& pattern) {
    std::vector<std::string> names;
    CFileFind finder;
    BOOL more = finder.FindFile(pattern);
    while (more) {
      more = finder.FindNextFile();
      names.push_back(finder.GetFileName().str());
    }
    return names;
  };
  const CString root = CString(m_dir.string().c_str()) + "/";
  // Matching ignores case, and so does the order: "B.TXT" stands between "a.txt" and "c.dat".
  EXPECT_EQ(find(root + "*.txt"), (std::vector<std::string>{"a.txt", "B.TXT"}));
  EXPECT_EQ(find(root + "?.dat"), (std::vector<std::string>{"c.dat"}));
  EXPECT_EQ(find(root + "c*.d?t"), (std::vector<std::string>{"c.dat", "cc.dat"}));
  // By the Windows rule "*.*" also takes names without a dot, such as "noext", and folders, with
  // "." and ".." among them.
  EXPECT_EQ(find(root + "*.*"), (std::vector<std::string>{".", "..", ".hidden", "a.txt", "B.TXT", "c.dat",
                                                          "cc.dat", "noext", "sub"}));
  EXPECT_EQ(find(root + "*"), find(root + "*.*"));
  EXPECT_EQ(find(root + "*.zip"), std::vector<std::string>{});
  EXPECT_EQ(find(root + "noext"), (std::vector<std::string>{"noext"}));

  CFileFind finder;
  CString backslashed = root + "sub";
  backslashed.Replace('/', '\\');
  ASSERT_TRUE(finder.FindFile(backslashed));
  EXPECT_EQ(finder.GetRoot(), root);
  // The entry's properties can be asked only after FindNextFile has loaded it.
  finder.FindNextFile();
  EXPECT_TRUE(finder.IsDirectory());
  EXPECT_FALSE(finder.IsDots());
  EXPECT_EQ(finder.GetFilePath(), root + "sub");
  // A new FindFile on the same object starts a new search. "c.*" leaves "cc.dat" out, so there is
  // one match.
  ASSERT_TRUE(finder.FindFile(root + "c.*"));
  EXPECT_FALSE(finder.FindNextFile());  // the one entry is also the last
  EXPECT_EQ(finder.GetFileTitle(), "c");
  EXPECT_EQ(finder.GetLength(), 5u);
  EXPECT_FALSE(finder.IsDirectory());
}

TEST(FileFind, PatternRules) {
  // A pattern must cover the whole name, so "a?" does not match "abc". The long row of a's fails
  // only at the final "c": a matcher that tried every way of sharing the letters among the stars
  // would take far too long.
  const struct {
    const char* pszName;
    const char* pszPattern;
    BOOL bMatch;
  } cases[] = {
      {"abc", "*", TRUE},         {"abc", "*.*", TRUE},     {"abc", "a?c", TRUE},
      {"abc", "a?", FALSE},       {"ABC.Txt", "*.tXT", TRUE}, {"a.b.c", "*.c", TRUE},
      {"abc", "ab*c*", TRUE},     {"abcd", "*b*d", TRUE},   {"abce", "*b*d", FALSE},
      {"\xE4\xB8\xAD.x", "?.x", TRUE},  // '?' takes one whole UTF-8 character
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", FALSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CFileFind::MatchesPattern(c.pszName, c.pszPattern), c.bMatch) << c.pszName << " ~ " << c.pszPattern;
  }
}

TEST_F(FileTest, PathsAndTheWin32Calls) {
  EXPECT_EQ(vx::NormalizePath("Setting\\Pad\\x.dat"), "Setting/Pad/x.dat");
  EXPECT_EQ(vx::NormalizePath("/a/b"), "/a/b");

  const CString folder = vx::GetProgramFolder();
  char exe[4096];
  const DWORD n = GetModuleFileName(nullptr, exe, sizeof(exe));
  ASSERT_GT(n, 0u);
  // The folder keeps its final '/', hence the + 1, and a file name can be appended directly.
  EXPECT_EQ(folder, CString(exe).Left(CString(exe).ReverseFind('/') + 1));
  // Holds only while the test program has this name and lies in its build folder.
  EXPECT_TRUE(PathFileExists(folder + "platform_base_tests"));
  // Four bytes hold three characters and the NUL, and the result counts the characters without the
  // NUL.
  EXPECT_EQ(GetModuleFileName(nullptr, exe, 4), 3u);  // cut to fit, NUL terminated
  EXPECT_EQ(std::string(exe), CString(folder).Left(3).str());

  const CString sub = Path("sub");
  EXPECT_TRUE(CreateDirectory(sub));
  EXPECT_FALSE(CreateDirectory(sub));
  // Only the last folder of a path is made; "x" does not exist, so the call fails.
  EXPECT_FALSE(CreateDirectory(Path("x/y")));
  EXPECT_EQ(GetFileAttributes(sub) & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributes(Path("none")), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(DeleteFile(sub));

  WriteBytes("a.txt", "A");
  WriteBytes("b.txt", "B");
  // TRUE as the last argument refuses an existing target, and FALSE overwrites it.
  EXPECT_FALSE(CopyFile(Path("a.txt"), Path("b.txt"), TRUE));
  EXPECT_EQ(ReadBytes("b.txt"), "B");
  EXPECT_TRUE(CopyFile(Path("a.txt"), Path("b.txt"), FALSE));
  EXPECT_EQ(ReadBytes("b.txt"), "A");
  EXPECT_FALSE(MoveFile(Path("a.txt"), Path("b.txt")));  // an existing target is kept
  EXPECT_TRUE(MoveFile(Path("a.txt"), Path("sub\\c.txt")));
  EXPECT_EQ(ReadBytes("sub/c.txt"), "A");
  EXPECT_FALSE(RemoveDirectory(sub));  // not empty

  CFileStatus status;
  EXPECT_TRUE(CFile::GetStatus(Path("b.txt"), status));
  EXPECT_EQ(status.m_size, 1u);
  // A margin of a minute, since the file was written a moment earlier and the two times need not
  // be equal.
  EXPECT_LE(std::abs(static_cast<long>(status.m_mtime.GetTime() - CTime::GetCurrentTime().GetTime())), 60);
  EXPECT_STREQ(status.m_szFullName, Path("b.txt"));
  EXPECT_TRUE(CFile::GetStatus(sub, status));
  EXPECT_TRUE(status.m_attribute & CFile::directory);
  EXPECT_FALSE(CFile::GetStatus(Path("none"), status));

  // Rename keeps an existing target as MoveFile does, but reports it by a throw. "b.txt" is still
  // there for the next rename.
  EXPECT_EQ(FileCause([&] { CFile::Rename(Path("b.txt"), Path("sub/c.txt")); }), CFileException::accessDenied);
  CFile::Rename(Path("b.txt"), Path("d.txt"));
  CFile::Remove(Path("d.txt"));
  EXPECT_FALSE(PathFileExists(Path("d.txt")));
  EXPECT_EQ(FileCause([&] { CFile::Remove(Path("d.txt")); }), CFileException::fileNotFound);
  CFile::Remove(Path("sub/c.txt"));
  EXPECT_TRUE(RemoveDirectory(sub));
}
