// The ICT reading of IPC-D-356 netlists: a small hand-written netlist whose components become
// test parts on their side (through-hole, split, vias, unowned points, names the pin sorter
// cannot order), a second reading by the same command, the corpus netlists, where every
// test pad the plain reader makes is either still a test pad or the source of exactly one foot,
// and pcb-rnd's netlist of a real board, part by part.
#include <apertory/IDCodeManager.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ImportHost.h"
#include "testimport/Function_IctInputIPC356.h"

namespace fs = std::filesystem;
using importtest::CImportHost;

namespace {

/// A test record in its fixed columns: "1" a hole, "2" a surface pad; sizes in 0.0001 inch.
std::string Record(char cType, const char* pszNet, const char* pszRef, const char* pszPin, int nAccess, long x, long y,
                   const char* pszSize) {
  CString s;
  s.Format("3%c7%-14s   %-6s-%-4s %6sA0%dX+%06ldY+%06ldX%4sY    R000 S3", cType, pszNet, pszRef, pszPin,
           cType == '1' ? "D0300P" : "", nAccess, x, y, pszSize);
  return std::string(s.GetString()) + "\r\n";
}

ITestLayer* TestLayer(CImportHost& host, const char* pszName) {
  return dynamic_cast<ITestLayer*>(host.LayerNamed(pszName));
}

ITestPart* NetlistPartNamed(ITestLayer* pLayer, const char* pszName) {
  for (int i = 0; pLayer != nullptr && i < pLayer->GetTestPartCount(); ++i) {
    CString sName;
    if (*pLayer->GetTestPart(i)->GetName(&sName) == pszName) return pLayer->GetTestPart(i);
  }
  return nullptr;
}

ITestFoot* NetlistFootNamed(ITestPart* pPart, const char* pszName) {
  for (int i = 0; i < pPart->GetFootCount(); ++i) {
    CString sName;
    if (*pPart->GetFoot(i)->GetName(&sName) == pszName) return pPart->GetFoot(i);
  }
  return nullptr;
}

std::vector<std::string> PartNames(ITestLayer* pLayer) {
  std::vector<std::string> names;
  for (int i = 0; pLayer != nullptr && i < pLayer->GetTestPartCount(); ++i) {
    CString sName;
    names.emplace_back(pLayer->GetTestPart(i)->GetName(&sName)->GetString());
  }
  return names;
}

LONG ApertureWidth(ITestLayer* pLayer, int nDCode) {
  LONG nWidth = 0;
  LONG nHeight = 0;
  int nShape = 0;
  RECT extent{};
  EXPECT_TRUE(pLayer->GetDCodeManager()->GetDCodeInfo(nDCode, &nWidth, &nHeight, &nShape, &extent, nullptr, nullptr))
      << "D" << nDCode;
  return nWidth;
}

const std::string kNetlist =
    "C  hand-written netlist\r\nP  UNITS CUST 0\r\n" +
    // U1's pins out of order on the top side; R5's grid names sort as A1, A2.
    Record('2', "N3", "U1", "3", 1, 3000, 1000, "0200") + Record('2', "N1", "U1", "1", 1, 1000, 1000, "0200") +
    Record('2', "N2", "U1", "2", 1, 2000, 1000, "0200") + Record('2', "N1", "R5", "A2", 1, 2000, 3000, "0200") +
    Record('2', "N2", "R5", "A1", 1, 1000, 3000, "0200") +
    // A through-hole part reached from both sides, a via and a point of no part.
    Record('1', "GND", "J1", "1", 0, 1000, 5000, "0600") + Record('1', "N1", "J1", "2", 0, 2000, 5000, "0600") +
    Record('1', "GND", "VIA", "", 0, 4000, 4000, "0400") + Record('2', "N2", "", "", 1, 4000, 6000, "0300") +
    // A part split between the sides, and one whose pin names the sorter cannot order.
    Record('2', "N3", "U2", "1", 1, 6000, 1000, "0500") + Record('2', "N1", "U2", "2", 2, 7000, 1000, "0700") +
    Record('2', "N1", "Q1", "foo", 2, 6000, 3000, "0100") + Record('2', "N2", "Q1", "bar", 2, 7000, 3000, "0100");

}  // namespace

// The ICT reading keeps the board's upper-case net names and names the nets that letter case
// made one, so that a possible short shows: both pins of U1 end on net CLK. The nets that an
// alias gives one name are named too, each as the file spells it.
TEST(IctIpcNetlistImport, NetsMergedByLetterCaseAreNamed) {
  const struct {
    const char* pszCase;
    std::string sText;
    std::string sLine;
    bool bOneNet;
  } cases[] = {
      {"letter case",
       Record('2', "clk", "U1", "1", 1, 1000, 1000, "0200") + Record('2', "CLK", "U1", "2", 1, 2000, 1000, "0200"),
       "Nets clk, CLK differ only in letter case and are read as one net CLK: check for a short.", true},
      {"alias",
       "P  NNAME1     CLK\r\n" + Record('2', "clk", "U1", "1", 1, 1000, 1000, "0200") +
           Record('2', "NNAME1", "U1", "2", 1, 2000, 1000, "0200"),
       "Nets clk, NNAME1 now share the name CLK: check for a short.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    CImportHost host;
    CFunction_IctInputIPC356 command;
    ASSERT_TRUE(command.DoInputText(&host, c.sText));
    ITestPart* pU1 = NetlistPartNamed(TestLayer(host, "Top_Test"), "U1");
    ASSERT_NE(pU1, nullptr);
    EXPECT_EQ(pU1->GetFoot(0)->GetNet() == pU1->GetFoot(1)->GetNet(), c.bOneNet);
    EXPECT_EQ(TestLayer(host, "Top_Test")->GetLinkedObject()->GetName(pU1->GetFoot(0)->GetNet()), "CLK");
    EXPECT_NE(std::find(host.output.lines.begin(), host.output.lines.end(), c.sLine), host.output.lines.end());
  }
}

TEST(IctIpcNetlistImport, ComponentsBecomeTestPartsOnTheirSide) {
  CImportHost host;
  CFunction_IctInputIPC356 command;
  ASSERT_TRUE(command.DoInputText(&host, kNetlist));
  ITestLayer* pTop = TestLayer(host, "Top_Test");
  ITestLayer* pBottom = TestLayer(host, "Bot_Test");
  ASSERT_NE(pTop, nullptr);
  ASSERT_NE(pBottom, nullptr);
  EXPECT_EQ(PartNames(pTop), (std::vector<std::string>{"U1", "R5", "J1"}));
  EXPECT_EQ(PartNames(pBottom), (std::vector<std::string>{"U2", "Q1"}));
  EXPECT_EQ(pTop->GetTestPadCount(), 2) << "the via and the unowned point stay test pads";
  EXPECT_EQ(pBottom->GetTestPadCount(), 3) << "the via and J1's bottom pads stay test pads";

  struct Expected {
    const char* pszPart;
    std::vector<int> footNumbers;
  };
  for (const Expected& c : {Expected{"U1", {3, 1, 2}}, Expected{"R5", {2, 1}}, Expected{"J1", {1, 2}},
                            Expected{"U2", {1, 2}}, Expected{"Q1", {1, 2}}}) {
    ITestPart* pPart = NetlistPartNamed(NetlistPartNamed(pTop, c.pszPart) != nullptr ? pTop : pBottom, c.pszPart);
    ASSERT_NE(pPart, nullptr) << c.pszPart;
    std::vector<int> numbers;
    for (int i = 0; i < pPart->GetFootCount(); ++i) numbers.push_back(pPart->GetFoot(i)->GetFootNo());
    EXPECT_EQ(numbers, c.footNumbers) << c.pszPart;
    RECT rect{};
    pPart->GetRect(&rect);
    EXPECT_LT(rect.left, rect.right) << c.pszPart << " has an extent";
  }

  ITestFoot* pJ1 = NetlistFootNamed(NetlistPartNamed(pTop, "J1"), "1");
  POINT at{};
  EXPECT_EQ(pJ1->GetCenter(&at)->x, 10000);
  EXPECT_EQ(at.y, 50000);
  EXPECT_EQ(pJ1->GetTestPoint(&at)->x, 10000) << "the test point is the pad's";
  EXPECT_EQ(pTop->GetLinkedObject()->GetName(pJ1->GetNet()), "GND");
  EXPECT_EQ(pJ1->IsMask(), 1);
  EXPECT_FALSE(pJ1->IsOtherSide());
  EXPECT_EQ(ApertureWidth(pTop, pJ1->GetDCode()), 6000);

  // U2's pin 1 only reaches the top: an other-side foot with the top aperture copied below.
  ITestPart* pU2 = NetlistPartNamed(pBottom, "U2");
  ITestFoot* pFar = NetlistFootNamed(pU2, "1");
  ITestFoot* pNear = NetlistFootNamed(pU2, "2");
  EXPECT_TRUE(pFar->IsOtherSide());
  EXPECT_FALSE(pNear->IsOtherSide());
  EXPECT_EQ(pFar->GetCenter(&at)->x, 60000);
  EXPECT_EQ(ApertureWidth(pBottom, pFar->GetDCode()), 5000);
  EXPECT_EQ(ApertureWidth(pBottom, pNear->GetDCode()), 7000);
  EXPECT_EQ(pBottom->GetLinkedObject()->GetName(pFar->GetNet()), "N3");

  const auto& lines = host.output.lines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Part pin no. err:Q1"), lines.end());
}

TEST(IctIpcNetlistImport, EachReadingStartsAfreshAndKeepsALayerOfPartsOnly) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputIPC356", 1));
  auto* pCommand = dynamic_cast<CFunction_IctInputIPC356*>(module.Get());
  ASSERT_NE(pCommand, nullptr) << "the factory makes the ICT reading";
  CImportHost first;
  ASSERT_TRUE(pCommand->DoInputText(&first, kNetlist));
  const std::string text =
      Record('2', "N1", "U1", "1", 1, 1000, 1000, "0200") + Record('2', "N2", "U1", "2", 1, 2000, 1000, "0200");
  CImportHost second;
  ASSERT_TRUE(pCommand->DoInputText(&second, text));
  ITestLayer* pTop = TestLayer(second, "Top_Test");
  ASSERT_NE(pTop, nullptr);
  EXPECT_EQ(PartNames(pTop), (std::vector<std::string>{"U1"}));
  EXPECT_EQ(NetlistPartNamed(pTop, "U1")->GetFootCount(), 2);
  EXPECT_EQ(pTop->GetTestPadCount(), 0);
  EXPECT_EQ(TestLayer(second, "Bot_Test"), nullptr) << "a side with nothing on it is not added";
}

namespace {

using PadKey = std::tuple<LONG, LONG, int>;

/// Centre and net of every test pad of the layer.
std::vector<PadKey> PadKeys(ITestLayer* pLayer) {
  std::vector<PadKey> keys;
  for (int i = 0; pLayer != nullptr && i < pLayer->GetTestPadCount(); ++i) {
    POINT at{};
    ITestPad* pPad = pLayer->GetTestPad(i);
    pPad->GetCenter(&at);
    keys.emplace_back(at.x, at.y, pPad->GetNet());
  }
  return keys;
}

/// The feet of both layers whose source pad lay on the top (bTop) or the bottom layer.
std::vector<PadKey> FeetFrom(ITestLayer* pTop, ITestLayer* pBottom, bool bTop) {
  std::vector<PadKey> keys;
  for (ITestLayer* pLayer : {pTop, pBottom}) {
    for (int i = 0; pLayer != nullptr && i < pLayer->GetTestPartCount(); ++i) {
      ITestPart* pPart = pLayer->GetTestPart(i);
      for (int j = 0; j < pPart->GetFootCount(); ++j) {
        ITestFoot* pFoot = pPart->GetFoot(j);
        if (((pLayer == pTop) != (pFoot->IsOtherSide() != FALSE)) != bTop) continue;
        POINT at{};
        pFoot->GetCenter(&at);
        keys.emplace_back(at.x, at.y, pFoot->GetNet());
      }
    }
  }
  return keys;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

TEST(IctIpcNetlistImport, CorpusPadsBecomeFeetOrStay) {
  const fs::path dir = fs::path(FIXTUREDESK_CORPUS_DIR) / "ipc356";
  // nParts: the distinct names in columns 21-26 of the 317 and 327 records, "VIA" and blank
  // names left out (the 367 tooling holes are not test records).
  const struct {
    const char* pszFile;
    int nParts;
  } cases[] = {{"allegro/08_057494d-ipc356.ipc", 103}, {"kicad-generated/pic_programmer.d356", 57},
               {"pcb-rnd-rtt/elem_pads.net", 2},       {"pcb-rnd-rtt/elem_sides_smd.net", 2},
               {"pcb-rnd-rtt/elem_sides_trh.net", 2},  {"pcb-rnd-rtt/flag_colors.net", 0},
               {"pcb-rnd-rtt/netlist_ba.net", 1},      {"pcb-rnd-rtt/padrot.net", 8},
               {"pcb-rnd-rtt/thermal_layer.net", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszFile);
    const std::string text = ReadFile(dir / c.pszFile);
    ASSERT_FALSE(text.empty());
    CImportHost plainHost;
    CFunction_InputIPC356 plain;
    ASSERT_TRUE(plain.DoInputText(&plainHost, text));
    CImportHost ictHost;
    CFunction_IctInputIPC356 ict;
    ASSERT_TRUE(ict.DoInputText(&ictHost, text));
    ITestLayer* pTop = TestLayer(ictHost, "Top_Test");
    ITestLayer* pBottom = TestLayer(ictHost, "Bot_Test");
    EXPECT_EQ(static_cast<int>(PartNames(pTop).size() + PartNames(pBottom).size()), c.nParts);
    for (bool bTop : {true, false}) {
      std::vector<PadKey> expected = PadKeys(TestLayer(plainHost, bTop ? "Top_Test" : "Bot_Test"));
      std::vector<PadKey> got = PadKeys(bTop ? pTop : pBottom);
      const std::vector<PadKey> feet = FeetFrom(pTop, pBottom, bTop);
      got.insert(got.end(), feet.begin(), feet.end());
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, expected) << (bTop ? "top" : "bottom");
    }
  }
}

// pcb-rnd's netlist of a real two-layer board, ClaySight MK1, read from its PADS file (the fixture
// folder's README says how it was made): every part comes in on the top side with its feet, and
// the foot of each row sits within 2 micrometres of the record's place on its net. pcb-rnd writes
// the eight square through-hole pads of U1 as surface pads reached from both sides; those records
// are refused with a warning each, so U1 keeps 32 of its 40 pins.
TEST(IctIpcNetlistImport, PcbRndNetlistOfARealBoard) {
  const struct {
    const char* pszPart;
    int nFeet;
    const char* pszPin;
    double x;  ///< mm, y upward from the board's lower edge as the file writes it
    double y;
    const char* pszNet;
  } parts[] = {
      {"U1", 32, "1", 48.6004, 137.2591, "U1_1"},  {"U2", 3, "19", 27.305, 48.387, "N$15664"},
      {"U3", 3, "19", 27.305, 61.087, "N$15664"},  {"U4", 3, "19", 27.305, 73.787, "N$15664"},
      {"U5", 3, "19", 27.305, 86.487, "N$15664"},  {"U6", 3, "19", 27.305, 99.187, "N$15664"},
      {"U7", 3, "19", 27.305, 111.887, "N$15664"}, {"U8", 3, "19", 27.305, 124.587, "N$15664"},
      {"U9", 3, "19", 27.305, 137.287, "N$15664"}, {"U10", 6, "5", 53.34, 45.72, "N$15664"},
      {"U14", 2, "1", 12.065, 135.89, "U9_21"},    {"U15", 2, "1", 12.065, 123.19, "U8_21"},
      {"U16", 2, "1", 12.065, 110.49, "U7_21"},    {"U17", 2, "1", 12.065, 97.79, "U6_21"},
      {"U18", 2, "1", 12.065, 85.09, "U5_21"},     {"U19", 2, "1", 12.065, 72.39, "U4_21"},
      {"U20", 2, "1", 12.065, 59.69, "U3_21"},     {"U21", 2, "1", 12.065, 46.99, "U2_21"},
      {"D1", 2, "A", 19.685, 139.7, "U9_21"},      {"D2", 2, "A", 19.685, 127.0, "U8_21"},
      {"D3", 2, "A", 19.685, 114.3, "U7_21"},      {"D4", 2, "A", 19.685, 101.6, "U6_21"},
      {"D13", 2, "A", 19.685, 88.9, "U5_21"},      {"D14", 2, "A", 19.685, 76.2, "U4_21"},
      {"D15", 2, "A", 19.685, 63.5, "U3_21"},      {"D16", 2, "A", 19.685, 50.8, "U2_21"},
      {"M1", 2, "1", 33.655, 134.62, "U9_20"},     {"M2", 2, "1", 33.655, 121.92, "U8_20"},
      {"M3", 2, "1", 33.655, 109.22, "U7_20"},     {"M4", 2, "1", 33.655, 96.52, "U6_20"},
      {"M5", 2, "1", 33.655, 83.82, "U5_20"},      {"M6", 2, "1", 33.655, 71.12, "U4_20"},
      {"M7", 2, "1", 33.655, 58.42, "U3_20"},      {"M8", 2, "1", 33.655, 45.72, "U2_20"},
      {"U29", 16, "1", 97.79, 48.514, "U1_27"},    {"U30", 6, "5", 100.33, 86.36, "N$15664"},
  };
  CImportHost host;
  CFunction_IctInputIPC356 command;
  CString sPath = (fs::path(FIXTUREDESK_IPC_PEERS_DIR) / "claysight-mk1-pcb-rnd.d356").c_str();
  ASSERT_TRUE(command.DoInput(&host, sPath));
  ASSERT_EQ(host.output.lines.size(), 8u);
  for (size_t i = 0; i < host.output.lines.size(); ++i) {
    const std::string sWhere = "claysight-mk1-pcb-rnd.d356:" + std::to_string(12 + i) + ": warning: 327";
    EXPECT_NE(host.output.lines[i].find(sWhere), std::string::npos) << host.output.lines[i];
    EXPECT_NE(host.output.lines[i].find(" U1    -"), std::string::npos) << host.output.lines[i];
  }
  ITestLayer* pTop = TestLayer(host, "Top_Test");
  ASSERT_NE(pTop, nullptr);
  EXPECT_EQ(PartNames(pTop).size(), std::size(parts));
  EXPECT_TRUE(PartNames(TestLayer(host, "Bot_Test")).empty());
  INetName* pNames = pTop->GetLinkedObject();
  ASSERT_NE(pNames, nullptr);
  for (const auto& want : parts) {
    SCOPED_TRACE(want.pszPart);
    ITestPart* pPart = NetlistPartNamed(pTop, want.pszPart);
    ASSERT_NE(pPart, nullptr);
    EXPECT_EQ(pPart->GetFootCount(), want.nFeet);
    ITestFoot* pFoot = NetlistFootNamed(pPart, want.pszPin);
    ASSERT_NE(pFoot, nullptr);
    POINT at{};
    pFoot->GetCenter(&at);
    EXPECT_NEAR(at.x / UNITS_PER_MM, want.x, 0.002);
    EXPECT_NEAR(at.y / UNITS_PER_MM, want.y, 0.002);
    EXPECT_EQ(pNames->GetName(pFoot->GetNet()), want.pszNet);
  }
}
