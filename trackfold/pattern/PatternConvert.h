// The conversion after the "Line-pad Convert" dialog: the selection becomes one pad at the
// chosen centre, and every copy of it on the layer (shifted, turned by quarter turns or mirrored)
// becomes the same pad, turned or mirrored alike.
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>

class ICreateGraphicObj;
class IPhysicLayer;
class IUndo;

/// The number of pads placed; the undo record (added pads, removed features) goes to *ppUndo
/// when it is given, else it is released.
int ConvertSelectionPattern(ICreateGraphicObj* pFactory, IPhysicLayer* pLayer, CPtrArray* pSelection,
                            const POINT& centre, int nDCode, IUndo** ppUndo, int nTolerance, BOOL bRemoveInner);
