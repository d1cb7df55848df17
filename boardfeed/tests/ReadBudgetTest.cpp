// The shared read budget of the CAD readers: every reader builds through it, so a design that
// brings more than its budget is refused with one line naming file and line, and nothing more
// reaches the board after it. Each reader runs a small design with no room at all (only the
// layers it names before its first item may pass) and with the whole budget.
#include <boardfeed/IBoardImportSink.h>

#include "ReadBudget.h"
#include "RecordingSink.h"
#include "testing/CountingSink.h"
#include "TestFiles.h"
#include "accel/AccelReader.h"
#include "allegro/CadenceReader.h"
#include "boardstation/MentorReader.h"
#include "cadif/CadifReader.h"
#include "cr5000/Cr5000Reader.h"
#include "fatf/FabReader.h"
#include "gencad/GenCadReader.h"
#include "pads/PadsReader.h"
#include "pdif/PdifReader.h"
#include "protel/ProtelReader.h"
#include "unidat/UnidatReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string BudgetDataPath(const std::string& sName) {
  return std::string(BOARDFEED_TEST_DATA_DIR) + "/" + sName;
}

struct Case {
  const char* pszFormat;
  bftest::BudgetRead read;
  std::string sPath;   ///< a design of the test data, or empty for sBytes
  std::string sBytes;  ///< a design written to a file named sName
  const char* pszName = "";
  const char* pszShown = "";  ///< the file the refusal names, when not the design itself
};

struct BudgetRun {
  CRecordingSink sink;
  BOOL bResult = FALSE;
};

void Read(const Case& c, size_t nBudget, BudgetRun& run) {
  if (!c.sPath.empty()) {
    run.bResult = c.read(CString(c.sPath), nBudget, &run.sink);
    return;
  }
  const bftest::CTempFile file(c.sBytes, c.pszName);
  run.bResult = c.read(file.Path(), nBudget, &run.sink);
}

/// Whether a line builds something on the board.
bool Builds(const std::string& sLine) {
  for (const char* pszPrefix : {"Add", "SetNet", "SetPart", "CreatePackageShape", "PlacePartShape", "SetLayer"}) {
    if (sLine.rfind(pszPrefix, 0) == 0) return true;
  }
  return false;
}

std::vector<Case> Cases() {
  const std::string sCadence =
      "R!extract!\nA!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!"
      "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!"
      "NET_NAME!\nJ!board.brd!date!0!0!0!0!0.01!mils!!1!2!UP TO DATE!\nS!ETCH!TOP!LINE!1!!0!0!1!1!0!!!!!!\n";
  return {
      {"GenCAD", bftest::WithBudget<CGenCadReader>(&CGenCadReader::Import), "",
       "$HEADER\nGENCAD 1.4\n$ENDHEADER\n$BOARD\nLINE 0 0 100 0\nLINE 100 0 100 100\n$ENDBOARD\n", "board.cad", ""},
      {"PADS", bftest::WithBudget<CPadsReader>(&CPadsReader::Import), "",
       "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\n*TEXT*\n0 0 0 21 10 1\nhello\n", "board.asc", ""},
      {"FATF", bftest::WithBudget<CFabReader>(&CFabReader::Import), "",
       ":FABMASTER FATF REV 11.1;\n:UNITS =1/1000 INCH;\n:BOARD_DATA\n2,CONTOUR((0,0),(1000,0),(1000,500));\n:EOD\n",
       "board.fab", ""},
      {"Allegro", bftest::WithBudget<CCadenceReader>(&CCadenceReader::Import), "", sCadence, "board.txt", ""},
      {"ACCEL", bftest::WithBudget<CAccelReader>(&CAccelReader::Import), "",
       "ACCEL_ASCII\n(pcbDesign\n(layerContents (layerNumRef 1)\n(line (pt 0 0) (pt 10 10))\n)\n)\n", "board.pcb", ""},
      {"Protel", bftest::WithBudget<CProtelReader>(&CProtelReader::Import), BudgetDataPath("protel/board-280.pcb"), "",
       "", ""},
      {"Unidat", bftest::WithBudget<CUnidatReader>(&CUnidatReader::Import), "",
       "%%%INFO\nDELIMITER=;\nTOP_LAYER=Top\nBOTTOM_LAYER=Bottom\n%%DRAWINGS\n%GRAFITEM\nN Doc\nL (0,0)(10,0)\n"
       "%ENDGRAFITEM\n",
       "board.uni", ""},
      {"PDIF", bftest::WithBudget<CPdifReader>(&CPdifReader::Import), BudgetDataPath("pdif/board.pdf"), "", "", ""},
      {"CR5000", bftest::WithBudget<CCr5000Reader>(&CCr5000Reader::Import), BudgetDataPath("cr5000/board.pcf"), "", "",
       ""},
      {"CADIF", bftest::WithBudget<CCadifReader>(&CCadifReader::Import),
       std::string(BOARDFEED_CADIF_DIR) + "/board.paf", "", "", ""},
      {"Boardstation", bftest::WithBudget<CMentorReader>(&CMentorReader::Import), BudgetDataPath("boardstation/full"),
       "", "", "route.rte:"},
  };
}

TEST(ReadBudget, EveryReaderStopsAtItsBudgetNamingFileAndLine) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.pszFormat);
    BudgetRun whole;
    Read(c, kInputBudget, whole);
    // Read whole; a design of drawings alone is then refused as no board.
    const bool bBoard = !whole.sink.LinesOf("AddPart").empty() || !whole.sink.LinesOf("AddPad").empty();
    EXPECT_EQ(whole.bResult, bBoard ? TRUE : FALSE);
    EXPECT_TRUE(whole.sink.LinesOf("AddPart").size() + whole.sink.LinesOf("AddLine").size() +
                    whole.sink.LinesOf("AddText").size() + whole.sink.LinesOf("AddDrl").size() >
                0);
    for (const std::string& sMessage : whole.sink.Messages())
      EXPECT_EQ(sMessage.find("reading stopped"), std::string::npos);

    BudgetRun none;
    Read(c, 0, none);
    EXPECT_FALSE(none.bResult);
    const Lines lines = none.sink.Lines();
    size_t nAt = lines.size();
    for (size_t i = 0; i < lines.size() && nAt == lines.size(); ++i) {
      if (lines[i].find(
              "Error: More than the 0 features one file may bring (a part, pin or net counts as 4), reading stopped") !=
          std::string::npos)
        nAt = i;
    }
    ASSERT_LT(nAt, lines.size()) << none.sink.Text();
    // The line names the file; a line number follows wherever the reader stands on a line.
    const std::string sName = c.sPath.empty() ? c.pszName : std::filesystem::path(c.sPath).filename().string();
    EXPECT_EQ(lines[nAt].rfind("ReportMessage " + (*c.pszShown != '\0' ? c.pszShown : sName), 0), 0U) << lines[nAt];
    for (size_t i = nAt; i < lines.size(); ++i) EXPECT_FALSE(Builds(lines[i])) << lines[i];
  }
}

using CMessageCountingSink = bftest::CCountingMessages;

// 112 KB that place one shape of a thousand pins a thousand times: a million pins, each with its
// pads and its own net, is far past what a file may bring. The refusal comes as the placement
// that spends the budget is read (each costs what its build makes: the part, and for each pin its
// place in the part, its own net, and its pads on the top copper and the top mask, 10,004 in
// all), before any part is built.
TEST(ReadBudget, ManyPlacementsOfOneShapeEndAtTheBudget) {
  const std::string sPath = std::string(BOARDFEED_FINDINGS_DIR) + "/gencad/gencad-1000-shapes-1000-components.cad";
  CMessageCountingSink sink;
  CGenCadReader reader;
  EXPECT_FALSE(reader.Import(CString(sPath), &sink));
  ASSERT_EQ(sink.m_messages.size(), 1U);
  EXPECT_NE(sink.m_messages[0].find("gencad-1000-shapes-1000-components.cad:5820: Error: More than the 8000000 "
                                    "features one file may bring"),
            std::string::npos)
      << sink.m_messages[0];
  EXPECT_EQ(sink.GetCount("AddPart"), 0);
  EXPECT_EQ(sink.GetCount("SetNetName"), 0);
}

/// A design that places one shape of nPins pins nPlaced times, then a line no reader takes.
struct CPlacements {
  std::string sText;
  std::string sName;
  int nFirstPlacementLine = 0;  ///< the line that places the first copy
  int nLinesPerPlacement = 1;
  size_t nCost = 0;     ///< what one placement makes, charged as it is read
  size_t nPackage = 0;  ///< what the shape's package shape makes, charged with its first placement
  bftest::BudgetRead read;
};

CPlacements GenCadPlacements(int nPins, int nPlaced) {
  CPlacements design;
  std::string& s = design.sText;
  s = "$HEADER\nGENCAD 1.4\nUNITS INCH\n$ENDHEADER\n$PADS\nPAD P1 ROUND 0.03\nCIRCLE 0 0 0.015\n$ENDPADS\n"
      "$SHAPES\nSHAPE \"BIG\"\nINSERT SMD\n";
  for (int i = 0; i < nPins; ++i) s += "PIN \"" + std::to_string(i + 1) + "\" P1 " + std::to_string(i) + " 0 TOP 0 0\n";
  s += "$ENDSHAPES\n$COMPONENTS\n";
  for (int i = 0; i < nPlaced; ++i) {
    s += "COMPONENT \"U" + std::to_string(i) + "\"\nDEVICE \"D\"\nPLACE " + std::to_string(i) +
         " 9\nLAYER TOP\nROTATION 0\nSHAPE \"BIG\" 0 0\n";
  }
  s += "BOGUS\n$ENDCOMPONENTS\n$DEVICES\nDEVICE \"D\"\nPART \"X\"\n$ENDDEVICES\n";
  design.sName = "placed.cad";
  design.nFirstPlacementLine = 19 + nPins;
  design.nLinesPerPlacement = 6;
  // Each pin: its place in the part, its own net, a pad on the top copper and one on the top mask.
  design.nCost = kRecordItems + static_cast<size_t>(nPins) * (2 * kRecordItems + 2);
  design.nPackage = 1;
  design.read = bftest::WithBudget<CGenCadReader>(&CGenCadReader::Import);
  return design;
}

CPlacements PadsPlacements(int nPins, int nPlaced) {
  CPlacements design;
  std::string& s = design.sText;
  s = "!PADS-POWERPCB-V9.0-MILS!\n*PCB*\n*PARTDECAL*\nBIG I 0 0 0 " + std::to_string(nPins) + " 1 0 0\n";
  for (int i = 0; i < nPins; ++i) {
    const std::string sX = std::to_string(i * 50);
    s += "T" + sX + " 0 " + sX + " 0 " + std::to_string(i + 1) + "\n";
  }
  s += "PAD 0 1\n-2 30 R\n*PART*\n";
  for (int i = 0; i < nPlaced; ++i)
    s += "U" + std::to_string(i) + " X@BIG " + std::to_string(i * 100) + " 900 0 U N 0 -1 0 -1 0\n";
  s += "BOGUS\n*END*\n";
  design.sName = "placed.asc";
  design.nFirstPlacementLine = 8 + nPins;
  // Each pin: its place in the part, its own net and its one pad.
  design.nCost = kRecordItems + static_cast<size_t>(nPins) * (2 * kRecordItems + 1);
  design.nPackage = 1;
  design.read = bftest::WithBudget<CPadsReader>(&CPadsReader::Import);
  return design;
}

// A few KB that place one shape many times are refused as the placement that spends the budget
// is read: the message names that line, nothing is built and no later line is read (the line no
// reader takes at the end is not reported). The charge is what the build makes: a budget one
// short of it is refused at the last placement, and a budget of exactly that reads them all.
TEST(ReadBudget, PlacementsAreChargedAsTheyAreRead) {
  constexpr int kPins = 20;
  constexpr int kPlaced = 40;
  for (const CPlacements& design : {GenCadPlacements(kPins, kPlaced), PadsPlacements(kPins, kPlaced)}) {
    SCOPED_TRACE(design.sName);
    const bftest::CTempFile file(design.sText, design.sName);
    const size_t nWhole = kPlaced * design.nCost + design.nPackage;
    const std::pair<size_t, int> cases[] = {{5 * design.nCost + design.nPackage, 6}, {nWhole - 1, kPlaced}};
    for (const auto& [nBudget, nRefused] : cases) {
      SCOPED_TRACE(nBudget);
      CMessageCountingSink sink;
      EXPECT_FALSE(design.read(file.Path(), nBudget, &sink));
      const int nLine = design.nFirstPlacementLine + (nRefused - 1) * design.nLinesPerPlacement;
      ASSERT_EQ(sink.m_messages.size(), 1U);
      const std::string sAt = "/" + design.sName + ":" + std::to_string(nLine) + ": Error: More than the " +
                              std::to_string(nBudget) + " features";
      EXPECT_NE(sink.m_messages[0].find(sAt), std::string::npos) << sink.m_messages[0];
      EXPECT_EQ(sink.GetCount("AddPart"), 0);
      EXPECT_EQ(sink.GetCount("AddPadCircle") + sink.GetCount("AddPadSquare"), 0);
      EXPECT_EQ(sink.GetCount("SetNetName"), 0);
    }
    CMessageCountingSink whole;
    EXPECT_TRUE(design.read(file.Path(), nWhole, &whole));
    EXPECT_EQ(whole.GetCount("AddPart"), kPlaced);
    ASSERT_FALSE(whole.m_messages.empty());
    EXPECT_NE(whole.m_messages.back().find("BOGUS"), std::string::npos) << whole.m_messages.back();
  }
}

/// The number of the first line of the text that starts with sStart.
int LineStarting(const std::string& sText, const std::string& sStart) {
  const std::vector<std::string> lines = bftest::SplitLines(sText);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(sStart, 0) == 0) return static_cast<int>(i) + 1;
  }
  return 0;
}

/// Reads the design with the budget: refused at the line with one error, the last message, and
/// nothing built.
void ExpectRefusedBeforeTheBuild(const bftest::BudgetRead& read, const CString& sPath, size_t nBudget,
                                 const std::string& sAt) {
  SCOPED_TRACE(sAt);
  CMessageCountingSink sink;
  EXPECT_FALSE(read(sPath, nBudget, &sink));
  // The refusal is the last message (the file's own warnings about earlier lines may come before).
  ASSERT_FALSE(sink.m_messages.empty());
  EXPECT_NE(sink.m_messages.back().find(sAt + ": Error: More than the " + std::to_string(nBudget) + " features"),
            std::string::npos)
      << sink.m_messages.back();
  for (size_t i = 0; i + 1 < sink.m_messages.size(); ++i)
    EXPECT_EQ(sink.m_messages[i].find("Error"), std::string::npos) << sink.m_messages[i];
  // The work done stops at the refusal: no part, pad or net, and only the few outline items
  // drawn while the lines before it were read.
  for (const char* pszBuilt : {"AddPart", "AddPadCircle", "AddPadRect", "AddPadDCode", "SetNetName", "AddDrlHole"})
    EXPECT_EQ(sink.GetCount(pszBuilt), 0) << pszBuilt;
  EXPECT_LT(sink.GetCount("AddLine") + sink.GetCount("AddDrlSlot"), 10);
}

// Designs found from outside whose build makes more than each placement was charged: a shape of a
// thousand pins whose pins each get a pad on the top copper and on the top mask and a net of
// their own, and a decal whose pins each bring three pads. Each is refused at the placement that
// spends the budget, before anything is built.
TEST(ReadBudget, OutsideDesignsAreRefusedAtThePlacementThatSpendsTheBudget) {
  const std::string sFindings = std::string(BOARDFEED_SHARED_FINDINGS_DIR) + "/round7/";
  const struct {
    std::string sFile;
    bftest::BudgetRead read;
    int nLine;
  } cases[] = {
      {"gencad/shape-1000-pins-880-components.cad", bftest::WithBudget<CGenCadReader>(&CGenCadReader::Import), 5820},
      {"pads/decal-1000-terminals-800-parts.asc", bftest::WithBudget<CPadsReader>(&CPadsReader::Import), 1836},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(std::filesystem::exists(sFindings + c.sFile)) << sFindings + c.sFile;
    ExpectRefusedBeforeTheBuild(c.read, CString(sFindings + c.sFile), kInputBudget,
                                c.sFile.substr(c.sFile.find('/') + 1) + ":" + std::to_string(c.nLine));
  }
}

/// A GenCAD design that places a shape of nPins pins nPlaced times, its pins on sPinLayer, with
/// nInner inner layers named before the components, the shapes after them when bShapesLast.
std::string GenCadDesign(int nPins, int nPlaced, const std::string& sPinLayer, int nInner, bool bShapesLast) {
  std::string sShapes = "$SHAPES\nSHAPE \"BIG\"\n";
  for (int i = 0; i < nPins; ++i)
    sShapes += "PIN \"" + std::to_string(i + 1) + "\" P1 " + std::to_string(i) + " 0 " + sPinLayer + " 0 0\n";
  sShapes += "$ENDSHAPES\n";
  std::string sComponents = "$COMPONENTS\n";
  for (int i = 0; i < nPlaced; ++i) {
    sComponents += "COMPONENT \"U" + std::to_string(i) + "\"\nDEVICE D\nPLACE " + std::to_string(i * 100) +
                   " 9\nLAYER TOP\nROTATION 0\nSHAPE \"BIG\" 0 0\n";
  }
  sComponents += "$ENDCOMPONENTS\n";
  std::string s = "$HEADER\nGENCAD 1.4\nUNITS INCH\n$ENDHEADER\n$PADS\nPAD P1 ROUND 0.01\nCIRCLE 0 0 0.015\n$ENDPADS\n";
  if (nInner > 0) {
    s += "$ROUTES\nROUTE N1\n";
    for (int i = 1; i <= nInner; ++i) s += "LAYER INNER" + std::to_string(i) + "\n";
    s += "$ENDROUTES\n";
  }
  s += bShapesLast ? sComponents + sShapes : sShapes + sComponents;
  return s + "$DEVICES\nDEVICE D\n$ENDDEVICES\n";
}

// What a shape's placement makes beyond one pad a pin is charged as the placement is read: pins
// on ALL with twenty inner layers make a pad and a mask pad on each outer layer, a pad on each
// inner layer and a drill hole. A shape defined after the components that place it is charged
// for all of them when its definition ends. In each, a budget one short of the build is refused
// with nothing built, and a budget of exactly the build reads the design whole.
TEST(ReadBudget, ThePlacementIsChargedWhatItsBuildMakes) {
  constexpr int kPins = 10;
  constexpr int kPlaced = 30;
  // The part, and for each pin its place in the part and its own net.
  constexpr size_t kRecords = kRecordItems + kPins * 2 * kRecordItems;
  const struct {
    const char* pszCase;
    std::string sText;
    size_t nEach;     ///< what one placement makes
    size_t nFixed;    ///< what the design makes besides (the package shape, the named net)
    std::string sAt;  ///< the start of the line refused with the budget one short
  } cases[] = {
      {"pins on ALL", GenCadDesign(kPins, kPlaced, "ALL", 20, false), kRecords + kPins * (4 + 20 + 1), 1 + 4,
       "COMPONENT \"U29\""},
      {"shape after its components", GenCadDesign(kPins, kPlaced, "TOP", 0, true), kRecords + kPins * 2, 1,
       "$ENDSHAPES"},
  };
  const bftest::BudgetRead read = bftest::WithBudget<CGenCadReader>(&CGenCadReader::Import);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    const bftest::CTempFile file(c.sText, "late.cad");
    const size_t nWhole = kPlaced * c.nEach + c.nFixed;
    // The refused placement's SHAPE line is the fifth after its COMPONENT line.
    const int nLine = LineStarting(c.sText, c.sAt) + (c.sAt[0] == '$' ? 0 : 5);
    ExpectRefusedBeforeTheBuild(read, file.Path(), nWhole - 1, "late.cad:" + std::to_string(nLine));
    CMessageCountingSink whole;
    EXPECT_TRUE(read(file.Path(), nWhole, &whole));
    EXPECT_EQ(whole.GetCount("AddPart"), kPlaced);
    EXPECT_TRUE(whole.m_messages.empty()) << whole.m_messages.front();
  }
}

// A PADS part read before the decal it places is charged when the decal's definition ends, so a
// budget short of the build is refused there, before anything is built.
TEST(ReadBudget, PadsPartsBeforeTheirDecalAreChargedWithTheDecal) {
  constexpr int kPins = 10;
  constexpr int kPlaced = 30;
  std::string s = "!PADS-POWERPCB-V9.0-MILS!\n*PCB*\n*PART*\n";
  for (int i = 0; i < kPlaced; ++i)
    s += "U" + std::to_string(i) + " X@BIG " + std::to_string(i * 100) + " 900 0 U N 0 -1 0 -1 0\n";
  s += "*PARTDECAL*\nBIG I 0 0 0 " + std::to_string(kPins) + " 1 0 0\n";
  for (int i = 0; i < kPins; ++i) {
    const std::string sX = std::to_string(i * 50);
    s += "T" + sX + " 0 " + sX + " 0 " + std::to_string(i + 1) + "\n";
  }
  s += "PAD 0 1\n-2 30 R\n*END*\n";
  const bftest::CTempFile file(s, "late.asc");
  const bftest::BudgetRead read = bftest::WithBudget<CPadsReader>(&CPadsReader::Import);
  const size_t nWhole = kPlaced * (kRecordItems + kPins * (2 * kRecordItems + 1)) + 1;
  ExpectRefusedBeforeTheBuild(read, file.Path(), nWhole - 1, "late.asc:" + std::to_string(LineStarting(s, "*END*")));
  CMessageCountingSink whole;
  EXPECT_TRUE(read(file.Path(), nWhole, &whole));
  EXPECT_EQ(whole.GetCount("AddPart"), kPlaced);
}

}  // namespace
