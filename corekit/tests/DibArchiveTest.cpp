// Canvases in archives: the record with and without a palette, older and newer versions, damaged
// and absurd records, and the JPEG record with its quality file.
#include <corekit/ICorekit.h>
#include <corekit/IDib.h>

#include <base/Archive.h>
#include <base/File.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct DibPtr {
  IDib* p = CreateINoPaintDib();
  ~DibPtr() { p->Release(); }
  IDib* operator->() const { return p; }
};

std::string TempPath(const std::string& sName) {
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
    e->Delete();
    return FALSE;
  }
}

void WriteWords(const std::string& sPath, const std::vector<DWORD>& words, size_t nExtraBytes = 0, BYTE bFill = 0) {
  std::ofstream out(sPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
  out << std::string(nExtraBytes, static_cast<char>(bFill));
}

}  // namespace

TEST(DibArchive, CanvasWithPaletteRoundTrips) {
  const std::string sPath = TempPath("pal.bin");
  DibPtr dib;
  dib->SetPaletteEntry(3, RGB(1, 2, 3));
  ASSERT_TRUE(dib->Create(3, 2, 8));
  dib->GetBits(nullptr)[5] = 3;
  Store(dib.p, sPath);
  EXPECT_EQ(std::filesystem::file_size(sPath), 4u + 16u + 1u + 1024u + 8u);
  DibPtr back;
  ASSERT_TRUE(Load(back.p, sPath));
  EXPECT_EQ(back->GetSize(), CSize(3, 2));
  EXPECT_EQ(back->GetBits(nullptr)[5], 3);
  EXPECT_EQ(back->GetPaletteEntry(3), RGB(1, 2, 3));

  DibPtr empty;
  Store(empty.p, sPath);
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
    if (!c.bOk) EXPECT_EQ(dib->GetBits(nullptr), nullptr) << c.pszName;
  }
  std::filesystem::remove(sPath);
}
