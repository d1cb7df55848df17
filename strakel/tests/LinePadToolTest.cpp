// The manual line-pad conversion and the line-to-surface tool driven through the board view:
// the right click on a selection, the service's dialog, the undo records, the status text and
// the context menu when there is nothing to act on.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <strakel/FunctionE_ManualConvertLinePad.h>
#include <strakel/FunctionE_MergeGraphicFeature.h>
#include <testing/PromptScript.h>
#include <ui/Document.h>
#include <ui/StdIds.h>

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs both tools on one graphic layer that starts with a single horizontal line, 100,000 units
// long. A test installs a tool, picks features with two corner clicks and right-clicks to run it,
// then reads the outcome from the counts of live features, the document's modified flag, the
// view's status text and its count of context menus. SetUp leaves the view in rectangle selection,
// which SelectRect relies on.
class LinePadToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_work = AddGraphicLayer(20000, TRUE);
    m_pLine = m_work.pLogic->AddLine();
    m_pLine->Set(POINT{100000, 100000}, POINT{200000, 100000}, 10);
    // The test owns the document, which would otherwise delete itself with its last view.
    m_document.m_bAutoDelete = FALSE;
    m_document.AddView(m_pView);
    m_pView->OnSelectRect();
  }
  void TearDown() override {
    // Detached before the base's teardown, undoing SetUp in reverse order.
    m_document.RemoveView(m_pView);
    ToolTest::TearDown();
  }
  void SelectRect(POINT a, POINT b) {
    MoveToBoard(a.x, a.y).LeftClick();
    MoveToBoard(b.x, b.y).LeftClick();
  }
  // The box holds the fixture's line and whatever the tests add at y 150,000 and 200,000; a
  // feature placed outside it would not be selected.
  void SelectAll() { SelectRect(POINT{50000, 50000}, POINT{250000, 260000}); }
  int LiveSurfaces() const {
    int n = 0;
    // Deleted features stay in the layer with a flag set, so the layer's own count would not show
    // an undo.
    for (int k = 0; k < m_work.pLogic->GetSurfaceCount(); ++k) n += m_work.pLogic->GetSurface(k)->IsDeleted() ? 0 : 1;
    return n;
  }
  int LivePads() const {
    int n = 0;
    for (int k = 0; k < m_work.pLogic->GetPadCount(); ++k) n += m_work.pLogic->GetPad(k)->IsDeleted() ? 0 : 1;
    return n;
  }

  Layer m_work{};
  ILine* m_pLine = nullptr;
  CDocument m_document;
};

TEST_F(LinePadToolTest, LinesBecomeSurfacesUnderOneUndoRecord) {
  ILine* pUnknown = m_work.pLogic->AddLine();
  pUnknown->Set(POINT{100000, 200000}, POINT{200000, 200000}, 77);
  // The pad lies inside the selection as well, yet the count of two surfaces below shows that only
  // the lines are converted.
  AddPad(m_work, 150000, 150000);
  m_pMouse->Command(AddTool(new CFunctionE_MergeGraphicFeature));
  SelectAll();
  m_pMouse->RightClick();
  ASSERT_EQ(LiveSurfaces(), 2);
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  EXPECT_FALSE(m_pLine->IsDeleted() || pUnknown->IsDeleted());
  EXPECT_TRUE(m_document.IsModified());
  // The features are walked from the last selected to the first.
  const LONG nExpectedHeight[2] = {100, 20000};
  for (int k = 0; k < 2; ++k) {
    RECT rc;
    m_work.pLogic->GetSurface(k)->GetRectByDCode(&rc, nullptr);
    EXPECT_NEAR(rc.bottom - rc.top, nExpectedHeight[k], 2) << k;
    EXPECT_NEAR(rc.right - rc.left, 100000 + nExpectedHeight[k], 2) << k;
  }
  // A single undo has to remove both surfaces, which proves that they share one record.
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_EQ(LiveSurfaces(), 0);
  m_pMouse->Command(ID_EDIT_REDO);
  EXPECT_EQ(LiveSurfaces(), 2);
}

TEST_F(LinePadToolTest, NoSelectedLineGivesTheContextMenu) {
  m_pMouse->Command(AddTool(new CFunctionE_MergeGraphicFeature));
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
  // The second case has a selection, but the line in it is flagged deleted and the pad is no line,
  // so the tool still finds nothing to convert.
  m_pLine->SetDeleted(TRUE);
  AddPad(m_work, 150000, 150000);
  SelectAll();
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 2);
  EXPECT_EQ(LiveSurfaces(), 0);
  EXPECT_FALSE(m_document.IsModified());
}

TEST_F(LinePadToolTest, ManualConversionReportsAndUndoes) {
  m_pMouse->Command(AddTool(new CFunctionE_ManualConvertLinePad));
  SelectAll();
  // Queued before the right click, because the dialog opens and is answered inside that call.
  Prompts().ExpectDialog(0, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_sStatus, "Converted PAD:1.");
  EXPECT_EQ(LivePads(), 1);
  EXPECT_TRUE(m_pLine->IsDeleted());
  EXPECT_TRUE(m_document.IsModified());
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_EQ(LivePads(), 0);
  EXPECT_FALSE(m_pLine->IsDeleted());
}

TEST_F(LinePadToolTest, CancelledManualConversionChangesNothing) {
  m_pMouse->Command(AddTool(new CFunctionE_ManualConvertLinePad));
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
  SelectAll();
  // Read after selecting, so that the comparison below covers only what the cancelled conversion
  // does.
  const CString sStatus = m_pView->m_sStatus;
  Prompts().ExpectDialog(0, DriveDialog([](CDialogDriver& d) { d.Press(IDCANCEL); }));
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
  EXPECT_EQ(m_pView->m_sStatus, sStatus);
  EXPECT_EQ(LivePads(), 0);
  EXPECT_FALSE(m_pLine->IsDeleted());
  EXPECT_FALSE(m_document.IsModified());
}

}  // namespace
