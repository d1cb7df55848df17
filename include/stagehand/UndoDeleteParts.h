// CUndoDeleteParts: the undo record of components deleted in the part pane. Undo and redo both
// flip the deleted flag of every recorded part.
#pragma once

#include <IUndo.h>
#include <common/QvUnknown.h>

#include <vector>

#include "StagehandExport.h"

class IPart;

class STAGEHAND_API CUndoDeleteParts : public IQvUnknownImpl<IUndo> {
public:
  CUndoDeleteParts();
  ~CUndoDeleteParts() override;

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  /// "Delete component--<count>".
  void GetDescription(CString& sText) override;

  /// Takes a reference on the part and records it.
  virtual void Add(IPart* pPart);
  virtual int GetCount();
  /// Flips every part's deleted flag, repaints the view and refreshes the part pane.
  virtual void Do(IFunctionModuleInfo* pInfo);

private:
  std::vector<IPart*> m_parts;
  CString m_sDescription;
};
