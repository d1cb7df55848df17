// The third-party drill files of the shared corpus: every Excellon file is identified and read
// with nothing logged but the lines listed below.
#include "drill/ExcellonImport.h"
#include "testing/RecordingDrill.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kDrillCorpus = fs::path(INLET_CORPUS_DIR);

/// Files that hold no coordinates at all.
const std::set<std::string> kNotIdentified = {"inputs/empty.xnc", "inputs/test-out-of-bounds-drill-tool.exc"};

/// The format a file that does not state its digits is read in: the unit's usual digits when it
/// names its unit, otherwise digits that give a board of 2.5 to 25 inches.
std::string Assumed(const char* pszFormat) {
  return std::string("Number format not stated in the file, read as ") + pszFormat;
}

/// The lines that real files rightly log, by folder and file name. Files that state their digits
/// (in the header line, a format comment or FILE_FORMAT) log nothing about their format.
const std::map<std::string, std::vector<std::string>> kExpectedDrillLogs = {
    // Allegro keeps the format in nc_param.txt beside the file; its tool sizes are in comments.
    {"allegro/ncdrill-1-4.drl", {Assumed("INCH,TZ,000.0000")}},
    {"diptrace/keyboard.drl", {Assumed("INCH,TZ,00.0000")}},
    {"diptrace/mainboard.drl", {Assumed("INCH,TZ,00.0000")}},
    {"geda/controller.plated-drill.cnc", {Assumed("INCH,TZ,00.0000")}},
    {"geda/controller.unplated-drill.cnc", {Assumed("INCH,TZ,00.0000")}},
    {"geda/driver.plated-drill.cnc", {Assumed("INCH,TZ,00.0000")}},
    {"geda/driver.unplated-drill.cnc", {Assumed("INCH,TZ,00.0000")}},
    {"orcad/arena_12-12_v6_L1-L6.drl", {Assumed("METRIC,TZ,000.000")}},
    {"pads/Drill.drl", {Assumed("INCH,LZ,00.0000")}},
    {"ekf2/drill0.exc", {Assumed("INCH,TZ,00.0000")}},
    {"ekf2/drill1.exc", {Assumed("INCH,TZ,00.0000")}},
    {"ekf2/drill20.exc", {Assumed("INCH,TZ,00.0000")}},
    {"ekf2/drill30.exc", {Assumed("INCH,TZ,00.0000")}},
    {"orcad/thruhole.tap", {Assumed("INCH,TZ,000.000")}},
    {"inputs/test-drill-leading-zero-1.exc", {Assumed("INCH,LZ,00.0000")}},
    {"inputs/test-drill-repeat-1.exc", {Assumed("INCH,TZ,00.0000")}},
    {"inputs/test-drill-spaces.exc", {Assumed("INCH,LZ,00.0000")}},
    {"inputs/test-drill-trailing-zero-1.exc", {Assumed("INCH,TZ,00.0000")}},
    {"inputs/test-drill-trailing-zero-suppression.exc", {Assumed("METRIC,LZ,000.000")}},
    // Its FILE_FORMAT comments say 4:3 and then 4:4; the first is kept.
    {"inputs/LimeSDR-QPCIe_1v2-RoundHoles.drl", {"Number formats disagree: 0000.000 used, 0000.0000 ignored"}},
    // A unit statement with a zero mode after a comma is no M71 statement.
    {"upverter/design_export.drl", {"UnKnown Line 2: \nM71,TZ"}},
    // The header's "R,H" (reset hit counts) has no repeat count.
    {"nollezappare/ThruHolePlated.ncd", {"UnKnown Line 10: \nR,H", Assumed("METRIC,TZ,000.000")}},
    {"inputs/test-out-of-bounds-drill-tool.exc",
     {"Tool number above 10000, its holes and paths dropped: T10950C0.12345"}},
};

/// The drill files, by their usual extensions, leaving out Gerber files (drill drawings).
std::vector<fs::path> DrillFiles() {
  static const char* const kExtensions[] = {".drl", ".exc", ".xnc", ".ncd", ".drd", ".tap", ".cnc"};
  std::vector<fs::path> files;
  if (!fs::exists(kDrillCorpus)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(kDrillCorpus)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() &&
        std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions) &&
        FileBytes(entry.path()).find("%FS") == std::string::npos)
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

/// A logged line without its file name (and line number, where it has one).
std::string DrillLogText(const std::string& line) {
  const size_t nColon = line.find(": ");
  return nColon == std::string::npos ? line : line.substr(nColon + 2);
}

TEST(ExcellonCorpusTest, EveryDrillFileIsIdentifiedAndReadWithoutALoggedLine) {
  const auto files = DrillFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << kDrillCorpus;
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.string());
    const std::string name = (path.parent_path().filename() / path.filename()).string();
    CExcellonImport reader;
    _FILE_FORMAT_INFO format = kDefaultFileFormat;
    EXPECT_EQ(reader.Identify(path.c_str(), -1, &format, nullptr), kNotIdentified.count(name) ? FALSE : TRUE);
    CRecordingDrill drill;
    drill.SetFileFormat(&format);
    EXPECT_EQ(reader.ImportToDrill(path.c_str(), &drill), 0);
    std::vector<std::string> logged;
    for (const std::string& line : drill.m_answers.m_log) logged.push_back(DrillLogText(line));
    const auto expected = kExpectedDrillLogs.find(name);
    EXPECT_EQ(logged, expected == kExpectedDrillLogs.end() ? std::vector<std::string>() : expected->second);
  }
}

}  // namespace
