// CFatfTokenizer: one pass over a record's characters, continuation lines read on demand.
#include "fatf/FatfTokenizer.h"

#include <boardfeed/IBoardImportSink.h>

#include <corekit/TextLineFile.h>

CFatfTokenizer::CFatfTokenizer(CTextLineFile& file, const CString& sFirstLine, IBoardImportSink* pSink,
                               int nProgressStep, int nProgressCount)
    : m_file(file),
      m_pSink(pSink),
      m_sLine(sFirstLine),
      m_nProgressStep(nProgressStep),
      m_nProgressCount(nProgressCount) {}

BOOL CFatfTokenizer::ParseRecord(CFatfList& list) {
  const BOOL bResult = ParseList(list, FALSE, 0);
  return bResult && !m_bFailed;
}

BOOL CFatfTokenizer::GetText(const CFatfList& list, int i, CString& sText) {
  if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)].IsList()) return FALSE;
  sText = list[static_cast<size_t>(i)].sText;
  return TRUE;
}

BOOL CFatfTokenizer::GetList(const CFatfList& list, int i, const CFatfList*& pChild) {
  if (i < 0 || i >= static_cast<int>(list.size()) || !list[static_cast<size_t>(i)].IsList()) return FALSE;
  pChild = list[static_cast<size_t>(i)].pList.get();
  return TRUE;
}

int CFatfTokenizer::FindText(const CFatfList& list, int nStart) {
  for (int i = nStart < 0 ? 0 : nStart; i < static_cast<int>(list.size()); ++i) {
    if (!list[static_cast<size_t>(i)].IsList()) return i;
  }
  return -1;
}

BOOL CFatfTokenizer::ParseList(CFatfList& list, BOOL bNested, int nDepth) {
  size_t nUsed = 0;
  const BOOL bResult = ParseItems(list, nUsed, bNested, nDepth);
  list.resize(nUsed);
  return bResult;
}

CFatfToken& CFatfTokenizer::NextToken(CFatfList& list, size_t& nUsed) {
  if (nUsed == list.size()) list.emplace_back();
  return list[nUsed++];
}

BOOL CFatfTokenizer::ParseItems(CFatfList& list, size_t& nUsed, BOOL bNested, int nDepth) {
  // The depth bound keeps a hostile record of many '(' from recursing once per character.
  if (nDepth > kMaxDepth) {
    m_bFailed = TRUE;
    return FALSE;
  }
  CString sField;
  BOOL bQuoted = FALSE;
  char cPrev = 0;
  for (char c = 0; NextChar(c);) {
    if (c == '"') {
      sField.Empty();
      if (!ReadQuoted(sField)) return FALSE;
      bQuoted = TRUE;
      cPrev = c;
      continue;
    }
    // Only a ';' that ends its line ends the record; inside a line it is an ordinary character.
    const BOOL bRecordEnd = c == ';' && AtLineEnd();
    if (!bRecordEnd && c != '(' && c != ',' && c != ')') {
      sField.AppendChar(c);
      cPrev = c;
      continue;
    }
    CloseField(list, nUsed, sField, bQuoted, c, cPrev);
    cPrev = c;
    if (c == '(') {
      CFatfToken& token = NextToken(list, nUsed);
      token.sText.Empty();
      token.bList = true;
      if (token.pList == nullptr) token.pList = std::make_unique<CFatfList>();
      // A child stopped by the record's end is closed as if by ')'; the parent reads on.
      ParseList(*token.pList, TRUE, nDepth + 1);
      if (m_bFailed) return FALSE;
      continue;
    }
    if (c == ')') {
      if (!bNested) m_bFailed = TRUE;
      return bNested;
    }
    if (bRecordEnd) return !bNested;
  }
  return !bNested;
}

void CFatfTokenizer::CloseField(CFatfList& list, size_t& nUsed, CString& sField, BOOL& bQuoted, char cSep, char cPrev) {
  if (!bQuoted && (cSep == '(' || cSep == ')')) sField.TrimRight();
  // Two separators in a row give an empty field between them; an empty field before a list, at
  // a list's end or at the record's start gives none.
  const BOOL bEmptyToken = (cSep == ',' || cSep == ';') && cPrev == ',';
  if (!sField.IsEmpty() || bQuoted || bEmptyToken) {
    if (!bQuoted) sField.Trim();
    CFatfToken& token = NextToken(list, nUsed);
    token.bList = false;
    token.sText = sField;
  }
  sField.Empty();
  bQuoted = FALSE;
}

BOOL CFatfTokenizer::ReadQuoted(CString& sField) {
  for (char c = 0; NextChar(c);) {
    if (c == '"') return TRUE;
    if (sField.GetLength() >= kMaxQuoted) break;
    sField.AppendChar(c);
  }
  m_bFailed = TRUE;
  return FALSE;
}

BOOL CFatfTokenizer::NextChar(char& c) {
  while (m_nPos + 1 >= m_sLine.GetLength()) {
    if (!NextLine()) return FALSE;
  }
  c = m_sLine[++m_nPos];
  return TRUE;
}

BOOL CFatfTokenizer::NextLine() {
  m_sLine.Empty();
  m_nPos = -1;
  CString sLine;
  while (!m_bEnded) {
    if (!m_file.ReadLine(sLine)) break;
    if (sLine == ":EOD") {
      // The section loop reads the end line next.
      m_file.PushBackLine(sLine);
      break;
    }
    m_nProgressCount += sLine.GetLength();
    if (m_nProgressCount > m_nProgressStep) {
      m_nProgressCount -= m_nProgressStep;
      if (m_pSink != nullptr) m_pSink->StepProgress();
    }
    sLine.Trim();
    if (sLine.IsEmpty()) continue;
    m_sLine = sLine;
    return TRUE;
  }
  m_bEnded = TRUE;
  return FALSE;
}
