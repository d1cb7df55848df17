// Layer feature files: the record dispatch, units, attribute names, the symbol table, pads with
// their orientations, lines, arcs, texts and surfaces, and the feature numbering that nets use.
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <datainput/IDataInputPara.h>
#include <datainput/IImageInput.h>

#include "OdbJobReader.h"
#include "reader/Geometry.h"
#include "res/InletResource.h"

using namespace std::string_view_literals;

namespace {

// Added to a symbol number to get its D-code: symbol 0 becomes 10, symbol 5 becomes 15.
// Definitions and the records that draw with them both go through SymbolDCode, so the two stay in
// step.
constexpr int kDCodeOffset = 10;
// Symbol numbers index a file's symbol table; larger ones are damage.
constexpr int kLargestSymbol = 1000000;
// The most points one contour arc may expand to; the count is checked before the points are made.
constexpr size_t kMostArcPoints = 100000;
constexpr int kMostLogged = 100;

}  // namespace

// Resets what the previous file left behind, so it must run before the first line is parsed. The
// unit is not reset here; ReadFeatures and ReadProfile set it back to 0 once they are done.
void OdbJobReader::BeginFeatureFile(const char* pszName) {
  m_sFileName = pszName;
  m_bInSurface = false;
  m_bSurfacePositive = true;
  m_bFirstContour = false;
  m_bIsland = true;
  m_contour.clear();
  m_nMacroCounter = 1;
  // -1 stands for "no test-point attribute named yet", which lets IsTestPoint skip the attribute
  // lists.
  m_nTestPointAttribute = -1;
  m_featureMap.clear();
  m_nImageFeatures = 0;
  m_nLogged = 0;
  m_bLogToImport = false;
}

void OdbJobReader::LogText(const CString& text) {
  // Symbol images and the EDA and component files never become layers of their own, so their
  // lines go to the import's log directly.
  if (m_bReadingLayer && !m_bLogToImport && m_pImage != nullptr) {
    m_pImage->InputErrorLog(text);
    return;
  }
  // With m_nLogged from 0 to 99 the text is written; at 100 a single "... ..." follows and the
  // counter moves to 101, after which this path stays silent until BeginFeatureFile resets it.
  if (m_nLogged < kMostLogged) m_pPara->InputErrorLog(text);
  if (m_nLogged == kMostLogged) m_pPara->InputErrorLog("... ...");
  if (m_nLogged <= kMostLogged) ++m_nLogged;
}

// Adds the reason a parser left in m_sRefusal, if there is one, and empties it so that it cannot
// be attached to a later line.
void OdbJobReader::LogLine(const CString& line) {
  CString text = m_sFileName + ": " + OdbLower(line.GetString()).c_str();
  if (!m_sRefusal.IsEmpty()) text += ": " + m_sRefusal;
  m_sRefusal.Empty();
  LogText(text);
}

// Called after OdbNumber turned a field down. The field is scanned again only to learn why; if
// that scan accepts it, the reason given is that it is out of range.
void OdbJobReader::RefuseNumber(std::string_view field) {
  double fValue = 0.0;
  const NUMBER_SCAN eResult = CNumberScan::Double(field, fValue);
  m_sRefusal = CNumberScan::Reason(eResult == NUMBER_OK ? NUMBER_OUT_OF_RANGE : eResult, field);
}

// Leaves the reason for a failure in m_sRefusal, where LogLine picks it up.
bool OdbJobReader::ReadWhole(std::string_view field, int& nValue) {
  const NUMBER_SCAN eResult = OdbWhole(field, nValue);
  if (eResult != NUMBER_OK) m_sRefusal = CNumberScan::Reason(eResult, field);
  return eResult == NUMBER_OK;
}

// A number that is whole but outside 0 to 1000000 is refused without a reason, so the log then
// shows the bare line.
bool OdbJobReader::SymbolDCode(std::string_view field, int& nDCode) {
  int nSymbol = 0;
  if (!ReadWhole(field, nSymbol) || nSymbol < 0 || nSymbol > kLargestSymbol) return false;
  nDCode = nSymbol + kDCodeOffset;
  return true;
}

bool OdbJobReader::AttributeNumber(const COdbAttribute& item) {
  if (item.eNumber != NUMBER_OK) m_sRefusal = CNumberScan::Reason(item.eNumber, item.number);
  return item.eNumber == NUMBER_OK;
}

bool OdbJobReader::ReadCoord(std::string_view field, LONG& nValue) {
  double fValue = 0.0;
  if (!OdbNumber(field, fValue)) return false;
  // The range is tested on the scaled value before FormatValue, since the result has to fit a
  // LONG. The unit is the one in force at this record, so a units line affects only the records
  // after it.
  if (!FitsLong(fValue * OdbUnitFactor(m_nUnit))) return false;
  nValue = m_pImage->FormatValue(fValue, static_cast<UINT>(m_nUnit));
  return true;
}

// Takes two fields, x first. On failure pt may be half filled, so callers drop the record.
bool OdbJobReader::ReadPoint(COdbFields& fields, POINT& pt) {
  std::string_view x;
  std::string_view y;
  return fields.Next(x) && fields.Next(y) && ReadCoord(x, pt.x) && ReadCoord(y, pt.y);
}

// Gives the record its number before it is parsed; -1 means that it put nothing into the image. A
// refused record thus still takes a number, and the records after it keep theirs.
size_t OdbJobReader::CountFeatureRecord() {
  m_featureMap.push_back(-1);
  return m_featureMap.size() - 1;
}

// Must follow the call that adds the feature. A pad, a text and a line in that order leave the map
// as 0, -1, 1: the line is record 2 but image feature 1.
void OdbJobReader::MarkImageFeature(size_t nRecord) {
  if (nRecord < m_featureMap.size()) m_featureMap[nRecord] = m_nImageFeatures;
  ++m_nImageFeatures;
}

// False means only that the line should be logged; the callers read on. Lower-casing here lets the
// record parsers compare with lower-case words.
bool OdbJobReader::ParseFeatureLine(const CString& rawLine) {
  m_sRefusal.Empty();
  const std::string line = OdbLower(rawLine.GetString());
  if (line.empty()) return true;
  switch (line[0]) {
    case '#':
    case '&':
    case 'f': return true;
    // Draws nothing, but takes a feature number like the other records.
    case 'b': CountFeatureRecord(); return true;
    case 'i': return OdbIdLine(line);
    case 'u': {
      int nUnit = 0;
      if (!OdbUnitsLine(line, nUnit)) return false;
      // Copied only after the line was accepted, so a bad units line leaves the unit as it was.
      m_nUnit = nUnit;
      return true;
    }
    case '$': return ParseSymbolRecord(line);
    case '@': return ParseAttributeNameRecord(line);
    case 'p': return ParsePadRecord(line);
    case 'l': return ParseLineRecord(line);
    case 'a': return ParseArcRecord(line);
    case 't': return ParseTextRecord(line);
    case 's':
    case 'o': return ParseSurfaceRecord(line);
    default: return false;
  }
}

// Keeps just the number of ".test_point"; after "@3 .test_point", attribute 3 marks a pad as a
// test point. Other names are checked for form and dropped.
bool OdbJobReader::ParseAttributeNameRecord(const std::string& line) {
  COdbFields fields(line, 1);
  std::string_view number;
  std::string_view name;
  int nNumber = 0;
  if (!fields.Next(number) || !fields.Next(name) || !ReadWhole(number, nNumber) || nNumber < 0) return false;
  if (name == ".test_point"sv) m_nTestPointAttribute = nNumber;
  return true;
}

bool OdbJobReader::ParseSymbolRecord(const std::string& line) {
  COdbFields fields(line, 1);
  std::string_view number;
  std::string_view name;
  int nDCode = 0;
  if (!fields.Next(number) || !fields.Next(name) || !SymbolDCode(number, nDCode)) return false;
  const std::string sName(name);
  // Standard names win over user symbols. The user symbols are those ReadUserSymbols has stored so
  // far, with lower-case names to match the lower-cased line; a name found in neither place makes
  // the line a refused one.
  if (DefineStandardSymbol(sName, nDCode)) return true;
  for (size_t i = 0; i < m_symbolNames.size(); ++i)
    if (m_symbolNames[i] == sName) {
      m_pImage->MacroApertureDefine_Features(sName.c_str(), nDCode, m_symbolImages[i]);
      return true;
    }
  return false;
}

bool OdbJobReader::ParsePadRecord(const std::string& line) {
  const size_t nRecord = CountFeatureRecord();
  COdbFields fields(line, 1);
  POINT pt;
  std::string_view symbol;
  std::string_view polarity;
  std::string_view dcode;
  std::string_view orientation;
  if (!ReadPoint(fields, pt) || !fields.Next(symbol)) return false;
  int nSymbol = 0;
  // Symbol -1 gets a message of its own and counts as handled, so the line is not logged a second
  // time. Its map entry stays -1.
  if (OdbWhole(symbol, nSymbol) == NUMBER_OK && nSymbol == -1) {
    CString s;
    s.Format(InletString(IDS_ODB_RESIZED_PAD), m_sFileName.GetString(), line.c_str());
    LogText(s);
    return true;
  }
  int nDCode = 0;
  // The dcode field has to be there, but its value is not used.
  if (!SymbolDCode(symbol, nDCode) || !fields.Next(polarity) || !fields.Next(dcode) || !fields.Next(orientation))
    return false;
  int nOrientation = 0;
  if (!ReadWhole(orientation, nOrientation)) return false;
  double fAngle = 0.0;
  bool bMirror = false;
  if (nOrientation >= 1 && nOrientation <= 7) {
    // Turns clockwise quarter turns into counter-clockwise degrees: 1 gives 270, 2 gives 180, 3
    // gives 90. From 4 on the mirror is added: 4 gives 360 and 5 gives 270.
    fAngle = (4 - nOrientation % 4) * 90;
    bMirror = nOrientation > 3;
  } else if (nOrientation == 8 || nOrientation == 9) {
    // The file turns clockwise, the image counter-clockwise; writers give any angle, decimals
    // too ("22.5"), and the aperture turns by it as written.
    std::string_view rotation;
    double fRotation = 0.0;
    if (!fields.Next(rotation)) return false;
    if (!OdbNumber(rotation, fRotation)) {
      RefuseNumber(rotation);
      return false;
    }
    if (fRotation < 0.0 || fRotation > 360.0) return false;
    // 22.5 becomes 337.5. Zero is kept as 0 instead of 360, so that an unturned, unmirrored pad
    // keeps its plain aperture below.
    fAngle = fRotation == 0.0 ? 0.0 : 360.0 - fRotation;
    bMirror = nOrientation == 9;
  } else if (nOrientation != 0) {
    return false;
  }
  bool bTestPoint = false;
  // Comes after the optional rotation field has been taken, because AttributeStart depends on how
  // far the fields were read, and before AddPad, so that a pad with a bad attribute number adds
  // nothing.
  if (!IsTestPoint(line, fields.AttributeStart(), bTestPoint)) return false;
  if (fAngle != 0.0 || bMirror)
    nDCode = m_pImage->RotateMirrorAperture(nDCode, static_cast<float>(fAngle), bMirror, false);
  m_pImage->AddPad(&pt, nDCode, polarity == "p"sv ? 1 : 0);
  MarkImageFeature(nRecord);
  if (bTestPoint) m_pPara->SetPadTP(m_sFileName, &pt);
  return true;
}

// The attribute list is read only while the file names a test-point attribute; false for an
// item whose number is no number.
bool OdbJobReader::IsTestPoint(const std::string& line, size_t nStart, bool& bTestPoint) {
  // bTestPoint is only ever set to true here, so the caller must start it at false. The search
  // ends at the first match, and items behind it are not looked at.
  if (m_nTestPointAttribute == -1) return true;
  COdbAttributes attributes(line, nStart);
  COdbAttribute item;
  while (attributes.Next(item)) {
    if (!AttributeNumber(item)) return false;
    if (item.nNumber != m_nTestPointAttribute) continue;
    bTestPoint = true;
    return true;
  }
  return true;
}

bool OdbJobReader::ParseLineRecord(const std::string& line) {
  const size_t nRecord = CountFeatureRecord();
  COdbFields fields(line, 1);
  POINT from;
  POINT to;
  std::string_view symbol;
  std::string_view polarity;
  std::string_view dcode;
  int nDCode = 0;
  // All fields are read and checked before the image is touched, so a refused line leaves no trace
  // but its record number.
  if (!ReadPoint(fields, from) || !ReadPoint(fields, to) || !fields.Next(symbol) || !fields.Next(polarity) ||
      !fields.Next(dcode) || !SymbolDCode(symbol, nDCode))
    return false;
  m_pImage->AddLine(&from, &to, nDCode, polarity == "p"sv ? 1 : 0);
  MarkImageFeature(nRecord);
  return true;
}

bool OdbJobReader::ParseArcRecord(const std::string& line) {
  const size_t nRecord = CountFeatureRecord();
  COdbFields fields(line, 1);
  POINT start;
  POINT end;
  POINT centre;
  std::string_view symbol;
  std::string_view polarity;
  std::string_view dcode;
  std::string_view direction;
  int nDCode = 0;
  if (!ReadPoint(fields, start) || !ReadPoint(fields, end) || !ReadPoint(fields, centre) || !fields.Next(symbol) ||
      !fields.Next(polarity) || !fields.Next(dcode) || !fields.Next(direction) || !SymbolDCode(symbol, nDCode))
    return false;
  // The record gives start, end and centre, while AddArc takes the centre first.
  m_pImage->AddArc(&centre, &start, &end, nDCode, direction == "y"sv ? 1 : 0, polarity == "p"sv ? 1 : 0);
  MarkImageFeature(nRecord);
  return true;
}

// Texts are not drawn. The fields are walked only so that a malformed record is logged, and the
// record is counted to keep the numbering right.
bool OdbJobReader::ParseTextRecord(const std::string& line) {
  CountFeatureRecord();
  COdbFields fields(line, 1);
  POINT pt;
  std::string_view field;
  if (!ReadPoint(fields, pt)) return false;
  for (int i = 0; i < 3; ++i)
    if (!fields.Next(field)) return false;
  POINT size;
  return ReadPoint(fields, size) && fields.Next(field) && fields.Next(field);
}

// A surface runs from "s" to "se", with contours between them that each go from "ob" to "oe". The
// first closed contour becomes the surface itself, and each later one is added to it as a void or
// an island. Contour records outside a surface are refused.
bool OdbJobReader::ParseSurfaceRecord(const std::string& line) {
  if (line.size() < 2) return false;
  if (line[0] == 's') {
    if (line == "se") {
      if (!m_bInSurface) return false;
      m_bInSurface = false;
      return true;
    }
    // Kept until the first contour closes, since only then does the image hold a feature to map
    // the record to.
    m_nSurfaceRecord = CountFeatureRecord();
    COdbFields fields(line, 1);
    std::string_view polarity;
    if (!fields.Next(polarity)) return false;
    m_bInSurface = true;
    m_bSurfacePositive = polarity == "p"sv;
    m_bFirstContour = true;
    return true;
  }
  if (!m_bInSurface) return false;
  bool bClosed = false;
  if (!ParseContourRecord(line, bClosed)) return false;
  if (!bClosed) return true;
  if (m_bFirstContour) {
    m_pImage->AddSurface(m_contour.data(), static_cast<int>(m_contour.size()), 0, m_bSurfacePositive ? 1 : 0);
    // Done for the first contour only, so that a surface with its voids counts as one image
    // feature.
    MarkImageFeature(m_nSurfaceRecord);
    m_bFirstContour = false;
  } else {
    m_pImage->AddSurfaceVoid(m_contour.data(), static_cast<int>(m_contour.size()), m_bIsland ? 1 : 0);
  }
  // With no points left, an "os" or "oc" is refused until the next "ob".
  m_contour.clear();
  return true;
}

// The "o" records of a contour, shared with package outlines; bClosed tells an "oe" that ended
// the contour, whose points the caller then takes.
bool OdbJobReader::ParseContourRecord(const std::string& line, bool& bClosed) {
  bClosed = false;
  if (line.size() < 2 || line[0] != 'o') return false;
  COdbFields fields(line, 2);
  POINT pt;
  switch (line[1]) {
    case 'b': {
      std::string_view type;
      if (!ReadPoint(fields, pt) || !fields.Next(type)) return false;
      // Replaces what an unclosed contour may have left.
      m_contour.assign(1, pt);
      m_bIsland = type == "i"sv;
      return true;
    }
    case 's':
      if (m_contour.empty() || !ReadPoint(fields, pt)) return false;
      m_contour.push_back(pt);
      return true;
    case 'c': {
      POINT centre;
      std::string_view direction;
      if (m_contour.empty() || !ReadPoint(fields, pt) || !ReadPoint(fields, centre) || !fields.Next(direction))
        return false;
      const BOOL bCounterClockwise = direction == "n"sv;
      const POINT from = m_contour.back();
      // Counted first, so that an arc with too many points is refused before memory is taken for
      // them.
      if (ArcPointCount(from, pt, centre, bCounterClockwise) > kMostArcPoints) return false;
      std::vector<POINT> arc;
      ArcToPoints(from, pt, centre, bCounterClockwise, arc);
      // The arc's first point is skipped because the contour already ends there.
      m_contour.insert(m_contour.end(), arc.begin() + 1, arc.end());
      return true;
    }
    case 'e':
      // The points stay in m_contour; the caller uses them and then clears it.
      if (line.size() != 2 || m_contour.empty()) return false;
      bClosed = true;
      return true;
    default: return false;
  }
}
