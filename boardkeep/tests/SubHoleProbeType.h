// An assistant probe type that joins the map, whose sub-holes (drill holes 800 wide) lie 1,000 to
// each side of the probe and on it, 500 above.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>

#include <memory>

#include "model/settings/ProbeDB.h"

namespace bktest {

/// Gives the database that type as the first assistant probe type.
inline void SetSubHoleProbeType(CProbeDB* pDatabase) {
  PROBE_TYPE_ENTRY entry;
  entry.bJoinMap = 1;
  entry.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
  IDrlLayer* pHoles = GetICreateGraphicObj()->CreateDrlLayer();
  DRL_TOOL tool;
  tool.nSize = 800;
  const int nTool = pHoles->AddTool(tool);
  for (LONG x : {-1000, 0, 1000}) pHoles->AddDrlHole()->Set(POINT{x, 500}, nTool);
  entry.pSpecialHole->pDrlLayer.Reset(pHoles);
  pDatabase->SetProbeType(PROBE_KIND_ASSIST, 0, &entry);
}

}  // namespace bktest
