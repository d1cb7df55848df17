// CFunctionE_InflateMillPoly ("E_InflateMillPoly"): grows or shrinks the outline of every
// selected mill polygon, or turns each into a ring between its old and its new edge.
#pragma once

#include <base/Array.h>

#include "FunctionE_MillPolyBase.h"

class STRAKEL_API CFunctionE_InflateMillPoly : public CFunctionE_MillPolyBase {
public:
  int GetCommandStr(CString& sText) override;
  /// Asks for the distance and changes the selected polygons as one undo step.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// At least three points and no pen-up among them.
  static BOOL IsPointsValid(const CArray<POINT, POINT>& points);

private:
  LONG m_nDistance = 0;
};
