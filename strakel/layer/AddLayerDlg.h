// CAddLayerDlg: "Add Layer": the new layer's name, empty or a copy of a layer of the chosen kind,
// and its kind.
#pragma once

#include <base/String.h>
#include <ui/ComboBox.h>

#include "dialog/StrakelDialog.h"

class ILayerList;

class CAddLayerDlg : public CStrakelDialog {
public:
  explicit CAddLayerDlg(CWnd* pParent = nullptr);

  ILayerList* m_pLayerList = nullptr;
  /// Result: the layer-list index of the layer to copy, -1 for none.
  int m_nCopyLayer = -1;
  CString m_sName = "New";
  /// 0 empty, 1 a copy.
  int m_nContent = 0;
  /// The layer kind: 0 graphic, 1 drill, 2 mill, 3 panel, 4 test.
  int m_nKind = 0;
  int m_nCopyIndex = -1;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Stays open without a message on an empty name or a copy of nothing.
  void OnOK() override;

private:
  void FillCopyCombo();
  void EnableCopyCombo();

  CComboBox m_comboCopy;
};
