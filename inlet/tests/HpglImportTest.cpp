// The pen-plotter reader: commands and their drawings, the failures it logs, label settings,
// scaling and the identification's early and late decisions.
#include "GerberTestFile.h"
#include "reader/HpglImport.h"

#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The result starts at -1, a value none of these tests expects from Import, so a result that was
// never set cannot pass for a success.
struct HpglRead {
  int nResult = -1;
  Lines calls;
  Lines log;
};

// Import takes a path, so the text goes through a real file. It is named t.plt, which is why the
// expected log lines begin with "t.plt: ". Calls and log are copied out before the image goes out
// of scope.
HpglRead ReadHpgl(const std::string& text) {
  TempFile file(text, "t.plt");
  CRecordingImage image;
  CQvRef<IImportHPGL> reader(CreateIImportHPGL());
  HpglRead read;
  read.nResult = reader->Import(file.Path(), &image);
  for (const std::string& call : image.m_calls) {
    // rfind with position 0 can match at the start alone, so this is a prefix test. It drops the
    // progress calls and leaves the drawings for the cases to compare.
    if (call.rfind("bar ", 0) != 0) read.calls.push_back(call);
  }
  read.log = image.m_log;
  return read;
}

struct HpglCase {
  const char* sName;
  std::string sText;
  Lines calls;
  Lines log;
};

TEST(HpglImport, CommandsDrawAndLog) {
  // Expected values are in board units, 100000 to the inch, and 1016 plotter units make one inch,
  // so PA1016,0 ends at 100000,0. A pen of 0.3 mm gives 0.3 / 25.4 * 100000 = 1181, PW0.5 gives
  // 1969, and a label height of 0.2 cm gives 7874. SC0,100 over IP0 to 1016 maps 100 user units to
  // the same inch.
  const HpglCase cases[] = {
      {"pen down without coordinates draws a dot, then strokes",
       "IN;SP1;PA1016,0;PD;PA1016,1016;PU;",
       {"circle D10 1181", "line 100000,0 100000,0 D10 +", "line 100000,0 100000,100000 D10 +"},
       {}},
      {"pen 0 takes D-code 9; SP alone goes back to 10 without a definition",
       "SP0;PD0,1016;SP;PD0,0;",
       {"circle D9 1181", "line 0,0 0,100000 D9 +", "line 0,100000 0,0 D10 +"},
       {}},
      {"relative plotting from the pen",
       "PA1016,0;PR1016,0,0,1016;PD;PR0,-1016;",
       {"line 200000,100000 200000,100000 D10 +", "line 200000,100000 200000,0 D10 +"},
       {}},
      {"PU and PD plot in the mode PA or PR set last, absolute from the start",
       "PU1016,0;PR;PD1016,0;PU0,1016;PD-1016,0;PA;PD0,0;",
       {"line 100000,0 200000,0 D10 +", "line 200000,100000 100000,100000 D10 +",
        "line 100000,100000 100000,100000 D10 +", "line 100000,100000 0,0 D10 +"},
       {}},
      {"AR pivots one inch right of the pen, the next stroke starts at the arc's end",
       "PA1016,0;AR1016,0,90;PD0,0;",
       {"arc 200000,0 100000,0 200000,-100000 D10 ccw +", "line 200000,-100000 0,0 D10 +"},
       {}},
      {"AA pivots about an absolute point, a negative sweep runs clockwise",
       "AA1016,0,-90;",
       {"arc 100000,0 0,0 100000,100000 D10 cw +"},
       {}},
      {"CI keeps the pen at the centre",
       "PA1016,1016;CI1016;PD2032,1016;",
       {"arc 100000,100000 200000,100000 200000,100000 D10 ccw +", "line 100000,100000 200000,100000 D10 +"},
       {}},
      {"edge and filled rectangles move the pen to the corner",
       "ER1016,1016;RA0,0;",
       {"line 0,0 100000,0 D10 +", "line 100000,0 100000,100000 D10 +", "line 100000,100000 0,100000 D10 +",
        "line 0,100000 0,0 D10 +", "surface 100000,100000 0,100000 0,0 100000,0 +"},
       {}},
      {"pen width in mm; labels with their terminator, size in cm",
       "SP2;PW0.5;DT#;SI0.1,0.2;LBAB#PA1016,0;LBC#",
       {"circle D11 1181", "circle D11 1969", "text AB 0,0 h7874 +", "text C 100000,0 h7874 +"},
       {}},
      {"blanks separate numbers too; empty fields give nothing; labels end at ETX by default",
       "PA 1016 0;PD 0, 0,;LBA\x03;DT;LBB\x03",
       {"line 100000,0 0,0 D10 +", "text A 0,0 h5000 +", "text B 0,0 h5000 +"},
       {}},
      {"a scale from IP and SC", "IP0,0,1016,1016;SC0,100,0,100;PD100,100;", {"line 0,0 100000,100000 D10 +"}, {}},
      {"failures are logged and reading goes on; PG is not logged",
       "PA1,2,3;AA0,0,90;DTab;QQ1;PG;SP-1;PA99999999999,0;EA5;PD1016,0;",
       {"line 0,0 100000,0 D10 +"},
       {"t.plt: PA1,2,3;", "t.plt: AA0,0,90;", "t.plt: DTab", "t.plt: QQ1;", "t.plt: SP-1;", "t.plt: PA99999999999,0;",
        "t.plt: EA5;"}},
      {"device control before the commands is skipped",
       "\x1B.(;\x1B.I81;;17:PD1016,0;",
       {"line 0,0 100000,0 D10 +"},
       {}},
  };
  for (const HpglCase& c : cases) {
    SCOPED_TRACE(c.sName);
    const HpglRead read = ReadHpgl(c.sText);
    // Refused commands show up in the log, not in the result: the case made of failures is
    // expected to return 0 as well.
    EXPECT_EQ(read.nResult, 0);
    EXPECT_EQ(read.calls, c.calls);
    EXPECT_EQ(read.log, c.log);
  }
}

/// An image whose aperture table starts at D-code 10, as the board's does.
class CTableFromTen : public CRecordingImage {
public:
  // Codes 0 to 9 are refused with -1 before the base class sees them, so a refused request leaves
  // no entry in m_calls. A negative code is passed on to the base.
  int ApertureDefine_Circle(LONG nDiameter, int nDCode) override {
    return nDCode >= 0 && nDCode < 10 ? -1 : CRecordingImage::ApertureDefine_Circle(nDiameter, nDCode);
  }
};

TEST(HpglImport, PenZeroOnATableFromTenTakesAFreeCode) {
  TempFile file("SP0;PD0,1016;", "t.plt");
  CTableFromTen image;
  CQvRef<IImportHPGL> reader(CreateIImportHPGL());
  ASSERT_EQ(reader->Import(file.Path(), &image), 0);
  // SP0 leads to D-code 9 on the plain image; this table refuses it, and the stroke must then use
  // the code the table did give, D10. The calls are compared unfiltered here, so the progress text
  // comes first.
  EXPECT_EQ(image.m_calls, (Lines{"bar Reading...t.plt", "circle D10 1181", "line 0,0 0,100000 D10 +"}));
}

// Drives Execute directly, without a file. The image is set and Reset called first, and a new
// reader per case keeps one case's angle or height out of the next. Refused commands must leave
// the starting values, 0 degrees and 5000, in place.
TEST(HpglImport, LabelDirectionAndSizes) {
  struct Case {
    const char* sCommand;
    const char* sParameters;
    bool bAccepted;
    int nAngle;
    LONG nHeight;
  };
  // The two numbers are run and rise: 0,1 is 90 degrees and -1,0 is 180, while the diagonal 1,1 is
  // accepted with angle 0. SI with 0.01 cm would be 394 board units, but 1000 is expected, so a
  // tiny size is raised.
  const Case cases[] = {
      {"DI", "0,1", true, 90, 5000},  {"DI", "1,1", true, 0, 5000},       {"DR", "-1,0", true, 180, 5000},
      {"DI", "1", false, 0, 5000},    {"SI", "0.01,0.01", true, 0, 1000}, {"SR", "1", false, 0, 5000},
      {"SI", "1,-1", false, 0, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sCommand) + c.sParameters);
    CRecordingImage image;
    CHpglImport reader;
    reader.m_pImage = &image;
    reader.Reset();
    EXPECT_EQ(reader.Execute(c.sCommand, c.sParameters), c.bAccepted);
    EXPECT_EQ(reader.m_nLabelAngle, c.nAngle);
    EXPECT_EQ(reader.m_nCharHeight, c.nHeight);
  }
}

// Commands(3) gives "PA0,0;PA1,0;PA2,0;". The coordinates come in whole pairs, so these count as
// good commands.
std::string Commands(int nCount) {
  std::string text;
  for (int i = 0; i < nCount; ++i) text += "PA" + std::to_string(i) + ",0;";
  return text;
}

// The place of the bad command decides: after 120 good ones the answer already stands and QQ
// changes nothing, after 50 it turns the answer to FALSE. A short file of good commands is
// accepted at its end, an empty one is not.
TEST(HpglImport, Identify) {
  const struct {
    const char* sName;
    std::string sText;
    BOOL bHpgl;
  } cases[] = {
      {"device control first, whatever follows", "\x1B.(garbage", TRUE},
      {"150 good commands, a bad one after the 101st", Commands(120) + "QQ;" + Commands(30), TRUE},
      {"50 good commands, to the end", Commands(50), TRUE},
      {"a bad command among the first hundred", Commands(50) + "QQ;" + Commands(60), FALSE},
      {"an odd point list", "IN;PA1,2,3;", FALSE},
      {"Gerber", "G04 comment*\nX100Y200D02*\n", FALSE},
      {"empty", "", FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sName);
    TempFile file(c.sText, "t.plt");
    CQvRef<IImportHPGL> reader(CreateIImportHPGL());
    EXPECT_EQ(reader->Identify(file.Path(), nullptr, nullptr), c.bHpgl);
  }
  // A file that cannot be opened is FALSE for Identify and result 1 for Import, distinct from the
  // 0 of a file with bad commands.
  CQvRef<IImportHPGL> reader(CreateIImportHPGL());
  EXPECT_FALSE(reader->Identify("/nonexistent/t.plt", nullptr, nullptr));
  CRecordingImage image;
  EXPECT_EQ(reader->Import("/nonexistent/t.plt", &image), 1);
}

}  // namespace
