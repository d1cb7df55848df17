// The fuzz targets' file: the input bytes in an anonymous memory file, opened by the readers
// through its /proc path like any other file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

class FuzzFile {
public:
  FuzzFile() : m_fd(memfd_create("fuzz.gbr", 0)) { std::snprintf(m_path, sizeof m_path, "/proc/self/fd/%d", m_fd); }
  ~FuzzFile() { close(m_fd); }
  FuzzFile(const FuzzFile&) = delete;
  FuzzFile& operator=(const FuzzFile&) = delete;

  /// Replaces the file's bytes and gives its path.
  const char* Fill(const uint8_t* pData, size_t nSize) {
    if (ftruncate(m_fd, 0) != 0 || (nSize > 0 && pwrite(m_fd, pData, nSize, 0) != static_cast<ssize_t>(nSize)))
      return nullptr;
    return m_path;
  }

private:
  int m_fd;
  char m_path[64];
};
