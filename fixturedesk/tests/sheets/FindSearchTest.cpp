// The find command's searches on a small board: the output-pane lines, what each line points at,
// and the summary.
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "FindBoard.h"
#include "find/FindSearch.h"

namespace {

using Lines = std::vector<std::string>;

// A comma followed by a blank separates once, while two commas enclose an empty token. A trailing
// comma adds none, and an empty text gives an empty list. Wildcards and dots pass through
// untouched.
TEST(FindListTest, TokensSplitAtBlanksAndCommas) {
  const struct {
    const char* pszText;
    std::vector<std::string> tokens;
  } cases[] = {
      {"U1, U2.3 R*", {"U1", "U2.3", "R*"}},
      {"A,,B", {"A", "", "B"}},
      {"  X ", {"X"}},
      {"", {}},
      {"A,", {"A"}},
      {"**", {"**"}},
      {".", {"."}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> tokens;
    for (const CString& s : SplitFindList(c.pszText)) tokens.push_back(s.GetString());
    EXPECT_EQ(tokens, c.tokens) << c.pszText;
  }
}

// A number typed into a find field is read whole: one that is no number finds nothing (-1).
TEST(FindListTest, NumbersAreReadWhole) {
  EXPECT_EQ(FindTextToInt("12"), 12);
  EXPECT_EQ(FindTextToInt(" 12 "), 12);
  EXPECT_EQ(FindTextToInt("-7"), -7);
  // The two long numbers do not fit an int and count as no number, the same as trailing letters or
  // a fraction.
  for (const char* pszBad : {"12abc", "12 pins", "abc", "", "1.5", "99999999999999999999999", "-99999999999"})
    EXPECT_EQ(FindTextToInt(pszBad), -1) << pszBad;
}

// Each helper runs a fresh search object on the same board and returns the texts. The pane itself
// stays filled, so a test can go on to check the layer, feature or net behind a line.
class FindSearchTest : public ::testing::Test {
protected:
  Lines Parts(const FIND_PART_CRITERIA& c) {
    // COutputLines appends, so clearing it keeps the lines of an earlier search out of the result.
    m_output.ResetContent();
    CFindSearch(m_board.Root(), &m_output, nullptr).FindParts(c);
    return m_output.Texts();
  }
  // The method is left at its default, which is the search by name.
  Lines ByName(const char* pszName, int nMount = FIND_PART_CRITERIA::MOUNT_ALL) {
    FIND_PART_CRITERIA c;
    c.sName = pszName;
    c.nMount = nMount;
    return Parts(c);
  }
  Lines Nets(const FIND_NET_CRITERIA& c) {
    m_output.ResetContent();
    CFindSearch(m_board.Root(), &m_output, nullptr).FindNets(c);
    return m_output.Texts();
  }
  Lines Probes(const FIND_PROBE_CRITERIA& c) {
    m_output.ResetContent();
    CFindSearch(m_board.Root(), &m_output, nullptr).FindProbes(c);
    return m_output.Texts();
  }

  CFindBoard m_board;
  COutputLines m_output;
};

// A plain name without a match gets a "Can't found" line, but a wildcard such as "Q*" stays
// silent. When the wildcard is in the part name and the pin is fixed, each matching part reports:
// "U?.9" names U1.9 and U2.9. The text is shown in capitals, so "U2.x" comes back as U2.X.
TEST_F(FindSearchTest, ComponentsAndPinsByName) {
  const struct {
    const char* pszName;
    int nMount;
    Lines lines;
  } cases[] = {
      {"U1, U2.3 R*", 0, {"U1", "U2.3", "R1", "R2", "", "Found: 4"}},
      {"u1", 0, {"U1", "", "Found: 1"}},
      {"U9", 0, {"Can't found U9", "", "Found: 0"}},
      {"Q*", 0, {"", "Found: 0"}},
      {"U2.*", 0, {"U2.IN", "U2.2", "U2.3", "", "Found: 3"}},
      {"U2.in U2.7 U2.x", 0, {"U2.IN", "Can't found U2.7", "Can't found U2.X", "", "Found: 1"}},
      {"U1,,U2", 0, {"U1", "Can't found ", "U2", "", "Found: 2"}},
      {". U?.9", 0, {"Can't found ", "Can't found U1.9", "Can't found U2.9", "", "Found: 0"}},
      {"**", FIND_PART_CRITERIA::MOUNT_DIP, {"R1", "", "Found: 1"}},
      {"*", FIND_PART_CRITERIA::MOUNT_SMD, {"U1", "U2", "R2", "C1", "", "Found: 4"}},
      {"R1", FIND_PART_CRITERIA::MOUNT_SMD, {"Can't found R1", "", "Found: 0"}},
      {"R9", 0, {"Can't found R9", "", "Found: 0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ByName(c.pszName, c.nMount), c.lines) << c.pszName;
}

TEST_F(FindSearchTest, LinesPointAtComponentsAndPinsWithTheirLayers) {
  ByName("R2.2 U1");
  // Two hits, the blank line and the count make four. The test stops here if they differ, because
  // the lines below are read by index.
  ASSERT_EQ(m_output.m_lines.size(), 4u);
  EXPECT_EQ(m_output.m_lines[0].pFeature, static_cast<IFeature*>(m_board.m_pR2Pin2));
  // A pin's line carries the side its own pad is on, here Bottom, even though R2's first pin is on
  // Top.
  EXPECT_EQ(m_output.m_lines[0].pLayer, static_cast<ILayer*>(m_board.m_pBottom));
  EXPECT_EQ(m_output.m_lines[1].pFeature, static_cast<IFeature*>(m_board.m_pU1));
  EXPECT_EQ(m_output.m_lines[1].pLayer, static_cast<ILayer*>(m_board.m_pTop));
  EXPECT_EQ(m_output.m_lines[2].pFeature, nullptr) << "the summary points at nothing";
  EXPECT_EQ(m_output.m_nNextSel, 0);
}

TEST_F(FindSearchTest, ComponentsByTheOtherMethods) {
  // Builds criteria with one method and lets the given lambda fill in only the fields that method
  // needs; the rest keep their defaults.
  auto with = [](int nMethod, auto set) {
    FIND_PART_CRITERIA c;
    c.nMethod = nMethod;
    set(c);
    return c;
  };
  using C = FIND_PART_CRITERIA;
  // A net can be given by number, valid from 0 to 5, so 6 finds nothing. A nail leads to its net:
  // the nail 40 on R1.1 is on net 0, and both pins of that net are listed. R2.2, under the other
  // nail 40, is on net 3 and does not appear.
  const struct {
    const char* pszWhat;
    FIND_PART_CRITERIA c;
    Lines lines;
  } cases[] = {
      {"class 3", with(C::BY_CLASS, [](C& c) { c.nClass = 3; }), {"R1", "R2", "", "Found: 2"}},
      {"class Other", with(C::BY_CLASS, [](C& c) { c.nClass = C::CLASS_OTHER; }), {"C1", "", "Found: 1"}},
      {"pins 2-2", with(C::BY_PIN_COUNT, [](C& c) { c.nPinFrom = c.nPinTo = 2; }), {"U1", "R1", "R2", "", "Found: 3"}},
      {"net SIG", with(C::BY_NET, [](C& c) { c.sNet = "SIG"; }), {"U1.1", "U2.IN", "R2.2", "", "Found: 3"}},
      {"net number 5", with(C::BY_NET, [](C& c) { c.sNet = "5"; }), {"U2.3", "", "Found: 1"}},
      {"net count", with(C::BY_NET, [](C& c) { c.sNet = "6"; }), {"", "Found: 0"}},
      {"net huge", with(C::BY_NET, [](C& c) { c.sNet = "99999999999999"; }), {"", "Found: 0"}},
      {"nail 40", with(C::BY_NAIL, [](C& c) { c.nNail = 40; }), {"U1.2", "R1.1", "", "Found: 2"}},
      {"nail 7", with(C::BY_NAIL, [](C& c) { c.nNail = 7; }), {"", "Found: 0"}},
      {"no current layer", with(C::BY_DCODE, [](C& c) { c.nDCode = 11; }), {"", "Found: 0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parts(c.c), c.lines) << c.pszWhat;
  m_board.SetCurrent(m_board.m_pTop);
  // U1 has two pads with D-code 11 but is listed once, as the result is components and not pins.
  // On Bottom only R2 remains, through its second pin.
  EXPECT_EQ(Parts(with(C::BY_DCODE, [](C& c) { c.nDCode = 11; })), (Lines{"U1", "R2", "", "Found: 2"}));
  m_board.SetCurrent(m_board.m_pBottom);
  EXPECT_EQ(Parts(with(C::BY_DCODE, [](C& c) { c.nDCode = 11; })), (Lines{"R2", "", "Found: 1"}));
}

TEST_F(FindSearchTest, ComponentsByBomValueNeedTheSameNumberAndUnit) {
  FIND_PART_CRITERIA c;
  c.nMethod = FIND_PART_CRITERIA::BY_BOM;
  // These parts are in class 1 while R1 and R2 are in class 3, so the results show that the value
  // alone decides.
  m_board.AddPart("U7", 1, "10K");
  m_board.AddPart("U8", 1, "10000");
  m_board.AddPart("U9", 1, "4.7K");
  m_board.AddPart("U6", 1, "10V");
  c.sBom = "10k";
  // 10k is read as 10 x 1000 and equals the plain 10000. The deleted R9 has the value 10K too and
  // must not appear.
  EXPECT_EQ(Parts(c), (Lines{"R1", "U7", "U8", "", "Found: 3"})) << "10K and 10000 are one value, 10V is not";
  c.sBom = "4.7K, 10V,, x";
  // Hits follow the order of the typed list, so U6 with 10V comes after both 4.7K parts. The empty
  // entry and "x" add no line.
  EXPECT_EQ(Parts(c), (Lines{"R2", "U9", "U6", "", "Found: 3"}));
}

TEST_F(FindSearchTest, NetsByEachMethod) {
  auto with = [](int nMethod, auto set) {
    FIND_NET_CRITERIA c;
    c.nMethod = nMethod;
    set(c);
    return c;
  };
  using C = FIND_NET_CRITERIA;
  // Live parts per net explain the ranges: GND has U1 and R1, VCC has U2, R1 and R2, SIG has U1,
  // U2 and R2. Net 4 has none, because R9 is deleted. SIG has two test points, U1.1 and R2.2,
  // while the backup point on R1.1 leaves GND at zero.
  const struct {
    const char* pszWhat;
    FIND_NET_CRITERIA c;
    Lines lines;
  } cases[] = {
      {"name", with(C::BY_NAME, [](C& c) { c.sNet = "VCC"; }), {"VCC (1)", "", "Found: 1"}},
      {"unnamed number", with(C::BY_NAME, [](C& c) { c.sNet = "2"; }), {"Net2", "", "Found: 1"}},
      {"number = count", with(C::BY_NAME, [](C& c) { c.sNet = "6"; }), {"", "Found: 0"}},
      {"nail 12", with(C::BY_NAIL, [](C& c) { c.nNail = 12; }), {"SIG (3)", "", "Found: 1"}},
      {"parts 2-9",
       with(C::BY_PART_COUNT, [](C& c) { c.nPartFrom = 2, c.nPartTo = 9; }),
       {"GND (0)", "VCC (1)", "SIG (3)", "", "Found: 3"}},
      {"parts 0-0", with(C::BY_PART_COUNT, [](C& c) { c.nPartFrom = c.nPartTo = 0; }), {"Net4", "", "Found: 1"}},
      {"tps 0-0",
       with(C::BY_TP_COUNT, [](C& c) { c.nTpFrom = c.nTpTo = 0; }),
       {"GND (0)", "VCC (1)", "Net2", "Net4", "Net5", "", "Found: 5"}},
      {"tps 2-2", with(C::BY_TP_COUNT, [](C& c) { c.nTpFrom = c.nTpTo = 2; }), {"SIG (3)", "", "Found: 1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Nets(c.c), c.lines) << c.pszWhat;
  Nets(with(C::BY_NAME, [](C& c) { c.sNet = "SIG"; }));
  EXPECT_EQ(m_output.m_lines[0].nNet, 3);
}

// Nail 40 exists on both sides, so the list "12, 40" gives three pads. The one on R1.1 has no
// probe, which leaves two probes. Hits are numbered from 1 in each search.
TEST_F(FindSearchTest, PadsProbesAndNailsByNailList) {
  FIND_PROBE_CRITERIA c;
  c.sNails = "12, 40";
  c.nObject = FIND_PROBE_CRITERIA::OBJECT_PAD;
  EXPECT_EQ(Probes(c), (Lines{"Pad1 Nail12 [X100000 Y100000]", "Pad2 Nail40 [X300000 Y100000]",
                              "Pad3 Nail40 [X420000 Y100000]", "", "Found: 3"}));
  EXPECT_EQ(m_output.m_lines[2].pLayer, static_cast<ILayer*>(m_board.m_pBottom));
  c.nObject = FIND_PROBE_CRITERIA::OBJECT_PROBE;
  EXPECT_EQ(Probes(c),
            (Lines{"Probe1 Nail12 SMD75 [X100000 Y100000]", "Probe2 Nail40 DIP100 [X420000 Y100000]", "", "Found: 2"}));
  c.nObject = FIND_PROBE_CRITERIA::OBJECT_NAIL;
  // The entry that is no number, the empty one and the one too large for an int are passed over
  // without a message.
  c.sNails = "40,x,,99999999999";
  EXPECT_EQ(Probes(c), (Lines{"Nail40 [X300000 Y100000]", "Nail40 [X420000 Y100000]", "", "Found: 2"}));
}

// One criteria object is reused, so each flag is turned off before the next is tried; a flag left
// on would take part in the later searches.
TEST_F(FindSearchTest, PadsProbesAndNailsByCriteria) {
  FIND_PROBE_CRITERIA c;
  c.nMode = FIND_PROBE_CRITERIA::BY_BELOW;
  c.nObject = FIND_PROBE_CRITERIA::OBJECT_PAD;
  c.bKind = TRUE;
  // Kind 3 is the value the board stored on R1.1, its backup test point.
  c.nKind = 3;
  EXPECT_EQ(Probes(c), (Lines{"Pad1 [X300000 Y100000]", "", "Found: 1"}));
  c.bKind = FALSE;
  c.bProbe = TRUE;
  c.nProbeBy = FIND_PROBE_CRITERIA::PROBE_BY_SIZE;
  // The index starts at 0, so 1 means size class 2, which the board gave to SMD75, the probe on
  // U1.1.
  c.nSizeIndex = 1;
  EXPECT_EQ(Probes(c), (Lines{"Pad1 [X100000 Y100000]", "", "Found: 1"})) << "the pad of the size-2 probe";
  c.nProbeBy = FIND_PROBE_CRITERIA::PROBE_BY_NAME;
  c.nProbeType = 1;
  c.nProbeNumber = 0;
  c.nObject = FIND_PROBE_CRITERIA::OBJECT_NAIL;
  EXPECT_EQ(Probes(c), (Lines{"Nail40 [X420000 Y100000]", "", "Found: 1"}));
  c.bProbe = FALSE;
  c.bNet = TRUE;
  c.sNet = "SIG";
  c.nObject = FIND_PROBE_CRITERIA::OBJECT_PROBE;
  // U2's pin 1 is on SIG as well, but it has no probe and so adds no line.
  EXPECT_EQ(Probes(c), (Lines{"Probe1 SMD75 [X100000 Y100000]", "Probe2 DIP100 [X420000 Y100000]", "", "Found: 2"}));
  c.bNet = FALSE;
  c.bSize = TRUE;
  c.nMinSize = 4000;
  c.nMaxSize = 4000;
  c.nObject = FIND_PROBE_CRITERIA::OBJECT_PAD;
  // The 6000 x 4000 rectangles count by their smaller side, and the round 6000 pads fall outside.
  // Four pads plus the blank line and the count make six lines.
  EXPECT_EQ(Probes(c).size(), 2u + 4u) << "the four pads of D-code 11 (smaller size 4000)";
}

TEST_F(FindSearchTest, DCodeCriterionKeepsToTheCurrentSide) {
  FIND_PROBE_CRITERIA c;
  c.nMode = FIND_PROBE_CRITERIA::BY_BELOW;
  c.nObject = FIND_PROBE_CRITERIA::OBJECT_PAD;
  c.bDCode = TRUE;
  c.nDCode = 11;
  m_board.SetCurrent(m_board.m_pBottom);
  EXPECT_EQ(Probes(c), (Lines{"Pad1 [X420000 Y100000]", "", "Found: 1"}));
  m_board.SetCurrent(m_board.m_pTop);
  EXPECT_EQ(Probes(c),
            (Lines{"Pad1 [X100000 Y100000]", "Pad2 [X110000 Y100000]", "Pad3 [X400000 Y100000]", "", "Found: 3"}));
}

// The find calls return the number of hits, which is checked here directly instead of through the
// pane.
TEST(FindSearchBareBoardTest, BoardsWithoutSidesFindNothing) {
  CFindBoard full;
  IIctGraphicData* pRoot = full.Root();
  COutputLines output;
  FIND_PROBE_CRITERIA c;
  c.sNails = "1";
  // A second search object on a board whose sides are gone.
  while (pRoot->GetLayerList()->GetLayerCount() > 0) pRoot->RemoveLayer(0);
  CFindSearch search(pRoot, &output, nullptr);
  EXPECT_EQ(search.FindProbes(c), 0);
  FIND_NET_CRITERIA n;
  n.nMethod = FIND_NET_CRITERIA::BY_TP_COUNT;
  n.nTpTo = 100;
  // Nets belong to the board and not to its sides, so all six remain. Each now has 0 test points,
  // which lies within the range up to 100.
  EXPECT_EQ(search.FindNets(n), 6);
  FIND_PART_CRITERIA p;
  p.nMethod = FIND_PART_CRITERIA::BY_NAIL;
  EXPECT_EQ(search.FindParts(p), 0);
}

}  // namespace
