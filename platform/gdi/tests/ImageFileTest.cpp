// JPEG, PNG and BMP images of DIB sections.
#include "Canvas.h"

#include <base/File.h>

#include <gtest/gtest.h>
#include <testing/DiskFull.h>
#include <testing/OpenWatch.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Red grows by 4 per column and green by 4 per row. The widest canvas used here has 48 columns, so
// the largest value is 47 * 4 = 188 and no channel wraps. Pixel (20, 10) holds red 80.
void Gradient(CTestCanvas& c) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.DC().SetPixelV(x, y, RGB(x * 4, y * 4, 128));
}

TEST(Jpeg, RoundTripWithinTolerance) {
  CTestCanvas c(48, 32);
  Gradient(c);
  std::vector<BYTE> data;
  ASSERT_TRUE(Jpeg_Encode(c.Bitmap(), 85, data));
  ASSERT_GT(data.size(), 100u);
  std::vector<BYTE> low;
  // Quality 10 has to give fewer bytes than quality 85, which shows that the argument reaches the
  // encoder.
  ASSERT_TRUE(Jpeg_Encode(c.Bitmap(), 10, low));
  EXPECT_LT(low.size(), data.size());
  HBITMAP back = Jpeg_Decode(data.data(), data.size());
  ASSERT_NE(back, nullptr);
  BITMAP bm{};
  GetObject(back, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 48);
  EXPECT_EQ(bm.bmHeight, 32);
  HDC dc = CreateSurfaceDC(back);
  // JPEG is lossy, so the test keeps the largest difference of any single channel over all pixels
  // and bounds that instead of asking for equality.
  int worst = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) {
      const COLORREF a = c.DC().GetPixel(x, y), b = GetPixel(dc, x, y);
      worst = std::max({worst, std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                        std::abs(GetBValue(a) - GetBValue(b))});
    }
  EXPECT_LE(worst, 12);
  // The DC was made on the decoded bitmap, so it goes first and the bitmap after it.
  DeleteDC(dc);
  DeleteObject(back);
}

TEST(Jpeg, BadDataFailsCleanly) {
  CTestCanvas c(16, 16);
  Gradient(c);
  std::vector<BYTE> data;
  ASSERT_TRUE(Jpeg_Encode(c.Bitmap(), 85, data));
  // A JPEG stream begins with the bytes FF D8, which a run of 5A never supplies.
  const std::vector<BYTE> garbage(200, 0x5A);
  EXPECT_EQ(Jpeg_Decode(garbage.data(), garbage.size()), nullptr);
  EXPECT_EQ(Jpeg_Decode(data.data(), 20), nullptr);
  EXPECT_EQ(Jpeg_Decode(nullptr, 0), nullptr);
  // Damage starts at index 2, so the two-byte start marker survives and the decoder gets as far as
  // the headers. Either result is accepted: the call only has to return, and a bitmap it does give
  // is freed.
  std::vector<BYTE> corrupt(data);
  for (size_t i = 2; i < corrupt.size() && i < 200; i += 3) corrupt[i] = 0xFF;
  HBITMAP h = Jpeg_Decode(corrupt.data(), corrupt.size());
  if (h) DeleteObject(h);
  // Data cut short is a failure, not a picture padded with grey.
  EXPECT_EQ(Jpeg_Decode(data.data(), data.size() / 2), nullptr);
  // The last two bytes of a JPEG are its end marker, so even this smallest cut has to be noticed.
  EXPECT_EQ(Jpeg_Decode(data.data(), data.size() - 2), nullptr);
}

TEST(Jpeg, MeasureThenWriteAndReadAtAnOffsetInAFile) {
  CTestCanvas c(40, 24);
  Gradient(c);
  int measured = 0;
  // With no file the call only reports the encoded size, which the checks below use as the exact
  // length of the image inside the file.
  ASSERT_TRUE(Jpeg_SaveToFile(nullptr, c.Bitmap(), 85, &measured));
  ASSERT_GT(measured, 0);
  const auto path = std::filesystem::temp_directory_path() / ("gdi-jpeg-" + std::to_string(getpid()) + ".bin");
  {
    // The inner block destroys this writer, and so closes the file, before the same path is opened
    // for reading.
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write("HEADER", 6);
    ASSERT_TRUE(Jpeg_SaveToFile(&f, c.Bitmap(), 85, nullptr));
    // Writing starts at the current position and leaves it right behind the image: 6 header bytes
    // plus the measured size.
    EXPECT_EQ(f.GetPosition(), ULONGLONG(6 + measured));
    f.Write("TAIL", 4);
  }
  CFile f(path.c_str(), CFile::modeRead);
  f.Seek(6, CFile::begin);
  HBITMAP back = nullptr;
  // The reader must consume exactly the given length, or the TAIL read next would come out
  // shifted.
  ASSERT_TRUE(Jpeg_ReadFromFile(&f, measured, &back));
  EXPECT_EQ(f.GetPosition(), ULONGLONG(6 + measured));
  char tail[4] = {};
  EXPECT_EQ(f.Read(tail, 4), 4u);
  EXPECT_EQ(std::string(tail, 4), "TAIL");
  BITMAP bm{};
  GetObject(back, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 40);
  EXPECT_EQ(bm.bmHeight, 24);
  HDC dc = CreateSurfaceDC(back);
  // The gradient's red at column 20 is 20 * 4 = 80, with the same tolerance as in the round trip.
  EXPECT_NEAR(GetRValue(GetPixel(dc, 20, 10)), 80, 12);
  DeleteDC(dc);
  DeleteObject(back);
  // A size beyond the end of the file fails without reading.
  f.Seek(6, CFile::begin);
  // The handle still holds the bitmap deleted above, so the null check after this shows that a
  // failed read clears it.
  EXPECT_FALSE(Jpeg_ReadFromFile(&f, 1 << 30, &back));
  EXPECT_EQ(back, nullptr);
  f.Close();
  std::filesystem::remove(path);
}

// PNG loses nothing, so true-colour pixels must come back equal, and a palette image must come
// back with its indices, not just its colours.
TEST(Png, RoundTripKeepsPixelsAndIndices) {
  CTestCanvas c(20, 10);
  Gradient(c);
  const auto path = std::filesystem::temp_directory_path() / ("gdi-png-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(Png_SaveFile(c.Bitmap(), path.c_str()));
  HBITMAP back = Png_LoadFile(path.c_str());
  ASSERT_NE(back, nullptr);
  HDC dc = CreateSurfaceDC(back);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(GetPixel(dc, x, y), c.DC().GetPixel(x, y));
  DeleteDC(dc);
  DeleteObject(back);
  std::filesystem::remove(path);

  const RGBQUAD table[3] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}};
  CTestCanvas p(5, 3, 8, table, 3);
  p.DC().SetPixelV(2, 1, PALETTEINDEX(2));
  std::vector<BYTE> data;
  ASSERT_TRUE(Png_Encode(p.Bitmap(), data));
  HBITMAP pb = Png_Decode(data.data(), data.size());
  ASSERT_NE(pb, nullptr);
  DIBSECTION ds{};
  GetObject(pb, sizeof(ds), &ds);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
  // The raw index of pixel (2, 1). Row 1 is the middle one of three, so it starts one stride into
  // the bits whichever way the rows run.
  EXPECT_EQ(static_cast<BYTE*>(ds.dsBm.bmBits)[ds.dsBm.bmWidthBytes + 2], 2);
  DeleteObject(pb);
  EXPECT_EQ(Png_Decode(data.data(), data.size() / 2), nullptr);
}

TEST(Bmp, RoundTripAndRejectsBadHeaders) {
  const RGBQUAD table[2] = {{0, 0, 0, 0}, {0, 255, 0, 0}};
  for (int bits : {8, 24, 32}) {
    CTestCanvas c(7, 5, bits, table, 2);
    // The two marks lie off the middle row: flipped top to bottom they would land on rows 3 and 0,
    // so a wrong row order shows.
    c.DC().SetPixelV(3, 1, RGB(0, 255, 0));
    c.DC().SetPixelV(0, 4, RGB(0, 255, 0));
    std::vector<BYTE> data;
    ASSERT_TRUE(Bmp_Encode(c.Bitmap(), data));
    EXPECT_EQ(data[0], 'B');
    // The info header follows the 14-byte file header: copied out, as it is not aligned.
    BITMAPINFOHEADER ih;
    std::memcpy(&ih, data.data() + sizeof(BITMAPFILEHEADER), sizeof(ih));
    EXPECT_EQ(ih.biHeight, 5);  // bottom-up on disk
    HBITMAP back = Bmp_Decode(data.data(), data.size());
    ASSERT_NE(back, nullptr) << bits;
    HDC dc = CreateSurfaceDC(back);
    EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 255, 0)) << bits;
    EXPECT_EQ(GetPixel(dc, 0, 4), RGB(0, 255, 0)) << bits;
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0)) << bits;
    DeleteDC(dc);
    DeleteObject(back);
    std::vector<BYTE> bad(data);
    // The header now claims rows of 100000 pixels while the data still holds rows of 7, so the
    // decoder must compare the claimed size with the bytes it was given.
    ih.biWidth = 100000;
    std::memcpy(bad.data() + sizeof(BITMAPFILEHEADER), &ih, sizeof(ih));
    EXPECT_EQ(Bmp_Decode(bad.data(), bad.size()), nullptr);
    EXPECT_EQ(Bmp_Decode(data.data(), data.size() - 4), nullptr);
  }
}

// A save that cannot be written (a full disk) keeps the image file that was there.
TEST(ImageFiles, FailedSaveKeepsTheOldFile) {
  CTestCanvas c(20, 10);
  Gradient(c);
  const auto dir = std::filesystem::temp_directory_path() / ("gdi-keep-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const char* pszName : {"a.png", "a.bmp"}) {
    const auto path = dir / pszName;
    std::ofstream(path) << "old";
    {
      // The full disk lasts to the end of this block; the old content is read back after it.
      vx::test::CDiskFull full;
      EXPECT_FALSE(path.extension() == ".png" ? Png_SaveFile(c.Bitmap(), path.c_str())
                                              : Bmp_SaveFile(c.Bitmap(), path.c_str()));
    }
    std::ifstream in(path);
    std::string sKept;
    in >> sKept;
    EXPECT_EQ(sKept, "old") << pszName;
  }
  // Exactly the two target files remain, so a third entry would be a leftover of a failed save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // no temporary left
  std::filesystem::remove_all(dir);
}

// An image file name that stands for a device is refused without the device being opened.
TEST(ImageFiles, DevicesAreRefusedUnopened) {
  const auto path = std::filesystem::temp_directory_path() / ("gdi-device-" + std::to_string(getpid()));
  std::filesystem::remove(path);
  vx::test::CNodeUnderWatch device(path, vx::test::CNodeUnderWatch::kNullDevice);
  // Where the device node cannot be set up the test is skipped with the reason, not failed.
  if (!device.Ready()) GTEST_SKIP() << device.Why();
  EXPECT_EQ(Png_LoadFile(path.c_str()), nullptr);
  EXPECT_EQ(Bmp_LoadFile(path.c_str()), nullptr);
  // A null result alone could also come from opening the device and finding no image there, so the
  // watch is asked separately.
  EXPECT_FALSE(device.WasOpened());
  std::filesystem::remove(path);
}

}  // namespace
