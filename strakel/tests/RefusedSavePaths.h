// The places no report can be saved at, each with the message that refuses it: a missing folder,
// a path below a file, a pipe, a device (a link to /dev/null) and a folder, made in a folder of
// the test's own. Every name has an extension, so a save dialog adds none. Each is tried in a
// report's path field or its Save as, as a person does.
#pragma once

#include <DialogScript.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vx::test {

struct RefusedSavePath {
  std::string sPath;
  std::string sTold;
};

/// The places, made in a fresh folder of the temporary folder named after the test, which is
/// removed with them.
class CRefusedSavePaths {
public:
  explicit CRefusedSavePaths(const char* pszName)
      : m_dir(std::filesystem::temp_directory_path() / (std::string(pszName) + "-" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "folder.htm");
    std::ofstream(m_dir / "plain.txt") << "kept";
    EXPECT_EQ(::mkfifo((m_dir / "pipe.htm").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", m_dir / "device.htm");
    const std::string sNoFile =
        " is a device, a pipe or a socket, not a file: please give the file name of the report.";
    m_paths = {
        {In("missing/r.htm"), "The folder " + In("missing") + " does not exist."},
        {In("plain.txt/r.htm"), In("plain.txt") + " is not a folder: no report can be saved below it."},
        {In("pipe.htm"), In("pipe.htm") + sNoFile},
        {In("device.htm"), In("device.htm") + sNoFile},
        {In("folder.htm"), In("folder.htm") + " is a folder: please give the file name of the report."},
    };
  }
  ~CRefusedSavePaths() { std::filesystem::remove_all(m_dir); }
  CRefusedSavePaths(const CRefusedSavePaths&) = delete;
  CRefusedSavePaths& operator=(const CRefusedSavePaths&) = delete;

  /// The path of a name in the folder.
  std::string In(const char* pszName) const { return (m_dir / pszName).string(); }
  const std::vector<RefusedSavePath>& Paths() const { return m_paths; }
  /// One more place, made by the test, and its message.
  void Add(const std::string& sPath, const std::string& sTold) { m_paths.push_back({sPath, sTold}); }

  /// Checks that each path was told by its own message, in order, and that no place was written to.
  void ExpectRefused(const std::vector<std::string>& shown) const {
    namespace fs = std::filesystem;
    ASSERT_EQ(shown.size(), m_paths.size());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], m_paths[i].sTold) << m_paths[i].sPath;
    std::stringstream kept;
    kept << std::ifstream(m_dir / "plain.txt").rdbuf();
    EXPECT_EQ(kept.str(), "kept");
    EXPECT_TRUE(fs::is_fifo(m_dir / "pipe.htm")) << "the pipe is left as it was";
    EXPECT_TRUE(fs::is_symlink(m_dir / "device.htm"));
    EXPECT_TRUE(fs::is_empty(m_dir / "folder.htm"));
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
  }

private:
  std::filesystem::path m_dir;
  std::vector<RefusedSavePath> m_paths;
};

/// Types each path into the field nPathId and presses OK: each is refused with one message, the
/// dialog stays open with the focus in the field. The messages shown.
inline std::vector<std::string> TypeEachRefused(CDialogDriver& d, int nPathId,
                                                const std::vector<RefusedSavePath>& paths) {
  std::vector<std::string> shown;
  for (const RefusedSavePath& path : paths) {
    d.Type(nPathId, path.sPath.c_str());
    shown.push_back(d.PressRefused(IDOK));
    EXPECT_FALSE(d.Ended()) << path.sPath;
    EXPECT_EQ(d.Focused(), d.Item(nPathId)) << path.sPath;
  }
  return shown;
}

/// Presses the Save as button nSaveAs and picks each path in its file dialog: each is refused with
/// one message and the dialog stays open. The messages shown.
inline std::vector<std::string> SaveEachRefused(CDialogDriver& d, int nSaveAs,
                                                const std::vector<RefusedSavePath>& paths) {
  std::vector<std::string> shown;
  for (const RefusedSavePath& path : paths) {
    Prompts().ExpectFileSave(path.sPath.c_str());
    shown.push_back(d.PressRefused(nSaveAs));
    EXPECT_FALSE(d.Ended()) << path.sPath;
  }
  return shown;
}

}  // namespace vx::test
