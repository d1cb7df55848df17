// CFeaturePropertyObjView: the view a tool hands the property pane with one feature of a
// layer. Told before and after each edit, it has the board view repaint the feature's extent,
// so both the old and the new extent are redrawn.
#pragma once

#include <IPropertyObjView.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include "StrakelExport.h"

class IFeature;
class IFunctionModuleInfo;
class ILayer;

class STRAKEL_API CFeaturePropertyObjView : public IQvUnknownImpl<IPropertyObjView> {
public:
  /// Takes a reference on the feature (never null) and on the layer when there is one.
  CFeaturePropertyObjView(IFunctionModuleInfo* pInfo, ILayer* pLayer, IFeature* pFeature);
  ~CFeaturePropertyObjView() override;

  void OnPropertyChanging() override;
  void OnPropertyChanged() override;

private:
  void Refresh();

  IFunctionModuleInfo* m_pInfo;
  CQvRef<IFeature> m_pFeature;
  CQvRef<ILayer> m_pLayer;
};
