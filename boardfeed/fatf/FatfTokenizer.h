// CFatfTokenizer: turns one FATF record into a tree of tokens. A record runs from the line the
// reader hands over to a ';' that ends a line; fields are split at ',' and nested lists open
// with '(' and close with ')'. Continuation lines are read raw from the reader's text file, and
// the section end line ":EOD" is left there for the reader's section loop.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <memory>
#include <vector>

class CTextLineFile;
class IBoardImportSink;

struct CFatfToken;
using CFatfList = std::vector<CFatfToken>;

/// A text field, or a list (empty text, owned child list). A token that a list of an earlier
/// record left behind keeps its text's and child list's storage for the next record, so that
/// records of one shape reuse the same tokens; a text token may hold such a spare child list.
struct CFatfToken {
  CString sText;
  std::unique_ptr<CFatfList> pList;
  bool bList = false;

  bool IsList() const { return bList; }
};

class CFatfTokenizer {
public:
  /// The longest quoted string a record may hold.
  static constexpr int kMaxQuoted = 1000;
  /// The deepest nesting of '(' a record may hold; deeper records fail.
  static constexpr int kMaxDepth = 64;

  /// sFirstLine is the record's first line as the reader read and trimmed it; nProgressStep
  /// and nProgressCount are the reader's bytes per progress step and its running count.
  CFatfTokenizer(CTextLineFile& file, const CString& sFirstLine, IBoardImportSink* pSink, int nProgressStep,
                 int nProgressCount);

  /// Reads the record's top-level tokens into list. FALSE for an over-long or unterminated
  /// quoted string, a ')' with no '(' open or nesting deeper than kMaxDepth; an unclosed '('
  /// or a record cut off by the section end keeps the tokens read.
  BOOL ParseRecord(CFatfList& list);

  /// TRUE when item i is a text token; copies its text.
  static BOOL GetText(const CFatfList& list, int i, CString& sText);
  /// TRUE when item i is a list token; hands out its child list.
  static BOOL GetList(const CFatfList& list, int i, const CFatfList*& pChild);
  /// The index of the first text token at or after nStart, or -1.
  static int FindText(const CFatfList& list, int nStart);

private:
  /// Reads tokens into list until the list or the record ends; TRUE as the rules of the
  /// record's top level (bNested FALSE) or of a parenthesised list say. The list's earlier
  /// tokens are overwritten in place and the rest dropped.
  BOOL ParseList(CFatfList& list, BOOL bNested, int nDepth);
  BOOL ParseItems(CFatfList& list, size_t& nUsed, BOOL bNested, int nDepth);
  /// The next token slot of list: a spare one when there is one, else a new one.
  static CFatfToken& NextToken(CFatfList& list, size_t& nUsed);
  /// Appends a quoted string's characters to sField; FALSE when it runs past kMaxQuoted or the
  /// data ends inside it.
  BOOL ReadQuoted(CString& sField);
  /// Ends the field in sField at the separator cSep: it becomes a text token or is dropped.
  static void CloseField(CFatfList& list, size_t& nUsed, CString& sField, BOOL& bQuoted, char cSep, char cPrev);
  BOOL NextChar(char& c);
  BOOL NextLine();
  BOOL AtLineEnd() const { return m_nPos == m_sLine.GetLength() - 1; }

  CTextLineFile& m_file;
  IBoardImportSink* m_pSink;
  CString m_sLine;
  int m_nPos = -1;
  int m_nProgressStep;
  int m_nProgressCount;
  BOOL m_bFailed = FALSE;
  BOOL m_bEnded = FALSE;
};
