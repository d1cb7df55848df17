// CTileJob: a tile worker's labelling state, kept from tile to tile and from layer to layer, so
// that its buffers are made once for the analysis.
#pragma once

#include <base/WinTypes.h>

#include <vector>

#include "analyzer/LabelTable.h"
#include "analyzer/TileLabeler.h"

class CTileJob {
public:
  CTileJob() : labeler(labels) {}
  CTileJob(const CTileJob&) = delete;
  CTileJob& operator=(const CTileJob&) = delete;

  /// Sizes the object and point buffers for a layer of nObjects objects and nPoints points.
  void StartLayer(int nObjects, int nPoints) {
    first.assign(static_cast<size_t>(nObjects) + 1, -1);
    objects.resize(static_cast<size_t>(nPoints));
    points.resize(static_cast<size_t>(nPoints));
  }

  CLabelTable labels;
  CTileLabeler labeler;
  std::vector<int> first;
  std::vector<int> touched;
  std::vector<LONG> left, top;
  std::vector<int> objects;
  std::vector<POINT> points;
};
