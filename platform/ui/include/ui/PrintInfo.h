// CPrintInfo: what a print or preview job tells the view's print hooks and learns from them:
// the page range, the page being printed, the drawing rectangle, the print dialog.
#pragma once

#include <base/Geometry.h>
#include <base/String.h>

#include <memory>

#include "platform_uiExport.h"

class CPrintDialog;

class PLATFORM_UI_API CPrintInfo {
public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  /// The page range the document offers (1 .. 0xFFFF until the view says otherwise).
  void SetMinPage(UINT nMinPage);
  void SetMaxPage(UINT nMaxPage);
  UINT GetMinPage() const;
  UINT GetMaxPage() const;
  /// The pages chosen in the print dialog (the whole range unless a range was chosen).
  UINT GetFromPage() const;
  UINT GetToPage() const;
  UINT GetOffsetPage() const { return 0; }

  CPrintDialog* m_pPD;              // the print dialog of this job, owned by the job
  BOOL m_bDirect = FALSE;           // print with the current settings, no dialog
  BOOL m_bPreview = FALSE;          // the job renders a preview
  BOOL m_bContinuePrinting = TRUE;  // a view clears it in OnPrepareDC to end the job
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 2;  // pages shown side by side in the preview
  CString m_strPageDesc;        // the preview's page text ("Page %1 of %2")
  LPVOID m_lpUserData = nullptr;
  CRect m_rectDraw;  // the page's printable area in device pixels

private:
  std::unique_ptr<CPrintDialog> m_pDialog;
};
