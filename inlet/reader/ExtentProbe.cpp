// The identification probe.
#include "ExtentProbe.h"

#include "Geometry.h"

#include <IProgressBar.h>

#include <algorithm>
#include <cmath>

namespace {

// Codes past this are never marked: a probe's table stays small whatever a file claims.
constexpr int kHighestMarkedCode = 1000000;

// Reset copies six fields of this back; the other fields keep what SetFileFormat last stored,
// because that call replaces the whole struct.
constexpr _FILE_FORMAT_INFO kProbeFormat = {2, 4, 0, 1, 0, 1, 1, 0};

}  // namespace

ExtentProbe::ExtentProbe(IProgressBar* pProgress) : m_format(kProbeFormat), m_pProgress(pProgress) {
  Reset();
}

void ExtentProbe::Reset() {
  m_format.nIntegar = kProbeFormat.nIntegar;
  m_format.nDecimal = kProbeFormat.nDecimal;
  m_format.nUnit = kProbeFormat.nUnit;
  m_format.bAbs = kProbeFormat.bAbs;
  m_format.nZeroMode = kProbeFormat.nZeroMode;
  m_format.bOpen360 = kProbeFormat.bOpen360;
  m_nPendingMacro = -1;
  // The inverted extremes keep IsEmpty true until Extend sees a point. A first point of (300, -20)
  // then sets both x bounds to 300 and both y bounds to -20.
  m_nMinX = m_nMinY = m_nMinSize = INT_MAX;
  m_nMaxX = m_nMaxY = m_nMaxSize = -INT_MAX;
}

void ExtentProbe::Extend(const POINT& pt) {
  m_nMinX = std::min<int>(m_nMinX, pt.x);
  m_nMinY = std::min<int>(m_nMinY, pt.y);
  m_nMaxX = std::max<int>(m_nMaxX, pt.x);
  m_nMaxY = std::max<int>(m_nMaxY, pt.y);
}

// Hands the code back even when it leaves no mark, so a definition outside the table still looks
// accepted to the parser, while IsApertureDefined answers 0 for it.
int ExtentProbe::MarkDefined(int nDCode) {
  if (nDCode < 0 || nDCode > kHighestMarkedCode) return nDCode;
  // Grows just far enough: code 12 on an empty table makes 13 entries, the new ones zero and so
  // undefined.
  if (static_cast<size_t>(nDCode) >= m_defined.size()) m_defined.resize(static_cast<size_t>(nDCode) + 1);
  m_defined[static_cast<size_t>(nDCode)] = 1;
  return nDCode;
}

int ExtentProbe::AddPad(POINT* pPos, int, int) {
  Extend(*pPos);
  return 1;
}

int ExtentProbe::AddLine(POINT* pFrom, POINT* pTo, int, int) {
  Extend(*pFrom);
  Extend(*pTo);
  return 1;
}

// Extends by the two end points alone. With centre (0, 0), radius 1000, start 0 and sweep 180 it
// records (1000, 0) and (-1000, 0), not the top of the arc.
int ExtentProbe::AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, int, int) {
  const double fEnds[2] = {fStart * IMath::DEG_TO_RAD, (static_cast<double>(fStart) + fSweep) * IMath::DEG_TO_RAD};
  for (double fAngle : fEnds) {
    Extend(POINT{TruncTo<LONG>(pCentre->x + nRadius * std::cos(fAngle)),
                 TruncTo<LONG>(pCentre->y + nRadius * std::sin(fAngle))});
  }
  return 1;
}

int ExtentProbe::AddArc(POINT*, POINT* pStart, POINT* pEnd, int, int, int) {
  Extend(*pStart);
  Extend(*pEnd);
  return 1;
}

int ExtentProbe::AddSurface(POINT* pPoints, int nCount, int, int) {
  for (int i = 0; i < nCount; ++i) Extend(pPoints[i]);
  return 1;
}

int ExtentProbe::ApertureDefine_Circle(LONG nDiameter, int nDCode) {
  m_nMinSize = std::min<int>(m_nMinSize, nDiameter);
  m_nMaxSize = std::max<int>(m_nMaxSize, nDiameter);
  return MarkDefined(nDCode);
}

// Marks the code that MacroApertureDefine_Begin left pending. Without a Begin the code is -1,
// which MarkDefined leaves unmarked.
void ExtentProbe::MacroApertureDefine_End() {
  MarkDefined(m_nPendingMacro);
  m_nPendingMacro = -1;
}

void ExtentProbe::MacroApertureDefine_Features(const char*, int nDCode, IImageInput*) {
  MarkDefined(nDCode);
  m_nPendingMacro = -1;
}

int ExtentProbe::IsApertureDefined(int nDCode) {
  return nDCode >= 0 && static_cast<size_t>(nDCode) < m_defined.size() && m_defined[static_cast<size_t>(nDCode)];
}

void ExtentProbe::SetPos(int) {
  if (m_pProgress) m_pProgress->SetPos(0);
}

void ExtentProbe::StepIt() {
  if (m_pProgress) m_pProgress->StepIt();
}

void ExtentProbe::SetBarText(const char* pszText) {
  if (m_pProgress) m_pProgress->SetText(pszText);
}

// The unit is ignored and the fraction cut, 12.9 giving 12, so the extent stays in whatever unit
// the parser passes.
LONG ExtentProbe::FormatValue(double fValue, UINT) {
  return TruncTo<LONG>(fValue);
}
