// The shape classes of the components for the automatic outlines. Components of one pin count
// are compared pairwise only where a quarter-turn-free measure (the sum of |x| + |y| over the
// pins) says they can lie within the tolerance; the classes come out as the plain walk over all
// later components of the run would give them.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <decalwork/OutlineCommands.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

// Applies to x and y separately, with 10 itself still allowed. The search window in
// CRunClassifier::Classify is derived from it, so both must keep using this constant.
constexpr LONG kPositionTolerance = 10;
constexpr int kApertureTolerance = 10;
// Tried in this order, so a component that already matches as it lies gets turn 0 and keeps its
// angle, even if its shape would match at other turns too.
constexpr int kTurns[4] = {0, 90, 180, 270};

// Gives null for a pin that is not a pad; callers have to expect that. The number pointer may be
// null when only the pad is wanted.
IPad* PinPad(IPart* pPart, int nPin, int* pNumber) {
  return dynamic_cast<IPad*>(pPart->GetPin(nPin, pNumber));
}

// One component's pads in descriptor order, normalised to its own frame, made when first asked.
struct NormalisedPads {
  bool bMade = false;
  std::vector<int> drilled;
  std::vector<int> codes;
};

// Copies each pad's aperture into the scratch manager and undoes the component's side and angle
// there, so that the board's own tables stay untouched. The drilled and codes lists gain one entry
// per pin, in the order of the descriptor.
void Normalise(IPart* pPart, const CDecalClassifier::PinDescriptor& d, int nAngle, IDCodeManager* pScratch,
               NormalisedPads* pOut) {
  pOut->bMade = true;
  const BOOL bBottom = pPart->IsOnBottom();
  for (int nPin : d.pins) {
    IPad* pPad = PinPad(pPart, nPin, nullptr);
    IPhysicLayer* pLayer = pPart->GetPinLayer(nPin);
    pOut->drilled.push_back(pPad != nullptr && pPad->GetHole(nullptr, nullptr, nullptr) ? 1 : 0);
    if (pPad == nullptr || pLayer == nullptr || pLayer->GetDCodeManager() == nullptr) {
      // A placeholder for a pin without a usable aperture. It keeps the later entries in step, and
      // SamePads lets it match only another placeholder.
      pOut->codes.push_back(-1);
      continue;
    }
    int nCode = pScratch->CopyFrom(pLayer->GetDCodeManager(), pPad->GetDCode(), FALSE, 0);
    // Mirrored first and turned second, the same order in which Describe treats the positions.
    if (bBottom) nCode = pScratch->GetMirroredDCode(nCode, TRUE, FALSE);
    if (nAngle != 0) nCode = pScratch->GetRotatedDCode(nCode, static_cast<float>(-nAngle));
    pOut->codes.push_back(nCode);
  }
}

// Compares entry by entry and takes the length from the first list only. That holds because both
// components come from a run of equal pin count.
BOOL SamePads(const NormalisedPads& j, const NormalisedPads& k, IDCodeManager* pScratch) {
  for (size_t i = 0; i < j.codes.size(); ++i) {
    if (j.drilled[i] != k.drilled[i]) return FALSE;
    if (j.codes[i] < 0 || k.codes[i] < 0) {
      if (j.codes[i] != k.codes[i]) return FALSE;
      continue;
    }
    if (!pScratch->IsSameDCode(j.codes[i], k.codes[i], kApertureTolerance)) return FALSE;
  }
  return TRUE;
}

// A quarter-turn only swaps x and y and changes signs, so the sum stays: (30, -5) and (5, 30) both
// give 35. Widening to 64 bits before taking the absolute value keeps the lowest LONG from
// overflowing.
int64_t TurnFreeMeasure(const CDecalClassifier::PinDescriptor& d) {
  int64_t nSum = 0;
  for (const POINT& pt : d.positions)
    nSum += std::llabs(static_cast<int64_t>(pt.x)) + std::llabs(static_cast<int64_t>(pt.y));
  return nSum;
}

// The components of one run of equal pin count, classified in run order.
class CRunClassifier {
public:
  CRunClassifier(IPartManager* pParts, IDCodeManager* pScratch, CDecalClassifier::Result* pResult)
      : m_pParts(pParts), m_pScratch(pScratch), m_pResult(pResult) {}

  // The earliest component without a class founds a new one and collects the later ones that match
  // it. Sorting by measure limits the comparisons to a window instead of the whole run.
  void Classify(const std::vector<int>& run, int nPins) {
    m_descriptors.assign(run.size(), {});
    m_pads.assign(run.size(), {});
    // Holds the components that have no class yet, ordered by measure. The run position makes
    // entries with equal measures distinct.
    std::set<std::pair<int64_t, size_t>> open;
    for (size_t r = 0; r < run.size(); ++r) {
      IPart* pPart = m_pParts->GetPart(run[r]);
      const POINT ptCentre = m_pResult->centres[static_cast<size_t>(run[r])];
      m_descriptors[r] = CDecalClassifier::Describe(pPart, ptCentre, pPart->GetAngle());
      open.insert({TurnFreeMeasure(m_descriptors[r]), r});
    }
    // Within the tolerance each pin's measure moves by at most 2 x 10.
    const int64_t nWindow = static_cast<int64_t>(nPins) * 2 * kPositionTolerance;
    for (size_t j = 0; j < run.size(); ++j) {
      const int64_t nMeasure = TurnFreeMeasure(m_descriptors[j]);
      // Nothing to erase means that an earlier founder already took this component. Otherwise it
      // leaves the set here, so it is not compared with itself.
      if (open.erase({nMeasure, j}) == 0) continue;
      const int nClass = ++m_pResult->nClassCount;
      m_pResult->classes[static_cast<size_t>(run[j])] = nClass;
      // Position 0 makes the search start at the first entry with the lowest allowed measure. Four
      // pins give a window of 80, so a measure of 1000 looks at entries from 920 to 1080.
      auto it = open.lower_bound({nMeasure - nWindow, 0});
      while (it != open.end() && it->first <= nMeasure + nWindow) {
        const size_t k = it->second;
        // Each candidate is compared with the founder, not with other members. Two members can
        // therefore lie further apart than the tolerance.
        if (Joins(run, j, k)) {
          m_pResult->classes[static_cast<size_t>(run[k])] = nClass;
          // Erasing invalidates the iterator, so the walk goes on from the one that erase returns.
          it = open.erase(it);
        } else {
          ++it;
        }
      }
    }
  }

private:
  // Whether k joins j's class; a match at a quarter-turn turns k by it.
  bool Joins(const std::vector<int>& run, size_t j, size_t k) {
    // The positions are checked first because they need no aperture work; most of the cost lies in
    // the pads, which are normalised once and kept for later comparisons.
    const int nTurn = CDecalClassifier::MatchTurn(m_descriptors[j], m_descriptors[k]);
    if (nTurn < 0) return false;
    IPart* pJ = m_pParts->GetPart(run[j]);
    IPart* pK = m_pParts->GetPart(run[k]);
    if (!m_pads[j].bMade) Normalise(pJ, m_descriptors[j], pJ->GetAngle(), m_pScratch, &m_pads[j]);
    if (!m_pads[k].bMade) Normalise(pK, m_descriptors[k], pK->GetAngle(), m_pScratch, &m_pads[k]);
    if (!SamePads(m_pads[j], m_pads[k], m_pScratch)) return false;
    int& nAngle = m_pResult->angles[static_cast<size_t>(run[k])];
    if (nTurn != 0) nAngle = (nAngle + nTurn) % 360;
    return true;
  }

  IPartManager* m_pParts;
  IDCodeManager* m_pScratch;
  CDecalClassifier::Result* m_pResult;
  std::vector<CDecalClassifier::PinDescriptor> m_descriptors;
  std::vector<NormalisedPads> m_pads;
};

}  // namespace

// The middle of the extent of the pad centres, not their average: centres at x 0, 10 and 100 give
// 50. Pad sizes play no part, and a component without pads gets (0, 0).
POINT CDecalClassifier::PadCentre(IPart* pPart) {
  RECT box = BOARD_EMPTY_EXTENT;
  bool bAny = false;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    IPad* pPad = PinPad(pPart, i, nullptr);
    if (pPad == nullptr) continue;
    POINT pt;
    IMath::RectOrPt(&box, pPad->GetCenter(&pt));
    bAny = true;
  }
  if (!bAny) return {0, 0};
  return {Midpoint(box.left, box.right), Midpoint(box.top, box.bottom)};
}

CDecalClassifier::PinDescriptor CDecalClassifier::Describe(IPart* pPart, POINT ptCentre, int nAngle) {
  const int nPins = pPart->GetPinCount();
  // Sorting by pin number lines up the same pin of two components whatever their storage order;
  // equal numbers fall back to the index. Pins 0, 1, 2 numbered 3, 1, 2 come out as 1, 2, 0.
  std::vector<std::pair<int64_t, int>> keys;
  keys.reserve(static_cast<size_t>(nPins));
  for (int i = 0; i < nPins; ++i) {
    int nNumber = 0;
    pPart->GetPin(i, &nNumber);
    keys.push_back({nNumber, i});
  }
  std::sort(keys.begin(), keys.end());
  PinDescriptor d;
  const BOOL bBottom = pPart->IsOnBottom();
  const double fRad = -nAngle * IMath::DEG_TO_RAD;
  const double fCos = std::cos(fRad);
  const double fSin = std::sin(fRad);
  for (const auto& key : keys) {
    IPad* pPad = PinPad(pPart, key.second, nullptr);
    // A pin that is not a pad stays at the centre and yields position (0, 0), so the lists still
    // have one entry per pin.
    POINT pt = ptCentre;
    if (pPad != nullptr) pPad->GetCenter(&pt);
    POINT pos = {SatSub(pt.x, ptCentre.x), SatSub(pt.y, ptCentre.y)};
    if (bBottom) pos.x = SatNeg(pos.x);
    if (nAngle != 0) IMath::Rotate(&pos, fCos, fSin);
    d.positions.push_back(pos);
    d.pins.push_back(key.second);
  }
  return d;
}

// Returns the first turn of k that brings all its pins onto those of j, or -1. Since 0 is a valid
// match, callers must test for a negative value.
int CDecalClassifier::MatchTurn(const PinDescriptor& j, const PinDescriptor& k) {
  if (j.positions.size() != k.positions.size()) return -1;
  for (int nTurn : kTurns) {
    bool bMatch = true;
    for (size_t i = 0; bMatch && i < j.positions.size(); ++i) {
      POINT pt = k.positions[i];
      IMath::RotateInt(&pt, nTurn);
      bMatch = std::llabs(static_cast<int64_t>(pt.x) - j.positions[i].x) <= kPositionTolerance &&
               std::llabs(static_cast<int64_t>(pt.y) - j.positions[i].y) <= kPositionTolerance;
    }
    if (bMatch) return nTurn;
  }
  return -1;
}

BOOL CDecalClassifier::Classify(IPartManager* pParts, ICreateGraphicObj* pFactory, Result* pResult) {
  const int nCount = pParts->GetPartCount();
  CQvRef<IDCodeManager> scratch(pFactory != nullptr ? pFactory->CreateDCodeManager() : nullptr);
  if (!scratch) return FALSE;
  *pResult = Result();
  // Sized to the whole part list so that list positions index directly. Null entries keep class 0,
  // which no real class uses because numbering starts at 1.
  pResult->classes.assign(static_cast<size_t>(nCount), 0);
  pResult->centres.assign(static_cast<size_t>(nCount), POINT{0, 0});
  pResult->angles.assign(static_cast<size_t>(nCount), 0);
  std::vector<std::pair<int, int>> records;
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr) continue;
    pResult->centres[static_cast<size_t>(i)] = PadCentre(pPart);
    pResult->angles[static_cast<size_t>(i)] = pPart->GetAngle();
    records.push_back({pPart->GetPinCount(), i});
  }
  // Only the pin count is compared, so within a run the part-list order stays and decides which
  // component founds a class.
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  CRunClassifier runs(pParts, scratch.Get(), pResult);
  // Each round takes one stretch of equal pin count. The class counter lives in the result and
  // runs on, so numbers are not reused between runs.
  for (size_t r = 0; r < records.size();) {
    std::vector<int> run;
    size_t e = r;
    for (; e < records.size() && records[e].first == records[r].first; ++e) run.push_back(records[e].second);
    runs.Classify(run, records[r].first);
    r = e;
  }
  return TRUE;
}
