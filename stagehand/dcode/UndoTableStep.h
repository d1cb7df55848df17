// CUndoTableStep: the undo record of a change the D-code pane or its dialogs made to aperture or
// tool tables: every table touched is kept before and after, and drill features renumbered with
// their tools are kept with both numbers. Undo and redo put the tables back exactly and refresh
// the pane.
#pragma once

#include <IUndo.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <memory>
#include <vector>

class CLayerTableCopy;
class ICreateGraphicObj;
class IDrlFeature;
class ILayer;

class CUndoTableStep : public IQvUnknownImpl<IUndo> {
public:
  CUndoTableStep(const CString& sDescription, ICreateGraphicObj* pFactory);
  ~CUndoTableStep() override;

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  void GetDescription(CString& sText) override;

  /// Keeps the layer's table as it is now; call before changing it.
  void KeepBefore(ILayer* pLayer);
  /// Records a drill feature's tool number change.
  void PushToolMove(IDrlFeature* pFeature, int nOld, int nNew);
  /// Keeps every table kept before as it is now; call once the step is done.
  void KeepAfter();
  /// TRUE when a table or a feature changed.
  bool HasChanges() const;

private:
  struct Table;
  struct Move;
  void Apply(bool bAfter, IFunctionModuleInfo* pInfo);

  CString m_sDescription;
  ICreateGraphicObj* m_pFactory;
  std::vector<Table> m_tables;
  std::vector<Move> m_moves;
};

/// Hands a step to the host's undo window and marks the document modified when it changed
/// anything; otherwise drops it. Returns whether anything changed.
bool CommitTableStep(CQvRef<CUndoTableStep> pStep, IFunctionModuleInfo* pInfo);
