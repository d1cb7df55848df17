// IMillPoly: an area milled out of a fixture plate: outline with voids, the tool path, a second
// finer tool with its own path, and four settings the mill commands keep in it.
#pragma once

#include <boardkeep/IMillFeature.h>

class IMillPoly : public IMillFeature {
public:
  virtual int GetPointCount() = 0;
  virtual const POINT* GetPoints() = 0;
  /// Clears outline, paths (accurate tool back to -1) and voids; with 3 points or more copies
  /// the outline and sets tool and depth (below 3 they stay).
  virtual void SetOutline(const POINT* pPoints, int nCount, int nTool, int nZ) = 0;
  /// Replaces the tool path; fewer than 2 points clear it.
  virtual void SetPath(const POINT* pPoints, int nCount) = 0;
  virtual int GetPathPointCount() = 0;
  virtual const POINT* GetPath() = 0;
  virtual void SetParam1(int nValue) = 0;
  virtual int GetParam1() = 0;
  virtual void SetParam2(int nValue) = 0;
  virtual int GetParam2() = 0;
  virtual int GetVoidCount() = 0;
  /// Void getters do not check the index.
  virtual int GetVoidPointCount(int i) = 0;
  virtual const POINT* GetVoidPoints(int i) = 0;
  /// FALSE without outline or with fewer than 3 points; else appends a void.
  virtual BOOL AddVoid(const POINT* pPoints, int nCount) = 0;
  /// Out-of-range indexes are ignored.
  virtual void RemoveVoid(int i) = 0;
  /// The outline only; fewer than 3 points empty it.
  virtual void SetOutlinePoints(const POINT* pPoints, int nCount) = 0;
  /// Replaces void i's points (ignored out of range or with fewer than 3 points).
  virtual void SetVoidPoints(int i, const POINT* pPoints, int nCount) = 0;
  /// Fewer than 2 points clear the accurate path.
  virtual void SetAccuratePath(const POINT* pPoints, int nCount) = 0;
  virtual int GetAccuratePathPointCount() = 0;
  virtual const POINT* GetAccuratePath() = 0;
  virtual void SetAccurateTool(int nTool) = 0;
  virtual int GetAccurateTool() = 0;
  virtual void SetParam3(int nValue) = 0;
  virtual int GetParam3() = 0;
  virtual void SetParam4(int nValue) = 0;
  virtual int GetParam4() = 0;
};
