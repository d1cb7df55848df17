// Fire 9xxx files on the Gerber reader object: the header items behind "G04", the aperture
// descriptions, the data blocks between them, and the identification that takes a file at its
// sixth header item.
#include "GerberTestFile.h"
#include "gerber/GerberFire.h"

#include <gtest/gtest.h>

#include <string>
#include <algorithm>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string kHeader =
    "G04%UNIT=INCH.%*\nG04%FORM=2.4.%*\nG04%ZERO=L.%*\nG04%MODE=ABS.%*\nG04%APR,1000.%*\nG04%A10:CIR,5.%*\n";

/// Reads a Fire file into the recording image under the 2.3 inch format; the read's result.
int ReadFire(const TempFile& file, CRecordingImage& image) {
  _FILE_FORMAT_INFO format = kInch23;
  image.SetFileFormat(&format);
  CGerberImport reader;
  return reader.AsFire9XXX()->Import(file.Path(), &image);
}

TEST(GerberFire, HeaderAperturesAndDataBlocks) {
  TempFile file(kHeader +
                    "G04 a comment*\n"
                    "G04%A11:REC,10,20,X5,Y0.%*\n"
                    "G04%A15:REC,10,20.%*\n"
                    "G04%A12:REL,8,X0,Y-20,X0,Y20.%*\n"
                    "G04%A19:REL,2,X0,Y0,X10,Y5.%*\n"
                    "G04%A17:LNE,2,X0,Y0,X10,Y0.%*\n"
                    "G04%A13:POL,X0,Y0,STR,X10,Y0,STR,X10,Y10,STR,X0,Y0.%*\n"
                    "G04%A16:POL,X0,Y0,X10,Y0,X10,Y10,X0,Y0.%*\n"
                    "G04%A14:%*\nG04%CIR,5,X0,Y0;%*\nG04%CIR,3,X10,Y0.%*\n"
                    "G04%A5:CIR,5.%*\nG04%B10:CIR,5.%*\nG04%PAR.%*\n"
                    "D10*\nX10000Y10000D03*\nM02*\n"
                    "G04%A18:%*\n",
                "plot.fir");
  CRecordingImage image;
  ASSERT_EQ(ReadFire(file, image), 0);
  const Lines expected = {
      "bar Reading...plot.fir",
      "circle D10 500",
      "macro custom11 D11",
      " rect 500,0 1000x2000 +",
      "end",
      "rect D15 1000x2000",
      "oblong D12 800x4800",
      "macro custom19 D19",
      " line 1000,500 0,0 w200 +",
      "end",
      "macro custom17 D17",
      " poly 1000,-100 0,-100 0,100 1000,100 +",
      "end",
      "macro custom13 D13",
      " poly 0,0 1000,0 1000,1000 +",
      "end",
      "macro custom14 D14",
      " circle 0,0 500 +",
      " circle 1000,0 300 +",
      "end",
      "pad 100000,100000 D10 +",
  };
  EXPECT_EQ(image.m_calls, expected);
  // The aperture still pending at the end of the file is reported too.
  EXPECT_EQ(image.m_log, (Lines{"plot.fir:14: %A16:POL,X0,Y0,X10,Y0,X10,Y10,X0,Y0.%", "plot.fir:18: %A5:CIR,5.%",
                                "plot.fir:19: %B10:CIR,5.%", "plot.fir:24: A18:"}));
}

// Without an "APR," item the aperture values take the implied decimals of FORM, whichever of
// FORM and ZERO comes first: 5 under 2.3 is 0.005 inch.
TEST(GerberFire, FormGivesTheApertureScale) {
  for (const char* pszHeader : {"G04%ZERO=L.%*\nG04%FORM=2.3.%*\n", "G04%FORM=2.3.%*\nG04%ZERO=L.%*\n"}) {
    SCOPED_TRACE(pszHeader);
    TempFile file(std::string("G04%UNIT=INCH.%*\n") + pszHeader + "G04%A10:CIR,5.%*\nD10*\nX1000Y1000D03*\nM02*\n",
                  "form.fir");
    CRecordingImage image;
    ASSERT_EQ(ReadFire(file, image), 0);
    ASSERT_GE(image.m_calls.size(), 3u);
    EXPECT_EQ(image.m_calls[1], "circle D10 500");
    EXPECT_EQ(image.m_calls[2], "pad 100000,100000 D10 +");
  }
}

// Every value of an aperture is a number as a whole: a size, a point or a scale written with
// letters after its digits refuses its item, which is logged with its line.
TEST(GerberFire, ValuesThatAreNoNumberRefuseTheirItem) {
  const struct {
    const char* pszItem;
    const char* pszLog;
  } cases[] = {
      {"G04%A11:CIR,5abc.%*\n", "plot.fir:7: %A11:CIR,5abc.%"},
      {"G04%A11:REC,10,0x20.%*\n", "plot.fir:7: %A11:REC,10,0x20.%"},
      {"G04%A11:CIR,5,XN/A,Y0.%*\n", "plot.fir:7: %A11:CIR,5,XN/A,Y0.%"},
      {"G04%APR,1e999.%*\n", "plot.fir:7: %APR,1e999.%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszItem);
    TempFile file(kHeader + c.pszItem + "D10*\nX1000Y1000D03*\nM02*\n", "plot.fir");
    CRecordingImage image;
    ASSERT_EQ(ReadFire(file, image), 0);
    EXPECT_EQ(image.m_log, Lines{c.pszLog});
    EXPECT_EQ(std::count_if(image.m_calls.begin(), image.m_calls.end(),
                            [](const std::string& call) { return call.find("D11") != std::string::npos; }),
              0);
  }
}

// A negative width makes an obround's overhang larger than the coordinate range: its ends hold
// at the range's ends instead of wrapping round to the other side.
TEST(GerberFire, ObroundOfNegativeWidthInAMacroKeepsItsEndsInRange) {
  TempFile file(kHeader + "G04%A14:%*\nG04%REL,-21000000,X0,Y-21000000,X0,Y21000000;%*\nG04%CIR,1.%*\nM02*\n",
                "wide.fir");
  CRecordingImage image;
  ASSERT_EQ(ReadFire(file, image), 0);
  const auto line =
      std::find(image.m_calls.begin(), image.m_calls.end(), " line 0,-2100000000 0,2100000000 w-2100000000 +");
  EXPECT_NE(line, image.m_calls.end()) << ::testing::PrintToString(image.m_calls);
}

TEST(GerberFire, IdentifyTakesTheFileAtItsSixthHeaderItem) {
  struct IdentifyCase {
    const char* sName;
    std::string sText;
    int nTaken;
  };
  std::string elevenBlocks;
  for (int i = 0; i < 11; ++i) elevenBlocks += "X" + std::to_string(i) + "Y0D02*\n";
  const IdentifyCase cases[] = {
      {"six header items", kHeader + std::string(20000, ' ') + "%FSLAX24Y24*%\n", 1},
      {"five items then a plain block", kHeader.substr(0, kHeader.rfind("G04%A10")) + "%FSLAX24Y24*%\n" + kHeader, 0},
      {"eleven data blocks first", elevenBlocks + kHeader, 0},
      {"ten data blocks first", elevenBlocks.substr(elevenBlocks.find('\n') + 1) + kHeader, 1},
      {"too few items", "G04%UNIT=INCH.%*\nX0Y0D02*\n", 0},
  };
  for (const IdentifyCase& c : cases) {
    SCOPED_TRACE(c.sName);
    TempFile file(c.sText, "plot.fir");
    IImportFire9XXX* pReader = CreateIImportFire9XXX();
    _FILE_FORMAT_INFO format{};
    ASSERT_EQ(pReader->Identify(file.Path(), 7, &format, nullptr), c.nTaken);
    pReader->Release();
    if (!c.nTaken) continue;
    EXPECT_EQ(format.nIntegar, 2);
    EXPECT_EQ(format.nDecimal, 4);
    EXPECT_EQ(format.nUnit, 0);
    EXPECT_EQ(format.nZeroMode, 0);
    EXPECT_EQ(format.bAbs, 1);
  }
}

}  // namespace
