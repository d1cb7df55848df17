// The folders the shared main of the test binaries gives a run: the temporary folder (TMPDIR,
// which std::filesystem::temp_directory_path() and gtest's TempDir() follow), the registry and
// the desktop's data and settings folders lie in a folder of this process's own, so that two build trees
// testing at once never write into each other's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(TestFolders, TemporaryFilesRegistryDesktopDataAndSettingsBelongToThisProcess) {
  const std::string sRun = "vexa-test-" + std::to_string(::getpid());
  const fs::path temp = fs::temp_directory_path();
  EXPECT_EQ(temp.parent_path().filename(), sRun);
  EXPECT_TRUE(fs::is_directory(temp));
  EXPECT_EQ(fs::path(::testing::TempDir()).parent_path(), temp);
  for (const char* pszVariable : {"VEXA_REGISTRY", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    const char* pszValue = std::getenv(pszVariable);
    ASSERT_NE(pszValue, nullptr) << pszVariable;
    EXPECT_EQ(fs::path(pszValue).parent_path(), temp.parent_path()) << pszVariable;
  }
}
