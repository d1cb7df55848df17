// The area-selection base and the plain selection tool driven through the board view: the view's
// selection modes, the work layer, the filter, Ctrl and the single-key rule, the summary, the
// D-code selection of a double click, the right button and leaving the tool.
#include "ToolFixture.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/FunctionE_SelectArea.h>
#include <testing/PromptScript.h>
#include <ui/WinDefs.h>

namespace {

// A select-then-act tool as the delete tool is: every visible layer, a filter, and an action on
// the right button that clears the selection.
class CActTool : public CFunctionE_SelectArea {
public:
  int IsWorkLayerOnly() override { return m_bWorkLayerOnly; }
  IDraw::OBJ_FILTER GetFunction_CanSelect() override { return m_bPadsOnly ? &PadsOnly : &SelectArea_CanSelect; }
  int DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) override {
    CPtrArray features;
    CRect extent;
    m_nActedOn = static_cast<int>(GetSelectedFeatures(pInfo, features, extent) ? features.GetSize() : 0);
    ResetSelect(pInfo);
    return 1;
  }
  static BOOL PadsOnly(IFeature* pFeature, void*) { return pFeature->GetTypeCode() == OBJ_PAD; }

  int m_bWorkLayerOnly = FALSE;
  bool m_bPadsOnly = false;
  int m_nActedOn = -1;
};

class SelectToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_work = AddGraphicLayer(20000, TRUE);
    m_pPadA = AddPad(m_work, 100000, 100000);
    m_pPadB = AddPad(m_work, 160000, 100000);
    m_pLine = m_work.pLogic->AddLine();
    m_pLine->Set(POINT{100000, 160000}, POINT{160000, 160000}, 10);
    m_other = AddGraphicLayer(20000);
    m_pOtherPad = AddPad(m_other, 130000, 220000);
    m_nSelect = AddTool(new CFunctionE_SelectArea(0));
    m_pAct = new CActTool;
    m_nAct = AddTool(m_pAct);
    m_pView->GetDraw()->SetSingleKeySelect(FALSE);
  }
  void SelectRect(POINT a, POINT b) {
    MoveToBoard(a.x, a.y).LeftClick();
    MoveToBoard(b.x, b.y).LeftClick();
  }
  void SelectAll() { SelectRect(POINT{50000, 50000}, POINT{250000, 260000}); }
  static bool Selected(IFeature* pFeature) { return pFeature->IsSelected() != 0; }

  Layer m_work{};
  Layer m_other{};
  IPad* m_pPadA = nullptr;
  IPad* m_pPadB = nullptr;
  ILine* m_pLine = nullptr;
  IPad* m_pOtherPad = nullptr;
  UINT m_nSelect = 0;
  CActTool* m_pAct = nullptr;
  UINT m_nAct = 0;
};

TEST_F(SelectToolTest, RectangleSelectsOnTheWorkLayerAndSaysWhat) {
  m_pView->OnSelectRect();
  m_pMouse->Command(m_nSelect);
  SelectAll();
  EXPECT_TRUE(Selected(m_pPadA) && Selected(m_pPadB) && Selected(m_pLine));
  EXPECT_FALSE(Selected(m_pOtherPad));
  EXPECT_EQ(m_pView->m_sStatus, "Selected feature:3, thereinto Pad:2 Line:1 ");
}

TEST_F(SelectToolTest, ToolOffEveryLayerSelectsOnVisibleUnlockedLayersAndTheLockedWorkLayer) {
  m_pView->OnSelectRect();
  m_work.pLayer->SetLocked(TRUE);
  m_pMouse->Command(m_nAct);
  SelectAll();
  EXPECT_TRUE(Selected(m_pPadA) && Selected(m_pOtherPad));
  m_pMouse->RightClick();
  EXPECT_EQ(m_pAct->m_nActedOn, 4);
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  EXPECT_FALSE(Selected(m_pPadA) || Selected(m_pOtherPad));

  // Locked layers other than the work layer are left alone; the filter vetoes the line.
  m_work.pLayer->SetLocked(FALSE);
  m_other.pLayer->SetLocked(TRUE);
  m_pAct->m_bPadsOnly = true;
  SelectAll();
  EXPECT_TRUE(Selected(m_pPadA) && Selected(m_pPadB));
  EXPECT_FALSE(Selected(m_pLine) || Selected(m_pOtherPad));
}

TEST_F(SelectToolTest, PointClicksToggleAPad) {
  m_pView->OnSelectPoint();
  m_pMouse->Command(m_nSelect);
  MoveToBoard(100000, 100000).LeftClick();
  EXPECT_TRUE(Selected(m_pPadA));
  EXPECT_EQ(m_pView->m_sStatus, "Selected feature:1, thereinto Pad:1 ");
  m_pMouse->LeftClick();
  EXPECT_FALSE(Selected(m_pPadA));
  EXPECT_EQ(m_pView->m_sStatus, "No Feature Selected.");
}

TEST_F(SelectToolTest, CtrlTogglesAndTheSingleKeyRuleReplaces) {
  m_pView->OnSelectRect();
  m_pMouse->Command(m_nSelect);
  m_pView->GetDraw()->SetSingleKeySelect(TRUE);
  SelectRect(POINT{80000, 80000}, POINT{120000, 120000});
  EXPECT_TRUE(Selected(m_pPadA));
  // Without Ctrl the new rectangle replaces the selection.
  SelectRect(POINT{140000, 80000}, POINT{180000, 120000});
  EXPECT_FALSE(Selected(m_pPadA));
  EXPECT_TRUE(Selected(m_pPadB));
  // With Ctrl the hits are toggled and the rest stays.
  m_pMouse->HoldCtrl(true);
  SelectRect(POINT{80000, 80000}, POINT{180000, 120000});
  m_pMouse->HoldCtrl(false);
  EXPECT_TRUE(Selected(m_pPadA));
  EXPECT_FALSE(Selected(m_pPadB));
}

TEST_F(SelectToolTest, NetModeSelectsTheNetUnderTheClick) {
  m_pPadA->SetNet(3);
  m_pLine->SetNet(3);
  m_pPadB->SetNet(4);
  // Nets are searched on copper layers.
  m_work.pLayer->SetLayerType(LAYER_TYPE_TOP);
  m_pView->OnSelectNet();
  m_pMouse->Command(m_nSelect);
  MoveToBoard(100000, 100000).LeftClick();
  EXPECT_TRUE(Selected(m_pPadA) && Selected(m_pLine));
  EXPECT_FALSE(Selected(m_pPadB));
  EXPECT_EQ(m_pView->m_sStatus, "Selected feature:2, thereinto Pad:1 Line:1 ");
}

TEST_F(SelectToolTest, PolygonSelectsFromThreeCornersOnTheRightClick) {
  m_pView->OnSelectPoly();
  m_pMouse->Command(m_nSelect);
  // Two corners and the right click: nothing selected, the polygon dropped, no context menu.
  MoveToBoard(60000, 60000).LeftClick();
  MoveToBoard(200000, 60000).LeftClick().RightClick();
  EXPECT_FALSE(Selected(m_pPadA) || Selected(m_pPadB));
  EXPECT_EQ(m_pView->m_nContextMenus, 0);

  // A triangle round pad A only.
  MoveToBoard(60000, 60000).LeftClick();
  MoveToBoard(140000, 60000).LeftClick();
  MoveToBoard(60000, 140000).LeftClick().RightClick();
  EXPECT_TRUE(Selected(m_pPadA));
  EXPECT_FALSE(Selected(m_pPadB) || Selected(m_pLine));
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  // Nothing open: the plain tool leaves the right click to the view.
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
}

TEST_F(SelectToolTest, LeavingClearsTheSelectionOnlyWithTheOption) {
  m_pView->OnSelectRect();
  m_pMouse->Command(m_nSelect);
  SelectAll();
  m_pMouse->Command(m_nAct);
  EXPECT_TRUE(Selected(m_pPadA));
  SelectAll();
  m_pMouse->Command(m_nSelect);
  EXPECT_FALSE(Selected(m_pPadA) || Selected(m_pOtherPad));
}

TEST_F(SelectToolTest, DoubleClickOnEmptyBoardSelectsThePaneDCodeAfterOk) {
  m_pView->OnSelectPoint();
  m_pMouse->Command(m_nSelect);
  // No number picked in the pane: nothing is asked.
  MoveToBoard(300000, 30000).DoubleClick();
  EXPECT_TRUE(vx::test::Prompts().GetShown().empty());

  m_dcodePane.m_nSelNo = 10;
  vx::test::Prompts().ExpectMessage(IDCANCEL);
  m_pMouse->DoubleClick();
  EXPECT_FALSE(Selected(m_pPadA) || Selected(m_pLine));
  vx::test::Prompts().ExpectMessage(IDOK);
  m_pMouse->DoubleClick();
  EXPECT_TRUE(Selected(m_pPadA) && Selected(m_pPadB) && Selected(m_pLine));
  EXPECT_FALSE(Selected(m_pOtherPad));

  // A drill layer asks for its tool; a layer of another kind asks nothing.
  ILayerList* pList = m_manager.GetGraphicData()->GetLayerList();
  m_work.pLayer->SetCurrent(FALSE);
  ILayer* pDrill = pList->CreateLayer(LAYER_KIND_DRILL);
  pDrill->SetVisible(TRUE);
  pDrill->SetCurrent(TRUE);
  vx::test::Prompts().ExpectMessage(IDCANCEL);
  m_pMouse->DoubleClick();
  pDrill->SetCurrent(FALSE);
  pList->CreateLayer(LAYER_KIND_PANEL)->SetCurrent(TRUE);
  m_pMouse->DoubleClick();

  const auto shown = vx::test::Prompts().GetShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].sText, "Select d-code 10?");
  EXPECT_EQ(shown[0].nType & 0xF, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_EQ(shown[2].sText, "Select tool 10?");
}

}  // namespace
