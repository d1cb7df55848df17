// The D-code pane's list: a report list whose rows may carry a colour, painted behind the first
// cell (the drill tools' colours).
#pragma once

#include <stagehand/DCodeManagerBar.h>
#include <ui/BCGPListCtrl.h>

#include <vector>

class CDCodeManagerBar::CDCodeList : public CBCGPListCtrl {
public:
  COLORREF OnGetCellBkColor(int nRow, int nColumn) override {
    if (nColumn != 0 || nRow < 0 || static_cast<size_t>(nRow) >= m_colors.size()) return kDefaultColor;
    const COLORREF cr = m_colors[static_cast<size_t>(nRow)];
    return cr == static_cast<COLORREF>(-1) ? kDefaultColor : cr;
  }

  /// One colour a row; -1 for none.
  std::vector<COLORREF> m_colors;
};
