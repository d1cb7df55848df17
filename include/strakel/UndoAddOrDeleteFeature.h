// CUndoAddOrDeleteFeature: the undo record of features that a command added or deleted. Undo
// and redo are the same toggle of each feature's deleted flag, so one record class serves both
// kinds of change: the flag state the command left decides which way the first undo goes.
#pragma once

#include <IUndo.h>
#include <base/Collections.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <vector>

#include "StrakelExport.h"

class IFeature;

class STRAKEL_API CUndoAddOrDeleteFeature : public IQvUnknownImpl<IUndo> {
public:
  /// "Add feature" when bAdd is true, else "Delete feature", in the thread's language.
  explicit CUndoAddOrDeleteFeature(bool bAdd);
  explicit CUndoAddOrDeleteFeature(const CString& sDescription);

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  /// The description followed by "--" and the feature count.
  void GetDescription(CString& sText) override;
  ~CUndoAddOrDeleteFeature() override;

  /// Keeps a reference on the feature; no check for duplicates.
  virtual void PushFeature(IFeature* pFeature);
  virtual int GetFeatureCount();

protected:
  /// Flips the deleted flag of every feature and repaints the whole view.
  virtual void Do(IFunctionModuleInfo* pInfo);

  std::vector<CQvRef<IFeature>> m_aFeatures;
  CString m_sDescription;
};
