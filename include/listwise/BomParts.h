// What both BOM imports share on the board side: the lookup of components by name, the
// expansion of reference ranges and the undo record of one import's changes to the components.
#pragma once

#include <IUndo.h>
#include <base/Collections.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "ListwiseExport.h"

class IPart;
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

/// The BOM texts, height and class of every component before and after an import; undo puts
/// the first back, redo the second, and both refresh the part pane and mark the document.
class LISTWISE_API CUndoPartValues : public IQvUnknownImpl<IUndo> {
public:
  /// Keeps the components as they are now.
  CUndoPartValues(IPartManager* pParts, const CString& sDescription);
  ~CUndoPartValues() override;
  /// Keeps the components as they are after the import; FALSE when nothing changed.
  BOOL KeepAfter();

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  void GetDescription(CString& sText) override { sText = m_sDescription; }

  struct STATE {
    BOOL bHasTexts = FALSE;
    CString texts[5];
    int nHeight = 0;
    int nClass = -1;
  };

private:
  void Apply(IFunctionModuleInfo* pInfo, bool bAfter);

  std::vector<CQvRef<IPart>> m_parts;
  std::vector<STATE> m_before;
  std::vector<STATE> m_after;
  CString m_sDescription;
};

/// Hands the record to the host's undo window (releasing it when there is none), refreshes the
/// part pane when the host has one and marks the document modified.
LISTWISE_API void FinishBomImport(IFunctionModuleInfo* pInfo, CQvRef<CUndoPartValues> undo);
