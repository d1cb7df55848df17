// The pins of one component at angle 0 and the pin-side and offset-point rules on them.
#include "PartFrame.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/ISort.h>
#include <testforge/OffsetTestPt.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

// The distance a probe point keeps from the pad centre, when the pad is long enough.
constexpr LONG kMinCentreDistance = 100;
// Pins closer than this in x stand in one column.
constexpr LONG kColumnSpread = 200;

// pt turned by nAngle degrees (counter-clockwise) about c.
POINT TurnAbout(const POINT& pt, const POINT& c, int nAngle) {
  // Differences and sums saturate, so points near the coordinate limits stick there instead of
  // wrapping round.
  POINT d = {SatSub(pt.x, c.x), SatSub(pt.y, c.y)};
  IMath::Rotate(&d, static_cast<double>(nAngle));
  return {SatAdd(c.x, d.x), SatAdd(c.y, d.y)};
}

}  // namespace

// The scratch table's copy of an aperture of a layer table, turned; one copy per aperture.
class CTurnedApertures {
public:
  CTurnedApertures(IDCodeManager* pScratch, int nAngle) : m_pScratch(pScratch), m_nAngle(nAngle) {}

  int Get(IDCodeManager* pSource, int nDCode) {
    // The table is part of the key because the same code in two layer tables can mean two
    // different apertures.
    const auto key = std::make_pair(pSource, nDCode);
    const auto found = m_turned.find(key);
    if (found != m_turned.end()) return found->second;
    const int nCopy = m_pScratch->CopyFrom(pSource, nDCode, FALSE, 0);
    const int nTurned = nCopy < 0 ? -1 : m_pScratch->GetRotatedDCode(nCopy, static_cast<float>(-m_nAngle));
    // Failures are remembered as -1 too, so an aperture that cannot be copied is not tried again
    // for each pad that uses it.
    m_turned.emplace(key, nTurned);
    return nTurned;
  }
  IDCodeManager* Table() const { return m_pScratch; }

private:
  IDCodeManager* m_pScratch;
  int m_nAngle;
  std::map<std::pair<IDCodeManager*, int>, int> m_turned;
};

int NormalAngle(int nAngle) {
  // The remainder keeps the sign of the dividend: -90 % 360 is -90 and becomes 270, while 720
  // becomes 0.
  const int n = nAngle % 360;
  return n < 0 ? n + 360 : n;
}

CPartFrame::CPartFrame(IPart* pPart, ICreateGraphicObj* pFactory) : m_pPart(pPart), m_rcBounds(BOARD_EMPTY_EXTENT) {
  const int nAngle = NormalAngle(pPart->GetAngle());
  // Seen from the other side a turn runs the opposite way, so 90 on the bottom becomes 270. The
  // outer call brings the 360 that comes from angle 0 back to 0.
  m_nAngle = pPart->IsOnBottom() ? NormalAngle(360 - nAngle) : nAngle;
  RECT rc = {0, 0, 0, 0};
  pPart->GetRect(&rc, nullptr);
  m_ptCentre = {Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
  // The scratch table lives only as long as this constructor. ReadPin therefore copies sizes and
  // extents into the PIN records, and no turned aperture code may be kept.
  CQvRef<IDCodeManager> scratch;
  if (m_nAngle != 0 && pFactory != nullptr) scratch.Reset(pFactory->CreateDCodeManager());
  CTurnedApertures turned(scratch.Get(), m_nAngle);
  // A negative pin count is treated as no pins. Angle and centre have to be set before the loop,
  // since ReadPin uses both.
  m_pins.resize(static_cast<size_t>(std::max(0, pPart->GetPinCount())));
  for (int i = 0; i < PinCount(); ++i) ReadPin(i, scratch ? &turned : nullptr);
}

void CPartFrame::ReadPin(int i, CTurnedApertures* pTurned) {
  PIN& pin = m_pins[static_cast<size_t>(i)];
  auto* pPad = dynamic_cast<IPad*>(m_pPart->GetPin(i, nullptr));
  // Both points start at the part's centre, which is what a pin without a pad keeps.
  pin.ptBoard = m_ptCentre;
  pin.ptTurned = m_ptCentre;
  if (pPad == nullptr) return;
  pPad->GetCenter(&pin.ptBoard);
  pin.ptTurned = m_nAngle == 0 ? pin.ptBoard : TurnAbout(pin.ptBoard, m_ptCentre, -m_nAngle);
  // A deleted pad still supplies its centre, but leaves pPad null and does not widen the bounds
  // that decide the pin sides.
  if (pPad->IsDeleted()) return;
  pin.pPad = pPad;
  IMath::RectOrPt(&m_rcBounds, &pin.ptTurned);
  IPhysicLayer* pLayer = m_pPart->GetPinLayer(i);
  IDCodeManager* pTable = pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr;
  int nDCode = pPad->GetDCode();
  // Without an aperture bExtent stays false, and GetPinOffsetPoint then returns the plain centre.
  if (pTable == nullptr || nDCode == -1) return;
  if (m_nAngle != 0) {
    if (pTurned == nullptr) return;
    nDCode = pTurned->Get(pTable, nDCode);
    pTable = pTurned->Table();
  }
  pin.bExtent = nDCode != -1 && pTable->GetDCodeInfo(nDCode, &pin.nWidth, &pin.nHeight, nullptr, &pin.rcExtent, nullptr,
                                                     nullptr) != FALSE;
}

// At angle 90, a point 50 to the right of the pin's turned centre comes back as 50 above its board
// centre. At angle 0 both centres are the same and the point needs no mapping.
POINT CPartFrame::ToBoard(int i, POINT ptTurned) const {
  const PIN& pin = Pin(i);
  if (m_nAngle == 0) return ptTurned;
  POINT d = {SatSub(ptTurned.x, pin.ptTurned.x), SatSub(ptTurned.y, pin.ptTurned.y)};
  IMath::Rotate(&d, static_cast<double>(m_nAngle));
  return {SatAdd(pin.ptBoard.x, d.x), SatAdd(pin.ptBoard.y, d.y)};
}

// The middle is that of the live pin centres, not of the part's rectangle. A pin exactly on it
// counts as right or top; y grows towards the top.
int CPartFrame::SplitSide(bool bHorizontal, const POINT& pt) const {
  if (bHorizontal) return pt.x >= Midpoint(m_rcBounds.left, m_rcBounds.right) ? PIN_SIDE_RIGHT : PIN_SIDE_LEFT;
  return pt.y < Midpoint(m_rcBounds.top, m_rcBounds.bottom) ? PIN_SIDE_BOTTOM : PIN_SIDE_TOP;
}

int CPartFrame::GetPinSide(int i) const {
  const POINT& pt = Pin(i).ptTurned;
  switch (m_pPart->GetKind()) {
    case SMD_PACKAGE_SOT23:
      if (PinCount() != 2 && PinCount() != 3) return PIN_SIDE_NONE;
      return SplitSide(IsRowHorizontal(), pt);
    case SMD_PACKAGE_SOIC: return SplitSide(IsSoicHorizontal(), pt);
    case SMD_PACKAGE_QFP:
    case SMD_PACKAGE_PLCC: return GetNearestEdge(pt, m_rcBounds);
    default: return PIN_SIDE_NONE;
  }
}

// TRUE means the pins face left and right. Two pins are judged by their larger distance, a tie
// counting as vertical. With three, any two sharing a column are enough: x values 0, 0 and 2000
// give a left/right part.
bool CPartFrame::IsRowHorizontal() const {
  if (PinCount() == 2) {
    const POINT& a = Pin(0).ptTurned;
    const POINT& b = Pin(1).ptTurned;
    return std::llabs(static_cast<long long>(a.x) - b.x) > std::llabs(static_cast<long long>(a.y) - b.y);
  }
  if (PinCount() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    const LONG x = Pin(i).ptTurned.x;
    // The wrap-around compares pins 0-1, 1-2 and 2-0, so each pair is covered.
    const LONG xNext = Pin((i + 1) % 3).ptTurned.x;
    if (std::llabs(static_cast<long long>(x) - xNext) < kColumnSpread) return true;
  }
  return false;
}

bool CPartFrame::IsSoicHorizontal() const {
  // With so few pins the columns say little, so the first aperture that is not square decides: one
  // wider than high points left or right. If all are square or undefined, the column test below is
  // used.
  if (PinCount() >= 1 && PinCount() <= 4) {
    for (const PIN& pin : m_pins) {
      if (pin.bExtent && pin.nWidth != pin.nHeight) return pin.nWidth > pin.nHeight;
    }
  }
  // Two columns, one each side of the middle, make a left/right part.
  const PIN* pFirstLeft = nullptr;
  const PIN* pFirstRight = nullptr;
  for (const PIN& pin : m_pins) {
    if (pin.pPad == nullptr) continue;
    // A reference to the pointer, so that the assignment on the next line records the first pin of
    // whichever column this pin belongs to.
    const PIN*& pFirst = pin.ptTurned.x < m_ptCentre.x ? pFirstLeft : pFirstRight;
    if (pFirst == nullptr) pFirst = &pin;
    // Pins at x -1000 and -500 on the same side differ by 500, more than the spread, so they form
    // a row and not a column.
    if (std::llabs(static_cast<long long>(pin.ptTurned.x) - pFirst->ptTurned.x) > kColumnSpread) return false;
  }
  return true;
}

// For a rectangle from (0, 0) to (1000, 600) and the point (10, 300) the distances are 10, 990,
// 300 and 300, so the left side wins.
int CPartFrame::GetNearestEdge(const POINT& pt, const RECT& rc) {
  SORT_DOUBLE_RECORD edges[4] = {};
  // The index into this array is returned as the side code, so the order left, right, top, bottom
  // must match the PIN_SIDE constants.
  const double adDistance[4] = {static_cast<double>(pt.x) - rc.left, static_cast<double>(rc.right) - pt.x,
                                static_cast<double>(std::max(rc.top, rc.bottom)) - pt.y,
                                static_cast<double>(pt.y) - std::min(rc.top, rc.bottom)};
  for (int nSide = 0; nSide < 4; ++nSide) {
    edges[nSide].data.nWord[0] = nSide;
    edges[nSide].fKey = adDistance[nSide];
  }
  CQvRef<ISort> sort(CreateISort());
  if (!sort) return PIN_SIDE_NONE;
  sort->SortDoubleRecord(edges, 4);
  return edges[0].data.nWord[0];
}

// With a half length of 400, an offset of 50 gives a reach of 350 from the centre. An offset of
// 350 would leave only 50, so it is cut to 300 and the reach is 100. A half length of 80 cannot
// keep that distance; its offset becomes 0 and the point lies on the pad's end.
POINT CPartFrame::GetPinOffsetPoint(int i, int nSide, const CArray<int, int>& offsets,
                                    const CArray<int, int>& thresholds) const {
  const PIN& pin = Pin(i);
  const POINT c = pin.ptTurned;
  if (nSide == PIN_SIDE_NONE || !pin.bExtent) return c;
  // Left and right pins are measured along x, the others along y, on the aperture already turned
  // to angle 0.
  const bool bAcross = nSide == PIN_SIDE_LEFT || nSide == PIN_SIDE_RIGHT;
  const int64_t nLength = bAcross ? static_cast<int64_t>(pin.rcExtent.right) - pin.rcExtent.left
                                  : static_cast<int64_t>(pin.rcExtent.bottom) - pin.rcExtent.top;
  const LONG nHalf = SatLong(std::max<int64_t>(nLength, 0) / 2);
  LONG nOffset = CFunction_OffsetTestPt::GetTableOffset(nHalf, offsets, thresholds);
  if (static_cast<int64_t>(nHalf) - nOffset < kMinCentreDistance)
    nOffset = std::max<LONG>(nHalf - kMinCentreDistance, 0);
  const LONG nReach = nHalf - nOffset;
  switch (nSide) {
    case PIN_SIDE_LEFT: return {SatSub(c.x, nReach), c.y};
    case PIN_SIDE_RIGHT: return {SatAdd(c.x, nReach), c.y};
    case PIN_SIDE_TOP: return {c.x, SatAdd(c.y, nReach)};
    default: return {c.x, SatSub(c.y, nReach)};
  }
}
