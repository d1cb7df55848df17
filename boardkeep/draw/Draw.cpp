// CDraw: the drawing engine object.
#include "Draw.h"

#include <base/Collections.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>

namespace {

// The class-wide drill-colour table: keys kept ascending, one colour per key.
CArray<int, int>& DrillColorKeys() {
  static CArray<int, int> keys;
  return keys;
}

CArray<COLORREF, COLORREF>& DrillColors() {
  static CArray<COLORREF, COLORREF> colors;
  return colors;
}

}  // namespace

int CDraw::DrillColorKey(int nDrillSize) {
  return IMath::Long(IMath::Long(nDrillSize * 0.0508) * 19.6850393700785);
}

BOOL CDraw::LookupDrillColor(int nDrillSize, COLORREF* pColor) {
  const int nIndex = ICorekit::FindInSortArray(DrillColorKeys(), DrillColorKey(nDrillSize));
  if (nIndex < 0) return FALSE;
  *pColor = DrillColors()[nIndex];
  return TRUE;
}
