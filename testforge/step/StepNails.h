// Small readings of nails and their pads that the step list and the part-nail relation share:
// the net of a nail's pad (no net outside the board's nets), the pad's nail role, and the
// net-to-nail table's growth.
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>

class IFeature;

namespace steputil {

/// The nail role of a second-nail pad.
constexpr int kSecondNailRole = 2;

/// The pad's net; -1 when it has none or the net lies outside 0 .. nNetCount - 1.
int OwnerNet(IFeature* pOwner, int nNetCount);
/// The pad's nail role; 0 for anything that is not a pad.
int NailRole(IFeature* pOwner);
/// Stores number + 1 at the net, growing the table with zeros; nNumber must be below INT_MAX.
void SetNetNail(CArray<int, int>& netNails, int nNet, int nNumber);

}  // namespace steputil
