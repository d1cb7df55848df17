// Helpers of the reader tests: a temporary file of given bytes, and a Gerber read of inline text
// into the recording image.
#pragma once

#include "gerber/GerberImport.h"
#include "testing/RecordingSink.h"

#include <base/File.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

/// A file of the given bytes under the temporary folder, removed again at the end of the scope.
class TempFile {
public:
  explicit TempFile(const std::string& bytes, const std::string& name = "test.gbr") {
    static std::atomic<int> nNext{0};
    m_dir =
        std::filesystem::temp_directory_path() / ("inlet-" + std::to_string(getpid()) + "-" + std::to_string(nNext++));
    std::filesystem::create_directories(m_dir);
    m_path = m_dir / name;
    std::ofstream(m_path, std::ios::binary) << bytes;
  }
  ~TempFile() { std::filesystem::remove_all(m_dir); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const char* Path() const { return m_path.c_str(); }

private:
  std::filesystem::path m_dir;
  std::filesystem::path m_path;
};

/// What one read gave.
struct GerberRead {
  int nResult = -1;
  std::vector<std::string> calls;
  std::vector<std::string> log;
};

/// The format of most tests: 2.3 digits, inch, absolute, leading zeros omitted, full-circle arcs.
inline constexpr _FILE_FORMAT_INFO kInch23 = {2, 3, 0, 1, 0, 1, 0, 0};

/// The log without the remark on a file that ends without its end code: most fixtures are a few
/// statements without it, and the remark has cases of its own (CutFileTest).
inline std::vector<std::string> WithoutEndCodeRemark(const std::vector<std::string>& log) {
  std::vector<std::string> kept;
  for (const std::string& line : log) {
    if (line.find(": No end code ") == std::string::npos) kept.push_back(line);
  }
  return kept;
}

/// Reads the text as extended Gerber (or, with bExternal, plain Gerber) into a recording image.
inline GerberRead ReadGerber(const std::string& text, _FILE_FORMAT_INFO format = kInch23, bool bExternal = false) {
  TempFile file(text);
  CRecordingImage sink;
  sink.SetFileFormat(&format);
  CGerberImport reader;
  GerberRead read;
  read.nResult = bExternal ? reader.AsRs274D()->Import(file.Path(), &sink) : reader.Import(file.Path(), &sink);
  for (const std::string& call : sink.m_calls) {
    if (call.rfind("bar ", 0) != 0) read.calls.push_back(call);
  }
  read.log = WithoutEndCodeRemark(sink.m_log);
  return read;
}

/// The drawing calls only: pads, lines, arcs and surfaces.
inline std::vector<std::string> Drawn(const GerberRead& read) {
  std::vector<std::string> drawn;
  for (const std::string& call : read.calls) {
    if (call.rfind("pad ", 0) == 0 || call.rfind("line ", 0) == 0 || call.rfind("arc ", 0) == 0 ||
        call.rfind("surface", 0) == 0)
      drawn.push_back(call);
  }
  return drawn;
}
