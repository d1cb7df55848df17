// The feature reference: the archive record through which components (pins), map points
// (owner pads) and probes (attached pads) store a pad of a graphic layer: a version word 0,
// then the pad's position and logic-layer index in its layer (-1, -1 for none).
#pragma once

#include <base/WinTypes.h>

class CArchive;
class IFeature;
class IPhysicLayer;

/// Stores pPad (looked up in pLayer; null or absent writes -1, -1), or loads a reference and
/// resolves it in pLayer: pPad becomes the pad with one reference added, or null when the
/// reference names no pad. FALSE only when the stored version is newer than 0.
BOOL SerializePadReference(CArchive& ar, IPhysicLayer* pLayer, IFeature*& pPad);
