// CUndoModifyFeature: the undo record of surfaces and mill polygons whose shape a command
// changed in place. Each entry keeps the feature and a separate copy of its other form; undo
// and redo both swap the two and repaint what either form covers.
#pragma once

#include <IUndo.h>
#include <base/Collections.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <vector>

#include "StrakelExport.h"

class IFeature;

class STRAKEL_API CUndoModifyFeature : public IQvUnknownImpl<IUndo> {
public:
  explicit CUndoModifyFeature(const CString& sDescription);

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  /// The description followed by "--" and the entry count.
  void GetDescription(CString& sText) override;
  ~CUndoModifyFeature() override;

  /// Records the feature's present form; call it before changing the feature.
  virtual void PushFeature(IFeature* pFeature);
  virtual int GetFeatureCount();

private:
  /// One changed feature and its other form.
  struct ENTRY {
    CQvRef<IFeature> feature;
    CQvRef<IFeature> stored;
  };

  void Swap(IFunctionModuleInfo* pInfo);

  std::vector<ENTRY> m_entries;
  CString m_sDescription;
};
