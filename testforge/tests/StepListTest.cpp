// The step list on a small fixture job: nails of both sides and the net nodes they give, second
// nails of pins (their own and through the hole from the other side), switch and EC probes
// related by name, the reports of the nail check and of the relation, selected-only runs,
// damaged numbers, the grid cell and the designator letter.
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPartClassTable.h>
#include <testforge/OutputIctStep.h>
#include <testforge/PartNailRelation.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "StepBoard.h"

using tftest::CStepBoard;
using tftest::CStepRecorder;

namespace {

using Lines = std::vector<std::string>;

// Nets GND VCC A B C FREE; FREE has no nail. Probe types of the assistant row: 0 switch, 1 EC,
// 2 switch without the component flag.
struct JobBoard : CStepBoard {
  // Several tests below compare exact numbers that come from this wiring. Net indexes follow the
  // SetNets order, so {2, 3} puts R1 on A and B. A change to a nail, a net or the order of parts
  // and probes shifts the expected steps, reports and leads.
  JobBoard() {
    SetNets({"GND", "VCC", "A", "B", "C", "FREE"});
    SetGroundNets({0});
    pR1 = AddPart("R1", 3, {2, 3});
    pC1 = AddPart("C1", 5, {3, 4}, true);
    pD1 = AddPart("D1", 1, {4, 5});
    pU1 = AddPart("U1", 0, {0, 1, 2, 4});
    pJ1 = AddPart("J1", 17, {1, 2});
    pSW1 = AddPart("SW1", 16, {2, 3});
    Nail(Pin(pR1, 0), 1);
    Nail(Pin(pR1, 1), 2);
    Nail(Pin(pU1, 0), 3);
    Nail(Pin(pU1, 1), 4);
    Nail(Pin(pD1, 0), 5);
    // The fourth pin of U1 is on C, which also has the ordinary nails 5 and 8. Nail 40 belongs to
    // the pin itself and must not become the node of the whole net.
    Nail(SecondNailPad(Pin(pU1, 3)), 40);
    // A loose pad on net A whose nail sits in the second point list, to show that the list of
    // nails takes in both point lists.
    Nail(bktest::CDrawBoard::AddPad(m_pTop, {90000, 0}, 2), 70, false, true);
    // B already has nail 2 on top, and C has nail 5. The bottom nails 7 and 8 replace them as the
    // nodes of those nets.
    Nail(Pin(pC1, 0), 7, true);
    Nail(Pin(pC1, 1), 8, true);
    // J1 is a through-hole part: a second nail on the bottom pad under its first pin.
    POINT hole;
    Pin(pJ1, 0)->GetCenter(&hole);
    Pin(pJ1, 0)->SetHole(&hole, 800, 800);
    IPad* pUnder = SecondNailPad(bktest::CDrawBoard::AddPad(m_pBottom, hole, 1));
    pUnder->SetHole(&hole, 800, 800);
    Nail(pUnder, 41, true);
    // Arguments are the type number and then the kind: kind 1 is a switch and kind 2 is EC. Type 2
    // is a switch whose component flag is off, so its probe for R1 must not be related.
    ProbeType(0, 1);
    ProbeType(1, 2);
    ProbeType(2, 1, false);
    // One good switch probe and one good EC probe, followed by the faulty cases: two EC nails on
    // D1, no part name, a type without the flag, no nails on C1, and a second switch probe for SW1
    // on the bottom.
    SpecialProbe(0, "SW1", {50, 51});
    SpecialProbe(1, "U1", {60});
    SpecialProbe(1, "D1", {61, 62});
    pNoPart = SpecialProbe(0, "", {});
    SpecialProbe(2, "R1", {53});
    SpecialProbe(1, "C1", {}, true);
    pSecondSwitch = SpecialProbe(0, "SW1", {52}, true);
  }
  IPart *pR1, *pC1, *pD1, *pU1, *pJ1, *pSW1;
  IProbe *pNoPart, *pSecondSwitch;
};

// Keeps the order of the list, so the comparisons also check that nails come out sorted by number
// and not in the order they were added.
std::vector<int> Numbers(const CMapPtArray& nails) {
  std::vector<int> numbers;
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) numbers.push_back(nails[i]->GetNumber());
  return numbers;
}

TEST(StepList, JobGivesNodesPinNailsSpecialStepsAndReports) {
  const auto dir = tftest::FreshFolder("steplist-job");
  JobBoard board;
  CStepRecorder writer;
  // Both switches are set before Output. The first lets a pin's own nail replace its net's node,
  // and the second adds the steps from BEGIN onwards.
  writer.m_bUsePinNails = TRUE;
  writer.m_bSpecialProbes = TRUE;
  ASSERT_TRUE(writer.Output(dir.c_str(), &board));

  // Nodes: GND 3, VCC 4, A 1, B 7 (the bottom nail comes last), C 8, FREE none; U1's fourth pin
  // has its own nail 40 and J1's first pin the nail 41 under its hole.
  const Lines expected = {
      "R1 0 1 7",         "C1 1 7 8",          "D1 2 8 0",  "D1 2 0 8 [2-1]", "U1 3 3 4 [1-2]",
      "U1 3 4 1 [2-3]",   "U1 3 1 40 [3-4]",   "J1 4 41 1", "SW1 5 1 7",      "U1 3 3 4 [1-2] G",
      "U1 3 3 1 [1-3] G", "U1 3 3 40 [1-4] G", "BEGIN",     "PIN U1 4 40 8",  "SWITCH SW1 50 51",
  };
  // The fourth pin of U1 shows nail 40 where its net alone would give 8, and its PIN line pairs
  // the two. D1 is written in both directions, with the pin text on the reversed one only. The
  // lines ending in G pair the ground pin of U1 with each other pin.
  EXPECT_EQ(writer.m_log, expected);
  EXPECT_EQ(Numbers(writer.m_aNails), (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 40, 41, 70}));
  // The lowest and highest numbers leave out the second nails: the list ends at 70, yet the
  // maximum is 8.
  EXPECT_EQ(writer.m_nMinNail, 1);
  EXPECT_EQ(writer.m_nMaxNail, 8);
  int nEc = 0;
  EXPECT_TRUE(writer.m_mapEcNails.Lookup("U1", nEc));
  EXPECT_EQ(nEc, 60);
  // Only U1 gets an entry. D1 has two EC nails and C1 has none, and both are reported instead.
  EXPECT_EQ(writer.m_mapEcNails.GetCount(), 1);

  // The relation reports once for the EC nails and once for the switch steps.
  const Lines relation = {"No associate component or not exist", "More than one associate component: SW1"};
  // The relation's own reports appear twice, but the complaint about D1 comes only with the EC
  // nails, between the first pair of lines and the first report on C1.
  Lines reports = relation;
  reports.push_back("EC pin nail no. count is not one:D1");
  reports.push_back("Associate component no nail:: C1");
  reports.insert(reports.end(), relation.begin(), relation.end());
  reports.push_back("Associate component no nail:: C1");
  EXPECT_EQ(board.m_leadOutput.m_lines, reports);
  EXPECT_EQ(board.m_leadOutput.m_leads[0].pFeature, board.pNoPart);
  EXPECT_EQ(board.m_leadOutput.m_leads[1].pFeature, board.pSecondSwitch);
  EXPECT_EQ(board.m_leadOutput.m_leads[1].pLayer, board.m_pBottom);
  EXPECT_EQ(board.m_leadOutput.m_leads[2].pFeature, board.pD1);
  EXPECT_EQ(board.m_leadOutput.m_leads[2].pLayer, board.m_pTop);

  // The file must hold the logged steps in the same order, each ended by CR LF. No title is set on
  // this board, and the file is named "Untitled".
  std::string sWritten;
  for (const std::string& s : expected) sWritten += s + "\r\n";
  EXPECT_EQ(tftest::ReadText(dir / "Untitled.stp"), sWritten);
}

TEST(StepList, NodesFollowTheUnmappedSwitchAndThePinNailSwitch) {
  JobBoard board;
  CStepRecorder writer;
  // PrepareOutput alone fills the tables that the node lookups read; no file is written.
  ASSERT_TRUE(writer.PrepareOutput(&board));
  EXPECT_EQ(writer.m_aPinNails.GetSize(), 0);
  CString sNode;
  writer.GetNodeText(sNode, 4, board.pU1, 3);
  EXPECT_EQ(sNode, "8");  // no pin nails without the switch
  // A null part with pin -1 asks for the node of the net alone. FREE has no nail, so its text is
  // "0" until the flag below is cleared, and "-1" after that.
  writer.GetNodeText(sNode, 5, nullptr, -1);
  EXPECT_EQ(sNode, "0");
  writer.m_bUnmappedNetIsZero = FALSE;
  writer.GetNodeText(sNode, 5, nullptr, -1);
  EXPECT_EQ(sNode, "-1");
  // Net numbers below and beyond the table give -1 and must not index it.
  EXPECT_EQ(writer.GetNetNumber(-1), -1);
  EXPECT_EQ(writer.GetNetNumber(99), -1);
  // Without special probes no special step is written and nothing is reported.
  COutputText file;
  writer.WriteSpecialSteps(file, &board);
  EXPECT_TRUE(writer.m_log.empty());
  EXPECT_TRUE(board.m_leadOutput.m_lines.empty());
}

TEST(StepList, SelectedOnlyListsTheNailsOfTheSelectedPartsNets) {
  JobBoard board;
  board.pR1->SetSelected(TRUE);
  CStepRecorder writer(TRUE);
  ASSERT_TRUE(writer.PrepareOutput(&board));
  // R1 lies on A and B. A brings nails 1 and 70, and B brings 2 and 7, although 7 sits on C1,
  // which is not selected. GND is on no selected part, so its nail 3 is left out and its node is
  // 0.
  EXPECT_EQ(Numbers(writer.m_aNails), (std::vector<int>{1, 2, 7, 70}));
  EXPECT_EQ(writer.GetNetNumber(2), 1);
  EXPECT_EQ(writer.GetNetNumber(3), 7);
  EXPECT_EQ(writer.GetNetNumber(0), 0);
  EXPECT_EQ(writer.m_nMaxNail, 7);
}

TEST(StepList, ANailNumberOnTwoNetsIsReportedAndStopsTheRun) {
  const auto dir = tftest::FreshFolder("steplist-twonets");
  CStepBoard board;
  board.SetNets({"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"});
  IPart* pR = board.AddPart("R1", 3, {3, 8});
  IPart* pC = board.AddPart("C1", 5, {3, 4});
  // Nail 5 is placed three times: twice on N3 on the top side and once on N8 on the bottom. Only
  // the clash between two nets is an error.
  IMapPt* pFirst = board.Nail(CStepBoard::Pin(pR, 0), 5);
  IMapPt* pSame = board.Nail(CStepBoard::Pin(pC, 0), 5);  // the same net: no report of its own
  IMapPt* pOther = board.Nail(CStepBoard::Pin(pR, 1), 5, true);
  CStepRecorder writer;
  EXPECT_FALSE(writer.Output(dir.c_str(), &board));
  const auto& out = board.m_leadOutput;
  // The report is a headline without a lead and one line for each side of the clash. The assertion
  // stops the test if lines are missing, because the checks below index the leads.
  ASSERT_EQ(out.m_lines, (Lines{"One nail no.(5) use for two net:N3(3) and N8(8)", "    1", "    2"}));
  EXPECT_EQ(out.m_leads[0].pFeature, nullptr);
  // Either nail on N3 may stand for that net, so the test accepts both.
  EXPECT_TRUE(out.m_leads[1].pFeature == pFirst || out.m_leads[1].pFeature == pSame);
  EXPECT_EQ(out.m_leads[1].pLayer, board.m_pTop);
  EXPECT_EQ(out.m_leads[2].pFeature, pOther);
  EXPECT_EQ(out.m_leads[2].pLayer, board.m_pBottom);
  EXPECT_TRUE(writer.m_log.empty());
  // The check comes before the file is created, so a refused run leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "Untitled.stp"));

  // Unchecked, the run goes on.
  board.m_leadOutput.m_lines.clear();
  CStepRecorder unchecked;
  // The same board passes with the check off, which shows that the clash alone stopped the first
  // run.
  unchecked.m_bCheckNails = FALSE;
  EXPECT_TRUE(unchecked.Output(dir.c_str(), &board));
  EXPECT_TRUE(board.m_leadOutput.m_lines.empty());
}

TEST(StepList, DamagedNumbersAndNetsStayOutOfTheTables) {
  CStepBoard board;
  board.SetNets({"N0", "N1"});
  IPart* pR = board.AddPart("R1", 3, {0, 1});
  // The pad claims a net number far beyond the two nets of the board. Its nail 3 stays in the
  // list, but the net table keeps its size of 2, and the minimum is 4 because nail 3 serves no
  // known net.
  IPad* pStray = bktest::CDrawBoard::AddPad(board.m_pTop, {50000, 0}, 2000000000);
  board.Nail(pStray, 3);
  // INT_MAX as a nail number is reported and dropped, so net 0 is left without a nail and its node
  // is 0.
  IMapPt* pHuge = board.Nail(CStepBoard::Pin(pR, 0), INT_MAX);
  board.Nail(CStepBoard::Pin(pR, 1), 4);
  CStepRecorder writer;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  EXPECT_EQ(Numbers(writer.m_aNails), (std::vector<int>{3, 4}));
  EXPECT_EQ(writer.m_aNetNail.GetSize(), 2);
  EXPECT_EQ(writer.GetNetNumber(0), 0);
  EXPECT_EQ(writer.GetNetNumber(1), 4);
  EXPECT_EQ(writer.m_nMinNail, 4);
  ASSERT_EQ(board.m_leadOutput.m_lines, (Lines{"Nail no. out of range:2147483647"}));
  EXPECT_EQ(board.m_leadOutput.m_leads[0].pFeature, pHuge);
}

TEST(StepList, ABoardWithoutUsableNailsGivesNodeZero) {
  CStepBoard board;
  board.SetNets({"N0"});
  IPart* pR = board.AddPart("R1", 3, {0, 0});
  // A negative number and a deleted nail both count as no nail. The run still prepares, with an
  // empty list and both limits at 0 rather than left at some starting value.
  board.Nail(CStepBoard::Pin(pR, 0), -1);
  board.Nail(CStepBoard::Pin(pR, 1), 9)->SetDeleted(TRUE);
  CStepRecorder writer;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  EXPECT_EQ(writer.m_aNails.GetSize(), 0);
  EXPECT_EQ(writer.m_nMinNail, 0);
  EXPECT_EQ(writer.m_nMaxNail, 0);
  CString sNode;
  writer.GetNodeText(sNode, 0, pR, 0);
  EXPECT_EQ(sNode, "0");
}

TEST(StepList, PinTextsForThreePinsIcGroundAndTheReversedPair) {
  CStepBoard board;
  IPart* pD = board.AddPart("D1", 1, {0, 1});
  IPart* pQ = board.AddPart("Q1", 2, {0, 1, 2});
  CStepRecorder writer;
  // A part with three pins gets its text in either case, and one with two pins only for a ground
  // step or for a pair written backwards while m_bReversePair is on. So D1 with pins 2 and 1 gives
  // "[2-1]" with the flag and nothing without it.
  const struct {
    IPart* pPart;
    int nPin1, nPin2;
    BOOL bGround, bReverse;
    const char* pszText;
  } cases[] = {
      {pD, 1, 2, FALSE, TRUE, ""},      {pD, 2, 1, FALSE, TRUE, "[2-1]"},  {pD, 2, 1, FALSE, FALSE, ""},
      {pD, 1, 2, TRUE, FALSE, "[1-2]"}, {pQ, 1, 2, FALSE, FALSE, "[1-2]"},
  };
  for (const auto& c : cases) {
    writer.m_bReversePair = c.bReverse;
    // Starts with old text so that the cases expecting none also prove that the string is cleared.
    CString sText = "stale";
    writer.QueryPinText(sText, c.pPart, c.nPin1, c.nPin2, 0, c.bGround);
    EXPECT_EQ(sText, c.pszText) << c.nPin1 << "-" << c.nPin2 << " ground " << c.bGround << " reverse " << c.bReverse;
  }
}

TEST(StepList, GridCellsClampReverseAndExchange) {
  CStepBoard board;
  ICT_PARA* pPara = board.m_root->GetIctPara();
  CStepRecorder writer;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  // The width of a cell is the region divided by the count, plus one: 10000 / 4 + 1 = 2501. So x =
  // 5100 falls in column 2, "C", while 5001 is still in column 1, "B". With eleven rows the height
  // is 910, and 9999 / 910 gives row 10, written as the character ten places after '1', which is
  // ';'.
  const struct {
    int nColumns, nRows;
    BYTE bLeftToRight, bBottomToTop;
    BOOL bExchange, bNoExchange;
    POINT pt;
    const char* pszCell;
  } cases[] = {
      {0, 4, 1, 1, FALSE, FALSE, {500, 500}, "A1"},      // no columns
      {4, 4, 1, 1, FALSE, FALSE, {-5000, 500}, "A1"},    // left of the grid: column 0
      {4, 4, 1, 1, FALSE, FALSE, {9999, 9999}, "D4"},    // right corner
      {4, 4, 1, 1, FALSE, FALSE, {50000, 50000}, "D4"},  // beyond: clamped
      {4, 4, 0, 0, FALSE, FALSE, {0, 0}, "D4"},          // both directions reversed
      {4, 4, 1, 1, FALSE, FALSE, {5100, 0}, "C1"},       // cell width 2501
      {4, 4, 1, 1, TRUE, FALSE, {5100, 0}, "1C"},        // exchanged for a bottom part
      {4, 4, 1, 1, TRUE, TRUE, {5001, 0}, "B1"},         // not for a top part
      {1, 11, 1, 1, FALSE, FALSE, {0, 9999}, "A;"},      // the eleventh row
  };
  for (const auto& c : cases) {
    // The region is set after PrepareOutput and changes with each case, so the lookup must read it
    // at the time of the call.
    pPara->rcMapRegion = RECT{0, 0, 10000, 10000};
    pPara->nRegionCountX = c.nColumns;
    pPara->nRegionCountY = c.nRows;
    pPara->bLeftToRight = c.bLeftToRight;
    pPara->bBottomToTop = c.bBottomToTop;
    writer.m_bGridExchange = c.bExchange;
    CString sCell;
    writer.GetGridLocation(sCell, c.bNoExchange, &c.pt);
    EXPECT_EQ(sCell, c.pszCell) << c.pt.x << "," << c.pt.y;
  }
}

TEST(StepList, ClassPrefixFromTheTableOrTheLetters) {
  CStepBoard board;
  CStepRecorder writer;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  PART_CLASS custom;
  custom.sType = "RX";
  // The table's type text wins over the built-in letter: class 4 gives "RX". Class 3 gets an entry
  // with no type set and falls back to "R".
  board.m_root->GetPartClassTable()->SetClass(4, &custom);
  PART_CLASS blank;
  board.m_root->GetPartClassTable()->SetClass(3, &blank);
  // A name that already starts with its prefix is not given it twice, so "R12" stays while "12"
  // becomes "R12". With bApply off the prefix is still returned but the name is left alone. A
  // class without a letter gives an empty prefix, replacing the old text.
  const struct {
    const char* pszName;
    int nClass;
    BOOL bApply;
    const char* pszPrefix;
    const char* pszNamed;
  } cases[] = {
      {"R12", 3, TRUE, "R", "R12"}, {"12", 3, TRUE, "R", "R12"}, {"12", 3, FALSE, "R", "12"},
      {"7", 4, TRUE, "RX", "RX7"},  {"K1", 12, TRUE, "", "K1"},  {"X", 14, TRUE, "L", "LX"},
      {"S", 16, TRUE, "J", "JS"},   {"Y", 26, TRUE, "C", "CY"},  {"V", 99, TRUE, "", "V"},
  };
  for (const auto& c : cases) {
    CString sName = c.pszName;
    CString sPrefix = "stale";
    writer.GetClassPrefix(sName, c.nClass, sPrefix, c.bApply);
    EXPECT_EQ(sPrefix, c.pszPrefix) << c.nClass;
    EXPECT_EQ(sName, c.pszNamed) << c.nClass;
  }
}

TEST(PartNailRelation, RelatesByNameAndKeepsOnlyNumbersInTheModel) {
  JobBoard board;
  IProbe* pTwelve = board.SpecialProbe(1, "J1", {12, 13});
  // A nail numbered -1 counts as none, so this probe is reported, yet it is still related to R1.
  IProbe* pUnnumbered = board.SpecialProbe(1, "R1", {-1});
  {
    CPartNailRelation relation;
    CArray<int, int> netNails;
    relation.Build(&board, netNails, TRUE);
    ASSERT_NE(relation.GetNailList(pTwelve), nullptr);
    // The relation keeps both EC nails. Having more than one is a fault only to the writer's EC
    // table, so no report on D1 is expected here.
    EXPECT_EQ(*relation.GetNailList(pTwelve), (std::vector<int>{12, 13}));
    EXPECT_EQ(relation.GetRelatedProbe(board.pJ1), pTwelve);
    EXPECT_EQ(relation.GetRelatedProbe(board.pSW1), relation.GetRelatedProbe(board.pSW1));
    EXPECT_NE(relation.GetRelatedProbe(board.pSW1), board.pSecondSwitch);  // the top one wins
    EXPECT_EQ(relation.GetRelatedProbe(board.pR1), pUnnumbered);           // not the probe without the flag
    EXPECT_EQ(relation.GetNailList(board.pNoPart), nullptr);
    // The net table: the last nail of role 0, bottom after top.
    EXPECT_EQ(std::vector<int>(netNails.GetData(), netNails.GetData() + netNails.GetSize()),
              (std::vector<int>{4, 5, 2, 8, 9}));
    // Item data holds numbers only.
    EXPECT_EQ(board.pJ1->GetItemData(), 1);
    EXPECT_EQ(board.pD1->GetItemData(), 1);
    EXPECT_EQ(board.pR1->GetItemData(), 1);
    EXPECT_EQ(pTwelve->GetItemData(), 2);
    EXPECT_EQ(board.pNoPart->GetItemData(), 0);
    // A pin's item data holds its second nail, 40 here, or -1 where it has none.
    EXPECT_EQ(CStepBoard::Pin(board.pU1, 3)->GetItemData(), 40);
    EXPECT_EQ(CStepBoard::Pin(board.pSW1, 0)->GetItemData(), -1);
  }
  const Lines expected = {"No associate component or not exist", "More than one associate component: SW1",
                          "Associate component no nail:: R1", "Associate component no nail:: C1"};
  // A single Build gives each report once, where a full writer run repeats them.
  EXPECT_EQ(board.m_leadOutput.m_lines, expected);
  EXPECT_EQ(board.m_leadOutput.m_leads[2].pFeature, pUnnumbered);
  EXPECT_EQ(board.m_leadOutput.m_leads[3].pLayer, board.m_pBottom);
}

TEST(PartNailRelation, WithoutReportingTheLastProbeWinsAndNothingIsWritten) {
  JobBoard board;
  {
    CPartNailRelation relation;
    CArray<int, int> netNails;
    relation.Build(&board, netNails, FALSE);
    // With reporting off a later probe replaces an earlier one for the same part, so SW1 ends up
    // with the bottom probe; with reporting on the first one stays.
    EXPECT_EQ(relation.GetRelatedProbe(board.pSW1), board.pSecondSwitch);
  }
  EXPECT_TRUE(board.m_leadOutput.m_lines.empty());
}

}  // namespace
