// What both BOM imports share on the board side: the lookup of components by name and the
// expansion of reference ranges. Their undo record is CUndoPartState (listwise/UndoPartState.h).
#pragma once

#include <base/Collections.h>
#include <base/String.h>

#include <string>
#include <unordered_map>

#include "ListwiseExport.h"

class IPartManager;

/// Most names one range gives; a longer range is kept as one name, which finds no component.
inline constexpr long long kMaxRangeNames = 100000;
/// Most names one list of references expands to; ranges beyond it stay unexpanded.
inline constexpr long long kMaxExpandedNames = 1000000;

/// Replaces every reference range ("R1-R5", "C10-12") by its members; names that are no range
/// (R5-R1, 1-5, R1-R5A, R5-R5) or that would give more than kMaxRangeNames names stay as
/// they are.
LISTWISE_API void ExpandRanges(CStringArray& names);

/// The first live component of each name, as IPartManager::FindPart finds it, kept in a hash
/// table so that a long list of references costs linear time. Valid while no component is
/// added, renamed or deleted.
class LISTWISE_API CPartNameIndex {
public:
  explicit CPartNameIndex(IPartManager* pParts);
  /// The index of the component of that exact name (byte for byte); -1 when none.
  int Find(const CString& sName) const;

private:
  std::unordered_map<std::string, int> m_index;
};
