// IReg: typed loads that keep defaults, scaled doubles, integer arrays, the string cap and key
// deletion, on the test's temporary registry.
#include <corekit/IReg.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test works under a key named after itself, so values stored by one do not show up in
// another. The fixture owns the store handle, while each test closes the load handle it opens.
class RegTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_sPath = "Vexa-ICT\\Corekit\\";
    m_sPath += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    m_hStore = IReg::GetRegStoreKey(m_sPath);
    ASSERT_NE(m_hStore, nullptr);
  }
  void TearDown() override { RegCloseKey(m_hStore); }

  HKEY Load() {
    HKEY hKey = IReg::GetRegLoadKey(m_sPath);
    // This is an EXPECT because the fatal ASSERT macros return without a value and so cannot be
    // used in a function that returns a handle.
    EXPECT_NE(hKey, nullptr);
    return hKey;
  }

  CString m_sPath;
  HKEY m_hStore = nullptr;
};

TEST_F(RegTest, DoublesRoundHalvesAwayFromZero) {
  // The value is multiplied by the scale and stored as a rounded integer: 2.5 becomes 3 and -2.5
  // becomes -3. With scale 1000, 0.1234 becomes 123, which loads back as 0.123.
  IReg::RegStoreDouble(m_hStore, "m_fA", 2.5, 1);
  IReg::RegStoreDouble(m_hStore, "m_fB", -2.5, 1);
  IReg::RegStoreDouble(m_hStore, "m_fC", 0.1234, 1000);
  HKEY hKey = Load();
  int a = 0, b = 0;
  double c = 0;
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "m_fA", a));
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "m_fB", b));
  EXPECT_TRUE(IReg::RegLoadDouble(hKey, "m_fC", c, 1000));
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, -3);
  EXPECT_DOUBLE_EQ(c, 0.123);
  double d = 7;
  // A scale of 0 cannot be divided by, so the load reports failure and d keeps its 7.
  EXPECT_FALSE(IReg::RegLoadDouble(hKey, "m_fC", d, 0));
  EXPECT_EQ(d, 7);
  RegCloseKey(hKey);
}

TEST_F(RegTest, WrongTypeOrMissingKeepsTheDefault) {
  IReg::RegStoreRegSz(m_hStore, "m_sName", "text");
  // All 32 bits are set, so the same stored value reads as -1 through the signed load and as
  // 0xFFFFFFFF through the unsigned ones.
  IReg::RegStoreDWord(m_hStore, "m_nValue", 0xFFFFFFFF);
  HKEY hKey = Load();
  int n = 42;
  EXPECT_FALSE(IReg::RegLoadInt(hKey, "m_sName", n));
  EXPECT_FALSE(IReg::RegLoadInt(hKey, "m_nMissing", n));
  EXPECT_EQ(n, 42);
  CString s("default");
  EXPECT_FALSE(IReg::RegLoadRegSz(hKey, "m_nValue", s));
  EXPECT_STREQ(s, "default");
  EXPECT_TRUE(IReg::RegLoadRegSz(hKey, "m_sName", s));
  EXPECT_STREQ(s, "text");
  LONG l = 0;
  UINT u = 0;
  DWORD dw = 0;
  EXPECT_TRUE(IReg::RegLoadLong(hKey, "m_nValue", l));
  EXPECT_TRUE(IReg::RegLoadUInt(hKey, "m_nValue", u));
  EXPECT_TRUE(IReg::RegLoadDWord(hKey, "m_nValue", dw));
  EXPECT_EQ(l, -1);
  EXPECT_EQ(u, 0xFFFFFFFFu);
  EXPECT_FALSE(IReg::RegLoadInt(nullptr, "m_nValue", n));
  RegCloseKey(hKey);
}

TEST_F(RegTest, StringsAreCutAt259Characters) {
  IReg::RegStoreRegSz(m_hStore, "m_sLong", CString('x', 300));
  IReg::RegStoreRegSz(m_hStore, "m_sEmpty", "");
  // 258 ASCII characters and a two-byte character straddling the cut.
  IReg::RegStoreRegSz(m_hStore, "m_sWide", CString('y', 258) + "é");
  HKEY hKey = Load();
  CString s;
  EXPECT_TRUE(IReg::RegLoadRegSz(hKey, "m_sLong", s));
  EXPECT_EQ(s.GetLength(), 259);
  // s gets a text first, so that the check shows a stored empty string replacing it instead of
  // being taken for a missing value.
  s = "x";
  EXPECT_TRUE(IReg::RegLoadRegSz(hKey, "m_sEmpty", s));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(IReg::RegLoadRegSz(hKey, "m_sWide", s));
  // The value has 260 bytes, and a cut at 259 would keep half of the last character. That
  // character is dropped whole, which leaves the 258 before it.
  EXPECT_EQ(s.GetLength(), 258);
  RegCloseKey(hKey);
}

TEST_F(RegTest, IntegerArrays) {
  CArray<int, int> values;
  values.Add(7);
  values.Add(8);
  // The array becomes a count under m_a_count and one value per element, with the index from 0
  // after m_a_i.
  IReg::RegStoreIntArray(m_hStore, "m_a", values);
  HKEY hKey = Load();
  int n = 0;
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "m_a_count", n));
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "m_a_i1", n));
  EXPECT_EQ(n, 8);
  CArray<int, int> loaded;
  loaded.Add(1);
  EXPECT_TRUE(IReg::RegLoadIntArray(hKey, "m_a", loaded));
  // Loading appends: the 1 added beforehand stays at index 0 and the stored 7 and 8 follow it.
  ASSERT_EQ(loaded.GetSize(), 3);
  EXPECT_EQ(loaded[1], 7);
  EXPECT_EQ(loaded[2], 8);

  // The count still says 2 while the second element is gone. The load then fails but leaves the 7
  // it had already read, so a caller must not take a failure to mean an untouched array.
  RegDeleteValue(m_hStore, "m_a_i1");
  CArray<int, int> partial;
  EXPECT_FALSE(IReg::RegLoadIntArray(hKey, "m_a", partial));
  ASSERT_EQ(partial.GetSize(), 1);
  EXPECT_EQ(partial[0], 7);
  CArray<int, int> none;
  // A missing count is a failure, whereas the stored count of 0 below is a successful load of an
  // empty array.
  EXPECT_FALSE(IReg::RegLoadIntArray(hKey, "m_b", none));
  IReg::RegStoreDWord(m_hStore, "m_c_count", 0);
  EXPECT_TRUE(IReg::RegLoadIntArray(hKey, "m_c", none));
  EXPECT_EQ(none.GetSize(), 0);
  RegCloseKey(hKey);
}

TEST_F(RegTest, KeysOpenAndDelete) {
  EXPECT_EQ(IReg::GetRegLoadKey("Vexa-ICT\\NeverWritten"), nullptr);
  // The second attempt shows that the first one did not create the key while looking for it.
  EXPECT_EQ(IReg::GetRegLoadKey("Vexa-ICT\\NeverWritten"), nullptr);
  IReg::RegStoreDWord(m_hStore, "m_nKept", 5);
  for (const char* sub : {"\\One", "\\Two", "\\Three"}) {
    HKEY hSub = IReg::GetRegStoreKey(m_sPath + sub);
    ASSERT_NE(hSub, nullptr);
    RegCloseKey(hSub);
  }
  // Only the subkeys go: the key itself still opens afterwards and m_nKept is still in it.
  EXPECT_EQ(IReg::RegDeleteKeyTree(m_sPath), 1);
  HKEY hKey = Load();
  // The start value differs from the expected 0, so a query that wrote nothing would not pass.
  DWORD nSubKeys = 9;
  RegQueryInfoKey(hKey, nullptr, nullptr, nullptr, &nSubKeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(nSubKeys, 0u);
  int n = 0;
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "m_nKept", n));
  RegCloseKey(hKey);
  EXPECT_EQ(IReg::RegDeleteKeyTree("Vexa-ICT\\NeverWritten"), 0);
}

}  // namespace
