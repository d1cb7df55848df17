// A nail board with a routed board outline, for the commands that place pins on the keep-out
// raster of its sides.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>

#include "NailBoard.h"

namespace nstest {

class CPlacementBoard : public CNailBoard {
public:
  /// The outline as a routed rectangle on a board-outline drill layer.
  explicit CPlacementBoard(RECT rc) {
    auto* pRout = static_cast<IDrlLayer*>(Root()->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
    const POINT corners[4] = {{rc.left, rc.bottom}, {rc.right, rc.bottom}, {rc.right, rc.top}, {rc.left, rc.top}};
    for (int i = 0; i < 4; ++i) pRout->AddDrlSlot()->Set(corners[i], corners[(i + 1) % 4], 0, 1);
    pRout->SetLayerType(12);
  }
  /// An assistant pin type; a top size and assistant type 3 make it a press bar.
  void SetAssist(int nIndex, const char* pszName, int nSize, int nProbeSpacing, int nBoardSpacing = 0,
                 int nTopSize = 0, int nAssistType = 0, int nLow = 0, int nHigh = 0) const {
    PROBE_TYPE_ENTRY entry = Type(pszName, nSize, nProbeSpacing, nLow, nHigh);
    entry.nBoardSpacing = nBoardSpacing;
    entry.nTopSize = nTopSize;
    entry.nAssistTestType = static_cast<BYTE>(nAssistType);
    SetType(PROBE_KIND_ASSIST, nIndex, entry);
  }
};

}  // namespace nstest
