// "E_CopyMap": nails with their pads, tips, bend nodes and lines copied to another unit with
// nets and numbers renumbered, the "Copy map" dialog's rules, and numbers that would leave the
// int range refused.
#include <DialogScript.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILogicLayer.h>
#include <wireweave/CopyMap.h>

#include <gtest/gtest.h>

#include <climits>

#include "MapToolView.h"
#include "res/MapToolResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wwtest::MapToolTest;

namespace {

// Tests CopyMap in two ways. Three tests fill the tool's feature and layer lists themselves and
// call it with a unit, an added number and an offset; the last picks a nail up with the mouse and
// fills in the dialog. The results are read back from the live map points, the chains and the undo
// steps. The expected indices rest on the net count set in SetUp, and the copies are found by
// position because LivePoints lists the originals before them.
class CCopyMapHarness : public CFunctionE_CopyMap {
public:
  /// As a pick-up does: the tool holds a reference on each feature.
  void Take(IFeature* pFeature, ILayer* pLayer) {
    // Both lists are appended in the same call, so that feature i and layer i belong together.
    m_features.push_back(CQvRef<IFeature>::Share(pFeature));
    m_featureLayers.Add(pLayer);
  }
};

class CopyMapTest : public MapToolTest {
protected:
  void SetUp() override {
    MapToolTest::SetUp();
    // A copied index is net count x (unit - 1) + net, so 250 is part of each index expected below.
    Data()->SetNetCount(250);
  }
  std::vector<IMapPt*> LivePoints(bool bNail) {
    std::vector<IMapPt*> points;
    for (int i = 0; i < Map()->GetMapPtCount(); ++i) {
      IMapPt* pPt = Map()->GetMapPt(i);
      // A point with an owner or a target counts as a nail, one with neither as a bend node.
      // Skipping deleted points keeps undone or removed ones out of the counts.
      const bool bIsNail = pPt->GetOwner() != nullptr || pPt->GetTarget() != nullptr;
      if (!pPt->IsDeleted() && bIsNail == bNail) points.push_back(pPt);
    }
    return points;
  }
  static CFunctionE_OffsetFeature::OFFSET_PARA Shift(int dx, int dy) { return {dx, dy, 0, 0, 0, 0, 0}; }
};

TEST_F(CopyMapTest, TwoNailsOverTwoBendNodesAreCopiedWithTheirLinesTipsAndNewNumbers) {
  IMapPt* pA = Nail(20000, 20000, 5, 7);
  IMapPt* pB = Nail(80000, 20000, -1, 9);
  IMapPt* pF1 = Free(40000, 40000);
  IMapPt* pF2 = Free(60000, 40000);
  Chain({pA, pF1, pF2, pB});
  const RECT rcTip = {10000, 60000, 14000, 62000};
  pA->SetTipRect(&rcTip);
  pA->InsertVertex(1, POINT{15000, 50000});
  CCopyMapHarness tool;
  tool.Take(pA, m_layer.pLayer);
  tool.Take(pB, m_layer.pLayer);
  const bktest::Bytes before = Stored();
  auto para = Shift(100000, 0);
  // Unit 3 with 100 added to the numbers: 5 becomes 105.
  ASSERT_EQ(tool.CopyMap(&m_manager, para, 3, 100), 1);
  const std::vector<IMapPt*> nails = LivePoints(true);
  ASSERT_EQ(nails.size(), 4u);
  IMapPt* pCopyA = nails[2];
  IMapPt* pCopyB = nails[3];
  EXPECT_EQ(Pos(pCopyA).x, 120000);
  EXPECT_EQ(pCopyA->GetNumber(), 105);
  // -1 stays -1 and does not become 99.
  EXPECT_EQ(pCopyB->GetNumber(), -1);
  EXPECT_EQ(pCopyA->GetIndex(), 507);  // 250 nets x (3 - 1) + net 7
  EXPECT_EQ(pCopyB->GetIndex(), 509);
  // The copied pad is on no net; the renumbered net is held in the map point's index instead.
  EXPECT_EQ(dynamic_cast<IGraphicFeature*>(pCopyA->GetOwner())->GetNet(), -1);
  EXPECT_NE(pCopyA->GetOwner(), pA->GetOwner());
  RECT rcCopy = {0, 0, 0, 0};
  pCopyA->GetTipRect(&rcCopy);
  EXPECT_EQ(rcCopy.left, 110000);
  POINT bend = {0, 0};
  EXPECT_EQ(pCopyA->GetVertex(&bend, 1)->x, 115000);
  EXPECT_EQ(LivePoints(false).size(), 4u);  // two bend nodes more
  EXPECT_EQ(ChainFrom(pCopyA), (std::vector<LONG>{120000, 140000, 160000, 180000}));
  // Three lines of the original chain and three of the copy.
  EXPECT_EQ(LiveLineCount(), 6);
  ASSERT_EQ(UndoSteps().size(), 1u);
  EXPECT_EQ(UndoSteps()[0].Find("Copy map/tips"), 0);
  ExpectUndoRedo(before, Stored());
}

TEST_F(CopyMapTest, AChainGoingOnToAnUnselectedNailStopsThere) {
  IMapPt* pA = Nail(20000, 20000, 1, 1);
  IMapPt* pB = Nail(60000, 20000, 2, 2);
  IMapPt* pC = Nail(100000, 20000, 3, 3);
  IMapPt* pFree = Free(80000, 40000);
  Chain({pA, pB, pFree, pC});
  CCopyMapHarness tool;
  tool.Take(pA, m_layer.pLayer);
  tool.Take(pB, m_layer.pLayer);
  auto para = Shift(0, 100000);
  ASSERT_EQ(tool.CopyMap(&m_manager, para, 2, 0), 1);
  // The chain has three lines, and only A-B has both nails selected: 3 + 1 = 4.
  EXPECT_EQ(LiveLineCount(), 4);
  EXPECT_EQ(LivePoints(false).size(), 1u);         // the bend node towards C is not copied
  EXPECT_EQ(LivePoints(true)[4]->GetNumber(), 2);  // A, B, C, then the copies
}

TEST_F(CopyMapTest, NumbersLeavingTheIntRangeAreRefusedWithAMessageAndNothingChanges) {
  // Adding 10 below goes past INT_MAX by 5.
  IMapPt* pA = Nail(20000, 20000, INT_MAX - 5, 1);
  CCopyMapHarness tool;
  tool.Take(pA, m_layer.pLayer);
  const bktest::Bytes before = Stored();
  auto para = Shift(0, 100000);
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(tool.CopyMap(&m_manager, para, 2, 10), 0);
  // Now the index is what overflows: 999 x (INT_MAX / 2) + 1, while the nail number gets 0 added
  // and would still fit.
  Data()->SetNetCount(INT_MAX / 2);
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(tool.CopyMap(&m_manager, para, 1000, 0), 0);
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(CopyMapTest, TheDialogTakesUnitsTwoToAThousandAndTheMouseDropsTheCopy) {
  m_pView->GetDraw()->SetMapEditable(TRUE);
  IMapPt* pA = Nail(50000, 50000, 1, 3);
  auto* pTool = new CFunctionE_CopyMap;
  m_pMouse->Command(AddTool(pTool));
  m_pView->OnSelectPoint();
  Click(50000, 50000);
  ASSERT_TRUE(pA->IsSelected());
  m_pMouse->RightClick();  // picks the selection up
  Prompts().ExpectDialog(IDD_COPY_MAP, DriveDialog([](CDialogDriver& d) {
                           // A refused unit leaves the dialog open, so the same run can go on to
                           // type the upper limit, 1000.
                           for (const char* pszBad : {"1", "1001", "0"}) {
                             d.Type(IDC_COPYMAP_UNIT, pszBad);
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended()) << pszBad;
                           }
                           d.Type(IDC_COPYMAP_UNIT, "1000");
                           d.Type(IDC_COPYMAP_ADD, "100");
                           d.Press(IDOK);
                         }));
  // The dialog has to be expected before this click, which drops the copy 100000 to the right of
  // where the nail was picked up.
  Click(150000, 50000);
  const std::vector<IMapPt*> nails = LivePoints(true);
  ASSERT_EQ(nails.size(), 2u);
  EXPECT_EQ(Pos(nails[1]).x, 150000);
  EXPECT_EQ(nails[1]->GetNumber(), 101);
  // 249753, the index for net 3 in the highest unit allowed.
  EXPECT_EQ(nails[1]->GetIndex(), 250 * 999 + 3);
  EXPECT_TRUE(m_pView->m_bModified);
}

}  // namespace
