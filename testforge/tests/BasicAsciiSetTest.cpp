// The basic ASCII set as the tester output command writes it with the library's own writer:
// the lists of the golden job in the output folder (the nails and pins lists named after the
// board for Jet), and the wire list of GenRad.
#include <testforge/OutputBasicAsc.h>
#include <testforge/OutputIctTest.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <regex>

#include "BasicGoldenRun.h"
#include "res/NetListResource.h"
#include "res/TestforgeResource.h"

namespace fs = std::filesystem;
using vx::test::Prompts;

namespace {

// The lists' date texts made the golden files' one.
std::string FixedDates(const std::string& sText) {
  static const std::regex date(R"(\d\d-[A-Z][a-z]+-\d{4} \d\d:\d\d)");
  return std::regex_replace(sText, date, "14-December-2026 09:05");
}

struct BasicSetRun {
  BasicSetRun(const char* pszFolder, int nType) : dir(tftest::FreshFolder(pszFolder)), command(nType) {
    job.m_root->SetJobName(dir.c_str());
    TesterWriterTable& w = command.Writers();
    w.basicAscii = DefaultTesterWriters().basicAscii;
    w.dialogs[TESTER_JET] = nullptr;  // its own dialog is tested on its own
    w.jet = [this](const JetWriterArgs&) { return std::make_unique<tftest::CRecordingWriter>(log, "jet"); };
    w.genrad = [this](const GenradWriterArgs&) { return std::make_unique<tftest::CRecordingWriter>(log, "genrad"); };
    command.m_BasicOptions = tftest::GoldenOptions();
  }
  std::string List(const char* pszFolder, const char* pszName) const {
    return FixedDates(tftest::ReadText(dir / pszFolder / pszName));
  }

  fs::path dir;
  tftest::CGoldenJob job;
  CFunction_OutputIctTest command;
  tftest::CallLog log;
};

TEST(BasicAsciiSet, JetGetsTheListsNamedAfterTheBoard) {
  BasicSetRun run("basic-set-jet", TESTER_JET);
  Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK);
  run.command.OnThreadCommand(&run.job);
  EXPECT_TRUE(tftest::MatchesBasicGolden(run.List("JOB7-JET", "JOB7.nal"), "Nails_inch_board.asc"));
  EXPECT_TRUE(tftest::MatchesBasicGolden(run.List("JOB7-JET", "JOB7.pin"), "Pins_inch_board.asc"));
  EXPECT_TRUE(tftest::MatchesBasicGolden(run.List("JOB7-JET", "Parts.asc"), "Parts_inch_board.asc"));
  EXPECT_TRUE(tftest::MatchesBasicGolden(run.List("JOB7-JET", "Nets.asc"), "Nets.asc"));
  EXPECT_TRUE(tftest::MatchesBasicGolden(run.List("JOB7-JET", "Format.asc"), "Format_inch.asc"));
  EXPECT_EQ(run.List("JOB7-JET", "Status.asc").rfind("TESTABILITY REPORT    JOB7  Vexa-ICT,\r\n", 0), 0u);
  EXPECT_FALSE(fs::exists(run.dir / "JOB7-JET" / "Nails.asc"));
  EXPECT_EQ(run.job.m_leadOutput.m_lines.back(), "End");
  EXPECT_TRUE(Prompts().GetShown().size() == 1u);
}

// GenRad's wire list numbers the wire ends of its own fixture: nail 1 ends at 3.725, -8.600.
TEST(BasicAsciiSet, GenradGetsItsWireListBesideTheLists) {
  BasicSetRun run("basic-set-genrad", TESTER_GENRAD);
  Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK).ExpectDialog(IDD_OUTPUT_GENRAD, IDOK);
  run.command.OnThreadCommand(&run.job);
  EXPECT_TRUE(fs::exists(run.dir / "JOB7-Genrad" / "Nails.asc"));
  const std::string sWires = tftest::ReadText(run.dir / "JOB7-Genrad" / "wirelist.asc");
  EXPECT_NE(sWires.find("   0     3.725    -8.600   .0\r\n"), std::string::npos) << sWires;
  EXPECT_EQ(Prompts().GetShown().size(), 2u);
  EXPECT_EQ(run.log.front(), "genrad made");
  EXPECT_EQ(run.job.m_leadOutput.m_lines.back(), "End");
}

}  // namespace
