// The Sieb & Meyer 3000 drill reader.
#include "SiebMeyerImport.h"

#include "reader/BudgetRemark.h"
#include "reader/FileName.h"
#include "res/InletResource.h"
#include "drill/DrillTools.h"

#include <base/LoadError.h>
#include <common/BoardUnits.h>
#include <corekit/NumberScan.h>
#include <corekit/TextLineFile.h>
#include <datainput/IImageInput.h>
#include <datainput/ReadBudget.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <string>

#include "reader/CharClass.h"

namespace {

// A whole tool number of at least 1, at most what an int holds.
bool ToolNumber(const CString& text, int& nTool) {
  // Nine digits are the limit because 999999999 still fits an int, so the conversion cannot
  // overflow. The digit test below also keeps out signs, blanks and points.
  if (text.IsEmpty() || text.GetLength() > 9) {
    return false;
  }
  for (int i = 0; i < text.GetLength(); ++i) {
    if (!IsDigit(text[i])) {
      return false;
    }
  }
  // The minimum of 1 turns away "0" and "00", which leaves entry 0 of the tool table unused.
  return CNumberScan::Int(text.GetString(), nTool, 1) == NUMBER_OK;
}

}  // namespace

// Gives null when memory runs out, so the caller has to test the result. The object is given back
// through Release, which deletes it.
IImportSiebMeyer3* CreateIImportSiebMeyer3() {
  return new (std::nothrow) CSiebMeyerImport;
}

CSiebMeyerImport::CSiebMeyerImport() : m_format(kDefaultFileFormat) {}

CSiebMeyerImport::~CSiebMeyerImport() = default;

void CSiebMeyerImport::Release() {
  delete this;
}

// Puts back the starting state so that one object can read several files in turn. Import has to
// set m_pImage first, since the format and the default tool size are both asked of the image.
void CSiebMeyerImport::Reset() {
  m_pImage->GetFileFormat(&m_format);
  m_nTool = 1;
  m_nLastHole = -1;
  m_pos = POINT{};
  m_nDefaultToolSize = m_pImage->FormatValue(kDefaultToolMil, kUnitMil);
  m_holes.clear();
  m_toolSizes.clear();
  m_nLine = 0;
  m_reportedTools.clear();
  m_nDroppedHoles = 0;
  m_budget.Reset();
}

// Returns 0 when the file was read, 1 when it could not be opened and 2 when it was refused whole.
// Lines that are not understood are only logged and do not change the result.
int CSiebMeyerImport::Import(const char* pszFileName, IImageInput* pImage) {
  CTextLineFile lines;
  if (!pszFileName) return 1;
  if (!lines.Open(pszFileName)) {
    LogRefusedFile(lines, pszFileName, pImage);
    return 1;
  }
  m_pImage = pImage;
  m_sFileName = ReaderFileName(pszFileName);
  Reset();
  m_pImage->SetBarText(InletString(IDS_READING) + m_sFileName);
  m_pImage->SetPos(0);
  ReadLines(lines);
  // A file past its budget, or cut by a line past the line bound, is refused whole: none of its
  // holes reach the board.
  if (m_budget.IsSpent() || lines.IsLineTooLong()) {
    return 2;
  }
  Emit();
  return 0;
}

void CSiebMeyerImport::ReadLines(CTextLineFile& lines) {
  const ULONGLONG nStep = static_cast<ULONGLONG>(lines.GetLength()) / 100;
  ULONGLONG nProgress = 0;
  CString line;
  while (!m_budget.IsSpent() && lines.ReadLine(line)) {
    m_nLine = lines.GetLine();
    nProgress += static_cast<ULONGLONG>(line.GetLength());
    // The bar moves at most one step per line and the remainder carries over. With a step of 100,
    // a line of 250 characters moves it once and leaves 150 for the next line.
    if (nProgress > nStep) {
      nProgress -= nStep;
      m_pImage->StepIt();
    }
    // A line over kMaxLine is logged by its first 16 characters and skipped, and reading goes on.
    // The reader's own line bound, tested after the loop, ends the reading instead.
    if (line.GetLength() > kMaxLine) {
      Log(IDS_SIEBMEYER_LINE_TOO_LONG, m_nLine, line.Left(16) + "...");
      continue;
    }
    line.Trim();
    if (line.IsEmpty()) {
      continue;
    }
    line.MakeUpper();
    // "T00" fails in ExecuteTool because tool numbers start at 1. It is excepted here so that it
    // passes without an error entry.
    if (!ExecuteLine(line) && line != "T00") {
      Log(IDS_EXCELLON_UNKNOWN_LINE, m_nLine, line);
    }
  }
  if (lines.IsLineTooLong())
    m_pImage->InputErrorLog(CLoadError::AtLine(m_sFileName, lines.GetLine(), CTextLineFile::TooLongText()));
}

bool CSiebMeyerImport::ExecuteLine(const CString& line) {
  // These two lines are accepted and have no effect.
  if (line == "$" || line == "%%3000") {
    return true;
  }
  if (line[0] == 'T') {
    return ExecuteTool(line);
  }
  return (line[0] == 'X' || line[0] == 'Y') && ExecuteHole(line);
}

bool CSiebMeyerImport::ParseValue(const CString& text, UINT nUnit, LONG& nValue) {
  int i = (!text.IsEmpty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  // Only digits and points may follow the sign, so forms such as "1E5" are refused before the
  // number scan sees them.
  for (int j = i; j < text.GetLength(); ++j) {
    if (!IsDigit(text[j]) && text[j] != '.') {
      return false;
    }
  }
  double fValue = 0.0;
  const bool bEmpty = text.IsEmpty();  // lenient on purpose: a letter without digits ("X" alone) is 0
  if (!bEmpty && CNumberScan::Double(text.GetString(), fValue) != NUMBER_OK) {
    return false;
  }
  // Indexed by the unit number, so the order inch, mm, mil has to match it. A unit of 3 or more is
  // taken as board units already.
  static constexpr double kFactors[] = {UNITS_PER_INCH, UNITS_PER_MM, UNITS_PER_MIL};
  const double fBoard = fValue * (nUnit < 3 ? kFactors[nUnit] : 1.0);
  // The range is tested in floating point before FormatValue makes the 32-bit result, and nValue
  // stays untouched on failure.
  if (!std::isfinite(fBoard) || std::fabs(fBoard) >= static_cast<double>(INT_MAX)) {
    return false;
  }
  nValue = m_pImage->FormatValue(fValue, nUnit);
  return true;
}

bool CSiebMeyerImport::ExecuteTool(const CString& line) {
  // The letters of the tool words, each followed by its value; the first value is the T's.
  static const char kLetters[] = "TDFSRNZ";
  CString values[7];
  int nField = 0;
  // Characters collect under the latest letter seen: "T1D0.8F20" gives "1" for T, "0.8" for D and
  // "20" for F. A repeated letter starts its value afresh, so the last one counts.
  for (int i = 1; i < line.GetLength(); ++i) {
    const char* pLetter = std::char_traits<char>::find(kLetters + 1, 6, line[i]);
    if (pLetter) {
      nField = static_cast<int>(pLetter - kLetters);
      values[nField].Empty();
      continue;
    }
    values[nField] += line[i];
  }
  int nTool = 0;
  LONG nSize = 0;
  // The empty test on D is needed because ParseValue takes empty text as 0. Only T and D are used;
  // the values of the other letters are split off and ignored.
  if (!ToolNumber(values[0], nTool) || values[1].IsEmpty() || !ParseValue(values[1], kUnitMm, nSize) || nSize <= 0) {
    return false;
  }
  // Such a tool is understood but not stored, which bounds the table at kMaxTool + 1 entries. Its
  // holes are dropped and counted in ExecuteHole.
  if (nTool > kMaxTool) {
    return true;
  }
  if (static_cast<size_t>(nTool) >= m_toolSizes.size()) {
    m_toolSizes.resize(static_cast<size_t>(nTool) + 1, 0);
  }
  m_toolSizes[static_cast<size_t>(nTool)] = nSize;
  return true;
}

bool CSiebMeyerImport::ExecuteHole(const CString& line) {
  const int nT = line.Find('T');
  int nTool = m_nTool;
  if (nT >= 0 && !ToolNumber(line.Mid(nT + 1), nTool)) {
    return false;
  }
  // For "X12.5Y3T2" the position is "X12.5Y3", Y stands at index 5, and the values are "12.5" and
  // "3". An axis that is not written keeps its last value. Y before X is refused, as the X then
  // falls into Y's number.
  const CString position = nT < 0 ? line : line.Left(nT);
  POINT pos = m_pos;
  const int nY = position.Find('Y');
  const UINT nUnit = static_cast<UINT>(m_format.nUnit);
  if (position[0] == 'X' && !ParseValue(nY < 0 ? position.Mid(1) : position.Mid(1, nY - 1), nUnit, pos.x)) {
    return false;
  }
  if (nY >= 0 && !ParseValue(position.Mid(nY + 1), nUnit, pos.y)) {
    return false;
  }
  // Tool and position carry over to later lines, so they are stored only once the whole line has
  // parsed. A refused line leaves both as they were, while a dropped hole still moves them.
  m_nTool = nTool;
  m_pos = pos;
  if (nTool > kMaxTool) {
    ++m_nDroppedHoles;
    if (std::find(m_reportedTools.begin(), m_reportedTools.end(), nTool) == m_reportedTools.end()) {
      m_reportedTools.push_back(nTool);
      Log(IDS_EXCELLON_TOOL_RANGE, m_nLine, line);
    }
    return true;
  }
  const auto report = [this, &line] {
    m_pImage->InputErrorLog(
        CLoadError::AtLine(m_sFileName, m_nLine, BudgetSpentRemark() + ": " + CLoadError::Visible(line)));
  };
  if (!m_budget.Take(1, report)) {
    // The line itself was understood, so true keeps it from being logged as unknown as well.
    // ReadLines stops once the budget is spent.
    return true;
  }
  m_holes.push_back(Hole{pos, 0, nTool});
  m_nLastHole = static_cast<int>(m_holes.size()) - 1;
  return true;
}

// Runs after the last line, so a tool may be defined after the holes that use it, and the last
// definition of a tool holds for all its holes.
void CSiebMeyerImport::Emit() {
  if (m_nDroppedHoles > 0) {
    Log(IDS_EXCELLON_ITEMS_DROPPED, 0, CString());
  }
  for (Hole& hole : m_holes) {
    const size_t nTool = static_cast<size_t>(hole.nTool);
    // Storing the default size makes the tool count as defined, so its later holes log nothing
    // more and the loop below gives it an aperture.
    if (nTool >= m_toolSizes.size() || m_toolSizes[nTool] <= 0) {
      Log(IDS_EXCELLON_UNDEFINED_TOOL, hole.nTool, CString());
      m_toolSizes.resize(std::max(m_toolSizes.size(), nTool + 1), 0);
      m_toolSizes[nTool] = m_nDefaultToolSize;
    }
    m_pImage->AddPad(&hole.pos, hole.nTool + kToolToDCode, 1);
  }
  if (m_holes.empty()) {
    return;
  }
  // Tools that no hole uses are defined too. The offset kToolToDCode must be the same here and in
  // AddPad, or pads would name the wrong aperture.
  for (size_t nTool = 1; nTool < m_toolSizes.size(); ++nTool) {
    if (m_toolSizes[nTool] > 0) {
      m_pImage->ApertureDefine_Circle(m_toolSizes[nTool], static_cast<int>(nTool) + kToolToDCode);
    }
  }
}

// The meaning of nValue depends on the message: a tool number for an undefined tool, unused for
// dropped items, otherwise a line number. The first three cases put their number into the message
// text and so pass 0 to AtLine.
void CSiebMeyerImport::Log(UINT nMessageId, int nValue, const CString& line) {
  CString text;
  switch (nMessageId) {
    case IDS_EXCELLON_UNKNOWN_LINE:
      text.Format(InletString(nMessageId), nValue);
      text = CLoadError::AtLine(m_sFileName, 0, text + CLoadError::Visible(line));
      break;
    case IDS_EXCELLON_UNDEFINED_TOOL:
      text.Format(InletString(nMessageId), nValue);
      text = CLoadError::AtLine(m_sFileName, 0, text);
      break;
    case IDS_EXCELLON_ITEMS_DROPPED:
      text.Format(InletString(nMessageId), static_cast<unsigned long long>(m_nDroppedHoles));
      text = CLoadError::AtLine(m_sFileName, 0, text);
      break;
    default:
      text = CLoadError::AtLine(m_sFileName, nValue, InletString(nMessageId) + ": " + CLoadError::Visible(line));
      break;
  }
  m_pImage->InputErrorLog(text);
}
