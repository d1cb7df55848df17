// The fixed-column reports: the item list (1), the fixed column report (4), the wide column
// report (5), the quoted column report (6), the position text report (12) and the page header
// report (16).
#include <string>

#include "layouts/BomLayouts.h"
#include "reader/Columns.h"

namespace {

// Takes the line by value, so trimming works on a copy and the column positions of the caller's
// line stay as they were read.
CString Trimmed(CString s) {
  return s.Trim();
}

bool IsPrintable(char c) {
  return c >= 0x20 && c <= 0x7E;
}

// The column ruler of the quoted column report's second variant.
std::string QuotedRuler() {
  std::string s;
  bool bDashes = true;
  // Run lengths that alternate between dashes and blanks, beginning and ending with dashes, 123
  // columns in all. The runs before the 30 dashes add up to 52 and those before the last 29 to 94,
  // the columns from which Parse cuts the value text and the references in variant 1.
  for (int n : {3, 7, 4, 1, 2, 2, 16, 11, 5, 1, 30, 6, 4, 2, 29}) {
    s.append(static_cast<size_t>(n), bDashes ? '-' : ' ');
    bDashes = !bDashes;
  }
  return s;
}

}  // namespace

// Layout 1.

int CItemListBomReader::Parse() {
  CString sLine;
  while (true) {
    if (!ReadLine(sLine)) return 0;
    CString sTrimmed = sLine;
    if (StartsWith(sTrimmed.TrimLeft(), "------------ ITEM")) break;
  }
  while (ReadLine(sLine)) {
    if (sLine.GetLength() < 58 || StartsWith(sLine, "------------")) continue;
    // Text in the four columns from 17 decides how the line is cut: with it the reference starts
    // at 57 and the value at 17, without it they start at 66 and 21.
    const bool bItem = !Trimmed(Cut(sLine, 17, 4)).IsEmpty();
    const CString sReference = Trimmed(Cut(sLine, bItem ? 57 : 66));
    if (sReference.IsEmpty()) continue;
    const CString sValue = Trimmed(bItem ? Cut(sLine, 17, 34) : Cut(sLine, 21, 39));
    CStringArray names;
    names.Add(sReference);
    // The last argument, 1, makes ApplyBomEntry add the normalised value to the component's
    // description as well; Apply, used by the other layouts, passes 0.
    ApplyBomEntry(names, sValue, CString(), CString(), 1);
  }
  return 0;
}

// Layout 4.

void CFixedColumnBomReader::ApplyItem(const CString& sReferences, CString sValueText) {
  // Parse also calls this at the first item line, before any item has been gathered, and then both
  // texts are still empty.
  if (sReferences.IsEmpty()) return;
  const CStringArray names = Split(sReferences, ",");
  Apply(names, sValueText.Trim());
}

int CFixedColumnBomReader::Parse() {
  CString sLine;
  for (int i = 0; i < 8; ++i) {
    if (!ReadLine(sLine)) return 0;
  }
  CString sReferences;
  CString sValueText;
  while (ReadLine(sLine)) {
    sLine.TrimRight();
    if (sLine.GetLength() < 38) continue;
    // Blank first 36 columns mark a continuation of the open item's references. The pieces are
    // joined without a separator, so "R1,R" followed by "2,R3" gives R1, R2 and R3, and a comma
    // between two names must come from the text itself.
    if (Trimmed(sLine.Left(36)).IsEmpty()) {
      sReferences += Cut(sLine, 36).TrimLeft();
    } else if (sLine.GetLength() > 80) {
      ApplyItem(sReferences, sValueText);
      sReferences.Empty();
      // An unprintable first character, such as a form feed, shifts the line by one column; it is
      // dropped before the value is cut.
      if (!IsPrintable(sLine[0])) sLine = sLine.Mid(1);
      sValueText = Cut(sLine, 34, 46);
    }
  }
  ApplyItem(sReferences, sValueText);
  return 0;
}

// Layout 5.

BOOL CWideColumnBomReader::SkipToRuler() {
  CString sLine;
  while (ReadLine(sLine)) {
    if (StartsWith(sLine, "----")) return TRUE;
  }
  return FALSE;
}

// Page headings are passed over in here, so ReadReport sees the pages as one run of lines and an
// item may continue across a page break. A heading with no ruler after it ends the report.
BOOL CWideColumnBomReader::ContentLine(CString& sLine) {
  while (ReadLine(sLine)) {
    sLine.TrimRight();
    if (sLine.IsEmpty() || sLine[0] == '(') continue;
    if (!StartsWith(sLine, kBig5PageHeading)) return TRUE;
    if (!SkipToRuler()) return FALSE;
  }
  return FALSE;
}

void CWideColumnBomReader::ReadReport() {
  if (!SkipToRuler()) return;
  CStringArray names;
  CString sValueText;
  CString sLine;
  while (ContentLine(sLine)) {
    // The line is already trimmed on the right, so 111 characters mean that there is text in the
    // reference column, which starts at 110.
    if (sLine.GetLength() < 111) continue;
    CString sHead = sLine.Left(110);
    // Text in the first 110 columns starts a new item, so the open one is applied first; with a
    // blank head the line only adds references to the open item.
    if (!sHead.TrimRight().IsEmpty()) {
      if (names.GetSize() > 0) Apply(names, sValueText);
      names.RemoveAll();
      sValueText = Cut(sLine, 26, 30);
    }
    SplitColumns(sLine.Mid(110), names, ",");
  }
  if (names.GetSize() > 0) Apply(names, sValueText);
}

int CWideColumnBomReader::Parse() {
  ReadReport();
  ReadSecondReport(m_sSecondPath, [this] { ReadReport(); });
  return 0;
}

// Layout 6.

BOOL CQuotedColumnBomReader::IsItemLine(const CString& sLine) {
  return sLine.GetLength() >= 5 && sLine[3] == ' ' && IsRightAlignedNumber(sLine);
}

BOOL CQuotedColumnBomReader::ReadClean(CString& sLine) {
  if (!ReadLine(sLine)) return FALSE;
  sLine.TrimRight();
  // The quotes go after the trailing blanks, which would hide the closing one, and before any
  // column is cut, since the columns count from the character behind the opening quote.
  if (!sLine.IsEmpty() && sLine[0] == '"') sLine = sLine.Mid(1);
  if (!sLine.IsEmpty() && sLine[sLine.GetLength() - 1] == '"') sLine = sLine.Left(sLine.GetLength() - 1);
  return TRUE;
}

// Whichever comes first decides: a line that begins with "  1 " means variant 0, the ruler variant
// 1, and a report with neither stays at 0. The rewind is needed because Parse reads the same lines
// again.
void CQuotedColumnBomReader::FindVariant() {
  static const std::string kRuler = QuotedRuler();
  m_nVariant = 0;
  CString sLine;
  while (ReadClean(sLine)) {
    if (sLine.IsEmpty()) continue;
    if (StartsWith(sLine, "  1 ")) break;
    if (StartsWith(sLine, kRuler.c_str())) {
      m_nVariant = 1;
      break;
    }
  }
  m_pFile->Rewind();
}

void CQuotedColumnBomReader::NextItem() {
  CString sLine;
  while (ReadClean(sLine)) {
    if (!sLine.IsEmpty() && IsItemLine(sLine)) {
      // The line goes back as it was read, quotes included, and the next ReadClean strips it
      // again.
      m_pFile->PushBackLast();
      return;
    }
  }
}

BOOL CQuotedColumnBomReader::NextLine(CString& sLine) {
  while (ReadClean(sLine)) {
    if (sLine.IsEmpty()) continue;
    // A form feed starts a new page; everything up to the next item line is passed over as page
    // heading.
    if (sLine[0] != '\x0C') return TRUE;
    NextItem();
  }
  return FALSE;
}

int CQuotedColumnBomReader::Parse() {
  FindVariant();
  NextItem();
  CStringArray names;
  CString sValueText;
  CString sLine;
  while (NextLine(sLine)) {
    if (IsItemLine(sLine)) {
      if (names.GetSize() > 0) Apply(names, sValueText);
      names.RemoveAll();
      sValueText.Empty();
    }
    const int nLength = sLine.GetLength();
    // Both variants end the reference field at column 128: 94 + 34 and 88 + 40.
    if (m_nVariant == 1 && nLength > 94)
      SplitColumns(Cut(sLine, 94, 34), names, " \t");
    else if (m_nVariant == 0 && nLength > 88)
      SplitColumns(Cut(sLine, 88, 40), names, " \t");
    if (nLength > 52) sValueText += Trimmed(Cut(sLine, 52, 30));
  }
  if (names.GetSize() > 0) Apply(names, sValueText);
  return 0;
}

// Layout 12. The group still open at "Addit. Documents" or at the end of the report is applied
// as well.

int CPositionTextBomReader::Parse() {
  CString sLine;
  while (true) {
    if (!ReadLine(sLine)) return 0;
    if (StartsWith(sLine, "Pos.F ") && sLine.GetLength() > 120 && Cut(sLine, 43, 10) == "Short txt ") break;
  }
  CStringArray names;
  CString sValueText;
  while (ReadLine(sLine)) {
    if (StartsWith(sLine, "Addit. Documents")) break;
    sLine.TrimRight();
    if (sLine.IsEmpty()) continue;
    // Indented lines carry one reference each. Text with a blank inside it is no reference and is
    // passed over without closing the group.
    if (StartsWith(sLine, "    ")) {
      const CString sReference = Cut(sLine, 43);
      if (sLine.GetLength() > 44 && sReference.Find(' ') < 0) names.Add(sReference);
      continue;
    }
    if (names.GetSize() > 0) Apply(names, sValueText);
    names.RemoveAll();
    sValueText = sLine.GetLength() > 100 ? Cut(sLine, 43, 39) : CString();
  }
  if (names.GetSize() > 0) Apply(names, sValueText);
  return 0;
}

// Layout 16.

int CPageHeaderBomReader::Parse() {
  CString sHeading;
  while (sHeading.IsEmpty()) {
    if (!ReadLine(sHeading)) return 0;
    sHeading.TrimRight();
  }
  CString sPartNumber;
  CString sDescription;
  int nSkip = 1;
  CString sLine;
  while (ReadLine(sLine)) {
    if (nSkip != 0) {
      // Counts from 1 up to 9, so the eight lines after each page heading are skipped.
      if (++nSkip >= 9) nSkip = 0;
      continue;
    }
    sLine.TrimRight();
    if (sLine == sHeading) {
      nSkip = 1;
      continue;
    }
    if (sLine.GetLength() < 92) continue;
    CString sField = Cut(sLine, 7, 11);
    // A blank field keeps the value of an earlier line, so a line with references only belongs to
    // the part number and description last seen, also across a page break.
    if (!sField.TrimRight().IsEmpty()) sPartNumber = sField;
    sField = Cut(sLine, 19, 40);
    if (!sField.TrimRight().IsEmpty()) sDescription = sField;
    const CString sReferences = Trimmed(Cut(sLine, 91));
    if (sReferences.IsEmpty() || sReferences == "ZZZ") continue;
    const CStringArray names = Split(sReferences, " \t");
    if (names.GetSize() > 0) Apply(names, sDescription, sPartNumber);
  }
  return 0;
}
