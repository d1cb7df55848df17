// Matching NAR records to the job's nets: by node name (with the components compared), by an
// equal component list, by pins, by the former nail; the lines about records and nets that do
// not fit; when the nails may be renumbered; other boards; and the nail update itself.
#include <IUndo.h>
#include <testforge/OutputNarMap.h>

#include <gtest/gtest.h>

#include <sstream>

#include "NarJob.h"

namespace {

using Lines = std::vector<std::string>;

// Nets GND 0, VCC 1, N1 2, N$2 3, N3 4 and an unnamed net 5. U1 on GND, VCC, N1; R1 on N1 and
// N$2; C2 on N$2 and N3; Q1 alone on the unnamed net; TP5 and VX_TP1 (test points) on VCC.
// Main nails: GND 1, VCC 2, N1 3 (with an extra nail 30 of extension 2), N$2 4 on the bottom.
struct CMatchJob : nartest::CNarJob {
  CMatchJob() {
    Nets({"GND", "VCC", "N1", "N$2", "N3", ""});
    Part("U1", {0, 1, 2});
    Part("R1", {2, 3});
    Part("C2", {3, 4});
    Part("Q1", {5});
    Part("TP5", {1});
    Part("VX_TP1", {1});
    gnd = Nail(0, 1, {1000, 1000});
    vcc = Nail(1, 2, {2000, 1000});
    n1 = Nail(2, 3, {3000, 1000});
    extra = Nail(2, 30, {3500, 1000}, false, 2);
    n2 = Nail(3, 4, {4000, 1000}, true);
  }
  IMapPt* gnd;
  IMapPt* vcc;
  IMapPt* n1;
  IMapPt* extra;
  IMapPt* n2;
};

struct MATCH {
  std::vector<int> nets;
  Lines lines;
  BOOL bChanged;
};

MATCH Match(nartest::CNarJob& job, const std::string& sRecords, BOOL bRefer = FALSE, BOOL bUpdate = TRUE) {
  CQvRef<CFunction_OutputNarMap> module(new CFunction_OutputNarMap);
  module->m_bReferOldNail = bRefer;
  module->m_bUpdateNails = bUpdate;
  module->BeginRun(&job);
  const std::string sText = "*/\n" + sRecords;
  std::istringstream in(sText);
  module->ReadText(in, sText.size());
  MATCH match{{}, {}, module->m_bChanged};
  for (const NAR_RECORD& r : module->GetRecords()) match.nets.push_back(r.nNet);
  if (module->m_bChanged) module->UpdateNails();
  match.lines = job.m_output.m_lines;
  module->EndRun();
  return match;
}

// The five nets with nails and an unnamed one, all fitting.
const char kAllFit[] =
    "F11 GND F1 c U1.1\n"
    "F12 VCC F2 c U1.2\n"
    "F13 N1 F3 c U1.3 R1.1\n"
    "F14 N_2 F4 c R1.2 C2.1\n";

}  // namespace

TEST(NarMatchTest, NamesAndComponentsThatFitAllowTheUpdate) {
  CMatchJob job;
  const MATCH match = Match(job, kAllFit);
  EXPECT_EQ(match.nets, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(match.bChanged);
  EXPECT_EQ(match.lines, (Lines{"Update nail", "Secondary test point replaced: N1 Nail13"}));
  EXPECT_EQ(job.gnd->GetNumber(), 11);
  EXPECT_EQ(job.n1->GetNumber(), 13);
  EXPECT_EQ(job.extra->GetNumber(), 13);
  EXPECT_EQ(job.n2->GetNumber(), 14);
  // One undo step gives the numbers back.
  ASSERT_EQ(job.m_undo.records.size(), 1u);
  job.m_undo.records[0]->Undo(&job);
  EXPECT_EQ(job.n1->GetNumber(), 3);
  EXPECT_EQ(job.extra->GetNumber(), 30);
}

TEST(NarMatchTest, WithoutTheUpdateOptionNothingChanges) {
  CMatchJob job;
  const MATCH match = Match(job, kAllFit, FALSE, FALSE);
  EXPECT_FALSE(match.bChanged);
  EXPECT_EQ(job.gnd->GetNumber(), 1);
  EXPECT_TRUE(job.m_undo.records.empty());
}

TEST(NarMatchTest, EachPassMatchesWhatTheOthersLeave) {
  CMatchJob job;
  const MATCH match = Match(job,
                            "F11 GND F1 c U1.1 R1.1\n"  // by name, components differ
                            "F12 VCC F2 c U1.2 X1.1\n"  // by name, unknown component
                            "F13 NX F3 c U1.3 Q1.9\n"   // no list fits, the pins found are on N1
                            "F14 NY F8 c C2.1 Q1.1\n"   // no list fits, pins on two nets
                            "F15 NZ F7 c C2.2\n"        // components equal N3's
                            "F16 NW F4 c TP1.1\n",      // the former nail, when asked
                            TRUE);
  EXPECT_EQ(match.nets, (std::vector<int>{0, 1, 2, -1, 4, 3}));
  EXPECT_EQ(match.lines, (Lines{"Warning: Can't found part: X1", "Warning: Net same, part different: GND[R1]",
                                "Warning: Net same, part different: VCC[X1]", "Error: Record can not map: F14 NY F8 c",
                                "Error: Map to net of no nail: N3[F15 NZ F7 c]"}));
  EXPECT_FALSE(match.bChanged);
}

TEST(NarMatchTest, TheFormerNailIsReferredToOnlyWhenAsked) {
  CMatchJob job;
  const MATCH match = Match(job, std::string(kAllFit) + "F16 NW F4 c TP1.1\n");
  EXPECT_EQ(match.nets.back(), -1);
  EXPECT_EQ(match.lines.back(), "Error: Record can not map: F16 NW F4 c");
}

TEST(NarMatchTest, ANetWithANailAndNoRecordBlocksTheUpdate) {
  CMatchJob job;
  const MATCH match = Match(job, "F11 GND F1 c U1.1\nF12 VCC F2 c U1.2\nF13 N1 F3 c U1.3 R1.1\n");
  EXPECT_EQ(match.lines, Lines{"Error: Net not be mapped: N$2[Nail4]"});
  EXPECT_FALSE(match.bChanged);
  EXPECT_EQ(job.gnd->GetNumber(), 1);
}

TEST(NarMatchTest, SeveralRecordsOnOneNetAreListedAndLaterPassesUndone) {
  CMatchJob job;
  // Two by name: listed, no flag set, the update goes on.
  MATCH match = Match(job, std::string(kAllFit) + "F21 GND F9 c U1.1\n");
  EXPECT_EQ(match.lines.front(), "Error: Multi-record map to one net[1]: GND,F11,F21");
  EXPECT_TRUE(match.bChanged);
  EXPECT_EQ(job.gnd->GetNumber(), 21);  // the last record sets the number

  // A third by pins is unmatched again and blocks the update.
  CMatchJob second;
  match = Match(second, std::string(kAllFit) + "F21 GND F9 c U1.1\nF22 NQ F9 c U1.1 X7.1\nF23 NR F9 c U1.3\n");
  EXPECT_EQ(match.nets, (std::vector<int>{0, 1, 2, 3, 0, -1, -1}));
  EXPECT_EQ(match.lines.back(), "Error: Multi-record map to one net[2]: N1,F13,F23");
  EXPECT_FALSE(match.bChanged);
}

TEST(NarMatchTest, ExtraNailsWithoutAMainNailDoNotCount) {
  CMatchJob job;
  job.Nail(5, 50, {6000, 1000}, false, 1);
  const MATCH match = Match(job, std::string(kAllFit) + "F15 ZZ F0 c Q1.1\n");
  EXPECT_EQ(match.nets.back(), 5);
  EXPECT_EQ(match.lines.front(), "Error: Map to net of no nail: #5[F15 ZZ F0 c]");
}

TEST(NarMatchTest, OtherBoardsFollowTheFirstAndNeverRenumber) {
  CMatchJob job;
  const MATCH match = Match(job, std::string(kAllFit) +
                                     "\f\nBOARD 2 OF 2\n---\n"
                                     "F111 GND F1 c U1.1\n"
                                     "F199 GND F8 c U1.1\n"
                                     "\f\nBOARD 1 OF 2\n---\n"
                                     "F19 NY F4 c C2.1 Q1.1\n");
  EXPECT_EQ(match.nets, (std::vector<int>{0, 1, 2, 3, -1, 0, -1}));
  EXPECT_EQ(match.lines, Lines{"Error: Record can not map: F19 NY F4 c"});
  EXPECT_FALSE(match.bChanged);
  EXPECT_EQ(job.gnd->GetNumber(), 1);

  CMatchJob fitting;
  EXPECT_FALSE(Match(fitting, std::string(kAllFit) + "\f\nBOARD 2 OF 2\n---\nF111 GND F1 c U1.1\n").bChanged);
}

TEST(NarMatchTest, RecordDescriptionsNameTheOtherBoardsNails) {
  CMatchJob job;
  const MATCH match = Match(job,
                            "F11 GND F1 c U1.1\nF12 VCC F2 c U1.2\nF13 N1 F3 c U1.3 R1.1\nF14 N_2 F4 c R1.2 C2.1\n"
                            "F17 NY F4 c C2.1 Q1.1\n"
                            "\f\nBOARD 2 OF 2\n---\nF117 NY F4 c C2.1 Q1.1\nF118 NY F4 c U1.1\n");
  EXPECT_EQ(match.lines, Lines{"Error: Record can not map: F17[117,118] NY F4 c"});
}
