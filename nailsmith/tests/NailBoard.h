// A board for the probe commands: the SMD test board's two copper layers and components, a
// probe database of a few types, probes on either side and step units.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IUnit.h>

#include "SmdBoard.h"

namespace nstest {

/// A probe type of the given size and spacings.
inline PROBE_TYPE_ENTRY Type(const char* pszName, int nSize, int nProbeSpacing, int nLow = 0, int nHigh = 0) {
  PROBE_TYPE_ENTRY entry;
  entry.sName = pszName;
  entry.nSize = nSize;
  entry.nProbeSpacing = nProbeSpacing;
  entry.nComponentSpacingLow = nLow;
  entry.nComponentSpacingHigh = nHigh;
  return entry;
}

class CNailBoard : public tftest::CSmdBoard {
public:
  using CSmdBoard::CSmdBoard;

  IProbeDB* DB() const { return Root()->GetProbeDB(); }
  void SetType(int nKind, int nIndex, const PROBE_TYPE_ENTRY& entry) const {
    DB()->SetProbeType(nKind, nIndex, &entry);
  }
  IIctPhysicLayer* Side(bool bTop) const {
    return dynamic_cast<IIctPhysicLayer*>(static_cast<ILayer*>(bTop ? m_pTop : m_pBottom));
  }
  /// A probe of the kind and type at pt; SMD and hole probes join the first array.
  IProbe* AddProbe(bool bTop, int nKind, int nType, POINT pt, bool bInUnit = false) const {
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->Init(pt, nKind, nType);
    pProbe->SetInUnit(bInUnit ? 1 : 0);
    Side(bTop)->GetProbeList()->AddProbe(pProbe);
    return pProbe;
  }
  /// A step unit moved by (dx, dy), mirrored in x about the origin when bMirrored.
  IUnit* AddUnit(LONG dx, LONG dy, bool bMirrored = false) const {
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(nullptr, Root()->GetLayerList()->NextUnitNumber());
    const int nMirror = 1;
    const POINT origin = {0, 0};
    if (bMirrored) pUnit->Apply(origin, &nMirror, 1, origin);
    pUnit->Apply(POINT{dx, dy}, nullptr, 0, origin);
    Root()->GetLayerList()->AddUnit(pUnit);
    return pUnit;
  }
};

}  // namespace nstest
