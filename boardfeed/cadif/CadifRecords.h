// The records a CADIF design is read into: figures of every kind, pad shapes and pad codes, the
// layer stack, packages and their alternatives, parts, components, signals, symbols and the
// lists of one net, one copper item, one area and one text, kept until they are sent.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

enum CADIF_FIGURE_KIND {
  CADIF_FIG_NONE = -1,
  CADIF_FIG_CIRCLE = 0,
  CADIF_FIG_RECT = 1,
  CADIF_FIG_POLYGON = 2,
  CADIF_FIG_FINGER = 3,
  CADIF_FIG_OBLONG = 4,
};

/// One shape of a filled figure. A circle holds the two corners of its bounding square, a
/// rectangle its two corners, a polygon its vertices; a finger or oblong holds (A, B) and (C, D).
struct CCadifFigure {
  int nKind = CADIF_FIG_NONE;
  std::vector<POINT> points;
  LONG nWidth = 0;
  std::vector<CCadifFigure> cutouts;
  bool bFilled = true;
};

struct CCadifPathFigure {
  std::vector<std::vector<POINT>> polylines;
  LONG nWidth = 0;
};

/// A filled or a path figure, in the order the file gives them.
struct CCadifGraphic {
  bool bPath = false;
  CCadifFigure fill;
  CCadifPathFigure path;
};

struct CCadifPadShape {
  CString sId;
  std::vector<CCadifFigure> figures;
};

/// A padstack entry: pad shape id and layer id.
typedef std::pair<CString, CString> CCadifPadEntry;

struct CCadifPadCode {
  CString sId;
  LONG nDrill = 0;
  std::vector<CCadifPadEntry> top;
  std::vector<CCadifPadEntry> bottom;
};

struct CCadifLayer {
  CString sId;
  CString sName;
  int nUsage = 0;  // the type the layer's usage gives
  int nType = 0;   // the type sent, set by the mapping of the whole stack
};

struct CCadifGlobalLayer {
  CString sId;  // the global layer's name
  CString sLayer;
};

struct CCadifSymFig {
  CString sLayer;
  std::vector<CCadifGraphic> graphics;
};

struct CCadifSymLabel {
  CString sText;
  CString sLayer;
  POINT pos = {0, 0};
};

struct CCadifPackageTerm {
  CString sName;
  CString sId;
};

struct CCadifPackage {
  CString sId;
  std::vector<CCadifPackageTerm> terms;
  /// Term id to the first term of that id.
  std::unordered_map<std::string, int> termIndex;
};

struct CCadifPackAltTerm {
  CString sKey;
  CString sId;
  POINT pos = {0, 0};
  CString sPadCode;
};

class IPart;

struct CCadifPackAlt {
  CString sId;
  CString sPackage;
  std::vector<CCadifPackAltTerm> terms;
  std::vector<CCadifSymFig> symFigs;
  std::vector<CCadifSymLabel> labels;
  IPart* pFirstPart = nullptr;
  int nFirstComponent = -1;
  std::vector<IPart*> parts;
  /// What one placement builds on each side, unmirrored and mirrored, as charged while the file
  /// is read, and the reader's definition stamp it was worked out at.
  uint64_t nReadItems[4] = {0, 0, 0, 0};
  uint64_t nReadStamp[4] = {UINT64_MAX, UINT64_MAX, UINT64_MAX, UINT64_MAX};
};

struct CCadifPart {
  CString sId;
  CString sValue;
  CString sTolerance;
  CString sDescription;
};

struct CCadifComponent {
  CString sId;
  CString sName;
  POINT pos = {0, 0};
  bool bTop = true;
  bool bMirrored = false;
  int nOrientation = 0;
  bool bPlaced = false;   ///< its location gave a position
  bool bRefused = false;  ///< its position or orientation is no number: it stays off the board
  int nLine = 0;          ///< where its list ends
  uint64_t nCharged = 0;  ///< what the read budget was charged for it while the file was read
  CString sPart;
  CString sPackAlt;
  CString sValue;
  CString sTolerance;
  /// (pin key, net) of every join in file order; the first join of a pin counts.
  std::vector<std::pair<CString, int>> joins;
};

struct CCadifSignal {
  CString sId;
  int nNet = -1;
};

struct CCadifSymbol {
  CString sId;
  std::vector<CCadifSymFig> symFigs;
};

struct CCadifVia {
  POINT pos = {0, 0};
  CString sPadCode;
  CString sLayerFrom;
  CString sLayerTo;
};

struct CCadifRoute {
  CString sLayer;
  CCadifPathFigure path;
};

struct CCadifNet {
  CString sSignal;
  std::vector<CCadifRoute> routes;
  std::vector<CCadifVia> vias;
  std::vector<std::pair<CString, CString>> joins;  // (pin key, component id)
};

struct CCadifCopper {
  CString sLayer;
  CString sSignal;
  LONG nWidth = 0;
  std::vector<CCadifGraphic> graphics;
};

struct CCadifArea {
  bool bBoard = false;
  LONG nWeight = 0;
  bool bPathLast = false;
  CCadifFigure fill;
  CCadifPathFigure path;
};

struct CCadifText {
  CString sText;
  CString sLayer;
  RECT box = {0, 0, 0, 0};
  POINT pos = {0, 0};
};

struct CCadifAnnoSymbol {
  CString sSymbol;
  CString sLayer;
  POINT pos = {0, 0};
  double dScale = 1.0;
  int nOrientation = 0;
};
