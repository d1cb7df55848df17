// CPartPropertyDlg: "Change component property": a component's name, angle and package type,
// and whether and how its pins are numbered again.
#pragma once

#include <decalwork/CustomPackageSetting.h>
#include <ui/Dialog.h>

class CPartPropertyDlg : public CDialog {
public:
  /// The angles the combo offers, in its order.
  static constexpr int kAngles[16] = {0, 30, 45, 60, 90, 120, 135, 150, 180, 210, 225, 240, 270, 300, 315, 330};

  CPartPropertyDlg();

  CustomPackageSetting m_custom;
  /// Degrees; the combo shows it, as an entry of its own when it is none of the sixteen, and OK
  /// keeps it unless another angle was chosen.
  int m_nAngle = 0;
  int m_nAngleIndex = -1;
  int m_nType = -1;
  CString m_sName;
  int m_bSetPinNo = 0;
  int m_nBgaNumbering = 0;
  int m_bHorizontal = 1;
  int m_bClockwise = 0;
  int m_bAAAfterA = 0;
  int m_bContinuous = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  /// The angle of a combo index: 0 below the list, the last angle beyond it.
  static int AngleOfIndex(int nIndex);
  /// Whether the custom rule's summary and button are shown.
  BOOL IsCustomShown() const { return m_bCustomShown; }

private:
  void ApplyNumberingRules();
  void ApplyRules();
  void WriteSummary();

  /// The combo index of the component's own angle when it is none of the sixteen, else -1.
  int m_nOwnAngleIndex = -1;
  BOOL m_bCustomShown = FALSE;
};
