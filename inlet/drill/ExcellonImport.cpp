// The Excellon reader's file loop, its word check, its items and tools, and the emission of
// everything to the drill layer or image after the last statement.
#include "ExcellonImport.h"

#include "reader/BlockFileReader.h"
#include "reader/BudgetRemark.h"
#include "reader/FileName.h"
#include "reader/ExtentProbe.h"
#include "reader/NumberFormat.h"
#include "res/InletResource.h"
#include "drill/DrillTools.h"

#include <base/File.h>
#include <corekit/RegularFile.h>
#include <base/LoadError.h>
#include <common/Saturate.h>
#include <corekit/TextLineFile.h>
#include <datainput/IDrlInput.h>
#include <datainput/IImageInput.h>
#include <common/BoardUnits.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

namespace {

/// Items one read may hold: far above any real drill file, low enough to keep memory in bounds.
constexpr int kFirstLineLength = 100;
constexpr int kProbeUnknownLimit = 20;

const char* const kKnownWords[] = {"%", "VER", "ICI", "ATC", "DETECT", "INCH", "METRIC"};

/// The digits drill files write in each unit when they name the unit alone.
struct DIGITS {
  int nIntegar;
  int nDecimal;
};
constexpr DIGITS kInchDigits = {2, 4};
constexpr DIGITS kMetricDigits = {3, 3};

// The tool unit the smallest and largest tool sizes suggest, read as thousandths of their
// written value: 2 mil, 1 mm, 0 inch, -1 undecided.
int ToolUnitOfSizes(double lo, double hi) {
  if (lo > 6.01 || (hi > 10.0 && lo > 4.0)) return 2;
  if (lo > 0.237 || (hi > 0.4 && lo > 0.1)) return 1;
  if (hi < 0.15 || (hi < 0.4 && lo < 0.15)) return 0;
  return -1;
}

// The end code: "M30", "M30X0Y0", or on a last hole ("X01000Y30000M30").
bool EndsProgram(const CString& statement) {
  return statement.Left(3) == "M30" || ((statement[0] == 'X' || statement[0] == 'Y') && statement.Right(3) == "M30");
}

CString FirstWord(const CString& statement) {
  int nEnd = 0;
  while (nEnd < statement.GetLength() && statement[nEnd] != ' ' && statement[nEnd] != '\t' && statement[nEnd] != ',') {
    ++nEnd;
  }
  return statement.Left(nEnd);
}

}  // namespace

IImportExcellon2* CreateIImportExcellon2() {
  return new (std::nothrow) CExcellonImport;
}

CExcellonImport::CExcellonImport() : m_format(kDefaultFileFormat) {}

CExcellonImport::~CExcellonImport() = default;

void CExcellonImport::Release() {
  delete this;
}

int CExcellonImport::ImportToDrill(const char* pszFileName, IDrlInput* pDrl) {
  m_bProbing = 0;
  m_pDrl = pDrl;
  m_pImage = nullptr;
  return ReadFile(pszFileName);
}

int CExcellonImport::ImportToImage(const char* pszFileName, IImageInput* pImage) {
  m_bProbing = 0;
  m_pDrl = nullptr;
  m_pImage = pImage;
  return ReadFile(pszFileName);
}

void CExcellonImport::Reset() {
  m_nDetectedUnit = -1;
  m_nDetectedToolUnit = -1;
  if (m_pDrl) {
    m_pDrl->GetFileFormat(&m_format);
  } else {
    m_pImage->GetFileFormat(&m_format);
  }
  m_fImpliedFactor = m_format.nZeroMode == 0 ? std::pow(10.0, -m_format.nDecimal) : 1.0;
  m_nRepeatX = m_nRepeatY = 0;
  m_nZeroX = m_nZeroY = 0;
  m_pos = POINT{};
  m_nPatternStart = m_nPatternEnd = 0;
  m_nTool = 1;
  m_bRouterDown = 0;
  m_nMode = 0;
  m_nLastItem = -1;
  m_nDefaultToolSize = FormatValue(kDefaultToolMil, kUnitMil);
  m_bPlainToolSized = false;
  m_ownUnitTools.clear();
  m_bEndSeen = false;
  m_bAnyText = false;
  m_sLeftOut.Empty();
  m_nLeftOutLine = 0;
  m_items.clear();
  m_toolSizes.clear();
  m_toolParams.clear();
  m_nMessageTool = -1;
  m_messageToolSizes.clear();
  m_nStatementLine = 0;
  m_nCoordinateCount = 0;
  m_nUnknownCount = 0;
  m_budget.Reset();
  m_nProbeZeroMode = m_format.nZeroMode;
  m_reportedTools.clear();
  m_nDroppedItems = 0;
  m_bHeaderSeen = false;
  m_headerFormat = ExcellonStatedFormat{};
  m_commentFormat = ExcellonStatedFormat{};
  m_bFormatConflictLogged = false;
  m_sAssumedFormat.Empty();
}

int CExcellonImport::ReadFile(const char* pszFileName) {
  CRegularFile file;
  if (!pszFileName) return 1;
  if (!file.OpenRegular(pszFileName)) {
    m_sFileName = ReaderFileName(pszFileName);
    if (file.IsNotRegular()) LogText(CTextLineFile::NotRegularText());
    return 1;
  }
  m_sFileName = file.GetFileName();
  Reset();
  if (!m_bProbing) {
    const CString text = InletString(IDS_READING) + m_sFileName;
    m_pDrl ? m_pDrl->SetBarText(text) : m_pImage->SetBarText(text);
  }
  m_pDrl ? m_pDrl->SetPos(0) : m_pImage->SetPos(0);
  return ReadStatements(file, DetectStatementEnd(pszFileName));
}

char CExcellonImport::DetectStatementEnd(const char* pszFileName) {
  CTextLineFile lines;
  CString line;
  if (lines.Open(pszFileName) && lines.ReadLine(line)) line = line.Left(kFirstLineLength);
  // "X100Y200 X300Y400": the blank between two coordinate pairs ends statements.
  const int nFirstX = line.Find('X');
  const int nSecondX = nFirstX < 0 ? -1 : line.Find('X', nFirstX + 1);
  if (nSecondX < 0) {
    return '*';
  }
  const CString between = line.Mid(nFirstX + 1, nSecondX - nFirstX - 1);
  return between.Find('*') < 0 && between.Find(' ') >= 0 ? ' ' : '*';
}

int CExcellonImport::ReadStatements(CFile& file, char cEnd) {
  const ULONGLONG nStep = file.GetLength() / 100;
  ULONGLONG nProgress = 0;
  CBlockFileReader reader(&file, CBlockFileReader::kAscii);
  CString statement;
  while ((m_bProbing || !m_budget.IsSpent()) && reader.ReadUntil(statement, cEnd, 0)) {
    ++m_nStatementLine;
    // A statement cut at the bound leaves the file cut too: it is refused whole, so that none of
    // the holes read before the cut reach the board.
    if (reader.IsOverlong()) {
      LogStatement(IDS_STATEMENT_TOO_LONG, statement.Left(16) + "...");
      return 2;
    }
    nProgress += static_cast<ULONGLONG>(statement.GetLength());
    if (nProgress > nStep) {
      nProgress -= nStep;
      m_pDrl ? m_pDrl->StepIt() : m_pImage->StepIt();
    }
    statement.Trim(" \t");
    m_bAnyText = m_bAnyText || !statement.IsEmpty();
    if (statement.IsEmpty() || statement == "*") {
      continue;
    }
    statement.MakeUpper();
    // A parameter block such as "%FSLAX24Y24" states an extended Gerber file: the probe refuses
    // it there rather than reading the whole photoplot.
    if (m_bProbing && statement.GetLength() > 2 && statement[0] == '%' && statement[1] >= 'A' && statement[1] <= 'Z' &&
        statement[2] >= 'A' && statement[2] <= 'Z') {
      return 2;
    }
    m_sStatement = statement;
    m_bEndSeen = m_bEndSeen || EndsProgram(statement);
    // Only the file's end leaves a statement without its end. Without the end code nothing tells
    // a whole one from one cut anywhere ("X4.65Y-4." of "X4.65Y-4.125", "X4" of "X40000"): it is
    // left out, whatever it reads as, and the remark on the missing end code names it.
    if (!m_bEndSeen && !reader.IsDelimited()) {
      m_sLeftOut = statement;
      m_nLeftOutLine = reader.GetTextLine();
      continue;
    }
    if (ExecuteStatement(statement)) {
      continue;
    }
    // In probe mode G, M, R and T statements are never judged by their first word.
    const bool bWordCheck = !m_bProbing || std::string_view("GMRT").find(statement[0]) == std::string_view::npos ||
                            FirstWord(statement) == "METRIC";
    if (!bWordCheck || IsKnownWord(statement)) {
      continue;
    }
    if (m_bProbing) {
      if (++m_nUnknownCount > kProbeUnknownLimit) {
        return 2;
      }
      continue;
    }
    CString text;
    text.Format(InletString(IDS_EXCELLON_UNKNOWN_LINE), m_nStatementLine);
    LogText(text + CLoadError::Visible(statement));
  }
  // A file past its budget is refused whole: none of its holes reach the board.
  if (m_bProbing ? m_nCoordinateCount == 0 || m_nCoordinateCount < m_nUnknownCount : m_budget.IsSpent()) {
    return 2;
  }
  if (!m_sAssumedFormat.IsEmpty()) {
    CString text;
    text.Format(InletString(IDS_EXCELLON_FORMAT_ASSUMED), m_sAssumedFormat.GetString());
    LogText(text);
  }
  if (!m_bProbing && !m_bEndSeen) {
    LogLine(MissingEndRemark());
  }
  Emit();
  return 0;
}

// What was read before a cut stays, and the missing end code says the file may be cut; a last
// statement without its end is named with its line. A file that holds nothing is named as
// empty: nothing was cut from it.
CString CExcellonImport::MissingEndRemark() const {
  if (!m_bAnyText) {
    return EmptyFileMessage(m_sFileName);
  }
  const CString noEnd = CTextLineFile::NoEndCodeText("M30");
  if (m_sLeftOut.IsEmpty()) {
    return CLoadError::AtLine(m_sFileName, 0, noEnd);
  }
  CString text;
  text.Format(InletString(IDS_EXCELLON_CUT_LEFT_OUT), noEnd.GetString());
  return CLoadError::AtLine(m_sFileName, m_nLeftOutLine, text + ": " + CLoadError::Visible(m_sLeftOut));
}

bool CExcellonImport::IsKnownWord(const CString& statement) {
  const CString word = FirstWord(statement);
  if (word == "INCH" || word == "METRIC") {
    if (m_nDetectedUnit < 0) {
      m_nDetectedUnit = word == "INCH" ? 0 : 1;
    }
    ExcellonStatedFormat stated;
    if (m_headerFormat.IsEmpty() && ParseHeaderFormat(statement, stated)) {
      NoteStatedFormat(stated, true);
    }
    return true;
  }
  return std::any_of(std::begin(kKnownWords), std::end(kKnownWords),
                     [&word](const char* known) { return word == known; });
}

ExcellonStatedFormat CExcellonImport::StatedFormat() const {
  return m_headerFormat.Over(m_commentFormat);
}

void CExcellonImport::NoteStatedFormat(const ExcellonStatedFormat& stated, bool bHeader) {
  if (bHeader) {
    ReportFormatConflict(stated, m_commentFormat);
    m_headerFormat = stated;
  } else {
    ReportFormatConflict(StatedFormat(), stated);
    m_commentFormat = m_commentFormat.IsEmpty() ? stated : m_commentFormat;
  }
  if (m_bProbing) {
    return;
  }
  const ExcellonStatedFormat format = StatedFormat();
  m_format.nUnit = format.nUnit >= 0 ? format.nUnit : m_format.nUnit;
  m_format.nZeroMode = format.nZeroMode >= 0 ? format.nZeroMode : m_format.nZeroMode;
  if (format.HasDigits()) {
    m_format.nIntegar = format.nIntegar;
    m_format.nDecimal = format.nDecimal;
  }
  m_fImpliedFactor = m_format.nZeroMode == 0 ? std::pow(10.0, -m_format.nDecimal) : 1.0;
}

void CExcellonImport::ReportFormatConflict(const ExcellonStatedFormat& used, const ExcellonStatedFormat& ignored) {
  if (m_bProbing || m_bFormatConflictLogged || !used.Contradicts(ignored)) {
    return;
  }
  m_bFormatConflictLogged = true;
  CString text;
  text.Format(InletString(IDS_EXCELLON_FORMAT_CLASH), used.Text().GetString(), ignored.Text().GetString());
  LogText(text);
}

bool CExcellonImport::TakeBudget(size_t nCount) {
  return m_budget.Take(nCount, [this] { LogStatement(BudgetSpentRemark(), m_sStatement); });
}

bool CExcellonImport::PrepayBudget(size_t nCount) {
  return m_budget.Prepay(nCount, [this] { LogStatement(BudgetSpentRemark(), m_sStatement); });
}

void CExcellonImport::AddItem(DrillItem item) {
  if (m_nTool > kMaxTool) {
    ++m_nDroppedItems;
    return;
  }
  if (!TakeBudget(1)) {
    return;
  }
  item.nTool = m_nTool;
  m_items.push_back(item);
  m_nLastItem = static_cast<int>(m_items.size()) - 1;
}

void CExcellonImport::AddHole(const POINT& pt) {
  DrillItem item;
  item.a = pt;
  AddItem(item);
}

void CExcellonImport::DefineTool(int nTool, LONG nSize, const DrillToolParams& params) {
  if (nTool < 0 || nTool > kMaxTool) {
    return;
  }
  const size_t nIndex = static_cast<size_t>(nTool);
  if (nIndex >= m_toolSizes.size()) {
    m_toolSizes.resize(nIndex + 1, 0);
    m_toolParams.resize(nIndex + 1);
  }
  m_toolSizes[nIndex] = nSize;
  m_toolParams[nIndex] = params;
}

void CExcellonImport::MarkOwnUnit(int nTool, bool bOwnUnit) {
  if (nTool < 0 || nTool > kMaxTool) {
    return;
  }
  const size_t nIndex = static_cast<size_t>(nTool);
  if (nIndex >= m_ownUnitTools.size()) {
    m_ownUnitTools.resize(nIndex + 1, 0);
  }
  m_ownUnitTools[nIndex] = bOwnUnit ? 1 : 0;
}

void CExcellonImport::SelectTool(int nTool) {
  m_nTool = nTool;
  if (nTool <= kMaxTool || std::find(m_reportedTools.begin(), m_reportedTools.end(), nTool) != m_reportedTools.end()) {
    return;
  }
  m_reportedTools.push_back(nTool);
  LogStatement(IDS_EXCELLON_TOOL_RANGE, m_sStatement);
}

void CExcellonImport::Emit() {
  if (m_nDroppedItems > 0) {
    CString text;
    text.Format(InletString(IDS_EXCELLON_ITEMS_DROPPED), static_cast<unsigned long long>(m_nDroppedItems));
    LogText(text);
  }
  if (m_items.empty()) {
    return;
  }
  for (DrillItem& item : m_items) {
    const size_t nTool = static_cast<size_t>(item.nTool);
    if (nTool < m_toolSizes.size() && m_toolSizes[nTool] > 0) {
      continue;
    }
    LONG nSize = nTool < m_messageToolSizes.size() ? m_messageToolSizes[nTool] : 0;
    if (nSize <= 0) {
      nSize = m_nDefaultToolSize;
      CString text;
      text.Format(InletString(IDS_EXCELLON_UNDEFINED_TOOL), item.nTool);
      LogText(text);
    }
    DefineTool(item.nTool, nSize, DrillToolParams{});
  }
  for (DrillItem& item : m_items) {
    if (m_pDrl) {
      switch (item.nKind) {
        case DrillItem::kHole: m_pDrl->AddDrl(&item.a, item.nTool); break;
        case DrillItem::kLine: m_pDrl->AddLine(&item.b, &item.a, item.bRouted, item.nTool); break;
        case DrillItem::kArc: m_pDrl->AddArc(&item.c, &item.b, &item.a, item.bClockwise, item.nTool); break;
        default: m_pDrl->AddCircle(&item.c, item.nRadius, item.bRouted, item.nTool); break;
      }
      continue;
    }
    const int nDCode = item.nTool + kToolToDCode;
    switch (item.nKind) {
      case DrillItem::kHole: m_pImage->AddPad(&item.a, nDCode, 1); break;
      case DrillItem::kLine: m_pImage->AddLine(&item.b, &item.a, nDCode, 1); break;
      case DrillItem::kArc: m_pImage->AddArc(&item.c, &item.b, &item.a, nDCode, item.bClockwise, 1); break;
      default: {
        // The tool's path round the circle, on the inner edge of the cut.
        const LONG nSize = m_toolSizes[static_cast<size_t>(item.nTool)];
        POINT path{SatLong(static_cast<long long>(item.c.x) - (item.nRadius - nSize / 2)), item.c.y};
        m_pImage->AddArc(&item.c, &path, &path, nDCode, 0, 1);
        break;
      }
    }
  }
  for (size_t nTool = 1; nTool < m_toolSizes.size(); ++nTool) {
    const LONG nSize = m_toolSizes[nTool];
    if (nSize <= 0) {
      continue;
    }
    // The probe judges the tool unit from the sizes written without a unit of their own.
    if (m_bProbing && HasOwnUnit(nTool)) {
      continue;
    }
    const DrillToolParams& p = m_toolParams[nTool];
    if (m_pDrl) {
      m_pDrl->DefineTool(static_cast<int>(nTool), nSize, p.fF, p.fS, p.fB, p.fH, p.nZ);
    } else {
      m_pImage->ApertureDefine_Circle(nSize, static_cast<int>(nTool) + kToolToDCode);
    }
  }
}

LONG CExcellonImport::FormatValue(double fValue, UINT nUnit) {
  return m_pDrl ? m_pDrl->FormatValue(fValue, nUnit) : m_pImage->FormatValue(fValue, nUnit);
}

void CExcellonImport::LogText(const CString& text) {
  LogLine(CLoadError::AtLine(m_sFileName, 0, text));
}

void CExcellonImport::LogLine(const CString& line) {
  m_pDrl ? m_pDrl->InputErrorLog(line) : m_pImage->InputErrorLog(line);
}

void CExcellonImport::LogStatement(UINT nMessageId, const CString& statement) {
  LogStatement(InletString(nMessageId), statement);
}

void CExcellonImport::LogStatement(const CString& message, const CString& statement) {
  const CString text =
      CLoadError::AtLine(m_sFileName, m_nStatementLine, message + ": " + CLoadError::Visible(statement));
  m_pDrl ? m_pDrl->InputErrorLog(text) : m_pImage->InputErrorLog(text);
}

void CExcellonImport::ClassifyProbeNumber(const CString& text) {
  ClassifyNumberText(text, m_nProbeZeroMode, m_nMaxDigits, m_nZeroModeSettled);
}

// Reads the file into a probe, first taking numbers without a point as written with trailing
// zeros omitted and again in the zero mode the file states or its numbers suggest. What the
// file states of its format is taken as stated; the rest is guessed: the digits from the
// drawing's size, the units from the tools and the drawing.
BOOL CExcellonImport::Identify(const char* pszFileName, int nUnitHint, _FILE_FORMAT_INFO* pFormat,
                               IProgressBar* pProgress) {
  ExtentProbe probe(pProgress);
  m_pImage = &probe;
  m_pDrl = nullptr;
  m_bProbing = 1;
  m_nMaxDigits = 0;
  m_nZeroModeSettled = 0;
  probe.m_format.nZeroMode = 1;
  bool bRead = ReadFile(pszFileName) == 0;
  // Numbers with a point are read as written whatever zero mode the file states.
  const int nStatedZeroMode = StatedFormat().nZeroMode;
  const int nZeroMode = m_nProbeZeroMode == 2 || nStatedZeroMode < 0 ? m_nProbeZeroMode : nStatedZeroMode;
  if (bRead && nZeroMode != 1) {
    probe.Reset();
    probe.m_format.nZeroMode = nZeroMode;
    bRead = ReadFile(pszFileName) == 0;
  }
  m_pImage = nullptr;
  m_bProbing = 0;
  const ExcellonStatedFormat stated = StatedFormat();
  int nInchDecimals = 0;
  int nMetricDecimals = 0;
  double fInchSize = 0.0;
  double fMetricSize = 0.0;
  const bool bGuessed = bRead && GuessNumberFormat(probe, kLowestBoardInch, kHighestBoardInch, nZeroMode, m_nMaxDigits,
                                                   nInchDecimals, nMetricDecimals, fInchSize, fMetricSize);
  // A file that states its digits or its unit needs no guess at them.
  const bool bUnitStated = stated.nUnit >= 0 || m_nDetectedUnit >= 0;
  if (!bRead || (!bGuessed && !bUnitStated)) {
    return FALSE;
  }
  // A unit written on a tool's size is that tool's own: the others are judged by their sizes, and
  // only a file whose every size names its unit takes that unit as the tool unit.
  const int nToolUnit =
      m_bPlainToolSized ? ToolUnitOfSizes(probe.m_nMinSize * 0.001, probe.m_nMaxSize * 0.001) : m_nDetectedToolUnit;
  int nUnit = 0;
  if (stated.nUnit >= 0) {
    nUnit = stated.nUnit;
  } else if (m_nDetectedUnit >= 0) {
    nUnit = m_nDetectedUnit;
  } else if (nUnitHint == 0 || nUnitHint == 1) {
    nUnit = nUnitHint;
  } else if (nToolUnit == 0 || nToolUnit == 1) {
    nUnit = nToolUnit;
  } else {
    nUnit = std::fabs(fMetricSize - kTypicalBoardInch) < std::fabs(fInchSize - kTypicalBoardInch) ? 1 : 0;
  }
  pFormat->nUnit = nUnit;
  pFormat->nHeadUnit = nToolUnit >= 0 ? nToolUnit : nUnit;
  if (stated.HasDigits()) {
    pFormat->nIntegar = stated.nIntegar;
    pFormat->nDecimal = stated.nDecimal;
  } else if (bUnitStated) {
    // A file that names its unit but not its digits is written in that unit's usual digits.
    pFormat->nIntegar = nUnit ? kMetricDigits.nIntegar : kInchDigits.nIntegar;
    pFormat->nDecimal = nUnit ? kMetricDigits.nDecimal : kInchDigits.nDecimal;
  } else if (nZeroMode != 2) {
    pFormat->nDecimal = nUnit ? nMetricDecimals : nInchDecimals;
    pFormat->nIntegar = m_nMaxDigits - pFormat->nDecimal;
    if (pFormat->nIntegar <= 0) {
      return FALSE;
    }
  }
  pFormat->bAbs = 1;
  pFormat->nZeroMode = nZeroMode;
  return TRUE;
}
