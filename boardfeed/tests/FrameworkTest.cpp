// The reader framework: error lines, the stop poll, the line reader, the net table, the name map
// and the arc points.
#include <testing/PromptScript.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "RecordingSink.h"
#include "TestFiles.h"
#include "framework/ArcPoints.h"
#include "framework/AtomValues.h"
#include "framework/CadLineReader.h"
#include "framework/ImportNetTable.h"
#include "framework/NameIndexMap.h"
#include "import/CadReaders.h"
#include "import/FormatDetect.h"
#include "framework/NodeIndexMap.h"

namespace {

using bftest::CTempFile;

class CLineAtReader : public CCadReader {
public:
  int GetLineNumber() override { return m_nLine; }
  int m_nLine = -1;
};

TEST(CadReader, ErrorLinesFollowTheKindTable) {
  struct Case {
    int nKind;
    int nLine;
    const char* pszExpected;
  };
  const Case cases[] = {
      {0, 12, "design.pcb:12: Warning: Syntax error: ABC"},
      {1, 3, "design.pcb:3: Warning: Unknown section: ABC"},
      {0, -1, "Warning: Syntax error: ABC"},
      {10, 5, "Error: Component be ignored: ABC"},
      {8, 5, "Warning: VIA can't be referred: ABC"},
      {19, 5, "Warning: Foot pad not defined: ABC"},
      {20, 5, "Warning: Value out of range: ABC"},
      {35, 5, "Warning: Unknown format.: ABC"},
  };
  for (const Case& c : cases) {
    CRecordingSink sink;
    CLineAtReader reader;
    reader.SetSink(&sink);
    reader.SetFileName("design.pcb");
    reader.m_nLine = c.nLine;
    reader.ReportError("ABC", c.nKind, nullptr);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0], c.pszExpected) << "kind " << c.nKind;
  }
}

TEST(CadReader, MessagesOnceAndWithPosition) {
  CRecordingSink sink;
  CCadReader reader;
  reader.SetSink(&sink);
  POINT pos{1, 2};
  reader.ReportMessage("R1", "Foot no net", TRUE, &pos);
  CStringArray reported;
  reader.ReportUndefinedOnce("n1", 18, reported);
  reader.ReportUndefinedOnce("n2", 18, reported);
  reader.ReportUndefinedOnce("n1", 18, reported);
  reader.ReportMessageOnce("p", "Unknown unit", FALSE, reported);
  reader.ReportMessageOnce("p", "Unknown unit", FALSE, reported);
  const std::vector<std::string> expected = {"Error: Foot no net: R1 @(1,2)", "Warning: Undefined net: n1",
                                             "Warning: Undefined net: n2", "Warning: Unknown unit: p"};
  EXPECT_EQ(sink.Messages(), expected);
}

TEST(CadReader, StopIsLoggedOnceAndStays) {
  CRecordingSink sink;
  sink.CancelAtPoll(2);
  CCadReader reader;
  EXPECT_FALSE(reader.CheckUserAbort());  // no sink yet
  reader.SetSink(&sink);
  EXPECT_FALSE(reader.CheckUserAbort());
  EXPECT_TRUE(reader.CheckUserAbort());
  EXPECT_TRUE(reader.CheckUserAbort());
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"Error: User to stop"});
}

// A line format that keeps its lines, treats '#' lines as comments and reports "bad" lines.
class CTestLineReader : public CCadLineReader {
public:
  BOOL Parse() override {
    CString sLine;
    while (ReadLine(sLine, m_bRaw)) {
      m_lines.push_back(sLine.str());
      if (sLine == "bad") ReportError(sLine, 0, nullptr);
    }
    return TRUE;
  }
  BOOL IsComment(const CString& sLine) override { return sLine[0] == '#'; }
  BOOL m_bRaw = FALSE;
  std::vector<std::string> m_lines;
};

TEST(CadLineReader, SkipsBlankAndCommentLinesAndStepsEveryLineOfASmallFile) {
  CTempFile temp("  a\n#c\n\n\tbad\nlast");
  CRecordingSink sink;
  CTestLineReader reader;
  EXPECT_TRUE(reader.Import(temp.Path(), &sink));
  EXPECT_EQ(reader.m_lines, (std::vector<std::string>{"a", "bad", "last"}));
  // The file is under 100 bytes: its step is 0, so from the first line with characters on,
  // every line steps (the blank one too), once each.
  EXPECT_EQ(sink.GetProgressSteps(), 5);
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"design.pcb:4: Warning: Syntax error: bad"});

  reader.Rewind();
  reader.m_bRaw = TRUE;
  reader.m_lines.clear();
  reader.Parse();
  EXPECT_EQ(reader.m_lines, (std::vector<std::string>{"  a", "#c", "", "\tbad", "last"}));
  EXPECT_EQ(sink.LinesOf("SetProgressPos"), std::vector<std::string>{"SetProgressPos 0"});
}

// A DOS end-of-file mark that only marks and line ends follow ends the design; a mark with more
// after it is a line of the file, and a message quotes its control characters by their code.
TEST(CadLineReader, ADosEndOfFileMarkEndsTheDesignAndMessagesShowControlCharacters) {
  CTempFile ended("a\nbad\n\x1a\r\n\x1a");
  CRecordingSink sink;
  CTestLineReader reader;
  EXPECT_TRUE(reader.Import(ended.Path(), &sink));
  EXPECT_EQ(reader.m_lines, (std::vector<std::string>{"a", "bad"}));
  CTempFile inside("a\n\x1a\nbad\n");
  CRecordingSink insideSink;
  CTestLineReader insideReader;
  EXPECT_TRUE(insideReader.Import(inside.Path(), &insideSink));
  EXPECT_EQ(insideReader.m_lines, (std::vector<std::string>{"a", "\x1a", "bad"}));
  insideReader.ReportError("\x1a\x01X1", 0, nullptr);
  insideReader.ReportMessage("\x1b[2J", "Unknown unit", FALSE, nullptr);
  EXPECT_EQ(insideSink.Messages(), (std::vector<std::string>{"design.pcb:3: Warning: Syntax error: bad",
                                                             "design.pcb:3: Warning: Syntax error: \\x1a\\x01X1",
                                                             "Warning: Unknown unit: \\x1b[2J"}));
}

TEST(CadLineReader, ViewsSkipBlankLinesAndLeaveCommentsToTheFormat) {
  struct CViewReader : CCadLineReader {
    BOOL Parse() override {
      for (std::string_view sLine; ReadLineView(sLine, FALSE);) lines.emplace_back(sLine);
      return TRUE;
    }
    std::vector<std::string> lines;
  };
  CTempFile temp("  a\n#c\n\n\tb\n");
  CRecordingSink sink;
  CViewReader reader;
  EXPECT_TRUE(reader.Import(temp.Path(), &sink));
  EXPECT_EQ(reader.lines, (std::vector<std::string>{"a", "#c", "b"}));
  // Every line steps the progress of a small file, the blank one too, as copied lines do.
  EXPECT_EQ(sink.GetProgressSteps(), 4);
}

// A file cut in the middle of a line ends with a line without line end: it is named as every other.
TEST(CadLineReader, ErrorOnALastLineWithoutLineEndNamesTheLine) {
  CTempFile temp("ok\nbad");
  CRecordingSink sink;
  CTestLineReader reader;
  EXPECT_TRUE(reader.Import(temp.Path(), &sink));
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"design.pcb:2: Warning: Syntax error: bad"});
}

// A format whose lines each make one call: "net" names a net, "pad" puts a pad on the board,
// "lost pad" hands on a pad the host refuses (a layer outside the range here, as a pad of size 0
// on the real board), "syntax" is a syntax error and "refused" refuses a part by name.
class CDoorLineReader : public CCadLineReader {
public:
  BOOL Parse() override {
    CString sLine;
    while (ReadLine(sLine, FALSE)) {
      POINT at{0, 0};
      if (sLine == "net") m_pSink->SetNetName(0, "N");
      if (sLine == "pad") m_pSink->AddPadCircle(&at, 10, 0, -1);
      if (sLine == "lost pad") m_pSink->AddPadCircle(&at, 10, -1, -1);
      if (sLine == "syntax") ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
      if (sLine == "refused") ReportError("U1", CAD_ERR_COMPONENT_IGNORED, &at);
    }
    return TRUE;
  }

protected:
  const char* DesignKind() const override { return "Door"; }
};

// A design is placed by what the host kept, and its refusal quotes the first remark that refused
// a part or a pad, else the first remark, whether the file gave nothing or gave no board.
TEST(CadLineReader, TheDoorCountsWhatTheHostKeptAndQuotesTheFirstRefusal) {
  const std::string sRefused = "Error: design.pcb holds no Door design";
  struct Case {
    const char* pszLines;
    std::vector<std::string> said;  ///< the messages, the door's refusal last
  };
  const Case cases[] = {
      // The file gave nothing: the remarks held back are dropped, the refusal quotes the part's.
      {"syntax\nrefused\n", {sRefused + "; the first remark: Error: Component be ignored: U1"}},
      {"syntax\n", {sRefused + "; the first remark: design.pcb:1: Warning: Syntax error: syntax"}},
      // A net was taken but no part or pad kept: the remarks went on as they came.
      {"net\nsyntax\nrefused\n",
       {"design.pcb:2: Warning: Syntax error: syntax", "Error: Component be ignored: U1 @(0,0)",
        sRefused + "; the first remark: Error: Component be ignored: U1"}},
      {"lost pad\nsyntax\n",
       {"design.pcb:2: Warning: Syntax error: syntax",
        sRefused + "; the first remark: design.pcb:2: Warning: Syntax error: syntax"}},
      {"lost pad\n", {sRefused}},
      // One pad kept: the design was read.
      {"lost pad\npad\nrefused\n", {"Error: Component be ignored: U1 @(0,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszLines);
    CTempFile temp(c.pszLines);
    CRecordingSink sink;
    CDoorLineReader reader;
    const bool bRefused = c.said.back().rfind(sRefused, 0) == 0;
    EXPECT_EQ(reader.Import(temp.Path(), &sink), bRefused ? FALSE : TRUE);
    EXPECT_EQ(sink.Messages(), c.said);
  }
}

// The door reads the file through before the format: no line of it is read.
TEST(CadLineReader, OverlongLineFailsTheImportBeforeAnyLineIsRead) {
  CTempFile temp("ok\n" + std::string(CTextLineFile::kBufferSize + 5, 'x') + "\nafter\n");
  CRecordingSink sink;
  CTestLineReader reader;
  EXPECT_FALSE(reader.Import(temp.Path(), &sink));
  EXPECT_TRUE(reader.m_lines.empty());
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"design.pcb:2: Error: Line too long"});
}

TEST(CadLineReader, StopEndsTheReadingWithOneLine) {
  CTempFile temp("a\nb\nc\n");
  CRecordingSink sink;
  sink.CancelAtPoll(2);
  CTestLineReader reader;
  reader.Import(temp.Path(), &sink);
  EXPECT_EQ(reader.m_lines, std::vector<std::string>{"a"});
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"Error: User to stop"});
}

TEST(CadLineReader, UnopenableFileShowsOneBox) {
  vx::test::Prompts().ExpectMessage(IDOK);
  CRecordingSink sink;
  CTestLineReader reader;
  EXPECT_FALSE(reader.Import("/nonexistent/folder/design.asc", &sink));
  EXPECT_EQ(vx::test::Prompts().GetShown().back().sText, "Fail to open file!");
  EXPECT_TRUE(sink.Lines().empty());
}

// A FIFO, a folder or a device is refused at once, unread, by the line and the list formats and
// by the detection of the format, each with one box that names the path.
TEST(CadLineReader, WhatIsNotARegularFileIsRefusedWithOneBox) {
  CTempFile temp("");
  const std::string sFolder = temp.Folder().str();
  ASSERT_EQ(::mkfifo((sFolder + "/board.cad").c_str(), 0600), 0);
  using ImportFn = BOOL (*)(const CString&, IBoardImportSink*);
  const std::pair<const char*, ImportFn> readers[] = {
      {"GenCAD", ImportGenCad},
      {"P-CAD", ImportAccel},
      {"detection",
       [](const CString& sPath, IBoardImportSink*) -> BOOL { return DetectCadFormat(sPath) != CAD_FORMAT_UNKNOWN; }},
  };
  for (const std::string& sPath : {sFolder + "/board.cad", sFolder, std::string("/dev/null")}) {
    for (const auto& [pszReader, import] : readers) {
      SCOPED_TRACE(sPath + " " + pszReader);
      vx::test::Prompts().Reset();
      vx::test::Prompts().ExpectMessage(IDOK);
      CRecordingSink sink;
      EXPECT_FALSE(import(CString(sPath), &sink));
      ASSERT_EQ(vx::test::Prompts().GetShown().size(), 1u);
      EXPECT_EQ(vx::test::Prompts().GetShown()[0].sText, CString(sPath + ": Not a regular file, not read"));
      EXPECT_TRUE(sink.Lines().empty());
    }
  }
  vx::test::Prompts().Reset();
}

// A file cut in the middle ends inside a record or a list: the message names the file and its
// last line, as every other message of the readers does. A format with an end record says the
// file may be cut where it ends before that record.
TEST(CadReaders, AFileCutInTheMiddleIsNamedAtItsLastLine) {
  using ImportFn = BOOL (*)(const CString&, IBoardImportSink*);
  const struct {
    const char* pszName;
    ImportFn import;
    std::string sContent;
    const char* pszLast;  // the last message of the reader's own
  } cases[] = {
      {"board.cad", ImportGenCad,
       "$HEADER\nGENCAD 1.4\n$ENDHEADER\n$BOARD\nLINE 0 0 1 0\n$ENDBOARD\n$COMPONENTS\nCOMPONEN",
       "board.cad:8: Warning: No end of $ENDCOMPONENTS, the file may be cut short: read as far as it goes"},
      {"board.asc", ImportPads, "!PADS-POWERPCB-V9.0-MILS!\n*TEXT*\n0 0 0 21 10 1\nhello\n*EN",
       "board.asc:5: Warning: No end of *END*, the file may be cut short: read as far as it goes"},
      {"board.fab", ImportFab,
       ":FABMASTER FATF REV 11.1;\n:UNITS =1/1000 INCH;\n:BOARD_DATA\n2,CONTOUR((0,0),(100,0),(1000,500));\n:EOD\n"
       ":NETS\n1,GND;\n:EO",
       "board.fab:8: Warning: No end of :EOD, the file may be cut short: read as far as it goes"},
      {"board.pcb", ImportAccel, "ACCEL_ASCII\n(netlist (net \"A\"))\n(pcbDesign (layerDef \"top\"\n  (layerNum",
       "board.pcb:4: Error: File format error."},
      {"board.paf", ImportCadif,
       "(cadif (design x\n(area (areaType board_area) (pathFigure (path (pt 0 0) (pt 254 0))))\n(net (signalRef s1)",
       "board.paf:3: Error: File format error."},
      {"board.pdf", ImportPcadPdif, "{component x {detail {net_def {n a}\n{n b",
       "board.pdf:2: Error: File format error."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    bftest::CReaderRun run(c.sContent, c.pszName, c.import, 0);
    const std::vector<std::string> messages = run.sink.Messages();
    ASSERT_FALSE(messages.empty());
    // A cut that left no part and no pad on the board is then refused by the door.
    const bool bRefused = messages.back().find(" design; the first remark: ") != std::string::npos;
    EXPECT_EQ(messages[messages.size() - (bRefused && messages.size() > 1 ? 2 : 1)], c.pszLast);
  }
}

// Corpus files cut inside their last line, before the end record is whole: what was read stays
// (every part of the whole file), and the last message names the file, its last line and the
// end record it lacks.
TEST(CadReaders, CorpusFilesCutInTheirLastLineAreNamedAndKeepWhatWasRead) {
  using ImportFn = BOOL (*)(const CString&, IBoardImportSink*);
  const struct {
    const char* pszFile;
    ImportFn import;
    const char* pszEnd;  ///< the whole last line
    size_t nKept;        ///< the characters of it the cut file keeps
  } cases[] = {
      {"gencad/pic_programmer.cad", ImportGenCad, "$ENDROUTES", 7},
      {"pads/ClaySight_MK2.asc", ImportPads, "*END*", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszFile);
    const std::string sPath = std::string(BOARDFEED_CORPUS_DIR) + "/cad/" + c.pszFile;
    const std::string sBytes = bftest::ReadFileBytes(sPath);
    const size_t nAt = sBytes.rfind(c.pszEnd);
    ASSERT_NE(nAt, std::string::npos);
    const std::string sCut = sBytes.substr(0, nAt + c.nKept);
    const std::string sName = std::filesystem::path(sPath).filename().string();
    CRecordingSink whole;
    ASSERT_TRUE(c.import(CString(sPath), &whole));
    bftest::CReaderRun cut(sCut, sName.c_str(), c.import, 0);
    EXPECT_EQ(cut.sink.LinesOf("AddPart "), whole.LinesOf("AddPart "));
    const int nLastLine = static_cast<int>(std::count(sCut.begin(), sCut.end(), '\n')) + 1;
    const std::vector<std::string> messages = cut.sink.Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), sName + ":" + std::to_string(nLastLine) + ": Warning: No end of " + c.pszEnd +
                                   ", the file may be cut short: read as far as it goes");
  }
}

TEST(ImportNetTable, IndicesInOrderOfFirstAppearance) {
  CImportNetTable nets;
  EXPECT_EQ(nets.GetNetIndex("A"), 0);
  EXPECT_EQ(nets.GetNetIndex("a"), 1);
  EXPECT_EQ(nets.GetNetIndex("A"), 0);
  EXPECT_EQ(nets.GetNetIndex(""), 2);
  EXPECT_EQ(nets.GetNetIndex(""), 3);
  EXPECT_EQ(nets.FindNet("a"), 1);
  EXPECT_EQ(nets.FindNet("B"), -1);
  CRecordingSink sink;
  nets.SendToSink(&sink);
  const std::vector<std::string> expected = {"SetNetName 0 \"A\"", "SetNetName 1 \"a\"", "SetNetName 2 \"nc_2\"",
                                             "SetNetName 3 \"nc_3\"", "SetNetCount 4"};
  EXPECT_EQ(sink.Lines(), expected);
}

TEST(ImportNetTable, GeneratedNamesNeverTakeAFileName) {
  CImportNetTable nets;
  EXPECT_EQ(nets.GetNetIndex("nc_1"), 0);
  EXPECT_EQ(nets.AddUnnamedNet(), 1);  // its own name, nc_1, is the file's
  EXPECT_EQ(nets.AddUnnamedNet(), 2);
  EXPECT_EQ(nets.GetNetIndex("nc_2"), 3);  // named by the file after nc_2 was generated
  EXPECT_EQ(nets.GetNetIndex("nc_1"), 0);
  EXPECT_EQ(nets.FindNet("nc_2"), 3);

  CRecordingSink sink;
  nets.SendToSink(&sink);
  std::set<std::string> names;
  for (const std::string& sLine : sink.LinesOf("SetNetName ")) names.insert(sLine.substr(sLine.find('"')));
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(sink.Lines()[0], "SetNetName 0 \"nc_1\"");
  EXPECT_EQ(sink.Lines()[3], "SetNetName 3 \"nc_2\"");
  EXPECT_EQ(sink.Lines().back(), "SetNetCount 4");

  int nVisited = 0;
  for (POSITION pos = nets.GetStartPosition(); pos != nullptr; ++nVisited) {
    CString sName;
    int nIndex = -1;
    nets.GetNextNet(pos, sName, nIndex);
    EXPECT_EQ(nIndex, nVisited);
  }
  EXPECT_EQ(nVisited, 4);
}

TEST(ImportNetTable, EmptyTableSendsOnlyTheCount) {
  CImportNetTable nets;
  CRecordingSink sink;
  nets.SendToSink(&sink);
  EXPECT_EQ(sink.Lines(), std::vector<std::string>{"SetNetCount 0"});
  EXPECT_EQ(nets.GetStartPosition(), nullptr);
}

TEST(NameIndexMap, FirstIndexStays) {
  CNameIndexMap map;
  EXPECT_TRUE(map.SetIndex("U1", 4));
  EXPECT_TRUE(map.SetIndex("U1", 4));
  EXPECT_FALSE(map.SetIndex("U1", 5));
  EXPECT_EQ(map.Lookup("U1"), 4);
  EXPECT_EQ(map.Lookup("u1"), -1);
}

// Enough names to grow the table several times and to make names share probe runs.
TEST(NameIndexMap, ManyNamesKeepTheirIndicesThroughGrowth) {
  CNameIndexMap map;
  EXPECT_EQ(map.Lookup("u0.1"), -1);
  constexpr int kNames = 5000;
  for (int i = 0; i < kNames; ++i) ASSERT_TRUE(map.SetIndex(CString(("u" + std::to_string(i) + ".1").c_str()), i));
  for (int i = 0; i < kNames; i += 7) EXPECT_FALSE(map.SetIndex(CString(("u" + std::to_string(i) + ".1").c_str()), -1));
  EXPECT_EQ(map.GetCount(), kNames);
  for (int i = 0; i < kNames; ++i) ASSERT_EQ(map.Lookup(CString(("u" + std::to_string(i) + ".1").c_str())), i);
  EXPECT_EQ(map.Lookup("u5000.1"), -1);
  EXPECT_EQ(map.Lookup(""), -1);
  map.RemoveAll();
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(map.Lookup("u1.1"), -1);
  EXPECT_TRUE(map.SetIndex("u1.1", 9));
  EXPECT_EQ(map.Lookup("u1.1"), 9);
}

// A node is its whole name, reference "." pin: where a "." in either half makes two pairs give
// one name, they are one node, and the first index given stays.
TEST(NodeIndexMap, ANodeIsItsWholeNameAndKeepsItsFirstIndex) {
  struct Case {
    const char* pszReference;
    const char* pszPin;
    const char* pszSameReference;
    const char* pszSamePin;
  };
  const Case cases[] = {
      {"u1", "1", "u1", "1"}, {"a.b", "c", "a", "b.c"}, {"a", "b.c", "a.b", "c"},
      {".", "x", "", ".x"},   {"a..", "", "a", ".."},   {"r.1.2", "3", "r.1", "2.3"},
  };
  for (const Case& c : cases) {
    CNodeIndexMap map;
    map.Add(c.pszReference, c.pszPin, 4);
    map.Add(c.pszSameReference, c.pszSamePin, 5);
    EXPECT_EQ(map.Find(c.pszSameReference, c.pszSamePin), 4) << c.pszSameReference << "." << c.pszSamePin;
    EXPECT_EQ(map.Find(c.pszReference, c.pszPin), 4) << c.pszReference << "." << c.pszPin;
  }
  CNodeIndexMap map;
  EXPECT_EQ(map.Find("u1", "1"), -1);
  map.Add("u1", "1", 0);
  // Names that share their characters but not the "." place, case, or a half of the node.
  const std::pair<const char*, const char*> others[] = {
      {"u", "11"}, {"u11", ""}, {"U1", "1"}, {"u1", "2"}, {"u2", "1"}};
  for (const auto& [pszReference, pszPin] : others)
    EXPECT_EQ(map.Find(pszReference, pszPin), -1) << pszReference << "." << pszPin;
}

// Pins of many parts given net by net, as a net list gives them, a part of many pins among them,
// every pin given a second index later; nodes added after a search are found too.
TEST(NodeIndexMap, ManyNodesKeepTheirFirstIndices) {
  constexpr int kParts = 500;
  constexpr int kPins = 8;
  constexpr int kBigPins = 400;
  const auto index = [](int nPart, int nPin) { return nPart * kBigPins + nPin; };
  CNodeIndexMap map;
  map.Reserve(kParts * kPins + kBigPins);
  for (const int nOffset : {0, 1}) {
    for (int nPin = kBigPins - 1; nPin >= 0; --nPin) {
      for (int nPart = 0; nPart < kParts; ++nPart) {
        if (nPin < kPins) map.Add("u" + std::to_string(nPart), std::to_string(nPin), index(nPart, nPin) + nOffset);
      }
      map.Add("bga", "p" + std::to_string(nPin), index(kParts, nPin) + nOffset);
    }
  }
  for (int nPart = 0; nPart < kParts; ++nPart) {
    for (int nPin = 0; nPin < kPins; ++nPin)
      ASSERT_EQ(map.Find("u" + std::to_string(nPart), std::to_string(nPin)), index(nPart, nPin));
  }
  for (int nPin = 0; nPin < kBigPins; ++nPin)
    ASSERT_EQ(map.Find("bga", "p" + std::to_string(nPin)), index(kParts, nPin));
  EXPECT_EQ(map.Find("u0", std::to_string(kPins)), -1);
  EXPECT_EQ(map.Find("bga", "p" + std::to_string(kBigPins)), -1);
  EXPECT_EQ(map.Find("bga", "0"), -1);
  map.Add("bga", "p0", -7);
  map.Add("bga", "q", 7);
  map.Add("new", "1", 8);
  EXPECT_EQ(map.Find("bga", "p0"), index(kParts, 0));
  EXPECT_EQ(map.Find("bga", "q"), 7);
  EXPECT_EQ(map.Find("new", "1"), 8);
  map.RemoveAll();
  EXPECT_EQ(map.Find("u1", "1"), -1);
  map.Add("u1", "1", 9);
  EXPECT_EQ(map.Find("u1", "1"), 9);
}

// An atom is a number as a whole or none: the quick paths for plain integers and decimals give
// strtod's value bit for bit (sign of zero included), and anything but a whole number, the
// readers' table of bad fields among them, reads as NaN, which no range check passes, never as
// 0 or its leading digits.
TEST(AtomValues, AtomRealIsTheWholeAtomOrNone) {
  const char* numbers[] = {"0",
                           "-0",
                           "+7",
                           "007",
                           "1.5",
                           "-.5",
                           " 12",
                           "3.81",
                           "-0.0",
                           "0.1",
                           "-12.725",
                           "3.",
                           "999999999999999",
                           "-999999999999999",
                           "9999999999999999",
                           "123456789012345678901234567890",
                           "0.000000000000001",
                           "99999999.9999999",
                           "9999999.99999999",
                           "2.54e2"};
  for (const char* pszAtom : numbers) {
    const double dExpected = std::strtod(pszAtom, nullptr);
    const double dActual = AtomReal(CString(pszAtom));
    EXPECT_EQ(std::memcmp(&dExpected, &dActual, sizeof dExpected), 0) << pszAtom;
  }
  const std::string sThousandDigits(1000, '7');
  const std::string bad[] = {"",  "N/A", "-", "1e999", "nan",    "0x10", "12abc", "+-1",
                             "+", "inf", ".", "1.2.3", "12.5mm", "0x1A", "12a",   sThousandDigits};
  for (const std::string& sAtom : bad) EXPECT_TRUE(std::isnan(AtomReal(CString(sAtom)))) << sAtom;
}

// An integer atom is read whole within int's range, the quick path as the scanner; anything
// else is refused.
TEST(AtomValues, AtomIntIsTheWholeAtomOrNone) {
  const struct {
    const char* pszAtom;
    bool bRead;
    int nValue;
  } cases[] = {
      {"0", true, 0},
      {"-0", true, 0},
      {"+7", true, 7},
      {"007", true, 7},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {" 12", true, 12},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999", false, 0},
      {"9999999999999999999999", false, 0},
      {"12a", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"1.5", false, 0},
      {"1e3", false, 0},
      {"N/A", false, 0},
      {"0x10", false, 0},
      {"+-1", false, 0},
      {"nan", false, 0},
  };
  for (const auto& c : cases) {
    int n = -1;
    EXPECT_EQ(AtomInt(CString(c.pszAtom), n), c.bRead) << c.pszAtom;
    if (c.bRead) {
      EXPECT_EQ(n, c.nValue) << c.pszAtom;
    }
  }
}

TEST(AtomValues, IsAtomComparesAsCStrings) {
  CString sWithNul;
  sWithNul.SetString("ly\0x", 4);
  const std::tuple<CString, const char*, bool> cases[] = {{CString("ly"), "ly", true}, {CString("ly"), "l", false},
                                                          {CString("l"), "ly", false}, {CString(""), "", true},
                                                          {sWithNul, "ly", true},      {sWithNul, "lyx", false}};
  for (const auto& [sAtom, pszText, bEqual] : cases) {
    EXPECT_EQ(IsAtom(sAtom, pszText), bEqual) << pszText;
    EXPECT_EQ(IsAtom(sAtom, pszText), sAtom == pszText) << pszText;
  }
}

TEST(ArcPoints, NormalizeAngleFoldsTheWholePart) {
  const std::pair<double, double> cases[] = {{725.5, 5.5}, {-725.5, -5.5}, {400, 400}, {720, 0}, {-0.25, -0.25}};
  for (const auto& [dIn, dOut] : cases) EXPECT_DOUBLE_EQ(NormalizeAngle(dIn), dOut) << dIn;
}

TEST(ArcPoints, ClockwiseQuarterRoundsHalfUp) {
  CPointArray points;
  ArcToPoints({0, 0}, {100, 0}, {0, -100}, TRUE, points);
  ASSERT_GE(points.GetSize(), 8);
  EXPECT_EQ(points[0].x, 100);
  EXPECT_EQ(points[0].y, 0);
  // 100 sin(-15 degrees) = -25.88; plus 0.5 and truncated toward zero gives -25.
  EXPECT_EQ(points[1].x, 97);
  EXPECT_EQ(points[1].y, -25);
  // The computed end rounds to (0,-99), so the exact end follows it.
  const INT_PTR nLast = points.GetSize() - 1;
  EXPECT_EQ(points[nLast - 1].x, 0);
  EXPECT_EQ(points[nLast - 1].y, -99);
  EXPECT_EQ(points[nLast].x, 0);
  EXPECT_EQ(points[nLast].y, -100);
}

TEST(ArcPoints, StartEqualToEndIsAFullCircleEndingOnEnd) {
  for (const BOOL bClockwise : {FALSE, TRUE}) {
    CPointArray points;
    ArcToPoints({10, 10}, {110, 10}, {110, 10}, bClockwise, points);
    ASSERT_GE(points.GetSize(), 24);
    const POINT& last = points[points.GetSize() - 1];
    EXPECT_EQ(last.x, 110);
    EXPECT_EQ(last.y, 10);
    // A full turn passes the far side of the circle.
    BOOL bFarSide = FALSE;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) bFarSide |= points[i].x <= -89;
    EXPECT_TRUE(bFarSide);
  }
}

TEST(ArcPoints, CircleAddsTheCentreAfterRounding) {
  CPointArray points;
  CirclePoints({1000, 1000}, 100, points);
  ASSERT_EQ(points.GetSize(), 24);
  EXPECT_EQ(points[0].x, 1100);
  EXPECT_EQ(points[6].y, 1100);
  // -100 + 0.5 truncates to -99.
  EXPECT_EQ(points[12].x, 901);
  EXPECT_EQ(points[12].y, 1000);
}

TEST(ArcPoints, CoordinatesHoldAtTheEndsOfTheRange) {
  CPointArray points;
  CirclePoints({INT_MAX - 10, INT_MIN + 10}, 1000, points);
  EXPECT_EQ(points[0].x, INT_MAX);
  EXPECT_EQ(points[18].y, INT_MIN);
  points.RemoveAll();
  const int nLast = AppendArcPoints(points, {INT_MAX - 10, 0}, 1000, 0, std::nan(""));
  EXPECT_EQ(nLast, 0);
}

}  // namespace
