// CCadReader: error lines and the stop poll shared by every reader.
#include "framework/CadReader.h"

#include <base/LoadError.h>
#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>
#include <base/Prompt.h>
#include <corekit/LineSource.h>
#include <corekit/TextLineFile.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "framework/LineSpace.h"
#include "framework/ListLexer.h"
#include "res/BoardfeedResource.h"

namespace {

// The lines the door reads through between two polls of the user's stop request.
constexpr int kDoorPollLines = 65536;

struct KindText {
  UINT nStringId;
  BOOL bError;
  bool bRefusal;  ///< the line tells that a part or a pad was refused
};

// The message and prefix of each error kind, indexed by kind.
constexpr KindText kKinds[] = {
    {IDS_SYNTAX_ERROR, FALSE, false},  {IDS_UNKNOWN_SECTION, FALSE, false},    {IDS_NO_PAD_ON_TEST_POINT, FALSE, false},
    {IDS_COMPONENT_REF, FALSE, false}, {IDS_LINE_TYPE_REF, FALSE, false},      {IDS_ARTWORK_REF, FALSE, false},
    {IDS_PACKAGE_REF, FALSE, false},   {IDS_PAD_STACK_REF, FALSE, false},      {IDS_VIA_REF, FALSE, false},
    {IDS_PAD_REF, FALSE, false},       {IDS_COMPONENT_IGNORED, TRUE, true},    {IDS_FOOT_IGNORED, TRUE, true},
    {IDS_VIA_IGNORED, TRUE, true},     {IDS_DEVICE_REF, FALSE, false},         {IDS_PAD_IGNORED, TRUE, true},
    {IDS_UNKNOWN_SHAPE, FALSE, false}, {IDS_CUSTOM_PAD_REF, FALSE, false},     {IDS_UNKNOWN_KEYWORD, FALSE, false},
    {IDS_UNDEFINED_NET, FALSE, false}, {IDS_FOOT_PAD_UNDEFINED, FALSE, false}, {IDS_VALUE_OUT_OF_RANGE, FALSE, true},
};

// Kinds 0 to 20 index the table, so its rows must keep the order of CAD_ERROR_KIND. Kind 10 gives
// the ignored component text as an error and a refusal; 21 lies past the end and becomes string id
// 21, a warning and no refusal.
KindText TextOfKind(int nKind) {
  if (nKind >= 0 && nKind < static_cast<int>(std::size(kKinds))) return kKinds[nKind];
  return {static_cast<UINT>(nKind), FALSE, false};
}

/// "Error: text of the kind: subject" ("Warning" for the kinds that are no error).
CString KindLine(const CString& sSubject, int nKind) {
  const KindText kind = TextOfKind(nKind);
  return BoardfeedString(kind.bError ? IDS_ERROR : IDS_WARNING) + ": " + BoardfeedString(kind.nStringId) + ": " +
         CLoadError::Visible(sSubject);
}

// Asking also records: a subject not found is added, so the first call for it answers FALSE and
// the next TRUE. The caller owns the list and so decides how long a subject stays silenced.
BOOL IsReported(const CString& sSubject, CStringArray& reported) {
  for (INT_PTR i = reported.GetSize() - 1; i >= 0; --i) {
    if (reported[i] == sSubject) return TRUE;
  }
  reported.Add(sSubject);
  return FALSE;
}

}  // namespace

int CCadReader::GetLineNumber() {
  return -1;
}

CString CCadReader::AtLine(const CString& sText, int nLine) const {
  if (m_sFileName.IsEmpty() || nLine <= 0) return sText;
  return CLoadError::AtLine(m_sFileName, nLine, sText);
}

// A null host leaves m_pSink null, which the report methods test before they write; the budget
// sink stays in place for charges and stops. The budget is read here, so SetReadBudget must come
// before Import.
void CCadReader::SetSink(IBoardImportSink* pSink) {
  m_budgetSink.Attach(pSink, m_nReadBudget);
  m_pSink = pSink != nullptr ? &m_budgetSink : nullptr;
}

// With R for kRecordItems, a part of 2 pins and 3 drawn items counts R + 2 * (R + 1) + 3 = 3R + 5;
// without pins just the drawn items count.
uint64_t CCadReader::PartItems(size_t nPins, size_t nDrawn) {
  const uint64_t nPart = nPins > 0 ? kRecordItems : 0;
  return SatAddCount(SatAddCount(nPart, SatMulCount(nPins, kRecordItems + 1)), nDrawn);
}

bool CCadReader::ChargeCopies(size_t nCopies, uint64_t nItems) {
  const uint64_t nTotal = SatMulCount(nCopies, nItems);
  // The product is capped before the cast: where size_t has 32 bits, 65536 copies of 65536 items
  // would otherwise be cut to 0 and cost nothing.
  return m_budgetSink.Prepay(static_cast<size_t>(std::min<uint64_t>(nTotal, SIZE_MAX)));
}

bool CCadReader::ChargeRise(uint64_t nItems, uint64_t& nCharged) {
  if (nItems <= nCharged) return true;
  const uint64_t nMore = nItems - nCharged;
  // Raised before the charge, so the same items are not charged twice. Charged 10 and now at 14,
  // the record pays 4; a later 12 pays nothing.
  nCharged = nItems;
  return ChargeCopies(1, nMore);
}

void CCadReader::ReportMessage(const CString& sSubject, const CString& sText, BOOL bError, POINT* pPos) {
  if (m_pSink == nullptr) return;
  const CString sLine =
      BoardfeedString(bError ? IDS_ERROR : IDS_WARNING) + ": " + sText + ": " + CLoadError::Visible(sSubject);
  m_pSink->ReportMessage(sLine, pPos);
}

void CCadReader::ReportError(const CString& sSubject, int nKind, POINT* pPos) {
  if (m_pSink == nullptr) return;
  const CString sLine = KindLine(sSubject, nKind);
  const bool bAtLine = nKind == CAD_ERR_SYNTAX || nKind == CAD_ERR_UNKNOWN_SECTION;
  ReportKindLine(bAtLine ? AtLine(sLine, GetLineNumber()) : sLine, nKind, pPos);
}

void CCadReader::ReportErrorAtLine(const CString& sSubject, int nKind) {
  ReportErrorOnLine(sSubject, nKind, GetLineNumber(), nullptr);
}

void CCadReader::ReportErrorOnLine(const CString& sSubject, int nKind, int nLine, POINT* pPos) {
  if (m_pSink == nullptr) return;
  ReportKindLine(AtLine(KindLine(sSubject, nKind), nLine), nKind, pPos);
}

// Callers must have tested m_pSink for null. Refusals take a call of their own because the line
// that refuses a file quotes the first of them ahead of other remarks.
void CCadReader::ReportKindLine(const CString& sLine, int nKind, POINT* pPos) {
  if (TextOfKind(nKind).bRefusal)
    m_budgetSink.ReportRefusal(sLine, pPos);
  else
    m_pSink->ReportMessage(sLine, pPos);
}

// The same text as kind 20, but sent as a plain message, where ReportKindLine would pass kind 20
// on as a refusal.
void CCadReader::ReportOutOfRange(const CString& sValue, int nLine) {
  if (m_pSink == nullptr) return;
  // A value refused is a remark on the file, not something taken from it.
  const CString sLine = BoardfeedString(IDS_WARNING) + ": " + BoardfeedString(IDS_VALUE_OUT_OF_RANGE) + ": " + sValue;
  m_pSink->ReportMessage(AtLine(sLine, nLine), nullptr);
}

void CCadReader::ReportWarningAt(const CString& sSubject, const CString& sText, int nLine) {
  if (m_pSink == nullptr) return;
  m_pSink->ReportMessage(
      AtLine(BoardfeedString(IDS_WARNING) + ": " + sText + ": " + CLoadError::Visible(sSubject), nLine), nullptr);
}

void CCadReader::ReportUndefinedOnce(const CString& sSubject, int nKind, CStringArray& reported, int nLine) {
  if (IsReported(sSubject, reported)) return;
  if (nLine > 0)
    ReportErrorOnLine(sSubject, nKind, nLine, nullptr);
  else
    ReportError(sSubject, nKind, nullptr);
}

void CCadReader::ReportMessageOnce(const CString& sSubject, const CString& sText, BOOL bError, CStringArray& reported) {
  if (!IsReported(sSubject, reported)) ReportMessage(sSubject, sText, bError, nullptr);
}

// m_bStopReported keeps the line to one per import while later polls still answer TRUE; Import
// reads it too, to fail the import. A halt has told its own reason, so no user line is added.
// Without a sink there is nothing to ask and the answer is FALSE.
BOOL CCadReader::CheckUserAbort() {
  if (m_pSink == nullptr || !m_pSink->IsCancelled()) return FALSE;
  if (!m_bStopReported && !IsStopped()) {
    m_bStopReported = TRUE;
    m_pSink->ReportMessage(BoardfeedString(IDS_ERROR) + ": " + BoardfeedString(IDS_USER_TO_STOP), nullptr);
  }
  return TRUE;
}

void CCadReader::ReportFormatError(int nLine) {
  if (m_pSink == nullptr) return;
  const CString sText = BoardfeedString(IDS_ERROR) + ": " + BoardfeedString(IDS_FILE_FORMAT_ERROR);
  m_pSink->ReportMessage(m_sFileName.IsEmpty() ? sText : CLoadError::AtLine(m_sFileName, nLine, sText), nullptr);
}

void CCadReader::ReportMayBeCut(const char* pszEnd, int nLine) {
  if (m_pSink == nullptr || m_pSink->IsCancelled()) return;
  CString sText;
  sText.Format(BoardfeedString(IDS_FILE_MAY_BE_CUT), pszEnd);
  m_pSink->ReportMessage(AtLine(BoardfeedString(IDS_WARNING) + ": " + sText, nLine), nullptr);
}

// A file that ended inside its lists without a lexer failure gets two lines, the cut warning and
// then the format error; a lexer failure gets the format error alone.
void CCadReader::ReportBrokenList(const CListLexer& lexer, const char* pszEnd) {
  if (IsStopped()) return;
  if (lexer.HasEnded() && !lexer.HasFailed()) ReportMayBeCut(pszEnd, lexer.GetLineNumber());
  ReportFormatError(lexer.GetLineNumber());
}

void CCadReader::ReportLineTooLong(int nLine) {
  if (m_pSink == nullptr || IsStopped()) return;
  m_pSink->ReportMessage(AtLine(BoardfeedString(IDS_ERROR) + ": " + BoardfeedString(IDS_LINE_TOO_LONG), nLine),
                         nullptr);
  m_budgetSink.Halt();
}

BOOL CCadReader::Import(const CString& sInput, IBoardImportSink* pSink) {
  m_bStopReported = FALSE;
  SetSink(pSink);
  // Left empty while the door runs: SetFileName then finds no index, so the door's messages are
  // not held back.
  m_files.clear();
  m_nFile = -1;
  std::vector<CString> files;
  if (!DesignFiles(sInput, files)) return FALSE;
  for (const CString& sFile : files) {
    if (!PassDoor(sFile)) return FALSE;
  }
  // From here on SetFileName and PassOver find a file by comparing paths, so the format must pass
  // them as DesignFiles gave them. The three vectors share one index.
  m_files = std::move(files);
  m_taken.assign(m_files.size(), false);
  m_passed.assign(m_files.size(), false);
  // Until the format takes something from its file, what it says about the file may be all the
  // file gives: it waits.
  m_budgetSink.HoldMessages(true);
  const BOOL bRead = ReadDesign(sInput);
  // Judged before the held messages are let go, as a refusal replaces them with its one line. A
  // stop has told its own reason and skips this, and so does a reader whose DesignKind is null.
  if (!IsStopped() && !m_bStopReported && DesignKind() != nullptr && RefuseWhatGaveNoBoard(bRead != FALSE))
    return FALSE;
  m_budgetSink.HoldMessages(false);
  return bRead && !IsStopped() && !m_bStopReported ? TRUE : FALSE;
}

bool CCadReader::RefuseWhatGaveNoBoard(bool bRead) {
  // Asked first, even after a failed read: the first file still untaken, in the order of
  // DesignFiles, is the one named.
  const auto untaken = std::find(m_taken.begin(), m_taken.end(), false);
  if (untaken != m_taken.end()) {
    const CString& sFile = m_files[static_cast<size_t>(untaken - m_taken.begin())];
    RefuseFile(sFile, m_budgetSink.Cause(sFile));
    return true;
  }
  // A read that failed has said why; one that ended well without a part or a pad the board kept,
  // whatever it drew or named, gave no board: the file of its first remark that refused a part or
  // a pad, else of its first remark (the first file when it made none), is refused with it.
  if (!bRead || m_budgetSink.HasPlaced()) return false;
  const CString sRemarked = m_budgetSink.CauseFile();
  RefuseFile(FileToRefuse(sRemarked), m_budgetSink.Cause(sRemarked));
  return true;
}

// With files A, B and C, A passed over and the remark on A, B is named; if all were passed over, A
// is. The reference points into m_files, which must hold at least one file.
const CString& CCadReader::FileToRefuse(const CString& sRemarked) const {
  const auto remarked = std::find(m_files.begin(), m_files.end(), sRemarked);
  if (remarked != m_files.end() && !m_passed[static_cast<size_t>(remarked - m_files.begin())]) return *remarked;
  const auto first = std::find(m_passed.begin(), m_passed.end(), false);
  return first == m_passed.end() ? m_files.front() : m_files[static_cast<size_t>(first - m_passed.begin())];
}

void CCadReader::SetFileName(const CString& sFileName) {
  m_sFileName = sFileName;
  const auto file = std::find(m_files.begin(), m_files.end(), sFileName);
  m_nFile = file == m_files.end() ? -1 : static_cast<int>(file - m_files.begin());
  // Held only while the file belongs to the design and has given nothing; returning to a file
  // already taken from lets its messages through at once.
  m_budgetSink.HoldMessages(m_nFile >= 0 && !m_taken[static_cast<size_t>(m_nFile)]);
}

void CCadReader::NoteTaken() {
  if (m_nFile < 0 || m_taken[static_cast<size_t>(m_nFile)]) return;
  m_taken[static_cast<size_t>(m_nFile)] = true;
  m_budgetSink.HoldMessages(false);
}

// Marked taken as well, so no check for untaken files stops at it; m_passed keeps the difference
// for FileToRefuse. A path outside the design is ignored.
void CCadReader::PassOver(const CString& sFile) {
  const auto file = std::find(m_files.begin(), m_files.end(), sFile);
  if (file == m_files.end()) return;
  m_taken[static_cast<size_t>(file - m_files.begin())] = true;
  m_passed[static_cast<size_t>(file - m_files.begin())] = true;
}

// Looks at the file SetFileName set last, so a format must ask before it sets the next one. After
// a stop it answers false, as the reason has been told.
bool CCadReader::RefuseUntakenFile() {
  if (m_nFile < 0 || m_taken[static_cast<size_t>(m_nFile)] || IsStopped() || m_bStopReported) return false;
  if (DesignKind() == nullptr) return false;
  const CString& sFile = m_files[static_cast<size_t>(m_nFile)];
  RefuseFile(sFile, m_budgetSink.Cause(sFile));
  return true;
}

// DesignKind must not be null here; Import and RefuseUntakenFile test it first. The resource text
// takes the path, then the kind.
void CCadReader::RefuseFile(const CString& sPath, const CString& sFirst) {
  CString sText;
  sText.Format(BoardfeedString(IDS_HOLDS_NO_KIND_OF_DESIGN), sPath.GetString(), DesignKind());
  // What the format said first is why it took nothing: it stays in the one line.
  if (!sFirst.IsEmpty()) {
    CString sWhy;
    sWhy.Format(BoardfeedString(IDS_FIRST_REMARK), sFirst.GetString());
    sText += sWhy;
  }
  m_budgetSink.Refuse(BoardfeedString(IDS_ERROR) + ": " + sText);
}

void CCadReader::ReportLog(const CString& sText) {
  if (m_pSink != nullptr) m_budgetSink.ReportLog(sText);
}

// Null switches off both refusals for taking nothing, in Import and in RefuseUntakenFile.
const char* CCadReader::DesignKind() const {
  return nullptr;
}

bool CCadReader::MayHoldNothing(const CString&) const {
  return false;
}

void CCadReader::StopWithBox(const CString& sText) {
  AfxMessageBox(sText);
  m_budgetSink.Halt();
}

bool CCadReader::DesignFiles(const CString& sInput, std::vector<CString>& files) {
  files.assign(1, sInput);
  return true;
}

BOOL CCadReader::ReadDesign(const CString&) {
  return TRUE;
}

bool CCadReader::PassDoor(const CString& sPath) {
  CLineSource source;
  if (!source.Open(sPath)) {
    AfxMessageBox(source.IsNotRegular() ? CTextLineFile::NotRegularMessage(sPath)
                                        : BoardfeedString(IDS_FAIL_OPEN_FILE));
    m_budgetSink.Halt();
    return false;
  }
  SetFileName(sPath);
  bool bDesign = false;
  std::string_view sLine;
  for (int nLine = 1;; ++nLine) {
    const CLineSource::READ_RESULT result = source.ReadLine(sLine, CLineSource::kBlockSize - 1);
    if (result == CLineSource::END_OF_FILE) break;
    if (result == CLineSource::LINE_TOO_LONG) {
      ReportLineTooLong(nLine);
      // ReportLineTooLong returns before its own halt when there is no sink, so the door halts
      // here too.
      m_budgetSink.Halt();
      return false;
    }
    // Stays true from the first line with content; the loop still goes on, as a line too long
    // further down must also stop the import.
    bDesign = bDesign || !TrimLeftView(sLine).empty();
    // A long file is read through in a while: the user may stop it on the way.
    if (nLine % kDoorPollLines == 0 && CheckUserAbort()) return false;
  }
  if (bDesign || MayHoldNothing(sPath)) return true;
  if (m_pSink != nullptr && !IsStopped()) {
    CString sText;
    sText.Format(BoardfeedString(IDS_HOLDS_NO_DESIGN), sPath.GetString());
    m_pSink->ReportMessage(BoardfeedString(IDS_ERROR) + ": " + sText, nullptr);
  }
  m_budgetSink.Halt();
  return false;
}
