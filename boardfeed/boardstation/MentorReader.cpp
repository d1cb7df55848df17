// The folder of a Boardstation board: which file is which, the order they are read in, numbers
// and units, the layer table, and the order in which the board goes to the sink.
#include "boardstation/MentorReader.h"
#include "boardstation/MentorText.h"

#include <base/LoadError.h>
#include <boardfeed/IBoardImportSink.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "framework/LineSpace.h"
#include "framework/PlainDecimal.h"
#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

using namespace mentortext;

namespace {

namespace fs = std::filesystem;

// The log texts of one kind: pszInput announces the file being read, pszFail tags the messages
// about files that failed or were passed over.
struct KindText {
  const char* pszInput;
  const char* pszFail;
};

// Indexed by kind, so the rows have to follow the order of the KIND_ values.
constexpr std::array<KindText, CMentorReader::KIND_COUNT> kKindTexts = {{
    {"Route...", "[Route]"},
    {"Neutral...", "[Neutral]"},
    {"PF...", "[PF]"},
    {"Comp...", "[Comp]"},
    {"Net...", "[Net]"},
}};

/// The extension a folder gives the file of each kind, in the order of the kinds.
constexpr std::array<const char*, CMentorReader::KIND_COUNT> kKindExtensions = {
    {".rte", ".neu", ".pf", ".cmp", ".net"}};

/// The lines of the classified prefix, each left-trimmed and right-trimmed.
std::vector<std::string_view> PrefixLines(std::string_view sText) {
  // The lines are views into sText, which has to outlive them.
  std::vector<std::string_view> lines;
  size_t nStart = 0;
  while (nStart < sText.size()) {
    // Either character ends a line, so a CR LF pair adds an empty entry. The checks below pass
    // over empty entries.
    size_t nEnd = sText.find_first_of("\r\n", nStart);
    if (nEnd == std::string_view::npos) nEnd = sText.size();
    lines.push_back(TrimView(sText.substr(nStart, nEnd - nStart)));
    nStart = nEnd + 1;
  }
  return lines;
}

bool IsQuote(char c) {
  return c == '"' || c == '\'';
}

/// The text trimmed, without its quote characters, trimmed again.
void Unquote(std::string_view sText, std::string& sOut) {
  sOut.clear();
  // The characters between quotes are taken a run at a time.
  for (std::string_view s = TrimView(sText); !s.empty();) {
    size_t nRun = 0;
    while (nRun < s.size() && !IsQuote(s[nRun])) ++nRun;
    sOut.append(s.substr(0, nRun));
    // Drops the quote as well. The last run has none behind it, and the minimum keeps the cut
    // inside the text.
    s.remove_prefix(std::min(nRun + 1, s.size()));
  }
  const std::string_view sTrimmed = TrimView(sOut);
  const size_t nFirst = sTrimmed.empty() ? 0 : static_cast<size_t>(sTrimmed.data() - sOut.data());
  // The tail goes first: erasing the front would shift the text and make the computed end wrong.
  sOut.erase(nFirst + sTrimmed.size());
  sOut.erase(0, nFirst);
}

/// The first c from p on, or pEnd.
const char* FindChar(const char* p, const char* pEnd, char c) {
  const void* pFound = std::memchr(p, c, static_cast<size_t>(pEnd - p));
  return pFound == nullptr ? pEnd : static_cast<const char*>(pFound);
}

/// The bracket that closes the one at p (brackets nest, quotes hide them), or pEnd; cQuote is
/// the quote left open at pEnd.
const char* BracketEnd(const char* p, const char* pEnd, char& cQuote) {
  // p has to stand on the opening bracket, which takes the depth to 1. In (a(b)c) the first
  // closing bracket takes it from 2 to 1, and the second reaches 0 and is returned.
  int nDepth = 0;
  cQuote = 0;
  for (; p < pEnd; ++p) {
    const char c = *p;
    if (cQuote != 0) {
      if (c == cQuote) cQuote = 0;
    } else if (c == '"' || c == '\'') {
      cQuote = c;
    } else if (c == '(') {
      ++nDepth;
    } else if (c == ')' && --nDepth == 0) {
      return p;
    }
  }
  return pEnd;
}

bool IsSignificant(std::string_view s) {
  return !s.empty() && s[0] != '#';
}

// The first two lines that are neither blank nor comments have to begin with UNITS and ST, in that
// order.
bool IsRoute(const std::vector<std::string_view>& lines) {
  std::vector<std::string_view> found;
  for (std::string_view s : lines) {
    if (IsSignificant(s)) found.push_back(s);
    if (found.size() == 2) break;
  }
  return found.size() == 2 && StartsWith(found[0], "UNITS") && StartsWith(found[1], "ST");
}

bool IsNeutralRecord(std::string_view s) {
  return StartsWith(s, "P_ADDP") || StartsWith(s, "BOARD") || StartsWith(s, "B_UNITS");
}

bool IsNeutral(const std::vector<std::string_view>& lines) {
  // Up to 50 lines of other text may stand before the first comment line. After it the first two
  // records must both be neutral ones, so a text without a comment line is not taken as neutral.
  size_t i = 0;
  int nBefore = 0;
  for (; i < lines.size() && (lines[i].empty() || lines[i][0] != '#'); ++i) {
    if (!lines[i].empty() && ++nBefore > 50) return false;
  }
  int nChecked = 0;
  for (; i < lines.size() && nChecked < 2; ++i) {
    if (!IsSignificant(lines[i])) continue;
    if (!IsNeutralRecord(lines[i])) return false;
    ++nChecked;
  }
  return nChecked == 2;
}

// The first line that is neither blank, a comment nor another $$ command decides: it has to be a
// $$create_ command.
bool IsPf(const std::vector<std::string_view>& lines) {
  for (std::string_view s : lines) {
    if (s.empty() || StartsWith(s, "//")) continue;
    if (StartsWith(s, "$$") && !StartsWith(s, "$$create_")) continue;
    return StartsWith(s, "$$create_");
  }
  return false;
}

bool IsCompHeader(std::string_view s) {
  static constexpr std::array<std::string_view, 6> kWords = {"reference", "part_number",    "symbol",
                                                             "geometry",  "board_location", "properties"};
  // Drops the leading "#", which the caller has checked. The six words must match in order and
  // number, in upper or lower case.
  const std::string sLower = Lower(TrimView(s.substr(1)));
  CMentorTokens tokens;
  CMentorReader::Tokenize(sLower, false, true, tokens);
  if (tokens.size() != kWords.size()) return false;
  for (size_t i = 0; i < kWords.size(); ++i) {
    if (tokens[i] != kWords[i]) return false;
  }
  return true;
}

// Looks for the column header among the comment lines. Ten other lines may stand before it; the
// eleventh ends the search.
bool IsComp(const std::vector<std::string_view>& lines) {
  int nWithout = 0;
  for (std::string_view s : lines) {
    if (s.empty()) continue;
    if (s[0] == '#') {
      if (IsCompHeader(s)) return true;
      continue;
    }
    if (++nWithout > 10) return false;
  }
  return false;
}

// Needs four NET lines with nothing but blanks and comments between them, so a text with fewer is
// not recognised.
bool IsNet(const std::vector<std::string_view>& lines) {
  int nRow = 0;
  for (std::string_view s : lines) {
    if (!IsSignificant(s)) continue;
    if (!StartsWith(s, "NET")) return false;
    if (++nRow == 4) return true;
  }
  return false;
}

/// An integer the plain reading refused, read by the checked scanner (the whole field or none).
[[gnu::noinline]] bool ReadOtherInt(std::string_view s, int& n) {
  return CNumberScan::Int(s, n) == NUMBER_OK;
}

/// A number the plain reading refused, read by the checked scanner (the whole field or none).
[[gnu::noinline]] bool ReadOtherReal(std::string_view s, double& d) {
  return CNumberScan::Double(s, d) == NUMBER_OK;
}

}  // namespace

CMentorReader::CMentorReader() = default;

CMentorReader::~CMentorReader() = default;

// The first check that passes decides, so a text that two of them would accept goes to the earlier
// one.
int CMentorReader::ClassifyText(std::string_view sText) {
  const std::vector<std::string_view> lines = PrefixLines(sText);
  if (IsRoute(lines)) return KIND_ROUTE;
  if (IsNeutral(lines)) return KIND_NEUTRAL;
  if (IsPf(lines)) return KIND_PF;
  if (IsComp(lines)) return KIND_COMP;
  if (IsNet(lines)) return KIND_NET;
  return KIND_NONE;
}

int CMentorReader::ClassifyFile(CTextLineFile& file) {
  std::string sText;
  std::string_view sLine;
  // Reads only as much as the checks need. The size is tested before each line, so the text can
  // pass the limit by the last line added.
  while (sText.size() < kClassifyBytes && file.ReadLine(sLine)) {
    sText.append(sLine.substr(0, kClassifyLineChars));
    sText += '\n';
  }
  return ClassifyText(sText);
}

// Splits a line at blanks. Quoted tokens lose their quotes and bracketed ones their outer
// brackets: with bBrackets set, R1 "a b" (x,y) gives R1, a b and the bracketed x,y. False means a
// quote was left open. Without bCloseOpen it returns at that point, with only the tokens before
// it.
bool CMentorReader::Tokenize(std::string_view s, bool bBrackets, bool bCloseOpen, CMentorTokens& tokens) {
  tokens.Clear();
  bool bClosed = true;
  const char* p = s.data();
  const char* const pEnd = p + s.size();
  for (;;) {
    while (p < pEnd && IsFieldBlank(*p)) ++p;
    if (p == pEnd) return bClosed;
    const char c = *p;
    // Quotes and the opening bracket lie below ')': one comparison passes most tokens on.
    const bool bMaySpecial = static_cast<unsigned char>(c) < ')';
    if (bMaySpecial && (c == '"' || c == '\'')) {
      const char* pClose = FindChar(p + 1, pEnd, c);
      if (pClose == pEnd) {
        bClosed = false;
        if (!bCloseOpen) return false;
        // The open quote is taken to cover a single word: "ab cd without its closing quote gives
        // ab and cd.
        for (pClose = p + 1; pClose < pEnd && !IsFieldBlank(*pClose);) ++pClose;
      }
      tokens.Add(std::string_view(p + 1, static_cast<size_t>(pClose - p - 1)), false);
      p = pClose < pEnd ? pClose + 1 : pEnd;
      continue;
    }
    if (bMaySpecial && c == '(' && bBrackets) {
      char cQuote = 0;
      const char* pClose = BracketEnd(p, pEnd, cQuote);
      // A quote open at the end of the line may close on the next one.
      if (cQuote != 0 && !bCloseOpen) return false;
      // A missing closing bracket alone does not make the result false; the token then runs to the
      // end of the line.
      bClosed = bClosed && cQuote == 0;
      tokens.Add(std::string_view(p + 1, static_cast<size_t>(pClose - p - 1)), true);
      p = pClose < pEnd ? pClose + 1 : pEnd;
      continue;
    }
    const char* pStart = p;
    // Quotes and brackets count only at the start of a token. Inside a word they are ordinary
    // characters, so A"B C" gives A"B and C".
    for (++p; p < pEnd && !IsFieldBlank(*p);) ++p;
    tokens.Add(std::string_view(pStart, static_cast<size_t>(p - pStart)), false);
  }
}

// Splits at the one comma outside quotes: "A,B",C gives the name A,B and the value C. With no such
// comma, or with two, it returns false and leaves both outputs untouched.
bool CMentorReader::SplitProperty(std::string_view sText, std::string& sName, std::string& sValue) {
  size_t nComma = std::string_view::npos;
  char cQuote = 0;
  for (size_t i = 0; i < sText.size(); ++i) {
    const char c = sText[i];
    if (cQuote != 0) {
      if (c == cQuote) cQuote = 0;
    } else if (c == '"' || c == '\'') {
      cQuote = c;
    } else if (c == ',') {
      if (nComma != std::string_view::npos) return false;
      nComma = i;
    }
  }
  if (nComma == std::string_view::npos) return false;
  Unquote(sText.substr(0, nComma), sName);
  Unquote(sText.substr(nComma + 1), sValue);
  return true;
}

// The centre of the circle through three points. In scaled units (0,0), (2,0) and (0,2) give d = 8
// and the centre (1,1).
bool CMentorReader::CircleCentre(const POINT& a, const POINT& b, const POINT& c, POINT& centre) {
  // Scaled down first so that the products below stay well inside a double's exact range.
  constexpr double kScale = 0.0001;
  const double ax = a.x * kScale, ay = a.y * kScale;
  const double bx = b.x * kScale, by = b.y * kScale;
  const double cx = c.x * kScale, cy = c.y * kScale;
  const double d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  // d is four times the signed area of the triangle, so it is close to zero when the points lie in
  // a line or coincide, and the divisions below would fail.
  if (std::fabs(d) < 1e-12) return false;
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d / kScale;
  const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d / kScale;
  // Points almost in a line put the centre very far away, where it may no longer fit a LONG.
  if (!FitsLong(ux) || !FitsLong(uy)) return false;
  centre = {IMath::Long(ux), IMath::Long(uy)};
  return true;
}

std::string CMentorReader::Upper(std::string_view s) {
  std::string sOut(s);
  // toupper is defined for the values of an unsigned char, so a negative char has to be cast
  // first.
  for (char& c : sOut) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return sOut;
}

// --- Numbers -------------------------------------------------------------------------------

bool CMentorReader::ToInt(std::string_view s, int& n) const {
  // Empty and overlong fields are refused before either of the two number readers sees them.
  if (s.empty() || s.size() > 32) return false;
  return ReadPlainInt(s, n) || ReadOtherInt(s, n);
}

bool CMentorReader::ToReal(std::string_view s, double& d) const {
  if (s.empty() || s.size() > 64) return false;
  return ReadPlainDecimal(s, d) || ReadOtherReal(s, d);
}

// Reads a number in the file's unit and converts it with the current m_dScale. It is false for
// text that is no number and for a result outside a LONG. Negative values pass, which lets Point
// use it for coordinates.
bool CMentorReader::Size(std::string_view s, LONG& n) const {
  double d = 0.0;
  return ToReal(s, d) && ScaledSize(d, n);
}

bool CMentorReader::ScaledSize(double d, LONG& n) const {
  if (!FitsLong(d * m_dScale)) return false;
  n = IMath::Long(d * m_dScale);
  return true;
}

bool CMentorReader::Point(std::string_view x, std::string_view y, POINT& p) const {
  return Size(x, p.x) && Size(y, p.y);
}

// Unlike Point, this also takes out the board's own origin and rotation.
bool CMentorReader::BoardPoint(std::string_view x, std::string_view y, POINT& p) const {
  double dx = 0.0;
  double dy = 0.0;
  if (!ToReal(x, dx) || !ToReal(y, dy)) return false;
  // The origin is held in the file's unit, so it is subtracted before scaling: with an origin of
  // 1, an x of 3 becomes two units times the scale.
  dx = (dx - m_dOriginX) * m_dScale;
  dy = (dy - m_dOriginY) * m_dScale;
  if (!FitsLong(dx) || !FitsLong(dy)) return false;
  p = {IMath::Long(dx), IMath::Long(dy)};
  // Turns the point back by the board's rotation: a rotation of 90 is undone by a turn of 270.
  // BoardAngle subtracts the same rotation, so positions and angles must change together.
  if (m_nRotation != 0) IMath::RotateInt(&p, (360 - m_nRotation) % 360);
  return true;
}

int CMentorReader::BoardAngle(double dAngle) const {
  const int nAngle = IMath::Long(std::fmod(dAngle, 360.0)) - m_nRotation;
  // The difference may be negative, and so may its remainder: 30 on a board rotated by 90 gives
  // -60 and then 300.
  return ((nAngle % 360) + 360) % 360;
}

void CMentorReader::SyntaxError(std::string_view sLine) {
  ReportError(CString(sLine), CAD_ERR_SYNTAX, nullptr);
}

// --- Layers --------------------------------------------------------------------------------

int CMentorReader::LayerIndex(std::string_view sName) {
  const auto it = m_layerIndex.find(std::string(sName));
  // Looking up a name also adds it: an unknown one gets the number just past the table.
  // ResolveLayers relies on this for layers that no file names.
  if (it != m_layerIndex.end()) return it->second;
  const int nLayer = static_cast<int>(m_layerNames.size());
  SetLayerName(nLayer, sName);
  return nLayer;
}

void CMentorReader::SetLayerName(int nLayer, std::string_view sName) {
  // Names and used flags grow together, since both are indexed by the layer number.
  if (nLayer >= static_cast<int>(m_layerNames.size())) {
    m_layerNames.resize(static_cast<size_t>(nLayer) + 1);
    m_layerUsed.resize(static_cast<size_t>(nLayer) + 1, false);
  }
  std::string& sOld = m_layerNames[static_cast<size_t>(nLayer)];
  const auto it = m_layerIndex.find(sOld);
  // The old name leaves the index only if it leads to this layer. Another layer may bear the same
  // name and own the entry.
  if (it != m_layerIndex.end() && it->second == nLayer) m_layerIndex.erase(it);
  sOld = sName;
  // emplace does not overwrite, so among layers of the same name the index keeps the one it
  // already has. Empty names stay out of it.
  if (!sOld.empty()) m_layerIndex.emplace(sOld, nLayer);
}

void CMentorReader::MarkUsed(int nLayer) {
  if (nLayer < 0) return;
  // A layer beyond the table is named in the log and takes no place in it: neither top nor
  // bottom, and no number the reader gives a layer of its own comes after it.
  CheckLayerId(nLayer);
  if (nLayer >= kLayerLimit) return;
  if (nLayer >= static_cast<int>(m_layerUsed.size())) {
    // The new entries have no name yet. NameUsedLayers gives one to those still unnamed after the
    // files are read.
    m_layerNames.resize(static_cast<size_t>(nLayer) + 1);
    m_layerUsed.resize(static_cast<size_t>(nLayer) + 1, false);
  }
  m_layerUsed[static_cast<size_t>(nLayer)] = true;
}

void CMentorReader::CheckLayerId(int nLayer) {
  // Inserting into the set fails for a number already there, which limits the log to one message
  // per layer.
  if (nLayer < kLayerLimit || !m_reportedLayers.insert(nLayer).second) return;
  CString sLayer;
  sLayer.Format("%d", nLayer);
  ReportMessage(sLayer, BoardfeedString(IDS_LAYER_BEYOND_TABLE), FALSE, nullptr);
}

// Settles which layers are top, bottom, mask and silkscreen. It needs the used flags and vias of
// the files, so it runs after the reading and before anything is sent.
void CMentorReader::ResolveLayers() {
  int nLowUsed = -1;
  int nHighUsed = -1;
  for (size_t i = 0; i < m_layerUsed.size(); ++i) {
    if (!m_layerUsed[i]) continue;
    if (nLowUsed < 0) nLowUsed = static_cast<int>(i);
    nHighUsed = static_cast<int>(i);
  }
  // Two different used layers are enough to tell the outer ones: the lowest is the top and the
  // highest the bottom. With one or none, the layers named TOP and BOT are taken, or added if
  // missing.
  if (nLowUsed >= 0 && nLowUsed != nHighUsed) {
    m_nTop = nLowUsed;
    m_nBottom = nHighUsed;
  } else {
    m_nTop = LayerIndex("TOP");
    m_nBottom = LayerIndex("BOT");
    MarkUsed(m_nTop);
    MarkUsed(m_nBottom);
    // The files' via layers say nothing about these two: the highest via layer becomes Bottom.
    int nHighest = std::numeric_limits<int>::min();
    for (const CMentorVia& via : m_vias) {
      if (via.nTo >= 0) nHighest = std::max({nHighest, via.nFrom, via.nTo});
    }
    for (CMentorVia& via : m_vias) {
      if (via.nTo < 0) continue;
      // An end on the highest layer goes to the bottom and any other to the top: with 4 as the
      // highest, a via from 1 to 4 runs from top to bottom. Vias with a negative nTo take no part.
      via.nFrom = via.nFrom < nHighest ? m_nTop : m_nBottom;
      via.nTo = via.nTo < nHighest ? m_nTop : m_nBottom;
    }
  }
  // Looked up after top and bottom are settled. LayerIndex does not mark them as used, so it adds
  // them without affecting that choice.
  m_nMaskTop = LayerIndex("SolderMask_Top");
  m_nMaskBottom = LayerIndex("SolderMask_Bot");
  m_nSilkTop = LayerIndex("Silkscreen_Top");
  m_nSilkBottom = LayerIndex("Silkscreen_Bot");
  // Has to come before the sorting by name below: a layer that is named SIGNAL_ here still gets
  // into m_signalLayers.
  NameUsedLayers();
  for (size_t i = 0; i < m_layerUsed.size(); ++i) {
    if (!m_layerUsed[i]) continue;
    if (StartsWith(m_layerNames[i], "SIGNAL_")) m_signalLayers.push_back(static_cast<int>(i));
    if (StartsWith(m_layerNames[i], "POWER_")) m_powerLayers.push_back(static_cast<int>(i));
  }
}

void CMentorReader::NameUsedLayers() {
  // A layer that records use but no file names would never be set, and what lies on it would not
  // reach the board: it takes the name the route file gives copper of its number.
  for (size_t i = 0; i < m_layerUsed.size(); ++i) {
    if (!m_layerUsed[i] || !m_layerNames[i].empty() || i >= static_cast<size_t>(kLayerLimit)) continue;
    std::string sName = "SIGNAL_" + std::to_string(i);
    // Another layer may already be called SIGNAL_3; layer 3 then becomes LAYER_3, so that the two
    // stay apart in the index.
    if (m_layerIndex.count(sName) != 0) sName = "LAYER_" + std::to_string(i);
    SetLayerName(static_cast<int>(i), sName);
    ReportMessage(CString(sName), BoardfeedString(IDS_LAYER_UNNAMED), FALSE, nullptr);
  }
}

void CMentorReader::SendLayers() {
  const std::array<std::pair<int, int>, 6> kinds = {
      {{m_nTop, 1}, {m_nBottom, 2}, {m_nMaskTop, 5}, {m_nMaskBottom, 6}, {m_nSilkTop, 7}, {m_nSilkBottom, 8}}};
  for (size_t i = 0; i < m_layerNames.size(); ++i) {
    if (m_layerNames[i].empty()) continue;
    const int nLayer = static_cast<int>(i);
    // A used layer is sent with 3 and an unused one with 0, unless it is one of the six above. The
    // first match counts, so a number listed twice takes the earlier kind. Unnamed layers are not
    // sent.
    int nKind = m_layerUsed[i] ? 3 : 0;
    for (const auto& [nSpecial, nSpecialKind] : kinds) {
      if (nSpecial == nLayer) {
        nKind = nSpecialKind;
        break;
      }
    }
    CheckLayerId(nLayer);
    m_pSink->SetLayer(nLayer, m_layerNames[i].c_str(), nKind, FALSE, 0, 0);
  }
  // The drill layers have a numbering of their own, marked by TRUE, so 0 to 2 do not clash with
  // the board layers sent above.
  m_pSink->SetLayer(0, "Drl", 11, TRUE, 0, 0);
  m_pSink->SetLayer(1, "Outline", 12, TRUE, 0, 0);
  m_pSink->SetLayer(2, "Npth", 0, TRUE, 0, 0);
  for (size_t k = 0; k < m_spans.size(); ++k) {
    const auto [nFrom, nTo] = m_spans[k];
    CString sName;
    sName.Format("Drl%d_%d", nFrom, nTo);
    // 0 to 2 are taken, so the spans start at 3: a first span from 1 to 4 becomes layer 3 with the
    // name Drl1_4.
    const int nLayer = static_cast<int>(k) + 3;
    CheckLayerId(nLayer);
    m_pSink->SetLayer(nLayer, sName, 11, TRUE, nFrom, nTo);
  }
}

// --- The folder ----------------------------------------------------------------------------

std::vector<std::string> CMentorReader::FolderFiles(const CString& sFolder) {
  std::vector<std::string> names;
  std::error_code error;
  // The error codes keep the file system from throwing. A folder that cannot be opened gives an
  // empty list, a failure on the way ends the list early, and an entry whose type cannot be read
  // is left out.
  for (fs::directory_iterator it(sFolder.str(), error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  // The listing order of a folder is the file system's own: byte order makes the choice among
  // files of one kind the same on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

int CMentorReader::KindOfName(std::string_view sName) {
  // Only the last extension counts, in upper or lower case: A.B.RTE is a route file. What a file
  // really is gets decided from its contents by ClassifyFile.
  const size_t nDot = sName.rfind('.');
  if (nDot == std::string_view::npos) return KIND_NONE;
  std::string sExtension(sName.substr(nDot));
  std::transform(sExtension.begin(), sExtension.end(), sExtension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto found = std::find(kKindExtensions.begin(), kKindExtensions.end(), sExtension);
  return found == kKindExtensions.end() ? KIND_NONE : static_cast<int>(found - kKindExtensions.begin());
}

bool CMentorReader::DesignFiles(const CString& sFolder, std::vector<CString>& files) {
  files.clear();
  // Lists every regular file of the folder, including those that FindFiles would not recognise.
  for (const std::string& sName : FolderFiles(sFolder)) files.emplace_back((fs::path(sFolder.str()) / sName).string());
  return true;
}

bool CMentorReader::MayHoldNothing(const CString& sPath) const {
  // A file with one of the design's extensions is expected to have contents; others may turn out
  // empty of them.
  return KindOfName(fs::path(sPath.str()).filename().string()) == KIND_NONE;
}

// Fills paths with one file per kind, empty where there is none. The files are all classified
// before one is chosen, so a refusal comes ahead of the messages about files passed over.
void CMentorReader::FindFiles(const CString& sFolder, std::vector<std::string>& paths) {
  paths.assign(KIND_COUNT, std::string());
  std::vector<std::pair<std::string, int>> kinds;
  CTextLineFile file;
  for (const std::string& sName : FolderFiles(sFolder)) {
    const std::string sPath = (fs::path(sFolder.str()) / sName).string();
    const int nKind = file.Open(CString(sPath)) ? ClassifyFile(file) : KIND_NONE;
    file.Close();
    // An overlong line ends the search with the paths still empty.
    if (file.IsLineTooLong()) {
      SetFileName(file.GetName());
      ReportLineTooLong(file.GetLine());
      return;
    }
    kinds.emplace_back(sName, nKind);
  }
  // A file named as one of the design's that is none of them holds what the design lacks.
  for (const auto& [sName, nKind] : kinds) {
    if (nKind != KIND_NONE || KindOfName(sName) == KIND_NONE) continue;
    RefuseFile(CString((fs::path(sFolder.str()) / sName).string()), CString());
    return;
  }
  std::array<std::vector<std::string>, KIND_COUNT> passedOver;
  for (const auto& [sName, nKind] : kinds) {
    const std::string sPath = (fs::path(sFolder.str()) / sName).string();
    if (nKind == KIND_NONE) {
      ReportMessage(CString(sName), BoardfeedString(IDS_FILE_NOT_RECOGNISED), FALSE, nullptr);
      PassOver(CString(sPath));
      continue;
    }
    std::string& sChosen = paths[static_cast<size_t>(nKind)];
    // The names come in byte order and the last one of a kind is kept: of a.rte and b.rte, b.rte
    // is read and a.rte is reported as passed over.
    if (!sChosen.empty()) {
      passedOver[static_cast<size_t>(nKind)].push_back(fs::path(sChosen).filename().string());
      PassOver(CString(sChosen));
    }
    sChosen = sPath;
  }
  for (int nKind = 0; nKind < KIND_COUNT; ++nKind) {
    const std::vector<std::string>& skipped = passedOver[static_cast<size_t>(nKind)];
    if (skipped.empty()) continue;
    CString sNames;
    for (const std::string& sName : skipped) sNames += CString(sName) + " ";
    sNames.TrimRight();
    ReportMessage(sNames, BoardfeedString(IDS_FILES_PASSED_OVER) + kKindTexts[static_cast<size_t>(nKind)].pszFail,
                  FALSE, nullptr);
  }
}

// The size of what has been read so far. ReadFile compares it before and after a file to see
// whether the file added something.
size_t CMentorReader::RecordCount() const {
  return static_cast<size_t>(m_nets.GetCount()) + m_vias.size() + m_components.size() + m_boardParts.size() +
         m_holes.size() + m_padStacks.size() + m_geometries.size() + m_genericParts.size() + m_boardOutline.size() +
         m_terminals.size();
}

// Reads one file with the reader of its kind. A file that does not open leaves bRead false and
// ends in the same failure message as one that cannot be read.
void CMentorReader::ReadFile(int nKind, const std::string& sPath) {
  if (IsStopped()) return;
  const KindText& text = kKindTexts[static_cast<size_t>(nKind)];
  const size_t nRecords = RecordCount();
  ReportLog(BoardfeedString(IDS_INPUT) + text.pszInput + "[" + fs::path(sPath).filename().string().c_str() + "]");
  m_pSink->SetProgressPos(0);
  // Open starts the file afresh (line counter, push-back, too-long state): the base's line
  // file and its buffers serve every file of the folder.
  m_bReading = true;
  bool bRead = false;
  if (m_pFile->Open(sPath)) {
    SetFileName(m_pFile->GetName());
    m_nProgressCount = 0;
    m_nProgressStep = SatLong(m_pFile->GetLength() / 100);
    if (nKind == KIND_ROUTE) bRead = ReadRoute();
    if (nKind == KIND_NEUTRAL) bRead = ReadNeutral();
    if (nKind == KIND_PF) bRead = ReadPf();
    if (nKind == KIND_COMP) bRead = ReadCompFile();
    if (nKind == KIND_NET) bRead = ReadNetFile();
    // An overlong line turns the result into a failure, whatever the reader returned.
    if (StopAtLongLine()) bRead = false;
  }
  m_bReading = false;
  m_pFile->Close();
  // A file counts as taken only if the tables have grown, not merely because its reader returned
  // true.
  if (RecordCount() > nRecords) NoteTaken();
  if (!bRead) ReportMessage(CString(sPath), BoardfeedString(IDS_FAIL_TO_INPUT) + text.pszFail, TRUE, nullptr);
  RefuseUntakenFile();
}

void CMentorReader::ReadJoinedLine(std::string_view& sLine) {
  sLine = TrimRightView(sLine);
  std::string_view sNext;
  // A line continues on the next when it ends in a blank and a hyphen. The blank is needed, since
  // a hyphen directly after text may belong to a name.
  while (sLine.size() >= 2 && sLine[sLine.size() - 1] == '-' && sLine[sLine.size() - 2] == ' ') {
    KeepJoined(sLine);
    // The hyphen becomes a blank, so NET A U1-1 - followed by U2-3 keeps the two pins apart.
    m_sJoined.back() = ' ';
    // Set before the read, so that the view is right even if the file ends here and the loop
    // breaks.
    sLine = m_sJoined;
    if (!ReadLineView(sNext, TRUE)) break;
    m_sJoined.append(TrimRightView(sNext));
    // Appending may have moved the string, so the view is taken again. The loop then checks
    // whether the added line continues too.
    sLine = m_sJoined;
  }
}

// Moves the line into m_sJoined and points sLine at it. From the second continuation on the line
// already lies there, and cutting the length avoids assigning the string from a view of itself.
void CMentorReader::KeepJoined(std::string_view& sLine) {
  // The next read may reuse the storage the line lies in.
  if (sLine.data() == m_sJoined.data())
    m_sJoined.resize(sLine.size());
  else
    m_sJoined.assign(sLine);
  sLine = m_sJoined;
}

// Reads the files of the folder in a fixed order, then resolves the layers and sends the board to
// the sink. It returns FALSE when nothing is recognised, when the search was stopped or on a user
// abort, before the board's contents are sent.
BOOL CMentorReader::ReadDesign(const CString& sFolder) {
  m_bNeutralUnits = true;
  std::vector<std::string> paths;
  FindFiles(sFolder, paths);
  if (IsStopped()) return FALSE;
  auto has = [&](int nKind) { return !paths[static_cast<size_t>(nKind)].empty(); };
  // A folder of nothing the reader knows is refused in one line: the files passed over on the
  // way are no news beside it.
  if (std::none_of(paths.begin(), paths.end(), [](const std::string& sPath) { return !sPath.empty(); })) {
    m_budgetSink.Refuse(BoardfeedString(IDS_ERROR) + ": " + BoardfeedString(IDS_NOTHING_RECOGNISED) + ": " +
                        CLoadError::Visible(sFolder));
    return FALSE;
  }
  m_bHasNeutral = has(KIND_NEUTRAL);
  if (has(KIND_ROUTE)) ReadFile(KIND_ROUTE, paths[KIND_ROUTE]);
  if (m_bHasNeutral) {
    m_bNoPf = !has(KIND_PF);
    ReadFile(KIND_NEUTRAL, paths[KIND_NEUTRAL]);
  }
  if (has(KIND_PF)) ReadFile(KIND_PF, paths[KIND_PF]);
  // Comp and net files are read only without a neutral file. With one they stay unread, even if
  // the folder has them.
  if (!m_bHasNeutral) {
    if (has(KIND_COMP)) ReadFile(KIND_COMP, paths[KIND_COMP]);
    m_bNeutralUnits = false;
    if (has(KIND_NET)) ReadFile(KIND_NET, paths[KIND_NET]);
  }
  if (CheckUserAbort()) return FALSE;
  // What is built from here on comes from the folder as a whole.
  SetFileName(sFolder);
  ResolveLayers();
  // A lowest layer above the highest means an empty range, which is then replaced by the whole
  // board from top to bottom.
  if (m_nLowest > m_nHighest) {
    m_nLowest = m_nTop;
    m_nHighest = m_nBottom;
  }
  SetPadRoles();
  EmitComponents();
  EmitBoardParts();
  EmitVias();
  EmitPackages();
  EmitBoardOutline();
  m_nets.SendToSink(m_pSink);
  // Sends the layer names and drill spans as they stand, so whatever adds to them has to run
  // before this.
  SendLayers();
  return TRUE;
}

void CMentorReader::StartProgress(UINT nText, size_t nCount) {
  ReportLog(BoardfeedString(nText) + "...");
  m_pSink->SetProgressPos(0);
  // About a hundred steps for a large count: 250 items give a step of 2 and 125 moves of the bar.
  // The minimum of 1 keeps StepItem from dividing by zero when there are fewer than 100.
  m_nItemStep = std::max<size_t>(nCount / 100, 1);
  m_nItemCount = 0;
}

void CMentorReader::StepItem() {
  if (++m_nItemCount % m_nItemStep == 0) m_pSink->StepProgress();
}

BOOL ImportMentor(const CString& sFolder, IBoardImportSink* pSink) {
  // A new reader for each import, so no units, layers or tables carry over from one board to the
  // next.
  CMentorReader reader;
  return reader.Import(sFolder, pSink);
}
