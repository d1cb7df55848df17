// The print preview: the pages of a document, drawn as they will print and reduced to fit,
// shown side by side with page buttons, a Print button (the dialog then ends with ID_FILE_PRINT)
// and Close.
#pragma once

#include <ui/Dialog.h>
#include <ui/Static.h>

#include <vector>

#include "platform_uiExport.h"

constexpr int IDC_VX_PREVIEW_PAGES = 30830;  // "Page 1-2 of 3"
constexpr int IDC_VX_PREVIEW_LEFT = 30831;
constexpr int IDC_VX_PREVIEW_RIGHT = 30832;
constexpr int IDC_VX_PREVIEW_NEXT = 30833;
constexpr int IDC_VX_PREVIEW_PREV = 30834;

class PLATFORM_UI_API CPreviewDialog : public CDialog {
public:
  /// Takes the reduced pages (32-bit bitmaps), which the dialog deletes.
  CPreviewDialog(std::vector<HBITMAP> pages, UINT nPagesShown, const CString& sTitle);
  ~CPreviewDialog() override;

  INT_PTR DoModal() override;

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  /// The first page shown, from 0.
  int GetFirstShown() const { return m_nFirst; }
  /// The reduced page shown at a place (0 left, 1 right), or null.
  HBITMAP GetShownPage(int nPlace) const;
  /// The reduced page `nPage` (from 0), or null.
  HBITMAP GetPage(int nPage) const;

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void ShowPages();

  std::vector<HBITMAP> m_pages;
  UINT m_nPagesShown;
  CString m_sTitle;
  int m_nFirst = 0;
  CStatic m_left;
  CStatic m_right;
};

namespace vx {
/// The size in pixels that previews reduce each page to fit.
PLATFORM_UI_API CSize PreviewPageBox();
}  // namespace vx
