// The ICT query tool ("E_Query" of the ICT hosts): the query tool with an "Other information"
// group for pads of the top and bottom layers, the property context of test feet, the same-probe
// selection, and a part-pane refresh after a component's properties change.
#pragma once

#include <strakel/FeaturePropertyObjView.h>
#include <strakel/FunctionE_Query.h>

#include "FixturedeskExport.h"

class IPad;

class FIXTUREDESK_API CFunctionE_IctQuery : public CFunctionE_Query {
public:
  CFunctionE_IctQuery() = default;
  CFunctionE_IctQuery(const CFunctionE_IctQuery&) = delete;
  CFunctionE_IctQuery& operator=(const CFunctionE_IctQuery&) = delete;

  /// Probes take part in the same-aperture selection too.
  bool NeedSelectSames(IFeature* pFeature) override;
  /// The pin, test-point, nail, probe and connection rows of a top or bottom pad in focus.
  IObjExtraInfo* GetObjExtraInfo(IFunctionModuleInfo* pInfo) override;
  IPropertyObjView* CreateFeaturePropertyObjView(IFunctionModuleInfo* pInfo, ILayer* pLayer,
                                                 IFeature* pFeature) override;
  /// Fills the rows for a pad; the layer list and parts come from the host's board.
  static void FillPadInfo(IFunctionModuleInfo* pInfo, IPad* pPad, IObjExtraInfo* pExtra);
  /// A component in focus opens "Change component property" with the clicked board point as
  /// the PLCC first pin; other objects as the base does.
  bool OnFeatureDbClk(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
};

class FIXTUREDESK_API CIctFeaturePropertyObjView : public CFeaturePropertyObjView {
public:
  CIctFeaturePropertyObjView(IFunctionModuleInfo* pInfo, ILayer* pLayer, IFeature* pFeature);
  /// The base's repaint, then the part pane for a component.
  void OnPropertyChanged() override;

private:
  IFunctionModuleInfo* m_pHost;
  IFeature* m_pViewed;
};
