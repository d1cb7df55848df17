// The plain functions that the layers and features of the model share: storing point arrays and
// chaining routed segments into outlines.
#pragma once

#include <base/WinTypes.h>

#include <vector>


class CArchive;

/// Bytes of a point in a stored file: two 32-bit coordinates.
constexpr UINT kPointBytes = 8;

/// Stores the count and the points, or loads them into a new array (owned by the caller, freed
/// with delete[]; null for a count of 0). A stored count that is negative or larger than the
/// rest of the archive can hold is refused: FALSE, with a null array and a count of 0.
BOOL SerializePointArray(CArchive& ar, POINT*& pPoints, int& nCount);

/// Chooses the segment that continues a chain at ptCurrent, coming from ptPrevious. Segments
/// 1 to nCount - 1 whose used mark is 0 are candidates (segment 0 starts every chain). Tries
/// ends equal to ptCurrent, then ends within 20 units on both axes (the straightest turn wins in
/// both), then the nearest end closer than 1000 units. *pAtStart tells whether the segment is
/// entered at its start. Returns the index, or -1.
int FindNextChainSegment(const POINT* pStarts, const POINT* pEnds, const BYTE* pUsed,
                                       int nCount, const POINT* ptPrevious, const POINT* ptCurrent,
                                       BOOL* pAtStart);
/// The first two tries of FindNextChainSegment: ends equal to ptCurrent or within 20 units.
int FindJoiningChainSegment(const POINT* pStarts, const POINT* pEnds, const BYTE* pUsed, int nCount,
                            const POINT* ptPrevious, const POINT* ptCurrent, BOOL* pAtStart);
/// The last try of FindNextChainSegment: the nearest end closer than 1000 units.
int FindNearestChainEnd(const POINT* pStarts, const POINT* pEnds, const BYTE* pUsed, int nCount,
                        const POINT* ptCurrent, BOOL* pAtStart);

class ISurface;
class CPtrArray;

/// Releases and removes the features (IFeature*) marked deleted; the others keep their order.
void PurgeDeletedFeatures(CPtrArray& features);

/// Stores closed loops in a surface: one loop becomes the outline; of several, the loop that
/// holds the extremes of x and y on all four sides becomes the outline and the others voids.
/// FALSE with no loop, when no loop holds all four extremes (the surface is then untouched), or
/// when a void is refused.
BOOL BuildSurfaceFromLoops(const std::vector<std::vector<POINT>>& loops, ISurface* pSurface);
