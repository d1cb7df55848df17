// CUndoButton: the undo (or redo) toolbar button with a drop-down that lists the records of the
// current undo window; choosing a row undoes (or redoes) that many records at once.
#pragma once

#include <ui/BCGPToolbarMenuButton.h>

#include "StagehandExport.h"

class IFunctionModuleInfo;

class STAGEHAND_API CUndoButton : public CBCGPToolbarMenuButton {
  DECLARE_SERIAL(CUndoButton)

public:
  CUndoButton();
  /// A button for command nId with the toolbar image of that command; info becomes the host
  /// services every drop-down reads.
  CUndoButton(IFunctionModuleInfo* pInfo, UINT nId, const char* pszText);

  BOOL IsEmptyMenuAllowed() const override { return TRUE; }
  void OnChangeParentWnd(CWnd* pWndParent) override;
  /// Null while toolbars are being customised.
  CBCGPPopupMenu* CreatePopupMenu() override;

  /// The host services of the drop-downs (set by the latest button made).
  static IFunctionModuleInfo* GetHostServices() { return m_pHostServices; }

private:
  static IFunctionModuleInfo* m_pHostServices;
};
