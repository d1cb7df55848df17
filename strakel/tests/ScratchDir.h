// A folder of its own for one test, removed with the test, and byte-exact file helpers.
#pragma once

#include <base/String.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vx::test {

class CScratchDir {
public:
  explicit CScratchDir(const char* pszTag) {
    static int s_nNext = 0;
    m_dir = std::filesystem::temp_directory_path() /
            (std::string("strakel-") + pszTag + "-" + std::to_string(::getpid()) + "-" + std::to_string(s_nNext++));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  ~CScratchDir() { std::filesystem::remove_all(m_dir); }
  CScratchDir(const CScratchDir&) = delete;
  CScratchDir& operator=(const CScratchDir&) = delete;

  const std::filesystem::path& Dir() const { return m_dir; }
  CString Path(const std::string& name) const { return CString((m_dir / name).string().c_str()); }
  CString Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(m_dir / name, std::ios::binary) << bytes;
    return Path(name);
  }

private:
  std::filesystem::path m_dir;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool Exists(const CString& path) {
  return std::filesystem::exists(static_cast<const char*>(path));
}

}  // namespace vx::test
