// The JPEG calls of canvases on top of the platform's memory codec. The codec decodes whatever
// size a header claims, so a header is checked against the data behind it first: our own
// encoder never packs more than about 64 pixels into a byte.
#include "JpegFile.h"

#include "DibBase.h"

#include <base/File.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Pixels a decoded image may have per byte of data, and the allowance of a tiny image whose
// headers outweigh its pixels.
constexpr unsigned long long kMaxPixelsPerByte = 1024;
constexpr unsigned long long kMinPixelAllowance = 1 << 16;

// The header and colour table that describe the canvas's pixel memory to the codec.
std::vector<BYTE> BitmapInfo(IDib* pDib) {
  const CSize size = pDib->GetSize();
  const int nBitCount = pDib->GetBitCount();
  std::vector<COLORREF> table;
  if (auto* pBase = dynamic_cast<CDibBase*>(pDib)) table = pBase->ColorTable();
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * (table.size() + 1));
  auto* pInfo = reinterpret_cast<BITMAPINFO*>(info.data());
  BITMAPINFOHEADER& header = pInfo->bmiHeader;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = size.cx;
  header.biHeight = -size.cy;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(nBitCount);
  header.biCompression = BI_RGB;
  header.biClrUsed = static_cast<DWORD>(table.size());
  for (size_t i = 0; i < table.size(); ++i)
    pInfo->bmiColors[i] = RGBQUAD{GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
  return info;
}

WORD BigEndian16(const BYTE* p) { return static_cast<WORD>((p[0] << 8) | p[1]); }

bool IsFrameMarker(BYTE marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The pixel count of the frame header, or 0 when the data holds none before its first scan.
unsigned long long FramePixels(const std::vector<BYTE>& data) {
  if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) return 0;
  size_t i = 2;
  while (i + 4 <= data.size()) {
    if (data[i] != 0xFF) return 0;
    const BYTE marker = data[i + 1];
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    const size_t nLength = BigEndian16(&data[i + 2]);
    if (IsFrameMarker(marker)) {
      if (nLength < 7 || i + 9 > data.size()) return 0;
      return static_cast<unsigned long long>(BigEndian16(&data[i + 5])) * BigEndian16(&data[i + 7]);
    }
    if (marker == 0xDA || marker == 0xD9 || nLength < 2) return 0;
    i += 2 + nLength;
  }
  return 0;
}

// Copies a decoded 32-bit section into the canvas.
BOOL TakeSection(HBITMAP hSection, IDib* pDib) {
  DIBSECTION section{};
  if (::GetObject(hSection, sizeof(section), &section) == 0 || !section.dsBm.bmBits) return FALSE;
  const BITMAP& bm = section.dsBm;
  if (bm.bmBitsPixel != 32 || !pDib->Create(bm.bmWidth, bm.bmHeight, 32)) return FALSE;
  DWORD dwImage = 0;
  BYTE* pBits = pDib->GetBits(&dwImage);
  const size_t nRow = static_cast<size_t>(bm.bmWidth) * 4;
  if (static_cast<size_t>(bm.bmWidthBytes) != nRow || dwImage != nRow * static_cast<size_t>(bm.bmHeight)) return FALSE;
  std::memcpy(pBits, bm.bmBits, dwImage);
  return TRUE;
}

}  // namespace

int Jpeg_SaveToFile(CFile* pFile, IDib* pDib, int nQuality, int* pSize) {
  if (!pDib || nQuality < 1 || nQuality > 100) return 0;
  const BYTE* pBits = pDib->GetBits(nullptr);
  if (!pBits) return 0;
  const std::vector<BYTE> info = BitmapInfo(pDib);
  std::vector<BYTE> data;
  if (!Jpeg_Encode(reinterpret_cast<const BITMAPINFO*>(info.data()), pBits, nQuality, data)) return 0;
  if (data.size() > 0x7FFFFFFF) return 0;
  if (pSize) *pSize = static_cast<int>(data.size());
  if (pFile) pFile->Write(data.data(), static_cast<UINT>(data.size()));
  return 1;
}

int Jpeg_ReadFromFile(CFile* pFile, int nSize, IDib* pDib) {
  if (!pFile || !pDib || nSize <= 0) return 0;
  const ULONGLONG nPosition = pFile->GetPosition();
  const ULONGLONG nLength = pFile->GetLength();
  if (nPosition > nLength || nLength - nPosition < static_cast<ULONGLONG>(nSize)) return 0;
  std::vector<BYTE> data(static_cast<size_t>(nSize));
  if (pFile->Read(data.data(), static_cast<UINT>(nSize)) != static_cast<UINT>(nSize)) return 0;
  const unsigned long long nPixels = FramePixels(data);
  if (nPixels == 0 || nPixels > std::max(kMinPixelAllowance, kMaxPixelsPerByte * data.size())) return 0;
  HBITMAP hSection = Jpeg_Decode(data.data(), data.size());
  if (!hSection) return 0;
  const BOOL bOk = TakeSection(hSection, pDib);
  ::DeleteObject(hSection);
  return bOk ? 1 : 0;
}
