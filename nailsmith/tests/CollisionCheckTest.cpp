// Tests of the collision check report: the clean four-line report, pair and component lines
// with their header, nails and targets, pins measured by their pattern holes, the question about
// probes on test points, the unit copy found in the cross stage, and the limit of written
// findings.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <gtest/gtest.h>
#include <nailsmith/CollisionCheck.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

#include "NailBoard.h"

using nstest::CNailBoard;
using nstest::CNailHost;
using nstest::Type;
using vx::test::Prompts;

namespace {

const char kPairHeader[] = "[Nail (  x        y ) Type] [Nail (  x        y ) Type] Distance";

// Runs the command with the answer to its question; the final message box's text.
std::string RunCheck(CNailHost& host, int nAnswer) {
  Prompts().ExpectMessage(nAnswer).ExpectMessage(IDOK);
  CFunction_CollisionCheck command;
  command.OnCommand(&host);
  const auto shown = Prompts().GetShown();
  return shown.empty() ? std::string() : std::string(shown.back().sText);
}

}  // namespace

TEST(CollisionCheckTest, CleanBoardWritesFourLinesAndSaysOK) {
  CNailBoard board;
  board.SetType(PROBE_KIND_SMD, 0, Type("S", 1000, 1000));
  board.AddProbe(true, PROBE_KIND_SMD, 0, {0, 0});
  board.AddProbe(true, PROBE_KIND_SMD, 0, {10000, 0});
  CNailHost host(board);
  EXPECT_EQ(RunCheck(host, IDNO), "OK");
  EXPECT_EQ(host.m_output.Texts(),
            (std::vector<std::string>{"Spacing check--Top", "Total: 0", "Spacing check--Bottom", "Total: 0"}));
  EXPECT_EQ(host.m_output.m_nResets, 1);
  EXPECT_FALSE(host.m_progress.m_bShown);
}

// Two SMD probes too close and a free guide pin on a part: one header for the side, the pair
// line pointing at the first probe, the component line without a header of its own.
TEST(CollisionCheckTest, PairAndComponentFindingsShareOneHeader) {
  CNailBoard board;
  board.SetType(PROBE_KIND_SMD, 0, Type("S", 1000, 1000));
  board.SetType(PROBE_KIND_GUIDE, 0, Type("G", 1000, 1000, 500, 500));
  IProbe* pFirst = board.AddProbe(true, PROBE_KIND_SMD, 0, {0, 0});
  IProbe* pSecond = board.AddProbe(true, PROBE_KIND_SMD, 0, {1500, 0});
  board.AddPart("U1", 0, tftest::Soic8(), 0, {40000, 0});
  IProbe* pGuide = board.AddProbe(true, PROBE_KIND_GUIDE, 0, {40000, 0});
  CNailHost host(board);
  EXPECT_EQ(RunCheck(host, IDYES), "Spacing error count: 2");
  const auto& lines = host.m_output.m_lines;
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1].sText, kPairHeader);
  EXPECT_EQ(lines[2].sText, "[S (X      0 Y      0) ] [S (X   1500 Y      0) ] 1500 ");
  EXPECT_EQ(lines[2].pFeature, pFirst);
  EXPECT_EQ(lines[2].pLayer, static_cast<ILayer*>(board.m_pTop));
  EXPECT_EQ(lines[3].sText, "[G (X  40000 Y      0) ] U1 ");
  EXPECT_EQ(lines[3].pFeature, pGuide);
  EXPECT_EQ(lines[4].sText, "Total: 2");
  EXPECT_TRUE(pFirst->IsSelected() && pSecond->IsSelected() && pGuide->IsSelected());
}

// A pin is measured by the holes of its pattern, however far they lie from its position: the
// hole 40000 to the right comes too close to a guide pin there unless the pin marks it deleted.
TEST(CollisionCheckTest, PatternHolesFarFromThePinAreMeasured) {
  for (const bool bHoleDeleted : {false, true}) {
    CNailBoard board;
    PROBE_TYPE_ENTRY pin = Type("X", 500, 700);
    pin.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
    IDrlLayer* pHoles = GetICreateGraphicObj()->CreateDrlLayer();
    DRL_TOOL tool;
    tool.nSize = 1000;
    pHoles->AddDrlHole()->Set({40000, 0}, pHoles->AddTool(tool));
    pin.pSpecialHole->pDrlLayer.Reset(pHoles);
    board.SetType(PROBE_KIND_ASSIST, 0, pin);
    board.SetType(PROBE_KIND_GUIDE, 0, Type("G", 1000, 700));
    board.AddProbe(true, PROBE_KIND_ASSIST, 0, {0, 0})->SetHoleDeleted(0, bHoleDeleted ? TRUE : FALSE);
    board.AddProbe(true, PROBE_KIND_GUIDE, 0, {41000, 0});
    CNailHost host(board);
    EXPECT_EQ(RunCheck(host, IDNO), bHoleDeleted ? "OK" : "Spacing error count: 1") << bHoleDeleted;
  }
}

// A probe on a test point reports the nail of its map point (-1 without one) and its type's
// nail type; answering Yes skips its component test, No keeps it.
TEST(CollisionCheckTest, ProbesOnTestPointsShowTheirNailAndObeyTheQuestion) {
  CNailBoard board;
  PROBE_TYPE_ENTRY smd = Type("S", 1000, 1000, 500, 500);
  smd.nTypeNo = 4;
  board.SetType(PROBE_KIND_SMD, 0, smd);
  IPart* pPart = board.AddPart("U1", 0, tftest::Soic8(), 0, {0, 0});
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  pProbe->AttachTo(pPart->GetPin(0, nullptr));
  pProbe->SetTypeIndex(0);
  board.Side(true)->GetProbeList()->AddProbe(pProbe);
  CNailHost host(board);
  EXPECT_EQ(RunCheck(host, IDYES), "OK");
  Prompts().Reset();
  EXPECT_EQ(RunCheck(host, IDNO), "Spacing error count: 1");
  EXPECT_EQ(host.m_output.m_lines[2].sText, "[-1 (X  -2700 Y   1905) 4] U1 ");
}

// A guide pin too close to an SMD probe's copy in a step unit: the line shows the copy where it
// was found and the real distance, and points at the stored SMD probe.
TEST(CollisionCheckTest, CrossStageShowsTheUnitCopyFoundTooClose) {
  CNailBoard board;
  board.SetType(PROBE_KIND_SMD, 0, Type("S", 1000, 1000));
  board.SetType(PROBE_KIND_GUIDE, 0, Type("G", 1000, 1000));
  IProbe* pSmd = board.AddProbe(true, PROBE_KIND_SMD, 0, {0, 0});
  board.AddProbe(true, PROBE_KIND_GUIDE, 0, {50000, 1200});
  board.AddUnit(50000, 0);
  CNailHost host(board);
  EXPECT_EQ(RunCheck(host, IDNO), "Spacing error count: 1");
  EXPECT_EQ(host.m_output.m_lines[2].sText, "[S (X  50000 Y      0) ] [G (X  50000 Y   1200) ] 1200 ");
  EXPECT_EQ(host.m_output.m_lines[2].pFeature, pSmd);
}

// 46 probes on one spot make 1035 pairs: 1000 lines are written, the finding past the limit is
// counted and ends the stage, and "... ..." closes the side.
TEST(CollisionCheckTest, FindingsPastTheLimitAreCountedNotWritten) {
  CNailBoard board;
  board.SetType(PROBE_KIND_SMD, 0, Type("S", 1000, 1000));
  for (int i = 0; i < 46; ++i) board.AddProbe(true, PROBE_KIND_SMD, 0, {i, 0});
  CNailHost host(board);
  EXPECT_EQ(RunCheck(host, IDNO), "Spacing error count: 1001");
  const auto texts = host.m_output.Texts();
  ASSERT_EQ(texts.size(), 1u + 1u + 1000u + 1u + 1u + 2u);
  EXPECT_EQ(texts[1002], "... ...");
  EXPECT_EQ(texts[1003], "Total: 1001");
  EXPECT_GT(host.m_progress.m_nSteps, 50);
}
