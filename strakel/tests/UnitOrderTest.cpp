// The unit order tool and the delete-all-units command on three square units side by side:
// clicks reorder the list (one undoable step per change), and deleting flags the live units in
// one step.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <strakel/FunctionE_UnitOrder.h>

#include "EditStepFixture.h"

namespace {

// Drives the order tool and the delete command by mouse and command id, then compares the unit
// list, the recorded steps and the view's modified flag with what each click should cause. Build
// gives the units ids 1 to 3 in list order, and ClickUnit aims by id, so a click still hits the
// same square after the list has been reordered. Order reads the ids back in list order. Undo and
// Redo then replay the recorded steps on the same list.
class UnitOrderTest : public sktest::EditStepTest {
protected:
  // Units 1, 2 and 3: squares 80000 wide from x = 20000, 140000 and 260000.
  void Build() {
    ILayerList* pList = m_manager.GetGraphicData()->GetLayerList();
    for (int i = 0; i < 3; ++i) {
      const LONG x = 20000 + 120000 * i;
      const POINT square[] = {{x, 50000}, {x + 80000, 50000}, {x + 80000, 130000}, {x, 130000}};
      ISurface* pOutline = m_manager.GetCreateGraphicObj()->CreateSurface();
      pOutline->SetOutline(square, 4, 0);
      IUnit* pUnit = m_manager.GetCreateGraphicObj()->CreateUnit();
      pUnit->InitUnit(pOutline, i + 1);
      // The creation reference is given up only after InitUnit has received the outline.
      pOutline->Release();
      pList->AddUnit(pUnit);
    }
  }
  std::vector<int> Order() {
    ILayerList* pList = m_manager.GetGraphicData()->GetLayerList();
    std::vector<int> ids;
    // TRUE counts deleted units too, so the count matches the indices that GetUnit takes.
    for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) ids.push_back(pList->GetUnit(i)->GetId());
    return ids;
  }
  // For unit 3, x is 20000 + 240000 + 40000 = 300000, the middle of its square from 260000 to
  // 340000.
  void ClickUnit(int nId) { MoveToBoard(20000 + 120000 * (nId - 1) + 40000, 90000).LeftClick(); }
};

TEST_F(UnitOrderTest, ClicksSetTheOrderAsUndoableSteps) {
  auto* pTool = new CFunctionE_UnitOrder;
  const UINT nTool = AddTool(pTool);
  CheckUndoRoundTrips([this] { Build(); },
                      [&] {
                        m_pMouse->Command(nTool);
                        ClickUnit(3);
                        ClickUnit(1);
                        ClickUnit(2);
                      });
  EXPECT_EQ((std::vector<int>{3, 1, 2}), Order());
  EXPECT_EQ(-1, pTool->GetNextPosition());
  // Only the click on unit 3 changes the list, to 3, 1, 2; units 1 and 2 are then already in
  // place, so their clicks add no step.
  EXPECT_EQ(std::vector<std::string>{"Set unit order"}, m_pRecorder->m_added);
  EXPECT_TRUE(m_pView->m_bModified);
  Undo();
  EXPECT_EQ((std::vector<int>{1, 2, 3}), Order());
  Redo();
  EXPECT_EQ((std::vector<int>{3, 1, 2}), Order());
}

TEST_F(UnitOrderTest, RepeatedUnitStaysAndAClickBesideEndsTheOrdering) {
  Build();
  auto* pTool = new CFunctionE_UnitOrder;
  m_pMouse->Command(AddTool(pTool));
  ClickUnit(3);
  ClickUnit(3);
  // The second click on unit 3 does not use up position 1.
  EXPECT_EQ(1, pTool->GetNextPosition());
  EXPECT_EQ((std::vector<int>{3, 1, 2}), Order());
  EXPECT_EQ(1u, m_pRecorder->m_added.size());
  MoveToBoard(200000, 250000).LeftClick();  // beside every unit
  EXPECT_EQ(-1, pTool->GetNextPosition());
  MoveToBoard(200000, 250000).LeftClick();  // idle: starts again
  EXPECT_EQ(0, pTool->GetNextPosition());
  EXPECT_EQ((std::vector<int>{3, 1, 2}), Order());
}

TEST_F(UnitOrderTest, DeleteAllFlagsTheLiveUnitsInOneStep) {
  Build();
  ILayerList* pList = m_manager.GetGraphicData()->GetLayerList();
  pList->GetUnit(1)->SetDeleted(TRUE);
  auto* pDelete = new CFunction_DeleteAllUnit;
  m_pMouse->Command(AddTool(pDelete));
  EXPECT_EQ(std::vector<std::string>{"Delete unit--2"}, m_pRecorder->m_added);
  EXPECT_EQ(0, pList->GetUnitCount(FALSE));
  EXPECT_TRUE(m_pView->m_bModified);
  Undo();
  EXPECT_EQ(2, pList->GetUnitCount(FALSE));
  // Undo brings back just the two units the step deleted; the one deleted beforehand stays
  // deleted.
  EXPECT_TRUE(pList->GetUnit(1)->IsDeleted());
  // The redone deletion takes the two live units again, which leaves none for the second command.
  m_pMouse->Command(m_nNextId - 1);
  m_pMouse->Command(m_nNextId - 1);  // nothing live: still one (empty) step
  EXPECT_EQ("Delete unit--0", m_pRecorder->m_added.back());
}

}  // namespace
