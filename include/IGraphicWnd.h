// IGraphicWnd: the board view as command modules see it. The coordinate mode, snap mode, grid
// switch, origin visibility, stop request, focus feature and focus layer are common to every
// board view of a process, and all views share one zoom.
#pragma once

#include <base/Geometry.h>
#include <base/String.h>
#include <base/WinTypes.h>

class CWnd;
class IDraw;
class IFeature;
class ILayer;
class IZoom;

class IGraphicWnd {
public:
  virtual IDraw* GetDraw() = 0;
  virtual IZoom* GetZoom() = 0;
  virtual CWnd* GetWnd() = 0;
  /// Repaints pRect (null: the whole view); bWorld marks a board rectangle.
  virtual void Invalidate(RECT* pRect, BOOL bWorld) = 0;
  virtual void ZoomHome() = 0;
  virtual void ZoomIn() = 0;
  virtual void ZoomOut() = 0;
  /// The document's modified flag.
  virtual void SetModifiedFlag(BOOL bModified) = 0;
  virtual void RefreshPreviewWnd(BOOL bBoard, CRect* pBoard) = 0;
  /// 0 point, 1 rectangle, 2 polygon, 3 net.
  virtual UINT GetSelectMode() = 0;
  virtual void SetStatusText(const char* pszText) = 0;
  virtual COLORREF GetBkColor() = 0;
  virtual void SetBkColor(COLORREF cr) = 0;
  /// Moves the view to a board point and marks it.
  virtual void MoveToXY(POINT* pPt) = 0;
  /// Returns to the host's default tool.
  virtual void NormalEditState() = 0;
  virtual CString GetTitle() = 0;
  virtual void SetTitle(CString& sTitle) = 0;
  virtual void SetFocusFeature(IFeature* pFeature, ILayer* pLayer, BOOL bSelect) = 0;
  /// No reference is added to what is returned.
  virtual IFeature* GetFocusFeature(ILayer** ppLayer) = 0;
  virtual BOOL OnNewDocument() = 0;
  virtual void SetSnapMode(UINT nMode) = 0;
  virtual UINT GetSnapMode() = 0;
  /// 0 absolute, 1 user coordinates.
  virtual void SetAbsUserXY(UINT nType) = 0;
  virtual UINT GetAbsUserXY() = 0;
  virtual CString GetCustomName() = 0;
  virtual void SetSnapGrid(BOOL bSnap) = 0;
  virtual BOOL IsSnapGrid() = 0;
  /// The stop request that worker commands poll.
  virtual void StopDoing(BOOL bStop) = 0;
  virtual BOOL IsStopDoing() = 0;
  virtual BOOL GetFocusPoint(POINT* pPt, BOOL* pbBlinking) = 0;
  virtual CString GetProductName() = 0;
  virtual void EnableZoom(BOOL bEnable) = 0;
  /// 0 none, 1 a cross-hair, 2 diagonal lines.
  virtual void SetCursorType(UINT nType) = 0;
  virtual UINT GetCursorType() = 0;

protected:
  virtual ~IGraphicWnd() = default;
};

/// Posted to the board view by a worker command whose run has ended: the view repaints and the
/// panes refresh.
constexpr UINT WM_WORKERDONE = 0x469;
