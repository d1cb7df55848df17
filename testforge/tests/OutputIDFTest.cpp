// The IDF pair of a small board compared byte for byte with files written by hand from the
// format, the paths the pair is named from, a failed write that must leave both old files, the
// dialog's refusals and the bad values a board can hold.
#include <DialogScript.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <testforge/OutputIDF.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "ReportBoard.h"
#include "ViewHost.h"
#include "res/ReportResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
namespace fs = std::filesystem;

namespace {

// Has to be the key the command itself stores under; otherwise Fresh() would clear nothing and
// options from an earlier run would reach the golden files.
constexpr char kRegPath[] = "Software\\Vexa-ICT\\Testforge\\OutputIDF";

// The command with a fixed time stamp and the defaults, whatever earlier runs stored.
class CStampedIDF : public CFunction_OutputIDF {
public:
  // Deletes first and constructs afterwards, because the constructor reads the stored options.
  static CStampedIDF* Fresh() {
    RegDeleteKey(HKEY_CURRENT_USER, kRegPath);
    return new CStampedIDF();
  }
  // A fixed time keeps the pair identical from run to run. The month counts from 0, so 2 is March.
  std::tm GetStamp() const override {
    std::tm t = {};
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 8;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
  }
};

using CModule = CQvRef<CStampedIDF>;

// The golden board: packages given clockwise, one with a void that its section leaves out, a
// part name with a blank, a drilled pin too small to write, parts without height or outline, and
// probes on both sides.
struct CIdfBoard : rptest::CReportBoard {
  // Lengths are in 1/100 mil. The golden pair, the expected pane lines and the solids of the
  // idf2vrml test all come from these numbers, so a change here has to be carried into all three.
  CIdfBoard() {
    const int nSoic = Decal("SOIC 8", {{-1000, -500}, {-1000, 500}, {1000, 500}, {1000, -500}},
                            {{{-200, -200}, {200, -200}, {200, 200}, {-200, 200}}});
    // This outline repeats its first point at the end, while the SOIC outline above leaves the
    // closing edge open.
    const int nConn = Decal("CONN", {{0, 0}, {2000, 0}, {0, 2000}, {0, 0}});
    // The pads span the board: the idf2vrml test expects a plate from -30 to 1030 mil in x, which
    // is 30 mil beyond the pad centres at 0 and 1000.
    bktest::CDrawBoard::AddPad(m_pTop, {0, 0});
    bktest::CDrawBoard::AddPad(m_pTop, {100000, 80000});
    // Shares its package with U2 but is lower, 1000 against 1500. Both are expected 15 mil high,
    // so the tallest part sets the height of the package.
    Part("U1", nSoic, 1000, {10000, 20000}, -90, false, {{{10000, 20000}}});
    // The second pin's drill of 999, just under 10 mil, is reported in the pane as "J 1.2 [9.99]".
    // The angle of 450 is a full turn and 90 degrees.
    Part("J 1", nConn, 20000, {51000, 60000}, 450, true, {{{50000, 60000}, 4000}, {{52000, 60000}, 999}});
    Part("U2", nSoic, 1500, {30000, 20000}, 0, false, {{{30000, 20000}}});
    Part("R9", nSoic, 999, {40000, 20000}, 0, false, {{{40000, 20000}}});
    // Has neither package nor height, yet the expected pane has no line for it, unlike X1, which
    // lacks only the package.
    Part("TP1", -1, 0, {45000, 20000}, 0, false, {{{45000, 20000}}})->SetPartClass(18);
    Part("X1", -1, 5000, {47000, 20000}, 0, false, {{{47000, 20000}}});
    // A deleted part is skipped without a report, although its package and height are valid.
    Part("C5", nSoic, 5000, {49000, 20000}, 0, false, {{{49000, 20000}}})->SetDeleted(TRUE);
    ProbeType(PROBE_KIND_SMD, 0, "N 100", 2000);
    ProbeType(PROBE_KIND_SMD, 1, "", 1500);
    // At 999 this type is too small, so its probe on the bottom gives no solid in the scene. The
    // support type SUP, with 0 as its last argument, gives none either.
    ProbeType(PROBE_KIND_SMD, 2, "TINY", 999);
    ProbeType(PROBE_KIND_GUIDE, 0, "G1", 4000);
    ProbeType(PROBE_KIND_ASSIST, 0, "PB", 3000, 3);
    ProbeType(PROBE_KIND_ASSIST, 1, "SUP", 3000, 0);
    Probe(false, PROBE_KIND_SMD, 0, {1000, 2000});
    Probe(false, PROBE_KIND_SMD, 1, {3000, 2000});
    Probe(false, PROBE_KIND_GUIDE, 0, {500, 500});
    Probe(false, PROBE_KIND_ASSIST, 1, {600, 600});
    Probe(true, PROBE_KIND_SMD, 2, {9000, 9000});
    Probe(true, PROBE_KIND_ASSIST, 0, {7000, 8000});
  }
};

/// The extent of one solid of a VRML scene, in mil.
struct BOX {
  double x0, x1, y0, y1, z0, z1;
};

/// The extents of the solids of a VRML scene written in millimetres: the points of each shape.
std::vector<BOX> Solids(const std::string& scene) {
  std::vector<BOX> solids;
  // The search resumes one character after the last match, so every point list in the scene is
  // visited once.
  for (size_t n = scene.find("point ["); n != std::string::npos; n = scene.find("point [", n + 1)) {
    const size_t nEnd = scene.find(']', n);
    // 7 is the length of "point [", so the text starts at the first number and ends before the
    // bracket.
    std::string list = scene.substr(n + 7, nEnd - n - 7);
    // Stream input stops at a comma, so without this only the first few numbers of a list would be
    // read.
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream in(list);
    std::vector<double> values;
    // 0.0254 mm is one mil, so 2 mm becomes 78.74.
    for (double f = 0; in >> f;) values.push_back(f / 0.0254);
    // The box below needs one full point to start from; an empty list gives no solid.
    if (values.size() < 3) continue;
    // Starting from the first point and not from zero keeps a solid far from the origin from being
    // stretched back to it.
    BOX box = {values[0], values[0], values[1], values[1], values[2], values[2]};
    // Steps by whole points; an incomplete one at the end is ignored.
    for (size_t i = 0; i + 2 < values.size(); i += 3) {
      box.x0 = std::min(box.x0, values[i]);
      box.x1 = std::max(box.x1, values[i]);
      box.y0 = std::min(box.y0, values[i + 1]);
      box.y1 = std::max(box.y1, values[i + 1]);
      box.z0 = std::min(box.z0, values[i + 2]);
      box.z1 = std::max(box.z1, values[i + 2]);
    }
    solids.push_back(box);
  }
  return solids;
}

// 100 mil for guides, 200 mil for the pressing probes and 62.99 mil for the board. Both tests on
// the golden pair must use these lengths, and the idf2vrml test repeats them as expected heights.
// The test probe length keeps its default, 2 mm.
void SetLengths(CFunction_OutputIDF& module) {
  module.m_nGuideHeight = 10000;
  module.m_nPressHeight = 20000;
  module.m_nBoardThickness = 6299;
}

}  // namespace

TEST(OutputIDFTest, WritesThePairAsLaidOutAndReportsWhatItLeavesOut) {
  const fs::path dir = tftest::FreshFolder("idf-golden");
  CIdfBoard board;
  CModule module(CStampedIDF::Fresh());
  SetLengths(*module.Get());
  ASSERT_TRUE(module->OutputIdf((dir / "board.emn").c_str(), &board));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "board.emn"), rptest::Golden("board.emn")));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "board.emp"), rptest::Golden("board.emp")));
  // The whole list is compared, so the order counts too: heights, outlines, then drills. The drill
  // line names part and pin, "J 1.2" being pin 2 of "J 1", and gives the size in mil.
  const std::vector<std::string> pane = {
      "---OutputIDF2.0---", "No height: R9 [9.99]", "No outline: X1", "Drl hole no size: J 1.2 [9.99]", "", "End"};
  EXPECT_EQ(board.m_output.m_lines, pane);
}

TEST(OutputIDFTest, NamesThePairFromTheLastPathComponentOnly) {
  const fs::path dir = tftest::FreshFolder("idf-paths");
  fs::create_directories(dir / "a.b");
  CIdfBoard board;
  CModule module(CStampedIDF::Fresh());
  struct Case {
    fs::path given;
    fs::path base;
  };
  // Only the last extension of the last component is dropped: board.old.emn keeps ".old", fix has
  // nothing to drop, and the dot in the folder a.b must not count.
  for (const Case& c : {Case{dir / "board.old.emn", dir / "board.old"}, Case{dir / "fix", dir / "fix"},
                        Case{dir / "a.b" / "out", dir / "a.b" / "out"}}) {
    ASSERT_TRUE(module->OutputIdf(c.given.c_str(), &board));
    // The extension is appended as text, because replace_extension would cut ".old" from
    // board.old.
    EXPECT_TRUE(fs::exists(c.base.string() + ".emn")) << c.given;
    EXPECT_TRUE(fs::exists(c.base.string() + ".emp")) << c.given;
  }
  // This is the file that would appear if the path were cut at the dot of the folder name.
  EXPECT_FALSE(fs::exists(dir / "a.emn"));
}

TEST(OutputIDFTest, AFailedLibraryFileLeavesBothOldFiles) {
  const fs::path dir = tftest::FreshFolder("idf-fail");
  CIdfBoard board;
  CModule module(CStampedIDF::Fresh());
  std::ofstream(dir / "old.emn") << "old board";
  // A folder in place of the library file makes that half of the pair fail, while the board file
  // alone could be written.
  fs::create_directories(dir / "old.emp");
  // A line from before, to show that a failed run neither clears the pane nor adds to it.
  board.m_output.m_lines = {"before"};
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(module->OutputIdf((dir / "old.emn").c_str(), &board));
  EXPECT_EQ(tftest::ReadText(dir / "old.emn"), "old board");
  EXPECT_TRUE(fs::is_directory(dir / "old.emp"));
  EXPECT_NE(Prompts().GetShown().back().sText.Find("Fail to open file!"), -1);
  EXPECT_NE(Prompts().GetShown().back().sText.Find("old.emp"), -1);
  EXPECT_EQ(board.m_output.m_lines, std::vector<std::string>{"before"});

  // Second round without an old board file: now there is nothing to keep, and the new board file
  // must not stay behind without its library.
  fs::remove(dir / "old.emn");
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(module->OutputIdf((dir / "old.emn").c_str(), &board));
  EXPECT_FALSE(fs::exists(dir / "old.emn")) << "no half pair is left";
}

TEST(OutputIDFTest, ValuesAtTheEndsOfTheRangeStayNumbers) {
  const fs::path dir = tftest::FreshFolder("idf-ends");
  rptest::CReportBoard board;
  const int nEmpty = board.Decal("EMPTY", {});
  // The width of this outline, INT_MAX - INT_MIN, does not fit in an int, so size and centre have
  // to be computed in a wider type.
  const int nFar = board.Decal("FAR", {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}});
  board.Part("E1", nEmpty, 5000, {0, 0}, 0, false, {{{0, 0}}});
  board.Part("F1", nFar, INT_MAX, {INT_MAX, INT_MIN}, INT_MIN, false, {{{1000, 1000}, INT_MAX}});
  board.Part("F2", nFar, 5000, {0, 0}, INT_MAX, true, {{{2000, 1000}}});
  board.ProbeType(PROBE_KIND_SMD, 0, "Z", 0);
  board.Probe(false, PROBE_KIND_SMD, 0, {0, 0});
  CModule module(CStampedIDF::Fresh());
  ASSERT_TRUE(module->OutputIdf((dir / "ends").c_str(), &board));
  const std::string emn = tftest::ReadText(dir / "ends.emn");
  // INT_MAX and INT_MIN in 1/100 mil, written in full: an overflow on the way would change the
  // digits or the sign.
  EXPECT_NE(emn.find("21474836.47"), std::string::npos);
  EXPECT_NE(emn.find("-21474836.48"), std::string::npos);
  // 5965232 full turns are 2147483520, which leaves 128 of 2^31 and 127 of 2^31 - 1. The remainder
  // keeps the sign, hence -128.
  EXPECT_NE(emn.find("0  -128.00     TOP"), std::string::npos) << "-2^31 remainder 360";
  EXPECT_NE(emn.find("0  127.00  BOTTOM"), std::string::npos) << "2^31-1 remainder 360";
  EXPECT_EQ(emn.find("PROBE_1"), std::string::npos) << "a probe type of size 0 is left out";
  EXPECT_EQ(emn.find("nan"), std::string::npos);
  EXPECT_NE(std::find(board.m_output.m_lines.begin(), board.m_output.m_lines.end(), "No outline: E1"),
            board.m_output.m_lines.end());
}

// The script goes through the refusals one at a time: each OK must leave the dialog open until the
// one wrong value is put right. Only the last OK ends it and writes the pair.
TEST(OutputIDFTest, DialogRefusesShortProbesAndTakesLengthsInTheDisplayUnit) {
  rptest::CReportBoard board;
  board.m_unit.SetUnit(UNIT_MM);
  const fs::path dir = tftest::FreshFolder("idf-dialog");
  CModule module(CStampedIDF::Fresh());
  Prompts().ExpectDialog(IDD_OUTPUT_IDF, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_IDF_TEST_LENGTH), "2.000");
                           EXPECT_STREQ(d.Text(IDC_IDF_THICKNESS), "0.000");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "no path";
                           d.Type(IDC_REPORT_PATH, (dir / "job").c_str());
                           d.Check(IDC_IDF_PROBES, BST_UNCHECKED);
                           EXPECT_FALSE(d.Item(IDC_IDF_GUIDE_LENGTH)->IsWindowEnabled());
                           // 0.25 mm is 9.84 mil, just under the limit. The field is disabled at
                           // this point, but its value is checked all the same.
                           d.Type(IDC_IDF_GUIDE_LENGTH, "0.25");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "a probe length below 10 mil, probes off";
                           // Exactly 10 mil, stored as 1000, which is accepted.
                           d.Type(IDC_IDF_GUIDE_LENGTH, "0.254");
                           d.Type(IDC_IDF_THICKNESS, "-0.1");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "a negative thickness";
                           // 1.6 / 0.0254 is 62.992 mil, stored as 6299.
                           d.Type(IDC_IDF_THICKNESS, "1.6");
                           d.Press(IDOK);
                         }));
  module->OnCommand(&board);
  EXPECT_FALSE(module->m_bOutputProbe);
  EXPECT_EQ(module->m_nGuideHeight, 1000);
  EXPECT_EQ(module->m_nBoardThickness, 6299);
  EXPECT_TRUE(fs::exists(dir / "job.emn"));
  // Kept when confirmed, however the program ends later.
  const CQvRef<CFunction_OutputIDF> confirmed(new CFunction_OutputIDF());
  EXPECT_FALSE(confirmed->m_bOutputProbe);
  EXPECT_EQ(confirmed->m_nBoardThickness, 6299);
  EXPECT_TRUE(fs::exists(dir / "job.emp"));
}

TEST(OutputIDFTest, BrowseOffersThePairFilterAndCancelWritesNothing) {
  rptest::CReportBoard board;
  const fs::path dir = tftest::FreshFolder("idf-browse");
  CModule module(CStampedIDF::Fresh());
  // The file dialog is queued second but answered while the first dialog is still open, when its
  // script presses Browse.
  Prompts()
      .ExpectDialog(IDD_OUTPUT_IDF, DriveDialog([&](CDialogDriver& d) {
                      d.Press(IDC_REPORT_BROWSE);
                      EXPECT_STREQ(d.Text(IDC_REPORT_PATH), (dir / "b.emn").c_str());
                      d.Press(IDCANCEL);
                    }))
      .ExpectFileDialog([&](const vx::FilePrompt& prompt) {
        EXPECT_FALSE(prompt.bOpen);
        EXPECT_STREQ(prompt.sFilter, "IDF2.0 Files(*.emn,*.emp)|*.emn;*.emp|All files (*.*)|*.*||");
        EXPECT_TRUE(prompt.sDefaultExt.IsEmpty());
        vx::FileAnswer answer;
        answer.bOk = TRUE;
        answer.paths.push_back((dir / "b.emn").c_str());
        return answer;
      });
  module->OnCommand(&board);
  // Neither the browse nor the cancel may create a file, not even an empty one under the chosen
  // name.
  EXPECT_TRUE(tftest::FilesIn(dir).empty());
}

// idf2vrml (KiCad's IDF reader) turns the golden pair into a VRML scene: the board and one solid
// per placed component and probe, each over its place, with its height on its side of the board.
TEST(OutputIDFTest, TheGoldenPairIsReadByIdf2vrml) {
  // The shell reports a nonzero status when the program is not on the path; the test is then
  // skipped and does not fail.
  if (std::system("command -v idf2vrml >/dev/null 2>&1") != 0) GTEST_SKIP() << "idf2vrml (KiCad) is not installed";
  const fs::path dir = tftest::FreshFolder("idf-peer");
  CIdfBoard board;
  CModule module(CStampedIDF::Fresh());
  SetLengths(*module.Get());
  ASSERT_TRUE(module->OutputIdf((dir / "board.emn").c_str(), &board));
  // Changing into the folder first puts the scene and the log beside the pair. The quotes keep a
  // path with blanks in one piece.
  const std::string command = "cd '" + dir.string() + "' && idf2vrml -f board.emn -k > peer.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << tftest::ReadText(dir / "peer.log");
  const std::string log = tftest::ReadText(dir / "peer.log");
  // Checked besides the exit status, so a failure that is only written to the log is noticed too.
  EXPECT_EQ(log.find("Failed"), std::string::npos) << log;
  std::vector<BOX> solids = Solids(tftest::ReadText(dir / "board.wrl"));
  ASSERT_FALSE(solids.empty()) << log;
  // The board is the widest solid, 62.99 mil thick about z = 0.
  const auto widest = std::max_element(solids.begin(), solids.end(),
                                       [](const BOX& a, const BOX& b) { return a.x1 - a.x0 < b.x1 - b.x0; });
  // Copied before the erase, which invalidates the iterator.
  const BOX plate = *widest;
  solids.erase(widest);
  EXPECT_NEAR(plate.x0, -30, 0.1);
  EXPECT_NEAR(plate.x1, 1030, 0.1);
  EXPECT_NEAR(plate.z1 - plate.z0, 62.99, 0.1);
  // Each placement: its extent in mil (the connector's only by size, as the peer turns and
  // mirrors a bottom part by its own rule), its side and its height.
  struct AREA {
    double x0, x1, y0, y1;
  };
  struct PLACED {
    const char* pszName;
    AREA box;
    bool bBottom;
    double fHeight;
  };
  // Worked from the board above: U1 is 20 by 10 mil around (100, 200), and its turn of -90 swaps
  // the sides, giving 95 to 105 by 190 to 210. PROBE_1 is 20 mil wide around (10, 20), giving 0 to
  // 20 by 10 to 30.
  const PLACED placed[] = {
      {"U1", {95, 105, 190, 210}, false, 15},
      {"U2", {290, 310, 195, 205}, false, 15},
      {"J_1", {510, 530, 600, 620}, true, 200},
      {"PROBE_1", {0, 20, 10, 30}, false, 78.74},
      {"PROBE_2", {22.5, 37.5, 12.5, 27.5}, false, 78.74},
      {"PROBE_3", {-15, 25, -15, 25}, false, 100},
      {"PROBE_4", {55, 85, 65, 95}, true, 200},
  };
  // Nothing beyond the list may appear: R9, X1, TP1, C5 and the two left-out probes must have no
  // solid.
  EXPECT_EQ(solids.size(), std::size(placed));
  for (const PLACED& p : placed) {
    // For J_1 the box in the table is not used. Its solid has to be 20 by 20 mil and overlap 500
    // to 520 by 590 to 610, which holds whichever way the outline is turned or mirrored about
    // (510, 600).
    const bool bBySize = std::string(p.pszName) == "J_1";
    const auto found = std::find_if(solids.begin(), solids.end(), [&](const BOX& b) {
      const bool bAt = bBySize ? std::fabs((b.x1 - b.x0) - 20) < 0.1 && std::fabs((b.y1 - b.y0) - 20) < 0.1 &&
                                     b.x0 < 520 && b.x1 > 500 && b.y0 < 610 && b.y1 > 590
                               : std::fabs(b.x0 - p.box.x0) < 0.1 && std::fabs(b.x1 - p.box.x1) < 0.1 &&
                                     std::fabs(b.y0 - p.box.y0) < 0.1 && std::fabs(b.y1 - p.box.y1) < 0.1;
      // A bottom part hangs from the lower face, so its top touches plate.z0; a top part stands on
      // plate.z1.
      const bool bSide = p.bBottom ? std::fabs(b.z1 - plate.z0) < 0.1 : std::fabs(b.z0 - plate.z1) < 0.1;
      return bAt && bSide && std::fabs((b.z1 - b.z0) - p.fHeight) < 0.1;
    });
    EXPECT_NE(found, solids.end()) << p.pszName;
  }
  // One more for the plate, which was taken out of the list above.
  RecordProperty("solids", static_cast<int>(solids.size()) + 1);
}
