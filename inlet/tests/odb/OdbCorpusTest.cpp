// The corpus job, unpacked into a temporary folder and read whole: the parts, pins, nets,
// packages and features imported beside the records counted in the job's own files, and every
// line the import logged.
#include <gtest/gtest.h>
#include <testing/Unpack.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "../frontend/TempFolder.h"
#include "OdbFixture.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const char* const kArchive = INLET_CORPUS_DIR "/odb/sample_design.tgz";

// Lines of the file that start with one of the prefixes, counted as grep would.
size_t CountLines(const fs::path& file, std::initializer_list<const char*> prefixes, const char* pszSkip = nullptr) {
  std::ifstream in(file);
  size_t n = 0;
  for (std::string line; std::getline(in, line);) {
    if (pszSkip != nullptr && line.find(pszSkip) != std::string::npos) continue;
    for (const char* pszPrefix : prefixes)
      if (line.rfind(pszPrefix, 0) == 0) {
        ++n;
        break;
      }
  }
  return n;
}

size_t CountCalls(const Lines& calls, const std::string& prefix, const char* pszWith = nullptr) {
  size_t n = 0;
  for (const std::string& call : calls)
    if (call.rfind(prefix, 0) == 0 && (pszWith == nullptr || call.find(pszWith) != std::string::npos)) ++n;
  return n;
}

TEST(OdbCorpus, SampleJobReadsWithEveryRecordAccountedFor) {
  if (!fs::exists(kArchive)) GTEST_SKIP() << "no corpus at " << kArchive;
  TempFolder folder("corpus");
  ASSERT_TRUE(vx::test::UnpackArchive(kArchive, folder.Path().string()));
  const fs::path job = folder.Path() / "sample_design";
  const fs::path step = job / "steps/step";
  CRecordingOdbPara para;
  CString sStep;
  OdbJobReader reader(&sStep, nullptr);
  ASSERT_TRUE(reader.Run(job.string().c_str(), &para));

  // Components per side, top pins, named nets and packages, against the job's records.
  const fs::path top = step / "layers/comp_+_top/components";
  const fs::path bottom = step / "layers/comp_+_bot/components";
  EXPECT_EQ(CountCalls(para.m_odb, "part ", " top"), CountLines(top, {"CMP "}));
  EXPECT_EQ(CountCalls(para.m_odb, "part ", " bot"), CountLines(bottom, {"CMP "}));
  EXPECT_EQ(CountCalls(para.m_odb, "part "), 813u);
  EXPECT_EQ(CountCalls(para.m_odb, "pin "), CountLines(top, {"TOP "}) + CountLines(bottom, {"TOP "}));
  EXPECT_EQ(CountCalls(para.m_odb, "net "), CountLines(step / "eda/data", {"NET "}, "$NONE$"));
  EXPECT_EQ(CountCalls(para.m_odb, "addpackage "), CountLines(step / "eda/data", {"PKG "}));
  EXPECT_EQ(CountCalls(para.m_odb, "addpackage "), 71u);
  // Every feature record of the layers named by the EDA layer table that a net claims lands.
  EXPECT_EQ(CountCalls(para.m_odb, "featurenet "), CountLines(step / "eda/data", {"FID "}));

  // Features per layer: pads, lines, arcs and surfaces of the file are the image's features.
  std::map<std::string, size_t> images;
  for (const std::string& call : para.m_calls) {
    if (call.rfind("layer ", 0) != 0) continue;
    const std::string name = call.substr(6, call.find(' ', 6) - 6);
    const int nImage = std::stoi(call.substr(call.rfind(' ') + 1));
    size_t n = 0;
    for (const std::string& drawn : para.m_images[static_cast<size_t>(nImage)]->m_calls)
      if (drawn.rfind("pad ", 0) == 0 || drawn.rfind("line ", 0) == 0 || drawn.rfind("arc ", 0) == 0 ||
          drawn.rfind("surface ", 0) == 0)
        ++n;
    images[name] = n;
  }
  // 17 rows of the matrix (not the component and dielectric ones) and the profile.
  EXPECT_EQ(images.size(), 18u);
  for (const auto& [name, nImage] : images) {
    SCOPED_TRACE(name);
    const fs::path file = name == "profile" ? step / "profile" : step / "layers" / name / "features";
    EXPECT_EQ(nImage, CountLines(file, {"P ", "L ", "A ", "S "}));
  }

  // The job is whole: the import logs nothing, the record-id lines of its files included.
  Lines logged = para.m_log;
  for (const auto& image : para.m_images) logged.insert(logged.end(), image->m_log.begin(), image->m_log.end());
  EXPECT_EQ(logged, Lines{});
}

}  // namespace
