// CFunctionE_ArcToLine ("E_ArcToLine"): replaces the selected arcs of the current graphic layer
// by chains of straight lines 5 degrees apart that end on each arc's end point, drawn with a
// round aperture of the arc's width. One undo step brings back the arcs, removes the lines and
// restores the aperture table.
#pragma once

#include "FunctionE_SelectArea.h"

class IPhysicLayer;

class STRAKEL_API CFunctionE_ArcToLine : public CFunctionE_SelectArea {
public:
  CFunctionE_ArcToLine();

  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Converts the arcs, which belong to the layer; an arc whose aperture the layer's table
  /// lacks stays unchanged.
  void DoArcToLines(CPtrArray& aArcs, IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo);
  /// Arcs only.
  static BOOL ArcToLine_CanSelect(IFeature* pFeature, void* pParam);
};
