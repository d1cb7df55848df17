// The seven step-list programs of a small job compared byte for byte with files written by hand
// from their line formats: a table of writers and option sets, each run once more under a
// non-C locale; then the same files from the job moved to the ends of the coordinate range.
#include <testforge/StepListWriters.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RangeEnds.h"
#include "StepListJob.h"

namespace fs = std::filesystem;

namespace {

fs::path StepListGolden(const std::string& sName) {
  return fs::path(TESTFORGE_TEST_DATA) / "steplist" / sName;
}

std::tm StepListClock() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  return t;
}

std::unique_ptr<COutputSanXing> SanXing(const SanXingWriterArgs& args) {
  auto pWriter = std::make_unique<COutputSanXing>(args);
  pWriter->m_clock = StepListClock;
  return pWriter;
}

struct StepGoldenRow {
  const char* pszStem;
  std::function<std::unique_ptr<COutputIctStep>()> make;
  BOOL bGndPinFirst;
  BOOL bGridExchange;
  // Written file (after "Job1") and its golden (after the stem).
  std::vector<std::pair<const char*, const char*>> files;
};

template <class Writer, class Args>
std::function<std::unique_ptr<COutputIctStep>()> Make(Args args) {
  return [args] { return std::make_unique<Writer>(args); };
}

std::vector<StepGoldenRow> GoldenRows() {
  const StepWriterArgs kAllOn{TRUE, TRUE, TRUE, TRUE, TRUE};
  const StepWriterArgs kAllOff{FALSE, FALSE, FALSE, FALSE, FALSE};
  return {
      {"agilent",
       [] { return std::make_unique<COutputAgilentI1000>(); },
       TRUE,
       TRUE,
       {{".atd", ".atd"}, {".bom", ".bom"}}},
      {"hioki-gnd-first", [] { return std::make_unique<COutputHIOKI>(); }, TRUE, FALSE, {{".dxt", ".dxt"}}},
      {"hioki-gnd-last", [] { return std::make_unique<COutputHIOKI>(); }, FALSE, FALSE, {{".dxt", ".dxt"}}},
      {"okano-off", Make<COutputOkano>(kAllOff), TRUE, FALSE, {{".tx1", ".tx1"}}},
      {"okano-tx3", Make<COutputOkano>(kAllOn), TRUE, FALSE, {{".tx1", ".tx1"}, {".tx3", ".tx3"}}},
      {"sanxing-default",
       [] {
         return SanXing({TRUE, TRUE, TRUE, FALSE});
       },
       TRUE,
       TRUE,
       {{".pga", ".pga"}}},
      {"sanxing-skip",
       [] {
         return SanXing({FALSE, FALSE, FALSE, TRUE});
       },
       TRUE,
       TRUE,
       {{".pga", ".pga"}}},
      {"src-tdf", Make<COutputSrcTdf>(SrcWriterArgs{TRUE, TRUE}), TRUE, TRUE, {{".tdf", ".tdf"}}},
      {"src-ics",
       Make<COutputSrcIcs>(SrcWriterArgs{FALSE, FALSE}),
       TRUE,
       TRUE,
       {{".tdf", ".tdf"}, {"@U1.ics", ".U1.ics"}, {"@U2.ics", ".U2.ics"}, {"@Anet.QD", ".Anet.QD"}}},
      {"takaya-on", Make<COutputTakaya>(kAllOn), TRUE, FALSE, {{".ta3", ".ta3"}}},
      {"takaya-off", Make<COutputTakaya>(kAllOff), TRUE, FALSE, {{".ta3", ".ta3"}}},
      {"tescon-on", Make<COutputTescon>(kAllOn), TRUE, TRUE, {{".pga", ".pga"}}},
      {"tescon-off", Make<COutputTescon>(kAllOff), TRUE, TRUE, {{".pga", ".pga"}}},
  };
}

// The row's writer run on the job at the origin: the texts of its files, in the row's order.
std::vector<std::string> RunRow(const StepGoldenRow& row, POINT origin) {
  const fs::path dir = tftest::FreshFolder("steplist-golden");
  tftest::CStepListJob job(origin);
  const std::unique_ptr<COutputIctStep> pWriter = row.make();
  pWriter->SetCommonOptions(TRUE, TRUE, TRUE, FALSE, row.bGndPinFirst, row.bGridExchange, TRUE);
  EXPECT_TRUE(pWriter->Output(dir.c_str(), &job)) << row.pszStem;
  std::vector<std::string> texts;
  for (const auto& file : row.files) {
    // "@" names a file of its own, else the board's file with that extension.
    const char* pszWritten = file.first;
    const std::string sWritten = pszWritten[0] == '@' ? std::string(pszWritten + 1) : "Job1" + std::string(pszWritten);
    texts.push_back(tftest::ReadText(dir / sWritten));
  }
  return texts;
}

TEST(StepListGolden, ProgramsMatchTheHandWrittenFiles) {
  for (const char* pszLocale : {"C", "de_DE.UTF-8"}) {
    for (const StepGoldenRow& row : GoldenRows()) {
      const tftest::CLocaleRun locale(pszLocale);
      if (!locale.m_bSwitched) continue;
      const std::vector<std::string> texts = RunRow(row, {0, 0});
      for (size_t i = 0; i < row.files.size(); ++i) {
        EXPECT_TRUE(vx::test::MatchesGolden(texts[i], StepListGolden(row.pszStem + std::string(row.files[i].second))))
            << row.pszStem << " " << row.files[i].first << " " << pszLocale;
      }
    }
  }
}

// The programs write grid cells, not positions: the job and its grid moved together to each end
// of the coordinate range give the centred job's files.
TEST(StepListGolden, AJobAtEachEndOfTheRangeGivesTheCentredFiles) {
  for (const StepGoldenRow& row : GoldenRows()) {
    const std::vector<std::string> centred = RunRow(row, {0, 0});
    for (const POINT& o : tftest::RangeEndOrigins(40000, 3000)) {
      EXPECT_EQ(RunRow(row, o), centred) << row.pszStem << " at " << tftest::OriginText(o);
    }
  }
}

}  // namespace
