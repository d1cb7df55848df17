// IDibBlock: rasterises a large world rectangle piece by piece. The rectangle is cut at a given
// scale into a grid of equal, slightly overlapping blocks of one 32-bit canvas; for each block the
// caller's zoom transform is set so that drawing through it lands in that block.
#pragma once

#include <base/WinTypes.h>

#include "CorekitExport.h"

class CDC;
class IDib;
class IZoom;

class IDibBlock {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Lays out the grid over a world rectangle at nScale world units per pixel, blocks of about
  /// nBlockSize pixels sharing nOverlap pixels, and makes the block canvas. FALSE on failure.
  virtual BOOL Create(const RECT* pWorld, int nScale, int nOverlap, int nBlockSize) = 0;
  virtual void GetBlockCount(int* pRows, int* pColumns) = 0;
  /// Sets the zoom for one block and returns the canvas's context filled with dwFill; null
  /// without a canvas.
  virtual CDC* BeginBlock(DWORD dwFill, IZoom* pZoom, int nRow, int nColumn) = 0;
  /// Sets the zoom for one block as BeginBlock does, leaving the canvas as it is: for a caller
  /// that clears only the pixels it reads.
  virtual void PlaceBlock(IZoom* pZoom, int nRow, int nColumn) = 0;
  /// The world rectangle block (row, column) shows, as BeginBlock sets the zoom for it.
  virtual void GetBlockRect(int nRow, int nColumn, RECT* pWorld) = 0;
  /// The rows and columns of the blocks that a world rectangle, grown by nMarginPixels pixels,
  /// may reach (inclusive, a block more at an edge at most); FALSE when it reaches none.
  virtual BOOL GetBlockRange(const RECT* pWorld, int nMarginPixels, int* pRow0, int* pColumn0, int* pRow1,
                             int* pColumn1) = 0;
  /// Releases the context of BeginBlock.
  virtual void EndBlock() = 0;
  /// The block canvas, null before the first Create.
  virtual IDib* GetDib() = 0;

  virtual ~IDibBlock() = default;
};

/// A new block cutter without a canvas; null when memory runs out.
COREKIT_API IDibBlock* CreateIDibBlock();
