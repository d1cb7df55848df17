// Hostile input: corpus photoplots cut short and with bytes flipped, and what the fuzz targets
// found slow, read through the counting image. Every read must end without a crash and without a
// large allocation; how long the fuzz findings take is measured by bench/gerber_import.
#include "gerber/GerberImport.h"
#include "testing/CountingSink.h"
#include "GerberTestFile.h"
#include "FileBytes.h"

#include <testing/AllocationWatch.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

namespace fs = std::filesystem;

/// Feature-rich layers of several writers: arcs, regions, macros, step and repeat, polarity.
const char* const kSources[] = {
    "boards/eagle_files/copper_top_l1.gbr",
    "boards/allegro/l1_primary.art",
    "boards/siemens-2/Gerber/EtchLayerTop.gdo",
    "gerbv/example/ekf2/l0.grb",
    "gerbv/test/inputs/test-circular-interpolation-1.gbx",
    "gerbv/test/inputs/test-aperture-macro-line21-rotation.gbx",
    "gerbv/test/inputs/test-layer-step-and_repeat-2.gbx",
    "boards/upverter/design_export.gtl",
};

/// The largest things one read needs: the reader's 1 MiB buffers and, for a hostile region, a
/// surface at its limit of a million points (8 MiB).
constexpr size_t kLargestGerberAllocation = 16u << 20;

/// Cut versions at five places and twenty versions with sixteen bytes replaced.
std::vector<std::string> Mutations(const std::string& bytes, std::mt19937& random) {
  std::vector<std::string> variants;
  for (size_t nCut : {bytes.size() / 7, bytes.size() / 3, bytes.size() / 2, bytes.size() - 3, size_t{1}})
    variants.push_back(bytes.substr(0, nCut));
  static const char kTelling[] = "*%XYIJDGMN0123456789-.,$@\n\r\x00\xFF";
  for (int nVariant = 0; nVariant < 20; ++nVariant) {
    std::string flipped = bytes;
    for (int i = 0; i < 16 && !flipped.empty(); ++i) {
      const size_t nAt = random() % flipped.size();
      flipped[nAt] = random() % 2 ? kTelling[random() % (sizeof kTelling - 1)] : static_cast<char>(random());
    }
    variants.push_back(flipped);
  }
  return variants;
}

/// Identifies the file and reads it with the format found, as the import dialog does, checking
/// the largest allocation.
void ReadHostile(const char* pszPath, const std::string& what) {
  vx::test::BeginAllocationWatch();
  CGerberImport reader;
  bool bStated = false;
  _FILE_FORMAT_INFO format = kInch23;
  reader.Identify(pszPath, -1, bStated, &format, nullptr);
  CCountingImage sink;
  sink.SetFileFormat(&format);
  EXPECT_NE(reader.Import(pszPath, &sink), 1) << what;
  const size_t nLargest = vx::test::EndAllocationWatch();
  EXPECT_LT(nLargest, kLargestGerberAllocation) << what;
  EXPECT_LE(sink.m_log.size(), 101u) << what;
}

TEST(GerberBadInputTest, FuzzFindingsEndWithSmallAllocations) {
  // Inputs the fuzz targets found: regions of long arcs, each surface near its point limit, and
  // a number of more digits than a 64-bit integer holds.
  size_t nFiles = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(INLET_TEST_DATA_DIR) / "fuzz")) {
    ReadHostile(entry.path().c_str(), entry.path().filename().string());
    ++nFiles;
  }
  EXPECT_GE(nFiles, 2u);
}

TEST(GerberBadInputTest, CutAndFlippedFilesEndWithSmallAllocations) {
  const fs::path corpus(INLET_CORPUS_DIR);
  if (!fs::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::mt19937 random(29);
  size_t nReads = 0;
  for (const char* pszSource : kSources) {
    const std::string bytes = FileBytes(corpus / pszSource);
    ASSERT_FALSE(bytes.empty()) << pszSource;
    for (const std::string& variant : Mutations(bytes, random)) {
      TempFile file(variant);
      ReadHostile(file.Path(), std::string(pszSource) + " variant " + std::to_string(nReads % 25));
      ++nReads;
    }
  }
  EXPECT_EQ(nReads, std::size(kSources) * 25);
}

}  // namespace
