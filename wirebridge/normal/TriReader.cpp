// The TRI reader: steps as pairs of lines after the header, the IC names of the ".icn" file and
// the pins of the ".icp" file.
#include <IOutputWnd.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <corekit/NumberScan.h>
#include <wirebridge/NormalTestData.h>
#include <wirebridge/SpnReader.h>

#include <string>

#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"
#include "text/TextLines.h"

namespace {

// Turns TRI data into m_aSteps and m_aIcs, either from files on disk (ReadTri) or from texts in
// memory (ReadTriText). Both clear the old data and give each source as a CTextLines to the same
// three readers, in the order steps, IC names, IC pins. The names must come before the pins:
// ReadTriIcNames creates each IC with its pins sized and zeroed, and ReadTriIcPins only fills
// those places in turn. A malformed line is reported in the pane and skipped, while a limit that
// is passed ends the reading of that source.
constexpr size_t kTriStepColumns = 6;
constexpr size_t kTriTypedColumns = 13;
constexpr size_t kTriIcColumns = 12;
constexpr char kPinCountError[] = "ICP Error: incorrect pin number!";

std::string_view WithoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Leaves the lines at the first that is neither empty nor a header line ("|" or "!").
void SkipHeaderLines(CTextLines& lines) {
  std::string_view line;
  while (lines.Next(line)) {
    const std::string_view text = WithoutLeadingBlanks(line);
    if (!text.empty() && text.front() != '|' && text.front() != '!') {
      // The line is put back whole, so the caller's first ReadNonEmptyLine returns it. Only the
      // header at the top is skipped; a "|" or "!" line further down is taken as data.
      lines.PushBack(line);
      return;
    }
  }
}

// The next line with text, without its leading blanks; false at the end.
bool ReadNonEmptyLine(CTextLines& lines, std::string_view& line) {
  while (lines.Next(line)) {
    line = WithoutLeadingBlanks(line);
    if (!line.empty()) return true;
  }
  return false;
}

// The number after the last "=", 0 without one; false when it is no int.
bool ParseIcpValue(std::string_view line, int& nNode) {
  // The last "=" counts, so a name before it may hold one too: "ICP A=B=25" gives 25.
  const size_t nEquals = line.rfind('=');
  nNode = 0;
  return nEquals == std::string_view::npos || CNumberScan::Int(line.substr(nEquals + 1), nNode) == NUMBER_OK;
}

bool IsInt(std::string_view field, int& nValue) {
  return CNumberScan::Int(field, nValue) == NUMBER_OK;
}

void ReportLimit(IOutputWnd* pOut, const CString& sName, const CTextLines& lines, const char* pszWhat) {
  CString sWhy;
  sWhy.Format("byte %llu: %s", static_cast<unsigned long long>(lines.Offset()), pszWhat);
  PaneLine(pOut, CLoadError::AtLine(sName, lines.Number(), sWhy));
}

// Whether a line past the line bound stopped the reading of the file, said in the pane.
bool StoppedTooLong(const CTextLines& lines, IOutputWnd* pOut) {
  if (!lines.IsLineTooLong()) return false;
  PaneLine(pOut, lines.TooLongMessage());
  return true;
}

}  // namespace

BOOL CNormalTestData::ReadTri(const CString& sPath, IOutputWnd* pOut) {
  PaneLine(pOut, "Reading TRI...");
  ClearData();
  const CString sBase = GetPathWithoutExt(sPath);
  CTextLines steps;
  if (!steps.Open(sPath)) {
    AfxMessageBox(steps.OpenFailure(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "--" + sPath), MB_OK);
    return FALSE;
  }
  ReadTriSteps(steps, pOut);
  if (StoppedTooLong(steps, pOut)) return FALSE;
  CTextLines icn;
  CTextLines icp;
  // The steps are of use without ICs, so a missing file costs only the ICs and the read still
  // succeeds.
  if (!icn.Open(sBase + ".icn") || !icp.Open(sBase + ".icp")) {
    AfxMessageBox("no icn/icp file.", MB_OK);
    return TRUE;
  }
  const BOOL bIcsWhole = ReadTriIcNames(sBase + ".icn", icn, pOut);
  if (StoppedTooLong(icn, pOut)) return FALSE;
  // With the IC list cut short, the pin lines would run past its last IC, so the pin file is not
  // read.
  if (bIcsWhole) ReadTriIcPins(sBase + ".icp", icp, pOut);
  return !StoppedTooLong(icp, pOut);
}

void CNormalTestData::ReadTriText(const CString& sName, std::string_view steps, const std::string_view* pIcn,
                                  const std::string_view* pIcp, IOutputWnd* pOut) {
  ClearData();
  // The names given to the line sources here serve only the messages; no file is opened.
  CTextLines stepLines(steps, sName);
  ReadTriSteps(stepLines, pOut);
  // The pins mean nothing without the names, nor the names without the pins: if either text is
  // absent, only the steps are read.
  if (pIcn == nullptr || pIcp == nullptr) return;
  const CString sBase = GetPathWithoutExt(sName);
  CTextLines icn(*pIcn, sBase + ".icn");
  CTextLines icp(*pIcp, sBase + ".icp");
  if (ReadTriIcNames(sBase + ".icn", icn, pOut)) ReadTriIcPins(sBase + ".icp", icp, pOut);
}

void CNormalTestData::ReadTriSteps(CTextLines& lines, IOutputWnd* pOut) {
  SkipHeaderLines(lines);
  std::vector<std::string_view> a;
  std::vector<std::string_view> b;
  std::string_view line;
  std::string sLineA;
  while (ReadNonEmptyLine(lines, line)) {
    // The line source may move its storage while it reads the next line: line A is kept as a copy.
    sLineA.assign(WithoutTrailingBlanks(line));
    // A last line without a partner is dropped.
    if (!ReadNonEmptyLine(lines, line)) break;
    const std::string_view lineA(sLineA);
    const std::string_view lineB = WithoutTrailingBlanks(line);
    // The columns are views into sLineA and the line source, valid for this round only; what the
    // step keeps is copied into CStrings.
    SplitColumns(lineA, a);
    SplitColumns(lineB, b);
    auto step = std::make_unique<TEST_STEP_INFO>();
    // Both lines of the pair are already consumed, so after an error the next round starts at the
    // next pair. The six columns checked here also cover the highest tolerance index below, 3 + 1.
    if (a.size() < kTriStepColumns || b.size() < kTriStepColumns || !IsInt(a[0], step->m_nStep) ||
        !IsInt(a[4], step->m_nHighPin) || !IsInt(a[5], step->m_nLowPin)) {
      PaneLine(pOut, "Step Error: " + CString(lineA));
      continue;
    }
    step->m_sName = CString(a[1]);
    step->m_sValue = CString(a[2]);
    step->m_sLocation = CString(a[3]);
    // A skipped step's second line begins with "Skip", which moves its columns one on.
    const size_t nTolerance = b[0] == std::string_view("Skip") ? 3 : 2;
    if (!ReadTolerances(b[nTolerance], b[nTolerance + 1], *step, lines, pOut)) continue;
    // Only a first line of exactly 13 columns carries a type code. The other steps stay
    // kTestUnknown until NormaliseValue derives the type from the unit.
    step->m_nType = a.size() == kTriTypedColumns ? TypeFromCode(a[12]) : kTestUnknown;
    m_aSteps.push_back(std::move(step));
  }
  CString sCount;
  sCount.Format("--STEP: %d", static_cast<int>(m_aSteps.size()));
  PaneLine(pOut, sCount);
}

BOOL CNormalTestData::ReadTriIcNames(const CString& sName, CTextLines& lines, IOutputWnd* pOut) {
  SkipHeaderLines(lines);
  std::vector<std::string_view> columns;
  std::string_view line;
  long long nTotalPins = 0;
  BOOL bWhole = TRUE;
  while (ReadNonEmptyLine(lines, line)) {
    SplitColumns(line, columns);
    int nPins = 0;
    // The pin count is bounded before it sizes a vector. At least one pin is required, so each IC
    // takes up at least one pin line.
    if (columns.size() < kTriIcColumns || !IsInt(columns[3], nPins) || nPins < 1 || nPins > kMaxIcPins) {
      PaneLine(pOut, "IC Name Error: " + CString(line));
      continue;
    }
    // Tested before the IC is created: the one that would pass the total is not added, those
    // before it stay, and FALSE tells the caller that the list is incomplete.
    if (nTotalPins + nPins > kMaxTotalIcPins) {
      ReportLimit(pOut, sName, lines, "too many IC pins");
      bWhole = FALSE;
      break;
    }
    nTotalPins += nPins;
    auto ic = std::make_unique<TEST_IC_INFO>();
    ic->m_sName = CString(columns[1]);
    ic->m_sLocation = CString(columns[2]);
    // 0 marks a pin without a node until ReadTriIcPins fills it.
    ic->m_aPins.assign(static_cast<size_t>(nPins), 0);
    m_aIcs.push_back(std::move(ic));
  }
  CString sCount;
  sCount.Format("--IC: %d", static_cast<int>(m_aIcs.size()));
  PaneLine(pOut, sCount);
  return bWhole;
}

void CNormalTestData::ReadTriIcPins(const CString& sName, CTextLines& lines, IOutputWnd* pOut) {
  SkipHeaderLines(lines);
  size_t nIc = 0;
  size_t nPin = 0;
  std::string_view line;
  while (ReadNonEmptyLine(lines, line)) {
    int nNode = 0;
    if (!line.starts_with("ICP") || !ParseIcpValue(line, nNode)) {
      PaneLine(pOut, "ICP Error: " + CString(line));
      continue;
    }
    while (nIc < m_aIcs.size() && nPin >= m_aIcs[nIc]->m_aPins.size()) {
      if (nIc + 1 >= m_aIcs.size()) break;
      ++nIc;
      nPin = 0;
    }
    // Reached by the first pin line when there are no ICs, otherwise by one line more than all
    // pins together, the sixth in that example.
    if (nIc >= m_aIcs.size() || nPin >= m_aIcs[nIc]->m_aPins.size()) {
      PaneLine(pOut, kPinCountError);
      ReportLimit(pOut, sName, lines, "more pin lines than the ICs have pins");
      return;
    }
    m_aIcs[nIc]->m_aPins[nPin++] = nNode;
  }
  // Without ICs every pin line has stopped the read above.
  const bool bComplete = m_aIcs.empty() || (nIc + 1 == m_aIcs.size() && nPin == m_aIcs.back()->m_aPins.size());
  // Complete means standing on the last IC with its pins used up, nIc 1 and nPin 3 for ICs of 2
  // and 3 pins.
  if (!bComplete) PaneLine(pOut, kPinCountError);
}
