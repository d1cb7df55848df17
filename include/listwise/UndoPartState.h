// CUndoPartState: the undo record of the commands that change the state of the job's
// components in place (the BOM imports and the part class commands): the class, the outline,
// the height and the BOM texts of every component before and after the command.
#pragma once

#include <IUndo.h>
#include <base/String.h>
#include <boardkeep/IPart.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <vector>

#include "ListwiseExport.h"

class IFunctionModuleInfo;
class IPartManager;

class LISTWISE_API CUndoPartState : public IQvUnknownImpl<IUndo> {
public:
  /// Keeps the components as they are now.
  CUndoPartState(IPartManager* pParts, const CString& sDescription);
  ~CUndoPartState() override;
  CUndoPartState(const CUndoPartState&) = delete;
  CUndoPartState& operator=(const CUndoPartState&) = delete;

  /// Keeps the components as they are after the command; FALSE when nothing changed.
  BOOL KeepAfter();

  /// Undo puts back the state before, redo the state after; both refresh the part pane and
  /// mark the document modified.
  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  void GetDescription(CString& sText) override { sText = m_sDescription; }

  /// Everything of one component these commands change.
  struct STATE {
    int nClass = -1;
    int nDecal = -1;
    int nHeight = 0;
    BOOL bHasTexts = FALSE;
    CString texts[PART_TEXT_COUNT];
  };

private:
  void Apply(IFunctionModuleInfo* pInfo, bool bAfter);

  std::vector<CQvRef<IPart>> m_parts;
  std::vector<STATE> m_before;
  std::vector<STATE> m_after;
  CString m_sDescription;
};

/// Keeps the record's after-state and, when something changed, hands it to the host's undo
/// window (dropping it when there is none); then refreshes the part pane and marks the document
/// modified.
LISTWISE_API void FinishPartStateChange(IFunctionModuleInfo* pInfo, CQvRef<CUndoPartState> undo);
