// The DPF reader: lines, tokens and statements, units, aperture shapes with their checks,
// drawing with contours and groups, COMPLEX and BLOCK contents, the messages and the
// identification. Lengths are in mil unless a file says otherwise, so 1 is 100 board units.
#include "GerberTestFile.h"
#include "reader/DpfImport.h"

#include <gtest/gtest.h>
#include <testing/BadNumbers.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The outcome of one import, copied out of the recording image so that it outlives it. The -1 is
// not among the results these tests expect, which are 0, 1 and 2.
struct DpfRead {
  int nResult = -1;
  Lines calls;
  Lines log;
};

// The temporary file is named t.dpf, which is why the expected messages begin with "t.dpf:". The
// unit number 2 is mil, so a length of 10 in the text arrives at the image as 1000.
DpfRead ReadDpf(const std::string& text, int nUnit = 2) {
  TempFile file(text, "t.dpf");
  CRecordingImage image;
  IImportDPF* pReader = CreateIImportDPF();
  DpfRead read;
  read.nResult = pReader->Import(file.Path(), nUnit, &image);
  pReader->Release();
  for (const std::string& call : image.m_calls) {
    // With position 0, rfind matches only a prefix, so this drops the progress calls and keeps the
    // drawing calls in their order. Without it the exact comparisons would also depend on how
    // progress is shown.
    if (call.rfind("bar ", 0) != 0) read.calls.push_back(call);
  }
  read.log = image.m_log;
  return read;
}

// One table row: a DPF text with the full list of image calls and the full list of messages it
// must give. An empty list means that nothing may be sent or logged.
struct DpfCase {
  const char* sName;
  std::string sText;
  Lines calls;
  Lines log;
};

// Expects result 0 even of cases with messages, because a refused statement is logged and the
// reading goes on. The checks are EXPECT, so one failing case does not hide the cases after it.
void RunCases(const std::vector<DpfCase>& cases) {
  for (const DpfCase& c : cases) {
    SCOPED_TRACE(c.sName);
    // A new file, reader and image for each case, so D-codes, units and the current point do not
    // carry over from one case to the next.
    const DpfRead read = ReadDpf(c.sText);
    EXPECT_EQ(read.nResult, 0);
    EXPECT_EQ(read.calls, c.calls);
    EXPECT_EQ(read.log, c.log);
  }
}

TEST(DpfImport, StatementsUnitsAndMessages) {
  RunCases({
      {"omitted coordinates keep the current point",
       "A10=CIRCLE,10\nF 100,200\nF ,300\n",
       {"circle D10 1000", "pad 10000,20000 D10 +", "pad 10000,30000 D10 +"},
       {}},
      {"a number split by the end of a line piece reads whole, signed fractions beside it",
       "A10=CIRCLE,10\nF " + std::string(1017, ' ') + "12345,-2.5\n",
       {"circle D10 1000", "pad 1234500,-250 D10 +"},
       {}},
      {"lines and arcs before any aperture use D-code -1",
       "M 0,0 D 100,0 C 0,100,0,0\nM 100,0 C 0,100,0,0,CW ; comment\n",
       {"line 0,0 10000,0 D-1 +", "arc 0,0 10000,0 0,10000 D-1 ccw +", "arc 0,0 10000,0 0,10000 D-1 cw +"},
       {}},
      {"u=in and the line reader's comments",
       "; skipped F 9,9\nu=in\nA10=CIRCLE,0.01\n\tF\t1,1 ;F 2,2\n",
       {"circle D10 1000", "pad 100000,100000 D10 +"},
       {}},
      {"unit statements that fail keep the unit",
       "U=I\nU MM\nA10=CIRCLE,1\nF 1,1\n",
       {"circle D10 100", "pad 100,100 D10 +"},
       {"t.dpf: [row1]UnRecognize Keyword --- I", "t.dpf: [row2]UnRecognize Keyword --- U"}},
      {"an unknown statement is reported once, with the rest of its line",
       "Q 1,2 F 2,2\nF 1,1\n",
       {"pad 100,100 D-1 +"},
       {"t.dpf: [row1]UnRecognize Keyword --- Q"}},
      {"a stray character before a statement is reported, then the statement read",
       "*F 1,1\n",
       {"pad 100,100 D-1 +"},
       {"t.dpf: [row1]UnRecognize Keyword ---"}},
      {"N with a comma and P skip their lines; X and Y are read and ignored",
       "N10,F 5,5\nP F 6,6\nX 1,2 F 1,1\n",
       {"pad 100,100 D-1 +"},
       {}},
      {"an undefined selection gets a 5 mil circle",
       "A7\nF 0,0\n",
       {"circle D10 500", "pad 0,0 D10 +"},
       {"t.dpf: DCode 7 Undefined"}},
      {"a D-code above 100000 fails the statement",
       "A100001=CIRCLE,1\n",
       {},
       {"t.dpf: [row1]UnRecognize Keyword --- A"}},
  });
}

// Image D-codes start at 10 and skip those in use, so the second A14 becomes D15 and A15 becomes
// D16, a number it takes even though its shape fails. BOX 60x20 with R=5 is built from a 50x20 and
// a 60x10 rectangle plus four circles of diameter 10 at (±25, ±5). R=10 is half the height, hence
// the plain oblong. The thermal's 45 degrees and its R=10 add up to @55.
TEST(DpfImport, ApertureShapes) {
  RunCases({
      {"a D-code defined twice takes the next image D-code; the selection finds it",
       "A5=CIRCLE,20\nA5=CIRCLE,20\nA5\nF 0,0\n",
       {"circle D10 2000", "circle D11 2000", "pad 0,0 D11 +"},
       {}},
      {"rectangles plain and turned",
       "A12=RECT,40,20\nA12=RECT,40,20,ROTATION=90\n",
       {"rect D12 4000x2000", "macro Rect_D13 D13", " poly 1000,-2000 -1000,-2000 -1000,2000 1000,2000 +", "end"},
       {}},
      {"boxes: an oblong, rounded corners, a box failing its check",
       "A14=BOX,60,20,ROUNDED=10\nA14=BOX,60,20,R=5\nA15=BOX,10,10,ROUNDED=8\nF 0,0\n",
       {"oblong D14 6000x2000", "macro Box_D15 D15", " rect 0,0 5000x2000 +", " rect 0,0 6000x1000 +",
        " circle 2500,500 1000 +", " circle -2500,500 1000 +", " circle -2500,-500 1000 +", " circle 2500,-500 1000 +",
        "end", "pad 0,0 D16 +"},
       {}},
      {"donuts: plain and with a square outside",
       "A16=DONUT,20,10\nA16=DONUT,20,10,SR\n",
       {"donut D16 2000 1000", "macro Donut_D17 D17", " rect 0,0 2000x2000 +", " circle 0,0 1000 -", "end"},
       {}},
      {"a round thermal turns by its angle; the spoke count has no effect",
       "A18=THERMAL,60,40,10,4,45,RR,R=10\n",
       {"macro Thermal_D18 D18", " thermal 0,0 6000 4000 1000 @55 +", "end"},
       {}},
      {"text and contour define no aperture; reverse clears",
       "A20=TEXT,(\"AB\"),50\nA21=CO,ST=2\nA24=CIRCLE,10,REVERSE\nF 0,0\n",
       {"circle D24 1000", "pad 0,0 D24 -"},
       {}},
      {"shape and attribute names are reported themselves",
       "A1=CIRCUS,1\nA2=CIRCLE,1,WIDTH=2\n",
       {},
       {"t.dpf: [row1]UnRecognize Keyword --- CIRCUS", "t.dpf: [row1]UnRecognize Keyword --- CIRCUS",
        "t.dpf: [row2]UnRecognize Keyword --- WIDTH", "t.dpf: [row2]UnRecognize Keyword --- WIDTH"}},
      {"COMPLEX outlines, references and missing ones",
       "A21=COMPLEX,(D 10,0 D 10,10 D 0,0)\nA22=COM,A21\nA23=COMPLEX,A29\n",
       {"macro Complex_D21 D21", " poly 0,0 1000,0 1000,1000 0,0 +", "end", "macro Complex_D22 D22",
        " poly 0,0 1000,0 1000,1000 0,0 +", "end"},
       {"t.dpf: Complex Reference 29 Can't Found"}},
      {"BLOCK contents with their own apertures, references, and pads turned into strokes",
       "A30=BLOCK,(A1=CIRCLE,2 F 0,0 D 10,0)\nA31=B,A30\nA32=BLOCK,A99\nF 0,0\n",
       {"macro Block_D30 D30", " circle 0,0 200 +", " line 0,0 1000,0 w200 +", "end", "macro Block_D31 D31",
        " circle 0,0 200 +", " line 0,0 1000,0 w200 +", "end", "pad 0,0 D32 +", "padtolines 32"},
       {"t.dpf: Block Reference 99 Can't Found"}},
  });
}

// Arcs are recorded as centre, start, end. Mirrored about a placement at x=100, the point x=10
// lands at 100-10=90, recorded as 9000, and the counterclockwise arc becomes clockwise. An outline
// is sent when a move or a new aperture ends it, so the A2 line in the first case is what sends
// the last void. The contour itself takes D10, which leaves D11 for the circle.
TEST(DpfImport, ContoursAndGroups) {
  RunCases({
      {"the first outline is a surface, later ones voids, starting where the drawing began",
       "A1=CONTOUR\nM 0,0\nD 100,0 D 100,100 D 0,100 D 0,0 M 10,10 D 20,10 D 20,20 D 10,10\nA2=CIRCLE,1\n",
       {"surface 0,0 10000,0 10000,10000 0,10000 0,0 +", "void 1000,1000 2000,1000 2000,2000 1000,1000",
        "circle D11 100"},
       {}},
      {"an outline of two points is dropped", "A1=CONTOUR\nM 0,0 D 10,0 M 5,5\n", {}, {}},
      {"a mirrored group mirrors lines about its placement and turns arcs the other way",
       "A10=CIRCLE,1\nV 100,0,(\"g\"),1,x,(M 0,0 D 10,0 C 0,10,0,0),MIRROR=X\n",
       {"circle D10 100", "line 10000,0 9000,0 D10 +", "arc 10000,0 9000,0 10000,1000 D10 cw +"},
       {}},
      {"a group selects only D-codes defined inside it",
       "A10=CIRCLE,1\nV 0,0,(\"g\"),1:2,x,(A10 F 1,1)\n",
       {"circle D10 100", "circle D11 500", "pad 100,100 D11 +"},
       {"t.dpf: DCode 10 Undefined"}},
  });
}

// Each input here aims at one limit of the reader. Result 0 means that only statements were
// refused, while 2 means that the reading as a whole was given up.
TEST(DpfImport, HostileInput) {
  // An unterminated quoted text longer than the token buffer fails its statement.
  std::string sLongText;
  // 1100 lines of 1000 characters make 1100000, above the token bound of 1048576, while each line
  // stays far below the line bound. That way the token check is reached and not the line check.
  for (int i = 0; i < 1100; ++i) sLongText += std::string(1000, 'x') + "\n";
  const DpfRead text = ReadDpf("A1=TEXT,(\"" + sLongText + "F 1,1\n");
  EXPECT_EQ(text.nResult, 0);
  // An ASSERT, because indexing an empty log on the next lines would be undefined behaviour.
  ASSERT_FALSE(text.log.empty());
  // Only the first message is fixed; what the reader logs while it picks up again inside the
  // refused text is left open.
  EXPECT_EQ(text.log[0], "t.dpf: [row1]Token longer than 1 MiB, statement refused");
  // A line past the line bound ends the reading, named by its row, and the file is refused.
  const std::string sLong(2 << 20, 'x');
  // Text, expected result and the single expected message. The long line is 2097152 bytes, twice
  // the bound, and comes after a good row, first in the file, and as a comment, so skipped text
  // counts towards the bound as well.
  const std::tuple<std::string, int, std::string> lines[] = {
      {"A10=CIRCLE,1\n" + sLong + "\nA10 F 1,1\n", 2, "t.dpf: [row2]Line of 1048576 bytes or more, reading stopped"},
      {sLong + "\nA10=CIRCLE,1\nA10 F 1,1\n", 2, "t.dpf: [row1]Line of 1048576 bytes or more, reading stopped"},
      {";" + sLong + "\nA10=CIRCLE,1\n", 2, "t.dpf: [row1]Line of 1048576 bytes or more, reading stopped"},
  };
  for (const auto& [sText, nResult, sLog] : lines) {
    const DpfRead line = ReadDpf(sText);
    EXPECT_EQ(line.nResult, nResult);
    // Comparing the whole log shows that the stop is reported once and that no later row adds a
    // message.
    EXPECT_EQ(line.log, (std::vector<std::string>{sLog}));
  }
  // Blocks that reach themselves through references are refused, not expanded forever.
  const DpfRead cycle = ReadDpf("A5=BLOCK,(A6=BLOCK,A7 F 0,0)\nA7=BLOCK,(A8=BLOCK,A5 F 0,0)\nA9=BLOCK,A7\n");
  // The cycle costs only the statements that meet it, so the import still ends with 0.
  EXPECT_EQ(cycle.nResult, 0);
  ASSERT_FALSE(cycle.log.empty());
  // A5 names A7 before A7 exists, and A7 then names A5, so A9 on row 3 is where the loop is
  // reported. Only the last message is compared, since the first two rows may log messages of
  // their own.
  EXPECT_EQ(cycle.log.back(), "t.dpf: [row3]Nesting too deep or referring to itself, refused");
  // Groups nested past the limit fail instead of recursing.
  std::string nested = "A10=CIRCLE,1\n";
  // Opens 40 groups, each inside the one before. The 40 closing brackets added below balance them,
  // so it is the depth that is tested and not a missing bracket.
  for (int i = 0; i < 40; ++i) nested += "V 0,0,(\"g\"),1,x,(";
  nested += "F 0,0" + std::string(40, ')') + "\n";
  const DpfRead deep = ReadDpf(nested);
  EXPECT_EQ(deep.nResult, 0);
  EXPECT_FALSE(deep.log.empty());
  // Blocks flashing blocks of shapes that send nothing stop at the file's budget.
  std::string flashes;
  // One block level flashes 1000 times, and each further level multiplies that by 1000: A3 stands
  // for a million flashes and A4 for a thousand million, far past the budget of 8000000. The text
  // itself stays small, so no limit on its size would catch this.
  for (int i = 0; i < 1000; ++i) flashes += " F 0,0";
  std::string bomb = "A2=BLOCK,(A1=TEXT,(\"X\")" + flashes + ")\n";
  for (int nLevel = 3; nLevel < 7; ++nLevel)
    bomb += "A" + std::to_string(nLevel) + "=BLOCK,(A9=BLOCK,A" + std::to_string(nLevel - 1) + flashes + ")\n";
  const DpfRead spent = ReadDpf(bomb);
  // Running out of budget ends the import with 2, unlike the cycle and the deep groups above,
  // which end with 0.
  EXPECT_EQ(spent.nResult, 2);
  ASSERT_FALSE(spent.log.empty());
  EXPECT_EQ(spent.log.back(), "t.dpf: More than 8000000 features and points, reading stopped");
  // A length off the board range fails its statement.
  const DpfRead range = ReadDpf("F 99999999999,0\nF 1,1\n");
  // Exactly one pad, from the second row: the refused F draws nothing and the statement after it
  // is still read.
  EXPECT_EQ(range.calls, (Lines{"pad 100,100 D-1 +"}));
}

// Lengths, angles and scales are read whole: a lone sign, "1-2", "1.2.3" and numbers past any
// range refuse their statement, named with the row, never read as 0 or as their leading digits.
TEST(DpfImport, NumbersAreReadWholeOrRefusedWithTheirRow) {
  // These two start with a valid number, so a parser that stops at the first odd character would
  // take them as 1 and 1.2. The loop below adds the shared table's values with their reasons.
  std::vector<std::pair<std::string, std::string>> fields = {{"1-2", "\"1-2\" is not a number"},
                                                             {"1.2.3", "\"1.2.3\" is not a number"}};
  // The table's fields that a DPF number token can hold: signs, digits and points.
  for (const vx::test::BAD_NUMBER& bad : vx::test::BadNumbers())
    if (bad.sField.find_first_not_of("0123456789+-.") == std::string::npos)
      fields.emplace_back(bad.sField, bad.sReason);
  for (const auto& [sField, sReason] : fields) {
    // Puts the bad number in turn into a coordinate, a rotation, a scale and a thermal's angle, so
    // all four must give the same refusal.
    for (const std::string& sStatement :
         {"F " + sField + ",0", "A12=RECT,40,20,ROTATION=" + sField, "A12=RECT,40,20,SCALE=" + sField,
          "A18=THERMAL,60,40,10,4," + sField + ",RR"}) {
      SCOPED_TRACE(sStatement);
      const DpfRead read = ReadDpf(sStatement + "\nF 1,1\n");
      EXPECT_EQ(read.nResult, 0);
      // The pad has D-code -1 and no shape call comes before it, which shows that the refused
      // aperture statement defined nothing, not even a shape without its turn or scale.
      EXPECT_EQ(read.calls, (Lines{"pad 100,100 D-1 +"}));
      EXPECT_EQ(read.log, (Lines{"t.dpf: [row1]" + sReason}));
    }
  }
}

TEST(DpfImport, Identify) {
  std::string flashes;
  // With U=MM before them these make 121 statements, more than the 101 of the first case's name,
  // so the reader must have decided before it meets the G04 line that is no DPF.
  for (int i = 0; i < 120; ++i) flashes += "F " + std::to_string(i) + ",0\n";
  const struct {
    const char* sName;
    std::string sText;
    BOOL bDpf;
    int nUnit;
  } cases[] = {
      {"101 statements with a flash, bad ones after", "U=MM\n" + flashes + "G04*\n", TRUE, 1},
      {"a short file read to its end", "A10=CIRCLE,1\nF 0,0\n", TRUE, 2},
      {"only aperture and unit statements", "A10=CIRCLE,1\nU=IN\n", FALSE, 2},
      {"drawing only in contour mode", "A1=CONTOUR\nM 0,0 D 1,0 D 1,1\n", FALSE, 2},
      {"Gerber", "G04 x*\nX100Y100D03*\n", FALSE, 2},
      {"empty", "", FALSE, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sName);
    TempFile file(c.sText, "t.dpf");
    IImportDPF* pReader = CreateIImportDPF();
    // Set afresh for each case, because Identify writes to it only when it finds a unit in a file
    // it accepts. U=MM turns it into 1, while the rejected file with U=IN must leave the 2 alone.
    int nUnit = 2;
    EXPECT_EQ(pReader->Identify(file.Path(), &nUnit, nullptr), c.bDpf);
    EXPECT_EQ(nUnit, c.nUnit);
    pReader->Release();
  }
  IImportDPF* pReader = CreateIImportDPF();
  CRecordingImage image;
  // A file that cannot be opened gives 1, apart from the 2 of a reading that was stopped.
  EXPECT_EQ(pReader->Import("/nonexistent/t.dpf", 2, &image), 1);
  pReader->Release();
}

}  // namespace

namespace {

/// Whether every expected call occurs among the calls, in order.
bool InOrder(const Lines& calls, const Lines& expected) {
  // Counts the expected calls met so far, and other calls in between are passed over. For expected
  // {a, b}, the calls {a, c, b} take it to 2 and match, while {b, a} stop at 1 and fail. An empty
  // expectation holds for any calls.
  size_t nNext = 0;
  for (const std::string& call : calls) {
    // The bound is tested first, since nNext reaches the size once the last expected call is found
    // and the index would then run past the end.
    if (nNext < expected.size() && call == expected[nNext]) ++nNext;
  }
  return nNext == expected.size();
}

TEST(DpfImport, HandWrittenFixtures) {
  // The calls are a selection and may have others between them, but the log must match in full.
  // The last flag is what Identify must answer, which can be FALSE for a file that imports with 0,
  // as messages.dpf does.
  const struct {
    const char* sFile;
    Lines some;  // calls that must occur, in this order
    Lines log;
    BOOL bDpf;
  } cases[] = {
      {"statements.dpf",
       {"circle D10 787", "pad 3937,7874 D10 +", "arc 0,0 0,39370 39370,0 D10 cw +", "pad 100000,100000 D10 +",
        "pad 10000,10000 D10 +"},
       {},
       TRUE},
      {"shapes.dpf",
       {"donut D14 2000 1000", "macro Donut_D15 D15", "macro Donut_D16 D16", "rect D17 2000x2000",
        "oblong D18 6000x2000", "macro Box_D19 D19", "macro Box_D21 D21", "macro Box_D23 D23", " rect 0,0 6000x4000 +",
        "macro Octagon_D24 D24", " thermal 0,0 6000 4000 1000 @45 +", "macro Thermal_D26 D26", "macro Thermal_D28 D28",
        "pad 50000,0 D28 +"},
       {},
       TRUE},
      {"attributes.dpf",
       {"macro Rect_D10 D10", "rect D12 2500x2500", "pad 30000,0 D16 -", "macro Donut_D17 D17"},
       {},
       TRUE},
      {"references.dpf",
       {"macro Complex_D20 D20", "macro Complex_D21 D21", "macro Block_D31 D31", " circle 0,0 400 +",
        " arc -2000,1000 -2000,2000 0,2000 w800 +", "macro Block_D32 D32", "pad 0,0 D32 +", "padtolines 33"},
       {},
       TRUE},
      {"contour-groups.dpf",
       {"surface 0,0 10000,0 10000,10000 0,10000 0,0 +", "void 1000,1000 2000,1000 2000,2000 1000,1000",
        "circle D12 400", "line 20000,0 20000,2000 D12 +", "surface 20000,0 20000,1000 21000,1000 20000,0 +",
        "pad 39000,1000 D14 +", "arc 39000,1500 39000,1000 39000,1000 D14 ccw +"},
       {},
       TRUE},
      {"messages.dpf",
       {"pad 100,100 D-1 +", "circle D10 500", "circle D13 500"},
       {"messages.dpf: [row2]UnRecognize Keyword --- Q", "messages.dpf: [row3]UnRecognize Keyword --- Q",
        "messages.dpf: [row4]UnRecognize Keyword --- CIRCUS", "messages.dpf: [row4]UnRecognize Keyword --- CIRCUS",
        "messages.dpf: [row5]UnRecognize Keyword --- WIDTH", "messages.dpf: [row5]UnRecognize Keyword --- WIDTH",
        "messages.dpf: DCode 7 Undefined", "messages.dpf: Complex Reference 99 Can't Found",
        "messages.dpf: Block Reference 98 Can't Found", "messages.dpf: DCode 7 Undefined"},
       FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sFile);
    const std::string path = std::string(INLET_TEST_DATA_DIR) + "/dpf/" + c.sFile;
    CRecordingImage image;
    IImportDPF* pReader = CreateIImportDPF();
    EXPECT_EQ(pReader->Import(path.c_str(), 2, &image), 0);
    EXPECT_TRUE(InOrder(image.m_calls, c.some));
    // The messages carry the file's name without its folder, so they do not depend on where the
    // test data lies.
    EXPECT_EQ(image.m_log, c.log);
    int nUnit = 2;
    // Asked of the same reader after its import, so a finished import must not disturb the
    // identification.
    EXPECT_EQ(pReader->Identify(path.c_str(), &nUnit, nullptr), c.bDpf);
    pReader->Release();
  }
}

}  // namespace
