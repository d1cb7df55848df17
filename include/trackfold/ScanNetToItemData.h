// ScanNetToItemData: numbers the nets of one graphic layer by connectivity and writes them into
// the item data of its features (net + 1; -1 for a numbered feature without copper contact).
#pragma once

#include <base/WinTypes.h>

#include "TrackfoldExport.h"

class ICreateGraphicObj;
class IPhysicLayer;
class IProgressBar;

/// Board units per pixel in nResolution. Non-zero when the scan ran to the end, 0 on any failure;
/// *pNetCount (when given) receives the number of nets plus 1, 0 when the layer could not be bound.
TRACKFOLD_API int ScanNetToItemData(IPhysicLayer* pLayer, int nResolution, ICreateGraphicObj* pFactory,
                                    IProgressBar* pProgressBar, int* pNetCount);
