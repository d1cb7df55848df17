// The navigation pane of a property sheet in the Outlook-bar look: one entry per page, its icon
// over its caption, the active page's entry highlighted; a click asks the sheet for that page.
#pragma once

#include <ui/Wnd.h>

#include <vector>

class CImageList;
class CPropertySheet;

namespace vx::ui {

class CSheetNavigationBar : public CWnd {
public:
  CSheetNavigationBar(CPropertySheet& sheet, const CImageList* pIcons) : m_sheet(sheet), m_pIcons(pIcons) {}

  void SetEntries(std::vector<CString> captions);
  void RemoveEntry(int nEntry);
  void SetActive(int nEntry);
  int GetActive() const { return m_nActive; }
  /// The entry under a client point, or -1.
  int EntryAt(CPoint pt) const;
  CRect EntryRect(int nEntry) const;
  /// The height of one entry with the icons pIcons (none when null).
  static int EntryHeightOf(const CImageList* pIcons);
  /// The width that shows every caption whole in the font the pane draws them in, with its border.
  static int WidthOf(const std::vector<CString>& captions);

  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
  int EntryHeight() const;

  CPropertySheet& m_sheet;
  const CImageList* m_pIcons;
  std::vector<CString> m_captions;
  int m_nActive = -1;
};

}  // namespace vx::ui
