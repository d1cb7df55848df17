// IMapTool: the wiring-map services other libraries call without a command module: the
// automatic wiring order of a set of nail positions, the tidying of tips and the tip-setting
// dialog, and the option of the map-line tools to ask for the chaining orientation.
#pragma once

#include <base/Array.h>
#include <base/Geometry.h>
#include <base/WinTypes.h>

#include "WireweaveExport.h"

class CDC;
class IFunctionModuleInfo;
class IMapManager;
class IProgressBar;
class IUnitInfo;

class WIREWEAVE_API IMapTool {
public:
  /// Orders the points into one wiring chain over an nx by ny grid of cells laid on the area:
  /// cells visited row by row (bHorz) or column by column from the start corner (bLeftStart:
  /// smallest x, bBottomStart: smallest y), snaking or, with bZ, always in the same direction;
  /// the points of a cell by a short path from the previous cell's end towards the next cell.
  /// The caller sizes order to the point count; it receives the point indices in wiring order.
  /// FALSE, with order untouched, when no path optimiser can be made ("Can't Create IDrlPath!"),
  /// when a count is below 1 or when order is shorter than the point list. pBar may be null.
  static BOOL AutoMap(const CArray<POINT, POINT&>& points, CArray<int, int>& order, int nx, int ny, BOOL bLeftStart,
                      BOOL bBottomStart, BOOL bHorz, BOOL bZ, const CRect& area, IProgressBar* pBar);
  /// Places the tips of the map points (IMapPt pointers, in placing order) clear of the map's
  /// nails, tips and lines, with the shared tip parameters. pDC only measures text; null
  /// measures on a memory device context, which is what a worker thread should pass.
  static void TidyStepText(const CPtrArray& points, IMapManager* pMap, IFunctionModuleInfo* pInfo, CDC* pDC);
  /// The "Tip setting" dialog on the shared tip parameters, lengths in the unit's display unit.
  static void TidyStepTextParaDlg(IUnitInfo* pUnitInfo);
  /// Whether the hand-drawing map-line tools ask how to chain several nails at once (process
  /// wide, initially 1).
  static int IsMapLineOrientOption();
  static void SetMapLineOrientOption(int bOption);
};
