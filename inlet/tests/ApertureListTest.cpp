// Aperture templates and the aperture-list reader: which template lines load, how a report's
// table is found and each shape defined, what identification accepts, and hostile reports.
#include "GerberTestFile.h"
#include "reader/ApertureListImport.h"

#include <common/QvRef.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

using Loader = CQvRef<IImportApertureTemplate>;
using Reader = CQvRef<IImportAperture>;

struct WheelRead {
  int nResult = -1;
  Lines calls;
  Lines log;
};

int LoadText(IImportApertureTemplate& loader, const std::string& text, IImageInput* pSink = nullptr) {
  TempFile file(text, "t.atr");
  return loader.Load(file.Path(), pSink);
}

Loader LoadedTemplate(const std::string& text) {
  Loader loader(CreateIImportApertureTemplate());
  EXPECT_EQ(LoadText(*loader.Get(), text), 0) << text;
  return loader;
}

WheelRead ImportReport(const std::string& sTemplate, const std::string& sReport) {
  Loader loader = LoadedTemplate(sTemplate);
  TempFile report(sReport, "wheel.txt");
  CRecordingImage sink;
  WheelRead read;
  read.nResult = Reader(CreateIImportAperture())->Import(report.Path(), &sink, loader.Get());
  read.calls = sink.m_calls;
  read.log = sink.m_log;
  return read;
}

BOOL CheckReport(const std::string& sTemplate, const std::string& sReport) {
  Loader loader = LoadedTemplate(sTemplate);
  TempFile report(sReport, "wheel.txt");
  return Reader(CreateIImportAperture())->Check(report.Path(), loader.Get(), nullptr);
}

// One record per shape, each line led by its own letters; sizes in mil.
const std::string kShapes =
    "UNIT=MIL\n"
    "RECORD=RECT <\"R\"><B><INT=DCODE><B><FLOAT=WIDTH><B><FLOAT=HEIGHT><B><FLOAT=ANGLE>\n"
    "RECORD=THERMAL <\"T\"><B><INT=DCODE><B><FLOAT=OUTER>\n"
    "RECORD=ROUND_RECT <\"RR\"><B><INT=DCODE><B><FLOAT=WIDTH><B><FLOAT=HEIGHT><B><FLOAT=ROUND_RADIO>\n"
    "RECORD=OBLONG <\"O\"><B><INT=DCODE><B><FLOAT=WIDTH><B><FLOAT=HEIGHT><B><FLOAT=ANGLE>\n"
    "RECORD=DONUT <\"DN\"><B><INT=DCODE><B><FLOAT=OUTER><B><FLOAT=INNER>\n"
    "RECORD=SQUARE <\"S\"><B><INT=DCODE><B><FLOAT=SIZE>\n"
    "RECORD=CIRCLE <\"C\"><B><INT=DCODE><B><FLOAT=SIZE>\n";

TEST(ApertureTemplate, WhichLinesLoad) {
  const struct {
    const char* sText;
    int nResult;
  } cases[] = {
      {"UNIT=MIL\n", 0},
      {"// comment\n\n  /x\nEXT=anything at all\n", 0},
      {"RECORD=CIRCLE <INT=DCODE>\n", 2},  // no SIZE
      {"RECORD=THERMAL <INT=DCODE><B><FLOAT=OUTER>\n", 0},
      {"RECORD=RECT <FLOAT=DCODE><FLOAT=WIDTH><FLOAT=HEIGHT>\n", 2},
      {"RECORD=RECT <INT=DCODE><B><FLOAT=WIDTH><B><FLOAT=HEIGHT>\n", 0},
      {"RECORD=TABLE_TITLE <\"Aperture\"><NL>\n", 0},
      {"RECORD=TABLE_TITLE <INT=DCODE>\n", 2},  // fields only in shape records
      {"Unit=MM\n", 2},
      {"UNIT=mm\n", 2},
      {"SCALE=0\n", 2},
      {"SCALE=abc\n", 2},
      {"SCALE=1.5abc\n", 2},  // a number as a whole, not its leading digits
      {"SCALE=0x10\n", 2},
      {"SCALE= 2.5 \n", 0},
      {"SCALE=0.0001\n", 0},
      {"DECIMAL=,\n", 0},
      {"DECIMAL=;\n", 2},
      {"RECORD=CIRCLE <INT=DCODE><B><FLOAT=SIZE><B><FLOAT=SIZE>\n", 2},  // a field twice
      {"RECORD=CIRCLE <INT=DCODE><B><FLOAT=WIDTH>\n", 2},                // not a field of the kind
      {"RECORD=CIRCLE <INT=DCODE><B><ANY=SIZE>\n", 2},                   // fields on numbers only
      {"RECORD=CIRCLE < INT = DCODE ><B>< FLOAT = SIZE >\n", 0},
      {"RECORD=CIRCLE <ALPHA><INT=DCODE><B><FLOAT=SIZE>\n", 0},
      {"RECORD=END_RECORD <\"->\"><NL>\n", 0},  // a fixed text may hold ">"
      {"RECORD=END_RECORD <\"->\n", 2},
      {"RECORD=CIRCLE\n", 2},
      {"RECORD=CIRCLE <INT=DCODE><B><FLOAT=SIZE> x\n", 2},
      {"RECORD=CIRCLE <INT=><B><FLOAT=SIZE>\n", 2},
      {"RECORD=END_RECORD <>\n", 2},
      {"RECORD=BLOB <NL>\n", 2},
      {"RECORD=END_RECORD <WORD>\n", 2},
      {"NOEQUALS\n", 2},
      {"OTHER=1\n", 2},
  };
  for (const auto& c : cases) {
    Loader loader(CreateIImportApertureTemplate());
    EXPECT_EQ(LoadText(*loader.Get(), c.sText), c.nResult) << c.sText;
  }
}

TEST(ApertureTemplate, BadLinesReachTheSinkAndDiscardTheTemplate) {
  Loader loader(CreateIImportApertureTemplate());
  CRecordingImage sink;
  EXPECT_EQ(LoadText(*loader.Get(), kShapes + "Unit=MM  \n  \n   RECORD=CIRCLE <INT=DCODE>\n", &sink), 2);
  EXPECT_EQ(sink.m_log, (Lines{"t.atr: [9]Unit=MM", "t.atr: [11]RECORD=CIRCLE <INT=DCODE>"}));
  TempFile report("C 10 5\n", "wheel.txt");
  EXPECT_EQ(Reader(CreateIImportAperture())->Import(report.Path(), &sink, loader.Get()), 2);
  // A comment past the line bound refuses the template at its line: its tail never becomes a
  // record of its own.
  CRecordingImage longSink;
  const std::string sLong = "/" + std::string(1 << 20, 'x') + "RECORD=CIRCLE <INT=DCODE><B><FLOAT=SIZE>\n";
  EXPECT_EQ(LoadText(*loader.Get(), kShapes + sLong, &longSink), 2);
  EXPECT_EQ(longSink.m_log, (Lines{"t.atr:9: Line of 1048576 bytes or more, reading stopped"}));

  // A file that cannot be opened leaves the earlier template in place.
  ASSERT_EQ(LoadText(*loader.Get(), kShapes), 0);
  EXPECT_EQ(loader->Load("/nonexistent/t.atr", nullptr), 1);
  EXPECT_EQ(Reader(CreateIImportAperture())->Import(report.Path(), &sink, loader.Get()), 0);
}

TEST(ApertureListImport, EveryShapeWithItsDefaults) {
  const WheelRead read = ImportReport(kShapes,
                                      "R 10 20 40 0.0\n"
                                      "R 11 20 40 30\n"
                                      "T 12 100\n"
                                      "RR 13 100 20 15\n"
                                      "RR 14 100 60 10\n"
                                      "O 15 100 40 90\n"
                                      "O 16 40 100 0\n"
                                      "dn 17 50 25\n"
                                      "S 18 30\n"
                                      "c 19 10\n");
  EXPECT_EQ(read.nResult, 0);
  EXPECT_EQ(read.calls, (Lines{
                            "rect D10 2000x4000",
                            "macro Rect_D11 D11",
                            " poly 134,-2232 -1866,1232 -134,2232 1866,-1232 +",
                            "end",
                            "macro Thermal_D12 D12",
                            " thermal 0,0 10000 7500 1250 @45 +",
                            "end",
                            "oblong D13 10000x2000",
                            "macro RoundRect_D14 D14",
                            " poly -5000,-2000 -5000,2000 5000,2000 5000,-2000 +",
                            " poly -4000,-3000 -4000,3000 4000,3000 4000,-3000 +",
                            " circle -4000,-2000 2000 +",
                            " circle -4000,2000 2000 +",
                            " circle 4000,2000 2000 +",
                            " circle 4000,-2000 2000 +",
                            "end",
                            "macro Oblong_D15 D15",
                            " line 0,3000 0,-3000 w4000 +",
                            "end",
                            "oblong D16 4000x10000",
                            "donut D17 5000 2500",
                            "rect D18 3000x3000",
                            "circle D19 1000",
                        }));
  EXPECT_TRUE(read.log.empty());
}

TEST(ApertureListImport, TitleUnitAndEndFindTheTable) {
  const std::string sTemplate =
      "UNIT=INCH\n"
      "SCALE=2\n"
      "RECORD=UNIT_MM <\"UNITS:\"><B><\"MM\">\n"
      "RECORD=TABLE_TITLE <\"APERTURE\"><B><\"LIST\">\n"
      "RECORD=TABLE_TITLE <\"CODE\"><NL>\n"
      "RECORD=END_RECORD <\"FIRST END\">\n"
      "RECORD=END_RECORD <\"END\">\n"
      "RECORD=CIRCLE <\"D\"><INT=DCODE><B><ANY><B><FLOAT=SIZE>\n";
  const std::string sReport =
      "Units: mm\n"          // 1
      "Aperture list\n"      // 2
      "something else\n"     // 3: the title starts again
      "  Aperture list\n"    // 4
      "\n"                   // 5: a blank line inside the title is fine
      "Code  shape  size\n"  // 6
      "D10 ROUND 0.050\n"    // 7
      "garbage\n"            // 8
      "D11 ROUND 0.25\n"     // 9
      "end\n"                // 10
      "D12 ROUND 1\n";       // 11: after the table
  const WheelRead read = ImportReport(sTemplate, sReport);
  EXPECT_EQ(read.nResult, 0);
  EXPECT_EQ(read.calls, (Lines{"circle D10 394", "circle D11 1969"}));
  EXPECT_EQ(read.log, (Lines{"wheel.txt: [8]GARBAGE"}));

  // Without the second title line the table is never found.
  EXPECT_EQ(ImportReport(sTemplate, "Aperture list\nD10 ROUND 0.050\n").nResult, 2);

  // The template's own unit holds when no unit line comes before the title.
  EXPECT_EQ(ImportReport(sTemplate, "Aperture list\nCODE\nD10 ROUND 0.050\n").calls, (Lines{"circle D10 10000"}));
}

std::string GerberLines(int nCount) {
  std::string s;
  for (int i = 0; i < nCount; ++i) s += "X100Y100D01*\n";
  return s;
}

TEST(ApertureListImport, CheckAcceptsOnlyATableOfApertures) {
  const std::string sTitled = "RECORD=TABLE_TITLE <\"APERTURES\">\n" + kShapes;
  const struct {
    const char* sName;
    std::string sTemplate, sReport;
    BOOL bAccepted;
  } cases[] = {
      {"untitled table", kShapes, "C 10 5\n\nR 11 5 5 0\n", TRUE},
      {"untitled, an unknown first line", kShapes, "Report\nC 10 5\n", FALSE},
      {"untitled, an unknown later line", kShapes, "C 10 5\nX\n", FALSE},
      {"titled, no table line", sTitled, "APERTURES\n\n", FALSE},
      {"title on line 501", sTitled, GerberLines(500) + "APERTURES\nC 10 5\n", TRUE},
      {"title on line 502", sTitled, GerberLines(501) + "APERTURES\nC 10 5\n", FALSE},
      {"template without shapes", "UNIT=MIL\n", "C 10 5\n", FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckReport(c.sTemplate, c.sReport), c.bAccepted) << c.sName;

  // Identification gives up past line 500, while an import still finds the table.
  EXPECT_EQ(ImportReport(sTitled, GerberLines(501) + "APERTURES\nC 10 5\n").calls, (Lines{"circle D10 500"}));
}

TEST(ApertureListImport, CallbackReportsTableAndUnmatchedLines) {
  Loader loader = LoadedTemplate("RECORD=TABLE_TITLE <\"LIST\">\nRECORD=END_RECORD <\"END\">\n" + kShapes);
  TempFile report("head\nLIST\nC 10 5\nwhat\n\nC 11 5\n??\nEND\ntail\n", "wheel.txt");
  Reader reader(CreateIImportAperture());
  int nFirst = -1, nLast = -1, nCalls = 0;
  std::vector<int> unmatched;
  EXPECT_TRUE(reader->ImportWithCallback(report.Path(), loader.Get(),
                                         [&](int nFirstLine, int nLastLine, const int* pLines, int nCount) {
                                           ++nCalls;
                                           nFirst = nFirstLine;
                                           nLast = nLastLine;
                                           unmatched.assign(pLines, pLines + nCount);
                                         }));
  EXPECT_EQ(nCalls, 1);
  EXPECT_EQ(nFirst, 2);
  EXPECT_EQ(nLast, 7);
  EXPECT_EQ(unmatched, (std::vector<int>{3, 6}));

  TempFile untitled("no title here\n", "other.txt");
  EXPECT_FALSE(reader->ImportWithCallback(untitled.Path(), loader.Get(), [&](int, int, const int*, int) { ++nCalls; }));
  EXPECT_EQ(nCalls, 1);
  EXPECT_EQ(reader->Import("/nonexistent/wheel.txt", nullptr, loader.Get()), 1);
}

TEST(ApertureListImport, CommaDecimalsAndLettersBeforeNumbers) {
  // A report written with decimal commas, read with DECIMAL=",".
  EXPECT_EQ(ImportReport("UNIT=MIL\nDECIMAL=,\nRECORD=CIRCLE <ALPHA><INT=DCODE><B><FLOAT=SIZE><B><FLOAT>\n",
                         "D10 39,370 13,000\nD11 1,2,3 0\n")
                .calls,
            (Lines{"circle D10 3937"}));
  // A fixed text holding ">", as the study writes for a piece such as "->".
  EXPECT_EQ(ImportReport("UNIT=MIL\nRECORD=CIRCLE <\"D\"><INT=DCODE><B><\"->\"><B><FLOAT=SIZE>\n", "D10 -> 5\n").calls,
            (Lines{"circle D10 500"}));
  // Without the key the comma ends the number.
  EXPECT_EQ(ImportReport("UNIT=MIL\nRECORD=CIRCLE <ALPHA><INT=DCODE><B><FLOAT=SIZE><NL>\n", "D10 39,370\n").calls,
            (Lines{"circle D10 3900"}));
}

// A size token takes digits and points, and its text is read whole: one that is no number
// ("1.2.3", ".") fails the record, and its line is named, never read as its leading number.
TEST(ApertureListImport, SizesThatAreNoNumberAsAWholeFailTheirRecord) {
  const WheelRead read = ImportReport(kShapes,
                                      "C 10 1.2.3\n"
                                      "C 11 .\n"
                                      "S 12 5..\n"
                                      "C 13 .5\n"
                                      "C 14 5.\n");
  EXPECT_EQ(read.nResult, 0);
  EXPECT_EQ(read.calls, (Lines{"circle D13 50", "circle D14 500"}));
  EXPECT_EQ(read.log, (Lines{"wheel.txt: [1]C 10 1.2.3", "wheel.txt: [2]C 11 .", "wheel.txt: [3]S 12 5.."}));
}

TEST(ApertureListImport, OutOfRangeValuesAreLoggedAndSkipped) {
  const WheelRead read = ImportReport(kShapes,
                                      "C 9 10\n"
                                      "C 100000 10\n"
                                      "C 20 99999999999\n"
                                      "C 21 " +
                                          std::string(400, '9') +
                                          "\n"
                                          "R 22 10 10 " +
                                          std::string(400, '9') +
                                          "\n"
                                          "C 23 10\n");
  EXPECT_EQ(read.nResult, 0);
  EXPECT_EQ(read.calls, (Lines{"circle D23 1000"}));
  ASSERT_EQ(read.log.size(), 5u);
  EXPECT_EQ(read.log[0], "wheel.txt: [1]C 9 10 -- D-code outside 10-99999, skipped");
  EXPECT_EQ(read.log[2], "wheel.txt: [3]C 20 99999999999 -- size out of range, skipped");
}

TEST(ApertureListImport, LongLinesAndLongRecords) {
  // A line of 1 MiB stops the reading at its line, as in every reader of lines, and refuses the
  // list whole; a NUL byte is dropped and CR LF ends one line.
  const std::string sLong = "C 10 " + std::string(CApertureListImport::kMaxLine, '1') + "\nC 11 5\n";
  const WheelRead read = ImportReport(kShapes, std::string("C 1\0002 4\r\n", 9) + sLong);
  EXPECT_EQ(read.nResult, 2);
  EXPECT_EQ(read.calls, (Lines{"circle D12 400"}));
  EXPECT_EQ(read.log, (Lines{"wheel.txt:2: Line of 1048576 bytes or more, reading stopped"}));
  EXPECT_FALSE(CheckReport(kShapes, sLong));

  // A record of more than 256 tokens keeps the numbers of its last tokens.
  std::string sRecord = "RECORD=CIRCLE ", sLine;
  for (int i = 0; i < 200; ++i) {
    sRecord += "<ANY><B>";
    sLine += "x ";
  }
  EXPECT_EQ(ImportReport("UNIT=MIL\n" + sRecord + "<INT=DCODE><B><FLOAT=SIZE>\n", sLine + "10 7\n").calls,
            (Lines{"circle D10 700"}));
}

}  // namespace
