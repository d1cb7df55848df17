// Canvases in archives: the record with and without a palette, older and newer versions, damaged
// and absurd records, and the JPEG record with its quality file.
#include <corekit/ICorekit.h>
#include <corekit/IDib.h>

#include <base/Archive.h>
#include <base/File.h>
#include <base/MemFile.h>
#include <gdi/ImageFiles.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks how canvases are written to archives and read back, both as plain records and as JPEG
// records. Plain records go through temporary files, which lets WriteWords forge damaged ones word
// by word; JPEG records stay in memory, where tests alter single bytes. The Load helpers turn an
// archive exception into FALSE, so a refused record and one that ends early look alike to the
// tests. DibPtr owns one canvas and releases it at the end of its scope.
struct DibPtr {
  IDib* p = CreateINoPaintDib();
  ~DibPtr() { p->Release(); }
  IDib* operator->() const { return p; }
};

std::string TempPath(const std::string& sName) {
  // The process id keeps test runs going on at the same time from sharing a file.
  return (std::filesystem::temp_directory_path() / ("vexa-dibar-" + std::to_string(getpid()) + "-" + sName)).string();
}

void Store(IDib* pDib, const std::string& sPath) {
  CFile file(sPath.c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  ASSERT_TRUE(pDib->Serialize(ar));
  ar.Close();
}

// Loads a canvas; a CArchiveException counts as a failed load.
BOOL Load(IDib* pDib, const std::string& sPath) {
  CFile file(sPath.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  try {
    return pDib->Serialize(ar);
  } catch (CArchiveException* e) {
    // Archive exceptions are thrown by pointer, so the handler has to free them.
    e->Delete();
    return FALSE;
  }
}

void WriteWords(const std::string& sPath, const std::vector<DWORD>& words, size_t nExtraBytes = 0, BYTE bFill = 0) {
  std::ofstream out(sPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
  out << std::string(nExtraBytes, static_cast<char>(bFill));
}

// The bytes of a memory file, from its start.
std::vector<BYTE> Contents(CMemFile& file) {
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

DWORD WordAt(const std::vector<BYTE>& bytes, size_t nOffset) {
  DWORD v = 0;
  // Copying the bytes avoids a misaligned read at odd offsets.
  std::memcpy(&v, bytes.data() + nOffset, 4);
  return v;
}

// A JPEG record of the canvas followed by a marker word, in a memory file.
void StoreJpeg(IDib* pDib, CMemFile& file, BOOL bExpected = TRUE) {
  CArchive ar(&file, CArchive::store);
  EXPECT_EQ(pDib->SerializeJpeg(ar), bExpected);
  // The marker shows on loading whether the reader stopped exactly at the end of its record.
  ar << static_cast<DWORD>(0xCAFEF00D);
  ar.Close();
}

// Loads a JPEG record from the bytes; the marker word behind it must follow when it loads.
BOOL LoadJpeg(IDib* pDib, std::vector<BYTE> bytes) {
  // The memory file works on a writable buffer, which is why the bytes are taken by value; the
  // caller's record stays unchanged.
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  try {
    if (!pDib->SerializeJpeg(ar)) return FALSE;
    DWORD dwMarker = 0;
    ar >> dwMarker;
    EXPECT_EQ(dwMarker, 0xCAFEF00Du);
    return TRUE;
  } catch (CArchiveException* e) {
    e->Delete();
    return FALSE;
  }
}

// A 32-bit canvas of noise, whose encoded size depends on the quality.
void FillNoise(IDib* pDib, int nSide) {
  ASSERT_TRUE(pDib->Create(nSide, nSide, 32));
  DWORD* p = reinterpret_cast<DWORD*>(pDib->GetBits(nullptr));
  DWORD v = 12345;
  for (int i = 0; i < nSide * nSide; ++i) {
    // The fixed seed and the wrap at 32 bits give the same picture on each run.
    v = v * 1103515245 + 12345;
    // The shift drops the low bits, which repeat quickly in such a generator; the mask leaves the
    // top byte zero.
    p[i] = (v >> 8) & 0xFFFFFF;
  }
}

size_t EncodedSize(IDib* pDib, int nQuality) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = pDib->GetSize().cx;
  // A negative height marks the rows as running from the top down.
  bmi.bmiHeader.biHeight = -pDib->GetSize().cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  std::vector<BYTE> data;
  EXPECT_TRUE(Jpeg_Encode(&bmi, pDib->GetBits(nullptr), nQuality, data));
  return data.size();
}

bool Near(DWORD a, DWORD b, int nTolerance) {
  for (int nShift = 0; nShift < 24; nShift += 8) {
    // Subtracting as int allows negative differences, which unsigned values would wrap. The top
    // byte is not compared.
    const int d = static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF);
    if (d > nTolerance || d < -nTolerance) return false;
  }
  return true;
}

}  // namespace

TEST(DibArchive, CanvasWithPaletteRoundTrips) {
  const std::string sPath = TempPath("pal.bin");
  DibPtr dib;
  // The palette entry is set before the bitmap is made and has to survive the round trip.
  dib->SetPaletteEntry(3, RGB(1, 2, 3));
  ASSERT_TRUE(dib->Create(3, 2, 8));
  // Rows of three 8-bit pixels are padded to four bytes, so byte 5 is the second pixel of the
  // second row.
  dib->GetBits(nullptr)[5] = 3;
  Store(dib.p, sPath);
  // The parts are the version, four header words, the palette flag, 256 palette entries of four
  // bytes, and two padded rows of pixels.
  EXPECT_EQ(std::filesystem::file_size(sPath), 4u + 16u + 1u + 1024u + 8u);
  DibPtr back;
  ASSERT_TRUE(Load(back.p, sPath));
  EXPECT_EQ(back->GetSize(), CSize(3, 2));
  EXPECT_EQ(back->GetBits(nullptr)[5], 3);
  EXPECT_EQ(back->GetPaletteEntry(3), RGB(1, 2, 3));

  DibPtr empty;
  Store(empty.p, sPath);
  // Loading an empty record succeeds and must drop the pixels left from the load before.
  ASSERT_TRUE(Load(back.p, sPath));
  EXPECT_EQ(back->GetBits(nullptr), nullptr);
  std::filesystem::remove(sPath);
}

TEST(DibArchive, VersionsAndDamagedRecords) {
  const std::string sPath = TempPath("ver.bin");
  struct Case {
    const char* pszName;
    std::vector<DWORD> words;
    size_t nExtra;
    BOOL bOk;
  };
  // The words are version, width, height, depth and pixel byte count. From version 1 on, a palette
  // flag byte follows, hence the "1 +" in the extra bytes. A 2 x 1 canvas at 32 bits needs 8
  // bytes, so a count of 12 contradicts its header.
  const Case cases[] = {
      // version 0 has no palette flag: header, then 2 x 1 x 32 bits of pixels
      {"version 0", {0, 2, 1, 32, 8}, 8, TRUE},
      {"version 2", {2, 2, 1, 32, 8}, 9, FALSE},
      {"truncated pixels", {1, 2, 1, 32, 8}, 1 + 5, FALSE},
      {"size mismatch", {1, 2, 1, 32, 12}, 1 + 12, FALSE},
      {"bad depth", {1, 2, 1, 40, 8}, 1 + 8, FALSE},
      // 20000 x 20000 x 32 bits claims 1.6 GB with 100 bytes behind it
      {"absurd", {1, 20000, 20000, 32, 1600000000}, 1 + 100, FALSE},
      {"header cut", {1, 2, 1}, 0, FALSE},
  };
  for (const Case& c : cases) {
    WriteWords(sPath, c.words, c.nExtra);
    DibPtr dib;
    EXPECT_EQ(Load(dib.p, sPath), c.bOk) << c.pszName;
    if (!c.bOk) {
      EXPECT_EQ(dib->GetBits(nullptr), nullptr) << c.pszName;
    }
  }
  std::filesystem::remove(sPath);
}

TEST(DibArchive, JpegRecordHoldsExactlyItsDataAndLoadsAs32Bits) {
  // Left half index 4 (red), right half index 8 (blue) of the default colours.
  DibPtr dib;
  // A row of 32 one-byte pixels needs no padding, so y * 32 + x addresses it directly.
  ASSERT_TRUE(dib->Create(32, 16, 8));
  BYTE* pBits = dib->GetBits(nullptr);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) pBits[y * 32 + x] = x < 16 ? 4 : 8;
  CMemFile file;
  StoreJpeg(dib.p, file);
  const std::vector<BYTE> bytes = Contents(file);
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(WordAt(bytes, 0), 0u);
  // Version, data length, the data itself and the marker word: nothing else may be in the record.
  EXPECT_EQ(bytes.size(), 4 + 4 + WordAt(bytes, 4) + 4);
  // FF D8 opens every JPEG stream.
  EXPECT_EQ(bytes[8], 0xFF);
  EXPECT_EQ(bytes[9], 0xD8);

  DibPtr back;
  ASSERT_TRUE(LoadJpeg(back.p, bytes));
  EXPECT_EQ(back->GetSize(), CSize(32, 16));
  EXPECT_EQ(back->GetBitCount(), 32);
  const DWORD* p = reinterpret_cast<const DWORD*>(back->GetBits(nullptr));
  // The samples lie well away from the colour edge at x = 16, and the tolerance allows for lossy
  // coding.
  EXPECT_TRUE(Near(p[8 * 32 + 4], 0x00FF0000, 32)) << std::hex << p[8 * 32 + 4];
  EXPECT_TRUE(Near(p[8 * 32 + 27], 0x000000FF, 32)) << std::hex << p[8 * 32 + 27];

  DibPtr empty;
  CMemFile none;
  // An empty canvas has nothing to encode, so storing it must report failure.
  StoreJpeg(empty.p, none, FALSE);
}

TEST(DibArchive, DamagedJpegRecordsFailWithoutHugeAllocations) {
  DibPtr dib;
  FillNoise(dib.p, 8);
  CMemFile file;
  StoreJpeg(dib.p, file);
  const std::vector<BYTE> good = Contents(file);
  const DWORD n = WordAt(good, 4);

  // The frame header's height and width (big-endian) lie 5 bytes after its marker.
  std::vector<BYTE> bomb = good;
  // The data starts at byte 8, behind version and length. FF C0 marks a baseline frame header; two
  // length bytes and one precision byte follow it, which puts the height at i + 5 and the width at
  // i + 7.
  for (size_t i = 8; i + 9 < 8 + n; ++i) {
    if (bomb[i] == 0xFF && bomb[i + 1] == 0xC0) {
      // 16000 is split into 62 and 128, as 62 * 256 + 128 = 16000.
      bomb[i + 5] = bomb[i + 7] = 16000 >> 8;
      bomb[i + 6] = bomb[i + 8] = 16000 & 0xFF;
      break;
    }
  }
  std::vector<BYTE> newer = good;
  newer[0] = 1;
  std::vector<BYTE> longer = good;
  // Lowest byte first, this makes the length 0x00FFFFFF, about 16 million bytes.
  longer[4] = longer[5] = longer[6] = 0xFF;
  longer[7] = 0x00;
  std::vector<BYTE> garbage = good;
  // The version, the length and the marker stay valid, so only the data can cause the refusal.
  std::fill(garbage.begin() + 8, garbage.end() - 4, 0x5A);
  std::vector<BYTE> zero = {0, 0, 0, 0, 0, 0, 0, 0, 0x0D, 0xF0, 0xFE, 0xCA};
  // The length still promises n bytes, but only half of them are there.
  std::vector<BYTE> cut(good.begin(), good.begin() + 8 + n / 2);

  const struct {
    const char* pszName;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"16000 x 16000 claimed by a few hundred bytes", bomb},
      {"version 1", newer},
      {"size beyond the data", longer},
      {"not JPEG data", garbage},
      {"no data", zero},
      {"cut in the data", cut},
  };
  for (const auto& c : cases) {
    DibPtr back;
    EXPECT_FALSE(LoadJpeg(back.p, c.bytes)) << c.pszName;
    // The claimed width of 16000 must not reach the canvas.
    EXPECT_LT(back->GetSize().cx, 1000) << c.pszName;
  }
  DibPtr back;
  // The unaltered record loads, so the refusals above come from the alterations.
  EXPECT_TRUE(LoadJpeg(back.p, good));
}

TEST(DibArchive, JpegQualityComesFromTheProgramFolder) {
  const std::string sQualityFile = std::string(ICorekit::GetAppPath()) + "/jpgquality";
  DibPtr dib;
  FillNoise(dib.p, 32);
  const size_t n40 = EncodedSize(dib.p, 40);
  const size_t n85 = EncodedSize(dib.p, 85);
  // The sizes stand in for the quality used, which works only if they differ.
  ASSERT_NE(n40, n85);
  const struct {
    const char* pszFile;  // null: no file
    size_t nExpected;
  } cases[] = {
      {nullptr, n85}, {"40\n", n40}, {"40", n40}, {"101\n", n85}, {"0\n", n85}, {"\n40\n", n85}, {"abc\n", n85},
  };
  for (const auto& c : cases) {
    // Removing the file first keeps one case's setting out of the next, above all the case without
    // a file.
    std::filesystem::remove(sQualityFile);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the canvas is stored.
    if (c.pszFile) std::ofstream(sQualityFile) << c.pszFile;
    CMemFile file;
    StoreJpeg(dib.p, file);
    EXPECT_EQ(WordAt(Contents(file), 4), c.nExpected) << (c.pszFile ? c.pszFile : "no file");
  }
  // A file left behind would change the quality for later JPEG records.
  std::filesystem::remove(sQualityFile);
}
