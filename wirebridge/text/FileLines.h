// The lines of a file read in blocks, one at a time, as a text-mode read gives them (CR LF and
// LF both end a line, a last line without its end counts): a file of any size costs one block
// and its longest line.
#pragma once

#include <base/File.h>

#include <string>
#include <string_view>

class CFileLines {
public:
  explicit CFileLines(CFile& file) : m_file(file) {}

  /// The next line without its end; false at the end of the file. CFile::Read throws on a
  /// failure.
  bool Next(std::string& line) {
    line.clear();
    for (;;) {
      const size_t nEnd = m_sBlock.find('\n', m_nNext);
      if (nEnd != std::string::npos) {
        line.append(m_sBlock, m_nNext, nEnd - m_nNext);
        m_nNext = nEnd + 1;
        break;
      }
      line.append(m_sBlock, m_nNext, std::string::npos);
      if (!ReadBlock()) {
        if (line.empty()) return false;
        break;
      }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

private:
  bool ReadBlock() {
    m_sBlock.resize(kBlockSize);
    const UINT nRead = m_file.Read(m_sBlock.data(), static_cast<UINT>(kBlockSize));
    m_sBlock.resize(nRead);
    m_nNext = 0;
    return nRead > 0;
  }

  static constexpr size_t kBlockSize = 1 << 16;
  CFile& m_file;
  std::string m_sBlock;
  size_t m_nNext = 0;
};
