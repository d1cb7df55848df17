// The SPN report reader: line rules, position lines, size names and the holes they give.
#include <IOutputWnd.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <wirebridge/SpnReader.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"
#include "text/TextLines.h"

namespace {

// Length in characters: a line of 57 is refused whatever its columns hold, one of 58 goes on to
// the column checks.
constexpr int kShortestLine = 58;
// In board units, like the diameters SizeFromName gives, not in mils.
constexpr int kUnknownSizeDiameter = 2000;

// Blank lines, table rules and page heads carry no position.
bool IsSkippedLine(std::string_view line) {
  // The empty test must come first, since front() on an empty view is undefined. A page head
  // starts with a form feed, so the test for a leading bar does not catch it.
  return line.empty() || line.front() == '|' || line.starts_with(" - -") || line.starts_with("\f|");
}

// A coordinate in mils; sWhy says why a text of digits, signs and points is no number.
bool ToUnits(const CString& sMils, LONG& nUnits, CString& sWhy) {
  double fMils = 0;
  const NUMBER_SCAN eResult = CNumberScan::Double(sMils.GetString(), fMils);
  if (eResult != NUMBER_OK) {
    sWhy = CNumberScan::Reason(eResult, sMils.GetString());
    return false;
  }
  const double fUnits = fMils * UNITS_PER_MIL;
  // Out of range leaves sWhy empty, so ReadSpnLines prints its general "Error[n]" line instead of
  // a reason.
  if (!FitsLong(fUnits)) return false;
  nUnits = IMath::Long(fUnits);
  return true;
}

}  // namespace

// Columns are counted from the end, so extra ones at the front do no harm: with six columns, 2 is
// the size name, 3 is X, 4 is Y and the last is ignored. The outputs are set only once both
// coordinates have converted; on FALSE they keep their old values.
BOOL ParseSpnLine(CString sLine, LONG& nX, LONG& nY, CString& sSizeName, CString* pWhy) {
  if (sLine.GetLength() < kShortestLine) return FALSE;
  std::vector<std::string_view> columns;
  SplitColumns(std::string_view(sLine, static_cast<size_t>(sLine.GetLength())), columns);
  const size_t n = columns.size();
  if (n < 4) return FALSE;
  const CString sX(columns[n - 3]);
  const CString sY(columns[n - 2]);
  if (!ICorekit::IsDoubleText(sX) || !ICorekit::IsDoubleText(sY)) return FALSE;
  LONG nNewX = 0;
  LONG nNewY = 0;
  CString sWhy;
  if (!ToUnits(sX, nNewX, sWhy) || !ToUnits(sY, nNewY, sWhy)) {
    if (pWhy != nullptr) *pWhy = sWhy;
    return FALSE;
  }
  nX = nNewX;
  nY = nNewY;
  sSizeName = CString(columns[n - 4]);
  return TRUE;
}

// For "D35" the run starts at 1 and ends at 3, giving 35 mils. "R10X20" is refused because a
// second run follows, and so is "D3.5", as the point splits the digits. nDiameter is written only
// on success.
BOOL SizeFromName(const CString& sSizeName, int& nDiameter) {
  const std::string_view name(sSizeName, static_cast<size_t>(sSizeName.GetLength()));
  const size_t nFirst = name.find_first_of("0123456789");
  if (nFirst == std::string_view::npos) return FALSE;
  size_t nEnd = name.find_first_not_of("0123456789", nFirst);
  if (nEnd == std::string_view::npos) nEnd = name.size();
  if (name.find_first_of("0123456789", nEnd) != std::string_view::npos) return FALSE;
  double fMils = 0;
  // The size is the one digit run a name such as "D35" holds, the letters around it are its name.
  if (CNumberScan::Double(name.substr(nFirst, nEnd - nFirst), fMils) != NUMBER_OK) return FALSE;
  const double fUnits = fMils * UNITS_PER_MIL;
  if (!FitsLong(fUnits)) return FALSE;
  nDiameter = static_cast<int>(fUnits);
  return TRUE;
}

CString SpnDrillPath(const CString& sSpnPath) {
  const std::string path(sSpnPath, static_cast<size_t>(sSpnPath.GetLength()));
  const size_t nSlash = path.find_last_of("/\\");
  const size_t nNameStart = nSlash == std::string::npos ? 0 : nSlash + 1;
  const size_t nDot = path.rfind('.');
  // A dot counts only after the last slash: "jobs/board.spn" gives "jobs/board.drl", while
  // "jobs.v2/board" gives "jobs.v2/board.drl" and not "jobs.drl".
  const bool bDotInName = nDot != std::string::npos && nDot >= nNameStart;
  return CString(bDotInName ? path.substr(0, nDot) + ".drl" : path + ".drl");
}

// names and diameters run in parallel, and indexes maps a name to its position in both, so the
// three must grow together.
struct CSpnToolTable::CImpl {
  std::vector<CString> names;
  std::vector<int> diameters;
  std::unordered_map<std::string, int> indexes;
};

CSpnToolTable::CSpnToolTable() : m_pImpl(std::make_unique<CImpl>()) {}

// Defined here, where CImpl is complete, because unique_ptr cannot delete an incomplete type.
CSpnToolTable::~CSpnToolTable() = default;

int CSpnToolTable::FindDrillTool(const CString& sSizeName, IOutputWnd* pOut) {
  const std::string key(sSizeName, static_cast<size_t>(sSizeName.GetLength()));
  const auto it = m_pImpl->indexes.find(key);
  if (it != m_pImpl->indexes.end()) return it->second;
  // Checked after the lookup, so a full table still finds the names it knows; only a new name gets
  // -1.
  if (GetCount() >= kMaxSpnTools) return -1;
  int nDiameter = kUnknownSizeDiameter;
  // A name without a usable size is not fatal. It is stored with the fallback diameter, so the
  // warning appears once per name and later lookups return early.
  if (!SizeFromName(sSizeName, nDiameter)) {
    nDiameter = kUnknownSizeDiameter;
    PaneLine(pOut, "Warning: size can't be found [" + sSizeName + "]");
  }
  const int nIndex = GetCount();
  m_pImpl->names.push_back(sSizeName);
  m_pImpl->diameters.push_back(nDiameter);
  m_pImpl->indexes.emplace(key, nIndex);
  return nIndex;
}

int CSpnToolTable::GetCount() const {
  return static_cast<int>(m_pImpl->names.size());
}

const CString& CSpnToolTable::GetName(int i) const {
  return m_pImpl->names.at(static_cast<size_t>(i));
}

// An index outside the table, such as the -1 of a full one, makes at() throw std::out_of_range.
int CSpnToolTable::GetDiameter(int i) const {
  return m_pImpl->diameters.at(static_cast<size_t>(i));
}

void AddSpnHole(IDrlLayer* pLayer, LONG nX, LONG nY, int nTool, int nDiameter) {
  IDrlHole* pHole = pLayer->AddDrlHole();
  if (pHole == nullptr) return;
  pHole->Set(POINT{nX, nY}, nTool);
  // The size is set only while the layer has no such tool, so later holes with the same number
  // leave the existing definition alone.
  if (pLayer->GetTool(nTool, nullptr)) return;
  DRL_TOOL tool;
  tool.nSize = nDiameter;
  pLayer->SetTool(nTool, tool);
}

namespace {

// A line that does not parse is reported and passed over without changing the result. FALSE comes
// only from too many size names or an overlong line, and holes added before that stay in the
// layer.
BOOL ReadSpnLines(const CString& sName, CTextLines& lines, IDrlLayer* pLayer, IOutputWnd* pOut) {
  CSpnToolTable tools;
  std::string_view line;
  while (lines.Next(line)) {
    if (IsSkippedLine(line)) continue;
    const CString sLine(line);
    LONG nX = 0;
    LONG nY = 0;
    CString sSize;
    CString sWhy;
    if (!ParseSpnLine(sLine, nX, nY, sSize, &sWhy)) {
      if (!sWhy.IsEmpty()) {
        PaneLine(pOut, CLoadError::AtLine(sName, lines.Number(), sWhy) + ": " + sLine);
        continue;
      }
      CString sError;
      sError.Format("Error[%d]: %s", lines.Number(), sLine);
      PaneLine(pOut, sError);
      continue;
    }
    const int nIndex = tools.FindDrillTool(sSize, pOut);
    if (nIndex < 0) {
      CString sWhy;
      sWhy.Format("byte %llu: more than %d size names", static_cast<unsigned long long>(lines.Offset()), kMaxSpnTools);
      PaneLine(pOut, CLoadError::AtLine(sName, lines.Number(), sWhy));
      return FALSE;
    }
    // Table indexes start at 0 and tool numbers at 1, so the first size name becomes tool 1.
    AddSpnHole(pLayer, nX, nY, nIndex + 1, tools.GetDiameter(nIndex));
  }
  // The loop also ends at an overlong line, so this test tells that stop from the real end of the
  // text.
  if (!lines.IsLineTooLong()) return TRUE;
  PaneLine(pOut, lines.TooLongMessage());
  return FALSE;
}

}  // namespace

// Reads text already in memory by the same rules as a file; sName serves to label the messages.
BOOL ReadSpnText(const CString& sName, std::string_view text, IDrlLayer* pLayer, IOutputWnd* pOut) {
  CTextLines lines(text, sName);
  return ReadSpnLines(sName, lines, pLayer, pOut);
}

BOOL ReadSpnFile(const CString& sPath, IDrlLayer* pLayer, IOutputWnd* pOut) {
  CTextLines lines;
  if (!lines.Open(sPath)) {
    AfxMessageBox(lines.OpenFailure(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "---" + sPath), MB_OK);
    return FALSE;
  }
  return ReadSpnLines(sPath, lines, pLayer, pOut);
}
