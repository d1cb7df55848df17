// CSideScan: the pads of one side layer that lie under a part body of that side. For each pad
// the side's parts are met in list order; a part is passed over when the pad lies outside its
// area (unless the pad is the part's own holed pin) or when the pad is a pin of the part that
// does not count (SMD pins, holed pins when they are not asked for or are appointed). The first
// other part marks the pad with sign A; parts named in the listed set only leave a note, which
// adds sign B to the mark, or marks the pad with both when no other part follows.
#pragma once

#include "sign/PartAreaIndex.h"

#include <base/Array.h>
#include <base/WinTypes.h>

#include <unordered_map>
#include <vector>

class CStringArray;
class IDraw;
class IPad;
class IPart;
class IPhysicLayer;

class CSideScan {
public:
  /// The pin-flag arrays of the appointed parts by part index.
  using APPOINTED = std::unordered_map<int, const CByteArray*>;

  /// One part of the side: its index in the manager and its place in the side's list.
  struct SIDE_PART {
    IPart* pPart;
    int nIndex;
  };

  CSideScan(IPhysicLayer* pSide, const APPOINTED& appointed, const CStringArray* pListed, IDraw* pDraw,
            bool bHoledPins);
  /// Prepares the parts' areas, the index over them and the owners of the holed pins.
  void Prepare(const std::vector<SIDE_PART>& parts, const CPtrArray& aPads);
  /// The bits to OR into pad k of the prepared pads: 0, sign A, or sign A and sign B.
  int ScanPad(INT_PTR k, int nSignA, int nSignB);

private:
  struct AREA {
    RECT rc;
    bool bOutline;  // the part's outline surface decides, not its rectangle
    bool bListed;
  };

  void PrepareAreas();
  void FindOwners();
  bool InArea(int nPos, POINT pt);
  bool PinCounts(int nPos, int nPin, bool bHole) const;

  IPhysicLayer* m_pSide;
  const APPOINTED& m_appointed;
  const CStringArray* m_pListed;
  IDraw* m_pDraw;
  bool m_bHoledPins;
  std::vector<SIDE_PART> m_parts;
  std::vector<AREA> m_areas;
  const CPtrArray* m_pPads = nullptr;
  std::vector<int> m_owners;  // per pad: the position of the part whose holed pin it is, or -1
  CPartAreaIndex m_index;
  std::vector<int> m_candidates;
};
