// The property sheet's navigation pane.
#include "SheetNavigationBar.h"

#include <ui/ImageList.h>
#include <ui/PaintDC.h>
#include <ui/PropertySheet.h>

#include <gdi/DC.h>

#include <algorithm>

namespace vx::ui {

namespace {
// EntryHeightOf reserves this height and OnPaint places the caption by it, so both follow a change
// made here.
constexpr int kCaptionHeight = 18;
constexpr int kPadding = 6;
constexpr COLORREF kPaneColour = RGB(128, 128, 128);
constexpr COLORREF kActiveColour = RGB(255, 238, 194);
}  // namespace

void CSheetNavigationBar::SetEntries(std::vector<CString> captions) {
  m_captions = std::move(captions);
  // No erase is needed, because OnPaint fills the whole client area first.
  Invalidate(FALSE);
}

void CSheetNavigationBar::RemoveEntry(int nEntry) {
  if (nEntry < 0 || nEntry >= static_cast<int>(m_captions.size())) return;
  // The entries behind this one move up by one index. m_nActive keeps its number until SetActive
  // is called.
  m_captions.erase(m_captions.begin() + nEntry);
  Invalidate(FALSE);
}

void CSheetNavigationBar::SetActive(int nEntry) {
  // The index isn't checked: -1, or any number without an entry, simply highlights nothing.
  m_nActive = nEntry;
  Invalidate(FALSE);
}

int CSheetNavigationBar::EntryHeightOf(const CImageList* pIcons) {
  int cx = 0, cy = 0;
  // Without a usable image size the icon takes no room: an entry is 18 + 12 = 30 high, against 62
  // with icons 32 high.
  if (pIcons == nullptr || !pIcons->GetImageSize(cx, cy)) cy = 0;
  return cy + kCaptionHeight + 2 * kPadding;
}

int CSheetNavigationBar::WidthOf(const std::vector<CString>& captions) {
  // The pane paints in its device context's own font, which every device context starts with.
  CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) return 0;
  int nWidest = 0;
  for (const CString& caption : captions) nWidest = std::max<int>(nWidest, dc.GetTextExtent(caption).cx);
  // Padding on both sides plus 2 for the border: a widest caption of 80 gives 94.
  return nWidest + 2 * kPadding + 2;
}

int CSheetNavigationBar::EntryHeight() const {
  return EntryHeightOf(m_pIcons);
}

CRect CSheetNavigationBar::EntryRect(int nEntry) const {
  CRect rc;
  GetClientRect(&rc);
  // Entries are stacked from the top without gaps: at height 62, entry 2 runs from 124 to 186.
  return CRect(rc.left, nEntry * EntryHeight(), rc.right, (nEntry + 1) * EntryHeight());
}

int CSheetNavigationBar::EntryAt(CPoint pt) const {
  // PtInRect leaves out the bottom edge, so a point on the line between two entries belongs to the
  // lower one and no point matches twice.
  for (int i = 0; i < static_cast<int>(m_captions.size()); ++i)
    if (EntryRect(i).PtInRect(pt)) return i;
  return -1;
}

void CSheetNavigationBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kPaneColour);
  int cx = 0, cy = 0;
  // False also when the size can't be read, which matches the entry height, where the icon then
  // has no room either.
  const bool icons = m_pIcons != nullptr && m_pIcons->GetImageSize(cx, cy);
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0; i < static_cast<int>(m_captions.size()); ++i) {
    CRect rc = EntryRect(i);
    if (i == m_nActive) {
      dc.FillSolidRect(&rc, kActiveColour);
      dc.Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    }
    // With fewer images than entries, the remaining entries show only their captions.
    if (icons && i < m_pIcons->GetImageCount())
      const_cast<CImageList*>(m_pIcons)->Draw(&dc, i, CPoint(rc.left + (rc.Width() - cx) / 2, rc.top + kPadding),
                                              ILD_TRANSPARENT);
    // Measured from the bottom, so it holds with and without icons. In an entry 62 high it runs
    // from 38 to 56, starting right where a 32 high icon ends.
    CRect text(rc.left, rc.bottom - kPadding - kCaptionHeight, rc.right, rc.bottom - kPadding);
    dc.SetTextColor(i == m_nActive ? RGB(0, 0, 0) : RGB(255, 255, 255));
    // DT_NOPREFIX draws an & in a caption as it is.
    dc.DrawText(m_captions[size_t(i)], &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

void CSheetNavigationBar::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  const int n = EntryAt(point);
  // m_nActive isn't touched here: the sheet is asked for the page, and the highlight moves only
  // when SetActive is called.
  if (n >= 0 && n != m_nActive) m_sheet.SetActivePage(n);
}

}  // namespace vx::ui
