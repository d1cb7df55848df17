// The print loop of documents and views: printing to the chosen printer and the print preview,
// each page drawn by the view's print hooks on a printer DC at the printer's resolution and
// handed to Qt's print support before the next one is drawn.
#pragma once

#include <ui/PreviewDialog.h>
#include <ui/PrintDialog.h>
#include <ui/PrintInfo.h>

#include "platform_uiExport.h"

class CDC;

namespace vx {

// The print hooks of a view, called in this order: OnPreparePrinting (sets the page range and
// usually shows the print dialog through DoPreparePrinting), OnBeginPrinting, then for each page
// OnPrepareDC and OnPrint, and OnEndPrinting, which always runs once OnBeginPrinting has.
class PLATFORM_UI_API IPrintClient {
public:
  virtual ~IPrintClient() = default;
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) = 0;
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
  /// The document name of the print job.
  virtual CString GetPrintTitle() = 0;
};

/// Shows the print dialog of pInfo unless the job prints directly or previews; FALSE when the
/// user cancelled it.
PLATFORM_UI_API BOOL DoPreparePrinting(CPrintInfo* pInfo);

/// Prints the client's pages (57607 and 57608, the latter with m_bDirect). Every failure (no
/// pages, a printer or file that cannot be opened, a page that cannot be written) is reported to
/// the user naming it, and nothing is left of the output. TRUE when the document was printed.
PLATFORM_UI_API BOOL PrintDocument(IPrintClient& client, BOOL bDirect = FALSE);

/// Renders the client's pages and shows them in the preview dialog (57609); its Print button
/// prints them. FALSE when there was nothing to show.
PLATFORM_UI_API BOOL PrintPreview(IPrintClient& client);

/// The print setup dialog (57606): stores the chosen printer settings for the program.
PLATFORM_UI_API BOOL PrintSetup();

}  // namespace vx
