// The four-row order of a custom package and its conversion into row pairs.
#include "study/FourRowRule.h"

#include <decalwork/CustomPackageSetting.h>

// Turns an order of eight row ends into row pairs, each with a mode and a direction. FourRowOrder
// supplies the order, and DeriveFourRowRule fits each half of it to two rows, or the whole of it
// to the custom form when the first half alternates between no two rows.
const int kFourRowPresets[6][8] = {
    {4, 6, 5, 7, 0, 2, 1, 3}, {0, 2, 1, 3, 4, 6, 5, 7}, {2, 0, 3, 1, 4, 6, 5, 7},
    {0, 4, 1, 5, 2, 6, 3, 7}, {4, 0, 5, 1, 6, 2, 7, 3}, {2, 0, 3, 1, 7, 5, 6, 4},
};

namespace {

int RowOf(int nEnd) {
  return nEnd / 2;
}

// How one half of the order fits a pair of rows.
enum HALF_FIT { HALF_PAIR, HALF_NO_PAIR, HALF_WRONG };

struct PAIR {
  int nFirst = 0;
  int nSecond = 0;
  int nMode = 0;
  int bAscending = 0;
};

// Ends 2,0,3,1 lie in rows 1,0,1,0, so they alternate: mode 0, ascending because 2 < 3. Ends
// 0,1,2,3 walk both rows the same way, mode 1, while 0,1,3,2 turn round in the second row, mode 2.
HALF_FIT FitHalf(const int* o, PAIR* pPair) {
  const int a = o[0], b = o[1], c = o[2], d = o[3];
  pPair->nFirst = RowOf(a);
  if (RowOf(a) == RowOf(b)) {
    // One row walked from end to end, then the other.
    pPair->nSecond = RowOf(c);
    if (RowOf(c) != RowOf(d)) return HALF_WRONG;
    pPair->bAscending = a < b;
    pPair->nMode = (a < b) == (c < d) ? 1 : 2;
    return HALF_PAIR;
  }
  // The two rows taken alternately.
  pPair->nSecond = RowOf(b);
  if (RowOf(c) != RowOf(a) || RowOf(d) != RowOf(b)) return HALF_NO_PAIR;
  pPair->bAscending = a < c;
  pPair->nMode = 0;
  return HALF_PAIR;
}

// The second half must be the first with each end moved to its neighbour by the same step.
// 0,2,4,6,1,3,5,7 has step 1 and gives rows 0,1,2,3 ascending. Just the first mode and direction
// are written.
BOOL FitCustomOrder(const int order[8], CustomPackageSetting* pSetting) {
  const int s = order[0] < order[4] ? 1 : -1;
  for (int i = 0; i < 4; ++i) {
    if (order[4 + i] != order[i] + s) return FALSE;
  }
  for (int i = 0; i < 4; ++i) pSetting->m_nRowPair[i] = RowOf(order[i]);
  pSetting->m_bPairAscending[0] = s == 1;
  pSetting->m_nPairMode[0] = 3;
  return TRUE;
}

}  // namespace

BOOL FourRowOrder(const CustomPackageSetting& setting, int order[8]) {
  if (setting.m_nFourRowPreset >= 0 && setting.m_nFourRowPreset < 6) {
    for (int i = 0; i < 8; ++i) order[i] = kFourRowPresets[setting.m_nFourRowPreset][i];
    return TRUE;
  }
  if (setting.m_arrOrder.GetSize() != 8) return FALSE;
  for (int i = 0; i < 8; ++i) order[i] = setting.m_arrOrder[i];
  return TRUE;
}

BOOL DeriveFourRowRule(const int order[8], CustomPackageSetting* pSetting) {
  for (int i = 0; i < 8; ++i) {
    if (order[i] < 0 || order[i] > 7) return FALSE;
  }
  PAIR pairs[2];
  const HALF_FIT first = FitHalf(order, &pairs[0]);
  if (first == HALF_WRONG) return FALSE;
  if (first == HALF_NO_PAIR) return FitCustomOrder(order, pSetting);
  if (FitHalf(order + 4, &pairs[1]) != HALF_PAIR) return FALSE;
  // Written after both halves have fitted, so a failure in the second half leaves no partly filled
  // setting.
  for (int h = 0; h < 2; ++h) {
    pSetting->m_nRowPair[2 * h] = pairs[h].nFirst;
    pSetting->m_nRowPair[2 * h + 1] = pairs[h].nSecond;
    pSetting->m_nPairMode[h] = pairs[h].nMode;
    pSetting->m_bPairAscending[h] = pairs[h].bAscending;
  }
  return TRUE;
}

BOOL ApplyFourRowOrder(CustomPackageSetting* pSetting) {
  int order[8];
  return FourRowOrder(*pSetting, order) && DeriveFourRowRule(order, pSetting);
}
