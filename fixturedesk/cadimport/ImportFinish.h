// The steps that tidy a board after a CAD design or ICT image import: merging silkscreen layers,
// centring packages on their pads, packages of single-pin test points, the soldermask marks of
// part pins and the nets that exposed pads take from the tracks under them.
#pragma once

#include <base/WinTypes.h>

class ICreateGraphicObj;
class IDecalTable;
class IFunctionModuleInfo;
class ILayer;
class ILayerList;
class IPart;
class IPartManager;
class IPhysicLayer;

namespace importfinish {

/// Adds to the layer a pad of each live pin of the part, at the pin's centre less the part's,
/// with the pin's aperture copied from its layer.
void AddPinsAroundOrigin(IPart* pPart, IPhysicLayer* pLayer, ICreateGraphicObj* pFactory);
/// Undoes a placement on a package layer about (0, 0): mirror in x when asked, then the turn back.
void UndoPlacement(IFunctionModuleInfo* pInfo, ILayer* pLayer, int nAngle, bool bMirror);

/// When a side has two or more silkscreen layers and the user agrees, a new "Silk_T" or
/// "Silk_B" layer gathers them; the sources stay as documents named "<new>[<old>]".
void MergeSilkscreens(ILayerList* pList, ICreateGraphicObj* pFactory);
/// Moves every decal whose pads' middle lies 4 mil or more off its origin onto it, and each part
/// using such a decal by the offset turned into the part's placement.
void CentrePackages(IPartManager* pParts, IDecalTable* pDecals, ICreateGraphicObj* pFactory);
/// Gives every single-pin "VX_TP" part a decal "OUTLINE_VX_TP<n>" of its pad's aperture, one
/// decal per aperture within 1 mil.
void PackageTestPoints(IPartManager* pParts, IDecalTable* pDecals, ICreateGraphicObj* pFactory);
/// Marks the soldermask openings of pads, then sets the mask flag on every part pin and on the
/// other side's pad of each holed pin.
void MarkPinMasks(IFunctionModuleInfo* pInfo);
/// Gives every exposed pad without a net on the first Top and the first Bottom layer the net of
/// the first track whose centre line passes strictly within half its width of the pad's centre.
/// A track is walked along its stroke and tested only against the pads near it: the count of pad
/// and track pairs tested is returned.
long long NetsOfExposedPads(ILayerList* pList);
/// Whether the point lies strictly within half of nWidth of the segment from a to b, decided in
/// whole numbers, an odd width unrounded: the same distance gives the same answer in every
/// direction.
bool WithinHalfWidth(const POINT& pt, const POINT& a, const POINT& b, LONG nWidth);

}  // namespace importfinish
