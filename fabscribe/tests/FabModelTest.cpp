// The export model and pad stacks: test points found through the other side of a hole, net
// numbers that agree across sections, components whose pins tie, components without a package,
// the outer pad choice, the full layer-set table and the aperture forms of the pad symbols.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <fabscribe/FabWriter.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "FabFiles.h"
#include "FabHost.h"

using namespace fabtest;

namespace {

std::vector<std::string> Section(const std::string& sFile, const std::string& sName) {
  std::vector<std::string> lines;
  std::istringstream in(sFile);
  bool bIn = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == ":" + sName) {
      bIn = true;
    } else if (bIn && line == ":EOD") {
      break;
    } else if (bIn) {
      lines.push_back(line);
    }
  }
  return lines;
}

class FabModelTest : public ::testing::Test {
protected:
  FabModelTest() {
    m_pTop = m_host.Layer(LAYER_TYPE_TOP, "TOP");
    m_pBottom = m_host.Layer(LAYER_TYPE_BOTTOM, "BOT");
    for (IPhysicLayer* pLayer : {m_pTop, m_pBottom}) {
      pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
      pLayer->GetDCodeManager()->AddCircle(1500, 11, 0);
    }
  }

  std::string Write() {
    const std::filesystem::path path = TestFolder() / "board.asc";
    EXPECT_TRUE(m_writer.Write(path.c_str(), &m_host));
    return ReadFile(path);
  }

  /// A through-hole pin: a holed pad on Top (the pin) and one on Bottom at the same spot.
  IPad* HoledPin(IPart* pPart, POINT pt, int nValue, int nNet, IPad** ppBottom = nullptr) {
    IPad* pPin = CFabHost::Pad(m_pTop, pt, 10, nNet, 3000);
    IPad* pBottom = CFabHost::Pad(m_pBottom, pt, 10, nNet, 3000);
    if (ppBottom != nullptr) *ppBottom = pBottom;
    CFabHost::Pin(pPart, pPin, nValue, m_pTop, std::to_string(nValue).c_str());
    return pPin;
  }

  CFabHost m_host;
  IPhysicLayer* m_pTop;
  IPhysicLayer* m_pBottom;
  CFabWriter m_writer;
};

// A test-point part standing on the bottom pad of a through-hole pin is that pin's test point; the
// net numbers of LAYERS, PADS and TEST_POINTS all name the NETS record of the net.
TEST_F(FabModelTest, TestPointThroughHoleAndNetNumbersAgree) {
  m_host.Nets({"NC_GONE", "SIG"});
  IDrlLayer* pDrill = m_host.DrillLayer(1, 2);
  IPart* pR1 = m_host.Part("R1", "RES");
  HoledPin(pR1, {0, 0}, 1, 1);
  IPad* pBottom = nullptr;
  HoledPin(pR1, {10000, 0}, 2, 1, &pBottom);
  for (LONG x : {0, 10000}) m_host.Hole(pDrill, {x, 0}, 3000, 1);
  IPart* pTp = m_host.Part("VX_TP1", nullptr);
  CFabHost::Pin(pTp, pBottom, 1, m_pBottom, "1");
  m_host.Hole(pDrill, {30000, 0}, 3000, 1);
  CFabHost::Pad(m_pTop, {30000, 0}, 10, 1, 3000);
  CFabHost::Pad(m_pBottom, {30000, 0}, 10, 1, 3000);
  ILine* pLine = m_pTop->GetLogicLayer(0)->AddLine();
  pLine->Set({0, 0}, {30000, 0}, 10);
  pLine->SetNet(1);

  const std::string sFile = Write();

  ASSERT_EQ(m_writer.m_testPoints.size(), 1u);
  EXPECT_EQ(m_writer.m_testPoints[0].pPad, pBottom);
  EXPECT_EQ(m_writer.m_testPoints[0].nPart, 0);
  EXPECT_EQ(m_writer.m_testPoints[0].nPin, 1);
  EXPECT_EQ(Section(sFile, "NETS"), std::vector<std::string>{"1,\"SIG\",S,((1,1),(1,2));"});
  EXPECT_EQ(Section(sFile, "TEST_POINTS"), std::vector<std::string>{"1(10000,0)B,1,2;"});
  EXPECT_EQ(Section(sFile, "PADS"), std::vector<std::string>{"1,1,((30000,0));"});
  EXPECT_EQ(Section(sFile, "LAYERS"), std::vector<std::string>{"1,LAYER (1,(TRACK(1000(0,0)(30000,0))));"});
}

// Pins of equal value sort by position, so a component always matches its own package and both
// components of the decal give their nets their references.
TEST_F(FabModelTest, TiedPinValuesStillMatch) {
  m_host.Nets({"A", "B", "C"});
  for (LONG x : {0, 50000}) {
    IPart* pPart = m_host.Part(x == 0 ? "U1" : "U2", "SOT");
    for (int i = 0; i < 3; ++i) {
      IPad* pPad = CFabHost::Pad(m_pTop, {x + 1000 * (2 - i), 0}, 10, i);
      CFabHost::Pin(pPart, pPad, 7, m_pTop, "P");
    }
  }

  const std::string sFile = Write();

  EXPECT_TRUE(m_host.m_output.m_lines.size() == 15u) << "no warnings between the fixed lines";
  EXPECT_EQ(m_writer.m_packages.size(), 1u);
  EXPECT_EQ(Section(sFile, "NETS"), (std::vector<std::string>{"1,\"A\",S,((1,3),(2,3));", "2,\"B\",S,((1,2),(2,2));",
                                                              "3,\"C\",S,((1,1),(2,1));"}));
}

// A component without a decal is warned about twice, pointing at it, and is written in PARTS
// with an empty package; its pins give its net no references.
TEST_F(FabModelTest, ComponentWithoutPackage) {
  m_host.Nets({"A"});
  IPart* pPart = m_host.Part("J1", nullptr);
  CFabHost::Pin(pPart, CFabHost::Pad(m_pTop, {0, 0}, 10, 0), 1, m_pTop, "1");

  const std::string sFile = Write();

  const std::vector<std::string>& lines = m_host.m_output.m_lines;
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[2], "Error: component has no package,be ignored -- J1");
  EXPECT_EQ(lines[3], "Error: component is not same as it's package, pin net may be error.--J1");
  EXPECT_EQ(m_host.m_output.m_features[2], pPart);
  EXPECT_EQ(m_host.m_output.m_features[3], pPart);
  EXPECT_EQ(Section(sFile, "PARTS"), std::vector<std::string>{"1,J1,\"\",\"\",0,0,0,T;"});
  EXPECT_EQ(Section(sFile, "NETS"), std::vector<std::string>{"1,\"A\",S,();"});
}

// Of two pads at a drill, the one whose hole matches the drill wins over a component pin whose
// hole does not; the other pad then makes a surface stack of its own.
TEST_F(FabModelTest, OuterChoicePrefersTheMatchingHole) {
  m_host.Nets({"A"});
  IDrlLayer* pDrill = m_host.DrillLayer(1, 2);
  m_host.Hole(pDrill, {0, 0}, 3000, 0);
  IPart* pPart = m_host.Part("J1", "JACK");
  IPad* pPin = CFabHost::Pad(m_pTop, {0, 0}, 11, 0, 2000);
  CFabHost::Pin(pPart, pPin, 1, m_pTop, "1");
  IPad* pVia = CFabHost::Pad(m_pTop, {0, 0}, 10, 0, 3000);
  CFabHost::Pad(m_pBottom, {0, 0}, 10, 0, 3000);

  m_writer.Prepare(&m_host);

  ASSERT_EQ(m_writer.m_stacks.size(), 2u);
  EXPECT_EQ(m_writer.m_stacks[0].pTopPad, pVia);
  EXPECT_EQ(m_writer.m_stacks[0].nDrill, 3000);
  EXPECT_EQ(m_writer.m_stacks[1].nDrill, 0);
  EXPECT_EQ(m_writer.m_stacks[1].pTopPad, pPin);
  EXPECT_EQ(m_writer.m_freePads.size(), 1u);
}

// With eight copper layers, vias on every combination of layers fill the table of 128 sets; the
// combinations after that are written as several sets with the same symbol, covering exactly
// the via's layers.
TEST(FabLayerSetTest, FullTableSplitsTheGroup) {
  CFabHost host;
  std::vector<IPhysicLayer*> layers;
  layers.push_back(host.Layer(LAYER_TYPE_TOP, "L1"));
  for (int i = 2; i <= 7; ++i) layers.push_back(host.Layer(LAYER_TYPE_SIGNAL, ("L" + std::to_string(i)).c_str()));
  layers.push_back(host.Layer(LAYER_TYPE_BOTTOM, "L8"));
  for (IPhysicLayer* pLayer : layers) pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
  IDrlLayer* pDrill = host.DrillLayer(1, 8);
  std::vector<std::set<int>> combos;
  // Every combination of the top layer with other layers.
  for (int nMask = 3; nMask < 256; nMask += 2) {
    const POINT pt = {nMask * 20000, 0};
    host.Hole(pDrill, pt, 3000, -1);
    std::set<int> combo;
    for (int i = 0; i < 8; ++i) {
      if ((nMask >> i & 1) == 0) continue;
      CFabHost::Pad(layers[i], pt, 10, -1, 3000);
      combo.insert(i + 1);
    }
    combos.push_back(combo);
  }
  CFabWriter writer;
  const std::filesystem::path path = TestFolder() / "sets.asc";
  ASSERT_TRUE(writer.Write(path.c_str(), &host));
  const std::string sFile = ReadFile(path);

  const std::vector<std::string> setLines = Section(sFile, "LAYER_SETS");
  ASSERT_EQ(setLines.size(), 128u);
  std::vector<std::set<int>> sets;
  for (const std::string& line : setLines) {
    std::set<int> set;
    const std::string sList = line.substr(line.find('(') + 1);
    std::istringstream in(sList);
    for (int n = 0; in >> n;) {
      set.insert(n);
      in.ignore(1);
    }
    sets.push_back(set);
  }
  const std::vector<std::string> stackLines = Section(sFile, "PAD_STACKS");
  ASSERT_EQ(stackLines.size(), combos.size());
  const std::regex pair(R"(\((\d+),(\d+)\))");
  int nSplit = 0;
  for (size_t i = 0; i < stackLines.size(); ++i) {
    std::set<int> covered;
    int nPairs = 0;
    const std::string& line = stackLines[i];
    for (auto it = std::sregex_iterator(line.begin() + static_cast<long>(line.find(",(")), line.end(), pair);
         it != std::sregex_iterator(); ++it) {
      EXPECT_EQ((*it)[2], "1");
      for (int n : sets[std::stoi((*it)[1]) - 1]) EXPECT_TRUE(covered.insert(n).second) << line;
      ++nPairs;
    }
    EXPECT_EQ(covered, combos[i]) << line;
    if (nPairs > 1) ++nSplit;
  }
  EXPECT_GT(nSplit, 0);
}

// Apertures as the pad symbols write them: round, square, rectangle, oblong and a turned
// rectangle drawn as a segment turned with it.
TEST(FabSymbolTest, ApertureForms) {
  CQvRef<IDCodeManager> table(GetICreateGraphicObj()->CreateDCodeManager());
  table->AddCircle(800, 10, 0);
  table->AddRect(900, 900, 0.0f, 11, 0);
  table->AddRect(2000, 1000, 0.0f, 12, 0);
  table->AddOblong(1000, 3000, 0.0f, 13, 0);
  table->AddRect(2000, 1000, 30.0f, 14, 0);
  table->AddRect(2000, 1000, 90.0f, 15, 0);
  const struct {
    int nDCode;
    FAB_SYMBOL::KIND nKind;
    LONG w;
    LONG h;
    POINT p1;
    POINT p2;
  } cases[] = {
      {10, FAB_SYMBOL::ROUND, 800, 800, {0, 0}, {0, 0}},
      {11, FAB_SYMBOL::SQUARE, 900, 900, {0, 0}, {0, 0}},
      {12, FAB_SYMBOL::BLOCK, 2000, 1000, {0, 0}, {0, 0}},
      {13, FAB_SYMBOL::TRACK, 1000, 3000, {0, -1000}, {0, 1000}},
      {14, FAB_SYMBOL::TRACK, 2000, 1000, {-433, -250}, {433, 250}},
      {15, FAB_SYMBOL::BLOCK, 1000, 2000, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nDCode);
    const std::optional<FAB_SYMBOL> symbol = CFabWriter::Symbol(table.Get(), c.nDCode);
    ASSERT_TRUE(symbol.has_value());
    EXPECT_EQ(symbol->nKind, c.nKind);
    EXPECT_EQ(symbol->w, c.w);
    EXPECT_EQ(symbol->h, c.h);
    EXPECT_EQ(symbol->p1.x, c.p1.x);
    EXPECT_EQ(symbol->p1.y, c.p1.y);
    EXPECT_EQ(symbol->p2.x, c.p2.x);
    EXPECT_EQ(symbol->p2.y, c.p2.y);
  }
  EXPECT_FALSE(CFabWriter::Symbol(table.Get(), 16).has_value());
}

}  // namespace
