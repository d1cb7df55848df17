// A folder of test files in the temporary folder, removed with the object.
#pragma once

#include <base/String.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempFolder {
public:
  explicit TempFolder(const char* pszName)
      : m_path(std::filesystem::temp_directory_path() /
               (std::string("vx-inlet-") + pszName + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
  }

  /// Writes a file of the folder (a name may hold a subfolder).
  void Write(const std::string& sName, const std::string& sText = "") const {
    std::filesystem::create_directories((m_path / sName).parent_path());
    std::ofstream(m_path / sName, std::ios::binary) << sText;
  }
  std::filesystem::path Path() const { return m_path; }
  CString Folder() const { return m_path.string().c_str(); }

private:
  std::filesystem::path m_path;
};
