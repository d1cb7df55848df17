// CUndoMenu: the popup of the undo button, holding one undo bar.
#pragma once

#include "UndoBar.h"

#include <ui/BCGPPopupMenu.h>

class CUndoMenu : public CBCGPPopupMenu {
public:
  explicit CUndoMenu(BOOL bUndo) : m_wndUndoBar(bUndo) {}

  CBCGPPopupMenuBar* GetMenuBar() override { return &m_wndUndoBar; }
  CUndoBar& GetUndoBar() { return m_wndUndoBar; }

private:
  CUndoBar m_wndUndoBar;
};
