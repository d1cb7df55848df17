// Helpers of the setting-file tests: a private temporary folder and whole-file writes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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
