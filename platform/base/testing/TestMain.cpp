// The main() shared by every test binary: numbers and dates in the C locale, the registry in a
// temporary file of this run, and no prompt left unanswered.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void UseTemporaryRegistry() {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vexa-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  setenv("VEXA_REGISTRY", (dir / "registry.reg").c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  UseTemporaryRegistry();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
