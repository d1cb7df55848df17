// The extra records that net analysis leaves on the pads of the outer copper layers: the plated
// hole that lands on each pad (CHoleInfo) and whether the soldermask exposes the pad and which
// part of it (CMaskInfo).
#pragma once

#include <base/Collections.h>
#include <base/Geometry.h>
#include <base/WinTypes.h>
#include <common/QvRef.h>

#include <map>
#include <vector>

#include "StrakelExport.h"

class CDC;
class ICreateGraphicObj;
class IDCodeManager;
class IDib;
class IDibBlock;
class IDraw;
class IDrlLayer;
class IGraphicFeature;
class IIndexPainter;
class IPad;
class IPhysicLayer;
class IProgressBar;
class IZoom;
struct ReachWork;

/// Removes the hole of every live pad of the positive logic layers; the number of logic layers.
STRAKEL_API int ResetFeatureExtraInfo(IPhysicLayer* pLayer);

class STRAKEL_API CHoleInfo {
public:
  /// Mode 1: a hole goes to the nearest pad under it and to the other pads under it whose centre
  /// lies within the tolerance; mode 0: to every pad under it.
  CHoleInfo(ICreateGraphicObj* pFactory, int nMode, int nTolerance);
  virtual ~CHoleInfo() = default;

  /// Gives each live hole of the drill layer to the pads it lands on; FALSE only when the pad
  /// index cannot be built.
  BOOL MatchPads(IPhysicLayer* pLayer, IDrlLayer* pDrill, IProgressBar* pProgressBar, int bUseHoleNets);
  /// Gives a hole (centre, size) to a pad that may already hold one.
  static void GiveHole(IPad* pPad, IDCodeManager* pApertures, POINT centre, int cx, int cy);

private:
  ICreateGraphicObj* m_pFactory;
  int m_nMode;
  int m_nTolerance;
};

class STRAKEL_API CMaskInfo {
public:
  CMaskInfo();
  virtual ~CMaskInfo();
  CMaskInfo(const CMaskInfo&) = delete;
  CMaskInfo& operator=(const CMaskInfo&) = delete;

  /// Sets the mask flag and the access rectangle of every live pad of the copper layer from
  /// the openings of the mask layer; FALSE (pads untouched) when the raster cannot be set up.
  BOOL Create(IPhysicLayer* pCopper, IPhysicLayer* pMask, ICreateGraphicObj* pFactory, IProgressBar* pProgressBar);
  /// The blocks of the mask raster the last Create painted: those a pad reads and an opening
  /// reaches.
  int GetPaintedBlockCount() const { return m_nPaintedBlocks; }
  /// How many features the last Create painted onto those blocks, trials included.
  long long GetPaintedFeatureCount() const { return m_nPaintedFeatures; }
  /// How many times the last Create gave a mask feature to a block a pad reads: once for each
  /// such block its drawn shape reaches.
  long long GetFilingCount() const { return m_nFilings; }
  /// How many times the last Create looked a block up among those the pads read, while finding
  /// the blocks each piece of a mask feature's shape reaches.
  long long GetBlockLookupCount() const { return m_nLookups; }
  /// The pixels the last Create's painting could write, to within twice: those cleared for a
  /// block's pads, once for each feature painted on the block, trials included.
  long long GetClipPixelCount() const { return m_nClipPixels; }
  /// The windings the last Create's walks along the mask features held in the boxes of a surface's
  /// inside, and the ones they moved between those boxes.
  long long GetWindingCount() const { return m_nWindings; }
  /// The edges those walks tested against their boxes.
  long long GetReachEdgeTestCount() const { return m_nReachEdgeTests; }
  /// The rows of pixels the last Create cleared, restored, read back or read under a pad.
  long long GetRowCount() const { return m_nRows; }
  /// The pixels the last Create cleared, restored or filled by hand on the blocks and the canvas.
  long long GetClearedPixelCount() const { return m_nClearedPixels; }
  /// The outline points the last Create's painting converted and the edges it handed to the fill
  /// or the pen: what the features it painted held within the blocks' clips.
  void GetPaintWork(long long* pPoints, long long* pEdges) const;
  /// What the last Create's painting looked at to find what of each feature shows in the blocks'
  /// clips: the cells of outline indexes walked (with the rows of winding read), the edges they
  /// handed over, and the chords of arcs stroked (with the pieces of arcs looked at).
  void GetOutlineWork(long long* pCells, long long* pEdges, long long* pChords) const;
  /// The voids of surfaces whose rectangles the last Create's painting looked at, block by block,
  /// to find those near a block's clip.
  long long GetVoidTestCount() const;

private:
  struct Block;
  class CBlockClip;

  BOOL SetUp(IPhysicLayer* pCopper, IPhysicLayer* pMask, ICreateGraphicObj* pFactory);
  /// Lists the mask layer's features in painting order with the numbers they paint.
  void ListMask(IPhysicLayer* pMask);
  /// The blocks the pads read, by row * columns + column, each with its pads and features.
  void FileBlocks(const std::vector<RECT>& padRects, std::map<long long, Block>& blocks);
  /// Files with a closed block the features before the one that closed it, which did not cover
  /// its pads after all.
  void RefileBlock(int nRow, int nColumn, Block& block);
  /// Paints a block's features over the pixels its pads read, cleared; whether they hold an
  /// opening to read.
  bool PaintBlock(int nRow, int nColumn, Block& block, const std::vector<RECT>& padRects);
  /// Whether the feature of paint nPaint paints every cleared pixel: painted alone, in its number
  /// where that differs from nUnder and 0, else in one no feature paints, and the cleared pixels
  /// read back; a failed trial's pixels are set back to nUnder, the number they held, a covering
  /// one's hold the feature's number.
  bool CoversCleared(CDC* pDC, CBlockClip& clip, size_t nPaint, DWORD* pTile, int nTileWidth,
                     const std::vector<CRect>& cleared, DWORD nUnder);
  /// Counts the work of the walks along the mask features.
  void AddReachWork(const ReachWork& work);
  /// Where painting the block's features from nFrom on goes on: after a feature that paints every
  /// cleared pixel, which hides every one painted before it and is left painted by its trial. A
  /// feature whose rectangle holds the pads' board area (rcRead) is tried, from the last.
  size_t FirstShownPaint(CDC* pDC, CBlockClip& clip, const Block& block, size_t nFrom, const CRect& rcRead,
                         DWORD* pTile, int nTileWidth, const std::vector<CRect>& cleared);
  void VisitPad(int nPad, const CRect& rcPad, const DWORD* pTile, int nTileWidth, int nTileHeight);
  void Release();

  CQvRef<IDib> m_pCanvas;
  CQvRef<IDibBlock> m_pBlock;
  int m_nResolution = 100;
  int m_nPaintedBlocks = 0;
  long long m_nPaintedFeatures = 0;
  long long m_nFilings = 0;
  long long m_nLookups = 0;
  long long m_nClipPixels = 0;
  long long m_nWindings = 0;
  long long m_nReachEdgeTests = 0;
  long long m_nRows = 0;
  long long m_nClearedPixels = 0;
  CPtrArray m_maskFeatures;                // by the number each paints; entry 0 null
  std::vector<IGraphicFeature*> m_paints;  // the mask layer in painting order
  std::vector<int> m_numbers;              // the number each of those paints
  std::vector<RECT> m_paintRects;          // the rectangle each of those reaches
  std::vector<RECT> m_numberRects;         // by number: the rectangle of m_maskFeatures' entry
  CQvRef<IZoom> m_pTileZoom;
  CQvRef<IZoom> m_pCanvasZoom;
  CQvRef<IIndexPainter> m_pPainter;
  CQvRef<IDraw> m_pDraw;
  IDCodeManager* m_pCopperApertures = nullptr;
  IDCodeManager* m_pMaskApertures = nullptr;
  CPtrArray m_pads;
  CArray<CRect, const CRect&> m_openings;  // accumulated mask openings, by pad
};
