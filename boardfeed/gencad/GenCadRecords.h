// The records of a GenCAD board as the reader keeps them between reading the sections and building
// the board: pads and pad stacks, shapes, components, devices, vias and test pads, artworks and
// pending test points. Lengths are already board units; names are upper-cased where the sections
// compare them that way.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class IPart;

/// The kinds of a pad primitive ("CIRCLE", "RECTANGLE", "LINE", "ARC" of $PADS).
enum GENCAD_PRIMITIVE_KIND {
  GENCAD_PRIM_CIRCLE = 0,
  GENCAD_PRIM_RECT = 1,
  GENCAD_PRIM_LINE = 2,
  GENCAD_PRIM_ARC = 3,
};

struct GENCAD_PAD_PRIMITIVE {
  int nKind = GENCAD_PRIM_CIRCLE;
  POINT centre{0, 0};  ///< circle, rectangle and arc
  POINT start{0, 0};   ///< line and arc
  POINT end{0, 0};     ///< line and arc
  LONG nWidth = 0;     ///< circle: diameter; rectangle
  LONG nHeight = 0;    ///< circle: diameter; rectangle
};

/// "PAD" of $PADS.
struct GENCAD_PAD {
  CString sName;  ///< upper-cased
  std::vector<GENCAD_PAD_PRIMITIVE> primitives;
  LONG nDrill = 0;
  uint64_t nItems = 0;    ///< what one copy of the pad brings to the board, once counted
  BOOL bCounted = FALSE;  ///< nItems is up to date with the primitives
};

/// "PAD" line inside a pad stack.
struct GENCAD_PADSTACK_ENTRY {
  CString sPad;    ///< as written
  CString sLayer;  ///< TOP, BOTTOM, ALL, INNER, SOLDERMASK_..., SOLDERPASTE_... or a layer name
};

/// "PADSTACK" of $PADSTACKS.
struct GENCAD_PADSTACK {
  CString sName;    ///< upper-cased
  LONG nDrill = 0;  ///< 0 for none
  std::vector<GENCAD_PADSTACK_ENTRY> entries;
};

/// A line of a shape, a route or an artwork.
struct GENCAD_LINE {
  POINT start{0, 0};
  POINT end{0, 0};
  CString sTrack;  ///< track name; empty for shape lines
};

/// "PIN" of a shape.
struct GENCAD_SHAPE_PIN {
  CString sPin;  ///< as written
  CString sPad;  ///< upper-cased
  LONG nX = 0;
  LONG nY = 0;
  int nRotation = 0;
  BOOL bTop = TRUE;  ///< FALSE only for the layer "BOTTOM"
  CString sLayer;
};

/// "SHAPE" of $SHAPES, with the placements the board step records on it.
struct GENCAD_SHAPE {
  CString sName;  ///< upper-cased
  std::vector<GENCAD_LINE> lines;
  std::vector<GENCAD_SHAPE_PIN> pins;
  LONG nHeight = 0;
  std::vector<IPart*> topParts;
  std::vector<IPart*> bottomParts;
  int nTopAngle = 0;
  int nBottomAngle = 0;
  BOOL bBottomTurned = FALSE;
  BOOL bBottomMirrored = FALSE;
  BOOL bBottomBothSides = FALSE;
  CStringArray artworks;
  uint64_t nPlacementItems = 0;          ///< what one placement brings, counted at nCountedAt
  uint64_t nPackageItems = 0;            ///< what the package shape of one side brings, counted at nCountedAt
  uint64_t nCountedAt = 0;               ///< the reader's definition version of that count; 0 for none
  uint64_t nPackageCharged[2] = {0, 0};  ///< what the budget was charged for the package shape of each side
};

/// "COMPONENT" of $COMPONENTS or "MECHANICAL" of $MECH (with an empty name).
struct GENCAD_COMPONENT {
  POINT pos{0, 0};
  CString sName;
  BOOL bTop = TRUE;
  double dRotation = 0.0;  ///< degrees as written
  CString sShape;          ///< upper-cased
  BOOL bMirrored = FALSE;
  CString sDevice;
  int nDeviceLine = 0;  ///< the DEVICE line, or the COMPONENT line when there is none
  CString sText;
  POINT textPos{0, 0};  ///< offset from pos
  LONG nTextSize = 0;
  int nTextRotation = 0;
  BOOL bTextMirrored = FALSE;
  BOOL bHasText = FALSE;
  BOOL bRefused = FALSE;               ///< a placement line held no number: the component stays off the board
  BOOL bPlaced = FALSE;                ///< its PLACE line was read
  int nLine = 0;                       ///< the COMPONENT line
  uint64_t nCharged = 0;               ///< what the read budget was charged for placing the shape
  std::map<std::string, int> netPins;  ///< "NODE" lines: pin name to net index, the first net named
};

/// "DEVICE" of $DEVICES.
struct GENCAD_DEVICE {
  CString sName;
  CString sValue;
  CString sTolerance;
  CString sDescription;
  std::map<std::string, CString> pinDescriptions;  ///< pin number text to ball name
};

/// "VIA" or "TESTPAD" of $ROUTES.
struct GENCAD_VIA {
  CString sName;  ///< upper-cased for VIA, as written for TESTPAD
  POINT pos{0, 0};
  int nNet = -1;
  CString sLayer;
  int nTestSide = 0;      ///< 0 none, 1 top, 2 bottom
  uint64_t nCharged = 0;  ///< what the read budget was charged for the via's pads
};

struct GENCAD_CIRCLE {
  POINT centre{0, 0};
  LONG nRadius = 0;
  BOOL bFilled = FALSE;
  CString sTrack;
};

struct GENCAD_ARC {
  POINT centre{0, 0};
  POINT start{0, 0};
  POINT end{0, 0};
  CString sTrack;
};

struct GENCAD_TEXT {
  CString sText;
  POINT pos{0, 0};
  LONG nSize = 0;
  int nRotation = 0;
  BOOL bMirrored = FALSE;
};

struct GENCAD_RECT {
  RECT rect{0, 0, 0, 0};  ///< normalised
  CString sTrack;
};

/// "ARTWORK" of $ARTWORKS.
struct GENCAD_ARTWORK {
  CString sName;
  CString sLayer;
  std::vector<GENCAD_LINE> lines;
  std::vector<GENCAD_CIRCLE> circles;
  std::vector<GENCAD_ARC> arcs;
  std::vector<GENCAD_TEXT> texts;
  std::vector<GENCAD_RECT> rects;
};

/// A $TESTPINS entry that matched no via.
struct GENCAD_TEST_POINT {
  POINT pos{0, 0};
  int nNet = -1;
  int nSide = 1;  ///< 1 top, 2 bottom
  BOOL bTaken = FALSE;
};

/// The kinds of a geometry line ("LINE", "ARC", "CIRCLE", "RECTANGLE", "TEXT").
enum GENCAD_GEOMETRY_KIND {
  GENCAD_GEOM_LINE = 0,
  GENCAD_GEOM_ARC = 1,
  GENCAD_GEOM_CIRCLE = 2,
  GENCAD_GEOM_RECT = 3,
  GENCAD_GEOM_TEXT = 4,
};

/// One geometry line as read, before it is drawn or stored.
struct GENCAD_GEOMETRY {
  int nKind = GENCAD_GEOM_LINE;
  POINT start{0, 0};
  POINT end{0, 0};
  POINT centre{0, 0};
  LONG nRadius = 0;
  RECT rect{0, 0, 0, 0};
  GENCAD_TEXT text;
};
