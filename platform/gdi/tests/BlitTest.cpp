// BitBlt raster operations on 8 and 32 bits, TransparentBlt colour keys, StretchBlt.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks bitmap copies by painting small canvases and comparing single pixels with values worked
// out in the test. The raster operation test runs a table of formulas over raw pixel values, while
// the later tests compare colours read back through a DC or fixed results. For the source format
// tests, Put16 and Put32 write raw pixels into the first row, and Copied brings one pixel over to
// a fresh canvas and returns its colour. Each test builds its own canvases; only the grey colour
// table is shared.
struct RopCase {
  const char* name;
  DWORD rop;
  DWORD (*expect)(DWORD p, DWORD s, DWORD d);
};

// The formulas work on whole DWORDs, so those with ~ also set bits above an 8-bit pixel; the test
// masks these off before comparing.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, [](DWORD, DWORD s, DWORD) { return s; }},
    {"SRCPAINT", SRCPAINT, [](DWORD, DWORD s, DWORD d) { return s | d; }},
    {"SRCAND", SRCAND, [](DWORD, DWORD s, DWORD d) { return s & d; }},
    {"SRCINVERT", SRCINVERT, [](DWORD, DWORD s, DWORD d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](DWORD, DWORD s, DWORD d) { return s & ~d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](DWORD, DWORD s, DWORD) { return ~s; }},
    {"NOTSRCERASE", NOTSRCERASE, [](DWORD, DWORD s, DWORD d) { return ~(s | d); }},
    {"MERGECOPY", MERGECOPY, [](DWORD p, DWORD s, DWORD) { return p & s; }},
    {"MERGEPAINT", MERGEPAINT, [](DWORD, DWORD s, DWORD d) { return ~s | d; }},
    {"PATCOPY", PATCOPY, [](DWORD p, DWORD, DWORD) { return p; }},
    {"PATPAINT", PATPAINT, [](DWORD p, DWORD s, DWORD d) { return p | ~s | d; }},
    {"PATINVERT", PATINVERT, [](DWORD p, DWORD, DWORD d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](DWORD, DWORD, DWORD d) { return ~d; }},
    {"BLACKNESS", BLACKNESS, [](DWORD, DWORD, DWORD) { return DWORD(0); }},
    {"WHITENESS", WHITENESS, [](DWORD, DWORD, DWORD) { return 0xFFFFFFFFu; }},
};

// Entry i is grey level i, so on 8 bits a grey colour and its palette index are the same number.
// The table must be filled before a canvas is built from it.
RGBQUAD g_ramp[256];

TEST(BitBlt, TernaryOperationsOnPixelValues) {
  for (int i = 0; i < 256; ++i) g_ramp[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
  for (int bits : {32, 8}) {
    for (const RopCase& c : kRops) {
      CTestCanvas src(8, 4, bits, g_ramp, 256), dst(8, 4, bits, g_ramp, 256);
      const DWORD mask = bits == 32 ? 0xFFFFFFFFu : 0xFFu;
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
          // Fixed patterns that vary the bits from pixel to pixel. The values may pass 255 and
          // then keep their low byte: at x = 7, y = 3, sv is 292 and is stored as 36.
          const DWORD sv = DWORD(x * 37 + y * 11), dv = DWORD(x * 5 + y * 71 + 3);
          src.DC().SetPixelV(x, y, bits == 32 ? RGB(sv, sv * 3, sv * 7) : PALETTEINDEX(WORD(sv & 0xFF)));
          dst.DC().SetPixelV(x, y, bits == 32 ? RGB(dv, dv * 5, dv) : PALETTEINDEX(WORD(dv & 0xFF)));
        }
      // Taken before the blit, since the formulas need the destination values that it overwrites.
      const std::vector<BYTE> before = dst.Snapshot();
      const std::vector<BYTE> sbits = src.Snapshot();
      CBrush brush(RGB(0x5A, 0x5A, 0x5A));
      dst.DC().SelectObject(&brush);
      // The target starts at x = 1 and the source at x = 2, both on row 1, so target pixel x takes
      // source pixel x + 1.
      ASSERT_TRUE(dst.DC().BitBlt(1, 1, 6, 2, &src.DC(), 2, 1, c.rop)) << c.name;
      const DWORD pv = bits == 32 ? 0x005A5A5Au : 0x5Au;
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool inside = x >= 1 && x < 7 && y >= 1 && y < 3;
          DWORD got, d, s = 0;
          if (bits == 32) {
            got = dst.Raw32(x, y);
            d = reinterpret_cast<const DWORD*>(before.data() + y * 32)[x];
            if (inside) s = reinterpret_cast<const DWORD*>(sbits.data() + y * 32)[x + 1];
          } else {
            got = dst.Raw8(x, y);
            d = before[size_t(y * 8 + x)];
            if (inside) s = sbits[size_t(y * 8 + x + 1)];
          }
          // Pixels outside the 6 by 2 target must keep their old value, which catches a blit that
          // writes past its edges.
          const DWORD want = inside ? (c.expect(pv, s, d) & mask) : d;
          EXPECT_EQ(got, want) << c.name << " " << bits << " bits at " << x << "," << y;
        }
      // The brush is destroyed at the end of this pass, before the canvas, so it must be
      // deselected first.
      dst.DC().SelectStockObject(WHITE_BRUSH);
    }
  }
}

TEST(TransparentBlt, ColourKeyLeavesDestination) {
  for (COLORREF key : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
    CTestCanvas src(4, 1), dst(4, 1);
    // The extreme opposite to the key must be copied, so neither black nor white may count as
    // transparent unless it is the key.
    const COLORREF other = key == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    src.DC().SetPixelV(0, 0, key);
    src.DC().SetPixelV(1, 0, RGB(10, 20, 30));
    src.DC().SetPixelV(2, 0, key);
    src.DC().SetPixelV(3, 0, other);
    dst.Fill(RGB(1, 2, 3));
    ASSERT_TRUE(dst.DC().TransparentBlt(0, 0, 4, 1, &src.DC(), 0, 0, 4, 1, key));
    EXPECT_EQ(dst.DC().GetPixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(dst.DC().GetPixel(1, 0), RGB(10, 20, 30));
    EXPECT_EQ(dst.DC().GetPixel(2, 0), RGB(1, 2, 3));
    EXPECT_EQ(dst.DC().GetPixel(3, 0), other);
  }
}

// Between two 32-bit canvases the keyed copy takes its own way: it gives the colours the
// general way gives a 24-bit canvas, through a clip of two pieces, with the source rectangle
// reaching past its canvas's edges.
TEST(TransparentBlt, CopyBetween32BitCanvasesMatchesTheGeneralWay) {
  const COLORREF key = RGB(0, 0, 0);
  CTestCanvas src(12, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) src.DC().SetPixelV(x, y, (x + 2 * y) % 3 == 0 ? key : RGB(20 * x, 30 * y, 7));
  CTestCanvas fast(14, 12), general(14, 12, 24);
  for (CTestCanvas* pDst : {&fast, &general}) {
    pDst->Fill(RGB(1, 2, 3));
    pDst->DC().IntersectClipRect(1, 1, 13, 11);
    pDst->DC().ExcludeClipRect(5, 4, 8, 7);
    // Target pixel (x, y) reads source (x + 3, y - 4), so the source rectangle leaves its canvas
    // by one row at the top and two columns on the right.
    ASSERT_TRUE(pDst->DC().TransparentBlt(-1, 3, 12, 8, &src.DC(), 2, -1, 12, 8, key));
    ::SelectClipRgn(pDst->DC().m_hDC, nullptr);
  }
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 14; ++x) ASSERT_EQ(fast.DC().GetPixel(x, y), general.DC().GetPixel(x, y)) << x << ", " << y;
  // This reads source (5, 1): (5 + 2) % 3 is 1, so it is not a key pixel and gives RGB(20 * 5, 30
  // * 1, 7).
  EXPECT_EQ(fast.DC().GetPixel(2, 5), RGB(100, 30, 7));
  // Source (9, 1) is not a key pixel either; the background stays because the target lies in the
  // excluded rectangle.
  EXPECT_EQ(fast.DC().GetPixel(6, 5), RGB(1, 2, 3));
}

TEST(StretchBlt, DownAndUp) {
  CTestCanvas src(4, 4), down(2, 2), up(8, 8);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.DC().SetPixelV(x, y, RGB(x * 50, y * 50, 7));
  ASSERT_TRUE(down.DC().StretchBlt(0, 0, 2, 2, &src.DC(), 0, 0, 4, 4, SRCCOPY));
  // Nearest sampling of pixel centres: destination pixel i takes source pixel 2i + 1.
  EXPECT_EQ(down.DC().GetPixel(0, 0), RGB(50, 50, 7));
  EXPECT_EQ(down.DC().GetPixel(1, 1), RGB(150, 150, 7));
  ASSERT_TRUE(up.DC().StretchBlt(0, 0, 8, 8, &src.DC(), 0, 0, 4, 4, SRCCOPY));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(up.DC().GetPixel(x, y), RGB((x / 2) * 50, (y / 2) * 50, 7));
  // A negative source width mirrors.
  ASSERT_TRUE(up.DC().StretchBlt(0, 0, 8, 1, &src.DC(), 3, 0, -4, 1, SRCCOPY));
  // The source runs leftwards from edge 3, so the first pixel taken is 2, not 3: 2 * 50 = 100.
  EXPECT_EQ(up.DC().GetPixel(0, 0), RGB(100, 0, 7));
}

TEST(BitBlt, OverlappingCopyWithinOneCanvas) {
  CTestCanvas c(6, 1);
  for (int x = 0; x < 6; ++x) c.DC().SetPixelV(x, 0, RGB(x, 0, 0));
  c.DC().BitBlt(1, 0, 5, 1, &c.DC(), 0, 0, SRCCOPY);
  // Each pixel must hold its left neighbour's old value; copying in place from left to right would
  // spread pixel 0 over the row.
  for (int x = 1; x < 6; ++x) EXPECT_EQ(c.DC().GetPixel(x, 0), RGB(x - 1, 0, 0));
}

// Sources of other layouts read as 32-bit colours through BitBlt.
COLORREF Copied(CTestCanvas& src, int x, int y) {
  CTestCanvas dst(1, 1);
  // Colours that differ from the tables used below, so a source wrongly read through the DC's text
  // and background colours would show.
  dst.DC().SetTextColor(RGB(0, 255, 0));
  dst.DC().SetBkColor(RGB(255, 255, 0));
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot stand
  // in a function that returns one.
  EXPECT_TRUE(dst.DC().BitBlt(0, 0, 1, 1, &src.DC(), x, y, SRCCOPY));
  return dst.DC().GetPixel(0, 0);
}

void Put16(CTestCanvas& c, int x, WORD v) {
  std::memcpy(c.Row(0) + 2 * x, &v, 2);
}
void Put32(CTestCanvas& c, int x, DWORD v) {
  std::memcpy(c.Row(0) + 4 * x, &v, 4);
}

TEST(SourceFormats, BitFieldsAreReadThroughTheirMasks) {
  // The masks are given in the order red, green, blue, wherever their bits lie in the pixel.
  const DWORD r10g10b10[3] = {0x3FF00000, 0x000FFC00, 0x000003FF};
  const DWORD b6g6r6[3] = {0x0000003F, 0x00000FC0, 0x0003F000};
  const DWORD b4g4r4[3] = {0x000F, 0x00F0, 0x0F00};
  CTestCanvas wide(1, 1, 32, nullptr, 0, r10g10b10), six(1, 1, 32, nullptr, 0, b6g6r6),
      four(1, 1, 16, nullptr, 0, b4g4r4);
  Put32(wide, 0, (0x3FFu << 20) | (0x200u << 10) | 0x004u);
  Put32(six, 0, (0x01u << 12) | (0x20u << 6) | 0x3Fu);
  Put16(four, 0, WORD((0xF << 8) | (0x5 << 4) | 0xA));
  // Wider channels keep their top 8 bits; narrower ones repeat their bits downwards.
  EXPECT_EQ(Copied(wide, 0, 0), RGB(0xFF, 0x80, 0x01));
  // Green 0x20 of six bits becomes (0x20 << 2) | (0x20 >> 4) = 0x82, and blue 1 becomes 4, its
  // repeated bits being zero.
  EXPECT_EQ(Copied(six, 0, 0), RGB(0xFF, 0x82, 0x04));
  EXPECT_EQ(Copied(four, 0, 0), RGB(0xAA, 0x55, 0xFF));
}

TEST(SourceFormats, FiveBitChannelsRepeatTheirTopBits) {
  const WORD pixel = WORD((1 << 10) | (16 << 5) | 30);
  // Red 1, green 16 and blue 30 widen to 8, 132 and 247.
  const COLORREF widened = RGB((1 << 3) | (1 >> 2), (16 << 3) | (16 >> 2), (30 << 3) | (30 >> 2));
  CTestCanvas src(1, 1, 16);
  Put16(src, 0, pixel);
  EXPECT_EQ(Copied(src, 0, 0), widened);
  // The same pixel handed over as DIB bits.
  CTestCanvas dst(1, 1);
  BITMAPINFO bmi{};
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
  // DIB rows are padded to four bytes, so the 16-bit pixel is handed over in a DWORD.
  const DWORD bits = pixel;
  ASSERT_EQ(SetDIBits(dst.DC().m_hDC, dst.Bitmap(), 0, 1, &bits, &bmi, DIB_RGB_COLORS), 1);
  EXPECT_EQ(dst.DC().GetPixel(0, 0), widened);
}

TEST(SourceFormats, ShortColourTablesGiveBlackPastTheirEnd) {
  // RGBQUAD stores blue first: entry 0 is red and entry 1 is blue. Index 5 has no entry and must
  // read as black.
  const RGBQUAD two[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}};
  for (int bits : {4, 8}) {
    CTestCanvas src(3, 1, bits, two, 2);
    const BYTE packed = bits == 4 ? 0x15 : 1;  // pixels 1, 5 (4 bits) or 1, 0, 0 (8 bits)
    src.Row(0)[0] = packed;
    if (bits == 8) src.Row(0)[1] = 5;
    EXPECT_EQ(Copied(src, 0, 0), RGB(0, 0, 255)) << bits;
    EXPECT_EQ(Copied(src, 1, 0), RGB(0, 0, 0)) << bits;
  }
}

TEST(SourceFormats, MonochromeSectionUsesItsTableAndBitmapUsesTheDcColours) {
  const RGBQUAD redBlue[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}};
  CTestCanvas section(2, 1, 1, redBlue, 2);
  section.Row(0)[0] = 0x40;  // pixels 0, 1
  EXPECT_EQ(Copied(section, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(Copied(section, 1, 0), RGB(0, 0, 255));
  // A device-dependent monochrome bitmap takes the text colour for 0 and the background for 1.
  const BYTE bits[2] = {0x40, 0};
  CBitmap mono;
  ASSERT_TRUE(mono.CreateBitmap(2, 1, 1, 1, bits));
  // Declared after the bitmap, so the DC goes first and the bitmap is no longer selected when it
  // is deleted.
  CDC monoDc;
  ASSERT_TRUE(monoDc.CreateCompatibleDC(nullptr));
  monoDc.SelectObject(&mono);
  CTestCanvas dst(2, 1);
  dst.DC().SetTextColor(RGB(0, 255, 0));
  dst.DC().SetBkColor(RGB(255, 255, 0));
  ASSERT_TRUE(dst.DC().BitBlt(0, 0, 2, 1, &monoDc, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.DC().GetPixel(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(dst.DC().GetPixel(1, 0), RGB(255, 255, 0));
}

TEST(AlphaBlend, ConstantAlphaBlendsAllFourBytesAndRounds) {
  CTestCanvas src(1, 1), dst(1, 1);
  Put32(src, 0, 0x40FF8000u);
  Put32(dst, 0, 0x10002040u);
  // With the last field 0, the source's alpha byte is no weight of its own but is blended like the
  // colours.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 100, 0};
  ASSERT_TRUE(dst.DC().AlphaBlend(0, 0, 1, 1, &src.DC(), 0, 0, 1, 1, blend));
  // Each byte: (s * 100 + d * 155) / 255 to the nearest.
  EXPECT_EQ(dst.Raw32(0, 0), 0x23644627u);
}

}  // namespace
