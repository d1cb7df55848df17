// CFunctionE_ModifySurface: edits the outline vertices of surfaces and mill polygons on the
// board view. Mode 0 ("E_ModifySurface") moves a picked vertex or inserts vertices on a picked
// edge, a chain of insertions following each click; mode 1 ("E_DeleteNode") deletes a clicked
// vertex or, after a question, the vertices inside a dragged rectangle. Outlines keep at least
// three vertices; a void left with fewer is deleted. Every change is one undo step.
#pragma once

#include <base/Geometry.h>
#include <common/QvRef.h>

#include "FunctionE_ZoomArea.h"

class CUndoModifyFeature;
class ICreateGraphicObj;
class IFeature;
class ILayer;

class STRAKEL_API CFunctionE_ModifySurface : public CFunctionE_ZoomArea {
public:
  /// nMode 0 moves and inserts, 1 deletes.
  explicit CFunctionE_ModifySurface(int nMode);
  ~CFunctionE_ModifySurface() override;
  // The tool holds references on what it edits: it is never copied.
  CFunctionE_ModifySurface(const CFunctionE_ModifySurface&) = delete;
  CFunctionE_ModifySurface& operator=(const CFunctionE_ModifySurface&) = delete;

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Space cycles the snap: none, previous, next, both.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// Shows the lengths of the two edges at the moving vertex.
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;
  /// Mode 1: deletes the vertices inside the rectangle after the user's yes.
  void TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) override;

  /// The first polygon of the layer hit at the point: a vertex (kind 0) before an edge (kind 1,
  /// the index of its first vertex); null when none.
  virtual IFeature* PtInFeature(ILayer* pLayer, POINT pt, LONG nTolerance, BOOL bEdges, int& nKind, int& nIndex);
  /// The same over the board: the current layer first, then the other visible layers.
  virtual IFeature* PtInFeature(IFunctionModuleInfo* pInfo, POINT pt, LONG nTolerance, BOOL bEdges, int& nKind,
                                int& nIndex, ILayer*& pLayer);
  virtual int DeleteNodesInRect(ILayer* pLayer, const CRect& rect, BOOL bDo);
  virtual int DeleteNodesInRect(IFunctionModuleInfo* pInfo, const CRect& rect, BOOL bDo);
  virtual const POINT* GetVertexPoses(IFeature* pFeature);
  virtual int GetVertexCount(IFeature* pFeature);
  /// Replaces the outline, keeping the voids.
  virtual void SetVertexPoses(IFeature* pFeature, const POINT* pPoints, int nCount, ILayer* pLayer);
  virtual int GetVoidCount(IFeature* pFeature);
  virtual const POINT* GetVoidVertexPoses(IFeature* pFeature, int nVoid);
  virtual int GetVoidVertexCount(IFeature* pFeature, int nVoid);
  virtual void DeleteVoid(IFeature* pFeature, int nVoid, ILayer* pLayer);
  virtual void SetVoidVertexPoses(IFeature* pFeature, const POINT* pPoints, int nCount, int nVoid, ILayer* pLayer);
  /// Records the feature in the click's undo record, when there is one.
  virtual void PreEdit(IFeature* pFeature, ILayer* pLayer);
  /// After every change: a mill polygon's tool paths no longer match its outline.
  virtual void OnEdit(IFeature* pFeature, ILayer* pLayer);

  /// The vertices inside the rectangle that can go (an outline keeps three) plus those of the
  /// voids; with bDo they are deleted. The count is taken before any deletion.
  int DeleteNodesInRect_Feature(IFeature* pFeature, ILayer* pLayer, const CRect& rect, BOOL bDo);
  /// A vertex hit (kind 0) before an edge hit (kind 1, with bEdges); FALSE when neither.
  BOOL PtInPoly(POINT pt, const POINT* pPoints, int nCount, LONG nTolerance, BOOL bEdges, int& nKind, int& nIndex);
  static int PtInPolyNode(POINT pt, const POINT* pPoints, int nCount, LONG nTolerance);
  static int PtInPolyEdge(POINT pt, const POINT* pPoints, int nCount, LONG nTolerance);
  /// The cursor under the snap mode, relative to the neighbours of the moving vertex.
  CPoint ModifySurface_GetHVPoint();

private:
  void ResetFeature();
  void HoldFeature(IFeature* pFeature, ILayer* pLayer);
  bool Place();
  bool Pick(IFunctionModuleInfo* pInfo, CPoint pt);
  /// The polygons of a layer that the tool can edit: live surfaces of positive logic layers,
  /// live mill polygons of shown depths.
  template <class F>
  IFeature* ForEachPolygon(ILayer* pLayer, F f);
  /// Hands the click's record to the undo window when it holds anything.
  void CommitRecord(IFunctionModuleInfo* pInfo);

  CQvRef<IFeature> m_pFeature;
  CQvRef<ILayer> m_pLayer;
  POINT m_ptPrev = {kUnset, kUnset};
  POINT m_ptNext = {kUnset, kUnset};
  int m_nSnapMode = 0;
  int m_nIndex = -1;
  int m_bMovingExisting = 1;
  int m_nMode;
  ICreateGraphicObj* m_pFactory = nullptr;
  CUndoModifyFeature* m_pUndo = nullptr;
};
