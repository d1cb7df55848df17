// What the outline commands share: the undo record of changed component heights and handing a
// board change over to the undo window and the view.
#pragma once

#include <IUndo.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <vector>

class IFunctionModuleInfo;
class IPart;
class IPhysicLayer;

/// Components whose heights a command set; undo and redo swap old and new heights.
class CUndoPartHeights : public IQvUnknownImpl<IUndo> {
public:
  explicit CUndoPartHeights(const CString& sDescription) : m_sDescription(sDescription) {}

  /// Records the component's present height and sets the new one.
  void SetHeight(IPart* pPart, int nHeight);
  int GetCount() const { return static_cast<int>(m_entries.size()); }

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  void GetDescription(CString& sText) override { sText = m_sDescription; }

private:
  struct Entry {
    CQvRef<IPart> part;
    int nOld;
    int nNew;
  };
  void Apply(IFunctionModuleInfo* pInfo, bool bNew);

  std::vector<Entry> m_entries;
  CString m_sDescription;
};

/// Gives the record to the undo window (one nobody takes is released), redraws the whole view
/// and marks the document modified.
void HandOverBoardChange(IFunctionModuleInfo* pInfo, CQvRef<IUndo> undo);

/// Adds the component's live pads to the layer about the component's centre, then mirrors
/// (bottom) and turns the layer so that the pads stand in the component's own frame.
void DrawPartPads(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, IPart* pPart);
