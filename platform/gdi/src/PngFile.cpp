// PNG encoding and decoding with libpng; its errors jump back through setjmp.
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include "GdiObjects.h"
#include "Raster.h"

#include <png.h>

#include <cstring>

namespace {

// Given to libpng as the limit for both width and height, so a larger header fails inside
// png_read_info, before a bitmap is made.
constexpr png_uint_32 kMaxSide = 1u << 16;

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// The unread part of a PNG in memory: at counts the bytes handed out so far and never passes n.
struct MemoryReader {
  const BYTE* p;
  size_t n;
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Subtracting cannot wrap, as at stays within n. With n = 10 and at = 8, a request for 4 bytes
  // finds 2 left; png_error then jumps away and the copy below does not run.
  if (r->n - r->at < length) png_error(png, "truncated");
  std::memcpy(data, r->p + r->at, length);
  r->at += length;
}

// Drops libpng's warnings, which its default handler would print to stderr.
void Warn(png_structp, png_const_charp) {}

}  // namespace

// Encodes into a local vector and swaps it into data only at the end, so a failure leaves the
// caller's data as it was.
BOOL Png_Encode(HBITMAP hBitmap, std::vector<BYTE>& data) {
  HBITMAP__* bmp = gdi::Bitmap(hBitmap);
  if (!bmp || !bmp->pBits) return FALSE;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Warn);
  if (!png) return FALSE;
  png_infop info = png_create_info_struct(png);
  std::vector<BYTE> out;
  // Surfaces of 8 bits or fewer keep their colour table and are written as one index byte per
  // pixel; deeper ones become 3-byte RGB.
  const bool palette = bmp->nBitCount <= 8;
  std::vector<BYTE> row(size_t(bmp->nWidth) * (palette ? 1 : 3));
  // Both vectors are built above this point, so they still exist after a jump back and the return
  // releases them. A failed info struct shares the same cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return FALSE;
  }
  png_set_write_fn(png, &out, WriteToVector, NoFlush);
  png_set_IHDR(png, info, png_uint_32(bmp->nWidth), png_uint_32(bmp->nHeight), 8,
               palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette) {
    png_color colors[256];
    for (int i = 0; i < bmp->nColors; ++i)
      colors[i] = {bmp->colors[i].rgbRed, bmp->colors[i].rgbGreen, bmp->colors[i].rgbBlue};
    png_set_PLTE(png, info, colors, std::max(1, bmp->nColors));
  }
  png_write_info(png, info);
  for (int y = 0; y < bmp->nHeight; ++y) {
    for (int x = 0; x < bmp->nWidth; ++x) {
      const DWORD raw = gdi::GetRaw(bmp, x, y);
      if (palette) {
        row[size_t(x)] = BYTE(raw);
        continue;
      }
      const COLORREF c = gdi::PixelToColor(bmp, raw);
      row[size_t(x) * 3] = GetRValue(c);
      row[size_t(x) * 3 + 1] = GetGValue(c);
      row[size_t(x) * 3 + 2] = GetBValue(c);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  data.swap(out);
  return TRUE;
}

HBITMAP Png_Decode(const BYTE* pData, size_t nSize) {
  // The signature is only peeked at: the reader still starts at 0, because png_read_info expects
  // to read these 8 bytes itself.
  if (!pData || nSize < 8 || png_sig_cmp(pData, 0, 8) != 0) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Warn);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{pData, nSize, 0};
  // Set after setjmp and read after a jump back; without volatile its value would be indeterminate
  // there and the bitmap could leak.
  HBITMAP volatile result = nullptr;
  // Nothing with a destructor may be made below setjmp: an error jumps past it.
  alignas(BITMAPINFO) BYTE header[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)] = {};
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (result) DeleteObject(result);
    return nullptr;
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  const bool palette = colorType == PNG_COLOR_TYPE_PALETTE;
  png_set_strip_16(png);
  // Gives 7 passes for an interlaced image and 1 otherwise.
  const int nPasses = png_set_interlace_handling(png);
  if (palette) {
    // Spreads indexes of 1, 2 or 4 bits to one per byte, to match the 8-bit section made below.
    png_set_packing(png);
  } else {
    // Brings grey, RGB and alpha images to one form, the bytes blue, green, red, 0, which is what
    // a 32-bit section holds. Alpha is dropped, not blended.
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  }
  // Has to follow the transformations above: from here png_get_rowbytes reports the size of the
  // converted row, which the stride check relies on.
  png_read_update_info(png, info);
  auto* bmi = reinterpret_cast<BITMAPINFO*>(header);
  bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi->bmiHeader.biWidth = LONG(w);
  bmi->bmiHeader.biHeight = -LONG(h);
  bmi->bmiHeader.biPlanes = 1;
  bmi->bmiHeader.biBitCount = palette ? 8 : 32;
  if (palette) {
    png_colorp colors = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &colors, &n);
    for (int i = 0; i < n && i < 256; ++i) bmi->bmiColors[i] = {colors[i].blue, colors[i].green, colors[i].red, 0};
    // The header was zeroed, so entries past the file's own palette are black.
    bmi->bmiHeader.biClrUsed = 256;
  }
  result = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
  // Jumps to the setjmp branch above, which frees the libpng structs and the section if there is
  // one.
  if (!result) png_error(png, "no memory");
  HBITMAP__* bmp = result;
  // Rows are decoded straight into the bitmap, so a row wider than the stride would write past its
  // end.
  if (png_get_rowbytes(png, info) > size_t(bmp->nStride)) png_error(png, "row size");
  // Each pass runs over all rows and adds only its own pixels, so the rows must keep what earlier
  // passes left in them.
  for (int nPass = 0; nPass < nPasses; ++nPass) {
    for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, bmp->Row(int(y)), nullptr);
  }
  // Reads on to the end chunk, so data cut off after the last row still fails the decode.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

BOOL Png_SaveFile(HBITMAP hBitmap, const char* pszPath) {
  std::vector<BYTE> data;
  return Png_Encode(hBitmap, data) && gdi::WriteWholeFile(pszPath, data);
}

HBITMAP Png_LoadFile(const char* pszPath) {
  std::vector<BYTE> data;
  return gdi::ReadWholeFile(pszPath, data) ? Png_Decode(data.data(), data.size()) : nullptr;
}
