// IDrlPath: orders board points into a short open path (drill and probe visiting orders).
// Obtained from CreateIDrlPath and released by the caller.
#pragma once

#include <base/WinTypes.h>

#include "CorekitExport.h"
#include "IDrlPathProgress.h"

class IDrlPath {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Runs one of the methods 1-7, 9, 10 on the points, in one cell (entries 0 and 1 of the
  /// ten-entry parameter block both 1) or cell by cell over an nx by ny grid. pOrder receives n
  /// point indices. Returns the path length in inches; 0 when the points cannot be loaded.
  virtual float OptimizePath(const POINT* pPoints, int n, int* pOrder, int nMethod,
                             IDrlPathProgress* pProgress, int* pParameters) = 0;
  /// Greedy joining followed by 2-opt and segment-move passes. bKeepLast keeps point n - 1 at
  /// the end, bFirstAtStart point 0 at the start; each group (first, last) keeps the points
  /// first..last together in order or reversed. False when stopped before the passes or out of
  /// memory; pLength (may be null) receives the length in inches on success.
  virtual bool SortPath(const POINT* pPoints, int n, int* pOrder, IDrlPathProgress* pProgress,
                        float* pLength, BOOL bKeepLast, const int* pGroups, int nGroups,
                        BOOL bFirstAtStart) = 0;
  /// Length in inches of the path through the points in array order.
  virtual float GetPathLength(const POINT* pPoints, int n) = 0;

  virtual ~IDrlPath() = default;
};

/// A new path optimiser with reference count 1, or null when memory runs out.
COREKIT_API IDrlPath* CreateIDrlPath();
