// The golden files of the tests: outputs compared byte for byte with files written by hand from
// their format. A golden is never written by a test. On a mismatch the actual output goes to the
// build tree, beside the test program (golden-actual/<program>/<golden's folder>/<golden's name>),
// and stays there for a look; the failure names the first line that differs, with both lines and
// the byte offset. A match removes an actual file an earlier failing run left.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vx::test {

/// Where the actual output compared with the golden file `golden` goes, its folder made:
/// golden-actual/<test program>/<golden's folder name>/<golden's file name> beside the program.
std::filesystem::path GoldenActualPath(const std::filesystem::path& golden);

/// Success when sActual is the golden file byte for byte; otherwise sActual is written to
/// GoldenActualPath(golden) and the failure shows the first line that differs.
::testing::AssertionResult MatchesGolden(const std::string& sActual, const std::filesystem::path& golden);

/// MatchesGolden for a file the code under test wrote (a missing file reads as empty).
::testing::AssertionResult FileMatchesGolden(const std::filesystem::path& actual, const std::filesystem::path& golden);

/// Removes the actual file an earlier failing run left for `golden`, once the output matches.
void ForgetGoldenActual(const std::filesystem::path& golden);

}  // namespace vx::test
