// The Gerber reader object, its factories, the statement loop and the D-code bookkeeping.
#include "GerberImport.h"

#include "GerberFire.h"

#include "reader/BlockFileReader.h"
#include "reader/CharClass.h"
#include "reader/FileName.h"
#include "res/InletResource.h"
#include "reader/ImageCodes.h"

#include <base/File.h>
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>
#include <base/LoadError.h>
#include <datainput/IImageInput.h>
#include <common/BoardUnits.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

namespace {

/// Lines and characters the terminator detection looks at.
constexpr int kTerminatorProbeLength = 1000;
/// Rejected statements after which an identification gives up.
constexpr int kProbeFailureLimit = 50;
/// The largest failure share an identification still accepts.
constexpr double kProbeFailureRatio = 0.1;

/// The statement without blanks, '@' fill and a leading sequence number.
CString StripBlockPrefix(const CString& statement) {
  const char* p = statement.GetString();
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  const char* pAfterFill = p;
  while (*pAfterFill == '@') ++pAfterFill;
  if (*pAfterFill == 0) return CString();
  p = pAfterFill;
  if (*p == 'N') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p;
  }
  return CString(p);
}

/// Searches the first lines for the terminator character; the running total carries over.
bool FindInLines(CBlockFileReader& reader, char c, int& nTotal) {
  CString line;
  while (reader.ReadUntil(line, '\n', kTerminatorProbeLength)) {
    if (line.Find(c) >= 0) return true;
    nTotal += line.GetLength();
    if (nTotal > kTerminatorProbeLength) return false;
  }
  return false;
}

char DetectTerminator(CBlockFileReader& reader) {
  int nTotal = 0;
  char cTerminator = ' ';
  if (FindInLines(reader, '*', nTotal)) {
    cTerminator = '*';
  } else {
    reader.Rewind();
    if (FindInLines(reader, '$', nTotal)) cTerminator = '$';
  }
  reader.Rewind();
  return cTerminator;
}

/// The M word whose digits start at p is M02 or M00.
bool IsEndWord(const char* p) {
  return p[0] == '0' && (p[1] == '2' || p[1] == '0') && !IsDigit(p[2]);
}

// M02 ends the file; M00, the program stop of older files, ends it too. Writers put it alone or
// after the last move of its block ("D02M02*", "X0Y0D02M02*"); the text of a '%' block or a
// comment holds no code.
bool CarriesEndCode(const CString& statement, char cTerminator) {
  const char* p = statement.GetString();
  if (*p == cTerminator) ++p;
  if (*p == '%' || CGerberImport::IsComment(p)) return false;
  for (; *p != 0; ++p) {
    if (*p == 'M' && IsEndWord(p + 1)) return true;
  }
  return false;
}

bool IsIgnoredTail(const CString& statement) {
  return statement == "%" || statement == "M00" || statement == "M02" || statement == "M00M02";
}

}  // namespace

/// The plain Gerber interface of the reader object.
class CGerberImport::CRs274D final : public IImportRs274D {
public:
  explicit CRs274D(CGerberImport& owner) : m_owner(owner) {}
  void Release() override { m_owner.Release(); }
  int Import(const char* pszFileName, IImageInput* pImage) override {
    return m_owner.ReadFile(pszFileName, true, false, pImage);
  }

private:
  CGerberImport& m_owner;
};

CGerberImport::CGerberImport() : m_format(kDefaultFileFormat), m_pRs274D(std::make_unique<CRs274D>(*this)) {}

CGerberImport::~CGerberImport() = default;

void CGerberImport::Release() {
  delete this;
}

IImportRs274D* CGerberImport::AsRs274D() {
  return m_pRs274D.get();
}

int CGerberImport::Import(const char* pszFileName, IImageInput* pImage) {
  return ReadFile(pszFileName, false, false, pImage);
}

IImportRs274X* CreateIImportRs274X() {
  return new (std::nothrow) CGerberImport;
}

IImportRs274D* CreateIImportRs274D() {
  CGerberImport* pReader = new (std::nothrow) CGerberImport;
  return pReader ? pReader->AsRs274D() : nullptr;
}

void CGerberImport::ResetReadState(bool bProbing) {
  m_bProbing = bProbing;
  m_pImage->GetFileFormat(&m_format);
  m_fDigitScale = m_format.nZeroMode == 0 ? std::pow(0.1, m_format.nDecimal) : 1.0;
  m_bMirrorA = m_bMirrorB = false;
  m_nOffsetA = m_nOffsetB = 0;
  m_nRotation = 0;
  m_nRepeatCountX = m_nRepeatCountY = 1;
  m_nRepeatStepX = m_nRepeatStepY = 0;
  m_bLayerDark = true;
  m_bNegativeImage = false;
  m_bClockwise = true;
  m_bMultiQuadrant = m_format.bOpen360 != 0;
  m_bRegionOn = m_bRegionClosePending = false;
  m_nX = m_nY = m_nPrevX = m_nPrevY = 0;
  m_nArcI = m_nArcJ = 0;
  m_nCurrentAperture = kFirstImageCode;
  m_nDMode = 3;
  m_bQuadrantWarned = false;
  m_regionKinds.clear();
  m_regionCentres.clear();
  m_regionVertices.clear();
  m_fIncrementalX = m_fIncrementalY = 0.0;
  m_macros.clear();
  m_budget.Reset();
  m_bNoCentreReported = false;
  m_nStatementLine = 0;
  m_bEndSeen = false;
  m_bAnyText = false;
}

int CGerberImport::ReadFile(const char* pszFileName, bool bExternalApertures, bool bProbing, IImageInput* pImage) {
  m_nFailureCount = 0;
  m_nRecognisedCount = 0;
  CRegularFile file;
  if (!pszFileName) return 1;
  if (!file.OpenRegular(pszFileName)) {
    LogRefusedFile(file, pszFileName, pImage);
    return 1;
  }
  m_pImage = pImage;
  m_sFileName = file.GetFileName();
  ResetReadState(bProbing);
  m_bFormatStated = m_bUnitStated = false;
  m_bExternalApertures = bProbing || bExternalApertures;
  if (bProbing) {
    m_format.charset = CBlockFileReader::DetectCharset(&file);
    file.SeekToBegin();
  }
  if (m_format.charset == CBlockFileReader::kEia) {
    LogMessage(InletString(IDS_CHARSET_EIA));
    return 2;
  }
  const int nResult = ReadStatements(file);
  m_macros.clear();
  if (nResult == 0 && m_bNegativeImage && !bProbing) m_pImage->FillNegative();
  return nResult;
}

int CGerberImport::ReadStatements(CFile& file) {
  const ULONGLONG nStep = file.GetLength() / 100;
  if (!m_bProbing) {
    m_pImage->SetBarText(InletString(IDS_READING) + m_sFileName);
    m_pImage->SetPos(0);
  }
  CBlockFileReader reader(&file, m_format.charset);
  m_cTerminator = DetectTerminator(reader);
  bool bLineMode = m_cTerminator == ' ';
  bool bFirst = true;
  ULONGLONG nProgress = 0;
  CString statement;
  while (!m_budget.IsSpent()) {
    if (!reader.ReadBlock(statement, m_cTerminator, bLineMode)) {
      if (!reader.IsOverlong()) break;
      // A statement cut at the bound leaves the file cut too: it is refused whole, so that nothing
      // read before the cut reaches the board.
      m_nStatementLine = reader.GetTextLine();
      if (!m_bProbing) LogMessage(InletString(IDS_STATEMENT_TOO_LONG));
      return 2;
    }
    m_nStatementLine = reader.GetTextLine();
    if (statement.IsEmpty()) continue;
    m_bAnyText =
        m_bAnyText || std::string_view(statement.GetString()).find_first_not_of(" \t") != std::string_view::npos;
    nProgress += static_cast<ULONGLONG>(statement.GetLength());
    statement = StripBlockPrefix(statement);
    if (nProgress > nStep) {
      nProgress -= nStep;
      m_pImage->StepIt();
    }
    if (statement.IsEmpty()) continue;
    m_bEndSeen = m_bEndSeen || CarriesEndCode(statement, m_cTerminator);
    const char cLast = statement[statement.GetLength() - 1];
    if (cLast != m_cTerminator && cLast != '%' && bFirst && !bLineMode) {
      bLineMode = true;
      reader.Rewind();
      continue;
    }
    const OpenTail tail = TakeOpenTail(statement, bFirst, bLineMode);
    if (tail == OpenTail::kStop) return 2;
    if (tail == OpenTail::kPass) continue;
    bFirst = false;
    if (m_bFire) {
      const int nEnd = ExecuteFireStatement(statement);
      if (nEnd >= 0) return nEnd;
      continue;
    }
    if (!ExecuteStatement(statement)) return 2;
    if (m_bProbing && statement[0] == '%' && m_bFormatStated && m_bUnitStated) return 0;
  }
  return FinishRead();
}

CGerberImport::OpenTail CGerberImport::TakeOpenTail(CString& statement, bool bFirst, bool bLineMode) {
  const char cLast = statement[statement.GetLength() - 1];
  const bool bUnterminated = cLast != m_cTerminator && cLast != '%';
  if (!bUnterminated && (statement[0] != '%' || cLast == '%')) return OpenTail::kRun;
  // Only the file's end leaves a statement open or a '%' block unclosed. After others, and
  // without the end code, that statement is the cut itself, which the remark on the missing end
  // names.
  if (!bFirst && !m_bProbing && !m_bEndSeen) return OpenTail::kPass;
  if (!bUnterminated) return OpenTail::kRun;
  if (bLineMode && m_bEndSeen && statement[0] != '%') {
    // A file with its end code is whole: its end ends the last line as a line end would.
    statement += m_cTerminator;
    return OpenTail::kRun;
  }
  return IsIgnoredTail(statement) || RejectStatement(statement) ? OpenTail::kPass : OpenTail::kStop;
}

bool CGerberImport::ExecuteStatement(CString statement) {
  if (statement[0] == m_cTerminator) {
    statement = statement.Mid(1);
    if (statement.IsEmpty()) return true;
  }
  if (statement[0] == '%') return ExecutePercentBlock(statement);
  if (statement[0] == 'M') return true;
  if (ExecuteDataBlock(statement)) {
    ++m_nRecognisedCount;
    return true;
  }
  return RejectStatement(statement);
}

bool CGerberImport::ExecutePercentBlock(const CString& block) {
  const int nLength = block.GetLength();
  if (nLength < 2 || block[nLength - 1] != '%') return RejectStatement(block);
  const CString body = block.Mid(1, nLength - 2);
  if (body.Left(2) == "AM") return CountPiece(body);
  int nStart = 0;
  for (;;) {
    const int nEnd = body.Find(m_cTerminator, nStart);
    if (nEnd <= nStart) return true;
    if (!CountPiece(body.Mid(nStart, nEnd - nStart + 1))) return false;
    nStart = nEnd + 1;
  }
}

bool CGerberImport::CountPiece(const CString& piece) {
  if (ExecuteParameter(piece)) {
    ++m_nRecognisedCount;
    return true;
  }
  return RejectStatement(piece);
}

bool CGerberImport::RejectStatement(const CString& statement) {
  if (m_bProbing && m_nFailureCount > kProbeFailureLimit) return false;
  LogStatementError(statement);
  return true;
}

int CGerberImport::FinishRead() {
  // A file past its budget is refused whole: nothing it drew reaches the board.
  if (!m_bProbing && m_budget.IsSpent()) return 2;
  // A file cut at a line end reads as whole: the missing end code says it may be cut. One that
  // holds nothing is named as empty: nothing was cut from it.
  if (!m_bProbing && !m_bEndSeen)
    m_pImage->InputErrorLog(m_bAnyText ? CTextLineFile::NoEndCodeMessage(m_sFileName, "M02")
                                       : EmptyFileMessage(m_sFileName));
  if (m_bFire) return m_bProbing ? 2 : 0;
  if (!m_bProbing) {
    if (m_nRotation > 0) m_pImage->Rotate(m_nRotation);
    return 0;
  }
  if (m_bFormatStated && m_bUnitStated) return 0;
  if (m_nFailureCount == 0) return 0;
  if (m_nRecognisedCount == 0) return 2;
  return static_cast<double>(m_nFailureCount) / m_nRecognisedCount <= kProbeFailureRatio ? 0 : 2;
}

void CGerberImport::LogStatementError(const CString& statement) {
  CString text = statement;
  text.TrimRight();
  if (text.IsEmpty()) return;
  LogMessage(CLoadError::Visible(text));
  ++m_nFailureCount;
}

void CGerberImport::LogMessage(const CString& message) {
  m_pImage->InputErrorLog(CLoadError::AtLine(m_sFileName, m_nStatementLine, message));
}

bool CGerberImport::ApertureUsed(int nCode) const {
  return nCode >= 0 && static_cast<size_t>(nCode) < m_usedCodes.size() && m_usedCodes[static_cast<size_t>(nCode)];
}

int CGerberImport::NextFreeAperture() const {
  return std::max(static_cast<int>(m_usedCodes.size()), kFirstImageCode);
}

int CGerberImport::ImageCodeFor(int nFileCode) const {
  const int nCode = ApertureUsed(nFileCode) ? NextFreeAperture() : nFileCode;
  return nCode > kHighestImageCode ? -1 : nCode;
}

void CGerberImport::MapAperture(int nFileCode, int nImageCode) {
  if (nFileCode < 0 || nImageCode < 0 || nImageCode > kHighestImageCode) return;
  if (static_cast<size_t>(nFileCode) >= m_apertureMap.size()) m_apertureMap.resize(static_cast<size_t>(nFileCode) + 1);
  m_apertureMap[static_cast<size_t>(nFileCode)] = nImageCode;
  if (static_cast<size_t>(nImageCode) >= m_usedCodes.size()) m_usedCodes.resize(static_cast<size_t>(nImageCode) + 1);
  m_usedCodes[static_cast<size_t>(nImageCode)] = 1;
}

bool CGerberImport::SelectAperture(int nDCode) {
  if (nDCode > kHighestImageCode) return false;
  m_nCurrentAperture = nDCode;
  if (m_bExternalApertures) {
    SelectExternalAperture(nDCode);
    return true;
  }
  if (static_cast<size_t>(nDCode) < m_apertureMap.size() && m_apertureMap[static_cast<size_t>(nDCode)] != 0) {
    m_nCurrentAperture = m_apertureMap[static_cast<size_t>(nDCode)];
    return true;
  }
  const int nCode = ImageCodeFor(nDCode);
  if (nCode < 0) return false;
  DefineSubstitute(nCode);
  MapAperture(nDCode, nCode);
  ReportUndefined(nDCode);
  m_nCurrentAperture = nCode;
  return true;
}

void CGerberImport::SelectExternalAperture(int nDCode) {
  const size_t nIndex = static_cast<size_t>(nDCode);
  if (m_pImage->IsApertureDefined(nDCode)) return;
  if (nIndex < m_reportedUndefined.size() && m_reportedUndefined[nIndex]) return;
  ReportUndefined(nDCode);
  DefineSubstitute(nDCode);
  if (nIndex >= m_reportedUndefined.size()) m_reportedUndefined.resize(nIndex + 1);
  m_reportedUndefined[nIndex] = 1;
}

void CGerberImport::DefineSubstitute(int nImageCode) {
  m_pImage->ApertureDefine_Circle(m_pImage->FormatValue(kSubstituteMil, kUnitMil), nImageCode);
  m_pImage->SetDCodeUndefinedSign(nImageCode);
}

void CGerberImport::ReportUndefined(int nFileCode) {
  CString text;
  text.Format(InletString(IDS_DCODE_UNDEFINED), nFileCode);
  LogStatementError(text);
}

LONG CGerberImport::ToBoard(double fValue) const {
  LONG nBoard = 0;
  ToBoardChecked(fValue, nBoard);
  return nBoard;
}
