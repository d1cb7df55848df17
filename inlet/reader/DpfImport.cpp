// The DPF reader: the read of a file, the line reader, the tokens, the statement dispatcher
// and the syntax of the drawing statements and groups.
#include "DpfImport.h"

#include "ExtentProbe.h"
#include "FileName.h"
#include "res/InletResource.h"
#include <base/LoadError.h>

#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <corekit/TextLineFile.h>
#include <datainput/IImageInput.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// A probe may stop early only past this many good statements and once something has been drawn, so
// at the 101st statement at the soonest.
constexpr int kProbeStatements = 100;
// Indexed by m_nUnit: 0 is inch, 1 is millimetre, 2 is mil. UnitStatement sets the same numbers.
constexpr double kUnitFactors[] = {UNITS_PER_INCH, UNITS_PER_MM, UNITS_PER_MIL};

bool IsLetterChar(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Signs and points count wherever they stand, so "1-2" is gathered as one token and then refused.
// Letters do not, so "1E5" ends after the 1.
bool IsNumberChar(int c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

/// A sign and up to 15 digits filling the span exactly, the common case, summed directly (a
/// double holds such a number exactly); false for anything else.
bool WholeNumberAt(const char* p, const char* pEnd, double& fValue) {
  const bool bNegative = p != pEnd && *p == '-';
  if (p != pEnd && (*p == '-' || *p == '+')) ++p;
  // The sign is already passed, so the limit counts digits alone. A lone sign fails here and is
  // left to NumberToken to judge.
  if (p == pEnd || pEnd - p > 15) return false;
  long long nValue = 0;
  for (; p != pEnd; ++p) {
    if (*p < '0' || *p > '9') return false;
    nValue = nValue * 10 + (*p - '0');
  }
  fValue = bNegative ? -static_cast<double>(nValue) : static_cast<double>(nValue);
  return true;
}

}  // namespace

IImportDPF* CreateIImportDPF() {
  return new CDpfImport;
}

CDpfImport::CDpfImport() = default;
CDpfImport::~CDpfImport() = default;

int CDpfImport::Import(const char* pszFileName, int nUnit, IImageInput* pImage) {
  return ReadFile(pszFileName, false, nUnit, pImage);
}

// Runs the same read as Import, but into an ExtentProbe. The unit goes both ways: the caller's
// value is the starting unit (mil if the pointer is null), and on success it receives the unit in
// force when the read stopped. On failure it is left untouched.
BOOL CDpfImport::Identify(const char* pszFileName, int* pUnit, IProgressBar* pProgress) {
  ExtentProbe probe(pProgress);
  if (ReadFile(pszFileName, true, pUnit ? *pUnit : 2, &probe) != 0) return FALSE;
  if (pUnit) *pUnit = m_nUnit;
  return TRUE;
}

// Reads one file statement by statement and returns 0 when it is read, 1 when it cannot be opened
// and 2 when it is refused. An import reports a bad statement and goes on after it; a probe gives
// up at the first one. All reading state is reset here, so one object can read several files in
// turn.
int CDpfImport::ReadFile(const char* pszFileName, bool bProbing, int nUnit, IImageInput* pImage) {
  auto pLines = std::make_unique<CTextLineFile>();
  if (!pszFileName) return 1;
  if (!pLines->Open(pszFileName)) {
    LogRefusedFile(*pLines, pszFileName, pImage);
    return 1;
  }
  m_pLines = std::move(pLines);
  m_pImage = pImage;
  const CString sPath(pszFileName);
  m_sFileName = ReaderFileName(sPath);
  m_bProbing = bProbing;
  // Anything but 0 to 2 becomes mil, since the value indexes kUnitFactors.
  m_nUnit = nUnit >= 0 && nUnit <= 2 ? nUnit : 2;
  m_state = DpfDrawState();
  m_blockCodes.clear();
  m_nColumn = 0;
  m_nRow = 0;
  m_nCounted = 0;
  // One progress step per hundredth of the file: 50,000 bytes give a step every 500. Below 100
  // bytes the step is 0 and each line moves the bar.
  m_nStep = static_cast<ULONGLONG>(m_pLines->GetLength()) / 100;
  m_bEnded = false;
  m_line.clear();
  m_budget.Reset();
  m_nNesting = 0;
  if (!bProbing) m_pImage->SetBarText(InletString(IDS_READING) + m_sFileName);
  m_pImage->SetPos(0);
  if (!NextLine()) {
    // A first line past the line bound leaves nothing read: the file is refused at its line.
    if (!m_pLines->IsLineTooLong()) return bProbing ? 2 : 0;
    ReportTooLong();
    return 2;
  }
  m_bDrawingSeen = false;
  int nStatements = 0;
  while (!m_budget.IsSpent() && SkipBlanks()) {
    if (Peek() == ';') {
      SkipRestOfLine();
      continue;
    }
    // Both flags belong to one statement: the first prevents a second message for the same fault,
    // the second tells Resynchronise how far to skip.
    m_bStatementReported = false;
    m_bStatementStarted = false;
    if (Dispatch()) {
      if (bProbing && ++nStatements > kProbeStatements && m_bDrawingSeen) return 0;
      continue;
    }
    if (bProbing) return 2;
    if (!m_bStatementReported) ReportKeyword(m_sLastWord);
    Resynchronise();
  }
  // Asked before m_pLines is released below; ReportTooLong needs the line reader too.
  const bool bCut = m_pLines->IsLineTooLong() != FALSE;
  if (bCut) ReportTooLong();
  // An outline still open at the end of the file has no later move or definition to close it.
  EmitOutline(m_state);
  m_pLines.reset();
  // A file past its budget, or cut by a line past the line bound, is refused whole: nothing it
  // drew reaches the board.
  if (bProbing ? !m_bDrawingSeen : m_budget.IsSpent() || bCut) return 2;
  CByteArray flags;
  flags.SetSize(static_cast<INT_PTR>(m_blockCodes.size()));
  for (size_t i = 0; i < m_blockCodes.size(); ++i) flags[static_cast<INT_PTR>(i)] = m_blockCodes[i];
  if (!m_blockCodes.empty()) m_pImage->PadToLines(flags);
  return 0;
}

// Finds a place to go on after a failed statement. Once its letter was taken, the rest of the
// current line is dropped; otherwise the reader stands on a character that is no letter and moves
// to the next letter, on a later line if need be. Either way something is consumed, so the loop in
// ReadFile cannot stall.
void CDpfImport::Resynchronise() {
  if (m_bStatementStarted) {
    SkipRestOfLine();
    return;
  }
  while (Peek() >= 0 && !AtLetter()) Advance();
}

// Takes the row where the token began and marks the statement as reported, so that ReadFile does
// not add an unknown keyword message.
void CDpfImport::TokenTooLong(int nRow) {
  m_bStatementReported = true;
  CString message;
  message.Format(InletString(IDS_DPF_TOKEN_TOO_LONG), nRow);
  Report(message);
}

bool CDpfImport::NextLine() {
  for (;;) {
    std::string_view sLine;
    if (m_bEnded || !m_pLines->ReadLine(sLine)) {
      m_bEnded = true;
      m_line.clear();
      m_nColumn = 0;
      return false;
    }
    m_nRow = m_pLines->GetLine();
    // The extra 1 stands for the line end, which ReadLine does not hand over.
    m_nCounted += sLine.size() + 1;
    if (m_nCounted > m_nStep) {
      m_nCounted -= m_nStep;
      m_pImage->StepIt();
    }
    // Comment lines are dropped here, below the token level, so they may stand in the middle of a
    // statement. Lines opening with ";$" or ";#" are passed on to the callers.
    if (!sLine.empty() && sLine[0] == ';' && (sLine.size() < 2 || (sLine[1] != '$' && sLine[1] != '#'))) continue;
    // The line buffer keeps its storage from line to line; the line end reads as a blank.
    m_line.assign(sLine);
    m_line += ' ';
    m_nColumn = 0;
    return true;
  }
}

// Returns the current character without taking it, fetching lines as needed, or -1 at the end of
// the file. The cast keeps bytes above 127 positive, so none is mistaken for the end.
int CDpfImport::Peek() {
  while (m_nColumn >= m_line.size()) {
    if (!NextLine()) return -1;
  }
  return static_cast<unsigned char>(m_line[m_nColumn]);
}

// Runs across line ends, so a statement may continue on the next line. False means the end of the
// file.
bool CDpfImport::SkipBlanks() {
  for (int c = Peek(); c == ' ' || c == '\t'; c = Peek()) Advance();
  return Peek() >= 0;
}

void CDpfImport::SkipRestOfLine() {
  m_nColumn = m_line.size();
}

// Consumes the character only if it comes next after blanks. On false the blanks are gone, perhaps
// with a line change, but the character found stays for the next reader; this is how optional
// parts are tested.
bool CDpfImport::Take(char c) {
  SkipBlanks();
  if (Peek() != static_cast<unsigned char>(c)) return false;
  Advance();
  return true;
}

bool CDpfImport::AtLetter() {
  return IsLetterChar(Peek());
}

bool CDpfImport::AtNumber() {
  return IsNumberChar(Peek());
}

bool CDpfImport::AtDigit() {
  const int c = Peek();
  return c >= '0' && c <= '9';
}

// Reads up to nMost letters in upper case, 0 meaning no limit. The result is also kept in
// m_sLastWord, which ReadFile names when a statement fails without a message of its own.
CString CDpfImport::Word(int nMost) {
  if (nMost == 1 && AtLetter()) {
    // The statement letter, read once per statement.
    const int c = Peek();
    // AtLetter has passed, so anything from 'a' up is a lower-case letter: 'd' (100) less 32 is
    // 'D' (68).
    const char cUpper = static_cast<char>(c >= 'a' ? c - ('a' - 'A') : c);
    Advance();
    m_sLastWord = CString(&cUpper, 1);
    return m_sLastWord;
  }
  std::string word;
  const int nRow = m_nRow;
  while (AtLetter() && (nMost == 0 || static_cast<int>(word.size()) < nMost)) {
    if (word.size() >= kTokenLimit) {
      TokenTooLong(nRow);
      return CString();
    }
    word += static_cast<char>(std::toupper(Peek()));
    Advance();
  }
  m_sLastWord = CString(word.data(), static_cast<int>(word.size()));
  return m_sLastWord;
}

// Returns false with nothing consumed when no number stands here, and false after consuming the
// token when it is malformed.
bool CDpfImport::PlainNumber(double& fValue) {
  if (!AtNumber()) return false;
  // A short number that ends within the line is read from a copy on the stack; one that runs to
  // the end of a line piece, and may go on in the next, is gathered character by character.
  constexpr size_t kShortNumber = 64;
  size_t nEnd = m_nColumn;
  while (nEnd < m_line.size() && IsNumberChar(static_cast<unsigned char>(m_line[nEnd]))) ++nEnd;
  if (nEnd < m_line.size() && nEnd - m_nColumn < kShortNumber) {
    if (WholeNumberAt(m_line.data() + m_nColumn, m_line.data() + nEnd, fValue)) {
      m_nColumn = nEnd;
      return true;
    }
    const std::string_view text(m_line.data() + m_nColumn, nEnd - m_nColumn);
    // Moved on before the check, so a bad token is not read again.
    m_nColumn = nEnd;
    return NumberToken(text, m_nRow, fValue);
  }
  std::string text;
  const int nRow = m_nRow;
  while (AtNumber()) {
    if (text.size() >= kTokenLimit) {
      TokenTooLong(nRow);
      return false;
    }
    text += static_cast<char>(Peek());
    Advance();
  }
  return !text.empty() && NumberToken(text, nRow, fValue);
}

// A number token is read whole: one that is no number ("-", "1-2", "1.2.3") or too large is
// named with its row and refuses its statement.
bool CDpfImport::NumberToken(std::string_view text, int nRow, double& fValue) {
  const NUMBER_SCAN eResult = CNumberScan::Double(text, fValue);
  if (eResult == NUMBER_OK) return true;
  CString row;
  row.Format("[row%d]", nRow);
  Report(row + CNumberScan::Reason(eResult, text));
  m_bStatementReported = true;
  return false;
}

// Reads a number in the current unit and converts it at once, so a later unit statement does not
// affect it. On failure nValue keeps its old value.
bool CDpfImport::Length(LONG& nValue) {
  double fValue = 0.0;
  if (!PlainNumber(fValue)) return false;
  // Checked in board units before the conversion, so that a value too large for a LONG is reported
  // with its row.
  if (!FitsLong(fValue * kUnitFactors[m_nUnit])) {
    CString row, range;
    row.Format("[row%d]", m_nRow);
    range.Format(InletString(IDS_NUMBER_RANGE), std::to_string(fValue).c_str());
    Report(row + range);
    m_bStatementReported = true;
    return false;
  }
  nValue = m_pImage->FormatValue(fValue, static_cast<UINT>(m_nUnit));
  return true;
}

// Takes digits only, so "-5" is refused at its sign. No message is logged here.
bool CDpfImport::WholeNumber(int& nValue) {
  if (!AtDigit()) return false;
  // The digits run to the next token; they are read whole, and a run beyond an int is refused.
  std::string sDigits;
  while (AtDigit()) {
    sDigits += static_cast<char>(Peek());
    Advance();
  }
  return CNumberScan::Int(sDigits, nValue) == NUMBER_OK;
}

// Collects upper-cased text and stops on the delimiter without taking it, so callers step over it
// themselves. Returns false if the file ends first.
bool CDpfImport::TextUpTo(char cDelimiter, CString& text) {
  std::string collected;
  // The text may run over several lines and move m_nRow, so the starting row is held for the
  // message.
  const int nRow = m_nRow;
  for (int c = Peek(); c != static_cast<unsigned char>(cDelimiter); c = Peek()) {
    if (c < 0) return false;
    if (collected.size() >= kTokenLimit) {
      TokenTooLong(nRow);
      return false;
    }
    collected += static_cast<char>(std::toupper(c));
    Advance();
  }
  text = CString(collected.c_str());
  return true;
}

// With "INCH" and a minimum of 2, "IN", "INC" and "INCH" match, while "I" and "INCHES" do not.
bool CDpfImport::Abbreviates(const CString& word, const char* pszKeyword, int nMinimum) {
  const CString keyword(pszKeyword);
  return word.GetLength() >= nMinimum && word.GetLength() <= keyword.GetLength() &&
         keyword.Left(word.GetLength()) == word;
}

// Reads one statement, picked by its first letter, and carries it out. False leaves the message
// and the recovery to ReadFile.
bool CDpfImport::Dispatch() {
  for (int c = Peek(); c == ' ' || c == '\t' || c == ','; c = Peek()) Advance();
  if (!AtLetter()) return false;
  const CString letter = Word(1);
  const char cLetter = letter[0];
  m_bStatementStarted = true;
  switch (cLetter) {
    case 'F':
    case 'M':
    case 'D':
    case 'C':
    case 'V': {
      DpfRecord record;
      // A coordinate left out keeps its last value: after 100,200 the statement "D,500" draws to
      // 100,500.
      record.pt = m_state.previous;
      if (!ReadRecord(cLetter, record)) return false;
      DrawRecord(record, m_state, POINT{0, 0}, DpfTransform(), 0);
      return true;
    }
    // The running outline is closed first, so it keeps the polarity it was drawn with.
    case 'A': EmitOutline(m_state); return ApertureStatement();
    case 'U': return UnitStatement();
    case 'N': {
      double fIgnored = 0.0;
      SkipBlanks();
      if (!PlainNumber(fIgnored)) return false;
      // With a comma the rest of the line is dropped; without one, as in "N10 D100,200", the D is
      // read as the next statement.
      if (Take(',')) SkipRestOfLine();
      return true;
    }
    case 'P': SkipRestOfLine(); return true;
    case 'X':
    case 'Y': {
      // Read into a copy, so the statement is checked but the current position does not move.
      POINT ignored = m_state.previous;
      return PointSyntax(ignored);
    }
    default: return false;
  }
}

// The unit holds for all lengths read from here on. One set inside a group stays in force after
// the group ends.
bool CDpfImport::UnitStatement() {
  if (!Take('=')) return false;
  SkipBlanks();
  if (!AtLetter()) return false;
  const CString word = Word();
  if (word == "MM") {
    m_nUnit = 1;
  } else if (word == "MIL") {
    m_nUnit = 2;
  } else if (Abbreviates(word, "INCH", 2)) {
    m_nUnit = 0;
  } else {
    return false;
  }
  return true;
}

// Both coordinates are optional and a missing one leaves its member of pt as the caller set it.
// "100" changes x alone, ",100" changes y alone.
bool CDpfImport::PointSyntax(POINT& pt) {
  SkipBlanks();
  if (AtNumber() && !Length(pt.x)) return false;
  if (!Take(',')) return true;
  SkipBlanks();
  if (AtNumber() && !Length(pt.y)) return false;
  return true;
}

// ReadContent has no case for ';', so a comment after a record in a group must be consumed here.
void CDpfImport::TrailingComment() {
  if (Take(';')) SkipRestOfLine();
}

// Reads what follows the letter into the record without drawing it, so Dispatch can draw it at
// once and ReadContent can store it.
bool CDpfImport::ReadRecord(char cLetter, DpfRecord& record) {
  switch (cLetter) {
    case 'M': record.nKind = DpfRecord::kMove; return PointSyntax(record.pt);
    case 'F':
    case 'D':
      record.nKind = cLetter == 'F' ? DpfRecord::kFlash : DpfRecord::kDraw;
      if (!PointSyntax(record.pt)) return false;
      TrailingComment();
      return true;
    case 'C': {
      record.nKind = DpfRecord::kArc;
      // An arc needs its centre: "C300,200,200,200,CW" ends at 300,200 around 200,200. The centre
      // is placed like any other point, not relative to the start. Only the direction may be left
      // out.
      if (!PointSyntax(record.pt) || !Take(',')) return false;
      SkipBlanks();
      if (!AtNumber() || !Length(record.centre.x) || !Take(',')) return false;
      SkipBlanks();
      if (!AtNumber() || !Length(record.centre.y)) return false;
      if (Take(',')) {
        SkipBlanks();
        const CString direction = Word();
        if (direction == "CW")
          record.bClockwise = true;
        else if (direction != "CCW")
          return false;
      }
      TrailingComment();
      return true;
    }
    case 'V': return ReadGroup(record);
    default: return false;
  }
}

// Reads a group in the form V x,y,("name"),n:m,text,(content) and then its attributes. The name,
// the numbers and the text are checked for form and dropped. ReadContent and ReadRecord call each
// other through here, so groups may nest.
bool CDpfImport::ReadGroup(DpfRecord& record) {
  record.nKind = DpfRecord::kGroup;
  auto pGroup = std::make_shared<DpfGroup>();
  SkipBlanks();
  if (AtNumber() && !Length(record.pt.x)) return false;
  if (!Take(',')) return false;
  SkipBlanks();
  // When y is left out its comma goes too, as in V100,("A").
  if (AtNumber()) {
    if (!Length(record.pt.y) || !Take(',')) return false;
  }
  CString ignored;
  double fIgnored = 0.0;
  if (!Take('(') || !Take('"') || !TextUpTo('"', ignored)) return false;
  Advance();
  if (!Take(')') || !Take(',')) return false;
  SkipBlanks();
  if (!PlainNumber(fIgnored)) return false;
  if (Take(':')) {
    SkipBlanks();
    if (!PlainNumber(fIgnored)) return false;
  }
  if (!Take(',') || !TextUpTo(',', ignored)) return false;
  Advance();
  if (!Take('(')) return false;
  // Bounds the recursion. The count is taken back on refusal as well, because an import goes on
  // reading after a failed group.
  if (++m_nNesting > kMostNesting) {
    --m_nNesting;
    CString message;
    message.Format(InletString(IDS_DPF_NESTING), m_nRow);
    Report(message);
    // Stops on the bracket, which the enclosing ReadContent then steps over.
    TextUpTo(')', ignored);
    return false;
  }
  const bool bContent = ReadContent(pGroup->content, false);
  --m_nNesting;
  if (!bContent) return false;
  CString pending;
  if (!ReadAttributes(pGroup->attributes, pending)) return false;
  TrailingComment();
  // Set only when the whole group was read, so DrawRecord can rely on the pointer for a group
  // record.
  record.pGroup = std::move(pGroup);
  return true;
}

// Reads entries up to and including the closing bracket and stores them for DrawGroup. Coordinates
// start at 0,0 in the group's own frame, and a missing one is taken from the record before. With
// bOutline set, only units, moves, draws and arcs are accepted.
bool CDpfImport::ReadContent(DpfContent& content, bool bOutline) {
  POINT current{0, 0};
  CString skipped;
  for (;;) {
    for (int c = Peek(); c == ' ' || c == '\t' || c == ','; c = Peek()) Advance();
    if (Peek() == ')') {
      Advance();
      return true;
    }
    const bool bLetter = AtLetter();
    const CString letter = bLetter ? Word(1) : CString();
    const char cLetter = bLetter ? letter[0] : 0;
    bool bRead = false;
    DpfEntry entry;
    if (cLetter == 'U') {
      bRead = UnitStatement();
    } else if (cLetter == 'A' && !bOutline) {
      auto pDefinition = std::make_shared<DpfDefinition>();
      bRead = ReadDefinition(*pDefinition);
      entry.pDefinition = std::move(pDefinition);
    } else if (cLetter == 'M' || cLetter == 'D' || cLetter == 'C' ||
               (!bOutline && (cLetter == 'F' || cLetter == 'V'))) {
      entry.record.pt = current;
      bRead = ReadRecord(cLetter, entry.record);
      current = entry.record.pt;
    }
    // Each entry is charged when it is read, apart from what drawing it costs later, which bounds
    // the stored content. On failure the text to the next bracket is dropped, so nested groups
    // give up one bracket per level.
    if (!bRead || m_budget.IsSpent() || !TakeBudget(1)) {
      TextUpTo(')', skipped);
      if (Peek() == ')') Advance();
      return false;
    }
    // Units are not stored: they have already acted on the lengths read after them.
    if (cLetter != 'U') content.push_back(std::move(entry));
  }
}

void CDpfImport::Report(const CString& message) {
  CString text = message;
  text.TrimRight();
  if (text.IsEmpty()) return;
  m_pImage->InputErrorLog(m_sFileName + ": " + CLoadError::Visible(text));
}

// Takes the row from the line reader, because a failed ReadLine leaves m_nRow at the last good
// line.
void CDpfImport::ReportTooLong() {
  CString row;
  row.Format("[row%d]", m_pLines->GetLine());
  Report(row + CTextLineFile::TooLongText());
}

void CDpfImport::ReportKeyword(const CString& word) {
  CString message;
  message.Format(InletString(IDS_DPF_UNKNOWN_KEYWORD), m_nRow, word.GetString());
  Report(message);
}

// Saturating sums, since a large offset on a large coordinate could overflow a LONG.
POINT CDpfImport::Add(POINT a, POINT b) {
  return {SatAdd(a.x, b.x), SatAdd(a.y, b.y)};
}
