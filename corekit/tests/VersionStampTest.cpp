// The version word that opens every stored record.
#include <corekit/ICorekit.h>

#include <base/Archive.h>
#include <base/MemFile.h>

#include <gtest/gtest.h>

// Two stamps are stored at four bytes each, then loaded by a reader whose newest version is 3.
// Stamp 4 is refused yet still reported and consumed, so the next call reads stamp 0 and accepts
// it.
TEST(VersionStamp, StoresTheCurrentVersionAndRefusesNewerOnes) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    UINT nUnused = 77;
    EXPECT_TRUE(ICorekit::Serialize_Version(ar, 4, nUnused));
    EXPECT_EQ(nUnused, 77u);
    EXPECT_TRUE(ICorekit::Serialize_Version(ar, 0, nUnused));
    ar.Close();
  }
  EXPECT_EQ(file.GetLength(), 8u);
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  UINT nVersion = 0;
  EXPECT_FALSE(ICorekit::Serialize_Version(ar, 3, nVersion));
  EXPECT_EQ(nVersion, 4u);
  EXPECT_TRUE(ICorekit::Serialize_Version(ar, 3, nVersion));
  EXPECT_EQ(nVersion, 0u);
}
