// The ICT IPC-D-356 output names component pins in the pad records: pin names, foot numbers for
// pins without a name, pads that are no pins, deleted components, and component and pin
// positions beyond what a packed item-data mark could hold, and the component names the format's
// field cuts into one.
#include <boardkeep/IPad.h>
#include <testforge/OutputIctIPC356D.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReportBoard.h"

namespace fs = std::filesystem;

namespace {

IPad* PinPad(IPart* pPart, int j) {
  return dynamic_cast<IPad*>(pPart->GetPin(j, nullptr));
}

struct FOOT {
  BOOL bFound;
  CString sPart;
  CString sPin;
};

FOOT Ask(CFunction_OutputIctIPC356D* pModule, IPad* pPad) {
  FOOT foot;
  foot.bFound = pModule->GetFootInfo(pPad, foot.sPart, foot.sPin);
  return foot;
}

}  // namespace

TEST(IctIpc356Test, NamesPinsByNameOrFootNumberAndLeavesOtherPadsAlone) {
  rptest::CReportBoard board;
  IPart* pU1 = board.Part("U1", -1, 0, {0, 0}, 0, false, {{{0, 0}}, {{1000, 0}}, {{2000, 0}}});
  pU1->SetPinName(0, "A1");
  board.m_root->SetNetCount(3);
  for (int j = 0; j < 3; ++j) PinPad(pU1, j)->SetNet(j);
  IPart* pGone = board.Part("X1", -1, 0, {0, 5000}, 0, false, {{{0, 5000}}});
  pGone->SetDeleted(TRUE);
  IPad* pVia = bktest::CDrawBoard::AddPad(board.m_pTop, {9000, 9000}, 0);
  PinPad(pGone, 0)->SetNet(1);
  PinPad(pGone, 0)->SetItemData(0);
  pVia->SetItemData(0);
  CQvRef<CFunction_OutputIctIPC356D> module(new CFunction_OutputIctIPC356D());
  module->SignFootItemData(&board);
  FOOT foot = Ask(module.Get(), PinPad(pU1, 0));
  EXPECT_TRUE(foot.bFound);
  EXPECT_STREQ(foot.sPart, "U1");
  EXPECT_STREQ(foot.sPin, "A1");
  foot = Ask(module.Get(), PinPad(pU1, 2));
  EXPECT_STREQ(foot.sPin, "3");
  EXPECT_TRUE(CFunction_OutputIPC356D::IsFoot(PinPad(pU1, 2)));
  EXPECT_FALSE(CFunction_OutputIPC356D::IsFoot(PinPad(pGone, 0)));
  EXPECT_FALSE(Ask(module.Get(), PinPad(pGone, 0)).bFound);
  EXPECT_FALSE(Ask(module.Get(), pVia).bFound);

  const fs::path dir = tftest::FreshFolder("ict-ipc356");
  CString sPath = (dir / "board.ipc").c_str();
  ASSERT_TRUE(module->DoOutput(sPath, &board));
  const std::string text = tftest::ReadText(dir / "board.ipc");
  EXPECT_NE(text.find("U1    -A1"), std::string::npos);
  EXPECT_NE(text.find("U1    -3 "), std::string::npos);
  EXPECT_NE(text.find("VIA"), std::string::npos);
  EXPECT_EQ(text.find("X1"), std::string::npos);
}

TEST(IctIpc356Test, ComponentsAndPinsBeyondAPackedMarkAreNamedRightly) {
  rptest::CReportBoard board;
  IPart* pFirst = board.Part("P0", -1, 0, {0, 0}, 0, false, {{{0, 0}}});
  for (int i = 1; i < 32768; ++i) board.Parts()->CreatePart(nullptr);
  IPart* pFar = board.Part("FAR", -1, 0, {100, 0}, 0, false, {{{100, 0}}});
  std::vector<rptest::PIN> pins(65537, rptest::PIN{{0, 200}});
  IPart* pWide = board.Part("WIDE", -1, 0, {0, 200}, 0, false, pins);
  CQvRef<CFunction_OutputIctIPC356D> module(new CFunction_OutputIctIPC356D());
  module->SignFootItemData(&board);
  EXPECT_STREQ(Ask(module.Get(), PinPad(pFirst, 0)).sPart, "P0");
  EXPECT_STREQ(Ask(module.Get(), PinPad(pFar, 0)).sPart, "FAR");
  const FOOT last = Ask(module.Get(), PinPad(pWide, 65536));
  EXPECT_STREQ(last.sPart, "WIDE");
  EXPECT_STREQ(last.sPin, "65537");
  EXPECT_STREQ(Ask(module.Get(), PinPad(pWide, 65534)).sPin, "65535");
}

// Three components whose names the 6-character field cuts to one: each cut is told, and so is the
// group a reader would take for one component.
TEST(IctIpc356Test, ComponentsTheNameFieldMergesAreTold) {
  rptest::CReportBoard board;
  board.m_root->SetNetCount(3);
  for (int i = 0; i < 3; ++i) {
    const std::string sName = "COM_SEL20" + std::to_string(i + 1);
    IPart* pPart = board.Part(sName.c_str(), -1, 0, {i * 1000, 0}, 0, false, {{{i * 1000, 0}}});
    PinPad(pPart, 0)->SetNet(i);
  }
  CQvRef<CFunction_OutputIctIPC356D> module(new CFunction_OutputIctIPC356D());
  const fs::path dir = tftest::FreshFolder("ict-ipc356-cut");
  CString sPath = (dir / "board.ipc").c_str();
  ASSERT_TRUE(module->DoOutput(sPath, &board));
  const std::vector<std::string>& lines = board.m_output.m_lines;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Part COM_SEL201: the name does not fit its field, written as COM_SE.");
  EXPECT_EQ(lines[3],
            "Parts COM_SEL201, COM_SEL202, COM_SEL203 are all written as COM_SE: a reader takes them for one "
            "part.");
}

// Nets that a reader takes for one, each told while their records stay as the board names them:
// nets of one name (the board keeps names in capitals, so "clk", "Clk" and "CLK" are all CLK; each
// is then named with its net number), and a net named as another's alias.
TEST(IctIpc356Test, NetsAReaderTakesForOneAreTold) {
  const struct {
    std::vector<std::string> nets;
    std::vector<std::string> lines;
    std::vector<std::string> records;
  } cases[] = {
      {{"clk", "DATA", "CLK", "NNAME1", "LONG_NET_NAME_15"},
       {"Nets CLK (0), CLK (2) are all written so that a reader takes them for one net CLK.",
        "Nets NNAME1, LONG_NET_NAME_15 are all written so that a reader takes them for one net LONG_NET_NAME_15."},
       {"327CLK              R1", "327CLK              R3", "327NNAME1           R4", "P  NNAME1     LONG_NET_NAME_15",
        "327NNAME1           R5"}},
      {{"Clk", "clk", "DATA", "CLK"},
       {"Nets CLK (0), CLK (1), CLK (3) are all written so that a reader takes them for one net CLK."},
       {"327CLK              R1", "327CLK              R2", "327CLK              R4"}},
      {{"vcc ", "VCC", "GND"}, {"Nets VCC , VCC are all written so that a reader takes them for one net VCC."}, {}},
      {{"clk", "DATA"}, {}, {"327CLK              R1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nets.front());
    rptest::CReportBoard board;
    board.m_root->SetNetCount(static_cast<int>(c.nets.size()));
    for (size_t i = 0; i < c.nets.size(); ++i) {
      board.m_root->SetNetName(static_cast<int>(i), c.nets[i].c_str());
      const int x = static_cast<int>(i) * 1000;
      IPart* pPart = board.Part(("R" + std::to_string(i + 1)).c_str(), -1, 0, {x, 0}, 0, false, {{{x, 0}}});
      PinPad(pPart, 0)->SetNet(static_cast<int>(i));
    }
    CQvRef<CFunction_OutputIctIPC356D> module(new CFunction_OutputIctIPC356D());
    const fs::path dir = tftest::FreshFolder("ict-ipc356-nets");
    CString sPath = (dir / "board.ipc").c_str();
    ASSERT_TRUE(module->DoOutput(sPath, &board));
    EXPECT_EQ(board.m_output.m_lines, c.lines);
    const std::string text = tftest::ReadText(dir / "board.ipc");
    for (const std::string& sRecord : c.records) EXPECT_NE(text.find(sRecord), std::string::npos) << sRecord;
  }
}
