// Tests of the GenRad fixture to nails converter: whole runs against nails lists and drill files
// written by hand from the list and Excellon layouts (inch and millimetres, every option on and
// off, once under a decimal-comma locale), the NAR renumbering of a run, the failures that end a
// run with "Fail", the paths it derives, and its dialog.
#include <DialogScript.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>
#include <wirebridge/Function_ConvertGRFixtureToNails.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ConverterHost.h"
#include "res/WirebridgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const std::filesystem::path kGenradData = std::filesystem::path(WIREBRIDGE_TEST_DATA) / "genrad";
const char* const kNails[] = {"nailst.asc", "nailst_topaccess.asc", "nailsb.asc", "nailsb_topaccess.asc"};
// These have one set of golden files for both nail units, because their coordinates are metric
// whatever unit the nails lists use.
const char* const kDrills[] = {"drill-t.drl", "drill-b.drl", "receptacle-t.drl", "receptacle-b.drl",
                               "nail-t.drl",  "nail-b.drl",  "drill-t-Bak.drl",  "drill-b-Bak.drl"};

// One conversion with its own output folder, host and module. The constructor sets the options,
// unit and file format, so that a test changes just what it is about. The module's paths are not
// reset here, which is why the dialog test clears them itself.
struct CGRRun {
  std::filesystem::path folder = wbtest::TestFolder();
  wbtest::CConverterHost host;
  CFunction_ConvertGRFixtureToNails module;

  CGRRun() {
    module.m_dateText = [] { return CString("05-March-2026 09:07"); };
    // Earlier modules of the same process may have stored other settings.
    module.m_nNailUnit = 0;
    module.m_bConvertNailByNar = FALSE;
    module.m_bNarByNet = FALSE;
    module.m_bPowerUseProbe = FALSE;
    SetOptions(TRUE);
    module.m_FileFormat = kDefaultFileFormat;
  }
  // Sets the seven content flags that the dialog shows as its check list, in the same order: item
  // 0 is m_bNoPin, item 3 the LED entry and item 6 m_bToolingPin. The NAR and power label flags
  // are left alone, so a run with everything on still does no renumbering.
  void SetOptions(BOOL bOn) {
    for (BOOL* p : {&module.m_bNoPin, &module.m_bTransferPin, &module.m_bPowerInjection, &module.m_bLED,
                    &module.m_bSparePin, &module.m_bTestjetHole, &module.m_bToolingPin})
      *p = bOn;
  }
  BOOL Convert(const std::filesystem::path& top = kGenradData / "BOARD7.TOP",
               const std::filesystem::path& bot = kGenradData / "BOARD7.BOT") {
    return module.ConvertFixture(&host, top.string().c_str(), bot.string().c_str(), folder.string().c_str());
  }
  std::string File(const char* pszName) const { return wbtest::ReadBytes(folder / pszName); }
};

// The whole pane in order. Report paths appear as they were passed in, hence the same string()
// conversion here. Six entries follow the last insertion message, which the NAR test relies on
// when it counts back from the end.
const std::vector<std::string> kAllOnPane = {
    "---Genrad fixture To Nails---",
    "",
    "Reading...[TOP]",
    "Unknown: GENRAD FIXTURE REPORT",
    (kGenradData / "BOARD7.TOP").string() + ":12: DRILL INFORMATION: XY",
    (kGenradData / "BOARD7.TOP").string() + ":37: Capacitive Probe:   ID  X  Y",
    "Reading...[BOT]",
    "",
    "Output nails.asc...",
    "Can't found xy in insertion informations -- 999.000000 999.000000 [B]",
    "Can't found xy in insertion informations -- 950.000000 950.000000 [B]",
    "Can't found name in insertion information -- TOPACCESS1.2 [B]",
    "Output drills.drl...",
    "Output receptacle.drl...",
    "Output nails.drl...",
    "Output drills_bak.drl...",
    "",
    "Done"};

}  // namespace

TEST(GRFixtureToNailsTest, AllOptionsInInchAndMillimetres) {
  for (const UINT nUnit : {0u, 1u}) {
    CGRRun run;
    run.module.m_nNailUnit = nUnit;
    ASSERT_TRUE(run.Convert());
    for (const char* pszFile : kNails)
      EXPECT_TRUE(vx::test::MatchesGolden(run.File(pszFile), kGenradData / (nUnit != 0 ? "mm" : "inch") / pszFile))
          << pszFile;
    for (const char* pszFile : kDrills)
      EXPECT_TRUE(vx::test::MatchesGolden(run.File(pszFile), kGenradData / "drl" / pszFile)) << pszFile;
    EXPECT_EQ(run.host.m_output.m_lines, kAllOnPane);
  }
}

TEST(GRFixtureToNailsTest, SameBytesUnderADecimalCommaLocale) {
  // setlocale returns a pointer to storage that a later call may overwrite, so the current name is
  // copied before the locale changes.
  const std::string old = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale changes nothing, so skipping here needs no restoring. Either locale will
  // do, since with a decimal comma C formatting turns 0.0254 into 0,0254.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
    GTEST_SKIP() << "no decimal-comma locale is installed";
  CGRRun run;
  run.module.m_nNailUnit = 1;
  // The result is held until the old locale is back. An ASSERT_TRUE around the call itself would,
  // on failure, leave the test with the comma locale still set for the rest of the process.
  const BOOL bDone = run.Convert();
  std::setlocale(LC_ALL, old.c_str());
  ASSERT_TRUE(bDone);
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("nailst.asc"), kGenradData / "mm" / "nailst.asc"));
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("nail-b.drl"), kGenradData / "drl" / "nail-b.drl"));
  EXPECT_EQ(run.host.m_output.m_lines, kAllOnPane);
}

TEST(GRFixtureToNailsTest, AllOptionsOffWriteOnlyWiresInsertionsAndDrillInformation) {
  CGRRun run;
  run.SetOptions(FALSE);
  ASSERT_TRUE(run.Convert());
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("nailst.asc"), kGenradData / "off" / "nailst.asc"));
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("nailsb.asc"), kGenradData / "off" / "nailsb.asc"));
  EXPECT_FALSE(std::filesystem::exists(run.folder / "nailst_topaccess.asc"));
  EXPECT_FALSE(std::filesystem::exists(run.folder / "nailsb_topaccess.asc"));
  // Drill information only; insertions only; the resources wires only.
  EXPECT_NE(run.File("drill-t.drl").find("T03\r\nX15240Y15240\r\nM30"), std::string::npos);
  EXPECT_EQ(run.File("drill-t.drl").find("T05"), std::string::npos);
  EXPECT_EQ(run.File("receptacle-t.drl").find("T61"), std::string::npos);
  EXPECT_NE(run.File("receptacle-t.drl").find("T54\r\nX22860Y22860\r\nM30"), std::string::npos);
  // Coordinates are millimetres with three decimals although this run's nail unit is inch: 999
  // mils are 25.3746 mm and round to X25375, 950 mils are 24.13 mm and give X24130.
  EXPECT_EQ(run.File("nail-b.drl"),
            wbtest::CrLf({"M48", "METRIC,TZ33", ";FILE_FORMAT=3:3", "T01C1.750", "T11C1.750", "%", "G05", "G90", "T01",
                          "X25375Y25375", "X24130Y24130", "T11", "X5080Y5080", "M30"}));
}

TEST(GRFixtureToNailsTest, NarRenumbersBySerialOrNodeAndListsTheMissing) {
  CGRRun run;
  run.module.m_bConvertNailByNar = TRUE;
  run.module.m_sNarPath = (kGenradData / "BOARD7.NAR").string().c_str();
  ASSERT_TRUE(run.Convert());
  const std::vector<std::string>& pane = run.host.m_output.m_lines;
  // Counting from the end skips the four drill output lines, the empty one and Done, and leaves
  // three: the last insertion message and the two about missing nails. A line added after them
  // would shift this window.
  const std::vector<std::string> tail(pane.end() - 9, pane.end() - 6);
  EXPECT_EQ(tail, (std::vector<std::string>{"Can't found name in insertion information -- TOPACCESS1.2 [B]",
                                            "Can't found nail on NAR file:", " -- 3,4,9,21,33,40,"}));
  const std::string top = run.File("nailst.asc");
  // A serial that the NAR file lacks is kept with a minus sign: 3 is on the missing list above and
  // becomes $-3. The line end at the front of the search ties the number to the start of its line.
  EXPECT_NE(top.find("\r\n$-3     0.30000   0.30000   2  A1   (T)  #"), std::string::npos);
  EXPECT_NE(top.find("\r\n$101    0.10000   0.20000"), std::string::npos);
  EXPECT_NE(top.find("\r\n$105    1.00000   1.00000"), std::string::npos);
  // Serials of 10000 and more are kept.
  EXPECT_NE(run.File("nailsb.asc").find("\r\n$108    0.95000"), std::string::npos);
  EXPECT_NE(run.File("nailsb_topaccess.asc").find("\r\n$102    0.40000"), std::string::npos);

  CGRRun byNode;
  byNode.module.m_bConvertNailByNar = TRUE;
  byNode.module.m_bNarByNet = TRUE;
  byNode.module.m_sNarPath = run.module.m_sNarPath;
  ASSERT_TRUE(byNode.Convert());
  // Both wires on VCC take VCC's nail; NET3 has none.
  const std::string byNet = byNode.File("nailst.asc");
  EXPECT_NE(byNet.find("\r\n$102    0.30000   0.30000"), std::string::npos);
  // Two wires share the point 0.30000, 0.30000, so both lines are expected and the number tells
  // them apart: the wire whose node has a nail gets 102, the other shows serial 3 with a minus
  // sign.
  EXPECT_NE(byNet.find("\r\n$-3     0.30000   0.30000"), std::string::npos);
}

TEST(GRFixtureToNailsTest, UnreadableInputOrMissingFolderFailWithoutFiles) {
  // prepare changes a fresh run just before it converts. It takes the run as an argument because
  // the missing NAR file's path lies in that run's folder, which is not known when the table is
  // built.
  struct CASE {
    const char* pszWhat;
    std::function<void(CGRRun&)> prepare;
    std::filesystem::path top;
  };
  const CASE cases[] = {
      {"top report", [](CGRRun&) {}, kGenradData / "NOWHERE.TOP"},
      {"NAR file",
       [](CGRRun& run) {
         run.module.m_bConvertNailByNar = TRUE;
         run.module.m_sNarPath = (run.folder / "missing.nar").string().c_str();
       },
       kGenradData / "BOARD7.TOP"},
  };
  for (const CASE& c : cases) {
    CGRRun run;
    c.prepare(run);
    // rfind with start 0 can match only at the front, so this checks how the text begins and
    // leaves the rest open.
    Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
      EXPECT_EQ(std::string(prompt.sText).rfind("Fail to open file!---", 0), 0u) << prompt.sText;
      return IDOK;
    });
    EXPECT_FALSE(run.Convert(c.top)) << c.pszWhat;
    Prompts().CheckAllUsed();
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail") << c.pszWhat;
    // Nothing is written even in the NAR case, where both reports can be read, so the inputs must
    // all be loaded before the first file is saved.
    EXPECT_TRUE(std::filesystem::is_empty(run.folder)) << c.pszWhat;
  }
  CGRRun run;
  const std::string missing = (run.folder / "nowhere").string();
  Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
    EXPECT_EQ(std::string(prompt.sText), "Fail to open file!---" + missing);
    return IDOK;
  });
  EXPECT_FALSE(run.module.ConvertFixture(&run.host, (kGenradData / "BOARD7.TOP").string().c_str(),
                                         (kGenradData / "BOARD7.BOT").string().c_str(), missing.c_str()));
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(GRFixtureToNailsTest, FilesThatCannotBeSavedAreNamedKeptAndTheRestWritten) {
  CGRRun run;
  // A directory under the name of an output file makes opening that file for writing fail,
  // whatever rights the tests run with. One name is a nails list and one a drill file, so both
  // kinds of output are covered.
  for (const char* pszBlocked : {"nailst.asc", "drill-b-Bak.drl"})
    std::filesystem::create_directory(run.folder / pszBlocked);
  // The messages must come in this order, the nails list before the drill file. Getting both in
  // one run shows that a failed save does not stop the later ones, although the result is FALSE.
  Prompts()
      .ExpectMessage([&](const vx::MessagePrompt& prompt) {
        EXPECT_EQ(std::string(prompt.sText), "Fail to open file! -- " + (run.folder / "nailst.asc").string());
        return IDOK;
      })
      .ExpectMessage([&](const vx::MessagePrompt& prompt) {
        EXPECT_NE(std::string(prompt.sText).find((run.folder / "drill-b-Bak.drl").string()), std::string::npos);
        return IDOK;
      });
  EXPECT_FALSE(run.Convert());
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail");
  EXPECT_TRUE(std::filesystem::is_directory(run.folder / "nailst.asc"));
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("nailsb.asc"), kGenradData / "inch" / "nailsb.asc"));
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("drill-t-Bak.drl"), kGenradData / "drl" / "drill-t-Bak.drl"));
}

TEST(GRFixtureToNailsTest, TopPathJobNameAndScale) {
  // The last three letters are replaced when they are BOT in upper or lower case, even with no dot
  // before them. Other paths get .TOP added, so x.B becomes x.B.TOP and an empty path becomes
  // .TOP.
  const std::pair<const char*, const char*> tops[] = {{"/jobs/BOARD7.BOT", "/jobs/BOARD7.TOP"},
                                                      {"/jobs/board7.bot", "/jobs/board7.TOP"},
                                                      {"/jobs/x.Bot", "/jobs/x.TOP"},
                                                      {"/jobs/x.B", "/jobs/x.B.TOP"},
                                                      {"BOT", "TOP"},
                                                      {"", ".TOP"}};
  for (const auto& [pszBot, pszTop] : tops)
    EXPECT_EQ(CFunction_ConvertGRFixtureToNails::TopReportPath(pszBot), pszTop) << pszBot;
  // Both kinds of slash end the folder part, and just the last extension is dropped: A.B.TOP gives
  // A.B.
  const std::pair<const char*, const char*> jobs[] = {
      {"/any/folder/BOARD7.TOP", "BOARD7"}, {"C:\\jobs\\A.B.TOP", "A.B"}, {"plain", "plain"}};
  for (const auto& [pszTop, pszJob] : jobs)
    EXPECT_EQ(CFunction_ConvertGRFixtureToNails::JobName(pszTop), pszJob) << pszTop;
  // Factors from mils to the unit of the nails list: 0 is inch, 1 is millimetres and 2 leaves
  // mils. In an inch list 950 mils thus read 0.95000.
  EXPECT_EQ(CFunction_ConvertGRFixtureToNails::GetNailUnitScale(0), 0.001);
  EXPECT_EQ(CFunction_ConvertGRFixtureToNails::GetNailUnitScale(1), 0.0254);
  EXPECT_EQ(CFunction_ConvertGRFixtureToNails::GetNailUnitScale(2), 1.0);
  // Hundredths of a mil, rounded and not cut: 1234.567 gives 123456.7 and so 123457.
  EXPECT_EQ(CFunction_ConvertGRFixtureToNails::MilsToUnits(1234.567), 123457);
}

TEST(GRFixtureToNailsTest, PowerInjectionLabelFromTheWireNameWhenAsked) {
  CGRRun run;
  run.module.m_bPowerUseProbe = TRUE;
  ASSERT_TRUE(run.Convert());
  EXPECT_NE(run.File("nailst.asc").find("\r\n$P5     0.10000   0.20000   2  A1   (T)  #2    VCC"), std::string::npos);
}

TEST(GRFixtureToNailsTest, DialogScriptedRun) {
  CGRRun run;
  // The module may start with paths stored by an earlier one. They are cleared because OK is
  // refused only without them, and browsing for a report fills the folder only while it is empty.
  run.module.m_sBotFixturePath = "";
  run.module.m_sOutputPath = "";
  run.host.m_output.m_lines = {"before"};
  // Unticking an item and cancelling changes nothing; the NAR controls follow their check box.
  Prompts().ExpectDialog(IDD_GR_FIXTURE_TO_NAILS, DriveDialog([](CDialogDriver& d) {
                           auto* pList = static_cast<CCheckListBox*>(d.Item(IDC_GRF_OUTPUT_CONTENT));
                           ASSERT_EQ(pList->GetCount(), 7);
                           CString sText;
                           pList->GetText(3, sText);
                           EXPECT_EQ(sText, "LED");
                           EXPECT_EQ(pList->GetCheck(6), BST_CHECKED);
                           for (const int nId : {IDC_GRF_NAR_PATH, IDC_GRF_NAR_BROWSE, IDC_GRF_NAR_BY_NET})
                             EXPECT_FALSE(d.Item(nId)->IsWindowEnabled()) << nId;
                           d.Check(IDC_GRF_BY_NAR);
                           for (const int nId : {IDC_GRF_NAR_PATH, IDC_GRF_NAR_BROWSE, IDC_GRF_NAR_BY_NET})
                             EXPECT_TRUE(d.Item(nId)->IsWindowEnabled()) << nId;
                           // This unticks the box in the dialog alone. The module's flag must
                           // still be TRUE after Cancel, so the controls may be copied back only
                           // on OK.
                           pList->SetCheck(0, BST_UNCHECKED);
                           d.Press(IDCANCEL);
                         }));
  run.module.OnThreadCommand(&run.host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.module.m_bNoPin, TRUE);
  EXPECT_EQ(run.module.m_bConvertNailByNar, FALSE);
  EXPECT_EQ(run.host.m_output.m_lines, std::vector<std::string>{"before"});

  const std::string bot = (kGenradData / "BOARD7.BOT").string();
  const std::string nar = (kGenradData / "BOARD7.NAR").string();
  // The dialog comes first and its script runs while it is open, so the Press calls inside it use
  // up the browse answers that follow: the report twice, the folder, then the NAR file. The
  // success message comes last, after OK.
  Prompts()
      .ExpectDialog(IDD_GR_FIXTURE_TO_NAILS, DriveDialog([&](CDialogDriver& d) {
                      d.Press(IDOK);  // no report and no folder: refused
                      EXPECT_FALSE(d.Ended());
                      d.Press(IDC_GRF_FIXTURE_BROWSE);
                      EXPECT_EQ(d.Text(IDC_GRF_FIXTURE_PATH), bot.c_str());
                      // Choosing a report also fills an empty output folder with the report's own.
                      // The second browse below must leave /typed as it is.
                      EXPECT_EQ(d.Text(IDC_GRF_OUTPUT_PATH), kGenradData.string().c_str());
                      d.Type(IDC_GRF_OUTPUT_PATH, "/typed");
                      d.Press(IDC_GRF_FIXTURE_BROWSE);
                      EXPECT_EQ(d.Text(IDC_GRF_OUTPUT_PATH), "/typed");
                      d.Press(IDC_GRF_OUTPUT_BROWSE);
                      EXPECT_EQ(d.Text(IDC_GRF_OUTPUT_PATH), run.folder.string().c_str());
                      d.Check(IDC_GRF_BY_NAR);
                      d.Press(IDC_GRF_NAR_BROWSE);
                      EXPECT_EQ(d.Text(IDC_GRF_NAR_PATH), nar.c_str());
                      d.Check(IDC_GRF_MM);
                      static_cast<CCheckListBox*>(d.Item(IDC_GRF_OUTPUT_CONTENT))->SetCheck(6, BST_UNCHECKED);
                      d.Press(IDOK);
                    }))
      .ExpectFileOpen(bot.c_str())
      .ExpectFileOpen(bot.c_str())
      .ExpectFolder([&](const vx::FolderPrompt& prompt) {
        EXPECT_STREQ(prompt.sTitle, "Output directory:");
        return vx::FolderAnswer{TRUE, run.folder.string().c_str()};
      })
      .ExpectFileOpen(nar.c_str())
      .ExpectMessage([](const vx::MessagePrompt& prompt) {
        EXPECT_STREQ(prompt.sText, "Success.");
        return IDOK;
      });
  run.module.OnThreadCommand(&run.host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.module.m_nNailUnit, 1u);
  EXPECT_EQ(run.module.m_bToolingPin, FALSE);
  EXPECT_EQ(run.module.m_bConvertNailByNar, TRUE);
  EXPECT_EQ(run.module.m_sNarPath, nar.c_str());
  EXPECT_EQ(run.module.m_sOutputPath, run.folder.string().c_str());
  {
    // Kept when confirmed, however the program ends later.
    const CFunction_ConvertGRFixtureToNails confirmed;
    EXPECT_EQ(confirmed.m_sNarPath, nar.c_str());
    EXPECT_EQ(confirmed.m_bToolingPin, FALSE);
  }
  // With the tooling pin entry unticked, T2 may not occur in the bottom list. The check after it
  // shows that the unit picked in the dialog reached the writer.
  EXPECT_EQ(run.File("nailsb.asc").find("T2"), std::string::npos);
  EXPECT_NE(run.File("nailsb.asc").find("Metric units"), std::string::npos);
}
