// The undo drop-down: rows newest first, hovering chooses a count shown in the label, a click
// undoes that many records through the owner's undo command; the next plain undo takes one.
#include <IUndo.h>
#include <RecordingHost.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <stagehand/UndoButton.h>
#include <stagehand/UndoWndImpl.h>
#include <ui/BCGPToolBar.h>
#include <ui/StdIds.h>
#include <ui/WinApp.h>

#include "undo/UndoMenu.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

namespace {

class CNamedUndo : public IQvUnknownImpl<IUndo> {
public:
  CNamedUndo(const char* pszName, std::vector<std::string>& log) : m_sName(pszName), m_log(log) {}
  void Undo(IFunctionModuleInfo*) override { m_log.push_back("-" + m_sName); }
  void Redo(IFunctionModuleInfo*) override { m_log.push_back("+" + m_sName); }
  void GetDescription(CString& sText) override { sText = m_sName.c_str(); }

private:
  std::string m_sName;
  std::vector<std::string>& m_log;
};

// The owner of the drop-down: its undo and redo commands act on the undo window.
class COwnerWnd : public CWnd {
public:
  explicit COwnerWnd(IUndoWnd* pUndoWnd) : m_pUndoWnd(pUndoWnd) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == ID_EDIT_UNDO) {
      m_pUndoWnd->OnEditUndo();
      ++m_nCommands;
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }

  IUndoWnd* m_pUndoWnd;
  int m_nCommands = 0;
};

TEST(UndoDropDown, ChosenRowsAreUndoneTogetherOnce) {
  std::vector<std::string> log;
  CRecordingHost host;
  CQvRef<CUndoWndImpl> pUndoWnd(new CUndoWndImpl(&host));
  host.m_pUndoWnd = pUndoWnd.Get();
  for (const char* pszName : {"a", "b", "c", "d"}) pUndoWnd->Add(new CNamedUndo(pszName, log));

  COwnerWnd owner(pUndoWnd.Get());
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CUndoButton button(&host, ID_EDIT_UNDO, "Undo");
  EXPECT_TRUE(button.IsEmptyMenuAllowed());
  CBCGPPopupMenu* pPopup = button.CreatePopupMenu();
  ASSERT_NE(pPopup, nullptr);
  pPopup->SetParentButton(&button);
  ASSERT_TRUE(pPopup->Create(&owner, 10, 10, nullptr, FALSE, TRUE));

  CUndoBar& bar = static_cast<CUndoMenu*>(pPopup)->GetUndoBar();
  CUndoListBox& list = bar.GetList();
  ASSERT_EQ(list.GetCount(), 4);
  CString sFirst;
  list.GetText(0, sFirst);
  EXPECT_EQ(sFirst, "d");

  CRect row;
  list.GetItemRect(2, &row);
  list.OnMouseMove(0, row.CenterPoint());
  EXPECT_EQ(bar.GetLabel(), "Undo 3 Actions");
  EXPECT_EQ(list.GetSelCount(), 3);
  list.GetItemRect(0, &row);
  list.OnMouseMove(0, row.CenterPoint());
  EXPECT_EQ(list.GetSelCount(), 1);
  list.GetItemRect(2, &row);
  list.OnMouseMove(0, row.CenterPoint());
  list.OnLButtonUp(0, row.CenterPoint());

  ASSERT_TRUE(AfxPumpMessagesUntil([&owner] { return owner.m_nCommands > 0; }, vx::test::kHangGuardMs));
  EXPECT_EQ(log, (std::vector<std::string>{"-d", "-c", "-b"}));
  pUndoWnd->OnEditUndo();
  EXPECT_EQ(log.back(), "-a");
  EXPECT_EQ(log.size(), 4u);
}

// Runs only as the child of the test below, on the X server it started: the drop-down open
// below the undo button of a toolbar, three rows chosen.
VX_CHILD_TEST(UndoDropDownScreenshotChild, ShowDropDownOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  std::vector<std::string> log;
  CRecordingHost host;
  CQvRef<CUndoWndImpl> pUndoWnd(new CUndoWndImpl(&host));
  host.m_pUndoWnd = pUndoWnd.Get();
  for (const char* pszName :
       {"Add feature--1", "Add feature--4", "Delete feature--2", "Delete component--3", "Add feature--12"})
    pUndoWnd->Add(new CNamedUndo(pszName, log));

  COwnerWnd owner(pUndoWnd.Get());
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "Undo", WS_POPUP | WS_VISIBLE, CRect(10, 10, 330, 230), nullptr, 0));
  CBCGPToolBar toolBar;
  ASSERT_TRUE(toolBar.CreateEx(&owner));
  toolBar.InsertButton(CUndoButton(&host, ID_EDIT_UNDO, "Undo"));
  toolBar.InsertButton(CUndoButton(&host, ID_EDIT_REDO, "Redo"));
  toolBar.MoveWindow(0, 0, 320, 30);
  EXPECT_TRUE(vx::test::WaitUntilShown(&owner));
  auto* pButton = dynamic_cast<CUndoButton*>(toolBar.GetButton(0));
  ASSERT_NE(pButton, nullptr);
  ASSERT_TRUE(pButton->OpenPopupMenu(&owner));
  auto* pMenu = dynamic_cast<CUndoMenu*>(CBCGPPopupMenu::GetActiveMenu());
  ASSERT_NE(pMenu, nullptr);
  CUndoListBox& list = pMenu->GetUndoBar().GetList();
  CRect row;
  list.GetItemRect(2, &row);
  list.OnMouseMove(0, row.CenterPoint());
  EXPECT_TRUE(vx::test::WaitUntilShown(&owner));
  EXPECT_TRUE(vx::test::WaitUntilShown(&list));  // the menu, a window of its own over the owner
  const vx::test::CShot shot = vx::test::ShootWindow(&owner, out);
  // The list lies within the owner's picture, the three rows up to the pointer in one colour
  // (the selection's, whichever the theme) and the two below it in another.
  const CRect area = vx::test::AreaInShot(&owner, &list);
  CRect inside;
  inside.IntersectRect(&area, shot.GetRect());
  EXPECT_EQ(inside, area);
  std::vector<COLORREF> rowColours;
  for (int i = 0; i < 5; ++i) {
    list.GetItemRect(i, &row);
    rowColours.push_back(shot.GetPixel(area.left + row.right - 4, area.top + row.CenterPoint().y));
  }
  EXPECT_EQ(rowColours[0], rowColours[2]);
  EXPECT_EQ(rowColours[1], rowColours[2]);
  EXPECT_EQ(rowColours[3], rowColours[4]);
  EXPECT_NE(rowColours[2], rowColours[3]);
  pMenu->CloseMenu();
}

TEST(UndoDropDownScreenshot, DropDownUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-undo", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("UndoDropDownScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  ASSERT_TRUE(std::filesystem::exists(path));
  if (!bKeep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
