// EDA data and component files: nets and the features they own, packages with their outlines,
// placed components with heights, BOM texts and pins.
#include <common/Saturate.h>
#include <datainput/IDataInputPara.h>
#include <corekit/IMath.h>
#include <datainput/IImageInput.h>

#include <cmath>

#include "OdbJobReader.h"

using namespace std::string_view_literals;

namespace {

// Reads two kinds of file line by line, each between its Begin and End method, and picks a parser
// by the first letters of the lower-cased line. The EDA file yields nets, the link from features
// to nets, and packages with outlines. The components file yields parts, their BOM texts, heights
// and pins. It looks up package numbers in m_packages and net numbers in m_netTable, so the EDA
// file has to be read first.
constexpr int kModeNet = 1;
constexpr int kModePackage = 2;
constexpr int kModeFeatureGroup = 3;

bool Starts(const std::string& line, const char* pszRecord) {
  return line.compare(0, std::char_traits<char>::length(pszRecord), pszRecord) == 0;
}

// The text between the first two apostrophes from nFrom on, as written in the file.
bool QuotedText(const CString& line, int nFrom, CString& sText) {
  const int nOpen = line.Find('\'', nFrom);
  // Without a closing apostrophe the function fails and sText is left alone.
  const int nClose = nOpen >= 0 ? line.Find('\'', nOpen + 1) : -1;
  if (nClose < 0) return false;
  sText = line.Mid(nOpen + 1, nClose - nOpen - 1);
  return true;
}

// The field at the position of the lower-cased field, taken from the line as written.
CString AsWritten(const CString& line, const std::string& lower, std::string_view field) {
  // The field must be a view into lower itself, not a copy, and both lines must match position by
  // position; otherwise the offset means nothing.
  const size_t nAt = static_cast<size_t>(field.data() - lower.data());
  return line.Mid(static_cast<int>(nAt), static_cast<int>(field.size()));
}

}  // namespace

// Puts the prefix in place of the file name for the one LogLine call and then restores the name.
void OdbJobReader::LogEda(const CString& sPrefix, const CString& line) {
  const CString sName = m_sFileName;
  m_sFileName = sPrefix;
  LogLine(line);
  m_sFileName = sName;
}

void OdbJobReader::BeginEdaFile() {
  m_bLogToImport = true;
  m_nLogged = 0;
  // Both counters start at -1 because ParseNetRecord raises them before use, which makes the first
  // net number 0.
  m_nEdaNetIndex = -1;
  m_nNetCounter = -1;
  m_bNetIsNone = false;
  m_nRecordMode = 0;
  m_edaLayers.clear();
  m_bPackagePending = false;
  m_bInPin = false;
  m_bContourOpen = false;
  m_contour.clear();
  m_nUnit = 0;
}

// A package is normally stored when the next one begins, so the last one has to be stored here.
// The net count is the last index plus one.
void OdbJobReader::EndEdaFile() {
  FinishPackage();
  m_pPara->SetNetCount(m_nNetCounter + 1);
  m_nUnit = 0;
}

// True means the line was used or may be skipped; false means it is unknown or was refused.
bool OdbJobReader::ParseEdaLine(const CString& line) {
  m_sRefusal.Empty();
  const std::string lower = OdbLower(line.GetString());
  int nUnit = 0;
  if (lower.empty() || lower[0] == '#' || OdbIdLine(lower)) return true;
  if (OdbUnitsLine(lower, nUnit)) {
    m_nUnit = nUnit;
    return true;
  }
  // A feature record belongs to the net read last. After a package or feature group record it is
  // accepted without effect.
  if (Starts(lower, "fid")) return m_nRecordMode != kModeNet || ParseFidRecord(lower);
  if (Starts(lower, "net")) {
    m_nRecordMode = kModeNet;
    return ParseNetRecord(lower);
  }
  if (Starts(lower, "lyr")) return ParseLayerRecord(lower);
  if (Starts(lower, "pkg")) {
    m_nRecordMode = kModePackage;
    return ParsePackageRecord(lower, line);
  }
  if (Starts(lower, "pin")) return ParsePinRecord(lower);
  if (Starts(lower, "fgr")) {
    m_nRecordMode = kModeFeatureGroup;
    return true;
  }
  if (Starts(lower, "snt") || Starts(lower, "prp") || Starts(lower, "hdr")) return true;
  if (Starts(lower, "cr") || Starts(lower, "sq") || Starts(lower, "rc")) return ParseOutlineShape(lower);
  for (const char* pszRecord : {"ct", "ce", "ob", "oe", "os", "oc"})
    if (Starts(lower, pszRecord)) return ParseOutlineContour(lower);
  return false;
}

bool OdbJobReader::ParseNetRecord(const std::string& lower) {
  // Raised before the name is checked, since other records refer to nets by their position in the
  // file, and a refused or unnamed net takes a position too.
  ++m_nEdaNetIndex;
  COdbFields fields(lower, 3);
  std::string_view name;
  if (!fields.Next(name)) return false;
  m_bNetIsNone = name == "$none$"sv;
  // The net for unconnected features gets no number in the output, but m_nEdaNetIndex has already
  // moved on.
  if (m_bNetIsNone) return true;
  ++m_nNetCounter;
  CString sName(std::string(name).c_str());
  m_pPara->SetNetName(m_nNetCounter, sName);
  const size_t nIndex = static_cast<size_t>(m_nEdaNetIndex);
  if (m_netTable.size() <= nIndex) m_netTable.resize(nIndex + 1, 0);
  // Stores the number plus one, so that the 0 used to fill gaps means no net. For $NONE$, GND and
  // VCC the table holds 0, 1 and 2.
  m_netTable[nIndex] = m_nNetCounter + 1;
  return true;
}

// The position of a name in these records is the layer number that feature records use. An unknown
// name is therefore kept as -1 instead of being left out, which would shift the later ones.
bool OdbJobReader::ParseLayerRecord(const std::string& lower) {
  COdbFields fields(lower, 3);
  std::string_view name;
  while (fields.Next(name)) {
    int nRow = -1;
    for (size_t i = 0; i < m_layers.size() && nRow < 0; ++i)
      if (name == std::string_view(m_layers[i].sName.GetString())) nRow = static_cast<int>(i);
    m_edaLayers.push_back(nRow);
  }
  return true;
}

// The net goes to the image feature that the file's feature record became, on the layer that
// the matrix row became.
bool OdbJobReader::ParseFidRecord(const std::string& lower) {
  COdbFields fields(lower, 3);
  std::string_view type;
  std::string_view layer;
  std::string_view feature;
  if (!fields.Next(type) || !fields.Next(layer) || !fields.Next(feature)) return false;
  int nLayer = 0;
  int nFeature = 0;
  if (!ReadWhole(layer, nLayer) || !ReadWhole(feature, nFeature)) return false;
  if (nLayer < 0 || static_cast<size_t>(nLayer) >= m_edaLayers.size()) return false;
  // The layer number leads to a matrix row, and the row leads to both the image layer and its
  // feature map. A -1 at any stage means nothing was made there, and the record is refused.
  const int nRow = m_edaLayers[static_cast<size_t>(nLayer)];
  if (nRow < 0 || static_cast<size_t>(nRow) >= m_rowLayer.size() || m_rowLayer[static_cast<size_t>(nRow)] < 0)
    return false;
  // Indexed by the row tested against m_rowLayer, so both tables must cover the same rows.
  const std::vector<int>& map = m_rowFeatureMaps[static_cast<size_t>(nRow)];
  if (nFeature < 0 || static_cast<size_t>(nFeature) >= map.size() || map[static_cast<size_t>(nFeature)] < 0)
    return false;
  // The unconnected net is passed as -1, for m_nNetCounter still holds the number of the last
  // named net.
  return m_pPara->SetFeatureNet(m_rowLayer[static_cast<size_t>(nRow)], map[static_cast<size_t>(nFeature)],
                                m_bNetIsNone ? -1 : m_nNetCounter) != 0;
}

// Storing waits until the outline records after the package line have been read. The position in
// m_packages is the number components use, so file order must be kept.
void OdbJobReader::FinishPackage() {
  if (!m_bPackagePending) return;
  m_packages.push_back({m_sPackageName, m_packageOutline});
  m_bPackagePending = false;
}

bool OdbJobReader::ParsePackageRecord(const std::string& lower, const CString& line) {
  FinishPackage();
  COdbFields fields(lower, 3);
  std::string_view name;
  if (!fields.Next(name)) return false;
  // Taken with its original capitals, because it later becomes the component's BOM description.
  m_sPackageName = AsWritten(line, lower, name);
  m_packageOutline.clear();
  m_bPackagePending = true;
  m_bInPin = false;
  return true;
}

// The fields must be present but their values are not used. The flag marks the next outline as the
// pin's, which would otherwise replace the package's.
bool OdbJobReader::ParsePinRecord(const std::string& lower) {
  if (!m_bPackagePending) return true;
  COdbFields fields(lower, 3);
  std::string_view field;
  for (int i = 0; i < 4; ++i)
    if (!fields.Next(field)) return false;
  m_bInPin = true;
  return true;
}

// Turns a rectangle, circle or square into outline points. A rectangle is a corner and its size,
// whereas a square is a centre and half its side: centre 100, 100 with 50 spans 50 to 150. Sums
// that would overflow go through the saturating helpers.
bool OdbJobReader::ParseOutlineShape(const std::string& lower) {
  if (!m_bPackagePending) return true;
  COdbFields fields(lower, 2);
  std::vector<POINT> points;
  POINT a;
  std::string_view field;
  LONG nSize = 0;
  if (Starts(lower, "rc")) {
    POINT size;
    if (!ReadPoint(fields, a) || !ReadPoint(fields, size)) return false;
    const LONG x2 = SatAdd(a.x, size.x);
    const LONG y2 = SatAdd(a.y, size.y);
    points = {a, {x2, a.y}, {x2, y2}, {a.x, y2}};
  } else if (!ReadPoint(fields, a) || !fields.Next(field) || !ReadCoord(field, nSize)) {
    return false;
  } else if (Starts(lower, "cr")) {
    // Steps of 15 degrees make a circle a polygon of 24 points.
    for (int nAngle = 0; nAngle < 360; nAngle += 15) {
      const double fX = a.x + nSize * std::cos(nAngle * IMath::DEG_TO_RAD);
      const double fY = a.y + nSize * std::sin(nAngle * IMath::DEG_TO_RAD);
      // Tested before rounding, since a value outside the range of LONG cannot be converted.
      if (!FitsLong(fX) || !FitsLong(fY)) return false;
      points.push_back({static_cast<LONG>(std::lround(fX)), static_cast<LONG>(std::lround(fY))});
    }
  } else {
    const LONG x1 = SatSub(a.x, nSize);
    const LONG x2 = SatAdd(a.x, nSize);
    const LONG y1 = SatSub(a.y, nSize);
    const LONG y2 = SatAdd(a.y, nSize);
    points = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  }
  // The shape of a pin is still parsed, so a bad record is refused, but its points are dropped.
  // The flag falls after this one shape.
  if (m_bInPin) {
    m_bInPin = false;
    return true;
  }
  m_packageOutline = std::move(points);
  return true;
}

// Handles outlines given as contours: ct opens the block, the records starting with o build
// m_contour, and ce closes the block.
bool OdbJobReader::ParseOutlineContour(const std::string& lower) {
  if (!m_bPackagePending) return true;
  if (lower == "ct") {
    m_bContourOpen = true;
    return true;
  }
  if (lower == "ce") {
    if (!m_bContourOpen) return false;
    m_bContourOpen = false;
    // For contours the pin flag falls only at ce, so every polygon in the block counts as the
    // pin's.
    m_bInPin = false;
    return true;
  }
  if (!m_bContourOpen || lower[0] != 'o') return false;
  bool bClosed = false;
  if (!ParseContourRecord(lower, bClosed)) return false;
  if (!bClosed) return true;
  // Copied when the polygon closes; clearing m_contour afterwards readies it for another polygon
  // in the same block.
  if (!m_bInPin) m_packageOutline = m_contour;
  m_contour.clear();
  return true;
}

void OdbJobReader::BeginComponentsFile(bool bTop) {
  m_bLogToImport = true;
  m_nLogged = 0;
  m_bTop = bTop;
  m_sComponentLayer = bTop ? "comp_+_top" : "comp_+_bot";
  m_nCurrentPart = -1;
  // Stays -1 until a header line names the height attribute, and no heights are read before that.
  m_nHeightAttribute = -1;
  m_bDescriptionPending = false;
  m_sPendingDescription.Empty();
  m_nUnit = 0;
}

void OdbJobReader::EndComponentsFile() {
  // No further component record follows to release the last description.
  GivePendingDescription();
  m_pPara->SetNetCount(m_nNetCounter + 1);
  m_nUnit = 0;
}

// Hands over the description kept back since the component record, after that component's property
// records. It uses m_nCurrentPart, so it must run before the next component record resets it.
void OdbJobReader::GivePendingDescription() {
  if (!m_bDescriptionPending) return;
  m_pPara->SetBomDescription(m_nCurrentPart, m_sPendingDescription);
  m_bDescriptionPending = false;
  m_sPendingDescription.Empty();
}

bool OdbJobReader::ParseComponentsLine(const CString& line) {
  m_sRefusal.Empty();
  const std::string lower = OdbLower(line.GetString());
  int nUnit = 0;
  if (lower.empty() || lower[0] == '#' || lower[0] == '&' || OdbIdLine(lower)) return true;
  if (OdbUnitsLine(lower, nUnit)) {
    m_nUnit = nUnit;
    return true;
  }
  if (Starts(lower, "cmp")) {
    GivePendingDescription();
    return ParseComponentRecord(lower);
  }
  if (Starts(lower, "prp")) return ParsePropertyRecord(lower, line);
  if (Starts(lower, "top")) return ParseToePinRecord(lower);
  if (lower[0] != '@') return false;
  COdbFields fields(lower, 1);
  std::string_view number;
  std::string_view name;
  int nNumber = 0;
  if (!fields.Next(number) || !fields.Next(name) || !ReadWhole(number, nNumber)) return false;
  // Attributes are referred to by number: the line @2 .comp_height makes 2 the attribute to look
  // for in component records.
  if (name == ".comp_height"sv) m_nHeightAttribute = nNumber;
  return true;
}

// Every field is read before the part is made: a component refused for a field leaves no part
// behind, and its pins find none to join.
bool OdbJobReader::ParseComponentRecord(const std::string& lower) {
  m_nCurrentPart = -1;
  COdbFields fields(lower, 3);
  std::string_view package;
  std::string_view rotation;
  std::string_view mirror;
  std::string_view name;
  POINT pt;
  int nPackage = 0;
  int nRotation = 0;
  LONG nHeight = 0;
  bool bHeight = false;
  if (!fields.Next(package) || !ReadPoint(fields, pt) || !fields.Next(rotation) || !fields.Next(mirror) ||
      !fields.Next(name) || !ReadWhole(package, nPackage) || !ReadAngle(rotation, nRotation) ||
      !ReadHeight(lower, fields.AttributeStart(), nHeight, bHeight))
    return false;
  CString sName(std::string(name).c_str());
  // The rotation is handed over in the opposite sense: 90 becomes 270, and 0 becomes 360.
  m_nCurrentPart = m_pPara->AddPart(sName, &pt, 360 - nRotation, m_bTop ? 1 : 0);
  if (m_nCurrentPart == -1) return false;
  m_pPara->SetPartPackage(m_nCurrentPart, nPackage);
  // The package number comes from the file and may lie outside the list; the part is kept then,
  // with an empty description.
  const bool bKnown = nPackage >= 0 && static_cast<size_t>(nPackage) < m_packages.size();
  m_sPendingDescription = bKnown ? m_packages[static_cast<size_t>(nPackage)].sName : CString();
  m_bDescriptionPending = true;
  if (bHeight) m_pPara->SetPartHeight(m_nCurrentPart, nHeight);
  return true;
}

// The height is the value of the first attribute whose number is the height attribute's.
bool OdbJobReader::ReadHeight(const std::string& lower, size_t nStart, LONG& nHeight, bool& bHeight) {
  COdbAttributes attributes(lower, nStart);
  COdbAttribute item;
  while (attributes.Next(item)) {
    if (!AttributeNumber(item)) return false;
    if (item.nNumber != m_nHeightAttribute || m_nHeightAttribute < 0) continue;
    // An unreadable height refuses the whole component, whereas a component without the attribute
    // is accepted with bHeight left false.
    bHeight = ReadCoord(item.value, nHeight);
    if (!bHeight) RefuseNumber(item.value);
    return bHeight;
  }
  return true;
}

// A decimal angle, as writers give it, to the nearest whole degree the part keeps.
bool OdbJobReader::ReadAngle(std::string_view field, int& nAngle) {
  // The bound keeps the rounded angle well within an int. An angle of 89.6 becomes 90.
  constexpr double kLargestAngle = 1e6;
  double fAngle = 0.0;
  if (!OdbNumber(field, fAngle) || std::fabs(fAngle) > kLargestAngle) {
    RefuseNumber(field);
    return false;
  }
  nAngle = static_cast<int>(std::lround(fAngle));
  return true;
}

bool OdbJobReader::ParsePropertyRecord(const std::string& lower, const CString& line) {
  COdbFields fields(lower, 3);
  std::string_view name;
  if (!fields.Next(name)) return false;
  const bool bValue = name == "value"sv;
  const bool bTol = name == "tol"sv;
  // Properties with other names are accepted without a look at their text. The two part names
  // listed here must carry quoted text, though it is not stored.
  if (!bValue && !bTol && name != "parent_part_type"sv && name != "part_name"sv) return true;
  CString sText;
  // The search starts behind the property name and runs on the original line, so the text keeps
  // its capitals.
  if (!QuotedText(line, static_cast<int>(name.data() - lower.data() + name.size()), sText)) return false;
  if (bValue) m_pPara->SetBomValue(m_nCurrentPart, sText);
  // Both tolerance arguments receive the same text.
  if (bTol) m_pPara->SetBomTol(m_nCurrentPart, sText, sText);
  return true;
}

bool OdbJobReader::ParseToePinRecord(const std::string& lower) {
  COdbFields fields(lower, 3);
  std::string_view number;
  std::string_view rotation;
  std::string_view mirror;
  std::string_view net;
  std::string_view subnet;
  std::string_view name;
  POINT pt;
  int nNet = 0;
  // The part is tested first: pins after a refused component are refused as well, instead of being
  // added without a part of their own.
  if (m_nCurrentPart < 0 || !fields.Next(number) || !ReadPoint(fields, pt) || !fields.Next(rotation) ||
      !fields.Next(mirror) || !fields.Next(net) || !fields.Next(subnet) || !fields.Next(name) || !ReadWhole(net, nNet))
    return false;
  // Undoes the plus one of ParseNetRecord: with $NONE$, GND and VCC, net 2 gives 1 and net 0 gives
  // -1. A number outside the table also counts as no net, so the pin is kept.
  const int nTableNet =
      nNet >= 0 && static_cast<size_t>(nNet) < m_netTable.size() ? m_netTable[static_cast<size_t>(nNet)] - 1 : -1;
  CString sName(std::string(name).c_str());
  return m_pPara->AddPart_Foot(sName, &pt, nTableNet) != 0;
}
