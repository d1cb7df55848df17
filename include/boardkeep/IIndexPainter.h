// IIndexPainter: draws features into a device context in colours that identify them, so that a
// 32-bit bitmap of the drawing tells which feature covers which pixel. A painter serves one piece
// of work on a board that does not change meanwhile: it files the edges of the outlines of many
// points it paints once, for all its drawings, which then take only the edges that can show in
// the target's clip.
#pragma once

#include <base/WinTypes.h>

class CDC;
class CPtrArray;
class IDCodeManager;
class IPhysicLayer;
class IZoom;

class IIndexPainter {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Paints a graphic layer logic layer by logic layer. With pCollect given, entry 0 is null
  /// and each painted feature is appended, its index being its number. With bIndexPositiveOnly
  /// positive logic layers are numbered and negative ones painted 0; otherwise every positive
  /// logic layer is painted 0 and every negative one nNegativeColor.
  virtual void DrawLayer(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer, BOOL bIndexPositiveOnly,
                         int nNegativeColor, CPtrArray* pCollect, BOOL bWithPads, BOOL bWithStrokes,
                         BOOL bPadsAsPixels) = 0;
  /// Paints the features (IFeature*) of the array in order, deleted ones included.
  virtual void DrawFeatures(CDC* pDC, IZoom* pZoom, const CPtrArray* pFeatures, IDCodeManager* pApertures) = 0;
  /// Paints the features (IFeature*) of the array in order, each in the number at its index in
  /// pNumbers (0 as the background), whatever the colour mode: a part of a layer painted in the
  /// numbers a whole layer's painting gives it.
  virtual void DrawNumbered(CDC* pDC, IZoom* pZoom, const CPtrArray* pFeatures, const int* pNumbers,
                            IDCodeManager* pApertures) = 0;
  /// 0: sequential numbers; 1: each feature's item data (-1 is not painted).
  virtual void SetColorMode(int nMode) = 0;
  virtual int GetColorMode() = 0;
  /// 1 or 8: every painted feature has colour 1; otherwise 32-bit numbers.
  virtual void SetBitCount(int nBits) = 0;
  virtual int GetBitCount() = 0;
  /// The work of the painting since the painter was made: the points of outlines converted to
  /// a target and the edges handed to the fill or the pen.
  virtual void GetPaintWork(long long* pPoints, long long* pEdges) = 0;
  /// The work of finding what of each feature shows in the target since the painter was made:
  /// the cells of outline indexes walked, the edges they handed over, and the arcs' chords.
  virtual void GetIndexWork(long long* pCells, long long* pEdges, long long* pChords) = 0;
  /// The voids of surfaces whose rectangles the painting looked at since the painter was made,
  /// to find those near the target's clip.
  virtual long long GetVoidTestCount() = 0;

  virtual ~IIndexPainter() = default;
};
