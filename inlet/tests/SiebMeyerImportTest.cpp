// The Sieb & Meyer 3000 drill reader: tools in mm, holes with and without a tool, the lines it
// skips or reports, and hostile lines. The image reads inch, so X1 is 100000 board units.
#include "GerberTestFile.h"
#include "drill/SiebMeyerImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct SiebMeyerCase {
  const char* sName;
  std::string sText;
  Lines calls;  // after the progress text
  Lines log;
};

TEST(SiebMeyerImport, ToolsHolesAndReportedLines) {
  // 0.8 mm is 0.8 / 25.4 * 100000 = 3150. A value left out keeps its last setting: X2 after x1y1t2
  // drills at 2,1 with tool 2, which has no size, is logged and gets 2000. A refused line changes
  // nothing, so X1 after X99999Y1 lands at Y 0. X2Y2 still belongs to tool 10001, which makes two
  // dropped holes.
  const SiebMeyerCase cases[] = {
      {"tools and holes",
       "%%3000\n$\nT1D0.8\nX12.5Y3\nx1y1t2\nX2\nT1\nT00\nY3X1\n",
       {"pad 1250000,300000 D10 +", "pad 100000,100000 D11 +", "pad 200000,100000 D11 +", "circle D10 3150",
        "circle D11 2000"},
       {"drill.txt: UnKnown Line 7: \nT1", "drill.txt: UnKnown Line 9: \nY3X1", "drill.txt: UnDefined Tool 2\n"}},
      {"no holes, no tools", "T1D0.8\nT2D1\n", {}, {}},
      {"tools above the table",
       "T10001D0.5\nT1D0.8\nX1Y1T10001\nX2Y2\nX3Y3T1\n",
       {"pad 300000,300000 D10 +", "circle D10 3150"},
       {"drill.txt:3: Tool number above 10000, its holes and paths dropped: X1Y1T10001",
        "drill.txt: 2 holes and paths of tools above 10000 dropped"}},
      {"numbers off the board range",
       "T1D0.8\nX99999Y1\nT2D99999999\nX1\n",
       {"pad 100000,0 D10 +", "circle D10 3150"},
       {"drill.txt: UnKnown Line 2: \nX99999Y1", "drill.txt: UnKnown Line 3: \nT2D99999999"}},
      {"values that are no number",
       "T1D0.8\nX1.2.3Y1\nX-Y1\nT2D0x1\nX1\n",
       {"pad 100000,0 D10 +", "circle D10 3150"},
       {"drill.txt: UnKnown Line 2: \nX1.2.3Y1", "drill.txt: UnKnown Line 3: \nX-Y1",
        "drill.txt: UnKnown Line 4: \nT2D0X1"}},
      {"over-long line",
       "T1D0.8\nX" + std::string(3000, '1') + "\nX1\n",
       {"pad 100000,0 D10 +", "circle D10 3150"},
       {"drill.txt:2: Line longer than 1023 characters, skipped: X111111111111111..."}},
  };
  for (const SiebMeyerCase& c : cases) {
    SCOPED_TRACE(c.sName);
    TempFile file(c.sText, "drill.txt");
    CRecordingImage image;
    // The format is given to the image before Import, so it is in place when the reader passes its
    // first coordinates.
    _FILE_FORMAT_INFO format = {3, 3, 0, 1, 0, 1, 1, 0};
    image.SetFileFormat(&format);
    CSiebMeyerImport reader;
    ASSERT_EQ(reader.Import(file.Path(), &image), 0);
    Lines calls = image.m_calls;
    // front and erase need a first element; the assertion ends the test before they touch an empty
    // list.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "bar Reading...drill.txt");
    calls.erase(calls.begin());
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(image.m_log, c.log);
  }
  // A missing file gives result 1 and nothing reaches the image, not even the progress text.
  CRecordingImage image;
  CSiebMeyerImport reader;
  EXPECT_EQ(reader.Import("/nonexistent/drill.txt", &image), 1);
  EXPECT_TRUE(image.m_calls.empty());
}

}  // namespace
