// CZoomWndImpl: the zoom-and-pan behaviour a window mixes in to show a world through a zoom
// transform: arrow keys pan, '+' and '-' and the wheel zoom about the cursor, a middle-button
// drag pans, zoom home fits the window's drawing.
#pragma once

#include <base/Geometry.h>
#include <base/WinTypes.h>

#include "StagehandExport.h"

class CWnd;
class IZoom;

class STAGEHAND_API CZoomWndImpl {
public:
  /// Shares pZoom (one reference taken); null makes an own zoom.
  explicit CZoomWndImpl(IZoom* pZoom);
  CZoomWndImpl(const CZoomWndImpl& other);
  CZoomWndImpl& operator=(const CZoomWndImpl& other);
  virtual ~CZoomWndImpl();

  /// The world rectangle that zoom home shows.
  virtual void GetDrawRect(RECT* pRect) = 0;
  /// The window to repaint.
  virtual CWnd* GetZoomWnd() = 0;
  /// Tells a preview what is shown; the base does nothing.
  virtual void RefreshPreviewWnd(BOOL bBoard, CRect* pBoard);

  void Size(int cx, int cy);
  /// Zooms in for a delta of 0 or more, out otherwise.
  void MouseWheel(short zDelta);
  /// Arrow keys pan, '+' and '-' zoom; FALSE for any other code.
  BOOL Char(UINT nChar);
  void ZoomHome();
  /// Zooms about the cursor.
  void ZoomIn();
  void ZoomOut();
  void ZoomPrev();
  void PanUp();
  void PanDown();
  void PanLeft();
  void PanRight();
  void MButtonDown(CPoint& pt);
  /// Ends a middle-button drag: the view moves by the drag.
  void MButtonUp(CPoint& pt);

  IZoom* GetShareZoom() const { return m_pZoom; }

private:
  void Refresh();
  void InvalidateWnd();
  /// The cursor in client coordinates and the client origin on the screen.
  void CursorPoints(POINT& ptCursor, POINT& ptOrigin);
  /// Runs one zoom or pan step of the transform, then refreshes and repaints.
  void Act(void (IZoom::*pfnAction)());
  void ZoomAboutCursor(void (IZoom::*pfnZoom)(POINT*, POINT*));

  IZoom* m_pZoom;
  BOOL m_bDragging = FALSE;
  POINT m_ptDragStart = {0, 0};
};
