// CColorListBox: a list box that draws its own lines, each in its own text and background
// colours (the window's colours until set). A selected line keeps a darker form of its
// background, so that coloured lines stay told apart while selected.
#pragma once

#include <ui/ListBox.h>

#include <vector>

class CColorListBox : public CListBox {
public:
  void SetItemTextColor(int nIndex, COLORREF color);
  /// Sets the line's background and repaints.
  void SetItemBackColor(int nIndex, COLORREF color);
  /// Gives every line the window's colours again and repaints.
  void ClearColors();
  COLORREF GetItemTextColor(int nIndex) const;
  COLORREF GetItemBackColor(int nIndex) const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
  struct Color {
    COLORREF color = 0;
    bool bSet = false;
  };
  static void Put(std::vector<Color>& colors, int nIndex, COLORREF color);

  std::vector<Color> m_text;
  std::vector<Color> m_back;
};
