// Menus: loading from the library's resources, check and enable state, and a context menu
// answered through the prompt service whose command reaches the owner's handler after its
// update handlers set the items.
#include "SampleDialog.h"

#include <base/ResourceScope.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

using vx::test::Prompts;

namespace {

// Receives the commands of the context menu and logs those carried out. Its update handlers
// disable 32771 and uncheck 32772; 32772 has no command handler, and 32773 has no update handler.
class COwnerWnd : public CWnd {
public:
  std::vector<UINT> m_cmds;
  void OnDelete() { m_cmds.push_back(32771); }
  void OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  void OnUpdateSnap(CCmdUI* pCmdUI) { pCmdUI->SetCheck(0); }
  void OnMirror() { m_cmds.push_back(32773); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
  ON_COMMAND(32771, OnDelete)
  ON_COMMAND(32773, OnMirror)
  ON_UPDATE_COMMAND_UI(32771, OnUpdateDelete)
  ON_UPDATE_COMMAND_UI(32772, OnUpdateSnap)
END_MESSAGE_MAP()

TEST(Menu, LoadsFromResourcesAndChangesItemState) {
  // LoadMenu looks its menu up in the resources in scope, so this has to come before it.
  CResourceScope scope(sample::Resources());
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(sample::IDR_CONTEXT));
  ASSERT_EQ(menu.GetMenuItemCount(), 1);
  CMenu* pPopup = menu.GetSubMenu(0);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(pPopup->GetMenuItemCount(), 4);
  EXPECT_EQ(pPopup->GetMenuItemID(0), 32771u);
  EXPECT_EQ(pPopup->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  // CheckMenuItem returns the state before the call: MF_CHECKED shows that the item was loaded
  // checked. The ID is found in the popup although the call is made on the menu above it.
  // EnableMenuItem below tells the loaded grey state in the same way, and an unknown ID gives -1.
  EXPECT_EQ(menu.CheckMenuItem(32772, MF_UNCHECKED), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(menu.GetMenuState(32772, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(menu.EnableMenuItem(32773, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(menu.CheckMenuItem(999, MF_CHECKED), static_cast<UINT>(-1));
  CString text;
  pPopup->GetMenuString(32771, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Delete");

  CMenu built;
  ASSERT_TRUE(built.CreatePopupMenu());
  CMenu sub;
  ASSERT_TRUE(sub.CreatePopupMenu());
  sub.AppendMenu(MF_STRING, 5, "Inner");
  built.AppendMenu(MF_STRING, 4, "Outer");
  built.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), "More");
  // Position 1 is the "More" popup behind "Outer". Deleting ID 4 then leaves that popup as the
  // only item.
  EXPECT_EQ(built.GetSubMenu(1)->GetMenuItemID(0), 5u);
  EXPECT_TRUE(built.DeleteMenu(4, MF_BYCOMMAND));
  EXPECT_EQ(built.GetMenuItemCount(), 1);
}

TEST(Menu, ContextMenuCommandReachesOwnerAfterUpdateHandlers) {
  CResourceScope scope(sample::Resources());
  COwnerWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(sample::IDR_CONTEXT));
  std::vector<vx::MenuItem> shown;
  // Runs while the menu is being tracked, after the update handlers, so the copied items show the
  // state a user would see.
  Prompts().ExpectMenu([&](const vx::MenuPrompt& p) {
    shown = p.items;
    return 32773u;
  });
  // Answers are used in the order they were queued: this one dismisses the second TrackPopupMenu
  // further down.
  Prompts().ExpectMenu(0);
  EXPECT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 100, 120, &owner));
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_FALSE(shown[0].bEnabled);  // the update handler disabled Delete
  EXPECT_FALSE(shown[2].bChecked);  // and unchecked Snap
  EXPECT_FALSE(shown[3].bEnabled);  // Mirror has no update handler: it stays as loaded
  EXPECT_EQ(owner.m_cmds, (std::vector<UINT>{32773}));
  // With TPM_RETURNCMD the result is the chosen ID itself and no command is sent, so 0 means that
  // nothing was chosen.
  EXPECT_EQ(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
  EXPECT_FALSE(menu.LoadMenu(12345));  // a menu object holding one already
  CMenu missing;
  EXPECT_FALSE(missing.LoadMenu(12345));
}

}  // namespace
