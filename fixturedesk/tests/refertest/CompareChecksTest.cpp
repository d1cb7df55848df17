// Tests of the checks of the reference test: test points with a clear mask flag or under a
// component, the assistant holes taken over from reference probes, and the pads of the net
// comparison under the feet of the reference test parts.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <strakel/SearchPadByPos.h>

#include <initializer_list>
#include <vector>

#include "refertest/CompareHost.h"

using rttest::CCompareBoard;
using rttest::CCompareHost;
using rttest::CReferStages;
using rttest::Type;

// M1 keeps its mask, M2 (top) and M3 (bottom) are open; a pad of a negative logic layer is not
// looked at. U1's body covers the test point at (5000, 0); the test point at (20000, 0) had item
// data 1 from an earlier stage and is not under a body.
TEST(NailMaskOverlapTest, OpenMaskAndPadsUnderComponentBodies) {
  CCompareBoard board;
  board.AddPad(true, {40000, 0}, 1);
  board.AddPad(true, {20000, 0}, 1)->SetMask(FALSE);
  board.AddPad(false, {30000, 50000}, 1)->SetMask(FALSE);
  ILogicLayer* pClear = board.Side(true)->AddLogicLayer();
  pClear->SetPolarity(0);
  IPad* pNegative = pClear->AddPad();
  const POINT ptNegative = {60000, 0};
  pNegative->SetCenterAndDCode(ptNegative, rttest::kRound1000);
  pNegative->SetTestPoint(&ptNegative);
  pNegative->SetMask(FALSE);
  board.AddPart("U1", 0,
                {board.AddPad(true, {0, 0}, 2, rttest::kRound1000, -1),
                 board.AddPad(true, {10000, 0}, 2, rttest::kRound1000, -1)});
  board.AddPad(true, {5000, 0}, 3);
  CCompareHost host(board);
  CReferStages stages(host);
  stages.CheckNailMaskOverlap(&host);
  EXPECT_EQ(host.m_output.Text(),
            "Check nail-mask\n"
            "--X20000Y0\n"
            "--X30000Y50000\n"
            "Check nail-overlap\n"
            "--X5000Y0\n");
  EXPECT_EQ(host.m_output.m_lines[2].pLayer, static_cast<ILayer*>(board.Side(false)));
}

class AssistHolesTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_board.SetProbeType(3, 0, Shaped(Type("AH", 1000, 1000)));
    PROBE_TYPE_ENTRY connected = Shaped(Type("AH2", 1000, 1000));
    connected.bConnectedComponent = 1;
    m_board.SetProbeType(3, 1, connected);
  }
  static PROBE_TYPE_ENTRY Shaped(PROBE_TYPE_ENTRY entry) {
    entry.nShape = 2;
    return entry;
  }
  ITestProbe* Probe(const char* pszName, POINT pt, int nNumber) {
    ITestProbe* pProbe = m_board.AddTestProbe(true, pszName, pt, 1000, nNumber);
    pProbe->SetShape(2);
    return pProbe;
  }
  CCompareBoard m_board;
};

// Probes are made one by one, so the second "AH" meets the first; a name that differs only in
// case is not ticked; "XX" has no type; "AH2" names a component the board lacks.
TEST_F(AssistHolesTest, TypesCollisionsAndRelatedComponents) {
  Probe("AH", {0, 0}, 1);
  Probe("AH", {1500, 0}, 2);
  Probe("ah", {30000, 0}, 3);
  Probe("XX", {20000, 0}, 4);
  Probe("AH2", {10000, 0}, 5)->SetRelatePart("U9");
  CCompareHost host(m_board);
  CReferStages stages(host);
  CStringArray names;
  for (const char* psz : {"AH", "XX", "AH2"}) names.Add(psz);
  stages.ReferAssistHoles(&host, names);
  EXPECT_EQ(host.m_output.Text(),
            "Refer assistant holes: Top--------------\n"
            "Can not refer assistant holes,there are collisions: AH (X1500Y0)(No.2)\n"
            "Can not refer assistant holes,there are no appropriate probe: XX (X20000Y0)(No.4)\n"
            "Found no relative component--U9:AH2\n"
            "Refer assistant holes: Bottom--------------\n");
  IProbeList* pProbes = m_board.Side(true)->GetProbeList();
  ASSERT_EQ(pProbes->GetProbe2Count(), 2);
  EXPECT_EQ(pProbes->GetProbe2(1)->GetTypeIndex(), 1);
  EXPECT_EQ(host.m_output.m_lines[3].pFeature, static_cast<IFeature*>(pProbes->GetProbe2(1)));
}

// A probe with a related component takes only a type with the connected flag; hole patterns are
// compared hole by hole in stored order.
TEST_F(AssistHolesTest, TypeMatchingAndHolePatterns) {
  CCompareHost host(m_board);
  CReferStages stages(host);
  ITestProbe* pRelated = Probe("AH", {0, 0}, 1);
  pRelated->SetRelatePart("U1");
  EXPECT_EQ(stages.FindAssistProbeType(m_board.Root()->GetProbeDB(), pRelated), -1);
  EXPECT_EQ(stages.FindAssistProbeType(m_board.Root()->GetProbeDB(), Probe("AH2", {0, 0}, 2)), 1);
  auto holes = [](std::initializer_list<POINT> pts) {
    IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
    for (const POINT& pt : pts) pLayer->AddDrlHole()->Set(pt, 1);
    return CQvRef<IDrlLayer>(pLayer);
  };
  const CQvRef<IDrlLayer> ab = holes({{0, 0}, {100, 0}});
  const CQvRef<IDrlLayer> ab2 = holes({{0, 0}, {100, 0}});
  const CQvRef<IDrlLayer> ba = holes({{100, 0}, {0, 0}});
  EXPECT_TRUE(stages.IsSameHolePattern(nullptr, nullptr));
  EXPECT_FALSE(stages.IsSameHolePattern(ab.Get(), nullptr));
  EXPECT_TRUE(stages.IsSameHolePattern(ab.Get(), ab2.Get()));
  EXPECT_FALSE(stages.IsSameHolePattern(ab.Get(), ba.Get()));
}

// The base adds the pad under the test pad; then U1's feet: pin 1 on the top pad, pin 2 marked as
// lying on the other side on the bottom pad (side byte 1), pin 3 on nothing; U2's two feet on one
// pad keep both of their nets.
TEST(CompareNetPadsTest, FeetOfTheTestPartsJoinTheComparison) {
  CCompareBoard board;
  IPad* pBase = board.AddPad(true, {20000, 0}, 1, rttest::kRound1000, -1);
  IPad* pTop = board.AddPad(true, {0, 0}, 1, rttest::kRound1000, -1);
  IPad* pBottom = board.AddPad(false, {5000, 0}, 1, rttest::kRound1000, -1);
  IPad* pShared = board.AddPad(true, {30000, 0}, 1, rttest::kRound2000, -1);
  board.AddTestPad(true, {20000, 0}, -1, 4);
  board.AddTestPart(true, "U1", {{{0, 0}, 1, -1, 5, FALSE}, {{5000, 0}, 2, -1, 6, TRUE}, {{9000, 0}, 3, -1, 7, FALSE}});
  board.AddTestPart(true, "U2", {{{30000, 0}, 1, -1, 8, FALSE}, {{30200, 0}, 2, -1, 9, FALSE}});
  CCompareHost host(board);
  CReferStages stages(host);
  CSearchPadByPos index(GetICreateGraphicObj(), 0);
  ASSERT_TRUE(index.Create(board.Side(true), 10000, 10000));
  CPtrArray pads;
  CByteArray sides;
  CFunction_CompareNet::CStdNetArray nets;
  stages.DoCompareNet_Pads(board.Test(true), index, pads, sides, nets, 0);
  const std::vector<IPad*> wanted = {pBase, pTop, pBottom, pShared, pShared};
  ASSERT_EQ(pads.GetSize(), static_cast<INT_PTR>(wanted.size()));
  for (size_t i = 0; i < wanted.size(); ++i) EXPECT_EQ(pads[static_cast<INT_PTR>(i)], wanted[i]) << i;
  EXPECT_EQ((std::vector<int>{sides[0], sides[1], sides[2], sides[3], sides[4]}), (std::vector<int>{0, 0, 1, 0, 0}));
  EXPECT_EQ((std::vector<int>{nets[0], nets[1], nets[2], nets[3], nets[4]}), (std::vector<int>{4, 5, 6, 8, 9}));
  EXPECT_EQ(host.m_output.Text(), "Part pin U1.3 be ignored: found no corresponding PAD\n");
}
