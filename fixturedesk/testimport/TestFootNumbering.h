// The tidying of test parts read from a list: parts that got no feet are removed, and the feet of
// the others are numbered in the order their pin names sort. Every import that builds test parts
// from pin lists finishes its layers with these.
#pragma once

#include <base/WinTypes.h>

class IOutputWnd;
class ITestLayer;

/// Removes the test parts without feet, from the last to the first, naming each in the output
/// pane (may be null). The number removed.
int RemoveFootlessTestParts(ITestLayer* pLayer, IOutputWnd* pOutput);

/// Numbers the feet of every test part of the layer, from the last part to the first: the named
/// feet from the pin-name sorter, the unnamed ones after them in foot order. A part whose names
/// the sorter cannot order keeps the sorter's list order and is named in the output pane (may be
/// null). The number of such parts.
int RenumberTestFeetByPinNames(ITestLayer* pLayer, IOutputWnd* pOutput);
