// Small helpers the hand-editing map tools share: positions, line counts, the board point of a
// mouse position, and handing a map undo record over.
#pragma once

#include <base/Geometry.h>
#include <base/WinTypes.h>
#include <common/QvRef.h>

#include "map/MapUndo.h"

class CString;
class IDraw;
class IFunctionModuleInfo;
class IMapLine;
class IMapPt;

namespace maptool {

POINT PositionOf(IMapPt* pPt);
RECT SymbolOf(IMapPt* pPt);
RECT TipOf(IMapPt* pPt);
int LineCount(IMapPt* pPt);
/// The number of the first owned nail met walking from pEnd away from pLine; bFound is false
/// when the chain ends (or comes round) without one, and the result -1.
int OwnerNumberBeyond(IMapPt* pEnd, IMapLine* pLine, bool& bFound);
/// A number typed in an edit, spaces after it allowed; false when it is not one.
bool ParseNumber(const CString& sText, double& dValue);
bool HasTipText(IMapPt* pPt);
/// The board point of a pixel of the view.
POINT BoardOf(IFunctionModuleInfo* pInfo, CPoint pt);
/// The view's drawing object, or null.
IDraw* DrawOf(IFunctionModuleInfo* pInfo);
/// rc grown to hold other; an empty other leaves it.
void Unite(RECT& rc, const RECT& other);
/// A box of half size n about the point, held in the board range.
RECT BoxAbout(POINT pt, LONG n);
/// Hands a non-empty record to the undo window, repaints over the rectangle (everything when
/// it is empty) and marks the document modified; FALSE, with the record dropped, when empty.
BOOL Commit(IFunctionModuleInfo* pInfo, CQvRef<CMapUndo> undo, const RECT& rcDirty);
/// Repaints over the rectangle (everything when null) and marks the document modified.
void MarkChanged(IFunctionModuleInfo* pInfo, const RECT* pDirty);

}  // namespace maptool
