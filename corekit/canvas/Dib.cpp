// CDib: the DIB section with its colour table, the memory context and the copies to other
// device contexts.
#include "Dib.h"

#include <gdi/DC.h>
#include <gdi/GdiApi.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

// Implements the GDI side of a canvas: CreateBitmap allocates the pixel memory as a DIB section
// from the geometry and palette the base class holds, and the drawing calls copy that section to
// other contexts. GetDC hands out one memory context with the section selected and keeps it until
// ReleaseDC. The copies go through BeginSource and EndSource, which borrow that context while it
// is out and otherwise make a temporary one. CreateIDib returns null when memory runs out.
IDib* CreateIDib() { return new (std::nothrow) CDib(); }

CDib::~CDib() { Destroy(); }

BOOL CDib::CreateBitmap() {
  FreeBitmap();
  const std::vector<COLORREF> table = ColorTable();
  // BITMAPINFO declares one colour slot itself, so room for one is kept even when the depth has no
  // table: 40 + 4 bytes at 24 bits, 40 + 1024 at 8.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * std::max<size_t>(table.size(), 1));
  BITMAPINFO* pInfo = reinterpret_cast<BITMAPINFO*>(info.data());
  BITMAPINFOHEADER& header = pInfo->bmiHeader;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = m_nWidth;
  // A negative height makes the section top-down, so the first row in memory is the top row on
  // screen.
  header.biHeight = -m_nHeight;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(m_nBitCount);
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(m_nImageSize);
  RGBQUAD* pColors = pInfo->bmiColors;
  for (size_t i = 0; i < table.size(); ++i)
    pColors[i] = RGBQUAD{GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
  void* pBits = nullptr;
  m_hBitmap = ::CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, &pBits, nullptr, 0);
  if (!m_hBitmap || !pBits) {
    FreeBitmap();
    return FALSE;
  }
  m_pBits = static_cast<BYTE*>(pBits);
  return TRUE;
}

// A context still out when the canvas is freed is given back first: a bitmap selected into a
// context can't be deleted.
void CDib::FreeBitmap() {
  ReleaseDC();
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
  m_pBits = nullptr;
}

CDC* CDib::GetDC(DWORD dwFill, BOOL bFill) {
  if (!m_hBitmap) return nullptr;
  if (bFill) Fill(dwFill);
  if (m_pDC) return m_pDC;
  m_hScreenDC = ::GetDC(nullptr);
  HDC hMemDC = ::CreateCompatibleDC(m_hScreenDC);
  if (!hMemDC) {
    ::ReleaseDC(nullptr, m_hScreenDC);
    m_hScreenDC = nullptr;
    return nullptr;
  }
  m_hOldBitmap = ::SelectObject(hMemDC, m_hBitmap);
  m_pDC = new CDC();
  m_pDC->Attach(hMemDC);
  return m_pDC;
}

void CDib::ReleaseDC() {
  if (!m_pDC) return;
  // Detach first, so the handle is deleted here, after the old bitmap is back in it, and the
  // wrapper goes without it.
  HDC hMemDC = m_pDC->Detach();
  ::SelectObject(hMemDC, m_hOldBitmap);
  ::DeleteDC(hMemDC);
  delete m_pDC;
  m_pDC = nullptr;
  m_hOldBitmap = nullptr;
  ::ReleaseDC(nullptr, m_hScreenDC);
  m_hScreenDC = nullptr;
}

HDC CDib::BeginSource(HDC hTarget, HGDIOBJ* phOld) {
  *phOld = nullptr;
  // A bitmap can be selected into only one context at a time, so while one is out the copy has to
  // go through it.
  if (m_pDC) return m_pDC->GetSafeHdc();
  HDC hSource = ::CreateCompatibleDC(hTarget);
  if (hSource) *phOld = ::SelectObject(hSource, m_hBitmap);
  return hSource;
}

void CDib::EndSource(HDC hSource, HGDIOBJ hOld) {
  if (m_pDC && hSource == m_pDC->GetSafeHdc()) return;
  ::SelectObject(hSource, hOld);
  ::DeleteDC(hSource);
}

void CDib::Draw(CDC* pDC, const RECT* pTarget, int x, int y, DWORD dwRop) {
  if (!m_hBitmap || !pDC || !pTarget) return;
  HDC hTarget = pDC->GetSafeHdc();
  HGDIOBJ hOld = nullptr;
  HDC hSource = BeginSource(hTarget, &hOld);
  if (!hSource) return;
  ::BitBlt(hTarget, pTarget->left, pTarget->top, pTarget->right - pTarget->left, pTarget->bottom - pTarget->top,
           hSource, x, y, dwRop);
  EndSource(hSource, hOld);
}

void CDib::StretchDraw(CDC* pDC, const RECT* pTarget, const RECT* pSource, DWORD dwRop) {
  if (!m_hBitmap || !pDC || !pTarget || !pSource) return;
  HDC hTarget = pDC->GetSafeHdc();
  HGDIOBJ hOld = nullptr;
  HDC hSource = BeginSource(hTarget, &hOld);
  if (!hSource) return;
  ::StretchBlt(hTarget, pTarget->left, pTarget->top, pTarget->right - pTarget->left, pTarget->bottom - pTarget->top,
               hSource, pSource->left, pSource->top, pSource->right - pSource->left, pSource->bottom - pSource->top,
               dwRop);
  EndSource(hSource, hOld);
}

// Black pixels, colour key 0, are left out; source and target share one size, so nothing is
// scaled.
void CDib::DrawTransparent(CDC* pDC, const RECT* pTarget, int x, int y) {
  if (!m_hBitmap || !pDC || !pTarget) return;
  HDC hTarget = pDC->GetSafeHdc();
  HGDIOBJ hOld = nullptr;
  HDC hSource = BeginSource(hTarget, &hOld);
  if (!hSource) return;
  const int cx = pTarget->right - pTarget->left;
  const int cy = pTarget->bottom - pTarget->top;
  ::TransparentBlt(hTarget, pTarget->left, pTarget->top, cx, cy, hSource, x, y, cx, cy, 0);
  EndSource(hSource, hOld);
}
