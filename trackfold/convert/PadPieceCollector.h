// CPadPieceCollector: collects the positive outline pieces of a pad's aperture (lines, arcs and
// polygons, moved to the pad's centre) as features whose apertures go into a destination table.
#pragma once

#include <apertory/IDCodeToLineInfo.h>
#include <base/Collections.h>

class ICreateGraphicObj;
class IDCodeManager;

class CPadPieceCollector : public IDCodeToLineInfo {
public:
  CPadPieceCollector(const POINT& offset, IDCodeManager* pDest, ICreateGraphicObj* pFactory);
  ~CPadPieceCollector() override;
  CPadPieceCollector(const CPadPieceCollector&) = delete;
  CPadPieceCollector& operator=(const CPadPieceCollector&) = delete;

  LONG AddRef() override { return ++m_nRef; }
  LONG Release() override { return --m_nRef; }
  LONG GetRefCount() override { return m_nRef; }
  void AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int bRoundEnds) override;
  void AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth) override;
  void AddPoly(POINT* pPoints, int nCount) override;
  void SetPositive(int nPositive) override { m_bCollect = nPositive != 0; }

  /// The collected features (IFeature*), owned by the collector until it ends.
  const CPtrArray& Features() const { return m_features; }

private:
  POINT Moved(const POINT& p) const;

  LONG m_nRef = 1;
  POINT m_offset;
  IDCodeManager* m_pDest;
  ICreateGraphicObj* m_pFactory;
  CPtrArray m_features;
  bool m_bCollect = true;
};
