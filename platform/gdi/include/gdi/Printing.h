// Printing on the raster engine: a printer DC draws each page into one page bitmap at the
// printer's resolution (GetDeviceCaps answers with the printer's size and dots per inch) and
// hands every finished page to a page sink, which the window layer's print support provides.
// Only one page is held at a time, however long the document.
#pragma once

#include <gdi/GdiTypes.h>

#include "platform_gdiExport.h"

struct DOCINFO {
  int cbSize = sizeof(DOCINFO);
  LPCSTR lpszDocName = nullptr;
  LPCSTR lpszOutput = nullptr;  // a file to print into, or null for the printer's own target
  LPCSTR lpszDatatype = nullptr;
  DWORD fwType = 0;
};
typedef DOCINFO* LPDOCINFO;

#define SP_ERROR (-1)

// GetDeviceCaps indexes of printers: the whole sheet and the unprintable margin, in pixels.
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113

namespace vx {

// Where a printer DC's pages go. Each call returns FALSE on failure (a full disk, a printer that
// went away); the DC then fails the call that caused it.
class IPageSink {
public:
  virtual ~IPageSink() = default;
  virtual BOOL BeginDocument(const DOCINFO& info) = 0;
  // A finished page: top-down rows of 32-bit pixels 0x00RRGGBB, `nStride` bytes apart.
  virtual BOOL AddPage(const BYTE* pBits, int nWidth, int nHeight, int nStride) = 0;
  virtual BOOL EndDocument() = 0;
  // The document is given up: whatever the sink wrote so far is removed.
  virtual void AbortDocument() = 0;
};

}  // namespace vx

// A printer DC with pages of cx x cy pixels at nDpi dots per inch, handed to `pSink` (which must
// outlive the DC). Null when the size or resolution is not positive or the page cannot be held.
PLATFORM_GDI_API HDC CreatePrinterDC(vx::IPageSink* pSink, int cx, int cy, int nDpi);

// The document and page calls of printer DCs; on other DCs they fail with SP_ERROR. StartDoc
// returns a job number above 0; a page is white when it starts and goes to the sink at EndPage.
// A document ended with no page in it is an error (SP_ERROR) and the sink's output is removed.
PLATFORM_GDI_API int StartDoc(HDC hdc, const DOCINFO* pInfo);
PLATFORM_GDI_API int StartPage(HDC hdc);
PLATFORM_GDI_API int EndPage(HDC hdc);
PLATFORM_GDI_API int EndDoc(HDC hdc);
PLATFORM_GDI_API int AbortDoc(HDC hdc);
