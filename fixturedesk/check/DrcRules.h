// The design-rule check of a board's ICT data: map points without nail or net and two nails on
// one net, components without name, BOM value or height or with fewer than two pins, pins without
// pad, side, net or nail, and components that share a name. Each finding is one line of the
// output pane pointing at its layer and object.
#pragma once

#include <base/String.h>

#include <vector>

class IGraphicData;
class IOutputWnd;

/// The component classes 0-30.
constexpr int kPartClassCount = 31;

struct DrcOptions {
  int bCheckPartBom = 0;
  int bCheckFootNail = 0;
  /// 0 every component's BOM is checked, 1 only that of the listed classes.
  int nBomScope = 0;
  std::vector<int> classes = {3, 5, 14};
  int bUniqueName = 0;
  int bPartHeightNotZero = 0;
  int bTop = 1;
  int bBottom = 1;
};

/// The class list stored as "sPartClass": at most the 31 classes 0-30, repeats dropped; the
/// parsing stops at an empty piece or a number out of range.
std::vector<int> ParsePartClass(const CString& sText);
/// "%d" for the first class, ",%d" for each further one.
CString FormatPartClass(const std::vector<int>& classes);

/// Writes the heading and one line per finding; returns the number of findings.
int RunDrcCheck(IGraphicData* pData, const DrcOptions& options, IOutputWnd* pOutput);
