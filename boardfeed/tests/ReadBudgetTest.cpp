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
      {"ACCEL", bftest::WithBudget<CAccelReader>(&CAccelReader::Read), "",
       "ACCEL_ASCII\n(pcbDesign\n(layerContents (layerNumRef 1)\n(line (pt 0 0) (pt 10 10))\n)\n)\n", "board.pcb", ""},
      {"Protel", bftest::WithBudget<CProtelReader>(&CProtelReader::Import), BudgetDataPath("protel/board-280.pcb"), "",
       "", ""},
      {"Unidat", bftest::WithBudget<CUnidatReader>(&CUnidatReader::Import), "",
       "%%%INFO\nDELIMITER=;\nTOP_LAYER=Top\nBOTTOM_LAYER=Bottom\n%%DRAWINGS\n%GRAFITEM\nN Doc\nL (0,0)(10,0)\n"
       "%ENDGRAFITEM\n",
       "board.uni", ""},
      {"PDIF", bftest::WithBudget<CPdifReader>(&CPdifReader::Read), BudgetDataPath("pdif/board.pdf"), "", "", ""},
      {"CR5000", bftest::WithBudget<CCr5000Reader>(&CCr5000Reader::Read), BudgetDataPath("cr5000/board.pcf"), "", "",
       ""},
      {"CADIF", bftest::WithBudget<CCadifReader>(&CCadifReader::Read), std::string(BOARDFEED_CADIF_DIR) + "/board.paf",
       "", "", ""},
      {"Boardstation", bftest::WithBudget<CMentorReader>(&CMentorReader::Import), BudgetDataPath("boardstation/full"),
       "", "", "route.rte:"},
  };
}

TEST(ReadBudget, EveryReaderStopsAtItsBudgetNamingFileAndLine) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.pszFormat);
    BudgetRun whole;
    Read(c, kInputBudget, whole);
    EXPECT_TRUE(whole.bResult);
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
// that spends the budget is read (each costs 9,004), before any part is built.
TEST(ReadBudget, ManyPlacementsOfOneShapeEndAtTheBudget) {
  const std::string sPath = std::string(BOARDFEED_FINDINGS_DIR) + "/gencad/gencad-1000-shapes-1000-components.cad";
  CMessageCountingSink sink;
  CGenCadReader reader;
  EXPECT_FALSE(reader.Import(CString(sPath), &sink));
  ASSERT_EQ(sink.m_messages.size(), 1U);
  EXPECT_NE(sink.m_messages[0].find("gencad-1000-shapes-1000-components.cad:6354: Error: More than the 8000000 "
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
  size_t nCost = 0;  ///< what one placement is charged as it is read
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
  design.nCost = kRecordItems + static_cast<size_t>(nPins) * (2 * kRecordItems + 1);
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
  // The decal's outline (none here) counts one item more than its points.
  design.nCost = kRecordItems + static_cast<size_t>(nPins) * (2 * kRecordItems + 1) + 1;
  design.read = bftest::WithBudget<CPadsReader>(&CPadsReader::Import);
  return design;
}

// A few KB that place one shape many times are refused as the placement that spends the budget
// is read: the message names that line, nothing is built and no later line is read (the line no
// reader takes at the end is not reported). A budget that holds every placement reads them all.
TEST(ReadBudget, PlacementsAreChargedAsTheyAreRead) {
  constexpr int kPins = 20;
  constexpr int kPlaced = 40;
  for (const CPlacements& design : {GenCadPlacements(kPins, kPlaced), PadsPlacements(kPins, kPlaced)}) {
    SCOPED_TRACE(design.sName);
    const bftest::CTempFile file(design.sText, design.sName);
    const std::pair<size_t, int> cases[] = {{5 * design.nCost, 6}, {kPlaced * design.nCost - 1, kPlaced}};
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
    EXPECT_TRUE(design.read(file.Path(), kInputBudget, &whole));
    EXPECT_EQ(whole.GetCount("AddPart"), kPlaced);
    ASSERT_FALSE(whole.m_messages.empty());
    EXPECT_NE(whole.m_messages.back().find("BOGUS"), std::string::npos) << whole.m_messages.back();
  }
}

}  // namespace
