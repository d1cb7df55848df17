// The NAR nail assignment listing: its reader, the renumbering of nail lists through it and the
// report of the numbers it lacks.
#include <IOutputWnd.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <corekit/ICorekit.h>
#include <corekit/NumberScan.h>
#include <wirebridge/NailList.h>
#include <wirebridge/NarMap.h>
#include <wirebridge/SpnReader.h>

#include <climits>

#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"
#include "text/TextLines.h"
#include "text/TextView.h"

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// substr cuts the length to what is there, so a text shorter than the prefix simply compares
// unequal.
bool HasPrefix(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsFieldSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t';
}

// The number after the column's first character ("F12"), as a whole; the reason when it is none.
bool NumberAfterFirst(const CString& sColumn, int& n, CString& sWhy) {
  // The column must hold at least one character, as substr(1) throws on an empty one. ParseNarLine
  // checks this before calling.
  const std::string_view number = View(sColumn).substr(1);
  const NUMBER_SCAN eResult = CNumberScan::Int(number, n);
  if (eResult != NUMBER_OK) sWhy = CNumberScan::Reason(eResult, number);
  return eResult == NUMBER_OK;
}

// Recognises the column headings repeated inside the listing, so that they are not joined to an
// entry that continues past them.
bool IsPageFurniture(const CStringArray& columns) {
  if (columns.GetSize() < 2) return false;
  return (columns[0] == "ASSIGNED" && columns[1] == "TEMP") || (columns[0] == "NAIL" && columns[1] == "NODE");
}

// Gives null for an absent key and, unlike operator[], adds nothing to the map.
template <class Map, class Key>
const int* Find(const Map& map, const Key& key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// Drops leading stars only when a '#' follows them: "**# F12 N1" becomes "# F12 N1". Otherwise the
// line stays as it was. The last two characters are not examined, so a very short line is left
// unchanged.
void StripNarMarks(CString& sLine) {
  const int nLength = sLine.GetLength();
  for (int i = 0; i < nLength - 2; ++i) {
    if (sLine[i] == '*') continue;
    if (sLine[i] == '#') sLine = sLine.Mid(i);
    return;
  }
}

// Appends to columns and returns their total, including those already there. Blanks with one comma
// count as a single separator, so "F1 ,N1, F3" gives "F1", "N1" and "F3". A separator at the very
// end adds no empty column.
int SplitNarColumns(std::string_view rest, CStringArray& columns) {
  while (!rest.empty()) {
    size_t n = 0;
    while (n < rest.size() && !IsFieldSeparator(rest[n])) ++n;
    columns.Add(CString(TrimRight(TrimLeft(rest.substr(0, n)))));
    if (n + 1 >= rest.size()) break;
    rest = TrimLeft(rest.substr(n + 1));
    if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
  }
  return static_cast<int>(columns.GetSize());
}

// Appends the columns of the next line that carries data, passing over blanks, rules, page lines
// and headings. The lines it reads are used up, so the caller goes on after them. FALSE means the
// text has ended.
BOOL ReadNarContinuation(CTextLines& lines, CStringArray* pColumns, BOOL* pContinued) {
  std::string_view line;
  while (lines.Next(line)) {
    line = TrimRight(TrimLeft(line));
    if (line.empty() || HasPrefix(line, "---") || HasPrefix(line, "Page")) continue;
    CStringArray columns;
    if (SplitNarColumns(line, columns) == 0 || IsPageFurniture(columns)) continue;
    pColumns->Append(columns);
    *pContinued = line.back() == ',' ? TRUE : FALSE;
    return TRUE;
  }
  return FALSE;
}

// An entry may span several lines, so columns are gathered until there are four and no trailing
// comma is left. On success sLine is cut down to the first column; the output values count only
// when TRUE is returned.
BOOL ParseNarLine(CTextLines& lines, CString& sLine, int* pNail, int* pSerial, CString* pNode, IOutputWnd* pOut) {
  CStringArray columns;
  SplitNarColumns(View(sLine), columns);
  // An entry without its node name reads as node "0".
  auto isNailText = [](const CString& s) { return s.GetLength() > 1 && s[0] == 'F' && ICorekit::IsIntText(s.Mid(1)); };
  // "F12 F3 X" becomes "F12 0 F3 X". When the second and third columns both look like nails, the
  // second is taken as a node name and nothing is inserted.
  if (columns.GetSize() >= 3 && isNailText(columns[1]) && !isNailText(columns[2])) columns.InsertAt(1, CString("0"));
  BOOL bContinued = !sLine.IsEmpty() && sLine[sLine.GetLength() - 1] == ',' ? TRUE : FALSE;
  while (columns.GetSize() < 4 || bContinued) {
    if (ReadNarContinuation(lines, &columns, &bContinued)) continue;
    PaneLine(pOut, "Error: " + (columns.GetSize() > 0 ? columns[0] : CString()));
    return FALSE;
  }
  sLine = columns[0];
  // Also makes sure that both columns have a first character for NumberAfterFirst to drop.
  if (sLine.GetLength() < 2 || columns[2].IsEmpty() || columns[2][0] != 'F') {
    PaneLine(pOut, "Error: " + sLine);
    return FALSE;
  }
  CString sWhy;
  if (!NumberAfterFirst(sLine, *pNail, sWhy) || !NumberAfterFirst(columns[2], *pSerial, sWhy)) {
    PaneLine(pOut, CLoadError::AtLine(lines.Name(), lines.Number(), sWhy) + ": Error: " + sLine);
    return FALSE;
  }
  *pNode = columns[1];
  return TRUE;
}

namespace {

// Entries are added to the tables without clearing them, and a later entry replaces an earlier one
// with the same key.
bool ReadNarLines(CTextLines& lines, BOOL bByNet, CNarSerialTable* pSerials, CNarNodeMap* pNodes, IOutputWnd* pOut) {
  std::string_view line;
  bool bPreamble = true;
  while (bPreamble && lines.Next(line)) bPreamble = TrimLeft(line) != std::string_view("*/");
  while (lines.Next(line)) {
    CString sLine(TrimLeft(line));
    if (sLine.IsEmpty()) continue;
    // The marks come off in two steps: "**# F12" becomes "# F12" here and "F12" below.
    if (sLine[0] == '*') StripNarMarks(sLine);
    if (sLine[0] == '#') {
      sLine = CString(TrimLeft(View(sLine).substr(1)));
      if (sLine.IsEmpty()) continue;
    }
    if (sLine[0] != 'F') continue;
    sLine.TrimRight();
    int nNail = 0;
    int nSerial = 0;
    CString sNode;
    // A bad entry has been reported by now and is dropped; reading goes on with the next line.
    if (!ParseNarLine(lines, sLine, &nNail, &nSerial, &sNode, pOut)) continue;
    // Only the table that matches the mode is filled, and ApplyNarToNails must look up in the same
    // mode.
    if (bByNet) {
      if (!sNode.IsEmpty()) (*pNodes)[std::string(View(sNode))] = nNail;
    } else if (nSerial >= 0 && nNail >= 0) {
      (*pSerials)[nSerial] = nNail;
    }
  }
  return !lines.IsLineTooLong();
}

}  // namespace

void ReadNarText(std::string_view text, BOOL bByNet, CNarSerialTable* pSerials, CNarNodeMap* pNodes, IOutputWnd* pOut) {
  CTextLines lines(text);
  ReadNarLines(lines, bByNet, pSerials, pNodes, pOut);
}

// A file that can't be opened brings up a message box, while an overlong line is reported in the
// pane; both give FALSE.
BOOL ReadNarFile(const CString& sPath, BOOL bByNet, CNarSerialTable* pSerials, CNarNodeMap* pNodes, IOutputWnd* pOut) {
  PaneLine(pOut, "Reading...NAR");
  CTextLines lines;
  if (!lines.Open(sPath)) {
    AfxMessageBox(lines.OpenFailure(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "---" + sPath), MB_OK);
    return FALSE;
  }
  if (ReadNarLines(lines, bByNet, pSerials, pNodes, pOut)) return TRUE;
  PaneLine(pOut, lines.TooLongMessage());
  return FALSE;
}

void ApplyNarToNails(const NAR_INFO* pNar, CPtrArray* pNails, CNarMissingSet* pMissing) {
  for (INT_PTR i = 0; i < pNails->GetSize(); ++i) {
    auto* pNail = static_cast<NAIL_INFO*>(pNails->GetAt(i));
    // Labelled nails and those marked -1 have no number to map.
    if (!pNail->sName.IsEmpty() || pNail->nNail == -1) continue;
    const int* pMapped = pNar->m_bByNet ? Find(*pNar->m_mapNailByNode, std::string(View(pNail->sNet)))
                                        : Find(*pNar->m_aNailBySerial, pNail->nNail);
    if (pMapped != nullptr) {
      pNail->nNail = *pMapped;
      continue;
    }
    // A number without an entry is collected for the report and then negated, so 57 is written as
    // -57 while 0 stays 0.
    if (pNail->nNail >= 0) pMissing->insert(pNail->nNail);
    // INT_MIN has no positive counterpart in an int, so negating it would overflow.
    if (pNail->nNail != INT_MIN) pNail->nNail = -pNail->nNail;
  }
}

// Writes eight numbers to a line, so ten missing numbers take a line of eight and a line of two.
void ReportMissingNarSerials(const CNarMissingSet& missing, IOutputWnd* pOut) {
  PaneLine(pOut, WirebridgeString(IDS_WIREBRIDGE_NAR_MISSING));
  CString sLine;
  int nOnLine = 0;
  for (const int n : missing) {
    CString sNumber;
    sNumber.Format("%d,", n);
    sLine += sNumber;
    if (++nOnLine < 8) continue;
    PaneLine(pOut, " -- " + sLine);
    sLine.Empty();
    nOnLine = 0;
  }
  // Writes the last, partly filled line; after an exact multiple of eight there is none.
  if (!sLine.IsEmpty()) PaneLine(pOut, " -- " + sLine);
}
