// CTempFile: a file of given bytes in a fresh temporary folder, removed with the object.
#pragma once

#include <base/String.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bftest {

class CTempFile {
public:
  explicit CTempFile(const std::string& sBytes, const std::string& sName = "design.pcb") {
    std::string sTemplate = (std::filesystem::temp_directory_path() / "boardfeed-XXXXXX").string();
    m_folder = mkdtemp(sTemplate.data());
    m_path = m_folder / sName;
    std::filesystem::create_directories(m_path.parent_path());
    std::ofstream(m_path, std::ios::binary) << sBytes;
  }
  CTempFile(const CTempFile&) = delete;
  CTempFile& operator=(const CTempFile&) = delete;
  ~CTempFile() { std::filesystem::remove_all(m_folder); }

  CString Path() const { return CString(m_path.string()); }
  CString Folder() const { return CString(m_folder.string()); }

private:
  std::filesystem::path m_folder;
  std::filesystem::path m_path;
};

}  // namespace bftest
