// CUndoEditStep: the undo record of one editing step that may add and delete features, change
// their D-code, net or tool, and change a layer's aperture or tool table. It keeps the table
// before and after the step, so undo and redo restore the table exactly (number of entries and
// empty entries included) together with the features. The D-code pane follows both.
#pragma once

#include <memory>

#include "UndoAddOrDeleteFeature.h"

class ICreateGraphicObj;
class ILayer;

class STRAKEL_API CUndoEditStep : public CUndoAddOrDeleteFeature {
public:
  /// What a value change concerns.
  enum VALUE_KIND { VALUE_DCODE, VALUE_NET, VALUE_TOOL };

  explicit CUndoEditStep(const CString& sDescription);
  ~CUndoEditStep() override;

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  /// Features added or deleted and values changed.
  int GetFeatureCount() override;

  /// Records a value the step changed on a graphic or drill feature (graphic features: D-code
  /// and net; drill features: tool and net).
  void PushValue(IFeature* pFeature, VALUE_KIND nKind, int nOld, int nNew);
  /// Keeps the layer's aperture table (graphic and test layers) or tool table (drill and mill
  /// layers) as it is before the step; call before changing it. Aperture tables are copied
  /// through the host's factory.
  void KeepTableBefore(ILayer* pLayer, ICreateGraphicObj* pFactory);
  /// Keeps the table kept before as it is after the step; call once the step is done.
  void KeepTableAfter();
  /// TRUE when the table differs from what KeepTableBefore saw.
  bool TableChanged() const;
  /// TRUE when the step holds anything to undo.
  bool HasChanges() const;

  class CTableCopy;

private:
  struct ValueChange;
  void SetValues(bool bNew);
  void NotifyPane(IFunctionModuleInfo* pInfo);

  CQvRef<ILayer> m_pLayer;
  ICreateGraphicObj* m_pFactory = nullptr;
  std::unique_ptr<CTableCopy> m_pBefore;
  std::unique_ptr<CTableCopy> m_pAfter;
  std::unique_ptr<std::vector<ValueChange>> m_pValues;
};
