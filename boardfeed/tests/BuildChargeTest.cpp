// The list readers that build their components after the last line charge the read budget, as
// each record is read, for no less than its build makes: whatever budget falls short of the board,
// the design is refused before the first part is built, never part-way through the build.
#include "ReadBudget.h"
#include "RecordingSink.h"
#include "cadif/CadifReader.h"
#include "cr5000/Cr5000Reader.h"
#include "pdif/PdifReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct BuiltAfterTheWalk {
  const char* pszReader;
  bftest::BudgetRead read;
  std::string sPath;
};

TEST(BuildCharge, NoBudgetRunsOutWhileTheComponentsAreBuilt) {
  const std::string sData = BOARDFEED_TEST_DATA_DIR;
  const BuiltAfterTheWalk kDesigns[] = {
      {"PDIF", bftest::WithBudget<CPdifReader>(&CPdifReader::Import), sData + "/pdif/board.pdf"},
      {"CADIF", bftest::WithBudget<CCadifReader>(&CCadifReader::Import),
       std::string(BOARDFEED_CADIF_DIR) + "/board.paf"},
      {"CR5000", bftest::WithBudget<CCr5000Reader>(&CCr5000Reader::Import), sData + "/cr5000/board.pcf"},
  };
  constexpr size_t kMostTried = 100000;
  for (const BuiltAfterTheWalk& design : kDesigns) {
    SCOPED_TRACE(design.pszReader);
    size_t nBudget = 0;
    for (; nBudget < kMostTried; ++nBudget) {
      CRecordingSink sink;
      if (design.read(CString(design.sPath), nBudget, &sink)) break;
      const std::vector<std::string> refusals = bftest::MessagesSaying(sink, {"Error: More than"});
      ASSERT_EQ(refusals.size(), 1U) << nBudget << "\n" << sink.Text();
      // A CR5000 test pad of the board's layout is a part built as its layer is read.
      const std::vector<std::string> parts = bftest::LinesStartingWith(sink.Lines(), {"AddPart "});
      const auto component = std::find_if(parts.begin(), parts.end(), [](const std::string& sLine) {
        return sLine.find("\"VX_TP") == std::string::npos;
      });
      ASSERT_EQ(component, parts.end()) << nBudget << ": " << refusals[0];
    }
    // The sweep reached the budget that holds the board.
    EXPECT_LT(nBudget, kMostTried);
  }
}

}  // namespace
