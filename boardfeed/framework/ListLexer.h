// CListLexer: reads a file of nested bracketed lists of atoms as a stream. The readers walk the
// nesting themselves (enter a list, read its atoms, peek, skip the rest, leave it); no tree is
// built. Atoms arrive lower-cased; the first atom after a list's keyword is also kept as the file
// spells it, for the names a reader hands on as written. The lexer counts physical lines for
// messages, steps the host's progress and stops when the reader's user asks.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <string>

#include <corekit/LineSource.h>

class CCadReader;
class IBoardImportSink;

class CListLexer {
public:
  /// The bound of one line and one atom; the lexer's buffers grow only as far as the longest
  /// line and atom read.
  static constexpr int kBufferSize = CLineSource::kBlockSize;
  /// Receives each accepted line (trimmed both sides) and may rewrite it before it is scanned.
  typedef void (*LINE_HOOK)(CString& sLine, void* pContext);

  CListLexer(char cOpen, char cClose);
  CListLexer(const CListLexer&) = delete;
  CListLexer& operator=(const CListLexer&) = delete;
  ~CListLexer();

  /// A second bracket pair; inside an atom it nests instead of ending the atom.
  void SetAltBrackets(char cOpen2, char cClose2);
  /// The character that makes a line a comment when it comes first (';' by default).
  void SetCommentChar(char cComment) { m_cComment = cComment; }
  void SetLineHook(LINE_HOOK pfnHook, void* pContext);

  /// Opens the file ("Fail to open file!" and FALSE when it cannot be) and starts the progress.
  BOOL Open(const CString& sPath, IBoardImportSink* pSink, CCadReader* pReader);
  /// Consumes an open bracket (either kind) when one comes next.
  BOOL EnterList();
  /// Consumes a close bracket (either kind) when one comes next.
  BOOL LeaveList();
  /// The next atom; FALSE when a bracket or the end of the file comes next. pAsWritten, when
  /// given, receives the atom with its letter case kept.
  BOOL ReadAtom(CString& sAtom, CString* pAsWritten = nullptr);
  /// An atom into sFirst, then every further atom up to the next bracket into rest.
  BOOL ReadAtoms(CString& sFirst, CStringArray& rest);
  /// The first atom of rest in the last ReadAtoms with its letter case kept; empty when rest was.
  const CString& GetFirstRestAsWritten() const { return m_sFirstRestAsWritten; }
  /// FALSE before a close bracket or at the end; else TRUE with nIsList 1 after consuming an
  /// open bracket, or 0 when an atom comes next.
  BOOL PeekList(int& nIsList);
  /// Skips whole lists while one comes next; FALSE when the file ends inside one.
  BOOL SkipLists();
  /// Skips the rest of the current list up to (not including) its close bracket.
  BOOL SkipRest();
  /// Consumes up to and including the next bracket outside double quotes.
  BOOL NextBracket(char& c);
  /// Physical lines read so far, blank and comment lines included.
  int GetLineNumber() const { return m_nLineNumber; }
  /// Whether reading stopped at a line or an atom of kBufferSize characters or more (the error
  /// line has been logged); every operation answers FALSE from then on.
  BOOL HasFailed() const { return m_bFailed; }
  /// Whether the file has been read to its end: a list still open then is cut off by it.
  BOOL HasEnded() const { return m_bEnded; }

private:
  BOOL ReadRawLine();
  BOOL NextLine();
  BOOL AcceptLine();
  BOOL PeekChar(char& c);
  void SkipBlanks();
  BOOL IsBracket(char c) const;
  BOOL IsOpen(char c) const;
  BOOL IsClose(char c) const;
  BOOL ReadQuoted(CString& sAtom, CString* pAsWritten);
  BOOL ReadBare(CString& sAtom, CString* pAsWritten);
  BOOL SkipToClose();
  BOOL SkipAtom();
  void Fail();

  CLineSource m_source;
  CString m_sRawLine;
  CString m_sHooked;      ///< the line the hook rewrites
  std::string m_line;     ///< the accepted line and a LF
  std::string m_atom;     ///< a quoted atom as it is read
  std::string m_written;  ///< the same with its letter case kept, when asked for
  CString m_sFirstRestAsWritten;
  int m_nLineLength = 0;
  int m_nScanPos = 0;
  char m_cOpen;
  char m_cClose;
  char m_cOpen2 = 0;
  char m_cClose2 = 0;
  char m_cComment = ';';
  LINE_HOOK m_pfnHook = nullptr;
  void* m_pHookContext = nullptr;
  LONGLONG m_nProgressCount = 0;
  LONGLONG m_nProgressStep = 0;
  int m_nLineNumber = 0;
  BOOL m_bFailed = FALSE;
  BOOL m_bEnded = FALSE;
  IBoardImportSink* m_pSink = nullptr;
  CCadReader* m_pReader = nullptr;
};
