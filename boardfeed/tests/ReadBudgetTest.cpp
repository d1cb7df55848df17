// The shared read budget of the CAD readers: every reader builds through it, so a design that
// brings more than its budget is refused with one line naming file and line, and nothing more
// reaches the board after it. Each reader runs a small design with no room at all (only the
// layers it names before its first item may pass) and with the whole budget.
#include <boardfeed/IBoardImportSink.h>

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
#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

/// Reads the design at the path with a reader of the given budget into the sink.
using BudgetRead = std::function<BOOL(const CString& sPath, size_t nBudget, IBoardImportSink* pSink)>;

template <class READER>
BudgetRead ByImport() {
  return [](const CString& sPath, size_t nBudget, IBoardImportSink* pSink) {
    READER reader;
    reader.SetReadBudget(nBudget);
    return reader.Import(sPath, pSink);
  };
}

template <class READER>
BudgetRead ByRead() {
  return [](const CString& sPath, size_t nBudget, IBoardImportSink* pSink) {
    READER reader;
    reader.SetReadBudget(nBudget);
    return reader.Read(sPath, pSink);
  };
}

std::string BudgetDataPath(const std::string& sName) {
  return std::string(BOARDFEED_TEST_DATA_DIR) + "/" + sName;
}

struct Case {
  const char* pszFormat;
  BudgetRead read;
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
      {"GenCAD", ByImport<CGenCadReader>(), "",
       "$HEADER\nGENCAD 1.4\n$ENDHEADER\n$BOARD\nLINE 0 0 100 0\nLINE 100 0 100 100\n$ENDBOARD\n", "board.cad", ""},
      {"PADS", ByImport<CPadsReader>(), "",
       "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\n*TEXT*\n0 0 0 21 10 1\nhello\n", "board.asc", ""},
      {"FATF", ByImport<CFabReader>(), "",
       ":FABMASTER FATF REV 11.1;\n:UNITS =1/1000 INCH;\n:BOARD_DATA\n2,CONTOUR((0,0),(1000,0),(1000,500));\n:EOD\n",
       "board.fab", ""},
      {"Allegro", ByImport<CCadenceReader>(), "", sCadence, "board.txt", ""},
      {"ACCEL", ByRead<CAccelReader>(), "",
       "ACCEL_ASCII\n(pcbDesign\n(layerContents (layerNumRef 1)\n(line (pt 0 0) (pt 10 10))\n)\n)\n", "board.pcb", ""},
      {"Protel", ByImport<CProtelReader>(), BudgetDataPath("protel/board-280.pcb"), "", "", ""},
      {"Unidat", ByImport<CUnidatReader>(), "",
       "%%%INFO\nDELIMITER=;\nTOP_LAYER=Top\nBOTTOM_LAYER=Bottom\n%%DRAWINGS\n%GRAFITEM\nN Doc\nL (0,0)(10,0)\n"
       "%ENDGRAFITEM\n",
       "board.uni", ""},
      {"PDIF", ByRead<CPdifReader>(), BudgetDataPath("pdif/board.pdf"), "", "", ""},
      {"CR5000", ByRead<CCr5000Reader>(), BudgetDataPath("cr5000/board.pcf"), "", "", ""},
      {"CADIF", ByRead<CCadifReader>(), std::string(BOARDFEED_CADIF_DIR) + "/board.paf", "", "", ""},
      {"Boardstation", ByImport<CMentorReader>(), BudgetDataPath("boardstation/full"), "", "", "route.rte:"},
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

/// Counts what reaches the board and keeps the messages.
class CMessageCountingSink : public CCountingSink {
public:
  void ReportMessage(LPCSTR pszText, POINT* pPos) override {
    m_messages.emplace_back(pszText);
    CCountingSink::ReportMessage(pszText, pPos);
  }
  std::vector<std::string> m_messages;
};

// 112 KB that place one shape of a thousand pins a thousand times: a million pins, each with its
// pads and its own net, is far past what a file may bring.
TEST(ReadBudget, ManyPlacementsOfOneShapeEndAtTheBudget) {
  const std::string sPath = std::string(BOARDFEED_FINDINGS_DIR) + "/gencad/gencad-1000-shapes-1000-components.cad";
  CMessageCountingSink sink;
  CGenCadReader reader;
  EXPECT_FALSE(reader.Import(CString(sPath), &sink));
  ASSERT_EQ(sink.m_messages.size(), 1U);
  EXPECT_NE(sink.m_messages[0].find("gencad-1000-shapes-1000-components.cad:7025: Error: More than the 8000000 "
                                    "features one file may bring"),
            std::string::npos)
      << sink.m_messages[0];
  EXPECT_LT(sink.GetCount("SetNetName"), 1'000'000);
}

}  // namespace
