// The model the CR5000 reader builds from the footprint and board files: geometries of shapes,
// layers of items, pad definitions, padstacks, footprints with pins, and components. Lengths
// are board units; every list keeps file order.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <memory>
#include <vector>

class IPart;

typedef std::vector<POINT> Cr5000Points;

struct Cr5000Line {
  Cr5000Points points;
  std::vector<LONG> widths;  ///< one per point, 0 where the point gave none
  bool bSquarePen = false;
};

struct Cr5000Surface {
  Cr5000Points outline;
  LONG nOutlineWidth = 0;
  std::vector<Cr5000Points> voids;
};

struct Cr5000Text {
  CString sText;
  POINT pos{0, 0};
  LONG nHeight = 0;
  int nAngle = 0;
  bool bFlip = false;
};

struct Cr5000Circle {
  POINT centre{0, 0};
  LONG nRadius = 0;
};

struct Cr5000Donut {
  POINT centre{0, 0};
  LONG nOuter = 0;
  LONG nInner = 0;
};

struct Cr5000Oblong {
  Cr5000Points points;
  LONG nWidth = 0;
};

/// A rectangle, an oval or a square hole.
struct Cr5000Box {
  POINT centre{0, 0};
  LONG nWidth = 0;
  LONG nHeight = 0;
  double dAngle = 0.0;
};

struct Cr5000Thermal {
  POINT centre{0, 0};
  LONG nOuter = 0;
  LONG nInner = 0;
  LONG nBridgeWidth = 0;
  int nBridges = 0;
  double dBridgeAngle = 0.0;
};

/// The shapes a geometry seldom has: texts, dimensions, and the shapes of pads and holes.
struct Cr5000Shapes {
  std::vector<Cr5000Text> texts;
  std::vector<Cr5000Text> dimensions;  ///< a dimension keeps only its text
  std::vector<Cr5000Circle> circles;
  std::vector<Cr5000Oblong> oblongs;
  std::vector<Cr5000Donut> donuts;
  std::vector<Cr5000Box> rectangles;
  std::vector<Cr5000Thermal> thermals;
  std::vector<Cr5000Box> ovals;
  std::vector<Cr5000Box> squareHoles;
};

/// Tracks and surfaces, with the other shapes kept apart until a geometry has one: a board
/// layer holds tens of thousands of track items, and each stays small.
struct Cr5000Geometry {
  std::vector<Cr5000Line> lines;
  std::vector<Cr5000Surface> surfaces;

  Cr5000Geometry() = default;
  Cr5000Geometry(const Cr5000Geometry& other)
      : lines(other.lines),
        surfaces(other.surfaces),
        m_pShapes(other.m_pShapes ? std::make_unique<Cr5000Shapes>(*other.m_pShapes) : nullptr) {}
  Cr5000Geometry(Cr5000Geometry&&) noexcept = default;
  Cr5000Geometry& operator=(Cr5000Geometry&&) noexcept = default;
  Cr5000Geometry& operator=(const Cr5000Geometry& other) { return *this = Cr5000Geometry(other); }

  /// The other shapes, made on the first call.
  Cr5000Shapes& Shapes() {
    if (!m_pShapes) m_pShapes = std::make_unique<Cr5000Shapes>();
    return *m_pShapes;
  }
  /// The other shapes; none when the geometry has only tracks and surfaces.
  const Cr5000Shapes& Shapes() const {
    static const Cr5000Shapes kNone;
    return m_pShapes ? *m_pShapes : kNone;
  }

private:
  std::unique_ptr<Cr5000Shapes> m_pShapes;
};

struct Cr5000NetItem {
  int nNet = -1;
  Cr5000Geometry geometry;
};

/// A track of a layer: its points and their widths in the layer's shared stores.
struct Cr5000TrackLine {
  uint32_t nFirst = 0;
  uint32_t nCount = 0;
};

/// A "line" item of a layer: its tracks, in the layer's shared stores, and the other shapes of
/// its geometry, seldom any, apart. A board layer holds tens of thousands of these, so none
/// takes storage of its own.
struct Cr5000TrackItem {
  int nNet = -1;
  uint32_t nFirstLine = 0;
  uint32_t nLines = 0;
  int nOtherShapes = -1;  ///< in the layer's other shapes, -1 for none
};

struct Cr5000Area {
  LONG nUpperHeight = 0;
  LONG nLowerHeight = 0;
  Cr5000Geometry geometry;
};

struct Cr5000PadItem {
  CString sName;
  POINT pos{0, 0};
  int nNet = -1;
  int nAngle = 0;
};

/// A padstack placed on a layer: a board holds one per via, so its name is an id.
struct Cr5000PadstackItem {
  POINT pos{0, 0};
  int nNet = -1;
  int nName = -1;  ///< in the reader's item names, -1 for none given
  double dAngle = 0.0;
  bool bBottom = false;
  bool bTestPad = false;
  bool bTestSideB = false;
};

struct Cr5000Layer {
  CString sHeader;
  CString sName;
  CString sType;
  std::vector<Cr5000TrackItem> lines;
  std::vector<Cr5000TrackLine> trackLines;
  Cr5000Points trackPoints;
  std::vector<LONG> trackWidths;  ///< one per track point, 0 where the point gave none
  std::vector<Cr5000Geometry> trackOtherShapes;
  std::vector<Cr5000NetItem> surfaces;
  std::vector<Cr5000Area> areas;
  std::vector<Cr5000Geometry> texts;
  std::vector<Cr5000Geometry> dimensions;
  std::vector<Cr5000PadItem> fpads;
  std::vector<Cr5000PadItem> pads;
  std::vector<Cr5000PadstackItem> padstacks;
  std::vector<Cr5000PadstackItem> fpadstacks;
  std::vector<Cr5000Geometry> holes;

  /// The name, or for a header without one its keyword, "_" and its type.
  CString EffectiveName() const { return sName.IsEmpty() ? sHeader + "_" + sType : sName; }
  /// Empty again, the storage of its stores kept for the next layer.
  void Clear();
};

struct Cr5000PadDef {
  CString sName;
  Cr5000Geometry geometry;
};

struct Cr5000Padset {
  CString sFootLayer;
  CString sPad;
  /// The source layer of the foot layer, as placed and mirrored, from the first padstack placed
  /// on (-1 before): every via and pin asks again for the same few padsets.
  mutable int layers[2] = {-1, -1};
};

struct Cr5000Padstack {
  CString sName;
  std::vector<Cr5000Padset> padsets;
  bool bThrough = false;
  Cr5000Geometry hole;
};

struct Cr5000Pin {
  CString sName;
  POINT pos{0, 0};
  std::vector<Cr5000Layer> layouts;
};

struct Cr5000Footprint {
  CString sName;
  std::vector<Cr5000Pin> pins;
  std::vector<Cr5000Layer> heelprint;
  std::vector<IPart*> parts;
  int nFirstAngle = 0;
  BOOL bFirstMirror = FALSE;
  LONG nHeight = 0;
  /// What one placement builds at most, worked out at the first (-1 before).
  int64_t nPlacementItems = -1;
  /// Whether the package shape its first placement brings has been charged.
  bool bShapeCharged = false;
};

/// A component; the names many components share are ids in the reader's item names (-1 for none).
struct Cr5000Component {
  CString sReference;
  POINT location{0, 0};
  int nAngle = 0;
  int nFootprint = -1;
  int nPart = -1;
  bool bSideA = true;
};

/// Where a footprint's items go: turned about the origin, mirrored in x, then moved.
struct Cr5000Placement {
  POINT pos{0, 0};
  int nAngle = 0;
  BOOL bMirror = FALSE;
};
