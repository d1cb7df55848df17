// COutputPanelDlg: "Output panel": the outline layer, the content layers with the names they
// get in the panel, the reference point and the file path.
#pragma once

#include <base/Array.h>
#include <ui/ComboBox.h>
#include <ui/ListCtrl.h>

#include "dialog/StrakelDialog.h"

class IFunctionModuleInfo;

class COutputPanelDlg : public CStrakelDialog {
public:
  explicit COutputPanelDlg(IFunctionModuleInfo* pInfo, CWnd* pParent = nullptr);

  IFunctionModuleInfo* m_pInfo;
  /// Index of the outline's drill layer in the board's layer list; -1 none.
  int m_nOutlineLayer = -1;
  CArray<int, int> m_anLayers;
  CStringArray m_asNames;
  CString m_sPath;
  BOOL m_bIncludeGraphic = FALSE;
  CString m_sLayerName;
  /// The reference point in the display unit.
  double m_dX = 0;
  double m_dY = 0;
  /// 0 outline centre, 1 the given point.
  int m_nRefMode = 0;

  CComboBox m_comboOutline;
  CListCtrl m_listLayers;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override;

private:
  void FillLayerList();
  void FillOutlineCombo();
  void EnableXY();
  void Browse();
  void OnLayerNameChange();
  /// Collects the ticked rows; false when none is ticked.
  bool CollectRows();

  /// The row whose name the layer-name edit shows; -1 none.
  int m_nCurRow = -1;
  /// The path last chosen with "Browse...", whose dialog already asked about replacing it.
  CString m_sBrowsed;
  /// The dialog itself is writing the layer-name edit.
  bool m_bShowingName = false;
};
