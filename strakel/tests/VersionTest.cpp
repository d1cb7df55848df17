// The library's version object: its values, its reference count and independent copies.
#include <gtest/gtest.h>
#include <strakel/StrakelVer.h>

// Checks a version object's fixed values, then follows its reference count down to zero beside a
// second, separate object.
TEST(StrakelVersionTest, ValuesCountAndIndependentObjects) {
  IVersion* p = CStrakel_Ver::CreateVersion();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetVersion(), 209u);
  EXPECT_EQ(p->GetCompatibleVersion(), 209u);
  CString sName = p->GetName();
  EXPECT_STREQ(sName, "Strakel.dll");
  sName = "changed";
  EXPECT_STREQ(p->GetName(), "Strakel.dll");

  // A new object starts with a count of 1, so AddRef returns 2.
  EXPECT_EQ(p->AddRef(), 2);
  EXPECT_EQ(p->Release(), 1);
  IVersion* q = CStrakel_Ver::CreateVersion();
  EXPECT_NE(p, q);
  EXPECT_EQ(q->GetRefCount(), 1);
  EXPECT_EQ(q->Release(), 0);
  EXPECT_EQ(p->Release(), 0);
}
