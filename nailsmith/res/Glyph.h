// CGlyph: a 16 x 15 button image drawn in black on the transparent grey, encoded as a bitmap
// resource.
#pragma once

#include <base/WinTypes.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <vector>

namespace nailsmith {

class CGlyph {
public:
  CGlyph() : m_bits(16 * 15, 0x00C0C0C0u) {}
  void Put(int x, int y) {
    if (x >= 0 && x < 16 && y >= 0 && y < 15) m_bits[static_cast<size_t>(y * 16 + x)] = 0;
  }
  void Bar(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Put(x, y);
  }
  /// A filled triangle with its tip at (x, y) pointing along (dx, dy), n pixels deep.
  void Head(int x, int y, int dx, int dy, int n) {
    for (int i = 0; i < n; ++i) {
      if (dx != 0)
        Bar(x - dx * i, y - i, x - dx * i, y + i);
      else
        Bar(x - i, y - dy * i, x + i, y - dy * i);
    }
  }
  std::vector<BYTE> Encode() const {
    HBITMAP hBitmap = ::CreateBitmap(16, 15, 1, 32, m_bits.data());
    std::vector<BYTE> data;
    Bmp_Encode(hBitmap, data);
    ::DeleteObject(hBitmap);
    return data;
  }

private:
  std::vector<DWORD> m_bits;
};

}  // namespace nailsmith
