// CFunctionE_AddMillPoly ("E_AddMillPoly"): a mill polygon clicked vertex by vertex as the surface
// tool takes it; the finished outline goes through the "Add mill" question.
#pragma once

#include "FunctionE_AddMillPolyRect.h"
#include "FunctionE_AddSurface.h"

class STRAKEL_API CFunctionE_AddMillPoly : public CFunctionE_AddSurface {
public:
  CFunctionE_AddMillPoly();

  int GetCommandStr(CString& sText) override;
  /// More than two points: added as a polygon or a void (DoAdd).
  void TrackPolyDone(CArray<POINT, POINT&>& points, IFunctionModuleInfo* pInfo) override;

private:
  ADD_MILL_PARA m_para;
};
