// IZoom: the world-to-screen transform of a board view. World units are board units with y up;
// screen units are pixels of the client area. Keeps a history of views to step back and forth.
#pragma once

#include <base/WinTypes.h>

#include "CorekitExport.h"

class IZoom {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Pixel length to world length.
  virtual LONG DPtoLP(LONG nLength) = 0;
  /// Pixel rectangle to world rectangle, in place, normalised.
  virtual void DPtoLP(RECT* pRect) = 0;
  /// Pixel point to world point, in place.
  virtual void DPtoLP(POINT* pPoint) = 0;
  /// World length to pixel length; any length of a tenth of a pixel or more gives at least 1.
  virtual LONG LPtoDP(LONG nLength) = 0;
  /// World rectangle to pixel rectangle, in place, normalised.
  virtual void LPtoDP(RECT* pRect) = 0;
  /// World point to pixel point, in place.
  virtual void LPtoDP(POINT* pPoint) = 0;
  /// Whether a world rectangle touches the visible area (the view grown by 1 % of its width).
  virtual BOOL IsRectVisible(const RECT* pRect) = 0;
  /// Fills {0, 0, client width, client height} and returns the same pointer.
  virtual RECT* GetClientRect(RECT* pRect) = 0;
  /// Zooms in about a pixel position (x < 0: the client centre, pointer left alone); otherwise
  /// the world point under the position becomes the centre and the pointer moves there
  /// (pOrigin: screen position of the client origin).
  virtual void ZoomIn(POINT* pPos, POINT* pOrigin) = 0;
  /// Zooms out, as ZoomIn.
  virtual void ZoomOut(POINT* pPos, POINT* pOrigin) = 0;
  /// Shows the part of the view under a pixel rectangle.
  virtual void ZoomRect(RECT* pRect) = 0;
  /// Fits a world rectangle into the client area, centred, with the client's aspect.
  virtual void SetViewRect(RECT* pRect) = 0;
  virtual void PanLeft() = 0;
  virtual void PanRight() = 0;
  virtual void PanUp() = 0;
  virtual void PanDown() = 0;
  /// Moves the view so that a world point lies at the client centre.
  virtual void CenterAt(POINT* pPoint) = 0;
  /// Steps back to the previous view of the history.
  virtual void ZoomPrev() = 0;
  /// Steps forward again after ZoomPrev.
  virtual void ZoomNext() = 0;
  virtual void ClearHistory() = 0;
  /// Records the client size; changes no mapping until the next fit.
  virtual void SetClientSize(SIZE* pSize) = 0;
  virtual void SetZoomStep(double fStep) = 0;
  virtual void SetPanStep(double fStep) = 0;
  /// Sets the zoom (pixels per world unit) as given, centred on a world point.
  virtual void SetZoom(POINT* pCenter, double fZoom) = 0;
  virtual double GetZoomStep() = 0;
  virtual double GetPanStep() = 0;
  /// Moves the view by a world offset at the same zoom.
  virtual void OffsetView(POINT* pOffset) = 0;
  /// Copies view, zoom, client size and steps (and the history when asked) from another
  /// transform; the mirror mode stays as it is.
  virtual void CopyFrom(IZoom* pSource, BOOL bWithHistory) = 0;
  /// 0 mirrors y (world y up on screen), 1 both axes, 2 x only, 3 none; other values act as 1.
  virtual void SetMirrorMode(UINT nMode) = 0;
  virtual UINT GetMirrorMode() = 0;

  virtual ~IZoom() = default;
};

/// A new transform in the start state (client 100 x 100, zoom 1, mirror mode 0), count 1.
COREKIT_API IZoom* CreateZoom();
