// The multi-line item reports: the pipe paged report (0), the numbered items (3), the boxed
// table (7), the location blocks (9) and the insertion blocks (11).
#include <boardkeep/IPart.h>
#include <corekit/ICorekit.h>
#include <corekit/NumberScan.h>

#include "layouts/BomLayouts.h"
#include "reader/Columns.h"
#include "res/ListwiseResource.h"
#include "value/ValueText.h"

namespace {

// "未設定不展階", "特性('U':有取代料件 'S':有替代料件)", "替代料件如下:"
// and "插件位置:" in Big5.
constexpr char kBig5LocationBreak[] = "\xA5\xBC\xB3\x5D\xA9\x77\xA4\xA3\xAE\x69\xB6\xA5";
constexpr char kBig5InsertionBreak[] =
    "\xAF\x53\xA9\xCA\x28\x27\x55\x27\x3A\xA6\xB3\xA8\xFA\xA5\x4E\xAE\xC6\xA5\xF3\x20\x27\x53\x27\x3A\xA6\xB3\xB4\xC0"
    "\xA5\x4E\xAE\xC6\xA5\xF3\x29";
constexpr char kBig5Substitutes[] = "\xB4\xC0\xA5\x4E\xAE\xC6\xA5\xF3\xA6\x70\xA4\x55\x3A";
constexpr char kBig5Insertion[] = "\xB4\xA1\xA5\xF3\xA6\xEC\xB8\x6D\x3A";
// Length in bytes, as the CString positions count them: four Big5 characters of two bytes each and
// the colon.
constexpr int kBig5InsertionLength = 9;

CString TrimmedLeft(CString s) {
  return s.TrimLeft();
}

// The exact length matters: Cut gives fewer characters on a line that ends early, and such a line
// is no ruler even if it holds nothing but dashes there.
bool AllDashes(const CString& sText, int nCount) {
  if (sText.GetLength() != nCount) return false;
  for (char c : sText.str()) {
    if (c != '-') return false;
  }
  return true;
}

// A ruler of the block reports: longer than 50, no leading blank, dashes from column 15.
bool IsBlockRuler(const CString& sLine, int nDashes) {
  return sLine.GetLength() > 50 && sLine[0] != ' ' && AllDashes(Cut(sLine, 15, nDashes), nDashes);
}

// The part number of an item line: its third field when it has at least four.
CString PartNumberOf(const CString& sLine) {
  const CStringArray fields = Split(sLine, " \t");
  return fields.GetSize() >= 4 ? fields[2] : CString();
}

// An item number: a whole integer other than 0, or "0" itself; its value in nValue.
bool IsItemNumber(const CString& sField, int& nValue) {
  return CNumberScan::Int(sField.GetString(), nValue) == NUMBER_OK && (nValue != 0 || sField == "0");
}

// The markers of a block report's reference block: the one that opens it on the item's third
// or fourth line (with its length) and the two that close it.
struct BLOCK_MARKERS {
  const char* pszStart;
  int nStartLength;
  // May not be null, unlike pszOtherEnd, which is null when the block has a single closing marker.
  const char* pszEnd;
  const char* pszOtherEnd;
};

// One item of the block reports: the item line with the part number, the value line, and the
// references of the block.
class CBlockItem {
public:
  explicit CBlockItem(const BLOCK_MARKERS& markers) : m_markers(markers) {}
  void Take(CString sLine, int nLine);
  CStringArray Names() const { return Split(sReferences, ","); }

  CString sPartNumber;
  CString sValueText;
  CString sReferences;

private:
  // Held by reference, so the markers must outlive the item; the two sets used are constants of
  // this file.
  const BLOCK_MARKERS& m_markers;
  BOOL m_bInReferences = FALSE;
};

void CBlockItem::Take(CString sLine, int nLine) {
  if (nLine == 0) {
    sPartNumber = PartNumberOf(sLine);
  } else if (nLine == 1) {
    sValueText = sLine;
  } else if (m_bInReferences) {
    // Continuation lines are joined without a separator, since Names splits the whole text at the
    // commas.
    sLine.TrimLeft();
    if (StartsWith(sLine, m_markers.pszEnd) ||
        (m_markers.pszOtherEnd != nullptr && StartsWith(sLine, m_markers.pszOtherEnd)))
      m_bInReferences = FALSE;
    else
      sReferences += sLine.TrimRight();
  } else if (nLine <= 3 && StartsWith(sLine.TrimLeft(), m_markers.pszStart)) {
    // TrimLeft in the condition has already changed sLine, so the marker stands at position 0
    // here: "  Location: C1,C2" becomes "Location: C1,C2", and cutting 9 characters and trimming
    // leaves "C1,C2".
    sReferences = sLine.Mid(m_markers.nStartLength).Trim();
    m_bInReferences = TRUE;
  }
}

constexpr BLOCK_MARKERS kLocationMarkers = {"Location:", 9, "SUB.PART ", "COMM :"};
constexpr BLOCK_MARKERS kInsertionMarkers = {kBig5Insertion, kBig5InsertionLength, kBig5Substitutes, nullptr};

}  // namespace

// Layout 0.

BOOL CPipePagedBomReader::SkipHeading() {
  CString sLine;
  while (ReadLine(sLine)) {
    sLine.TrimLeft();
    // The flag is set by the first heading that has the words and stays set for the later pages;
    // only Parse clears it. ApplyItem uses it to choose the value field.
    if (sLine.Find("SINGLE-LEVEL") >= 0) m_bSingleLevel = 1;
    if (!StartsWith(sLine, "__________")) continue;
    // The heading of a single-level report has one more line below its ruler.
    if (m_bSingleLevel != 0) ReadLine(sLine);
    return TRUE;
  }
  return FALSE;
}

BOOL CPipePagedBomReader::NextLine(CString& sLine) {
  while (ReadLine(sLine)) {
    sLine.TrimLeft();
    if (sLine == "**** To Be Continued ****") {
      // The heading of the next page is skipped and its first line takes the place of the marker,
      // so it still goes through the tests for the end of the report and for an empty line.
      if (!SkipHeading() || !ReadLine(sLine)) return FALSE;
      sLine.TrimLeft();
    }
    if (sLine == "**** End of Report ****") return FALSE;
    if (!sLine.IsEmpty()) return TRUE;
  }
  return FALSE;
}

// The value text lies between the third and fourth "|" of the item line, or between the second
// and third in a single-level report.
void CPipePagedBomReader::ApplyItem(CStringArray& names, const CString& sItemLine) {
  if (names.GetSize() == 0) return;
  const int nField = m_bSingleLevel != 0 ? 2 : 3;
  int nStart = -1;
  // Steps from bar to bar. For "a|b|c|d|e" the third bar is at 5 and the next at 7, so the value
  // is "d"; in a single-level report it is "c", between 3 and 5. The loop stops at the first
  // failed search, since going on from -1 would start again at the beginning of the line.
  for (int i = 0; i < nField && (i == 0 || nStart >= 0); ++i) nStart = sItemLine.Find('|', nStart + 1);
  const int nEnd = nStart >= 0 ? sItemLine.Find('|', nStart + 1) : -1;
  CString sValue;
  if (nEnd < 0)
    ReportNoValue(names, sItemLine);
  else
    sValue = sItemLine.Mid(nStart + 1, nEnd - nStart - 1);
  // An item line with too few bars is reported, but its names are still applied with an empty
  // value, so those found on the board count as matched.
  Apply(names, sValue);
  names.RemoveAll();
}

int CPipePagedBomReader::Parse() {
  m_bSingleLevel = 0;
  SkipHeading();
  CStringArray names;
  CString sItemLine;
  CString sLine;
  while (NextLine(sLine)) {
    // A line with a leading bar or with no bar at all holds references of the open item; one with
    // a bar further in is the next item line. The item line is kept until then, because its value
    // can be applied only when all the references have been gathered.
    if (sLine[0] == '|') {
      SplitColumns(sLine.Mid(1), names, " \t");
    } else if (sLine.Find('|') < 0) {
      SplitColumns(sLine, names, " \t");
    } else {
      ApplyItem(names, sItemLine);
      sItemLine = sLine;
    }
  }
  ApplyItem(names, sItemLine);
  return 0;
}

// Layout 3.

BOOL CNumberedItemBomReader::IsItemLine(const CString& sLine) {
  // The fourth character must be 0 with a blank after it, so an item number ending in any other
  // digit is refused. The length test comes first because it guards both positions.
  return sLine.GetLength() >= 6 && sLine[3] == '0' && sLine[4] == ' ' && IsRightAlignedNumber(sLine);
}

namespace {

bool IsReferenceLine(const CString& sLine) {
  // References start at column 58. The 14 columns from 43 must be blank, which tells a pure
  // reference line from one that carries other text.
  return sLine.GetLength() > 58 && !TrimmedLeft(sLine.Mid(58)).IsEmpty() && TrimmedLeft(Cut(sLine, 43, 14)).IsEmpty() &&
         !CNumberedItemBomReader::IsItemLine(sLine);
}

}  // namespace

BOOL CNumberedItemBomReader::SkipToRuler() {
  CString sLine;
  while (ReadLine(sLine)) {
    if (StartsWith(sLine, "----")) return TRUE;
  }
  return FALSE;
}

BOOL CNumberedItemBomReader::ContentLine(CString& sLine) {
  // The line held by ReadItem comes before anything still in the file. NextItem reads the file
  // directly and would pass over a held line, so ReadItem either holds a line or calls NextItem,
  // not both.
  if (m_bPushBack) {
    m_bPushBack = FALSE;
    sLine = m_sPushBack;
    return TRUE;
  }
  while (ReadLine(sLine)) {
    sLine.TrimRight();
    if (sLine.IsEmpty()) continue;
    if (!StartsWith(sLine, kBig5PageHeading)) return TRUE;
    if (!SkipToRuler()) return FALSE;
  }
  return FALSE;
}

void CNumberedItemBomReader::NextItem() {
  CString sLine;
  while (ReadLine(sLine)) {
    if (IsItemLine(sLine)) {
      m_pFile->PushBackLast();
      return;
    }
  }
}

// Adds the kind to the description of each named component found on the board. The five texts are
// read first because the mask -1 writes them all back, and a description that already has the kind
// is left alone, so a repeated import does not add it again.
void CNumberedItemBomReader::MarkTransistorKind(const CStringArray& names, const char* pszKind) {
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    IPart* pPart = FindPart(names[i]);
    if (pPart == nullptr) continue;
    CString texts[5];
    pPart->GetValues(texts);
    if (texts[PART_TEXT_DESCRIPTION].Find(pszKind) >= 0) continue;
    texts[PART_TEXT_DESCRIPTION] += CString(" ") + pszKind;
    pPart->SetValues(texts, -1);
  }
}

void CNumberedItemBomReader::ApplyItem(const CStringArray& names, const CString& sDescription,
                                       const CString& sSpecification) {
  Apply(names, sDescription + " " + sSpecification);
  // Looked for after Apply, so the texts that MarkTransistorKind reads and writes back already
  // hold the new value. P-MOSFET is tested first and wins if both kinds are named.
  const char* pszKind = nullptr;
  if (sDescription.Find("P-MOSFET") >= 0 || sSpecification.Find("P-MOSFET") >= 0)
    pszKind = "P-MOSFET";
  else if (sDescription.Find("N-MOSFET") >= 0 || sSpecification.Find("N-MOSFET") >= 0)
    pszKind = "N-MOSFET";
  if (pszKind != nullptr) MarkTransistorKind(names, pszKind);
}

// An item: its item line, a description, a specification with the first references, then
// reference lines. The item cut off by the end of the report is applied too, and a line that
// ends an item and is itself an item line starts the next item.
BOOL CNumberedItemBomReader::ReadItem() {
  CString sLine;
  if (!ContentLine(sLine)) return FALSE;
  // A line that is no item line here is reported, and FALSE ends the loop in ReadReport.
  if (!IsItemLine(sLine)) {
    Output(ListwiseString(IDS_LISTWISE_ROW_ERROR) + sLine);
    return FALSE;
  }
  CString sDescription;
  if (!ContentLine(sDescription)) return FALSE;
  sDescription.TrimLeft();
  CString sThird;
  if (!ContentLine(sThird)) return FALSE;
  CStringArray names;
  CString sSpecification;
  // The third line is split at column 58: the specification to the left, the first references from
  // there on. A line of 58 characters or fewer supplies neither.
  if (sThird.GetLength() > 58) {
    SplitColumns(sThird.Mid(58), names, ",");
    sSpecification = sThird.Left(58).Trim();
  }
  while (ContentLine(sLine)) {
    if (IsReferenceLine(sLine)) {
      SplitColumns(sLine.Mid(58), names, ",");
      continue;
    }
    // The first line that is no reference line closes the item. If it starts the next item it is
    // held for the next call, otherwise the lines up to the next item line are skipped.
    ApplyItem(names, sDescription, sSpecification);
    if (IsItemLine(sLine)) {
      m_sPushBack = sLine;
      m_bPushBack = TRUE;
    } else {
      NextItem();
    }
    return TRUE;
  }
  ApplyItem(names, sDescription, sSpecification);
  return FALSE;
}

void CNumberedItemBomReader::ReadReport() {
  // The same function reads the second report, which must not begin with a line held from the
  // first.
  m_bPushBack = FALSE;
  if (!SkipToRuler()) return;
  NextItem();
  while (ReadItem()) {
  }
}

int CNumberedItemBomReader::Parse() {
  ReadReport();
  ReadSecondReport(m_sSecondPath, [this] { ReadReport(); });
  return 0;
}

// Layout 7.

void CBoxedTableBomReader::FixTolerance(CString& sValueText) {
  // Turns a trailing tolerance into a percentage: in "*10KX5" the scan from the end stops at the
  // X, which becomes a blank, "%" is added and the leading star is removed, giving "10K 5%". A
  // text made up of digits and points only runs the index down to -1 and is left unchanged.
  int i = sValueText.GetLength() - 1;
  while (i >= 0 && ((sValueText[i] >= '0' && sValueText[i] <= '9') || sValueText[i] == '.')) --i;
  if (i > 0 && (sValueText[i] == 'X' || sValueText[i] == 'x')) {
    sValueText.SetAt(i, ' ');
    sValueText += "%";
  }
  if (!sValueText.IsEmpty() && sValueText[0] == '*') sValueText = sValueText.Mid(1);
}

BOOL CBoxedTableBomReader::SkipToTableStart() {
  CString sLine;
  while (ReadLine(sLine)) {
    if (StartsWith(sLine, "|- -")) return TRUE;
  }
  return FALSE;
}

BOOL CBoxedTableBomReader::NextLine(CString& sLine) {
  if (m_bPushBack != 0) {
    m_bPushBack = 0;
    sLine = m_sPushBack;
    return TRUE;
  }
  while (ReadLine(sLine)) {
    sLine.TrimRight();
    if (sLine.IsEmpty() || sLine[0] == '|') continue;
    if (sLine[0] != '\x0C') return TRUE;
    // A form feed begins a new page, whose heading is skipped up to the start of its table. The
    // open item is not closed by this, so it can continue on the next page.
    if (!SkipToTableStart()) return FALSE;
  }
  return FALSE;
}

// The first line's fields: value text and reference are the third and fifth of a short line,
// else counted from the end (the last field may be a quantity).
void CBoxedTableBomReader::ReadFirstLine(const CString& sLine, CStringArray& names, CString& sValueText) {
  const CStringArray fields = Split(sLine, " \t");
  const int n = static_cast<int>(fields.GetSize());
  if (n < 5) {
    Output(ListwiseString(IDS_LISTWISE_ROW_ERROR) + sLine);
    return;
  }
  // The field count as if a quantity were present. Eight fields ending in a number give m = 8:
  // value field 4 and reference field 6, counted from 0. Seven fields without a final number also
  // give m = 8 and the same positions, the reference then being the last field. The test for five
  // fields above keeps fields[4] valid for short lines.
  const int m = ICorekit::IsDoubleText(fields[n - 1]) ? n : n + 1;
  sValueText = m < 7 ? fields[2] : fields[m - 4];
  names.Add(m < 7 ? fields[4] : fields[m - 2]);
  FixTolerance(sValueText);
}

BOOL CBoxedTableBomReader::ReadItem() {
  CStringArray names;
  CString sValueText;
  int nLine = 0;
  CString sLine;
  while (NextLine(sLine)) {
    if (StartsWith(sLine, " - -")) break;
    if (nLine++ == 0) {
      ReadFirstLine(sLine, names, sValueText);
      continue;
    }
    // Text in the first 65 columns belongs to a new item although no separator came before it, so
    // the line is held and read again as that item's first line.
    if (!TrimmedLeft(sLine.Left(65)).IsEmpty()) {
      m_sPushBack = sLine;
      m_bPushBack = 1;
      break;
    }
    // A continuation line gives one name, from column 65 up to the first blank.
    const CString sReference = Cut(sLine, 65).SpanExcluding(" ");
    if (!sReference.IsEmpty()) names.Add(sReference);
  }
  // No line before a separator or the end of the report means that there is no further item, which
  // ends the loop in Parse.
  if (nLine == 0) return FALSE;
  if (names.GetSize() > 0) Apply(names, sValueText);
  return TRUE;
}

int CBoxedTableBomReader::Parse() {
  if (!SkipToTableStart()) return 0;
  while (ReadItem()) {
  }
  return 0;
}

// Layout 9.

BOOL CLocationBlockBomReader::SkipToRuler() {
  CString sLine;
  while (ReadLine(sLine)) {
    if (IsBlockRuler(sLine, 30)) return TRUE;
  }
  return FALSE;
}

BOOL CLocationBlockBomReader::NextLine(CString& sLine) {
  if (!ReadLine(sLine)) return FALSE;
  // Both kinds of break are followed by a page heading, so reading resumes on the line after the
  // next ruler. If there is none, the report ends here.
  if (sLine != kBig5LocationBreak && !StartsWith(sLine, "=============")) return TRUE;
  return SkipToRuler() && ReadLine(sLine);
}

BOOL CLocationBlockBomReader::ReadItem() {
  CBlockItem item(kLocationMarkers);
  BOOL bMore = FALSE;
  CString sLine;
  // Blank lines are counted too, so the value must stand directly below the item line. The item is
  // applied whether the dashes or the end of the report close it; only the dashes let Parse go on.
  for (int nLine = 0; NextLine(sLine); ++nLine) {
    if (StartsWith(sLine, "-------------------------------------------------------")) {
      bMore = TRUE;
      break;
    }
    item.Take(sLine, nLine);
  }
  const CStringArray names = item.Names();
  if (names.GetSize() > 0) Apply(names, item.sValueText, item.sPartNumber);
  return bMore;
}

int CLocationBlockBomReader::Parse() {
  if (!SkipToRuler()) return 0;
  while (ReadItem()) {
  }
  return 0;
}

// Layout 11.

BOOL CInsertionBlockBomReader::IsItemStart(const CString& sLine) {
  // The first 12 columns must hold exactly two numbers, the first with optional leading dots and
  // the second a multiple of 10: "..2 30" starts an item, "..2 35" does not.
  const CString sHead = sLine.Left(12).Trim();
  if (sHead.IsEmpty()) return FALSE;
  const CStringArray fields = Split(sHead, " \t");
  if (fields.GetSize() != 2) return FALSE;
  CString sFirst = fields[0];
  sFirst.TrimLeft('.');
  int nFirst = 0;
  int nSecond = 0;
  if (!IsItemNumber(sFirst, nFirst) || !IsItemNumber(fields[1], nSecond)) return FALSE;
  return nSecond % 10 == 0 ? TRUE : FALSE;
}

BOOL CInsertionBlockBomReader::SkipToRuler() {
  CString sLine;
  while (ReadLine(sLine)) {
    if (IsBlockRuler(sLine, 20)) return TRUE;
  }
  return FALSE;
}

BOOL CInsertionBlockBomReader::NextLine(CString& sLine) {
  // An empty string means that no line is held, which works because ReadItem holds only lines that
  // are not empty.
  if (!m_sPushBack.IsEmpty()) {
    sLine = m_sPushBack;
    m_sPushBack.Empty();
    return TRUE;
  }
  if (!ReadLine(sLine)) return FALSE;
  if (sLine != kBig5InsertionBreak) return TRUE;
  return SkipToRuler() && ReadLine(sLine);
}

BOOL CInsertionBlockBomReader::ReadItem() {
  CBlockItem item(kInsertionMarkers);
  BOOL bMore = FALSE;
  int nLine = 0;
  CString sLine;
  while (NextLine(sLine)) {
    sLine.TrimRight();
    if (sLine.IsEmpty()) continue;
    // The first line of an item is itself an item start, often the one just held, so it is not
    // tested; otherwise no item would get past its first line.
    if (nLine > 0 && IsItemStart(sLine)) {
      m_sPushBack = sLine;
      bMore = TRUE;
      break;
    }
    // Only filled lines are counted, so blank lines between them do not shift the value line or
    // the start of the reference block.
    item.Take(sLine, nLine++);
  }
  const CStringArray names = item.Names();
  if (names.GetSize() > 0) Apply(names, item.sValueText, item.sPartNumber);
  return bMore;
}

int CInsertionBlockBomReader::Parse() {
  if (!SkipToRuler()) return 0;
  while (ReadItem()) {
  }
  return 0;
}
