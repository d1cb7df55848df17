// The mill G-code and Pim programs: the hand-written program of one path, the depths of the
// passes on the cases that tell the rules apart, pen lifts, accurate tools, the smallest step,
// numbering off, one Pim file per tool, and files that cannot be written.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <corekit/IMath.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputMill.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DrillOutputHost.h"
#include "DxfTestSupport.h"
#include "BoardLengths.h"

using namespace dxftest;
using vx::test::Prompts;

using sktest::kMm;

namespace {

class MillGCodeTest : public ::testing::Test {
protected:
  MillGCodeTest() {
    m_command.AttachHost(&m_host);
    m_pLayer->SetName("Rout");
  }
  ~MillGCodeTest() override {
    m_pLayer->Release();
    Prompts().CheckAllUsed();
  }

  void SetTool(int i, int nSize, float fPlunge, float fCut, float fSpindle, int nStep) {
    MILL_TOOL tool;
    tool.nSize = nSize;
    tool.fValue[0] = fPlunge;
    tool.fValue[1] = fCut;
    tool.fValue[2] = fSpindle;
    tool.nValue = nStep;
    m_pLayer->SetTool(i, tool);
  }
  IMillPoly* AddPoly(int nTool, int nZ, std::vector<POINT> path) {
    IMillPoly* pPoly = m_pLayer->AddMillPoly();
    const POINT outline[] = {{0, 0}, {10000, 0}, {10000, 10000}};
    pPoly->SetOutline(outline, 3, nTool, nZ);
    pPoly->SetPath(path.data(), static_cast<int>(path.size()));
    return pPoly;
  }
  std::vector<std::string> GCode() {
    CString sPath = (m_dir / "rout.nc").string().c_str();
    EXPECT_TRUE(m_command.OutputGCode(m_pLayer, sPath));
    return Lines(Plain(ReadRaw(m_dir / "rout.nc")));
  }
  // The plunge depths and tool lines of a program, in order.
  static std::vector<std::string> Cuts(const std::vector<std::string>& lines) {
    std::vector<std::string> cuts;
    for (const std::string& line : lines)
      if (line.find("G01 Z") != std::string::npos || line.find(" M06") != std::string::npos ||
          line.find("G43 H") != std::string::npos)
        cuts.push_back(line);
    return cuts;
  }

  drilltest::CDrillOutputHost m_host;
  CFunction_OutputMill m_command;
  IMillLayer* m_pLayer = m_host.m_pFactory->CreateMillLayer();
  fs::path m_dir = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(MillGCodeTest, OnePathMatchesTheHandWrittenProgram) {
  SetTool(1, 2 * kMm + 1, 100.0f, 300.0f, 12000.0f, 7874);
  AddPoly(1, kMm, {{0, 0}, {10000, 0}, {10000, 10000}});
  const std::vector<std::string> expected = {"%",
                                             "N1G40 G80 G21 G17",
                                             "N2G90 G28 Z0 M05",
                                             "(T1 - 2.)",
                                             "N3T1 M06",
                                             "N4G90 G00 G57 X0.Y0.",
                                             "N5G43 H1 Z5.",
                                             "N6M08",
                                             "N7S12000 M03",
                                             "N8G01 Z-1. F100.",
                                             "N9X2.54Y0.F300.",
                                             "N10X2.54Y2.54",
                                             "N11G0  Z5.",
                                             "N12M05",
                                             "N13G90 G28 Z0 M09",
                                             "N14G28 X0 Y0",
                                             "N15M30"};
  EXPECT_EQ(GCode(), expected);
}

// Depths: the step, a remainder below 0.3 mm cut with the first step, a shallow cut in one
// pass, and a through-cut half a millimetre below a 10 mm plate, its last pass deferred to a
// tool of its own or cut at once.
TEST_F(MillGCodeTest, PassDepths) {
  const struct {
    int nZ;
    int bNewToolThroughOut;
    std::vector<std::string> cuts;
  } cases[] = {
      {19685, 1, {"T1 M06", "G43 H1 Z5.", "G01 Z-2. F200.", "G01 Z-4. F200.", "G01 Z-5. F200."}},
      {16535, 1, {"T1 M06", "G43 H1 Z5.", "G01 Z-2.2 F200.", "G01 Z-4.2 F200."}},
      {kMm, 1, {"T1 M06", "G43 H1 Z5.", "G01 Z-1. F200."}},
      {0,
       1,
       {"T1 M06", "G43 H1 Z5.", "G01 Z-0.5 F200.", "G01 Z-2.5 F200.", "G01 Z-4.5 F200.", "G01 Z-6.5 F200.",
        "G01 Z-8.5 F200.", "T11 M06", "G43 H11 Z5.", "G01 Z-10.5 F200."}},
      {0,
       0,
       {"T1 M06", "G43 H1 Z5.", "G01 Z-2. F200.", "G01 Z-4. F200.", "G01 Z-6. F200.", "G01 Z-8. F200.",
        "G01 Z-10. F200.", "G01 Z-10.5 F200."}},
  };
  m_command.m_bOutputLN = 0;
  m_pLayer->SetThickness(39370);
  SetTool(1, kMm, 200.0f, 200.0f, 6000.0f, 7874);
  for (const auto& c : cases) {
    m_pLayer->RemoveAll();
    SetTool(1, kMm, 200.0f, 200.0f, 6000.0f, 7874);
    AddPoly(1, c.nZ, {{0, 0}, {10000, 0}});
    m_command.m_bNewToolThroughOut = c.bNewToolThroughOut;
    const std::vector<std::string> lines = GCode();
    EXPECT_EQ(Cuts(lines), c.cuts) << c.nZ << " " << c.bNewToolThroughOut;
    if (c.nZ == 0 && c.bNewToolThroughOut) {
      EXPECT_EQ(lines[3], "(T1 - 1.,T11 - 1.)");
    }
  }
}

// The accurate path is cut in pass 1 under its own tool; two pen lifts in a row lift once;
// a step below 0.1 mm is raised to it; numbering off leaves "%" alone and no line numbered.
TEST_F(MillGCodeTest, AccurateToolPenLiftsAndSmallestStep) {
  SetTool(1, kMm, 200.0f, 200.0f, 6000.0f, 100);
  SetTool(2, kMm / 2, 150.0f, 150.0f, 6000.0f, 7874);
  IMillPoly* pPoly = AddPoly(
      1, 1000,
      {{0, 0}, {1000, 0}, {IMath::PEN_UP, IMath::PEN_UP}, {IMath::PEN_UP, IMath::PEN_UP}, {2000, 0}, {3000, 0}});
  const POINT accurate[] = {{0, 0}, {0, 1000}};
  pPoly->SetAccuratePath(accurate, 2);
  pPoly->SetAccurateTool(2);
  m_command.m_bOutputLN = 0;
  const std::vector<std::string> lines = GCode();
  EXPECT_EQ(lines.front(), "%");
  for (const std::string& line : lines) EXPECT_NE(line[0], 'N') << line;
  EXPECT_EQ(Cuts(lines), (std::vector<std::string>{"T1 M06", "G43 H1 Z5.", "G01 Z-0.154 F200.", "G01 Z-0.154 F200.",
                                                   "G01 Z-0.254 F200.", "G01 Z-0.254 F200.", "T2 M06", "G43 H2 Z5.",
                                                   "G01 Z-0.254 F150."}));
  int nLifts = 0;
  for (const std::string& line : lines) nLifts += line == "G0  Z5." ? 1 : 0;
  EXPECT_EQ(nLifts, 2 * 2 + 1);
}

// Quadrant text rides on the first rapid move only; M00 stops between tools.
TEST_F(MillGCodeTest, QuadrantOnceAndStopsBetweenTools) {
  SetTool(1, kMm, 200.0f, 200.0f, 6000.0f, 7874);
  SetTool(2, kMm, 200.0f, 200.0f, 6000.0f, 7874);
  AddPoly(1, 1000, {{0, 0}, {1000, 0}});
  AddPoly(2, 1000, {{0, 0}, {1000, 0}});
  m_command.m_bOutputLN = 0;
  m_command.m_iGCodeQuad = 0;
  m_command.m_bAddM00 = 1;
  const std::vector<std::string> lines = GCode();
  int nQuadrant = 0;
  for (const std::string& line : lines) nQuadrant += line.find("G54 ") != std::string::npos ? 1 : 0;
  EXPECT_EQ(nQuadrant, 1);
  EXPECT_EQ(lines[2], "G90 G28 Z5. M05");
  const auto at = std::find(lines.begin(), lines.end(), "T2 M06");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at - 2), "M05");
  EXPECT_EQ(*(at - 1), "M00");
}

// One file per tool in the folder, header and footer as the machine expects them, no numbers,
// through-cuts cut with their own tool.
TEST_F(MillGCodeTest, PimFilePerTool) {
  SetTool(1, kMm, 0.0f, 0.0f, 0.0f, 7874);
  SetTool(3, 2 * kMm + 1, 500.0f, 600.0f, 0.0f, 7874);
  m_pLayer->SetThickness(39370);
  AddPoly(1, 0, {{0, 0}, {1000, 0}});
  AddPoly(3, kMm, {{0, 0}, {1000, 0}});
  CString sFolder = (m_dir / "pim").string().c_str();
  ASSERT_TRUE(m_command.OutputPim(m_pLayer, sFolder));
  const std::vector<std::string> first = Lines(Plain(ReadRaw(m_dir / "pim" / "000001.pim")));
  const std::vector<std::string> third = Lines(Plain(ReadRaw(m_dir / "pim" / "000003.pim")));
  EXPECT_FALSE(fs::exists(m_dir / "pim" / "000002.pim"));
  const std::vector<std::string> head = {"%,MX--,",
                                         "G00 G53 S13000 M03 M09",
                                         "G17G90G71",
                                         ";This post is for cimatron",
                                         ";(D = 2., R=0.0)",
                                         "G54",
                                         "G43D1",
                                         "G04K500",
                                         "G51E0.01",
                                         "G00X0.Y0.",
                                         "G90 G00 X0.Y0.",
                                         "G43 Z5.",
                                         "G01 Z-1. F500.",
                                         "X0.254Y0.F600.",
                                         "G0  Z5.",
                                         "M05",
                                         "G90 M09",
                                         "X0 Y0",
                                         "M30",
                                         "%,MX--,"};
  EXPECT_EQ(third, head);
  ASSERT_GT(first.size(), 5u);
  EXPECT_EQ(first[4], ";(D = 1., R=0.0)");
  EXPECT_EQ(Cuts(first).back(), "G01 Z-10.5 F1350.");
  for (const std::string& line : first) EXPECT_EQ(line.find("T11"), std::string::npos) << line;
}

// An unwritable program names its file and answers FALSE.
TEST_F(MillGCodeTest, UnwritableProgramIsReported) {
  SetTool(1, kMm, 200.0f, 200.0f, 6000.0f, 7874);
  AddPoly(1, kMm, {{0, 0}, {1000, 0}});
  const std::string sPath = (m_dir / "no-such-folder" / "x.nc").string();
  CString sFile = sPath.c_str();
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(m_command.OutputGCode(m_pLayer, sFile));
  EXPECT_EQ(std::string(Prompts().GetShown().back().sText), "Fail to open file! -- " + sPath);
}

}  // namespace
