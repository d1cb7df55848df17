// The route file of a Boardstation folder: units and layer names in its header, then net
// sections of track chains, areas and islands. Tracks and filled areas go to the sink as they
// are read; vias named by a chain are kept for the emission.
#include "boardstation/MentorReader.h"
#include "boardstation/MentorText.h"

#include <boardfeed/IBoardImportSink.h>

#include "framework/PlainDecimal.h"

#include <algorithm>
#include <cctype>

using namespace std::string_view_literals;
using namespace mentortext;

namespace {

// Largest count a record may announce; a larger one is refused before its following lines are
// consumed.
constexpr int kMaxCount = 99999;
constexpr int kMaxXrfLayer = 9999;
constexpr int kMaxSegLayer = 999;

// A bare prefix test. Since "# NET" also starts with '#', callers must ask this before they skip
// comment lines.
bool IsNetHeader(std::string_view s) {
  return StartsWith(s, "# NET") || StartsWith(s, "NET");
}

/// The start of the field after the one ending at p: p must stand on a blank, and a field must
/// follow the blanks. nullptr otherwise, as for a p that is already nullptr.
inline const char* NextField(const char* p, const char* pEnd) {
  // Passing nullptr through lets a chain of field reads run on after a failure, so the caller
  // tests the result once at the end.
  if (p == nullptr || p == pEnd || !IsFieldBlank(*p)) return nullptr;
  while (p < pEnd && IsFieldBlank(*p)) ++p;
  return p < pEnd ? p : nullptr;
}

/// The plain decimal starting the field after the one ending at p: the character after it, or
/// nullptr.
inline const char* NextDecimal(const char* p, const char* pEnd, double& d) {
  p = NextField(p, pEnd);
  return p == nullptr ? nullptr : ScanPlainDecimal(p, pEnd, d);
}

/// The same for a plain integer.
inline const char* NextInt(const char* p, const char* pEnd, int& n) {
  p = NextField(p, pEnd);
  return p == nullptr ? nullptr : ScanPlainInt(p, pEnd, n);
}

}  // namespace

// Reads up to the first net header and pushes that line back, so that ReadRoute meets it again as
// the start of its first section.
void CMentorReader::ReadRouteHeader() {
  std::string_view s;
  while (ReadLineOf(s)) {
    if (IsNetHeader(s)) {
      PushBackLine(CString(s));
      return;
    }
    if (s[0] == '#') continue;
    Tokenize(s, true, true, m_tokens);
    if (m_tokens[0] == "UNITS"sv) {
      if (m_tokens.size() != 2)
        SyntaxError(s);
      else if (m_tokens[1] == "TN"sv)
        m_dScale = kUnitsPerTn;
      continue;
    }
    if (m_tokens[0] != "XRF"sv) continue;
    int nLayer = -1;
    if (m_tokens.size() != 3 || !ToInt(m_tokens[1], nLayer) || nLayer < 0 || nLayer > kMaxXrfLayer) {
      SyntaxError(s);
      continue;
    }
    SetLayerName(nLayer, m_tokens[2]);
    // With the starting values 1000 and 0, layers 3 and then 7 leave the range at 3 to 7.
    m_nLowest = std::min(m_nLowest, nLayer);
    m_nHighest = std::max(m_nHighest, nLayer);
  }
}

bool CMentorReader::ReadRoute() {
  ReadRouteHeader();
  std::string_view s;
  int nNet = -1;
  bool bInSection = false;
  while (ReadLineOf(s)) {
    if (IsNetHeader(s)) {
      // Both forms leave the same rest: "# NET GND" and "NET GND" each give " GND", one token.
      // With no name or several tokens the section stays closed, and the lines up to the next good
      // header are reported.
      const size_t nSkip = StartsWith(s, "# NET") ? 5 : 3;
      Tokenize(s.substr(nSkip), true, true, m_tokens);
      bInSection = m_tokens.size() == 1;
      if (!bInSection) {
        SyntaxError(s);
        continue;
      }
      nNet = m_nets.FindOrAddNet(m_tokens[0]);
      continue;
    }
    // The closing line falls into the branch below, as does what follows it until another header.
    if (bInSection && StartsWith(s, "ST")) bInSection = false;
    if (!bInSection) {
      SyntaxError(s);
      continue;
    }
    if (s[0] == '#') continue;
    Tokenize(s, true, true, m_tokens);
    ReadRouteRecord(s, m_tokens, nNet);
  }
  return true;
}

// Here t is m_tokens itself, which the readers called from here refill with each line they
// tokenize. Take what is needed from t before reading further lines.
void CMentorReader::ReadRouteRecord(std::string_view sLine, const CMentorTokens& t, int nNet) {
  const std::string_view sKey = t[0];
  if (sKey == "WIR"sv || sKey == "ANT"sv || sKey == "INC"sv) {
    int nCount = 0;
    if (t.size() < 2 || !ToInt(t[1], nCount) || nCount < 1 || nCount > kMaxCount) return SyntaxError(sLine);
    return ReadSegments(nCount, nNet);
  }
  if (sKey == "FIL"sv || sKey == "ARE"sv || sKey == "ARS"sv) return ReadArea(t, sLine);
  if (sKey == "ISL"sv || sKey == "ISS"sv) {
    int nCount = 0;
    if (t.size() < 2 || !ToInt(t[1], nCount) || nCount < 0 || nCount > kMaxCount) return SyntaxError(sLine);
    // The vertices are consumed and checked but not kept; left unread, they would reach ReadRoute
    // as unknown records.
    ReadVertices(nCount, nullptr);
    return;
  }
  SyntaxError(sLine);
}

// On FALSE the outputs may already be partly written, so the caller has to value the line afresh.
bool CMentorReader::ReadPlainSegment(std::string_view sLine, POINT& pos, int& nLayer, LONG& nWidth) const {
  if (!StartsWith(sLine, "SEG")) return false;
  const char* const pEnd = sLine.data() + sLine.size();
  double dX = 0.0;
  double dY = 0.0;
  double dWidth = 0.0;
  // Each step needs a blank where the last one stopped, so "SEGX" or a number with letters
  // attached fails here and goes to the tokenizer.
  const char* p = NextDecimal(sLine.data() + 3, pEnd, dX);
  p = NextDecimal(p, pEnd, dY);
  p = NextInt(p, pEnd, nLayer);
  p = NextField(p, pEnd);
  // A width that does not start with a digit names a via's pad stack.
  if (p == nullptr || !std::isdigit(static_cast<unsigned char>(*p))) return false;
  p = ScanPlainDecimal(p, pEnd, dWidth);
  if (p == nullptr || (p != pEnd && !IsFieldBlank(*p))) return false;
  return nLayer >= 1 && nLayer <= kMaxSegLayer && ScaledSize(dX, pos.x) && ScaledSize(dY, pos.y) &&
         ScaledSize(dWidth, nWidth);
}

// Only SEG lines count towards nCount, malformed ones included; PRP and unknown lines do not. The
// chain end is local, so separate records are never joined by a track.
void CMentorReader::ReadSegments(int nCount, int nNet) {
  std::string_view sLine;
  ChainEnd last;
  for (int nRead = 0; nRead < nCount && ReadLineOf(sLine);) {
    POINT p{0, 0};
    int nLayer = 0;
    LONG nWidth = 0;
    if (ReadPlainSegment(sLine, p, nLayer, nWidth)) {
      ++nRead;
      AddChainPoint(last, p, nWidth, nLayer, nNet);
      continue;
    }
    Tokenize(sLine, true, true, m_tokens);
    if (m_tokens[0] == "PRP"sv) continue;
    if (m_tokens[0] != "SEG"sv) {
      SyntaxError(sLine);
      continue;
    }
    ++nRead;
    if (m_tokens.size() < 5 || !Point(m_tokens[1], m_tokens[2], p) || !ToInt(m_tokens[3], nLayer) || nLayer < 1 ||
        nLayer > kMaxSegLayer) {
      SyntaxError(sLine);
      continue;
    }
    const std::string_view sWidth = m_tokens[4];
    if (sWidth.empty()) {
      SyntaxError(sLine);
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(sWidth[0]))) {
      // A via point leaves the chain end alone: point A, a via, then point B still draws one track
      // from A to B.
      if (!m_bHasNeutral) AddVia(p, nNet, sWidth, nLayer, -1);
      continue;
    }
    if (!Size(sWidth, nWidth)) {
      SyntaxError(sLine);
      continue;
    }
    AddChainPoint(last, p, nWidth, nLayer, nNet);
  }
}

// A track takes the width and layer of its starting point. Points of widths 10, 20 and 30 draw two
// tracks, 10 and 20 wide; a lone point draws nothing.
void CMentorReader::AddChainPoint(ChainEnd& last, POINT p, LONG nWidth, int nLayer, int nNet) {
  if (last.bSet) {
    MarkUsed(last.nLayer);
    m_pSink->AddLine(&last.pos, &p, last.nWidth, last.nLayer, nNet);
  }
  last = {true, p, nWidth, nLayer};
}

// FALSE means the file ended early. A malformed VER line is counted yet adds no point, so the list
// can be shorter than nCount.
bool CMentorReader::ReadVertices(int nCount, std::vector<POINT>* pPoints) {
  std::string_view sLine;
  for (int nRead = 0; nRead < nCount;) {
    if (!ReadLineOf(sLine)) return false;
    Tokenize(sLine, true, true, m_tokens);
    if (m_tokens[0] == "PRP"sv) continue;
    if (m_tokens[0] != "VER"sv) {
      SyntaxError(sLine);
      continue;
    }
    ++nRead;
    POINT p{0, 0};
    if (m_tokens.size() != 3 || !Point(m_tokens[1], m_tokens[2], p)) {
      SyntaxError(sLine);
      continue;
    }
    if (pPoints != nullptr) pPoints->push_back(p);
  }
  return true;
}

void CMentorReader::ReadArea(const CMentorTokens& t, std::string_view sLine) {
  int nCount = 0;
  if (t.size() < 5 || !ToInt(t[4], nCount) || nCount < 0 || nCount > kMaxCount) return SyntaxError(sLine);
  int nTexts = 0;
  // A ninth field gives the number of text lines after the vertices, except on FIL records, where
  // it is ignored.
  if (t.size() == 9 && t[0] != "FIL"sv && (!ToInt(t[8], nTexts) || nTexts < 0)) return SyntaxError(sLine);
  const bool bDrawn = t[0] == "ARE"sv;
  const int nNet = m_nets.FindOrAddNet(t[1]);
  const int nLayer = LayerIndex(t[2]);
  std::vector<POINT> points;
  // This call overwrites the tokens behind t, which is why kind, net and layer are taken above.
  // Kinds that are not drawn still need their vertex lines consumed.
  if (!ReadVertices(nCount, &points)) return;
  // Fewer than three points enclose no area.
  if (bDrawn && points.size() > 2) {
    MarkUsed(nLayer);
    m_pSink->AddSurface(points.data(), static_cast<int>(points.size()), 0, nLayer, nNet);
  }
  ReadTexts(nTexts);
}

void CMentorReader::ReadTexts(int nCount) {
  std::string_view sLine;
  for (int nRead = 0; nRead < nCount && ReadLineOf(sLine); ++nRead) {
    Tokenize(sLine, true, true, m_tokens);
    if (m_tokens[0] != "TTI"sv) {
      // A line of another kind ends the texts early and goes back to be read as the next record.
      PushBackLine(CString(sLine));
      return;
    }
    if (m_tokens.size() <= 3) SyntaxError(sLine);
  }
}

void CMentorReader::AddVia(POINT pos, int nNet, std::string_view sPadStack, int nFrom, int nTo) {
  CMentorVia via;
  via.pos = pos;
  via.nNet = nNet;
  via.sPadStack = Upper(sPadStack);
  via.nFrom = nFrom;
  via.nTo = nTo;
  // x fills the high half and y the low half. Casting y to 32 bits unsigned first keeps a negative
  // y from spilling its sign into x: (1, -1) gives 0x00000001FFFFFFFF.
  const uint64_t nKey = (static_cast<uint64_t>(static_cast<uint32_t>(pos.x)) << 32) | static_cast<uint32_t>(pos.y);
  // The size before the push is the new via's index. A second via at the same point takes over the
  // entry, while both stay in m_vias.
  m_viaAt[nKey] = m_vias.size();
  m_vias.push_back(std::move(via));
}
