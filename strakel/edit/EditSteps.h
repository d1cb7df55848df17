// What the select-then-act editing tools share: the board's current layer, the end of a step
// (its record to the undo window, the document marked modified) and their questions.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class IFunctionModuleInfo;
class ILayer;
class IUndo;

/// The current layer of the board's layer list; null when none.
ILayer* CurrentLayer(IFunctionModuleInfo* pInfo);
/// The current layer when it is of that kind; null otherwise.
ILayer* CurrentLayerOfKind(IFunctionModuleInfo* pInfo, int nKind);
/// Hands the record to the current undo window (which owns it from then on; without one it is
/// released) and marks the document modified.
void CommitStep(IFunctionModuleInfo* pInfo, IUndo* pUndo);
/// Marks the document modified.
void SetModified(IFunctionModuleInfo* pInfo);
/// A message box of this library's texts; returns the button.
int AskUser(const CString& sText, UINT nType);
/// "Convert %d %s to line?" with the count and the word; TRUE on Yes.
BOOL AskConvertToLine(int nCount, UINT nWordId);
