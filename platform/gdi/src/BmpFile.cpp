// BMP files of bitmaps, and the whole-file helpers of the image formats.
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include "GdiObjects.h"

#include <base/Path.h>
#include <base/SaveFile.h>

#include <cstring>
#include <string>

namespace {

// Turns bitmaps into uncompressed BMP bytes and back, in memory or through whole files. Encoding
// lays out the file header, info header, colour table and rows from the bottom up; decoding checks
// the headers against the buffer length, then copies the rows into a new top-down DIB section. The
// file functions join these two steps to the read and write helpers, which report failure as
// false.
template <class T>
void Put(std::vector<BYTE>& out, const T& v) {
  const auto* p = reinterpret_cast<const BYTE*>(&v);
  out.insert(out.end(), p, p + sizeof(T));
}

}  // namespace

namespace gdi {

bool ReadWholeFile(const char* pszPath, std::vector<BYTE>& data) {
  if (!pszPath) return false;
  std::string bytes;
  int nErrno = 0;
  if (!vx::ReadRegularFile(pszPath, bytes, nErrno)) return false;
  data.assign(bytes.begin(), bytes.end());
  return true;
}

bool WriteWholeFile(const char* pszPath, const std::vector<BYTE>& data) {
  if (!pszPath || !*pszPath) return false;
  return SaveFileReplacing(pszPath, data.data(), data.size()) != FALSE;
}

}  // namespace gdi

BOOL Bmp_Encode(HBITMAP hBitmap, std::vector<BYTE>& data) {
  HBITMAP__* b = gdi::Bitmap(hBitmap);
  if (!b || !b->pBits) return FALSE;
  // Depths up to 8 bits carry a full colour table: at 8 bits that is 256 entries, so the pixels
  // start at 14 + 40 + 1024 = 1078.
  const DWORD colors = b->nBitCount <= 8 ? DWORD(1u << b->nBitCount) : 0;
  const DWORD image = DWORD(b->nStride) * DWORD(b->nHeight);
  const DWORD offBits = DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
  std::vector<BYTE> out;
  out.reserve(offBits + image);
  Put(out, BITMAPFILEHEADER{0x4D42, offBits + image, 0, 0, offBits});
  Put(out, BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), b->nWidth, b->nHeight, 1, WORD(b->nBitCount), BI_RGB, image, 0, 0, colors, 0});
  for (DWORD i = 0; i < colors; ++i) Put(out, b->colors[i]);
  for (int y = b->nHeight - 1; y >= 0; --y) out.insert(out.end(), b->Row(y), b->Row(y) + b->nStride);
  // The caller's buffer changes only here, so a failed call leaves it as it was.
  data.swap(out);
  return TRUE;
}

HBITMAP Bmp_Decode(const BYTE* p, size_t n) {
  if (!p || n < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPFILEHEADER fh;
  BITMAPINFOHEADER ih;
  std::memcpy(&fh, p, sizeof(fh));
  std::memcpy(&ih, p + sizeof(fh), sizeof(ih));
  if (fh.bfType != 0x4D42 || ih.biSize < sizeof(BITMAPINFOHEADER) || ih.biCompression != BI_RGB || ih.biPlanes != 1)
    return nullptr;
  const int bits = ih.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
  // INT32_MIN is refused because the negation below would overflow.
  if (ih.biWidth <= 0 || ih.biHeight == 0 || ih.biHeight == INT32_MIN || ih.biWidth > (1 << 16)) return nullptr;
  const LONG height = ih.biHeight < 0 ? -ih.biHeight : ih.biHeight;
  if (height > (1 << 16)) return nullptr;
  const size_t stride = ((size_t(ih.biWidth) * bits + 31) / 32) * 4;
  const size_t colorsAt = sizeof(fh) + ih.biSize;
  // A colour count of zero, or one too large for the depth, means the full table, such as 16
  // entries at 4 bits.
  const size_t nColors = bits <= 8 ? (ih.biClrUsed && ih.biClrUsed <= (1u << bits) ? ih.biClrUsed : (1u << bits)) : 0;
  // The offset is compared with n before it is subtracted; otherwise the unsigned difference could
  // wrap and let a short buffer through.
  if (colorsAt + nColors * sizeof(RGBQUAD) > n || fh.bfOffBits > n || n - fh.bfOffBits < stride * size_t(height))
    return nullptr;
  std::vector<BYTE> header(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* bmi = reinterpret_cast<BITMAPINFO*>(header.data());
  bmi->bmiHeader = ih;
  bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi->bmiHeader.biHeight = -height;
  bmi->bmiHeader.biClrUsed = DWORD(nColors);
  std::memcpy(bmi->bmiColors, p + colorsAt, nColors * sizeof(RGBQUAD));
  HBITMAP result = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (!result) return nullptr;
  HBITMAP__* b = result;
  for (LONG y = 0; y < height; ++y) {
    // A positive height means the bottom image row comes first in the file: with 3 rows, y = 0
    // reads row 2.
    const LONG row = ih.biHeight > 0 ? height - 1 - y : y;
    std::memcpy(b->Row(int(y)), p + fh.bfOffBits + stride * size_t(row), stride);
  }
  return result;
}

BOOL Bmp_SaveFile(HBITMAP hBitmap, const char* pszPath) {
  std::vector<BYTE> data;
  return Bmp_Encode(hBitmap, data) && gdi::WriteWholeFile(pszPath, data);
}

HBITMAP Bmp_LoadFile(const char* pszPath) {
  std::vector<BYTE> data;
  return gdi::ReadWholeFile(pszPath, data) ? Bmp_Decode(data.data(), data.size()) : nullptr;
}
