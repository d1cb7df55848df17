// CCompareNetDlg: "Compare net": the standard layer of each side (test layers; names beginning
// with "Top" and "Bot" are chosen first), "Refer net name" and the report file.
#pragma once

#include <base/String.h>
#include <ui/ComboBox.h>

#include "dialog/StrakelDialog.h"

class ILayerList;

class CCompareNetDlg : public CStrakelDialog {
public:
  explicit CCompareNetDlg(CWnd* pParent = nullptr);

  ILayerList* m_pLayerList = nullptr;
  /// Results: the layer-list index of each side's standard layer, -1 for none.
  int m_nTopTestLayer = -1;
  int m_nBotTestLayer = -1;
  BOOL m_bReferNetName = FALSE;
  BOOL m_bSaveReport = FALSE;
  int m_nBotSel = -1;
  int m_nTopSel = -1;
  CString m_sReportPath;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Stays open without a message when no side is chosen or the report has no path.
  void OnOK() override;

private:
  void FillCombos();
  void EnableReportPath();
  void Browse();
  static int LayerOf(const CComboBox& combo, int nSel);

  CComboBox m_comboTop;
  CComboBox m_comboBot;
};
