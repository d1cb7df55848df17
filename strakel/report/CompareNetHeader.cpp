// The title block of the HTML reports.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <strakel/Function_CompareNet.h>
#include <strakel/HtmlFile.h>

#include <atomic>

namespace {

// localtime_r fills a caller-owned structure, so unlike localtime it shares no static buffer
// between threads.
std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

// Null means the system clock. It is atomic so the clock can be replaced while a report is written
// on another thread.
std::atomic<CFunction_CompareNet::ReportClock> g_pClock{nullptr};

}  // namespace

void CFunction_CompareNet::SetReportClock(ReportClock pClock) {
  g_pClock = pClock;
}

void CFunction_CompareNet::OutputReportHeader(CString& title, CHtmlFile& writer, IFunctionModuleInfo* pInfo) {
  writer.Paragraph_Begin(1, 5, "", "", true);
  writer.WriteString(title);
  writer.Paragraph_End();

  writer.Paragraph_Begin(2, 3, "", "", false);
  IGraphicWnd* pWnd = pInfo ? pInfo->GetGraphicWnd() : nullptr;
  if (pWnd) {
    CString product = pWnd->GetProductName();
    writer.WriteString(product);
  }
  // Loaded once, so the pointer tested is the pointer called even if SetReportClock runs in
  // between.
  const ReportClock pClock = g_pClock.load();
  const std::tm t = pClock ? pClock() : LocalNow();
  CString line;
  line.Format("Time: %d:%d:%d", t.tm_hour, t.tm_min, t.tm_sec);
  writer.WriteString(line);
  // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as 2000 and 1. Numbers are not
  // padded: five past nine shows as 9:5:0.
  line.Format("Date: %d/%d/%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  writer.WriteString(line);
  writer.Paragraph_End();
}
