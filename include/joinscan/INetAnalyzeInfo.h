// INetAnalyzeInfo: the callback through which the connectivity analyser reads the layers, the
// plated-hole layers and a 32-bit tile raster of a board, reports progress, and hands the nets
// it found back to the caller.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <common/BoardUnits.h>

class INetAnalyzeInfo {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Number of layers to analyse; 0 ends the analysis at once.
  virtual int GetLayerCount() = 0;
  /// Number of hole layers (plated holes joining layers); 0 for none.
  virtual int GetPthLayerCount() = 0;
  virtual int GetPthLayerHoleCount(int nPthLayer) = 0;
  /// Fills the centres and the diameters (board units) of the layer's holes.
  virtual void GetPthLayerHoleCenters(int nPthLayer, POINT* pCenters, LONG* pSizes) = 0;
  /// The first and last layer index that the holes join, both included.
  virtual void GetPthLayerFromEnd(int nPthLayer, int* pFrom, int* pTo) = 0;
  /// The tile canvas: width x height 32-bit pixels, row y starting at pixel y x width; the same
  /// canvas serves every tile.
  virtual void GetDIBInfo(LONG** ppBits, int* pWidth, int* pHeight) = 0;
  /// The tile grid.
  virtual void GetAnalyzeNeedTimes(int* pRows, int* pColumns) = 0;
  /// An upper bound of the object numbers that the layer's tiles hold; 0 skips the layer.
  virtual int GetObjCount(int nLayer) = 0;
  /// Draws a tile: 0 where there is no copper, else the number (1 to n) of the object on top.
  virtual void DrawLayerOnDIB(int nLayer, int nRow, int nColumn) = 0;
  /// What a tile would hold, told without drawing it: kTileEmpty when every pixel would be 0,
  /// an object number n > 0 when every pixel would hold n and no hole of the layer and no
  /// reference point lies on the tile, or kTileDrawn when only drawing it tells. The analyser
  /// neither draws nor reads a tile it is told about; the first call for a layer may come before
  /// any of its tiles is drawn.
  virtual int GetTileFill(int nLayer, int nRow, int nColumn) = 0;
  /// A board length in pixels of the tile drawn last.
  virtual LONG DIBLPtoDP(LONG nLength) = 0;
  /// A board point converted in place to a pixel of the tile drawn last.
  virtual void DIBLPtoDP(POINT* pPoint) = 0;
  /// n + 1 entries: entry k is the net of object k (entry 0 carries no object), -1 for none.
  virtual void SetObjNets(int nLayer, int* pNets) = 0;
  /// One net per hole, -1 for none.
  virtual void SetPthNets(int nPthLayer, int* pNets) = 0;
  /// The number of nets; nets are numbered 0 to count - 1.
  virtual void SetNetCount(int nCount) = 0;
  /// Progress position, 0 to 100.
  virtual void SetPos(int nPos) = 0;
  virtual void StepIt() = 0;
  virtual void SetBarText(const char* pszText) = 0;
  /// Shown as progress text while the layer is analysed.
  virtual CString GetLayerName(int nLayer) = 0;
  /// Non-zero when the user asked to stop.
  virtual int IsStop() = 0;
  /// With pPoints null: *pCount receives the number of reference points (n + 1). Otherwise fills
  /// *pCount points: point k lies in object k, in pixels of that tile (both coordinates
  /// kAbsentPoint, or any point outside the tile, when there is none).
  virtual void BeforeBackupOnDIB(int nLayer, int nRow, int nColumn, POINT* pPoints, int* pCount) = 0;

  virtual ~INetAnalyzeInfo() = default;

  /// The coordinate of a reference point that does not exist.
  static constexpr LONG kAbsentPoint = BOARD_UNSET;
  /// What GetTileFill tells besides an object number: drawing alone tells, and every pixel
  /// would be 0.
  static constexpr int kTileDrawn = -1;
  static constexpr int kTileEmpty = 0;
};
