// Test canvases: a DIB section with a DC drawing into it, and pixel masks as text.
#pragma once

#include <gdi/Gdi.h>

#include <cstring>
#include <string>
#include <vector>

// Allocates a pixel buffer that can be drawn on through a DC and read back directly from memory.
// The constructor creates the bitmap, attaches the DC to it and keeps the stride by which the raw
// accessors find a row. Fill and Mask go through the DC instead, so they work in COLORREF values
// whatever the bit depth.
class CTestCanvas {
public:
  // With masks (red, green, blue) the pixels are laid out by those bit fields.
  CTestCanvas(int width, int height, int bits = 32, const RGBQUAD* colors = nullptr, int nColors = 0,
              const DWORD* masks = nullptr) {
    // Zeroed, so header fields not set below stay 0, which means BI_RGB unless masks are given.
    // There is room for at most 256 colours.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi->bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, so row y starts at y * m_nStride.
    bmi->bmiHeader.biHeight = -height;
    bmi->bmiHeader.biPlanes = 1;
    bmi->bmiHeader.biBitCount = WORD(bits);
    bmi->bmiHeader.biClrUsed = DWORD(nColors);
    for (int i = 0; i < nColors; ++i) bmi->bmiColors[i] = colors[i];
    if (masks) {
      bmi->bmiHeader.biCompression = BI_BITFIELDS;
      // The masks take the place of the colour table, overwriting its first three entries.
      std::memcpy(bmi->bmiColors, masks, 3 * sizeof(DWORD));
    }
    m_hBitmap = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
    m_dc.AttachSurface(m_hBitmap);
    m_nWidth = width;
    m_nHeight = height;
    // Rows are padded to whole DWORDs: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // DWORDs, 16 bytes.
    m_nStride = ((width * bits + 31) / 32) * 4;
  }
  ~CTestCanvas() {
    m_dc.DeleteDC();
    DeleteObject(m_hBitmap);
  }

  CDC& DC() { return m_dc; }
  HBITMAP Bitmap() const { return m_hBitmap; }
  BYTE* Bits() const { return m_pBits; }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  // The row offset is in bytes but x counts DWORDs, so this suits 32-bit canvases only.
  DWORD Raw32(int x, int y) const { return reinterpret_cast<const DWORD*>(m_pBits + y * m_nStride)[x]; }
  BYTE Raw8(int x, int y) const { return m_pBits[y * m_nStride + x]; }
  BYTE* Row(int y) const { return m_pBits + y * m_nStride; }
  // A copy, row padding included, that later drawing leaves unchanged.
  std::vector<BYTE> Snapshot() const { return std::vector<BYTE>(m_pBits, m_pBits + size_t(m_nStride) * m_nHeight); }

  void Fill(COLORREF c) { m_dc.FillSolidRect(0, 0, m_nWidth, m_nHeight, c); }

  // One character per pixel: the legend maps colours to characters, other colours give '?'.
  std::string Mask(const std::vector<std::pair<COLORREF, char>>& legend) const {
    std::string out;
    for (int y = 0; y < m_nHeight; ++y) {
      for (int x = 0; x < m_nWidth; ++x) {
        const COLORREF c = ::GetPixel(m_dc.m_hDC, x, y);
        char ch = '?';
        // No early exit: if a colour is listed twice, the last entry wins.
        for (const auto& [col, sym] : legend)
          if (col == c) ch = sym;
        out += ch;
      }
      out += '\n';
    }
    return out;
  }

private:
  HBITMAP m_hBitmap = nullptr;
  BYTE* m_pBits = nullptr;
  CDC m_dc;
  int m_nWidth = 0, m_nHeight = 0, m_nStride = 0;
};

// Ends each row with a newline as Mask does, so the two strings compare directly.
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string s;
  for (const char* r : rows) { s += r; s += '\n'; }
  return s;
}
