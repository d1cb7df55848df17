// CPrintSettingDlg: the "Setting" dialog of board printing: the print scale, the spacing kept
// free around each printed page (in the current display unit) and colour printing.
#pragma once

#include <ui/Dialog.h>

#include "StagehandExport.h"

class IUnitInfo;

constexpr UINT IDD_STAGEHAND_PRINT_SETTING = 61800;
constexpr int IDC_PRINT_SCALE = 1000;
constexpr int IDC_PRINT_PAGE_SPACE = 1001;
constexpr int IDC_PRINT_COLOR = 1002;

class STAGEHAND_API CPrintSettingDlg : public CDialog {
public:
  explicit CPrintSettingDlg(CWnd* pParent = nullptr);

  /// Shows the dialog from the library's own templates.
  INT_PTR DoModal() override;

  IUnitInfo* m_pUnitInfo = nullptr;
  double m_dScale = 0;
  double m_dPageSpace = 0;
  BOOL m_bPrintColor = 0;

  /// The scales the dialog accepts.
  static constexpr double kMinScale = 0.001;
  static constexpr double kMaxScale = 1000;
  /// The widest spacing the dialog accepts, in board units: a hundred inches, more than a page.
  static constexpr double kMaxPageSpace = 10000000;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
