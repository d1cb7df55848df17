// CTempFile: a file of given bytes in a fresh temporary folder, removed with the object;
// CReaderRun: such a file read by one reader into a recording sink; SplitLines, LinesStartingWith.
#pragma once

#include <base/String.h>

#include "RecordingSink.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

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

/// The messages of a read that put no part and no pad on the board: the reader's own (said),
/// then the door's refusal of the design in sFile ("ReportMessage " lines when they are),
/// which quotes the one of them at nQuoted: the first that refused a part or a pad, else the
/// first.
inline std::vector<std::string> NoBoard(std::vector<std::string> said, const std::string& sFile,
                                        const std::string& sKind, size_t nQuoted = 0) {
  std::string sRefusal = "Error: " + sFile + " holds no " + sKind + " design";
  if (nQuoted < said.size()) {
    // The refusal quotes the remark's text, without the place the sink was given with it.
    const std::string sCall = "ReportMessage ";
    const std::string& sSaid = said[nQuoted];
    std::string sFirst = sSaid.rfind(sCall, 0) == 0 ? sSaid.substr(sCall.size()) : sSaid;
    const size_t nAt = sFirst.rfind(" @(");
    if (nAt != std::string::npos && sFirst.back() == ')') sFirst.erase(nAt);
    sRefusal += "; the first remark: " + sFirst;
  }
  const bool bCalls = !said.empty() && said.front().rfind("ReportMessage ", 0) == 0;
  said.push_back(bCalls ? "ReportMessage " + sRefusal : sRefusal);
  return said;
}

/// The bytes of a file, empty when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A file of the hostile findings shared beside the project ("round7/pdif/x.pdf").
inline std::string FindingPath(const std::string& sName) {
  return std::string(BOARDFEED_SHARED_FINDINGS_DIR) + "/" + sName;
}

/// The number of the first line of the file that holds the text; 0 when none does.
inline int LineHolding(const std::string& sPath, const std::string& sText) {
  std::ifstream in(sPath, std::ios::binary);
  std::string sLine;
  for (int nLine = 1; std::getline(in, sLine); ++nLine) {
    if (sLine.find(sText) != std::string::npos) return nLine;
  }
  return 0;
}

/// Text cut into its lines, each without its LF; a last line without LF is left out.
inline std::vector<std::string> SplitLines(const std::string& sText) {
  std::vector<std::string> lines;
  size_t nStart = 0;
  for (size_t nEnd = sText.find('\n'); nEnd != std::string::npos; nEnd = sText.find('\n', nStart)) {
    lines.push_back(sText.substr(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
  return lines;
}

/// The lines that begin with any of the prefixes, in their order, each line once.
inline std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                                  std::initializer_list<const char*> prefixes) {
  std::vector<std::string> found;
  for (const std::string& sLine : lines) {
    for (const char* pszPrefix : prefixes) {
      if (sLine.rfind(pszPrefix, 0) == 0) {
        found.push_back(sLine);
        break;
      }
    }
  }
  return found;
}

/// The calls of AddPart lines up to the part's quoted name ("AddPart \"r1\""), in their order.
inline std::vector<std::string> PartNames(const std::vector<std::string>& parts) {
  std::vector<std::string> names;
  for (const std::string& sLine : parts) names.push_back(sLine.substr(0, sLine.find('"', sLine.find('"') + 1) + 1));
  return names;
}

/// The bytes written to a file of the given name and read by one reader into a new recording
/// sink (which stops at the given poll, 0 for never), with the reader's answer and the path
/// the file had.
struct CReaderRun {
  using ImportFn = BOOL (*)(const CString& sPath, IBoardImportSink* pSink);

  CRecordingSink sink;
  BOOL bResult = FALSE;
  std::string sPath;

  CReaderRun(const std::string& sContent, const std::string& sName, ImportFn import, int nCancelAtPoll) {
    CTempFile file(sContent, sName);
    sPath = file.Path().GetString();
    sink.CancelAtPoll(nCancelAtPoll);
    bResult = import(file.Path(), &sink);
  }
};

}  // namespace bftest
