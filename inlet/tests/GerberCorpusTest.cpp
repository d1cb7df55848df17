// The third-party photoplots of the shared corpus: every extended Gerber file is identified and
// read with nothing logged but the refusals listed below. A file counts as extended Gerber when it holds a format, unit
// or aperture statement ("%FS", "%MO", "%AD").
#include "gerber/GerberImport.h"
#include "testing/CountingSink.h"
#include "FileBytes.h"

#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(INLET_CORPUS_DIR);

bool IsExtendedGerber(const fs::path& path) {
  const std::string bytes = FileBytes(path);
  return bytes.find("%FS") != std::string::npos || bytes.find("%MO") != std::string::npos ||
         bytes.find("%AD") != std::string::npos;
}

/// The lines that real files rightly log, by file name: statements this reader refuses on
/// purpose, and the definitions the files themselves get wrong.
const std::map<std::string, std::vector<std::string>> kExpectedLogs = {
    // Layer rotation, axis swap and included files change geometry and are not read.
    {"test-layer-rotation-1.gbx", {"RO45*"}},
    {"test-layer-axis-select-1.gbx", {"ASAYBX*"}},
    {"test-include-file-1.gbx", {"IFinclude-file-1.gbx*"}},
    // D21 is defined in the included file; D20's size is no number.
    {"parse_aperture_strtok.1.poc", {"ADD20C,BBBB*", "IFparse_aperture_strtok.2.poc*", "DCode 21 Undefined"}},
};

/// The EKF board's layers define a rectangle with one size and one with a malformed number;
/// the layers that use D74 then draw it with the substitute.
const std::vector<std::string> kEkfBadApertures = {"ADD074R,0.035*", "ADD125R,0.03260.326*"};
const std::vector<std::string> kEkfLayersUsingD74 = {"stp0.grb", "stp1.grb", "sieb1.grb"};

std::vector<std::string> ExpectedLog(const fs::path& path) {
  const std::string name = path.filename().string();
  if (path.parent_path().filename() == "ekf2") {
    std::vector<std::string> lines = kEkfBadApertures;
    for (const std::string& layer : kEkfLayersUsingD74) {
      if (layer == name) lines.push_back("DCode 74 Undefined");
    }
    return lines;
  }
  const auto found = kExpectedLogs.find(name);
  return found == kExpectedLogs.end() ? std::vector<std::string>() : found->second;
}

/// A logged line without its file name and line number.
std::string LogText(const std::string& line) {
  const size_t nFirst = line.find(": ");
  return nFirst == std::string::npos ? line : line.substr(nFirst + 2);
}

std::vector<fs::path> GerberFiles() {
  std::vector<fs::path> files;
  if (!fs::exists(kCorpus)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && ext != ".png" && ext != ".svg" && ext != ".txt" && IsExtendedGerber(entry.path()))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(GerberCorpusTest, EveryGerberFileIsIdentifiedAndReadWithoutALoggedLine) {
  const auto files = GerberFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << kCorpus;
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.string());
    CGerberImport reader;
    bool bStated = false;
    _FILE_FORMAT_INFO format{};
    if (reader.Identify(path.c_str(), -1, bStated, &format, nullptr) != 1) {
      ADD_FAILURE() << "not identified";
      continue;
    }
    CCountingImage sink;
    sink.SetFileFormat(&format);
    EXPECT_EQ(reader.Import(path.c_str(), &sink), 0);
    std::vector<std::string> logged;
    for (const std::string& line : sink.m_log) logged.push_back(LogText(line));
    EXPECT_EQ(logged, ExpectedLog(path));
  }
}

}  // namespace
