// CBCGPPopupMenuBar: the items of a popup menu as buttons. A frame may change them before the
// popup shows; a derived bar may draw its own content instead (a list, a palette), sized by
// CalcSize.
#pragma once

#include <ui/BCGPToolBar.h>
#include <ui/WinDefs.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CBCGPPopupMenuBar : public CBCGPToolBar {
  DECLARE_SERIAL(CBCGPPopupMenuBar)

public:
  CBCGPPopupMenuBar();
  ~CBCGPPopupMenuBar() override;

  /// Replaces the items by those of the menu; the recent-file placeholder (57616) becomes the
  /// application's recent files.
  virtual BOOL ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands = FALSE);
  /// A new menu with the items (the caller destroys it).
  HMENU ExportToMenu() const;
  /// The size a bar that draws itself wants (items: nothing).
  virtual CSize CalcSize(BOOL bVertDock);
  /// The command a person chose in the popup, or 0.
  UINT GetChosenCommand() const { return m_nChosen; }
  void SetChosenCommand(UINT nId) { m_nChosen = nId; }

protected:
  BOOL ShowsImages() const override { return FALSE; }

private:
  UINT m_nChosen = 0;
};
