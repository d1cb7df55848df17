// A board with sensors: assist probes of a type whose assist test is the sensor kind, each for a
// named component, and map points (nails) that lead to probes.
#pragma once

#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>

#include <initializer_list>

#include "StudyBoard.h"

namespace decaltest {

class CSensorBoard : public CStudyBoard {
public:
  CSensorBoard() {
    PROBE_TYPE_ENTRY entry;
    entry.nAssistTestType = 5;
    Root()->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, 0, &entry);
  }

  static IIctPhysicLayer* Ict(IPhysicLayer* pLayer) { return dynamic_cast<IIctPhysicLayer*>(pLayer); }

  /// A sensor of the component on the side with its stored order and nails of those numbers.
  IProbe* Sensor(IPhysicLayer* pSide, const char* pszPart, int nOrder, std::initializer_list<int> nails) {
    IProbe* pProbe = Ict(pSide)->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 0, POINT{m_nNextX, 0});
    m_nNextX += 2000;
    pProbe->SetRelateComponent(pszPart);
    pProbe->SetTag(nOrder);
    for (int n : nails) Nail(pSide, pProbe, n);
    return pProbe;
  }

  IMapPt* Nail(IPhysicLayer* pSide, IProbe* pTarget, int nNumber) {
    IMapPt* pPoint = GetICreateGraphicObj()->CreateMapPt();
    POINT pt{};
    pPoint->SetTarget(pTarget, *pTarget->GetPosition(&pt), 0);
    pPoint->SetNumber(nNumber);
    Ict(pSide)->GetMapManager()->AddMapPt(pPoint);
    return pPoint;
  }

  LONG m_nNextX = 0;
};

}  // namespace decaltest
