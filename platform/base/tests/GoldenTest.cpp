// The golden comparison: a mismatch keeps the actual output in the build tree and names the first
// line that differs, the golden file itself is never written, and a match forgets an old actual.
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Binary, so that the CRs the comparisons depend on survive. A missing file reads as an empty
// string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class GoldenTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A folder of the test's own: ctest runs each test as a process of its own, side by side.
    const std::string sTest = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The folder's name also becomes part of the path of the actual output, so tests side by side
    // do not overwrite each other's actual either.
    m_golden = fs::path(::testing::TempDir()) / ("golden-of-" + sTest) / "report.txt";
    fs::create_directories(m_golden.parent_path());
    std::ofstream(m_golden, std::ios::binary) << "Total: 2\r\n\r\nVCC\r\nNET5\r\n";
  }
  void TearDown() override {
    // The actual lies beside the test program, where removing the temporary folder does not reach
    // it.
    vx::test::ForgetGoldenActual(m_golden);
    fs::remove_all(m_golden.parent_path());
  }

  fs::path m_golden;
};

TEST_F(GoldenTest, ActualOutputGoesBesideTheProgramNeverIntoTheGoldenFolder) {
  const fs::path actual = vx::test::GoldenActualPath(m_golden);
  const fs::path program = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(actual, program.parent_path() / "golden-actual" / program.filename() / m_golden.parent_path().filename() /
                        "report.txt");
  // Asking for the path is enough for the folder to exist; no comparison has run in this test.
  EXPECT_TRUE(fs::is_directory(actual.parent_path()));
}

TEST_F(GoldenTest, MismatchKeepsTheActualAndNamesTheFirstDifferingLine) {
  struct Case {
    const char* pszActual;
    const char* pszShown;  // what the failure shows of the difference
  };
  // A changed line, an output that ends early and one that runs on. The line shown keeps its CR
  // visible, and a control character such as 0x01 is printed by code.
  const Case cases[] = {
      {"Total: 2\r\n\r\nGND\r\nNET5\r\n", "line 3 (byte 12)\n  golden: \"VCC\\r\"\n  actual: \"GND\\r\""},
      {"Total: 2\r\n", "line 2 (byte 10)\n  golden: \"\\r\"\n  actual: (end of file)"},
      {"Total: 2\r\n\r\nVCC\r\nNET5\r\nNET6\x01\r\n",
       "line 5 (byte 23)\n  golden: (end of file)\n  actual: \"NET6\\x01\\r\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszShown);
    const ::testing::AssertionResult result = vx::test::MatchesGolden(c.pszActual, m_golden);
    ASSERT_FALSE(result);
    const std::string sMessage = result.message();
    EXPECT_NE(sMessage.find(std::string("first difference in ") + c.pszShown), std::string::npos) << sMessage;
    EXPECT_NE(sMessage.find(vx::test::GoldenActualPath(m_golden).string()), std::string::npos) << sMessage;
    // Each round replaces the actual of the round before; the second is shorter than the first, so
    // a leftover tail would show here.
    EXPECT_EQ(Read(vx::test::GoldenActualPath(m_golden)), c.pszActual);
    EXPECT_EQ(Read(m_golden), "Total: 2\r\n\r\nVCC\r\nNET5\r\n") << "the golden file is never written";
  }
}

TEST_F(GoldenTest, MatchForgetsTheActualOfAnEarlierFailure) {
  EXPECT_FALSE(vx::test::MatchesGolden("other", m_golden));
  // Makes sure that there is an actual to forget; otherwise the last check would hold without
  // proving anything.
  ASSERT_TRUE(fs::exists(vx::test::GoldenActualPath(m_golden)));
  EXPECT_TRUE(vx::test::MatchesGolden("Total: 2\r\n\r\nVCC\r\nNET5\r\n", m_golden));
  EXPECT_FALSE(fs::exists(vx::test::GoldenActualPath(m_golden)));
}

TEST_F(GoldenTest, MissingGoldenFailsAndIsNotMade) {
  const fs::path missing = m_golden.parent_path() / "missing.txt";
  const ::testing::AssertionResult result = vx::test::MatchesGolden("text", missing);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("no golden file"), std::string::npos) << result.message();
  EXPECT_FALSE(fs::exists(missing));
  // TearDown forgets only the actual that belongs to m_golden, so this one is cleared here.
  vx::test::ForgetGoldenActual(missing);
}

TEST_F(GoldenTest, FileOfTheCodeUnderTestIsComparedByItsBytes) {
  const fs::path written = m_golden.parent_path() / "written.txt";
  std::ofstream(written, std::ios::binary) << "Total: 2\r\n\r\nVCC\r\nNET5\r\n";
  EXPECT_TRUE(vx::test::FileMatchesGolden(written, m_golden));
  // The same lines with LF alone, written over the first content.
  std::ofstream(written, std::ios::binary) << "Total: 2\n\nVCC\nNET5\n";
  EXPECT_FALSE(vx::test::FileMatchesGolden(written, m_golden)) << "line ends count";
}

}  // namespace
