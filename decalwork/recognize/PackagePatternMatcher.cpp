// The package recognition engine: its two entries, the common steps that bring the pad centres
// into the package's own frame, the small geometric routines every rule shares, and the rules of
// the SOT23, SOIC, QFP and PLCC packages. Coordinates come from imported files, so every
// difference is taken in 64 bits and every rounded result is held in the 32-bit range.
#include <decalwork/PackagePatternMatcher.h>

#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IPad.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/ISort.h>
#include <decalwork/CustomPackageSetting.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "recognize/PatternPoints.h"
#include "res/DecalworkResource.h"

using namespace patternpoints;

// Alignment tests accept a difference equal to the tolerance, while MeasurePitch takes only
// offsets and gaps strictly below it. A tolerance of 0 therefore still allows exact rows but makes
// every measured ball grid fail.
PackagePatternMatcher::PackagePatternMatcher(int nTolerance) : m_nTolerance(nTolerance) {}

PackagePatternMatcher::~PackagePatternMatcher() = default;

// The entry with messages: it wraps the silent Match and shows one box for each failure. On
// success pPads itself is reordered, so position k holds the pad that belongs to entry k of
// pPinNumbers.
BOOL PackagePatternMatcher::StudyPads(CPtrArray* pPads, CArray<int, int>* pPinNumbers, CStringArray* pPinNames,
                                      int nAngle, int nType, const CustomPackageSetting* pCustom,
                                      const POINT* pFirstPin, int nBgaNumbering, BOOL bBgaHorizontal, BOOL bAAAfterA,
                                      int nUnregularTolerance, IDCodeManager* pDCodes, BOOL bClockwise,
                                      BOOL bContinuous) const {
  CResourceScope scope(DecalworkResources());
  int nFirstPin = 0;
  // Only PLCC reads the first pin; the other types pass 0, which goes unused. The search must run
  // before Match, because the index refers to the pad order and board position before any
  // reordering or turning.
  if (nType == PACKAGE_PLCC) {
    // A null first pin becomes the unset point, for which FindPadAtPoint returns -1, so it ends in
    // the same message as a point that hits no pad.
    const POINT unset = {BOARD_UNSET, BOARD_UNSET};
    nFirstPin = FindPadAtPoint(pPads, pDCodes, pFirstPin != nullptr ? *pFirstPin : unset);
    if (nFirstPin < 0) {
      AfxMessageBox(IDS_DECALWORK_PLCC_NO_FIRST_PIN, MB_OK);
      return FALSE;
    }
  }
  if (!Match(pPads, pPinNumbers, pPinNames, nAngle, nType, pCustom, nFirstPin, nBgaNumbering, bBgaHorizontal, bAAAfterA,
             nUnregularTolerance, bClockwise)) {
    AfxMessageBox(IDS_DECALWORK_ANGLE_OR_TYPE_ERROR, MB_OK);
    return FALSE;
  }
  // Ball numbers can have gaps, because empty grid cells also use up a number. Closing them
  // changes the numbers only; the names keep their grid positions.
  if (bContinuous) MakeContinuous(pPinNumbers);
  return TRUE;
}

namespace {

// The pad centres in pad order; FALSE when a pad pointer is missing.
BOOL PadCentres(CPtrArray* pPads, PackagePatternMatcher::CPoints* pPoints) {
  // Point i stays the centre of pad i, and each index the rules return relies on that.
  pPoints->resize(static_cast<size_t>(pPads->GetSize()));
  for (INT_PTR i = 0; i < pPads->GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pPads->GetAt(i));
    if (pPad == nullptr) return FALSE;
    pPad->GetCenter(&(*pPoints)[static_cast<size_t>(i)]);
  }
  return TRUE;
}

// Mirrors for clockwise numbering and turns by minus the angle, so that the rules see the
// package in its own frame.
void ToPackageFrame(PackagePatternMatcher::CPoints* pPoints, int nAngle, BOOL bClockwise) {
  // The mirror has to come before the turn, since swapping the two would turn the package the
  // opposite way. Flipping x reverses the sense of rotation, so rules that walk counter-clockwise
  // number the real package clockwise.
  if (bClockwise)
    for (POINT& pt : *pPoints) pt.x = SatNeg(pt.x);
  if (nAngle == 0) return;
  const double fRadians = -static_cast<double>(nAngle) * IMath::DEG_TO_RAD;
  const double fCos = std::cos(fRadians);
  const double fSin = std::sin(fRadians);
  for (POINT& pt : *pPoints) IMath::Rotate(&pt, fCos, fSin);
}

// Whether the order names every pad exactly once.
BOOL IsPermutation(const PackagePatternMatcher::CIndexes& order, size_t nCount) {
  // The right size, no index out of range and no repeat together prove that none is missing: for
  // three pads, {0, 2, 2} fails at the second 2.
  if (order.size() != nCount) return FALSE;
  std::vector<bool> seen(nCount, false);
  for (int i : order) {
    if (i < 0 || static_cast<size_t>(i) >= nCount || seen[static_cast<size_t>(i)]) return FALSE;
    seen[static_cast<size_t>(i)] = true;
  }
  return TRUE;
}

}  // namespace

// The output arrays are emptied first, so a failed call leaves no old numbers behind, and the pads
// are moved only after every check has passed. On FALSE the pad array is unchanged.
BOOL PackagePatternMatcher::Match(CPtrArray* pPads, CArray<int, int>* pPinNumbers, CStringArray* pPinNames, int nAngle,
                                  int nType, const CustomPackageSetting* pCustom, int nFirstPin, int nBgaNumbering,
                                  BOOL bBgaHorizontal, BOOL bAAAfterA, int nUnregularTolerance, BOOL bClockwise) const {
  if (pPads == nullptr || pPinNumbers == nullptr || pPinNames == nullptr) return FALSE;
  pPinNumbers->RemoveAll();
  pPinNames->RemoveAll();
  // The range test relies on SOT23 being the lowest type value and CUSTOM the highest. An empty
  // list is refused here because it would have no bounding rectangle to measure from.
  if (nType < PACKAGE_SOT23 || nType > PACKAGE_CUSTOM || pPads->IsEmpty()) return FALSE;
  if (nType == PACKAGE_CUSTOM && pCustom == nullptr) return FALSE;
  CPoints points;
  if (!PadCentres(pPads, &points)) return FALSE;
  // For one or two custom rows the angle and the clockwise flag have no effect; the start corner
  // alone sets the direction, in board coordinates.
  const BOOL bTransform = nType != PACKAGE_CUSTOM || pCustom->m_bOneOrTwoRows == 0;
  if (bTransform) ToPackageFrame(&points, nAngle, bClockwise);
  const PATTERN_OPTIONS options = {.pCustom = pCustom,
                                   .nFirstPin = nFirstPin,
                                   .nBgaNumbering = nBgaNumbering,
                                   .bBgaHorizontal = bBgaHorizontal,
                                   .bAAAfterA = bAAAfterA,
                                   .nUnregularTolerance = nUnregularTolerance};
  CIndexes order;
  // The permutation test protects the reordering below, where a repeated index would duplicate one
  // pad and lose another. A grid rule may have added numbers and names by then, hence the
  // clearing.
  if (!MatchType(points, nType, options, &order, pPinNumbers, pPinNames) || !IsPermutation(order, points.size())) {
    pPinNumbers->RemoveAll();
    pPinNames->RemoveAll();
    return FALSE;
  }
  // The copy is needed because slots are overwritten while others are still to be read: with order
  // {2, 0, 1}, slot 0 receives pad 2 before slot 1 asks for the old pad 0.
  const CPtrArray copy = *pPads;
  for (size_t k = 0; k < order.size(); ++k) pPads->SetAt(static_cast<INT_PTR>(k), copy.GetAt(order[k]));
  // Only the regular ball grids supply their own numbers; every other rule, irregular ball rows
  // included, gets 1 to n in the new order.
  if (pPinNumbers->IsEmpty())
    for (size_t k = 0; k < order.size(); ++k) pPinNumbers->Add(static_cast<int>(k) + 1);
  return TRUE;
}

BOOL PackagePatternMatcher::MatchType(const CPoints& points, int nType, const PATTERN_OPTIONS& options,
                                      CIndexes* pOrder, CArray<int, int>* pPinNumbers, CStringArray* pPinNames) const {
  const RECT rect = BoundingRect(points);
  switch (nType) {
    case PACKAGE_SOT23: return MatchSot23(points, rect, pOrder);
    case PACKAGE_SOIC: return MatchSoic(points, rect, pOrder);
    case PACKAGE_QFP: return MatchQfp(points, rect, pOrder);
    case PACKAGE_PLCC: return MatchPlcc(points, rect, options.nFirstPin, pOrder);
    case PACKAGE_BGA:
      return MatchBga(points, options.nBgaNumbering, options.bBgaHorizontal, rect, pOrder, pPinNumbers, pPinNames,
                      options.bAAAfterA, options.nUnregularTolerance);
    case PACKAGE_CUSTOM: return options.pCustom != nullptr && MatchCustom(points, rect, *options.pCustom, pOrder);
    default: return FALSE;
  }
}

// Replaces each number by its rank among the distinct numbers present, so {7, 1, 3, 3} becomes {3,
// 1, 2, 2}. Numbers outside 1 to 10000 are left as they are and take no rank.
void PackagePatternMatcher::MakeContinuous(CArray<int, int>* pPinNumbers) {
  constexpr int kLargest = 10000;
  if (pPinNumbers == nullptr) return;
  std::vector<int> table(kLargest + 1, 0);
  for (INT_PTR i = 0; i < pPinNumbers->GetSize(); ++i) {
    const int n = pPinNumbers->GetAt(i);
    if (n >= 1 && n <= kLargest) table[static_cast<size_t>(n)] = 1;
  }
  int nNext = 1;
  // Going up the table turns the marks into ranks: marks at 1, 3 and 7 become 1, 2 and 3.
  for (int& nEntry : table)
    if (nEntry != 0) nEntry = nNext++;
  for (INT_PTR i = 0; i < pPinNumbers->GetSize(); ++i) {
    const int n = pPinNumbers->GetAt(i);
    if (n >= 1 && n <= kLargest) pPinNumbers->SetAt(i, table[static_cast<size_t>(n)]);
  }
}

RECT PackagePatternMatcher::BoundingRect(const CPoints& points) {
  // The rectangle spans pad centres, not outlines, so the outermost pads lie on its edges. The
  // rules count on left and top holding the smallest x and y.
  RECT rect = BOARD_EMPTY_EXTENT;
  for (const POINT& pt : points) IMath::RectOrPt(&rect, &pt);
  return rect;
}

void PackagePatternMatcher::SplitByMiddle(const CPoints& points, const RECT& rect, CIndexes* pHigh, CIndexes* pLow) {
  const LONG nMiddle = Midpoint(rect.top, rect.bottom);
  pHigh->clear();
  pLow->clear();
  // A pad exactly on the middle line goes to the high row. If all pads share one y, the low row
  // stays empty and the alignment tests of the callers refuse it.
  for (size_t i = 0; i < points.size(); ++i) (points[i].y < nMiddle ? pLow : pHigh)->push_back(static_cast<int>(i));
}

BOOL PackagePatternMatcher::IsAligned(const CPoints& points, const CIndexes& indexes, BOOL bByX) const {
  // One pad or none does not count as a row, which is why SOIC needs two pads in each row and QFP
  // two on each side.
  if (indexes.size() < 2) return FALSE;
  const LONG nFirst = Coordinate(points[static_cast<size_t>(indexes[0])], bByX);
  // Each pad is compared with the first one, not with its neighbour, so a slanting row fails: with
  // tolerance 10, the values 0, 8, 16 are refused at 16.
  for (int i : indexes)
    if (Distance(Coordinate(points[static_cast<size_t>(i)], bByX), nFirst) > m_nTolerance) return FALSE;
  return TRUE;
}

BOOL PackagePatternMatcher::SortIndexes(const CPoints& points, CIndexes* pIndexes, BOOL bByX, BOOL bAscending) {
  std::vector<SORT_DOUBLE_RECORD> records(pIndexes->size());
  for (size_t k = 0; k < records.size(); ++k) {
    records[k].data.nWord[0] = (*pIndexes)[k];
    // A double holds any 32-bit coordinate exactly, so different coordinates never become equal
    // keys.
    records[k].fKey = static_cast<double>(Coordinate(points[static_cast<size_t>((*pIndexes)[k])], bByX));
  }
  if (!SortRecords(&records)) return FALSE;
  for (size_t k = 0; k < records.size(); ++k) (*pIndexes)[k] = records[k].data.nWord[0];
  if (!bAscending) std::reverse(pIndexes->begin(), pIndexes->end());
  return TRUE;
}

int PackagePatternMatcher::NearestSide(const POINT& pt, const RECT& rect) {
  // The order of these distances must match the PACKAGE_SIDE values, as MatchQfp uses the returned
  // index to pick a side. In a rectangle from 0 to 100, the point (0, 40) gives 0, 100, 60, 40 and
  // so index 0.
  const LONGLONG distances[4] = {static_cast<LONGLONG>(pt.x) - rect.left, static_cast<LONGLONG>(rect.right) - pt.x,
                                 static_cast<LONGLONG>(rect.bottom) - pt.y, static_cast<LONGLONG>(pt.y) - rect.top};
  std::vector<SORT_DOUBLE_RECORD> records(4);
  for (int nSide = 0; nSide < 4; ++nSide) {
    records[static_cast<size_t>(nSide)].data.nWord[0] = nSide;
    records[static_cast<size_t>(nSide)].fKey = static_cast<double>(distances[nSide]);
  }
  if (!SortRecords(&records)) return PACKAGE_SIDE_LEFT;
  return records[0].data.nWord[0];
}

int PackagePatternMatcher::FindPadAtPoint(CPtrArray* pPads, IDCodeManager* pDCodes, const POINT& pt) {
  if (pPads == nullptr || pDCodes == nullptr || (pt.x == BOARD_UNSET && pt.y == BOARD_UNSET)) return -1;
  for (INT_PTR i = 0; i < pPads->GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pPads->GetAt(i));
    if (pPad == nullptr) continue;
    RECT rect;
    pPad->GetRectByDCode(&rect, pDCodes);
    // The left and top edges belong to the pad, the right and bottom ones do not, so a point on
    // the shared edge of two touching pads hits one of them. Where pads overlap, the first in the
    // list wins.
    if (pt.x >= rect.left && pt.x < rect.right && pt.y >= rect.top && pt.y < rect.bottom) return static_cast<int>(i);
  }
  return -1;
}

BOOL PackagePatternMatcher::MatchSot23(const CPoints& points, const RECT& rect, CIndexes* pOrder) const {
  if (points.size() == 2) {
    if (Distance(points[0].y, points[1].y) > m_nTolerance) return FALSE;
    *pOrder = points[0].x < points[1].x ? CIndexes{0, 1} : CIndexes{1, 0};
    return TRUE;
  }
  if (points.size() != 3) return FALSE;
  CIndexes high;
  CIndexes low;
  SplitByMiddle(points, rect, &high, &low);
  // Two low pads out of three leave exactly one high pad, which makes high[0] valid below. Points
  // (0, 0), (10, 0), (5, 20) give the order 0, 2, 1.
  if (low.size() != 2 || !IsAligned(points, low, FALSE)) return FALSE;
  const BOOL bFirstLeft = points[static_cast<size_t>(low[0])].x <= points[static_cast<size_t>(low[1])].x;
  const int nPin1 = bFirstLeft ? low[0] : low[1];
  const int nPin3 = bFirstLeft ? low[1] : low[0];
  *pOrder = {nPin1, high[0], nPin3};
  return TRUE;
}

BOOL PackagePatternMatcher::MatchSoic(const CPoints& points, const RECT& rect, CIndexes* pOrder) const {
  CIndexes high;
  CIndexes low;
  SplitByMiddle(points, rect, &high, &low);
  if (!IsAligned(points, low, FALSE) || !IsAligned(points, high, FALSE)) return FALSE;
  // The low row runs left to right and the high row back again, so the numbering goes round
  // counter-clockwise. With four pads in each row, pin 5 lies opposite pin 4.
  if (!SortIndexes(points, &low, TRUE, TRUE) || !SortIndexes(points, &high, TRUE, FALSE)) return FALSE;
  *pOrder = low;
  pOrder->insert(pOrder->end(), high.begin(), high.end());
  return TRUE;
}

BOOL PackagePatternMatcher::MatchQfp(const CPoints& points, const RECT& rect, CIndexes* pOrder) const {
  CIndexes sides[4];
  for (size_t i = 0; i < points.size(); ++i) sides[NearestSide(points[i], rect)].push_back(static_cast<int>(i));
  CIndexes& left = sides[PACKAGE_SIDE_LEFT];
  CIndexes& right = sides[PACKAGE_SIDE_RIGHT];
  CIndexes& top = sides[PACKAGE_SIDE_TOP];
  CIndexes& bottom = sides[PACKAGE_SIDE_BOTTOM];
  if (!IsAligned(points, bottom, FALSE) || !IsAligned(points, top, FALSE) || !IsAligned(points, right, TRUE) ||
      !IsAligned(points, left, TRUE))
    return FALSE;
  // Each side ends where the next begins: bottom rightwards, right upwards, top leftwards, left
  // downwards. Changing one direction would break the closed walk that MatchPlcc rotates.
  if (!SortIndexes(points, &bottom, TRUE, TRUE) || !SortIndexes(points, &right, FALSE, TRUE) ||
      !SortIndexes(points, &top, TRUE, FALSE) || !SortIndexes(points, &left, FALSE, FALSE))
    return FALSE;
  *pOrder = bottom;
  for (const CIndexes* pSide : {&right, &top, &left}) pOrder->insert(pOrder->end(), pSide->begin(), pSide->end());
  return TRUE;
}

BOOL PackagePatternMatcher::MatchPlcc(const CPoints& points, const RECT& rect, int nFirstPin, CIndexes* pOrder) const {
  if (!MatchQfp(points, rect, pOrder)) return FALSE;
  const auto it = std::find(pOrder->begin(), pOrder->end(), nFirstPin);
  // A first pin that already opens the QFP order, the leftmost one of the bottom side, fails the
  // match.
  if (it == pOrder->end() || it == pOrder->begin()) return FALSE;
  // Rotating keeps the cyclic order and moves only the start: {4, 0, 7, 2} with first pin 7
  // becomes {7, 2, 4, 0}.
  std::rotate(pOrder->begin(), it, pOrder->end());
  return TRUE;
}
