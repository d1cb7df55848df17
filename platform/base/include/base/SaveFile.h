// Saving a file in one step: the new content goes to a temporary file beside the target and
// is renamed over it only once it is complete, so a failed save never leaves a half file where
// a good one was. Also the text the output writers share (COutputText) and the cleaner that
// makes one safe file-name component of a name from a job or an imported file.
//
// The temporary is "<target>.<process id>.<counter>.tmp" in the target's own folder (the rename
// stays on one file system and is atomic); it is created exclusively and never through a link,
// so a file or link already at its name (or planted there meanwhile) is never written through,
// its data are flushed to the disk before the rename, and it is removed on every failure. The
// target is touched only by the rename that succeeds; a folder, device, pipe or socket at the
// target is refused, never replaced. The replaced file's mode is kept, and its group where the
// user may give it; a new file gets the default mode. A target that is a symbolic link is written
// through: the file its chain of links ends at is replaced and every link stays; a link that
// leads nowhere is refused (fileNotFound), never replaced by a file, and a link is followed only
// where the kernel follows it: in a sticky folder every user may write to, only a link of this
// user or of the folder's owner (another's is refused, accessDenied, naming that link). A folder
// that takes no temporary is named in the error in place of the target.
//
// Errors: the helpers return FALSE and never throw a CException*. A CException* thrown by the
// writer is caught; when ppError is given it receives the exception that stopped the save (the
// writer's own, or a CFileException naming the target for a failure of the temporary, the
// flush or the rename), which the caller then owns and must Delete(); it is nullptr when the
// writer refused by returning FALSE. Other exceptions pass through once the temporary is gone.
#pragma once

#include <base/Archive.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <functional>
#include <string>

#include "platform_baseExport.h"

/// Saves what `write` writes into the open temporary file as sPath ('\' separators accepted).
/// The file given to the writer reports sPath as its path. FALSE, with the old file as it was,
/// when the writer returns FALSE or throws, or the temporary cannot be made, flushed or renamed.
PLATFORM_BASE_API BOOL SaveFileReplacing(const CString& sPath, const std::function<BOOL(CFile&)>& write,
                                         CException** ppError = nullptr);

/// Whether a save to sPath could begin: its temporary is made beside it as a save makes it, and
/// removed at once. A folder whose permissions allow writing may still refuse new files (a system
/// folder, a read-only mount); the target itself is never touched.
PLATFORM_BASE_API BOOL CanSaveAt(const CString& sPath);

/// Saves nSize bytes as sPath, as above.
PLATFORM_BASE_API BOOL SaveFileReplacing(const CString& sPath, const void* pData, size_t nSize,
                                         CException** ppError = nullptr);

/// Saves what `store` writes into a storing archive as sPath; the archive is closed (its buffer
/// written) before the rename. FALSE as above, and when `store` returns FALSE.
PLATFORM_BASE_API BOOL SaveArchiveReplacing(const CString& sPath, const std::function<BOOL(CArchive&)>& store,
                                            CException** ppError = nullptr);

/// Text lines gathered in memory for one save: every line ends in CR LF whatever the system,
/// and numbers formatted through it use the C locale, so a user's decimal comma never reaches
/// a machine file.
class PLATFORM_BASE_API COutputText {
public:
  /// Appends one line and its line end.
  void Line(const char* pszText);
  /// Appends one line formatted as CString::Format does (C locale).
  template <typename... Args>
  void FormatLine(vx::FormatString<Args...> format, const Args&... args) {
    CString sLine;
    sLine.Format(format, args...);
    Line(sLine);
  }
  template <typename... Args>
  void FormatLine(const vx::CRuntimeFormat& format, const Args&... args) {
    CString sLine;
    sLine.Format(format, args...);
    Line(sLine);
  }
  /// Appends text with no line end.
  void Text(const char* pszText) { m_sText += pszText; }
  /// Appends text with every "\n" in it written as CR LF, as a text-mode file writes it.
  void TextLines(const char* pszText);
  /// The text so far, for writers that append to it in place before ending the line.
  std::string& Buffer() { return m_sText; }
  void EndLine() { m_sText += "\r\n"; }
  const std::string& GetText() const { return m_sText; }

private:
  std::string m_sText;
};

/// Saves the text as sPath, as SaveFileReplacing does.
inline BOOL SaveFileReplacing(const CString& sPath, const COutputText& text, CException** ppError = nullptr) {
  return SaveFileReplacing(sPath, text.GetText().data(), text.GetText().size(), ppError);
}

/// A name from a job or an imported file made one safe file-name component, so that a file
/// named after it stays in the chosen folder: "/", "\", ":", control and wildcard characters
/// become "_", and an empty name, "." and ".." become "_".
PLATFORM_BASE_API CString SafeFileComponent(const CString& sName);

/// A board's title ("Untitled" when empty) made one safe file-name component, as SafeFileComponent
/// makes it, for the output folders and files named after the board.
PLATFORM_BASE_API CString SafeBoardName(const CString& sTitle);
