// The record of a failed load: the path of open records, the byte offset and the cause, and a
// load of its own nested in another.
#include <base/Base.h>
#include <base/LoadError.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Where() {
  return static_cast<const char*>(CLoadError::Describe());
}

// Reads an int past the end of a four-byte file inside "list / item 2"; true when it threw.
bool FailInsideItem(CMemFile& file) {
  try {
    CArchive ar(&file, CArchive::load);
    CLoadStep list(ar, "list");
    CLoadStep item(ar, "item", 2);
    int n = 0;
    ar >> n >> n;
  } catch (CArchiveException* e) {
    e->Delete();
    return true;
  }
  return false;
}

TEST(LoadError, NestedLoadKeepsTheOuterRecordAndSteps) {
  BYTE bytes[4] = {1, 0, 0, 0};
  CMemFile outerFile(bytes, sizeof(bytes));
  CLoadError::Reset();
  {
    CArchive ar(&outerFile, CArchive::load);
    CLoadStep outer(ar, "layer", 3);
    {
      // A setting file read in the middle of the load fails on its own.
      CLoadErrorScope scope;
      CMemFile inner(bytes, sizeof(bytes));
      EXPECT_TRUE(FailInsideItem(inner));
      EXPECT_EQ(Where(), "list / item 2, byte 4: the file ends early or is damaged");
    }
    EXPECT_FALSE(CLoadError::HasFailed());
    {
      // The outer load's steps are open again: its own failure names them.
      CLoadStep pad(ar, "pad", 7);
    }
    EXPECT_EQ(Where(), "layer 3 / pad 7, byte 0: the record is refused");
    {
      // A nested load that succeeds leaves the outer failure in place.
      CLoadErrorScope scope;
      EXPECT_FALSE(CLoadError::HasFailed());
    }
    EXPECT_EQ(Where(), "layer 3 / pad 7, byte 0: the record is refused");
    outer.Done();
  }
  CLoadError::Reset();
}

}  // namespace
