// The text files of the CAM writers: lines gathered in memory with text-mode line ends, then
// saved in one step through a temporary file renamed into place, so a failed write never
// leaves a half file where a good one was.
#pragma once

#include <base/String.h>

#include <string>

class COutputText {
public:
  /// Appends one line and its line end.
  void Line(const char* pszText);
  /// Appends text with no line end.
  void Text(const char* pszText) { m_sText += pszText; }
  /// The text so far, for writers that append to it in place before ending the line.
  std::string& Buffer() { return m_sText; }
  void EndLine() { m_sText += "\r\n"; }
  const std::string& GetText() const { return m_sText; }

private:
  std::string m_sText;
};

/// Saves bytes as sPath through "<sPath>.tmp"; FALSE (the old file left as it was) when the
/// temporary file cannot be created, written or renamed.
BOOL SaveFileReplacing(const CString& sPath, const void* pData, size_t nSize);

inline BOOL SaveFileReplacing(const CString& sPath, const COutputText& text) {
  return SaveFileReplacing(sPath, text.GetText().data(), text.GetText().size());
}

/// A layer name made one safe file-name component: separators, drive colons, control and
/// wildcard characters become "_"; an empty name, "." and ".." become "_".
CString SafeFileComponent(const CString& sName);
