// Redundant-pad removal: the duplicate rule with levels, the contained rule with its cover
// tests, the same deletions as comparing every pair, one undo record, the count messages, the
// stop line, the hooks, a failure half-way and the scripted dialog.
#include <DialogScript.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/Function_RemoveRedundantPads.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <random>
#include <set>

#include "NetTestHost.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

class RemoveRedundantPadsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Prompts().Reset();
    m_pLayer = static_cast<IPhysicLayer*>(m_host.m_pData->GetLayerList()->CreateLayer(0));
    m_pLayer->SetName("Top");
    for (int i = 0; i < 3; ++i) m_pLayer->AddLogicLayer()->SetPolarity(1);
  }
  void TearDown() override { Prompts().Reset(); }

  IPad* Pad(int nLogic, LONG x, LONG y, int nDCode) {
    IPad* pPad = m_pLayer->GetLogicLayer(nLogic)->AddPad();
    pPad->SetCenterAndDCode(POINT{x, y}, nDCode);
    return pPad;
  }
  int Round(LONG nDiameter, int nDCode) { return m_pLayer->GetDCodeManager()->AddCircle(nDiameter, nDCode, 0); }
  int Square(LONG nSide, int nDCode) { return m_pLayer->GetDCodeManager()->AddRect(nSide, nSide, 0.0f, nDCode, 0); }
  // Runs DoRemove on the layer; the number of message boxes answered.
  BOOL Remove(CFunction_RemoveRedundantPads& remover, long nTolerance, int bContained) {
    CPtrArray layers;
    layers.Add(m_pLayer);
    for (int i = 0; i < 4; ++i) Prompts().ExpectMessage(IDOK);
    const BOOL bResult = remover.DoRemove(&m_host, layers, nTolerance, bContained, &m_host.progress);
    Prompts().Reset();
    return bResult;
  }

  nettest::CNetTestHost m_host;
  IPhysicLayer* m_pLayer = nullptr;
};

TEST_F(RemoveRedundantPadsTest, DuplicatesOfOneDCode) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, LONG, LONG, int>> pads;  // logic layer, x, y, D-code
    std::vector<bool> deleted;
  } const cases[] = {
      {"1 mil apart", {{0, 0, 0, 15}, {0, 100, 0, 15}}, {false, true}},
      {"1.41 mil apart", {{0, 0, 0, 15}, {0, 100, 100, 15}}, {false, false}},
      {"different D-codes", {{0, 0, 0, 15}, {0, 0, 0, 16}}, {false, false}},
      {"later logic layer keeps its pad", {{2, 0, 0, 15}, {0, 50, 0, 15}}, {false, true}},
      {"earlier logic layer loses", {{0, 0, 0, 15}, {2, 50, 0, 15}}, {true, false}},
      // The reference moves to the second pad, which then meets the third 1.6 mil from the first.
      {"three pads pair by pair", {{0, 0, 0, 15}, {1, 80, 0, 15}, {1, 160, 0, 15}}, {true, false, true}},
      {"D-codes below 10 take no part", {{0, 0, 0, 5}, {0, 0, 0, 5}}, {false, false}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) m_pLayer->GetLogicLayer(i)->RemoveAllPads();
    Round(2000, 15);
    Round(2000, 16);
    Round(2000, 5);
    std::vector<IPad*> pads;
    for (const auto& [nLogic, x, y, nDCode] : c.pads) pads.push_back(Pad(nLogic, x, y, nDCode));
    CFunction_RemoveRedundantPads remover;
    Remove(remover, 100, FALSE);
    for (size_t i = 0; i < pads.size(); ++i) EXPECT_EQ(pads[i]->IsDeleted() != 0, c.deleted[i]) << c.name << " " << i;
  }
}

TEST_F(RemoveRedundantPadsTest, ContainedPads) {
  struct Case {
    const char* name;
    int nInner;  // D-code of the inner pad
    LONG dx, dy;
    bool bCovered;
  } const cases[] = {
      {"concentric rounds", 20, 0, 0, true},     {"round 5 mil off", 20, 500, 0, false},
      {"square at 792", 21, 792, 0, true},       {"square at 793", 21, 793, 0, false},
      {"oblong inside, raster", 22, 0, 0, true}, {"oblong ends outside the circle, raster", 23, 0, 1250, false},
  };
  Round(3000, 30);
  Round(2000, 20);
  Square(1000, 21);
  m_pLayer->GetDCodeManager()->AddOblong(1000, 400, 0.0f, 22, 0);
  m_pLayer->GetDCodeManager()->AddOblong(2000, 400, 0.0f, 23, 0);
  for (const Case& c : cases) {
    m_pLayer->GetLogicLayer(0)->RemoveAllPads();
    IPad* pOuter = Pad(0, 0, 0, 30);
    IPad* pInner = Pad(0, c.dx, c.dy, c.nInner);
    CFunction_RemoveRedundantPads remover;
    Remove(remover, 100, TRUE);
    EXPECT_EQ(pInner->IsDeleted() != 0, c.bCovered) << c.name;
    EXPECT_FALSE(pOuter->IsDeleted()) << c.name;
  }
}

// The diagonal of a square inside a round pad is held in the board range: a square whose
// diagonal passes the range's end is never inside, however large the round pad.
TEST_F(RemoveRedundantPadsTest, TheDiagonalOfAHugeSquareIsHeldInTheRange) {
  const struct {
    LONG nSide;
    bool bCovered;
  } cases[] = {{1400000000, true}, {1500000000, false}, {2000000000, false}};
  Round(2100000000, 30);
  int nDCode = 40;
  for (const auto& c : cases) {
    m_pLayer->GetLogicLayer(0)->RemoveAllPads();
    Square(c.nSide, nDCode);
    IPad* pOuter = Pad(0, 0, 0, 30);
    IPad* pInner = Pad(0, 0, 0, nDCode++);
    CFunction_RemoveRedundantPads remover;
    Remove(remover, 100, TRUE);
    EXPECT_EQ(pInner->IsDeleted() != 0, c.bCovered) << c.nSide;
    EXPECT_FALSE(pOuter->IsDeleted()) << c.nSide;
  }
}

TEST_F(RemoveRedundantPadsTest, AHugePadIsTestedOnABoundedCanvas) {
  // A 60-inch round pad over an oblong: the raster test paints it coarser, never 30000 pixels wide.
  Round(6000000, 31);
  m_pLayer->GetDCodeManager()->AddOblong(200000, 40000, 0.0f, 22, 0);
  IPad* pOuter = Pad(0, 0, 0, 31);
  IPad* pInner = Pad(0, 0, 0, 22);
  CFunction_RemoveRedundantPads remover;
  Remove(remover, 100, TRUE);
  EXPECT_TRUE(pInner->IsDeleted());
  EXPECT_FALSE(pOuter->IsDeleted());
}

// Deletions of comparing every pair in array order, for round pads.
std::set<IPad*> PairwiseDeletions(const std::vector<IPad*>& pads, long nTolerance, IDCodeManager* pApertures) {
  std::set<IPad*> deleted;
  std::vector<IPad*> group = pads;  // one D-code, one logic layer: the earlier pad stays
  for (size_t i = 0; i < group.size(); ++i) {
    if (group[i] == nullptr) continue;
    POINT a;
    group[i]->GetCenter(&a);
    for (size_t j = i + 1; j < group.size(); ++j) {
      if (group[j] == nullptr) continue;
      POINT b;
      group[j]->GetCenter(&b);
      const double dx = a.x - b.x;
      const double dy = a.y - b.y;
      if (std::fabs(dx) > nTolerance || std::fabs(dy) > nTolerance) continue;
      if (static_cast<long>(std::sqrt(dx * dx * 1e-8 + dy * dy * 1e-8) * 10000) > nTolerance) continue;
      deleted.insert(group[j]);
      group[j] = nullptr;
    }
  }
  std::vector<IPad*> live;
  for (IPad* p : pads) {
    if (!deleted.count(p)) live.push_back(p);
  }
  std::vector<bool> covered(live.size(), false);
  for (size_t i = 0; i < live.size(); ++i) {
    if (covered[i]) continue;
    RECT ri;
    live[i]->GetRectByDCode(&ri, pApertures);
    POINT ci;
    live[i]->GetCenter(&ci);
    for (size_t j = i + 1; j < live.size(); ++j) {
      if (covered[j]) continue;
      RECT rj;
      live[j]->GetRectByDCode(&rj, pApertures);
      POINT cj;
      live[j]->GetCenter(&cj);
      const LONG d = static_cast<LONG>(std::lround(std::hypot(ci.x - cj.x, ci.y - cj.y)));
      const auto inside = [](const RECT& o, const RECT& r) {
        return r.left >= o.left && r.right <= o.right && r.top >= o.top && r.bottom <= o.bottom;
      };
      if (inside(rj, ri)) {
        if (d < ((rj.right - rj.left) - (ri.right - ri.left)) / 2) covered[i] = true;
        break;
      }
      if (inside(ri, rj) && d < ((ri.right - ri.left) - (rj.right - rj.left)) / 2) covered[j] = true;
    }
  }
  for (size_t i = 0; i < live.size(); ++i) {
    if (covered[i]) deleted.insert(live[i]);
  }
  return deleted;
}

TEST_F(RemoveRedundantPadsTest, TheGridFindsTheDeletionsOfEveryPair) {
  Round(2000, 40);
  std::mt19937 random(7);
  std::uniform_int_distribution<LONG> position(0, 60000);
  std::uniform_int_distribution<int> jitter(-150, 150);
  std::vector<IPad*> pads;
  for (int i = 0; i < 1500; ++i) {
    IPad* pPad = Pad(0, position(random), position(random), 40);
    pads.push_back(pPad);
    if (i % 5 == 0) {
      POINT c;
      pPad->GetCenter(&c);
      pads.push_back(Pad(0, c.x + jitter(random), c.y + jitter(random), 40));
    }
  }
  const std::set<IPad*> expected = PairwiseDeletions(pads, 100, m_pLayer->GetDCodeManager());
  CFunction_RemoveRedundantPads remover;
  Remove(remover, 100, TRUE);
  std::set<IPad*> actual;
  for (IPad* p : pads) {
    if (p->IsDeleted()) actual.insert(p);
  }
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(actual, expected);
}

// A remover whose hooks protect one pad and record their calls.
class CHookedRemover : public CFunction_RemoveRedundantPads {
public:
  void PrevDoRemove_Layer(IPhysicLayer*, IFunctionModuleInfo*) override { ++nPrepared; }
  BOOL CanDelete(IPad* pPad) override { return pPad != pProtected; }
  IPad* pProtected = nullptr;
  int nPrepared = 0;
};

// The second deletion fails as an exhausted memory does.
struct CFailingRemover : CFunction_RemoveRedundantPads {
  BOOL CanDelete(IPad*) override {
    if (++nAsked == 2) throw std::bad_alloc();
    return TRUE;
  }
  int nAsked = 0;
};

TEST_F(RemoveRedundantPadsTest, AFailureHalfWayLeavesTheDeletedPadsUndoable) {
  Round(2000, 15);
  std::vector<IPad*> pads;
  for (int i = 0; i < 3; ++i) pads.push_back(Pad(0, 0, 0, 15));
  CFailingRemover remover;
  CPtrArray layers;
  layers.Add(m_pLayer);
  EXPECT_THROW(remover.DoRemove(&m_host, layers, 100, FALSE, &m_host.progress), std::bad_alloc);
  int nDeleted = 0;
  for (IPad* p : pads) nDeleted += p->IsDeleted() ? 1 : 0;
  EXPECT_EQ(nDeleted, 1);
  ASSERT_EQ(m_host.undo.records.size(), 1u);
  m_host.undo.records[0]->Undo(&m_host);
  for (IPad* p : pads) EXPECT_FALSE(p->IsDeleted());
}

TEST_F(RemoveRedundantPadsTest, OneUndoRecordCountMessagesAndHooks) {
  Round(2000, 15);
  IPad* pKept = Pad(0, 0, 0, 15);
  IPad* pProtected = Pad(0, 0, 0, 15);
  IPad* pThird = Pad(0, 10, 0, 15);
  CHookedRemover remover;
  remover.pProtected = pProtected;
  CPtrArray layers;
  layers.Add(m_pLayer);
  Prompts().ExpectMessage(IDOK);
  EXPECT_TRUE(remover.DoRemove(&m_host, layers, 100, FALSE, &m_host.progress));
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].sText, "[Top]2 Overlapped PAD be deleted!");
  // The protected duplicate cannot go, so the first pad does and the protected one becomes the
  // reference that removes the third.
  EXPECT_TRUE(pKept->IsDeleted());
  EXPECT_FALSE(pProtected->IsDeleted());
  EXPECT_TRUE(pThird->IsDeleted());
  EXPECT_EQ(remover.nPrepared, 1);
  ASSERT_EQ(m_host.undo.records.size(), 1u);
  m_host.undo.records[0]->Undo(&m_host);
  EXPECT_FALSE(pKept->IsDeleted());
  EXPECT_FALSE(pThird->IsDeleted());

  // Nothing left to delete: no record, FALSE, no message.
  for (IPad* p : {pKept, pProtected, pThird}) p->SetDeleted(FALSE);
  pThird->SetCenter(POINT{90000, 0});
  pKept->SetCenter(POINT{50000, 0});
  Prompts().Reset();
  EXPECT_FALSE(remover.DoRemove(&m_host, layers, 100, FALSE, &m_host.progress));
  EXPECT_TRUE(Prompts().GetShown().empty());
  EXPECT_EQ(m_host.undo.records.size(), 1u);
}

TEST_F(RemoveRedundantPadsTest, TheDialogChoosesLayersAndAStopIsReportedOnce) {
  CFunction_RemoveRedundantPads remover;
  // OK with no layer checked keeps the dialog open; then cancel.
  Prompts().ExpectDialog(IDD_DELETE_OVERLAPPED_PAD, DriveDialog([](CDialogDriver& d) {
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  remover.OnThreadCommand(&m_host);

  Round(2000, 15);
  IPad* pFirst = Pad(0, 0, 0, 15);
  IPad* pSecond = Pad(0, 150, 0, 15);
  m_host.view.StopDoing(TRUE);
  Prompts().ExpectDialog(IDD_DELETE_OVERLAPPED_PAD, DriveDialog([](CDialogDriver& d) {
                           auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_OVERLAP_LAYERS));
                           ASSERT_NE(pList, nullptr);
                           EXPECT_EQ(pList->GetCount(), 1);
                           pList->ToggleCheck(0);
                           d.Type(IDC_OVERLAP_TOLERANCE, "200");
                           d.Check(IDC_OVERLAP_CONTAINED, BST_UNCHECKED);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);
  remover.OnThreadCommand(&m_host);
  EXPECT_EQ(remover.m_nTolerance, 200);
  EXPECT_EQ(remover.m_bIncludeContained, 0);
  EXPECT_FALSE(pSecond->IsDeleted());
  EXPECT_EQ(m_host.output.Count("Error: User stop!"), 1);
  EXPECT_EQ(Prompts().GetShown().back().sText, "0 Overlapped PAD be deleted!");

  m_host.view.StopDoing(FALSE);
  Prompts().ExpectDialog(IDD_DELETE_OVERLAPPED_PAD, DriveDialog([](CDialogDriver& d) {
                           dynamic_cast<CCheckListBox*>(d.Item(IDC_OVERLAP_LAYERS))->ToggleCheck(0);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);
  remover.OnThreadCommand(&m_host);
  EXPECT_FALSE(pFirst->IsDeleted());
  EXPECT_TRUE(pSecond->IsDeleted());
}

}  // namespace
