// IMillLayer: a mill layer (LAYER_KIND 2): tool table, mill polygons with their depths, plate
// thickness, the table of Z levels and the remarks placed on the layer.
#pragma once

#include <base/Collections.h>
#include <boardkeep/ILayer.h>

class IFeature;
class IMillFeature;
class IMillPoly;

/// One tool of a mill layer's table. The reals and the int value belong to the mill commands;
/// the layer stores, copies and compares them.
struct MILL_TOOL {
  int nSize = 0;
  float fValue[3] = {0.0f, 0.0f, 0.0f};
  int nValue = 0;
};

class IMillLayer : public ILayer {
public:
  /// Size of the tool table, index 0 and empty indexes included.
  virtual int GetToolCount() = 0;
  /// Copies tool i into *pTool (when given); FALSE out of range or empty.
  virtual BOOL GetTool(int i, MILL_TOOL* pTool) = 0;
  /// Stores a copy at index i (1 to 10000); FALSE otherwise.
  virtual BOOL SetTool(int i, const MILL_TOOL& tool) = 0;
  /// 0 out of range or empty.
  virtual int GetToolSize(int i) = 0;
  /// Stores a copy at the first empty index from 1 (or at the end); returns the index.
  virtual int AddTool(const MILL_TOOL& tool) = 0;
  /// First index whose size is within nTolerance; -1 when none.
  virtual int FindToolBySize(int nSize, int nTolerance) = 0;
  /// First index with equal size, reals and int; -1 when none.
  virtual int FindTool(const MILL_TOOL& tool) = 0;
  /// FALSE out of range or empty.
  virtual BOOL RemoveTool(int i) = 0;
  /// Removes the tools no live polygon uses, appending their indexes to pRemoved (when given);
  /// FALSE when nothing was removed.
  virtual BOOL RemoveUnusedTools(CDWordArray* pRemoved) = 0;
  /// A new polygon appended; the layer keeps the reference.
  virtual IMillPoly* AddMillPoly() = 0;
  /// Polygons, deleted ones included.
  virtual int GetFeatureCount() = 0;
  virtual IMillFeature* GetFeature(int i) = 0;
  /// Appends, taking over the caller's reference.
  virtual void AddFeature(IMillFeature* pFeature) = 0;
  /// Frees tools, polygons and remarks; thickness and Z level table stay.
  virtual void RemoveAll() = 0;
  virtual void SetThickness(int nThickness) = 0;
  virtual int GetThickness() = 0;
  /// Replaces the Z level table with copies of the four parallel arrays.
  virtual void SetZTable(const CArray<int, int>& aZ, const CByteArray& aFlags, const CByteArray& aSecond,
                         const CArray<int, int>& aValues) = 0;
  virtual void GetZTable(CArray<int, int>& aZ, CByteArray& aFlags, CByteArray& aSecond,
                         CArray<int, int>& aValues) = 0;
  /// Fills aZ with the distinct depths of the live polygons, ascending; returns the polygon
  /// count.
  virtual int ResetZTable(CArray<int, int>& aZ) = 0;
  /// Appends a remark (mill remark, text or colour line), taking over the reference; returns
  /// its index.
  virtual int AddRemark(IFeature* pRemark) = 0;
  virtual int GetRemarkCount() = 0;
  virtual IFeature* GetRemark(int i) = 0;
  /// Orders the polygons by depth, those without a depth (0) last.
  virtual void SortFeatures() = 0;
};
