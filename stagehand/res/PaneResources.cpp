// Resources of the layer, part, navigator and help panes: their toolbars with button images, the
// layer kind icons and the help topic images.
#include "PaneResources.h"

#include "StagehandResource.h"

#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <functional>
#include <vector>

namespace {

// Builds toolbars, button strips, icons and tree images while the program starts and hands them
// out as one table. A picture is a function from a pixel to a colour: Strip lays several side by
// side in a bitmap, IconFile wraps one as an icon file, and some painters serve both. The results
// stay in constant vectors that the table points into, so the order of definitions in this
// namespace matters.
const char kLayerToolBar[] =
    "TOOLBAR 16, 15\n"
    "BEGIN\n"
    "  BUTTON 35003\n"
    "  SEPARATOR\n"
    "  BUTTON 35004\n"
    "  BUTTON 35005\n"
    "END\n";

// SEPARATOR takes no picture, so the six buttons pair in order with the six painters of
// kNavigateImages.
const char kNavigateToolBar[] =
    "TOOLBAR 16, 15\n"
    "BEGIN\n"
    "  BUTTON 35013\n"
    "  SEPARATOR\n"
    "  BUTTON 35014\n"
    "  BUTTON 35015\n"
    "  BUTTON 35016\n"
    "  BUTTON 35017\n"
    "  BUTTON 35018\n"
    "END\n";

const char kHelpToolBar[] =
    "TOOLBAR 16, 15\n"
    "BEGIN\n"
    "  BUTTON 35007\n"
    "  BUTTON 35008\n"
    "  BUTTON 35009\n"
    "END\n";

// A picture drawn pixel by pixel: the colour of (x, y), or CLR_INVALID for transparent.
using Painter = std::function<COLORREF(int x, int y)>;
// RGB leaves the top byte 0, so no painted colour can equal this value; white is 0x00FFFFFF.
constexpr COLORREF kClear = 0xFFFFFFFFu;

void Put16(std::vector<BYTE>& v, UINT n) {
  v.push_back(static_cast<BYTE>(n & 0xFF));
  v.push_back(static_cast<BYTE>((n >> 8) & 0xFF));
}
// Low word first keeps the file little-endian: 0x12345678 is written as 78 56 34 12.
void Put32(std::vector<BYTE>& v, UINT n) {
  Put16(v, n & 0xFFFF);
  Put16(v, n >> 16);
}

// A 32 x 32 icon file (one 32-bit image with alpha) whose picture fills the top-left 16 x 16.
std::vector<BYTE> IconFile(const Painter& paint) {
  constexpr UINT kSide = 32;
  // Header, 32-bit pixels and one-bit mask: 40 + 4096 + 128 = 4264 bytes. A mask row of 32 bits
  // takes 4 bytes.
  const UINT nImage = 40 + kSide * kSide * 4 + kSide * 4;
  std::vector<BYTE> v;
  Put16(v, 0);
  Put16(v, 1);
  Put16(v, 1);
  v.insert(v.end(), {kSide, kSide, 0, 0});
  Put16(v, 1);
  Put16(v, 32);
  Put32(v, nImage);
  // The image follows the 6-byte file header and one 16-byte directory entry.
  Put32(v, 22);
  Put32(v, 40);
  Put32(v, kSide);
  // The icon format counts colour rows and mask rows together, so a height of 32 is stored as 64.
  Put32(v, kSide * 2);
  Put16(v, 1);
  Put16(v, 32);
  for (int i = 0; i < 6; ++i) Put32(v, 0);
  // Bitmap rows are stored from the bottom up, so the last row is written first.
  for (int y = static_cast<int>(kSide) - 1; y >= 0; --y) {
    for (int x = 0; x < static_cast<int>(kSide); ++x) {
      const COLORREF c = x < 16 && y < 16 ? paint(x, y) : kClear;
      Put32(v, c == kClear ? 0u : 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  }
  // The mask stays zero because the alpha byte of the pixels already tells what is transparent.
  for (UINT y = 0; y < kSide; ++y) Put32(v, 0);
  return v;
}

// The stack of blue bars every layer icon starts from.
COLORREF Stack(int x, int y) {
  const bool bar = x >= 1 && x <= 11 && (y == 3 || y == 4 || y == 7 || y == 8 || y == 11 || y == 12);
  return bar ? RGB(40, 80, 200) : kClear;
}

COLORREF Drill(int x, int y) {
  if ((x == 13 && y >= 2 && y <= 9) || (y == 2 && x >= 10 && x <= 13) || (y == 9 && x >= 11 && x <= 15))
    return RGB(200, 40, 40);
  return Stack(x, y);
}

COLORREF Mill(int x, int y) {
  // The left edge moves out one pixel a row: x 15 alone in row 6, x 7 to 15 in row 14.
  if (y >= 6 && y <= 14 && x >= 15 - (y - 6) && x <= 15) return RGB(140, 40, 170);
  return Stack(x, y);
}

COLORREF Panel(int x, int y) {
  if ((x >= 10 && x <= 15 && y >= 9 && y <= 14) || (x >= 10 && x <= 11 && y >= 5 && y <= 9)) return RGB(230, 180, 130);
  return Stack(x, y);
}

COLORREF Test(int x, int y) {
  const int dx = x - 12, dy = y - 11;
  // The squared radius 12 takes in (3, 1) from the centre, which gives 10, and leaves out (3, 2),
  // which gives 13.
  if (dx * dx + dy * dy <= 12) return RGB(220, 30, 30);
  return Stack(x, y);
}

COLORREF Locked(int x, int y) {
  // Unlike the other icons this one does not fall back on Stack: a black key lies on a yellow tile
  // of 11 x 11 pixels.
  if (x < 1 || x > 11 || y < 1 || y > 11) return kClear;
  const int dx = x - 4, dy = y - 4;
  if (dx * dx + dy * dy <= 4 || (y == 4 && x >= 4 && x <= 10) || (x == 9 && y >= 4 && y <= 7)) return RGB(0, 0, 0);
  return RGB(230, 190, 40);
}

// A strip of 16-pixel wide images (15 high for toolbars, 16 for the tree), the colour from each
// painter, crBack where it is transparent.
std::vector<BYTE> Strip(std::initializer_list<Painter> painters, COLORREF crBack, int nHeight = 15) {
  const int n = static_cast<int>(painters.size());
  const DWORD back = (GetRValue(crBack) << 16) | (GetGValue(crBack) << 8) | GetBValue(crBack);
  std::vector<DWORD> bits(static_cast<size_t>(16 * n * nHeight), back);
  int i = 0;
  for (const Painter& paint : painters) {
    for (int y = 0; y < nHeight; ++y)
      for (int x = 0; x < 16; ++x) {
        const COLORREF c = paint(x, y);
        if (c != kClear)
          bits[static_cast<size_t>(y * 16 * n + i * 16 + x)] =
              (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
      }
    ++i;
  }
  HBITMAP h = ::CreateBitmap(16 * n, nHeight, 1, 32, bits.data());
  std::vector<BYTE> data;
  Bmp_Encode(h, data);
  ::DeleteObject(h);
  return data;
}

Painter Square(COLORREF c, int inset) {
  // The colour and inset are captured by value because the painter outlives this call. The limits
  // suit a height of 15: inset 3 fills x 3 to 12 and y 3 to 11.
  return [c, inset](int x, int y) { return x >= inset && x < 16 - inset && y >= inset && y < 15 - inset ? c : kClear; };
}

COLORREF Cross(int x, int y) {
  return (x == y + 1 || x == 15 - y) && y >= 2 && y <= 12 ? RGB(200, 30, 30) : kClear;
}

COLORREF Refresh(int x, int y) {
  const int dx = x - 8, dy = y - 7, d = dx * dx + dy * dy;
  // A ring around (8, 7) with its upper right quarter left open.
  return d >= 16 && d <= 30 && !(dx > 0 && dy < 0) ? RGB(30, 130, 40) : kClear;
}

// One painter for each button, in toolbar order.
const std::vector<BYTE> kLayerImages =
    Strip({Cross, Square(RGB(40, 170, 60), 3), Square(RGB(120, 120, 120), 5)}, RGB(192, 192, 192));
const std::vector<BYTE> kNavigateImages =
    Strip({Refresh, Stack, Square(RGB(200, 140, 20), 4), Mill, Test, Drill}, RGB(192, 192, 192));
const std::vector<BYTE> kHelpImages = Strip(
    {Square(RGB(60, 120, 200), 4), Square(RGB(60, 160, 90), 4), Square(RGB(200, 150, 40), 4)}, RGB(192, 192, 192));
// Topic images: a page (0) and a closed book (1), on the red that the tree treats as transparent.
const std::vector<BYTE> kHelpTreeImages =
    Strip({[](int x, int y) {
             // Rows 3, 6, 9 and 12 get a grey line from x 5 to 10, like text on a white page.
             return x >= 3 && x <= 12 && y >= 1 && y <= 13
                        ? (y % 3 == 0 && x > 4 && x < 11 ? RGB(90, 90, 90) : RGB(255, 255, 255))
                        : kClear;
           },
           [](int x, int y) {
             return x >= 2 && x <= 13 && y >= 1 && y <= 13 ? (x == 4 ? RGB(20, 40, 120) : RGB(40, 80, 180)) : kClear;
           }},
          RGB(255, 0, 0), 16);

const std::vector<BYTE> kIconDrill = IconFile(Drill);
const std::vector<BYTE> kIconGraphic = IconFile(Stack);
const std::vector<BYTE> kIconMill = IconFile(Mill);
const std::vector<BYTE> kIconPanel = IconFile(Panel);
const std::vector<BYTE> kIconTest = IconFile(Test);
const std::vector<BYTE> kIconLocked = IconFile(Locked);

vx::ResourceEntry Entry(UINT nType, UINT nId, const std::vector<BYTE>& data) {
  return {nType, nId, 0, data.data(), data.size()};
}
// nSize is the sizeof of the array and counts its closing zero, which is left out here.
vx::ResourceEntry Entry(UINT nType, UINT nId, const char* text, size_t nSize) {
  return {nType, nId, 0, text, nSize - 1};
}

// Must stay below the vectors: objects of one source file are initialized in the order of their
// definition, and the entries take data() and size() right then.
const vx::ResourceEntry kResources[] = {
    Entry(RT_TOOLBAR, IDR_LAYER_BAR, kLayerToolBar, sizeof(kLayerToolBar)),
    Entry(RT_TOOLBAR, IDR_NAVIGATE_BAR, kNavigateToolBar, sizeof(kNavigateToolBar)),
    Entry(RT_TOOLBAR, IDR_HELP_BAR, kHelpToolBar, sizeof(kHelpToolBar)),
    Entry(RT_BITMAP, IDR_LAYER_BAR, kLayerImages),
    Entry(RT_BITMAP, IDR_NAVIGATE_BAR, kNavigateImages),
    Entry(RT_BITMAP, IDR_HELP_BAR, kHelpImages),
    Entry(RT_BITMAP, IDB_HELP_TREE, kHelpTreeImages),
    Entry(RT_ICON, IDI_LAYER_DRILL, kIconDrill),
    Entry(RT_ICON, IDI_LAYER_GRAPHIC, kIconGraphic),
    Entry(RT_ICON, IDI_LAYER_MILL, kIconMill),
    Entry(RT_ICON, IDI_LAYER_PANEL, kIconPanel),
    Entry(RT_ICON, IDI_LAYER_TEST, kIconTest),
    Entry(RT_ICON, IDI_LAYER_LOCKED, kIconLocked),
};

}  // namespace

// The table is filled during static initialization, so call this after that has finished.
std::span<const vx::ResourceEntry> PaneResources() {
  return kResources;
}
