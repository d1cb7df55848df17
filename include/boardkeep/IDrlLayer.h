// IDrlLayer: a drill layer (LAYER_KIND 1): the span of copper layers its features go through, a
// tool table numbered from 1, and its holes, drilled circles, slots and drilled arcs. A layer
// typed Roul carries the routed board outline.
#pragma once

#include <base/Collections.h>
#include <boardkeep/ILayer.h>

class IDraw;
class IDrlArc;
class IDrlCircle;
class IDrlFeature;
class IDrlHole;
class IDrlSlot;
class ISurface;

/// One tool of a drill layer's table. The four reals and the int value belong to the tool
/// editor and the writers; the layer stores, copies and compares them.
struct DRL_TOOL {
  int nSize = 0;
  float fValue[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int nValue = 0;
  /// -1: no colour chosen; the next automatic colour replaces it when the tool is stored.
  COLORREF crColor = static_cast<COLORREF>(-1);
};

class IDrlLayer : public ILayer {
public:
  virtual void SetFromLayer(int nLayer) = 0;
  virtual int GetFromLayer() = 0;
  virtual void SetToLayer(int nLayer) = 0;
  virtual int GetToLayer() = 0;
  /// Size of the tool table, index 0 and empty indexes included.
  virtual int GetToolCount() = 0;
  /// Copies tool i into *pTool (when given); FALSE for an index out of range or empty.
  virtual BOOL GetTool(int i, DRL_TOOL* pTool) = 0;
  /// Stores a copy at index i (1 to 10000), growing the table; FALSE otherwise.
  virtual BOOL SetTool(int i, const DRL_TOOL& tool) = 0;
  /// Size of tool i; 0 out of range or empty.
  virtual int GetToolSize(int i) = 0;
  /// New features of each kind, appended; the layer keeps the reference.
  virtual IDrlHole* AddDrlHole() = 0;
  virtual IDrlCircle* AddDrlCircle() = 0;
  virtual IDrlSlot* AddDrlSlot() = 0;
  virtual IDrlArc* AddDrlArc() = 0;
  /// Features, deleted ones included.
  virtual int GetFeatureCount() = 0;
  /// Feature i (not checked).
  virtual IDrlFeature* GetFeature(int i) = 0;
  /// Appends and takes over the caller's reference.
  virtual void AddFeature(IDrlFeature* pFeature) = 0;
  /// Stores a copy at the first empty index from 1 (or at the end); returns the index.
  virtual int AddTool(const DRL_TOOL& tool) = 0;
  /// Same as AddFeature.
  virtual void AddFeature2(IDrlFeature* pFeature) = 0;
  /// First index whose size is within nTolerance of nSize; -1 when none.
  virtual int FindToolBySize(int nSize, int nTolerance) = 0;
  /// First index with the same size, reals and int value (the colour is not compared); -1.
  virtual int FindTool(const DRL_TOOL& tool) = 0;
  /// Frees tool i and leaves the index empty; FALSE when out of range or already empty.
  virtual BOOL RemoveTool(int i) = 0;
  /// Span 0 to 0, no tools, no features.
  virtual void RemoveAll() = 0;
  /// Removes the tools no live feature uses, appending their indexes to pRemoved (when given);
  /// FALSE when nothing was removed.
  virtual BOOL RemoveUnusedTools(CDWordArray* pRemoved) = 0;
  /// Chains the routed slots and arcs into closed polygons stored in pOutline (the outer one
  /// and the cut-outs). With pFailed given, a failure sets the reason: 0 no segment; 1 an open
  /// chain, its open end in *pFailPoint (when given); 2 the closed chains make no region (no
  /// polygon of three points, or none holding the extremes of all four sides), the first point
  /// of every closed chain appended to pPositions (when given); 3 the outline was built but does
  /// not span the layer, the live features no chain used (holes, circles, dropped duplicates)
  /// appended to pUnused (when given, IDrlFeature*, no references). Success leaves them as they
  /// were.
  virtual BOOL GetOutline(ISurface* pOutline, int* pFailed, POINT* pFailPoint, CArray<POINT, POINT>* pPositions,
                          CPtrArray* pUnused) = 0;
  /// Takes the drawing engine's colour for every tool size that its drill-colour table holds,
  /// before the layer is shown there; the other tools keep theirs, and without an engine
  /// nothing changes.
  virtual void ApplyDrillColors(IDraw* pDraw) = 0;
};
