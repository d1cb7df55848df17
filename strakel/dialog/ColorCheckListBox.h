// CColorCheckListBox: a check list that draws its own items: a square box with a green minus
// sign, a plus sign while the item is checked, then the item's text. "Logic layer edit" shows
// with it the polarity of each layer to compose: checked is positive.
#pragma once

#include <ui/ListBox.h>

class CColorCheckListBox : public CCheckListBox {
public:
  static constexpr COLORREF SIGN_COLOR = 0x008000;  // RGB(0, 128, 0)
  static constexpr COLORREF DISABLED_TEXT_COLOR = 0x808080;

  CColorCheckListBox() = default;
  ~CColorCheckListBox() override = default;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
  void DrawBox(CDC& dc, const CRect& rcItem, bool bChecked);

  int m_cyText = 0;  // the text height, 0 until measured
};
