// The records the PDIF reader keeps while it reads: drawings split by layer, padstacks,
// component definitions with their pins, component instances and vias. Lengths are board units.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IPart;

typedef std::vector<POINT> PdifPoints;

struct PdifCircle {
  POINT centre{0, 0};
  LONG nRadius = 0;
  LONG nWidth = 0;
};

/// An arc by three points: centre, start and end.
struct PdifArc {
  POINT points[3]{};
  LONG nWidth = 0;
};

struct PdifLine {
  PdifPoints points;
  LONG nWidth = 0;
};

/// A rectangle drawn as its outline, normalised (left <= right, top <= bottom).
struct PdifRect {
  RECT rect{0, 0, 0, 0};
  LONG nWidth = 0;
};

struct PdifPolygon {
  PdifPoints outline;
  std::vector<PdifPoints> cutouts;
};

struct PdifText {
  CString sText;
  POINT pos{0, 0};
  LONG nHeight = 0;
  int nJustify = 0;  ///< horizontal x 4 + vertical
  BOOL bMirror = FALSE;
  double dRotation = 0.0;
};

/// What one drawing puts on one layer.
struct CPdifLayerGraphics {
  CString sLayer;
  std::vector<PdifCircle> circles;
  std::vector<PdifArc> arcs;
  std::vector<PdifLine> lines;
  std::vector<PdifRect> rects;
  std::vector<RECT> filledRects;  ///< normalised
  std::vector<PdifPolygon> polygons;
  std::vector<PdifPoints> vertexPolygons;
  std::vector<PdifText> texts;
  /// The source layer of the pads made from this record, as placed and mirrored, from the
  /// first pad on (-1 before): every pin of every instance asks again for the same few records.
  mutable int padLayers[2] = {-1, -1};
};

typedef std::vector<CPdifLayerGraphics> PdifDrawing;

struct CPdifPadstack {
  bool bDefined = false;
  CString sName;
  PdifDrawing layers;
  LONG nHoleSize = 0;
};

struct CPdifPin {
  CString sName;
  POINT pos{0, 0};
  int nPadstack = -1;
  PdifDrawing ownPads;  ///< only for a pin without a defined padstack
};

struct CPdifCompDef {
  CString sName;
  std::vector<CPdifPin> pins;
  PdifDrawing drawing;
  std::vector<IPart*> parts;
  int nFirstRotation = 0;
  BOOL bFirstMirror = FALSE;
  /// What one placement builds, as charged while the file is read, and the reader's definition
  /// stamp it was worked out at.
  uint64_t nReadItems = 0;
  uint64_t nReadStamp = UINT64_MAX;
};

/// A component instance; the texts many instances share are ids in the reader's instance texts
/// (-1 for none given), and its connections lie in the reader's connection text.
struct CPdifInstance {
  CString sRefDes;
  int nDefName = -1;
  int nDescription = -1;
  int nValue = -1;
  POINT pos{0, 0};
  double dRotation = 0.0;
  BOOL bTop = TRUE;
  bool bOneNetPerPin = false;
  bool bPlaced = false;   ///< a readable place was given
  bool bRefused = false;  ///< its place, rotation or side is unreadable: it stays off the board
  int nLine = 0;          ///< where the instance begins
  uint64_t nCharged = 0;  ///< what the read budget was charged for it while the file was read
  /// The pin name and the net name of each connection, each name ended by a NUL (pin names empty
  /// per pin): where they begin in the connection text, and their length.
  size_t nConnections = 0;
  size_t nConnectionsLength = 0;
};

struct PdifVia {
  POINT pos{0, 0};
  int nPadstack = -1;
  int nNet = -1;
  int nLine = 0;
  uint64_t nCharged = 0;  ///< what the read budget was charged for it while the file was read
};

/// Where the drawings and pins of an instance go: turned, mirrored in x, then moved. The cosine
/// and sine of the turn are worked out once for all the points of the instance.
struct PdifPlacement {
  int nRotation = 0;
  double dCos = 1.0;
  double dSin = 0.0;
  BOOL bMirror = FALSE;
  POINT pos{0, 0};
};
