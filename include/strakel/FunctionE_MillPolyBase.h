// CFunctionE_MillPolyBase: the select-then-act base of the mill-polygon editing tools: only mill
// polygons of the work layer are selected, and Space selects the mill polygons without a path.
#pragma once

#include "FunctionE_SelectArea.h"

class ILayer;
class IMillLayer;

class STRAKEL_API CFunctionE_MillPolyBase : public CFunctionE_SelectArea {
public:
  CFunctionE_MillPolyBase();

  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// Space selects the mill polygons without a tool path (after a question).
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;

  /// The current layer of the board, or null.
  static ILayer* GetWorkLayer(IFunctionModuleInfo* pInfo);
  /// The current layer when it is a mill layer, else null.
  static IMillLayer* GetMillWorkLayer(IFunctionModuleInfo* pInfo);
  /// After "Select all mill that no tool path?" selects every live mill polygon of the mill
  /// work layer without a path and reports how many there are.
  void SelectNonMillPath(IFunctionModuleInfo* pInfo);
  /// Accepts mill polygons only.
  static BOOL MillPolyBase_CanSelect(IFeature* pFeature, void* pParam);
};
