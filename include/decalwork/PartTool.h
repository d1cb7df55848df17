// IPartTool: the component library's two entry points for the host: making a component from
// pads, and changing a component's name, angle, package type and pin numbering through the
// "Change component property" dialog.
#pragma once

#include <base/Array.h>
#include <base/Geometry.h>
#include <base/WinTypes.h>

#include "DecalworkExport.h"

class IFunctionModuleInfo;
class IPart;
class IPartManager;
class IPhysicLayer;

class DECALWORK_API IPartTool {
public:
  /// A new component at the end of the list with pin i = pad i numbered pPinNumbers[i], on
  /// pPadLayers[i] when that array is given, else on pLayer; named from pPinNames when given.
  /// Pads the component refuses (a third layer) are skipped. Nothing else is set. Null when the
  /// list cannot make a component or the numbers are fewer than the pads.
  static IPart* AddPart(IPartManager* pParts, CPtrArray* pPads, CArray<int, int>* pPinNumbers, CStringArray* pPinNames,
                        CPtrArray* pPadLayers, IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo);
  /// Shows "Change component property" for the component and applies it: 1 when confirmed and
  /// applied, 0 otherwise. pt marks the first pin of a PLCC renumbering, (0x80000001,
  /// 0x80000001) when there is none.
  static int ModifyPart(IFunctionModuleInfo* pInfo, IPart* pPart, CPoint& pt);
};
