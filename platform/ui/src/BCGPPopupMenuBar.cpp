// CBCGPPopupMenuBar: a popup's items.
#include <ui/BCGPPopupMenuBar.h>
#include <ui/BCGPToolbarMenuButton.h>
#include <ui/RecentFileList.h>
#include <ui/WinApp.h>

IMPLEMENT_SERIAL(CBCGPPopupMenuBar, CBCGPToolBar, 1)

CBCGPPopupMenuBar::CBCGPPopupMenuBar() = default;
CBCGPPopupMenuBar::~CBCGPPopupMenuBar() = default;

BOOL CBCGPPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL) {
  CBCGPToolbarMenuButton all;
  all.CreateFromMenu(hMenu);
  RemoveAllButtons();
  const CWinApp* pApp = AfxGetApp();
  const CStringArray* pRecent = pApp != nullptr ? &pApp->GetRecentFiles() : nullptr;
  for (const CBCGPToolbarMenuButton* b : all.GetCommands()) {
    if (b->m_nID != ID_FILE_MRU_FILE1 || pRecent == nullptr || pRecent->GetSize() == 0) {
      InsertButton(*b);
      continue;
    }
    for (INT_PTR i = 0; i < pRecent->GetSize(); ++i) {
      CString text;
      text.Format("&%d %s", static_cast<int>(i + 1), pRecent->GetAt(i).GetString());
      InsertButton(CBCGPToolbarMenuButton(ID_FILE_MRU_FILE1 + static_cast<UINT>(i), nullptr, -1, text));
    }
  }
  return TRUE;
}

HMENU CBCGPPopupMenuBar::ExportToMenu() const {
  CBCGPToolbarMenuButton all;
  for (int i = 0; i < GetCount(); ++i)
    all.AddCommand(*GetButton(i));
  return all.CreateMenu();
}

CSize CBCGPPopupMenuBar::CalcSize(BOOL) { return CSize(0, 0); }
