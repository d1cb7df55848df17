// The visible and editable kinds on a drawn board: "Pad" hidden in the "Visible,Editable"
// dialog leaves no pad on screen, and a kind shown but not editable is never selected.
#include <DialogScript.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <strakel/FunctionE_SelectArea.h>
#include <strakel/Function_Editable.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include "ToolFixture.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

class EditableViewTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_work = AddGraphicLayer(20000, TRUE);
    m_pPad = AddPad(m_work, 100000, 100000);
    m_pLine = m_work.pLogic->AddLine();
    m_pLine->Set(POINT{100000, 200000}, POINT{250000, 200000}, 10);
    m_nEditable = AddTool(new CFunction_Editable);
    m_nSelect = AddTool(new CFunctionE_SelectArea(0));
    m_pView->GetDraw()->SetSingleKeySelect(FALSE);
  }
  /// Runs "Editable", setting the check of one entry of each list.
  void Choose(int nVisibleEntry, int nVisible, int nEditableEntry, int nEditable) {
    Prompts().ExpectDialog(
        IDD_VISIBLE_EDITABLE, DriveDialog([=](CDialogDriver& d) {
          dynamic_cast<CCheckListBox*>(d.Item(IDC_VISIBLE_LIST))->SetCheck(nVisibleEntry, nVisible);
          dynamic_cast<CCheckListBox*>(d.Item(IDC_EDITABLE_LIST))->SetCheck(nEditableEntry, nEditable);
          d.Press(IDOK);
        }));
    m_pMouse->Command(m_nEditable);
  }
  /// Whether the board point shows something other than the empty board.
  bool Drawn(LONG x, LONG y) {
    Repaint();
    const std::vector<uint32_t> pixels = Backing();
    const CPoint pt = PixelOf(POINT{x, y});
    const CPoint empty = PixelOf(POINT{350000, 50000});
    return pixels[static_cast<size_t>(pt.y * kWidth + pt.x)] != pixels[static_cast<size_t>(empty.y * kWidth + empty.x)];
  }

  Layer m_work{};
  IPad* m_pPad = nullptr;
  ILine* m_pLine = nullptr;
  UINT m_nEditable = 0;
  UINT m_nSelect = 0;
};

TEST_F(EditableViewTest, HiddenPadsAreNotDrawnAndShownPadsThatAreNotEditableAreNotSelected) {
  ASSERT_TRUE(Drawn(100000, 100000));
  Choose(1, BST_UNCHECKED, 1, BST_CHECKED);  // "Pad" hidden
  EXPECT_FALSE(Drawn(100000, 100000));
  EXPECT_TRUE(Drawn(175000, 200000)) << "lines still show";

  Choose(1, BST_CHECKED, 1, BST_UNCHECKED);  // "Pad" shown, not editable
  EXPECT_TRUE(Drawn(100000, 100000));
  m_pView->OnSelectRect();
  m_pMouse->Command(m_nSelect);
  MoveToBoard(50000, 50000).LeftClick();
  MoveToBoard(300000, 250000).LeftClick();
  EXPECT_FALSE(m_pPad->IsSelected());
  EXPECT_TRUE(m_pLine->IsSelected());
}

}  // namespace
