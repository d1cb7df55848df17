// The makers of the standard controls' peer widgets, one per control family.
#pragma once

#include "WndImpl.h"

namespace vx::ui {

QWidget* MakeComboBox(DWORD dwStyle, QWidget* parent);
QWidget* MakeListBox(DWORD dwStyle, QWidget* parent);
QWidget* MakeScrollBar(DWORD dwStyle, QWidget* parent);
QWidget* MakeListCtrl(DWORD dwStyle, QWidget* parent);
QWidget* MakeTreeCtrl(DWORD dwStyle, QWidget* parent);
QWidget* MakeTabCtrl(DWORD dwStyle, QWidget* parent);
QWidget* MakeSpinButton(DWORD dwStyle, QWidget* parent);
QWidget* MakeProgress(DWORD dwStyle, QWidget* parent);
QWidget* MakeSlider(DWORD dwStyle, QWidget* parent);

/// Applies the style word of list-like controls (selection mode, sorting, grid lines...).
void ApplyListStyle(CWnd* pWnd, QWidget* w);

/// Sends WM_HSCROLL or WM_VSCROLL for a scrolling control to its parent.
void NotifyScroll(QWidget* control, bool bVertical, UINT nSBCode, int nPos);

}  // namespace vx::ui
