// IPreviewWnd: the host's preview pane as the libraries see it: where the board view looks
// (locate mode) or a few features alone (features mode).
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>

class IDraw;
class ILayer;

class IPreviewWnd {
public:
  /// Locate mode with the whole board's rectangle; zooms home.
  virtual void ViewLocateAll(RECT* pBoard) = 0;
  /// Locate mode with the rectangle the board view shows now.
  virtual void ViewLocateCur(RECT* pVisible) = 0;
  /// Features mode with the IFeature pointers of the array on the layer; null does nothing.
  virtual void ViewFeatures(CPtrArray* pFeatures, ILayer* pLayer) = 0;
  /// The pane's own drawing engine (no new reference).
  virtual IDraw* GetDraw() = 0;
  virtual void Invalidate() = 0;

protected:
  virtual ~IPreviewWnd() = default;
};
