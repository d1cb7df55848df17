// CBCGPToolbarMenuButton: popup items and opening the popup.
#include <ui/BCGPMenuBar.h>
#include <ui/BCGPPopupMenu.h>
#include <ui/BCGPToolBar.h>
#include <ui/BCGPToolbarMenuButton.h>
#include <ui/Menu.h>

// Keeps a button's popup as a tree of owned child buttons and converts it from and to menu
// handles. CreateFromMenu reads a menu into the tree, CreateMenu builds a fresh menu from it, and
// OpenPopupMenu passes that menu to a popup window. Copying a button copies its whole subtree.
IMPLEMENT_SERIAL(CBCGPToolbarMenuButton, CBCGPToolbarButton, 1)

CBCGPToolbarMenuButton::CBCGPToolbarMenuButton() = default;

CBCGPToolbarMenuButton::CBCGPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText, BOOL bUserButton)
    : CBCGPToolbarButton(uiID, iImage, lpszText, bUserButton) {
  CreateFromMenu(hMenu);
}

CBCGPToolbarMenuButton::~CBCGPToolbarMenuButton() { RemoveAllCommands(); }

void CBCGPToolbarMenuButton::RemoveAllCommands() {
  // The children are owned here; deleting one runs its destructor, which clears its own list, so
  // the whole subtree goes.
  for (CBCGPToolbarMenuButton* b : m_listCommands) delete b;
  m_listCommands.clear();
}

void CBCGPToolbarMenuButton::CopyFrom(const CBCGPToolbarButton& src) {
  CBCGPToolbarButton::CopyFrom(src);
  const auto* pMenu = dynamic_cast<const CBCGPToolbarMenuButton*>(&src);
  // Copying onto itself must stop here, since RemoveAllCommands would delete the very list about
  // to be read. A source without a popup leaves the present items in place.
  if (pMenu == nullptr || pMenu == this)
    return;
  m_bDrawDownArrow = pMenu->m_bDrawDownArrow;
  RemoveAllCommands();
  for (const CBCGPToolbarMenuButton* b : pMenu->m_listCommands)
    AddCommand(*b);
}

// The list stores a copy, so the caller keeps ownership of the button it passes.
void CBCGPToolbarMenuButton::AddCommand(const CBCGPToolbarButton& button) {
  auto* copy = dynamic_cast<CBCGPToolbarMenuButton*>(button.GetRuntimeClass()->CreateObject());
  if (copy == nullptr) {
    copy = new CBCGPToolbarMenuButton;
    copy->CBCGPToolbarButton::CopyFrom(button);
  } else {
    copy->CopyFrom(button);
  }
  m_listCommands.push_back(copy);
}

// The arrow is worked out from the items present at this moment; commands added later do not
// change it until the next call.
void CBCGPToolbarMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
  CBCGPToolbarButton::OnChangeParentWnd(pWndParent);
  // On a toolbar a button with a popup shows its arrow; menu-bar titles do not.
  m_bDrawDownArrow = pWndParent != nullptr && !pWndParent->IsKindOf(RUNTIME_CLASS(CBCGPMenuBar)) &&
                     (HasItems() || IsEmptyMenuAllowed());
}

void CBCGPToolbarMenuButton::CreateFromMenu(HMENU hMenu) {
  RemoveAllCommands();
  CMenu* pMenu = hMenu != nullptr ? CMenu::FromHandle(hMenu) : nullptr;
  if (pMenu == nullptr)
    return;
  for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
    const UINT state = pMenu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    CString text;
    pMenu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    auto* item = new CBCGPToolbarMenuButton;
    if ((state & MF_SEPARATOR) != 0) {
      item->m_nStyle = TBBS_SEPARATOR;
    } else {
      const UINT id = pMenu->GetMenuItemID(i);
      // GetMenuItemID gives -1 for an item that opens a submenu; it is stored as command 0, which
      // also gives it no image.
      item->m_nID = id == static_cast<UINT>(-1) ? 0 : id;
      item->m_strText = text;
      item->SetImage(item->m_nID != 0 ? CBCGPToolBar::GetCmdImage(item->m_nID) : -1);
      if ((state & MF_CHECKED) != 0) item->m_nStyle |= TBBS_CHECKED;
      if ((state & (MF_GRAYED | MF_DISABLED)) != 0) item->m_nStyle |= TBBS_DISABLED;
      // Submenus are read by the same method, one level of the tree per level of the menu.
      if (CMenu* pSub = pMenu->GetSubMenu(i))
        item->CreateFromMenu(pSub->m_hMenu);
    }
    m_listCommands.push_back(item);
  }
}

// The caller owns the returned menu and must destroy it; with no items the result is null.
HMENU CBCGPToolbarMenuButton::CreateMenu() const {
  if (m_listCommands.empty())
    return nullptr;
  CMenu menu;
  menu.CreatePopupMenu();
  for (const CBCGPToolbarMenuButton* b : m_listCommands) {
    if (b->IsSeparator()) {
      menu.AppendMenu(MF_SEPARATOR);
      continue;
    }
    const UINT flags = ((b->m_nStyle & TBBS_CHECKED) ? MF_CHECKED : 0) | ((b->m_nStyle & TBBS_DISABLED) ? MF_GRAYED : 0);
    // A child with items of its own becomes a submenu, which then belongs to the menu it is
    // appended to. A null result means a plain command.
    if (HMENU hSub = b->CreateMenu())
      menu.AppendMenu(MF_POPUP | flags, reinterpret_cast<UINT_PTR>(hSub), b->m_strText);
    else
      menu.AppendMenu(MF_STRING | flags, b->m_nID, b->m_strText);
  }
  // Detach gives up the handle, as the CMenu destructor would otherwise destroy the menu being
  // returned.
  return menu.Detach();
}

CBCGPPopupMenu* CBCGPToolbarMenuButton::CreatePopupMenu() { return new CBCGPPopupMenu; }

BOOL CBCGPToolbarMenuButton::OpenPopupMenu(CWnd* pWnd) {
  if (!HasItems() && !IsEmptyMenuAllowed())
    return FALSE;
  CBCGPPopupMenu* pPopup = CreatePopupMenu();
  if (pPopup == nullptr)
    return FALSE;
  CPoint pt;
  ::GetCursorPos(&pt);
  // The popup opens at the lower left corner of the button; the cursor position stands when the
  // parent is no toolbar or has no rectangle for this button.
  if (auto* pBar = dynamic_cast<CBCGPToolBar*>(m_pWndParent)) {
    CRect rc;
    if (pBar->GetButtonRect(this, rc)) {
      pBar->ClientToScreen(&rc);
      pt = CPoint(rc.left, rc.bottom);
    }
  }
  CWnd* pOwner = pWnd != nullptr ? pWnd : m_pWndParent;
  HMENU hMenu = CreateMenu();
  pPopup->SetParentButton(this);
  const BOOL bShown = pPopup->Create(pOwner, pt.x, pt.y, hMenu);
  // The temporary menu and its submenus end here, so the popup must not use the handle after
  // Create returns.
  if (hMenu != nullptr)
    CMenu::FromHandle(hMenu)->DestroyMenu();
  return bShown;
}
