// The aperture template loader.
#include "ApertureTemplate.h"

#include "reader/FileName.h"

#include <base/LoadError.h>
#include <corekit/NumberScan.h>
#include <corekit/TextLineFile.h>
#include <datainput/IImageInput.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "reader/CharClass.h"

namespace {

// Loads an aperture template, a text of "KEY = value" statements, into the records that report
// lines are matched against. Load hands each line to ReadStatement, which stores a setting or has
// ParseTemplateRecord cut a RECORD value into tokens; AddToken types them and AddField ties number
// tokens to the fields of a shape. Bad lines are reported one after another, but a single one
// discards the whole template. A keyword's place in this table is its record kind, and the two
// tables below are indexed by kind counted from CIRCLE, so the three must change together.
constexpr std::array<const char*, 12> kKeywords = {"UNIT_INCH",  "UNIT_MIL", "UNIT_MM", "TABLE_TITLE",
                                                   "END_RECORD", "CIRCLE",   "RECT",    "ROUND_RECT",
                                                   "SQUARE",     "OBLONG",   "DONUT",   "THERMAL"};

/// Field names 1 to 4 of each shape kind, from CIRCLE on; "" for none.
constexpr std::array<std::array<const char*, kMaxField>, 7> kFieldNames = {{
    {"SIZE", "", "", ""},                         // CIRCLE
    {"WIDTH", "HEIGHT", "ANGLE", ""},             // RECT
    {"WIDTH", "HEIGHT", "ROUND_RADIO", "ANGLE"},  // ROUND_RECT
    {"SIZE", "ANGLE", "", ""},                    // SQUARE
    {"WIDTH", "HEIGHT", "ANGLE", ""},             // OBLONG
    {"OUTER", "INNER", "", ""},                   // DONUT
    {"OUTER", "INNER", "GRAP", "ANGLE"},          // THERMAL
}};

/// How many of the first fields each shape kind requires besides the D-code.
constexpr std::array<int, 7> kRequiredFields = {1, 2, 3, 1, 2, 2, 1};

// Relies on the shape kinds being consecutive, and guards the subtractions that turn a kind into a
// table index.
bool IsShapeKind(int nKind) {
  return nKind >= kRecordCircle && nKind <= kRecordThermal;
}

std::string Trim(const std::string& s) {
  size_t nBegin = 0, nEnd = s.size();
  while (nBegin < nEnd && IsBlank(s[nBegin])) ++nBegin;
  while (nEnd > nBegin && IsBlank(s[nEnd - 1])) --nEnd;
  return s.substr(nBegin, nEnd - nBegin);
}

// Changes ASCII letters alone, the same way the report lines are raised before they are compared
// with these texts.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The comparison is exact, so "circle" is no keyword and gives -1.
int KindOf(const std::string& sKeyword) {
  for (size_t i = 0; i < kKeywords.size(); ++i)
    if (sKeyword == kKeywords[i]) return static_cast<int>(i);
  return -1;
}

bool TypeOf(const std::string& sType, TemplateToken& token) {
  // The length test keeps a lone quote, which is both first and last character, from passing as a
  // text. Blanks inside the quotes are kept.
  if (sType.size() >= 2 && sType.front() == '"' && sType.back() == '"') {
    token.nType = kTokenText;
    token.sText = Upper(sType.substr(1, sType.size() - 2));
    return true;
  }
  static constexpr std::pair<const char*, int> kTypes[] = {{"INT", kTokenInt}, {"FLOAT", kTokenFloat},
                                                           {"B", kTokenBlank}, {"ANY", kTokenAny},
                                                           {"NL", kTokenRest}, {"ALPHA", kTokenAlpha}};
  for (const auto& [pszName, nType] : kTypes) {
    if (sType != pszName) continue;
    token.nType = nType;
    return true;
  }
  return false;
}

// Ties the field to the token appended last, so the token must already be in the record. Fields
// belong to shape records and to number tokens only.
bool AddField(TemplateRecord& record, const std::string& sField, int nTokenType) {
  if (!IsShapeKind(record.nKind) || (nTokenType != kTokenInt && nTokenType != kTokenFloat)) return false;
  const int nField = FieldNumber(record.nKind, sField);
  // The D-code has to be an INT token, as the reader uses it as a whole number.
  if (nField < 0 || (nField == kFieldDCode && nTokenType != kTokenInt)) return false;
  if (record.FieldToken(nField) >= 0) return false;
  // Fields not named so far hold -1. When SIZE, field 1 of a circle, comes first, the list grows
  // to two entries and the other one stays -1 until its own token arrives.
  if (static_cast<int>(record.fields.size()) <= nField) record.fields.resize(static_cast<size_t>(nField) + 1, -1);
  record.fields[static_cast<size_t>(nField)] = static_cast<int>(record.tokens.size()) - 1;
  return true;
}

// One "<...>" token's inner text appended to the record.
bool AddToken(TemplateRecord& record, const std::string& sInner) {
  std::string sType = Trim(sInner), sField;
  const size_t nEqual = sType.find('=');
  // A token that starts with a quote is not split, so a fixed text may hold "=" but can carry no
  // field name.
  if (!sType.empty() && sType.front() != '"' && nEqual != std::string::npos) {
    sField = Trim(sType.substr(nEqual + 1));
    sType = Trim(sType.substr(0, nEqual));
    if (sField.empty()) return false;
  }
  TemplateToken token;
  if (sType.empty() || !TypeOf(sType, token)) return false;
  // Appended before AddField, which takes the last token's index. A failure after this leaves the
  // record half built; ReadStatement then drops it.
  record.tokens.push_back(token);
  return sField.empty() || AddField(record, sField, token.nType);
}

// Needs the D-code and the kind's first fields: ROUND_RECT must name WIDTH, HEIGHT and
// ROUND_RADIO, while ANGLE may be left out. The reader fills in defaults for what is missing.
bool CheckShapeFields(TemplateRecord& record) {
  if (record.FieldToken(kFieldDCode) < 0) return false;
  const int nRequired = kRequiredFields[static_cast<size_t>(record.nKind - kRecordCircle)];
  for (int nField = 1; nField <= nRequired; ++nField)
    if (record.FieldToken(nField) < 0) return false;
  return true;
}

// Where the search for a token's ">" starts: past the closing quote of a fixed text, so that a
// fixed text may hold ">".
size_t TextEnd(const std::string& sTokens, size_t nInner) {
  while (nInner < sTokens.size() && IsBlank(sTokens[nInner])) ++nInner;
  if (nInner >= sTokens.size() || sTokens[nInner] != '"') return nInner;
  // For <">"> the closing quote is at index 3, so the search starts at 4 and finds the outer ">"
  // instead of the one inside the text.
  const size_t nQuote = sTokens.find('"', nInner + 1);
  return nQuote == std::string::npos ? nInner : nQuote + 1;
}

}  // namespace

// Counts unit, title and end records too, because matching any of them stores numbers by token
// index. An empty template gives 0.
size_t ApertureTemplate::MaxTokens() const {
  size_t nMax = endRecord ? endRecord->tokens.size() : 0;
  for (const auto* pRecords : {&unitRecords, &titleRecords, &shapeRecords})
    for (const TemplateRecord& record : *pRecords) nMax = std::max(nMax, record.tokens.size());
  return nMax;
}

const char* RecordKeyword(int nKind) {
  return nKind >= 0 && nKind < static_cast<int>(kKeywords.size()) ? kKeywords[static_cast<size_t>(nKind)] : nullptr;
}

// The number is the column in the kind's row plus one, so a name can differ by kind: ANGLE is
// field 2 of SQUARE, 3 of RECT and 4 of THERMAL. The reader asks for fields by these numbers, so
// the rows cannot be reordered alone.
int FieldNumber(int nKind, const std::string& sName) {
  if (!IsShapeKind(nKind)) return -1;
  if (sName == "DCODE") return kFieldDCode;
  const auto& names = kFieldNames[static_cast<size_t>(nKind - kRecordCircle)];
  // Unused columns hold "" and are skipped, otherwise an empty name would match one.
  for (size_t i = 0; i < names.size(); ++i)
    if (*names[i] != '\0' && sName == names[i]) return static_cast<int>(i) + 1;
  return -1;
}

// Splits "CIRCLE <INT=DCODE><B><FLOAT=SIZE>" into the kind and three tokens. On false the record
// may be partly filled and is not to be used.
bool ParseTemplateRecord(const std::string& sValue, TemplateRecord& record) {
  size_t nSplit = 0;
  while (nSplit < sValue.size() && !IsBlank(sValue[nSplit])) ++nSplit;
  record = TemplateRecord{};
  record.nKind = KindOf(sValue.substr(0, nSplit));
  if (record.nKind < 0) return false;
  const std::string sTokens = Trim(sValue.substr(nSplit));
  size_t nPos = 0;
  // Runs at least once, so a keyword without tokens is refused. Blanks between tokens are skipped
  // and mean nothing; a blank in the report needs its own <B>.
  do {
    if (nPos >= sTokens.size() || sTokens[nPos] != '<') return false;
    const size_t nClose = sTokens.find('>', TextEnd(sTokens, nPos + 1));
    if (nClose == std::string::npos || nClose == nPos + 1) return false;
    if (!AddToken(record, sTokens.substr(nPos + 1, nClose - nPos - 1))) return false;
    nPos = nClose + 1;
    while (nPos < sTokens.size() && IsBlank(sTokens[nPos])) ++nPos;
  } while (nPos < sTokens.size());
  // Unit, title and end records are complete with their tokens, since AddField accepts no fields
  // for them.
  if (!IsShapeKind(record.nKind)) return true;
  return CheckShapeFields(record);
}

IImportApertureTemplate* CreateIImportApertureTemplate() {
  return new (std::nothrow) CApertureTemplateImport;
}

void CApertureTemplateImport::Release() {
  delete this;
}

// Returns 0 with a template, 1 when the file cannot be opened and 2 when a line was bad or too
// long. Code 1 leaves an earlier template in place, code 2 leaves none.
int CApertureTemplateImport::Load(const char* pszFileName, IImageInput* pErrorSink) {
  CTextLineFile reader;
  if (pszFileName == nullptr) return 1;
  if (!reader.Open(pszFileName)) {
    LogRefusedFile(reader, pszFileName, pErrorSink);
    return 1;
  }
  m_pErrorSink = pErrorSink;
  m_sFileName = ReaderFileName(pszFileName);
  m_pTemplate = std::make_unique<ApertureTemplate>();
  m_bError = false;
  m_nLine = 0;
  std::string_view sRead;
  while (reader.ReadLine(sRead)) {
    m_nLine = reader.GetLine();
    std::string sLine(sRead);
    // On a line of blanks the search gives npos, which min cuts to the length, so the whole line
    // is erased.
    sLine.erase(0, std::min(sLine.size(), sLine.find_first_not_of(" \t")));
    if (!ReadStatement(sLine)) ReportBadLine(sLine);
  }
  // ReadLine ends the loop alike at the end of the file and at a line past its bound, so the
  // second case has to be asked for.
  if (reader.IsLineTooLong()) ReportTooLong(reader.GetLine());
  if (!m_bError) return 0;
  m_pTemplate.reset();
  return 2;
}

bool CApertureTemplateImport::ReadStatement(const std::string& sLine) {
  const std::string sText = Trim(sLine);
  if (sText.empty() || sText.front() == '/') return true;
  // Splits at the first "=", so those inside the tokens of a RECORD stay in the value.
  const size_t nEqual = sText.find('=');
  if (nEqual == std::string::npos) return false;
  const std::string sKey = Trim(sText.substr(0, nEqual));
  const std::string sValue = Trim(sText.substr(nEqual + 1));
  ApertureTemplate& t = *m_pTemplate;
  if (sKey == "RECORD") {
    TemplateRecord record;
    if (!ParseTemplateRecord(sValue, record)) return false;
    // Depends on the unit kinds being numbered first. Units, titles and shapes keep their file
    // order, which is the order the reader tries them in; a second END_RECORD replaces the first.
    if (record.nKind <= kRecordUnitMm)
      t.unitRecords.push_back(std::move(record));
    else if (record.nKind == kRecordTableTitle)
      t.titleRecords.push_back(std::move(record));
    else if (record.nKind == kRecordEnd)
      t.endRecord = std::move(record);
    else
      t.shapeRecords.push_back(std::move(record));
    return true;
  }
  if (sKey == "UNIT") {
    static constexpr std::pair<const char*, int> kUnits[] = {{"INCH", 0}, {"MM", 1}, {"MIL", 2}};
    for (const auto& [pszName, nUnit] : kUnits) {
      if (sValue != pszName) continue;
      t.nUnit = nUnit;
      return true;
    }
    return false;
  }
  if (sKey == "SCALE") {
    double fScale = 0.0;
    // A scale of 0 is refused, since it would turn all sizes into 0.
    if (CNumberScan::Double(sValue, fScale) != NUMBER_OK || fScale == 0.0) return false;
    t.fScale = fScale;
    return true;
  }
  if (sKey == "DECIMAL") {
    if (sValue != "." && sValue != ",") return false;
    t.cDecimal = sValue.front();
    return true;
  }
  // EXT is accepted without using its value; an unknown key makes the line bad.
  return sKey == "EXT";
}

void CApertureTemplateImport::ReportTooLong(int nLine) {
  m_bError = true;
  if (m_pErrorSink != nullptr)
    m_pErrorSink->InputErrorLog(CLoadError::AtLine(m_sFileName, nLine, CTextLineFile::TooLongText()));
}

void CApertureTemplateImport::ReportBadLine(std::string sLine) {
  // Marks the load as failed before looking at the sink, so a load without one still returns 2.
  m_bError = true;
  while (!sLine.empty() && IsBlank(sLine.back())) sLine.pop_back();
  if (sLine.empty() || m_pErrorSink == nullptr) return;
  CString sText;
  sText.Format("%s: [%d]%s", m_sFileName.GetString(), m_nLine, sLine.c_str());
  m_pErrorSink->InputErrorLog(sText);
}
