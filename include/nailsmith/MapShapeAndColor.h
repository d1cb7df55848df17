// "MiscMapShapeAndColor": restyles the map points of the current wiring-map layer by symbol size.
// The user gives some of the distinct symbol widths a shape and a colour; every live map point
// of the first point list whose width equals a chosen size takes them. Marks the document
// modified when a point changed.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Collections.h>

#include "NailsmithExport.h"

class IMapManager;

class NAILSMITH_API CFunction_MiscMapShapeAndColor : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The distinct symbol widths of the live points of the first list, in order of appearance.
  static void CollectMapPtSizes(CArray<int, int>& sizes, IMapManager* pMap);
  /// Gives every live point of the first list whose width equals a ticked size that row's shape
  /// and colour; returns how many points changed.
  static int ApplyMapPtStyles(IMapManager* pMap, const CArray<int, int>& sizes, const CByteArray& ticked,
                              const CArray<int, int>& shapes, const CArray<COLORREF, COLORREF>& colors);
};

/// A new module (count 1).
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_MiscMapShapeAndColor();
