// The records a PADS ASCII design is read into: via definitions and placed vias, decals with
// their pieces, terminals and pad stacks, part types, parts, attribute values and layer data.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

#include "framework/ArcPoints.h"

class IPart;

/// Pad shapes shared by via and decal stacks.
enum PADS_SHAPE {
  PADS_SHAPE_UNKNOWN = -1,
  PADS_SHAPE_ROUND = 0,
  PADS_SHAPE_SQUARE = 1,
  PADS_SHAPE_RECT_FINGER = 2,
  PADS_SHAPE_OVAL_FINGER = 3,
  PADS_SHAPE_ANNULAR = 4,
};

/// Stack levels that are no layer number.
constexpr int PADS_LEVEL_TOP = -2;
constexpr int PADS_LEVEL_INNER = -1;
constexpr int PADS_LEVEL_BOTTOM = 0;

struct PadsViaEntry {
  int nLevel = 0;
  LONG nSize = 0;
  int nShape = PADS_SHAPE_ROUND;
  LONG nInner = 0;
};

struct PadsViaDef {
  CString sName;
  LONG nDrill = 0;
  int nStart = 0;
  int nEnd = 0;
  std::vector<PadsViaEntry> stack;
};

struct PadsPlacedVia {
  int nDef = 0;
  POINT pos{};
  int nNet = -1;
  bool bThermal = false;
  bool bTeardrop = false;
  int nTestSide = 0;      // 0 none, 1 top, 2 bottom
  uint64_t nCharged = 0;  // what the read budget was charged for the via's pads
};

struct PadsPiece {
  CString sType;
  LONG nWidth = 0;
  int nLayer = 0;
  CPointArray points;
};

struct PadsTerminal {
  POINT pos{};
  CString sPin;
};

struct PadsStackEntry {
  int nLevel = 0;
  LONG nSize = 0;
  int nShape = PADS_SHAPE_ROUND;
  double dFinger = 0.0;
  LONG nLength = 0;  // finger length, or the inner diameter of an annular pad
  LONG nOffset = 0;
  LONG nDrill = 0;
  bool bPlated = true;
};

struct PadsStack {
  int nPin = 0;  // 0: the decal's default stack
  std::vector<PadsStackEntry> entries;
};

struct PadsDecal {
  CString sName;
  std::vector<PadsPiece> pieces;
  std::vector<PadsTerminal> terminals;
  std::vector<PadsStack> stacks;
  std::vector<IPart*> parts;  // owned by the host's board
  int nRotation = 0;
  BOOL bMirror = FALSE;
  uint64_t nPlacementItems = 0;  // what one placement brings, counted at nCountedAt
  uint64_t nCountedAt = 0;       // the reader's definition version of that count; 0 for none
  uint64_t nPackageCharged = 0;  // what the budget was charged for the decal's package shape
};

struct PadsPartType {
  CString sName;
  std::vector<CString> decals;
  std::vector<CString> pins;
};

struct PadsLabel {
  bool bPresent = false;
  POINT offset{};
  LONG nHeight = 0;
  LONG nWidth = 0;
  int nAngle = 0;
  int nHorz = 0;
  int nVert = 0;
  bool bUpright = false;
  int nLayer = 0;
};

struct PadsTestPin {
  CString sPin;
  bool bTop = false;
};

struct PadsPart {
  CString sName;
  std::vector<CString> types;
  POINT pos{};
  double dRotation = 0.0;
  BOOL bMirror = FALSE;
  int nAltDecal = 0;
  PadsLabel label;
  BOOL bOnTop = TRUE;
  std::vector<PadsTestPin> testPins;
  int nLine = 0;          // the part's line, named by what the build says of it
  uint64_t nCharged = 0;  // what the read budget was charged for placing the decal
};

enum PADS_ATTRIBUTE_KIND { PADS_ATTR_PART, PADS_ATTR_PARTTYPE, PADS_ATTR_DECAL };

struct PadsAttribute {
  int nKind = PADS_ATTR_PART;
  CString sName;
  CString sValue;
  CString sTolerance;
};

struct PadsLayerDef {
  int nNumber = 0;
  CString sName;
  CString sType;
  CString sPlane;
  bool bHasPlane = false;
  CString sPaste;
  CString sSilk;
  CString sMask;
  std::vector<int> nets;
  int nKind = 0;
};
