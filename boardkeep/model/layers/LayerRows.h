// CLayerRows: the layer type names and the two property groups ("Normal" and "Advanced") that
// every layer kind shows, with the rule that applies an edited row.
#pragma once

#include <boardkeep/ILayer.h>

class CLayerRows {
public:
  enum { GROUP_NORMAL = 0, GROUP_ADVANCED = 1, GROUP_COUNT = 2 };

  /// The display name of a layer type in the thread's language; "" above 12.
  static CString TypeName(UINT nType);
  /// Fills group 0 or 1; FALSE for another group.
  static BOOL FillGroup(int nGroup, PROP_GROUP* pGroup);
  /// Fills a row of group 0 or 1 from the layer.
  static void FillRow(ILayer* pLayer, int nGroup, int nRow, PROP_ROW* pRow);
  /// Applies an edited row of group 0 or 1. Rows that cannot change and records of another
  /// kind are ignored and answered TRUE; only a type the kind refuses answers FALSE.
  static BOOL Apply(ILayer* pLayer, int nGroup, int nRow, const PROP_ROW& value);
};
