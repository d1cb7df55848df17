// The library's version object.
#include <common/QvRef.h>
#include <decalwork/DecalworkVer.h>
#include <gtest/gtest.h>

// Checks that the library's version object reports 203 as version and compatible version, and the
// library's file name.
TEST(DecalworkVersion, NamesTheLibrary) {
  CQvRef<IVersion> version(CDecalwork_Ver::CreateVersion());
  ASSERT_TRUE(version);
  EXPECT_EQ(version->GetVersion(), 203u);
  EXPECT_EQ(version->GetCompatibleVersion(), 203u);
  EXPECT_EQ(version->GetName(), "Decalwork.dll");
}
