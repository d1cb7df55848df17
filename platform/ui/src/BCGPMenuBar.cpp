// CBCGPMenuBar: titles from the frame's menu.
#include <ui/BCGPMenuBar.h>
#include <ui/BCGPToolbarMenuButton.h>
#include <ui/FrameWnd.h>
#include <ui/Menu.h>

#include <cctype>

#include "FrameLayout.h"

// Turns the top-level entries of a menu into text buttons of a toolbar and opens a title's popup
// by its index or by its mnemonic key. CreateEx hands the bar to a frame parent's layout and fills
// it from the frame's default menu, if there is one; with another parent it stays empty until
// CreateFromMenu is called.
IMPLEMENT_SERIAL(CBCGPMenuBar, CBCGPToolBar, 1)

namespace {

// The key a title marks with a single '&' (upper case), or 0; "&&" is a plain ampersand.
UINT MnemonicOf(const CString& sTitle) {
  const int nLength = sTitle.GetLength();
  for (int i = 0; i + 1 < nLength; ++i) {
    if (sTitle[i] != '&') continue;
    // The cast keeps a negative char out of isalnum and toupper, which are undefined for one.
    const auto c = static_cast<unsigned char>(sTitle[i + 1]);
    if (c != '&') return std::isalnum(c) != 0 ? static_cast<UINT>(std::toupper(c)) : 0u;
    // Steps over the second half of a pair: in "A&&B&C" the search goes on at 'B' and yields 'C'.
    ++i;
  }
  return 0;
}

}  // namespace

BOOL CBCGPMenuBar::m_bRecentlyUsedMenus = TRUE;
BOOL CBCGPMenuBar::m_bShowAllCommands = FALSE;

CBCGPMenuBar::CBCGPMenuBar() = default;
CBCGPMenuBar::~CBCGPMenuBar() = default;

BOOL CBCGPMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CBCGPMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  if (!CBCGPToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle & ~static_cast<DWORD>(CBRS_TOOLTIPS), rcBorders, nID))
    return FALSE;
  auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (pFrame == nullptr) return TRUE;
  pFrame->Layout().SetMenuBar(this);
  if (pFrame->m_hMenuDefault != nullptr) CreateFromMenu(pFrame->m_hMenuDefault, TRUE);
  return TRUE;
}

void CBCGPMenuBar::CreateFromMenu(HMENU hMenu, BOOL, BOOL) {
  m_hMenu = hMenu;
  // Emptying and each insertion ask for a layout; the hold folds them into one.
  const CLayoutHold hold(this);
  RemoveAllButtons();
  CBCGPToolbarMenuButton all(0, hMenu, -1);
  for (const CBCGPToolbarMenuButton* title : all.GetCommands()) {
    CBCGPToolbarMenuButton button;
    button.CopyFrom(*title);
    button.m_bText = TRUE;
    InsertButton(button);
  }
}

BOOL CBCGPMenuBar::ShowPopup(int iIndex) {
  auto* pTitle = dynamic_cast<CBCGPToolbarMenuButton*>(GetButton(iIndex));
  if (pTitle == nullptr) return FALSE;
  return pTitle->OpenPopupMenu(GetCommandWindow());
}

BOOL CBCGPMenuBar::ShowPopupOfKey(UINT nVirtKey) {
  // MnemonicOf gives 0 for a title without a mnemonic, so a key of 0 would match that title.
  if (nVirtKey == 0) return FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    const CBCGPToolbarButton* pTitle = GetButton(i);
    if (pTitle != nullptr && MnemonicOf(pTitle->m_strText) == nVirtKey) return ShowPopup(i);
  }
  return FALSE;
}
