// The block readers (RS-274X, Excellon, HP-GL) read only a regular file: a FIFO is refused
// without waiting for a writer, a folder and a device without being read, each with the one
// message of every reader; a link to a regular file reads as the file.
#include "GerberTestFile.h"
#include "drill/ExcellonImport.h"
#include "gerber/GerberImport.h"
#include "reader/HpglImport.h"
#include "testing/CountingSink.h"

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using ImportFn = std::function<int(const char*, CCountingImage&)>;

/// The import's result, read on a thread of its own so that a read waiting on the FIFO fails the
/// test rather than hanging it; the FIFO is then given a writer that ends at once, to let it go.
int ImportGuarded(const ImportFn& import, const std::string& sPath, const fs::path& fifo, CCountingImage& image) {
  auto result = std::async(std::launch::async, [&] { return import(sPath.c_str(), image); });
  if (result.wait_for(std::chrono::milliseconds(vx::test::kHangGuardMs)) != std::future_status::ready) {
    ADD_FAILURE() << sPath << ": the import waits";
    const int nWriter = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    if (nWriter >= 0) ::close(nWriter);
  }
  return result.get();
}

TEST(RegularFileOnly, BlockReadersRefuseWhatIsNoRegularFile) {
  const struct {
    const char* pszName;
    std::string sText;
    ImportFn import;
  } readers[] = {
      {"plot.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\nD10*\nX0Y0D03*\nM02*\n",
       [](const char* pszPath, CCountingImage& image) { return CGerberImport().Import(pszPath, &image); }},
      {"drill.drl", "M48\nINCH\nT1C0.035\n%\nT1\nX1000Y1000\nM30\n",
       [](const char* pszPath, CCountingImage& image) { return CExcellonImport().ImportToImage(pszPath, &image); }},
      {"plot.plt", "IN;SP1;PU0,0;PD1000,0;\n",
       [](const char* pszPath, CCountingImage& image) { return CHpglImport().Import(pszPath, &image); }},
  };
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.pszName);
    TempFile file(reader.sText, reader.pszName);
    const fs::path folder = fs::path(file.Path()).parent_path();
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder / "folder");
    fs::create_symlink(file.Path(), folder / "link");
    const struct {
      std::string sPath;
      const char* pszRefused;
    } cases[] = {
        {fifo.string(), "fifo"},
        {(folder / "folder").string(), "folder"},
        {"/dev/null", "null"},
        {(folder / "link").string(), nullptr},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.sPath);
      CCountingImage image;
      const int nResult = ImportGuarded(reader.import, c.sPath, fifo, image);
      if (c.pszRefused == nullptr) {
        EXPECT_EQ(nResult, 0);
        EXPECT_GT(image.Features(), 0u);
        for (const std::string& sLine : image.m_log) EXPECT_EQ(sLine.find("Not a regular file"), std::string::npos);
        continue;
      }
      EXPECT_EQ(nResult, 1);
      EXPECT_EQ(image.Features(), 0u);
      EXPECT_EQ(image.m_log, std::vector<std::string>{std::string(c.pszRefused) + ": Not a regular file, not read"});
    }
  }
}

}  // namespace
