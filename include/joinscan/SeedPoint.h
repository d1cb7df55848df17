// The reference point of a numbered feature in an analysis raster: a board point inside the
// feature from which the analyser reads the region the feature belongs to.
#pragma once

#include <base/WinTypes.h>

#include "JoinscanExport.h"

class IDCodeManager;
class IDraw;
class IFeature;

/// A pad's centre when its aperture covers it, a line's begin, an arc's start, a surface's
/// bounding-box centre when it lies inside the surface; FALSE for anything else (texts, donut
/// pads, ring surfaces around their centre).
JOINSCAN_API BOOL GetFeatureSeedPoint(IFeature* pFeature, IDCodeManager* pApertures, IDraw* pDraw, POINT* pPoint);
