// CFunctionE_ZoomArea ("E_ZoomArea"): two clicks span a rectangle and the view zooms to it. It is
// also the base of every tool that works on a rectangle of two clicks (TrackRectDone).
#pragma once

#include <base/Geometry.h>

#include "MoveFunctionModule.h"

class STRAKEL_API CFunctionE_ZoomArea : public CMoveFunctionModule {
public:
  /// The first click fixes a corner, the second finishes the rectangle.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;
  /// The cursor marks, then the rubber-band rectangle while one is open.
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// While a rectangle is open the moving corner follows the mouse unsnapped.
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;
  /// A rectangle is finished (board units, normalised): the view is fitted to it.
  virtual void TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo);

protected:
  /// The point a click takes: the snapped point with m_bSnapCorner, else the cursor point.
  POINT ClickPoint() const { return m_bSnapCorner ? m_ptCur : m_ptLogic; }

  /// A first corner has been clicked and the rectangle follows the mouse.
  BYTE m_bTracking = 0;
  /// Clicks take the snapped point (set by a derived tool's constructor).
  BYTE m_bSnapCorner = 0;
  POINT m_ptFirst = {kUnset, kUnset};
};
