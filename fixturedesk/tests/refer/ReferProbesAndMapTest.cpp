// The probe and map update from the reference: the probe-type choice by pin kind, pad and hole
// size, and the map numbered after the nails with its runs and tips.
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ReferBoard.h"
#include "refertest/Function_ReferTest.h"

namespace {

class CProbesAndMap : public CFunction_ReferTest {
public:
  CProbesAndMap() {
    LoadEnvionment(nullptr);  // defaults, whatever an earlier test stored
    m_bPart = FALSE;
    m_bTestPt = m_bProbe = m_bMapNo = m_bTidyStepText = TRUE;
    m_bNailMaskOverlap = m_bNailCollision = FALSE;
  }
  void Run(CReferBoard& board) { RunStages(&board.host, board.m_nTopTest, board.m_nBotTest, CStringArray()); }
};

PROBE_TYPE_ENTRY Entry(int nNailType, int nUsage, int nMinPad, int nMaxPad, int nMinHole = 0, int nMaxHole = 0) {
  PROBE_TYPE_ENTRY entry;
  entry.nTypeNo = nNailType;
  entry.nUsage = nUsage;
  entry.nMinPad = nMinPad;
  entry.nMaxPad = nMaxPad;
  entry.nMinHole = nMinHole;
  entry.nMaxHole = nMaxHole;
  entry.nSize = 1000;
  return entry;
}

TEST(ReferProbeType, TheFirstEntryOfNailTypePinKindAndSizeRanges) {
  CReferBoard board;
  IProbeDB* pDatabase = board.host.Root()->GetProbeDB();
  const PROBE_TYPE_ENTRY entries[] = {Entry(2, 0, 2000, 3000), Entry(2, 1, 0, 0), Entry(3, 0, 0, 0, 3000, 4000),
                                      Entry(2, 0, 0, 0)};
  for (int i = 0; i < 4; ++i) pDatabase->SetProbeType(1, i, &entries[i]);
  struct Case {
    int nNailType, nPinKind, nPadSize, nHoleSize, nFound;
  } cases[] = {
      {2, 0, 2000, 0, 0},   // the lower bound belongs to the range
      {2, 0, 3000, 0, 3},   // the upper one does not: the open entry takes it
      {2, 0, 0, 0, 0},      // an unknown pad size fits any range
      {2, 1, 99999, 0, 1},  // a range of 0 to 0 takes any size
      {3, 0, 5000, 3500, 2}, {3, 0, 5000, 4000, -1}, {4, 0, 0, 0, -1},  // no entry of that nail type
  };
  for (const Case& c : cases)
    EXPECT_EQ(CFunction_ReferTest::FindProbeType(pDatabase, 1, c.nNailType, c.nPinKind, c.nPadSize, c.nHoleSize),
              c.nFound)
        << c.nNailType << " " << c.nPinKind << " " << c.nPadSize << " " << c.nHoleSize;
}

// A hole pin of a component without value texts is a DIP pin of a part not assembled only when
// the setup is analysed; the hole tested is the smaller side of a 0.9 by 1.0 mm hole.
TEST(ReferProbeType, PinKindFromTheFootPadSignsAndTheHoleSize) {
  for (const BOOL bAnalyze : {FALSE, TRUE}) {
    CReferBoard board;
    IProbeDB* pDatabase = board.host.Root()->GetProbeDB();
    const PROBE_TYPE_ENTRY hole[] = {Entry(1, 3, 0, 0, 3543, 3544), Entry(1, 0, 0, 0, 3543, 3544)};
    pDatabase->SetProbeType(1, 0, &hole[0]);
    pDatabase->SetProbeType(1, 1, &hole[1]);
    const PROBE_TYPE_ENTRY smd = Entry(1, 1, 2000, 3000);
    pDatabase->SetProbeType(0, 0, &smd);
    IPad* pPin = board.AddPad(board.m_pTop, {0, 0}, 1);
    const POINT centre = {0, 0};
    pPin->SetHole(&centre, 3543, 3937);
    IPart* pPart = board.host.Root()->GetPartManager()->CreatePart(nullptr);
    pPart->SetName("J1");
    pPart->AddPin(pPin, 1, board.m_pTop);
    IPad* pSmd = board.AddPad(board.m_pTop, {20000, 0}, 2, 11);
    board.AddNail(board.m_pTopTest, {0, 0}, 1, 1, 1);
    board.AddNail(board.m_pTopTest, {20000, 0}, 2, 2, 1);
    board.AddNail(board.m_pTopTest, {20000, 20000}, 3, 3, 5);
    board.AddPad(board.m_pTop, {20000, 20000}, 3, 11);
    CProbesAndMap command;
    command.m_bAnalyzePartSetup = bAnalyze;
    command.m_bMapNo = FALSE;
    command.Run(board);
    std::map<IPad*, int> types;
    IProbeList* pProbes = board.m_pTop->GetProbeList();
    for (int i = 0; i < pProbes->GetProbeCount(); ++i) {
      IProbe* pProbe = pProbes->GetProbe(i);
      types[static_cast<IPad*>(pProbe->GetAttached())] = pProbe->GetTypeIndex();
    }
    EXPECT_EQ(types[pPin], bAnalyze ? 0 : 1) << bAnalyze;
    EXPECT_EQ(types[pSmd], 0) << bAnalyze;
    EXPECT_NE(std::find(board.Lines().begin(), board.Lines().end(),
                        "No corresponding probe in database:SMD Pin,5,Not part pin"),
              board.Lines().end());
  }
}

/// Map points of the top side by nail number, after a run over nails at x = 20000 n.
std::map<int, IMapPt*> RunMap(CReferBoard& board, std::initializer_list<int> nails, int nStep, BOOL bTidy) {
  for (int n : nails) {
    board.AddPad(board.m_pTop, {20000 * n, 0}, n);
    board.AddNail(board.m_pTopTest, {20000 * n, 0}, n, n);
  }
  CProbesAndMap command;
  command.m_nStepText = nStep;
  command.m_bTidyStepText = bTidy;
  command.Run(board);
  std::map<int, IMapPt*> points;
  IMapManager* pMap = board.m_pTop->GetMapManager();
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) points[pMap->GetMapPt(i)->GetNumber()] = pMap->GetMapPt(i);
  return points;
}

std::vector<int> Tipped(const std::map<int, IMapPt*>& points) {
  std::vector<int> numbers;
  for (const auto& [nNumber, pPt] : points) {
    RECT rc{};
    pPt->GetTipRect(&rc);
    if (rc.right > rc.left) numbers.push_back(nNumber);
  }
  return numbers;
}

std::vector<std::pair<int, int>> Lines(IMapManager* pMap) {
  std::vector<std::pair<int, int>> lines;
  for (int i = 0; i < pMap->GetMapLineCount(); ++i)
    lines.emplace_back(pMap->GetMapLine(i)->GetEnd(TRUE)->GetNumber(), pMap->GetMapLine(i)->GetEnd(FALSE)->GetNumber());
  return lines;
}

TEST(ReferMap, RunsOfConsecutiveNailsAreJoinedAndTippedAtTheirEnds) {
  CReferBoard board;
  const auto points = RunMap(board, {8, 2, 7, 1, 3}, 5, TRUE);
  const std::vector<std::pair<int, int>> lines = {{1, 2}, {2, 3}, {7, 8}};
  EXPECT_EQ(Lines(board.m_pTop->GetMapManager()), lines);
  EXPECT_EQ(Tipped(points), (std::vector<int>{1, 3, 7, 8}));
}

TEST(ReferMap, OneRunIsTippedAtEveryStep) {
  CReferBoard board;
  const auto points = RunMap(board, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 5, TRUE);
  EXPECT_EQ(Tipped(points), (std::vector<int>{1, 5, 10, 12}));
  EXPECT_EQ(board.m_pTop->GetMapManager()->GetMapLineCount(), 11);
}

TEST(ReferMap, WithoutSetTipsTheMapKeepsItsLinesAndOnlyTheNumbersChange) {
  CReferBoard board;
  RunMap(board, {1, 2}, 5, TRUE);
  IMapManager* pMap = board.m_pTop->GetMapManager();
  ASSERT_EQ(pMap->GetMapLineCount(), 1);
  board.m_pTopTest->GetTestPad(0)->SetNo(11);
  board.m_pTopTest->GetTestPad(1)->SetNo(12);
  CProbesAndMap command;
  command.m_bTidyStepText = FALSE;
  command.Run(board);
  EXPECT_EQ(pMap->GetMapLineCount(), 1);
  EXPECT_EQ(Lines(pMap), (std::vector<std::pair<int, int>>{{11, 12}}));
}

}  // namespace
