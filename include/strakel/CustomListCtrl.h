// CCustomListCtrl: a report list in which chosen columns show a colour per cell, as a small
// swatch followed by the colour's text "rr;gg;bb" in hexadecimal. A column shows colours once a
// colour of it has been set; the other columns draw as any list does.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/ListCtrl.h>

#include <memory>
#include <vector>

#include "StrakelExport.h"

class CDC;

class STRAKEL_API CCustomListCtrl : public CListCtrl {
public:
  CCustomListCtrl();
  ~CCustomListCtrl() override;

  /// Stores the colour of one cell; rows of the column below it without a colour yet turn black.
  void SetItemColor(int nRow, int nColumn, COLORREF crColor);
  /// The stored colour; white where the column has no colours or the row lies beyond them.
  COLORREF GetItemColor(int nRow, int nColumn) const;

  /// The text a colour cell shows.
  static CString ColorText(COLORREF crColor);

protected:
  void OnCustomDraw(NMHDR* pHdr, LRESULT* pResult);

  static const vx::MsgMap* GetThisMessageMap();
  const vx::MsgMap* GetMessageMap() const override;

private:
  bool HasColors(int nColumn) const;
  void DrawColorCell(CDC* pDC, int nRow, int nColumn);
  void DrawTextA(CDC* pDC, const CString& sText, COLORREF crText, COLORREF crBack, const CRect& rect);

  /// Per column: null, or the colours of its rows.
  std::vector<std::unique_ptr<CDWordArray>> m_arColumnColors;
};
