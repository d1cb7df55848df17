// Helpers of the drawing-engine tests: a small 32-bit canvas with its DC, a zoom that maps
// 1000 board units to one pixel, and pixel masks as text.
#pragma once

#include <corekit/IZoom.h>
#include <gdi/Gdi.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bktest {

/// The pure colours the drawing tests paint and look for.
constexpr COLORREF RED = 0x0000FF;
constexpr COLORREF GREEN = 0x00FF00;
constexpr COLORREF BLUE = 0xFF0000;
constexpr COLORREF WHITE = 0xFFFFFF;

class CDrawCanvas {
public:
  CDrawCanvas(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight) {
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = -nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    m_pBits = static_cast<const DWORD*>(pBits);
    m_dc.AttachSurface(m_hBitmap);
    Fill(0);
  }
  ~CDrawCanvas() {
    m_dc.DeleteDC();
    DeleteObject(m_hBitmap);
  }
  CDrawCanvas(const CDrawCanvas&) = delete;
  CDrawCanvas& operator=(const CDrawCanvas&) = delete;

  CDC* DC() { return &m_dc; }
  HBITMAP Bitmap() const { return m_hBitmap; }
  void Fill(COLORREF cr) { m_dc.FillSolidRect(0, 0, m_nWidth, m_nHeight, cr); }
  COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }
  /// The 32-bit pixels, row after row from the top.
  const DWORD* Bits() const { return m_pBits; }

  /// One character per pixel: the legend maps colours to characters, others give '?'.
  std::string Mask(const std::vector<std::pair<COLORREF, char>>& legend) {
    std::string out;
    for (int y = 0; y < m_nHeight; y++) {
      for (int x = 0; x < m_nWidth; x++) {
        char ch = '?';
        for (const auto& [cr, c] : legend) {
          if (cr == At(x, y)) ch = c;
        }
        out += ch;
      }
      out += '\n';
    }
    return out;
  }

  /// The bounding box of the pixels of a colour; empty when none.
  RECT Extent(COLORREF cr) {
    RECT r = {m_nWidth, m_nHeight, -1, -1};
    for (int y = 0; y < m_nHeight; y++) {
      for (int x = 0; x < m_nWidth; x++) {
        if (At(x, y) != cr) continue;
        r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x),
             std::max<LONG>(r.bottom, y)};
      }
    }
    return r;
  }

  int Count(COLORREF cr, const RECT& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; y++) {
      for (int x = area.left; x < area.right; x++) n += At(x, y) == cr ? 1 : 0;
    }
    return n;
  }

private:
  int m_nWidth;
  int m_nHeight;
  HBITMAP m_hBitmap = nullptr;
  const DWORD* m_pBits = nullptr;
  CDC m_dc;
};

/// Checks a shape drawn round (cx, cy): every offset of on holds cr, no offset of off does.
inline void ExpectShapeAt(CDrawCanvas& canvas, int cx, int cy, COLORREF cr, int nCode,
                          const std::vector<POINT>& on, const std::vector<POINT>& off) {
  for (const POINT& d : on) {
    EXPECT_EQ(canvas.At(cx + d.x, cy + d.y), cr) << "code " << nCode << " at " << d.x << "," << d.y;
  }
  for (const POINT& d : off) {
    EXPECT_NE(canvas.At(cx + d.x, cy + d.y), cr) << "code " << nCode << " at " << d.x << "," << d.y;
  }
}

/// A zoom over a client of the given size; board (0, 0) at the bottom-left pixel corner.
inline IZoom* MakeZoom(int nWidth, int nHeight, double fZoom = 0.001, UINT nMirror = 0) {
  IZoom* pZoom = CreateZoom();
  SIZE size = {nWidth, nHeight};
  pZoom->SetClientSize(&size);
  pZoom->SetMirrorMode(nMirror);
  POINT center = {static_cast<LONG>(nWidth / fZoom / 2), static_cast<LONG>(nHeight / fZoom / 2)};
  pZoom->SetZoom(&center, fZoom);
  return pZoom;
}

}  // namespace bktest
