// The D-code pane beside the editing tools in one host: a tool's change shows in the pane and
// the pane follows its undo; features deleted, their D-code removed as unused, and both steps
// undone come back on a defined D-code.
#include "DCodePaneFixture.h"

#include <DialogScript.h>
#include <IUnitInfo.h>
#include <MouseScript.h>
#include <boardkeep/IDraw.h>
#include <corekit/IZoom.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_ChangeDrlSize.h>
#include <strakel/FunctionE_DeleteFeature.h>
#include <testing/PromptScript.h>
#include <ui/WinDefs.h>

#include <memory>

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// The "Change drill" dialog of the editing library: its "Change size" choice and value.
constexpr UINT kChangeDrill = 3062;
constexpr int kChangeSize = 3248;
constexpr int kChangeSizeValue = 3249;
constexpr UINT kFirstTool = 33001;

class DCodePaneTools : public shtest::DCodePaneTest {
protected:
  void SetUp() override {
    DCodePaneTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    RECT board = {-20000, -20000, 40000, 40000};
    m_pView->GetZoom()->SetViewRect(&board);
    m_pView->OnSelectRect();
    m_pView->GetDraw()->SetSingleKeySelect(FALSE);
    m_pMouse = std::make_unique<vx::test::CMouseScript>(m_pView);
  }
  void TearDown() override {
    m_pMouse.reset();
    DCodePaneTest::TearDown();
  }
  void Use(IFunctionModule* pTool) {
    pTool->SetID(m_nNextId);
    m_pView->AddFunctionModule(pTool);
    m_pView->OnCommandRange(m_nNextId++);
  }
  CPoint Pixel(LONG x, LONG y) {
    POINT pt{x, y};
    m_pView->GetZoom()->LPtoDP(&pt);
    return CPoint(pt);
  }
  /// Selects everything by a rectangle over the board, then the right button acts.
  void SelectAllAndAct() {
    m_pMouse->MoveTo(Pixel(-15000, -15000)).LeftClick();
    m_pMouse->MoveTo(Pixel(35000, 35000)).LeftClick();
    m_pMouse->MoveTo(Pixel(5000, 5000)).RightClick();
  }

  std::unique_ptr<vx::test::CMouseScript> m_pMouse;
  UINT m_nNextId = kFirstTool;
};

TEST_F(DCodePaneTools, ADrillSizeChangeShowsInThePaneAndItsUndoToo) {
  m_pDrill->SetVisible(TRUE);
  MakeCurrent(m_pDrill);
  const std::vector<std::string> rows = Rows();
  Use(new CFunctionE_ChangeDrlSize);
  Prompts().ExpectDialog(kChangeDrill, DriveDialog([](CDialogDriver& d) {
                           d.Check(kChangeSize);
                           d.Type(kChangeSizeValue, "22");
                           Prompts().ExpectMessage(IDYES);
                           d.Press(IDOK);
                         }));
  SelectAllAndAct();
  EXPECT_EQ("3|22.00|5|0.00|0.00|0.00|0.00|0.00", Rows()[2]) << "every hole on the new tool";
  EXPECT_TRUE(m_pView->m_bModified);
  Undo();
  EXPECT_EQ(rows, Rows());
  Redo();
  EXPECT_EQ(5u, Rows().size());
  EXPECT_EQ(22 * 100, m_pDrill->GetToolSize(m_pDrill->GetFeature(0)->GetTool()));
}

TEST_F(DCodePaneTools, DeletedThenRemovedThenBothUndoneLeavesNoFeatureOnAMissingNumber) {
  m_pGraphic->SetPadsVisible(TRUE);
  m_pGraphic->SetLinesVisible(TRUE);
  const std::vector<BYTE> before = Store();
  Use(new CFunctionE_DeleteFeature);
  Prompts().ExpectMessage(IDOK);
  SelectAllAndAct();
  Prompts().ExpectMessage(IDYES).ExpectMessage(IDOK);
  m_pane.OnRemoveUnuseDt();
  EXPECT_EQ("D10,D11,D12 total 3 be deleted.", std::string(Prompts().GetShown().back().sText.GetString()));
  EXPECT_FALSE(m_pGraphic->GetDCodeManager()->IsDCodeDefined(10));
  Undo();
  Undo();
  EXPECT_TRUE(m_pGraphic->GetDCodeManager()->IsDCodeDefined(10));
  EXPECT_FALSE(m_pLogic->GetPad(0)->IsDeleted());
  EXPECT_EQ(before, Store());
}

}  // namespace
