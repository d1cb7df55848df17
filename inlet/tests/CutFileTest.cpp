// Cut files. A photoplot, plot or drill file cut by a text past the readers' 1 MiB bound, with
// valid lines before and after it: every reader refuses the file whole, naming file and line,
// whatever it read before the cut. A file that ends without its format's end code (cut at a line
// end, or inside its last statement) is read as far as it goes and named as one that may be cut,
// a drill file's last statement without its end left out and named with its line; one that holds
// nothing but blanks, line ends and a DOS end-of-file mark is named as empty.
#include "FileBytes.h"
#include "GerberTestFile.h"
#include "drill/ExcellonImport.h"
#include "drill/SiebMeyerImport.h"
#include "gerber/GerberFire.h"
#include "reader/DpfImport.h"
#include "reader/DxfImport.h"
#include "reader/HpglImport.h"
#include "testing/RecordingDrill.h"
#include "testing/RecordingPara.h"

#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

/// One byte past the line bound.
constexpr size_t kCutLength = (1u << 20) + 1;

struct CutRead {
  int nResult = -1;
  Lines log;
};

struct CutCase {
  const char* sName;
  const char* sFileName;
  std::string sBefore;
  std::string sLongStart;  ///< the long line's first bytes, filled with sFill to kCutLength
  char cFill;
  std::string sAfter;
  std::function<CutRead(const char*)> read;
  std::string sLog;
};

CutRead IntoImage(const std::function<int(IImageInput*)>& import) {
  CRecordingImage image;
  _FILE_FORMAT_INFO format = kInch23;
  image.SetFileFormat(&format);
  CutRead read;
  read.nResult = import(&image);
  read.log = image.m_log;
  return read;
}

TEST(CutFile, EveryReaderRefusesAFileCutByAnOverlongLine) {
  const std::string sGerberHead = "%FSLAX23Y23*%\n%MOIN*%\n%ADD10C,0.01*%\nX0Y0D03*\n";
  const CutCase cases[] = {
      {"RS-274X", "top.gbr", sGerberHead, "G04 ", 'A', "\nX100Y0D03*\nM02*\n",
       [](const char* pszPath) {
         return IntoImage([&](IImageInput* pImage) { return CGerberImport().Import(pszPath, pImage); });
       },
       "top.gbr:5: Statement longer than 1 MiB, reading stopped"},
      {"RS-274X in line mode", "top.gbr", "X0Y0D03\nX100Y0D03\n", "G04", 'A', "\nX200Y0D03\n",
       [](const char* pszPath) {
         return IntoImage([&](IImageInput* pImage) { return CGerberImport().AsRs274D()->Import(pszPath, pImage); });
       },
       "top.gbr:3: Statement longer than 1 MiB, reading stopped"},
      {"Excellon", "board.drl", "M48\nINCH\nT1C0.8\n%\nT1\nX0Y0\n", "X", '1', "\nX1Y1\nM30\n",
       [](const char* pszPath) {
         CRecordingDrill drill;
         CutRead read;
         read.nResult = CExcellonImport().ImportToDrill(pszPath, &drill);
         read.log = drill.m_answers.m_log;
         return read;
       },
       "board.drl:7: Statement longer than 1 MiB, reading stopped: X111111111111111..."},
      {"Sieb & Meyer", "drill.txt", "%%3000\nT1D0.8\nX1Y1\n", "X", '1', "\nX2Y2\n",
       [](const char* pszPath) {
         return IntoImage([&](IImageInput* pImage) { return CSiebMeyerImport().Import(pszPath, pImage); });
       },
       "drill.txt:4: Line of 1048576 bytes or more, reading stopped"},
      {"HP-GL", "plot.plt", "IN;SP1;PU0,0;\nPD100,100;\n", "", '1', "\nPU0,0;PD5,5;\n",
       [](const char* pszPath) {
         CQvRef<IImportHPGL> reader(CreateIImportHPGL());
         return IntoImage([&](IImageInput* pImage) { return reader->Import(pszPath, pImage); });
       },
       "plot.plt:3: Statement longer than 1 MiB, reading stopped"},
      {"DPF", "plot.dpf", "A10=CIRCLE,1\nA10 F 1,1\n", ";", 'x', "\nA10 F 2,2\n",
       [](const char* pszPath) {
         return IntoImage([&](IImageInput* pImage) { return CDpfImport().Import(pszPath, 1, pImage); });
       },
       "plot.dpf: [row3]Line of 1048576 bytes or more, reading stopped"},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.sName);
    std::string sLong = c.sLongStart;
    sLong.resize(kCutLength, c.cFill);
    TempFile file(c.sBefore + sLong + c.sAfter, c.sFileName);
    const CutRead read = c.read(file.Path());
    EXPECT_EQ(read.nResult, 2);
    Lines log;
    for (const std::string& line : read.log) log.push_back(line.substr(0, 200));
    EXPECT_EQ(log, Lines{c.sLog});
  }
}

// ----- Files without their end code -----

CutRead IntoDrill(const char* pszPath, _FILE_FORMAT_INFO format) {
  CRecordingDrill drill;
  drill.SetFileFormat(&format);
  CutRead read;
  read.nResult = CExcellonImport().ImportToDrill(pszPath, &drill);
  read.log = drill.m_answers.m_log;
  read.log.insert(read.log.begin(), drill.m_calls.begin(), drill.m_calls.end());
  return read;
}

CutRead IntoDxf(const char* pszPath) {
  CRecordingPara para;
  CQvRef<IImportDXF> reader(CreateIImportDXF());
  CutRead read;
  read.nResult = reader->Import(pszPath, 2, &para);
  for (const auto& pImage : para.m_images) read.log.insert(read.log.end(), pImage->m_log.begin(), pImage->m_log.end());
  return read;
}

struct EndCase {
  const char* sName;
  const char* sFileName;
  std::string sText;
  std::function<CutRead(const char*)> read;
  Lines log;  ///< the drill's calls first, then what was logged
};

const char* const kNoM30 = "board.drl: No end code M30, the file may be cut short: read as far as it goes";
const char* const kNoM02 = "top.gbr: No end code M02, the file may be cut short: read as far as it goes";
const char* const kEmptyDrill = "board.drl: Empty file, nothing read";
const char* const kEmptyGerber = "top.gbr: Empty file, nothing read";

/// The remark on a drill file without M30 whose last statement, on the line, has no end.
std::string LeftOut(int nLine, const char* pszStatement) {
  return "board.drl:" + std::to_string(nLine) +
         ": No end code M30, the file may be cut short: read as far as it goes; the last statement has no end and may "
         "be cut, left out: " +
         pszStatement;
}

// Files with and without their end code, as small as the rule: the drill file's last statement
// without a line end is left out and named, whatever it reads as.
TEST(CutFile, AFileWithoutItsEndCodeIsReadAndNamed) {
  const _FILE_FORMAT_INFO inch = {2, 4, 0, 1, 0, 0, 1, 0};
  const auto drill = [&inch](const char* pszPath) { return IntoDrill(pszPath, inch); };
  const auto gerber = [](const char* pszPath) {
    return IntoImage([&](IImageInput* pImage) { return CGerberImport().Import(pszPath, pImage); });
  };
  const auto plain = [](const char* pszPath) {
    return IntoImage([&](IImageInput* pImage) { return CGerberImport().AsRs274D()->Import(pszPath, pImage); });
  };
  const auto fire = [](const char* pszPath) {
    return IntoImage([&](IImageInput* pImage) { return CGerberImport().AsFire9XXX()->Import(pszPath, pImage); });
  };
  const std::string sDrill = "M48\nINCH\nT1C3.175\n%\nT1\nX1.5Y-2.\nX4.65Y-4.125\n";
  const std::string sGerber = "%FSLAX23Y23*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\nX0Y0D03*\n";
  const std::string sFire = "G04%UNIT=INCH.%*\nG04%A10:CIR,5.%*\nD10*\nX1000Y1000D03*\n";
  const std::string sDxf = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\nL\n10\n1\n20\n2\n0\nENDSEC\n";
  const char* const kHoles[] = {"drl 150000,-200000 T1", "drl 465000,-412500 T1", "tool T1 12500 F0 S0 B0 H0 Z0"};
  const EndCase cases[] = {
      {"Excellon", "board.drl", sDrill + "M30\n", drill, {kHoles[0], kHoles[1], kHoles[2]}},
      {"Excellon, the end code on the last hole",
       "board.drl",
       sDrill + "X1.Y1.M30\n",
       drill,
       {kHoles[0], kHoles[1], "drl 100000,100000 T1", kHoles[2]}},
      {"Excellon cut inside its last number, which would read",
       "board.drl",
       sDrill.substr(0, sDrill.size() - 4),
       drill,
       {kHoles[0], kHoles[2], LeftOut(7, "X4.65Y-4.")}},
      {"Excellon cut inside its last statement",
       "board.drl",
       sDrill.substr(0, sDrill.size() - 7),
       drill,
       {kHoles[0], kHoles[2], LeftOut(7, "X4.65Y")}},
      {"Excellon cut at a line end", "board.drl", sDrill, drill, {kHoles[0], kHoles[1], kHoles[2], kNoM30}},
      {"RS-274X", "top.gbr", sGerber + "M02*\n", gerber, {}},
      {"RS-274X, the program stop of older files", "top.gbr", sGerber + "M00*\n", gerber, {}},
      {"RS-274X, an unterminated end", "top.gbr", sGerber + "M00M02", gerber, {}},
      {"RS-274X cut at a line end", "top.gbr", sGerber, gerber, {kNoM02}},
      {"RS-274-D", "top.gbr", "D10*\nX0Y0D03*\nM02*\n", plain, {"top.gbr:1: DCode 10 Undefined"}},
      {"RS-274-D cut at a line end", "top.gbr", "D10*\nX0Y0D03*\n", plain, {"top.gbr:1: DCode 10 Undefined", kNoM02}},
      {"Fire 9xxx", "top.gbr", sFire + "M02*\n", fire, {}},
      {"Fire 9xxx cut at a line end", "top.gbr", sFire, fire, {kNoM02}},
      {"DXF", "plot.dxf", sDxf + "0\nEOF\n", IntoDxf, {}},
      {"DXF cut after a section",
       "plot.dxf",
       sDxf,
       IntoDxf,
       {"plot.dxf: No end code EOF, the file may be cut short: read as far as it goes"}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.sName);
    TempFile file(c.sText, c.sFileName);
    const CutRead read = c.read(file.Path());
    EXPECT_EQ(read.nResult, 0);
    EXPECT_EQ(read.log, c.log);
  }
}

namespace fs = std::filesystem;

// ----- Endings as writers make them -----

/// The text with every LF made a CR LF (bCrOnly: a CR alone).
std::string WithLineEnds(const std::string& sText, bool bCrOnly) {
  std::string sOut;
  for (const char c : sText) {
    if (c != '\n') {
      sOut += c;
      continue;
    }
    sOut += bCrOnly ? "\r" : "\r\n";
  }
  return sOut;
}

/// The Gerber file's drawing, then what was logged.
CutRead IntoGerber(const char* pszPath) {
  CRecordingImage image;
  _FILE_FORMAT_INFO format = kInch23;
  image.SetFileFormat(&format);
  CutRead read;
  read.nResult = CGerberImport().Import(pszPath, &image);
  GerberRead drawing;
  drawing.calls = image.m_calls;
  read.log = Drawn(drawing);
  read.log.insert(read.log.end(), image.m_log.begin(), image.m_log.end());
  return read;
}

struct EndingCase {
  const char* sName;
  std::string sText;
  Lines log;  ///< the drawing or holes first (Gerber, drill), then what was logged
};

void ReadEndings(const char* pszFileName, const EndingCase* pBegin, const EndingCase* pEnd,
                 const std::function<CutRead(const char*)>& read) {
  for (const EndingCase* c = pBegin; c != pEnd; ++c) {
    SCOPED_TRACE(c->sName);
    TempFile file(c->sText, pszFileName);
    const CutRead result = read(file.Path());
    EXPECT_EQ(result.nResult, 0);
    EXPECT_EQ(result.log, c->log);
  }
}

// The end code wherever writers put it: alone, after the last move of its block, with any line
// end or none and blanks after it. A file whose blocks carry none is named once, also when it is
// cut inside its last block; the code in a comment or an attribute ends nothing.
TEST(CutFile, GerberEndingsOfWritersAreWholeAndAFileWithoutTheEndCodeIsNamedOnce) {
  const std::string sHead = "%FSLAX23Y23*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\nX0Y0D03*\nX100Y0D02*\nX200Y0D01*\n";
  const std::string sPad = "pad 0,0 D10 +";
  const std::string sLine = "line 10000,0 20000,0 D10 +";
  const Lines whole = {sPad, sLine};
  const Lines cut = {sPad, sLine, kNoM02};
  const EndingCase cases[] = {
      {"M02 alone", sHead + "M02*\n", whole},
      {"no line end after it", sHead + "M02*", whole},
      {"CR LF line ends", WithLineEnds(sHead + "M02*\n", false), whole},
      {"CR line ends", WithLineEnds(sHead + "M02*\n", true), whole},
      {"blank lines and blanks after it", sHead + "M02*\n\n \t\n  ", whole},
      {"after a move", sHead + "D02M02*\n", whole},
      {"after a move to a point", sHead + "X0Y0D02M02*\n", whole},
      {"after a move to a point, CR LF and no line end after it", WithLineEnds(sHead, false) + "X0Y0D02M02*", whole},
      {"after a flash, which is drawn", sHead + "X300Y0D03M02*\n", {sPad, sLine, "pad 30000,0 D10 +"}},
      {"beside a point alone, which is drawn in the mode before it",
       sHead + "X300Y0M02*\n",
       {sPad, sLine, "line 20000,0 30000,0 D10 +"}},
      {"after a sequence number", sHead + "N120X0Y0D02M02*\n", whole},
      {"after extended statements", sHead + "%TD*%\n%LPD*%\nM02*\n", whole},
      {"a file of a block a line", "X0Y0D03\nX100Y0D02M02\n", {sPad}},
      {"a file of a block a line, no line end after it", "X0Y0D03\nX100Y0D01M02", {sPad, "line 0,0 10000,0 D10 +"}},
      {"the program stop of older files", sHead + "M00*\n", whole},
      {"M02 without its star", sHead + "M02", whole},
      {"none", sHead, cut},
      {"in a comment", sHead + "G04 M02*\n", cut},
      {"in an attribute", sHead + "%TF.Note,M02*%\n", cut},
      {"cut inside the last block", sHead + "X300Y0D0", cut},
      {"cut inside the end code", sHead + "M0", cut},
      {"a file of a block a line, cut inside the last", "X0Y0D03\nX100Y0D0", {sPad, kNoM02}},
      {"cut inside the block carrying it", sHead + "X0Y0D02M0", cut},
      {"cut inside an extended statement", sHead + "%LPD*", cut},
      {"a DOS end-of-file mark after it", sHead + "M02*\n\x1a", whole},
      {"DOS marks right after it, then line ends", WithLineEnds(sHead + "M02*", false) + "\x1a\x1a\r\n", whole},
      {"a DOS mark and no end code", sHead + "\x1a", cut},
      {"a DOS mark before more blocks, which is named",
       sHead + "\x1a\nX300Y0D03*\nM02*\n",
       {sPad, sLine, "top.gbr:8: \\x1aX300Y0D03*"}},
      {"an empty file", "", {kEmptyGerber}},
      {"only blanks and line ends", " \t\n\n  \r\n\r", {kEmptyGerber}},
      {"only a DOS mark", "\x1a", {kEmptyGerber}},
      {"line ends and a DOS mark", "\r\n\r\n\x1a", {kEmptyGerber}},
      {"only a comment, which holds something", "G04 nothing here*\n", {kNoM02}},
  };
  ReadEndings("top.gbr", std::begin(cases), std::end(cases), IntoGerber);
}

// The file of a widely used CAD program, ending "D02M02*", is whole.
TEST(CutFile, AFoundGerberFileEndingInAMoveAndTheEndCodeIsWhole) {
  const fs::path path = fs::path(INLET_FINDINGS_DIR) / "round8" / "gerber" / "end-d02m02.gbr";
  if (!fs::exists(path)) GTEST_SKIP() << "no findings at " << INLET_FINDINGS_DIR;
  const CutRead read = IntoGerber(path.c_str());
  EXPECT_EQ(read.nResult, 0);
  EXPECT_EQ(read.log, Lines{"line 0,0 100000,0 D10 +"});
}

// M30 ends a drill file with any line end or none; M00 is a stop for a tool change, not an end.
// A file without it is named once. Its last statement, when the file's end ends it, may have been
// cut anywhere, inside any number or after any letter, and reads as a hole somewhere else: it is
// left out, whatever it reads as, and named with its line, which counts the file's lines, not its
// statements. A cut number without a point asks no number format of a file that states its own.
TEST(CutFile, DrillEndingsOfWritersAreWholeAndAFileWithoutM30IsNamedOnce) {
  const _FILE_FORMAT_INFO inch = {2, 4, 0, 1, 0, 0, 1, 0};
  const std::string sDrill = "M48\nINCH\nT1C3.175\n%\nT1\nX1.5Y-2.\nX4.65Y-4.125\n";
  const std::string sStarred = "M48\nINCH\nT1C3.175\n%\nT1\nX1.5Y-2.*\nX4.65Y-4.125*\n";
  const std::string sZeros = "M48\nINCH,TZ\nT1C3.175\n%\nT1\nX1.5Y-2.\nX4.65Y-4.125\n";
  const Lines whole = {"drl 150000,-200000 T1", "drl 465000,-412500 T1", "tool T1 12500 F0 S0 B0 H0 Z0"};
  Lines cut = whole;
  cut.emplace_back(kNoM30);
  const auto leftOut = [&whole](int nLine, const char* pszStatement) {
    return Lines{whole[0], whole[1], whole[2], LeftOut(nLine, pszStatement)};
  };
  const auto lastRead = [&whole](const char* pszHole) { return Lines{whole[0], whole[1], pszHole, whole[2], kNoM30}; };
  const EndingCase cases[] = {
      {"M30", sDrill + "M30\n", whole},
      {"no line end after it", sDrill + "M30", whole},
      {"CR LF line ends", WithLineEnds(sDrill + "M30\n", false), whole},
      {"CR line ends", WithLineEnds(sDrill + "M30\n", true), whole},
      {"blank lines and blanks after it", sDrill + "M30 \t\n\n\n  ", whole},
      {"after putting the tool away", sDrill + "T0\nM30\n", whole},
      {"none", sDrill, cut},
      {"the stop for a tool change", sDrill + "M00\n", cut},
      {"a last hole ended by its star, no line end", sStarred + "X5.Y1.25*", lastRead("drl 500000,125000 T1")},
      {"a hole that may be whole, no line end", sDrill + "X5.Y1.25", leftOut(8, "X5.Y1.25")},
      {"the same, blanks after it", sDrill + "X5.Y1.25 \t", leftOut(8, "X5.Y1.25")},
      {"cut after the point of Y", sDrill + "X4.65Y-4.", leftOut(8, "X4.65Y-4.")},
      {"cut inside the decimals of Y", sDrill + "X4.65Y-4.12", leftOut(8, "X4.65Y-4.12")},
      {"cut inside Y before its point", sDrill + "X4.65Y-4", leftOut(8, "X4.65Y-4")},
      {"cut inside Y without a point", sDrill + "X465Y-41", leftOut(8, "X465Y-41")},
      {"cut inside the decimals of X, Y kept from before", sDrill + "X4.6", leftOut(8, "X4.6")},
      {"cut inside X without a point, Y kept from before", sDrill + "X4", leftOut(8, "X4")},
      {"the same in a file stating its unit and zeros", sZeros + "X4", leftOut(8, "X4")},
      {"cut after a letter", sDrill + "X", leftOut(8, "X")},
      {"cut after the letter of Y", sDrill + "X5.Y", leftOut(8, "X5.Y")},
      {"cut after a sign", sDrill + "X5.Y-", leftOut(8, "X5.Y-")},
      {"cut inside the end code", sDrill + "M3", leftOut(8, "M3")},
      {"cut after the size letter of a tool", sDrill + "T2C", leftOut(8, "T2C")},
      {"cut inside a tool's size", sDrill + "T2C3.1", leftOut(8, "T2C3.1")},
      {"cut inside a coordinate, CR LF line ends", WithLineEnds(sDrill, false) + "X5.Y", leftOut(8, "X5.Y")},
      {"cut inside a coordinate, statements ended by stars", sStarred + "X5.Y", leftOut(8, "X5.Y")},
      {"a DOS end-of-file mark after it", sDrill + "M30\n\x1a", whole},
      {"DOS marks right after it, then line ends", WithLineEnds(sDrill + "M30", false) + "\x1a\x1a\r\n", whole},
      {"a DOS mark and no end code", sDrill + "\x1a", cut},
      {"a DOS mark before more statements, which is named",
       sDrill + "\x1a\nM30\n",
       {whole[0], whole[1], whole[2], "board.drl: UnKnown Line 8: \n\\x1a"}},
      {"an empty file", "", {kEmptyDrill}},
      {"only blanks and line ends", " \t\n\n  \r\n\r", {kEmptyDrill}},
      {"only a DOS mark", "\x1a", {kEmptyDrill}},
      {"line ends and a DOS mark", "\r\n\r\n\x1a", {kEmptyDrill}},
      {"only a comment, which holds something", ";nothing here\n", {kNoM30}},
  };
  ReadEndings("board.drl", std::begin(cases), std::end(cases),
              [&inch](const char* pszPath) { return IntoDrill(pszPath, inch); });
}

// EOF ends a drawing with any line end or none, its group code padded as writers pad it; a file
// cut inside its last pair or with EOF only in a comment is named once.
TEST(CutFile, DxfEndingsOfWritersAreWholeAndAFileWithoutEofIsNamedOnce) {
  const std::string sDxf = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\nL\n10\n1\n20\n2\n0\nENDSEC\n";
  const Lines cut = {"plot.dxf: No end code EOF, the file may be cut short: read as far as it goes"};
  const Lines empty = {"plot.dxf: Empty file, nothing read"};
  const EndingCase cases[] = {
      {"EOF", sDxf + "0\nEOF\n", {}},
      {"no line end after it", sDxf + "0\nEOF", {}},
      {"CR LF line ends", WithLineEnds(sDxf + "0\nEOF\n", false), {}},
      {"CR line ends", WithLineEnds(sDxf + "0\nEOF\n", true), {}},
      {"a padded group code", sDxf + "  0\nEOF\n", {}},
      {"blanks and blank lines after it", sDxf + "0\nEOF  \n\n \n", {}},
      {"none", sDxf, cut},
      {"cut inside it", sDxf + "0\nEO", cut},
      {"cut between its group code and it", sDxf + "0\n", cut},
      {"in a comment", sDxf + "999\nEOF\n", cut},
      {"a DOS end-of-file mark after it", sDxf + "0\nEOF\r\n\x1a", {}},
      {"an empty file", "", empty},
      {"only blanks and line ends", " \t\n\n  \r\n\r", empty},
      {"only a DOS mark", "\x1a", empty},
      {"line ends and a DOS mark", "\r\n\r\n\x1a", empty},
      {"only a comment, which holds something", "999\nnothing here\n", cut},
      {"a group code alone, which holds something", "0", cut},
  };
  ReadEndings("plot.dxf", std::begin(cases), std::end(cases), IntoDxf);
}

// A pen plot has no end code: the endings of plotter drivers read without a remark, and a plot
// cut inside its last instruction names that instruction once.
TEST(CutFile, PenPlotEndingsOfWritersReadWithoutARemark) {
  const std::string sPlot = "IN;SP1;PU0,0;PD100,100;\n";
  const EndingCase cases[] = {
      {"the pen put away", sPlot + "SP0;\n", {}},
      {"no line end after it", sPlot + "PU;SP0;", {}},
      {"CR LF line ends and blank lines", WithLineEnds(sPlot + "PU;SP0;\n\n", false), {}},
      {"no terminator", sPlot + "SP0\n", {}},
      {"page advance", sPlot + "PG;\n", {}},
      {"reset", sPlot + "SP;IN;\n", {}},
      {"cut inside the last instruction", sPlot + "PD100,", {"plot.plt: PD100,"}},
      {"a DOS end-of-file mark after it", sPlot + "SP0;\n\x1a", {}},
  };
  ReadEndings("plot.plt", std::begin(cases), std::end(cases), [](const char* pszPath) {
    CQvRef<IImportHPGL> reader(CreateIImportHPGL());
    return IntoImage([&](IImageInput* pImage) { return reader->Import(pszPath, pImage); });
  });
}

/// A corpus file, whole and cut before the last place of sBefore in it (empty when it has none).
struct CorpusCut {
  std::string sWhole;
  std::string sCut;
};

CorpusCut CutCorpusFile(const char* pszRelative, const std::string& sBefore) {
  CorpusCut cut;
  cut.sWhole = FileBytes(fs::path(INLET_CORPUS_DIR) / pszRelative);
  const size_t nAt = cut.sWhole.rfind(sBefore);
  if (nAt != std::string::npos) cut.sCut = cut.sWhole.substr(0, nAt);
  return cut;
}

// Real files of the corpus cut inside their last line: the drill file inside its last number
// ("X-55.41Y6." of "X-55.41Y6.705") and before it ("X-55.41Y"), the Gerber file at the line end
// before its end code. Each reads as the whole file does but for what the cut took (no last hole
// after either cut, where the first would read as one 0.7 mm off), and adds the one remark.
TEST(CutFile, CorpusFilesCutInsideTheirLastLineAreNamed) {
  const CorpusCut drill = CutCorpusFile("boards/upverter/design_export.drl", "705");
  const CorpusCut drillBefore = CutCorpusFile("boards/upverter/design_export.drl", "6.705");
  const CorpusCut gerber = CutCorpusFile("gerbv/test/inputs/test-aperture-circle-flash-1.gbx", "M02*");
  if (drill.sWhole.empty() || gerber.sWhole.empty()) GTEST_SKIP() << "no corpus at " << INLET_CORPUS_DIR;
  ASSERT_FALSE(drill.sCut.empty());
  ASSERT_FALSE(drillBefore.sCut.empty());
  ASSERT_FALSE(gerber.sCut.empty());

  const _FILE_FORMAT_INFO metric = {3, 3, 0, 1, 0, 1, 1, 0};
  TempFile wholeDrill(drill.sWhole, "board.drl");
  const CutRead wholeHoles = IntoDrill(wholeDrill.Path(), metric);
  Lines holes = wholeHoles.log;
  const auto lastHole =
      std::find_if(holes.rbegin(), holes.rend(), [](const std::string& s) { return s.rfind("drl ", 0) == 0; });
  ASSERT_NE(lastHole, holes.rend());
  EXPECT_EQ(*lastHole, "drl -218150,26398 T7");
  holes.erase(std::next(lastHole).base());
  const int nLastLine = static_cast<int>(std::count(drill.sCut.begin(), drill.sCut.end(), '\n')) + 1;
  const struct {
    const std::string& sCut;
    const char* pszLast;
  } cuts[] = {{drill.sCut, "X-55.41Y6."}, {drillBefore.sCut, "X-55.41Y"}};
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.pszLast);
    Lines cutHoles = holes;
    cutHoles.push_back(LeftOut(nLastLine, cut.pszLast));
    TempFile cutDrill(cut.sCut, "board.drl");
    EXPECT_EQ(IntoDrill(cutDrill.Path(), metric).log, cutHoles);
  }

  TempFile wholePlot(gerber.sWhole, "top.gbr");
  TempFile cutPlot(gerber.sCut, "top.gbr");
  const auto read = [](const char* pszPath) {
    CRecordingImage image;
    _FILE_FORMAT_INFO format = kInch23;
    image.SetFileFormat(&format);
    EXPECT_EQ(CGerberImport().Import(pszPath, &image), 0);
    return std::make_pair(image.m_calls, image.m_log);
  };
  const auto [wholeCalls, wholeLog] = read(wholePlot.Path());
  const auto [cutCalls, cutLog] = read(cutPlot.Path());
  EXPECT_EQ(cutCalls, wholeCalls);
  EXPECT_EQ(wholeLog, Lines{});
  EXPECT_EQ(cutLog, Lines{kNoM02});
}

// The endings found from outside, read where they are kept: a drill file cut inside its last
// number ("X040000Y0" of a file that writes leading zeros) leaves that statement out and names it
// with its line; a DOS end-of-file mark after the end code ends the Gerber and the drill file
// without a word.
TEST(CutFile, FoundEndingsAreReadAsTheirWritersMeantThem) {
  const fs::path folder = fs::path(INLET_FINDINGS_DIR) / "round9" / "endings";
  if (!fs::exists(folder)) GTEST_SKIP() << "no findings at " << INLET_FINDINGS_DIR;
  const _FILE_FORMAT_INFO inch = {2, 4, 0, 1, 0, 0, 1, 0};
  const auto holes = [&inch, &folder](const char* pszName) {
    CutRead read = IntoDrill((folder / pszName).c_str(), inch);
    EXPECT_EQ(read.nResult, 0);
    read.log.erase(std::remove_if(read.log.begin(), read.log.end(),
                                  [](const std::string& s) {
                                    return s.rfind("tool ", 0) == 0 || s.find("format") != std::string::npos;
                                  }),
                   read.log.end());
    return read.log;
  };
  EXPECT_EQ(holes("drl-cut-in-y.drl"),
            (Lines{"drl 100000,100000 T1", "drl 120000,100000 T1", "drl 300000,300000 T1",
                   "drl-cut-in-y.drl:9: No end code M30, the file may be cut short: read as far as it goes; the last "
                   "statement has no end and may be cut, left out: X040000Y0"}));
  EXPECT_EQ(holes("drl-m30-then-1a.drl"), (Lines{"drl 100000,100000 T1", "drl 120000,100000 T1"}));
  const CutRead gerber = IntoGerber((folder / "gbr-m02-then-1a.gbr").c_str());
  EXPECT_EQ(gerber.nResult, 0);
  EXPECT_EQ(gerber.log, (Lines{"pad 100000,100000 D10 +", "line 100000,100000 120000,100000 D10 +"}));
}

}  // namespace
