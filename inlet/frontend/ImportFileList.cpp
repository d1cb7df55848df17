// CImportFileList: listing a folder under include and exclude patterns, and the row texts.
#include "ImportFileList.h"

#include <base/FileFind.h>

#include <set>
#include <string>

namespace {

// Builds the rows of the import dialog from a folder and two pattern texts, edits their items and
// turns them into display text. Build collects the excluded names first and then adds each
// included name that is not among them. The Apply methods all go through ForRowAndKind, which
// decides whether one row or every row of its kind changes. Row numbers, including those stored in
// nWheelRow, hold only until the next Build. The name table is indexed by ImportFileKind and must
// keep its order.
constexpr const char* kKindNames[kKindCount] = {"",    "Rs274x", "Rs274d", "Excellon2", "Wheel",
                                                "DPF", "HPGL",   "DXF",    "Fire9XXX"};

}  // namespace

const char* KindName(int nKind) {
  return nKind >= 0 && nKind < kKindCount ? kKindNames[nKind] : "";
}

// Calling this ends the state "no format", which FormatText shows as an empty text; test pFormat
// to look without creating one.
_FILE_FORMAT_INFO& ImportFileItem::Format() {
  if (!pFormat) pFormat = std::make_unique<_FILE_FORMAT_INFO>(kDefaultFileFormat);
  return *pFormat;
}

std::vector<CString> CImportFileList::SplitPatterns(const CString& sPatterns) {
  std::vector<CString> tokens;
  int nPos = 0;
  // Tokenize sets the position to -1 when no token is left, which ends the loop. "*.gbr;
  // *.drl,*.gbr" gives "*.gbr" and "*.drl".
  for (CString sToken = sPatterns.Tokenize(",; |", nPos); nPos >= 0; sToken = sPatterns.Tokenize(",; |", nPos)) {
    sToken.Trim();
    if (sToken.IsEmpty()) continue;
    bool bSeen = false;
    for (const CString& s : tokens) bSeen = bSeen || s == sToken;
    if (!bSeen) tokens.push_back(sToken);
  }
  return tokens;
}

std::vector<CString> CImportFileList::CollectNames(const CString& sFolder, const CString& sPatterns) {
  std::vector<CString> names;
  std::set<std::string> seen;
  for (const CString& sToken : SplitPatterns(sPatterns)) {
    if (sToken.FindOneOf("/\\") >= 0) continue;
    CFileFind finder;
    BOOL bMore = finder.FindFile(sFolder + "/" + sToken);
    while (bMore) {
      // FindNextFile loads the entry that the calls below read and tells whether another follows,
      // so the last file is still handled after it returns FALSE.
      bMore = finder.FindNextFile();
      if (finder.IsDirectory()) continue;
      const CString sName = finder.GetFileName();
      // A file matched by two patterns, such as a.gbr by "*.gbr" and "a.*", keeps its first place.
      if (seen.insert(sName.GetString()).second) names.push_back(sName);
    }
  }
  return names;
}

void CImportFileList::Build(const CString& sFolder, const CString& sInclude, const CString& sExclude) {
  m_rows.clear();
  m_sFolder = sFolder;
  if (sFolder.IsEmpty()) return;
  std::set<std::string> excluded;
  for (const CString& sName : CollectNames(sFolder, sExclude)) excluded.insert(sName.GetString());
  for (const CString& sName : CollectNames(sFolder, sInclude)) {
    if (excluded.count(sName.GetString()) != 0) continue;
    // Made in place, since the item's unique_ptr means a row cannot be copied.
    m_rows.emplace_back();
    m_rows.back().sName = sName;
  }
}

// Like Row, this does not check the number; IsRow must hold for it.
CString CImportFileList::PathOf(int nRow) const {
  return m_sFolder + "/" + Row(nRow).sName;
}

BOOL CImportFileList::AnyChecked() const {
  for (const ImportFileRow& row : m_rows)
    if (row.bChecked) return TRUE;
  return FALSE;
}

void CImportFileList::SetAllChecked(BOOL bChecked) {
  for (ImportFileRow& row : m_rows) row.bChecked = bChecked;
}

CString CImportFileList::FormatText(const ImportFileItem& item) {
  if (!item.pFormat) return CString();
  const _FILE_FORMAT_INFO& f = *item.pFormat;
  static constexpr const char* kZero[] = {"Leading", "Trailing", "Decimal", "None"};
  // A mode outside the table reads as "Decimal". With bAbs 0, mode 1, unit 1 and 3 digits on each
  // side the text is "Inc,Trailing,MM,3.3".
  const char* pszZero = f.nZeroMode >= 0 && f.nZeroMode <= 3 ? kZero[f.nZeroMode] : "Decimal";
  CString s;
  s.Format("%s,%s,%s,%d.%d", f.bAbs != 0 ? "Abs" : "Inc", pszZero, f.nUnit != 0 ? "MM" : "Inch", f.nIntegar,
           f.nDecimal);
  return s;
}

CString CImportFileList::UnitText(int nUnit) {
  if (nUnit == 2) return "Mil";
  return nUnit == 1 ? "Mm" : "Inch";
}

CString CImportFileList::ParameterText(const ImportFileItem& item) {
  switch (item.nKind) {
    case kKindRs274x:
    case kKindFire9xxx: return FormatText(item);
    // Without a format the first part is empty, so a wheel d.whl shows as ",Wheel=d.whl".
    case kKindRs274d: return FormatText(item) + ",Wheel=" + item.sWheelName;
    case kKindExcellon2:
      return FormatText(item) + ",HeadUnit=" + (item.pFormat ? UnitText(item.pFormat->nHeadUnit) : CString());
    case kKindWheel: return item.sTemplateName;
    case kKindDpf:
    case kKindDxf: return UnitText(item.nUnit);
    default: return CString();
  }
}

void CImportFileList::SetKind(int nRow, int nKind) {
  ImportFileItem& item = Row(nRow).item;
  item.nKind = nKind;
  if (nKind == kKindDpf) item.nUnit = 2;
  if (nKind == kKindDxf) item.nUnit = 0;
}

template <class F>
void CImportFileList::ForRowAndKind(int nRow, BOOL bAll, F&& apply) {
  // The row itself is always included. For kinds 1, 2, 1 and row 0, bAll reaches rows 0 and 2.
  const int nKind = Row(nRow).item.nKind;
  for (int i = 0; i < GetCount(); ++i)
    if (i == nRow || (bAll && Row(i).item.nKind == nKind)) apply(Row(i).item);
}

void CImportFileList::ApplyFormat(int nRow, const _FILE_FORMAT_INFO& format, BOOL bAll) {
  ForRowAndKind(nRow, bAll, [&format](ImportFileItem& item) { item.SetFormat(format); });
}

void CImportFileList::ApplyWheel(int nRow, int nWheelRow, BOOL bAll) {
  // Name and row number are set together; a number that is no row clears both, to "" and -1.
  const CString sName = IsRow(nWheelRow) ? Row(nWheelRow).sName : CString();
  const int nBound = IsRow(nWheelRow) ? nWheelRow : -1;
  ForRowAndKind(nRow, bAll, [&](ImportFileItem& item) {
    item.sWheelName = sName;
    item.nWheelRow = nBound;
  });
}

void CImportFileList::ApplyTemplate(int nRow, const CString& sName, IImportApertureTemplate* pTemplate, BOOL bAll) {
  ForRowAndKind(nRow, bAll, [&](ImportFileItem& item) {
    item.sTemplateName = sName;
    item.pTemplate = pTemplate;
  });
}

void CImportFileList::ApplyUnit(int nRow, int nUnit, BOOL bAll) {
  ForRowAndKind(nRow, bAll, [nUnit](ImportFileItem& item) { item.nUnit = nUnit; });
}

// The result is ascending, and EditFormat uses positions in it to get back to row numbers.
std::vector<int> CImportFileList::RowsOfKind(int nKind) const {
  std::vector<int> rows;
  for (int i = 0; i < GetCount(); ++i)
    if (Row(i).item.nKind == nKind) rows.push_back(i);
  return rows;
}
