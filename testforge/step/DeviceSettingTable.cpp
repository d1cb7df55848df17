// The device parameter table: built-in texts, the reading of a user-edited setting file (any
// bytes; long lines, runaway record counts and unreadable numbers are error lines), and the
// tolerance lookup by class and value range.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPartClassTable.h>
#include <corekit/ICorekit.h>
#include <corekit/NumberScan.h>
#include <corekit/TextLineFile.h>
#include <testforge/DeviceSettingTable.h>
#include <testforge/OutputIctWriter.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

// The position is the text number minus one, as GetText counts from 1, so entries must not be
// reordered. The first four are those an EC section can replace.
constexpr const char* kDefaultTexts[CDeviceSettingTable::kTextCount] = {
    "0.200V", "0.120V", "-1.0", "30.0", "R",    "C",        "L",        "Q",        "D",
    "Z",      "J",      "J",    "J",    "D",    "P-MOSFET", "N-MOSFET", "3000.0pF", "1000.0pF",
    "-1.0",   "30.0",   "30.0", "-1.0", "0.7V", "0.7V",     "0.7V",     "0.7V"};

constexpr int kLastClassKind = 30;

// Accepts digits with at most one point, such as "4.7". Signs, exponents and a lone "." are
// refused, so "-2" and "1e3" do not pass.
bool IsPlainDecimal(const CString& s) {
  int nDigits = 0;
  int nPoints = 0;
  for (int i = 0; i < s.GetLength(); ++i) {
    if (s[i] >= '0' && s[i] <= '9')
      ++nDigits;
    else if (s[i] == '.' && ++nPoints == 1)
      continue;
    else
      return false;
  }
  return nDigits > 0;
}

// One pass over the lines of a setting file.
class CSettingParser {
public:
  // The parser keeps references to the table and the error list, so both must outlive it.
  CSettingParser(CDeviceSettingTable& table, IPartClassTable* pClasses, CStringArray& errors)
      : m_table(table), m_pClasses(pClasses), m_errors(errors) {}

  void Line(CString sLine) {
    sLine.Trim();
    if (sLine.IsEmpty() || sLine[0] == ';') return;
    // Section words are tested before the skipped state, so an EC or END line also ends a skipped
    // section. They must match in exact case, whereas keys are lowered first.
    if (sLine == "TOL") return BeginTol(sLine);
    if (sLine == "EC") return Begin(kEc);
    if (sLine == "END") return Begin(kNone);
    if (m_nSection == kSkipped) return;
    if (m_nSection == kNone) return Error(sLine);
    const int nEqual = sLine.Find('=');
    if (nEqual < 0) return Error(sLine);
    CString sKey = sLine.Left(nEqual);
    CString sRest = sLine.Mid(nEqual + 1);
    // Only the first comma splits the value; further ones stay in the second part.
    const int nComma = sRest.Find(',');
    CString sFirst = nComma < 0 ? sRest : sRest.Left(nComma);
    CString sSecond = nComma < 0 ? CString() : sRest.Mid(nComma + 1);
    sKey.Trim();
    sKey.MakeLower();
    sFirst.Trim();
    sSecond.Trim();
    // A single value stands for both halves: "tol=10" sets plus and minus to 10, and "value=100"
    // sets equal limits, which RangeHolds treats as an exact match.
    if (sSecond.IsEmpty()) sSecond = sFirst;
    const bool bKnown = m_nSection == kTol ? TolKey(sKey, sFirst, sSecond) : EcKey(sKey, sFirst, sSecond);
    if (!bKnown) Error(sLine);
  }

  void TooLong(const CString& sMessage) { Error(sMessage); }

  int ErrorCount() const { return m_nErrors; }

private:
  enum SECTION { kNone, kTol, kEc, kSkipped };

  void Begin(SECTION nSection) { m_nSection = nSection; }

  void BeginTol(const CString& sLine) {
    // Once the table is full, further TOL sections are skipped with their lines, and only the
    // first of them is reported, so a runaway file does not flood the error list.
    if (static_cast<int>(m_table.m_aTolRecords.size()) >= CDeviceSettingTable::kMaxRecords) {
      if (!m_bTooMany) Error(sLine);
      m_bTooMany = true;
      return Begin(kSkipped);
    }
    // The record is added at the heading and the following keys fill it in place, which is why
    // TolKey can rely on back() being there.
    m_table.m_aTolRecords.emplace_back();
    Begin(kTol);
  }

  bool TolKey(const CString& sKey, const CString& sFirst, const CString& sSecond) {
    TOL_RECORD& record = m_table.m_aTolRecords.back();
    if (sKey == "class") return ReadClass(sFirst, record.nClass);
    if (sKey == "value") {
      // Limits are read with the class the record has at this moment, so the class line has to
      // come before the value line.
      return CDeviceSettingTable::ReadLimit(sFirst, record.nClass, record.dLower) &&
             CDeviceSettingTable::ReadLimit(sSecond, record.nClass, record.dUpper);
    }
    if (sKey != "tol") return false;
    record.sTolPlus = sFirst;
    record.sTolMinus = sSecond;
    return true;
  }

  bool EcKey(const CString& sKey, const CString& sFirst, const CString& sSecond) {
    // "value" fills texts 0 and 1 and "tol" texts 2 and 3, which GetText returns as numbers 1 to
    // 4.
    const int nFirst = sKey == "value" ? 0 : sKey == "tol" ? 2 : -1;
    if (nFirst < 0) return false;
    m_table.m_asText[nFirst] = sFirst;
    m_table.m_asText[nFirst + 1] = sSecond;
    return true;
  }

  // A kind number no class has leaves the record matching nothing.
  bool ReadClass(const CString& sText, int& nClass) {
    if (!ICorekit::IsIntText(sText)) return false;
    int nKind = 0;
    // The length is tested first, so a long run of digits is never converted. "31" lies above the
    // last kind and gives class -1, yet the line itself is not an error.
    const bool bKnown =
        sText.GetLength() <= 2 && CNumberScan::Int(sText.GetString(), nKind) == NUMBER_OK && nKind <= kLastClassKind;
    if (!bKnown)
      nClass = -1;
    else
      nClass = m_pClasses == nullptr ? nKind : m_pClasses->KindToClass(nKind);
    return true;
  }

  void Error(const CString& sLine) {
    // Each error is counted, but only the first kMaxReportedErrors are kept. ReportErrors compares
    // the two numbers to see whether some were left out.
    if (m_nErrors++ < CDeviceSettingTable::kMaxReportedErrors) m_errors.Add(sLine);
  }

  CDeviceSettingTable& m_table;
  IPartClassTable* m_pClasses;
  CStringArray& m_errors;
  SECTION m_nSection = kNone;
  bool m_bTooMany = false;
  int m_nErrors = 0;
};

// Feeds the parser the lines of the source; a line past the line bound is an error line that
// names it, and the reading stops there.
void ReadLines(CTextLineFile& lines, CSettingParser& parser) {
  CString sLine;
  while (lines.ReadLine(sLine)) parser.Line(sLine);
  if (lines.IsLineTooLong()) parser.TooLong(lines.TooLongMessage());
}

IPartClassTable* ClassTableOf(IFunctionModuleInfo* pInfo) {
  auto* pBoard = pInfo == nullptr ? nullptr : dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  return pBoard == nullptr ? nullptr : pBoard->GetPartClassTable();
}

// A limit of -1.0 means open on that side. Other ranges include the lower limit and exclude the
// upper, so with neighbours 100 to 200 and 200 to 300 the value 200 belongs to the second only.
// Equal limits match just that value.
bool RangeHolds(const TOL_RECORD& record, double v) {
  const bool bLower = record.dLower != -1.0;
  const bool bUpper = record.dUpper != -1.0;
  if (!bLower && !bUpper) return true;
  if (!bUpper) return v >= record.dLower;
  if (!bLower) return v < record.dUpper;
  if (record.dLower == record.dUpper) return v == record.dLower;
  return record.dLower <= v && v < record.dUpper;
}

}  // namespace

CDeviceSettingTable::CDeviceSettingTable() {
  for (int i = 0; i < kTextCount; ++i) m_asText[i] = kDefaultTexts[i];
}

CString CDeviceSettingTable::GetText(int n) const {
  return n >= 1 && n <= kTextCount ? m_asText[n - 1] : CString();
}

BOOL CDeviceSettingTable::Load(const CString& sName, IFunctionModuleInfo* pInfo) {
  return LoadFile(ICorekit::GetAppPath() + "\\Setting\\" + sName, sName, pInfo);
}

BOOL CDeviceSettingTable::LoadFile(const CString& sPath, const CString& sName, IFunctionModuleInfo* pInfo) {
  CTextLineFile lines;
  if (!lines.Open(sPath)) return FALSE;
  // Cleared only after the file has opened, so a missing file leaves the earlier records in place.
  // The EC texts are not reset and keep their values unless the file sets them.
  m_aTolRecords.clear();
  CStringArray errors;
  CSettingParser parser(*this, ClassTableOf(pInfo), errors);
  ReadLines(lines, parser);
  CStringArray report;
  ReportErrors(sName, errors, parser.ErrorCount(), report);
  IOutputWnd* pOutput = pInfo == nullptr ? nullptr : pInfo->GetOutputWnd();
  for (INT_PTR i = 0; pOutput != nullptr && i < report.GetSize(); ++i) pOutput->OutputText(report[i], nullptr, nullptr);
  // TRUE means the file could be opened; bad lines are only reported to the output window, if
  // there is one.
  return TRUE;
}

int CDeviceSettingTable::LoadText(const char* pData, size_t nSize, IPartClassTable* pClasses, CStringArray& errors) {
  m_aTolRecords.clear();
  CSettingParser parser(*this, pClasses, errors);
  // The stream is built from pointer and size, so zero bytes in the data do not end it. It is
  // declared before the line reader and so outlives it.
  std::istringstream in(std::string(pData, nSize));
  CTextLineFile lines;
  lines.Attach(in, "setting text");
  ReadLines(lines, parser);
  // This is the full count and can exceed the number of lines in errors.
  return parser.ErrorCount();
}

void CDeviceSettingTable::ReportErrors(const CString& sName, const CStringArray& errors, int nErrors,
                                       CStringArray& lines) {
  if (nErrors == 0) return;
  lines.Add("Loading " + sName + "...");
  for (INT_PTR i = 0; i < errors.GetSize(); ++i) lines.Add("Error: " + errors[i]);
  // The closing line with the total appears only when some errors were counted but not kept.
  if (nErrors <= errors.GetSize()) return;
  CString sMore;
  sMore.Format("... ... %d", nErrors);
  lines.Add(sMore);
}

BOOL CDeviceSettingTable::ReadLimit(const CString& sText, int nClass, double& dValue) {
  // The text "-1" is the mark for no limit. A typed number cannot be confused with it, because
  // IsPlainDecimal refuses signs.
  if (sText == "-1") {
    dValue = -1.0;
    return TRUE;
  }
  CString sNumber, sUnit;
  if (!COutputIctTest::SplitValueUnit(sText, nClass, sNumber, sUnit) || !IsPlainDecimal(sNumber)) return FALSE;
  const double d = COutputIctTest::ValueInBaseUnit(sNumber, sUnit);
  // Tested before the assignment, so dValue keeps its old content whenever the result is FALSE.
  if (!std::isfinite(d)) return FALSE;
  dValue = d;
  return TRUE;
}

BOOL CDeviceSettingTable::GetTolerance(int nClass, const CString& sValue, CString& sTolPlus, CString& sTolMinus) const {
  double v = 0.0;
  if (!ReadLimit(sValue, nClass, v)) return FALSE;
  // The first matching record wins, so the order of the TOL sections in the file decides between
  // overlapping ranges. Without a match the two output texts stay as they were.
  for (const TOL_RECORD& record : m_aTolRecords) {
    if (record.nClass != nClass || !RangeHolds(record, v)) continue;
    sTolPlus = record.sTolPlus;
    sTolMinus = record.sTolMinus;
    return TRUE;
  }
  return FALSE;
}
