// The collector of a pad's aperture outline.
#include "convert/PadPieceCollector.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ISurface.h>
#include <common/Saturate.h>

#include <algorithm>
#include <vector>

// Turns the line, arc and polygon pieces reported to it into board features shifted by a fixed
// offset. SetPositive switches collecting on or off for the calls that follow; while it is off,
// pieces are dropped. Line and arc widths become apertures in the destination table, and the
// features refer to them by the code it returns.
CPadPieceCollector::CPadPieceCollector(const POINT& offset, IDCodeManager* pDest, ICreateGraphicObj* pFactory)
    : m_offset(offset), m_pDest(pDest), m_pFactory(pFactory) {}

// Gives back the reference each Create call handed over, so a feature kept beyond this point needs
// a reference of its own.
CPadPieceCollector::~CPadPieceCollector() {
  for (INT_PTR i = 0; i < m_features.GetSize(); ++i) static_cast<IFeature*>(m_features[i])->Release();
}

// Adds in 64 bits and clamps, so a sum past the LONG range stops at the limit instead of wrapping.
POINT CPadPieceCollector::Moved(const POINT& p) const {
  return POINT{SatLong(static_cast<long long>(p.x) + m_offset.x), SatLong(static_cast<long long>(p.y) + m_offset.y)};
}

void CPadPieceCollector::AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int bRoundEnds) {
  if (!m_bCollect) return;
  const int nDCode = bRoundEnds ? m_pDest->AddCircle(nWidth, -1, 0) : m_pDest->AddRect(nWidth, nWidth, 0, -1, 0);
  ILine* pLine = m_pFactory->CreateLine();
  if (pLine == nullptr) return;
  pLine->Set(Moved(*pFrom), Moved(*pTo), nDCode);
  m_features.Add(pLine);
}

void CPadPieceCollector::AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth) {
  if (!m_bCollect) return;
  IArc* pArc = m_pFactory->CreateArc();
  if (pArc == nullptr) return;
  pArc->Set(Moved(*pCentre), nRadius, fStart, fSweep, m_pDest->AddCircle(nWidth, -1, 0));
  m_features.Add(pArc);
}

// A negative count must be turned away before the cast to size_t, where it would become huge.
void CPadPieceCollector::AddPoly(POINT* pPoints, int nCount) {
  if (!m_bCollect || nCount <= 0) return;
  ISurface* pSurface = m_pFactory->CreateSurface();
  if (pSurface == nullptr) return;
  std::vector<POINT> points(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) points[static_cast<size_t>(i)] = Moved(pPoints[i]);
  pSurface->SetOutline(points.data(), nCount, 0);
  m_features.Add(pSurface);
}
