// What the study commands share: the board's component list and outline table through the host,
// redrawing a component, handing a study's undo record over, and the same-pattern search with
// the caller's hidden pins.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>

class CHiddenFeatures;
class CUndoAddOrDeleteFeature;
class IDecalTable;
class IFunctionModuleInfo;
class IIctGraphicData;
class IPart;
class IPartManager;
class IPhysicLayer;
class IUndo;

IIctGraphicData* IctRoot(IFunctionModuleInfo* pInfo);
IPartManager* PartList(IFunctionModuleInfo* pInfo);
IDecalTable* DecalTable(IFunctionModuleInfo* pInfo);
/// Repaints the component's rectangle in the board view.
void RedrawPart(IFunctionModuleInfo* pInfo, IPart* pPart);
/// Gives the record (its reference) to the undo window, refreshes the part pane and marks the
/// document modified; a record nobody takes is released.
void HandOverStudy(IFunctionModuleInfo* pInfo, IUndo* pUndo);
/// Every layer of the list is a bottom layer (and there is one).
BOOL AllOnBottom(CPtrArray* pLayers);
/// The same-pattern search with pins already hidden by the caller; the group pads of every new
/// component join the hidden ones.
int SearchSamePattern(IFunctionModuleInfo* pInfo, POINT ptOrigin, int nAngle, int nType, int nDecal, int bMirror,
                      CPtrArray* pPads, CArray<int, int>* pPinNumbers, CStringArray* pPinNames, IPhysicLayer* pPadLayer,
                      IPhysicLayer* pSearchLayer, CUndoAddOrDeleteFeature* pUndo, CHiddenFeatures* pHidden);
