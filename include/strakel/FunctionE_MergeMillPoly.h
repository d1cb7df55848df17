// CFunctionE_MergeMillPoly ("E_MergeMillPoly"): unites the selected mill polygons that overlap,
// among those of equal tool and Z, as one undo step. Outlines without voids are united exactly;
// where a void is involved the union is made on a labelled raster.
#pragma once

#include <base/Array.h>

#include "FunctionE_MillPolyBase.h"

class ICreateGraphicObj;
class IMillPoly;

class STRAKEL_API CFunctionE_MergeMillPoly : public CFunctionE_MillPolyBase {
public:
  int GetCommandStr(CString& sText) override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// The union of two polygons as a new polygon with the first one's tool and Z: of the
  /// outlines only when bExact, else of outlines and voids on the raster. Null when the union
  /// is not one polygon.
  static IMillPoly* MergeMillPoly(IMillPoly* p1, IMillPoly* p2, ICreateGraphicObj* pFactory, int bExact);
  /// Unites the touching polygons of one class (equal tool and Z); the unions are appended to
  /// results and the polygons they absorbed are flagged deleted.
  static void MergeClass(const CPtrArray& polys, CPtrArray& results, ICreateGraphicObj* pFactory);
  /// Drops repeated points and points in the middle of a horizontal or vertical run.
  static void MergePoints(CArray<POINT, POINT>& points);
};
