// Hostile drill files: corpus files cut short or with bytes overwritten are identified and read
// through the counting sinks in bounded memory. How long such reads take is measured by the drill
// import benchmark (bench/drill_import), which takes any file.
#include "GerberTestFile.h"
#include "drill/ExcellonImport.h"
#include "drill/SiebMeyerImport.h"
#include "testing/CountingDrill.h"

#include <testing/AllocationWatch.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

/// Drill files of several writers: routing, repeats and patterns, trailing zeros, many tools.
const char* const kDrillSources[] = {
    "gerbv/example/ekf2/drill0.exc",
    "gerbv/test/inputs/test-drill-repeat-1.exc",
    "gerbv/test/inputs/LimeSDR-QPCIe_1v2-RoundHoles.drl",
    "boards/siemens-2/NCDrill/ContourPlated.ncd",
    "boards/upverter/design_export.drl",
    "boards/allegro/ncdrill-1-4.drl",
};

/// The reader's 1 MiB buffers and the items of a few hundred thousand holes.
constexpr size_t kLargestAllocation = 16u << 20;
constexpr int kCuts = 4;
constexpr int kFlipped = 16;

// Identifies the bytes as Excellon and reads them with the format found, then reads them as Sieb
// & Meyer, checking the largest allocation.
void ReadDrillHostile(const std::string& bytes, const std::string& what) {
  TempFile file(bytes, "hostile.drl");
  vx::test::BeginAllocationWatch();
  CExcellonImport reader;
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  reader.Identify(file.Path(), -1, &format, nullptr);
  CCountingDrill drill;
  drill.SetFileFormat(&format);
  EXPECT_EQ(reader.ImportToDrill(file.Path(), &drill), 0) << what;
  CSiebMeyerImport siebMeyer;
  EXPECT_EQ(siebMeyer.Import(file.Path(), &drill.m_answers), 0) << what;
  const size_t nLargest = vx::test::EndAllocationWatch();
  EXPECT_LT(nLargest, kLargestAllocation) << what;
  EXPECT_LE(drill.m_answers.m_log.size(), 101u) << what;
}

TEST(DrillBadInputTest, CutAndOverwrittenDrillFilesEndWithSmallAllocations) {
  const fs::path corpus(INLET_CORPUS_DIR);
  if (!fs::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::mt19937 random(31);
  // Bytes that mean something to a drill reader, and any byte at all.
  static const char kDrillBytes[] = "XYTGMRCAIJ%;,.-+0123456789\n\r\x00\xFF";
  for (const char* pszSource : kDrillSources) {
    std::ifstream in(corpus / pszSource, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << pszSource;
    for (int nCut = 1; nCut <= kCuts; ++nCut) {
      ReadDrillHostile(bytes.substr(0, bytes.size() * nCut / (kCuts + 1)), std::string(pszSource) + " cut");
    }
    for (int nVariant = 0; nVariant < kFlipped; ++nVariant) {
      std::string changed = bytes;
      for (int i = 0; i < 12; ++i) {
        const char chNew =
            nVariant % 2 ? kDrillBytes[random() % (sizeof kDrillBytes - 1)] : static_cast<char>(random());
        changed[random() % changed.size()] = chNew;
      }
      ReadDrillHostile(changed, std::string(pszSource) + " changed " + std::to_string(nVariant));
    }
  }
}

}  // namespace
