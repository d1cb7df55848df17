// The registry store: the .reg text on disk, values read back by a second process, concurrent
// writers in two processes, malformed lines, and the Win32 rules of keys and handles.
#include <base/Base.h>

#include <base/FileLock.h>

#include <gtest/gtest.h>
#include <testing/ChildTest.h>
#include <testing/HangGuard.h>
#include <testing/LockRace.h>

#include "../src/OpenLooked.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs the registry calls, and the profile store on top of them, against a real file and checks
// both the returned values and the text on disk. The fixture makes a fresh folder for each test
// and points VEXA_REGISTRY into it; that variable is shared by the whole process, so tests may
// repoint it and TearDown puts the old value back. A second process is this program started again
// with a filter for one RegistryChild test, a lock holder or a fork, and it answers through its
// exit code, the store or a pipe. Captures of standard error can't be nested, so each one must end
// before the next begins.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Set in a child process started by a test: the registry file the child works on.
constexpr const char* kChildEnv = "VEXA_REGISTRY_CHILD";

// Reads in binary mode, so line ends arrive as they are on disk. A file that can't be opened gives
// an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// text can be read by others once this returns.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A 300-character text with the characters the .reg form escapes and some UTF-8.
std::string LongText() {
  std::string text;
  while (text.size() < 296) text += "ab\\c\"d ";
  // The piece is 7 characters long, so the loop stops at 43 pieces, 301 characters, and the cut
  // brings it to exactly 296.
  text.resize(296);
  return text + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // four two-byte characters: 304 bytes
}

// The value starts at zero and the buffer is four bytes, so shorter data leaves the high bytes
// zero; data longer than four bytes fails the check. The type is handed back only when asked for.
DWORD ReadDword(HKEY key, const char* name, DWORD* type = nullptr) {
  DWORD value = 0, size = sizeof value, found = REG_NONE;
  EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &found, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
  if (type) *type = found;
  return value;
}

// Asks for the size with a null buffer first, then reads into a buffer of just that size. An empty
// value gives an empty vector, and its type is still set.
std::vector<BYTE> ReadBytes(HKEY key, const char* name, DWORD& type) {
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  std::vector<BYTE> data(size);
  EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, data.data(), &size), ERROR_SUCCESS);
  return data;
}

// Its sections lie below HKEY_CURRENT_USER\Software\Vexa-Test\Bench. A parent and its child each
// build their own object and meet in the same keys.
CProfileStore TestProfile() {
  CProfileStore profile;
  profile.SetRegistryKey("Vexa-Test");
  profile.SetProfileName("Bench");
  return profile;
}

// The open through /proc/self/fd on a system without /proc.
int NoProc(int) {
  // The caller sees an ordinary failed open, so errno has to be set along with the -1.
  errno = ENOENT;
  return -1;
}

// Each test gets its own empty registry file.
class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X characters in place, which is why it needs a
    // string it may change.
    std::string sFolder = (fs::temp_directory_path() / "vexa-registry-XXXXXX").string();
    ASSERT_NE(mkdtemp(sFolder.data()), nullptr);
    m_folder = sFolder;
    // Only the name is set here. The file doesn't exist until a test or the store writes it.
    m_file = m_folder / "registry.reg";
    const char* old = std::getenv("VEXA_REGISTRY");
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    m_sOldRegistry = old ? old : "";
    setenv("VEXA_REGISTRY", m_file.c_str(), 1);
  }
  void TearDown() override {
    setenv("VEXA_REGISTRY", m_sOldRegistry.c_str(), 1);
    // With an error code remove_all doesn't throw, so a leftover folder can't fail a test that has
    // passed.
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
  }

  // Starts this test program again, running only `filter`, on this test's registry file (or the
  // name `file` of it).
  pid_t StartChild(const std::string& filter, const std::vector<std::string>& extraEnv = {},
                   const fs::path& file = {}) {
    std::vector<std::string> env;
    // The child gets the whole environment of this process; the variables added after it name the
    // child's file and carry the test's own settings.
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildEnv) + "=" + (file.empty() ? m_file : file).string());
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // The pointers are collected only after the last string is added, since a growing vector could
    // move the strings. The null pointer marks the end of the list for posix_spawn.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The link is resolved to the path of the running binary, so the child runs the same build
    // wherever the tests were started from.
    std::string program = fs::read_symlink("/proc/self/exe").string();
    std::string filterArg = "--gtest_filter=" + filter;
    char* argv[] = {program.data(), filterArg.data(), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    return pid;
  }

  // Gives the child's exit code, or -1 when a signal ended it, so a crash can't pass for the
  // expected 0. It also reaps the child, so call it once for each one started.
  static int WaitChild(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path m_folder;
  fs::path m_file;
  std::string m_sOldRegistry;
};

// The part of a test that runs in a child process; registered only in the child's run.
class RegistryChild : public ::testing::Test {
protected:
  // Replaces the VEXA_REGISTRY inherited from the parent, which matters when the parent chose
  // another name for the file. The variable read here must be set, and it is in a child's run.
  // There is no TearDown, because the folder belongs to the parent.
  void SetUp() override { setenv("VEXA_REGISTRY", std::getenv(kChildEnv), 1); }
};

}  // namespace

// Writes one value of each kind, checks the exact text on disk, then has a new process read them
// all, so nothing can come from this process's memory.
TEST_F(RegistryTest, ValuesOfEveryTypeSurviveARestart) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vexa\\Test", 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_WRITE, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
  // The size passed leaves out the closing NUL, yet the reader in the child finds one: the store
  // adds it. The key is captured by reference, so after the handle is reassigned below the same
  // lambda writes to the other key.
  const auto setText = [&](const char* name, const std::string& text) {
    EXPECT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size())),
              ERROR_SUCCESS);
  };
  setText("Text", "a \"quoted\" C:\\path");
  setText("", "default");
  setText("Empty", "");
  setText("Lines", "one\r\ntwo");
  setText("Long", LongText());
  const DWORD ten = 10, all = 0xFFFFFFFF;
  EXPECT_EQ(RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&ten), 4), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, "All", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&all), 4), ERROR_SUCCESS);
  const BYTE blob[] = {0x00, 0xFF, 0x10};
  EXPECT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, blob, 3), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, "Nothing", 0, REG_NONE, nullptr, 0), ERROR_SUCCESS);
  HKEY empty = nullptr;
  // A key without values or sub-keys must still get its own line in the file, or it would be gone
  // after a restart.
  EXPECT_EQ(RegCreateKey(key, "EmptyKey", &empty), ERROR_SUCCESS);
  RegCloseKey(empty);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, ".vxd", &key), ERROR_SUCCESS);
  setText("", "VexaViewerFile");
  RegCloseKey(key);

  const std::string text = ReadFile(m_file);
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // header.
  EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\n", 0), 0u) << text;
  // The leading line break ties each entry to the start of a line. The text with a line break
  // can't be written in quotes on one line, so it becomes hex(1), its bytes followed by the NUL:
  // 6f,6e,65 for "one", 0d,0a, then "two" and 00.
  for (const char* line : {"[HKEY_CLASSES_ROOT\\.vxd]\n@=\"VexaViewerFile\"\n",
                           "[HKEY_CURRENT_USER\\Software\\Vexa\\Test]\n\"Text\"=\"a \\\"quoted\\\" C:\\\\path\"\n",
                           "\n@=\"default\"\n", "\n\"Empty\"=\"\"\n", "\n\"Lines\"=hex(1):6f,6e,65,0d,0a,74,77,6f,00\n",
                           "\n\"Count\"=dword:0000000a\n", "\n\"All\"=dword:ffffffff\n", "\n\"Blob\"=hex:00,ff,10\n",
                           "\n\"Nothing\"=hex(0):\n", "\n[HKEY_CURRENT_USER\\Software\\Vexa\\Test\\EmptyKey]\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << "missing " << line << " in\n" << text;
  }

  EXPECT_EQ(WaitChild(StartChild("RegistryChild.ReadsEveryType")), 0);
  // A run whose filter matches no test can also exit with 0, so the child leaves this mark as
  // proof that it did its work.
  EXPECT_EQ(TestProfile().GetProfileInt("Child", "ReaderRan", 0), 1u) << "the reader did not run";
}

VX_CHILD_TEST_F(RegistryChild, ReadsEveryType, kChildEnv) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vexa\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = REG_NONE;
  // Builds the bytes expected of a text value: the characters and the closing NUL that the store
  // returns with them.
  const auto text = [](const std::string& s) {
    std::vector<BYTE> bytes(s.begin(), s.end());
    bytes.push_back(0);
    return bytes;
  };
  EXPECT_EQ(ReadBytes(key, "Text", type), text("a \"quoted\" C:\\path"));
  EXPECT_EQ(type, DWORD(REG_SZ));
  // A null name here and the empty name further down both mean the key's default value, the one
  // written as @.
  EXPECT_EQ(ReadBytes(key, nullptr, type), text("default"));
  EXPECT_EQ(ReadBytes(key, "Empty", type), text(""));
  EXPECT_EQ(ReadBytes(key, "Lines", type), text("one\r\ntwo"));
  EXPECT_EQ(type, DWORD(REG_SZ));
  EXPECT_EQ(ReadBytes(key, "Long", type), text(LongText()));
  EXPECT_EQ(ReadDword(key, "Count", &type), 10u);
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(ReadDword(key, "All"), 0xFFFFFFFFu);
  EXPECT_EQ(ReadBytes(key, "Blob", type), (std::vector<BYTE>{0x00, 0xFF, 0x10}));
  EXPECT_EQ(type, DWORD(REG_BINARY));
  EXPECT_TRUE(ReadBytes(key, "Nothing", type).empty());
  EXPECT_EQ(type, DWORD(REG_NONE));
  HKEY empty = nullptr;
  EXPECT_EQ(RegOpenKeyEx(key, "EmptyKey", 0, KEY_READ, &empty), ERROR_SUCCESS);
  RegCloseKey(empty);
  RegCloseKey(key);
  // The key was made as .vxd, so opening it in capitals also checks that case is ignored after a
  // reload.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".VXD", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(ReadBytes(key, "", type), text("VexaViewerFile"));
  RegCloseKey(key);
  // Comes last, so a failed assertion above also leaves the mark unset.
  TestProfile().WriteProfileInt("Child", "ReaderRan", 1);
}

// The profile calls return the caller's default when the stored type doesn't fit, with no
// conversion: the text "12" doesn't become the number 12. The plain registry call still returns
// the bytes with their true type.
TEST_F(RegistryTest, ValueOfAnotherTypeReadsAsAbsent) {
  CProfileStore profile = TestProfile();
  const BYTE four[] = {1, 2, 3, 4};
  ASSERT_TRUE(profile.WriteProfileString("S", "Text", "12"));
  ASSERT_TRUE(profile.WriteProfileInt("S", "Number", 5));
  ASSERT_TRUE(profile.WriteProfileBinary("S", "Bytes", const_cast<BYTE*>(four), 4));

  EXPECT_EQ(profile.GetProfileInt("S", "Text", 7), 7u);
  EXPECT_EQ(profile.GetProfileInt("S", "Bytes", 7), 7u);
  EXPECT_EQ(profile.GetProfileString("S", "Number", "none"), "none");
  EXPECT_EQ(profile.GetProfileString("S", "Bytes", "none"), "none");
  BYTE* data = nullptr;
  UINT size = 0;
  EXPECT_FALSE(profile.GetProfileBinary("S", "Number", &data, &size));
  // The pointer stays null after a refusal, so there is nothing to free.
  EXPECT_EQ(data, nullptr);

  HKEY key = profile.GetSectionKey("S");
  ASSERT_NE(key, nullptr);
  DWORD type = REG_NONE;
  // The stored bytes are 31 32 00. Read as a little-endian number, with the fourth byte left zero
  // by ReadDword, they give 0x3231.
  EXPECT_EQ(ReadDword(key, "Text", &type), 0x3231u);  // the bytes "12", reported as what they are
  EXPECT_EQ(type, DWORD(REG_SZ));
  RegCloseKey(key);
}

// Two processes writing one store at once, both by its name or one through a link to it, take
// one lock, beside the file written, and lose nothing.
TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
  // The link is made before its target exists; the first round of the loop writes the target.
  fs::create_symlink(m_file, m_folder / "link.reg");
  for (const char* pszSecond : {"registry.reg", "link.reg"}) {
    SCOPED_TRACE(pszSecond);
    WriteFile(m_file, "Windows Registry Editor Version 5.00\n");  // a link to nothing is refused
    // Both children start writing at the same moment, well after both have been started.
    const auto start = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count() + 500;
    // The moment is passed as milliseconds of the system clock, which both processes share. The
    // half second leaves time for both to start.
    const std::string startEnv = "VEXA_REGISTRY_START=" + std::to_string(start);
    const pid_t a = StartChild("RegistryChild.WritesManyValues", {"VEXA_REGISTRY_WRITER=A", startEnv});
    const pid_t b =
        StartChild("RegistryChild.WritesManyValues", {"VEXA_REGISTRY_WRITER=B", startEnv}, m_folder / pszSecond);
    EXPECT_EQ(WaitChild(a), 0);
    EXPECT_EQ(WaitChild(b), 0);

    CProfileStore profile = TestProfile();
    int lost = 0;
    for (const char* section : {"A", "B"}) {
      for (int i = 0; i < 150; ++i) {
        const std::string entry = "v" + std::to_string(i);
        // The default -1 comes back as 0xFFFFFFFF, which is none of the 150 values from 0 to 149,
        // so a missing entry counts as lost just like a wrong one.
        if (profile.GetProfileInt(section, entry.c_str(), -1) != UINT(i)) ++lost;
      }
    }
    EXPECT_EQ(lost, 0);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(m_folder)) files.push_back(entry.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    // There is no link.reg.lock, so the writer that came through the link locked beside the real
    // file. No temporary file is left behind either.
    EXPECT_EQ(files, (std::vector<std::string>{"link.reg", "registry.reg", "registry.reg.lock"}));
  }
}

VX_CHILD_TEST_F(RegistryChild, WritesManyValues, kChildEnv) {
  const char* section = std::getenv("VEXA_REGISTRY_WRITER");
  const char* start = std::getenv("VEXA_REGISTRY_START");
  ASSERT_TRUE(section && start);
  // If the moment has already passed, this returns at once and the writer simply starts late.
  std::this_thread::sleep_until(std::chrono::system_clock::time_point(std::chrono::milliseconds(std::atoll(start))));
  CProfileStore profile = TestProfile();
  for (int i = 0; i < 150; ++i) {
    const std::string entry = "v" + std::to_string(i);
    // The first failed write ends the child with a failure code, which the parent sees in
    // WaitChild.
    ASSERT_TRUE(profile.WriteProfileInt(section, entry.c_str(), i));
  }
}

TEST_F(RegistryTest, MalformedLinesAreReportedAndSkipped) {
  // The numbers on the right are the line numbers the report must give, counted from 1. The entry
  // at 12 is reported as well as its section at 11, since without a known root it has no key to go
  // to.
  WriteFile(m_file,
            "Windows Registry Editor Version 5.00\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Vexa\\Good]\r\n"
            "\"Name\"=\"kept\"\r\n"
            "\"Broken\"=dword:xyz\r\n"                    // 5
            "garbage line\r\n"                            // 6
            "\"Unterminated=\"oops\r\n"                   // 7
            "\"BadEscape\"=\"C:\\temp\"\r\n"              // 8
            "\"Count\"=dword:0000002a\r\n"
            "; a comment\r\n"
            "[HKEY_NOWHERE\\Software]\r\n"                // 11
            "\"Lost\"=\"x\"\r\n"                          // 12
            "[HKEY_CURRENT_USER\\Software\\Vexa\\Also]\r\n"
            "\"Wrapped\"=hex:01,02,\\\r\n"
            "  03\r\n"
            "@=\"default\"\r\n"
            "\"Raw\"=hex(1):61,62\r\n");

  ::testing::internal::CaptureStderr();
  HKEY good = nullptr;
  // Opening the key is what reads the file, so the capture has to start before it. Full access is
  // asked for because the same handle is written through later.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vexa\\Good", 0, KEY_ALL_ACCESS, &good), ERROR_SUCCESS);
  const std::string report = ::testing::internal::GetCapturedStderr();
  for (int line : {5, 6, 7, 8, 11, 12}) {
    EXPECT_NE(report.find(m_file.string() + ":" + std::to_string(line) + ":"), std::string::npos)
        << "line " << line << " not reported in:\n" << report;
  }
  // Six bad lines and six line breaks: each is reported once, and the comment, the blank line and
  // the wrapped value aren't reported at all.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 6) << report;

  // Used before and after the rewrite, so both the parsed values and the written ones are held to
  // the same results.
  const auto checkGoodValues = [&] {
    DWORD type = REG_NONE;
    EXPECT_EQ(ReadBytes(good, "Name", type), (std::vector<BYTE>{'k', 'e', 'p', 't', 0}));
    EXPECT_EQ(ReadDword(good, "Count"), 42u);
    HKEY also = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vexa\\Also", 0, KEY_READ, &also), ERROR_SUCCESS);
    // The backslash at the end of the line joins it to the next, so 01,02 and 03 form one value of
    // three bytes.
    EXPECT_EQ(ReadBytes(also, "Wrapped", type), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(ReadBytes(also, nullptr, type), (std::vector<BYTE>{'d', 'e', 'f', 'a', 'u', 'l', 't', 0}));
    EXPECT_EQ(ReadBytes(also, "Raw", type), (std::vector<BYTE>{'a', 'b', 0})) << "REG_SZ text always ends in a NUL";
    RegCloseKey(also);
    DWORD size = 0;
    // A value whose data can't be parsed is absent; it doesn't turn up as zero or as empty.
    EXPECT_EQ(RegQueryValueEx(good, "Broken", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  };
  checkGoodValues();

  // The next write keeps every good key and drops the malformed lines; nothing is reported twice.
  ::testing::internal::CaptureStderr();
  const DWORD one = 1;
  // One added value makes the store write its file again from the keys it holds, which is why the
  // malformed lines disappear.
  ASSERT_EQ(RegSetValueEx(good, "New", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
  checkGoodValues();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const std::string text = ReadFile(m_file);
  EXPECT_EQ(text.find("garbage"), std::string::npos) << text;
  EXPECT_EQ(text.find("HKEY_NOWHERE"), std::string::npos) << text;
  RegCloseKey(good);
}

// Only a name that stands for nothing reads as no settings. Whatever else stands there (a
// folder, a FIFO, a file that is not the store's) is kept as it is: a write fails and says why,
// naming the file. A store read by opening its name again, where /proc cannot be used, keeps every
// value a write leaves alone.
TEST_F(RegistryTest, NothingIsSavedOverAFileThatCouldNotBeRead) {
  const std::string sStored =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Vexa-Test\\Bench\\S]\n"
      "\"Old\"=dword:00000007\n";
  // Each case makes something at the store's path, then tries one write. One flag takes /proc away
  // for the case; the other says whether the write must succeed.
  const struct {
    const char* pszName;
    std::function<void(const fs::path&)> make;
    bool bWithoutProc;
    bool bSaved;
  } cases[] = {
      {"missing", [](const fs::path&) {}, false, true},
      {"empty file", [](const fs::path& path) { WriteFile(path, ""); }, false, true},
      {"store read without /proc", [&](const fs::path& path) { WriteFile(path, sStored); }, true, true},
      {"folder", [](const fs::path& path) { fs::create_directory(path); }, false, false},
      {"FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false, false},
      {"not a store", [](const fs::path& path) { WriteFile(path, "board data\n"); }, false, false},
      {"link to nothing", [&](const fs::path& path) { fs::create_symlink(m_folder / "nowhere.reg", path); }, false,
       false},
  };
  int nCase = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Each case gets a name of its own, 1.reg, 2.reg and so on, so nothing is carried over from
    // the case before.
    const fs::path path = m_folder / (std::to_string(++nCase) + ".reg");
    setenv("VEXA_REGISTRY", path.c_str(), 1);
    c.make(path);
    // Looks at the name itself without following it, so a link to nothing counts as a link and not
    // as a missing file.
    const fs::file_type eBefore = fs::symlink_status(path).type();
    // Only a regular file is read: opening a FIFO to read would wait for a writer that never
    // comes.
    const std::string sBefore = eBefore == fs::file_type::regular ? ReadFile(path) : std::string();
    const vx::ReopenLooked pfnOld = c.bWithoutProc ? vx::SetReopenLooked(NoProc) : nullptr;
    ::testing::internal::CaptureStderr();
    CProfileStore profile = TestProfile();
    EXPECT_EQ(profile.WriteProfileInt("S", "New", 1), BOOL(c.bSaved));
    // A write refused for this reason isn't kept in memory either: the value reads back as the
    // default 0. This differs from a store whose lock can't be had.
    EXPECT_EQ(profile.GetProfileInt("S", "New", 0), c.bSaved ? 1u : 0u);
    const std::string sReport = ::testing::internal::GetCapturedStderr();
    if (c.bWithoutProc) {
      EXPECT_EQ(profile.GetProfileInt("S", "Old", 0), 7u);
      // The earlier function must be put back before the loop goes on, because the replacement
      // holds for the whole process.
      vx::SetReopenLooked(pfnOld);
    }
    if (c.bSaved) {
      EXPECT_EQ(sReport, "");
      continue;
    }
    const size_t nSaid = sReport.find(path.string() + ": registry: ");
    EXPECT_NE(nSaid, std::string::npos) << sReport;
    // The search starts where the file's name was found, so the reason and the ending belong to
    // the same report.
    EXPECT_NE(sReport.find("; settings are not saved over it\n", nSaid), std::string::npos) << sReport;
    EXPECT_EQ(fs::symlink_status(path).type(), eBefore);
    EXPECT_EQ(eBefore == fs::file_type::regular ? ReadFile(path) : std::string(), sBefore);
  }
  // The refused write must not have created the file that the dangling link points to.
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_folder / "nowhere.reg")));
}

// A store reached through symbolic links (a relative one to an absolute one) is written through
// them: the file at the chain's end gets the change with its other values, keeps its mode and
// has its lock beside it, and every link stays.
TEST_F(RegistryTest, AStoreBehindLinksIsWrittenThroughThem) {
  fs::create_directory(m_folder / "real");
  const fs::path real = m_folder / "real" / "store.reg";
  WriteFile(real,
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Vexa-Test\\Bench\\S]\n"
            "\"Old\"=dword:00000007\n");
  // The mode is set outright, so it doesn't depend on the umask. It differs from the 0600 of a new
  // store, so a file replaced without copying the mode would show.
  ASSERT_EQ(::chmod(real.c_str(), 0644), 0);
  fs::create_symlink(real, m_folder / "second.reg");
  // A relative target counts from the link's own folder, not from the working directory.
  fs::create_symlink("second.reg", m_file);
  ::testing::internal::CaptureStderr();
  CProfileStore profile = TestProfile();
  // The second write goes through whatever the first one left, so a link replaced by a plain file
  // would show up in the checks below.
  for (const int nValue : {1, 2}) {
    ASSERT_TRUE(profile.WriteProfileInt("S", "New", nValue));
    EXPECT_EQ(profile.GetProfileInt("S", "New", 0), UINT(nValue));
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(fs::is_symlink(m_file));
  EXPECT_TRUE(fs::is_symlink(m_folder / "second.reg"));
  const std::string sText = ReadFile(real);
  EXPECT_NE(sText.find("\"Old\"=dword:00000007"), std::string::npos) << sText;
  EXPECT_NE(sText.find("\"New\"=dword:00000002"), std::string::npos) << sText;
  EXPECT_EQ(fs::status(real).permissions(), fs::perms(0644));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_folder / "real" / "store.reg.lock")));
  // Just the store and its lock file: no temporary file stays in the target's folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "real"), fs::directory_iterator()), 2);
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_folder / "registry.reg.lock")));
}

// A link the kernel would not follow is not followed: another user's link in a sticky folder
// every user may write to, and a link planted at the lock's name. Nothing is written where they
// lead, and the report names the link with its control characters by code.
TEST_F(RegistryTest, LinksTheKernelWouldNotFollowAreRefused) {
  // Never created by the test, so if it exists after a write, a link has been followed.
  const fs::path victim = m_folder / "victim";
  // Tries one write to the given path and expects it to fail, with a report that holds the given
  // text but no raw escape character, and with nothing made at the victim's name.
  const auto refused = [&](const fs::path& path, const std::string& sNamed) {
    setenv("VEXA_REGISTRY", path.c_str(), 1);
    ::testing::internal::CaptureStderr();
    CProfileStore profile = TestProfile();
    EXPECT_FALSE(profile.WriteProfileInt("S", "New", 1));
    const std::string sReport = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(sReport.find(sNamed), std::string::npos) << sReport;
    EXPECT_NE(sReport.find("; settings are not saved over it\n"), std::string::npos) << sReport;
    EXPECT_EQ(sReport.find('\x1b'), std::string::npos) << sReport;
    EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
  };
  fs::create_symlink(victim, m_folder / "locked.reg.lock");
  refused(m_folder / "locked.reg", "its lock file cannot be made");
  fs::create_symlink("nowhere\x1b[2J.reg", m_folder / "dangling.reg");
  // The relative target is reported as a full path, and the escape byte appears as the four
  // characters \x1b.
  refused(m_folder / "dangling.reg", "a symbolic link to " + m_folder.string() + "/nowhere\\x1b[2J.reg");

  // The checks above need no special rights and have already run; only the part that changes an
  // owner is skipped.
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
  const fs::path shared = m_folder / "shared";
  fs::create_directory(shared);
  // 01777 is the mode of a shared temporary folder: everyone may write, and the sticky bit limits
  // removal to owners.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const fs::path link = shared / "registry\x1b.reg";
  fs::create_symlink(victim, link);
  // lchown changes the link itself; chown would follow it to a file that doesn't exist.
  ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
  refused(link, "the symbolic link " + (shared / "registry\\x1b.reg").string() + " is not followed");
}

TEST_F(RegistryTest, KeysFollowTheWin32Rules) {
  HKEY vexa = nullptr, key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vexa", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &vexa,
                           nullptr),
            ERROR_SUCCESS);
  // Made out of order and in mixed case, so the listing further down can show the order the store
  // gives them.
  for (const char* name : {"beta", "Gamma", "Alpha"}) {
    ASSERT_EQ(RegCreateKey(vexa, name, &key), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // Names compare case-insensitively and keep their first spelling.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\vexa\\ALPHA", 0, nullptr, 0, KEY_READ, nullptr, &key,
                           &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
  const DWORD one = 1;
  // The handle was opened for reading only, and that limits it even though the key itself can be
  // written.
  EXPECT_EQ(RegSetValueEx(key, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
  std::vector<std::string> names;
  char name[16];
  DWORD size = sizeof name;
  // The call replaces the size with the length of the name found, so it has to be set back to the
  // buffer's size each round. Otherwise "beta" would leave 4, too little for "Gamma".
  for (DWORD i = 0; RegEnumKeyEx(vexa, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i) {
    names.emplace_back(name, size);
    size = sizeof name;
  }
  // Sub-keys come in alphabetical order without regard to case: by plain byte order "beta" would
  // come after "Gamma".
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
  // "Alpha" needs six characters with its NUL, so a buffer of three is refused and not filled with
  // a cut name.
  size = 3;
  EXPECT_EQ(RegEnumKeyEx(vexa, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  // Values: sizes, a short buffer, creation order, overwrite in place.
  for (const char* value : {"Zed", "Able", "zed"}) {
    EXPECT_EQ(RegSetValueEx(vexa, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), 3), ERROR_SUCCESS);
  }
  DWORD type = 0, values = 0, subKeys = 0, longest = 0;
  char data[8];
  size = 2;
  EXPECT_EQ(RegQueryValueEx(vexa, "ZED", nullptr, &type, reinterpret_cast<BYTE*>(data), &size), ERROR_MORE_DATA);
  // A buffer that is too short still reports the size needed: "zed" and its NUL make four.
  EXPECT_EQ(size, 4u);
  size = sizeof data;
  EXPECT_EQ(RegQueryValueEx(vexa, "ZED", nullptr, &type, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
  EXPECT_STREQ(data, "zed");
  size = sizeof name;
  EXPECT_EQ(RegEnumValue(vexa, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  // The value keeps its first spelling and first place although its data has changed. Unlike
  // sub-keys, values aren't sorted.
  EXPECT_STREQ(name, "Zed");
  size = sizeof name;
  EXPECT_EQ(RegEnumValue(vexa, 2, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegQueryInfoKey(vexa, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, &values, nullptr, nullptr,
                            nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 3u);
  // The length of "Alpha" and "Gamma", counted without the NUL.
  EXPECT_EQ(longest, 5u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(RegDeleteValue(vexa, "able"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(vexa, "able"), ERROR_FILE_NOT_FOUND);

  // Deleting: only keys without sub-keys; a handle to a deleted key fails cleanly.
  ASSERT_EQ(RegOpenKey(vexa, "Alpha", &key), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(vexa, "alpha"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(vexa, "alpha"), ERROR_FILE_NOT_FOUND);
  // The handle is still known but its key is gone, so this error differs from the invalid handle
  // of a closed one.
  EXPECT_EQ(RegSetValueEx(key, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_KEY_DELETED);
  EXPECT_EQ(RegOpenKeyEx(vexa, "Alpha", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // A failed open also clears the caller's handle, so an earlier value can't be used by mistake.
  EXPECT_EQ(key, nullptr);
  // The literal holds two backslashes in a row, which leaves an empty name between them.
  EXPECT_EQ(RegCreateKey(vexa, "a\\\\b", &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCloseKey(vexa), ERROR_SUCCESS);
  // Closing takes the handle out of use, so a second close and a later write are both turned down
  // with an error code.
  EXPECT_EQ(RegCloseKey(vexa), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegSetValueEx(vexa, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, ProfileCallsWorkBelowTheApplicationKey) {
  CProfileStore profile = TestProfile();
  EXPECT_EQ(profile.GetProfileString("Paths", "Last", "none"), "none");
  EXPECT_FALSE(fs::exists(m_file)) << "reading a setting must not create keys";
  ASSERT_TRUE(profile.WriteProfileString("Paths", "Last", "/data/board.vx"));
  EXPECT_EQ(fs::status(m_file).permissions(), fs::perms::owner_read | fs::perms::owner_write) << "a new store is private";
  ASSERT_TRUE(profile.WriteProfileString("Paths\\Recent", "File1", "a"));
  // Integers are stored as 32 unsigned bits, so -3 goes in as 0xFFFFFFFD and is itself again once
  // the result is cast to int.
  ASSERT_TRUE(profile.WriteProfileInt("Paths", "Count", -3));
  EXPECT_EQ(int(profile.GetProfileInt("Paths", "Count", 0)), -3);
  const BYTE bytes[] = {9, 8, 7};
  ASSERT_TRUE(profile.WriteProfileBinary("Paths", "Layout", const_cast<BYTE*>(bytes), 3));
  BYTE* data = nullptr;
  UINT size = 0;
  ASSERT_TRUE(profile.GetProfileBinary("Paths", "Layout", &data, &size));
  EXPECT_EQ(std::vector<BYTE>(data, data + size), (std::vector<BYTE>{9, 8, 7}));
  // The call hands over an array the caller owns and must free with delete[].
  delete[] data;

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vexa-Test\\Bench\\Paths", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // A null value removes this one entry; its neighbours stay, as the count read below shows.
  ASSERT_TRUE(profile.WriteProfileString("Paths", "Last", nullptr));
  EXPECT_EQ(profile.GetProfileString("Paths", "Last", "gone"), "gone");
  EXPECT_EQ(profile.GetProfileInt("Paths", "Count", 0), UINT(-3));
  // A null entry name removes the whole section with the sections below it, so Paths\Recent goes
  // too.
  ASSERT_TRUE(profile.WriteProfileString("Paths", nullptr, nullptr));
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vexa-Test\\Bench\\Paths", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(profile.GetProfileString("Paths\\Recent", "File1", "gone"), "gone");
}

TEST_F(RegistryTest, AFailedWriteIsReported) {
  // Nobody can make a folder in /proc, not even root, so the write fails whoever runs the test.
  setenv("VEXA_REGISTRY", "/proc/vexa-no-such-folder/registry.reg", 1);
  CProfileStore profile = TestProfile();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(profile.WriteProfileInt("S", "N", 1));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("its lock file cannot be made"), std::string::npos);
  const CRegStoreProblem problem = RegGetStoreProblem();
  // The problem names the folder that is missing, not the store's file, since that is what stands
  // in the way.
  EXPECT_EQ(problem.m_sFile, CString("/proc/vexa-no-such-folder"));
  EXPECT_EQ(problem.m_nError, ENOENT);
  EXPECT_TRUE(problem.m_bKept);
  // Kept in memory, the value is this program's all the same.
  EXPECT_EQ(profile.GetProfileInt("S", "N", 0), 1u);
}

// While another process holds the store's lock, a change waits a bounded time and is then kept:
// the call says so, the store names the lock file and the process holding it, reads see the
// change, and the next change after the holder lets go writes it with its own, the holder's
// change kept too. Changes made in a hold that cannot have the lock are kept the same way, and
// a flush writes them.
TEST_F(RegistryTest, AChangeWhileAnotherProcessHoldsTheLockIsKeptAndWrittenLater) {
  CProfileStore profile = TestProfile();
  ASSERT_TRUE(profile.WriteProfileInt("S", "Start", 1));
  {
    // The function given to the holder writes "Other" from the holding process. The check at the
    // end needs that change and this program's to survive together.
    vx::test::CStoreHolder holder([] { TestProfile().WriteProfileInt("S", "Other", 7); });
    ASSERT_TRUE(holder.IsHolding());
    ::testing::internal::CaptureStderr();
    // The key is written directly because a profile call would return only FALSE, and the exact
    // error code matters here.
    HKEY key = profile.GetSectionKey("S");
    ASSERT_NE(key, nullptr);
    const DWORD nMine = 5;
    EXPECT_EQ(RegSetValueEx(key, "Mine", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nMine), 4),
              ERROR_SHARING_VIOLATION);
    RegCloseKey(key);
    const std::string sReport = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(sReport.find("its lock file " + m_file.string() + ".lock is held by "), std::string::npos) << sReport;
    const CRegStoreProblem problem = RegGetStoreProblem();
    // EWOULDBLOCK means the lock was held by someone for the whole wait, unlike ENOENT or EACCES,
    // where it couldn't be opened.
    EXPECT_EQ(problem.m_nError, EWOULDBLOCK);
    EXPECT_EQ(problem.m_sFile, CString((m_file.string() + ".lock").c_str()));
    EXPECT_NE(problem.m_sHolder.Find(("(process " + std::to_string(holder.Pid()) + ")").c_str()), -1)
        << problem.m_sHolder.GetString();
    EXPECT_TRUE(problem.m_bKept);
    EXPECT_EQ(profile.GetProfileInt("S", "Mine", 0), 5u);
    {
      // The hold covers both writes below. Each returns FALSE because the hold can't have the
      // lock, yet both values are kept.
      const CRegistryHold hold;
      EXPECT_FALSE(profile.WriteProfileInt("S", "InHold", 2));
      EXPECT_FALSE(profile.WriteProfileInt("S", "InHold2", 3));
    }
    EXPECT_EQ(profile.GetProfileInt("S", "InHold2", 0), 3u);
    // The file is read directly here: the profile would answer from memory and hide that nothing
    // has been written yet.
    EXPECT_EQ(ReadFile(m_file).find("Mine"), std::string::npos);
  }
  // The holder went out of scope above and let go of the lock, so this change can be written along
  // with the kept ones.
  ASSERT_TRUE(profile.WriteProfileInt("S", "After", 4));
  EXPECT_TRUE(RegGetStoreProblem().IsEmpty());
  const std::string sText = ReadFile(m_file);
  // All six must be there: the first write, the holder's, the three kept ones and the last.
  // Writing the kept ones from an old copy of the file would lose "Other".
  for (const char* pszLine : {"\"Start\"=dword:00000001", "\"Other\"=dword:00000007", "\"Mine\"=dword:00000005",
                              "\"InHold\"=dword:00000002", "\"InHold2\"=dword:00000003",
                              "\"After\"=dword:00000004"})
    EXPECT_NE(sText.find(pszLine), std::string::npos) << pszLine << " missing in\n" << sText;

  // A flush is the next chance too.
  {
    vx::test::CStoreHolder holder;
    ASSERT_TRUE(holder.IsHolding());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(profile.WriteProfileInt("S", "Flushed", 6));
    ::testing::internal::GetCapturedStderr();
    // With the lock still held a flush can't write either and says so. The change stays kept, and
    // the same call succeeds once the holder is gone.
    EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_CANTWRITE);
  }
  EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_NE(ReadFile(m_file).find("\"Flushed\"=dword:00000006"), std::string::npos);
}

// A change kept while another process holds the lock is written as soon as the holder lets go,
// with no further change of this program; a program that ends while the holder still holds the
// lock says on standard error, naming the store, that the changes it kept are lost.
TEST_F(RegistryTest, AKeptChangeIsWrittenOnceTheLockIsLetGoOrToldLostAtTheEnd) {
  CProfileStore profile = TestProfile();
  {
    vx::test::CStoreHolder holder;
    ASSERT_TRUE(holder.IsHolding());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(profile.WriteProfileInt("S", "Released", 8));
    ::testing::internal::GetCapturedStderr();
  }
  // The file is polled directly, without a registry call, so no call of the test can be what
  // triggers the write.
  EXPECT_TRUE(vx::test::WaitUntil([this] { return ReadFile(m_file).find("\"Released\"=dword:00000008") != std::string::npos; }))
      << ReadFile(m_file);

  // This holder lives to the end of the test, so the lock is still held when the forked process
  // ends.
  vx::test::CStoreHolder holder;
  ASSERT_TRUE(holder.IsHolding());
  int told[2];
  ASSERT_EQ(::pipe(told), 0);
  // The child takes the pipe as its standard error, so what it says while ending can be read here.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(told[1], STDERR_FILENO);
    ::close(told[0]);
    ::close(told[1]);
    // Exit code 0 means that the write was refused, which is the expected result; a write that
    // went through gives 1.
    const bool bKept = !TestProfile().WriteProfileInt("S", "Lost", 9);
    // std::exit runs the exit handlers and the destructors of static objects, which _exit would
    // skip, and the message is expected as the program ends.
    std::exit(bKept ? 0 : 1);
  }
  ::close(told[1]);
  std::string sTold;
  char buffer[256];
  // Reads until every write end is closed, which is why the parent closed its own above. Reading
  // before waiting also means that a full pipe can't block the child.
  for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) sTold.append(buffer, static_cast<size_t>(n));
  ::close(told[0]);
  EXPECT_EQ(WaitChild(pid), 0);
  EXPECT_NE(sTold.find(m_file.string() + ": registry: the settings changed while it could not be written are lost"),
            std::string::npos)
      << sTold;
  EXPECT_EQ(ReadFile(m_file).find("Lost"), std::string::npos);
}

// A lock file of another user in a sticky folder every user may write to is not trusted: that
// user could hold every change of the store. It is refused by name, never waited for, and the
// change kept. Elsewhere, and for the folder's owner, the kernel's rule for links holds.
TEST_F(RegistryTest, AnotherUsersLockFileInASharedFolderIsRefusedByName) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a lock file another owner needs root";
  const uid_t nSelf = ::geteuid();
  // A lock file is refused only when all of this holds: the folder is sticky and open to everyone,
  // and the file belongs neither to this user nor to the folder's owner. Each of the other rows
  // changes one of these points.
  const struct {
    const char* pszName;
    mode_t nFolderMode;
    uid_t nFolderOwner;
    uid_t nLockOwner;
    bool bTrusted;
  } cases[] = {
      {"another user's lock file in a shared folder", 01777, nSelf, 65534, false},
      {"this user's lock file in a shared folder", 01777, nSelf, nSelf, true},
      {"the folder owner's lock file in a shared folder", 01777, 65534, 65534, true},
      {"another user's lock file in a folder that is not sticky", 0777, nSelf, 65534, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    const fs::path shared = m_folder / "shared";
    // The folder is made anew for each case, so no owner or mode is left from the one before.
    fs::remove_all(shared);
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), c.nFolderMode), 0);
    // A group of -1 leaves the group as it is.
    ASSERT_EQ(::chown(shared.c_str(), c.nFolderOwner, static_cast<gid_t>(-1)), 0);
    const fs::path store = shared / "registry.reg";
    const fs::path lockFile = shared / "registry.reg.lock";
    WriteFile(lockFile, "");
    ASSERT_EQ(::chmod(lockFile.c_str(), 0666), 0);
    ASSERT_EQ(::chown(lockFile.c_str(), c.nLockOwner, static_cast<gid_t>(-1)), 0);

    // The lock is given the store's name and adds .lock itself. The store doesn't exist here and
    // needn't.
    const CFileLock lock(store.c_str());
    EXPECT_EQ(lock.IsHeld(), BOOL(c.bTrusted));
    EXPECT_EQ(lock.GetError(), c.bTrusted ? 0 : EACCES);
    // The name is given even when the lock is refused, so a caller can tell the user which file is
    // in the way.
    EXPECT_EQ(lock.GetLockFile(), CString(lockFile.c_str()));
  }
  setenv("VEXA_REGISTRY", (m_folder / "shared" / "registry.reg").c_str(), 1);
  // The last case left a folder without the sticky bit. These lines set up the refused case again,
  // this time to go through the registry calls and see their report.
  fs::remove(m_folder / "shared" / "registry.reg.lock");
  WriteFile(m_folder / "shared" / "registry.reg.lock", "");
  ASSERT_EQ(::chown((m_folder / "shared" / "registry.reg.lock").c_str(), 65534, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod((m_folder / "shared").c_str(), 01777), 0);
  ::testing::internal::CaptureStderr();
  CProfileStore profile = TestProfile();
  EXPECT_FALSE(profile.WriteProfileInt("S", "New", 1));
  const std::string sReport = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(sReport.find("its lock file " + (m_folder / "shared" / "registry.reg.lock").string() + " is not trusted"),
            std::string::npos)
      << sReport;
  const CRegStoreProblem problem = RegGetStoreProblem();
  EXPECT_EQ(problem.m_sFile, CString((m_folder / "shared" / "registry.reg.lock").c_str()));
  EXPECT_EQ(problem.m_nError, EACCES);
  // The refused write must not have made the store's file either.
  EXPECT_FALSE(fs::exists(m_folder / "shared" / "registry.reg"));
}
