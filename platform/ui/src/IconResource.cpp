// Icon and cursor files decoded from the resources, and icons of the drawing layer made from
// images and read back into images.
#include "IconResource.h"

#include <base/Language.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <gdi/GdiApi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vx::ui {

namespace {

// Converts between icon or cursor file bytes, QImage and HICON. LoadIconResource finds the bytes
// and hands them to DecodeIconFile, which picks one image from the directory and decodes it as a
// PNG or through DecodeDib. In the other direction, IconOfImage builds an HICON from a mask and a
// colour canvas, and ImageOfIcon recovers the pixels by drawing the icon on known backgrounds with
// DrawOn. Nothing is kept between calls. Decoded and read-back images are at most kMaxSide pixels
// on a side; IconOfImage does not apply that limit.
constexpr int kMaxSide = 256;

// Both helpers assemble little-endian values byte by byte, so p needs no alignment. They check no
// length: callers must do that first.
UINT Word(const BYTE* p) { return static_cast<UINT>(p[0] | (p[1] << 8)); }
UINT Dword(const BYTE* p) { return Word(p) | (Word(p + 2) << 16); }

struct Entry {
  int nWidth;
  UINT nDepth;  // bits per pixel of an icon's image (0 for cursors, whose field is the hot spot)
  QPoint hotSpot;
  // Counted from the start of the file, not from the end of the directory.
  size_t nOffset;
  size_t nBytes;
};

// One device-independent bitmap image: the header, the colour table of depths up to 8, the
// colour rows and the AND mask rows, all bottom-up, each row padded to four bytes.
bool DecodeDib(const BYTE* p, size_t n, QImage& out, CString& sError) {
  if (n < 40 || Dword(p) < 40 || Dword(p) > n) { sError = "image header truncated"; return false; }
  const int width = static_cast<int>(Dword(p + 4));
  // A stored height of 64 gives a 32-pixel image. The halving is unsigned, so a negative
  // (top-down) height such as -64 becomes 0x7FFFFFE0 and fails the size check below.
  const int height = static_cast<int>(Dword(p + 8)) / 2;  // the colour rows and the mask rows
  const UINT depth = Word(p + 14);
  if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide) { sError.Format("bad image size %d x %d", width, height); return false; }
  if (Dword(p + 16) != 0) { sError = "compressed images are not supported"; return false; }
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) { sError.Format("bad depth %u", depth); return false; }
  // A stored count of 0 means the full table, 16 colours at depth 4. Larger counts are capped at
  // 256.
  const size_t nColors = depth <= 8 ? (Dword(p + 32) != 0 ? std::min<size_t>(Dword(p + 32), 256) : size_t{1} << depth) : 0;
  const size_t tableAt = Dword(p);
  const size_t rowsAt = tableAt + nColors * 4;
  // 17 pixels at depth 4 take 68 bits: (68 + 31) / 32 = 3 units of four bytes, so 12 bytes a row.
  const size_t stride = ((static_cast<size_t>(width) * depth + 31) / 32) * 4;
  const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const size_t maskAt = rowsAt + stride * static_cast<size_t>(height);
  const bool hasMask = maskAt + maskStride * static_cast<size_t>(height) <= n;
  // maskAt is also the end of the colour rows, so this test keeps the loops below inside the data.
  // Only 32-bit images may come without a mask, since they can carry alpha.
  if (maskAt > n || (!hasMask && depth != 32)) { sError = "image data truncated"; return false; }
  out = QImage(width, height, QImage::Format_ARGB32);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const BYTE* row = p + rowsAt + stride * static_cast<size_t>(height - 1 - y);
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (depth == 32) {
        const BYTE* px = row + x * 4;
        line[x] = qRgba(px[2], px[1], px[0], px[3]);
        // A 32-bit image whose alpha bytes are all zero counts as having no alpha; its mask then
        // decides.
        anyAlpha = anyAlpha || px[3] != 0;
      } else if (depth == 24) {
        const BYTE* px = row + x * 3;
        line[x] = qRgb(px[2], px[1], px[0]);
      } else {
        const size_t bit = static_cast<size_t>(x) * depth;
        // The leftmost pixel sits in the highest bits. At depth 4, x = 3 gives bit 12: byte 1,
        // shift 8 - 4 - 4 = 0, the low half.
        const UINT index = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        const BYTE* c = p + tableAt + index * 4;
        // The table may hold fewer colours than the depth can index; such an index gives black
        // rather than colour-row bytes read as a colour.
        line[x] = index < nColors ? qRgb(c[2], c[1], c[0]) : qRgb(0, 0, 0);
      }
    }
  }
  if (anyAlpha || !hasMask)
    return true;
  // Without an alpha channel the AND mask says which pixels are transparent.
  for (int y = 0; y < height; ++y) {
    const BYTE* row = p + maskAt + maskStride * static_cast<size_t>(height - 1 - y);
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] = ((row[x / 8] >> (7 - x % 8)) & 1) != 0 ? 0 : (line[x] | 0xFF000000u);
  }
  return true;
}

// The caller deletes the returned bitmap, and pBits points into it, so it is valid only until
// then.
HBITMAP NewCanvas(int cx, int cy, DWORD*& pBits) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = cx;
  // A negative height makes the rows top-down. At 32 bits they need no padding, so pixel (x, y) is
  // pBits[y * cx + x].
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP h = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  pBits = static_cast<DWORD*>(bits);
  return pBits != nullptr ? h : nullptr;
}

// Draws the icon on a canvas filled with `fill`; the canvas's pixels, 0x00RRGGBB, top-down.
std::vector<DWORD> DrawOn(HICON hIcon, int cx, int cy, DWORD fill, UINT diFlags) {
  DWORD* bits = nullptr;
  HBITMAP canvas = NewCanvas(cx, cy, bits);
  if (canvas == nullptr)
    return {};
  std::fill(bits, bits + static_cast<size_t>(cx) * static_cast<size_t>(cy), fill);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, canvas);
  ::DrawIconEx(dc, 0, 0, hIcon, 0, 0, 0, nullptr, diFlags);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  // Copied before the bitmap is deleted, because the pixels belong to it.
  std::vector<DWORD> out(bits, bits + static_cast<size_t>(cx) * static_cast<size_t>(cy));
  ::DeleteObject(canvas);
  return out;
}

}  // namespace

// Validates the whole directory before choosing, so one entry outside the data rejects the file
// even if another would have been chosen. On failure, out must not be used.
bool DecodeIconFile(const BYTE* p, size_t n, int nWanted, IconImage& out, CString& sError) {
  if (p == nullptr || n < 6 || Word(p) != 0 || (Word(p + 2) != 1 && Word(p + 2) != 2)) { sError = "not an icon or cursor file"; return false; }
  const bool cursor = Word(p + 2) == 2;
  const size_t count = Word(p + 4);
  if (count == 0 || 6 + count * 16 > n) { sError = "image directory truncated"; return false; }
  std::vector<Entry> entries;
  for (size_t i = 0; i < count; ++i) {
    const BYTE* e = p + 6 + i * 16;
    // The directory stores the byte count before the offset, so the last two reads are swapped to
    // fit Entry's field order.
    Entry entry{e[0] == 0 ? 256 : e[0], cursor ? 0 : Word(e + 6), cursor ? QPoint(static_cast<int>(Word(e + 4)), static_cast<int>(Word(e + 6))) : QPoint(),
                Dword(e + 12), Dword(e + 8)};
    // The offset is tested first so that n - entry.nOffset cannot wrap round.
    if (entry.nOffset > n || entry.nBytes > n - entry.nOffset) { sError.Format("image %zu lies outside the data", i + 1); return false; }
    entries.push_back(entry);
  }
  // With 32 wanted, widths 16 and 48 are equally near and the deeper wins. Cursors all have depth
  // 0, so among equally near ones the first in the directory wins.
  const Entry& best = *std::min_element(entries.begin(), entries.end(), [nWanted](const Entry& a, const Entry& b) {
    const int da = std::abs(a.nWidth - nWanted), db = std::abs(b.nWidth - nWanted);
    return da != db ? da < db : a.nDepth > b.nDepth;
  });
  const BYTE* image = p + best.nOffset;
  static const BYTE kPng[] = {0x89, 'P', 'N', 'G'};
  if (best.nBytes >= 4 && std::memcmp(image, kPng, 4) == 0) {
    out.image = QImage::fromData(image, static_cast<int>(best.nBytes), "PNG").convertToFormat(QImage::Format_ARGB32);
    if (out.image.isNull() || out.image.width() > kMaxSide || out.image.height() > kMaxSide) { sError = "bad PNG image"; return false; }
  } else if (!DecodeDib(image, best.nBytes, out.image, sError)) {
    return false;
  }
  // Keeps the hot spot on a pixel of the decoded image, whose size may differ from the
  // directory's.
  out.hotSpot = QPoint(std::clamp(best.hotSpot.x(), 0, out.image.width() - 1), std::clamp(best.hotSpot.y(), 0, out.image.height() - 1));
  return true;
}

bool LoadIconResource(UINT nType, UINT nId, int nWanted, IconImage& out) {
  const char* kind = nType == RT_CURSOR ? "cursor" : "icon";
  const CResourceModule* module = AfxGetResourceModule();
  const ResourceEntry* e = module != nullptr ? module->FindResource(nType, nId, ResourceLanguageOf(GetThreadLocale())) : nullptr;
  if (e == nullptr || e->pData == nullptr) {
    std::fprintf(stderr, "platform_ui: %s %u not found in the resources of %s\n", kind, nId, module != nullptr ? module->GetName() : "(no module)");
    return false;
  }
  CString sError;
  if (!DecodeIconFile(static_cast<const BYTE*>(e->pData), e->nSize, nWanted, out, sError)) {
    // module cannot be null here, because e is non-null only when a module was found.
    std::fprintf(stderr, "platform_ui: %s %u of %s: %s\n", kind, nId, module->GetName(), sError.GetString());
    return false;
  }
  return true;
}

// The caller owns the returned icon. Alpha is reduced to on or off, so soft edges are lost.
HICON IconOfImage(const QImage& image, QPoint hotSpot, bool bIcon) {
  if (image.isNull())
    return nullptr;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const int cx = argb.width(), cy = argb.height();
  // The drawing layer's icons AND the mask in, then XOR the colour: a transparent pixel is white
  // in the mask and black in the colour.
  DWORD* maskBits = nullptr;
  DWORD* colorBits = nullptr;
  HBITMAP mask = NewCanvas(cx, cy, maskBits);
  HBITMAP color = NewCanvas(cx, cy, colorBits);
  HICON icon = nullptr;
  if (mask != nullptr && color != nullptr) {
    for (int y = 0; y < cy; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      for (int x = 0; x < cx; ++x) {
        // Alpha 127 becomes transparent and 128 opaque.
        const bool opaque = qAlpha(line[x]) >= 128;
        maskBits[y * cx + x] = opaque ? 0 : 0x00FFFFFFu;
        colorBits[y * cx + x] = opaque ? (line[x] & 0x00FFFFFFu) : 0;
      }
    }
    ICONINFO info{bIcon ? TRUE : FALSE, static_cast<DWORD>(hotSpot.x()), static_cast<DWORD>(hotSpot.y()), mask, color};
    icon = ::CreateIconIndirect(&info);
  }
  // The bitmaps are deleted whether or not the icon was made; CreateIconIndirect takes its own
  // copies.
  if (mask != nullptr) ::DeleteObject(mask);
  if (color != nullptr) ::DeleteObject(color);
  return icon;
}

// Returns a null image when the icon is null or nothing could be drawn. Alpha in the result is
// either 0 or 255.
QImage ImageOfIcon(HICON hIcon) {
  if (hIcon == nullptr)
    return QImage();
  // The mask alone, copied over a colour it never has, shows the icon's size.
  constexpr DWORD kUnused = 0x00010203u;
  // The first row and first column are then scanned until the fill shows again. A 32 x 32 icon
  // stops both scans at 32; one reaching the canvas edge is cut to 256.
  const std::vector<DWORD> sizing = DrawOn(hIcon, kMaxSide, kMaxSide, kUnused, DI_MASK);
  if (sizing.empty() || sizing[0] == kUnused)
    return QImage();
  int cx = 0, cy = 0;
  while (cx < kMaxSide && sizing[static_cast<size_t>(cx)] != kUnused) ++cx;
  while (cy < kMaxSide && sizing[static_cast<size_t>(cy) * kMaxSide] != kUnused) ++cy;
  // Drawn on white and on black: a pixel that shows the background is transparent.
  const std::vector<DWORD> onWhite = DrawOn(hIcon, cx, cy, 0x00FFFFFFu, DI_NORMAL);
  const std::vector<DWORD> onBlack = DrawOn(hIcon, cx, cy, 0, DI_NORMAL);
  if (onWhite.empty() || onBlack.empty())
    return QImage();
  QImage out(cx, cy, QImage::Format_ARGB32);
  for (int y = 0; y < cy; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < cx; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x);
      // Both tests are needed: a white icon pixel also matches on white, and a black one on black.
      // A pixel that inverts the background matches neither and comes out opaque white.
      const bool transparent = onWhite[i] == 0x00FFFFFFu && onBlack[i] == 0;
      line[x] = transparent ? 0 : (onBlack[i] | 0xFF000000u);
    }
  }
  return out;
}

}  // namespace vx::ui
