// What the study commands share: the board's component list and outline table through the host,
// redrawing a component, handing a study's undo record over, and the same-pattern search with
// the caller's hidden pins.
#pragma once

#include <common/QvRef.h>

#include <base/Array.h>
#include <base/WinTypes.h>

class CHiddenFeatures;
class ITrackfold;
class IDCodeManager;
class PackagePatternMatcher;
struct CustomPackageSetting;
struct TEMPLATE_PLACEMENT;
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
void HandOverStudy(IFunctionModuleInfo* pInfo, CQvRef<IUndo> undo);
/// Every layer of the list is a bottom layer (and there is one).
BOOL AllOnBottom(CPtrArray* pLayers);
/// The same-pattern search with pins already hidden by the caller; the group pads of every new
/// component join the hidden ones. The searches go through pService, which keeps what it read
/// of the searched layer for the caller's later searches while only pads are hidden.
int SearchSamePattern(IFunctionModuleInfo* pInfo, POINT ptOrigin, int nAngle, int nType, int nDecal, int bMirror,
                      CPtrArray* pPads, CArray<int, int>* pPinNumbers, CStringArray* pPinNames, IPhysicLayer* pPadLayer,
                      IPhysicLayer* pSearchLayer, CUndoAddOrDeleteFeature* pUndo, CHiddenFeatures* pHidden,
                      ITrackfold* pService);

/// The current layer when it is a graphic layer, else null.
IPhysicLayer* CurrentGraphicLayer(IFunctionModuleInfo* pInfo);
/// Item data 1 on the pins of live components that lie on the layer, 0 on every other feature.
void MarkLayerPins(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer);
/// The united aperture rectangles of the pads, each with the table of its layer (pLayers) or of
/// pLayer.
RECT PadsExtent(CPtrArray& pads, CPtrArray* pLayers, IPhysicLayer* pLayer);
/// Writes "New component count:%d" to the output pane.
void ReportNewComponents(IFunctionModuleInfo* pInfo, int nMade);
/// The placement (TEMPLATE_PLACEMENT records) at the angle, or null.
const TEMPLATE_PLACEMENT* PlacementAt(CPtrArray* pPlacements, int nAngle);
/// The first of 0, 45, ..., 315 at which the pads are the package type (silent, default
/// options); -1 when none.
int FirstMatchingAngle(const PackagePatternMatcher& matcher, const CPtrArray& pads, const CArray<int, int>& numbers,
                       int nType);
/// The fields the user chooses: four-row preset, one or two rows, start corner, orientation and
/// the order of the row ends.
void CopyCustomChoices(const CustomPackageSetting& from, CustomPackageSetting* pTo);
