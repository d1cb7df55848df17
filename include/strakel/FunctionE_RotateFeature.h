// CFunctionE_RotateFeature ("E_RotateFeature"): turns the selected features by any angle about a
// point. A right click asks for the angle and the point (proposed: where the click was); OK
// turns every selected feature in one undo step, which keeps the features as they were so that
// undo gives them back exactly.
#pragma once

#include <base/Collections.h>

#include "FunctionE_SelectArea.h"

class ICreateGraphicObj;

class STRAKEL_API CFunctionE_RotateFeature : public CFunctionE_SelectArea {
public:
  CFunctionE_RotateFeature();

  int GetCommandStr(CString& sText) override;
  int IsWorkLayerOnly() override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// 0 with nothing selected; otherwise asks and turns, and returns 1 also on Cancel.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Turns each feature (with its layer, same index) by fAngle degrees about the point; rcDirty
  /// becomes the union of their extents before and after.
  void DoRotateFeatures(ICreateGraphicObj* pFactory, CPtrArray& features, CPtrArray& layers, CRect& rcDirty,
                        float fAngle, const POINT& ptRef);

  /// Graphic and drill features, test pads, mill polygons and colour lines.
  static BOOL RotateFeature_CanSelect(IFeature* pFeature, void* pParam);
};
