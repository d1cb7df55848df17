// Damaged plot and drawing files: the corpus plots and drawings and the DPF fixtures cut short
// and with bytes flipped, read by their reader's identification and import. Each read ends, with
// a result of 0 or 2 and nothing thrown, whatever the damage.
#include "GerberTestFile.h"
#include "reader/DpfImport.h"
#include "reader/DxfImport.h"
#include "reader/HpglImport.h"
#include "testing/CountingSink.h"
#include "testing/RecordingPara.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// A DXF import's callback object whose images only count.
class CCountingPara : public CRecordingPara {
public:
  IImageInput* CreateIImageInput(IImageInput*) override {
    m_sinks.push_back(std::make_unique<CCountingImage>());
    return m_sinks.back().get();
  }
  std::vector<std::unique_ptr<CCountingImage>> m_sinks;
};

std::string ReadBytes(const fs::path& path, size_t nMost) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.substr(0, nMost);
}

/// The file cut at a few places and with bytes flipped at a few others.
std::vector<std::string> Damaged(const std::string& bytes) {
  std::vector<std::string> damaged;
  for (size_t nPart : {3u, 2u}) damaged.push_back(bytes.substr(0, bytes.size() / nPart));
  for (size_t nStep : {7u, 61u, 509u}) {
    std::string flipped = bytes;
    for (size_t i = nStep; i < flipped.size(); i += nStep * 13) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    damaged.push_back(flipped);
  }
  return damaged;
}

std::vector<fs::path> Files(const fs::path& folder, const std::vector<std::string>& extensions) {
  std::vector<fs::path> files;
  if (!fs::exists(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    for (const std::string& extension : extensions) {
      if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
  }
  return files;
}

const fs::path kPlotCorpus = fs::path(INLET_CORPUS_DIR) / "hpgl-dxf";

TEST(PlotBadInput, DamagedFilesEndCleanly) {
  size_t nReads = 0;
  for (const fs::path& path : Files(kPlotCorpus, {".hp", ".hpg", ".plt"})) {
    for (const std::string& bytes : Damaged(ReadBytes(path, 200000))) {
      TempFile file(bytes, "d.plt");
      CHpglImport reader;
      CCountingImage image;
      EXPECT_EQ(reader.Import(file.Path(), &image), 0) << path;
      reader.Identify(file.Path(), nullptr, nullptr);
      ++nReads;
    }
  }
  for (const fs::path& path : Files(kPlotCorpus, {".dxf"})) {
    for (const std::string& bytes : Damaged(ReadBytes(path, 200000))) {
      TempFile file(bytes, "d.dxf");
      CDxfImport reader;
      CCountingPara para;
      EXPECT_EQ(reader.Import(file.Path(), 1, &para), 0) << path;
      reader.Identify(file.Path(), nullptr);
      ++nReads;
    }
  }
  for (const fs::path& path : Files(fs::path(INLET_TEST_DATA_DIR) / "dpf", {".dpf"})) {
    for (const std::string& bytes : Damaged(ReadBytes(path, 200000))) {
      TempFile file(bytes, "d.dpf");
      CDpfImport reader;
      CCountingImage image;
      EXPECT_EQ(reader.Import(file.Path(), 2, &image), 0) << path;
      int nUnit = 2;
      reader.Identify(file.Path(), &nUnit, nullptr);
      ++nReads;
    }
  }
  EXPECT_GT(nReads, 20u);
}

}  // namespace
