// CFootSigns: which part pin lies under each pad of the two copper layers, for the basic lists.
// The foot-pad marker writes (part index << 16) + pin index into the pads' item data, but only
// for indexes below its limit; the pins past it (large panels) are kept here in a table of their
// own, so that every pad names its pin whatever the part index.
#pragma once

#include <base/WinTypes.h>

#include <unordered_map>
#include <unordered_set>

class ICreateGraphicObj;
class IFeature;
class IIctGraphicData;
class IPart;

/// The pin under a pad: the part's index in the board's part list and the pin's index in the
/// part; bFarSide for the pad on the other side of a through-hole pin (marked in mode 3 only).
struct FOOT_SIGN {
  int nPart = -1;
  int nPin = -1;
  bool bFarSide = false;
};

class CFootSigns {
public:
  /// The value of a pad under no pin, once bit 31 is masked off.
  static constexpr int kNoSign = 0x7FFFFFFF;
  static constexpr int kFarSideBit = 0x8000;

  /// Mode 2: every pad -1, the pins and the pads at their holes addressed. Mode 3: every pad
  /// 0x7FFFFFFF, the pads at the holes with bit 15, and bit 31 on the pins of one-pin test
  /// points (carried through their holes with bTestPointViaBothSides). The parts in pSkipped
  /// are passed over as deleted ones are.
  void Mark(IIctGraphicData* pRoot, ICreateGraphicObj* pFactory, int nMode, BOOL bTestPointViaBothSides = FALSE,
            const std::unordered_set<IPart*>* pSkipped = nullptr);
  /// The pin under the pad; false for a pad under none. Without Mark the item data are read.
  bool Find(IFeature* pPad, FOOT_SIGN& foot) const;
  /// The number of pads kept past the marker's limit.
  size_t PastLimitCount() const { return m_pastLimit.size(); }

private:
  std::unordered_map<const IFeature*, FOOT_SIGN> m_pastLimit;
};
