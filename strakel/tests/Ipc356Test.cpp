// The IPC-D-356 netlist writer and reader: records of holes and surface pads with their sides,
// apertures, masks, aliases and user coordinates; fields that do not fit; the reader's line
// groups, units, sides, nets and warnings as a table of small files; a written board read back, by
// the reader and by pcb-rnd.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/INetName.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <common/BoardUnits.h>
#include <gtest/gtest.h>
#include <strakel/Function_InputIPC356.h>
#include <sys/stat.h>
#include <strakel/Function_OutputIPC356D.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "DrillOutputHost.h"
#include "NetTestHost.h"
#include "PcbRndIpc356.h"
#include "BoardLengths.h"

using vx::test::Prompts;

namespace fs = std::filesystem;

using sktest::kInch;

namespace {

std::vector<std::string> CrLfLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    EXPECT_FALSE(line.empty() || line.back() != '\r') << "lines end in CR LF";
    if (!line.empty()) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

/// A test record as the format places its columns.
std::string Record(char cType, const char* pszNet, const char* pszRef, const char* pszPin, int nAccess, long x, long y,
                   const char* pszSizeX, const char* pszSizeY, const char* pszRotation) {
  CString s;
  s.Format("3%c7%-14s   %-6s%-5s %6sA0%dX%c%06ldY%c%06ldX%4sY%4s%4s S3", cType, pszNet, pszRef, pszPin,
           cType == '1' ? "D0300P" : "", nAccess, x < 0 ? '-' : '+', std::labs(x), y < 0 ? '-' : '+', std::labs(y),
           pszSizeX, pszSizeY, pszRotation);
  return s.GetString();
}

/// The output pane. Most fixtures are records without the end record "999": the remark on that
/// is left out unless a test keeps it.
class CIpcOutput : public nettest::COutputLog {
public:
  void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) override {
    if (m_bKeepEndRemark || std::string_view(pszText).find(": No end code 999") == std::string_view::npos)
      COutputLog::OutputText(pszText, pLayer, pFeature);
  }
  bool m_bKeepEndRemark = false;
};

class CIpcHost : public drilltest::CDrillOutputHost {
public:
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  CIpcOutput m_output;
};

/// Part pins: pads whose item data the test set, each with its part and pin.
class CFootWriter : public CFunction_OutputIPC356D {
public:
  struct FOOT {
    IPad* pPad;
    const char* pszReference;
    const char* pszPin;
  };
  void SignFootItemData(IFunctionModuleInfo*) override {
    for (const FOOT& foot : m_feet) foot.pPad->SetItemData(1);
  }
  BOOL GetFootInfo(IPad* pPad, CString& sReference, CString& sPin) override {
    for (const FOOT& foot : m_feet) {
      if (foot.pPad != pPad) continue;
      sReference = foot.pszReference;
      sPin = foot.pszPin;
      return TRUE;
    }
    return FALSE;
  }
  std::vector<FOOT> m_feet;
};

class Ipc356Test : public ::testing::Test {
protected:
  Ipc356Test() {
    fs::create_directories(m_dir);
    m_writer.m_clock = [] {
      std::tm t{};
      t.tm_year = 126;
      t.tm_mon = 2;
      t.tm_mday = 4;
      t.tm_hour = 5;
      t.tm_min = 6;
      t.tm_sec = 7;
      return t;
    };
  }
  ~Ipc356Test() override { Prompts().CheckAllUsed(); }

  IPhysicLayer* Copper(int nType) {
    IPhysicLayer* pLayer = m_host.m_pFactory->CreatePhysicLayer();
    pLayer->SetName(nType == LAYER_TYPE_TOP ? "top" : "bottom");
    pLayer->SetLayerType(nType);
    pLayer->AddLogicLayer()->SetPolarity(1);
    m_host.m_pData->GetLayerList()->AddLayer(pLayer);
    return pLayer;
  }
  IDrlLayer* Drill() {
    IDrlLayer* pLayer = m_host.m_pFactory->CreateDrlLayer();
    pLayer->SetLayerType(LAYER_TYPE_DRILL);
    pLayer->SetFromLayer(1);
    pLayer->SetToLayer(2);
    DRL_TOOL tool;
    tool.nSize = 3000;
    pLayer->SetTool(1, tool);
    m_host.m_pData->GetLayerList()->AddLayer(pLayer);
    return pLayer;
  }
  static IPad* Pad(IPhysicLayer* pLayer, LONG x, LONG y, int nDCode, int nNet, BOOL bMask) {
    IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode({x, y}, nDCode);
    pPad->SetNet(nNet);
    pPad->SetMask(bMask);
    return pPad;
  }
  void Nets(std::initializer_list<const char*> names) {
    m_host.m_pData->SetNetCount(static_cast<int>(names.size()));
    int i = 0;
    for (const char* pszName : names) m_host.m_pData->SetNetName(i++, pszName);
  }
  std::vector<std::string> Write(CFunction_OutputIPC356D& writer, const char* pszName, BOOL bExpected = TRUE) {
    CString sPath = (m_dir / pszName).c_str();
    EXPECT_EQ(writer.DoOutput(sPath, &m_host), bExpected);
    return CrLfLines(m_dir / pszName);
  }
  ITestLayer* TestLayer(const char* pszName) {
    ILayerList* pList = m_host.m_pData->GetLayerList();
    for (int i = 0; i < pList->GetLayerCount(); ++i) {
      CString sName;
      pList->GetLayer(i)->GetName(&sName);
      if (sName == pszName && pList->GetLayer(i)->GetLayerKind() == LAYER_KIND_TEST)
        return static_cast<ITestLayer*>(pList->GetLayer(i));
    }
    return nullptr;
  }

  CIpcHost m_host;
  CFunction_OutputIPC356D m_writer;
  // A folder of each test's own: the test command runs the tests of this file side by side, and
  // several write a file of one name.
  fs::path m_dir = fs::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "ipc356" /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
};

// A through hole with mask-open pads on both sides, a rectangle turned by 30 degrees on top under
// an alias (written with its unturned sizes), a
// bottom pad at x = -12.3456 inch under a 14-character name, a pad without net left out.
TEST_F(Ipc356Test, WriterRecords) {
  IPhysicLayer* pTop = Copper(LAYER_TYPE_TOP);
  IPhysicLayer* pBottom = Copper(LAYER_TYPE_BOTTOM);
  pTop->GetDCodeManager()->AddCircle(6000, 10, 0);
  pTop->GetDCodeManager()->AddRect(6000, 3000, 30, 11, 0);
  pBottom->GetDCodeManager()->AddCircle(8000, 10, 0);
  Drill()->AddDrlHole()->Set({kInch, kInch / 2}, 1);
  Nets({"GND", "A_VERY_LONG_NET_NAME", "FOURTEEN_CHARS"});
  Pad(pTop, kInch, kInch / 2, 10, 0, TRUE);
  Pad(pBottom, kInch, kInch / 2, 10, 0, TRUE);
  Pad(pTop, -kInch / 4, 0, 11, 1, FALSE);
  Pad(pBottom, -1234560, 0, 10, 2, TRUE);
  Pad(pTop, 0, kInch, 10, -1, FALSE);

  const std::vector<std::string> expected = {
      "C  Program by Vexa-ICT",
      "C  Date:3/4/2026 5:6:7",
      "P  JOB   ",
      "P  UNITS CUST 0",
      "P  IMAGE PRIMARY",
      "C",
      "317GND              VIA   -     D0300PA00X+010000Y+005000X0800Y0000R000 S0",
      "P  NNAME1     A_VERY_LONG_NET_NAME",
      "327NNAME1           VIA   -           A01X-002500Y+000000X0600Y0300R030 S3",
      "327FOURTEEN_CHARS   VIA   -           A02X-123456Y+000000X0800Y0000R000 S1",
      "999",
  };
  EXPECT_EQ(Write(m_writer, "records.net"), expected);
}

// Two pads stacked at a hole on top: the part pin centred on it wins over a centred plain pad,
// and the record names its part and pin (cut to four characters). In mm the header says so.
TEST_F(Ipc356Test, PartPinChosenAtAHoleInMm) {
  IPhysicLayer* pTop = Copper(LAYER_TYPE_TOP);
  pTop->GetDCodeManager()->AddCircle(6000, 10, 0);
  pTop->GetDCodeManager()->AddRect(6000, 3000, 0, 11, 0);
  Drill()->AddDrlHole()->Set({0, 0}, 1);
  Nets({"A", "B"});
  Pad(pTop, 0, 0, 10, 0, FALSE);
  CFootWriter writer;
  writer.m_clock = m_writer.m_clock;
  writer.m_feet.push_back({Pad(pTop, 0, 0, 11, 1, FALSE), "U1", "12345"});
  writer.m_nUnit = 1;
  const std::vector<std::string> lines = Write(writer, "feet.net");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], "P  UNITS CUST 1");
  EXPECT_EQ(lines[6], "317B                U1    -1234 D0762PA01X+000000Y+000000X1524Y0762R000 S3");
}

// Part names are cut to 6 characters and pin names to 4, as the format's columns hold them; the
// file keeps its layout, and the output pane names every name cut and every group of parts (or
// of one part's pins) that the cut makes one, so that no reader's merged pins pass unseen.
TEST_F(Ipc356Test, CutNamesAndTheNamesTheyMergeAreTold) {
  IPhysicLayer* pTop = Copper(LAYER_TYPE_TOP);
  pTop->GetDCodeManager()->AddCircle(6000, 10, 0);
  Nets({"N0", "N1", "N2", "N3", "N4", "N5"});
  CFootWriter writer;
  writer.m_clock = m_writer.m_clock;
  const struct {
    const char* pszPart;
    const char* pszPin;
  } feet[] = {{"COM_SEL201", "2"}, {"COM_SEL202", "2"}, {"COM_SE", "1"},
              {"COM_SEL203", "2"}, {"U1", "A10_1"},     {"U1", "A10_2"}};
  for (int i = 0; i < 6; ++i)
    writer.m_feet.push_back({Pad(pTop, i * kInch / 10, 0, 10, i, FALSE), feet[i].pszPart, feet[i].pszPin});
  writer.m_feet.push_back({Pad(pTop, kInch, 0, 10, 0, FALSE), "COM_SEL201", "3"});  // told once
  const std::vector<std::string> lines = Write(writer, "cut.net");
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[6], "327N0               COM_SE-2          A01X+000000Y+000000X0600Y0000R000 S3");
  EXPECT_EQ(lines[7], "327N0               COM_SE-3          A01X+010000Y+000000X0600Y0000R000 S3");
  EXPECT_EQ(lines[10], "327N3               COM_SE-2          A01X+003000Y+000000X0600Y0000R000 S3");
  EXPECT_EQ(lines[11], "327N4               U1    -A10_       A01X+004000Y+000000X0600Y0000R000 S3");
  const std::vector<std::string> expected = {
      "Part COM_SEL201: the name does not fit its field, written as COM_SE.",
      "Part COM_SEL202: the name does not fit its field, written as COM_SE.",
      "Part COM_SEL203: the name does not fit its field, written as COM_SE.",
      "Part U1, pin A10_1: the name does not fit its field, written as A10_.",
      "Part U1, pin A10_2: the name does not fit its field, written as A10_.",
      "Parts COM_SEL201, COM_SEL202, COM_SE, COM_SEL203 are all written as COM_SE: a reader takes them for one "
      "part.",
      "Part U1: pins A10_1, A10_2 are all written as A10_: a reader takes them for one pin.",
  };
  EXPECT_EQ(m_host.m_output.lines, expected);
}

// User coordinates with the origin at x = 1 inch: a pad at -0.5 inch is written at -1.5 inch.
TEST_F(Ipc356Test, UserOrigin) {
  IPhysicLayer* pTop = Copper(LAYER_TYPE_TOP);
  Nets({"N"});
  Pad(pTop, -kInch / 2, 0, 10, 0, FALSE);
  m_host.m_pData->SetOrigin({kInch, 0});
  m_host.m_wnd.m_nXYType = 1;
  const std::vector<std::string> lines = Write(m_writer, "user.net");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[6].substr(38, 20), "A01X-015000Y+000000X");
}

// A board none of whose outer pads has a net (no net analysis, or one refused) gives no record:
// the command fails saying so, and no file of a header alone is written or left in its place.
TEST_F(Ipc356Test, NoPadWithANetWritesNothing) {
  IPhysicLayer* pTop = Copper(LAYER_TYPE_TOP);
  pTop->GetDCodeManager()->AddCircle(6000, 10, 0);
  Nets({"GND"});
  Pad(pTop, kInch, 0, 10, -1, FALSE);
  for (const bool bOldFile : {false, true}) {
    SCOPED_TRACE(bOldFile ? "over an old file" : "no file before");
    fs::remove(m_dir / "none.net");
    if (bOldFile) std::ofstream(m_dir / "none.net", std::ios::binary) << "old\r\n";
    Prompts().ExpectMessage(IDOK);
    Write(m_writer, "none.net", FALSE);
    EXPECT_EQ(fs::exists(m_dir / "none.net"), bOldFile);
    if (bOldFile) {
      EXPECT_EQ(CrLfLines(m_dir / "none.net"), std::vector<std::string>{"old"});
    }
    const std::string sShown(Prompts().GetShown().back().sText);
    EXPECT_NE(sShown.find("none.net was not written"), std::string::npos) << sShown;
  }
}

// A coordinate too wide fails the command naming the pad and the value, with nothing written; a
// size too wide is written 9999 and listed.
TEST_F(Ipc356Test, FieldsTooWide) {
  IPhysicLayer* pTop = Copper(LAYER_TYPE_TOP);
  pTop->GetDCodeManager()->AddCircle(39370, 10, 0);  // 10 mm: 10000 in 0.001 mm
  Nets({"N"});
  Pad(pTop, kInch, 0, 10, 0, FALSE);
  m_writer.m_nUnit = 1;
  const std::vector<std::string> lines = Write(m_writer, "size.net");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[6].substr(57, 5), "X9999");
  ASSERT_EQ(m_host.m_output.lines.size(), 1u);
  EXPECT_NE(m_host.m_output.lines[0].find("10000"), std::string::npos) << m_host.m_output.lines[0];

  Pad(pTop, 200 * kInch, 0, 10, 0, FALSE);  // 5080000 in 0.001 mm
  fs::remove(m_dir / "wide.net");
  Prompts().ExpectMessage(IDOK);
  Write(m_writer, "wide.net", FALSE);
  EXPECT_FALSE(fs::exists(m_dir / "wide.net"));
  const std::string sShown(Prompts().GetShown().back().sText);
  EXPECT_NE(sShown.find("5080000"), std::string::npos) << sShown;
  EXPECT_NE(sShown.find("VIA"), std::string::npos) << sShown;
}

/// What one small file gives: pads per side, the first top and bottom pad's aperture size and
/// shape, and the warnings.
struct READ_CASE {
  const char* pszName;
  std::vector<std::string> lines;
  int nTop;
  int nBottom;
  SIZE topSize;  ///< of the first top pad, when there is one; cx 0 for a round aperture's cy check
  bool bTopRect;
  SIZE bottomSize;
  int nWarnings;
};

TEST_F(Ipc356Test, ReaderCases) {
  const std::string hole = Record('1', "N1", "VIA", "", 0, 1000, 2000, "0600", "    ", "    ");
  const std::string top = Record('1', "N1", "U1", "-1", 1, 1000, 2000, "0600", "    ", "    ");
  const std::string turned = Record('2', "N1", "U1", "-1", 1, 0, 0, "0600", "0300", "R 90");
  const std::vector<READ_CASE> cases = {
      {"hole on both sides", {hole}, 1, 1, {6000, 6000}, false, {6000, 6000}, 0},
      {"hole with its bottom in a continuation",
       {top, "0" + Record('2', "N1", "U1", "-1", 2, 3000, 4000, "0500", "0400", "    ").substr(1)},
       1,
       1,
       {6000, 6000},
       false,
       {5000, 4000},
       0},
      {"surface pad on both sides refused",
       {Record('2', "N1", "U1", "-1", 0, 0, 0, "0600", "    ", "    ")},
       0,
       0,
       {},
       false,
       {},
       1},
      {"turned a quarter in inch: sizes exchanged", {turned}, 1, 0, {3000, 6000}, true, {}, 0},
      {"half a turn in mm: sizes kept",
       {"P  UNITS CUST 1 ", Record('2', "N1", "U1", "-1", 1, 0, 0, "0600", "0300", "R180")},
       1,
       0,
       {2362, 1181},
       true,
       {},
       0},
      {"CUST 2 stays inch", {"P  UNITS CUST 2", turned}, 1, 0, {3000, 6000}, true, {}, 0},
      {"SI is mm", {"P  UNITS SI", hole}, 1, 1, {2362, 2362}, false, {2362, 2362}, 0},
      {"no size: 1000 round",
       {Record('2', "N1", "U1", "-1", 4, 0, 0, "0000", "    ", "    ")},
       0,
       1,
       {},
       false,
       {1000, 1000},
       0},
      {"short, non-digit and bad side lines warned, the rest read",
       {"317N1 ", hole.substr(0, 50), hole.substr(0, 44) + "x" + hole.substr(45),
        hole.substr(0, 39) + "-1" + hole.substr(41), hole, "999"},
       1,
       1,
       {6000, 6000},
       false,
       {6000, 6000},
       4},
  };
  for (const READ_CASE& c : cases) {
    CIpcHost host;
    std::string text;
    for (const std::string& line : c.lines) text += line + "\r\n";
    CFunction_InputIPC356 reader;
    EXPECT_EQ(reader.DoInputText(&host, text), c.nTop + c.nBottom > 0 ? TRUE : FALSE) << c.pszName;
    ILayerList* pList = host.m_pData->GetLayerList();
    ITestLayer* pTop = nullptr;
    ITestLayer* pBottom = nullptr;
    for (int i = 0; i < pList->GetLayerCount(); ++i) {
      CString sName;
      pList->GetLayer(i)->GetName(&sName);
      (sName == "Top_Test" ? pTop : pBottom) = static_cast<ITestLayer*>(pList->GetLayer(i));
    }
    EXPECT_EQ(pTop != nullptr ? pTop->GetTestPadCount() : 0, c.nTop) << c.pszName;
    EXPECT_EQ(pBottom != nullptr ? pBottom->GetTestPadCount() : 0, c.nBottom) << c.pszName;
    EXPECT_EQ(static_cast<int>(host.m_output.lines.size()), c.nWarnings) << c.pszName;
    for (const std::string& line : host.m_output.lines) EXPECT_NE(line.find(": warning: "), std::string::npos) << line;
    const auto checkSize = [&](ITestLayer* pLayer, SIZE size, bool bRect) {
      if (pLayer == nullptr || pLayer->GetTestPadCount() == 0) return;
      LONG w = 0;
      LONG h = 0;
      ASSERT_TRUE(pLayer->GetDCodeManager()->GetDCodeInfo(pLayer->GetTestPad(0)->GetDCode(), &w, &h, nullptr, nullptr,
                                                          nullptr, nullptr))
          << c.pszName;
      EXPECT_EQ(w, size.cx) << c.pszName;
      EXPECT_EQ(h, size.cy) << c.pszName;
      EXPECT_EQ(!pLayer->GetDCodeManager()->IsRoundDCode(pLayer->GetTestPad(0)->GetDCode()), bRect) << c.pszName;
    };
    checkSize(pTop, c.topSize, c.bTopRect);
    checkSize(pBottom, c.bottomSize, c.bottomSize.cx != c.bottomSize.cy);
  }
}

ITestLayer* TestLayerNamed(CIpcHost& host, const char* pszName) {
  ILayerList* pList = host.m_pData->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    CString sName;
    pList->GetLayer(i)->GetName(&sName);
    if (sName == pszName) return static_cast<ITestLayer*>(pList->GetLayer(i));
  }
  return nullptr;
}

ITestLayer* TopTestLayer(CIpcHost& host) {
  return TestLayerNamed(host, "Top_Test");
}

// KiCad's and pcb-rnd's netlists of one board with parts at 142.5, -45, 30.1 and 90 degrees on
// both sides (the fixture folder's README says how they were made): every record is read onto
// its side, without a warning, with its pad within 2 micrometres (the columns hold 0.0001 inch)
// of where the peer placed the pin, in the netlist's own frame.
TEST(Ipc356PeerTest, PinsOfPartsAtOddAnglesWhereThePeerPlacedThem) {
  struct PIN {
    bool bTop;
    double x;  ///< mm
    double y;
  };
  const struct {
    const char* pszFile;
    std::vector<PIN> pins;  ///< in record order
  } files[] = {
      {"odd-angles-kicad.d356",
       {{false, 40.0, -42.0},
        {false, 40.0, -38.0},
        {false, 21.297727, -40.752266},
        {false, 18.702273, -39.247734},
        {true, 41.060660, -21.060660},
        {true, 38.939340, -18.939340},
        {true, 18.809970, -19.086858},
        {true, 21.190030, -20.913142}}},
      {"odd-angles-pcb-rnd.d356",
       {{true, 21.190030, 79.086858},
        {true, 18.809970, 80.913142},
        {true, 38.939340, 81.060660},
        {true, 41.060660, 78.939340},
        {false, 18.702273, 40.752266},
        {false, 21.297727, 39.247734},
        {false, 40.0, 42.0},
        {false, 40.0, 38.0}}},
  };
  constexpr double kToleranceMm = 0.002;
  for (const auto& file : files) {
    SCOPED_TRACE(file.pszFile);
    CIpcHost host;
    CFunction_InputIPC356 reader;
    CString sPath = (fs::path(STRAKEL_TEST_DATA_DIR) / "peers" / file.pszFile).c_str();
    ASSERT_TRUE(reader.DoInput(&host, sPath));
    EXPECT_EQ(host.m_output.lines, std::vector<std::string>());
    ITestLayer* layers[] = {TestLayerNamed(host, "Bot_Test"), TestLayerNamed(host, "Top_Test")};
    ASSERT_NE(layers[0], nullptr);
    ASSERT_NE(layers[1], nullptr);
    int nNext[2] = {0, 0};
    for (const PIN& pin : file.pins) {
      ITestLayer* pLayer = layers[pin.bTop ? 1 : 0];
      const int nPad = nNext[pin.bTop ? 1 : 0]++;
      ASSERT_LT(nPad, pLayer->GetTestPadCount());
      POINT centre = {0, 0};
      pLayer->GetTestPad(nPad)->GetCenter(&centre);
      EXPECT_NEAR(centre.x / UNITS_PER_MM, pin.x, kToleranceMm) << nPad;
      EXPECT_NEAR(centre.y / UNITS_PER_MM, pin.y, kToleranceMm) << nPad;
    }
    EXPECT_EQ(layers[0]->GetTestPadCount(), nNext[0]);
    EXPECT_EQ(layers[1]->GetTestPadCount(), nNext[1]);
  }
}

// Every number column of a record is a number as a whole or the record is refused with a warning
// naming the file, the line and the field; only the columns the writer leaves blank (the y size
// of a round aperture, the rotation of an unturned one) read blank as 0.
TEST_F(Ipc356Test, NumberColumnsAreReadWholeOrRefuseTheirRecord) {
  struct FIELD {
    const char* pszName;
    size_t nColumn;  ///< from 0
    size_t nWidth;
    bool bBlankIsZero;
  };
  const FIELD fields[] = {{"access side", 39, 2, false}, {"x", 43, 6, false},     {"y", 51, 6, false},
                          {"x size", 58, 4, false},      {"y size", 63, 4, true}, {"rotation", 68, 3, true}};
  const std::string good = Record('1', "N1", "VIA", "", 1, 1000, 2000, "0600", "0600", "R 90");
  const fs::path path = m_dir / "fields.ipc";
  const std::pair<std::string, std::string> bad[] = {
      {"", "Empty field where a number belongs"},
      {"N/A", "\"N/A\" is not a number"},
      {"-", "\"-\" is not a number"},
      {"1e999", "\"1e999\" is not a number"},
      {"nan", "\"nan\" is not a number"},
      {"0x10", "\"0x10\" is not a number"},
      {"12abc", "\"12abc\" is not a number"},
      {"+-1", "\"+-1\" is not a number"},
      {"+", "\"+\" is not a number"},
      {"1 2", "\"1 2\" is not a number"},
      {"-1", "\"-1\" is out of range"},
  };
  for (const FIELD& field : fields) {
    for (const auto& [sField, sReason] : bad) {
      if (sField.size() > field.nWidth) continue;
      std::string line = good;
      line.replace(field.nColumn, field.nWidth, std::string(field.nWidth - sField.size(), ' ') + sField);
      { std::ofstream(path, std::ios::binary) << good << "\r\n" << line << "\r\n"; }
      CIpcHost host;
      CFunction_InputIPC356 reader;
      CString sPath = path.c_str();
      ASSERT_TRUE(reader.DoInput(&host, sPath));
      const std::string sCase = std::string(field.pszName) + " \"" + sField + "\"";
      const bool bRead = sField.empty() && field.bBlankIsZero;
      ITestLayer* pTop = TopTestLayer(host);
      ASSERT_NE(pTop, nullptr) << sCase;
      EXPECT_EQ(pTop->GetTestPadCount(), bRead ? 2 : 1) << sCase;
      const std::vector<std::string> warned = {path.string() + ":2: warning: " + sReason + ": " + line};
      EXPECT_EQ(host.m_output.lines, bRead ? std::vector<std::string>() : warned) << sCase;
    }
  }
  CIpcHost host;
  CFunction_InputIPC356 reader;
  ASSERT_TRUE(reader.DoInputText(&host, good + "\n"));
  ITestLayer* pTop = TopTestLayer(host);
  ASSERT_NE(pTop, nullptr);
  ASSERT_EQ(pTop->GetTestPadCount(), 1);
  POINT center = {0, 0};
  pTop->GetTestPad(0)->GetCenter(&center);
  EXPECT_EQ(center.x, 1000 * 10);
  EXPECT_EQ(center.y, 2000 * 10);
  EXPECT_TRUE(host.m_output.lines.empty());
}

// A netlist cut at a line end reads as whole; without its end record "999" it is named as one
// that may be cut, its records still read. Blanks may follow "999" (the Allegro writer pads it).
TEST_F(Ipc356Test, ANetlistWithoutItsEndRecordIsReadAndNamed) {
  const std::string sRecord = Record('1', "N1", "VIA", "", 0, 1000, 2000, "0600", "    ", "    ");
  const std::string sNoEnd = "board.ipc: No end code 999, the file may be cut short: read as far as it goes";
  const struct {
    const char* pszCase;
    std::string sEnd;
    std::vector<std::string> lines;
  } cases[] = {
      {"end record", "999\n", {}},
      {"end record padded", "999                 \r\n", {}},
      {"cut at a line end", "", {sNoEnd}},
      {"cut inside the end record", "99", {sNoEnd}},
      {"a record after the end", "999\n" + sRecord + "\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    const fs::path path = m_dir / "board.ipc";
    std::ofstream(path, std::ios::binary) << sRecord << "\n" << c.sEnd;
    CIpcHost host;
    host.m_output.m_bKeepEndRemark = true;
    CFunction_InputIPC356 reader;
    CString sPath = path.c_str();
    ASSERT_TRUE(reader.DoInput(&host, sPath));
    ITestLayer* pTop = TopTestLayer(host);
    ASSERT_NE(pTop, nullptr);
    EXPECT_GE(pTop->GetTestPadCount(), 1);
    std::vector<std::string> lines;
    for (const std::string& line : host.m_output.lines) lines.push_back(line.substr(line.rfind('/') + 1));
    EXPECT_EQ(lines, c.lines);
  }
}

// A file without a test record holds no netlist, whatever else it holds: it is named so, not as
// cut, whether it is empty, blank, a word or a header with or without its end record. A UTF-8
// byte order mark, alone or before blank lines, is no text of the file.
TEST_F(Ipc356Test, AFileWithoutATestRecordIsNamedAsHoldingNoNetlist) {
  for (const std::string sBytes : {"", "\n\r\n", "  \t\n \n", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n \n", "word", "word\n",
                                   "C  Program\nP  UNITS CUST 0\n", "P  JOB x\n999\n"}) {
    SCOPED_TRACE(testing::PrintToString(sBytes));
    const fs::path path = m_dir / "board.ipc";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << sBytes;
    CIpcHost host;
    host.m_output.m_bKeepEndRemark = true;
    CFunction_InputIPC356 reader;
    CString sPath = path.c_str();
    reader.DoInput(&host, sPath);
    std::vector<std::string> lines;
    for (const std::string& line : host.m_output.lines) lines.push_back(line.substr(line.rfind('/') + 1));
    EXPECT_EQ(lines, std::vector<std::string>{"board.ipc: Holds no IPC-D-356 netlist, nothing read"});
    EXPECT_EQ(TopTestLayer(host), nullptr);
  }
}

// Lone CRs end records as LFs do and NUL bytes are dropped; a line past the line bound refuses
// the netlist with its line, and nothing reaches the board.
TEST_F(Ipc356Test, LineEndsNulBytesAndOverlongLines) {
  const std::string sRecord = Record('1', "N1", "VIA", "", 0, 1000, 2000, "0600", "    ", "    ");
  CIpcHost cr;
  const int nLayersBefore = cr.m_pData->GetLayerList()->GetLayerCount();
  CFunction_InputIPC356 crReader;
  EXPECT_TRUE(crReader.DoInputText(&cr, sRecord + "\r" + std::string(1, '\0') + sRecord + "\r"));
  EXPECT_EQ(cr.m_pData->GetLayerList()->GetLayerCount(), nLayersBefore + 2);
  EXPECT_TRUE(cr.m_output.lines.empty());
  CIpcHost overlong;
  CFunction_InputIPC356 overlongReader;
  EXPECT_FALSE(overlongReader.DoInputText(&overlong, sRecord + "\n" + std::string(2 << 20, 'x') + "\n" + sRecord));
  EXPECT_EQ(overlong.m_pData->GetLayerList()->GetLayerCount(), nLayersBefore);
  EXPECT_EQ(overlong.m_output.lines, (std::vector<std::string>{":2: Line of 1048576 bytes or more, reading stopped"}));
}

// A FIFO, a folder or a device is refused at once, unread (a FIFO would wait for a writer), with
// one box that names it; the board is left as it was.
TEST_F(Ipc356Test, WhatIsNotARegularFileIsRefusedUnread) {
  fs::remove(m_dir / "fifo.net");
  ASSERT_EQ(::mkfifo((m_dir / "fifo.net").c_str(), 0600), 0);
  const int nLayersBefore = m_host.m_pData->GetLayerList()->GetLayerCount();
  for (const std::string& sPath : {(m_dir / "fifo.net").string(), m_dir.string(), std::string("/dev/null")}) {
    SCOPED_TRACE(sPath);
    Prompts().ExpectMessage(IDOK);
    CFunction_InputIPC356 reader;
    CString sInput = sPath.c_str();
    EXPECT_FALSE(reader.DoInput(&m_host, sInput));
    EXPECT_EQ(std::string(Prompts().GetShown().back().sText), sPath + ": Not a regular file, not read");
    EXPECT_EQ(m_host.m_pData->GetLayerList()->GetLayerCount(), nLayersBefore);
  }
  fs::remove(m_dir / "fifo.net");
}

// A netlist that is cut by a line past the line bound, or that cannot be opened, leaves the board
// as it was: no test layer, the board's own nets and names, the document unmodified; the pane
// names the file and the line of the cut, a box the file that could not be opened.
TEST_F(Ipc356Test, ANetlistNotReadWholeLeavesTheBoardAsItWas) {
  Copper(LAYER_TYPE_TOP);
  Nets({"GND", "VCC"});
  const std::string sLong = std::string(2 << 20, 'x') + "\n";
  const std::string sRecord = Record('1', "N1", "U1", "-1", 0, 1000, 2000, "0600", "    ", "    ") + "\n";
  const struct {
    const char* pszWhat;
    std::string sNetlist;
    /// The line of the cut; 0 for a file that is not there.
    int nCutLine;
  } cases[] = {
      {"records and an alias before the cut",
       "P  UNITS CUST 0\nP  NNAME1     A_LONG_NET_NAME\n" +
           Record('2', "NNAME1", "U2", "-1", 1, 0, 0, "0200", "    ", "    ") + "\n" + sRecord + sLong + sRecord,
       5},
      {"a record cut within its continuation lines", sRecord + "0" + std::string(60, ' ') + "\n" + sLong, 3},
      {"a file that is not there", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    const std::string sPath = (m_dir / "cut.ipc").string();
    fs::remove(sPath);
    if (c.nCutLine != 0) std::ofstream(sPath, std::ios::binary) << c.sNetlist;
    Prompts().Reset();
    Prompts().ExpectFileOpen(sPath.c_str());
    if (c.nCutLine == 0) Prompts().ExpectMessage(IDOK);
    CFunction_InputIPC356 command;
    command.OnCommand(&m_host);
    Prompts().CheckAllUsed();

    EXPECT_EQ(m_host.m_pData->GetLayerList()->GetLayerCount(), 1);
    EXPECT_EQ(TestLayer("Top_Test"), nullptr);
    EXPECT_EQ(m_host.m_pData->GetNetCount(), 2);
    CString sName;
    EXPECT_STREQ(*m_host.m_pData->GetNetName(&sName, 0), "GND");
    EXPECT_STREQ(*m_host.m_pData->GetNetName(&sName, 1), "VCC");
    EXPECT_FALSE(m_host.m_wnd.m_bModified.load());
    if (c.nCutLine == 0) {
      EXPECT_EQ(std::string(Prompts().GetShown().back().sText), "Fail to open file!--" + sPath);
      continue;
    }
    const std::string sCut =
        sPath + ":" + std::to_string(c.nCutLine) + ": Line of 1048576 bytes or more, reading stopped";
    EXPECT_EQ(m_host.m_output.lines.back(), sCut);
  }
}

// Net names: case folded together, empty and "N/C" each a new unnamed net, aliases resolved.
TEST_F(Ipc356Test, ReaderNets) {
  const std::string text = "P  NNAME1     A_VERY_LONG_NET_NAME\n" +
                           Record('2', "gnd", "", "", 1, 0, 0, "0100", "    ", "    ") + "\n" +
                           Record('2', "GND", "", "", 1, 0, 0, "0100", "    ", "    ") + "\n" +
                           Record('2', "", "", "", 1, 0, 0, "0100", "    ", "    ") + "\n" +
                           Record('2', "N/C", "", "", 1, 0, 0, "0100", "    ", "    ") + "\n" +
                           Record('2', "NNAME1", "", "", 1, 0, 0, "0100", "    ", "    ") + "\n";
  CFunction_InputIPC356 reader;
  ASSERT_TRUE(reader.DoInputText(&m_host, text));
  ITestLayer* pTop = TestLayer("Top_Test");
  ASSERT_NE(pTop, nullptr);
  EXPECT_EQ(TestLayer("Bot_Test"), nullptr);
  ASSERT_EQ(pTop->GetTestPadCount(), 5);
  INetName* pNames = pTop->GetLinkedObject();
  ASSERT_NE(pNames, nullptr);
  EXPECT_EQ(pTop->GetTestPad(0)->GetNet(), pTop->GetTestPad(1)->GetNet());
  EXPECT_NE(pTop->GetTestPad(2)->GetNet(), pTop->GetTestPad(3)->GetNet());
  EXPECT_STREQ(pNames->GetName(pTop->GetTestPad(0)->GetNet()), "GND");
  EXPECT_STREQ(pNames->GetName(pTop->GetTestPad(4)->GetNet()), "A_VERY_LONG_NET_NAME");
}

// Net names are upper-cased as the board keeps them: nets that letter case alone tells apart, and
// nets an alias gives another net's name, are named in the output pane as a possible short;
// an alias's full name is upper-cased too; unconnected records stay nets of their own.
TEST_F(Ipc356Test, NetsMergedByLetterCaseOrSharingANameAreTold) {
  auto record = [](const char* pszNet, long x) {
    return Record('2', pszNet, "", "", 1, x, 0, "0100", "    ", "    ") + "\n";
  };
  const struct {
    const char* pszCase;
    std::string sText;
    std::vector<std::string> lines;
    int nNets;
  } cases[] = {
      {"case",
       record("clk", 0) + record("CLK", 1) + record("Clk", 2) + record("gnd", 3) + record("gnd", 4),
       {"Nets clk, CLK, Clk differ only in letter case and are read as one net CLK: check for a short."},
       2},
      {"alias",
       "P  NNAME1     gnd\n" + record("GND", 0) + record("NNAME1", 1),
       {"Nets GND, NNAME1 now share the name GND: check for a short."},
       2},
      {"alias case", "P  NNAME1     Long_Mixed_Case_Name\n" + record("NNAME1", 0), {}, 1},
      {"unconnected", record("N/C", 0) + record("n/c", 1) + record("", 2), {}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    CIpcHost host;
    CFunction_InputIPC356 reader;
    ASSERT_TRUE(reader.DoInputText(&host, c.sText));
    EXPECT_EQ(host.m_output.lines, c.lines);
    ILayerList* pList = host.m_pData->GetLayerList();
    auto* pTop = static_cast<ITestLayer*>(pList->GetLayer(pList->GetLayerCount() - 1));
    std::set<int> nets;
    for (int i = 0; i < pTop->GetTestPadCount(); ++i) nets.insert(pTop->GetTestPad(i)->GetNet());
    EXPECT_EQ(static_cast<int>(nets.size()), c.nNets);
    for (int nNet : nets) {
      const std::string sName(pTop->GetLinkedObject()->GetName(nNet).GetString());
      EXPECT_EQ(sName, CString(sName.c_str()).MakeUpper().GetString()) << "names stay upper case";
    }
  }
}

// A board written and read back: every pad on its place and side, nets equal by name.
TEST_F(Ipc356Test, RoundTrip) {
  IPhysicLayer* pTop = Copper(LAYER_TYPE_TOP);
  IPhysicLayer* pBottom = Copper(LAYER_TYPE_BOTTOM);
  pTop->GetDCodeManager()->AddRect(6000, 3000, 0, 10, 0);
  pBottom->GetDCodeManager()->AddCircle(8000, 10, 0);
  Drill()->AddDrlHole()->Set({kInch, kInch}, 1);
  Nets({"GND", "A_VERY_LONG_NET_NAME"});
  Pad(pTop, kInch, kInch, 10, 0, TRUE);
  Pad(pBottom, kInch, kInch, 10, 0, TRUE);
  Pad(pTop, -3 * kInch, 12345, 10, 1, FALSE);
  Pad(pBottom, 5 * kInch, -54321, 10, 1, FALSE);
  m_writer.m_nUnit = 1;
  Write(m_writer, "round.net");
  CString sPath = (m_dir / "round.net").c_str();
  CFunction_InputIPC356 reader;
  ASSERT_TRUE(reader.DoInput(&m_host, sPath));
  ITestLayer* pTopTest = TestLayer("Top_Test");
  ITestLayer* pBottomTest = TestLayer("Bot_Test");
  ASSERT_NE(pTopTest, nullptr);
  ASSERT_NE(pBottomTest, nullptr);
  ASSERT_EQ(pTopTest->GetTestPadCount(), 2);
  ASSERT_EQ(pBottomTest->GetTestPadCount(), 2);
  const struct {
    ITestLayer* pLayer;
    int i;
    POINT at;
    const char* pszNet;
  } expected[] = {{pTopTest, 0, {kInch, kInch}, "GND"},
                  {pBottomTest, 0, {kInch, kInch}, "GND"},
                  {pTopTest, 1, {-3 * kInch, 12345}, "A_VERY_LONG_NET_NAME"},
                  {pBottomTest, 1, {5 * kInch, -54321}, "A_VERY_LONG_NET_NAME"}};
  for (const auto& e : expected) {
    POINT at;
    e.pLayer->GetTestPad(e.i)->GetCenter(&at);
    EXPECT_NEAR(at.x, e.at.x, 2) << e.pszNet;
    EXPECT_NEAR(at.y, e.at.y, 2) << e.pszNet;
    EXPECT_STREQ(e.pLayer->GetLinkedObject()->GetName(e.pLayer->GetTestPad(e.i)->GetNet()), e.pszNet);
  }
}

}  // namespace

// pcb-rnd reads the file exactly as written: every part pin and via is a terminal at its place,
// with its hole and on its sides, and every pin is on its net. pcb-rnd does not map a net alias
// back to its full name ("P  NNAME1"), so that net is compared under its alias.
TEST_F(Ipc356Test, PcbRndReadsTheWrittenRecords) {
  if (!pcbrnd::Installed()) GTEST_SKIP() << "pcb-rnd is not installed";
  IPhysicLayer* pTop = Copper(LAYER_TYPE_TOP);
  IPhysicLayer* pBottom = Copper(LAYER_TYPE_BOTTOM);
  pTop->GetDCodeManager()->AddCircle(6000, 10, 0);
  pTop->GetDCodeManager()->AddRect(6000, 3000, 30, 11, 0);
  pBottom->GetDCodeManager()->AddCircle(8000, 10, 0);
  IDrlLayer* pDrill = Drill();
  pDrill->AddDrlHole()->Set({kInch, kInch}, 1);
  pDrill->AddDrlHole()->Set({3 * kInch, kInch}, 1);
  Nets({"GND", "SIG", "A_VERY_LONG_NET_NAME"});
  CFootWriter writer;
  writer.m_clock = m_writer.m_clock;
  writer.m_feet = {{Pad(pTop, kInch, kInch, 10, 0, TRUE), "U1", "1"},
                   {Pad(pBottom, kInch, kInch, 10, 0, TRUE), "U1", "1"},
                   {Pad(pTop, 3 * kInch / 2, 2 * kInch, 11, 1, FALSE), "U1", "2"},
                   {Pad(pBottom, 5 * kInch / 2, -2 * kInch, 10, 2, TRUE), "R1", "1"}};
  Pad(pTop, 3 * kInch, kInch, 10, 0, FALSE);
  Pad(pBottom, 3 * kInch, kInch, 10, 0, FALSE);
  Pad(pTop, -4 * kInch, kInch / 2, 10, 1, TRUE);
  Write(writer, "peer.net");

  const pcbrnd::READING reading = pcbrnd::Read(m_dir / "peer.net", m_dir / "pcb-rnd");
  ASSERT_TRUE(reading.bRan) << reading.sLog;
  EXPECT_EQ(reading.sLog.find("Ignoring"), std::string::npos) << reading.sLog;
  const std::vector<pcbrnd::TERMINAL> expected = {
      {"R1", "1", 25000, -20000, 0, false, true}, {"U1", "1", 10000, 10000, 300, true, true},
      {"U1", "2", 15000, 20000, 0, true, false},  {"VIA", "", -40000, 5000, 0, true, false},
      {"VIA", "", 30000, 10000, 300, true, true},
  };
  EXPECT_EQ(reading.board.terminals, expected);
  const std::map<std::string, std::set<std::string>> nets = {
      {"GND", {"U1-1", "VIA-"}}, {"SIG", {"U1-2", "VIA-"}}, {"NNAME1", {"R1-1"}}};
  EXPECT_EQ(reading.board.nets, nets);
}

// The netlists of the shared corpus: every test record read onto its side or sides, no warning.
TEST(Ipc356CorpusTest, EveryRecordReadWithoutWarning) {
  const fs::path corpus = fs::path(STRAKEL_CORPUS_DIR) / "ipc356";
  if (!fs::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    const std::string sExtension = entry.path().extension().string();
    if (sExtension == ".ipc" || sExtension == ".net" || sExtension == ".d356") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 9u);
  for (const fs::path& file : files) {
    int nExpected = 0;
    for (std::string line : pcbrnd::ReadLines(file)) {
      if (line.rfind("317", 0) != 0 && line.rfind("327", 0) != 0) continue;
      nExpected += line.size() > 40 && line.compare(38, 3, "A00") == 0 ? 2 : 1;
    }
    CIpcHost host;
    CFunction_InputIPC356 reader;
    CString sPath = file.c_str();
    reader.DoInput(&host, sPath);
    int nRead = 0;
    ILayerList* pList = host.m_pData->GetLayerList();
    for (int i = 0; i < pList->GetLayerCount(); ++i)
      if (pList->GetLayer(i)->GetLayerKind() == LAYER_KIND_TEST)
        nRead += static_cast<ITestLayer*>(pList->GetLayer(i))->GetTestPadCount();
    EXPECT_EQ(nRead, nExpected) << file;
    EXPECT_TRUE(host.m_output.lines.empty()) << file << ": " << host.m_output.lines.front();
  }
}
