// INetAnalyzeTiles: what an analyser callback offers so that the analyser can draw and label
// several tiles at once. Each worker thread gets an INetTileWorker of its own, with a canvas of
// its own; the results still go back through INetAnalyzeInfo on the analysing thread.
#pragma once

#include <base/WinTypes.h>

class INetTileWorker {
public:
  /// Draws tile (layer, row, column) as INetAnalyzeInfo::DrawLayerOnDIB does, on this worker's
  /// canvas (the size that GetDIBInfo gives), and returns its pixels; null when it cannot.
  /// Workers draw side by side: nothing here may write what another worker reads.
  virtual LONG* DrawTile(int nLayer, int nRow, int nColumn) = 0;
  /// Makes the canvas, cleared, unless it is made already: the analyser calls it on the worker's
  /// thread while it prepares a layer on its own. False when it cannot be made.
  virtual bool MakeCanvas() = 0;
  /// Every pixel of the canvas holds 0 now: the next DrawTile need not clear it first.
  virtual void CanvasCleared() = 0;
  /// The objects of the layer whose reference point may lie on the tile drawn last, with those
  /// points in its pixels: at most nMost pairs are written; returns how many were.
  virtual int GetTilePoints(int nLayer, int* pObjects, POINT* pPoints, int nMost) = 0;
  /// A board length in pixels.
  virtual LONG LPtoDP(LONG nLength) = 0;
  /// A board point converted in place to a pixel of the tile drawn last.
  virtual void LPtoDP(POINT* pPoint) = 0;
  virtual void Release() = 0;

protected:
  virtual ~INetTileWorker() = default;
};

class INetAnalyzeTiles {
public:
  /// A worker for one thread, made on the analysing thread once the layers are known; null
  /// when it cannot be made (the analysis then runs on one thread).
  virtual INetTileWorker* CreateTileWorker() = 0;
  /// Called on the analysing thread before the workers draw a layer's first tile.
  virtual void PrepareLayer(int nLayer) = 0;

protected:
  virtual ~INetAnalyzeTiles() = default;
};
