// CMillPathBuilder: the path that the centre of the milling tool follows through a mill
// polygon: concentric rings (or one ring and parallel strokes) inside the outline and around
// the voids, linked without lifting where the straight move stays in the milled area.
#pragma once

#include "PolyRaster.h"

class IMillLayer;
class IMillPoly;

/// The raster of the area where the tool centre may move without cutting outside the polygon.
class CPolyInflater : public CPolyRaster {
public:
  /// Marks the points farther than nDistance - 2 pixels from every edge; FALSE when the
  /// canvas cannot be made (every link test then answers FALSE).
  BOOL Inflate(const CContourList& contours, int nDistance, int nResolution);
  /// Whether every pixel of the segment lies in the marked area.
  BOOL IsLineInside(int x1, int y1, int x2, int y2) const;

private:
  bool m_bReady = false;
};

class CMillPathBuilder {
public:
  /// The pocket's step bound: offsets per polygon.
  static constexpr int MAX_POCKET_STEPS = 1000;
  /// The smallest ring step, 0.1 mm.
  static constexpr int MIN_STEP = 394;
  /// The smallest tool radius that gets a path.
  static constexpr int MIN_TOOL_RADIUS = 100;

  CMillPathBuilder(BOOL bInToOut, BOOL bCounterClockwise);
  virtual ~CMillPathBuilder() = default;

  /// Computes and stores the normal path (or the accurate path) of one polygon. cover 0 means
  /// half the tool. TRUE when a path was stored; otherwise the path is cleared (no usable
  /// tool, or nothing left at the tool radius).
  BOOL Build(IMillPoly* pPoly, IMillLayer* pLayer, BOOL bAccurate, int nCover, BOOL bParallel);
  /// The ring step for a tool radius and cover.
  static int RingStep(int nRadius, int nCover);

  static void ReversePoints(CPointList& points);
  /// Appends the outline, then each void, as new point arrays.
  static void GetContours(IMillPoly* pPoly, CContourList& contours);

private:
  void MakeRings(const CContourList& contours, CPointList& outer, CPointList& voids, int* pStep, BOOL bHatch);
  void Orient(CPointList& ring) const;
  void Link(CPointList& chain, const CPointList& part, bool bMayLink) const;
  void AppendHatch(CPointList& outer, const CPointList& hatch) const;

  int m_nMaxSteps = 0;
  BOOL m_bInToOut;
  BOOL m_bCounterClockwise;
  int m_nRadius = 0;
  int m_nStep = 0;
  CPolyInflater* m_pInflater = nullptr;
};
