// CDrlFeatureRows: the "Tool" and "Net" groups of every drill feature.
#include "model/features/DrlFeature.h"

#include "res/BoardkeepStrings.h"
#include "model/features/GraphicFeatureRows.h"
#include "model/PropRow.h"

// Answers the two property groups that lead each drill feature and works out the half tool size
// used for bounds. FALSE from FillGroup is what makes CDrlFeature turn to the subclass for its own
// groups.
BOOL CDrlFeatureRows::FillGroup(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_TOOL) {
    FillPropGroup(pGroup, IDS_TOOL, 2);
    return TRUE;
  }
  if (nGroup == GROUP_NET) {
    FillPropGroup(pGroup, IDS_NET, 1);
    return TRUE;
  }
  return FALSE;
}

void CDrlFeatureRows::FillRow(int nGroup, int nRow, ILayer* pContext, IGraphicData* pRoot, int nTool, int nNet,
                              PROP_ROW* pRow) {
  if (nGroup == GROUP_NET) {
    if (nRow == 0) CGraphicFeatureRows::FillNetRow(pRoot, nNet, pRow);
    return;
  }
  if (nGroup != GROUP_TOOL) return;
  if (nRow == 0) {
    FillIntRow(pRow, IDS_TOOL_NO, "Tool No.", PROP_FLAG_READONLY, nTool);
  } else if (nRow == 1) {
    auto* pLayer = dynamic_cast<IDrlLayer*>(pContext);
    // The size belongs to the layer and not to the feature, so without a drill layer as context
    // the row shows 0.
    const int nSize = pLayer != nullptr ? pLayer->GetToolSize(nTool) : 0;
    FillIntRow(pRow, IDS_TOOL_SIZE, "Tool Size", PROP_FLAG_READONLY | PROP_FLAG_LENGTH, nSize);
  }
}

LONG CDrlFeatureRows::HalfToolSize(IDrlLayer* pLayer, int nTool) {
  if (pLayer == nullptr) return 1;
  // The shift drops an odd unit: 25 gives 12, and 1 gives 0, which is then raised to 1.
  const LONG h = pLayer->GetToolSize(nTool) >> 1;
  return h == 0 ? 1 : h;
}
