// COutputDXFDlg: "Output DXF": the file, the board's layers to write and the unit.
#pragma once

#include <base/Collections.h>
#include <ui/ListBox.h>

#include "../dialog/StrakelDialog.h"

class ILayerList;

class COutputDXFDlg : public CStrakelDialog {
public:
  explicit COutputDXFDlg(CWnd* pParent = nullptr);

  ILayerList* m_pLayerList = nullptr;
  /// The indices of the layers checked when OK closed the dialog, in list order.
  CArray<int, int> m_checked;
  CString m_sPath;
  int m_nUnit = 0;
  int m_bFromBrowse = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  CCheckListBox m_listLayers;

private:
  void Browse();
};
