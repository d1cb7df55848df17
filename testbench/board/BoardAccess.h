// The board reads shared by the marker and the net statistics: the side layers, the live pins of
// a part, part classes, holes and checked net numbers.
#pragma once

#include <base/WinTypes.h>

/// The sides, as the marker and the statistics index them.
constexpr int kTop = 0;
constexpr int kBottom = 1;
/// The item type IPhysicLayer::SetItemDataAll takes for pads only.
constexpr int kPadType = 0;

class IGraphicFeature;
class IIctGraphicData;
class IIctPhysicLayer;
class IPad;
class IPart;
class IPartManager;
class IPhysicLayer;

/// The first graphic layer of that LAYER_TYPE (Top 1, Bottom 2); null when there is none.
IIctPhysicLayer* FindSideLayer(IIctGraphicData* pRoot, int nType);
/// Pin i of the part when it is a pad that is not deleted; its value into *pValue when given.
IPad* LivePinPad(IPart* pPart, int i, int* pValue = nullptr);
/// A part that exists and is not deleted.
bool IsLivePart(IPart* pPart);
/// Class 18 of the built-in part classes.
bool IsTestPointClass(IPart* pPart);
/// Whether the part has pins on either side layer (a missing layer holds none).
bool IsOnSideLayer(IPart* pPart, IPhysicLayer* pTop, IPhysicLayer* pBottom);
/// The non-deleted parts of the manager (0 without one).
int LivePartCount(IPartManager* pParts);
bool HasHole(IPad* pPad);
/// The feature's net when it lies in 0 to nNetCount - 1, else -1: a damaged job's net numbers
/// never index a per-net array.
int CheckedNet(IGraphicFeature* pFeature, int nNetCount);
