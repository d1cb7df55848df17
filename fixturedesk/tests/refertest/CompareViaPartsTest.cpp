// Tests of the VIA comparison and the component and pin comparison of the reference test on a
// small board: the reasons of a differing via and which board pad a via takes, the sections of
// the component comparison with and without "Compare Pin", and their report tables.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <gtest/gtest.h>

#include "refertest/CompareHost.h"

using rttest::CCompareBoard;
using rttest::CCompareHost;
using rttest::CReferStages;
using rttest::FOOT;

namespace {

IPad* AddVia(const CCompareBoard& board, POINT pt, int nDCode, int nHole, BOOL bMask) {
  IPad* pPad = board.AddPad(true, pt, 1, nDCode, -1);
  if (nHole > 0) pPad->SetHole(&pt, nHole, nHole);
  pPad->SetMask(bMask);
  return pPad;
}

// A reference via keeps its drill size as its hole size and the drill centre as its test point.
ITestPad* AddRefVia(const CCompareBoard& board, POINT pt, int nDCode, int nHole, POINT ptDrill, BOOL bMask) {
  ITestPad* pVia = board.AddTestPad(true, pt, -1, 1, nDCode);
  pVia->SetHoleSize(SIZE{nHole, nHole});
  pVia->SetTestPoint(ptDrill);
  pVia->SetMask(bMask);
  return pVia;
}

}  // namespace

// V1 300 off in x and y with the same aperture, drill and mask: matched. V2 401 off: the via is
// reference-only, V2 board-only. V3 differs in the mask only, V4 in aperture and drill, V7's via
// has an aperture its table lacks. A component pin is never a candidate; the second of two vias
// on V6 finds V6 taken. The board has no Bottom layer: that side is left out.
TEST(CompareViaTest, ReasonsCandidatesAndTheSectionsOfOneSide) {
  CCompareBoard board(true, false);
  board.SetNetName(1, "GND");
  AddVia(board, {10000, 10000}, rttest::kRound1000, 500, TRUE);
  AddRefVia(board, {10300, 10300}, rttest::kRound1000, 500, {10000, 10000}, TRUE);
  AddVia(board, {20000, 10000}, rttest::kRound2000, 0, TRUE);
  AddRefVia(board, {20401, 10000}, rttest::kRound2000, 0, {20401, 10000}, TRUE);
  AddVia(board, {30000, 10000}, rttest::kRound1000, 0, FALSE);
  AddRefVia(board, {30000, 10000}, rttest::kRound1000, 0, {30000, 10000}, TRUE);
  AddVia(board, {40000, 10000}, rttest::kRound1000, 500, TRUE);
  AddRefVia(board, {40000, 10000}, rttest::kRound2000, 0, {40000, 10000}, TRUE);
  board.AddPart("U1", 0, {AddVia(board, {50000, 10000}, rttest::kRound1000, 0, TRUE)});
  AddRefVia(board, {50000, 10000}, rttest::kRound1000, 0, {50000, 10000}, TRUE);
  AddVia(board, {60000, 10000}, rttest::kRound1000, 0, TRUE);
  AddRefVia(board, {60000, 10000}, rttest::kRound1000, 0, {60000, 10000}, TRUE);
  AddRefVia(board, {60000, 10000}, rttest::kRound1000, 0, {60000, 10000}, TRUE);
  AddVia(board, {70000, 10000}, rttest::kRound1000, 0, TRUE);
  AddRefVia(board, {70000, 10000}, 99, 0, {70000, 10000}, TRUE);
  board.AddTestPad(false, {10000, 10000}, -1, 1);
  CCompareHost host(board);
  CReferStages stages(host);
  const std::string sReport = stages.WithReport([&] { stages.CompareVia(&host); });
  EXPECT_EQ(host.m_output.Text(),
            "----VIA compare:----\n"
            "[TOP]\n"
            "Solder mask be different--X30000, Y10000\n"
            "Size or shape be different,Drill be different--X40000, Y10000\n"
            "Size or shape be different--X70000, Y10000\n"
            "(T)VIAs exit only in \"JOB\"3\n"
            " --   1. X20401, Y10000\n"
            " --   2. X50000, Y10000\n"
            " --   3. X60000, Y10000\n"
            "(T)VIAs exit only in \"board.viv\"1\n"
            " --   1. (20000,10000)\n");
  EXPECT_TRUE(rttest::MatchesGolden(sReport, "refer-via.htm"));
}

// Each side without difference writes its own "OK"; a pad without drill equals a via whose drill
// size is 0.
TEST(CompareViaTest, EachSideWritesItsOwnOk) {
  CCompareBoard board;
  AddVia(board, {10000, 10000}, rttest::kRound1000, 0, TRUE);
  AddRefVia(board, {10000, 10000}, rttest::kRound1000, 0, {0, 0}, TRUE);
  CCompareHost host(board);
  CReferStages stages(host);
  stages.CompareVia(&host);
  EXPECT_EQ(host.m_output.Text(), "----VIA compare:----\n[TOP]\nOK\n[BOTTOM]\nOK\n");
}

class ComparePartsTest : public ::testing::Test {
protected:
  // R1 matches but for its value; R2 stands on the bottom; U3 has its pin numbers swapped; U4's
  // second foot is 600 off; C5 has three pins against two feet; VX_TP12 matches the test-point
  // part VX_TP7 under its foot; VX_TPA is matched by name and has no board part; J9 is on the
  // board only.
  void SetUp() override {
    CString values[5];
    values[0] = "10K";
    m_board.AddPart("R1", 0, {Pad({10000, 0}), Pad({12000, 0})})->SetValues(values, -1);
    m_board.AddPart("R2", 0, {Pad({20000, 0}, false), Pad({22000, 0}, false)}, false);
    m_board.AddPart("U3", 0, {Pad({30000, 0}), Pad({32000, 0})});
    m_board.AddPart("U4", 0, {Pad({40000, 0}, true, rttest::kSquare2000), Pad({42000, 0}, true, rttest::kSquare2000)});
    m_board.AddPart("C5", 0, {Pad({50000, 0}), Pad({51000, 0}), Pad({52000, 0})});
    m_board.AddPart("VX_TP7", 18, {Pad({60000, 0})});
    m_board.AddPart("J9", 0, {Pad({90000, 0})});
    values[0] = "1K";
    m_board.AddTestPart(true, "R1", {Foot({10000, 0}, 1), Foot({12000, 0}, 2)})->SetValues(values, -1);
    m_board.AddTestPart(true, "R2", {Foot({20000, 0}, 1), Foot({22000, 0}, 2)});
    m_board.AddTestPart(true, "U3", {Foot({30000, 0}, 2), Foot({32000, 0}, 1)});
    m_board.AddTestPart(true, "U4", {Foot({40000, 0}, 1), Foot({42600, 0}, 2)});
    m_board.AddTestPart(true, "C5", {Foot({50000, 0}, 1), Foot({52000, 0}, 2)});
    m_board.AddTestPart(true, "VX_TP12", {Foot({60000, 0}, 1)});
    m_board.AddTestPart(true, "VX_TPA", {Foot({70000, 0}, 1)});
  }
  IPad* Pad(POINT pt, bool bTop = true, int nDCode = rttest::kRound1000) {
    return m_board.AddPad(bTop, pt, 1, nDCode, -1);
  }
  static FOOT Foot(POINT pt, int nFootNo) { return {pt, nFootNo, -1, 1, FALSE}; }

  CCompareBoard m_board;
};

TEST_F(ComparePartsTest, SectionsWithComparePinAndBom) {
  CCompareHost host(m_board);
  CReferStages stages(host);
  stages.m_bCompareFoot = TRUE;
  stages.m_bCompareBom = TRUE;
  const std::string sReport = stages.WithReport([&] { stages.CompareParts(&host); });
  EXPECT_EQ(host.m_output.Text(),
            "----Component and pin comparison----\n"
            "components exit only in \"JOB\" 1\n"
            " --   1. VX_TPA\n"
            "components exit only in \"board.viv\" 1\n"
            " --   1. J9\n"
            "Part pin be different:1\n"
            " --   1. C5\n"
            "Part position be different:2\n"
            " --   1. R2\n"
            " --   2. U4\n"
            "Pin no be different:1\n"
            " --   1. U3(.2)\n"
            "Pin position different: 1 [of parts: 1]\n"
            " --   1. U4.2       [600]\n"
            "Bom be different:1\n"
            " --   1. R1 (10K,1K)\n");
  EXPECT_TRUE(rttest::MatchesGolden(sReport, "refer-parts.htm"));
}

// Without "Compare Pin" a pin-count difference and pins off their pads go to the position
// section; swapped pin numbers are not looked at.
TEST_F(ComparePartsTest, WithoutComparePinEverythingIsAPositionDifference) {
  CCompareHost host(m_board);
  CReferStages stages(host);
  stages.CompareParts(&host);
  EXPECT_EQ(host.m_output.Text(),
            "----Component and pin comparison----\n"
            "components exit only in \"JOB\" 1\n"
            " --   1. VX_TPA\n"
            "components exit only in \"board.viv\" 1\n"
            " --   1. J9\n"
            "Part position be different:3\n"
            " --   1. R2\n"
            " --   2. U4\n"
            " --   3. C5\n");
}

// Only a value difference: the value section and still "OK".
TEST(ComparePartsOkTest, ValueDifferencesAloneKeepTheOk) {
  CCompareBoard board;
  CString values[5];
  values[0] = "1u";
  IPad* pPad = board.AddPad(true, {0, 0}, 1, rttest::kRound1000, -1);
  board.AddPart("C1", 0, {pPad})->SetValues(values, -1);
  board.AddTestPart(true, "C1", {{{0, 0}, 1, -1, 1, FALSE}});
  CCompareHost host(board);
  CReferStages stages(host);
  stages.m_bCompareBom = TRUE;
  stages.CompareParts(&host);
  EXPECT_EQ(host.m_output.Text(), "----Component and pin comparison----\nBom be different:1\n --   1. C1 (1u,)\nOK\n");
}

// The first pass takes a pin within 100 of the point even when another pin's aperture covers it;
// the third pass takes a pin within the tolerance that no aperture covers the point of; pins of
// the other side are never taken.
TEST(FindPinAtTest, PassesInTheirOrder) {
  CCompareBoard board;
  IPad* pBig = board.AddPad(true, {0, 0}, 1, rttest::kSquare2000, -1);
  IPad* pSmall = board.AddPad(true, {800, 0}, 1, rttest::kRound1000, -1);
  IPart* pPart = board.AddPart("U1", 0, {pBig, pSmall});
  CCompareHost host(board);
  CReferStages stages(host);
  struct {
    POINT pt;
    BOOL bTop;
    int nTolerance;
    int nPin;
  } cases[] = {{{880, 0}, TRUE, 500, 1},
               {{500, 500}, TRUE, 500, 0},
               {{1600, 0}, TRUE, 900, 1},
               {{1600, 0}, TRUE, 500, -1},
               {{880, 0}, FALSE, 500, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(stages.FindPinAt(pPart, &c.pt, c.bTop, c.nTolerance), c.nPin) << c.pt.x << "," << c.pt.y;
}
