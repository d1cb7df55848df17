// CFunctionE_AddSurface ("E_AddSurface"): a filled polygon on the current graphic layer, a
// vertex per click, finished by the right button. Space cycles the snap of the next vertex:
// none, the previous vertex, the first vertex, both. Derived tools replace only what is done
// with the finished points (TrackPolyDone).
#pragma once

#include <base/Array.h>

#include "MoveFunctionModule.h"

class STRAKEL_API CFunctionE_AddSurface : public CMoveFunctionModule {
public:
  CFunctionE_AddSurface();

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// With vertices: finishes the polygon (added from three vertices on) and returns 1.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  /// Erases the feedback and drops the vertices; nothing is added.
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// The base painting, then the fixed edges.
  void OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// Turns a finished list of more than two points into a surface with one undo step.
  virtual void TrackPolyDone(CArray<POINT, POINT&>& points, IFunctionModuleInfo* pInfo);

  /// The point a click would add now, under the snap mode.
  CPoint AddSurface_GetHVPoint();

protected:
  /// The fixed edges from vertex nFirst on, in XOR.
  void DrawEdges(IFunctionModuleInfo* pInfo, CDC* pDC, INT_PTR nFirst);

  CArray<POINT, POINT&> m_arrPoints;
  int m_nHVMode = 0;
};
