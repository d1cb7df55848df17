// Standard symbols: a symbol name that spells its shape and size becomes an aperture or a macro
// aperture of the current image.
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <datainput/IImageInput.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "OdbJobReader.h"

namespace {

// A symbol name cut in two: the letters before the first digit or dot, and the parts after them
// split at each x. The name rect60x30xr5 gives the kind rect and the pieces 60, 30 and r5. An
// empty kind marks a malformed name, as no table entry has one.
struct CSymbolName {
  std::string kind;
  std::vector<std::string> pieces;
};

// The search for x starts at the first digit, so the x inside hex_l is part of the kind and splits
// nothing. A name without digits or dots is all kind and has no pieces, which is how null arrives
// here.
CSymbolName SplitName(const std::string& name) {
  CSymbolName split;
  const size_t nCut = name.find_first_of("0123456789.");
  split.kind = name.substr(0, nCut);
  if (nCut == std::string::npos) return split;
  size_t nStart = nCut;
  for (;;) {
    const size_t nX = name.find('x', nStart);
    split.pieces.push_back(name.substr(nStart, nX == std::string::npos ? std::string::npos : nX - nStart));
    // Two x in a row or an x at the end leave an empty piece. Clearing the kind makes FindKind
    // refuse the whole name, so rect60x is not read as a rect of one size.
    if (split.pieces.back().empty()) split.kind.clear();
    if (nX == std::string::npos) break;
    nStart = nX + 1;
  }
  return split;
}

/// A size or angle piece of a symbol name, read whole.
bool PieceNumber(const std::string& piece, double& fValue) {
  return CNumberScan::Double(piece, fValue) == NUMBER_OK;
}

bool IsNumberPiece(const std::string& piece) {
  double fValue = 0.0;
  return PieceNumber(piece, fValue);
}

// A value outside the LONG range becomes 0 instead of an undefined conversion.
LONG Round(double f) {
  return FitsLong(f) ? static_cast<LONG>(std::lround(f)) : 0;
}

// Points every 5 degrees on the circle, both ends included.
void AppendArc(std::vector<POINT>& points, double cx, double cy, double r, int nFrom, int nTo) {
  // The end angle is reached only when the span is a multiple of 5, which the callers here keep
  // to. A quarter gives 19 points, a half circle 37.
  for (int a = nFrom; a <= nTo; a += 5)
    points.push_back(
        {Round(cx + r * std::cos(a * IMath::DEG_TO_RAD)), Round(cy + r * std::sin(a * IMath::DEG_TO_RAD))});
}

struct CKind {
  const char* pszKind;
  int nMinPieces;
  int nMaxPieces;
  int nNumeric;
};

// Pieces each kind takes and how many of them, from the first, must be numbers; -1 pieces is
// any number.
constexpr CKind kKinds[] = {
    {"r", 1, 1, 1},      {"s", 1, 1, 1},      {"rect", 2, 4, 2},    {"oval", 2, 2, 2},    {"el", 2, 2, 2},
    {"di", 2, 2, 2},     {"oct", 3, 3, 3},    {"donut_r", 2, 2, 2}, {"donut_s", 2, 2, 2}, {"hex_l", 3, 3, 3},
    {"hex_s", 3, 3, 3},  {"bfr", 1, 1, 1},    {"bfs", 1, 1, 1},     {"tri", 2, 2, 2},     {"oval_h", 2, 2, 2},
    {"thr", 5, 5, 5},    {"ths", 5, 5, 5},    {"s_ths", 5, 5, 5},   {"s_tho", 5, 5, 5},   {"sr_ths", 5, 5, 5},
    {"rc_ths", 6, 6, 5}, {"rc_tho", 6, 6, 5}, {"moire", 6, 6, 6},   {"hole", 4, 4, 1},    {"null", -1, -1, 0},
};

// Null for an unknown kind, a wrong piece count or a leading piece that is no number. The pointer
// leads into the constant table, so nobody frees it. For the kinds with numeric pieces the
// smallest piece count is at least nNumeric, which lets DefineStandardSymbol index the pieces
// without a further test.
const CKind* FindKind(const CSymbolName& split) {
  for (const CKind& kind : kKinds) {
    if (split.kind != kind.pszKind) continue;
    const int n = static_cast<int>(split.pieces.size());
    if (kind.nMinPieces >= 0 && (n < kind.nMinPieces || n > kind.nMaxPieces)) return nullptr;
    for (int i = 0; i < kind.nNumeric && i < n; ++i)
      if (!IsNumberPiece(split.pieces[static_cast<size_t>(i)])) return nullptr;
    return &kind;
  }
  return nullptr;
}

}  // namespace

// The piece counts thousandths of the file's unit: 60 is 0.060 inch, or 0.060 mm when m_nUnit is
// 1. The range is tested on the scaled value before FormatValue has to return it as a LONG. On
// false nSize is left as it was.
bool OdbJobReader::SymbolSize(const std::string& piece, LONG& nSize) {
  double fValue = 0.0;
  if (!PieceNumber(piece, fValue)) return false;
  fValue *= 0.001;
  if (!FitsLong(fValue * OdbUnitFactor(m_nUnit))) return false;
  nSize = m_pImage->FormatValue(fValue, static_cast<UINT>(m_nUnit));
  return true;
}

// One counter serves every prefix, so a diamond followed by an octagon become diamond1 and
// octagon2. Each call uses up a number.
CString OdbJobReader::MacroName(const char* pszPrefix) {
  CString s;
  s.Format("%s%d", pszPrefix, m_nMacroCounter++);
  return s;
}

// Takes the corners in order around the outline, without repeating the first one at the end.
// Callers make their checks beforehand, because nothing here can stop between Begin and End.
void OdbJobReader::DefinePolygonMacro(const char* pszPrefix, int nDCode, std::vector<POINT> points) {
  m_pImage->MacroApertureDefine_Begin(MacroName(pszPrefix), nDCode);
  m_pImage->MacroApertureDefine_Poly(points.data(), static_cast<int>(points.size()), 1);
  m_pImage->MacroApertureDefine_End();
}

// False means the name is no standard symbol or its sizes cannot be drawn. Each refusal comes
// before the first call on the image, so a refused name leaves no aperture and no open macro
// behind. A new kind has to keep that order.
bool OdbJobReader::DefineStandardSymbol(const std::string& name, int nDCode) {
  const CSymbolName split = SplitName(name);
  const CKind* pKind = FindKind(split);
  if (pKind == nullptr) return false;
  const std::string& kind = split.kind;
  // True without defining an aperture: the name is known, but there is nothing to draw. Leaving
  // here also protects sizes[0] below, as null is the one kind without numeric pieces.
  if (kind == "null") return true;
  // Every kind's leading numeric pieces are sizes, except the thermal angle and spoke count and
  // the moire ring count and angle, which are read from the pieces themselves.
  std::vector<LONG> sizes;
  for (int i = 0; i < pKind->nNumeric; ++i) {
    LONG nSize = 0;
    if (!SymbolSize(split.pieces[static_cast<size_t>(i)], nSize)) return false;
    sizes.push_back(nSize);
  }
  const LONG W = sizes[0];
  const LONG H = sizes.size() > 1 ? sizes[1] : W;
  // Outlines are drawn around the origin from these half sizes. The division drops the remainder,
  // so a W of 61 gives 30 to each side.
  const LONG w = W / 2;
  const LONG h = H / 2;
  if (kind == "r" || kind == "hole") {
    m_pImage->ApertureDefine_Circle(W, nDCode);
  } else if (kind == "s") {
    m_pImage->ApertureDefine_Rect(W, W, nDCode);
  } else if (kind == "rect") {
    return DefineRect(split.pieces, W, H, nDCode);
  } else if (kind == "oval" || kind == "el") {
    m_pImage->ApertureDefine_Oblong(W, H, nDCode);
  } else if (kind == "di") {
    DefinePolygonMacro("diamond", nDCode, {{w, 0}, {0, h}, {-w, 0}, {0, -h}});
  } else if (kind == "oct") {
    const LONG R = sizes[2];
    // A larger cut would pass the middle of a side and make the outline cross itself. With W 100
    // and H 60 the half sizes are 50 and 30, so R may be 30 at most.
    if (R > std::min(w, h)) return false;
    DefinePolygonMacro(
        "octagon", nDCode,
        {{w, h - R}, {w - R, h}, {R - w, h}, {-w, h - R}, {-w, R - h}, {R - w, -h}, {w - R, -h}, {w, R - h}});
  } else if (kind == "donut_r") {
    m_pImage->ApertureDefine_Donut(W, H, nDCode);
  } else if (kind == "donut_s") {
    m_pImage->MacroApertureDefine_Begin(MacroName("donut"), nDCode);
    m_pImage->MacroApertureDefine_Rect(0, 0, W, W, 1);
    // The inner square comes second and with a last argument of 0 instead of 1, so that it opens
    // the hole in the outer one.
    m_pImage->MacroApertureDefine_Rect(0, 0, H, H, 0);
    m_pImage->MacroApertureDefine_End();
  } else if (kind == "hex_l" || kind == "hex_s") {
    const LONG R = sizes[2];
    // hex_l has its tips left and right and R shortens the flat top and bottom; hex_s has them
    // above and below. W 100, H 80 and R 20 give hex_l the corners (50, 0), (30, 40), (-30, 40)
    // and their mirror images.
    if (kind == "hex_l") {
      if (R > w) return false;
      DefinePolygonMacro("hex", nDCode, {{w, 0}, {w - R, h}, {R - w, h}, {-w, 0}, {R - w, -h}, {w - R, -h}});
    } else {
      if (R > h) return false;
      DefinePolygonMacro("hex", nDCode, {{w, h - R}, {0, h}, {-w, h - R}, {-w, R - h}, {0, -h}, {w, R - h}});
    }
  } else if (kind == "bfr" || kind == "bfs") {
    DefineButterfly(kind == "bfr", w, nDCode);
  } else if (kind == "tri") {
    DefinePolygonMacro("tri", nDCode, {{w, -h}, {0, h}, {-w, -h}});
  } else if (kind == "oval_h") {
    std::vector<POINT> points;
    // The longer axis decides which end is round: the right one when W is larger, otherwise the
    // top. W 100 and H 40 put the arc centre at (30, 0) with radius 20, running from (30, -20)
    // over (50, 0) to (30, 20), and the two left corners close the shape.
    if (w > h) {
      AppendArc(points, w - h, 0, h, -90, 90);
      points.push_back({-w, h});
      points.push_back({-w, -h});
    } else {
      AppendArc(points, 0, h - w, w, 0, 180);
      points.push_back({-w, -h});
      points.push_back({w, -h});
    }
    DefinePolygonMacro("HalfOval", nDCode, std::move(points));
  } else if (kind == "moire") {
    double fRings = 0.0;
    double fAngle = 0.0;
    if (!PieceNumber(split.pieces[2], fRings) || !PieceNumber(split.pieces[5], fAngle)) return false;
    const int nRings = TruncTo<int>(fRings);
    // Each ring adds its width and gap on both sides: 3 rings with sizes 10 and 5 give 2 * 3 * 15
    // = 90. The product is formed in double so that it can be tested before it is cut to a LONG.
    const double fOuter = 2.0 * nRings * (static_cast<double>(sizes[0]) + sizes[1]);
    if (!FitsLong(fOuter)) return false;
    m_pImage->MacroApertureDefine_Begin(MacroName("moire"), nDCode);
    m_pImage->MacroApertureDefine_Moire(0, 0, static_cast<LONG>(fOuter), sizes[0], sizes[1], nRings, sizes[4], sizes[3],
                                        fAngle, 1);
    m_pImage->MacroApertureDefine_End();
  } else {
    // Only the thermal kinds get this far, as the other kinds have branches above. A kind added to
    // the table without its own branch would be drawn as a thermal, and with fewer than five
    // numeric pieces it would read past the end of sizes.
    double fAngle = 0.0;
    if (!PieceNumber(split.pieces[2], fAngle)) return false;
    m_pImage->MacroApertureDefine_Begin(MacroName("thermal"), nDCode);
    m_pImage->MacroApertureDefine_Thermal(0, 0, W, H, sizes[4], fAngle, 1);
    m_pImage->MacroApertureDefine_End();
  }
  return true;
}

// Here s is half the symbol size. Both forms fill the lower right and upper left quadrants: a size
// of 100 gives s 50, and the square form places squares of side 50 centred at (25, -25) and (-25,
// 25).
void OdbJobReader::DefineButterfly(bool bRound, LONG s, int nDCode) {
  m_pImage->MacroApertureDefine_Begin(MacroName("butterfly"), nDCode);
  if (bRound) {
    for (int nFrom : {270, 90}) {
      // Starting at the origin turns the arc into a closed quarter disc.
      std::vector<POINT> points{{0, 0}};
      AppendArc(points, 0, 0, s, nFrom, nFrom + 90);
      m_pImage->MacroApertureDefine_Poly(points.data(), static_cast<int>(points.size()), 1);
    }
  } else {
    m_pImage->MacroApertureDefine_Rect(s / 2, -s / 2, s, s, 1);
    m_pImage->MacroApertureDefine_Rect(-s / 2, s / 2, s, s, 1);
  }
  m_pImage->MacroApertureDefine_End();
}

// The third piece is r or c followed by the corner size, the fourth lists the corners it applies
// to. Rounding of all four corners has an aperture of its own; chamfers and corner lists go
// through a polygon.
bool OdbJobReader::DefineRect(const std::vector<std::string>& pieces, LONG W, LONG H, int nDCode) {
  if (pieces.size() == 2) {
    m_pImage->ApertureDefine_Rect(W, H, nDCode);
    return true;
  }
  const std::string& corner = pieces[2];
  LONG R = 0;
  if (corner.empty() || (corner[0] != 'r' && corner[0] != 'c') || !IsNumberPiece(corner.substr(1)) ||
      !SymbolSize(corner.substr(1), R))
    return false;
  const bool bRound = corner[0] == 'r';
  if (bRound && pieces.size() == 3) {
    m_pImage->ApertureDefine_RoundRect(W, H, R, nDCode);
    return true;
  }
  return DefineCustomRect(W / 2, H / 2, R, pieces.size() == 4 ? pieces[3] : std::string(), bRound, nDCode);
}

// The corners are numbered counterclockwise from the upper right, and an empty list means all
// four. Half sizes 30 and 15 with chamfer 5 and corners 13 give (30, 0), (30, 10), (25, 15), (-30,
// 15), (-30, -10), (-25, -15), (30, -15).
bool OdbJobReader::DefineCustomRect(LONG w, LONG h, LONG R, const std::string& corners, bool bRound, int nDCode) {
  if (corners.find_first_not_of("1234") != std::string::npos) return false;
  // Capped at the shorter half side, so that neighbouring corners meet at most and do not overlap.
  R = std::min(R, std::min(w, h));
  auto listed = [&](char c) { return corners.empty() || corners.find(c) != std::string::npos; };
  // Per corner: the square point, the two chamfer points, the arc centre and its first angle.
  struct CCorner {
    POINT square;
    POINT chamfer[2];
    POINT centre;
    int nFrom;
  };
  // The row order must match the digits 1 to 4, and the two chamfer points stand in the direction
  // of travel. Swapping them would make the outline cross itself.
  const CCorner table[] = {
      {{w, h}, {{w, h - R}, {w - R, h}}, {w - R, h - R}, 0},
      {{-w, h}, {{R - w, h}, {-w, h - R}}, {R - w, h - R}, 90},
      {{-w, -h}, {{-w, R - h}, {R - w, -h}}, {R - w, R - h}, 180},
      {{w, -h}, {{w - R, -h}, {w, R - h}}, {w - R, R - h}, 270},
  };
  std::vector<POINT> points{{w, 0}};
  for (int i = 0; i < 4; ++i) {
    const CCorner& c = table[i];
    if (!listed(static_cast<char>('1' + i))) {
      points.push_back(c.square);
    } else if (bRound) {
      AppendArc(points, c.centre.x, c.centre.y, R, c.nFrom, c.nFrom + 90);
    } else {
      points.push_back(c.chamfer[0]);
      points.push_back(c.chamfer[1]);
    }
  }
  DefinePolygonMacro("custom", nDCode, std::move(points));
  return true;
}
