// CHtmlFile: the HTML writer of every report: a font for the whole body, paragraphs with
// alignment, size and bold, tables of bordered cells and internal links. Each call appends its
// fixed text. Data texts (title, lines, cells) are escaped; markup built on purpose goes through
// the markup entries, its pieces escaped with Escape. The report is gathered in memory (line feeds
// as CR LF) and saved in one step by Close (or by the destructor after EndWrite), so a report
// that fails or is never ended leaves the old file at the path as it was.
// CIDHtmlFile: the same writer taking its texts as string ids of the resources current at the call.
#pragma once

#include <base/SaveFile.h>
#include <base/String.h>

#include "StrakelExport.h"

class STRAKEL_API CHtmlFile {
public:
  CHtmlFile() = default;
  virtual ~CHtmlFile();
  CHtmlFile(const CHtmlFile&) = delete;
  CHtmlFile& operator=(const CHtmlFile&) = delete;

  /// Starts the report for path; FALSE when its folder cannot take a file.
  BOOL Open(CString& path);
  /// Saves the report at the path; TRUE when it now stands there. A writer never opened answers
  /// FALSE.
  BOOL Close();

  void BeginWrite(CString& title, CString& face, int size);
  void EndWrite();
  /// align 0 left, 1 center, any other value right.
  void Paragraph_Begin(UINT align, int size, CString anchorName, CString face, bool bold);
  void Paragraph_End();
  /// The text as one line, a link to the anchor when link is not empty.
  void WriteString(CString& text, CString link = "");
  void Horz_Row();
  void Table_Begin(int widthPercent);
  void Table_End();
  void Table_Row_Begin();
  void Table_Row_End();
  /// One bordered cell; an empty text becomes "---". The caller's text is changed to what the
  /// cell shows ("---", or the anchor around the escaped text).
  void Table_Cell(CString& text, UINT align, int colspan, CString anchorName, int fontSize, CString color,
                  bool noLeftBorder, bool noTopBorder);
  /// As Table_Cell, with markup that is written as it stands (its data pieces escaped by the caller).
  void Table_CellMarkup(const CString& markup, UINT align, int colspan, CString anchorName, int fontSize, CString color,
                        bool noLeftBorder, bool noTopBorder);

  /// The text with &, <, >, " and ' as character references; other text unchanged.
  static CString Escape(const CString& text);

private:
  static CString atos(int n);
  void Put(const CString& text);
  void PutCell(const CString& content, UINT align, int colspan, const CString& color, int fontSize, bool noLeftBorder,
               bool noTopBorder);

  COutputText m_text;  // the report so far
  CString m_sPath;     // where the report goes
  BOOL m_bOpen = FALSE;
  BOOL m_bEnded = FALSE;
  BYTE m_bFontOpen = FALSE;
  BYTE m_bBoldOpen = FALSE;
  BYTE m_bAnchorOpen = FALSE;
};

class STRAKEL_API CIDHtmlFile : public CHtmlFile {
public:
  void WriteStringID(UINT textId, CString link = "");
  /// A cell of the given alignment: colspan 0, no anchor, font size 1, colour "339966", both borders.
  void Table_CellID(UINT textId, UINT align);
};
