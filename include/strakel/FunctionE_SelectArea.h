// CFunctionE_SelectArea: the base of the select-then-act tools, and with the option 0 the plain
// selection tool "E_SelectFeature". The user selects features by point, rectangle, polygon or
// net, as the view's selection mode says; the drawing engine does the selecting with the tool's
// filter, and the right button hands the selection to the tool's DoFunction.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <boardkeep/IDraw.h>

#include "FunctionE_ZoomArea.h"

class STRAKEL_API CFunctionE_SelectArea : public CFunctionE_ZoomArea {
public:
  /// nClearOnExit non-zero: leaving the tool clears the whole selection.
  explicit CFunctionE_SelectArea(int nClearOnExit = 1);

  /// Selects by the view's selection mode: 0 point, 1 rectangle, 2 polygon, others net.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Closes an open polygon (selecting inside it from 3 corners on) or drops an open rectangle;
  /// otherwise the tool's DoFunction decides.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// The base painting, then the fixed edges of an open polygon.
  void OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int GetCommandStr(CString& sText) override;
  /// The rectangle feedback, then the rubber band of an open polygon.
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;
  /// Selects what the rectangle hits.
  void TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) override;

  /// TRUE when only the current layer is searched.
  virtual int IsWorkLayerOnly();
  virtual IDraw::OBJ_FILTER GetFunction_CanSelect();
  virtual void* GetFunction_CanSelect_Param();
  /// Called before every selection operation.
  virtual void BeginSelect(IFunctionModuleInfo* pInfo);
  /// Called after a selection operation that changed something: repaints and reports it.
  virtual void EndSelect(IFunctionModuleInfo* pInfo, CRect& rcDirty);
  /// The tool's action on the right button; 0 lets the view show its context menu.
  virtual int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt);
  /// Selects inside a closed polygon.
  virtual void TrackPolyDone(CArray<POINT, POINT>& polygon, IFunctionModuleInfo* pInfo);

  /// The selected features (and their layers when asked), their extent and the number of
  /// layers holding them; non-zero when anything is selected. No references are taken.
  int GetSelectedFeatures(IFunctionModuleInfo* pInfo, CPtrArray& features, CRect& rcExtent, int* pLayerCount = nullptr,
                          CPtrArray* pLayers = nullptr);
  /// Clears the whole selection and repaints what it covered.
  void ResetSelect(IFunctionModuleInfo* pInfo);
  /// The filter that accepts every feature.
  static BOOL SelectArea_CanSelect(IFeature* pFeature, void* pParam);

private:
  void PolySelect(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt);
  void PointSelect(IFunctionModuleInfo* pInfo, CPoint pt, UINT nMode, bool bDblClk);
  /// On a double click on empty board: the D-code or tool picked in the D-code pane, after the
  /// user's OK.
  void SelectDCode(IFunctionModuleInfo* pInfo);
  /// The fixed edges of the polygon, one segment each (drawn and erased the same way).
  void DrawPolygonEdges(IFunctionModuleInfo* pInfo, CDC* pDC, INT_PTR nFirst);
  void ShowSummary(IFunctionModuleInfo* pInfo);

  CArray<POINT, POINT> m_polygon;
  int m_nClearOnExit;
};
