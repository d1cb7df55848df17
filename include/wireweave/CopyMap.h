// "E_CopyMap": the copy tool narrowed to the wiring map: selected nails are copied to another
// step unit with their pads, probes, tips, bend points and the lines between them, with nets
// and nail numbers renumbered for the unit, as one undo step.
#pragma once

#include <strakel/FunctionE_CopyFeature.h>

#include "WireweaveExport.h"

class WIREWEAVE_API CFunctionE_CopyMap : public CFunctionE_CopyFeature {
public:
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// Asks "Copy map" for the unit and the number to add, then copies; 0 on Cancel or when
  /// the numbers would leave the int range (with a message), nothing changed then.
  int DoOffset(IFunctionModuleInfo* pInfo, OFFSET_PARA& para) override;
  /// Copies to other layers are not offered.
  int CopyToOtherLayer(IFunctionModuleInfo* pInfo) override;

  /// The copy itself for unit k (2..1000) and the added number.
  int CopyMap(IFunctionModuleInfo* pInfo, OFFSET_PARA& para, int nUnit, int nAddNo);

  /// Free probes and map points with an owner or a target.
  static BOOL CopyMap_CanSelect(IFeature* pFeature, void* pParam);
};

extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_CopyMap();
