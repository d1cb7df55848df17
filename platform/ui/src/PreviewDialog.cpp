// The print preview dialog: reduced pages side by side, paged with Next and Prev.
#include <ui/PreviewDialog.h>

#include "UiResources.h"

#include <base/ResourceScope.h>
#include <gdi/GdiApi.h>
#include <ui/DialogTemplate.h>
#include <ui/StdIds.h>
#include <ui/PrintDialog.h>

#include <algorithm>

// Shows finished page bitmaps in a modal dialog, one or two at a time. The dialog owns the bitmaps
// it is given and deletes them when destroyed, so the caller must not delete them. Next and Prev
// move the zero-based index of the leftmost page by the number of pages shown, and ShowPages then
// brings pictures, page text and buttons into line. Print ends the dialog with its own command id
// as the result.
CPreviewDialog::CPreviewDialog(std::vector<HBITMAP> pages, UINT nPagesShown, const CString& sTitle)
    : CDialog(IDD_VX_PRINTPREVIEW),
      m_pages(std::move(pages)),
      m_nPagesShown(std::clamp(nPagesShown, 1u, 2u)),
      m_sTitle(sTitle) {}

CPreviewDialog::~CPreviewDialog() {
  for (HBITMAP h : m_pages) DeleteObject(h);
}

INT_PTR CPreviewDialog::DoModal() {
  // The scope has to last until the base call returns, because the dialog is built from these
  // resources.
  CResourceScope scope(vx::ui::UiResources());
  return CDialog::DoModal();
}

HBITMAP CPreviewDialog::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

// Gives null for a place past the last page: with three pages shown in twos, the second view has
// page index 2 on the left and nothing on the right.
HBITMAP CPreviewDialog::GetShownPage(int nPlace) const {
  return nPlace >= 0 && nPlace < static_cast<int>(m_nPagesShown) ? GetPage(m_nFirst + nPlace) : nullptr;
}

BOOL CPreviewDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_sTitle.IsEmpty()) {
    CString sCaption;
    GetWindowText(sCaption);
    SetWindowText(m_sTitle + " - " + sCaption);
  }
  if (m_nPagesShown < 2) GetDlgItem(IDC_VX_PREVIEW_RIGHT)->ShowWindow(SW_HIDE);
  ShowPages();
  return TRUE;
}

BOOL CPreviewDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int step = static_cast<int>(m_nPagesShown);
  switch (LOWORD(wParam)) {
    case IDC_VX_PREVIEW_NEXT:
      // Five pages in twos start at 0, 2 and 4; at 4 the next start would be 6, so the view stays.
      if (m_nFirst + step < GetPageCount()) m_nFirst += step;
      ShowPages();
      return TRUE;
    case IDC_VX_PREVIEW_PREV:
      m_nFirst = std::max(0, m_nFirst - step);
      ShowPages();
      return TRUE;
    case ID_FILE_PRINT: EndDialog(ID_FILE_PRINT); return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPreviewDialog::ShowPages() {
  static_cast<CStatic*>(GetDlgItem(IDC_VX_PREVIEW_LEFT))->SetBitmap(GetShownPage(0));
  static_cast<CStatic*>(GetDlgItem(IDC_VX_PREVIEW_RIGHT))->SetBitmap(GetShownPage(1));
  // As an end index this is exclusive, which makes it the one-based number of the last page shown:
  // starting at 2 of 5 pages, last is 4 and the text reads 3-4.
  const int last = std::min(GetPageCount(), m_nFirst + static_cast<int>(m_nPagesShown));
  CString sShown, sCount;
  if (last - m_nFirst > 1)
    sShown.Format("%d-%d", m_nFirst + 1, last);
  else
    sShown.Format("%d", m_nFirst + 1);
  sCount.Format("%d", GetPageCount());
  SetDlgItemText(IDC_VX_PREVIEW_PAGES, vx::ui::UiString(vx::ui::IDS_PREVIEW_PAGES, sShown, sCount));
  GetDlgItem(IDC_VX_PREVIEW_PREV)->EnableWindow(m_nFirst > 0);
  GetDlgItem(IDC_VX_PREVIEW_NEXT)->EnableWindow(m_nFirst + static_cast<int>(m_nPagesShown) < GetPageCount());
}

namespace vx {
CSize PreviewPageBox() {
  return DialogUnitsToPixels(0, 0, 200, 265).Size();
}
}  // namespace vx
