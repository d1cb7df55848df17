// The HP-GL and DXF files of the corpus (test plots of a plotting program, CAD drawings, plots
// of a PCB program) identified by the library's probes in their order and imported: each is
// taken as its own format and by no earlier reader, and reads with drawings. Compressed plots
// are unpacked into a folder of the test's own first.
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "frontend/ImportFileList.h"
#include "frontend/ImportReaders.h"
#include "testing/CountingSink.h"
#include "testing/RecordingPara.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(INLET_CORPUS_DIR) / "hpgl-dxf";

/// The kind the first accepting probe gives, kKindNone when none accepts.
int ProbedKind(const fs::path& path) {
  const ImportReaders readers = ImportReaders::Library();
  ImportFileItem item;
  for (const ImportReaders::Probe& probe : readers.probes) {
    if (probe(path.c_str(), IdentifyHints(), item)) return item.nKind;
  }
  return kKindNone;
}

/// The file, or for a .gz file its unpacked copy in the folder.
fs::path Unpacked(const fs::path& path, const fs::path& folder) {
  if (path.extension() != ".gz") return path;
  const fs::path target = folder / path.stem();
  gzFile in = gzopen(path.c_str(), "rb");
  std::ofstream out(target, std::ios::binary);
  char buffer[65536];
  for (int n = gzread(in, buffer, sizeof buffer); n > 0; n = gzread(in, buffer, sizeof buffer)) out.write(buffer, n);
  gzclose(in);
  return target;
}

struct Folder {
  Folder() {
    static std::atomic<int> nNext{0};
    path = fs::temp_directory_path() / ("plot-corpus-" + std::to_string(getpid()) + "-" + std::to_string(nNext++));
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

/// Plots with a page eject (PG) among their first hundred commands: PG is no command the reader
/// accepts, so the identification refuses them; they import when given the HP-GL kind.
bool EjectsEarly(const std::string& name) {
  return name == "pages.hp" || name == "fwedges.plt";
}

TEST(PlotCorpus, HpglFilesAreIdentifiedAndImported) {
  if (!fs::exists(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
  Folder folder;
  int nFiles = 0;
  for (const char* pszSub : {"hp2xx", "kicad-generated"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kCorpus / pszSub)) {
      const std::string name = entry.path().filename().string();
      const bool bPlot = name.find(".hp") != std::string::npos || name.find(".plt") != std::string::npos;
      if (!entry.is_regular_file() || !bPlot) continue;
      SCOPED_TRACE(name);
      ++nFiles;
      const fs::path path = Unpacked(entry.path(), folder.path);
      EXPECT_EQ(ProbedKind(path), EjectsEarly(name) ? kKindNone : kKindHpgl);
      CCountingImage image;
      const ImportReaders readers = ImportReaders::Library();
      EXPECT_EQ(readers.imageReaders.at(kKindHpgl)(path.c_str(), &image, ImportFileItem()), 0);
      EXPECT_GT(image.Features(), 0u);
    }
  }
  EXPECT_GT(nFiles, 10);
}

/// Drawings whose first line is a 999 comment ("dxfrw ..."): the identification reads only the
/// first three lines, which must open a section, so it does not take them; they import when the
/// user gives them the DXF kind.
bool StartsWithComment(const std::string& name) {
  for (const char* pszName : {"A4_1_text.dxf", "Complete-Lib-V.dxf", "aw21.dxf", "kin116.dxf", "lm_29.dxf", "pe12.dxf",
                              "tp2.dxf", "trig.dxf", "tux.dxf", "ve14.dxf"}) {
    if (name == pszName) return true;
  }
  return false;
}

TEST(PlotCorpus, DxfFilesAreIdentifiedAndImportedLayerByLayer) {
  if (!fs::exists(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
  int nFiles = 0;
  for (const char* pszSub : {"librecad", "kicad-generated"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kCorpus / pszSub)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".dxf") continue;
      SCOPED_TRACE(entry.path().filename().string());
      ++nFiles;
      const bool bComment = StartsWithComment(entry.path().filename().string());
      EXPECT_EQ(ProbedKind(entry.path()), bComment ? kKindNone : kKindDxf);
      CRecordingPara para;
      EXPECT_EQ(ImportReaders::Library().dxfReader(entry.path().c_str(), 0, &para), 0);
      EXPECT_EQ(para.m_calls.size(), para.m_images.size());
      EXPECT_FALSE(para.m_images.empty());
    }
  }
  EXPECT_GT(nFiles, 10);
}

}  // namespace
