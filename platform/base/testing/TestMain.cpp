// The main() shared by every test binary: numbers and dates in the C locale, the registry in a
// temporary file of this run, the desktop's data folder (file types), the settings folder (where
// Qt keeps its dialogs' settings) and the temporary folder (TMPDIR, gtest's TempDir()) in folders
// of this run, so that test binaries run side by side never share a file, and the prompt script
// in place of a person, checked after each test.
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Returns the folder of this run's registry, desktop data and temporary files, removed again when
// the tests end.
std::filesystem::path UseTemporaryFolders() {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vexa-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "tmp");
  setenv("VEXA_REGISTRY", (dir / "registry.reg").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  setenv("TMPDIR", (dir / "tmp").c_str(), 1);
  setenv("TEST_TMPDIR", (dir / "tmp").c_str(), 1);
  return dir;
}

// Fails a test that left answers of the script unused, and gives the next test a clean script.
// Registered after the result printer, it runs before the printer reports the test's end.
class CPromptScriptCheck final : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo&) override { vx::test::Prompts().Reset(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    vx::test::Prompts().CheckAllUsed();
    vx::test::Prompts().Reset();
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  const std::filesystem::path runDir = UseTemporaryFolders();
  ::testing::InitGoogleTest(&argc, argv);
  vx::SetPromptService(&vx::test::Prompts());
  ::testing::UnitTest::GetInstance()->listeners().Append(new CPromptScriptCheck);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(runDir, ignored);
  return result;
}
