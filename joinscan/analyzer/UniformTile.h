// The labels of a tile whose every pixel holds one object, worked out from its seams alone, as
// labelling its pixels would make them. Column 0 keeps its copper only where the left
// neighbour's last column has a label and memory row h - 1 only where the upper neighbour's row
// has one. The corner (0, h - 1) is filled with the left label there, or failing that with the
// upper one, and keeps its copper only with the left label or without a left neighbour.
// Everything else is one region: every seam label that touches it joins it, and it takes a new
// label when none does. The corner touches it through column 0 or memory row h - 1 only.
#pragma once

#include "analyzer/LabelTable.h"

struct CUniformTile {
  int nFirst = -1;          // the label of the first fill, the object's first label when it has none
  int nRegion = -1;         // a label of the region inside the seams
  int nLastColumnEnd = -1;  // the label of pixel (w - 1, h - 1), -1 for no copper
  int nFirstRowStart = -1;  // the label of pixel (0, 0), -1 for no copper

  /// The label of pixel (w - 1, y), what the right neighbour finds along its left seam.
  int LastColumn(int y, int h) const { return y == h - 1 ? nLastColumnEnd : nRegion; }
  /// The label of pixel (x, 0), what the neighbour below finds along its upper seam.
  int FirstRow(int x) const { return x == 0 ? nFirstRowStart : nRegion; }
};

/// Labels a tile of w x h pixels (both at least 2). left(y) and top(x) give the labels of the
/// neighbours along the seams, -1 for no copper; bLeft and bTop say whether there is such a
/// neighbour. Merges and the region's new label go into the table.
template <class Left, class Top>
CUniformTile LabelUniformTile(int w, int h, bool bLeft, bool bTop, Left left, Top top, CLabelTable& labels) {
  CUniformTile tile;
  const auto join = [&](int nLabel) {
    if (nLabel < 0) return;
    if (tile.nRegion < 0) {
      tile.nRegion = nLabel;
    } else {
      labels.Merge(tile.nRegion, nLabel);
    }
  };
  // The corner holds the left label, or without one the upper label, when the seams are
  // exchanged; the left seam's fills, the corner's among them, come before the upper seam's.
  const int nCorner = bLeft && left(h - 1) >= 0 ? left(h - 1) : (bTop ? top(0) : -1);
  for (int y = 0; bLeft && y < h - 1 && tile.nFirst < 0; ++y) tile.nFirst = left(y);
  if (tile.nFirst < 0) tile.nFirst = nCorner;
  for (int x = 1; bTop && x < w && tile.nFirst < 0; ++x) tile.nFirst = top(x);
  for (int y = 0; bLeft && y < h - 1; ++y) join(left(y));
  for (int x = 1; bTop && x < w; ++x) join(top(x));
  if (!bLeft || !bTop || top(1) >= 0 || left(h - 2) >= 0) join(nCorner);
  if (tile.nRegion < 0) tile.nRegion = labels.NewLabel();
  if (tile.nFirst < 0) tile.nFirst = tile.nRegion;
  tile.nLastColumnEnd = bTop ? top(w - 1) : tile.nRegion;
  tile.nFirstRowStart = bLeft ? left(0) : tile.nRegion;
  return tile;
}
