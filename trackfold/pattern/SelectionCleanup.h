// Clean-ups of a selection before it becomes a pattern: features not connected to the middle of
// the selection ("Remove discontinuous line") and features that do not touch the outside of the
// drawn shape ("Remove inner line").
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>

class CWnd;
class ICreateGraphicObj;
class IDCodeManager;
class IZoom;

/// Keeps the features connected to the middle of the selection and deselects the others; the
/// board view (when given) is redrawn over the selection when any was dropped. Nothing changes
/// when the middle is empty or the canvas cannot be made.
void RemoveDiscontinuous(ICreateGraphicObj* pFactory, CPtrArray* pSelection, IDCodeManager* pDCodes, IZoom* pZoom,
                         CWnd* pView);
/// Keeps the features that touch the outside of the drawn shape and deselects the others.
void RemoveInner(ICreateGraphicObj* pFactory, CPtrArray* pSelection, IDCodeManager* pDCodes);
