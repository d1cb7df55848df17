// Tests of the scan-edge engine: the value parsers' unit rules and their bad input, links from
// tokens, the nets that qualify, chains of middle components, and damaged net numbers.
#include <decalwork/ScanEdgeEngine.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ScanBoard.h"

using namespace decaltest;

namespace {

struct ParseCase {
  int nKind;
  const char* pszText;
  double fExpected;
};

TEST(ScanEdgeParseTest, UnitsOfEachKind) {
  const ParseCase cases[] = {
      {CScanEdgeEngine::KIND_RESISTANCE, "4.7K", 4700.0},   {CScanEdgeEngine::KIND_RESISTANCE, "2M", 2000000.0},
      {CScanEdgeEngine::KIND_RESISTANCE, "100", 100.0},     {CScanEdgeEngine::KIND_RESISTANCE, "1kO", 1000.0},
      {CScanEdgeEngine::KIND_RESISTANCE, "3MO", 3000000.0}, {CScanEdgeEngine::KIND_RESISTANCE, "47o", 47.0},
      {CScanEdgeEngine::KIND_RESISTANCE, "10R", -1.0},      {CScanEdgeEngine::KIND_RESISTANCE, "4K7", -1.0},
      {CScanEdgeEngine::KIND_RESISTANCE, "10KK", -1.0},     {CScanEdgeEngine::KIND_CAPACITANCE, "100n", 0.1},
      {CScanEdgeEngine::KIND_CAPACITANCE, "100NF", 0.1},    {CScanEdgeEngine::KIND_CAPACITANCE, "22p", 0.000022},
      {CScanEdgeEngine::KIND_CAPACITANCE, "1MF", 1000.0},   {CScanEdgeEngine::KIND_CAPACITANCE, "10", 10.0},
      {CScanEdgeEngine::KIND_CAPACITANCE, "2f", 2000000.0}, {CScanEdgeEngine::KIND_CAPACITANCE, "4.7uf", 4.7},
      {CScanEdgeEngine::KIND_CAPACITANCE, "10x", -1.0},     {CScanEdgeEngine::KIND_CAPACITANCE, "10H", -1.0},
      {CScanEdgeEngine::KIND_INDUCTANCE, "10m", 10000.0},   {CScanEdgeEngine::KIND_INDUCTANCE, "47", 47.0},
      {CScanEdgeEngine::KIND_INDUCTANCE, "100nh", 0.1},     {CScanEdgeEngine::KIND_INDUCTANCE, "1H", 1000000.0},
      {CScanEdgeEngine::KIND_INDUCTANCE, "1p", -1.0},       {CScanEdgeEngine::KIND_INDUCTANCE, "1uF", -1.0},
  };
  for (const ParseCase& c : cases) {
    const double f = CScanEdgeEngine::ParseValue(c.nKind, c.pszText);
    EXPECT_NEAR(f, c.fExpected, std::fabs(c.fExpected) * 1e-12) << c.nKind << " " << c.pszText;
  }
}

// Texts from imported files: nothing but a clean -1.0 for anything that is not one finite number.
TEST(ScanEdgeParseTest, BadTextsGiveMinusOne) {
  const std::string sHuge = "1" + std::string(400, '0');
  const std::string sLong(100000, '9');
  const char* const texts[] = {"",    "K",    ".",   "+",   "-",   "1e400", "1.2.3K",
                               "1..", "%s%n", "+-1", "1 K", "nan", "inf",   sHuge.c_str()};
  for (int nKind = 0; nKind < CScanEdgeEngine::KIND_COUNT; ++nKind) {
    for (const char* psz : texts) EXPECT_EQ(CScanEdgeEngine::ParseValue(nKind, psz), -1.0) << nKind << " " << psz;
    const double fLong = CScanEdgeEngine::ParseValue(nKind, sLong.c_str());
    EXPECT_EQ(fLong, -1.0) << "a 100,000-digit number overflows";
  }
  // A sign in front is a number as any other.
  EXPECT_EQ(CScanEdgeEngine::ParseResistance("-5K"), -5000.0);
  EXPECT_EQ(CScanEdgeEngine::ParseResistance("+.5"), 0.5);
}

class ScanEdgeRunTest : public ::testing::Test {
protected:
  std::vector<int> Run(std::initializer_list<const char*> tokens, double fRes = -1.0, double fCap = -1.0,
                       double fInd = -1.0) {
    CStringArray array;
    for (const char* psz : tokens) array.Add(psz);
    CArray<int, int> nets;
    nets.Add(99);  // the engine appends
    m_engine.Run(m_board.Parts(), array, fRes, fCap, fInd, &nets, m_board.Root()->GetNetCount());
    std::vector<int> out;
    for (INT_PTR i = 1; i < nets.GetSize(); ++i) out.push_back(nets[i]);
    return out;
  }

  CScanBoard m_board;
  CScanEdgeEngine m_engine;
};

using Nets = std::vector<int>;

TEST_F(ScanEdgeRunTest, NetsWithinOneLink) {
  m_board.Wired("U1", {1, 2, 3, 8});
  m_board.Wired("U2", {1, 4, 5});
  m_board.Wired("J1", {2, 6});
  m_board.Wired("J2", {6, 7, 3});
  m_board.Wired("X1", {7, 5});
  m_board.Wired("TP", {8}, kTestPoint);
  m_board.Wired("D1", {4})->SetDeleted(TRUE);
  // Net 1 joins U1 and U2; 6 joins J1 and J2; 2 and 3 cross links; 5 and 7 reach a part outside
  // the links; 4 and 8 touch one live component beside a deleted one and a test point.
  EXPECT_EQ(Run({"U1", "U2", "*", "J1", "J2"}), (Nets{1, 6}));
  // Empty links and unknown names fall away.
  EXPECT_EQ(Run({"*", "U1", "U2", "*", "*", "NOPE", "J1", "J2", "*"}), (Nets{1, 6}));
  // A component in two links keeps the last: U1 now sits with J1, J2.
  EXPECT_EQ(Run({"U1", "U2", "*", "J1", "J2", "U1"}), (Nets{2, 3, 6}));
  EXPECT_EQ(Run({}), Nets{});
  // Without any limit a resistor is a plain component.
  m_board.Wired("R1", {1, 9}, kResistor, "10");
  EXPECT_EQ(Run({"U1", "U2"}), Nets{});
}

TEST_F(ScanEdgeRunTest, ChainsOfMiddleComponents) {
  m_board.Wired("U1", {1, 10});
  m_board.Wired("U2", {2, 20});
  m_board.Wired("R1", {1, 2}, kResistor, "10");
  // Through one 10-ohm resistor: both nets once, under a limit of 47 and not under one of 9.
  EXPECT_EQ(Run({"U1", "U2"}, 47.0), (Nets{1, 2}));
  EXPECT_EQ(Run({"U1", "U2"}, 9.0), Nets{});
  // The kind must be chosen: a capacitance limit leaves resistors out.
  EXPECT_EQ(Run({"U1", "U2"}, -1.0, 100.0), Nets{});
}

TEST_F(ScanEdgeRunTest, SeriesChainStaysWithinTheSum) {
  m_board.Wired("U1", {1});
  m_board.Wired("U2", {3});
  m_board.Wired("R1", {1, 2}, kResistor, "10");
  m_board.Wired("R2", {2, 3}, kResistor, "30");
  EXPECT_EQ(Run({"U1", "U2"}, 47.0), (Nets{1, 2, 3}));
  EXPECT_EQ(Run({"U1", "U2"}, 39.0), Nets{});
  // A capacitor in the series breaks the chain: middles of one kind only.
  CScanBoard& b = m_board;
  b.Parts()->GetPart(b.Parts()->FindPart("R2"))->SetPartClass(kCapacitor);
  EXPECT_EQ(Run({"U1", "U2"}, 47.0, 1e9), Nets{});
}

TEST_F(ScanEdgeRunTest, ValuelessMiddleAddsNothingAndBadValueIsNoMiddle) {
  m_board.Wired("U1", {1});
  m_board.Wired("U2", {3});
  m_board.Wired("L1", {1, 2}, kChoke);
  m_board.Wired("L2", {2, 3}, kChoke, "5u");
  EXPECT_EQ(Run({"U1", "U2"}, -1.0, -1.0, 5.0), (Nets{1, 2, 3}));
  // A blank Value text, as imports leave it, is no value either.
  m_board.Parts()
      ->GetPart(m_board.Parts()->FindPart("L1"))
      ->SetValues(std::array<CString, PART_TEXT_COUNT>{" ", "", "", "", ""}.data(), -1);
  EXPECT_EQ(Run({"U1", "U2"}, -1.0, -1.0, 5.0), (Nets{1, 2, 3}));
  m_board.Parts()
      ->GetPart(m_board.Parts()->FindPart("L2"))
      ->SetValues(std::array<CString, PART_TEXT_COUNT>{"5uX", "", "", "", ""}.data(), -1);
  EXPECT_EQ(Run({"U1", "U2"}, -1.0, -1.0, 5.0), Nets{});
}

TEST_F(ScanEdgeRunTest, NoChainFromANetWithTwoMiddles) {
  m_board.Wired("U1", {1});
  m_board.Wired("U2", {2});
  m_board.Wired("R1", {1, 2}, kResistor, "10");
  m_board.Wired("R2", {1, 2}, kResistor, "10");
  EXPECT_EQ(Run({"U1", "U2"}, 100.0), Nets{});
}

TEST_F(ScanEdgeRunTest, ChainEndsMustShareTheLinkAndNoPlainPart) {
  // U1 lies on both ends of its own resistor: no edge between two components.
  m_board.Wired("U1", {1, 2});
  m_board.Wired("U2", {1});
  m_board.Wired("R1", {1, 2}, kResistor, "10");
  EXPECT_EQ(Run({"U1", "U2"}, 100.0), Nets{});
  // Ends in different links.
  CScanBoard other;
  other.Wired("U1", {1});
  other.Wired("J1", {2});
  other.Wired("R1", {1, 2}, kResistor, "10");
  CStringArray tokens;
  for (const char* psz : {"U1", "*", "J1"}) tokens.Add(psz);
  CArray<int, int> nets;
  m_engine.Run(other.Parts(), tokens, 100.0, -1.0, -1.0, &nets, 40);
  EXPECT_EQ(nets.GetSize(), 0);
}

// A damaged job: pins on nets beyond the net count, or below -1, are no nets.
TEST_F(ScanEdgeRunTest, NetsOutsideTheCountAreLeftOut) {
  CScanBoard small(3);
  small.Wired("U1", {1, 7, -5, 2});
  small.Wired("U2", {1, 7, 2000000000});
  small.Wired("R1", {2, 1000}, kResistor, "1");
  CStringArray tokens;
  tokens.Add("U1");
  tokens.Add("U2");
  CArray<int, int> nets;
  m_engine.Run(small.Parts(), tokens, 10.0, -1.0, -1.0, &nets, small.Root()->GetNetCount());
  ASSERT_EQ(nets.GetSize(), 1);
  EXPECT_EQ(nets[0], 1);
  // A net count of zero or below scans nothing.
  nets.RemoveAll();
  m_engine.Run(small.Parts(), tokens, 10.0, -1.0, -1.0, &nets, -4);
  EXPECT_EQ(nets.GetSize(), 0);
}

}  // namespace
