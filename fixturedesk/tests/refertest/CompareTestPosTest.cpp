// Tests of the test-point position comparison and the nail-number comparison of the reference
// test on a small two-sided board: the four sections with their lines, what the lines point at,
// the report tables, the nail-to-nail tables and when they are left out.
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <gtest/gtest.h>

#include "refertest/CompareHost.h"

using rttest::CCompareBoard;
using rttest::CCompareHost;
using rttest::CReferStages;

namespace {

// Board nets 1 A, 2 B, 3 C, 4 D; reference nets 0 A, 1 B, 2 X, 3 C.
void NameNets(const CCompareBoard& board) {
  board.SetNetName(1, "A");
  board.SetNetName(2, "B");
  board.SetNetName(3, "C");
  board.SetNetName(4, "D");
  board.SetRefNetNames({"A", "B", "X", "C"});
}

}  // namespace

// Top: P1 exact; P2 501 off (a 2000 pad still covers the item); P3 500 off with another net
// name; a backup test point under item 4; two items 8 and 9 on P7; P5 (map point 7) and P6 (no
// map point) without item; an item numbered -1. Bottom: a foot of a top test part marked as lying
// on the other side matches B1, another finds nothing and points at the top test layer.
TEST(CompareTestPosTest, FourSectionsPerSideWithTheirLinesAndReport) {
  CCompareBoard board;
  NameNets(board);
  board.AddPad(true, {10000, 10000}, 1);
  board.AddPad(true, {20000, 10000}, 2, rttest::kRound2000);
  board.AddPad(true, {30000, 10000}, 4, rttest::kRound2000);
  board.AddPad(true, {40000, 10000}, 1, rttest::kRound1000, 3);
  IPad* pP5 = board.AddPad(true, {50000, 10000}, 3);
  board.AddMapPt(true, pP5, 7);
  board.AddPad(true, {60000, 10000}, 3);
  board.AddPad(true, {70000, 10000}, 2);
  board.AddPad(false, {10000, 50000}, 3);
  board.AddTestPad(true, {10000, 10000}, 1, 0);
  board.AddTestPad(true, {20501, 10000}, 2, 1);
  board.AddTestPad(true, {30500, 10000}, 3, 2);
  ITestPad* pT4 = board.AddTestPad(true, {40000, 10000}, 4, 0);
  board.AddTestPad(true, {70000, 10000}, 8, 1);
  board.AddTestPad(true, {70000, 10000}, 9, 1);
  board.AddTestPad(true, {80000, 10000}, -1, 1);
  ITestPart* pU1 = board.AddTestPart(true, "U1", {{{10000, 50000}, 1, 20, 3, TRUE}, {{90000, 50000}, 2, 21, 3, TRUE}});
  CCompareHost host(board);
  CReferStages stages(host);
  stages.m_bCompareTPNet = TRUE;
  const std::string sReport = stages.WithReport([&] { stages.CompareTestPos(&host, FALSE); });
  EXPECT_EQ(host.m_output.Text(),
            "----Test point position comparison:----\n"
            "(T)TP exit only in \"JOB\"2\n"
            " --   1. 4\n"
            " --   2. 9\n"
            "(T)TP exit only in \"board.viv\"2\n"
            " --   1. 7(50000,10000)\n"
            " --   2. -1(60000,10000)\n"
            "(T)Nail position different : 1\n"
            " --   1. 2     [501]\n"
            "(T)Nail net different : 1\n"
            " --   1. 3     [X, D]\n"
            "(B)TP exit only in \"JOB\"1\n"
            " --   1. 21\n");
  const auto& lines = host.m_output.m_lines;
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[2].pFeature, pT4);
  EXPECT_EQ(lines[2].pLayer, static_cast<ILayer*>(board.Test(true)));
  EXPECT_EQ(lines[12].pFeature, pU1->GetFoot(1));
  EXPECT_EQ(lines[12].pLayer, static_cast<ILayer*>(board.Test(true)));  // where the other-side foot lives
  EXPECT_EQ(lines[5].pLayer, static_cast<ILayer*>(board.Side(true)));
  EXPECT_TRUE(rttest::MatchesGolden(sReport, "refer-testpos.htm"));
}

// Without "Compare TP net" names are not compared; an empty reference name equals an empty board
// name and differs from a non-empty one.
TEST(CompareTestPosTest, NetNamesAreComparedExactlyOnlyWhenAsked) {
  CCompareBoard board;
  board.SetNetName(1, "A");
  board.SetRefNetNames({"", "a"});
  board.SetNetName(2, "");
  board.AddPad(true, {10000, 10000}, 1);
  board.AddPad(true, {20000, 10000}, 2);
  board.AddPad(true, {30000, 10000}, 1);
  board.AddTestPad(true, {10000, 10000}, 1, 0);  // "" against "A"
  board.AddTestPad(true, {20000, 10000}, 2, 0);  // "" against ""
  board.AddTestPad(true, {30000, 10000}, 3, 1);  // "a" against "A"
  for (BOOL bCompare : {FALSE, TRUE}) {
    CCompareHost host(board);
    CReferStages stages(host, true, false);
    stages.m_bCompareTPNet = bCompare;
    stages.CompareTestPos(&host, FALSE);
    EXPECT_EQ(host.m_output.Text(), bCompare ? "----Test point position comparison:----\n"
                                               "(T)Nail net different : 2\n"
                                               " --   1. 1     [NET0, A]\n"
                                               " --   2. 3     [a, A]\n"
                                             : "----Test point position comparison:----\nOK\n");
  }
}

// Reference 12 on map point 12, 5 on a pad without map point, 3 (top) and 9 (bottom) on pads
// of map point 4: three nail differences, and since nothing else differs the nail-to-nail
// tables: 4 -> 9 (the highest wins) and 12 -> 12, then 3 4, 5 -1, 9 4, 12 12.
TEST(CompareTestPosTest, NailNumbersAndTheNailToNailTables) {
  CCompareBoard board;
  board.SetNetName(1, "A");
  board.SetRefNetNames({"A"});
  board.AddMapPt(true, board.AddPad(true, {10000, 10000}, 1), 12);
  board.AddPad(true, {20000, 10000}, 1);
  board.AddMapPt(true, board.AddPad(true, {30000, 10000}, 1), 4);
  board.AddMapPt(false, board.AddPad(false, {30000, 10000}, 1), 4);
  board.AddTestPad(true, {10000, 10000}, 12, 0);
  board.AddTestPad(true, {20000, 10000}, 5, 0);
  board.AddTestPad(true, {30000, 10000}, 3, 0);
  board.AddTestPad(false, {30000, 10000}, 9, 0);
  CCompareHost host(board);
  CReferStages stages(host);
  stages.m_bCompareNail = TRUE;
  const std::string sReport = stages.WithReport([&] { stages.CompareTestPos(&host, TRUE); });
  EXPECT_EQ(host.m_output.Text(),
            "----Test point position comparison:----\n"
            "(T)Nail no different : 2\n"
            " --   1. A [5, -1]\n"
            " --   2. A [3, 4]\n"
            "(B)Nail no different : 1\n"
            " --   1. A [9, 4]\n");
  EXPECT_TRUE(rttest::MatchesGolden(sReport, "refer-nails.htm"));
}

// A board-only test point keeps the nail-to-nail tables out of the report; a position
// difference does not.
TEST(CompareTestPosTest, OnlyCountedDifferencesKeepTheNailToNailTablesOut) {
  for (bool bBoardOnly : {false, true}) {
    CCompareBoard board;
    board.AddMapPt(true, board.AddPad(true, {10000, 10000}, 1, rttest::kRound2000), 1);
    if (bBoardOnly) board.AddPad(true, {50000, 10000}, 1);
    board.AddTestPad(true, {10600, 10000}, 1, 0);
    CCompareHost host(board);
    CReferStages stages(host, true, false);
    const std::string sReport = stages.WithReport([&] { stages.CompareTestPos(&host, TRUE); });
    EXPECT_EQ(sReport.find("Map-to-Map") == std::string::npos, bBoardOnly);
    EXPECT_EQ(host.m_output.Text().find("\nOK\n") == std::string::npos, bBoardOnly);
  }
}

TEST(CompareTestPosTest, NoSideTakingPartWritesTheHeadingAndOk) {
  CCompareBoard board;
  board.AddPad(true, {10000, 10000}, 1);
  CCompareHost host(board);
  CReferStages stages(host, false, false);
  stages.CompareTestPos(&host, TRUE);
  EXPECT_EQ(host.m_output.Text(), "----Test point position comparison:----\nOK\n");
}

// Reference and map numbers at the ends of the int range: the tables stay small.
TEST(CompareTestPosTest, HugeAndNegativeNumbersDoNotSizeTheTables) {
  CCompareBoard board;
  board.AddMapPt(true, board.AddPad(true, {10000, 10000}, 1), 2147483647);
  board.AddMapPt(true, board.AddPad(true, {20000, 10000}, 1), -7);
  board.AddTestPad(true, {10000, 10000}, 2147483647, 0);
  board.AddTestPad(true, {20000, 10000}, -5, 0);
  CCompareHost host(board);
  CReferStages stages(host, true, false);
  stages.m_bCompareNail = TRUE;
  const std::string sReport = stages.WithReport([&] { stages.CompareTestPos(&host, TRUE); });
  EXPECT_EQ(host.m_output.Text(),
            "----Test point position comparison:----\n"
            "(T)Nail no different : 1\n"
            " --   1. NET0 [-5, -7]\n");
  // One row in each nail-to-nail table: 2147483647 on both sides.
  size_t nCells = 0;
  for (size_t at = sReport.find(">2147483647<"); at != std::string::npos; at = sReport.find(">2147483647<", at + 1))
    ++nCells;
  EXPECT_EQ(nCells, 4u);
  EXPECT_LT(sReport.size(), 4000u);
}
