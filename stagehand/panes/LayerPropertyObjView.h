// CLayerPropertyObjView: what the layer pane hands the property pane with a layer, so that the
// layer's row follows the edits made there.
#pragma once

#include <IPropertyObjView.h>
#include <common/QvUnknown.h>

class CLayerBar;

class CLayerPropertyObjView : public IQvUnknownImpl<IPropertyObjView> {
public:
  CLayerPropertyObjView(CLayerBar* pBar, int nRow) : m_pBar(pBar), m_nRow(nRow) {}

  void OnPropertyChanging() override {}
  void OnPropertyChanged() override;

private:
  CLayerBar* m_pBar;
  int m_nRow;
};
