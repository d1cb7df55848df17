// JPEG encoding and decoding with libjpeg-turbo. libjpeg reports fatal errors through
// error_exit, which here jumps back to the caller instead of ending the process.
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <base/File.h>

#include "GdiObjects.h"
#include "Raster.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

void Silent(j_common_ptr, int) {}

// On decoding, a warning (premature end of data, corrupt entropy data) means the image is not
// what was stored: fail rather than hand back a partly grey picture as a good one.
void FailOnWarning(j_common_ptr cinfo, int level) {
  if (level < 0) ErrorExit(cinfo);
}

// Compressed data from libjpeg's memory destination lands in a malloc'd buffer we copy out.
bool EncodeRows(HBITMAP__* bmp, int quality, std::vector<BYTE>& data) {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = Silent;
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  std::vector<BYTE> row(size_t(bmp->nWidth) * 3);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = JDIMENSION(bmp->nWidth);
  cinfo.image_height = JDIMENSION(bmp->nHeight);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  for (int y = 0; y < bmp->nHeight; ++y) {
    for (int x = 0; x < bmp->nWidth; ++x) {
      const COLORREF c = gdi::PixelToColor(bmp, gdi::GetRaw(bmp, x, y));
      row[size_t(x) * 3] = GetRValue(c);
      row[size_t(x) * 3 + 1] = GetGValue(c);
      row[size_t(x) * 3 + 2] = GetBValue(c);
    }
    JSAMPROW rp = row.data();
    jpeg_write_scanlines(&cinfo, &rp, 1);
  }
  jpeg_finish_compress(&cinfo);
  data.assign(out, out + outSize);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return true;
}

// Images larger than this many pixels are refused before any allocation.
constexpr unsigned long long kMaxPixels = 1ull << 28;

}  // namespace

BOOL Jpeg_Encode(HBITMAP hBitmap, int nQuality, std::vector<BYTE>& data) {
  HBITMAP__* bmp = gdi::Bitmap(hBitmap);
  if (!bmp || !bmp->pBits) return FALSE;
  return EncodeRows(bmp, nQuality, data) ? TRUE : FALSE;
}

BOOL Jpeg_Encode(const BITMAPINFO* pbmi, const void* pBits, int nQuality, std::vector<BYTE>& data) {
  if (!pbmi || !pBits) return FALSE;
  BITMAPINFOHEADER h = pbmi->bmiHeader;
  const LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  HBITMAP section = CreateDIBSection(nullptr, pbmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (!section) return FALSE;
  HDC dc = CreateCompatibleDC(nullptr);
  const bool ok = SetDIBits(dc, section, 0, UINT(height), pBits, pbmi, DIB_RGB_COLORS) == height &&
                  Jpeg_Encode(section, nQuality, data);
  DeleteDC(dc);
  DeleteObject(section);
  return ok ? TRUE : FALSE;
}

HBITMAP Jpeg_Decode(const BYTE* pData, size_t nSize) {
  if (!pData || nSize == 0) return nullptr;
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = FailOnWarning;
  HBITMAP volatile result = nullptr;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    if (result) DeleteObject(result);
    return nullptr;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, pData, static_cast<unsigned long>(nSize));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK ||
      (unsigned long long)cinfo.image_width * cinfo.image_height > kMaxPixels) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = LONG(cinfo.output_width);
  bmi.bmiHeader.biHeight = -LONG(cinfo.output_height);
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  result = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (!result) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  HBITMAP__* bmp = result;
  // The row comes from libjpeg's pool, which jpeg_destroy_decompress frees: an error jumps past
  // the destructors of anything this frame would construct after setjmp.
  JSAMPARRAY rows =
      (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cinfo.output_width * 3, 1);
  const JSAMPROW row = rows[0];
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = int(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, rows, 1);
    auto* out = reinterpret_cast<DWORD*>(bmp->Row(y));
    for (JDIMENSION x = 0; x < cinfo.output_width; ++x)
      out[x] = (DWORD(row[x * 3]) << 16) | (DWORD(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return result;
}

int Jpeg_SaveToFile(CFile* pFile, HBITMAP hBitmap, int nQuality, int* pSize) {
  std::vector<BYTE> data;
  if (!Jpeg_Encode(hBitmap, nQuality, data) || data.size() > 0x7FFFFFFFu) return 0;
  if (pSize) *pSize = int(data.size());
  if (!pFile) return 1;
  try {
    pFile->Write(data.data(), UINT(data.size()));
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  return 1;
}

int Jpeg_ReadFromFile(CFile* pFile, int nSize, HBITMAP* phBitmap) {
  if (phBitmap) *phBitmap = nullptr;
  if (!pFile || !phBitmap || nSize <= 0) return 0;
  std::vector<BYTE> data;
  try {
    // No allocation beyond what the file still holds, whatever size the caller passes.
    const ULONGLONG left = pFile->GetLength() - pFile->GetPosition();
    if (ULONGLONG(nSize) > left) return 0;
    data.resize(size_t(nSize));
    if (pFile->Read(data.data(), UINT(nSize)) != UINT(nSize)) return 0;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  *phBitmap = Jpeg_Decode(data.data(), data.size());
  return *phBitmap ? 1 : 0;
}
