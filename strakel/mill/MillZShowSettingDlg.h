// CMillZShowSettingDlg: "Default Z show setting": the drawing engine's default fill type and
// colour per mill depth. OK stores the rows sorted by depth and refuses two rows of one depth.
#pragma once

#include <base/WinTypes.h>

/// What the colour button answers while its automatic entry is chosen.
constexpr COLORREF kAutomaticColor = 0xFFFFFFFF;

#include <base/Array.h>
#include <base/Collections.h>
#include <strakel/FillStyleCheckListBox.h>
#include <ui/BCGPColorButton.h>
#include <ui/ComboBox.h>

#include "dialog/StrakelDialog.h"

class IDraw;
class IUnitInfo;

class CMillZShowSettingDlg : public CStrakelDialog {
public:
  static constexpr int ITEM_HEIGHT = 30;

  CMillZShowSettingDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  IUnitInfo* m_pUnitInfo = nullptr;
  IDraw* m_pDraw = nullptr;
  int m_nFillType = -1;
  /// The selected row's depth in the display unit.
  double m_dZ = 0;
  int m_nCurSel = -1;

private:
  /// A depth in board units as the rows show it.
  CString ZText(long nZ) const;
  long ZFromUnit(double fZ) const;
  /// The selected row into the controls.
  void LoadSelected();
  /// The controls into the selected row.
  void StoreSelected();
  void OnNewItem();
  void OnDelete();
  /// The rows' depths (board units), fill types and colours; false when a row's text is no
  /// depth.
  bool ReadRows(CArray<int, int>& aZ, CByteArray& aFill, CArray<int, int>& aColors);

  CFillStyleCheckListBox m_listZ;
  CComboBox m_comboFill;
  CBCGPColorButton m_btnColor;
  /// Set while the controls are filled from a row, so that their change notices are not
  /// taken for edits.
  bool m_bLoading = false;
};
