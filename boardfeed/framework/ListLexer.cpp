// CListLexer: physical lines, significant lines, atoms and brackets of the list formats.
#include "framework/ListLexer.h"

#include <base/Prompt.h>
#include <boardfeed/IBoardImportSink.h>
#include <corekit/TextLineFile.h>

#include "framework/CadReader.h"
#include "framework/LineSpace.h"
#include "res/BoardfeedResource.h"

namespace {

// Blanks separate atoms inside a line. Vertical tab and form feed are missing here, so they stay
// part of a bare atom, although IsWhiteSpace trims them at the ends of a line.
BOOL IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

BOOL IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Only A to Z change; bytes outside ASCII pass through whatever the locale.
char ToLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

CListLexer::CListLexer(char cOpen, char cClose) : m_cOpen(cOpen), m_cClose(cClose) {}

CListLexer::~CListLexer() = default;

void CListLexer::SetAltBrackets(char cOpen2, char cClose2) {
  m_cOpen2 = cOpen2;
  m_cClose2 = cClose2;
}

void CListLexer::SetLineHook(LINE_HOOK pfnHook, void* pContext) {
  m_pfnHook = pfnHook;
  m_pHookContext = pContext;
}

BOOL CListLexer::Open(const CString& sPath, IBoardImportSink* pSink, CCadReader* pReader) {
  m_bEnded = FALSE;
  if (!m_source.Open(sPath)) {
    AfxMessageBox(m_source.IsNotRegular() ? CTextLineFile::NotRegularMessage(sPath)
                                          : BoardfeedString(IDS_FAIL_OPEN_FILE));
    return FALSE;
  }
  m_pSink = pSink;
  m_pReader = pReader;
  if (m_pReader != nullptr) m_pReader->SetFileName(sPath);
  m_nProgressCount = 0;
  m_nProgressStep = m_source.GetLength() / 100;
  if (m_pSink != nullptr) m_pSink->SetProgressPos(0);
  m_sRawLine.Empty();
  // Equal length and position mean that no line is current, so the first PeekChar reads one.
  m_nLineLength = m_nScanPos = 0;
  m_nLineNumber = 0;
  m_bFailed = FALSE;
  return TRUE;
}

// Emptying the current line sends the next PeekChar to NextLine, which refuses once m_bFailed is
// set; that is how one failure stops every later read.
void CListLexer::Fail() {
  m_bFailed = TRUE;
  m_nLineLength = m_nScanPos = 0;
  if (m_pReader != nullptr) m_pReader->ReportLineTooLong(m_nLineNumber);
}

BOOL CListLexer::ReadRawLine() {
  // The current line needs one more byte for its LF, so a raw line stays one byte shorter.
  switch (m_source.ReadLine(m_sRawLine, kBufferSize - 1)) {
    case CLineSource::LINE_ENDED:
    case CLineSource::LAST_LINE: return TRUE;
    case CLineSource::LINE_TOO_LONG:
      // NextLine counts a line only after a successful read, so the overlong one is counted here
      // for the message to name it.
      ++m_nLineNumber;
      Fail();
      return FALSE;
    case CLineSource::END_OF_FILE: m_bEnded = TRUE; break;
  }
  return FALSE;
}

// FALSE means either a line to pass over or a failure after the hook; NextLine tells them apart by
// m_bFailed.
BOOL CListLexer::AcceptLine() {
  const std::string& sRaw = m_sRawLine.str();
  const int nRawLength = m_sRawLine.GetLength();
  int nFirst = 0;
  while (nFirst < nRawLength && IsWhiteSpace(sRaw[static_cast<size_t>(nFirst)])) ++nFirst;
  if (nFirst == nRawLength || sRaw[static_cast<size_t>(nFirst)] == m_cComment) return FALSE;
  int nEnd = nRawLength;
  while (nEnd > nFirst && IsWhiteSpace(sRaw[static_cast<size_t>(nEnd - 1)])) --nEnd;
  const char* pText = sRaw.data() + nFirst;
  int nLength = nEnd - nFirst;
  // The hook may lengthen the line, so the bound is checked again. Its result is not tested again
  // for being empty or a comment; an empty one leaves just the LF, which is skipped as a blank.
  if (m_pfnHook != nullptr) {
    m_sHooked.SetString(pText, nLength);
    m_pfnHook(m_sHooked, m_pHookContext);
    pText = m_sHooked.GetString();
    nLength = m_sHooked.GetLength();
    if (nLength > kBufferSize - 1) {
      Fail();
      return FALSE;
    }
  }
  m_line.assign(pText, static_cast<size_t>(nLength));
  // The LF keeps the last atom of this line apart from the first of the next. Inside an open quote
  // it becomes part of the atom.
  m_line.push_back('\n');
  m_nLineLength = nLength + 1;
  m_nScanPos = 0;
  return TRUE;
}

BOOL CListLexer::NextLine() {
  if (m_bFailed) return FALSE;
  // A user abort leaves m_bFailed and m_bEnded as they were.
  if (m_pReader != nullptr && m_pReader->CheckUserAbort()) return FALSE;
  for (;;) {
    if (!ReadRawLine()) return FALSE;
    ++m_nLineNumber;
    // The added 1 stands for the line end. With a step of 250, a count of 240 and a line of 29
    // characters give 270: one step is made and 20 is carried over.
    m_nProgressCount += m_sRawLine.GetLength() + 1;
    if (m_nProgressCount > m_nProgressStep) {
      m_nProgressCount -= m_nProgressStep;
      if (m_pSink != nullptr) m_pSink->StepProgress();
    }
    if (AcceptLine()) return TRUE;
    if (m_bFailed) return FALSE;
  }
}

// Looks without consuming; callers advance m_nScanPos themselves. It may replace m_line, so
// offsets into the line do not survive a call.
BOOL CListLexer::PeekChar(char& c) {
  while (m_nScanPos >= m_nLineLength) {
    if (!NextLine()) return FALSE;
  }
  c = m_line[static_cast<size_t>(m_nScanPos)];
  return TRUE;
}

void CListLexer::SkipBlanks() {
  char c = 0;
  while (PeekChar(c) && IsBlank(c)) ++m_nScanPos;
}

BOOL CListLexer::IsOpen(char c) const {
  return c == m_cOpen || (m_cOpen2 != 0 && c == m_cOpen2);
}

BOOL CListLexer::IsClose(char c) const {
  return c == m_cClose || (m_cClose2 != 0 && c == m_cClose2);
}

BOOL CListLexer::IsBracket(char c) const {
  return IsOpen(c) || IsClose(c);
}

// On FALSE only blanks are consumed, so the caller can try LeaveList or ReadAtom at the same
// place.
BOOL CListLexer::EnterList() {
  SkipBlanks();
  char c = 0;
  if (!PeekChar(c) || !IsOpen(c)) return FALSE;
  ++m_nScanPos;
  return TRUE;
}

BOOL CListLexer::LeaveList() {
  SkipBlanks();
  char c = 0;
  if (!PeekChar(c) || !IsClose(c)) return FALSE;
  ++m_nScanPos;
  return TRUE;
}

// Expects the scan position on the opening quote. The atom may run over several lines, so it is
// gathered character by character instead of being cut from m_line.
BOOL CListLexer::ReadQuoted(CString& sAtom, CString* pAsWritten) {
  ++m_nScanPos;
  m_atom.clear();
  m_written.clear();
  char c = 0;
  while (PeekChar(c)) {
    ++m_nScanPos;
    if (c == '"') break;
    if (c == '\\') {
      if (!PeekChar(c)) break;
      ++m_nScanPos;
    }
    if (static_cast<int>(m_atom.size()) == kBufferSize - 1) {
      Fail();
      return FALSE;
    }
    m_atom.push_back(ToLower(c));
    if (pAsWritten != nullptr) m_written.push_back(c);
  }
  // The loop also ends when no more input comes. At the end of the file an unclosed atom is still
  // returned, but after a failure it is dropped and sAtom stays unchanged.
  if (m_bFailed) return FALSE;
  sAtom.SetString(m_atom.data(), static_cast<int>(m_atom.size()));
  if (pAsWritten != nullptr) pAsWritten->SetString(m_written.data(), static_cast<int>(m_written.size()));
  return TRUE;
}

BOOL CListLexer::ReadBare(CString& sAtom, CString* pAsWritten) {
  // A bare atom never crosses a line end (the LF ending the line is blank), so it is a run of
  // the current line, copied at once and lower-cased in place.
  const int nStart = m_nScanPos;
  int nDepth = 0;
  bool bUpper = false;
  for (; m_nScanPos < m_nLineLength; ++m_nScanPos) {
    const char c = m_line[static_cast<size_t>(m_nScanPos)];
    if (IsBlank(c) || c == m_cOpen || c == m_cClose) break;
    // With ( ) as the main pair and [ ] as the second, D[0] is one atom, D] stops before the
    // bracket, and a leading [ gives no atom. A main bracket ends the atom at any depth.
    if (m_cOpen2 != 0 && c == m_cOpen2) {
      if (m_nScanPos == nStart) break;
      ++nDepth;
    } else if (m_cClose2 != 0 && c == m_cClose2 && --nDepth < 0) {
      break;
    }
    bUpper = bUpper || (c >= 'A' && c <= 'Z');
  }
  const int nLength = m_nScanPos - nStart;
  if (nLength == 0) return FALSE;
  sAtom.SetString(m_line.data() + nStart, nLength);
  if (pAsWritten != nullptr) *pAsWritten = sAtom;
  for (int i = 0; bUpper && i < nLength; ++i) sAtom.SetAt(i, ToLower(sAtom[i]));
  return TRUE;
}

BOOL CListLexer::ReadAtom(CString& sAtom, CString* pAsWritten) {
  SkipBlanks();
  char c = 0;
  if (!PeekChar(c)) return FALSE;
  return c == '"' ? ReadQuoted(sAtom, pAsWritten) : ReadBare(sAtom, pAsWritten);
}

// TRUE needs only the first atom; rest may be empty.
BOOL CListLexer::ReadAtoms(CString& sFirst, CStringArray& rest) {
  if (!ReadAtom(sFirst)) return FALSE;
  // The array keeps its storage, so a reader that passes the same one for list after list
  // allocates only for its longest run.
  rest.SetSize(0);
  m_sFirstRestAsWritten.Empty();
  CString sAtom;
  if (!ReadAtom(sAtom, &m_sFirstRestAsWritten)) return TRUE;
  rest.Add(sAtom);
  while (ReadAtom(sAtom)) rest.Add(sAtom);
  return TRUE;
}

// An open bracket is consumed but an atom is left in place, so after 1 the caller is already
// inside the list.
BOOL CListLexer::PeekList(int& nIsList) {
  SkipBlanks();
  char c = 0;
  if (!PeekChar(c) || IsClose(c)) return FALSE;
  nIsList = IsOpen(c) ? 1 : 0;
  if (nIsList == 1) ++m_nScanPos;
  return TRUE;
}

BOOL CListLexer::NextBracket(char& c) {
  BOOL bQuoted = FALSE;
  char cPrev = 0;
  char cBeforePrev = 0;
  char ch = 0;
  while (PeekChar(ch)) {
    ++m_nScanPos;
    // Two characters of history tell \" from \\": the first leaves the quote state alone, the
    // second toggles it because its backslash is itself escaped.
    if (ch == '"' && !(cPrev == '\\' && cBeforePrev != '\\')) {
      bQuoted = !bQuoted;
    } else if (!bQuoted && IsBracket(ch)) {
      c = ch;
      return TRUE;
    }
    cBeforePrev = cPrev;
    cPrev = ch;
  }
  return FALSE;
}

BOOL CListLexer::SkipLists() {
  while (EnterList()) {
    if (!SkipToClose()) return FALSE;
  }
  return TRUE;
}

// The caller has already consumed the open bracket, hence the starting depth of 1. For "a (b) c)"
// it goes 2, 1, 0.
BOOL CListLexer::SkipToClose() {
  // The depth is 64 bits wide and nothing recurses, so no nesting can overflow it or the stack.
  long long nDepth = 1;
  char c = 0;
  while (nDepth > 0) {
    if (!NextBracket(c)) return FALSE;
    nDepth += IsOpen(c) ? 1 : -1;
  }
  return TRUE;
}

// Passes over every atom up to the next bracket, not just one.
BOOL CListLexer::SkipAtom() {
  char c = 0;
  if (!NextBracket(c)) return FALSE;
  // The bracket just consumed lies in the current line: step back onto it.
  --m_nScanPos;
  return TRUE;
}

BOOL CListLexer::SkipRest() {
  int nIsList = 0;
  while (PeekList(nIsList)) {
    if (nIsList == 1 && !SkipToClose()) return FALSE;
    // Running out of input among loose atoms still counts as success; only a nested list cut short
    // gives FALSE.
    if (nIsList == 0 && !SkipAtom()) return TRUE;
  }
  return TRUE;
}
