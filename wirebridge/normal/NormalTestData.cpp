// The converter's test data: its records, the text rules the readers share and the JET reader.
#include <IOutputWnd.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <wirebridge/NormalTestData.h>
#include <wirebridge/SpnReader.h>

#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"
#include "text/TextLines.h"
#include "text/TextView.h"

namespace {

// Reads a JET file into ICs and steps. ReadJetIcs and ReadJetSteps share one line source: the
// first stops after the line that begins with "==", and the second goes on from there, so they
// must run in this order. An IC line is tried as a free-form pin list and then as fixed-width
// fields, and neighbouring lines of the same name become one IC. A line that cannot be read is
// reported in the pane and skipped.
constexpr int kJetSlots = 16;
// The last column used is the low pin at index 11, so a line with fewer than 12 columns is no
// step.
constexpr int kJetStepColumns = 12;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsGroundMark(char c) {
  return c == 'G' || c == 'g';
}

// What may follow a pin number of a free-form pin list: a blank, or the ground mark.
bool EndsJetPin(char c) {
  return IsBlank(c) || IsGroundMark(c);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The fixed-width reading of a pin list: fields of 4 or 5 from the right end.
BOOL ParseJetPinFields(std::string_view list, JET_IC_LINE& ic) {
  // The width is the length of the list spread over the 16 slots; only the widths 4 and 5 are
  // accepted.
  const LONG nWidth = IMath::Long(static_cast<double>(list.size()) / kJetSlots);
  if (nWidth != 4 && nWidth != 5) return FALSE;
  const size_t nField = static_cast<size_t>(nWidth);
  size_t nEnd = list.size();
  // Goes from the last slot to the first because the right end is the aligned one and the first
  // field may be short. With 63 characters and a width of 4, slots 15 to 1 take 60 and slot 0 gets
  // the remaining 3.
  for (int nSlot = kJetSlots - 1; nSlot >= 0; --nSlot) {
    if (nEnd < nField) {
      // The text ended before slot 0; the slots not reached keep what they held, and the list
      // still counts as read.
      if (nSlot > 0) return TRUE;
      BOOL bGround = FALSE;
      if (!CNormalTestData::ParseJetPinField(list.substr(0, nEnd), ic.aPins[0], bGround)) return FALSE;
      if (bGround) ic.nGround = 0;
      return TRUE;
    }
    // Slot 0 only takes a rest shorter than a field; a full field or more left over refuses the
    // list.
    if (nSlot == 0) return FALSE;
    BOOL bGround = FALSE;
    if (!CNormalTestData::ParseJetPinField(list.substr(nEnd - nField, nField), ic.aPins[nSlot], bGround)) return FALSE;
    if (bGround) ic.nGround = nSlot;
    nEnd -= nField;
  }
  return FALSE;
}

void ReportOpenFailure(const CTextLines& lines, const CString& sPath) {
  AfxMessageBox(lines.OpenFailure(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "--" + sPath), MB_OK);
}

}  // namespace

CNormalTestData::CNormalTestData() = default;

CNormalTestData::~CNormalTestData() = default;

void CNormalTestData::ClearData() {
  m_aSteps.clear();
  m_aIcs.clear();
}

// Only a dot in the file name counts: "C:\a.b\list" has its last dot before the name and comes
// back unchanged, while "C:\a\x.dat" gives "C:\a\x".
CString CNormalTestData::GetPathWithoutExt(const CString& sPath) {
  const std::string_view path = View(sPath);
  const size_t nSlash = path.find_last_of("/\\");
  const size_t nNameStart = nSlash == std::string_view::npos ? 0 : nSlash + 1;
  const size_t nDot = path.rfind('.');
  if (nDot == std::string_view::npos || nDot < nNameStart) return sPath;
  return CString(path.substr(0, nDot));
}

// Drops one leading sign and one percent sign and cuts the decimals, so "+12.7%" gives 12 and
// "-30.0" gives 30, without its sign. An empty field is a valid 0.
NUMBER_SCAN CNormalTestData::ParseTolerance(std::string_view text, int& nPercent) {
  text = TrimBlanks(text);
  nPercent = 0;
  if (text.empty()) return NUMBER_OK;
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  // One sign is already gone, so a second one, as in "+-5", is refused here before the number scan
  // could accept it. A lone "%" has nothing left and is refused too.
  if (text.empty() || text.front() == '+' || text.front() == '-') return NUMBER_NOT_NUMBER;
  // The writers put decimals here ("30.0", "-1.0"): the whole number of percent is its integer part.
  double fPercent = 0.0;
  const NUMBER_SCAN eRead = CNumberScan::Double(text, fPercent);
  if (eRead != NUMBER_OK) return eRead;
  // Checked before the conversion, because converting a double that does not fit an int is
  // undefined.
  if (!FitsLong(fPercent)) return NUMBER_OUT_OF_RANGE;
  nPercent = TruncTo<int>(fPercent);
  return NUMBER_OK;
}

// Reads the high tolerance first and stops at the first bad field. The message takes its line
// number from the line source, so this must be called before the next line is read.
bool CNormalTestData::ReadTolerances(std::string_view high, std::string_view low, TEST_STEP_INFO& step,
                                     const CTextLines& lines, IOutputWnd* pOut) {
  for (const auto& [field, pPercent] : {std::pair{high, &step.m_nHighTol}, std::pair{low, &step.m_nLowTol}}) {
    const NUMBER_SCAN eRead = ParseTolerance(field, *pPercent);
    if (eRead == NUMBER_OK) continue;
    const CString sWhy = "Step Error: tolerance " + CNumberScan::Reason(eRead, field);
    PaneLine(pOut, CLoadError::AtLine(lines.Name(), lines.Number(), sWhy));
    return false;
  }
  return true;
}

// The whole text must be one of these capital letters; D and Z both mean a diode, and anything
// else is the unknown type.
int CNormalTestData::TypeFromCode(std::string_view text) {
  static constexpr std::pair<std::string_view, int> kCodes[] = {
      {"R", kTestResistor}, {"C", kTestCapacitor},  {"L", kTestInductor}, {"D", kTestDiode},
      {"Z", kTestDiode},    {"Q", kTestTransistor}, {"J", kTestJumper}};
  for (const auto& [code, nType] : kCodes) {
    if (text == code) return nType;
  }
  return kTestUnknown;
}

// Takes off at most one character at each end that is neither a digit nor a sign: "=12G" gives pin
// 12 with the ground mark. A trailing character other than G or g is dropped without marking the
// ground.
BOOL CNormalTestData::ParseJetPinField(std::string_view field, int& nValue, BOOL& bGround) {
  field = TrimBlanks(field);
  bGround = FALSE;
  if (!field.empty() && !IsDigit(field.back()) && field.back() != '+' && field.back() != '-') {
    bGround = field.back() == 'G' || field.back() == 'g';
    field.remove_suffix(1);
  }
  if (!field.empty() && !IsDigit(field.front()) && field.front() != '+' && field.front() != '-') field.remove_prefix(1);
  nValue = 0;
  if (field.empty()) return TRUE;  // a slot of blanks, "=" or a ground mark alone holds no pin
  return CNumberScan::Int(field, nValue, 0) == NUMBER_OK ? TRUE : FALSE;
}

// Accepts exactly 16 numbers. The ground is the index, from 0, of the number before the last mark,
// or -1 without one; it is stored only on success, whereas the pin array may be partly filled on
// failure.
BOOL CNormalTestData::ParseJetPinList(std::string_view list, int (&aPins)[16], int& nGround) {
  list = TrimLeadingBlanks(list);
  int nTaken = 0;
  int nFound = -1;
  size_t i = 0;
  while (i < list.size()) {
    if (IsDigit(list[i])) {
      size_t nEnd = i;
      while (nEnd < list.size() && IsDigit(list[nEnd])) ++nEnd;
      // Digits that end the text are never taken.
      if (nEnd >= list.size()) break;
      // A number ends at a blank or at its ground mark: "1x2y" is no list of pins 1 and 2.
      int nPin = 0;
      if (nTaken >= kJetSlots || !EndsJetPin(list[nEnd])) return FALSE;
      if (CNumberScan::Int(list.substr(i, nEnd - i), nPin) != NUMBER_OK) return FALSE;
      aPins[nTaken++] = nPin;
      if (IsGroundMark(list[nEnd])) nFound = nTaken - 1;
      // Steps over the character that ended the number too, so a ground mark there is not looked
      // at twice.
      i = nEnd + 1;
      continue;
    }
    if (!EndsJetPin(list[i])) return FALSE;
    // A mark standing apart belongs to the number before it, so "12 G" marks 12; a mark before the
    // first number is ignored.
    if (IsGroundMark(list[i]) && nTaken > 0) nFound = nTaken - 1;
    ++i;
  }
  // A number that ends the text was not counted, so a list whose sixteenth number is its last text
  // is refused here and goes on to the fixed-width reading.
  if (nTaken != kJetSlots) return FALSE;
  nGround = nFound;
  return TRUE;
}

// The name stands between "IC" and the slash, and the two characters after the slash are the
// location: "ICU5/A1=" gives U5 and A1. The prefix test ensures that the slash is at index 2 or
// later, so the length of the name cannot go below 0.
BOOL CNormalTestData::ParseJetIcLine(std::string_view line, JET_IC_LINE& ic) {
  if (!line.starts_with("IC")) return FALSE;
  const size_t nSlash = line.find('/');
  const size_t nEquals = line.find('=');
  if (nSlash == std::string_view::npos || nEquals == std::string_view::npos) return FALSE;
  JET_IC_LINE read;
  read.sName = CString(line.substr(2, nSlash - 2));
  read.sLocation = CString(line.substr(nSlash + 1, 2));
  const std::string_view list = line.substr(nEquals + 1);
  // The free-form reading may fill some pins before it gives up, so it gets its own array; in the
  // result they would remain in slots the fixed-width reading does not reach.
  int aPins[16] = {};
  int nGround = -1;
  if (ParseJetPinList(list, aPins, nGround)) {
    std::copy(std::begin(aPins), std::end(aPins), std::begin(read.aPins));
    read.nGround = nGround;
  } else if (!ParseJetPinFields(list, read)) {
    return FALSE;
  }
  ic = read;
  return TRUE;
}

BOOL CNormalTestData::ReadJet(const CString& sPath, IOutputWnd* pOut) {
  PaneLine(pOut, "Reading JET...");
  ClearData();
  CTextLines lines;
  if (!lines.Open(sPath)) {
    ReportOpenFailure(lines, sPath);
    return FALSE;
  }
  ReadJetIcs(sPath, lines, pOut);
  ReadJetSteps(lines, pOut);
  // Tested after both passes, since it shows up only while reading. What was read stays in the
  // lists, and FALSE tells the caller not to use it.
  if (!lines.IsLineTooLong()) return TRUE;
  PaneLine(pOut, lines.TooLongMessage());
  return FALSE;
}

void CNormalTestData::ReadJetText(const CString& sName, std::string_view text, IOutputWnd* pOut) {
  ClearData();
  CTextLines lines(text, sName);
  ReadJetIcs(sName, lines, pOut);
  ReadJetSteps(lines, pOut);
}

void CNormalTestData::ReadJetIcs(const CString& sName, CTextLines& lines, IOutputWnd* pOut) {
  long long nTotalPins = 0;
  std::string_view line;
  while (lines.Next(line)) {
    // This line is used up here, so the step reader starts with the one after it.
    if (line.starts_with("==")) break;
    if (!line.starts_with("IC")) continue;
    JET_IC_LINE read;
    const BOOL bRead = ParseJetIcLine(line, read);
    TEST_IC_INFO* pLast = m_aIcs.empty() ? nullptr : m_aIcs.back().get();
    // Only the IC added last can be continued; a name that returns after another IC starts a new
    // entry.
    const bool bContinues = bRead && pLast != nullptr && pLast->m_sName == read.sName;
    if (!bRead || (bContinues && pLast->m_aPins.size() + kJetSlots > kMaxIcPins)) {
      PaneLine(pOut, CLoadError::AtLine(sName, lines.Number(), "IC Error: " + CString(line)));
      continue;
    }
    if (nTotalPins + kJetSlots > kMaxTotalIcPins) {
      CString sWhy;
      sWhy.Format("byte %llu: more than %lld IC pins", static_cast<unsigned long long>(lines.Offset()),
                  kMaxTotalIcPins);
      PaneLine(pOut, CLoadError::AtLine(sName, lines.Number(), sWhy));
      break;
    }
    // Counts whole lines of 16 slots, including empty ones that are trimmed later.
    nTotalPins += kJetSlots;
    if (!bContinues) {
      m_aIcs.push_back(std::make_unique<TEST_IC_INFO>());
      pLast = m_aIcs.back().get();
      pLast->m_sName = read.sName;
      pLast->m_sLocation = read.sLocation;
      pLast->m_nGndPin = read.nGround;
    } else if (read.nGround >= 0) {
      // The slot is moved up by the pins already held: with 16 of them, slot 3 becomes index 19.
      // This relies on each line adding all 16 slots, the empty ones as 0.
      pLast->m_nGndPin = static_cast<int>(pLast->m_aPins.size()) + read.nGround;
    }
    pLast->m_aPins.insert(pLast->m_aPins.end(), std::begin(read.aPins), std::end(read.aPins));
  }
  // Empty slots at the end go only after the last line, because trimming earlier would shift the
  // pins of a continuation. Zeros between pins stay, so the positions still match.
  for (const auto& pIc : m_aIcs) {
    while (!pIc->m_aPins.empty() && pIc->m_aPins.back() == 0) pIc->m_aPins.pop_back();
  }
  CString sCount;
  sCount.Format("--IC: %d", static_cast<int>(m_aIcs.size()));
  PaneLine(pOut, sCount);
}

void CNormalTestData::ReadJetSteps(CTextLines& lines, IOutputWnd* pOut) {
  std::vector<std::string_view> columns;
  std::string_view line;
  while (lines.Next(line)) {
    line = TrimLeadingBlanks(line);
    if (line.empty()) continue;
    SplitColumns(line, columns);
    auto step = std::make_unique<TEST_STEP_INFO>();
    // The size is tested first, so columns 10 and 11 are read only when they exist.
    if (columns.size() < kJetStepColumns || CNumberScan::Int(columns[0], step->m_nStep) != NUMBER_OK ||
        CNumberScan::Int(columns[10], step->m_nHighPin) != NUMBER_OK ||
        CNumberScan::Int(columns[11], step->m_nLowPin) != NUMBER_OK) {
      PaneLine(pOut, "Step Error: " + CString(line));
      continue;
    }
    step->m_sName = CString(columns[1]);
    step->m_sLocation = CString(columns[2]);
    step->m_sValue = CString(columns[4]);
    // The step joins the list only after its tolerances have been read; otherwise it is dropped
    // here, and ReadTolerances has already written the reason.
    if (!ReadTolerances(columns[5], columns[6], *step, lines, pOut)) continue;
    m_aSteps.push_back(std::move(step));
  }
  CString sCount;
  sCount.Format("--STEP: %d", static_cast<int>(m_aSteps.size()));
  PaneLine(pOut, sCount);
}
