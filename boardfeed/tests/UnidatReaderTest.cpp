// The Unidat reader against the recording sink: a hand-written file of two boards and a panel
// checked against its full call log, the board and panel choice, field splitting, units, graphic
// items, record sections and their errors, damaged values and a user stop.
#include "unidat/UnidatReader.h"

#include "DialogScript.h"
#include "ReadBudget.h"
#include "RecordingSink.h"
#include "TestFiles.h"
#include <corekit/TextLineFile.h>
#include "import/CadReaders.h"

#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

constexpr UINT kBoardDialog = 14008;
constexpr int kBoardList = 14009;

struct UnidatImport : bftest::CReaderRun {
  explicit UnidatImport(const std::string& sContent, int nCancelAtPoll = 0)
      : CReaderRun(sContent, "board.uni", ImportUnidat, nCancelAtPoll) {}
  Lines Of(std::initializer_list<const char*> prefixes) const {
    return bftest::LinesStartingWith(sink.Lines(), prefixes);
  }
};

/// A file whose board follows its INFO block (no board header), in mil with ";" between fields.
std::string UnidatBoard(const std::string& sSections) {
  return "%%%INFO\nDELIMITER=;\nTOP_LAYER=Top\nBOTTOM_LAYER=Bottom\n" + sSections;
}

/// A drawing of one line: something that makes a board, beside the records a test is about.
const std::string kDrawnLine = "%%DRAWINGS\n%GRAFITEM\nN Doc\nL (0,0)(1,0)\n%ENDGRAFITEM\n";

/// One drawing on layer "Doc" made of the given item lines.
std::string Drawing(const std::string& sItems) {
  return UnidatBoard("%%DRAWINGS\n%GRAFITEM\nN Doc\n" + sItems + "%ENDGRAFITEM\n");
}

std::string UnidatDataFile(const char* pszName) {
  return bftest::ReadFileBytes(std::string(BOARDFEED_TEST_DATA_DIR) + "/" + pszName);
}

/// Chooses a name in the board dialog, after checking the names it lists.
vx::test::CPromptScript::DialogAnswer Choose(const char* pszName, std::string sExpectedList) {
  return DriveDialog([pszName, sExpectedList](CDialogDriver& d) {
    auto* pList = static_cast<CListBox*>(d.Item(kBoardList));
    std::string sList;
    for (int i = 0; i < pList->GetCount(); ++i) {
      CString s;
      pList->GetText(i, s);
      sList += std::string(s.GetString()) + ",";
    }
    EXPECT_EQ(sList, sExpectedList);
    d.Choose(kBoardList, pszName);
    d.Press(IDOK);
  });
}

// Two boards, a panel with placements, pads of every kind, a package with outline and
// dimension blocks, components on both sides, a pin group without a component line, vias,
// fiducials, needles, drillings, net graphics with a continued point list, drawings with a hole
// and both outlines. The log was checked call by call against the format's rules.
TEST(UnidatReader, BoardsAndPanelGiveTheirCallLog) {
  Prompts().ExpectDialog(kBoardDialog, Choose("MAIN", "SPARE,MAIN,"));
  UnidatImport import(UnidatDataFile("unidat/boards-and-panel.uni"));
  EXPECT_TRUE(import.bResult);
  EXPECT_EQ(import.sink.Lines(), bftest::SplitLines(UnidatDataFile("unidat/boards-and-panel.calls")));
}

TEST(UnidatReader, ChoosingBoardAndPanel) {
  const std::string sTwoBoards =
      "%%%INFO\n%%%PCBOARD A\n%%OUTLINES\n%GRAFITEM\nC 1,1,1\n%ENDGRAFITEM\n"
      "%%%PCBOARD B\n%%DRAWINGS\n%GRAFITEM\nC 2,2,2\n%ENDGRAFITEM\n";
  {
    SCOPED_TRACE("one board: no dialog");
    UnidatImport import("%%%INFO\n%%%PCBOARD A\n%%DRAWINGS\n%GRAFITEM\nC 1,1,1\n%ENDGRAFITEM\n");
    EXPECT_EQ(import.Of({"AddPadCircle"}), Lines{"AddPadCircle (100,100) d200 L1 n-1 -> pad#1"});
  }
  {
    SCOPED_TRACE("the block not chosen is skipped whole");
    Prompts().ExpectDialog(kBoardDialog, Choose("B", "A,B,"));
    UnidatImport import(
        "%%%INFO\n%%%PCBOARD A\n%%DRAWINGS\n%GRAFITEM\nC 1,1,1\n%ENDGRAFITEM\n"
        "%%%PCBOARD B\n%%DRAWINGS\n%GRAFITEM\nC 2,2,2\n%ENDGRAFITEM\n");
    EXPECT_EQ(import.Of({"AddPadCircle"}), Lines{"AddPadCircle (200,200) d400 L1 n-1 -> pad#1"});
  }
  {
    SCOPED_TRACE("Cancel imports nothing");
    Prompts().ExpectDialog(kBoardDialog, IDCANCEL);
    UnidatImport import(sTwoBoards);
    EXPECT_FALSE(import.bResult);
    EXPECT_TRUE(import.Of({"Add", "Set"}).empty());
  }
  {
    SCOPED_TRACE("OK without a choice keeps the dialog open; a double click chooses");
    Prompts().ExpectDialog(kBoardDialog, DriveDialog([](CDialogDriver& d) {
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended());
                             static_cast<CListBox*>(d.Item(kBoardList))->SetCurSel(1);
                             d.Dialog()->SendMessage(WM_COMMAND, MAKEWPARAM(kBoardList, LBN_DBLCLK), 0);
                           }));
    UnidatImport import(sTwoBoards);
    EXPECT_TRUE(import.bResult);
    EXPECT_EQ(import.Of({"AddPadCircle"}), Lines{"AddPadCircle (200,200) d400 L1 n-1 -> pad#1"});
  }
  {
    SCOPED_TRACE("two panels ask again");
    Prompts().ExpectDialog(kBoardDialog, Choose("Q", "P,Q,"));
    UnidatImport import(
        "%%%INFO\n%%%PANEL P\n%%DRAWINGS\n%GRAFITEM\nC 1,1,1\n%ENDGRAFITEM\n"
        "%%%PANEL Q\n%%DRAWINGS\n%GRAFITEM\nC 3,3,3\n%ENDGRAFITEM\n");
    EXPECT_EQ(import.Of({"AddPadCircle"}), Lines{"AddPadCircle (300,300) d600 L1 n-1 -> pad#1"});
  }
}

TEST(UnidatReader, SplitFields) {
  struct Case {
    const char* pszText;
    const char* pszDelimiters;
    Lines fields;
  } cases[] = {
      {"a||b", "|", {"a", "", "b"}},    {"a|", "|", {"a"}},      {"", "|", {}}, {"|a", "|", {"", "a"}},
      {"a;b|c", ";|", {"a", "b", "c"}}, {"a||", "|", {"a", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    CStringArray fields;
    fields.Add("kept");
    EXPECT_EQ(CUnidatReader::SplitFields(c.pszText, fields, c.pszDelimiters), static_cast<int>(c.fields.size()) + 1);
    Lines got;
    for (INT_PTR i = 1; i < fields.GetSize(); ++i) got.push_back(fields[i].GetString());
    EXPECT_EQ(got, c.fields);
  }
}

// A coordinate of 1 in the file's unit, seen as a circle's centre.
TEST(UnidatReader, UnitsScaleLengths) {
  struct Case {
    const char* pszUnits;
    const char* pszPad;
    bool bReported;
  } cases[] = {
      {"", "AddPadCircle (100,100) d0 L3 n-1 -> pad#1", false},
      {"UNITS=MM\n", "AddPadCircle (3937,3937) d0 L3 n-1 -> pad#1", false},
      {"UNITS=INCH\n", "AddPadCircle (100000,100000) d0 L3 n-1 -> pad#1", false},
      {"UNITS=mm\n", "AddPadCircle (100,100) d0 L3 n-1 -> pad#1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszUnits);
    UnidatImport import(UnidatBoard(std::string(c.pszUnits) + "%%DRAWINGS\n%GRAFITEM\nC 1,1,0\n%ENDGRAFITEM\n"));
    EXPECT_EQ(import.Of({"AddPadCircle"}), Lines{c.pszPad});
    EXPECT_EQ(!import.sink.Messages().empty(), c.bReported);
  }
}

TEST(UnidatReader, GraphicItems) {
  struct Case {
    const char* pszName;
    const char* pszItems;
    Lines calls;
  } cases[] = {
      {"default width, then W",
       "L (0,0)(1,0)\nW 5\nL (0,0)(0,1)\n",
       {"AddLine (0,0) (100,0) w100 L3 n-1", "AddLine (0,0) (0,100) w500 L3 n-1"}},
      {"point list continued over three lines",
       "L (0,0)\\\n(1,0) \\\n(1,1)\n",
       {"AddLine (0,0) (100,0) w100 L3 n-1", "AddLine (100,0) (100,100) w100 L3 n-1"}},
      {"arc starts of 450 and 720",
       "A 0,0,1,450,90\nA 0,0,1,720,-30\n",
       {"AddArc (0,0) r100 a90 s90 w100 L3 n-1", "AddArc (0,0) r100 a360 s-30 w100 L3 n-1"}},
      {"alignment CT, LX rejected",
       "T 1,2,45.4,CT,10,abc\nT 1,2,0,LX,10,abc\n",
       {"board.uni:9: Warning: Syntax error: T 1,2,0,LX,10,abc",
        "AddText \"abc\" (100,200) h1000 w100 a45 m0 j1,2 L3"}},
      {"quoted text keeps commas; unquoted splits",
       "T 0,0,0,rb,10,\"a,b\"\nT 0,0,0,rb,10,a,b\n",
       {"board.uni:9: Warning: Syntax error: T 0,0,0,rb,10,a,b", "AddText \"a,b\" (0,0) h1000 w100 a0 m0 j2,0 L3"}},
      {"ignored keys and an unknown one",
       "TR 1\nFC x\nM\u0020\nZ 0\nQ 1\nL (0,0)(1,0)\n",
       {"board.uni:12: Warning: Syntax error: Q 1", "AddLine (0,0) (100,0) w100 L3 n-1"}},
      {"closed outline of five points keeps four",
       "%POLY\nL (0,0)(2,0)(2,2)(0,2)(0,0)\n%ENDPOLY\n",
       {"AddSurface [(0,0) (200,0) (200,200) (0,200)] w0 L3 n-1"}},
      {"a polygon with a bad line is dropped",
       "%POLY\nL (0,0)(2,0)(2,2)\nX 1\n%ENDPOLY\nL (0,0)(1,0)\n",
       {"board.uni:10: Warning: Syntax error: X 1", "AddLine (0,0) (100,0) w100 L3 n-1"}},
      {"nested polygon is a hole; on another layer a surface",
       "%POLY\nL (0,0)(9,0)(9,9)\n%ENDPOLY\n%POLY\nL (1,1)(2,1)(2,2)\n%ENDPOLY\nN Other\n%POLY\nL "
       "(1,1)(2,1)(2,2)\n%ENDPOLY\n",
       {"AddSurface [(0,0) (900,0) (900,900)] w0 L3 n-1", "AddSurfaceHole [(100,100) (200,100) (200,200)] L3 -> 1",
        "AddSurface [(100,100) (200,100) (200,200)] w0 L4 n-1"}},
      {"circle polygon", "%POLY\nC 0,0,1\n%ENDPOLY\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    UnidatImport import(Drawing(c.pszItems));
    Lines got = import.Of({"AddLine", "AddArc", "AddText", "AddSurface", "ReportMessage"});
    for (std::string& sLine : got)
      if (sLine.rfind("ReportMessage ", 0) == 0) sLine = sLine.substr(14);
    // Drawings alone put no part and no pad on the board: the door's refusal ends each read.
    ASSERT_FALSE(got.empty());
    const Lines said = bftest::LinesStartingWith(c.calls, {"board.uni:", "Warning", "Error"});
    EXPECT_EQ(got.back(), bftest::NoBoard(said, "board.uni", "Unidat").back());
    got.pop_back();
    if (std::string(c.pszName) == "circle polygon") {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].substr(0, 26), "AddSurface [(100,0) (97,26");
      continue;
    }
    EXPECT_EQ(got, c.calls);
  }
}

// Pads of a pad shape at pin positions: one off-centre circle, turned by the pin's angle, is a
// round pad; a second item makes it a custom pad at the position itself.
TEST(UnidatReader, PadShapesFollowTheirItems) {
  const std::string sPads =
      "%%PADS\nPAD=OFF\n%GRAFITEM\nC 10,0,2\n%ENDGRAFITEM\n"
      "PAD=TWO\n%GRAFITEM\nC 10,0,2\nL (0,0)(1,0)\n%ENDGRAFITEM\n";
  UnidatImport import(UnidatBoard(sPads +
                                  "%%COMPONENT_PINS\nP;1;1;N;100;100;OFF;90;;;0;;;;\nP;2;2;N;200;100;TWO;90;;;0;;;;\n"
                                  "P;3;3;N;300;100;NONE;0;;;0;;;;\nP;4;4;N;400;100;NONE;0;;;0;;;;\n"));
  EXPECT_EQ(import.Of({"AddPad", "AddCustom", "ReportMessage"}),
            (Lines{"AddPadCircle (10000,11000) d400 L1 n0 -> pad#1", "AddPadCircle (10000,11000) d400 L3 n-1 -> pad#2",
                   "AddCustomCircle (1000,0) d400 e1", "AddCustomLine (0,0) (100,0) w100 e1",
                   "AddPadDCode (20000,10000) a90 m0 D10 L1 n0 -> pad#3", "AddCustomCircle (1000,0) d400 e1",
                   "AddCustomLine (0,0) (100,0) w100 e1", "AddPadDCode (20000,10000) a90 m0 D10 L3 n-1 -> pad#4",
                   "ReportMessage Warning: PAD can't be referred: NONE"}));
  EXPECT_EQ(import.Of({"AddPart"}).size(), 1u);
}

// A few KB that place a package drawn with thirty lines, and pins and vias of a custom pad of
// twenty-one items, many times: each component, pin and via is charged to the read budget what
// its build makes as its line is read, so a file past the budget is refused at the line that
// spends it with nothing built; a budget of exactly what the build makes builds it all.
TEST(UnidatReader, PlacementsAreChargedAsTheirLinesAreRead) {
  constexpr int kPlaced = 40;
  constexpr size_t kPackageCost = 30 + 1;                   // the package shape: its lines, the shape
  constexpr size_t kComponentCost = 30 + kRecordItems;      // its package's lines, its part
  constexpr size_t kViaCost = 2 + 1 + 20;                   // a custom pad begun, its circle and lines, placed
  constexpr size_t kPinCost = 2 * kViaCost + kRecordItems;  // with the mask pad's copy, its place in the part
  constexpr size_t kNetCost = kRecordItems;                 // the net N, with its first pin
  const auto points = [](int nCount) {
    std::string sPoints;
    for (int i = 0; i < nCount; ++i) sPoints += "(" + std::to_string(i) + "," + std::to_string(i % 2) + ")";
    return sPoints;
  };
  std::string sFile = UnidatBoard("%%PADS\nPAD=BIG\n%GRAFITEM\nC 0,0,1\nL " + points(21) +
                                  "\n%ENDGRAFITEM\n%%PACKAGES\nPACKAGE=PKG\n%PACKAGEOUTLINE\n%GRAFITEM\nN Doc\nL " +
                                  points(31) + "\n%ENDGRAFITEM\n%%COMPONENTS\n");
  const auto nextLine = [&sFile] { return static_cast<int>(std::count(sFile.begin(), sFile.end(), '\n')) + 1; };
  const int nFirstComponent = nextLine();
  for (int i = 0; i < kPlaced; ++i)
    sFile += "U" + std::to_string(i) + ";;;;;PKG;;;0;Top;" + std::to_string(i * 100) + ";0\n";
  sFile += "%%COMPONENT_PINS\n";
  const int nFirstPin = nextLine();
  for (int i = 0; i < kPlaced; ++i)
    sFile += "U" + std::to_string(i) + ";1;1;N;" + std::to_string(i * 100) + ";0;BIG;0;;;0;;;;\n";
  sFile += "%%VIAS\n";
  const int nFirstVia = nextLine();
  for (int i = 0; i < kPlaced; ++i) sFile += ";N;" + std::to_string(i * 100) + ";50;;;BIG;0;;;0;;;;0\n";
  const size_t nComponents = kPackageCost + kPlaced * kComponentCost;
  const size_t nPins = kNetCost + kPlaced * kPinCost;
  const size_t nWhole = nComponents + nPins + kPlaced * kViaCost;
  const bftest::CTempFile placed(sFile, "placed.uni");
  bftest::ExpectBudgetRead(bftest::WithBudget<CUnidatReader>(&CUnidatReader::Import),
                           {placed.Path(), "placed.uni", kPlaced},
                           {{kPackageCost + 5 * kComponentCost, nFirstComponent + 5},
                            {nComponents + kNetCost + 5 * kPinCost, nFirstPin + 5},
                            {nWhole - 1, nFirstVia + kPlaced - 1},
                            {nWhole, 0}});
  const UnidatImport whole(sFile);
  EXPECT_TRUE(whole.bResult);
  EXPECT_EQ(whole.Of({"AddPart"}).size(), static_cast<size_t>(kPlaced));
  EXPECT_EQ(whole.Of({"AddLine"}).size(), kPlaced * 30U);
  EXPECT_EQ(whole.Of({"AddPadDCode"}).size(), 3U * kPlaced);
}

TEST(UnidatReader, RecordSectionsRefuseShortLines) {
  struct Case {
    const char* pszSection;
    const char* pszLine;
  } cases[] = {
      {"OTHER_DRILLINGS", ";;1;1;;;;;;;;"},         {"FIDUCIALS", ";;;;;1;1;top;P"},
      {"FIDUCIALS", ";;;;;1;1;both;P;0"},           {"COMPONENTS", "C;;;;;;;;0;Top;1"},
      {"COMPONENT_PINS", "C;1;1;N;1;1;P;0;;P;0;;"}, {"VIAS", ";N;1;1;;;P;0;;P;0;;;"},
      {"TEST_NEEDLES", "T;;;N;1;1;P;0;;P"},         {"PANELSTRUCTURE", "A;1;1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszSection);
    const std::string sBlock = std::string(c.pszSection) == "PANELSTRUCTURE" ? "%%%PANEL P\n" : "";
    UnidatImport import(UnidatBoard(sBlock + "%%" + c.pszSection + "\n" + c.pszLine + "\n" + kDrawnLine));
    const int nLine = sBlock.empty() ? 6 : 7;
    EXPECT_EQ(import.sink.Messages(),
              bftest::NoBoard({"board.uni:" + std::to_string(nLine) + ": Warning: Syntax error: " + c.pszLine},
                              "board.uni", "Unidat"));
    EXPECT_TRUE(import.Of({"AddPad", "AddDrl", "AddPart"}).empty());
  }
}

TEST(UnidatReader, BlockAndSectionErrors) {
  UnidatImport import(
      "%%%INFO\nUNITS=FEET\n%%%STRANGE X\n%%%PCBOARD\n%%%\n%%%PCBOARD B\n%%NOSUCH\nanything\n%%\n"
      "%%DRAWINGS\nloose line\n%%OUTLINES\nloose\n%%PADS\nloose\n%%TRACKS\nNOT=1\n%%PACKAGES\nloose\n" +
      kDrawnLine);
  EXPECT_EQ(import.sink.Messages(),
            bftest::NoBoard(
                {"board.uni:2: Warning: Syntax error: UNITS=FEET", "board.uni:3: Warning: Unknown section: STRANGE X",
                 "board.uni:4: Warning: Syntax error: %%%PCBOARD", "board.uni:5: Warning: Syntax error: %%%",
                 "board.uni:9: Warning: Syntax error: %%", "board.uni:11: Warning: Syntax error: loose line",
                 "board.uni:13: Warning: Syntax error: loose", "board.uni:15: Warning: Syntax error: loose",
                 "board.uni:17: Warning: Syntax error: NOT=1", "board.uni:19: Warning: Syntax error: loose"},
                "board.uni", "Unidat"));
}

// Values whose board units leave 32 bits and integers past int are refused by name; nothing of
// the record reaches the sink.
TEST(UnidatReader, OutOfRangeValuesAreRefused) {
  UnidatImport import(
      UnidatBoard("%%PADS\nPAD=P\n%GRAFITEM\nC 0,0,1\n%ENDGRAFITEM\n%%COMPONENT_PINS\n"
                  "C;99999999999;1;N;1;1;P;0;;;0;;;;\nC;1;1;N;1e30;1;P;0;;;0;;;;\nC;1;1;N;1;1;P;1e12;;;0;;;;\n"
                  "%%DRAWINGS\n%GRAFITEM\nL (0,0)(nan,0)\nL (0,0)(1,0)\n%ENDGRAFITEM\n"));
  EXPECT_EQ(
      import.sink.Messages(),
      bftest::NoBoard({"board.uni:11: Warning: Syntax error: 99999999999", "board.uni:12: Warning: Syntax error: 1e30",
                       "board.uni:13: Warning: Syntax error: 1e12", "board.uni:16: Warning: Syntax error: nan",
                       "board.uni:16: Warning: Syntax error: L (0,0)(nan,0)"},
                      "board.uni", "Unidat"));
  EXPECT_TRUE(import.Of({"AddPad", "AddPart"}).empty());
  EXPECT_EQ(import.Of({"AddLine"}).size(), 1u);
}

// The angle of a fiducial's pad and of a panel placement may be written with decimals, as every
// other angle of the format: read rounded. Any other field there refuses its record with the line.
TEST(UnidatReader, FiducialAndPanelAnglesReadDecimals) {
  const std::string sPads = "%%PADS\nPAD=P\n%GRAFITEM\nC 0,0,1\n%ENDGRAFITEM\n";
  for (const char* pszAngle : {"45.5", "-90", "0"}) {
    SCOPED_TRACE(pszAngle);
    UnidatImport fiducial(UnidatBoard(sPads + "%%FIDUCIALS\n;;;;;1;1;top;P;" + pszAngle + "\n"));
    EXPECT_EQ(fiducial.sink.Messages(), Lines{});
    EXPECT_EQ(fiducial.Of({"AddPadCircle"}).size(), 1u);
  }
  const std::string sPanel = "%%%INFO\nDELIMITER=;\n%%%PCBOARD B\n%%%PANEL P\n%%PANELSTRUCTURE\nx/B;10;20;";
  UnidatImport panel(sPanel + "89.6\n%%FIDUCIALS\n;;;;;10;20;top;P;0\n" + sPads);
  EXPECT_EQ(panel.sink.Messages(), Lines{});
  // An empty last field leaves the record short: the whole line is named.
  // A read that puts no pad on the board (bNoBoard) ends with the door's refusal of the design.
  const auto expectRefused = [](const CRecordingSink& sink, const std::string& sPlace, const char* pszBad,
                                bool bNoBoard) {
    const Lines messages = sink.Messages();
    ASSERT_EQ(messages.size(), bNoBoard ? 2u : 1u);
    if (bNoBoard) {
      EXPECT_EQ(messages[1], bftest::NoBoard({messages[0]}, "board.uni", "Unidat").back());
    }
    EXPECT_EQ(messages[0].rfind(sPlace + ": Warning: Syntax error: ", 0), 0u) << messages[0];
    EXPECT_TRUE(messages[0].size() >= std::strlen(pszBad) &&
                messages[0].compare(messages[0].size() - std::strlen(pszBad), std::string::npos, pszBad) == 0)
        << messages[0];
  };
  for (const char* pszBad : {"", "N/A", "-", "1-2", "1.2.3", "12abc", "1e999", "nan", "0x10"}) {
    SCOPED_TRACE(pszBad);
    UnidatImport fiducial(UnidatBoard(sPads + "%%FIDUCIALS\n;;;;;1;1;top;P;" + pszBad + "\n" + kDrawnLine));
    expectRefused(fiducial.sink, "board.uni:11", pszBad, true);
    EXPECT_EQ(fiducial.Of({"AddPad"}), Lines{});
    UnidatImport bad(sPanel + pszBad + "\n%%FIDUCIALS\n;;;;;10;20;top;P;0\n" + sPads);
    expectRefused(bad.sink, "board.uni:6", pszBad, false);
  }
}

// A component whose angle or place is no number, or whose side names neither the top nor the
// bottom layer, stays off the board with its pins (which would otherwise come in as a part of
// their own), named with its line.
TEST(UnidatReader, ComponentWithoutANumberIsRefusedWithItsPins) {
  const std::string sPads = "%%PADS\nPAD=P\n%GRAFITEM\nC 0,0,1\n%ENDGRAFITEM\n";
  const std::string sPins = "%%COMPONENT_PINS\nC;1;A;;1;1;P;0;;;0;;;;\n";
  const struct {
    const char* pszLine;
    bool bGood;
  } cases[] = {{"C;;;;;;;;45x;Top;1;1", false}, {"C;;;;;;;;0;Top;1x;1", false}, {"C;;;;;;;;45.5;Top;1;1", true},
               {"C;;;;;;;;0;Bottom;1;1", true}, {"C;;;;;;;;0;T0p;1;1", false},  {"C;;;;;;;;0;top;1;1", false},
               {"C;;;;;;;;0;;1;1", false}};
  for (const auto& [pszLine, bGood] : cases) {
    SCOPED_TRACE(pszLine);
    UnidatImport import(UnidatBoard(sPads + "%%COMPONENTS\n" + pszLine + "\n" + sPins));
    EXPECT_EQ(import.Of({"AddPart"}).size(), bGood ? 1u : 0u);
    const Lines messages = import.sink.Messages();
    if (bGood) {
      EXPECT_EQ(messages, Lines{});
      continue;
    }
    // The component was the design's one record: the file is refused quoting its refusal.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0].rfind(
            "Error: board.uni holds no Unidat design; the first remark: board.uni:11: Error: Component be ignored: C",
            0),
        0u)
        << messages[0];
  }
}

TEST(UnidatReader, BuildingRules) {
  const std::string sPads = "%%PADS\nPAD=P\n%GRAFITEM\nC 0,0,1\n%ENDGRAFITEM\n";
  {
    SCOPED_TRACE("pin 0 of two pins is left out but its pads are made");
    UnidatImport import(UnidatBoard(sPads + "%%COMPONENT_PINS\nC;0;A;;1;1;P;0;;;0;;;;\nC;2;B;;2;1;P;0;;;0;;;;\n"));
    EXPECT_EQ(import.Of({"AddPart"}), Lines{"AddPart \"C\" (-2147483647,-2147483647) a0 h0 pins[pad#3:L1:2:B] -> "
                                            "part#1 at (200,100)"});
    EXPECT_EQ(import.Of({"AddPadCircle"}).size(), 4u);
  }
  {
    SCOPED_TRACE("no pin with a pad: the component is ignored at its last pin");
    UnidatImport import(UnidatBoard(sPads + "%%COMPONENT_PINS\nC;1;A;;1;1;Q;0;;;0;;;;\nC;2;B;;2;3;Q;0;;;0;;;;\n"));
    EXPECT_EQ(import.sink.Messages(),
              bftest::NoBoard({"Warning: PAD can't be referred: Q", "Error: Component be ignored: C[T] @(200,300)"},
                              "board.uni", "Unidat", 1));
  }
  {
    SCOPED_TRACE("a layer named resist-a is a mask layer; one named like the top layer is Top");
    UnidatImport import(
        "%%%INFO\nTOP_LAYER=Doc\n%%TRACKS\nNET=X\n%GRAFITEM\nN Doc\nC 0,0,1\n%ENDGRAFITEM\n"
        "%%DRAWINGS\n%GRAFITEM\nN resist-a\nC 0,0,1\n%ENDGRAFITEM\n");
    EXPECT_EQ(import.Of({"SetLayer L1 \"D", "SetLayer L2 \"r"}),
              (Lines{"SetLayer L1 \"Doc\" t1 drill0 span0-0", "SetLayer L2 \"resist-a\" t5 drill0 span0-0"}));
  }
  {
    SCOPED_TRACE("a placement list without the chosen board uses its first placement");
    UnidatImport import(
        "%%%INFO\nDELIMITER=;\n%%%PCBOARD B\n%%%PANEL P\n%%PANELSTRUCTURE\nx/OTHER;10;20;90\n%%FIDUCIALS\n"
        ";;;;;10;20;top;P;0\n%%PADS\nPAD=P\n%GRAFITEM\nC 0,0,1\n%ENDGRAFITEM\n");
    EXPECT_EQ(import.Of({"AddPadCircle"}), Lines{"AddPadCircle (0,0) d200 L1 n0 -> pad#1"});
  }
}

// The second pass reads the lines the first one kept: messages name the file's lines across
// blank ones and CR LF line ends, a last line without line end too, and a line too
// long to read ends the import at its own number.
TEST(UnidatReader, SecondPassNamesTheFilesLines) {
  const std::string sDrawing = "%%DRAWINGS\r\n\n  \r\n%GRAFITEM\nN Doc\n  Q 1\n%ENDGRAFITEM\n";
  {
    UnidatImport import(UnidatBoard(kDrawnLine + sDrawing + "Q 2"));
    EXPECT_FALSE(import.bResult);  // drawings alone: no board
    EXPECT_EQ(import.sink.Messages(),
              bftest::NoBoard({"board.uni:15: Warning: Syntax error: Q 1", "board.uni:17: Warning: Syntax error: Q 2"},
                              "board.uni", "Unidat"));
  }
  {
    // The first pass meets the long line: the reading stops there, before the second pass.
    UnidatImport import(UnidatBoard(sDrawing + std::string(CTextLineFile::kBufferSize, 'x') + "\nQ 3\n"));
    EXPECT_FALSE(import.bResult);
    EXPECT_EQ(import.sink.Messages(), (Lines{"board.uni:12: Error: Line too long"}));
  }
}

TEST(UnidatReader, LayersPastTheTableAreReportedOnce) {
  std::string sItems;
  for (int i = 0; i < 302; ++i) sItems += "N L" + std::to_string(i) + "\nC 0,0,1\n";
  UnidatImport import(Drawing(sItems));
  EXPECT_EQ(import.sink.Messages(), Lines{"Warning: Layer beyond the layer table: L297"});
}

TEST(UnidatReader, UserStopFailsAndBuildsNothing) {
  UnidatImport import(UnidatBoard("%%DRAWINGS\n%GRAFITEM\nC 0,0,1\n%ENDGRAFITEM\n"), 3);
  EXPECT_FALSE(import.bResult);
  EXPECT_TRUE(import.Of({"Add", "SetLayer", "SetNet"}).empty());
  EXPECT_EQ(import.sink.Messages(), Lines{"Error: User to stop"});
}

}  // namespace
