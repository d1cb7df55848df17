// The reference test end to end: the basic fixture lists that the tester output writes for its
// small golden job (nails, parts and pins, as the lists' own tests hold them) read back by the
// test-file import's reader into two test layers of that very job, then the command's stages with
// every comparison on and a report; then a copy of the lists with one nail moved 600 units, one
// part renamed and two pin numbers swapped, whose report lists exactly those. The report is opened
// in headless Chromium when it is installed.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "BasicListBoard.h"
#include "refertest/Function_ReferTest.h"
#include "testimport/TestFootNumbering.h"
#include "testimport/TestListReader.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Sample(const char* pszName) {
  return ReadFile(fs::path(TESTFORGE_BASIC_LISTS_DIR) / pszName);
}

// The golden job with two test layers read from the lists and the reference test run on it.
class CE2eRun {
public:
  CE2eRun(const std::string& sNails, const std::string& sParts, const std::string& sPins) {
    ILayerList* pLayers = m_job.m_root->GetLayerList();
    m_pTop = dynamic_cast<ITestLayer*>(pLayers->CreateLayer(LAYER_KIND_TEST));
    m_pBottom = dynamic_cast<ITestLayer*>(pLayers->CreateLayer(LAYER_KIND_TEST));
    const CQvRef<INetName> nets(GetICreateGraphicObj()->CreateNetName());
    m_pTop->SetLinkedObject(nets.Get());
    m_pBottom->SetLinkedObject(nets.Get());
    CTestListReader reader(m_pTop, m_pBottom, nets.Get(), CTestListReader::SCALE_INCH, nullptr);
    std::istringstream nails(sNails);
    reader.ReadNails(nails, "Nails.asc");
    std::istringstream parts(sParts);
    reader.ReadPartAngles(parts, "Parts.asc");
    std::istringstream pins(sPins);
    EXPECT_TRUE(reader.ReadPins(pins, "Pins.asc"));
    nets->RebuildNames();
    // The import then numbers the feet by their pin names, as the test-file command does.
    for (ITestLayer* pLayer : {m_pTop, m_pBottom}) {
      RemoveFootlessTestParts(pLayer, nullptr);
      RenumberTestFeetByPinNames(pLayer, nullptr);
    }
  }

  /// Runs the stages with every comparison and writes the report; the output pane's lines.
  std::string Run(const fs::path& report) {
    CFunction_ReferTest command;
    command.m_bPart = FALSE;
    command.m_bTestPt = FALSE;
    for (BOOL* pOption : {&command.m_bCompareTestPos, &command.m_bCompareTPNet, &command.m_bCompareNail,
                          &command.m_bOutputMapNoMap, &command.m_bComparePart, &command.m_bCompareFoot,
                          &command.m_bCompareBom, &command.m_bCompareVia, &command.m_bCompareNet})
      *pOption = TRUE;
    command.m_sTestJob = "JOB7";
    command.m_bSaveReport = TRUE;
    command.m_sReportFile = report.c_str();
    ILayerList* pLayers = m_job.m_root->GetLayerList();
    command.RunStages(&m_job, pLayers->IndexOf(m_pTop), pLayers->IndexOf(m_pBottom), CStringArray());
    std::string sLines;
    for (const std::string& s : m_job.m_leadOutput.m_lines) sLines += s + "\n";
    return sLines;
  }

  tftest::CGoldenJob m_job;
  ITestLayer* m_pTop = nullptr;
  ITestLayer* m_pBottom = nullptr;
};

fs::path Folder() {
  const fs::path dir = fs::temp_directory_path() / "refer-compare-e2e";
  fs::create_directories(dir);
  return dir;
}

// The rows of the report's tables, one line per row with its cells joined by "|".
std::string Rows(const std::string& sHtml) {
  std::string sRows;
  const std::regex row("<tr>([\\s\\S]*?)</tr>");
  const std::regex cell("<FONT size=1>([\\s\\S]*?)</FONT>");
  for (auto r = std::sregex_iterator(sHtml.begin(), sHtml.end(), row); r != std::sregex_iterator(); ++r) {
    const std::string sRow = (*r)[1];
    std::string sLine;
    for (auto c = std::sregex_iterator(sRow.begin(), sRow.end(), cell); c != std::sregex_iterator(); ++c)
      sLine += (sLine.empty() ? "" : "|") + std::string((*c)[1]);
    sRows += sLine + "\n";
  }
  return sRows;
}

// The text with its one occurrence of sOld replaced.
std::string Replaced(std::string sText, const std::string& sOld, const std::string& sNew) {
  const size_t at = sText.find(sOld);
  EXPECT_NE(at, std::string::npos) << sOld;
  if (at != std::string::npos) sText.replace(at, sOld.size(), sNew);
  return sText;
}

}  // namespace

// The lines every run shares. With the job's own lists the Parts' rules still find: the backup
// nail 32000 (a backup test point takes no part), two net names that the lists write in their own
// way ("NET0" for a pad without net, "(NC)" for the not-connected net), and the VIA comparison of
// nails that carry no aperture and no drill against the board's pads; components and nets are OK.
const char kTestPointsHead[] =
    "----Test point position comparison:----\n"
    "(T)TP exit only in \"JOB7\"1\n"
    " --   1. 32000\n";
const char kNetNames[] =
    "(T)Nail net different : 1\n"
    " --   1. 4     [NET0, NET-1]\n"
    "(B)Nail net different : 1\n"
    " --   1. 5     [(NC), NC_12]\n";
const char kBottomVias[] =
    "[BOTTOM]\n"
    "Size or shape be different--X800.00, Y500.00\n"
    "(B)VIAs exit only in \"JOB7\"1\n"
    " --   1. X400.00, Y200.00\n"
    "Compare net--------------\n";

TEST(ReferCompareE2eTest, TheJobAgainstItsOwnListsAndAgainstAnAlteredCopy) {
  const std::string sNails = Sample("Nails_inch_board.asc");
  const std::string sParts = Sample("Parts_inch_board.asc");
  const std::string sPins = Sample("Pins_inch_board.asc");
  ASSERT_FALSE(sNails.empty());
  CE2eRun same(sNails, sParts, sPins);
  const fs::path sameReport = Folder() / "same.htm";
  EXPECT_EQ(same.Run(sameReport), std::string(kTestPointsHead) + kNetNames +
                                      "----Component and pin comparison----\n"
                                      "OK\n"
                                      "----VIA compare:----\n"
                                      "[TOP]\n"
                                      "Size or shape be different,Drill be different--X600.00, Y400.00\n"
                                      "Size or shape be different--X700.00, Y400.00\n"
                                      "Size or shape be different--X900.00, Y100.00\n"
                                      "(T)VIAs exit only in \"JOB7\"2\n"
                                      " --   1. X100.00, Y100.00\n"
                                      " --   2. X300.00, Y300.00\n"
                                      "(T)VIAs exit only in \"JOB7\"2\n"
                                      " --   1. (400.00,200.00)\n"
                                      " --   2. (500.00,200.00)\n" +
                                      kBottomVias + "OK\nDone\n");

  // Nail 3 moved 600 units (0.006 inch), R1 renamed R7, the pins of J1 swapped.
  std::string sNails2 = Replaced(sNails, "$3        0.6000", "$3        0.6060");
  const std::string sParts2 = Replaced(sParts, "R1            0.1500", "R7            0.1500");
  std::string sPins2 = Replaced(sPins, "Part R1     (T)", "Part R7     (T)");
  sPins2 = Replaced(sPins2, "   1    A    0.4000", "   1    A    0.5000");
  sPins2 = Replaced(sPins2, "   2    B    0.5000", "   2    B    0.4000");
  CE2eRun altered(sNails2, sParts2, sPins2);
  const fs::path alteredReport = Folder() / "altered.htm";
  EXPECT_EQ(altered.Run(alteredReport), std::string(kTestPointsHead) +
                                            "(T)Nail position different : 1\n"
                                            " --   1. 3     [6.00]\n" +
                                            kNetNames +
                                            "----Component and pin comparison----\n"
                                            "components exit only in \"JOB7\" 1\n"
                                            " --   1. R7\n"
                                            "components exit only in \"JOB7\" 1\n"
                                            " --   1. R1\n"
                                            "Pin no be different:1\n"
                                            " --   1. J1(.1)\n"
                                            "----VIA compare:----\n"
                                            "[TOP]\n"
                                            "Size or shape be different--X700.00, Y400.00\n"
                                            "Size or shape be different--X900.00, Y100.00\n"
                                            "(T)VIAs exit only in \"JOB7\"3\n"
                                            " --   1. X100.00, Y100.00\n"
                                            " --   2. X300.00, Y300.00\n"
                                            " --   3. X606.00, Y400.00\n"
                                            "(T)VIAs exit only in \"JOB7\"3\n"
                                            " --   1. (400.00,200.00)\n"
                                            " --   2. (500.00,200.00)\n"
                                            " --   3. (600.00,400.00)\n" +
                                            kBottomVias +
                                            // J1's feet, now on each other's pads, join the nets.
                                            "Short((NC))(SIG) -> (NC_12)\n"
                                            "---X400.00,Y200.00,B\n"
                                            "---X400.00,Y200.00,B\n"
                                            "Open((NC)) -> (NC_12)(SIG)\n"
                                            "---X400.00,Y200.00,B\n"
                                            "---X500.00,Y200.00,B\n"
                                            "Done\n");
  // The report's rows of the three changes.
  const std::string sRows = Rows(ReadFile(alteredReport));
  for (const char* pszRow : {"1|3|6.00|X606.00,Y400.00|VCC\n", "1|R7|TOP(150.00,100.00)\n", "1|R1|TOP(150.00,100.00)\n",
                             "1|J1(.1)|BOTTOM(450.00,200.00)\n"})
    EXPECT_NE(sRows.find(pszRow), std::string::npos) << pszRow;
  EXPECT_EQ(Rows(ReadFile(sameReport)).find("R7"), std::string::npos);

  // The report opens in a browser: its tables and rows are in the document.
  if (!fs::exists("/usr/bin/chromium")) GTEST_SKIP() << "no chromium";
  const fs::path dom = Folder() / "altered.dom";
  const std::string sCommand = "/usr/bin/chromium --headless --no-sandbox --disable-gpu --dump-dom 'file://" +
                               alteredReport.string() + "' > '" + dom.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(sCommand.c_str()), 0);
  const std::string sDom = ReadFile(dom);
  EXPECT_NE(sDom.find("<table width=\"100%\">"), std::string::npos);
  EXPECT_NE(sDom.find("J1(.1)</font></td>"), std::string::npos);
  EXPECT_NE(sDom.find(">X606.00,Y400.00<"), std::string::npos);
}
