// Bitmap canvases: geometry, fills, palettes, the image operations on small canvases with exact
// expected pixels, and storage in BMP, raw and archive form, including damaged input.
#include <common/QvRef.h>
#include <corekit/IDib.h>

#include <IProgressBar.h>

#include <gtest/gtest.h>
#include <testing/DiskFull.h>
#include <testing/OpenWatch.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A canvas of the test: a new one on plain memory, unless another is given.
struct NoPaintDib : CQvRef<IDib> {
  explicit NoPaintDib(IDib* pDib = CreateINoPaintDib()) : CQvRef<IDib>(pDib) {}
};

// Finds the row length by dividing the whole image size by the height, so padding is included: a 3
// x 2 canvas of 32 bits has 24 bytes, rows of 12, and pixel (2, 1) lies at byte 12 + 8 = 20. The
// canvas must be 32 bits deep and not empty, since a height of 0 would divide by zero, and x and y
// are not checked against the size. The reference points into the canvas, so tests also write
// through it.
DWORD& PixelAt(IDib* pDib, int x, int y) {
  const CSize size = pDib->GetSize();
  DWORD nImage = 0;
  BYTE* pBits = pDib->GetBits(&nImage);
  const int nRow = static_cast<int>(nImage) / size.cy;
  return *reinterpret_cast<DWORD*>(pBits + y * nRow + x * 4);
}

// The same row arithmetic for one byte per pixel. Here the padding matters: a canvas 6 pixels wide
// has rows of 8 bytes, so pixel (1, 1) is byte 9 and not byte 7.
BYTE& Px8(IDib* pDib, int x, int y) {
  const CSize size = pDib->GetSize();
  DWORD nImage = 0;
  BYTE* pBits = pDib->GetBits(&nImage);
  return pBits[y * (static_cast<int>(nImage) / size.cy) + x];
}

// Draws a picture given as text rows ('#' set, '.' clear) at (x0, y0) of a 32-bit canvas.
void Paint(IDib* pDib, int x0, int y0, const std::vector<std::string>& rows) {
  // Dots are written as 0 too, so a picture replaces what lay under it. The rows must fit inside
  // the canvas, as PixelAt checks no bounds.
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      PixelAt(pDib, x0 + static_cast<int>(x), y0 + static_cast<int>(y)) = rows[y][x] == '#' ? 1 : 0;
}

// The canvas as text rows: '.' for 0, '#' for 1, '*' for 255, '?' otherwise.
std::vector<std::string> Picture(IDib* pDib) {
  const CSize size = pDib->GetSize();
  std::vector<std::string> rows;
  for (int y = 0; y < size.cy; ++y) {
    std::string row;
    for (int x = 0; x < size.cx; ++x) {
      // Any depth other than 8 is read as 32-bit pixels, so the helper fits canvases of 8 and 32
      // bits only. An unchanged colour such as 0x00ABCDEF shows as '?', which tells it apart from
      // the 1 or 255 that an operation writes.
      const DWORD v = pDib->GetBitCount() == 8 ? Px8(pDib, x, y) : PixelAt(pDib, x, y);
      row += v == 0 ? '.' : v == 1 ? '#' : v == 255 ? '*' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// A 3 x 3 element stored row by row, with all nine cells taking part. It reaches one pixel to each
// side of its centre.
const BYTE kFull3[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

// The process id keeps test processes that run at the same time out of each other's files. Within
// one process only sName tells the paths apart, so each test uses its own.
std::string DibTempPath(const std::string& sName) {
  return (std::filesystem::temp_directory_path() / ("vexa-dib-" + std::to_string(getpid()) + "-" + sName)).string();
}

// Opening the stream truncates an existing file, so each damaged variant fully replaces the one
// before it. An empty vector leaves a file of zero bytes.
void WriteBytes(const std::string& sPath, const std::vector<BYTE>& bytes) {
  std::ofstream out(sPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector, the same as an empty file. Tests therefore
// compare the size or the whole content before they index into the result.
std::vector<BYTE> ReadBytes(const std::string& sPath) {
  std::ifstream in(sPath, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// Records every position set and counts the steps, so a test can check how an operation reports
// its progress. The other calls are ignored.
class CCountingProgress : public IProgressBar {
public:
  void Show(BOOL) override {}
  void SetPos(int nPos) override { m_positions.push_back(nPos); }
  void SetText(const char*) override {}
  void StepIt() override { ++m_nSteps; }
  std::vector<int> m_positions;
  int m_nSteps = 0;
};

}  // namespace

// Rows are padded to whole multiples of 4 bytes. Ten 24-bit pixels take 30 bytes and are padded to
// 32, which gives 96 for 3 rows; 33 pixels of 1 bit need 5 bytes and get 8. The largest case would
// need 40,000,000,000 bytes, more than a DWORD can hold, and must be refused rather than wrap to a
// small size.
TEST(Dib, CreateComputesPaddedRowsAndRefusesImpossibleSizes) {
  struct Case {
    int nWidth, nHeight, nBits;
    BOOL bOk;
    DWORD nImage;
  };
  const Case cases[] = {
      {10, 3, 8, TRUE, 36},      {10, 3, 32, TRUE, 120},   {10, 3, 24, TRUE, 96},
      {33, 2, 1, TRUE, 16},      {3, 1, 16, TRUE, 8},      {0, 5, 8, FALSE, 0},
      {-4, 5, 8, FALSE, 0},      {5, 0, 8, FALSE, 0},      {5, 5, 0, FALSE, 0},
      {5, 5, 33, FALSE, 0},      {100000, 100000, 32, FALSE, 0},
  };
  for (const Case& c : cases) {
    for (IDib* pRaw : {CreateINoPaintDib()}) {
      NoPaintDib dib(pRaw);
      EXPECT_EQ(dib->Create(c.nWidth, c.nHeight, c.nBits), c.bOk) << c.nWidth << "x" << c.nHeight << "x" << c.nBits;
      // Starts at a value no case expects, so a GetBits that leaves the size unwritten is noticed,
      // also for the refused canvases where 0 is expected.
      DWORD nImage = 99;
      BYTE* pBits = dib->GetBits(&nImage);
      EXPECT_EQ(nImage, c.nImage);
      EXPECT_EQ(pBits != nullptr, c.bOk != 0);
      // A refused Create leaves an empty canvas: no bits, size 0 x 0 and depth 0, and not the
      // numbers that were asked for.
      if (!c.bOk) {
        EXPECT_EQ(dib->GetSize(), CSize(0, 0));
        EXPECT_EQ(dib->GetBitCount(), 0);
        continue;
      }
      // The check runs over the image size and not over the width, so padding bytes must be zero
      // as well.
      for (DWORD i = 0; i < nImage; ++i) ASSERT_EQ(pBits[i], 0);
    }
  }
}

TEST(Dib, FillRepeatsTheValueOverEveryPixel) {
  NoPaintDib d32, d8, d16;
  d32->Create(3, 2, 32);
  d32->Fill(0x00123456);
  d8->Create(5, 3, 8);
  d8->Fill(5);
  d16->Create(3, 1, 16);
  d16->Fill(0x1234);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(d32.Get(), x, y), 0x00123456u);
  DWORD nImage = 0;
  // Five pixels are padded to 8 bytes, so this walks 24 bytes for 15 pixels. The fill is expected
  // to cover the padding too.
  const BYTE* p8 = d8->GetBits(&nImage);
  for (DWORD i = 0; i < nImage; ++i) EXPECT_EQ(p8[i], 5);
  // Index 2 is the last of the three pixels. The row holds 8 bytes, so a fourth word exists as
  // padding and is left unchecked.
  const WORD* p16 = reinterpret_cast<const WORD*>(d16->GetBits(nullptr));
  EXPECT_EQ(p16[0], 0x1234);
  EXPECT_EQ(p16[2], 0x1234);
  d32->Fill(0xFFFFFFFF);
  EXPECT_EQ(PixelAt(d32.Get(), 2, 1), 0xFFFFFFFFu);
  // A canvas larger than one stretch of the fill, ending inside a stretch.
  NoPaintDib large;
  // 32-bit rows have no padding, so the 1100 x 3 = 3300 pixels are exactly the DWORDs of the image
  // and the count must match in full.
  large->Create(1100, 3, 32);
  large->Fill(1);
  const DWORD* pLarge = reinterpret_cast<const DWORD*>(large->GetBits(&nImage));
  EXPECT_EQ(std::count(pLarge, pLarge + nImage / 4, 1u), 3300);
  NoPaintDib empty;
  empty->Fill(7);  // nothing to fill, nothing happens
  EXPECT_EQ(empty->GetBits(nullptr), nullptr);
}

TEST(Dib, LayerPaletteMixesOverlapsAndListsLongSets) {
  NoPaintDib dib;
  EXPECT_EQ(dib->GetPaletteEntry(1), 0u);
  const COLORREF two[] = {0x0000FF, 0xFF0000};
  // The palette index works as a bit mask of layers: bit 0 stands for the first colour and bit 1
  // for the second. Index 3 is where both overlap and gets the mean of each channel, 255 / 2 =
  // 127.5, rounded up to 0x80. Index 0 is no layer, and indexes past the last combination are 0.
  dib->SetLayerPalette(two, 2);
  EXPECT_EQ(dib->GetPaletteEntry(0), 0u);
  EXPECT_EQ(dib->GetPaletteEntry(1), 0x0000FFu);
  EXPECT_EQ(dib->GetPaletteEntry(2), 0xFF0000u);
  EXPECT_EQ(dib->GetPaletteEntry(3), 0x800080u);
  EXPECT_EQ(dib->GetPaletteEntry(4), 0u);

  const COLORREF three[] = {RGB(30, 0, 0), RGB(0, 60, 0), RGB(0, 0, 90)};
  // With three layers, index 7 has all three bits set and gives 30/3, 60/3 and 90/3. Index 5 has
  // bits 0 and 2, so only the first and third colours are averaged: 15, 0 and 45. Index 8 lies
  // past the last combination, 2^3 - 1.
  dib->SetLayerPalette(three, 3);
  EXPECT_EQ(dib->GetPaletteEntry(7), RGB(10, 20, 30));
  EXPECT_EQ(dib->GetPaletteEntry(5), RGB(15, 0, 45));
  EXPECT_EQ(dib->GetPaletteEntry(8), 0u);

  const COLORREF nine[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Nine layers have 2^9 = 512 combinations, more than 256 indexes can name. The colours are then
  // listed one after another, index i holding the i-th colour, without mixtures. Indexes below 0
  // or above 255 read as 0.
  dib->SetLayerPalette(nine, 9);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(dib->GetPaletteEntry(i), static_cast<DWORD>(i));
  EXPECT_EQ(dib->GetPaletteEntry(10), 0u);
  EXPECT_EQ(dib->GetPaletteEntry(256), 0u);
  EXPECT_EQ(dib->GetPaletteEntry(-1), 0u);
}

TEST(Dib, ErodeAndDilateWithAFullSquare) {
  NoPaintDib dib;
  dib->Create(9, 9, 32);
  // The block covers 2 to 6 in both directions. Erosion keeps a pixel only when its whole 3 x 3
  // neighbourhood is set, which leaves 3 to 5.
  Paint(dib.Get(), 2, 2, {"#####", "#####", "#####", "#####", "#####"});
  ASSERT_TRUE(dib->Erode(kFull3, 3, nullptr, nullptr));
  const std::vector<std::string> core = {".........", ".........", ".........", "...###...", "...###...",
                                         "...###...", ".........", ".........", "........."};
  EXPECT_EQ(Picture(dib.Get()), core);

  NoPaintDib dot;
  dot->Create(7, 7, 32);
  // Any value other than 0 counts as set. The picture expected below has '#' everywhere, so
  // dilation writes 1 and does not carry the colour over, not even at the dot itself.
  PixelAt(dot.Get(), 3, 3) = 0x00ABCDEF;
  ASSERT_TRUE(dot->Dilate(kFull3, 3));
  EXPECT_EQ(Picture(dot.Get()), (std::vector<std::string>{".......", ".......", "..###..", "..###..", "..###..",
                                                       ".......", "......."}));
}

TEST(Dib, PixelsNearTheEdgeAreClearedByErosionAndDilation) {
  NoPaintDib dib;
  dib->Create(5, 5, 32);
  dib->Fill(1);
  ASSERT_TRUE(dib->Erode(kFull3, 3, nullptr, nullptr));
  EXPECT_EQ(Picture(dib.Get()), (std::vector<std::string>{".....", ".###.", ".###.", ".###.", "....."}));
  // Filled again so that the border pixels are set before the dilation. Only then does the picture
  // show that dilation clears them, instead of them having been 0 from the erosion.
  dib->Fill(1);
  ASSERT_TRUE(dib->Dilate(kFull3, 3));
  EXPECT_EQ(Picture(dib.Get()), (std::vector<std::string>{".....", ".###.", ".###.", ".###.", "....."}));
}

TEST(Dib, ErodeHonoursTheElementShapeAndEvenSizes) {
  // A plus-shaped element keeps a pixel whose four direct neighbours are set.
  const BYTE plus[9] = {0, 1, 0, 1, 1, 1, 0, 1, 0};
  NoPaintDib dib;
  dib->Create(7, 5, 32);
  // Only (2, 2) has its four direct neighbours set. Its diagonal neighbours are 0, so a full
  // square would remove it as well; that it stays shows that the zero cells of the element are
  // skipped.
  Paint(dib.Get(), 1, 1, {".#...", "###..", ".#..."});
  ASSERT_TRUE(dib->Erode(plus, 3, nullptr, nullptr));
  EXPECT_EQ(Picture(dib.Get()), (std::vector<std::string>{".......", ".......", "..#....", ".......", "......."}));

  // A 2 x 2 element reaches one pixel left and up, none right and down.
  const BYTE two[4] = {1, 1, 1, 1};
  NoPaintDib even;
  even->Create(5, 5, 32);
  // The block covers (1, 1) to (2, 2). Pixel (2, 2) looks at itself, its left, its upper and its
  // upper left neighbour, all set, and stays. Pixel (1, 1) looks at column 0 and row 0, which are
  // clear, and goes.
  Paint(even.Get(), 1, 1, {"##", "##"});
  ASSERT_TRUE(even->Erode(two, 2, nullptr, nullptr));
  EXPECT_EQ(Picture(even.Get()), (std::vector<std::string>{".....", ".....", "..#..", ".....", "....."}));
}

TEST(Dib, EightBitErosionUsesTheQuickTestAndReportsProgress) {
  NoPaintDib dib;
  dib->Create(20, 300, 8);
  dib->Fill(3);
  CCountingProgress progress;
  ASSERT_TRUE(dib->Erode(kFull3, 3, nullptr, &progress));
  // The position is set once, to 0, and the rest is reported in steps. The bounds below allow 95
  // to 150 steps for 300 rows, so the exact number is left open but one step per row would fail.
  ASSERT_EQ(progress.m_positions, std::vector<int>{0});
  EXPECT_GE(progress.m_nSteps, 95);
  EXPECT_LE(progress.m_nSteps, 150);
  EXPECT_EQ(Px8(dib.Get(), 0, 5), 0);
  EXPECT_EQ(Px8(dib.Get(), 1, 5), 1);
  EXPECT_EQ(Px8(dib.Get(), 19, 5), 0);

  // Into a caller's buffer: only 1s are written there, the canvas stays as it was.
  NoPaintDib src;
  src->Create(6, 6, 8);
  src->Fill(9);
  DWORD nImage = 0;
  src->GetBits(&nImage);
  // Sized with padding, since the buffer has the layout of the canvas. The 7s tell bytes never
  // written from bytes written as 0.
  std::vector<BYTE> out(nImage, 7);
  ASSERT_TRUE(src->Erode(kFull3, 3, out.data(), nullptr));
  EXPECT_EQ(Px8(src.Get(), 0, 0), 9);
  // Pixels that do not survive are left alone in a caller's buffer, so a caller who wants a full
  // mask has to zero it first.
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(out[8 + 1], 1);
}

TEST(Dib, OperationsRefuseWrongDepthsAndEmptyCanvases) {
  NoPaintDib d8, empty, d16;
  d8->Create(8, 8, 8);
  d16->Create(8, 8, 16);
  // Erode works on 8 and 32 bits, while dilation, opening, closing and thinning refuse 8 bits.
  // ExtractEdge also takes 16 bits, which is why the last check expects success. A null element or
  // a size of 0 is refused too.
  EXPECT_FALSE(d8->Dilate(kFull3, 3));
  EXPECT_FALSE(d8->MorphOpen(kFull3, 3));
  EXPECT_FALSE(d8->MorphClose(kFull3, 3));
  EXPECT_FALSE(d8->Thin());
  EXPECT_FALSE(d16->Erode(kFull3, 3, nullptr, nullptr));
  EXPECT_FALSE(empty->Erode(kFull3, 3, nullptr, nullptr));
  EXPECT_FALSE(empty->ExtractEdge());
  EXPECT_FALSE(d8->Erode(nullptr, 3, nullptr, nullptr));
  EXPECT_FALSE(d8->Erode(kFull3, 0, nullptr, nullptr));
  EXPECT_TRUE(d16->ExtractEdge());
}

TEST(Dib, OpeningRemovesSpecksAndClosingFillsHoles) {
  NoPaintDib dib;
  dib->Create(11, 9, 32);
  // The speck lies at (1, 1) and the block covers x 6 to 9 and y 2 to 5. Opening erodes first,
  // which removes the speck and shrinks the block to 7 to 8 by 3 to 4, and then dilates, which
  // brings the block back but has no speck left to grow.
  Paint(dib.Get(), 1, 1, {"#........", ".....####", ".....####", ".....####", ".....####"});
  ASSERT_TRUE(dib->MorphOpen(kFull3, 3));
  EXPECT_EQ(PixelAt(dib.Get(), 1, 1), 0u);
  EXPECT_EQ(PixelAt(dib.Get(), 7, 3), 1u);

  NoPaintDib holed;
  holed->Create(9, 9, 32);
  // The hole lies at (4, 4). Closing dilates first, which fills it from its neighbours, and the
  // erosion that follows keeps it because its surroundings are now set.
  Paint(holed.Get(), 2, 2, {"#####", "#####", "##.##", "#####", "#####"});
  ASSERT_TRUE(holed->MorphClose(kFull3, 3));
  EXPECT_EQ(PixelAt(holed.Get(), 4, 4), 1u);
}

TEST(Dib, ThinLeavesASkeletonOrNothing) {
  NoPaintDib narrow;
  narrow->Create(4, 100, 32);
  // A canvas set right up to its edges and only four pixels wide leaves no skeleton, yet the call
  // still succeeds.
  narrow->Fill(0x00FFFFFF);
  ASSERT_TRUE(narrow->Thin());
  for (const std::string& row : Picture(narrow.Get())) EXPECT_EQ(row, "....");

  NoPaintDib bar;
  bar->Create(20, 9, 32);
  Paint(bar.Get(), 2, 2, {"##############", "##############", "##############", "##############", "##############"});
  ASSERT_TRUE(bar->Thin());
  int nSet = 0;
  for (const std::string& row : Picture(bar.Get())) {
    // Thinning leaves only 0 and 255, whatever the input values were: the bar was painted with 1s
    // and its skeleton is read back as '*'.
    EXPECT_EQ(row.find_first_not_of(".*"), std::string::npos) << row;
    nSet += static_cast<int>(std::count(row.begin(), row.end(), '*'));
  }
  // A thick bar thins to a line along its middle, one pixel wide.
  EXPECT_GE(nSet, 8);
  EXPECT_LE(nSet, 16);
  // At most one set pixel per column proves that the line is one pixel wide. A column may have
  // none, since the skeleton can be shorter than the 14 columns of the bar.
  for (int x = 0; x < 20; ++x) {
    int nInColumn = 0;
    for (int y = 0; y < 9; ++y) nInColumn += PixelAt(bar.Get(), x, y) ? 1 : 0;
    EXPECT_LE(nInColumn, 1) << x;
  }
}

TEST(Dib, ExtractEdgeKeepsTheOutline) {
  NoPaintDib dib;
  dib->Create(7, 7, 32);
  // A pixel surrounded by set pixels is cleared, so of the 25 pixels the inner 3 x 3 goes and 16
  // remain.
  Paint(dib.Get(), 1, 1, {"#####", "#####", "#####", "#####", "#####"});
  ASSERT_TRUE(dib->ExtractEdge());
  EXPECT_EQ(Picture(dib.Get()), (std::vector<std::string>{".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......."}));

  NoPaintDib flat;
  // With two rows no pixel has neighbours both above and below, so nothing is interior. The call
  // succeeds and the pixels keep their value 4 instead of becoming 1.
  flat->Create(5, 2, 8);
  flat->Fill(4);
  EXPECT_TRUE(flat->ExtractEdge());
  EXPECT_EQ(Px8(flat.Get(), 2, 0), 4);
  EXPECT_EQ(Px8(flat.Get(), 2, 1), 4);
}

TEST(Dib, FlipVerticalSwapsRows) {
  NoPaintDib dib;
  dib->Create(2, 3, 8);
  Px8(dib.Get(), 0, 0) = 1;
  Px8(dib.Get(), 0, 1) = 2;
  Px8(dib.Get(), 0, 2) = 3;
  // The second argument decides whether anything happens: with FALSE the rows stay as they are.
  // With TRUE rows 0 and 2 change places, and the middle row of an odd height stays.
  dib->FlipVertical(0, FALSE);
  EXPECT_EQ(Px8(dib.Get(), 0, 0), 1);
  dib->FlipVertical(0, TRUE);
  EXPECT_EQ(Px8(dib.Get(), 0, 0), 3);
  EXPECT_EQ(Px8(dib.Get(), 0, 1), 2);
  EXPECT_EQ(Px8(dib.Get(), 0, 2), 1);
}

TEST(Dib, RawFileRoundTripAndDamagedFiles) {
  const std::string sPath = DibTempPath("canvas.raw");
  NoPaintDib empty;
  // A leftover file would make the check below fail, which expects that refusing to save an empty
  // canvas creates no file.
  std::filesystem::remove(sPath);
  EXPECT_FALSE(empty->SaveRawFile(sPath.c_str()));
  EXPECT_FALSE(std::filesystem::exists(sPath));

  NoPaintDib dib;
  dib->Create(3, 2, 32);
  PixelAt(dib.Get(), 2, 1) = 0x00112233;
  ASSERT_TRUE(dib->SaveRawFile(sPath.c_str()));
  const std::vector<BYTE> bytes = ReadBytes(sPath);
  // The header takes 13 bytes: width at 0, height at 4, one byte of depth at 8 and the image size
  // at 9, low bytes first. The 24 bytes of pixels follow directly.
  ASSERT_EQ(bytes.size(), 13u + 24u);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[4], 2);
  EXPECT_EQ(bytes[8], 32);
  EXPECT_EQ(bytes[9], 24);

  NoPaintDib back;
  ASSERT_TRUE(back->LoadRawFile(sPath.c_str()));
  EXPECT_EQ(back->GetSize(), CSize(3, 2));
  EXPECT_EQ(PixelAt(back.Get(), 2, 1), 0x00112233u);

  struct Damage {
    const char* pszName;
    std::vector<BYTE> bytes;
  };
  // Each variant breaks one rule: an image size of 20 where 3 x 2 x 32 bits needs 24, one pixel
  // byte missing, a header cut inside its size field, a depth above 32, and the top bit of the
  // width set, which makes it negative.
  std::vector<BYTE> sizeMismatch = bytes;
  sizeMismatch[9] = 20;
  std::vector<BYTE> truncated(bytes.begin(), bytes.end() - 1);
  std::vector<BYTE> shortHeader(bytes.begin(), bytes.begin() + 10);
  std::vector<BYTE> badDepth = bytes;
  badDepth[8] = 40;
  // 30000 x 30000 x 8 bits claims 900 MB with 37 bytes behind it.
  std::vector<BYTE> absurd = {0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0, 8, 0x00, 0xE9, 0xA4, 0x35};
  absurd.resize(40, 0);
  std::vector<BYTE> negative = bytes;
  negative[3] = 0x80;
  const Damage damages[] = {{"size mismatch", sizeMismatch}, {"truncated", truncated}, {"short header", shortHeader},
                            {"bad depth", badDepth},         {"absurd", absurd},       {"negative width", negative}};
  for (const Damage& d : damages) {
    WriteBytes(sPath, d.bytes);
    NoPaintDib load;
    EXPECT_FALSE(load->LoadRawFile(sPath.c_str())) << d.pszName;
  }
  NoPaintDib missing;
  EXPECT_FALSE(missing->LoadRawFile((sPath + ".none").c_str()));
  std::filesystem::remove(sPath);
}

// An image file name that stands for a device is refused without the device being opened.
TEST(Dib, ImageFilesThatAreDevicesAreRefusedUnopened) {
  const std::string sPath = DibTempPath("device.bmp");
  std::filesystem::remove(sPath);
  vx::test::CNodeUnderWatch device(sPath, vx::test::CNodeUnderWatch::kNullDevice);
  // Where the watched device cannot be set up the test proves nothing, so it is skipped with the
  // reason and not counted as passed.
  if (!device.Ready()) GTEST_SKIP() << device.Why();
  NoPaintDib dib;
  EXPECT_FALSE(dib->LoadBmpFile(sPath.c_str()));
  EXPECT_FALSE(dib->LoadRawFile(sPath.c_str()));
  // Asked once after both loads, so it covers the BMP and the raw reader together.
  EXPECT_FALSE(device.WasOpened());
  std::filesystem::remove(sPath);
}

TEST(Dib, BmpFileRoundTripKeepsPixelsAndPalette) {
  const std::string sPath = DibTempPath("canvas.bmp");
  NoPaintDib dib;
  // Set before Create on purpose: the entry is expected in the saved file, so creating the pixels
  // must not reset the palette.
  dib->SetPaletteEntry(7, RGB(10, 20, 30));
  ASSERT_TRUE(dib->Create(3, 2, 8));
  Px8(dib.Get(), 0, 0) = 7;
  Px8(dib.Get(), 2, 1) = 1;
  ASSERT_TRUE(dib->SaveBmpFile(sPath.c_str()));
  const std::vector<BYTE> bytes = ReadBytes(sPath);
  // File header, info header, 256 palette entries of 4 bytes, and two rows of 3 pixels padded to 4
  // bytes each.
  ASSERT_EQ(bytes.size(), 14u + 40u + 1024u + 8u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(bytes[10], (14 + 40 + 1024) & 0xFF);
  // RGBQUAD order: blue, green, red.
  EXPECT_EQ(bytes[54 + 7 * 4 + 0], 30);
  EXPECT_EQ(bytes[54 + 7 * 4 + 2], 10);

  NoPaintDib back;
  ASSERT_TRUE(back->LoadBmpFile(sPath.c_str()));
  EXPECT_EQ(back->GetSize(), CSize(3, 2));
  EXPECT_EQ(back->GetBitCount(), 8);
  EXPECT_EQ(Px8(back.Get(), 0, 0), 7);
  EXPECT_EQ(Px8(back.Get(), 2, 1), 1);
  EXPECT_EQ(back->GetPaletteEntry(7), RGB(10, 20, 30));

  NoPaintDib d32;
  d32->Create(2, 2, 32);
  PixelAt(d32.Get(), 1, 0) = 0x00ABCDEF;
  ASSERT_TRUE(d32->SaveBmpFile(sPath.c_str()));
  // 32-bit files carry no palette, so the pixels follow the two headers. The same path held a
  // longer file before, so the size also shows that nothing of it remains.
  EXPECT_EQ(ReadBytes(sPath).size(), 14u + 40u + 16u);
  NoPaintDib back32;
  ASSERT_TRUE(back32->LoadBmpFile(sPath.c_str()));
  EXPECT_EQ(PixelAt(back32.Get(), 1, 0), 0x00ABCDEFu);
  std::filesystem::remove(sPath);
}

// A save that cannot be written (a full disk) keeps the file that was there, in both formats.
TEST(Dib, FailedSaveKeepsTheOldFile) {
  const std::filesystem::path dir = DibTempPath("keep");
  std::filesystem::create_directories(dir);
  NoPaintDib dib;
  dib->Create(4, 4, 32);
  for (const char* pszName : {"a.bmp", "a.raw"}) {
    const std::string sPath = (dir / pszName).string();
    WriteBytes(sPath, {'o', 'l', 'd'});
    {
      // Lives only in this block, so the old file is written before it and read back after it
      // under normal conditions.
      vx::test::CDiskFull full;
      EXPECT_FALSE(sPath.ends_with(".bmp") ? dib->SaveBmpFile(sPath.c_str()) : dib->SaveRawFile(sPath.c_str()));
    }
    EXPECT_EQ(ReadBytes(sPath), (std::vector<BYTE>{'o', 'l', 'd'})) << pszName;
  }
  // Only a.bmp and a.raw may remain, so a failed save has to remove whatever it wrote beside the
  // target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // no temporary left
  std::filesystem::remove_all(dir);
}

TEST(Dib, DamagedBmpFilesFailAndLeaveTheCanvasEmpty) {
  const std::string sPath = DibTempPath("damaged.bmp");
  NoPaintDib good;
  good->Create(4, 4, 32);
  ASSERT_TRUE(good->SaveBmpFile(sPath.c_str()));
  const std::vector<BYTE> bytes = ReadBytes(sPath);

  // Returns a changed copy and leaves the good file's bytes as they are, so each case carries only
  // its own damage. The patch must lie within the 118 bytes of that file, as std::copy does not
  // extend the vector.
  auto patched = [&](size_t nAt, std::vector<BYTE> with) {
    std::vector<BYTE> b = bytes;
    std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(nAt));
    return b;
  };
  // The patched offsets are BMP header fields: width at 18, height at 22, depth at 28 and the
  // number of colours at 46. The huge case is 20000 x 20000, which at 32 bits claims 1.6 GB. The
  // lowest height is -2147483648; a negative height means rows stored top down, and this one has
  // no positive counterpart in 32 bits.
  const std::vector<std::pair<const char*, std::vector<BYTE>>> damages = {
      {"not BM", patched(0, {'X', 'M'})},
      {"truncated pixels", std::vector<BYTE>(bytes.begin(), bytes.end() - 5)},
      {"header only", std::vector<BYTE>(bytes.begin(), bytes.begin() + 20)},
      {"empty", {}},
      {"zero width", patched(18, {0, 0, 0, 0})},
      {"negative width", patched(18, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"huge", patched(18, {0x20, 0x4E, 0, 0, 0x20, 0x4E, 0, 0})},
      {"bad depth", patched(28, {0x30, 0})},
      {"lowest height", patched(22, {0, 0, 0, 0x80})},
      {"absurd colour count", patched(46, {0xFF, 0xFF, 0xFF, 0xFF})},
  };
  for (const auto& [pszName, data] : damages) {
    WriteBytes(sPath, data);
    NoPaintDib dib;
    // The canvas has pixels before the load, so null bits afterwards show that a failed load drops
    // the old picture instead of keeping it.
    dib->Create(2, 2, 8);
    EXPECT_FALSE(dib->LoadBmpFile(sPath.c_str())) << pszName;
    EXPECT_EQ(dib->GetBits(nullptr), nullptr) << pszName;
  }
  std::filesystem::remove(sPath);
}
