// Data blocks of the Gerber reader: the words of a block, interpolation, arcs, regions, and the
// emission of features with mirror, offset and step and repeat.
#include "GerberImport.h"

#include "reader/Geometry.h"
#include "reader/NumberFormat.h"
#include "res/InletResource.h"

#include <base/Prompt.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <datainput/IImageInput.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

/// A single-quadrant arc sweeps at most a quarter turn; the end written to the file's last digit
/// may put a true quarter a little beyond it. Files that break the rule get the half turn the
/// reader has always allowed.
constexpr double kQuadrantSweep = 90.5;
constexpr double kHalfTurnSweep = 180.0;

constexpr int kProbeAlignedDigits = 9;
constexpr double kUnitFactors[] = {UNITS_PER_INCH, UNITS_PER_MM, UNITS_PER_MIL};

enum SegmentKind : unsigned char { kClockwiseArc = 0, kCounterClockwiseArc = 1, kStraight = 2 };

bool SamePoint(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

/// The decimal value of a number text; false when the text is no number as a whole. Plain texts
/// of up to 15 digits, the usual case, are read directly: the digits and the power of ten are
/// exact doubles, so their quotient is the correctly rounded value the scanner gives too.
bool DecimalValue(const char* pszText, double& fValue) {
  constexpr int kExactDigits = 15;
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = pszText;
  const bool bNegative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long nMantissa = 0;
  int nDigits = 0;
  int nDecimals = -1;
  for (;; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (++nDigits <= kExactDigits) nMantissa = nMantissa * 10 + (*p - '0');
      if (nDecimals >= 0) ++nDecimals;
    } else if (*p == '.' && nDecimals < 0) {
      nDecimals = 0;
    } else {
      break;
    }
  }
  if (*p != 0 || nDigits == 0 || nDigits > kExactDigits) return CNumberScan::Double(pszText, fValue) == NUMBER_OK;
  fValue = static_cast<double>(nMantissa) / kPowers[std::max(nDecimals, 0)];
  if (bNegative) fValue = -fValue;
  return true;
}

bool IsWordLetter(char c) {
  return c == 'X' || c == 'Y' || c == 'I' || c == 'J' || c == 'D' || c == 'G' || c == 'M';
}

}  // namespace

bool CGerberImport::ToBoardChecked(double fValue, LONG& nBoard) const {
  const UINT nUnit = static_cast<UINT>(m_format.nUnit);
  const double fFactor = m_bProbing || nUnit >= 3 ? 1.0 : kUnitFactors[nUnit];
  const double fBoard = fValue * fFactor;
  if (!FitsLong(fBoard)) return false;
  nBoard = m_pImage->FormatValue(fValue, nUnit);
  return true;
}

double CGerberImport::DigitScale(int nDigits) const {
  if (m_format.nZeroMode == 0) return m_bProbing ? 1.0 : m_fDigitScale;
  const int nExcess = nDigits - (m_bProbing ? kProbeAlignedDigits : m_format.nIntegar);
  return nExcess > 0 ? std::pow(0.1, nExcess) : std::pow(10.0, -nExcess);
}

void CGerberImport::HandleGCode(int nCode) {
  switch (nCode) {
    case 2: m_bClockwise = true; break;
    case 3: m_bClockwise = false; break;
    case 36: m_bRegionOn = true; break;
    case 37:
      m_bRegionOn = false;
      m_bRegionClosePending = true;
      break;
    case 70:
    case 71:
      m_format.nUnit = nCode == 70 ? 0 : 1;
      m_bUnitStated = true;
      break;
    case 74: m_bMultiQuadrant = false; break;
    case 75: m_bMultiQuadrant = true; break;
    case 90: m_format.bAbs = 1; break;
    case 91: m_format.bAbs = 0; break;
    default: break;
  }
}

bool CGerberImport::IsComment(const char* pszStatement) {
  return pszStatement[0] == 'G' && (pszStatement[1] == '4' || (pszStatement[1] == '0' && pszStatement[2] == '4'));
}

bool CGerberImport::ParseDataBlock(const CString& statement, bool& bDrawn) {
  const int n = statement.GetLength() - 1;
  if (n < 2) return false;
  bDrawn = false;
  if (IsComment(statement.GetString())) return true;
  m_nArcI = m_nArcJ = 0;
  bool bSeenX = false, bSeenY = false, bSeenI = false, bSeenJ = false, bAnyCode = false;
  int nWordEnd = n;
  int nLeftmost = -1;
  for (int i = n - 1; i >= 0; --i) {
    const char c = statement[i];
    if (!IsWordLetter(c)) continue;
    const CString text = statement.Mid(i + 1, nWordEnd - i - 1);
    nWordEnd = nLeftmost = i;
    // An M word is passed over as an M block is: "X0Y0D02M02*" moves, and the statement loop
    // has taken its end code.
    if (c == 'M') continue;
    if (c == 'D') {
      // A block's words of other letters run on in the text of the code before them.
      const int nCode = CLenientNumber::Int(text.GetString());  // lenient: a word of another letter runs on
      if (nCode >= 1 && nCode <= 3) {
        m_nDMode = nCode;
        bDrawn = true;
      } else if (nCode >= 10) {
        if (!SelectAperture(nCode)) return false;
        bAnyCode = true;
      }
    } else if (c == 'G') {
      HandleGCode(CLenientNumber::Int(text.GetString()));  // lenient: a word of another letter runs on
      bAnyCode = true;
    } else if (!ReadCoordinate(c, text, bSeenX, bSeenY, bSeenI, bSeenJ, bDrawn)) {
      return false;
    }
  }
  return nLeftmost == 0 && (bDrawn || bAnyCode);
}

bool CGerberImport::ReadCoordinate(char cLetter, const CString& text, bool& bSeenX, bool& bSeenY, bool& bSeenI,
                                   bool& bSeenJ, bool& bDrawn) {
  bool& bSeen = cLetter == 'X' ? bSeenX : cLetter == 'Y' ? bSeenY : cLetter == 'I' ? bSeenI : bSeenJ;
  if (bSeen) return false;
  bSeen = true;
  const bool bSigned = !text.IsEmpty() && (text[0] == '+' || text[0] == '-');
  const int nDigits = text.GetLength() - (bSigned ? 1 : 0);
  if (m_bProbing && (cLetter == 'X' || cLetter == 'Y'))
    ClassifyNumberText(text, m_format.nZeroMode, m_nMaxDigits, m_nZeroModeSettled);
  double fWritten = 0.0;
  // An empty number text reads 0, as a word with no digits has always meant.
  if (!text.IsEmpty() && !DecimalValue(text.GetString(), fWritten)) {
    LogMessage(CString(cLetter) + ": " +
               CNumberScan::Reason(CNumberScan::Double(text.GetString(), fWritten), text.GetString()));
    return false;
  }
  const double fValue = text.Find('.') >= 0 ? fWritten : fWritten * DigitScale(nDigits);
  LONG nBoard = 0;
  if (!ToBoardChecked(fValue, nBoard)) {
    CString message;
    message.Format(InletString(IDS_NUMBER_RANGE), (CString(cLetter) + text).GetString());
    LogMessage(message);
    return false;
  }
  if (cLetter == 'I' || cLetter == 'J') {
    (cLetter == 'I' ? m_nArcI : m_nArcJ) = nBoard;
    return true;
  }
  const bool bX = cLetter == 'X';
  if (m_format.bAbs) {
    (bX ? m_nX : m_nY) = nBoard;
  } else {
    double& fSum = bX ? m_fIncrementalX : m_fIncrementalY;
    LONG nSum = 0;
    if (!ToBoardChecked(fSum + fValue, nSum)) return false;
    fSum += fValue;
    (bX ? m_nX : m_nY) = nSum;
  }
  bDrawn = true;
  return true;
}

bool CGerberImport::ExecuteDataBlock(const CString& statement) {
  bool bDrawn = false;
  if (!ParseDataBlock(statement, bDrawn)) return false;
  if (m_bRegionOn && m_nDMode == 2) m_bRegionClosePending = true;
  if (m_bRegionClosePending) {
    m_bRegionClosePending = false;
    FlushRegion();
  }
  if (!bDrawn) return true;
  const POINT current{m_nX, m_nY};
  const POINT previous{m_nPrevX, m_nPrevY};
  if (m_nDMode == 1) {
    // An arc back to its start is a full circle: only full-circle mode can write one, since the
    // centre search of single-quadrant mode refuses it.
    const bool bArc = (m_nArcI != 0 || m_nArcJ != 0) && ComputeArcCentre();
    if (m_bRegionOn) {
      AddRegionVertex(bArc);
    } else if (bArc) {
      EmitArc(POINT{m_nArcI, m_nArcJ}, previous, current, m_nCurrentAperture, m_bClockwise);
    } else if (SamePoint(current, previous) && !m_pImage->IsCircleDCode(m_nCurrentAperture)) {
      EmitPad(current, m_nCurrentAperture);
    } else {
      EmitLine(previous, current, m_nCurrentAperture);
    }
  } else if (m_nDMode == 3) {
    EmitPad(current, m_nCurrentAperture);
  }
  m_nPrevX = m_nX;
  m_nPrevY = m_nY;
  return true;
}

void CGerberImport::AddRegionVertex(bool bArc) {
  const unsigned char nKind = !bArc ? kStraight : m_bClockwise ? kClockwiseArc : kCounterClockwiseArc;
  const size_t nNew = m_regionVertices.empty() ? 2 : 1;
  if (!TakeBudget(m_regionVertices.size() + nNew > kMostSurfacePoints ? SIZE_MAX : nNew)) return;
  if (m_regionVertices.empty()) {
    m_regionVertices.push_back(POINT{m_nPrevX, m_nPrevY});
    m_regionKinds.push_back(nKind);
    m_regionCentres.push_back(POINT{m_nArcI, m_nArcJ});
  }
  m_regionVertices.push_back(POINT{m_nX, m_nY});
  m_regionKinds.push_back(nKind);
  m_regionCentres.push_back(POINT{m_nArcI, m_nArcJ});
}

bool CGerberImport::ComputeArcCentre() {
  if (m_bMultiQuadrant) {
    m_nArcI = SatLong(static_cast<long long>(m_nPrevX) + m_nArcI);
    m_nArcJ = SatLong(static_cast<long long>(m_nPrevY) + m_nArcJ);
    return true;
  }
  if (m_nArcI < 0 || m_nArcJ < 0) {
    if (!m_bQuadrantWarned) {
      m_bQuadrantWarned = true;
      AfxMessageBox(InletString(IDS_IJ_NEGATIVE), MB_OK);
    }
    return false;
  }
  const POINT previous{m_nPrevX, m_nPrevY};
  const POINT current{m_nX, m_nY};
  if (SamePoint(previous, current)) return false;
  POINT centre{};
  if (!SingleQuadrantCentre(kQuadrantSweep, centre) && !SingleQuadrantCentre(kHalfTurnSweep, centre)) {
    LogMessage(InletString(IDS_NO_ARC_CENTRE));
    return false;
  }
  m_nArcI = centre.x;
  m_nArcJ = centre.y;
  return true;
}

// Of the four centres the unsigned offsets allow, the one whose arc sweeps at most the limit and
// whose start and end radii agree best. Real outlines write the end a fraction of the last
// digit off the circle, so the radii are compared unrounded: rounding them can make a wrong
// centre look as good as the right one.
bool CGerberImport::SingleQuadrantCentre(double fMaxSweep, POINT& best) const {
  const POINT previous{m_nPrevX, m_nPrevY};
  const POINT current{m_nX, m_nY};
  const double fStartRadius = std::hypot(static_cast<double>(m_nArcI), static_cast<double>(m_nArcJ));
  const int nSigns[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  double fBestMiss = HUGE_VAL;
  for (const auto& sign : nSigns) {
    const POINT centre{SatLong(static_cast<long long>(m_nPrevX) + sign[0] * static_cast<long long>(m_nArcI)),
                       SatLong(static_cast<long long>(m_nPrevY) + sign[1] * static_cast<long long>(m_nArcJ))};
    const double fMiss = std::fabs(PointDistance(centre, current) - fStartRadius);
    if (fMiss >= fBestMiss) continue;
    const double fSweep = m_bClockwise ? ArcSweep(centre, current, previous) : ArcSweep(centre, previous, current);
    if (fSweep > fMaxSweep) continue;
    best = centre;
    fBestMiss = fMiss;
  }
  return fBestMiss != HUGE_VAL;
}

POINT CGerberImport::Transform(POINT pt) const {
  long long x = m_bMirrorA ? -static_cast<long long>(pt.x) : pt.x;
  long long y = m_bMirrorB ? -static_cast<long long>(pt.y) : pt.y;
  return POINT{SatLong(x + m_nOffsetA), SatLong(y + m_nOffsetB)};
}

template <typename Send>
void CGerberImport::EmitRepeated(size_t nPoints, Send send) {
  const size_t nCopies = static_cast<size_t>(m_nRepeatCountX) * static_cast<size_t>(m_nRepeatCountY);
  const size_t nEach = std::max<size_t>(nPoints, 1);
  if (!TakeBudget(BudgetProduct(nCopies, nEach))) return;
  send(0LL, 0LL);
  if (m_nRepeatCountX < 2 && m_nRepeatCountY < 2) return;
  for (int i = 0; i < m_nRepeatCountX; ++i) {
    for (int j = 0; j < m_nRepeatCountY; ++j) {
      if (i == 0 && j == 0) continue;
      send(static_cast<long long>(i) * m_nRepeatStepX, static_cast<long long>(j) * m_nRepeatStepY);
    }
  }
}

namespace {
POINT Shifted(const POINT& pt, long long dx, long long dy) {
  return POINT{SatLong(pt.x + dx), SatLong(pt.y + dy)};
}
}  // namespace

void CGerberImport::EmitPad(POINT pos, int nDCode) {
  const POINT at = Transform(pos);
  EmitRepeated(1, [&](long long dx, long long dy) {
    POINT p = Shifted(at, dx, dy);
    m_pImage->AddPad(&p, nDCode, Polarity());
  });
}

void CGerberImport::EmitLine(POINT from, POINT to, int nDCode) {
  const POINT a = Transform(from);
  const POINT b = Transform(to);
  EmitRepeated(1, [&](long long dx, long long dy) {
    POINT p = Shifted(a, dx, dy);
    POINT q = Shifted(b, dx, dy);
    m_pImage->AddLine(&p, &q, nDCode, Polarity());
  });
}

void CGerberImport::EmitArc(POINT centre, POINT start, POINT end, int nDCode, bool bClockwise) {
  const POINT c = Transform(centre);
  const POINT a = Transform(start);
  const POINT b = Transform(end);
  const bool bTurned = m_bMirrorA != m_bMirrorB ? !bClockwise : bClockwise;
  EmitRepeated(1, [&](long long dx, long long dy) {
    POINT pc = Shifted(c, dx, dy);
    POINT pa = Shifted(a, dx, dy);
    POINT pb = Shifted(b, dx, dy);
    m_pImage->AddArc(&pc, &pa, &pb, nDCode, bTurned, Polarity());
  });
}

void CGerberImport::EmitSurface(std::vector<POINT>& points) {
  if (m_bMirrorA || m_bMirrorB || m_nOffsetA != 0 || m_nOffsetB != 0) {
    for (POINT& pt : points) pt = Transform(pt);
  }
  // The first copy is the outline itself; the shifted copies of a step and repeat share one
  // buffer.
  EmitRepeated(points.size(), [&](long long dx, long long dy) {
    if (dx == 0 && dy == 0) {
      m_pImage->AddSurface(points.data(), static_cast<int>(points.size()), 0, Polarity());
      return;
    }
    m_shiftedOutline.clear();
    for (const POINT& pt : points) m_shiftedOutline.push_back(Shifted(pt, dx, dy));
    m_pImage->AddSurface(m_shiftedOutline.data(), static_cast<int>(m_shiftedOutline.size()), 0, Polarity());
  });
}

void CGerberImport::FlushRegion() {
  size_t n = m_regionVertices.size();
  if (n > 1 && SamePoint(m_regionVertices.front(), m_regionVertices.back()) && m_regionKinds.back() == kStraight) --n;
  bool bAnyArc = false;
  for (size_t i = 1; i < n; ++i) bAnyArc = bAnyArc || m_regionKinds[i] != kStraight;
  if (n > 1 && bAnyArc && !m_bProbing) {
    if (BuildRegionOutline(n)) EmitSurface(m_regionOutline);
  } else if (n > 2) {
    m_regionVertices.resize(n);
    EmitSurface(m_regionVertices);
  }
  m_regionKinds.clear();
  m_regionCentres.clear();
  m_regionVertices.clear();
}

bool CGerberImport::BuildRegionOutline(size_t n) {
  // Each arc's share is counted first, so that the outline is allocated once: growing a
  // million-point outline arc by arc moved it again and again.
  std::vector<size_t> arcPoints(n, 0);
  size_t nTotal = 1;
  for (size_t i = 1; i < n; ++i) {
    const POINT& from = m_regionVertices[i - 1];
    const POINT& to = m_regionVertices[i];
    if (m_regionKinds[i] == kStraight || (SamePoint(from, to) && n > 2)) {
      ++nTotal;
      continue;
    }
    arcPoints[i] = ArcPointCount(from, to, m_regionCentres[i], m_regionKinds[i] == kCounterClockwiseArc);
    nTotal += arcPoints[i];
  }
  std::vector<POINT>& outline = m_regionOutline;
  outline.clear();
  outline.reserve(std::min(nTotal, kMostSurfacePoints + 1));
  outline.push_back(m_regionVertices.front());
  for (size_t i = 1; i < n; ++i) {
    const POINT& from = m_regionVertices[i - 1];
    const POINT& to = m_regionVertices[i];
    if (m_regionKinds[i] == kStraight) {
      outline.push_back(to);
      continue;
    }
    if (SamePoint(from, to) && n > 2) continue;
    const size_t nArcPoints = arcPoints[i];
    if (!TakeBudget(outline.size() + nArcPoints > kMostSurfacePoints ? SIZE_MAX : nArcPoints)) return false;
    ArcToPoints(from, to, m_regionCentres[i], m_regionKinds[i] == kCounterClockwiseArc, outline);
  }
  return true;
}
