// Tests of the component display toggles and of "DeleteAllParts": the flags flipped in the view's
// drawing engine with the check mark following it, and every live component deleted in one undo
// step, with the outline table emptied on request and Undo bringing the components back.
#include <IUndo.h>
#include <boardkeep/IDecalTable.h>
#include <decalwork/ComponentCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/CmdTarget.h>

#include <functional>
#include <memory>
#include <string>

#include "ScanBoard.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::Prompts;

namespace {

class CCheckRecorder : public CCmdUI {
public:
  void Enable(BOOL) override {}
  void SetCheck(int nCheck) override { m_nCheck = nCheck; }
  int m_nCheck = -1;
};

struct ToggleCase {
  std::function<IFunctionModule*()> make;
  BOOL (IDraw::*get)();
  void (IDraw::*set)(BOOL);
};

TEST(PartTogglesTest, FlipTheEngineFlagAndFollowIt) {
  const ToggleCase cases[] = {
      {CreateFunctionD_ShowPart, &IDraw::GetComponentVisible, &IDraw::SetComponentVisible},
      {CreateFunctionD_ShowPartFoot, &IDraw::GetPartFootVisible, &IDraw::SetPartFootVisible},
      {CreateFunctionD_ShowPartName, &IDraw::GetPartNameVisible, &IDraw::SetPartNameVisible},
  };
  for (const ToggleCase& c : cases) {
    CStudyBoard board;
    CStudyHost host(board);
    IDraw* pDraw = host.m_view.GetDraw();
    CQvRef<IFunctionModule> toggle(c.make());
    const BOOL bStart = (pDraw->*c.get)() ? TRUE : FALSE;
    toggle->OnCommand(&host);
    EXPECT_EQ((pDraw->*c.get)() ? TRUE : FALSE, !bStart);
    toggle->OnCommand(&host);
    EXPECT_EQ((pDraw->*c.get)() ? TRUE : FALSE, bStart);
    EXPECT_EQ(host.m_view.m_nInvalidates, 2);
    // A flag changed elsewhere shows at the next update; a non-zero flag counts as on.
    CCheckRecorder ui;
    (pDraw->*c.set)(FALSE);
    toggle->OnUpdateCommand(&host, &ui);
    EXPECT_EQ(ui.m_nCheck, 0);
    (pDraw->*c.set)(5);
    toggle->OnUpdateCommand(&host, &ui);
    EXPECT_EQ(ui.m_nCheck, 1);
    toggle->OnCommand(&host);
    EXPECT_FALSE((pDraw->*c.get)());
    EXPECT_FALSE(toggle->IsEditFunction());
  }
}

// U1 and C1 on the top layer, R1 on the bottom layer, a deleted D1; three outlines in use.
class DeleteAllPartsTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* psz : {"SO8", "0603", "0805"}) m_board.Decals()->AddDecal(psz);
    m_board.Wired("U1", {1, 2})->SetDecal(0);
    m_board.Wired("C1", {2, 3})->SetDecal(1);
    IPart* pR1 = m_board.Part("R1", m_board.m_pBottom, m_board.Pads(m_board.m_pBottom, {{0, 5000}, {1000, 5000}}));
    pR1->SetDecal(2);
    IPart* pD1 = m_board.Wired("D1", {4});
    pD1->SetDecal(2);
    pD1->SetDeleted(TRUE);
  }

  void Run(std::initializer_list<int> answers) {
    for (int n : answers) Prompts().ExpectMessage(n);
    CQvRef<IFunctionModule>(CreateFunction_DeleteAllParts())->OnCommand(&m_host);
  }

  std::string Live() const {
    std::string s;
    for (IPart* pPart : m_board.LiveParts()) {
      CString sName;
      s += std::string(pPart->GetName(&sName)->GetString()) + " ";
    }
    return s;
  }

  CScanBoard m_board;
  CStudyHost m_host{m_board};
};

TEST_F(DeleteAllPartsTest, NoAtTheFirstQuestionAsksNothingMore) {
  Run({IDNO});
  EXPECT_EQ(Live(), "U1 C1 R1 ");
  EXPECT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_STREQ(Prompts().GetShown()[0].sText, "Delete all component?");
  EXPECT_TRUE(m_host.m_undo.m_records.empty());
  EXPECT_FALSE(m_host.m_view.m_bModified);
}

TEST_F(DeleteAllPartsTest, OneUndoStepAndUndoRedoRestore) {
  Run({IDYES, IDNO});
  EXPECT_EQ(Live(), "");
  ASSERT_EQ(m_host.m_undo.m_records.size(), 1u);
  CString sDescription;
  m_host.m_undo.m_records[0]->GetDescription(sDescription);
  EXPECT_EQ(std::string(sDescription.GetString()).rfind("Delete all component", 0), 0u) << sDescription.GetString();
  EXPECT_STREQ(Prompts().GetShown()[1].sText, "Delete all component outline? (can not undo)");
  EXPECT_TRUE(m_host.m_view.m_bModified);
  EXPECT_EQ(m_host.m_view.m_nInvalidates, 1);
  EXPECT_EQ(m_host.m_partWnd.m_nUpdates, 1);
  EXPECT_EQ(m_board.Decals()->GetDecalCount(), 3);
  m_host.m_undo.m_records[0]->Undo(&m_host);
  EXPECT_EQ(Live(), "U1 C1 R1 ");
  EXPECT_EQ(m_board.Parts()->GetPart(3)->IsDeleted(), TRUE) << "a component deleted before stays deleted";
  EXPECT_EQ(m_host.m_partWnd.m_nUpdates, 2);
  m_host.m_undo.m_records[0]->Redo(&m_host);
  EXPECT_EQ(Live(), "");
}

// Emptying the table leaves no component pointing into it, not even those Undo brings back.
TEST_F(DeleteAllPartsTest, EmptiedOutlineTableLeavesNoDanglingOutline) {
  Run({IDYES, IDYES});
  EXPECT_EQ(m_board.Decals()->GetDecalCount(), 0);
  m_host.m_undo.m_records[0]->Undo(&m_host);
  EXPECT_EQ(Live(), "U1 C1 R1 ");
  for (int i = 0; i < m_board.Parts()->GetPartCount(); ++i) EXPECT_EQ(m_board.Parts()->GetPart(i)->GetDecal(), -1);
  // A new outline is not taken by any of them.
  m_board.Decals()->AddDecal("NEW");
  for (int i = 0; i < m_board.Parts()->GetPartCount(); ++i) EXPECT_EQ(m_board.Parts()->GetPart(i)->GetDecal(), -1);
}

TEST_F(DeleteAllPartsTest, HiddenFirstPinsNeedNoRedraw) {
  m_board.m_pTop->SetVisible(FALSE);
  m_board.m_pBottom->SetVisible(FALSE);
  Run({IDYES, IDNO});
  EXPECT_EQ(Live(), "");
  EXPECT_EQ(m_host.m_view.m_nInvalidates, 0);
  EXPECT_TRUE(m_host.m_view.m_bModified);
}

TEST(DeleteAllPartsEmptyTest, NothingToUndoButTheOutlineQuestionStands) {
  CScanBoard board;
  board.Decals()->AddDecal("SO8");
  CStudyHost host(board);
  Prompts().ExpectMessage(IDYES).ExpectMessage(IDYES);
  CQvRef<IFunctionModule>(CreateFunction_DeleteAllParts())->OnCommand(&host);
  EXPECT_TRUE(host.m_undo.m_records.empty());
  EXPECT_EQ(host.m_partWnd.m_nUpdates, 0);
  EXPECT_EQ(board.Decals()->GetDecalCount(), 0);
}

}  // namespace
