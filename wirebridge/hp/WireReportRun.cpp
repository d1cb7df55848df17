// The start of a wire report run and the message box of a file that failed.
#include "hp/WireReportRun.h"

#include <IOutputWnd.h>
#include <base/Prompt.h>

#include <algorithm>

#include "res/WirebridgeResource.h"
#include "text/OutputFolder.h"
#include "text/PaneLine.h"
#include "text/TextLines.h"

namespace {

// Shows one message box for whatever goes wrong when a run starts or a wire file fails, with the
// same resource text in front and the failed item behind it.
CString FailText(const CString& sDetail) {
  return WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + " -- " + sDetail;
}

void FailBox(const CString& sDetail) {
  AfxMessageBox(FailText(sDetail), MB_OK);
}

}  // namespace

bool StartWireReportRun(IOutputWnd* pOut, const CString& sTitleLine, const CString& sWiresPath,
                        const CString& sOutputDir, CTextLines& report) {
  if (pOut != nullptr) pOut->ResetContent();
  PaneLine(pOut, sTitleLine);
  // The empty path is tested first, so Open is not called with it; the box then still takes its
  // text from the report, with "wires" as the detail.
  if (sWiresPath.IsEmpty() || !report.Open(sWiresPath)) {
    AfxMessageBox(report.OpenFailure(FailText("wires")), MB_OK);
    return false;
  }
  if (!FolderExists(sOutputDir)) {
    FailBox(sOutputDir);
    return false;
  }
  return true;
}

void WireFileFailBox(const CString& sPath) {
  // ReverseFind gives -1 for a separator that is absent, so the later one wins: "a/b\c.txt" gives
  // 3 and shows "c.txt", and a bare name gives -1 and is shown whole.
  const int nSeparator = std::max(sPath.ReverseFind('/'), sPath.ReverseFind('\\'));
  FailBox(sPath.Mid(nSeparator + 1));
}
