// The testability report on a job with nets that miss nails (one under-nailed by its
// requirement, one with a virtual test point), compared with a report written by hand; its edge
// cases; and the net pad groups it draws on: what is collected and which pad of a place stays.
#include <boardkeep/ISelectTestPtRules.h>
#include <testforge/OutputBasicAsc.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

#include "BasicListBoard.h"
#include "basic/FootSigns.h"
#include "basic/NetPadGroups.h"

namespace fs = std::filesystem;
using tftest::CBasicListBoard;

namespace {

// Returns the pad so that a reason can be set inside the call that creates it.
IPad* Reason(IPad* pPad, int nReason) {
  pPad->SetUntestReason(nReason, 0);
  return pPad;
}

// Nets GND (tested), NEED3 (one test point of three required), MISS (candidate resistor pins, a
// through via and a needless pad), VTP (a candidate test-point pin and a non-candidate pin) and
// LONE (a single drilled pin without a nail).
class CTestabilityJob : public CBasicListBoard {
public:
  // Nets are given by their index in SetNets, from 0 for GND to 4 for LONE. A part's pins are
  // numbered in the order its pads are listed, so pR2a becomes R2.1 and pR2b R2.2.
  CTestabilityJob() {
    m_wnd.m_sTitle = "STAT";
    SetNets({"GND", "NEED3", "MISS", "VTP", "LONE"});
    IPad* pR2a = Reason(Pad(false, {10000, 50000}, 2), 3);
    IPad* pR2b = TestPoint(Pad(false, {20000, 50000}, 0));
    IPad* pR3a = Pad(false, {30000, 50000}, 2);
    IPad* pR3b = TestPoint(Pad(false, {40000, 50000}, 1));
    IPad* pR4a = Reason(Pad(false, {10000, 70000}, 3), 5);
    IPad* pR4b = Pad(false, {20000, 70000}, 1);
    IPad* pTp = Reason(Pad(false, {30000, 70000}, 3), 7);
    // Two pads at one place with the same hole, one on each side and neither in a part, make up
    // the through via. The report gives it as a drilled VIA at X0.500, Y0.500.
    Reason(Pad(false, {50000, 50000}, 2, 2000), 2);
    Reason(Pad(true, {50000, 50000}, 2, 2000), 2);
    Reason(Pad(false, {60000, 50000}, 2), 1);
    IPad* pJ2 = Pad(true, {80000, 70000}, 4, 3000);
    Part("R2", 3, false, {pR2a, pR2b}, {15000, 50000});
    Part("R3", 3, false, {pR3a, pR3b}, {35000, 50000});
    Part("R4", 3, false, {pR4a, pR4b}, {15000, 70000});
    Part("TP2", 18, false, {pTp}, {30000, 70000});
    Part("J2", 9, true, {pJ2}, {80000, 70000});
    CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
    rules->m_nNcPin = 0;
    // Net index 1 is NEED3, which must have three test points but has only the one at R3.2.
    rules->m_aNetTPCounts.Add({1, 3});
    m_root->SetTestPtRules(rules.Get());
  }
};

// Unlike ListRun this writes its file in the constructor, and Text only reads it back. Whatever a
// test wants to see in the report must therefore be set on the job before the run is made. The
// options are declared above the writer because it is given their address.
struct StatusRun {
  StatusRun(CBasicListBoard& job, const char* pszFolder)
      : writer(FALSE, &options), dir(tftest::FreshFolder(pszFolder)) {
    writer.m_clock = tftest::FixedClock;
    EXPECT_TRUE(writer.PrepareOutput(&job));
    netInfo.Reset(writer.CreateNetInfo(&job));
    EXPECT_TRUE(writer.WriteTestabilityReport((dir / "Status.asc").c_str(), &job, netInfo.Get()));
  }
  std::string Text() const { return tftest::ReadText(dir / "Status.asc"); }

  BasicOptions options;
  COutputBasicAsc writer;
  CQvRef<IIctNetInfo> netInfo;
  fs::path dir;
};

// The whole report is compared with the file, so the fixed clock of StatusRun is needed here too.
TEST(TestabilityList, TheReportAsWrittenByHand) {
  CTestabilityJob job;
  StatusRun run(job, "basic-status");
  EXPECT_TRUE(vx::test::MatchesGolden(run.Text(), fs::path(TESTFORGE_TEST_DATA) / "basic" / "Status.asc"));
}

// Compares with the same file as the test above, so a decimal comma anywhere in the report shows
// up as a difference.
TEST(TestabilityList, AUsersDecimalCommaNeverReachesTheReport) {
  // Copied into a string, because a later call of setlocale may overwrite the text it returned.
  const std::string sOld = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale leaves the locale as it was, so there is nothing to restore before
  // skipping.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  // Job and run are made after the switch, so the report is written under the German locale.
  CTestabilityJob job;
  StatusRun run(job, "basic-status-de");
  EXPECT_TRUE(vx::test::MatchesGolden(run.Text(), fs::path(TESTFORGE_TEST_DATA) / "basic" / "Status.asc"));
  // The locale belongs to the whole process, and tests that follow would inherit the German one.
  // The check above is an EXPECT so that this line is reached even when it fails.
  std::setlocale(LC_ALL, sOld.c_str());
}

TEST(TestabilityList, EveryNetTestedLeavesThePadsUnmarked) {
  CBasicListBoard job;
  job.SetNets({"A", "B"});
  IPad* pA = job.TestPoint(job.Pad(false, {0, 0}, 0));
  IPad* pB = job.TestPoint(job.Pad(false, {10000, 0}, 1));
  job.Part("R1", 3, false, {pA, pB}, {5000, 0});
  // An arbitrary value that must still be there after the report. With a nail on every net the
  // report has no cause to use the item data of the pads for its own marks.
  pA->SetItemData(4321);
  StatusRun run(job, "basic-status-tested");
  // The heading with 0 nets must be followed directly by the next section, with no net listed in
  // between.
  EXPECT_NE(run.Text().find("NAILS MISSING on 0 Nets:\r\n-------------------------\r\n\r\nNAILS MISSING on Unused"),
            std::string::npos)
      << run.Text();
  EXPECT_EQ(pA->GetItemData(), 4321);
}

// Net WIDE gets the first pin of R1 to R25, and the second pins are test points on OTHER. Ten
// labels fit on a line, so R11.1 and R21.1 each start a new one. The continuation lines are
// indented by the width of the net's heading.
TEST(TestabilityList, TwentyFiveLabelsTakeThreeIndentedLines) {
  CBasicListBoard job;
  job.SetNets({"WIDE", "OTHER"});
  for (int i = 0; i < 25; ++i) {
    const LONG x = i * 10000;
    CString sName;
    sName.Format("R%d", i + 1);
    job.Part(sName, 3, false, {job.Pad(false, {x, 0}, 0), job.TestPoint(job.Pad(false, {x, 5000}, 1))}, {x, 2500});
  }
  StatusRun run(job, "basic-status-wide");
  const std::string sText = run.Text();
  const std::string sHead = "#1   \"WIDE\"";
  const std::string sIndent(sHead.size(), ' ');
  const size_t nAt = sText.find(sHead + " Pin:R1.1");
  // Fatal, since the searches below start from this place in the text.
  ASSERT_NE(nAt, std::string::npos) << sText;
  const size_t nSecond = sText.find("\r\n" + sIndent + " Pin:R11.1 ", nAt);
  const size_t nThird = sText.find("\r\n" + sIndent + " Pin:R21.1 ", nAt);
  EXPECT_NE(nSecond, std::string::npos) << sText;
  EXPECT_NE(nThird, std::string::npos) << sText;
  // The last label ends its line without a trailing space. A net for which the rules ask nothing
  // special needs one nail.
  EXPECT_NE(sText.find(" Pin:R25.1\r\n     ERROR, no nails found, 1 nail required\r\n", nAt), std::string::npos);
}

// The file is set to millimetres, but the via at 50000 units must still read 0.500, its place in
// inches, and not 12.700.
TEST(TestabilityList, RejectedPointsInInchesWhateverTheFileUnit) {
  CTestabilityJob job;
  BasicOptions metric;
  metric.nUnit = 1;
  COutputBasicAsc writer(FALSE, &metric);
  ASSERT_TRUE(writer.PrepareOutput(&job));
  const CQvRef<IIctNetInfo> netInfo(writer.CreateNetInfo(&job));
  const fs::path dir = tftest::FreshFolder("basic-status-mm");
  ASSERT_TRUE(writer.WriteTestabilityReport((dir / "Status.asc").c_str(), &job, netInfo.Get()));
  EXPECT_NE(tftest::ReadText(dir / "Status.asc").find("cannot probe drilled VIA at X0.500, Y0.500 on Bottom"),
            std::string::npos);
}

// The folder "gone" does not exist. Both writers must return FALSE, and neither may create the
// folder to make room for its file.
TEST(TestabilityList, AFileThatCannotBeSavedIsReportedAndNothingIsLeft) {
  CTestabilityJob job;
  BasicOptions options;
  COutputBasicAsc writer(FALSE, &options);
  ASSERT_TRUE(writer.PrepareOutput(&job));
  const CQvRef<IIctNetInfo> netInfo(writer.CreateNetInfo(&job));
  const fs::path dir = tftest::FreshFolder("basic-status-nofolder");
  const fs::path missing = dir / "gone" / "Status.asc";
  EXPECT_FALSE(writer.WriteTestabilityReport(missing.c_str(), &job, netInfo.Get()));
  EXPECT_FALSE(writer.WriteNailsList(missing.c_str(), &job, FALSE, netInfo.Get()));
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

// Copies the list into a vector, which gtest can compare in one step, order included.
std::vector<IPad*> Pads(const CPadList& list) {
  std::vector<IPad*> pads;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) pads.push_back(list[i]);
  return pads;
}

// Pads of one net on one layer for the pad-group cases.
struct GroupBoard : CBasicListBoard {
  GroupBoard() { SetNets({"N"}); }
  // Gathers the pads of the top layer only. The lists in the result belong to the caller, who
  // frees them with DeleteAllObjects.
  CNetPadGroups Collect(const CFootSigns& signs) {
    CNetPadGroups groups;
    CollectNetPads(dynamic_cast<IPhysicLayer*>(m_pTop), groups, m_root->GetPartManager(), signs, 1);
    return groups;
  }
};

// A pad that is itself a drilled pin of an ordinary part is left out, as pOwn and pOther are. The
// exception is the pin of a test point, TP1. A pad that merely lies at the hole of a pin from the
// other side stays, and so does a via without a sign.
TEST(NetPadGroups, TheFootSignsDecideWhichPadsAreCollected) {
  GroupBoard board;
  IPad* pOwn = board.Pad(false, {0, 0}, 0, 3000);        // own pad of a through-hole pin on top
  IPad* pFar = board.Pad(false, {10000, 0}, 0, 3000);    // top pad at the hole of a bottom pin
  IPad* pTpOwn = board.Pad(false, {20000, 0}, 0, 3000);  // own pad of a through-hole test point
  IPad* pVia = board.Pad(false, {30000, 0}, 0, 2000);    // no sign
  IPad* pNoNet = board.Pad(false, {40000, 0}, -1);       // never collected
  IPad* pOther = board.Pad(false, {50000, 0}, 0, 3000);  // own pad of the second pin
  board.Part("J1", 9, false, {pOwn, pOther}, {25000, 0});
  // The pads of J2 are on the same net but on the bottom, so they cannot turn up in a group
  // collected from the top layer.
  board.Part("J2", 9, true, {board.Pad(true, {10000, 0}, 0, 3000), board.Pad(true, {60000, 0}, 0, 3000)}, {35000, 0});
  board.Part("TP1", 18, false, {pTpOwn}, {20000, 0});
  CFootSigns signs;
  // Marking comes after all the parts are placed and before the pads are collected, since the
  // collection reads the signs.
  signs.Mark(board.m_root.Get(), GetICreateGraphicObj(), 3);
  CNetPadGroups groups = board.Collect(signs);
  ASSERT_EQ(groups.GetSize(), 1);
  EXPECT_EQ(Pads(*groups[0]), (std::vector<IPad*>{pFar, pTpOwn, pVia}));
  // Keeps the compiler from warning about a variable that is not used again.
  static_cast<void>(pNoNet);
  DeleteAllObjects(groups);
  EXPECT_EQ(groups.GetSize(), 0);
}

TEST(NetPadGroups, NegativeLayersGiveNoGroups) {
  GroupBoard board;
  board.Pad(false, {0, 0}, 0);
  // Polarity 0 turns the layer negative. The pad on it has a net and would otherwise form a group.
  bktest::CDrawBoard::Positive(board.m_pTop)->SetPolarity(0);
  CNetPadGroups groups = board.Collect(CFootSigns());
  EXPECT_EQ(groups.GetSize(), 0);
}

// A pad with a sign or a mask wins over a plain one at the same place, whichever comes first.
// Among plain pads the sorter may leave either one in front, so those cases check only how many
// remain. Thinning does not always end at one pad: of three plain pads two are left.
TEST(NetPadGroups, OnePadOfAPlaceStays) {
  // Pads at one place in layer order; which stay after thinning.
  const struct {
    const char* pszCase;
    std::vector<bool> signed_;
    std::vector<bool> masked;
    std::vector<bool> stays;  // pads that stay whatever order the sorter leaves equal places in
    // Counts the pads at the shared place only. The pad elsewhere is added in the check.
    size_t nLeft;
  } cases[] = {
      {"one pad", {false}, {false}, {true}, 1},
      {"signed and plain", {false, true}, {false, false}, {false, true}, 1},
      {"plain and signed", {true, false}, {false, false}, {true, false}, 1},
      {"plain pair", {false, false}, {false, false}, {false, false}, 1},
      {"masked and plain", {false, false}, {false, true}, {false, true}, 1},
      {"plain and masked", {false, false}, {true, false}, {true, false}, 1},
      {"three plain: the middle one goes", {false, false, false}, {false, false, false}, {false, false, false}, 2},
  };
  for (const auto& c : cases) {
    GroupBoard board;
    CNetPadGroups groups;
    groups.Add(new CPadList);
    std::vector<IPad*> pads;
    for (size_t i = 0; i < c.signed_.size(); ++i) {
      IPad* pPad = board.Pad(false, {1000, 1000}, 0);
      // The sign is written straight into the item data, so the cases need neither parts nor a
      // call of Mark.
      pPad->SetItemData(c.signed_[i] ? 0x00010002 : CFootSigns::kNoSign);
      if (c.masked[i]) pPad->SetMask(TRUE);
      groups[0]->Add(pPad);
      pads.push_back(pPad);
    }
    // A pad elsewhere keeps the records of the place neighbours in sorted order.
    IPad* pElsewhere = board.Pad(false, {9000, 1000}, 0);
    pElsewhere->SetItemData(CFootSigns::kNoSign);
    groups[0]->Add(pElsewhere);
    RemoveSamePlacePads(groups, CFootSigns());
    const std::vector<IPad*> left = Pads(*groups[0]);
    EXPECT_EQ(left.size(), c.nLeft + 1) << c.pszCase;
    // The pad elsewhere was added last and has a place of its own, so it must survive and still be
    // last.
    EXPECT_EQ(left.back(), pElsewhere) << c.pszCase;
    for (size_t i = 0; i < pads.size(); ++i) {
      // A false entry does not mean that the pad must go, only that nothing is promised about it.
      if (!c.stays[i]) continue;
      EXPECT_NE(std::find(left.begin(), left.end(), pads[i]), left.end()) << c.pszCase << " " << i;
    }
    DeleteAllObjects(groups);
  }
}

}  // namespace
