// CBCGPPopupMenuBar: a popup's items.
#include <ui/BCGPPopupMenuBar.h>
#include <ui/BCGPToolbarMenuButton.h>
#include <ui/RecentFileList.h>
#include <ui/WinApp.h>

// Fills a popup's button list from a menu and can turn the list back into one; the import puts the
// recent files in the place of their placeholder item.
IMPLEMENT_SERIAL(CBCGPPopupMenuBar, CBCGPToolBar, 1)

CBCGPPopupMenuBar::CBCGPPopupMenuBar() = default;
CBCGPPopupMenuBar::~CBCGPPopupMenuBar() = default;

BOOL CBCGPPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL) {
  CBCGPToolbarMenuButton all;
  all.CreateFromMenu(hMenu);
  const CLayoutHold hold(this);
  RemoveAllButtons();
  const CWinApp* pApp = AfxGetApp();
  const CRecentFileList* pRecent = pApp != nullptr ? pApp->m_pRecentFileList : nullptr;
  for (const CBCGPToolbarMenuButton* b : all.GetCommands()) {
    // With no recent files the placeholder itself is inserted.
    if (b->m_nID != ID_FILE_MRU_FILE1 || pRecent == nullptr || pRecent->GetCount() == 0) {
      InsertButton(*b);
      continue;
    }
    // The command ids run on from m_nStart: a start of 100 and three files give 100, 101 and 102.
    for (int i = 0; i < pRecent->GetCount(); ++i)
      InsertButton(
          CBCGPToolbarMenuButton(pRecent->m_nStart + static_cast<UINT>(i), nullptr, -1, pRecent->GetMenuText(i)));
  }
  return TRUE;
}

HMENU CBCGPPopupMenuBar::ExportToMenu() const {
  CBCGPToolbarMenuButton all;
  for (int i = 0; i < GetCount(); ++i) all.AddCommand(*GetButton(i));
  return all.CreateMenu();
}

// ShowOwnContent takes an empty size as nothing to show.
CSize CBCGPPopupMenuBar::CalcSize(BOOL) {
  return CSize(0, 0);
}
