// The nails list beyond the golden job: an empty fixture, the switches of the basic options, nail
// numbers of a unit start that leave int, user coordinates, and parts past the foot-pad
// marker's index limit, whose pins the lists still name.
#include <boardkeep/ISelectTestPtRules.h>
#include <common/BoardUnits.h>
#include <testforge/OutputBasicAsc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "BasicListBoard.h"
#include "RangeEnds.h"

namespace fs = std::filesystem;

namespace {

// A board, its options and a prepared writer in the order the lists need: the clock is set first,
// PrepareOutput runs next, and only then is the net info made that the lists take. The job is held
// by reference, so the board must outlive the run. Members are built in the order they are
// declared, so options has to stay above writer, which is handed its address.
struct ListRun {
  ListRun(tftest::CBasicListBoard& board, BasicOptions o, const char* pszFolder)
      : job(board), options(o), writer(FALSE, &options), dir(tftest::FreshFolder(pszFolder)) {
    // The heading of the list carries a date and time, so the comparison of a whole text below
    // would fail without a fixed clock.
    writer.m_clock = tftest::FixedClock;
    // EXPECT_TRUE, since the ASSERT macros return from the function and a constructor does not
    // allow that.
    EXPECT_TRUE(writer.PrepareOutput(&job));
    netInfo.Reset(writer.CreateNetInfo(&job));
  }
  // Writes the list and reads the whole file back. Every call writes the same file name again, so
  // calling it twice in a test is harmless.
  std::string Nails() {
    EXPECT_TRUE(writer.WriteNailsList((dir / "Nails.asc").c_str(), &job, FALSE, netInfo.Get()));
    return tftest::ReadText(dir / "Nails.asc");
  }
  std::string Status() {
    EXPECT_TRUE(writer.WriteTestabilityReport((dir / "Status.asc").c_str(), &job, netInfo.Get()));
    return tftest::ReadText(dir / "Status.asc");
  }

  tftest::CBasicListBoard& job;
  BasicOptions options;
  COutputBasicAsc writer;
  CQvRef<IIctNetInfo> netInfo;
  fs::path dir;
};

// A plain search of the whole text. Callers that need a match at the start of a row put "\r\n" in
// front of the part they look for.
bool HasNail(const std::string& sText, const std::string& sPart) {
  return sText.find(sPart) != std::string::npos;
}

// The cases pin the rule down: the prefix NC_ in either case, then at least one digit and nothing
// but digits to the end. Leading zeros pass (Nc_007), while a sign, a trailing letter, a missing
// number or a character before the prefix fails.
TEST(NcNets, NamesOfNcAndAnInteger) {
  const struct {
    const char* pszName;
    BOOL bNc;
  } cases[] = {{"NC_12", TRUE},  {"nc_12", TRUE},  {"Nc_007", TRUE}, {"NC_A", FALSE}, {"NC_", FALSE},
               {"NC_1A", FALSE}, {"NC_-1", FALSE}, {"XNC_1", FALSE}, {"NC12", FALSE}};
  for (const auto& c : cases) EXPECT_EQ(IsNcNetName(c.pszName), c.bNc) << c.pszName;
}

TEST(NailsList, AnEmptyFixtureGivesTheHeadersAlone) {
  tftest::CBasicListBoard board;
  board.m_wnd.m_sTitle = "EMPTY";
  ListRun run(board, BasicOptions(), "basic-nails-empty");
  // The text is compared whole, so the counts of zero, the column spacing, the CRLF line ends and
  // the closing blank line all count.
  EXPECT_EQ(run.Nails(),
            " EMPTY        Vexa-ICT,\r\n\r\n"
            " Test Fixture Nails     0/0  Selected Drills           14-December-2026 09:05\r\n"
            "                        0 Nails,  0 Nets               INCH units\r\n\r\n"
            "Nail         X         Y   Type Grid T/B  Net   Net Name   Virtual Pin/Via\r\n\r\n");
}

// Each case changes one thing in the golden options and names the pieces of text that must then
// appear and those that must be gone. The setters are lambdas without captures, which is what lets
// them convert to the plain function pointer.
TEST(NailsList, TheOptionSwitches) {
  const struct {
    const char* pszCase;
    void (*pfnSet)(BasicOptions&);
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      {"backup test points left out",
       [](BasicOptions& o) { o.bIncludeBackupTP = FALSE; },
       {"     6/6  ", "  6 Nails,  4 Nets"},
       {"$32000"}},
      {"NC nets kept",
       [](BasicOptions& o) { o.bIgnoreNcNets = FALSE; },
       {"#2    NC_12 ", "#3    NC_A ", "  6 Nails,  5 Nets"},
       {"(NC)"}},
      {"every part by pin name",
       [](BasicOptions& o) {
         o.bAllPart = TRUE;
         o.sPart.Empty();
       },
       {"PIN J1.A", "PIN R1.1"},
       {}},
      {"no foot names", [](BasicOptions& o) { o.bFootName = FALSE; }, {"PIN J1.1"}, {"PIN J1.A"}},
  };
  for (const auto& c : cases) {
    // Job, options and run are made anew for each case, so a switch set by one case cannot carry
    // over to the next.
    tftest::CGoldenJob job;
    BasicOptions o = tftest::GoldenOptions();
    c.pfnSet(o);
    ListRun run(job, o, "basic-nails-switches");
    const std::string sText = run.Nails();
    for (const std::string& s : c.present) EXPECT_TRUE(HasNail(sText, s)) << c.pszCase << ": " << s << "\n" << sText;
    for (const std::string& s : c.absent) EXPECT_FALSE(HasNail(sText, s)) << c.pszCase << ": " << s;
  }
}

// A nail's number in a unit is the unit's start plus the nail's own number less one. With a start
// of INT_MAX nail 1 still fits as 2147483647, while nail 2 would need 2147483648 and is written as
// $-1. Its row stays in the list with its position: 500000 + 10000 units are 5.1000 inches.
TEST(NailsList, AUnitNumberThatLeavesIntIsMinusOne) {
  tftest::CBasicListBoard board;
  board.SetNets({"A"});
  board.PadNail(board.Pad(false, {0, 0}, 0), 1, false);
  board.PadNail(board.Pad(false, {10000, 0}, 0), 2, false);
  board.Unit({500000, 0}, false, INT_MAX);
  BasicOptions o;
  o.bMultiUnit = TRUE;
  ListRun run(board, o, "basic-nails-range");
  const std::string sText = run.Nails();
  EXPECT_TRUE(HasNail(sText, "\r\n$2147483647    5.0000 ")) << sText;
  EXPECT_TRUE(HasNail(sText, "\r\n$-1       5.1000 ")) << sText;
}

// The nails of a small job (a test point, a via and a bottom nail on two nets) a pad inside each
// side and corner of the coordinate range are the centred job's nails moved, to the written
// decimals: the same rows, numbers, nets and pins.
TEST(NailsList, AJobAtEachEndOfTheRangeGivesTheCentredNailsMoved) {
  // Builds the same job around the origin o and returns its list as rows of fields. Splitting at
  // white space drops the column padding, which shifts with the width of the numbers, and the
  // carriage return that getline leaves at the end. A blank line becomes an empty row. In a nail
  // row field 0 is the number, field 1 is x and field 2 is y.
  const auto nails = [](POINT o) {
    tftest::CBasicListBoard board;
    board.m_wnd.m_sTitle = "EDGE";
    board.SetNets({"A", "B"});
    board.PadNail(tftest::CBasicListBoard::TestPoint(board.Pad(false, {o.x, o.y}, 0)), 1, false);
    board.PadNail(board.Pad(false, {o.x + 10000, o.y}, 1), 2, false);
    board.PadNail(board.Pad(true, {o.x, o.y + 10000}, 1), 3, true);
    ListRun run(board, BasicOptions(), "basic-nails-ends");
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(run.Nails());
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      rows.emplace_back(std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>());
    }
    return rows;
  };
  const auto centred = nails({0, 0});
  // Without this count the loop below could pass on two lists that hold headings alone.
  ASSERT_EQ(std::count_if(centred.begin(), centred.end(), [](const auto& r) { return !r.empty() && r[0][0] == '$'; }),
            3);
  // The nails reach 10000 units from the origin in x and y, so the 11000 asked for here has 1000
  // to spare.
  for (const POINT& o : tftest::RangeEndOrigins(11000)) {
    SCOPED_TRACE(tftest::OriginText(o));
    const auto moved = nails(o);
    // A fatal check, because the loop uses the same index for both lists.
    ASSERT_EQ(moved.size(), centred.size());
    for (size_t i = 0; i < moved.size(); ++i) {
      // Headings and blank rows must agree word for word, which they can because title and clock
      // are the same in both runs.
      if (moved[i].empty() || moved[i][0][0] != '$') {
        EXPECT_EQ(moved[i], centred[i]);
        continue;
      }
      ASSERT_EQ(moved[i].size(), centred[i].size());
      for (size_t k = 0; k < moved[i].size(); ++k) {
        if (k == 1 || k == 2) {
          const double fOffset = (k == 1 ? o.x : o.y) / UNITS_PER_INCH;
          // Both positions are rounded to four decimals, each at most 0.00005 off, so their
          // difference may be off by 0.0001. The last bit of the tolerance covers the
          // floating-point error of the subtraction.
          EXPECT_NEAR(std::stod(moved[i][k]) - fOffset, std::stod(centred[i][k]), 1.01e-4) << moved[i][k];
        } else {
          EXPECT_EQ(moved[i][k], centred[i][k]);
        }
      }
    }
  }
}

// The user origin is taken off before the position is written. The row expected for nail 1 fits a
// nail at 10000, 10000: x gives 0 and y gives -10000 units, or -0.1000 inch.
TEST(NailsList, PositionsAreInUserCoordinates) {
  tftest::CGoldenJob job;
  job.m_units.m_bUser = TRUE;
  job.m_units.m_ptOrigin = {10000, 20000};
  ListRun run(job, BasicOptions(), "basic-nails-user");
  EXPECT_TRUE(HasNail(run.Nails(), "\r\n$1        0.0000   -0.1000 ")) << run.Nails();
}

// 32,768 parts without pins put the parts after them past the marker's limit.
class CLargePanel : public tftest::CBasicListBoard {
public:
  CLargePanel() {
    SetNets({"A", "B", "C"});
    // The empty parts have to come first. They take the indexes 0 to 32767, so R9 and J9, created
    // after them, get 32768 and 32769.
    for (int i = 0; i < ISignFootPadLimit(); ++i) m_root->GetPartManager()->CreatePart(nullptr)->SetName("EMPTY");
    pR9a = Pad(false, {10000, 0}, 0);
    Part("R9", 3, false, {pR9a, Pad(false, {20000, 0}, 1)}, {15000, 0});
    pJ9 = Pad(false, {40000, 0}, 2, 3000);
    // This bottom pad shares place, hole and net with J9's first pin but is not in the pin list of
    // J9. Nail 2 sits on it, so the list can name J9.1 only by way of the common hole.
    pJ9Far = Pad(true, {40000, 0}, 2, 3000);
    IPad* pJ9Other = Pad(false, {50000, 0}, 0, 3000);
    Part("J9", 9, false, {pJ9, pJ9Other}, {45000, 0});
    PadNail(pR9a, 1, false);
    PadNail(pJ9Far, 2, true);
  }
  static int ISignFootPadLimit() { return 0x8000; }

  IPad *pR9a, *pJ9, *pJ9Far;
};

// Net numbers in the list start at one, so net index 0 (A) is #1 and index 2 (C) is #3. The second
// row comes from the nail on the bottom pad at J9's hole.
TEST(LargePanel, PinsPastTheMarkersLimitAreStillNamed) {
  CLargePanel board;
  ListRun run(board, BasicOptions(), "basic-large-nails");
  const std::string sText = run.Nails();
  EXPECT_TRUE(HasNail(sText, "#1    A                  PIN R9.1")) << sText;
  EXPECT_TRUE(HasNail(sText, "#3    C                  PIN J9.1")) << sText;
}

TEST(LargePanel, TheReportNamesTheirPinsAndLeavesTheirOwnHolePadsOut) {
  CLargePanel board;
  // Both pads at the hole get the same reason, and the row of J9.1 then starts with MASK. R9.1 is
  // given no reason and its row starts with OK.
  board.pJ9Far->SetUntestReason(2, 0);
  board.pJ9->SetUntestReason(2, 0);
  CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  board.m_root->SetTestPtRules(rules.Get());
  ListRun run(board, BasicOptions(), "basic-large-status");
  const std::string sText = run.Status();
  EXPECT_TRUE(HasNail(sText, "OK          - cannot probe on Top smd pin R9.1 at X0.100, Y0.000")) << sText;
  // The pad at the hole of J9's first pin stands in for its own pad on top.
  EXPECT_TRUE(HasNail(sText, "MASK        - cannot probe drilled pin J9.1 at X0.400, Y0.000 on Bottom")) << sText;
  // The far pad must be reported as the drilled pin alone and not a second time as a via.
  EXPECT_FALSE(HasNail(sText, "VIA")) << sText;
}

}  // namespace

namespace {

// Without an outline the writer returns FALSE and must not leave an empty file behind either.
TEST(BoardLists, ABoardWithoutOutlineWritesNoFormatFile) {
  tftest::CBasicListBoard board;
  BasicOptions options;
  COutputBasicAsc writer(FALSE, &options);
  ASSERT_TRUE(writer.PrepareOutput(&board));
  const fs::path dir = tftest::FreshFolder("basic-no-outline");
  EXPECT_FALSE(writer.WriteOutlineList((dir / "Format.asc").c_str(), &board));
  EXPECT_FALSE(fs::exists(dir / "Format.asc"));
}

// U1's second pin has no net and gets no row, yet the third pin keeps the number 3 in both
// columns, so skipped pins are still counted. Net B has only a pad that belongs to no part. Its
// heading stays in the nets list with no pin below it.
TEST(BoardLists, PinRowsCountSkippedPinsAndNetsWithoutPinsKeepTheirLine) {
  tftest::CBasicListBoard board;
  board.SetNets({"A", "B"});
  board.Part("U1", 0, false,
             {board.Pad(false, {0, 0}, 0), board.Pad(false, {10000, 0}, -1), board.Pad(false, {20000, 0}, 0)},
             {10000, 0});
  board.Pad(false, {50000, 0}, 1);
  ListRun run(board, BasicOptions(), "basic-board-lists");
  ASSERT_TRUE(run.writer.WritePinsList((run.dir / "Pins.asc").c_str(), &board));
  ASSERT_TRUE(run.writer.WriteNetsList((run.dir / "Nets.asc").c_str(), &board, run.netInfo.Get()));
  const std::string sPins = tftest::ReadText(run.dir / "Pins.asc");
  EXPECT_TRUE(HasNail(sPins,
                      "\r\n   1    1    0.0000    0.0000     1    A                 \r\n"
                      "   3    3    0.2000    0.0000     1    A                 \r\n\r\n"))
      << sPins;
  EXPECT_TRUE(
      HasNail(tftest::ReadText(run.dir / "Nets.asc"), "#1    (S)  A\r\n U1.1\r\n U1.3\r\n\r\n#2    (S)  B\r\n\r\n"));
}

}  // namespace
