// CStrokeFont: the ".aft" record is the tag, the name, the design height, the glyph count and,
// per code, a presence byte with the advance, the point count and the points.
#include "model/text/StrokeFont.h"

#include <base/Archive.h>
#include <base/LoadError.h>

#include <common/BoardUnits.h>
#include <common/Saturate.h>

#include <cstdint>

#include "model/settings/SettingFile.h"
#include "model/PenUp.h"
#include "model/ModelFunctions.h"

namespace {

constexpr int kLetterA = 65;

LONG ScaleCoord(LONG n, double fScale) { return TruncTo<LONG>(static_cast<double>(n) * fScale); }

}  // namespace

void CStrokeFont::Clear() {
  m_glyphs.clear();
  m_nDesignHeight = 0;
  m_nBaselineOffset = 0;
}

BOOL CStrokeFont::Read(LPCTSTR lpszPath, SettingErrorReport report) {
  Clear();
  // A baseline that cannot be normalised refuses the file like a damaged record.
  auto read = [this](CArchive& ar) { return ReadRecord(ar) && NormaliseBaseline(); };
  if (LoadSettingFile(lpszPath, read, report)) return TRUE;
  Clear();
  return FALSE;
}

BOOL CStrokeFont::ReadRecord(CArchive& ar) {
  CString sTag;
  ar >> sTag;
  if (sTag != kTag) return TRUE;
  int nCount = 0;
  ar >> m_sName >> m_nDesignHeight >> nCount;
  // The design height divides every scale; a count must fit in what remains of the file.
  if (m_nDesignHeight < 1 || nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 1)) {
    return FALSE;
  }
  m_glyphs.resize(static_cast<size_t>(nCount));
  CLoadStep step(ar, "glyph");
  for (int i = 0; i < nCount; ++i) {
    step.SetIndex(i);
    if (!ReadGlyph(ar, m_glyphs[static_cast<size_t>(i)])) return FALSE;
  }
  step.Done();
  return TRUE;
}

BOOL CStrokeFont::ReadGlyph(CArchive& ar, Glyph& glyph) {
  BYTE byPresent = 0;
  ar >> byPresent;
  if (byPresent == 0) return TRUE;
  int nPoints = 0;
  ar >> glyph.m_nAdvance >> nPoints;
  if (nPoints < 0 || !ar.CanHold(static_cast<ULONGLONG>(nPoints), kPointBytes)) return FALSE;
  glyph.m_points.resize(static_cast<size_t>(nPoints));
  for (POINT& p : glyph.m_points) {
    int x = 0;
    int y = 0;
    ar >> x >> y;
    p.x = x;
    p.y = y;
  }
  glyph.m_bPresent = TRUE;
  return TRUE;
}

BOOL CStrokeFont::NormaliseBaseline() {
  if (m_glyphs.size() <= kLetterA || !m_glyphs[kLetterA].m_bPresent) return TRUE;
  bool bFound = false;
  LONG nLowest = 0;
  for (const POINT& p : m_glyphs[kLetterA].m_points) {
    if (IsPenUp(p)) continue;
    if (!bFound || p.y < nLowest) nLowest = p.y;
    bFound = true;
  }
  // A letter A without an ordinary point gives no baseline: the font stays as it is.
  if (!bFound) return TRUE;
  // A point that the shift would carry out of the coordinate range marks a damaged file.
  for (const Glyph& glyph : m_glyphs) {
    for (const POINT& p : glyph.m_points) {
      if (!IsPenUp(p) && !InLongRange(static_cast<int64_t>(p.y) - nLowest)) return FALSE;
    }
  }
  m_nBaselineOffset = nLowest;
  for (Glyph& glyph : m_glyphs) {
    for (POINT& p : glyph.m_points) {
      if (!IsPenUp(p)) p.y -= nLowest;
    }
  }
  return TRUE;
}

BOOL CStrokeFont::HasGlyph(int nChar) const {
  return nChar >= 0 && nChar < GetGlyphCount() && m_glyphs[static_cast<size_t>(nChar)].m_bPresent;
}

int CStrokeFont::GetPointCount(int nChar) const {
  return static_cast<int>(m_glyphs[static_cast<size_t>(nChar)].m_points.size());
}

int CStrokeFont::GetAdvance(int nChar) const { return m_glyphs[static_cast<size_t>(nChar)].m_nAdvance; }

int CStrokeFont::WriteGlyph(int nChar, double fScale, POINT* pPoints) const {
  const Glyph& glyph = m_glyphs[static_cast<size_t>(nChar)];
  for (const POINT& p : glyph.m_points) {
    *pPoints++ = IsPenUp(p) ? p : POINT{ScaleCoord(p.x, fScale), ScaleCoord(p.y, fScale)};
  }
  return ScaleCoord(glyph.m_nAdvance, fScale);
}
