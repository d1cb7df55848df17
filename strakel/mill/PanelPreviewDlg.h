// CPanelPreviewDlg: "Panel preview": each layer name the live panels of a panel layer place,
// ticked while the layer draws it inside the panels; OK replaces the layer's names.
#pragma once

#include <ui/BCGPButton.h>
#include <ui/ListBox.h>

#include "dialog/StrakelDialog.h"

class IPanelLayer;

class CPanelPreviewDlg : public CStrakelDialog {
public:
  explicit CPanelPreviewDlg(IPanelLayer* pLayer, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void CheckAll(int nCheck);

  IPanelLayer* m_pLayer;
  CCheckListBox m_listLayers;
  CBCGPButton m_btnAllOn;
  CBCGPButton m_btnAllOff;
};
