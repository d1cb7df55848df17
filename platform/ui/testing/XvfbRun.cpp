// The Xvfb child runs of the screenshot tests.
#include "XvfbRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vx::test {

namespace {

// The failures the child wrote to its log, for the parent's message.
std::string ChildFailures(const std::string& path) {
  std::ifstream in(path + ".log");
  std::ostringstream failures;
  std::string sLine;
  while (std::getline(in, sLine))
    if (sLine.find("Failure") != std::string::npos || sLine.find("FAILED") != std::string::npos ||
        sLine.find("Expected") != std::string::npos || sLine.find("Which is") != std::string::npos ||
        sLine.find("  Actual") != std::string::npos || sLine.find(".png") != std::string::npos)
      failures << sLine << '\n';
  return failures.str();
}

}  // namespace

bool HaveXvfb() {
  return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0;
}

int RunOnXvfb(const char* filter, const std::string& path) {
  std::filesystem::remove(path);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string cmd = "xvfb-run -a -s '-screen 0 1024x768x24' env QT_QPA_PLATFORM=xcb VX_SCREENSHOT_OUT='" + path +
                          "' '" + self + "' --gtest_filter='" + filter + "' > '" + path + ".log' 2>&1";
  return std::system(cmd.c_str());
}

std::string ScreenshotPath(const char* stem, bool& bKeep) {
  const char* keep = std::getenv("VX_SCREENSHOT_KEEP");
  bKeep = keep != nullptr;
  if (bKeep) return keep;
  return (std::filesystem::temp_directory_path() / (std::string(stem) + "-" + std::to_string(getpid()) + ".png"))
      .string();
}

void ExpectScreenshotOnXvfb(const char* filter, const char* stem) {
  bool bKeep = false;
  const std::string path = ScreenshotPath(stem, bKeep);
  ASSERT_EQ(RunOnXvfb(filter, path), 0) << "the child on Xvfb failed; see " << path << ".log\n" << ChildFailures(path);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  if (bKeep) return;
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".log");
}

std::string ShotPath(const std::string& base, const char* pszShot, const char* pszLanguage) {
  return base + "-" + pszShot + "-" + pszLanguage + ".png";
}

void ExpectShotsOnXvfb(const char* filter, const char* stem, std::span<const char* const> shots,
                       std::span<const char* const> languages) {
  bool bKeep = false;
  const std::string path = ScreenshotPath(stem, bKeep);
  ASSERT_EQ(RunOnXvfb(filter, path), 0) << "the child on Xvfb failed; see " << path << ".log\n" << ChildFailures(path);
  for (const char* pszLanguage : languages) {
    for (const char* pszShot : shots) {
      const std::string shot = ShotPath(path, pszShot, pszLanguage);
      ASSERT_TRUE(std::filesystem::exists(shot)) << shot;
      EXPECT_GT(std::filesystem::file_size(shot), 1000u) << shot;
      if (!bKeep) std::filesystem::remove(shot);
    }
  }
  if (!bKeep) std::filesystem::remove(path + ".log");
}

}  // namespace vx::test
