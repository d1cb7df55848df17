// CBCGPToolbarCustomize: the dialog that customises the frame's toolbars: each one shown,
// hidden, or reset to the buttons of its resource. Toolbars are in customise mode while it is
// open.
#pragma once

#include <ui/Dialog.h>

#include "platform_uiExport.h"

class CBCGPFrameWnd;
class CBCGPToolBar;

class PLATFORM_UI_API CBCGPToolbarCustomize : public CDialog {
public:
  explicit CBCGPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE, UINT uiFlags = 0, void* plistCustomPages = nullptr);
  ~CBCGPToolbarCustomize() override;

  /// Shows the dialog modally; the dialog object deletes itself afterwards (made with new).
  BOOL Create();
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  /// The toolbar chosen in the list, or null.
  CBCGPToolBar* GetSelectedToolBar();

protected:
  void OnShow();
  void OnHide();
  void OnReset();

  CBCGPFrameWnd* m_pFrame;

  DECLARE_MESSAGE_MAP()
};
