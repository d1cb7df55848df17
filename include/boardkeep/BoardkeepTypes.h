// The small value types of the board model that cross libraries: object type codes, layer
// kinds and types, the walk position of a logic layer and the net filter of bounding
// rectangles.
#pragma once

#include <base/WinTypes.h>

/// Type code of every feature and ICT object (IFeature::GetTypeCode).
enum OBJ_TYPE {
  OBJ_PAD = 0,
  OBJ_LINE = 1,
  OBJ_ARC = 2,
  OBJ_SURFACE = 3,
  OBJ_TEXT = 4,
  OBJ_PART = 5,
  OBJ_PROBE = 6,
  OBJ_MAPPT = 7,
  OBJ_DRLHOLE = 8,
  OBJ_DRLCIRCLE = 9,
  OBJ_DRLSLOT = 10,
  OBJ_DRLARC = 11,
  OBJ_TESTPAD = 12,
  OBJ_TESTFOOT = 13,
  OBJ_TESTPART = 14,
  OBJ_MILLPOLY = 15,
  OBJ_MILLZBRUSHREMARK = 16,
  OBJ_PANEL = 17,
  OBJ_TESTPROBE = 18,
  OBJ_MAPPTREMARK = 19,
  OBJ_COLORLINE = 20,
  OBJ_UNIT = 21
};

/// Family of a feature (IFeature::GetFeatureClass).
enum FEATURE_CLASS { FEATURE_OTHER = 0, FEATURE_GRAPHIC = 1, FEATURE_DRILL = 2, FEATURE_MILL = 3 };

/// Kind of a layer: which class implements it (ILayer::GetLayerKind); stored before each layer.
enum LAYER_KIND {
  LAYER_KIND_GRAPHIC = 0,
  LAYER_KIND_DRILL = 1,
  LAYER_KIND_MILL = 2,
  LAYER_KIND_PANEL = 3,
  LAYER_KIND_TEST = 4
};

/// Role of a layer on the board (ILayer::GetLayerType).
enum LAYER_TYPE {
  LAYER_TYPE_DOCUMENT = 0,
  LAYER_TYPE_TOP = 1,
  LAYER_TYPE_BOTTOM = 2,
  LAYER_TYPE_SIGNAL = 3,
  LAYER_TYPE_POWERGROUND = 4,
  LAYER_TYPE_SOLDERMASK_TOP = 5,
  LAYER_TYPE_SOLDERMASK_BOTTOM = 6,
  LAYER_TYPE_SILKSCREEN_TOP = 7,
  LAYER_TYPE_SILKSCREEN_BOTTOM = 8,
  LAYER_TYPE_PASTE_TOP = 9,
  LAYER_TYPE_PASTE_BOTTOM = 10,
  LAYER_TYPE_DRILL = 11,
  LAYER_TYPE_ROUL = 12,
  LAYER_TYPE_COUNT = 13
};

/// Walk position in a logic layer: array 0 pads, 1 lines, 2 arcs, 3 surfaces, 4 texts; index -1
/// at the end of the walk.
struct FEATURE_POS {
  int nArray;
  int nIndex;
};

/// Net filter of the bounding-rectangle operations: TRUE keeps a feature of that net.
typedef BOOL (*NET_FILTER)(int nNet);
