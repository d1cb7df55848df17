// What the comparisons with the reference test job share: the report's numbers and title, and
// the cell of the position grids they match points in.
#pragma once

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/String.h>

/// The side of a square cell of the position grids, in board units.
constexpr int kCell = 10000;

inline CString Number(long long n) {
  CString s;
  s.Format("%lld", n);
  return s;
}

/// The title of the board's view, the report's heading.
inline CString ViewTitle(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  return pView != nullptr ? pView->GetTitle() : CString();
}
