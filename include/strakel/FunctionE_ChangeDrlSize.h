// CFunctionE_ChangeDrlSize ("E_ChangeDrlSize"): changes the tools of the selected drill features
// of the current drill layer: grows or shrinks each by an amount, gives them all one size, or
// gives them all an existing tool. Sizes no tool has within 10 units become new tools after the
// user agrees. The mode chosen last is offered again; each change is one undo step.
#pragma once

#include <base/Geometry.h>

#include "FunctionE_SelectArea.h"

class CUndoEditStep;
class IDrlLayer;

class STRAKEL_API CFunctionE_ChangeDrlSize : public CFunctionE_SelectArea {
public:
  CFunctionE_ChangeDrlSize();

  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Drill features.
  static BOOL ChangeDrlSize_CanSelect(IFeature* pFeature, void* pParam);

  // Each feature's change goes to the record; rect receives the old and new extents.
  static void InflateDrlSizes(IDrlLayer* pLayer, CPtrArray& aFeatures, long nDelta, CRect& rect, CUndoEditStep* pUndo);
  static void ChangeDrlSizes(IDrlLayer* pLayer, CPtrArray& aFeatures, long nSize, CRect& rect, CUndoEditStep* pUndo);
  static void ChangeDrlTools(IDrlLayer* pLayer, CPtrArray& aFeatures, int nTool, CRect& rect, CUndoEditStep* pUndo);

  int m_nMode = 0;
};
