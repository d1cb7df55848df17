// Printer DCs: one page bitmap at the printer's resolution, drawn with the engine's rules and
// handed to the page sink at the end of each page.
#include "DeviceContext.h"

#include <gdi/GdiApi.h>
#include <gdi/Printing.h>

#include <algorithm>

namespace {

// Null for a handle that is no DC and for a DC without a print target; the document functions
// below turn that into SP_ERROR.
PrintTarget* Target(HDC hdc) {
  HDC__* dc = gdi::Dc(hdc);
  return dc ? dc->pPrint.get() : nullptr;
}

// Paints the page white with a zero top byte. It treats the rows as DWORDs, so the page must be 32
// bits deep.
void ClearPage(HBITMAP__* page) {
  for (int y = 0; y < page->nHeight; ++y) {
    auto* row = reinterpret_cast<DWORD*>(page->Row(y));
    std::fill(row, row + page->nWidth, DWORD(0x00FFFFFF));
  }
}

}  // namespace

HDC CreatePrinterDC(vx::IPageSink* pSink, int cx, int cy, int nDpi) {
  if (pSink == nullptr || cx <= 0 || cy <= 0 || nDpi <= 0) return nullptr;
  HBITMAP hPage = CreateBitmap(cx, cy, 1, 32, nullptr);
  if (hPage == nullptr) return nullptr;
  HDC hdc = CreateSurfaceDC(hPage);
  if (hdc == nullptr) {
    DeleteObject(hPage);
    return nullptr;
  }
  auto target = std::make_unique<PrintTarget>();
  target->pSink = pSink;
  target->hPage = hPage;
  target->nDpi = nDpi;
  gdi::Dc(hdc)->pPrint = std::move(target);
  ClearPage(hPage);
  return hdc;
}

int StartDoc(HDC hdc, const DOCINFO* pInfo) {
  PrintTarget* t = Target(hdc);
  if (t == nullptr || pInfo == nullptr || t->bInDoc) return SP_ERROR;
  // The state changes only once the sink has accepted the document; a refusal leaves the DC ready
  // for another StartDoc.
  if (!t->pSink->BeginDocument(*pInfo)) return SP_ERROR;
  t->bInDoc = true;
  t->bInPage = false;
  t->bFailed = false;
  t->nPages = 0;
  return 1;
}

int StartPage(HDC hdc) {
  PrintTarget* t = Target(hdc);
  // After the sink has refused a page, bFailed blocks further pages until a new StartDoc clears
  // it.
  if (t == nullptr || !t->bInDoc || t->bInPage || t->bFailed) return SP_ERROR;
  ClearPage(t->hPage);
  t->bInPage = true;
  return 1;
}

int EndPage(HDC hdc) {
  PrintTarget* t = Target(hdc);
  if (t == nullptr || !t->bInPage) return SP_ERROR;
  // Closed before the sink is asked, so a refused page is not sent again when EndDoc runs.
  t->bInPage = false;
  const HBITMAP__* page = t->hPage;
  if (!t->pSink->AddPage(page->Row(0), page->nWidth, page->nHeight, page->nStride)) {
    t->bFailed = true;
    return SP_ERROR;
  }
  ++t->nPages;
  return 1;
}

int EndDoc(HDC hdc) {
  PrintTarget* t = Target(hdc);
  if (t == nullptr || !t->bInDoc) return SP_ERROR;
  // A page still open is sent first, as its outcome decides between finishing and aborting.
  // StartDoc followed directly by EndDoc has 0 pages, so it aborts and returns SP_ERROR.
  if (t->bInPage) EndPage(hdc);
  if (t->bFailed || t->nPages == 0) {
    AbortDoc(hdc);
    return SP_ERROR;
  }
  // Cleared only here, because AbortDoc above refuses to act unless bInDoc is still set.
  t->bInDoc = false;
  return t->pSink->EndDocument() ? 1 : SP_ERROR;
}

// Ends the document without passing an open page to the sink.
int AbortDoc(HDC hdc) {
  PrintTarget* t = Target(hdc);
  if (t == nullptr || !t->bInDoc) return SP_ERROR;
  t->bInDoc = false;
  t->bInPage = false;
  t->pSink->AbortDocument();
  return 1;
}
