// CRemoveLayersDlg: "Remove layers": the board's layers with a check each; OK marks the checked
// layers for the command to remove, and stays open while none is checked.
#pragma once

#include <ui/BCGPButton.h>
#include <ui/ListBox.h>

#include "StrakelDialog.h"

class ILayerList;

class CRemoveLayersDlg : public CStrakelDialog {
public:
  explicit CRemoveLayersDlg(CWnd* pParent = nullptr);

  ILayerList* m_pLayerList = nullptr;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Every layer's checked mark becomes its entry's check; closes when any is checked.
  void OnOK() override;

private:
  void CheckAll(int nCheck);

  CCheckListBox m_listLayers;
  CBCGPButton m_btnAllOn;
  CBCGPButton m_btnAllOff;
};
