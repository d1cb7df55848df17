// CDeleteSmallVoidDlg: "Delete small-void": the mill layer and the area limit in mm2.
#pragma once

#include <ui/ComboBox.h>

#include "dialog/StrakelDialog.h"

class ILayerList;

class CDeleteSmallVoidDlg : public CStrakelDialog {
public:
  static constexpr double MAX_AREA = 100.0;

  CDeleteSmallVoidDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stays open, without a message, until a layer is chosen and 0 < area <= 100.
  void OnOK() override;

  ILayerList* m_pLayerList = nullptr;
  /// Result: the layer-list index of the chosen mill layer.
  int m_nLayer = -1;
  double m_dArea = 9.0;
  int m_nLayerIndex = -1;

private:
  CComboBox m_comboLayers;
};
