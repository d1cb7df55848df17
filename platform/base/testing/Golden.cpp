// The golden comparison of the tests and the actual outputs it keeps in the build tree.
#include <testing/Golden.h>

#include <base/SaveFile.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vx::test {

namespace {

namespace fs = std::filesystem;

// The longest part of a line a failure shows.
constexpr size_t kShownLine = 200;

// Only computes the path and makes no folder, so that ForgetGoldenActual, which runs on each
// match, leaves no empty folders behind.
fs::path UnmadeActualPath(const fs::path& golden) {
  const fs::path program = fs::read_symlink("/proc/self/exe");
  // With the program /b/run and the golden /src/data/a.txt this gives
  // /b/golden-actual/run/data/a.txt. Only the golden's last folder name is kept, so two goldens of
  // one program that agree in folder name and file name share one actual file.
  return program.parent_path() / "golden-actual" / program.filename() / golden.parent_path().filename() /
         golden.filename();
}

bool ReadBytes(const fs::path& path, std::string& sBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  sBytes = bytes.str();
  return true;
}

// The line of sText that holds byte nAt, quoted, with control and non-ASCII bytes as escapes.
std::string QuotedLine(const std::string& sText, size_t nAt) {
  // Reached when one text is the beginning of the other: the shorter one has no byte at the
  // difference.
  if (nAt >= sText.size()) return "(end of file)";
  // The search starts one byte before nAt, so a newline at nAt itself counts as the end of its
  // line, not the start of the next. In "ab\ncd" with nAt 4 it finds the newline at 2, and the
  // line starts at 3. At nAt 0 it can only find byte 0, which the next line rules out.
  const size_t nStart = sText.rfind('\n', nAt == 0 ? 0 : nAt - 1);
  const size_t nFrom = nStart == std::string::npos || nStart >= nAt ? 0 : nStart + 1;
  // npos is the largest size_t, so a last line without a newline ends at the end of the text.
  const size_t nEnd = std::min(sText.find('\n', nAt), sText.size());
  std::string sQuoted = "\"";
  for (size_t i = nFrom; i < nEnd && i < nFrom + kShownLine; ++i) {
    // As a signed char, bytes from 0x80 up would be negative and would fail the range test below.
    const auto c = static_cast<unsigned char>(sText[i]);
    if (c == '\r') {
      sQuoted += "\\r";
    } else if (c == '\t') {
      sQuoted += "\\t";
    } else if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      char sz[8];
      std::snprintf(sz, sizeof sz, "\\x%02X", c);
      sQuoted += sz;
    } else {
      sQuoted += static_cast<char>(c);
    }
  }
  sQuoted += nEnd - nFrom > kShownLine ? "\"..." : "\"";
  return sQuoted;
}

// Where the two texts first differ, as a line number, both lines and the byte offset.
std::string FirstDifference(const std::string& sGolden, const std::string& sActual) {
  const auto mismatch = std::mismatch(sGolden.begin(), sGolden.end(), sActual.begin(), sActual.end());
  const auto nAt = static_cast<size_t>(mismatch.first - sGolden.begin());
  const auto nLine = 1 + std::count(sGolden.begin(), sGolden.begin() + static_cast<std::ptrdiff_t>(nAt), '\n');
  std::ostringstream text;
  text << "first difference in line " << nLine << " (byte " << nAt << ")\n"
       << "  golden: " << QuotedLine(sGolden, nAt) << "\n"
       << "  actual: " << QuotedLine(sActual, nAt);
  return text.str();
}

}  // namespace

fs::path GoldenActualPath(const fs::path& golden) {
  const fs::path path = UnmadeActualPath(golden);
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  return path;
}

void ForgetGoldenActual(const fs::path& golden) {
  std::error_code ignored;
  fs::remove(UnmadeActualPath(golden), ignored);
}

::testing::AssertionResult MatchesGolden(const std::string& sActual, const fs::path& golden) {
  std::string sGolden;
  // Kept apart from the text so that a missing golden never passes as an empty one.
  const bool bRead = ReadBytes(golden, sGolden);
  if (bRead && sGolden == sActual) {
    ForgetGoldenActual(golden);
    return ::testing::AssertionSuccess();
  }
  const fs::path actual = GoldenActualPath(golden);
  const bool bKept = SaveFileReplacing(actual.c_str(), sActual.data(), sActual.size()) != FALSE;
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << golden.string() << ": ";
  if (bRead) {
    failure << FirstDifference(sGolden, sActual);
  } else {
    failure << "no golden file";
  }
  if (bKept) {
    failure << "\nthe actual output is in " << actual.string();
  } else {
    failure << "\nthe actual output could not be written to " << actual.string();
  }
  return failure;
}

::testing::AssertionResult FileMatchesGolden(const fs::path& actual, const fs::path& golden) {
  std::string sActual;
  ReadBytes(actual, sActual);
  return MatchesGolden(sActual, golden);
}

}  // namespace vx::test
