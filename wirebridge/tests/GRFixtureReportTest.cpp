// Tests of the GenRad fixture report reader and of the NAR listing: the records and messages of
// each section kind, the number helpers, the indexes against the plain scans, and the NAR
// entries with their marks, continuations and page furniture.
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <wirebridge/GRFixtureReport.h>
#include <wirebridge/NailList.h>
#include <wirebridge/NarMap.h>

#include <string>
#include <vector>

#include "ConverterHost.h"
#include "text/TextLines.h"

namespace {

// A reader wired to a recording pane, so that a test can compare both the records and the messages
// of one text.
struct CReport : CGRFixtureReport {
  wbtest::CLinesOutput output;
  // The reader holds a pointer to this object's own pane. A copied CReport would still write to
  // the pane of the one it was copied from.
  CReport() { m_pOutputWnd = &output; }
  // The source name is fixed as "r", so a refused line is reported as "r:" and its number, counted
  // from 1 with the section header included. The flag bTop tells whether the text is the top or
  // the bottom report.
  BOOL Read(const std::string& text, BOOL bTop = TRUE) { return ReadFixtureReportText("r", text, bTop); }
  // The first recorded line is dropped because it is not about a single input line. Read must have
  // been called before: on an empty pane begin() + 1 would step past the end.
  std::vector<std::string> Messages() const {
    return std::vector<std::string>(output.m_lines.begin() + 1, output.m_lines.end());
  }
};

// The lists hold untyped pointers and the cast is unchecked, so T must be the record type of that
// list: GR_DRILL_INFO for drill, tooling and capacitive records, and the insertion, wire and
// additional wiring types for theirs. The index must be checked against GetSize first.
template <class T>
const T& At(const CPtrArray& list, INT_PTR i) {
  return *static_cast<const T*>(list.GetAt(i));
}

}  // namespace

TEST(GRFixtureReportTest, HeadersOnlyGiveNothingAndHeaderSpellingMatters) {
  CReport r;
  ASSERT_TRUE(r.Read("\\ DRILL INFORMATION   \n\\ TOOLING HOLES\n\\ drill information\nX1Y2\n\\  DRILL INFORMATION\n"));
  // The two last headers are not headers: the one is skipped, X1Y2 stays in tooling and fails.
  EXPECT_EQ(r.Messages(), std::vector<std::string>{"r:4: TOOLING HOLES: X1Y2"});
  EXPECT_TRUE(r.m_aDrillTop.IsEmpty());

  CReport outside;
  ASSERT_TRUE(outside.Read("\\ Unknown heading\nsome text\n"));
  // Text under a heading that is not known is reported without a file name or line number, unlike
  // a refused line within a known section.
  EXPECT_EQ(outside.Messages(), std::vector<std::string>{"Unknown: some text"});
}

// Larger size numbers give lower classes: 81 gives 1, 80 down to 56 give 2, 55 down to 45 give 3,
// and 44 gives 4. A header without a usable number falls back to 3. In the last case the 1 between
// the dashes is not used either, as it would give class 4.
TEST(GRFixtureReportTest, SizeHeadersSetTheClassAtTheEdges) {
  const std::pair<const char*, int> cases[] = {
      {"%S-81%", 1}, {"%S-80%", 2},   {"%S-56%", 2},
      {"%S-55%", 3}, {"%S-45%", 3},   {"%S-44%", 4},
      {"%S-75%", 2}, {"%NODASH%", 3}, {"%A-1-99999999999999999999%", 3}};  // too big a number is none
  for (const auto& [pszHeader, nClass] : cases) {
    CReport r;
    // The header is repeated in the second section, so the class is checked for drill holes and
    // for insertion rows from one text.
    r.Read(std::string("\\ DRILL INFORMATION\n") + pszHeader + "\nX1Y1\n\\ RECEPTACLE INSERTION INFORMATION\n" +
           pszHeader + "\n5 5 P1\n");
    ASSERT_EQ(r.m_aDrillTop.GetSize(), 1) << pszHeader;
    EXPECT_EQ(At<GR_DRILL_INFO>(r.m_aDrillTop, 0).m_nProbeClass, nClass) << pszHeader;
    EXPECT_EQ(At<GR_INSERTION_INFO>(r.m_aInsertionTop, 0).m_nProbeClass, nClass) << pszHeader;
  }
}

TEST(GRFixtureReportTest, DrillHoles) {
  CReport r;
  // A word in parentheses is not taken as a name, and of "NAME more" only the first word is. The
  // last four lines are refused: a missing Y, a Y without digits, a percent line that is never
  // closed, and a line that does not start with X.
  r.Read("\\ DRILL INFORMATION\nX100.5 Y-20 (PAD)\nX1Y2\nX3 Y4  NAME more\nX5\nX6Y\n%PERCENT\nZ1Y1\n");
  ASSERT_EQ(r.m_aDrillTop.GetSize(), 3);
  EXPECT_EQ(At<GR_DRILL_INFO>(r.m_aDrillTop, 0).m_fX, 100.5);
  EXPECT_EQ(At<GR_DRILL_INFO>(r.m_aDrillTop, 0).m_fY, -20.0);
  EXPECT_EQ(At<GR_DRILL_INFO>(r.m_aDrillTop, 0).m_sName, "");
  EXPECT_EQ(At<GR_DRILL_INFO>(r.m_aDrillTop, 1).m_fY, 2.0);
  EXPECT_EQ(At<GR_DRILL_INFO>(r.m_aDrillTop, 2).m_sName, "NAME");
  EXPECT_EQ(r.Messages(),
            (std::vector<std::string>{"r:5: DRILL INFORMATION: X5", "r:6: DRILL INFORMATION: X6Y",
                                      "r:7: DRILL INFORMATION: %PERCENT", "r:8: DRILL INFORMATION: Z1Y1"}));
}

TEST(GRFixtureReportTest, InsertionSizeRowsOnlyAfterTheirHeader) {
  CReport r;
  // The same row, "75 Drilled Pad", stands before and after the %R-75% header. Before it, 75 is an
  // ordinary name; after it, the row is a size row of class 2, since 75 lies between 56 and 80. An
  // ordinary name such as U1 is still accepted after the header.
  r.Read(
      "\\ RECEPTACLE INSERTION INFORMATION\n1 1 75 Drilled Pad\n%R-75%\n2 2 75 Drilled Pad\n"
      "3 3 75 Routed Via/Testpad\n4 4 U1\n%R-80\n5 5\n");
  ASSERT_EQ(r.m_aInsertionTop.GetSize(), 4);
  const auto& before = At<GR_INSERTION_INFO>(r.m_aInsertionTop, 0);
  EXPECT_FALSE(before.m_bSizeRow);
  EXPECT_EQ(before.m_sName, "75");
  const auto& drilled = At<GR_INSERTION_INFO>(r.m_aInsertionTop, 1);
  EXPECT_TRUE(drilled.m_bSizeRow && drilled.m_bDrilledPad && !drilled.m_bRoutedVia);
  EXPECT_EQ(drilled.m_nProbeClass, 2);
  EXPECT_TRUE(At<GR_INSERTION_INFO>(r.m_aInsertionTop, 2).m_bRoutedVia);
  EXPECT_EQ(At<GR_INSERTION_INFO>(r.m_aInsertionTop, 3).m_sName, "U1");
  EXPECT_EQ(r.Messages(),
            (std::vector<std::string>{"r:7: Insertion Information: %R-80", "r:8: Insertion Information: 5 5"}));
}

TEST(GRFixtureReportTest, WiresCarryTopAccessAndContinuationRowsTakeThePreviousPosition) {
  CReport r;
  // The row leaves a wide blank gap where X and Y would stand. It must take 30 and 40 from the P2
  // row just before it, not the position of F1.
  const std::string continuation = "F3" + std::string(40, ' ') + "A B NET3";
  r.Read("\\ WIRING INFORMATION - RESOURCES\nTOPACCESS1.2 a b c d e\nF1 10 20 A B N1\nP2 30 40 A B N2\n" +
         continuation + "\nTOPACCESS9 x y\nG0 1 1 A B N0\nF99999999999 1 1 A B NX\nF4 1e3 1 A B N4\n");
  ASSERT_EQ(r.m_aResourcesTop.GetSize(), 3);
  const auto& first = At<GR_WIRE_INFO>(r.m_aResourcesTop, 0);
  EXPECT_EQ(first.m_nWire, 1);
  EXPECT_EQ(first.m_sTopAccess, "TOPACCESS1.2");
  EXPECT_EQ(first.m_sNode, "N1");
  // The top access applies to the one wire that follows it and must not carry over to the next.
  const auto& second = At<GR_WIRE_INFO>(r.m_aResourcesTop, 1);
  EXPECT_EQ(second.m_sTopAccess, "");
  EXPECT_EQ(second.m_sWireName, "P2");
  const auto& third = At<GR_WIRE_INFO>(r.m_aResourcesTop, 2);
  EXPECT_EQ(third.m_fX, 30.0);
  EXPECT_EQ(third.m_fY, 40.0);
  EXPECT_EQ(third.m_sNode, "NET3");
  // A top-access row of too few columns fails and announces nothing; so do too big numbers.
  EXPECT_EQ(r.Messages(), (std::vector<std::string>{"r:6: Wire Information: TOPACCESS9 x y",
                                                    "r:8: Wire Information: F99999999999 1 1 A B NX",
                                                    "r:9: Wire Information: F4 1e3 1 A B N4"}));
}

TEST(GRFixtureReportTest, ToolingCapacitiveAndAdditionalWiring) {
  CReport top;
  top.Read(
      "\\ TOOLING HOLES\nID X Y\n-- -- --\nT1 5 6\nT2 5\n\\ CAPACITIVE PROBE PLATES\nC1 1 2\n  ID X Y\n"
      "\\ Additional bottom wiring\nF7 1 2\nF8 3 4 a NODE8\nU1.1 x F40\nTOPACCESS2.1 500-20\nBOTACCESS.nopin\n"
      "other line\nF9 x y\n");
  ASSERT_EQ(top.m_aToolingTop.GetSize(), 1);
  EXPECT_EQ(At<GR_DRILL_INFO>(top.m_aToolingTop, 0).m_sName, "T1");
  ASSERT_EQ(top.m_aCapacitiveTop.GetSize(), 1);
  EXPECT_EQ(At<GR_DRILL_INFO>(top.m_aCapacitiveTop, 0).m_sName, "");
  ASSERT_EQ(top.m_aAdditionalTop.GetSize(), 4);
  // The node is taken from the last column. "F7 1 2" has no column after its position, so its Y
  // text "2" is also its node, while the longer F8 row gives NODE8.
  EXPECT_EQ(At<GR_ADD_WIRING_INFO>(top.m_aAdditionalTop, 0).m_sNode, "2");
  EXPECT_EQ(At<GR_ADD_WIRING_INFO>(top.m_aAdditionalTop, 1).m_sNode, "NODE8");
  const auto& transfer = At<GR_ADD_WIRING_INFO>(top.m_aAdditionalTop, 2);
  // Kind 1 is the row "U1.1 x F40", whose nail is the 40 after the last F. Kind 2 is the access
  // row, whose "500-20" is parted into X 500 and Y -20.
  EXPECT_EQ(transfer.m_nKind, 1);
  EXPECT_EQ(transfer.m_nNail, 40);
  const auto& access = At<GR_ADD_WIRING_INFO>(top.m_aAdditionalTop, 3);
  EXPECT_EQ(access.m_nKind, 2);
  EXPECT_EQ(access.m_fX, 500.0);
  EXPECT_EQ(access.m_fY, -20.0);
  EXPECT_EQ(top.Messages(), (std::vector<std::string>{"r:5: TOOLING HOLES: T2 5", "r:8: Capacitive Probe:   ID X Y",
                                                      "r:16: Additional wiring: F9 x y"}));
  CReport bottom;
  // The same access line that makes a record in the top report is passed over here, with no record
  // and no message.
  bottom.Read("\\ Additional top wiring\nTOPACCESS2.1 500-20\n", FALSE);
  EXPECT_TRUE(bottom.m_aAdditionalBot.IsEmpty());
  EXPECT_TRUE(bottom.Messages().empty());
}

TEST(GRFixtureReportTest, PositionsBeyondTheBoardAreReported) {
  CReport r;
  const std::string huge(300, '9');
  // A number of 300 nines still fits a double, so it has to be refused by its range and not as
  // infinite. It is tried as a positive X and as a negative Y. 21474836 is the last whole value
  // accepted and 21474837 the first refused.
  r.Read("\\ DRILL INFORMATION\nX" + huge + "Y1\nX1Y-" + huge + "\nX21474836Y1\nX21474837Y1\n");
  ASSERT_EQ(r.m_aDrillTop.GetSize(), 1);
  EXPECT_EQ(At<GR_DRILL_INFO>(r.m_aDrillTop, 0).m_fX, 21474836.0);
  EXPECT_EQ(r.Messages().size(), 3u);
}

TEST(GRFixtureReportTest, NumbersAndPairs) {
  const std::pair<const char*, double> numbers[] = {{"12.5", 12.5}, {"-3", -3.0}, {".5", 0.5}};
  for (const auto& [psz, fValue] : numbers) {
    // The value starts at 99 so that a call which reports success without storing a number is
    // caught.
    double f = 99.0;
    EXPECT_TRUE(CGRFixtureReport::ParseNumber(psz, &f)) << psz;
    EXPECT_EQ(f, fValue) << psz;
  }
  // A text of the allowed characters is still a number as a whole: "1-2" is two numbers, which
  // ParseXYPair parts.
  for (const char* psz : {"", "1e5", "+1", "1,5", " 1", "1-2", "--5", "-", ".", "1.2.3"}) {
    double f = 0.0;
    EXPECT_FALSE(CGRFixtureReport::ParseNumber(psz, &f)) << psz;
  }
  double x = 0.0;
  double y = 0.0;
  // The minus sign inside the first text parts it into 100 and -20. The third argument, the next
  // column, supplies Y only when the first text is a single number, as with "7" and "8".
  EXPECT_TRUE(CGRFixtureReport::ParseXYPair("100-20", &x, "", &y));
  EXPECT_EQ(x, 100.0);
  EXPECT_EQ(y, -20.0);
  EXPECT_TRUE(CGRFixtureReport::ParseXYPair("7", &x, "8", &y));
  EXPECT_EQ(y, 8.0);
  // A leading minus is a sign and not a parting, so -100 is one number, and with the next column
  // empty there is no Y.
  EXPECT_FALSE(CGRFixtureReport::ParseXYPair("-100", &x, "", &y));
  EXPECT_FALSE(CGRFixtureReport::ParseXYPair("a-1", &x, "", &y));
  EXPECT_TRUE(CGRFixtureReport::ParseXYPair("100-20", &x, "5", &y));
  EXPECT_EQ(y, -20.0) << "the pair run together, not 100 and the next column";
}

// Every number field of a section is a number as a whole: a hole, an insertion row, a wire or a
// size header whose number is none is refused with its file and line, never read at its leading
// digits or at 0.
TEST(GRFixtureReportTest, FieldsThatAreNoNumberRefuseTheirLine) {
  std::vector<vx::test::BAD_NUMBER> bad = vx::test::BadNumbers();
  bad.push_back({"", ""});
  // "1-2" would pass ParseXYPair as 1 and -2, so it is added to check that fields holding a single
  // number refuse it.
  bad.push_back({"1-2", ""});
  for (const vx::test::BAD_NUMBER& field : bad) {
    const std::string& f = field.sField;
    const std::pair<std::string, std::string> lines[] = {
        {"\\ DRILL INFORMATION\n", "X" + f + "Y1"},
        {"\\ DRILL INFORMATION\n", "X1 Y" + f + " NAME"},
        {"\\ RECEPTACLE INSERTION INFORMATION\n", "5 " + f + " U1"},
        {"\\ WIRING INFORMATION - RESOURCES\n", "F1 " + f + " 20 A B N1"},
        {"\\ WIRING INFORMATION - RESOURCES\n", "F1" + f + " 10 20 A B N1"},
        {"\\ Additional bottom wiring\n", "F7 " + f + " 2 NODE7"},
    };
    for (const auto& [sSection, sLine] : lines) {
      if (f.empty() && !sLine.starts_with("X")) continue;  // an empty field joins its neighbours
      CReport r;
      r.Read(sSection + sLine + "\n");
      const std::string sPrefix = sLine.starts_with("X")    ? "DRILL INFORMATION: "
                                  : sLine.starts_with("5")  ? "Insertion Information: "
                                  : sLine.starts_with("F7") ? "Additional wiring: "
                                                            : "Wire Information: ";
      EXPECT_EQ(r.Messages(), std::vector<std::string>{"r:2: " + sPrefix + sLine}) << sLine;
      // All four lists are checked, so a refused line cannot slip into another section's list
      // unnoticed.
      EXPECT_TRUE(r.m_aDrillTop.IsEmpty() && r.m_aInsertionTop.IsEmpty() && r.m_aResourcesTop.IsEmpty() &&
                  r.m_aAdditionalTop.IsEmpty())
          << sLine;
    }
    // The size follows a dash in the header, so a field with a dash of its own would change which
    // number the header gives. An empty field would leave no number to test.
    if (f.empty() || f.find('-') != std::string::npos) continue;
    CReport header;
    header.Read("\\ DRILL INFORMATION\n%S-" + f + "%\nX1Y1\n");
    EXPECT_EQ(header.Messages(), std::vector<std::string>{"r:2: DRILL INFORMATION: %S-" + f + "%"}) << f;
    // A refused size header does not end the section: the next hole is still kept, with class 3 as
    // if the header had no number.
    ASSERT_EQ(header.m_aDrillTop.GetSize(), 1) << f;
    EXPECT_EQ(At<GR_DRILL_INFO>(header.m_aDrillTop, 0).m_nProbeClass, 3) << f;
  }
}

TEST(GRFixtureReportTest, IndexesFindTheFirstRecordAsTheScansDo) {
  CReport r;
  // The position 1,2 occurs twice and so does the name A, so an index that keeps the last record
  // would differ from the scan. Zero also occurs as -0, and since the two compare equal they must
  // lead to the same first record, B. Nothing lies at 9,9.
  r.Read("\\ DRILL INFORMATION\nX1Y2 A\nX0Y0 B\nX1Y2 C\nX-0Y0 D\nX3Y3 A\n");
  const CXYIndex byXY(r.m_aDrillTop);
  for (const auto& [x, y] : {std::pair{1.0, 2.0}, {0.0, 0.0}, {-0.0, 0.0}, {3.0, 3.0}, {9.0, 9.0}})
    EXPECT_EQ(byXY.Find(x, y), CGRFixtureReport::FindByXY(&r.m_aDrillTop, x, y)) << x << "," << y;
  CNameIndex byName;
  // Records are added in list order, and the first one added under a name must stay: A leads to
  // record 0, not to record 4.
  for (INT_PTR i = 0; i < r.m_aDrillTop.GetSize(); ++i)
    byName.Add(At<GR_DRILL_INFO>(r.m_aDrillTop, i).m_sName, r.m_aDrillTop.GetAt(i));
  EXPECT_EQ(byName.Find("A"), r.m_aDrillTop.GetAt(0));
  EXPECT_EQ(byName.Find("Z"), nullptr);
}

namespace {

// Runs the NAR reader on construction and keeps what it filled. The tests look at serials after
// reading with FALSE and at nodes after reading with TRUE. No source name is passed, so a message
// with a line number starts with the colon, as in ":3:".
struct CNar {
  wbtest::CLinesOutput output;
  CNarSerialTable serials;
  CNarNodeMap nodes;
  explicit CNar(const std::string& text, BOOL bByNet = FALSE) { ReadNarText(text, bByNet, &serials, &nodes, &output); }
};

}  // namespace

TEST(NarMapTest, FixtureListingBySerialAndByNode) {
  const std::string text = wbtest::ReadBytes(std::filesystem::path(WIREBRIDGE_TEST_DATA) / "genrad" / "BOARD7.NAR");
  const CNar bySerial(text);
  // The key is the serial number in the third column and the value is the nail in the first: an
  // entry "F8 NODE8 F4 x" gives {4, 8}. Read by node, the same entry would be keyed by NODE8.
  EXPECT_EQ(bySerial.serials,
            (CNarSerialTable{{1, 101}, {2, 102}, {10, 103}, {11, 104}, {7, 105}, {8, 107}, {12345, 108}}));
  EXPECT_EQ(bySerial.output.m_lines, std::vector<std::string>{"Error: F1"});
  const CNar byNode(text, TRUE);
  EXPECT_EQ(byNode.nodes,
            (CNarNodeMap{
                {"GND", 101}, {"VCC", 102}, {"NETB", 103}, {"NETC", 104}, {"0", 105}, {"NODE8", 107}, {"NETD", 108}}));
  EXPECT_TRUE(CNar("F1 N F2 x\n").serials.empty());  // no "*/": all is preamble
  EXPECT_EQ(CNar("*/\nF1 N\n").output.m_lines, std::vector<std::string>{"Error: F1"});
  // A third column without its F gives the plain error, while a nail number that is too large also
  // gives the line and the reason. The reading goes on after the first error.
  EXPECT_EQ(CNar("*/\nF1 N X2 x\nF99999999999 N F1 x\n").output.m_lines,
            (std::vector<std::string>{"Error: F1", ":3: \"99999999999\" is out of range: Error: F99999999999"}));
}

// The nail and the serial number after their "F" are numbers as a whole: an entry whose number is
// none is refused with its line and the reason, never read as its leading digits or as 0.
TEST(NarMapTest, NumbersThatAreNoNumberRefuseTheirEntry) {
  // The bad field takes the nail's place in one pass and the serial's place in the other. The
  // message names the nail in both, and the sound F8 entry after it must still be read.
  for (const bool bSerial : {false, true}) {
    for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) {
      const std::string sNail = bSerial ? "F7" : "F" + field.sField;
      const std::string sEntry = sNail + " NODE7 F" + (bSerial ? field.sField : "3") + " x";
      const CNar nar("*/\n" + sEntry + "\nF8 NODE8 F4 x\n");
      EXPECT_EQ(nar.serials, (CNarSerialTable{{4, 8}})) << sEntry;
      EXPECT_EQ(nar.output.m_lines, std::vector<std::string>{":2: " + field.IntegerReason() + ": Error: " + sNail})
          << sEntry;
    }
  }
}

TEST(NarMapTest, MarksAndColumns) {
  // Only the first text changes: three stars followed by # and more text lose the stars and keep
  // the #. With two stars, or with nothing after the #, the text stays as it is.
  const std::pair<const char*, const char*> marks[] = {{"***#F1", "#F1"}, {"**F1", "**F1"}, {"*#", "*#"},
                                                       {"**#", "**#"},    {"***#", "***#"}, {"#F1", "#F1"}};
  for (const auto& [pszIn, pszOut] : marks) {
    CString s = pszIn;
    StripNarMarks(s);
    EXPECT_EQ(s, pszOut) << pszIn;
  }
  // A run of blanks or tabs parts columns once, and blanks around a single comma belong to it.
  // Empty columns depend on the spacing: "F1 , , N" gives two, "F1,,,N" gives one, and a comma at
  // the end gives none. A change here would shift the columns that follow.
  const std::pair<const char*, std::vector<const char*>> splits[] = {
      {"F1  N\tF2", {"F1", "N", "F2"}},
      {"F1, N ,F2", {"F1", "N", "F2"}},
      {"F1 , , N", {"F1", "", "", "N"}},
      {"F1,,,N", {"F1", "", "N"}},
      {"F1,", {"F1"}},
  };
  for (const auto& [pszLine, want] : splits) {
    CStringArray columns;
    SplitNarColumns(pszLine, columns);
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < columns.GetSize(); ++i) got.emplace_back(columns[i]);
    EXPECT_EQ(got, std::vector<std::string>(want.begin(), want.end())) << pszLine;
  }
}

TEST(NarMapTest, RenumberingNegatesAndListsEveryMissingNumber) {
  CNarSerialTable serials{{1, 101}, {10, 110}, {20000, 7}};
  CNarNodeMap nodes{{"GND", 5}};
  CPtrArray nails;
  for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20000, 30000, -1, 0}) {
    auto* p = new NAIL_INFO;
    p->nNail = n;
    p->sNet = n % 2 == 0 ? "GND" : "VCC";
    nails.Add(p);
  }
  // Element 1 is nail 2. Its name exempts it from renumbering, so it keeps its number and is not
  // listed as missing.
  static_cast<NAIL_INFO*>(nails[1])->sName = "S2";
  // FALSE selects the lookup by serial number. The structure holds only pointers, so both tables
  // must outlive it.
  NAR_INFO bySerial{FALSE, &serials, &nodes};
  CNarMissingSet missing;
  // A number found is replaced, as 1 becomes 101, and one not found is negated and noted, as 3
  // becomes -3. Zero stays 0 but is noted as missing, while -1 is left alone and not noted.
  ApplyNarToNails(&bySerial, &nails, &missing);
  auto nail = [&](int i) { return static_cast<NAIL_INFO*>(nails[i])->nNail; };
  EXPECT_EQ(nail(0), 101);
  EXPECT_EQ(nail(1), 2);  // named
  EXPECT_EQ(nail(2), -3);
  EXPECT_EQ(nail(12), 7);
  EXPECT_EQ(nail(13), -30000);
  EXPECT_EQ(nail(14), -1);
  EXPECT_EQ(nail(15), 0);
  wbtest::CLinesOutput output;
  ReportMissingNarSerials(missing, &output);
  // The list is sorted and broken after eight numbers, so 0 and 3 to 9 fill the first line. 1, 10
  // and 20000 were found and do not appear.
  EXPECT_EQ(output.m_lines,
            (std::vector<std::string>{"Can't found nail on NAR file:", " -- 0,3,4,5,6,7,8,9,", " -- 11,12,30000,"}));
  // The list holds plain pointers made with new, so the nails are freed by hand and only after the
  // last check has read them.
  FreeNails(nails);

  CPtrArray onNode;
  for (const char* pszNet : {"GND", "GND", "VCC"}) {
    auto* p = new NAIL_INFO;
    // The three nails share the number 3, so only their nets can tell them apart. GND gives 5 to
    // both of its nails. VCC is not in the table, so that nail becomes -3, and the missing set
    // notes its number and not its net.
    p->nNail = 3;
    p->sNet = pszNet;
    onNode.Add(p);
  }
  NAR_INFO byNode{TRUE, &serials, &nodes};
  CNarMissingSet missingNodes;
  ApplyNarToNails(&byNode, &onNode, &missingNodes);
  EXPECT_EQ(static_cast<NAIL_INFO*>(onNode[0])->nNail, 5);
  EXPECT_EQ(static_cast<NAIL_INFO*>(onNode[1])->nNail, 5);
  EXPECT_EQ(static_cast<NAIL_INFO*>(onNode[2])->nNail, -3);
  EXPECT_EQ(missingNodes, CNarMissingSet{3});
  FreeNails(onNode);
}

TEST(NarMapTest, MissingOneToTenTakeTwoLines) {
  CNarMissingSet missing;
  // Ten numbers are two more than a line holds, so the second line must be written although it is
  // not full.
  for (int i = 1; i <= 10; ++i) missing.insert(i);
  wbtest::CLinesOutput output;
  ReportMissingNarSerials(missing, &output);
  EXPECT_EQ(output.m_lines,
            (std::vector<std::string>{"Can't found nail on NAR file:", " -- 1,2,3,4,5,6,7,8,", " -- 9,10,"}));
}
