// CGraphicFeatureRows: the "D-code" and "Net" property groups that pads, lines and arcs share,
// and the rule that turns an edited net text into a net number.
#pragma once

#include <boardkeep/IPropertyObj.h>

class IGraphicData;
class ILayer;

class CGraphicFeatureRows {
public:
  enum { GROUP_DCODE = 0, GROUP_NET = 1, DCODE_ROWS = 4, NET_ROWS = 1 };

  /// Group 0 "D-code" or 1 "Net"; FALSE for another group.
  static BOOL FillGroup(int nGroup, PROP_GROUP* pGroup);
  /// A row of the "D-code" group; the aperture is looked up in the context layer's table when
  /// that layer is a graphic layer.
  static void FillDCodeRow(int nRow, ILayer* pContext, int nDCode, PROP_ROW* pRow);
  /// The net row: "name(number)", or the number alone when the net has no name.
  static void FillNetRow(IGraphicData* pRoot, int nNet, PROP_ROW* pRow);
  /// The net an edited kind 2 row names: a known net name, else a number below the root's net
  /// count. FALSE for anything else.
  static BOOL ResolveNet(IGraphicData* pRoot, const PROP_ROW& value, int* pNet);
};
