// The outputs of one converter run saved as a whole: every file is written into its own
// temporary beside its target, and the targets are replaced only once the writer has finished
// all of them, so a failure on the way keeps every old file as it was.
#pragma once

#include <base/File.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Lines written to an open file through a buffer, each ended with CR LF as a text-mode file
/// ends it.
class CBufferedLines {
public:
  explicit CBufferedLines(CFile& file) : m_file(file) {}
  ~CBufferedLines() = default;
  CBufferedLines(const CBufferedLines&) = delete;
  CBufferedLines& operator=(const CBufferedLines&) = delete;

  void Line(std::string_view text) {
    m_sBuffer.append(text);
    m_sBuffer.append("\r\n");
    if (m_sBuffer.size() >= kFlushSize) Flush();
  }
  /// Text with every "\n" in it written as CR LF.
  void TextLines(std::string_view text);
  /// Writes what the buffer holds; CFile::Write throws on a failure.
  void Flush() {
    if (m_sBuffer.empty()) return;
    m_file.Write(m_sBuffer.data(), static_cast<UINT>(m_sBuffer.size()));
    m_sBuffer.clear();
  }

private:
  static constexpr size_t kFlushSize = 1 << 16;
  CFile& m_file;
  std::string m_sBuffer;
};

inline void CBufferedLines::TextLines(std::string_view text) {
  for (size_t nStart = 0; nStart < text.size();) {
    const size_t nEnd = text.find('\n', nStart);
    if (nEnd == std::string_view::npos) {
      m_sBuffer.append(text.substr(nStart));
      break;
    }
    Line(text.substr(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
  if (m_sBuffer.size() >= kFlushSize) Flush();
}

/// The writer of a run: it gets the open temporaries in the order of the paths.
using RunWriter = std::function<BOOL(std::vector<CFile*>& files)>;

/// Saves the files of one run through SaveFileReplacing, one inside the other, so that every
/// temporary is complete before the first is renamed into place. FALSE when the writer refused
/// or a file could not be saved; sFailed then names the path that failed (empty when the writer
/// refused).
BOOL SaveRunFiles(const std::vector<CString>& paths, const RunWriter& write, CString& sFailed);
