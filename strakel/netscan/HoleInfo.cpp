// CHoleInfo: holes of a drill layer given to the pads they land on, with the rules that decide
// between a pad's old hole and a new one.
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/GrowRect.h>
#include <corekit/IMath.h>
#include <strakel/HoleMaskInfo.h>
#include <strakel/SearchPadByPos.h>

#include <cstdlib>

namespace {

constexpr int kCombineTolerance = 100;  // 1 mil

// The centre with the full width and height. Rect halves them in whole units, so a width of 25
// reaches 12 to each side.
struct Hole {
  POINT c;
  int w, h;
  CRect Rect() const { return CRect(RectAround(c, w / 2, h / 2)); }
};

bool Within(const CRect& outer, const CRect& inner) {
  return IMath::RectInRect(&outer, &inner) != 0;
}

// Two holes end to end along x or y within 1 mil become one slot-like hole.
bool Combine(const Hole& a, const Hole& b, Hole* pOut) {
  // Differences and sums are taken in 64 bits, since two coordinates far apart would overflow 32.
  const long long dx = std::llabs(static_cast<long long>(a.c.x) - b.c.x);
  const long long dy = std::llabs(static_cast<long long>(a.c.y) - b.c.y);
  const POINT mid = {static_cast<LONG>((static_cast<long long>(a.c.x) + b.c.x) / 2),
                     static_cast<LONG>((static_cast<long long>(a.c.y) + b.c.y) / 2)};
  const long long halfW = (static_cast<long long>(a.w) + b.w) / 2;
  const long long halfH = (static_cast<long long>(a.h) + b.h) / 2;
  // Holes touch end to end when their centres lie half the sum of their widths apart. Two holes
  // 1000 wide and equally high, with centres 1050 apart on one row, miss that by 50, so they join
  // into one 2050 wide. The next test does the same along y.
  if (dy < kCombineTolerance && std::abs(a.h - b.h) < kCombineTolerance && std::llabs(dx - halfW) < kCombineTolerance) {
    *pOut = {mid, static_cast<int>(dx + halfW), static_cast<int>(halfH)};
    return true;
  }
  if (dx < kCombineTolerance && std::abs(a.w - b.w) < kCombineTolerance && std::llabs(dy - halfH) < kCombineTolerance) {
    *pOut = {mid, static_cast<int>(halfW), static_cast<int>(dy + halfH)};
    return true;
  }
  return false;
}

// Whether the new hole replaces the old one when neither holds the other and they don't combine.
bool TakeNewByPad(const Hole& oldHole, const Hole& newHole, const CRect& rcPad) {
  const bool bOldHoldsPad = Within(oldHole.Rect(), rcPad);
  const bool bNewHoldsPad = Within(newHole.Rect(), rcPad);
  // If just one of the holes covers the whole pad, it wins whatever the areas; otherwise equal
  // areas keep the old hole.
  if (bOldHoldsPad != bNewHoldsPad) return bNewHoldsPad;
  // The larger area wins, compared in 64 bits (no division: a hole may be 0 high).
  return static_cast<long long>(newHole.w) * newHole.h > static_cast<long long>(oldHole.w) * oldHole.h;
}

}  // namespace

// Gives each undeleted pad on the positive logic layers a hole of zero size at the origin. The
// return value is the number of logic layers, negative ones included, and 0 for a null layer.
int ResetFeatureExtraInfo(IPhysicLayer* pLayer) {
  if (pLayer == nullptr) return 0;
  const POINT origin = {0, 0};
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      if (!pPad->IsDeleted()) pPad->SetHole(&origin, 0, 0);
    }
  }
  return pLayer->GetLogicLayerCount();
}

CHoleInfo::CHoleInfo(ICreateGraphicObj* pFactory, int nMode, int nTolerance)
    : m_pFactory(pFactory), m_nMode(nMode), m_nTolerance(nTolerance) {}

// The pad itself carries the result from one drill feature to the next: a hole joined here is the
// old hole for the following one, so the order of the features can affect the outcome.
void CHoleInfo::GiveHole(IPad* pPad, IDCodeManager* pApertures, POINT centre, int cx, int cy) {
  Hole oldHole{};
  if (!pPad->GetHole(&oldHole.c, &oldHole.w, &oldHole.h)) {
    pPad->SetHole(&centre, cx, cy);
    return;
  }
  const Hole newHole = {centre, cx, cy};
  Hole taken = oldHole;
  Hole combined{};
  // Of two nested holes the inner, smaller one is kept, the opposite of the area rule in
  // TakeNewByPad, so nesting must be settled first.
  if (Within(oldHole.Rect(), newHole.Rect())) {
    taken = newHole;
  } else if (Within(newHole.Rect(), oldHole.Rect())) {
    taken = oldHole;
  } else if (Combine(oldHole, newHole, &combined)) {
    taken = combined;
  } else {
    // The pad's rectangle matters only in this last case, so it is fetched here and not for every
    // hole.
    RECT rcPad;
    pPad->GetRectByDCode(&rcPad, pApertures);
    if (TakeNewByPad(oldHole, newHole, CRect(rcPad))) taken = newHole;
  }
  pPad->SetHole(&taken.c, taken.w, taken.h);
}

// Returns FALSE before any pad is changed when a layer is null or the pad index cannot be built.
// The last parameter is not used.
BOOL CHoleInfo::MatchPads(IPhysicLayer* pLayer, IDrlLayer* pDrill, IProgressBar* pProgressBar, int) {
  CSearchPadByPos index(m_pFactory, 0);
  if (pLayer == nullptr || pDrill == nullptr || !index.Create(pLayer, 10000, 10000)) return FALSE;
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  const int nFeatures = pDrill->GetFeatureCount();
  // Adding 1 keeps the divisor above zero and the steps below 100: 250 features step at every
  // third, 83 times in all.
  const int nStepEvery = nFeatures / 100 + 1;
  if (pProgressBar != nullptr) pProgressBar->SetPos(0);
  for (int i = 0; i < nFeatures; ++i) {
    // Stepping comes before the skips below, so deleted holes and holes that hit no pad still move
    // the bar.
    if (pProgressBar != nullptr && (i + 1) % nStepEvery == 0) pProgressBar->StepIt();
    IDrlFeature* pHole = pDrill->GetFeature(i);
    if (pHole->IsDeleted()) continue;
    RECT rc;
    pHole->GetRectByLayer(&rc, pDrill);
    POINT centre;
    pHole->GetCenter(&centre);
    CPtrArray hits;
    if (index.SearchPad(centre, hits) == 0) continue;
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    INT_PTR nNearest = 0;
    LONG nBest = 0x7FFFFFFF;
    for (INT_PTR k = 0; k < hits.GetSize(); ++k) {
      POINT pc;
      static_cast<IPad*>(hits[k])->GetCenter(&pc);
      // The strict comparison gives a tie to the pad found first.
      const LONG d = IMath::CalDisp(&pc, &centre);
      if (d < nBest) {
        nBest = d;
        nNearest = k;
      }
    }
    for (INT_PTR k = 0; k < hits.GetSize(); ++k) {
      auto* pPad = static_cast<IPad*>(hits[k]);
      POINT pc;
      pPad->GetCenter(&pc);
      const long long dx = std::llabs(static_cast<long long>(pc.x) - centre.x);
      const long long dy = std::llabs(static_cast<long long>(pc.y) - centre.y);
      // An offset of exactly the tolerance along one axis passes the box test but fails the strict
      // distance test, so with a tolerance of 0 no pad counts as near.
      const bool bNear = dx <= m_nTolerance && dy <= m_nTolerance && IMath::CalDisp(&pc, &centre) < m_nTolerance;
      // The nearest pad gets the hole even beyond the tolerance. Mode 0 gives it to every pad hit,
      // other modes only to the near ones besides.
      if (k == nNearest || m_nMode == 0 || bNear) GiveHole(pPad, pApertures, centre, w, h);
    }
  }
  return TRUE;
}
