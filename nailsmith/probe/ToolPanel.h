// Where the library's tools show their modeless settings panels.
#pragma once

class CWnd;
class IFunctionModuleInfo;

/// Moves the panel, keeping its size, so that its bottom-left corner lies on the bottom-left
/// corner of the board view; left where it is when there is no view window.
void PlaceAtViewCorner(CWnd& panel, IFunctionModuleInfo* pInfo);
