// The records of an Allegro extract kept between reading and building: pad stacks, components,
// symbol instances with their pins, component nets, vias, pin shapes, symbol outlines and the
// unnamed-copper tracks that wait for their nets.
#pragma once

#include <base/WinTypes.h>

#include <string>
#include <unordered_map>
#include <vector>

class IPart;

/// Pad shapes of a pad stack entry.
enum CADENCE_PAD_SHAPE {
  CADENCE_PAD_ROUND = 0,
  CADENCE_PAD_RECT = 1,
  CADENCE_PAD_OBLONG = 2,
  CADENCE_PAD_CUSTOM = 3,
  CADENCE_PAD_OCTAGON = 4,
};

/// Kinds of graphic records (also the kinds of pin-shape and outline items).
enum CADENCE_KIND {
  CADENCE_LINE = 0,
  CADENCE_ARC = 1,
  CADENCE_TEXT = 2,
  CADENCE_POLYGON = 3,
  CADENCE_CIRCLE = 4,
  CADENCE_RECTANGLE = 5,
  CADENCE_FIG_RECTANGLE = 6,
  CADENCE_SQUARE = 7,
  CADENCE_DIAMOND = 8,
  CADENCE_CROSS = 9,
  CADENCE_OBLONG = 10,
  CADENCE_TRIANGLE = 11,
  CADENCE_NULL = 12,
  CADENCE_UNKNOWN = -1,
};

/// Test sides of pins and vias.
enum CADENCE_TEST_SIDE { CADENCE_TEST_NONE = 0, CADENCE_TEST_TOP = 1, CADENCE_TEST_BOTTOM = 2 };

struct CadencePadLayer {
  std::string sLayer;
  int nShape = CADENCE_PAD_ROUND;
  LONG nWidth = 0;
  LONG nHeight = 0;
};

struct CadencePadStack {
  std::string sName;
  std::vector<CadencePadLayer> layers;
};

struct CadencePin {
  bool bMirror = false;
  int nRotation = 0;
  std::string sName;
  int nNumber = 0;
  POINT pt{};
  std::string sPadStack;
  int nTestSide = CADENCE_TEST_NONE;
};

struct CadenceInstance {
  std::string sRefDes;
  std::vector<CadencePin> pins;
  std::string sSymbol;
  bool bMirror = false;
  bool bUsed = false;
};

struct CadenceComponent {
  std::string sRefDes;
  POINT pt{};
  bool bMirror = false;
  int nRotation = 0;
  int nRawRotation = 0;
  std::string sSymbol;
  std::string sValue;
  std::string sPartNumber;
  std::string sTolerance;
  LONG nHeight = 0;
  bool bSeveralLayers = false;
  int nInstance = -1;
};

struct CadenceCompNets {
  std::string sRefDes;
  std::unordered_map<std::string, int> pins;
};

struct CadenceVia {
  POINT pt{};
  std::string sPadStack;
  int nNet = -1;
  int nTestSide = CADENCE_TEST_NONE;
};

/// A line, arc, polygon or sized shape in board coordinates as read. Lines use a and b, arcs a
/// (start), b (end) and c (centre), rectangles a and b as corners, sized shapes c as centre with
/// nW x nH; polygons their points.
struct CadenceItem {
  int nKind = CADENCE_LINE;
  POINT a{};
  POINT b{};
  POINT c{};
  BOOL bClockwise = FALSE;
  LONG nWidth = 0;
  LONG nW = 0;
  LONG nH = 0;
  std::vector<POINT> points;
  std::string sLayer;
};

/// The drawing of one pin on one layer, from the pin-shape section.
struct CadencePinShape {
  std::string sRefDes;
  std::string sLayer;
  std::string sPin;
  std::vector<CadenceItem> items;
};

/// Side of a symbol outline that no component has decided yet.
constexpr int kCadenceSideUnknown = 2;

struct CadenceOutline {
  std::string sSymbol;
  std::string sRefDes;
  int nSide = kCadenceSideUnknown;
  std::vector<CadenceItem> items;
  std::vector<IPart*> parts;
  int nAngle = 0;
};

/// An unnamed-copper line or arc kept until the end of reading.
struct CadenceTrack {
  POINT a{};
  POINT b{};
  POINT c{};
  LONG nWidth = 0;
  int nLayer = 0;
  int nNet = -1;
  bool bLine = true;
  BOOL bClockwise = FALSE;
};
