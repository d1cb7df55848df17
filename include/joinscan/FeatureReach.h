// Where the drawing of a graphic feature can paint, as board rectangles laid along its shape: a
// line's segment stroked by its aperture, an arc's stroked band, a surface's outlines with what
// they enclose, a pad's aperture. A raster cut into blocks or tiles finds the ones a feature
// reaches from these, at a cost that follows the shape and not its bounding rectangle.
#pragma once

#include <base/WinTypes.h>
#include <joinscan/RasterTiling.h>

#include <functional>

#include "JoinscanExport.h"

class IDCodeManager;
class IGraphicFeature;
class ILine;

/// Whether a board rectangle may hold anything a walk looks for. It may say yes for a rectangle
/// that holds nothing, never no for one that holds something.
using ReachFilter = std::function<bool(const RECT&)>;
using ReachVisit = std::function<void(const RECT&)>;
using ReachTileVisit = std::function<void(int nRow, int nColumn0, int nColumn1)>;
/// A rectangle of the walk, and whether the drawing paints every point of it (a box inside a
/// surface's fill and outside its cut-outs, none of their edges meeting it); the caller's margin
/// takes the pixels' rounding at its sides.
using ReachCoverVisit = std::function<void(const RECT&, bool bCovered)>;

/// The work of reach walks, added to by each walk given it: a surface's inside is searched in boxes,
/// each holding the edges that meet it and the windings round its corner.
struct ReachWork {
  long long nBoxes = 0;      ///< boxes of a surface's inside the filter took
  long long nEdgeTests = 0;  ///< edges tested against those boxes' halves and walked along their sides
  long long nWindings = 0;   ///< winding numbers those boxes held, and windings moved between them
};

/// Visits board rectangles whose union holds every point the drawing of the feature can paint,
/// apart from the pens' rounding, which the caller's margin takes. A long shape comes in pieces of
/// about nPiece board units (or nStrokeWidths of its stroke's width, where that is longer); a part
/// of the shape whose rectangle the filter turns down is passed over whole, so that the walk costs
/// what the shape passes near. A null filter takes every part. A caller whose visit costs what a
/// rectangle holds rather than its area takes a wide stroke in fewer, longer pieces.
JOINSCAN_API void WalkFeatureReach(IGraphicFeature* pFeature, IDCodeManager* pApertures, long long nPiece,
                                   const ReachFilter& filter, const ReachVisit& visit, int nStrokeWidths = 1,
                                   ReachWork* pWork = nullptr);

/// The same walk, telling the rectangles the drawing covers whole besides. A surface's cut-outs
/// are taken out of its inside: a rectangle that lies in one is not visited. The cut-outs wholly
/// round a box cost it nothing: its windings are kept as counts. pWork, when given, is added to.
JOINSCAN_API void WalkFeatureCover(IGraphicFeature* pFeature, IDCodeManager* pApertures, long long nPiece,
                                   const ReachFilter& filter, const ReachCoverVisit& visit, int nStrokeWidths = 1,
                                   ReachWork* pWork = nullptr);

/// Whether the drawing of a line with a round pen, or of a rectangle along an axis, surely paints
/// every point of a board rectangle grown by nMargin board units; false for what cannot be told.
JOINSCAN_API bool LineCoversRect(ILine* pLine, IDCodeManager* pApertures, const RECT& rc, long long nMargin);

/// The tiles of a tiling whose pixels the feature's drawing, grown by nMargin pixels, can reach:
/// each as a row's run of columns, a tile possibly more than once.
JOINSCAN_API void ForEachReachedTile(const CRasterTiling& tiling, int nResolution, int nMargin,
                                     IGraphicFeature* pFeature, IDCodeManager* pApertures, const ReachTileVisit& visit);
