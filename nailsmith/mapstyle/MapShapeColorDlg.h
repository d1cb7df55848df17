// CMapShapeColorDlg: "Change shape/color by size": one row per symbol size with a check box, the
// row's shape and colour; the focused row is edited with the shape list and the colour button.
#pragma once

#include <base/Collections.h>
#include <strakel/CustomListCtrl.h>
#include <ui/BCGPColorButton.h>
#include <ui/ComboBox.h>
#include <ui/Dialog.h>

class IProbeDB;
class IUnitInfo;

class CMapShapeColorDlg : public CDialog {
public:
  /// Rows start unticked, with shape 0 and red.
  static constexpr COLORREF kFirstColor = RGB(255, 0, 0);

  CMapShapeColorDlg(const CArray<int, int>& sizes, IUnitInfo* pUnits, IProbeDB* pProbeDB);

  BOOL OnInitDialog() override;
  /// Closes only when a row is ticked.
  void OnOK() override;

  CArray<int, int> m_sizes;
  /// Per row, filled by OK.
  CByteArray m_ticked;
  CArray<int, int> m_shapes;
  CArray<COLORREF, COLORREF> m_colors;
  CCustomListCtrl m_list;
  CComboBox m_shape;
  CBCGPColorButton m_color;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
  void EditRow(int nRow);
  /// The edited row takes the shape list's choice and the button's colour.
  void TakeChoice();

  IUnitInfo* m_pUnits;
  IProbeDB* m_pProbeDB;
  int m_nEditRow = -1;
};
