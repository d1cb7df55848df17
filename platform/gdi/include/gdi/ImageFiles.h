// JPEG, PNG and BMP images of bitmaps. Decoders return new top-down DIB sections that the caller
// deletes with DeleteObject; bad or truncated data gives null (or FALSE), never a crash. Files
// are written whole to a temporary file and renamed into place.
#pragma once

#include <gdi/GdiTypes.h>

#include "platform_gdiExport.h"

#include <vector>

// JPEG (libjpeg-turbo). Any depth is encoded as colour at quality 1..100; decoding gives a
// 32-bit section (pixels 0x00RRGGBB).
PLATFORM_GDI_API BOOL Jpeg_Encode(HBITMAP hBitmap, int nQuality, std::vector<BYTE>& data);
// The same for a canvas held as a header (with its colour table) and top-down or bottom-up bits.
PLATFORM_GDI_API BOOL Jpeg_Encode(const BITMAPINFO* pbmi, const void* pBits, int nQuality, std::vector<BYTE>& data);
PLATFORM_GDI_API HBITMAP Jpeg_Decode(const BYTE* pData, size_t nSize);
class CFile;
// The image-library contract on a file: with a null file only measures, storing the encoded
// size in *pSize; with a file writes that data at the file's current position (and stores the
// size when pSize is given). Non-zero on success; file errors give 0.
PLATFORM_GDI_API int Jpeg_SaveToFile(CFile* pFile, HBITMAP hBitmap, int nQuality, int* pSize);
// Reads nSize bytes from the file's current position (leaving the file right after them) and
// decodes them into a new 32-bit section in *phBitmap. Non-zero on success.
PLATFORM_GDI_API int Jpeg_ReadFromFile(CFile* pFile, int nSize, HBITMAP* phBitmap);

// PNG (libpng). 8 bits and fewer are written as palette images with their indices kept, deeper
// ones as RGB. Palette images decode to 8-bit sections with their colour table, others to 32 bits.
PLATFORM_GDI_API BOOL Png_Encode(HBITMAP hBitmap, std::vector<BYTE>& data);
PLATFORM_GDI_API HBITMAP Png_Decode(const BYTE* pData, size_t nSize);
PLATFORM_GDI_API BOOL Png_SaveFile(HBITMAP hBitmap, const char* pszPath);
PLATFORM_GDI_API HBITMAP Png_LoadFile(const char* pszPath);

// BMP: written bottom-up with BITMAPFILEHEADER, BITMAPINFOHEADER and the colour table of
// depths up to 8; read from 1, 4, 8, 24 and 32-bit BI_RGB files, either orientation.
PLATFORM_GDI_API BOOL Bmp_Encode(HBITMAP hBitmap, std::vector<BYTE>& data);
PLATFORM_GDI_API HBITMAP Bmp_Decode(const BYTE* pData, size_t nSize);
PLATFORM_GDI_API BOOL Bmp_SaveFile(HBITMAP hBitmap, const char* pszPath);
PLATFORM_GDI_API HBITMAP Bmp_LoadFile(const char* pszPath);

namespace gdi {
// Whole-file helpers shared by the image formats.
PLATFORM_GDI_API bool ReadWholeFile(const char* pszPath, std::vector<BYTE>& data);
PLATFORM_GDI_API bool WriteWholeFile(const char* pszPath, const std::vector<BYTE>& data);
}  // namespace gdi
