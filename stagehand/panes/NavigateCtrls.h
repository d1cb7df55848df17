// The controls of the navigator pane: the tree, whose right button and context-menu key show the
// pane's browsing options, and the search box, which takes every key before the frame's
// accelerators see it.
#pragma once

#include <ui/Edit.h>
#include <ui/TreeCtrl.h>

class CNavigateBar;

class CNavigateTree : public CTreeCtrl {
public:
  explicit CNavigateTree(CNavigateBar* pBar) : m_pBar(pBar) {}

  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

private:
  CNavigateBar* m_pBar;
};

class CNavigateEdit : public CEdit {
public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
};
