// The testability report: each section against a hand-checked golden on a small board, the
// edge cases of its tables, and bad input.
#include <IUnitInfo.h>
#include <boardkeep/IIctSetting.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

#include "TestabilityBoard.h"

using vx::test::Prompts;
namespace fs = std::filesystem;

namespace {

// Checks the testability report from board to finished page: a board is built in memory, the
// report command runs on the calling thread, and the HTML it writes is read back and searched or
// compared with goldens. CSampleJob is both the board and the host given to the command, so its
// output pane collects the progress lines. A test takes a report from Fresh, sets its switches and
// passes it with the job to RunReport. Because the command can delete duplicate pads, each test
// builds its own job. Message boxes are answered from a script, which has to be queued before the
// run.
constexpr int kBgaKind = 4;

// A two-sided board with a bit of everything: SMD, through-hole and BGA parts, a one-pin test
// point, a probed via, nets without names and with markup in their names, probes of two
// classes, untested nets of three reasons and a net without pads to probe.
class CSampleJob : public trtest::CTestabilityBoard {
public:
  // Pads and probe rules refer to nets by their index in this list, 0 for GND up to 8 for SIG8, so
  // inserting a name shifts the nets after it. Nets 4 and 5 have one pad each, for the one-foot
  // table. The goldens depend on these coordinates and nets.
  CSampleJob() {
    SetNets({"GND", "VCC", "SIG1", "", "NC_12", "<b>&\"x", "SIG6", "SIG7", "SIG8"});
    ProbeClass(0, 1, 10000);
    ProbeClass(1, 2, 7500);
    const int nSmall = Rect(1000, 2000);
    pR1 = Part("R1", 3, false, {Pad(false, {10000, 10000}, 2), Pad(false, {20000, 10000}, 0)});
    pU1 = Part("U1", 1, false,
               {Pad(false, {10000, 30000}, 2, nSmall), Pad(false, {12000, 30000}, 1, nSmall),
                Pad(false, {14000, 30000}, 5, nSmall), Pad(false, {16000, 30000}, 6, nSmall)});
    pTp = TestPoint(Pad(false, {40000, 30000}, 2, nSmall));
    pTP1 = Part("TP1", 18, false, {pTp});
    pVia = TestPoint(Pad(false, {60000, 30000}, 1, 10, 2000));
    pJ1a = TestPoint(Pad(true, {80000, 20000}, 0, 10, 3000));
    pJ1 = Part("J1", 9, true, {pJ1a, Pad(true, {90000, 20000}, 4, 10, 3000)});
    // C1 straddles the edge of the map region set below: this pad at y 50000 is beyond its limit
    // of 40000, the next at y 36000 is within it.
    pC1a = Pad(false, {30000, 50000}, 6);
    pC1b = Pad(false, {54000, 36000}, 7);
    pC1 = Part("C1", 2, false, {pC1a, pC1b});
    pR2 = Part("R2", 3, false, {Pad(false, {100000, 10000}, 7), Pad(false, {110000, 10000}, 3)});
    pJ2 = Part("J2", 9, true, {Pad(true, {100000, 30000}, 8, 10, 3000), Pad(true, {110000, 30000}, 8, 10, 3000)});
    // The outline reaches 8000 each way from U2's centre at (60000, 30000), so it spans x 52000 to
    // 68000 and y 22000 to 38000. It therefore holds C1's second pad at (54000, 36000).
    const int nBga = Decal("BGA", {{-8000, -8000}, {8000, -8000}, {8000, 8000}, {-8000, 8000}});
    pU2 = CReportBoard::Part("U2", nBga, 100, {60000, 30000}, 0, false, {{{56000, 30000}}, {{64000, 30000}}});
    pU2->SetKind(kBgaKind);
    // U2's pins were made from positions alone, so their nets have to be set afterwards.
    Pin(pU2, 0)->SetNet(1);
    Pin(pU2, 1)->SetNet(0);
    pC1a->SetUntestReason(5, 0);
    Pin(pU1, 3)->SetUntestReason(5, 0);
    // Net 7 gets two different reasons, 3 here and 7 on R2, while both pads of net 6 share reason
    // 5.
    pC1b->SetUntestReason(3, 0);
    Pin(pR2, 0)->SetUntestReason(7, 2);
    ProbeOn(pTp, false, 1);
    ProbeOn(pVia, false, 0);
    ProbeOn(pJ1a, true, 0);
    CArray<int, int> ground;
    ground.Add(0);
    // The flag picks the list: FALSE stores the ground nets, TRUE the power nets.
    m_root->SetSideArray(FALSE, ground);
    CArray<int, int> power;
    power.Add(1);
    m_root->SetSideArray(TRUE, power);
    m_root->GetIctPara()->rcMapRegion = {0, 0, 120000, 40000};
    m_root->SetJobName("/jobs/job7");
    // A pad of no part, on the nameless net 3.
    Pad(false, {115000, 20000}, 3, 10, 2000);
    CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
    rules->m_aNetTPCounts.Add({2, 3});
    rules->m_aNetTPCounts.Add({1, 1});
    // 99 lies past the nine nets, whose indexes end at 8, so the report also meets a rule for a
    // net the board does not have.
    rules->m_aNetTPCounts.Add({99, 1});
    m_root->SetTestPtRules(rules.Get());
  }
  // Counts from 0. The cast gives null for a pin that is not an IPad, and the callers use the
  // result unchecked.
  static IPad* Pin(IPart* pPart, int n) { return dynamic_cast<IPad*>(pPart->GetPin(n, nullptr)); }

  IPad *pTp, *pVia, *pJ1a, *pC1a, *pC1b;
  IPart *pR1, *pU1, *pTP1, *pJ1, *pC1, *pR2, *pJ2, *pU2;
};

// Calls the thread command directly, so the file is complete when it is read back. Any path
// already set in the report is replaced.
std::string RunReport(trtest::CQuietReport& report, IFunctionModuleInfo* pHost, const char* pszName) {
  const fs::path path = fs::temp_directory_path() / "testability" / pszName;
  fs::create_directories(path.parent_path());
  report.m_sPath = path.c_str();
  report.OnThreadCommand(pHost);
  return tftest::ReadText(path);
}

// Every sub-section switched on.
trtest::CQuietReport& EverythingOn(trtest::CQuietReport& report) {
  // Sets just the switches named here and leaves the others as Fresh gave them, so it does not
  // undo an AllOff.
  report.m_bMinPad = report.m_bMinTPToSmdPin = report.m_bGndTpCount = report.m_bGndTpBGA = 1;
  report.m_bNetProbeNumRequest = report.m_bNetsWithOneFoot = 1;
  report.m_nMinTPToSmd = report.m_nMinTPToPin = 50000;
  // One net without a probe (6) and one with a probe on TP1 (2).
  report.m_aNeedCheckNets.Add(6);
  report.m_aNeedCheckNets.Add(2);
  report.m_nNailTypeSign = 3;
  return report;
}

TEST(TestabilityReportTest, EverySectionAsChecked) {
  CSampleJob job;
  auto report = trtest::CQuietReport::Fresh();
  const std::string html = RunReport(EverythingOn(*report.Get()), &job, "sections.htm");
  // EXPECT lets the loop go on after a mismatch, so one run shows every section that differs.
  for (int n = 1; n <= 4; ++n) {
    const std::string sAnchor = "catalog_" + std::to_string(n);
    const std::string sGolden = "section" + std::to_string(n) + ".htm";
    EXPECT_TRUE(vx::test::MatchesGolden(trtest::Section(html, sAnchor), trtest::Golden(sGolden.c_str()))) << sAnchor;
  }
  EXPECT_EQ(html.find("Testability Analysis Report <BR>\r\n</FONT></b></P>\r\n<P align=right><FONT size=3>\r\n"
                      "Vexa-ICT<BR>\r\nTime: 9:5:7<BR>\r\nDate: 2026/12/14<BR>"),
            html.find("Testability Analysis Report <BR>"))
      << "the title block";
  // Compared whole, so an extra, missing or reordered line fails, the blank one before End
  // included.
  const std::vector<std::string> pane = {"---Output Testability Report---",
                                         "Basic information",
                                         "Fixture information",
                                         "Net information",
                                         "Component information",
                                         "",
                                         "End"};
  EXPECT_EQ(job.m_output.m_lines, pane);
}

TEST(TestabilityReportTest, WithEverySwitchOffTheBasicInformationStays) {
  CSampleJob job;
  auto report = trtest::CQuietReport::Fresh();
  report->AllOff();
  report->m_sWorkNo = "W-1";
  report->m_sJobName = "";
  const std::string html = RunReport(*report.Get(), &job, "off.htm");
  // The paragraph closes right after the first link, which shows that the catalog has no second
  // entry.
  EXPECT_NE(html.find("<A href=#catalog_1>Basic information</A><BR>\r\n</P>"), std::string::npos);
  for (const char* psz : {"catalog_2", "catalog_3", "catalog_4"}) EXPECT_EQ(html.find(psz), std::string::npos) << psz;
  EXPECT_NE(html.find("W-1"), std::string::npos);
}

TEST(TestabilityReportTest, DuplicatePadsGoBeforeTheReportAndASecondRunFindsNone) {
  CSampleJob job;
  IPad* pCopy = job.Pad(false, {60000, 30000}, 1, 10);
  job.Pad(true, {80000, 20000}, 0, 10);
  auto report = trtest::CQuietReport::Fresh();
  report->AllOff();
  // Two boxes are scripted for the two added duplicates, and nothing more is queued before the
  // second run.
  Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
  RunReport(*report.Get(), &job, "dup.htm");
  EXPECT_TRUE(pCopy->IsDeleted());
  EXPECT_FALSE(job.pVia->IsDeleted()) << "the test point wins";
  RunReport(*report.Get(), &job, "dup.htm");
}

TEST(TestabilityReportTest, AnOverlappedPadNamesTheFirstPartInListOrderWhoseOutlineHoldsIt) {
  struct CASE {
    bool bMoveU2;  // U2 moved off the pad
    const char* pszNamed;
  };
  // Z9 is centred on C1's second pad but joins the list after U2. With both outlines over the pad,
  // U2 is named; once U2 is moved away, Z9 is. A new job for each case keeps the move out of the
  // other.
  for (const CASE& c : {CASE{false, "Overlapped[U2], Top"}, CASE{true, "Overlapped[Z9], Top"}}) {
    CSampleJob job;
    const int nBox = job.Decal("BOX9", {{-3000, -3000}, {3000, -3000}, {3000, 3000}, {-3000, 3000}});
    job.CReportBoard::Part("Z9", nBox, 100, {54000, 36000}, 0, false, {{{200000, 200000}}});
    if (c.bMoveU2) job.pU2->Offset({260000, 30000});
    auto report = trtest::CQuietReport::Fresh();
    report->AllOff();
    // AllOff cleared both the net section and its table of inaccessible nets, so both are switched
    // on again.
    report->m_bNetInfo = report->m_bInaccessNetInfo = 1;
    const std::string html = RunReport(*report.Get(), &job, "overlapped.htm");
    EXPECT_NE(html.find(c.pszNamed), std::string::npos) << c.pszNamed;
  }
}

TEST(TestabilityReportTest, TheEnglishSwitchHoldsForTheReportOnly) {
  CSampleJob job;
  auto report = trtest::CQuietReport::Fresh();
  EverythingOn(*report.Get());
  const LCID old = GetThreadLocale();
  // 2052 is the locale of simplified Chinese. The first run must follow it, since m_bEnglish is
  // not set until the second.
  SetThreadLocale(2052);
  std::string html = RunReport(*report.Get(), &job, "zh.htm");
  EXPECT_NE(html.find("可测性分析报告"), std::string::npos);
  EXPECT_NE(html.find("face=黑体"), std::string::npos);
  EXPECT_NE(html.find("*.SMD 元件管脚 - SMD 元件管脚，网络：2，百分比：40.0%"), std::string::npos);
  report->m_bEnglish = 1;
  html = RunReport(*report.Get(), &job, "en.htm");
  EXPECT_NE(html.find("Testability Analysis Report"), std::string::npos);
  EXPECT_EQ(GetThreadLocale(), 2052u) << "the thread goes back to its language";
  // The checks above are EXPECTs, so a failed one still reaches this line and later tests get
  // their locale back.
  SetThreadLocale(old);
}

TEST(TestabilityReportTest, AFileThatCannotBeWrittenIsSaidAndNothingIsDone) {
  CSampleJob job;
  IPad* pCopy = job.Pad(false, {60000, 30000}, 1, 10);
  auto report = trtest::CQuietReport::Fresh();
  // Set by hand, because RunReport would create the folder and replace the path.
  report->m_sPath = "/nonexistent-folder/x.htm";
  Prompts().ExpectMessage(IDOK);
  report->OnThreadCommand(&job);
  // The duplicate survives and the pane stays empty, so the file has to be opened before the board
  // is touched or progress is reported.
  EXPECT_FALSE(pCopy->IsDeleted());
  EXPECT_TRUE(job.m_output.m_lines.empty());
  EXPECT_NE(Prompts().GetShown().back().sText.Find("Fail to open file!"), -1);
}

// Returns the page as the browser's parser understood it, or an empty string if nothing could be
// read. The timeout ends a browser that hangs, and its own messages are dropped so that they don't
// mix with the page.
std::string DumpDom(const fs::path& page) {
  const std::string command =
      "timeout 60 chromium --headless --no-sandbox --disable-gpu --dump-dom 'file://" + page.string() + "' 2>/dev/null";
  std::string dom;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) dom.append(buffer, n);
    ::pclose(pipe);
  }
  return dom;
}

// Collects the distinct texts of the pattern's first group, so the pattern needs one; repeated
// links count once.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

TEST(TestabilityReportTest, ABrowserFindsEveryRowAndEveryAnchor) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is not installed";
  // Without the foot detail the six class links have no targets; every other link has one.
  {
    CSampleJob job;
    auto report = trtest::CQuietReport::Fresh();
    EverythingOn(*report.Get()).m_bFootDetail = 0;
    const std::string html = RunReport(*report.Get(), &job, "browser.htm");
    const std::string dom = DumpDom(fs::temp_directory_path() / "testability" / "browser.htm");
    ASSERT_FALSE(dom.empty());
    auto count = [](const std::string& text, const std::string& piece) {
      int n = 0;
      for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
      return n;
    };
    // The parser drops or adds rows where table markup is broken, so equal counts mean that the
    // rows survived as written.
    EXPECT_EQ(count(dom, "<tr>"), count(html, "<tr>"));
    EXPECT_EQ(count(dom, "<table"), count(html, "<Table"));
    // The browser writes tags in lower case and quotes attributes, while the report has forms like
    // <A href=#catalog_1>; these patterns fit the browser's text only.
    const std::set<std::string> anchors = Matches(dom, std::regex("<a name=\"([^\"]*)\""));
    int nMissing = 0;
    for (const std::string& sLink : Matches(dom, std::regex("<a href=\"#([^\"]*)\""))) {
      if (anchors.count(sLink)) continue;
      ++nMissing;
      EXPECT_TRUE(sLink.find("Pin Parts") != std::string::npos || sLink.find("Parts with") == 0) << sLink;
    }
    EXPECT_EQ(nMissing, 6);
  }
}

}  // namespace
