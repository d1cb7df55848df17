// The numbers that several parts of the drawing engine share: test-point kinds, record classes,
// line-width slots, name fitting and the near black of the layer canvases.
#pragma once

#include <base/WinTypes.h>

#include <algorithm>

// Test-point kinds: first, assistant, second and backup.
constexpr int TP_KIND_FIRST = 0;
constexpr int TP_KIND_SECOND = 2;
constexpr int TP_KIND_BACKUP = 3;
// Line-width slot of the nail outlines, in board units.
constexpr int WIDTH_NAIL = 2;
// The record class of press-bar probes (the assistant test type).
constexpr int CLASS_PRESS_BAR = 3;
// Fitting percentage of names on screen and on paper.
constexpr int NAME_FIT_SCREEN = 50;
constexpr int NAME_FIT_PRINT = 80;
// Black is the transparency key of the layer canvases; black marks take a near black.
constexpr COLORREF NEAR_BLACK = 0x0A0A0A;

// Whether an extent gathered from nothing is still empty (left beyond right or top beyond bottom).
inline BOOL IsEmptyExtent(const RECT& r) {
  return r.left > r.right || r.top > r.bottom;
}

// Grows the dirty rectangle (all zero: nothing dirty yet) by r.
inline void AddDirty(RECT* pDirty, const RECT& r) {
  if (pDirty->left == 0 && pDirty->top == 0 && pDirty->right == 0 && pDirty->bottom == 0) {
    *pDirty = r;
    return;
  }
  pDirty->left = std::min(pDirty->left, r.left);
  pDirty->top = std::min(pDirty->top, r.top);
  pDirty->right = std::max(pDirty->right, r.right);
  pDirty->bottom = std::max(pDirty->bottom, r.bottom);
}
