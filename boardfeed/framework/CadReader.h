// CCadReader: the root of every CAD reader. It holds the host's sink, turns reader errors into
// log lines ("Warning[12]: Syntax error: ABC") and polls the user's stop request.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

class IBoardImportSink;

/// The kinds of CCadReader::ReportError. Any other value is taken as a string id itself.
enum CAD_ERROR_KIND {
  CAD_ERR_SYNTAX = 0,
  CAD_ERR_UNKNOWN_SECTION = 1,
  CAD_ERR_NO_PAD_ON_TEST_POINT = 2,
  CAD_ERR_COMPONENT_REF = 3,
  CAD_ERR_LINE_TYPE_REF = 4,
  CAD_ERR_ARTWORK_REF = 5,
  CAD_ERR_PACKAGE_REF = 6,
  CAD_ERR_PAD_STACK_REF = 7,
  CAD_ERR_VIA_REF = 8,
  CAD_ERR_PAD_REF = 9,
  CAD_ERR_COMPONENT_IGNORED = 10,
  CAD_ERR_FOOT_IGNORED = 11,
  CAD_ERR_VIA_IGNORED = 12,
  CAD_ERR_DEVICE_REF = 13,
  CAD_ERR_PAD_IGNORED = 14,
  CAD_ERR_UNKNOWN_SHAPE = 15,
  CAD_ERR_CUSTOM_PAD_REF = 16,
  CAD_ERR_UNKNOWN_KEYWORD = 17,
  CAD_ERR_UNDEFINED_NET = 18,
  CAD_ERR_FOOT_PAD_UNDEFINED = 19,
};

class CCadReader {
public:
  CCadReader() = default;
  CCadReader(const CCadReader&) = delete;
  CCadReader& operator=(const CCadReader&) = delete;
  virtual ~CCadReader() = default;

  /// The current line for messages; -1 (no line number) in the root.
  virtual int GetLineNumber();

  /// "Error" or "Warning", ": ", the text, ": ", the subject; with pPos the line points there.
  void ReportMessage(const CString& sSubject, const CString& sText, BOOL bError, POINT* pPos);
  /// The line of an error kind (CAD_ERROR_KIND); kinds 0 and 1 carry "[line]" when known.
  void ReportError(const CString& sSubject, int nKind, POINT* pPos);
  /// A warning about the record that starts at nLine: "Warning[line]: text: subject" (no line
  /// when nLine is -1).
  void ReportWarningAt(const CString& sSubject, const CString& sText, int nLine);
  /// ReportError once per subject: subjects already in reported are skipped, new ones added.
  void ReportUndefinedOnce(const CString& sSubject, int nKind, CStringArray& reported);
  /// ReportMessage once per subject of reported.
  void ReportMessageOnce(const CString& sSubject, const CString& sText, BOOL bError, CStringArray& reported);
  /// The error line of a line too long to read: "Error[line]: Line too long".
  void ReportLineTooLong(int nLine);
  /// TRUE when the user asked to stop; the stop line is logged the first time only.
  BOOL CheckUserAbort();

  IBoardImportSink* GetSink() const { return m_pSink; }
  void SetSink(IBoardImportSink* pSink) { m_pSink = pSink; }

protected:
  IBoardImportSink* m_pSink = nullptr;
  BOOL m_bStopReported = FALSE;
};
