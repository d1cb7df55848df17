// The aperture-list reader.
#include "ApertureListImport.h"

#include "gerber/ExpressionEvaluator.h"
#include "reader/ExtentProbe.h"
#include "reader/FileName.h"
#include "reader/Geometry.h"
#include "res/InletResource.h"

#include <corekit/NumberScan.h>
#include <base/LoadError.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/TextLineFile.h>
#include <datainput/IImageInput.h>

#include <cmath>
#include <new>

#include "reader/CharClass.h"

namespace {

// Reads an aperture report against a template and turns its shape lines into aperture definitions
// on an image. The public calls differ in the image they pass and in the probing flag; all go
// through Read, which resets the shared members, lets FindTable run to the end of the title and
// has ReadTable take the lines below it. Match leaves the numbers of a line in m_values by token
// index and Define fetches them through Value, so no other record may be matched between the two.
bool IsUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

// Upper-cases as well as trims. With bRight false the trailing blanks stay, so a title record that
// ends in a blank token can still match its line.
std::string TrimBlanks(const std::string& s, bool bRight) {
  size_t nBegin = 0, nEnd = s.size();
  while (nBegin < nEnd && IsBlank(s[nBegin])) ++nBegin;
  while (bRight && nEnd > nBegin && IsBlank(s[nEnd - 1])) --nEnd;
  std::string out = s.substr(nBegin, nEnd - nBegin);
  // The template's fixed texts are stored in upper case and the letter token takes A to Z, so a
  // lower-case report would match neither without this.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The numbering is that of the template's UNIT statement: 0 inch, 1 mm, 2 mil.
double UnitFactor(int nUnit) {
  if (nUnit == 0) return UNITS_PER_INCH;
  return nUnit == 1 ? UNITS_PER_MM : UNITS_PER_MIL;
}

CString Named(vx::FormatString<int> format, int nDCode) {
  CString s;
  s.Format(format, nDCode);
  return s;
}

}  // namespace

// Returns null when memory runs out instead of throwing; the object is given back through Release.
IImportAperture* CreateIImportAperture() {
  return new (std::nothrow) CApertureListImport;
}

void CApertureListImport::Release() {
  delete this;
}

// Returns 0 when the table was read, 1 when the file cannot be opened and 2 when the template is
// missing, the title is not found or a line is too long. Unmatched lines do not fail the import:
// they are logged through the image.
int CApertureListImport::Import(const char* pszFileName, IImageInput* pImage, IImportApertureTemplate* pTemplate) {
  Lines lines;
  return Read(pszFileName, pImage, pTemplate, false, lines);
}

// The probe stands in for the image, so sizes are converted and apertures defined as in an import.
// Probing is stricter, though: one unknown line in the table or a table without a shape line makes
// the answer FALSE.
BOOL CApertureListImport::Check(const char* pszFileName, IImportApertureTemplate* pTemplate, IProgressBar* pProgress) {
  ExtentProbe probe(pProgress);
  Lines lines;
  return Read(pszFileName, &probe, pTemplate, true, lines) == 0;
}

// With no image the lines are matched but nothing is defined or logged. The callback gets a
// pointer into the local list, which is gone once this call returns.
BOOL CApertureListImport::ImportWithCallback(const char* pszFileName, IImportApertureTemplate* pTemplate,
                                             const ApertureListLines& callback) {
  Lines lines;
  if (Read(pszFileName, nullptr, pTemplate, false, lines) != 0) return FALSE;
  if (callback) callback(lines.nFirst, lines.nLast, lines.unmatched.data(), static_cast<int>(lines.unmatched.size()));
  return TRUE;
}

int CApertureListImport::Read(const char* pszFileName, IImageInput* pImage, IImportApertureTemplate* pTemplate,
                              bool bProbe, Lines& lines) {
  CTextLineFile reader;
  if (pszFileName == nullptr) return 1;
  if (!reader.Open(pszFileName)) {
    // Takes the image from the parameter, since m_pImage is not set for this file until the open
    // has succeeded.
    LogRefusedFile(reader, pszFileName, pImage);
    return 1;
  }
  m_pImage = pImage;
  m_sFileName = ReaderFileName(pszFileName);
  // The cast gives null for a null template and for another implementation of the interface, so
  // both end in code 2 below.
  const auto* pLoader = dynamic_cast<const CApertureTemplateImport*>(pTemplate);
  m_pTemplate = pLoader != nullptr ? pLoader->Template() : nullptr;
  if (m_pTemplate == nullptr) return 2;
  // The template's unit is the starting value; a unit line found above the table replaces it for
  // this file.
  m_nUnit = m_pTemplate->nUnit;
  // One slot for each token of the longest record, so a token index of any of the template's
  // records fits.
  m_values.assign(m_pTemplate->MaxTokens(), 0.0);
  m_nLine = 0;
  if (FindTable(reader, bProbe) != 0) return 2;
  return ReadTable(reader, bProbe, lines);
}

// The line number moves on only after a successful read, so at the end of the file m_nLine still
// names the last line, which ReadTable needs for nLast.
bool CApertureListImport::NextLine(CTextLineFile& reader, std::string& sLine) {
  std::string_view sRead;
  if (!reader.ReadLine(sRead)) {
    // A report has no line this long: the reading stops there and says so.
    if (reader.IsLineTooLong()) Log(CLoadError::AtLine(m_sFileName, reader.GetLine(), CTextLineFile::TooLongText()));
    return false;
  }
  m_nLine = reader.GetLine();
  sLine.assign(sRead);
  return true;
}

// The title records must match in their order with nothing but blank lines between them; another
// line sends the search back to the first title. A template without titles starts its table at the
// first line.
int CApertureListImport::FindTable(CTextLineFile& reader, bool bProbe) {
  const std::vector<TemplateRecord>& titles = m_pTemplate->titleRecords;
  size_t nExpected = 0;
  std::string sRead;
  while (nExpected < titles.size()) {
    if (!NextLine(reader, sRead)) return 2;
    const std::string sLine = TrimBlanks(sRead, false);
    if (sLine.empty()) {
      // The limit binds probing alone, so that a foreign file is given up early; an import
      // searches to the end of the file.
      if (bProbe && m_nLine > kProbeTitleLines) return 2;
      continue;
    }
    if (Match(titles[nExpected], sLine)) {
      ++nExpected;
      continue;
    }
    nExpected = 0;
    // Reached by lines that are not the awaited title. When several unit lines stand above the
    // table, the last one decides.
    for (const TemplateRecord& unit : m_pTemplate->unitRecords) {
      if (!Match(unit, sLine)) continue;
      // Record kinds and unit numbers are ordered differently: UNIT_MM is kind 2 but unit 1. The
      // index stays in range because the loader puts no other kinds into unitRecords.
      static constexpr int kUnitOfKind[] = {0, 2, 1};  // UNIT_INCH, UNIT_MIL, UNIT_MM
      m_nUnit = kUnitOfKind[unit.nKind];
      break;
    }
    if (bProbe && m_nLine > kProbeTitleLines) return 2;
  }
  return 0;
}

int CApertureListImport::ReadTable(CTextLineFile& reader, bool bProbe, Lines& lines) {
  lines.nFirst = m_nLine;
  bool bAnyMatched = false;
  std::string sRead;
  while (NextLine(reader, sRead)) {
    const std::string sLine = TrimBlanks(sRead, true);
    if (sLine.empty()) continue;
    const TemplateRecord* pShape = nullptr;
    // The first match in template order wins, and Match accepts a line with text left over, so a
    // longer record has to stand before a shorter one that begins alike. Stopping here also keeps
    // this record's numbers in m_values for Define.
    for (const TemplateRecord& record : m_pTemplate->shapeRecords) {
      if (!Match(record, sLine)) continue;
      pShape = &record;
      break;
    }
    if (pShape != nullptr) {
      bAnyMatched = true;
      if (m_pImage != nullptr) Define(*pShape, sLine);
      continue;
    }
    // Tested after the shape records, so a line that fits both counts as a shape and does not end
    // the table.
    if (m_pTemplate->endRecord && Match(*m_pTemplate->endRecord, sLine)) break;
    if (bProbe) return 2;
    if (m_pImage != nullptr) Log(sLine, nullptr);
    lines.unmatched.push_back(m_nLine - 1);
  }
  // A list cut by a line too long is refused whole: the apertures read before the cut never
  // stand in for the list.
  if (reader.IsLineTooLong()) return 2;
  lines.nLast = m_nLine - 1;
  // An import accepts a table without a single shape line; identification does not.
  return bProbe && !bAnyMatched ? 2 : 0;
}

// Walks the tokens from left to right without going back. INT, "X", FLOAT on "12X0.5" stores 12
// under index 0 and 0.5 under index 2. A failed match may already have overwritten some values.
bool CApertureListImport::Match(const TemplateRecord& record, const std::string& sLine) {
  if (sLine.size() >= kMaxLine || m_pTemplate == nullptr) return false;
  size_t nPos = 0;
  for (size_t i = 0; i < record.tokens.size(); ++i) {
    const TemplateToken& token = record.tokens[i];
    const size_t nStart = nPos;
    switch (token.nType) {
      case kTokenInt:
      case kTokenFloat:
        if (!MatchNumber(token, i, sLine, nPos)) return false;
        break;
      case kTokenText:
        // A line that ends inside the text compares unequal. nPos never passes the line's end,
        // which compare would answer with an exception.
        if (sLine.compare(nPos, token.sText.size(), token.sText) != 0) return false;
        nPos += token.sText.size();
        break;
      case kTokenBlank:
        while (nPos < sLine.size() && IsBlank(sLine[nPos])) ++nPos;
        if (nPos == nStart) return false;
        break;
      // May take nothing and still succeed. It runs up to the next blank, so a non-empty fixed
      // text right after it can match only if it begins with a blank.
      case kTokenAny:
        while (nPos < sLine.size() && !IsBlank(sLine[nPos])) ++nPos;
        break;
      case kTokenAlpha:
        while (nPos < sLine.size() && IsUpperLetter(sLine[nPos])) ++nPos;
        if (nPos == nStart) return false;
        break;
      default: return true;  // the rest of the line
    }
  }
  return true;
}

// Takes neither sign nor exponent: "-5" fails at once, and "1E3" gives 1 and leaves "E3" to the
// next token. An INT token on "12.5" gives 12 and leaves ".5".
bool CApertureListImport::MatchNumber(const TemplateToken& token, size_t nToken, const std::string& sLine,
                                      size_t& nPos) {
  const size_t nStart = nPos;
  const char cPoint = m_pTemplate->cDecimal;
  bool bPoint = false;
  while (nPos < sLine.size()) {
    const char c = sLine[nPos];
    if (IsDigit(c)) {
      ++nPos;
      continue;
    }
    // The decimal token takes points freely; with a comma as the point, one comma only.
    if (token.nType != kTokenFloat || c != cPoint || (cPoint == ',' && bPoint)) break;
    bPoint = true;
    ++nPos;
  }
  if (nPos == nStart) return false;
  std::string sNumber = sLine.substr(nStart, nPos - nStart);
  if (cPoint == ',')
    for (char& c : sNumber)
      if (c == ',') c = '.';
  // The token's digits and points are read whole: one that is no number ("1.2.3", ".") fails the
  // record and its line is named as unmatched; one too large for a double is kept as such, for
  // the size check to name.
  double fValue = 0.0;
  const NUMBER_SCAN eRead = CNumberScan::Double(sNumber, fValue);
  if (eRead == NUMBER_OUT_OF_RANGE) {
    fValue = HUGE_VAL;
  } else if (eRead != NUMBER_OK) {
    return false;
  }
  // Match is public and may be given a record longer than the template's own; numbers past the
  // list are then dropped.
  if (nToken < m_values.size()) m_values[nToken] = fValue;
  return true;
}

// Turns a field number into a token index: in "<INT=DCODE><B><FLOAT=SIZE>" SIZE is field 1 but
// token 2. The default serves optional fields that the record does not name.
double CApertureListImport::Value(const TemplateRecord& record, int nField, double fDefault) const {
  const int nToken = record.FieldToken(nField);
  return nToken >= 0 && static_cast<size_t>(nToken) < m_values.size() ? m_values[static_cast<size_t>(nToken)]
                                                                      : fDefault;
}

bool CApertureListImport::Board(double fValue, LONG& nBoard) {
  const double fScaled = fValue * m_pTemplate->fScale;
  // Checked before the image converts, because its result is a 32-bit number and could not show
  // the overflow.
  if (!FitsLong(fScaled * UnitFactor(m_nUnit))) return false;
  nBoard = m_pImage->FormatValue(fScaled, static_cast<UINT>(m_nUnit));
  return true;
}

void CApertureListImport::Define(const TemplateRecord& record, const std::string& sLine) {
  const double fDCode = Value(record, kFieldDCode, 0.0);
  // Comes before the cast, as converting a double outside the range of int is undefined. The
  // negated form turns away NaN too.
  if (!(fDCode >= kMinDCode && fDCode < kMaxDCode + 1.0)) return Log(sLine, InletString(IDS_WHEEL_DCODE_RANGE));
  const int nDCode = static_cast<int>(fDCode);
  bool bDefined = false;
  switch (record.nKind) {
    case kRecordCircle: bDefined = DefineCircle(record, nDCode); break;
    case kRecordSquare: {
      const double fSize = Value(record, 1, 0.0);
      bDefined = DefineRect(fSize, fSize, Value(record, 2, 0.0), nDCode);
      break;
    }
    case kRecordRect:
      bDefined = DefineRect(Value(record, 1, 0.0), Value(record, 2, 0.0), Value(record, 3, 0.0), nDCode);
      break;
    case kRecordOblong:
      bDefined = DefineOblong(Value(record, 1, 0.0), Value(record, 2, 0.0), Value(record, 3, 0.0), nDCode);
      break;
    case kRecordRoundRect:
      // The template gives a corner radius while DefineRoundRect expects the diameter: 5 is passed
      // as 10.
      bDefined = DefineRoundRect(Value(record, 1, 0.0), Value(record, 2, 0.0), 2.0 * Value(record, 3, 0.0),
                                 Value(record, 4, 0.0), nDCode);
      break;
    case kRecordDonut: bDefined = DefineDonut(record, nDCode); break;
    default: bDefined = DefineThermal(record, nDCode); break;
  }
  if (!bDefined) Log(sLine, InletString(IDS_WHEEL_SIZE_RANGE));
}

bool CApertureListImport::DefineCircle(const TemplateRecord& record, int nDCode) {
  LONG nSize = 0;
  if (!Board(Value(record, 1, 0.0), nSize)) return false;
  m_pImage->ApertureDefine_Circle(nSize, nDCode);
  return true;
}

bool CApertureListImport::DefineDonut(const TemplateRecord& record, int nDCode) {
  LONG nOuter = 0, nInner = 0;
  if (!Board(Value(record, 1, 0.0), nOuter) || !Board(Value(record, 2, 0.0), nInner)) return false;
  m_pImage->ApertureDefine_Donut(nOuter, nInner, nDCode);
  return true;
}

bool CApertureListImport::DefineThermal(const TemplateRecord& record, int nDCode) {
  const double fOuter = Value(record, 1, 0.0);
  const double fAngle = Value(record, 4, 45.0);
  LONG nOuter = 0, nInner = 0, nGap = 0;
  // Inner size, gap and angle may be missing from the record: an outer size of 80 then gives 60,
  // 10 and 45 degrees. Everything is converted before the macro begins, so a failure never leaves
  // one open.
  if (!Board(fOuter, nOuter) || !Board(Value(record, 2, 0.75 * fOuter), nInner) ||
      !Board(Value(record, 3, 0.125 * fOuter), nGap) || !std::isfinite(fAngle))
    return false;
  m_pImage->MacroApertureDefine_Begin(Named("Thermal_D%d", nDCode), nDCode);
  m_pImage->MacroApertureDefine_Thermal(0, 0, nOuter, nInner, nGap, fAngle, 1);
  m_pImage->MacroApertureDefine_End();
  return true;
}

bool CApertureListImport::DefineRect(double fWidth, double fHeight, double fAngle, int nDCode) {
  LONG nWidth = 0, nHeight = 0;
  if (!Board(fWidth, nWidth) || !Board(fHeight, nHeight) || !std::isfinite(fAngle)) return false;
  // An unrotated shape becomes a plain aperture; any other angle, 90 degrees included, needs a
  // macro with the turned corners.
  if (fAngle == 0.0) {
    m_pImage->ApertureDefine_Rect(nWidth, nHeight, nDCode);
    return true;
  }
  POINT corners[4];
  RotatedRectangle(nWidth, nHeight, POINT{0, 0}, fAngle, corners, FALSE);
  m_pImage->MacroApertureDefine_Begin(Named("Rect_D%d", nDCode), nDCode);
  m_pImage->MacroApertureDefine_Poly(corners, 4, 1);
  m_pImage->MacroApertureDefine_End();
  return true;
}

bool CApertureListImport::DefineOblong(double fWidth, double fHeight, double fAngle, int nDCode) {
  LONG nWidth = 0, nHeight = 0;
  if (!Board(fWidth, nWidth) || !Board(fHeight, nHeight) || !std::isfinite(fAngle)) return false;
  if (fAngle == 0.0) {
    m_pImage->ApertureDefine_Oblong(nWidth, nHeight, nDCode);
    return true;
  }
  const bool bWide = nWidth > nHeight;
  // The line runs along the longer side, so an upright shape adds a quarter turn.
  const double fDirection = fAngle * IMath::DEG_TO_RAD + (bWide ? 0.0 : IMath::PI_HALF);
  // Half the difference of the sides, in 64 bits so that it cannot overflow. For 100 by 40 it is
  // 30, which leaves 20 of the length beyond each end point; at 45 degrees the line starts at (21,
  // 21) and ends at (-21, -21) with width 40.
  const int64_t nHalf = (bWide ? static_cast<int64_t>(nWidth) - nHeight : static_cast<int64_t>(nHeight) - nWidth) / 2;
  POINT start{TruncTo<LONG>(static_cast<double>(nHalf) * std::cos(fDirection)),
              TruncTo<LONG>(static_cast<double>(nHalf) * std::sin(fDirection))};
  POINT end{SatNeg(start.x), SatNeg(start.y)};
  m_pImage->MacroApertureDefine_Begin(Named("Oblong_D%d", nDCode), nDCode);
  m_pImage->MacroApertureDefine_Line(&start, &end, bWide ? nHeight : nWidth, 1);
  m_pImage->MacroApertureDefine_End();
  return true;
}

bool CApertureListImport::DefineRoundRect(double fWidth, double fHeight, double fCorner, double fAngle, int nDCode) {
  // A corner diameter above either side leaves no straight edge there: 100 by 40 with radius 25
  // has diameter 50 and becomes an oblong. An equal diameter goes on below with an inner size of
  // 0.
  if (fWidth < fCorner || fHeight < fCorner) return DefineOblong(fWidth, fHeight, fAngle, nDCode);
  LONG nWidth = 0, nHeight = 0, nInnerWidth = 0, nInnerHeight = 0, nCorner = 0;
  if (!Board(fWidth, nWidth) || !Board(fHeight, nHeight) || !Board(fWidth - fCorner, nInnerWidth) ||
      !Board(fHeight - fCorner, nInnerHeight) || !Board(fCorner, nCorner) || !std::isfinite(fAngle))
    return false;
  // Two crossing rectangles and four corner circles make up the shape. For 100 by 60 with radius
  // 10 they are 100 by 40, 80 by 60 and circles of diameter 20 centred at 40 and 20 from the
  // middle, all turned by the same angle.
  POINT across[4], upright[4], centres[4];
  RotatedRectangle(nWidth, nInnerHeight, POINT{0, 0}, fAngle, across, FALSE);
  RotatedRectangle(nInnerWidth, nHeight, POINT{0, 0}, fAngle, upright, FALSE);
  RotatedRectangle(nInnerWidth, nInnerHeight, POINT{0, 0}, fAngle, centres, FALSE);
  m_pImage->MacroApertureDefine_Begin(Named("RoundRect_D%d", nDCode), nDCode);
  m_pImage->MacroApertureDefine_Poly(across, 4, 1);
  m_pImage->MacroApertureDefine_Poly(upright, 4, 1);
  for (POINT& centre : centres) m_pImage->MacroApertureDefine_Circle(centre.x, centre.y, nCorner, 1);
  m_pImage->MacroApertureDefine_End();
  return true;
}

void CApertureListImport::Log(const CString& sText) {
  if (m_pImage != nullptr) m_pImage->InputErrorLog(sText);
}

// Gives "name: [line]text -- reason". The number is that of the line read last, so a line must be
// logged before the next one is read; its text appears trimmed and in upper case.
void CApertureListImport::Log(const std::string& sLine, const char* pszReason) {
  if (m_pImage == nullptr) return;
  CString sText;
  sText.Format("%s: [%d]%s", m_sFileName.GetString(), m_nLine, CLoadError::Visible(sLine.c_str()).GetString());
  if (pszReason != nullptr) sText += CString(" -- ") + pszReason;
  m_pImage->InputErrorLog(sText);
}
