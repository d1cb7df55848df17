// CFunction_UnitOrderByXY ("UnitOrderByXY"): puts the step units of a panel in reading order,
// row by row or column by column in the directions the user chooses. A unit joins the current
// row (column) while its centre lies within 0.1 inch of the centre of the row's first unit.
// Like the removal of layers, the new order keeps no undo record.
#pragma once

#include <FunctionModuleBase.h>

#include "StrakelExport.h"

class STRAKEL_API CFunction_UnitOrderByXY : public CFunctionModuleBase {
public:
  /// One unit taking part: the centre of its outline and its place in the list.
  struct ITEM {
    int x;
    int y;
    int nIndex;
  };

  static constexpr int LEFT_TO_RIGHT = 0;
  static constexpr int RIGHT_TO_LEFT = 1;
  static constexpr int TOP_TO_BOTTOM = 0;
  static constexpr int BOTTOM_TO_TOP = 1;
  /// Board units between a unit's key and the key of its row's first unit.
  static constexpr long TOLERANCE = 10000;

  /// The "Unit order" dialog; on OK the settings are kept and the units sorted.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The two-level sort: groups by the primary key within the tolerance of each group's first
  /// item, then each group by the secondary key.
  static void DoSortUnit(ITEM* pItems, int nCount, int nHorizontal, int nVertical, bool bRowsFirst, long nTolerance);

  int m_nHorizontal = LEFT_TO_RIGHT;
  int m_nVertical = TOP_TO_BOTTOM;
  bool m_bRowsFirst = true;

private:
  /// 0 with fewer than two units (nothing changes), else 1.
  static int SortUnit(IFunctionModuleInfo* pInfo, int nHorizontal, int nVertical, bool bRowsFirst);
  static void SortByXY(ITEM* pItems, int nFirst, int nLast, bool bByX, bool bAscending);
};
