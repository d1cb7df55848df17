// Tests of the probe position grid of the spacing checks: its answers against the probe list's
// own scan on random boards (pins measured by their pattern holes among them), before and after
// probes are added, and the probe types of the board the checker was made for when a newer
// board has other types.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IProbe.h>
#include <gtest/gtest.h>
#include <nailsmith/ProbeSpacingChecker.h>

#include <random>

#include "NailBoard.h"
#include "spacing/ProbeIndex.h"

using nstest::CNailBoard;
using nstest::Type;

namespace {

struct KIND_AND_TYPE {
  int nKind;
  int nType;
};

// Types with and without spacing, a press bar whose top size sets its reach, a pin whose holes
// reach far from its position, and type indices the database lacks.
const KIND_AND_TYPE kTypes[] = {{PROBE_KIND_SMD, 0},    {PROBE_KIND_SMD, 1},    {PROBE_KIND_HOLE, 0},
                                {PROBE_KIND_GUIDE, 0},  {PROBE_KIND_ASSIST, 0}, {PROBE_KIND_ASSIST, 1},
                                {PROBE_KIND_ASSIST, 2}, {PROBE_KIND_GUIDE, 7},  {PROBE_KIND_SMD, -1}};

PROBE_TYPE_ENTRY IndexPatternType() {
  PROBE_TYPE_ENTRY pin = Type("X", 500, 700);
  pin.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
  IDrlLayer* pHoles = GetICreateGraphicObj()->CreateDrlLayer();
  DRL_TOOL tool;
  tool.nSize = 3000;
  const int nWide = pHoles->AddTool(tool);
  tool.nSize = 1500;
  const int nNarrow = pHoles->AddTool(tool);
  pHoles->AddDrlHole()->Set({-30000, 0}, nWide);
  pHoles->AddDrlHole()->Set({12000, 40000}, nNarrow);
  pin.pSpecialHole->pDrlLayer.Reset(pHoles);
  return pin;
}

void SetTypes(CNailBoard& board) {
  board.SetType(PROBE_KIND_SMD, 0, Type("S", 3000, 1000));
  board.SetType(PROBE_KIND_SMD, 1, Type("Z", 2000, 0));
  board.SetType(PROBE_KIND_HOLE, 0, Type("H", 5000, 1500));
  board.SetType(PROBE_KIND_GUIDE, 0, Type("G", 8000, 2500));
  PROBE_TYPE_ENTRY bar = Type("P", 1000, 500);
  bar.nAssistTestType = 3;
  bar.nTopSize = 90000;
  board.SetType(PROBE_KIND_ASSIST, 0, bar);
  board.SetType(PROBE_KIND_ASSIST, 1, Type("A", 6000, 800));
  board.SetType(PROBE_KIND_ASSIST, 2, IndexPatternType());
}

POINT RandomPoint(std::mt19937& rng) {
  std::uniform_int_distribution<LONG> coordinate(-150000, 150000);
  return POINT{coordinate(rng), coordinate(rng)};
}

KIND_AND_TYPE RandomType(std::mt19937& rng) {
  return kTypes[std::uniform_int_distribution<size_t>(0, std::size(kTypes) - 1)(rng)];
}

}  // namespace

TEST(ProbeIndexTest, AnswersAsTheListsScanOnRandomBoardsAndAfterProbesAreAdded) {
  std::mt19937 rng(63);
  for (int nBoard = 0; nBoard < 4; ++nBoard) {
    CNailBoard board;
    SetTypes(board);
    IProbeList* pList = board.Side(true)->GetProbeList();
    for (int i = 0; i < 400; ++i) {
      const KIND_AND_TYPE t = RandomType(rng);
      IProbe* pProbe = board.AddProbe(true, t.nKind, t.nType, RandomPoint(rng));
      if (i % 13 == 0) pProbe->SetDeleted(TRUE);
      if (i % 3 == 0) pProbe->SetHoleDeleted(i % 2, TRUE);
    }
    CProbeIndex index(board.DB());
    CProbeIndex scan(board.DB(), false);
    auto compare = [&](const char* pszWhen) {
      for (int q = 0; q < 600; ++q) {
        const KIND_AND_TYPE t = RandomType(rng);
        const POINT pt = RandomPoint(rng);
        const BOOL bWithFixture = q % 2 == 0 ? TRUE : FALSE;
        const BOOL bExpected = pList->CheckSpacing(t.nKind, t.nType, &pt, bWithFixture);
        ASSERT_EQ(index.CheckSpacing(pList, t.nKind, t.nType, pt, bWithFixture), bExpected)
            << pszWhen << ", board " << nBoard << ", type " << t.nKind << "/" << t.nType << " at " << pt.x << ","
            << pt.y;
        ASSERT_EQ(scan.CheckSpacing(pList, t.nKind, t.nType, pt, bWithFixture), bExpected) << "scanned";
      }
    };
    compare("filed");
    for (int i = 0; i < 100; ++i) {
      const KIND_AND_TYPE t = RandomType(rng);
      index.Added(pList, pList->CreateProbe(t.nKind, t.nType, RandomPoint(rng)));
    }
    compare("added");
  }
}

// The newest board's database is the one the probe lists look their types up in; a checker of
// an older board keeps to that board's types.
TEST(ProbeIndexTest, CheckerUsesTheProbeTypesOfItsOwnBoard) {
  CNailBoard older;
  older.SetType(PROBE_KIND_GUIDE, 0, Type("G", 1000, 1000));
  older.AddProbe(true, PROBE_KIND_GUIDE, 0, {0, 0});
  CNailBoard newer;
  newer.SetType(PROBE_KIND_GUIDE, 0, Type("G", 1000, 50000));
  CProbeSpacingChecker checker(older.Root(), GetICreateGraphicObj(), TRUE, TRUE, 0, FALSE);
  // 500 + 500 + 1000 - 100 = 1900 between centres.
  const POINT clear = {3000, 0};
  const POINT near = {1800, 0};
  EXPECT_TRUE(checker.CheckProbes(PROBE_KIND_GUIDE, 0, &clear, FALSE, TRUE));
  EXPECT_FALSE(checker.CheckProbes(PROBE_KIND_GUIDE, 0, &near, FALSE, TRUE));
}
