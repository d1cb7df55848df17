// COptionValues: a module's options stored at its end write only the values changed in the run,
// so that a run that changed nothing writes nothing and two programs changing different options
// of one module keep both; a store that cannot keep a change tells it.
#include <base/Path.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>
#include <testing/LockRace.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr char kKey[] = "Vexa-ICT\\Corekit\\OptionValuesTest";

int g_nTold = 0;
void CountTold() {
  ++g_nTold;
}

class OptionValuesTest : public ::testing::Test {
protected:
  void SetUp() override {
    char szDir[] = "/tmp/vx-options-XXXXXX";
    ASSERT_NE(::mkdtemp(szDir), nullptr);
    m_dir = szDir;
    m_sSaved = std::getenv("VEXA_REGISTRY");
    ::setenv("VEXA_REGISTRY", Store().c_str(), 1);
  }
  void TearDown() override {
    ::setenv("VEXA_REGISTRY", m_sSaved.c_str(), 1);
    COptionValues::SetLossTeller(nullptr);
    fs::remove_all(m_dir);
  }
  fs::path Store() const { return m_dir / "registry.reg"; }

  /// The options of a module with a unit, a flag and a folder.
  static COptionValues Options(DWORD nUnit, DWORD bIgnore, const char* pszFolder) {
    COptionValues options(kKey);
    options.DWord("m_nUnit", nUnit);
    options.DWord("m_bIgnoreMH", bIgnore);
    options.Text("m_sFolder", pszFolder);
    return options;
  }
  static std::optional<DWORD> Stored(const char* pszName) {
    HKEY hKey = IReg::GetRegLoadKey(kKey);
    DWORD nValue = 0;
    const BOOL bFound = IReg::RegLoadDWord(hKey, pszName, nValue);
    if (hKey != nullptr) RegCloseKey(hKey);
    return bFound ? std::optional<DWORD>(nValue) : std::nullopt;
  }
  std::string StoreBytes() const {
    std::string bytes;
    int nErrno = 0;
    EXPECT_TRUE(vx::ReadRegularFile(Store().c_str(), bytes, nErrno));
    return bytes;
  }

  fs::path m_dir;
  std::string m_sSaved;
};

}  // namespace

// Nothing changed: no store is made where there was none, and a store there keeps its bytes and
// its file (a write replaces the file).
TEST_F(OptionValuesTest, ARunThatChangedNothingWritesNothing) {
  EXPECT_TRUE(Options(1, 0, "/jobs").StoreChanged(Options(1, 0, "/jobs")));
  EXPECT_FALSE(fs::exists(Store()));
  ASSERT_TRUE(Options(2, 1, "/jobs").StoreChanged(Options(1, 0, "/jobs")));
  const std::string sBefore = StoreBytes();
  struct stat before {};
  ASSERT_EQ(::stat(Store().c_str(), &before), 0);
  EXPECT_TRUE(Options(2, 1, "/jobs").StoreChanged(Options(2, 1, "/jobs")));
  struct stat after {};
  ASSERT_EQ(::stat(Store().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(StoreBytes(), sBefore);
}

// Two programs read the same options; one changes the unit and ends, the other then changes the
// flag and ends: both changes are kept, and the folder nobody changed is never written.
TEST_F(OptionValuesTest, TwoProgramsChangingDifferentOptionsKeepBoth) {
  const COptionValues start = Options(0, 0, "");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const COptionValues childStart = Options(0, 0, "");
    ::_exit(Options(2, 0, "").StoreChanged(childStart) ? 0 : 1);
  }
  int nStatus = 0;
  ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
  EXPECT_EQ(Stored("m_nUnit"), 2u);
  ASSERT_TRUE(Options(0, 1, "").StoreChanged(start));
  EXPECT_EQ(Stored("m_nUnit"), 2u) << "the other program's change is kept";
  EXPECT_EQ(Stored("m_bIgnoreMH"), 1u);
  HKEY hKey = IReg::GetRegLoadKey(kKey);
  CString sFolder;
  EXPECT_FALSE(IReg::RegLoadRegSz(hKey, "m_sFolder", sFolder));
  RegCloseKey(hKey);
}

// A value the start lacks counts as changed; a store that cannot be written tells the loss at
// each store that had a change, and a store without a change tells nothing.
TEST_F(OptionValuesTest, AChangeTheStoreCannotKeepIsTold) {
  ASSERT_TRUE(Options(3, 0, "").StoreChanged(COptionValues()));
  EXPECT_EQ(Stored("m_nUnit"), 3u);
  fs::create_directory(m_dir / "folder");
  ::setenv("VEXA_REGISTRY", (m_dir / "folder").c_str(), 1);
  g_nTold = 0;
  COptionValues::SetLossTeller(&CountTold);
  EXPECT_TRUE(Options(1, 0, "").StoreChanged(Options(1, 0, "")));
  EXPECT_EQ(g_nTold, 0);
  EXPECT_FALSE(Options(1, 1, "").StoreChanged(Options(1, 0, "")));
  EXPECT_EQ(g_nTold, 1);
}

// Options changed while another program holds the store's lock are each kept, the first one
// kept not holding back the others, the loss told once; all are written as soon as the holder
// lets go, with no further change of this program.
TEST_F(OptionValuesTest, OptionsChangedWhileTheLockIsHeldAreAllWrittenOnceItLetsGo) {
  ASSERT_TRUE(Options(0, 0, "").StoreChanged(COptionValues()));
  vx::test::CStoreHolder holder;
  ASSERT_TRUE(holder.IsHolding());
  g_nTold = 0;
  COptionValues::SetLossTeller(&CountTold);
  EXPECT_FALSE(Options(2, 1, "/jobs").StoreChanged(Options(0, 0, "")));
  EXPECT_EQ(g_nTold, 1);
  EXPECT_EQ(Stored("m_bIgnoreMH"), 1u) << "kept: this program reads it";
  EXPECT_EQ(StoreBytes().find("/jobs"), std::string::npos) << "not written while held";
  holder.LetGo();
  const auto allWritten = [this] {
    const std::string sBytes = StoreBytes();
    return sBytes.find("\"m_nUnit\"=dword:00000002") != std::string::npos &&
           sBytes.find("\"m_bIgnoreMH\"=dword:00000001") != std::string::npos &&
           sBytes.find("\"m_sFolder\"=\"/jobs\"") != std::string::npos;
  };
  EXPECT_TRUE(vx::test::WaitUntil(allWritten)) << StoreBytes();
}
