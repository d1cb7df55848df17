// The GenRad fixture report reader: the report loop, one reader per section kind, and the
// number and position helpers the sections share.
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/LoadError.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/NumberScan.h>
#include <wirebridge/GRFixtureReport.h>
#include <wirebridge/SpnReader.h>

#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"
#include "text/TextLines.h"
#include "text/TextView.h"

namespace {

// Turns the report of one fixture side into records, held in lists for the top or the bottom. The
// main loop recognises a section header and passes control to that section's reader, which pulls
// lines through NextSectionLine until the next header comes up; that header travels back through a
// pending string and opens its own section. Readers parse a row into a new record and give it to
// Keep, which hands it to the list or stops the whole read at the record limit. A row that cannot
// be parsed is reported and skipped. The lists own their records, and the position and name
// indexes only point at them.
const char* const kSectionHeaders[] = {
    "\\ DRILL INFORMATION",
    "\\ RECEPTACLE INSERTION INFORMATION",
    "\\ WIRING INFORMATION - RESOURCES",
    "\\ WIRING INFORMATION - POWER INJECTION",
    "\\ TOOLING HOLES",
    "\\ CAPACITIVE PROBE PLATES",
    "\\ Additional top wiring",
    "\\ Additional bottom wiring",
};

// The order has to match kSectionHeaders: SectionOf returns an index into that array, and the
// report loop compares it with these values.
enum SectionKind { kDrill, kInsertion, kResources, kPower, kTooling, kCapacitive, kAdditionalTop, kAdditionalBot };

int SectionOf(const CString& sLine) {
  for (int i = 0; i < static_cast<int>(std::size(kSectionHeaders)); ++i) {
    // The whole line has to be equal, case included, so callers trim it first and a header with
    // extra text is not recognised.
    if (sLine == kSectionHeaders[i]) return i;
  }
  return -1;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The text up to its first blank or tab, and what follows that blank (untrimmed).
std::string_view FirstWord(std::string_view text, std::string_view* pRest = nullptr) {
  size_t n = 0;
  while (n < text.size() && !IsBlank(text[n])) ++n;
  // Drops just the one blank that ended the word. The rest is empty both when the word ends the
  // text and when a single blank follows it.
  if (pRest != nullptr) *pRest = n < text.size() ? text.substr(n + 1) : std::string_view();
  return text.substr(0, n);
}

std::string_view TrimLeftView(std::string_view text) {
  while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  return text;
}

// 81 or more class 1, 56 to 80 class 2, 45 to 55 class 3, 44 or less class 4.
int ClassOfSize(int nSize) {
  // A header number of 75 gives class 2, and 45 is the smallest number that gives class 3.
  if (nSize >= 81) return 1;
  if (nSize >= 56) return 2;
  if (nSize >= 45) return 3;
  return 4;
}

// A first column that begins as a number does: a digit, or a sign and a digit.
bool BeginsWithDigit(const CString& sText) {
  std::string_view text = View(sText);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

enum class ESizeHeader { NoDash, Size, NoNumber };

// The size number of a header "%...-NN%", read whole.
ESizeHeader SizeOfHeader(const CString& sLine, int& nSize) {
  const int nDash = sLine.ReverseFind('-');
  if (nDash < 0) return ESizeHeader::NoDash;
  // Reads between the last dash and the closing percent sign: in "%A-75%" the dash is at 2 and the
  // length is 6, so two characters, "75", are taken. Callers have checked that the line ends in a
  // percent sign, which the length minus 2 relies on.
  const std::string_view number = View(sLine).substr(static_cast<size_t>(nDash) + 1, sLine.GetLength() - nDash - 2);
  return CNumberScan::Int(number, nSize) == NUMBER_OK ? ESizeHeader::Size : ESizeHeader::NoNumber;
}

// A position the drill step can hold in internal units (mils times 100).
bool OnBoard(double fMils) {
  // Applies the same factor as MilsToUnits, so a position too large for a LONG is refused while
  // reading and does not reach the conversion.
  return FitsLong(fMils * 100.0);
}

template <class T>
void FreeRecords(CPtrArray& list) {
  // The cast back to T is needed for the record's destructor to run, so T has to be the type the
  // list was filled with.
  for (INT_PTR i = 0; i < list.GetSize(); ++i) delete static_cast<T*>(list.GetAt(i));
  list.RemoveAll();
}

// Records of every kind begin with their X and Y.
struct XY_HEAD {
  double m_fX;
  double m_fY;
};

const XY_HEAD* HeadOf(const void* pRecord) {
  // Valid only while each record type keeps its X and Y as its first two members, in this order;
  // FindByXY and CXYIndex both read records through this view.
  return static_cast<const XY_HEAD*>(pRecord);
}

struct XYKey {
  double x;
  double y;
  // Compares the doubles exactly. Positions in different sections match when their numbers were
  // read as the same value; there is no tolerance for rounding.
  bool operator==(const XYKey& o) const { return x == o.x && y == o.y; }
};

struct XYHash {
  size_t operator()(const XYKey& k) const {
    // -0.0 equals 0.0: both hash as 0.0.
    return std::hash<double>()(k.x + 0.0) * 31 + std::hash<double>()(k.y + 0.0);
  }
};

}  // namespace

struct CXYIndex::CImpl {
  std::unordered_map<XYKey, void*, XYHash> map;
};

CXYIndex::CXYIndex(const CPtrArray& list) : m_pImpl(std::make_unique<CImpl>()) {
  m_pImpl->map.reserve(static_cast<size_t>(list.GetSize()));
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const XY_HEAD* pHead = HeadOf(list.GetAt(i));
    // emplace leaves an existing entry alone, so of several records at one position the first in
    // the list is found, as in FindByXY. The index holds plain pointers and must not be used once
    // the list's records are freed.
    m_pImpl->map.emplace(XYKey{pHead->m_fX, pHead->m_fY}, list.GetAt(i));
  }
}

CXYIndex::~CXYIndex() = default;

void* CXYIndex::Find(double x, double y) const {
  const auto it = m_pImpl->map.find(XYKey{x, y});
  return it == m_pImpl->map.end() ? nullptr : it->second;
}

struct CNameIndex::CImpl {
  std::unordered_map<std::string, void*> map;
};

CNameIndex::CNameIndex() : m_pImpl(std::make_unique<CImpl>()) {}

CNameIndex::~CNameIndex() = default;

void CNameIndex::Add(const CString& sName, void* pRecord) {
  // The first record added under a name wins; later ones with the same name are ignored.
  m_pImpl->map.emplace(std::string(View(sName)), pRecord);
}

void* CNameIndex::Find(const CString& sName) const {
  const auto it = m_pImpl->map.find(std::string(View(sName)));
  return it == m_pImpl->map.end() ? nullptr : it->second;
}

// Where a read stands: its lines, its name for messages, the records it made.
struct CGRFixtureReport::CReadState {
  CTextLines& lines;
  CString sName;
  // Counts over all sections of one read, so the limit in Keep is for the read and not for each
  // list.
  INT_PTR nRecords = 0;
  // Set by Keep at the record limit. It ends the section reader through NextSectionLine and then
  // the report loop.
  bool bStopped = false;
};

CGRFixtureReport::CGRFixtureReport() = default;

CGRFixtureReport::~CGRFixtureReport() {
  ClearAllLists();
}

// Each list is freed as the record type its section reader allocates. Reads append without
// emptying the lists, so records of an earlier read stay until this runs.
void CGRFixtureReport::ClearAllLists() {
  for (CPtrArray* pList :
       {&m_aDrillTop, &m_aDrillBot, &m_aToolingTop, &m_aToolingBot, &m_aCapacitiveTop, &m_aCapacitiveBot})
    FreeRecords<GR_DRILL_INFO>(*pList);
  FreeRecords<GR_INSERTION_INFO>(m_aInsertionTop);
  FreeRecords<GR_INSERTION_INFO>(m_aInsertionBot);
  for (CPtrArray* pList : {&m_aResourcesTop, &m_aResourcesBot, &m_aPowerTop, &m_aPowerBot})
    FreeRecords<GR_WIRE_INFO>(*pList);
  FreeRecords<GR_ADD_WIRING_INFO>(m_aAdditionalTop);
  FreeRecords<GR_ADD_WIRING_INFO>(m_aAdditionalBot);
}

BOOL CGRFixtureReport::IsSectionHeader(const CString& sLine) {
  return SectionOf(sLine) >= 0 ? TRUE : FALSE;
}

BOOL CGRFixtureReport::ParseNumber(const CString& sText, double* pValue) {
  if (sText.IsEmpty()) return FALSE;
  for (const char c : View(sText)) {
    // Narrows what the number scan gets to digits, '-' and '.', so "1e5" and "+5" are refused
    // here.
    if ((c < '0' || c > '9') && c != '-' && c != '.') return FALSE;
  }
  return CNumberScan::Double(View(sText), *pValue) == NUMBER_OK ? TRUE : FALSE;
}

// Also takes a pair whose columns have run together because y is negative. In "1250.0-300.5" the
// dash at 6 splits the text into 1250.0 and -300.5, the dash staying with y, and the second column
// is then ignored.
BOOL CGRFixtureReport::ParseXYPair(const CString& a, double* pX, const CString& b, double* pY) {
  if (ParseNumber(a, pX) && ParseNumber(b, pY)) return TRUE;
  // The search starts at 1 so that the sign of a negative x is not taken for the split:
  // "-1250-300" gives -1250 and -300.
  const int nDash = a.Find('-', 1);
  if (nDash < 1) return FALSE;
  return ParseNumber(a.Left(nDash), pX) && ParseNumber(a.Mid(nDash), pY) ? TRUE : FALSE;
}

void* CGRFixtureReport::FindByXY(const CPtrArray* pList, double x, double y) {
  for (INT_PTR i = 0; i < pList->GetSize(); ++i) {
    const XY_HEAD* pHead = HeadOf(pList->GetAt(i));
    if (pHead->m_fX == x && pHead->m_fY == y) return pList->GetAt(i);
  }
  return nullptr;
}

BOOL CGRFixtureReport::ReadFixtureReport(const CString& sPath, BOOL bTop) {
  CTextLines lines;
  if (!lines.Open(sPath)) {
    AfxMessageBox(lines.OpenFailure(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "---" + sPath), MB_OK);
    return FALSE;
  }
  return ReadFixtureReportLines(sPath, lines, bTop);
}

BOOL CGRFixtureReport::ReadFixtureReportText(const CString& sName, std::string_view text, BOOL bTop) {
  CTextLines lines(text, sName);
  return ReadFixtureReportLines(sName, lines, bTop);
}

// Rows that fail to parse are reported but do not make the read fail. FALSE comes from an overlong
// line or from the record limit, and the records kept up to then stay in the lists.
BOOL CGRFixtureReport::ReadFixtureReportLines(const CString& sName, CTextLines& lines, BOOL bTop) {
  PaneLine(m_pOutputWnd, bTop ? "Reading...[TOP]" : "Reading...[BOT]");
  CReadState state{lines, sName};
  CString sPending;
  while (!state.bStopped) {
    CString sLine;
    // A header handed back by a section reader is handled before a new line is read. Without this
    // its section would never open and its rows would be reported as unknown.
    if (!sPending.IsEmpty()) {
      sLine = sPending;
      sPending.Empty();
    } else {
      std::string_view line;
      if (!lines.Next(line)) break;
      sLine = CString(line);
    }
    sLine.TrimRight();
    // Also ensures that sLine[0] exists for the default case below.
    if (sLine.IsEmpty()) continue;
    sLine.TrimLeft();
    switch (SectionOf(sLine)) {
      case kDrill: ReadDrillSection(state, bTop ? &m_aDrillTop : &m_aDrillBot, &sPending); break;
      case kInsertion: ReadInsertionSection(state, bTop ? &m_aInsertionTop : &m_aInsertionBot, &sPending); break;
      case kResources: ReadWiringSection(state, bTop ? &m_aResourcesTop : &m_aResourcesBot, &sPending); break;
      case kPower: ReadWiringSection(state, bTop ? &m_aPowerTop : &m_aPowerBot, &sPending); break;
      case kTooling: ReadToolingSection(state, bTop ? &m_aToolingTop : &m_aToolingBot, &sPending); break;
      case kCapacitive: ReadCapacitiveSection(state, bTop ? &m_aCapacitiveTop : &m_aCapacitiveBot, &sPending); break;
      case kAdditionalTop:
      case kAdditionalBot:
        // The list follows the side being read, not which of the two headers was found.
        ReadAdditionalWiringSection(state, bTop ? &m_aAdditionalTop : &m_aAdditionalBot, bTop, &sPending);
        break;
      default:
        // Backslash lines that are no known header are passed over silently; other text outside a
        // section is reported.
        if (sLine[0] != '\\') PaneLine(m_pOutputWnd, "Unknown: " + sLine);
        break;
    }
  }
  // Tested after the loop because an overlong line ends the reading there just as the end of the
  // text does.
  if (lines.IsLineTooLong()) {
    PaneLine(m_pOutputWnd, lines.TooLongMessage());
    return FALSE;
  }
  return state.bStopped ? FALSE : TRUE;
}

// The next line of a section, trimmed; false at the end of the file or at the next section's
// header, which is handed back.
bool CGRFixtureReport::NextSectionLine(CReadState& state, CString& sLine, CString* pPending, bool bTrimLeft) {
  std::string_view line;
  // The test of bStopped ends the section after Keep has refused a record, before another line is
  // consumed.
  while (!state.bStopped && state.lines.Next(line)) {
    sLine = CString(line);
    sLine.TrimRight();
    if (sLine.IsEmpty()) continue;
    if (bTrimLeft) sLine.TrimLeft();
    if (sLine[0] != '\\') return true;
    // A backslash line that is no known header does not end the section; it is skipped.
    if (!IsSectionHeader(sLine)) continue;
    *pPending = sLine;
    return false;
  }
  return false;
}

// Appends the record; past the limit the read stops and says where.
bool CGRFixtureReport::Keep(CReadState& state, CPtrArray* pList, void* pRecord) {
  // False means the record was not taken and still belongs to the caller, whose unique_ptr frees
  // it. Callers release their pointer only on true.
  if (state.nRecords >= kMaxReportRecords) {
    CString sWhy;
    sWhy.Format("byte %llu: more than %lld records", static_cast<unsigned long long>(state.lines.Offset()),
                static_cast<long long>(kMaxReportRecords));
    PaneLine(m_pOutputWnd, CLoadError::AtLine(state.sName, state.lines.Number(), sWhy));
    state.bStopped = true;
    return false;
  }
  ++state.nRecords;
  pList->Add(pRecord);
  return true;
}

// Reports only; the read goes on with the next line.
void CGRFixtureReport::Fail(const CReadState& state, const char* pszPrefix, const CString& sLine) {
  PaneLine(m_pOutputWnd, CLoadError::AtLine(state.sName, state.lines.Number(), pszPrefix + sLine));
}

namespace {

// A position pair that passes ParseNumber and lies within the board's range.
bool ParsePosition(const CString& sX, const CString& sY, double& x, double& y) {
  return CGRFixtureReport::ParseNumber(sX, &x) && CGRFixtureReport::ParseNumber(sY, &y) && OnBoard(x) && OnBoard(y);
}

// "X<x>Y<y>[ name]": false when the line has no 'Y' before its last character or a number fails.
bool ParseHole(const CString& sLine, double& x, double& y, CString& sName) {
  // "X1250Y-300 N12" gives x 1250, y -300 and the name N12. The search starts at 1, past the
  // leading X that the caller has checked.
  const int nY = sLine.Find('Y', 1);
  if (nY < 0 || nY >= sLine.GetLength() - 1) return false;
  CString sX = sLine.Mid(1, nY - 1);
  sX.Trim();
  const std::string_view rest = TrimLeftView(View(sLine).substr(static_cast<size_t>(nY) + 1));
  std::string_view after;
  const CString sY(FirstWord(rest, &after));
  const std::string_view name = FirstWord(TrimLeftView(after));
  // A word that opens with a parenthesis is not taken as the name, so the name stays empty.
  sName = !name.empty() && name.front() != '(' ? CString(name) : CString();
  return ParsePosition(sX, sY, x, y);
}

// Splits "X Y third ..." into its three words; false when one is missing.
bool InsertionWords(const CString& sLine, CString& sX, CString& sY, CString& sThird) {
  // From "1200 3400 75 Drilled Pad" this takes 1200, 3400 and 75; the caller searches the full
  // line for the words after them.
  std::string_view rest;
  sX = CString(FirstWord(View(sLine), &rest));
  if (rest.empty()) return false;
  rest = TrimLeftView(rest);
  std::string_view after;
  sY = CString(FirstWord(rest, &after));
  if (after.empty()) return false;
  after = TrimLeftView(after);
  if (after.empty()) return false;
  sThird = CString(FirstWord(after));
  return true;
}

std::vector<CString> Columns(const CString& sLine) {
  std::vector<std::string_view> views;
  SplitColumns(View(sLine), views);
  std::vector<CString> columns;
  columns.reserve(views.size());
  for (const std::string_view v : views) columns.emplace_back(v);
  return columns;
}

bool DigitsAfterF(const CString& sColumn) {
  return sColumn.GetLength() > 1 && sColumn[0] == 'F' && ICorekit::IsIntText(sColumn.Mid(1));
}

}  // namespace

void CGRFixtureReport::ReadDrillSection(CReadState& state, CPtrArray* pList, CString* pPending) {
  // The class used for holes that come before the first size header. A header without a readable
  // number leaves the class in force as it was.
  int nClass = 3;
  CString sLine;
  while (NextSectionLine(state, sLine, pPending, true)) {
    const char cLast = sLine[sLine.GetLength() - 1];
    if (sLine[0] == '%' && cLast == '%') {
      int nSize = 0;
      const ESizeHeader eHeader = SizeOfHeader(sLine, nSize);
      if (eHeader == ESizeHeader::NoNumber) Fail(state, "DRILL INFORMATION: ", sLine);
      if (eHeader == ESizeHeader::Size) nClass = ClassOfSize(nSize);
      continue;
    }
    auto hole = std::make_unique<GR_DRILL_INFO>();
    if (sLine[0] != 'X' || !ParseHole(sLine, hole->m_fX, hole->m_fY, hole->m_sName)) {
      Fail(state, "DRILL INFORMATION: ", sLine);
      continue;
    }
    hole->m_nProbeClass = nClass;
    // The list gets the pointer first and the unique_ptr lets go of it only when Keep accepted it,
    // so the record always has one owner.
    if (Keep(state, pList, hole.get())) hole.release();
  }
}

void CGRFixtureReport::ReadInsertionSection(CReadState& state, CPtrArray* pList, CString* pPending) {
  int nClass = 3;
  CString sSizeText;
  CString sLine;
  while (NextSectionLine(state, sLine, pPending, true)) {
    if (sLine[0] == '%' && sLine[sLine.GetLength() - 1] == '%') {
      int nSize = 0;
      const ESizeHeader eHeader = SizeOfHeader(sLine, nSize);
      if (eHeader == ESizeHeader::NoNumber) Fail(state, "Insertion Information: ", sLine);
      if (eHeader != ESizeHeader::Size) continue;
      nClass = ClassOfSize(nSize);
      // The number is written back as plain decimal text so that a row's third word can be
      // compared with it.
      sSizeText.Format("%d", nSize);
      continue;
    }
    CString sX, sY, sThird;
    auto insertion = std::make_unique<GR_INSERTION_INFO>();
    if (!InsertionWords(sLine, sX, sY, sThird) || !ParsePosition(sX, sY, insertion->m_fX, insertion->m_fY)) {
      Fail(state, "Insertion Information: ", sLine);
      continue;
    }
    insertion->m_nProbeClass = nClass;
    // A third word that repeats the size of the current header marks a size row, and the rest of
    // the line tells its kind; any other third word is the insertion's name. Under a header ending
    // in "-75%", the row "1200 3400 75 Drilled Pad" becomes a class 2 size row with m_bDrilledPad
    // set. Before the first size header every third word is a name.
    if (!sSizeText.IsEmpty() && sThird == sSizeText) {
      insertion->m_bSizeRow = TRUE;
      insertion->m_bRoutedVia = sLine.Find("Routed Via/Testpad") >= 0 ? TRUE : FALSE;
      insertion->m_bDrilledPad = sLine.Find("Drilled Pad") >= 0 ? TRUE : FALSE;
    } else {
      insertion->m_sName = sThird;
    }
    if (Keep(state, pList, insertion.get())) insertion.release();
  }
}

void CGRFixtureReport::ReadWiringSection(CReadState& state, CPtrArray* pList, CString* pPending) {
  // Until a row has given a position, a row with blank position columns stands at 0, 0.
  CString sLastX = "0";
  CString sLastY = "0";
  CString sTopAccess;
  CString sLine;
  while (NextSectionLine(state, sLine, pPending, true)) {
    // A row whose position columns are blank stands at the position of the row before it.
    if (sLine.GetLength() > 25 && View(sLine).substr(10, 25).find_first_not_of(' ') == std::string_view::npos)
      sLine.Insert(10, " " + sLastX + " " + sLastY + " ");
    const std::vector<CString> columns = Columns(sLine);
    if (columns.size() < 6) {
      Fail(state, "Wire Information: ", sLine);
      // A row too short to be a wire still sets the position for following rows whose own columns
      // are blank.
      if (columns.size() > 2) {
        sLastX = columns[1];
        sLastY = columns[2];
      }
      continue;
    }
    CString sFirst = columns[0];
    // One leading F, P or G is dropped before the number is read, while m_sWireName below keeps
    // the column whole: P12 is wire 12 with the name P12.
    if (sFirst[0] == 'F' || sFirst[0] == 'P' || sFirst[0] == 'G') sFirst = sFirst.Mid(1);
    int nWire = 0;
    const NUMBER_SCAN eWire = CNumberScan::Int(View(sFirst), nWire);
    const bool bFits = eWire == NUMBER_OK || !BeginsWithDigit(sFirst);  // a heading or a TOPACCESS line is no wire
    sLastX = columns[1];
    sLastY = columns[2];
    // A first column that does not begin as a number leaves nWire at 0 and ends here, as does a
    // number below 1. Of these, a TOPACCESS name is remembered for the next wire.
    if (bFits && nWire < 1) {
      if (sFirst.Left(9) == "TOPACCESS") sTopAccess = sFirst;
      continue;
    }
    auto wire = std::make_unique<GR_WIRE_INFO>();
    // bFits is false when the column begins as a number but cannot be read as an int, for example
    // because it is too large; such a row is reported and not skipped as a heading.
    if (!bFits || !ParsePosition(columns[1], columns[2], wire->m_fX, wire->m_fY)) {
      Fail(state, "Wire Information: ", sLine);
      continue;
    }
    wire->m_nWire = nWire;
    wire->m_sNode = columns[5];
    wire->m_sTopAccess = sTopAccess;
    wire->m_sWireName = columns[0];
    // The name goes to one wire only. A row that failed above has not cleared it, so the name
    // waits for the next row that parses.
    sTopAccess.Empty();
    if (Keep(state, pList, wire.get())) wire.release();
  }
}

void CGRFixtureReport::ReadToolingSection(CReadState& state, CPtrArray* pList, CString* pPending) {
  CString sLine;
  while (NextSectionLine(state, sLine, pPending, true)) {
    // Passes over the column heading and the dashed rule, which would otherwise be reported as bad
    // rows.
    if (sLine.Left(3) == "ID " || sLine.Left(2) == "--") continue;
    const std::vector<CString> columns = Columns(sLine);
    auto hole = std::make_unique<GR_DRILL_INFO>();
    if (columns.size() < 3 || !ParsePosition(columns[1], columns[2], hole->m_fX, hole->m_fY)) {
      Fail(state, "TOOLING HOLES: ", sLine);
      continue;
    }
    hole->m_sName = columns[0];
    if (Keep(state, pList, hole.get())) hole.release();
  }
}

void CGRFixtureReport::ReadCapacitiveSection(CReadState& state, CPtrArray* pList, CString* pPending) {
  CString sLine;
  // Lines keep their leading blanks here, so the heading test below and the header test in
  // NextSectionLine look at the line's real first character.
  while (NextSectionLine(state, sLine, pPending, false)) {
    if (sLine.Left(3) == "ID " || sLine.Left(2) == "--") continue;
    const std::vector<CString> columns = Columns(sLine);
    auto plate = std::make_unique<GR_DRILL_INFO>();
    if (columns.size() < 3 || !ParsePosition(columns[1], columns[2], plate->m_fX, plate->m_fY)) {
      Fail(state, "Capacitive Probe: ", sLine);
      continue;
    }
    // The plate is kept by position alone; unlike a tooling hole it gets no name.
    if (Keep(state, pList, plate.get())) plate.release();
  }
}

// The shape of a row decides its kind. F and a number in the first column is kind 0, with a
// position and the node in the last column; F and a number in the third is kind 1, which stores a
// name and no position; a TOPACCESS name is kind 2, with a name and a position, and is read for
// the top side only. Rows of other shapes are skipped without a message.
void CGRFixtureReport::ReadAdditionalWiringSection(CReadState& state, CPtrArray* pList, BOOL bTop, CString* pPending) {
  CString sLine;
  while (NextSectionLine(state, sLine, pPending, true)) {
    const std::vector<CString> columns = Columns(sLine);
    if (columns.empty()) {
      Fail(state, "Additional wiring: ", sLine);
      continue;
    }
    // A named local because the references below may bind to it and are used to the end of the
    // loop body.
    const CString empty;
    const CString& sFirst = columns[0];
    const CString& sSecond = columns.size() > 1 ? columns[1] : empty;
    const CString& sThird = columns.size() > 2 ? columns[2] : empty;
    // Has to precede the test of the third column, which could otherwise take this row as kind 1.
    if (sFirst == "BOTACCESS.nopin") continue;
    auto entry = std::make_unique<GR_ADD_WIRING_INFO>();
    bool bTaken = true;
    if (DigitsAfterF(sFirst)) {
      entry->m_nKind = 0;
      entry->m_sNode = columns.back();
      // DigitsAfterF does not limit the length, so the nail number can still be too large for an
      // int; the row is then reported.
      bTaken = CNumberScan::Int(View(sFirst).substr(1), entry->m_nNail) == NUMBER_OK &&
               ParsePosition(sSecond, sThird, entry->m_fX, entry->m_fY);
    } else if (DigitsAfterF(sThird)) {
      entry->m_nKind = 1;
      entry->m_sName = sFirst;
      bTaken = CNumberScan::Int(View(sThird).substr(1), entry->m_nNail) == NUMBER_OK;
    } else if (bTop && sFirst.Left(9) == "TOPACCESS") {
      entry->m_nKind = 2;
      entry->m_sName = sFirst;
      // Uses ParseXYPair because x and a negative y may stand in one column here; that helper does
      // not check the range, so OnBoard follows.
      bTaken = ParseXYPair(sSecond, &entry->m_fX, sThird, &entry->m_fY) && OnBoard(entry->m_fX) && OnBoard(entry->m_fY);
    } else {
      continue;
    }
    if (!bTaken) {
      Fail(state, "Additional wiring: ", sLine);
      continue;
    }
    if (Keep(state, pList, entry.get())) entry.release();
  }
}
