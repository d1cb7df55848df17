// The records of a P-CAD ACCEL ASCII design as the reader keeps them: pad and via styles,
// patterns, component definitions and instances from the library and netlist sections, and the
// pad, placement and graphic sections that the library and design sections share. Lengths are
// already board units; names arrive in lower case, as the list lexer gives every atom.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

/// The shape types of a pad or via style ("padShapeType", "viaShapeType").
enum ACCEL_SHAPE_TYPE {
  ACCEL_SHAPE_NONE = -1,
  ACCEL_SHAPE_ROUND = 0,  ///< oval, ellipse, mthole, direct
  ACCEL_SHAPE_RECT = 1,
  ACCEL_SHAPE_NOCONNECT = 2,
  ACCEL_SHAPE_THERMAL = 3,  ///< any word beginning "thrm"
  ACCEL_SHAPE_POLYGON = 4,
  ACCEL_SHAPE_ROUNDRECT = 5,
  ACCEL_SHAPE_TARGET = 6,
};

/// One shape of a pad or via style ("padShape", "viaShape").
struct AccelShape {
  int nLayer = -1;               ///< layerNumRef
  int nType = ACCEL_SHAPE_NONE;  ///< padShapeType, viaShapeType
  int nLayerType = -1;           ///< layerType: 0 signal, 1 plane, 2 nonsignal
  LONG nWidth = 0;               ///< shapeWidth
  LONG nHeight = 0;              ///< shapeHeight
  LONG nOutside = 0;             ///< outsideDiam
  LONG nInside = 0;              ///< insideDiam
  LONG nSpoke = 0;               ///< spokeWidth
  double dRotation = 0.0;        ///< rotation, degrees
  std::vector<POINT> outline;    ///< shapeOutline
};

/// A pad style or via style ("padStyleDef", "viaStyleDef").
struct AccelPadStyle {
  CString sName;
  LONG nHole = 0;       ///< holeDiam, 0 for none
  int nStartRange = 0;  ///< StartRange
  int nEndRange = 0;    ///< EndRange
  std::vector<AccelShape> shapes;
};

/// A pad or via of a multilayer section ("pad", "via").
struct AccelPadInstance {
  CString sStyle;          ///< padStyleRef, viaStyleRef
  POINT pt{0, 0};          ///< pt
  int nNet = -1;           ///< netNameRef, as an index of the net table
  double dRotation = 0.0;  ///< rotation, degrees
  int nPadNum = -1;        ///< padNum
  bool bFlipped = false;   ///< isFlipped
};

/// A component placement of a multilayer section ("pattern").
struct AccelPlacement {
  CString sRefDes;        ///< refDesRef
  CString sPattern;       ///< patternRef
  POINT pt{0, 0};         ///< pt
  int nRotation = 0;      ///< rotation, whole degrees
  bool bFlipped = false;  ///< isFlipped
  /// The netlist net of each pad of its pattern (-1 where the pad takes a net of its own),
  /// found as the placement is read; empty while the pattern is unknown.
  std::vector<int> nets;
};

/// A "multiLayer" section.
struct AccelMultilayer {
  std::vector<AccelPadInstance> pads;
  std::vector<AccelPadInstance> vias;
  std::vector<AccelPlacement> placements;
};

struct AccelLine {
  std::vector<POINT> points;  ///< pt, in order
  LONG nWidth = 0;            ///< width
  int nNet = -1;              ///< netNameRef
};

struct AccelArc {
  POINT centre{0, 0};   ///< pt
  LONG nRadius = 0;     ///< radius
  double dStart = 0.0;  ///< startAngle
  double dSweep = 0.0;  ///< sweepAngle
  LONG nWidth = 0;      ///< width
  int nNet = -1;        ///< netNameRef
};

struct AccelPolygon {
  std::vector<POINT> points;  ///< pt
  int nNet = -1;              ///< netNameRef
};

/// An island of a copper pour with its cut-outs ("island").
struct AccelIsland {
  std::vector<POINT> outline;               ///< islandOutline
  std::vector<std::vector<POINT>> cutouts;  ///< cutout / cutoutOutline
};

/// A copper pour ("copperPour95").
struct AccelPour {
  AccelPolygon outline;  ///< pcbPoly, with its own net
  int nNet = -1;         ///< netNameRef of the pour
  std::vector<AccelIsland> islands;
};

/// A "layerContents" section; its texts are read and dropped.
struct AccelLayerContents {
  int nLayer = -1;  ///< layerNumRef
  std::vector<AccelLine> lines;
  std::vector<AccelArc> arcs;
  std::vector<AccelPolygon> polygons;
  std::vector<AccelPour> pours;
};

class IPart;

/// A pattern ("patternDef", "patternDefExtended") and the parts placed with it.
struct AccelPattern {
  CString sName;
  CString sOriginalName;  ///< originalName
  CString sAlias;         ///< the name of an earlier identical pattern, or empty
  std::vector<AccelMultilayer> multilayers;
  std::vector<AccelLayerContents> contents;
  std::vector<IPart*> parts;  ///< the parts placed with it (through its alias too)
  int nFirstRotation = 0;     ///< the placement rotation of its first part
  bool bFirstFlipped = false;
  /// What one placement surely builds but for its pins' own nets, from the first on (-1 before).
  int64_t nPlacementItems = -1;
};

/// A component definition ("compDef"): pin names indexed by pad number.
struct AccelCompDef {
  CString sName;
  std::vector<CString> pinNames;  ///< padPinMap: padNum -> compPinRef
};

/// A component instance of the netlist ("compInst").
struct AccelCompInst {
  CString sName;     ///< the reference designator
  CString sCompDef;  ///< compRef
  CString sValue;    ///< compValue
};

/// A list of records with the index of the first record of each name.
template <class T>
struct AccelNamedList {
  std::vector<T> items;
  std::unordered_map<std::string, size_t> first;

  void Add(T&& item) {
    first.emplace(item.sName.str(), items.size());
    items.push_back(std::move(item));
  }
  T* Find(const CString& sName) {
    auto it = first.find(sName.str());
    return it == first.end() ? nullptr : &items[it->second];
  }
};
