// The seventeen report layouts, each on a report written from its rules: markers, columns, page
// headings, pushed-back lines and second reports, with the layout's edge cases.
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <string>
#include <utility>

#include "BomBoard.h"

using bomtest::CBomHost;
using V = std::vector<std::string>;

namespace {

// A line with each text at its column, blanks between.
std::string Row(std::initializer_list<std::pair<int, const char*>> cells) {
  std::string s;
  for (const auto& [nColumn, pszText] : cells) {
    // Blanks are added only while the line is shorter than the column, so a text that already runs
    // past the next column is not cut: the next one follows it directly. Cells must therefore come
    // in ascending order. {0, "1"}, {17, "RES"} gives "1", sixteen blanks and "RES".
    if (s.size() < static_cast<size_t>(nColumn)) s.resize(static_cast<size_t>(nColumn), ' ');
    s += pszText;
  }
  return s;
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  // Reports made here end their lines with CR LF. The page header test joins its lines with a bare
  // LF, so both endings are read.
  for (const std::string& line : lines) s += line + "\r\n";
  return s;
}

bool HasLine(const CBomHost& host, const std::string& sLine) {
  for (const std::string& line : host.output.lines) {
    // The whole line is compared, so blanks at either end count.
    if (line == sLine) return true;
  }
  return false;
}

TEST(PipePagedLayout, ItemLinesPagesAndTheEndOfReport) {
  CBomHost host;
  // U1 stands before the first item and so has no value. R1, R2 and R3 belong to item 1. The "To
  // Be Continued" line stops the reading until the next underscore line, after which C2 still
  // belongs to item 2. Item 3 has too few fields for a value, and C3 comes after the end of the
  // report.
  ASSERT_TRUE(host.RunLayout(0, Lines({"BILL OF MATERIALS", "__________", "U1", "1 | PN-100 | RES | 10K 5% |", "R1 R2",
                                       "  |R3", "2 | PN-200 | CAP | 104 |", "C1", "**** To Be Continued ****", "PAGE 2",
                                       "  __________", "C2", "3 | PN-300 |", "C4", "**** End of Report ****", "C3"})));
  // The five texts are the value, the two tolerances, the description and the serial number, where
  // some layouts put the part number. A single 5% fills both tolerances.
  EXPECT_EQ(host.Texts("R1"), (V{"10K", "5", "5", "", ""}));
  EXPECT_EQ(host.Value("R3"), "10K");
  // The code 104 means 10 followed by four zeros in picofarads: 100000 pF, written as 100NF.
  EXPECT_EQ(host.Value("C2"), "100NF");
  EXPECT_EQ(host.Value("U1"), "*");
  EXPECT_EQ(host.Value("C4"), "*");
  // An empty value marks a component the report does not name; a star marks one that is named
  // without a usable value.
  EXPECT_EQ(host.Value("C3"), "");
  EXPECT_EQ(host.output.lines[0], "Found no value:(U1) ");
  EXPECT_TRUE(HasLine(host, "Found no value:(C4) 3 | PN-300 |"));
}

TEST(PipePagedLayout, ASingleLevelReportTakesTheValueOneFieldEarlier) {
  CBomHost host;
  // The title makes the difference: here 4K7 is read from the third field, while the report above
  // has its 10K in the fourth.
  host.RunLayout(0, Lines({"SINGLE-LEVEL BOM", "__________", "dropped", "1 | PN-1 | 4K7 | x |", "R5",
                           "2 | PN-2 | 104 | x |", "C1"}));
  EXPECT_EQ(host.Value("R5"), "4.7Ko");
  EXPECT_EQ(host.Value("C1"), "100NF");
}

TEST(ItemListLayout, TakesTheColumnsByTheItemColumn) {
  CBomHost host;
  // With an item number in column 0 the description starts at 17 and the references at 57; without
  // one they start at 21 and 66. The "short" row ends before column 57, so R2 gets nothing, and
  // the row that starts with dashes is passed over with its R3.
  host.RunLayout(
      1, Lines({"TITLE", "  ------------ ITEM ----", Row({{0, "1"}, {17, "RES 10K 5%"}, {57, "R1"}}),
                Row({{21, "CAP 104"}, {66, "C1"}}), Row({{0, "short"}, {17, "RES"}, {50, "R2"}}),
                Row({{0, "------------"}, {17, "RES 1K"}, {57, "R3"}}), Row({{0, "2"}, {17, "RES 4K7"}, {57, " "}})}));
  // This layout adds the value to the description. As the description was empty, it becomes a
  // blank followed by 10K.
  EXPECT_EQ(host.Texts("R1"), (V{"10K", "5", "5", " 10K", ""}));
  EXPECT_EQ(host.Texts("C1"), (V{"100NF", "", "", " 100NF", ""}));
  EXPECT_EQ(host.Value("R2"), "");
  EXPECT_EQ(host.Value("R3"), "");
}

TEST(TabExportLayout, FieldsKeepTheirBlanks) {
  CBomHost host;
  // Value and references are the third and seventh columns. The quotes around R1,R2 are dropped
  // and the @ in 10K@5% is read as a blank.
  host.RunLayout(2, Lines({"No\tPN\tValue\ta\tb\tc\tRefs", "1\tPN-1\t10K@5%\tx\tx\tx\t\"R1,R2\"",
                           "2\tPN-2\t104\tx\tx\tx\tC1, C2 ", "short\tline", "3\tPN-3\t\t\t\t\tR3"}));
  EXPECT_EQ(host.Texts("R1"), (V{"10K", "5", "5", "10K 5%", "PN-1"}));
  EXPECT_EQ(host.Value("C1"), "100NF");
  EXPECT_EQ(host.Value("C2"), "") << "a reference with a trailing blank names no component";
  EXPECT_EQ(host.Value("R3"), "*");
  EXPECT_TRUE(HasLine(host, "Error: short\tline"));
  // A listed name is followed by three blanks and a tab. The four blanks here show that the name
  // kept its own trailing blank, while the blank before C2 was dropped.
  EXPECT_TRUE(HasLine(host, "    C2    \t(104)"));
}

TEST(NumberedItemLayout, ItemsPagesAndTheItemCutOffAtTheEnd) {
  CBomHost host;
  // The reference list starts at column 58 and may go on in the next line, as Q1 and Q2 show. The
  // page line stops the reading until the next dashes, so "junk" is skipped and R3 still joins
  // item 20. Item 30 has no line after it to close it.
  const std::string sReport =
      Lines({"TITLE", "----", "  10 PN-100", "     TRANSISTOR N-MOSFET", Row({{0, "2N7002"}, {58, "Q1,"}}),
             Row({{58, "Q2"}}), "  20 PN-200", "     RES", Row({{0, "10K 5%"}, {58, "R1,R2"}}), "\xAF\x53\xA9\xCA PAGE",
             "junk", "----", Row({{58, "R3"}}), "NOTE", "  30 PN-300", "     CAP", Row({{0, "104"}, {58, "C1"}})});
  host.RunLayout(3, sReport);
  EXPECT_EQ(host.Texts("Q1"), (V{"*", "", "", " N-MOSFET", ""}));
  EXPECT_EQ(host.Texts("Q2")[3], " N-MOSFET");
  EXPECT_EQ(host.Texts("R3"), (V{"10K", "5", "5", "", ""})) << "an item line that ends an item starts the next";
  EXPECT_EQ(host.Value("C1"), "100NF") << "the item at the end of the report is applied";
}

TEST(NumberedItemLayout, StopsAtALineThatIsNoItemAndReadsTheSecondReport) {
  CBomHost host;
  const std::string sSecond = bomtest::WriteTempFile(
      "second.txt", Lines({"----", "  10 PN-1", "     RES", Row({{0, "4K7"}, {58, "R5"}}), "END"}));
  // The line "  10  " has a number but no part number, which ends the reading of this report: R1
  // in the item after it stays empty. The second report is read all the same and sets R5.
  host.RunLayout(3, Lines({"----", "  10  ", "  20 PN", "     RES", Row({{0, "1K"}, {58, "R1"}})}), sSecond.c_str());
  // The message quotes the line with its leading blanks but without the trailing ones.
  EXPECT_TRUE(HasLine(host, "Row error,can't continue:  10"));
  EXPECT_EQ(host.Value("R1"), "");
  EXPECT_EQ(host.Value("R5"), "4.7Ko");
  vx::test::Prompts().ExpectMessage(IDOK);
  // The first report is applied before the second is opened, so the failure comes too late to
  // affect R1.
  host.RunLayout(3, Lines({"----", "  10 PN", "     RES", Row({{0, "1K"}, {58, "R1"}})}), "/nonexistent/second.txt");
  EXPECT_EQ(vx::test::Prompts().GetShown().back().sText.str(), "Fail to open file!--/nonexistent/second.txt");
  EXPECT_EQ(host.Value("R1"), "1K") << "the first report stays applied";
}

TEST(FixedColumnLayout, ReferencesJoinOverLinesWithoutSeparators) {
  CBomHost host;
  // The references "R1,R2," and "R3" are joined as they stand. The form feed takes column 0 of
  // item 2, so its cells sit one column further right, at 35 and 81. It is a literal of its own
  // because "\x0C2" would be read as one escape. Item 3 ends at column 71 and is ignored, so ",C3"
  // still goes to item 2.
  host.RunLayout(
      4, Lines({"1", "2", "3", "4", "5", "6", "7", Row({{0, "8"}, {36, "R9"}}),
                Row({{0, "1"}, {10, "PN-1"}, {34, "RES 10K 5%"}, {80, "EA"}}), Row({{36, "R1,R2,"}}), Row({{36, "R3"}}),
                Row({{0,
                      "\x0C"
                      "2"},
                     {35, "CAP 104"},
                     {81, "EA"}}),
                Row({{36, "C1"}}), Row({{36, "C2"}}), Row({{0, "3"}, {34, "RES 1K"}, {70, "x"}}), Row({{36, ",C3"}})}));
  EXPECT_EQ(host.Texts("R3"), (V{"10K", "5", "5", "", ""}));
  EXPECT_EQ(host.Value("R9"), "");
  // C1 and C2 stand on two lines with no comma between them, so they join to the single name C1C2,
  // which the board does not have. Together with ",C3" the list reads C1C2,C3, and only C3 is
  // found.
  EXPECT_EQ(host.Value("C1"), "");
  EXPECT_EQ(host.Value("C3"), "100NF") << "an item line of 80 characters or fewer is ignored";
  EXPECT_TRUE(HasLine(host, "    C1C2   \t(CAP 104)"));
}

TEST(WideColumnLayout, ReferencesFromColumn110AndASecondReport) {
  CBomHost host;
  const std::string sSecond =
      bomtest::WriteTempFile("second.txt", Lines({"----", Row({{0, "1"}, {26, "4K7"}, {110, "R5"}})}));
  // R3 continues the list of item 1. The line that starts with "(note" is passed over with its R4,
  // and the page line skips everything up to the next dashes, R6 included. R7 stands at column
  // 100, before the reference column, so item 3 has no references.
  host.RunLayout(5,
                 Lines({"TITLE", "----", Row({{0, "1"}, {26, "RES 10K 5%"}, {110, "R1,R2"}}), Row({{110, "R3"}}),
                        Row({{0, "(note"}, {110, "R4"}}), "\xAF\x53\xA9\xCA", Row({{0, "junk"}, {110, "R6"}}), "----",
                        Row({{0, "2"}, {26, "CAP 104"}, {110, "C1"}}), Row({{0, "3"}, {26, "RES 1K"}, {100, "R7"}})}),
                 sSecond.c_str());
  EXPECT_EQ(host.Texts("R3"), (V{"10K", "5", "5", "", ""}));
  EXPECT_EQ(host.Value("R4"), "");
  EXPECT_EQ(host.Value("R6"), "");
  EXPECT_EQ(host.Value("C1"), "100NF");
  EXPECT_EQ(host.Value("R7"), "");
  // The second report has its own heading and is read by the same columns. Its 4K7 has no class
  // word in front of it.
  EXPECT_EQ(host.Value("R5"), "4.7Ko");
}

std::string Quoted(const std::string& s) {
  // The opening quote shifts the text by one column. The tests mix quoted and plain rows with the
  // same columns, so the reader has to take the quotes off before it counts.
  return "\"" + s + "\"";
}

TEST(QuotedColumnLayout, TheFirstVariantJoinsValueColumnsAndSkipsPages) {
  CBomHost host;
  // References start at column 88 and are parted by blanks. The value column may go on in the next
  // line: CAP and 104 both stand at column 52 in lines of their own.
  host.RunLayout(6, Lines({Quoted("REPORT"), Quoted(Row({{0, "  1 PN-1"}, {52, "RES 10K 5%"}, {88, "R1 R2"}})),
                           Quoted(Row({{88, "R3"}})), "\x0C PAGE 2", Row({{0, "junk"}, {88, "R4"}}),
                           Row({{0, "  2 PN-2"}, {52, "CAP"}, {88, "C1"}}), Row({{52, "104"}})}));
  EXPECT_EQ(host.Texts("R3"), (V{"10K", "5", "5", "", ""}));
  EXPECT_EQ(host.Value("R4"), "") << "a form feed skips to the next item line";
  EXPECT_EQ(host.Value("C1"), "100NF") << "CAP and 104 joined, then split from the letters";
}

TEST(QuotedColumnLayout, TheRulerChoosesTheSecondVariant) {
  std::string sRuler;
  bool bDashes = true;
  // The numbers are the lengths of runs, dashes and blanks in turn. Added up, the run of 30 dashes
  // starts at column 52 and the last run, of 29, at column 94. These are the value and reference
  // columns of the second variant.
  for (int n : {3, 7, 4, 1, 2, 2, 16, 11, 5, 1, 30, 6, 4, 2, 29}) {
    sRuler.append(static_cast<size_t>(n), bDashes ? '-' : ' ');
    bDashes = !bDashes;
  }
  CBomHost host;
  // R9 stands at column 88, where the first variant would look, and R1 at column 94, so the result
  // tells which variant was chosen.
  host.RunLayout(6, Lines({"", Quoted(sRuler), Row({{0, "  1 PN-1"}, {52, "RES 10K"}, {88, "R9"}, {94, "R1"}})}));
  EXPECT_EQ(host.Value("R1"), "10K");
  EXPECT_EQ(host.Value("R9"), "");
}

TEST(BoxedTableLayout, FirstLinesReferenceLinesAndPages) {
  CBomHost host;
  // The first line of an item holds its value and first reference; further references stand at
  // column 65. The X in 10KX5 parts value and tolerance, and the star before 104 is dropped. After
  // the form feed, reading resumes at the next "|-" line. The last row has a description of two
  // words and a number after C3.
  host.RunLayout(7, Lines({"TITLE", "|- - - -", "1 PN123 10KX5 2 R7", Row({{65, "R8 extra"}}), "| box line", "",
                           "2 PN124 *104 3 C1", Row({{65, "C2"}}), " - - end", "\x0C new page", "junk", "|- -", "3 X",
                           Row({{65, "U1"}}), "4 PN CAP 47PF 1 C3 2"}));
  EXPECT_EQ(host.Texts("R8"), (V{"10K", "5", "5", "", ""}));
  EXPECT_EQ(host.Value("C2"), "100NF");
  // In spite of its wording the error does not end the import: U1 below the bad row still gets a
  // star, and the next item sets C3.
  EXPECT_EQ(host.Value("U1"), "*");
  EXPECT_EQ(host.Value("C3"), "47PF");
  EXPECT_TRUE(HasLine(host, "Row error,can't continue:3 X"));
}

TEST(SectionListLayout, SectionValuesAreCheckedBeforeTheyAreSet) {
  CBomHost host;
  // A line with a colon opens a section and the names below it take its text as value. R9 and R10
  // come before any value, R1-R3 is a range that stands for three names, and ":END" stops the
  // reading before C1.
  host.RunLayout(8, Lines({"R9", ":HEADER", "R10", ":LOAD", ":4K7", "R1-R3", "R4, R5;", ":ABC", "C2  X77", ":OTHER",
                           "U1", ":END", "C1"}));
  for (const char* pszName : {"R1", "R2", "R3", "R4", "R5"})
    EXPECT_EQ(host.Texts(pszName), (V{"4.7Ko", "", "", "", ""})) << pszName;
  // The unit check reports but does not refuse: ABC is listed as incorrect and still becomes the
  // value of C2.
  EXPECT_EQ(host.Value("C2"), "ABC");
  EXPECT_EQ(host.Value("U1"), "*");
  EXPECT_EQ(host.Value("C1"), "");
  EXPECT_EQ(host.Value("R9"), "");
  EXPECT_TRUE(HasLine(host, "Unit incorrect--:R9"));
  EXPECT_TRUE(HasLine(host, "Unit incorrect--:R10"));
  EXPECT_TRUE(HasLine(host, "Unit incorrect--ABC:C2"));
  EXPECT_TRUE(HasLine(host, "    X77   \t(ABC)"));
}

TEST(LocationBlockLayout, ItemsWithLocationBlocks) {
  CBomHost host;
  // Seven letters, 8 blanks, 30 dashes and 10 blanks make 55 characters, the same length as the
  // closing line of dashes below.
  const std::string sRuler = "ITEM-NO        " + std::string(30, '-') + "          ";
  const std::string sEnd(55, '-');
  // A comma at the end of a Location line lets the list go on with R3. SUB.PART and COMM end the
  // block, so R4 is left out. Item 2 has its Location on the fourth line, item 3 on the fifth. The
  // equals signs close the table until the next ruler, and item 4 is applied without a closing
  // line.
  host.RunLayout(9, Lines({"TITLE",
                           sRuler,
                           "1  A  PN-9  QTY",
                           "RES 10K 5%",
                           "  Location: R1,R2,",
                           "   R3",
                           "SUB.PART xyz",
                           "   R4",
                           sEnd,
                           "2 B PN-8 QTY",
                           "CAP 104",
                           "",
                           "Location: C1",
                           "COMM : x",
                           sEnd,
                           "3 C PN-7 Q",
                           "RES 1K",
                           "x",
                           "y",
                           "Location: R5",
                           sEnd,
                           "=============",
                           sRuler,
                           "4 D PN-6 Q",
                           "CAP 47PF",
                           "Location: C2"}));
  EXPECT_EQ(host.Texts("R3"), (V{"10K", "5", "5", "", "PN-9"}));
  EXPECT_EQ(host.Value("R4"), "");
  EXPECT_EQ(host.Texts("C1"), (V{"100NF", "", "", "", "PN-8"}));
  EXPECT_EQ(host.Value("R5"), "") << "a Location line after the fourth line collects nothing";
  EXPECT_EQ(host.Value("C2"), "47PF");
}

TEST(PartNumberTableLayout, TablesAndContinuedReferences) {
  CBomHost host;
  // A table opens with a Part Number line followed directly by dashes and closes with equals
  // signs. The second heading has no dashes below it, so C2 is not read. A comma at the end of a
  // list carries it over into the next lines, from R3 to R5 and from C3 to C4. A lone "-" stands
  // for no references.
  host.RunLayout(10, Lines({"Part Number | Desc | Value | Reference", "----------------", "PN-1 | RES | 10K | R1,R2",
                            "PN-2 | RES | 4K7 | R3,", "     R4,", "  R5", "", "PN-3 | CAP | 104 | -",
                            "PN-4 | CAP | 104 | C1", "bad | row", "==========", "Part Number | x", "not dashes",
                            "PN-5 | CAP | 105 | C2", "Part Number |", "----------", "PN-6 | CAP | 47PF | C3,", "C4"}));
  EXPECT_EQ(host.Texts("R2"), (V{"10K", "", "", "", "PN-1"}));
  EXPECT_EQ(host.Value("R5"), "4.7Ko");
  EXPECT_EQ(host.Value("C1"), "100NF");
  EXPECT_EQ(host.Value("C2"), "");
  EXPECT_EQ(host.Value("C4"), "47PF");
}

TEST(InsertionBlockLayout, ItemStartsAndBig5Markers) {
  CBomHost host;
  const std::string sRuler = "ITEM-NO        " + std::string(20, '-') + std::string(20, ' ') + "X";
  // The first marker starts the references and the second ends them, which leaves R4 out. Item 15
  // is followed at once by another item start and sets nothing. The blank after \x3A also ends the
  // escape: a C directly behind it would be taken as one more hex digit.
  host.RunLayout(
      11, Lines({"TITLE", sRuler, "..1    10   PN-1 X Y", "RES 10K 5%", "  \xB4\xA1\xA5\xF3\xA6\xEC\xB8\x6D\x3A R1,R2,",
                 "R3", "\xB4\xC0\xA5\x4E\xAE\xC6\xA5\xF3\xA6\x70\xA4\x55\x3A", "R4", "..2    15   PN-2 X Y",
                 ".1     20   PN-3 X Y", "CAP 104", "", "\xB4\xA1\xA5\xF3\xA6\xEC\xB8\x6D\x3A C1"}));
  EXPECT_EQ(host.Texts("R3"), (V{"10K", "5", "5", "", "PN-1"}));
  EXPECT_EQ(host.Value("R4"), "");
  EXPECT_EQ(host.Texts("C1"), (V{"100NF", "", "", "", "PN-3"}));
}

// An item starts only with two whole numbers: a line whose second number runs into more, which
// atoi would read as 20, is no item start; on the item's third line it is passed over.
TEST(InsertionBlockLayout, ItemNumbersAreWholeNumbers) {
  const std::string sRuler = "ITEM-NO        " + std::string(20, '-') + std::string(20, ' ') + "X";
  for (const char* pszSecond : {"20abc", "20e1", "20.0", "30N/A", "10+1"}) {
    CBomHost host;
    std::string sFalse = std::string("..3    ") + pszSecond;
    // The prefix is 7 characters and the longest second word 5, so a width of 13 leaves at least
    // one blank before PN-9 in every case.
    sFalse.resize(13, ' ');
    host.RunLayout(11, Lines({"TITLE", sRuler, "..1    10   PN-1 X Y", "RES 10K 5%", sFalse + "PN-9 X Y",
                              "  \xB4\xA1\xA5\xF3\xA6\xEC\xB8\x6D\x3A R1", ".1     20   PN-3 X Y", "CAP 104", "",
                              "\xB4\xA1\xA5\xF3\xA6\xEC\xB8\x6D\x3A C1"}));
    // Taken as an item start, the false line would close item 10 before its references, and R1
    // would not end up with PN-1.
    EXPECT_EQ(host.Texts("R1"), (V{"10K", "5", "5", "", "PN-1"})) << pszSecond;
    EXPECT_EQ(host.Texts("C1"), (V{"100NF", "", "", "", "PN-3"})) << pszSecond;
  }
}

TEST(PositionTextLayout, TheGroupOpenAtTheEndIsApplied) {
  CBomHost host;
  const std::string sHeading = Row({{0, "Pos.F "}, {43, "Short txt "}, {120, "XX"}});
  // A number in column 0 opens a group, and rows that start at column 4 add references from column
  // 43. "R2 X" is not a single name and is not taken. The "Addit. Documents" line ends the
  // reading, so C2 is left out while the group of C1, still open at that point, is applied.
  host.RunLayout(
      12, Lines({"TITLE", sHeading, Row({{0, "0010"}, {43, "RES 10K 5%"}, {101, "X"}}), Row({{4, "ref"}, {43, "R1"}}),
                 Row({{4, "ref"}, {43, "R2 X"}}), Row({{0, "0020"}, {43, "CAP 104"}, {101, "X"}}),
                 Row({{4, "r"}, {43, "C1"}}), "Addit. Documents", Row({{4, "r"}, {43, "C2"}})}));
  EXPECT_EQ(host.Texts("R1"), (V{"10K", "5", "5", "", ""}));
  EXPECT_EQ(host.Value("R2"), "");
  EXPECT_EQ(host.Value("C1"), "100NF");
  EXPECT_EQ(host.Value("C2"), "");
}

TEST(PairedRowLayout, GroupsOfTwoRows) {
  CBomHost host;
  // The first row of a group gives the value, the second the references. In each entry the part
  // after the comma is dropped, and the empty entry between the two semicolons ends the list
  // before R9. A third row of G1 and the single row of G2 do not fit the pairs and are reported.
  host.RunLayout(13,
                 Lines({"junk", "\xCE\xBB\xD6\xC3\t\xB2\xE3\tmore", "G1\tTOP\tx\t10K", "G1\tTOP\t\"R1,1;R2,1;;R9\"\tx",
                        "G1\tTOP\tR3\tx", "G2\tTOP\tx\t104", "G3\tTOP\tx\t47PF", "G3\tTOP\tC1;C2,5", "ab"}));
  EXPECT_EQ(host.Value("R1"), "10K");
  EXPECT_EQ(host.Value("R2"), "10K");
  EXPECT_EQ(host.Value("R9"), "");
  EXPECT_EQ(host.Value("C2"), "47PF");
  EXPECT_TRUE(HasLine(host, "Error: G1\tTOP\tR3\tx"));
  EXPECT_TRUE(HasLine(host, "Error: G2\tTOP\tx\t104"));
  EXPECT_TRUE(HasLine(host, "Error: ab"));
}

TEST(NamedColumnLayout, ColumnsFoundByName) {
  CBomHost host;
  // The heading bytes name the reference and the value column, here the second and third. Quotes
  // are dropped, and a range and a list parted by a comma and a blank are both read.
  host.RunLayout(14, Lines({"No\t\xCE\xBB\xD6\xC3\xBA\xC5\xCB\xB5\xC3\xF7\t\xB4\xFA\xBA\xC5", "1\t\"R1-R3\"\t10K",
                            "2\tC1, C2\t104", "3\tonly", "4\t\t105"}));
  EXPECT_EQ(host.Value("R3"), "10K");
  EXPECT_EQ(host.Value("C2"), "100NF");
  EXPECT_TRUE(HasLine(host, "Error: 3\tonly"));
  CBomHost without;
  without.RunLayout(14, Lines({"No\tRefs\tValue", "1\tR1\t10K"}));
  EXPECT_EQ(without.Value("R1"), "");
  // Without the two names in the heading no row is read, so the list holds all 28 components it
  // can hold.
  EXPECT_TRUE(HasLine(without, "Component exist, no BOM -- 28"));
}

TEST(ItemSequenceLayout, AnEmptyValueTakesTheRowBefore) {
  CBomHost host;
  auto Tabs = [](std::initializer_list<const char*> columns) {
    std::string s;
    // Each column, the last one too, is followed by a tab, so the rows end with a tab.
    for (const char* c : columns) s += std::string(c) + "\t";
    return s;
  };
  // The references are in the fifteenth column. Row 2 has an empty value and takes 10K from row 1,
  // and the row with "-" names no component.
  host.RunLayout(
      15, Lines({"junk", Tabs({"Item Number", "Item Seq", "Value", "", "", "", "", "", "", "", "", "", "", "", "Refs"}),
                 Tabs({"1", "1", "10K", "", "", "", "", "", "", "", "", "", "", "", "R1,R2"}),
                 Tabs({"2", "2", "", "", "", "", "", "", "", "", "", "", "", "", "R3"}),
                 Tabs({"3", "3", "104", "", "", "", "", "", "", "", "", "", "", "", "-"}), "short line  "}));
  EXPECT_EQ(host.Value("R3"), "10K");
  // The line is reported without its trailing blanks.
  EXPECT_TRUE(HasLine(host, "Error: short line"));
}

TEST(PageHeaderLayout, TheHeadingAndTheEightLinesAfterItAreSkippedOnEveryPage) {
  CBomHost host;
  std::vector<std::string> lines = {"", "PAGE HEADER"};
  // All eight lines carry R9 in the reference column, so skipping even one line too few would give
  // R9 a star or a value.
  for (int i = 0; i < 8; ++i) lines.push_back(Row({{91, "R9"}}));
  lines.push_back(Row({{7, "PN-1"}, {19, "RES 10K 5%"}, {91, "R1 R2"}}));
  lines.push_back(Row({{91, "R3"}}));
  lines.push_back(Row({{91, "ZZZ"}}));
  // The second heading has trailing blanks and must still be recognised, or R9 below it would join
  // the item of R1.
  lines.push_back("PAGE HEADER   ");
  for (int i = 0; i < 8; ++i) lines.push_back(Row({{91, "R9"}}));
  lines.push_back(Row({{7, "PN-2"}, {19, "CAP 104"}, {91, "C1"}}));
  std::string sReport;
  for (const std::string& line : lines) sReport += line + "\n";
  host.RunLayout(16, sReport);
  EXPECT_EQ(host.Texts("R3"), (V{"10K", "5", "5", "", "PN-1"}));
  EXPECT_EQ(host.Value("R9"), "");
  EXPECT_EQ(host.Texts("C1"), (V{"100NF", "", "", "", "PN-2"}));
}

}  // namespace
