// CProtelReader: the first line, the record loop and the reading of every record kind, with
// checked numbers.
#include "protel/ProtelReader.h"

#include <base/Prompt.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "framework/AtomValues.h"
#include "framework/LineSpace.h"
#include "framework/PlainDecimal.h"
#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

using namespace std::string_view_literals;

namespace {

/// The highest net number a record may give; beyond it the number is refused.
constexpr int kMaxNet = 1 << 20;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

/// The most digits of a plain integer: its value then fits a double exactly.
constexpr size_t kMaxPlainDigits = 15;

/// Past the characters of a token that starts at p: to the next blank or pEnd.
void SkipToken(const char*& p, const char* pEnd) {
  // Characters above a blank belong to the token and lie before pEnd (see CProtelTokens::Split).
  while (static_cast<unsigned char>(*p) > ' ') ++p;
  // A control character in the token is part of it too.
  while (p != pEnd && !IsBlank(*p)) ++p;
}

/// The token that starts at p (not a blank) into token, p moved past it; the value of a
/// token of 1 to 15 digits alone is taken in the same scan. A signed number is left to be
/// read from its text: coordinates, sizes and numbers of these files are mostly unsigned.
void ScanToken(const char*& p, const char* pEnd, PROTEL_TOKEN& token) {
  const char* pStart = p;
  // Too many digits wrap the unsigned value harmlessly: the count refuses them below. The
  // character at pEnd is no digit (see CProtelTokens::Split).
  uint64_t nValue = 0;
  for (uint64_t nDigit; (nDigit = static_cast<unsigned char>(*p) - uint64_t{'0'}) < 10; ++p)
    nValue = nValue * 10 + nDigit;
  const size_t nDigits = static_cast<size_t>(p - pStart);
  token.bInteger = nDigits - 1 < kMaxPlainDigits && (p == pEnd || IsBlank(*p));
  if (!token.bInteger) SkipToken(p, pEnd);
  token.sText = std::string_view(pStart, static_cast<size_t>(p - pStart));
  token.nInteger = static_cast<int64_t>(nValue);
}

/// The token's real number; NaN, which no range check passes, when it is no number as a whole.
double TokenReal(const PROTEL_TOKEN& token) {
  if (token.bInteger) return static_cast<double>(token.nInteger);
  double dValue = 0.0;
  return ReadPlainDecimal(token.sText, dValue) ? dValue : AtomReal(CString(token.sText));
}

/// The token's integer; false when it is no integer as a whole or lies beyond int.
bool TokenInt(const PROTEL_TOKEN& token, int& nValue) {
  if (token.bInteger && token.nInteger <= std::numeric_limits<int>::max()) {
    nValue = static_cast<int>(token.nInteger);
    return true;
  }
  return AtomInt(CString(token.sText), nValue);
}

/// The board length of a token: a tenth of its value, rounded half away from zero. An unsigned
/// integer below 2^31 is divided in integers, which gives what rounding the double product
/// gives: 0.1 is a little above a tenth, so a product never falls below the exact half.
bool TokenLength(const PROTEL_TOKEN& token, LONG& nValue) {
  constexpr int64_t kExactBound = int64_t{1} << 31;
  if (token.bInteger && token.nInteger < kExactBound) {
    nValue = static_cast<LONG>((token.nInteger + 5) / 10);
    return true;
  }
  return RoundToLong(TokenReal(token) * 0.1, nValue);
}

/// The whole-degree part taken modulo 360 into 0 to 359, the fraction kept.
double NormalAngle(double dAngle) {
  double dWhole = 0.0;
  const double dFraction = std::modf(dAngle, &dWhole);
  dWhole = std::fmod(dWhole, 360.0);
  if (dWhole < 0.0) dWhole += 360.0;
  return dWhole + dFraction;
}

/// Whether the line is the key. Keys are a few characters: they are compared in place, which
/// costs less than a call to the library's comparison.
bool IsKey(std::string_view sLine, std::string_view sKey) {
  if (sLine.size() != sKey.size()) return false;
  for (size_t i = 0; i < sKey.size(); ++i)
    if (sLine[i] != sKey[i]) return false;
  return true;
}

/// The key of a record line as the literal among keys that it is: reading the record moves
/// the file on past the line, and an error names the key after that. The keys are all those
/// a record loop reads; another line stays itself, as no read follows it.
template <size_t N>
std::string_view RecordKey(std::string_view sLine, const std::string_view (&keys)[N]) {
  for (const std::string_view sKey : keys)
    if (IsKey(sLine, sKey)) return sKey;
  return sLine;
}

/// The list moved into fresh storage of its own size.
template <class ITEM>
void MoveExact(std::vector<ITEM>& from, std::vector<ITEM>& to) {
  to.assign(std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  from.clear();
}

}  // namespace

CProtelReader::CProtelReader() : m_polygons(kLayerCount) {
  // The outer copper layers are always in use; a middle one once something is drawn on it.
  m_used[1] = m_used[16] = TRUE;
}

CProtelReader::~CProtelReader() = default;

BOOL CProtelReader::ReadLine(CString& sLine, BOOL bRaw) {
  return CCadLineReader::ReadLine(sLine, bRaw);
}

BOOL CProtelReader::Parse() {
  if (!ReadHeader()) return FALSE;
  ReadRecords();
  // A stop leaves the board half read: nothing more is sent, and the import has failed.
  if (CheckUserAbort()) return FALSE;
  SendAll();
  return TRUE;
}

BOOL CProtelReader::ReadHeader() {
  CString sLine;
  // A stop at the first line has said why: no format error follows.
  if (!ReadLine(sLine, TRUE) && CheckUserAbort()) return FALSE;
  if (sLine == "PCB FILE 6 VERSION 2.80") {
    m_nVersion = 28;
  } else if (sLine == "PCB FILE 6 VERSION 2.70") {
    m_nVersion = 27;
  } else {
    StopWithBox(BoardfeedString(IDS_FILE_FORMAT_ERROR) + "(" + sLine + ")");
    return FALSE;
  }
  ReadLine(sLine, TRUE);
  return TRUE;
}

BOOL CProtelReader::NextLine(CString& sLine) {
  if (!ReadLine(sLine, TRUE)) return FALSE;
  // Most lines have no white space at either end and are taken as they are.
  const int nLength = sLine.GetLength();
  if (nLength > 0 && (IsLineSpace(sLine[0]) || IsLineSpace(sLine[nLength - 1]))) sLine.Trim();
  return TRUE;
}

BOOL CProtelReader::NextLine(std::string_view& sLine) {
  if (!ReadLineView(sLine, TRUE)) return FALSE;
  sLine = TrimLineView(sLine);
  return TRUE;
}

void CProtelTokens::Split(std::string_view sLine, uint32_t nPlaces) {
  // A line is followed in memory by the white space trimmed off its end and then by its line
  // end or a NUL: no digit, nor a character above a blank, lies between pEnd and the first of
  // those, so the scans stop before it without a test of pEnd for every character.
  const char* p = sLine.data();
  const char* const pEnd = p + sLine.size();
  // The storage is looked at once per line, not per token.
  PROTEL_TOKEN* pTokens = m_tokens.data();
  size_t nRoom = m_tokens.size();
  size_t nCount = 0;
  for (;; ++nCount) {
    while (IsBlank(*p)) ++p;
    if (p >= pEnd) break;
    const bool bKept = nCount < 32 ? (nPlaces >> nCount & 1u) != 0 : nPlaces == kAll;
    if (!bKept) {
      SkipToken(p, pEnd);
      continue;
    }
    if (nCount >= nRoom) {
      m_tokens.resize(nCount * 2 + 16);
      pTokens = m_tokens.data();
      nRoom = m_tokens.size();
    }
    ScanToken(p, pEnd, pTokens[nCount]);
  }
  m_nCount = static_cast<int>(nCount);
}

BOOL CProtelReader::NextTokens(CString& sLine, CProtelTokens& tokens) {
  if (!NextLine(sLine)) return FALSE;
  tokens.Split(sLine.str(), CProtelTokens::kAll);
  return TRUE;
}

BOOL CProtelReader::NextTokens(CProtelTokens& tokens, uint32_t nPlaces) {
  std::string_view sLine;
  if (!NextLine(sLine)) return FALSE;
  tokens.Split(sLine, nPlaces);
  return TRUE;
}

void CProtelReader::ReadRecords() {
  constexpr std::string_view kKeys[] = {"FT"sv, "FA"sv, "FF"sv, "FS"sv, "FP"sv, "FV"sv, "PG"sv, "NETDEF"sv, "COMP"sv};
  std::string_view sLine;
  while (NextLine(sLine)) {
    if (sLine.empty()) continue;
    if (IsKey(sLine, "DEFAULTS"sv)) return;
    const std::string_view sKey = RecordKey(sLine, kKeys);
    BOOL bRead = TRUE;
    if (IsKey(sKey, "FT"sv)) {
      PROTEL_TRACK track;
      if ((bRead = ReadTrack(track))) DrawTrack(track);
    } else if (IsKey(sKey, "FA"sv)) {
      PROTEL_ARC arc;
      if ((bRead = ReadArc(arc))) DrawArc(arc);
    } else if (IsKey(sKey, "FF"sv)) {
      PROTEL_FILL fill;
      if ((bRead = ReadFill(fill))) DrawFill(fill);
    } else if (IsKey(sKey, "FS"sv)) {
      PROTEL_STRING text;
      if ((bRead = ReadString(text))) DrawString(text);
    } else if (IsKey(sKey, "FP"sv)) {
      PROTEL_PAD pad;
      if ((bRead = ReadPad(pad))) {
        m_budgetSink.Prepay(PadItems(pad, TRUE));
        m_pads.push_back(std::move(pad));
      }
    } else if (IsKey(sKey, "FV"sv)) {
      PROTEL_VIA via;
      if ((bRead = ReadVia(via))) {
        m_budgetSink.Prepay(ViaItems(via));
        m_vias.push_back(via);
      }
    } else if (IsKey(sKey, "PG"sv)) {
      bRead = ReadPolygon();
    } else if (IsKey(sKey, "NETDEF"sv)) {
      bRead = ReadNetDef();
    } else if (IsKey(sKey, "COMP"sv)) {
      bRead = ReadComponent();
    } else {
      bRead = FALSE;
    }
    // A record cut short by a stop is no syntax error.
    if (!bRead && !m_bStopReported) ReportError(CString(sKey), CAD_ERR_SYNTAX, nullptr);
  }
}

BOOL CProtelReader::Refuse(const PROTEL_TOKEN& token) {
  ReportError(CString(token.sText), CAD_ERR_SYNTAX, nullptr);
  return FALSE;
}

BOOL CProtelReader::Length(const PROTEL_TOKEN& token, LONG& nValue) {
  return TokenLength(token, nValue) || Refuse(token);
}

BOOL CProtelReader::Point(const CProtelTokens& tokens, int nFirst, POINT& pt) {
  return Length(tokens[nFirst], pt.x) && Length(tokens[nFirst + 1], pt.y);
}

BOOL CProtelReader::Integer(const PROTEL_TOKEN& token, int& nValue) {
  return TokenInt(token, nValue) || Refuse(token);
}

BOOL CProtelReader::Layer(const PROTEL_TOKEN& token, int& nLayer) {
  if (!Integer(token, nLayer)) return FALSE;
  return (nLayer >= 0 && nLayer < kLayerCount) || Refuse(token);
}

BOOL CProtelReader::Net(const PROTEL_TOKEN& token, int& nNet) {
  if (!Integer(token, nNet)) return FALSE;
  if (nNet < 0 || nNet > kMaxNet) return Refuse(token);
  --nNet;
  return TRUE;
}

BOOL CProtelReader::Angle(const PROTEL_TOKEN& token, double& dAngle) {
  const double dValue = TokenReal(token);
  if (!std::isfinite(dValue)) return Refuse(token);
  dAngle = NormalAngle(dValue);
  return TRUE;
}

BOOL CProtelReader::WholeAngle(const PROTEL_TOKEN& token, int& nAngle) {
  double dAngle = 0.0;
  if (!Angle(token, dAngle)) return FALSE;
  nAngle = static_cast<int>(dAngle);
  return TRUE;
}

BOOL CProtelReader::ReadTrack(PROTEL_TRACK& track) {
  CProtelTokens& tokens = m_tokens;
  if (!NextTokens(tokens, CProtelTokens::Places({2, 3, 4, 5, 6, 7, 9})) || tokens.GetCount() != 11) return FALSE;
  if (!Point(tokens, 2, track.from) || !Point(tokens, 4, track.to) || !Length(tokens[6], track.nWidth) ||
      !Layer(tokens[7], track.nLayer) || !Net(tokens[9], track.nNet))
    return FALSE;
  if (!NextTokens(tokens, CProtelTokens::Places({0})) || tokens.GetCount() < 3) return FALSE;
  return Net(tokens[0], track.nPolygon);
}

BOOL CProtelReader::ReadArc(PROTEL_ARC& arc) {
  CProtelTokens& tokens = m_tokens;
  if (!NextTokens(tokens, CProtelTokens::Places({2, 3, 4, 5, 6, 7, 8, 9})) || tokens.GetCount() != 11) return FALSE;
  double dStart = 0.0;
  double dEnd = 0.0;
  if (!Point(tokens, 2, arc.centre) || !Length(tokens[4], arc.nRadius) || !Angle(tokens[5], dStart) ||
      !Angle(tokens[6], dEnd) || !Length(tokens[7], arc.nWidth) || !Layer(tokens[8], arc.nLayer) ||
      !Net(tokens[9], arc.nNet))
    return FALSE;
  arc.fStart = static_cast<float>(dStart);
  arc.fEnd = static_cast<float>(dEnd);
  if (!NextTokens(tokens, CProtelTokens::Places({0})) || tokens.GetCount() != 2) return FALSE;
  return Net(tokens[0], arc.nPolygon);
}

BOOL CProtelReader::ReadFill(PROTEL_FILL& fill) {
  CProtelTokens& tokens = m_tokens;
  POINT a{0, 0};
  POINT b{0, 0};
  if (!NextTokens(tokens, CProtelTokens::Places({2, 3, 4, 5, 6, 7})) || tokens.GetCount() != 8) return FALSE;
  if (!Point(tokens, 2, a) || !Point(tokens, 4, b) || !Layer(tokens[6], fill.nLayer) || !Net(tokens[7], fill.nNet))
    return FALSE;
  fill.rect = {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
  if (!NextTokens(tokens, CProtelTokens::Places({0, 2})) || tokens.GetCount() < 2 || !Net(tokens[0], fill.nPolygon))
    return FALSE;
  return tokens.GetCount() < 3 || WholeAngle(tokens[2], fill.nAngle);
}

BOOL CProtelReader::ReadString(PROTEL_STRING& text) {
  CProtelTokens& tokens = m_tokens;
  if (!NextTokens(tokens, CProtelTokens::Places({2, 3, 4, 5, 6, 8, 13})) || tokens.GetCount() < 15) return FALSE;
  int nMirror = 0;
  if (!Point(tokens, 2, text.pos) || !Length(tokens[4], text.nHeight) || !WholeAngle(tokens[5], text.nAngle) ||
      !Integer(tokens[6], nMirror) || !Layer(tokens[8], text.nLayer) || !Length(tokens[13], text.nWidth))
    return FALSE;
  text.bMirror = nMirror != 0;
  if (!ReadLine(text.sText, TRUE)) return FALSE;
  text.sText.TrimRight();
  return TRUE;
}

BOOL CProtelReader::ReadPad(PROTEL_PAD& pad) {
  CProtelTokens& tokens = m_tokens;
  constexpr uint32_t kPlaces = CProtelTokens::Places({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 18, 19});
  if (!NextTokens(tokens, kPlaces) || tokens.GetCount() < 26 || !Point(tokens, 2, pad.pos)) return FALSE;
  for (int i = 0; i < 3; ++i) {
    SIZE& size = pad.sizes[static_cast<size_t>(i)];
    if (!Length(tokens[4 + 3 * i], size.cx) || !Length(tokens[5 + 3 * i], size.cy) ||
        !Integer(tokens[6 + 3 * i], pad.shapes[static_cast<size_t>(i)]))
      return FALSE;
  }
  if (!Length(tokens[13], pad.nHole) || !Layer(tokens[15], pad.nLayer) || !Net(tokens[16], pad.nNet) ||
      !WholeAngle(tokens[18], pad.nAngle) || !Length(tokens[19], pad.nMask))
    return FALSE;
  return NextLine(pad.sName);
}

BOOL CProtelReader::ReadVia(PROTEL_VIA& via) {
  CProtelTokens& tokens = m_tokens;
  if (!NextTokens(tokens, CProtelTokens::Places({2, 3, 4, 5, 8, 15, 16})) || tokens.GetCount() < 13) return FALSE;
  if (!Point(tokens, 2, via.pos) || !Length(tokens[4], via.nDiameter) || !Length(tokens[5], via.nHole) ||
      !Net(tokens[8], via.nNet))
    return FALSE;
  if (tokens.GetCount() < 17) return TRUE;
  return Layer(tokens[15], via.nFrom) && Layer(tokens[16], via.nTo);
}

BOOL CProtelReader::ReadPolygon() {
  CProtelTokens& tokens = m_tokens;
  int nLayer = 0;
  if (!NextTokens(tokens, CProtelTokens::Places({0})) || tokens.GetCount() == 0 || !Layer(tokens[0], nLayer))
    return FALSE;
  Polygon polygon;
  polygon.bRead = ReadPolygonBody(polygon);
  // A polygon that failed keeps its place, so that later polygon numbers still count right.
  m_polygons[static_cast<size_t>(nLayer)].push_back(polygon);
  return polygon.bRead;
}

BOOL CProtelReader::ReadPolygonBody(Polygon& polygon) {
  CProtelTokens& tokens = m_tokens;
  constexpr uint32_t kFirst = CProtelTokens::Places({0});
  if (!NextTokens(tokens, kFirst) || tokens.GetCount() == 0 || !Net(tokens[0], polygon.nNet)) return FALSE;
  const int nSkipped = m_nVersion == 28 ? 3 : 2;
  for (int i = 0; i < nSkipped; ++i)
    if (!NextTokens(tokens, 0)) return FALSE;
  int nCount = 0;
  if (!NextTokens(tokens, kFirst) || tokens.GetCount() == 0 || !Integer(tokens[0], nCount) || nCount < 0) return FALSE;
  // The vertex count only says how many lines to read; the file's end bounds it.
  const int64_t nVertices = static_cast<int64_t>(nCount) + 1;
  for (int64_t i = 0; i < nVertices; ++i)
    if (!NextTokens(tokens, 0) || tokens.GetCount() != 2) return FALSE;
  // The arc flags stay in a line of their own while the arcs they announce are read.
  CString sArcLine;
  CProtelTokens arcs;
  if (!NextTokens(sArcLine, arcs) || arcs.GetCount() != nVertices) return FALSE;
  for (int i = 0; i < arcs.GetCount(); ++i) {
    if (arcs[i].sText == "0"sv) continue;
    std::string_view sLine;
    PROTEL_ARC arc;
    if (!NextLine(sLine) || !IsKey(sLine, "FA"sv) || !ReadArc(arc)) return FALSE;
  }
  return TRUE;
}

BOOL CProtelReader::SkipBracketed(std::string_view sOpen, std::string_view sClose) {
  std::string_view sLine;
  if (!NextLine(sLine) || !IsKey(sLine, sOpen)) return FALSE;
  while (NextLine(sLine))
    if (IsKey(sLine, sClose)) return TRUE;
  return FALSE;
}

BOOL CProtelReader::ReadNetDef() {
  CString sName;
  std::string_view sLine;
  const BOOL bRead = NextLine(sName) && NextLine(sLine) && SkipBracketed("("sv, ")"sv) && SkipBracketed("{"sv, "}"sv) &&
                     NextLine(sLine) && NextLine(sLine);
  if (!bRead) sName.Format("unknown_%d", ++m_nFailedNetDefs);
  m_netNames.push_back(sName);
  return bRead;
}

BOOL CProtelReader::ReadComponentHeader(PROTEL_COMPONENT& component) {
  CProtelTokens& tokens = m_tokens;
  int nDesignator = 0;
  int nComment = 0;
  constexpr uint32_t kPlaces = CProtelTokens::Places({2, 3, 4, 5, 11, 14});
  if (!NextLine(component.sPattern) || !NextTokens(tokens, kPlaces) || tokens.GetCount() < 14) return FALSE;
  if (!Point(tokens, 2, component.pos) || !Integer(tokens[4], nDesignator) || !Integer(tokens[5], nComment) ||
      !WholeAngle(tokens[11], component.nAngle))
    return FALSE;
  component.bShowDesignator = nDesignator != 0;
  component.bShowComment = nComment != 0;
  component.bTop = tokens.GetCount() < 15 || tokens[14].sText == "1"sv;
  if (!component.bTop) {
    component.nAngle = 180 - component.nAngle;
    if (component.nAngle < 0) component.nAngle += 360;
  }
  return TRUE;
}

BOOL CProtelReader::ReadComponent() {
  PROTEL_COMPONENT component;
  if (!ReadComponentHeader(component)) return FALSE;
  // The records are collected in lists kept from component to component, and every kept
  // component gets lists of its own size: no list grows step by step, none holds spare room.
  PROTEL_COMPONENT& lists = m_componentLists;
  ReadComponentRecords(lists, component.bTop);
  MoveExact(lists.tracks, component.tracks);
  MoveExact(lists.arcs, component.arcs);
  MoveExact(lists.fills, component.fills);
  MoveExact(lists.strings, component.strings);
  MoveExact(lists.pads, component.pads);
  m_budgetSink.Prepay(ComponentItems(component));
  m_components.push_back(std::move(component));
  return TRUE;
}

void CProtelReader::ReadComponentRecords(PROTEL_COMPONENT& component, BOOL bTop) {
  constexpr std::string_view kKeys[] = {"CT"sv, "CA"sv, "CF"sv, "CS"sv, "CP"sv, "CV"sv};
  std::string_view sLine;
  while (NextLine(sLine)) {
    if (sLine.empty()) continue;
    if (IsKey(sLine, "ENDCOMP"sv)) return;
    const std::string_view sKey = RecordKey(sLine, kKeys);
    BOOL bRead = TRUE;
    if (IsKey(sKey, "CT"sv)) {
      PROTEL_TRACK track;
      if ((bRead = ReadTrack(track))) component.tracks.push_back(track);
    } else if (IsKey(sKey, "CA"sv)) {
      PROTEL_ARC arc;
      if ((bRead = ReadArc(arc))) component.arcs.push_back(arc);
    } else if (IsKey(sKey, "CF"sv)) {
      PROTEL_FILL fill;
      if ((bRead = ReadFill(fill))) component.fills.push_back(fill);
    } else if (IsKey(sKey, "CS"sv)) {
      PROTEL_STRING text;
      if ((bRead = ReadString(text))) component.strings.push_back(std::move(text));
    } else if (IsKey(sKey, "CP"sv)) {
      PROTEL_PAD pad;
      if ((bRead = ReadPad(pad))) {
        m_budgetSink.Prepay(PadItems(pad, bTop));
        component.pads.push_back(std::move(pad));
      }
    } else if (IsKey(sKey, "CV"sv)) {
      PROTEL_VIA via;
      bRead = ReadVia(via);
    } else {
      bRead = FALSE;
    }
    // A record cut short by a stop is no syntax error.
    if (!bRead && !m_bStopReported) ReportError(CString(sKey), CAD_ERR_SYNTAX, nullptr);
  }
}

BOOL ImportProtel(const CString& sPath, IBoardImportSink* pSink) {
  CProtelReader reader;
  return reader.Import(sPath, pSink);
}
