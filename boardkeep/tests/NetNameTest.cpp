// Tests of the net-name map: lookup and names array, generated names and the record.
#include "model/layers/NetName.h"

#include "ArchiveTestUtil.h"

#include <gtest/gtest.h>

TEST(NetName, LookupAndNamesArrayAreFilledApart) {
  CNetName names;
  EXPECT_EQ(names.Add("t1"), 0);
  // Add upper-cases the name, so both spellings share index 0.
  EXPECT_EQ(names.Add("T1"), 0);
  EXPECT_EQ(names.Add("gnd"), 1);
  // Find and GetSize work on the names array, which stays empty until RebuildNames copies the
  // added names into it.
  EXPECT_EQ(names.Find("t1"), -1);
  EXPECT_EQ(names.GetSize(), 0);
  // A generated name ends in its own index, here NC_2.
  EXPECT_EQ(names.AddGenerated(), 2);
  names.RebuildNames();
  EXPECT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names.Find("t1"), 0);
  EXPECT_EQ(names.GetName(1), "GND");
  EXPECT_EQ(names.GetName(2), "NC_2");
  EXPECT_EQ(names.GetName(3), "");
  EXPECT_EQ(names.GetName(-1), "");
  // Setting past the end grows the array from 3 to 6, with empty names between; a negative index
  // is ignored.
  names.SetName(5, "Vcc");
  names.SetName(-1, "ignored");
  EXPECT_EQ(names.GetSize(), 6);
  EXPECT_EQ(names.Find("vcc"), -1);  // SetName keeps the caller's case; Find upper-cases
}

TEST(NetName, RecordRoundTripAndDamagedRecords) {
  CNetName source;
  source.SetName(0, "A");
  source.SetName(2, "C");
  const auto bytes = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });
  CNetName copy;
  // The load must replace this longer content, so the size drops from 8 to 3.
  copy.SetName(7, "old");
  ASSERT_TRUE(LoadBytes(bytes, [&](CArchive& ar) { return copy.Serialize(ar); }));
  EXPECT_EQ(copy.GetSize(), 3);
  EXPECT_EQ(copy.GetName(2), "C");
  EXPECT_EQ(copy.GetName(1), "");

  struct Case {
    const char* name;
    std::function<void(CArchive&)> write;
  };
  const Case cases[] = {
      {"newer version", [](CArchive& ar) { ar << 1 << 0; }},
      {"negative count", [](CArchive& ar) { ar << 0 << -2; }},
      {"count beyond the data", [](CArchive& ar) { ar << 0 << 0x7FFFFFFF << CString("x"); }},
      {"short", [](CArchive& ar) { ar << 0 << 2 << CString("x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNetName names;
    // A damaged record must make the load fail, whether its version, its count or its length is
    // wrong.
    EXPECT_FALSE(LoadBytes(StoreBytes(c.write), [&](CArchive& ar) { return names.Serialize(ar); }));
  }
}
