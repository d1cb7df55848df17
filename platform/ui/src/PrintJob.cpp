// The print loop: the view's hooks draw each page on a printer DC, which hands it to the printer
// or the preview before the next page is drawn, so a job holds one page at a time.
#include <ui/PrintJob.h>

#include "QtPageSink.h"
#include "UiResources.h"

#include <base/Prompt.h>
#include <gdi/DC.h>
#include <ui/StdIds.h>
#include <ui/WinApp.h>

namespace vx {

namespace {

enum class JobResult { Printed, NoPages, Failed };

void Report(const CString& sText) {
  AfxMessageBox(sText, MB_OK | MB_ICONEXCLAMATION);
}

// The pages of the job drawn on dc, page by page; the number printed, or -1 when a page failed.
int PrintPages(IPrintClient& client, CDC& dc, CPrintInfo& info) {
  int nPrinted = 0;
  for (UINT nPage = info.GetFromPage(); nPage <= info.GetToPage(); ++nPage) {
    info.m_nCurPage = nPage;
    client.OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting) break;
    if (dc.StartPage() <= 0) return -1;
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    client.OnPrint(&dc, &info);
    if (dc.EndPage() <= 0) return -1;
    ++nPrinted;
  }
  return nPrinted;
}

JobResult RenderJob(IPrintClient& client, CPrintInfo& info, IPageSink& sink, CSize page, int nDpi) {
  CDC dc;
  if (!dc.Attach(CreatePrinterDC(&sink, page.cx, page.cy, nDpi))) return JobResult::Failed;
  dc.m_bPrinting = TRUE;
  const CString sTitle = client.GetPrintTitle();
  DOCINFO doc;
  doc.lpszDocName = sTitle;
  client.OnBeginPrinting(&dc, &info);
  JobResult result = JobResult::Failed;
  if (dc.StartDoc(&doc) > 0) {
    const int nPrinted = PrintPages(client, dc, info);
    if (nPrinted > 0) {
      result = dc.EndDoc() > 0 ? JobResult::Printed : JobResult::Failed;
    } else {
      dc.AbortDoc();
      result = nPrinted == 0 ? JobResult::NoPages : JobResult::Failed;
    }
  }
  client.OnEndPrinting(&dc, &info);
  dc.DeleteDC();
  return result;
}

// OnPreparePrinting and the page range; FALSE (reported) when there is nothing to print.
BOOL PrepareJob(IPrintClient& client, CPrintInfo& info) {
  if (!client.OnPreparePrinting(&info)) return FALSE;
  if (info.GetMinPage() <= info.GetMaxPage() && info.GetFromPage() <= info.GetToPage()) return TRUE;
  Report(ui::UiString(ui::IDS_PRINT_NO_PAGES));
  return FALSE;
}

void ReportFailure(JobResult result, const CString& sReason) {
  if (result == JobResult::NoPages)
    Report(ui::UiString(ui::IDS_PRINT_NO_PAGES));
  else
    Report(sReason.IsEmpty() ? ui::UiString(ui::IDS_PRINT_PAGE_FAILED) : sReason);
}

}  // namespace

BOOL DoPreparePrinting(CPrintInfo* pInfo) {
  if (pInfo->m_bPreview || pInfo->m_bDirect) return TRUE;
  return pInfo->m_pPD->DoModal() == IDOK;
}

BOOL PrintDocument(IPrintClient& client, BOOL bDirect) {
  CPrintInfo info;
  info.m_bDirect = bDirect;
  if (!PrepareJob(client, info)) return FALSE;
  ui::CQtPrinterSink sink(info.m_pPD->GetSettings());
  const JobResult result = RenderJob(client, info, sink, sink.PageSize(), sink.Dpi());
  if (result == JobResult::Printed) return TRUE;
  ReportFailure(result, sink.GetError());
  return FALSE;
}

BOOL PrintPreview(IPrintClient& client) {
  CPrintInfo info;
  info.m_bPreview = TRUE;
  if (!PrepareJob(client, info)) return FALSE;
  const ui::CQtPrinterSink printer(info.m_pPD->GetSettings());
  ui::CPreviewSink sink(PreviewPageBox());
  const JobResult result = RenderJob(client, info, sink, printer.PageSize(), printer.Dpi());
  if (result != JobResult::Printed) {
    ReportFailure(result, CString());
    return FALSE;
  }
  // The program's stored choice of one or two pages wins over the job's.
  const UINT nShown = AfxGetApp() != nullptr && AfxGetApp()->m_nNumPreviewPages != 0 ? AfxGetApp()->m_nNumPreviewPages
                                                                                     : info.m_nNumPreviewPages;
  CPreviewDialog preview(sink.TakePages(), nShown, client.GetPrintTitle());
  if (preview.DoModal() == ID_FILE_PRINT) PrintDocument(client);
  return TRUE;
}

BOOL PrintSetup() {
  CPrintDialog dialog(TRUE);
  return dialog.DoModal() == IDOK;
}

}  // namespace vx
