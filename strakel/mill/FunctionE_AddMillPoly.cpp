// The clicked mill-polygon tool.
#include <strakel/FunctionE_AddMillPoly.h>

#include "res/MillResource.h"
#include "res/StrakelResource.h"

// Hands a polygon traced by clicks to the DoAdd shared with the rectangle tool, which asks for its
// values and adds it.
CFunctionE_AddMillPoly::CFunctionE_AddMillPoly() {
  m_bGrid = TRUE;
}

int CFunctionE_AddMillPoly::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_MILL_POLY) + ":" + StrakelString(IDS_ADD_SURFACE_KEYS);
  return 1;
}

void CFunctionE_AddMillPoly::TrackPolyDone(CArray<POINT, POINT&>& points, IFunctionModuleInfo* pInfo) {
  // Two points enclose no area.
  if (points.GetSize() <= 2) return;
  CFunctionE_AddMillPolyRect::DoAdd(points.GetData(), static_cast<int>(points.GetSize()), &m_para, pInfo);
}
