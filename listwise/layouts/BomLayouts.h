// The seventeen BOM report layouts. Delimited lists: 2, 8, 10, 13, 14, 15. Multi-line items:
// 0, 3, 7, 9, 11. Fixed columns: 1, 4, 5, 6, 12, 16. Markers are compared as bytes; the
// Chinese ones are GBK (layouts 13, 14) or Big5 (layouts 3, 5, 9, 11) text.
#pragma once

#include "reader/BomReportReader.h"

// "特性" in Big5: a page heading of the Big5 layouts.
constexpr char kBig5PageHeading[] = "\xAF\x53\xA9\xCA";

// Layout 0: item lines with fields between "|", references on the following lines.
class CPipePagedBomReader : public CBomReportReader {
public:
  int Parse() override;

private:
  BOOL SkipHeading();
  BOOL NextLine(CString& sLine);
  void ApplyItem(CStringArray& names, const CString& sItemLine);

  int m_bSingleLevel = 0;
};

// Layout 1: one reference a line, columns by position.
class CItemListBomReader : public CBomReportReader {
public:
  int Parse() override;
};

// Layout 2: a tab-separated export with the references in field 6.
class CTabExportBomReader : public CBomReportReader {
public:
  int Parse() override;
};

// Layout 3: numbered items over several lines, references from column 58; a second report.
class CNumberedItemBomReader : public CBomReportReader {
public:
  explicit CNumberedItemBomReader(const CString& sSecondPath) : m_sSecondPath(sSecondPath) {}
  int Parse() override;

  static BOOL IsItemLine(const CString& sLine);

private:
  void ReadReport();
  BOOL SkipToRuler();
  BOOL ContentLine(CString& sLine);
  void NextItem();
  BOOL ReadItem();
  void ApplyItem(const CStringArray& names, const CString& sDescription, const CString& sSpecification);
  void MarkTransistorKind(const CStringArray& names, const char* pszKind);

  CString m_sSecondPath;
  CString m_sPushBack;
  BOOL m_bPushBack = FALSE;
};

// Layout 4: an item line with the value text, references continued from column 36.
class CFixedColumnBomReader : public CBomReportReader {
public:
  int Parse() override;

private:
  void ApplyItem(const CString& sReferences, CString sValueText);
};

// Layout 5: references from column 110; a second report.
class CWideColumnBomReader : public CBomReportReader {
public:
  explicit CWideColumnBomReader(const CString& sSecondPath) : m_sSecondPath(sSecondPath) {}
  int Parse() override;

private:
  void ReadReport();
  BOOL SkipToRuler();
  BOOL ContentLine(CString& sLine);

  CString m_sSecondPath;
};

// Layout 6: lines that may be quoted, in two column variants.
class CQuotedColumnBomReader : public CBomReportReader {
public:
  int Parse() override;

  static BOOL IsItemLine(const CString& sLine);

private:
  BOOL ReadClean(CString& sLine);
  void FindVariant();
  void NextItem();
  BOOL NextLine(CString& sLine);

  int m_nVariant = 0;
};

// Layout 7: boxed items whose later lines carry one reference each from column 65.
class CBoxedTableBomReader : public CBomReportReader {
public:
  int Parse() override;

  /// "10KX5" becomes "10K 5%"; a leading "*" goes.
  static void FixTolerance(CString& sValueText);

private:
  BOOL SkipToTableStart();
  BOOL NextLine(CString& sLine);
  BOOL ReadItem();
  void ReadFirstLine(const CString& sLine, CStringArray& names, CString& sValueText);

  CString m_sPushBack;
  int m_bPushBack = 0;
};

// Layout 8: references under section lines that begin with ":".
class CSectionListBomReader : public CBomReportReader {
public:
  int Parse() override;

private:
  void ApplySection(CStringArray& names, CString sSectionValue);
  void ApplySingle(const CString& sName, CString& sSectionValue);
};

// Layout 9: item line, value line and a "Location:" block.
class CLocationBlockBomReader : public CBomReportReader {
public:
  int Parse() override;

private:
  BOOL SkipToRuler();
  BOOL NextLine(CString& sLine);
  BOOL ReadItem();
};

// Layout 10: tables with "|" between the columns.
class CPartNumberTableBomReader : public CBomReportReader {
public:
  int Parse() override;

private:
  void ReadTable();
  void ApplyReferences(const CString& sReferences, const CString& sValue, const CString& sPartNumber);
};

// Layout 11: like layout 9 with Big5 markers and items recognised by their first 12 columns.
class CInsertionBlockBomReader : public CBomReportReader {
public:
  int Parse() override;

  static BOOL IsItemStart(const CString& sLine);

private:
  BOOL SkipToRuler();
  BOOL NextLine(CString& sLine);
  BOOL ReadItem();

  CString m_sPushBack;
};

// Layout 12: item lines with a short text, references indented by four blanks.
class CPositionTextBomReader : public CBomReportReader {
public:
  int Parse() override;
};

// Layout 13: a tab list whose groups are pairs of rows.
class CPairedRowBomReader : public CBomReportReader {
public:
  int Parse() override;
};

// Layout 14: a tab list whose columns are found by their GBK names.
class CNamedColumnBomReader : public CBomReportReader {
public:
  int Parse() override;

private:
  int m_nReferenceColumn = -1;
  int m_nValueColumn = -1;
};

// Layout 15: a tab list of at least 15 columns under "Item Number", "Item Seq".
class CItemSequenceBomReader : public CBomReportReader {
public:
  int Parse() override;
};

// Layout 16: a page heading repeated on every page, columns by position.
class CPageHeaderBomReader : public CBomReportReader {
public:
  int Parse() override;
};

/// The n bytes of the line from column c (fewer when the line ends first; empty past its end).
CString Cut(const CString& sLine, int nColumn, int nCount = -1);
/// TRUE when the line begins with the text.
BOOL StartsWith(const CString& sLine, const char* pszText);
/// Item numbers right-aligned in three columns: the first three bytes read as n > 0 and equal
/// to n formatted with "%3d".
BOOL IsRightAlignedNumber(const CString& sLine);
