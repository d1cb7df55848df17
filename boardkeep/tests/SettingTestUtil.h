// Helpers of the setting-file tests: a private temporary folder, whole-file writes and child
// runs from a program folder of their own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <base/WinTypes.h>

/// A fresh folder under the system's temporary folder, removed with everything in it.
class CTempFolder {
public:
  CTempFolder() {
    std::string sPattern = (std::filesystem::temp_directory_path() / "bk3-XXXXXX").string();
    if (mkdtemp(sPattern.data()) != nullptr) m_path = sPattern;
  }
  ~CTempFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  std::string File(const char* sName) const { return (m_path / sName).string(); }

private:
  std::filesystem::path m_path;
};

inline void WriteFileBytes(const std::string& sPath, const std::vector<BYTE>& bytes) {
  FILE* pFile = std::fopen(sPath.c_str(), "wb");
  if (pFile == nullptr) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), pFile);
  std::fclose(pFile);
}

inline std::vector<BYTE> ReadFileBytes(const std::string& sPath) {
  std::vector<BYTE> bytes;
  FILE* pFile = std::fopen(sPath.c_str(), "rb");
  if (pFile == nullptr) return bytes;
  int c;
  while ((c = std::fgetc(pFile)) != EOF) bytes.push_back(static_cast<BYTE>(c));
  std::fclose(pFile);
  return bytes;
}

/// Set in a child run by RunFromOwnProgramFolder.
constexpr const char* kOwnProgramFolderVar = "VX_OWN_PROGRAM_FOLDER";

/// Runs the tests matching sFilter in a child of this binary started from a program folder of
/// its own (a link to the binary in a temporary folder), with kOwnProgramFolderVar set: the
/// default setting files it damages there are read by no other test. The child's exit status
/// (0 when its tests passed); its output is kept in sLog.
inline int RunFromOwnProgramFolder(const CTempFolder& folder, const char* sFilter, std::string& sLog) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::filesystem::path copy = folder.File(self.filename().c_str());
  std::error_code ec;
  std::filesystem::create_hard_link(self, copy, ec);
  if (ec) std::filesystem::copy_file(self, copy, ec);
  if (ec) return -1;
  const std::string sLogPath = folder.File("child.log");
  const std::string sCommand = std::string("env ") + kOwnProgramFolderVar + "=1 '" + copy.string() +
                               "' --gtest_filter='" + sFilter + "' > '" + sLogPath + "' 2>&1";
  const int nStatus = std::system(sCommand.c_str());
  const std::vector<BYTE> log = ReadFileBytes(sLogPath);
  sLog.assign(log.begin(), log.end());
  return nStatus;
}
