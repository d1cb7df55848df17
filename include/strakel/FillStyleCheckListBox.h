// CFillStyleCheckListBox: a check list whose rows carry a fill type and a colour besides the
// label and the check mark, each drawn as a swatch before the label. The style lives in the
// row's text, "%d %d %d %d " (fill type, then the colour's red, green and blue) followed by the
// label. The mill display dialogs list their depths with it.
#pragma once

#include <base/String.h>
#include <ui/ListBox.h>

#include "StrakelExport.h"

class CDC;

class STRAKEL_API CFillStyleCheckListBox : public CCheckListBox {
public:
  static constexpr int ITEM_HEIGHT = 20;
  /// Fill types 0 to 5 are the hatch styles of the same number, 6 a solid fill.
  static constexpr int FILL_SOLID = 6;
  static constexpr COLORREF DISABLED_TEXT_COLOR = 0x808080;
  /// What a row without a style prefix shows.
  static constexpr COLORREF NO_STYLE_COLOR = 0x0000FF;

  /// Adds the row at the end; the caller then sets its check mark.
  int AddItem(LPCSTR pszLabel, BYTE nFillType, COLORREF crColor);
  /// FALSE for a row that does not exist.
  BOOL GetItemStyle(int nItem, BYTE* pFillType, COLORREF* pColor) const;
  BOOL GetItemInfo(int nItem, CString& sLabel, BYTE* pFillType, COLORREF* pColor) const;
  /// Rewrites the row's style keeping its label, its check mark and its selection.
  void SetItemStyle(int nItem, BYTE nFillType, COLORREF crColor);
  /// Rewrites the row's label and style likewise.
  void SetItem(int nItem, LPCSTR pszLabel, BYTE nFillType, COLORREF crColor);

  /// The text of a row.
  static CString FormatItem(LPCSTR pszLabel, BYTE nFillType, COLORREF crColor);
  /// Splits a row's text; a text without a style prefix is all label, with fill type 0 and
  /// NO_STYLE_COLOR.
  static void ParseItem(const CString& sText, CString& sLabel, BYTE& nFillType, COLORREF& crColor);

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
  /// The check box at the row's left; returns the part of the row right of it.
  CRect DrawCheckBox(CDC& dc, const CRect& rcItem, int nCheck, COLORREF crFrame);
  static void DrawSwatch(CDC& dc, const CRect& rcSwatch, BYTE nFillType, COLORREF crColor);
};
