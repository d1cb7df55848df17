// CAutoConvertLinePadDlg: the "Auto convert line-pad" dialog: the soldermask and line-pad layers
// (combo index = layer-list index), the down size in the display unit and the report options.
#pragma once

#include <ui/ComboBox.h>
#include <ui/Dialog.h>

class ILayerList;
class IUnitInfo;

class CAutoConvertLinePadDlg : public CDialog {
public:
  CAutoConvertLinePadDlg();

  ILayerList* m_pLayerList = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  int m_bReport = TRUE;
  double m_dDeflate = 0.0;
  int m_nMaskLayer = -1;
  int m_nLinePadLayer = -1;
  int m_bIncludeOverlapped = FALSE;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

protected:
  DECLARE_MESSAGE_MAP()

private:
  void OnReportClicked();
  void FillLayers();
  /// The largest down size the board's integer range holds, in the display unit.
  double MaxDeflate() const;

  CComboBox m_maskLayers;
  CComboBox m_linePadLayers;
  bool m_bOpen = false;
};
