// IOutputWnd: the host's output pane as the libraries see it. Modules report results as lines;
// a line may point at a feature on a layer, a net or a position, and the pane moves the board
// view to it. Not reference counted: the pane lives as long as its frame.
#pragma once

#include <base/WinTypes.h>

class IFeature;
class IGraphicWnd;
class ILayer;
class ILayerList;

class IOutputWnd {
public:
  /// Appends a selected line; with both a layer and a feature it points at the feature (both
  /// referenced).
  virtual void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) = 0;
  /// Appends a line pointing at net nNet (-1: at nothing).
  virtual void OutputNet(const char* pszText, int nNet) = 0;
  /// Frees every line and its target.
  virtual void ResetContent() = 0;
  /// Goes to the next line with a target, wrapping once; a non-zero bMessage shows the
  /// end-of-list message before the wrap.
  virtual void NextSel(int bMessage) = 0;
  /// Appends a line pointing at a position (pPt null: at nothing) on pLayer (may be null).
  virtual void OutputPos(const char* pszText, ILayer* pLayer, POINT* pPt) = 0;
  /// Moves the view to a feature; -1 in any of the three flags takes the pane's own option.
  virtual void MoveToFeature(ILayerList* pLayers, int bCloseOther, IGraphicWnd* pView, ILayer* pLayer,
                             IFeature* pFeature, int bSetFocus, int bPanOnly) = 0;
  /// Browses the net and moves the view to it.
  virtual void MoveToNet(int nNet) = 0;

protected:
  virtual ~IOutputWnd() = default;
};

