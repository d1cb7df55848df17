// What the add-probe tool's files share: the document's probe database and the cells of a
// matrix of probes.
#pragma once

#include <base/WinTypes.h>
#include <common/Saturate.h>

class IFunctionModuleInfo;
class IIctPhysicLayer;
class ILayerList;
class IProbeDB;

namespace addprobe {

/// The assistant-pin type of press bars.
constexpr int kPressBarType = 3;

/// The document's probe database; null when the document has none.
IProbeDB* ProbeDBOf(IFunctionModuleInfo* pInfo);

/// The graphic layer at the index of the layer list; null for none or another kind.
IIctPhysicLayer* PhysicLayerAt(ILayerList* pLayers, int nIndex);

/// Cell (i, j) of a matrix at pos, held in the board's range.
inline POINT Cell(const POINT& pos, int i, int j, int nStepX, int nStepY) {
  return POINT{SatLong(pos.x + static_cast<int64_t>(i) * nStepX), SatLong(pos.y + static_cast<int64_t>(j) * nStepY)};
}

/// Whether every cell of the matrix lies in the board's 32-bit range.
inline bool MatrixFits(const POINT& pos, int nCountX, int nCountY, int nStepX, int nStepY) {
  if (nCountX < 1 || nCountY < 1) return true;
  return InLongRange(pos.x + static_cast<int64_t>(nCountX - 1) * nStepX) &&
         InLongRange(pos.y + static_cast<int64_t>(nCountY - 1) * nStepY);
}

}  // namespace addprobe
