// The board-import object: its version, the enabling calls with a NULL sink, and the recording
// sink's answers that the readers' tests rely on.
#include <boardfeed/BoardfeedVer.h>
#include <boardfeed/IBoardfeed.h>
#include <common/QvRef.h>
#include <common/Version.h>

#include <gtest/gtest.h>

#include "RecordingSink.h"
#include "import/BoardfeedImpl.h"

namespace {

TEST(BoardfeedVersion, NamesTheLibrary) {
  CQvRef<IVersion> version(CBoardfeed_Ver::CreateVersion());
  ASSERT_TRUE(version);
  EXPECT_EQ(version->GetVersion(), 208u);
  EXPECT_EQ(version->GetCompatibleVersion(), 208u);
  EXPECT_EQ(version->GetName(), "Boardfeed.dll");
}

TEST(BoardfeedEntries, NullSinkOnlyEnablesTheFormat) {
  CBoardfeedImpl::ResetEnabledFormats();
  CQvRef<IBoardfeed> feed(CreateIBoardfeed());
  EXPECT_FALSE(feed->ImportPcadAccel(nullptr));
  EXPECT_TRUE(CBoardfeedImpl::IsFormatEnabled(8));
  EXPECT_FALSE(CBoardfeedImpl::IsFormatEnabled(0));
}

TEST(RecordingSink, AnswersAsTheHostDoes) {
  CRecordingSink sink;
  POINT p{1, 2};
  EXPECT_EQ(sink.AddPadCircle(&p, 10, 300, -1), nullptr);
  EXPECT_EQ(sink.AddPadCircle(&p, 10, -1, -1), nullptr);
  IPad* pPad = sink.AddPadCircle(&p, 10, 0, 3);
  ASSERT_NE(pPad, nullptr);
  EXPECT_NE(sink.AddPadCircle(&p, 10, 0, 3), pPad);
  POINT tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  sink.AddSurface(tri, 3, 0, 1, -1);
  EXPECT_FALSE(sink.AddSurfaceHole(tri, 3, 2));
  EXPECT_TRUE(sink.AddSurfaceHole(tri, 3, 1));
  EXPECT_EQ(sink.Lines()[2], "AddPadCircle (1,2) d10 L0 n3 -> pad#1");
}

}  // namespace
