// The delimited BOM lists: the tab export (2), the section list (8), the part number table
// (10), the paired rows (13), the named columns (14) and the item sequence table (15).
#include <boardkeep/IPart.h>
#include <listwise/BomParts.h>
#include <listwise/Listwise.h>

#include "layouts/BomLayouts.h"
#include "reader/Columns.h"
#include "res/ListwiseResource.h"

namespace {

// "位置\t层", "位置号说明" and "代号" in GBK.
constexpr char kPairedHeading[] = "\xCE\xBB\xD6\xC3\x09\xB2\xE3";
constexpr char kReferenceColumnName[] = "\xCE\xBB\xD6\xC3\xBA\xC5\xCB\xB5\xC3\xF7";
constexpr char kValueColumnName[] = "\xB4\xFA\xBA\xC5";

// Drops a double quote at both ends when both are there.
CString Unquoted(const CString& sText) {
  const int n = sText.GetLength();
  // The length test keeps a lone quote whole; it would otherwise count as both the opening and the
  // closing one.
  if (n >= 2 && sText[0] == '"' && sText[n - 1] == '"') return sText.Mid(1, n - 2);
  return sText;
}

}  // namespace

int CTabExportBomReader::Parse() {
  CString sLine;
  // The first line is dropped without a look at it, as the heading.
  if (!ReadLine(sLine)) return 0;
  while (ReadLine(sLine)) {
    CStringArray fields;
    // Field 6 is the highest one read below, so a row needs seven.
    if (SplitFields(sLine, fields, "\t", FALSE) < 7) {
      OutputError(sLine);
      continue;
    }
    CStringArray names;
    // The quotes must go before the split at commas, or they would stick to the first and last
    // name.
    if (SplitFields(Unquoted(fields[6]), names, ",", TRUE) == 0) continue;
    CString sValue = fields[2];
    // "10K@5%" becomes "10K 5%".
    sValue.Replace('@', ' ');
    ApplyBomEntry(names, sValue, fields[1], sValue, 0);
  }
  return 0;
}

// Before the first ":LOAD" only the references count; ":END" ends the body, ":OTHER" sets "*"
// without a unit check, and any other word is the value of the references that follow.
int CSectionListBomReader::Parse() {
  CStringArray names;
  CString sSectionValue;
  BOOL bBody = FALSE;
  CString sLine;
  while (ReadLine(sLine)) {
    sLine.Trim();
    if (sLine.IsEmpty()) continue;
    // Names wait here until the next ":" line or the end of the report, because the value that
    // belongs to them was read before them.
    if (sLine[0] != ':') {
      SplitColumns(sLine, names, ",; ");
      continue;
    }
    // This comes before the word is examined, so ":END" also applies the section it closes, and
    // the old value is used before it is cleared.
    if (names.GetSize() > 0) ApplySection(names, sSectionValue);
    names.RemoveAll();
    sSectionValue.Empty();
    const CString sWord = sLine.Mid(1).TrimLeft();
    if (!bBody) {
      if (sWord != "LOAD") continue;
      bBody = TRUE;
    } else if (sWord == "END") {
      return 0;
    }
    sSectionValue = sWord == "OTHER" ? CString("*") : sWord;
  }
  // A report that stops without ":END" still has its last section open.
  if (names.GetSize() > 0) ApplySection(names, sSectionValue);
  return 0;
}

// The value is a copy because ApplySingle rewrites it through a reference: once one component
// passes the unit check, the names after it start from the normalised form.
void CSectionListBomReader::ApplySection(CStringArray& names, CString sSectionValue) {
  ExpandRanges(names);
  for (INT_PTR i = 0; i < names.GetSize(); ++i) ApplySingle(names[i], sSectionValue);
}

// The value is checked before it is set, so that every component of the section gets the same
// normalised form; a refused value is reported and set as written.
void CSectionListBomReader::ApplySingle(const CString& sName, CString& sSectionValue) {
  int nIndex = -1;
  IPart* pPart = FindPart(sName, &nIndex);
  if (pPart == nullptr) {
    AddMissing(sName, sSectionValue);
    return;
  }
  MarkMatched(nIndex);
  if (sSectionValue != "*") {
    // The check works on a copy, so a refused value stays as written whatever CheckUnit does to
    // its argument.
    CString sToken = sSectionValue;
    CString sResult;
    if (CheckUnit(pPart->GetPartClass(), sToken, 1, sResult))
      sSectionValue = sResult;
    else
      Output(ListwiseString(IDS_LISTWISE_UNIT_INCORRECT) + "--" + sToken + ":" + sName, pPart);
  }
  CString values[5] = {sSectionValue};
  pPart->SetValues(values, BOM_MASK_VALUE);
}

// A table starts only where the heading is followed directly by a dashed line. After ReadTable the
// search goes on, so one report may hold several tables.
int CPartNumberTableBomReader::Parse() {
  CString sLine;
  while (ReadLine(sLine)) {
    if (!StartsWith(sLine, "Part Number |")) continue;
    if (!ReadLine(sLine)) break;
    if (StartsWith(sLine, "----------")) ReadTable();
  }
  return 0;
}

void CPartNumberTableBomReader::ReadTable() {
  CString sPartNumber;
  CString sValue;
  CString sReferences;
  BOOL bContinued = FALSE;
  CString sLine;
  while (ReadLine(sLine) && !StartsWith(sLine, "==========")) {
    // Once a list is open, each line that is not blank is joined to it, whether or not it ends in
    // a comma, and a blank line closes it. "R1,R2," followed by "  R3" and a blank line applies
    // "R1,R2,R3".
    if (bContinued) {
      sLine.TrimLeft();
      if (!sLine.IsEmpty()) {
        sReferences += sLine.TrimRight();
        continue;
      }
      ApplyReferences(sReferences, sValue, sPartNumber);
      bContinued = FALSE;
      continue;
    }
    const CStringArray columns = Split(sLine, "|");
    // Lines that do not split into four columns are passed over without a message.
    if (columns.GetSize() != 4) continue;
    sPartNumber = columns[0];
    sValue = columns[2];
    sReferences = columns[3];
    if (sReferences == "-") continue;
    // A trailing comma means that the list goes on in the next line, so applying it has to wait.
    if (!sReferences.IsEmpty() && sReferences[sReferences.GetLength() - 1] == ',')
      bContinued = TRUE;
    else
      ApplyReferences(sReferences, sValue, sPartNumber);
  }
  // The closing line or the end of the report can come while a list is still open.
  if (bContinued) ApplyReferences(sReferences, sValue, sPartNumber);
}

void CPartNumberTableBomReader::ApplyReferences(const CString& sReferences, const CString& sValue,
                                                const CString& sPartNumber) {
  const CStringArray names = Split(sReferences, ",");
  if (names.GetSize() > 0) Apply(names, sValue, sPartNumber);
}

// A group is two rows with the same key: the first gives the value (column 3), the second the
// references (column 2).
int CPairedRowBomReader::Parse() {
  CString sLine;
  while (true) {
    if (!ReadLine(sLine)) return 0;
    if (StartsWith(sLine, kPairedHeading)) break;
  }
  CString sKey;
  CString sValue;
  CString sFirstRow;
  // -1 before the first group, 0 after the first row of a group, 1 after its second; higher values
  // are surplus rows.
  int nRow = -1;
  while (ReadLine(sLine)) {
    const CStringArray columns = Split(sLine, "\t");
    if (columns.GetSize() < 3) {
      OutputError(sLine);
      continue;
    }
    if (columns[0] != sKey) {
      // The previous group got no second row, so its first row is reported before the new key
      // replaces it.
      if (nRow == 0) OutputError(sFirstRow);
      // A first row needs column 3 for the value, while a second row needs only column 2; hence
      // the two length checks.
      if (columns.GetSize() < 4) {
        OutputError(sLine);
        continue;
      }
      sKey = columns[0];
      sValue = columns[3];
      sFirstRow = sLine;
      nRow = 0;
      continue;
    }
    if (++nRow > 1) {
      OutputError(sLine);
      continue;
    }
    // nRow is 0 here only when a row with an empty key comes before any group: it equals the still
    // empty sKey and lifts nRow from -1 to 0. Such a row is skipped.
    if (nRow != 1) continue;
    CString sReferences = columns[2];
    const int n = sReferences.GetLength();
    if (n >= 2 && sReferences[0] == '"' && sReferences[n - 1] == '"') sReferences = sReferences.Mid(1, n - 2).Trim();
    // The list ends at the first ";;", and in each piece only the text before the comma is the
    // name: "R1,10;R2,12;;x" is cut to "R1,10;R2,12" and gives R1 and R2.
    const int nCut = sReferences.Find(";;");
    if (nCut >= 0) sReferences = sReferences.Left(nCut);
    const CStringArray pieces = Split(sReferences, ";");
    CStringArray names;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
      const int nComma = pieces[i].Find(',');
      const CString sName = nComma >= 0 ? pieces[i].Left(nComma) : pieces[i];
      if (!sName.IsEmpty()) names.Add(sName);
    }
    if (names.GetSize() > 0) Apply(names, sValue);
  }
  return 0;
}

int CNamedColumnBomReader::Parse() {
  CString sLine;
  if (!ReadLine(sLine)) return 0;
  const CStringArray heading = Split(sLine, "\t");
  // The two columns may stand in any order among others; if a name occurs twice, the last one
  // counts.
  for (INT_PTR i = 0; i < heading.GetSize(); ++i) {
    if (heading[i] == kReferenceColumnName) m_nReferenceColumn = static_cast<int>(i);
    if (heading[i] == kValueColumnName) m_nValueColumn = static_cast<int>(i);
  }
  // Without both columns nothing is imported, and the rows below may use the indices unchecked for
  // -1.
  if (m_nReferenceColumn < 0 || m_nValueColumn < 0) return 0;
  while (ReadLine(sLine)) {
    const CStringArray columns = Split(sLine, "\t");
    // Rows may be shorter than the heading, so both indices are checked against each row.
    if (m_nReferenceColumn >= columns.GetSize() || m_nValueColumn >= columns.GetSize()) {
      OutputError(sLine);
      continue;
    }
    const CString sReferences = Unquoted(columns[m_nReferenceColumn]).Trim();
    if (sReferences.IsEmpty()) continue;
    CStringArray names = Split(sReferences, ",");
    if (names.GetSize() == 0) continue;
    ExpandRanges(names);
    Apply(names, columns[m_nValueColumn]);
  }
  return 0;
}

int CItemSequenceBomReader::Parse() {
  CString sLine;
  while (true) {
    if (!ReadLine(sLine)) return 0;
    const CStringArray columns = Split(sLine, "\t");
    // The count is tested first, so the two fields are read only when they exist.
    if (columns.GetSize() > 14 && columns[0] == "Item Number" && columns[1] == "Item Seq") break;
  }
  CString sValue;
  while (ReadLine(sLine)) {
    const CStringArray columns = Split(sLine, "\t");
    if (columns.GetSize() < 15) {
      // Lines with nothing but blanks pass silently; other short lines are reported.
      sLine.TrimRight();
      if (!sLine.IsEmpty()) OutputError(sLine);
      continue;
    }
    // An empty value column keeps the value of an earlier row: "10K" with R1 and then an empty
    // value with R2 gives both 10K. It is read before the reference test, so a row without
    // references can still set the value for the rows after it.
    if (!columns[2].IsEmpty()) sValue = columns[2];
    const CString& sReferences = columns[14];
    if (sReferences.IsEmpty() || sReferences == "-") continue;
    const CStringArray names = Split(sReferences, ",");
    if (names.GetSize() > 0) Apply(names, sValue);
  }
  return 0;
}
