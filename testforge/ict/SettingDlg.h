// CSettingDlg: "Setting", the basic ASCII options: foot names for all or some parts, the unit,
// NC nets, backup test points, all units and net-name formatting.
#pragma once

#include <testforge/BasicOptions.h>
#include <ui/Dialog.h>

class IPartManager;

class CSettingDlg : public CDialog {
public:
  CSettingDlg();

  // Set by the caller before DoModal; on IDOK every field holds the dialog's value.
  IPartManager* m_pParts = nullptr;
  BasicOptions m_options;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stays open while foot names for "Some" parts name no part or an unknown one.
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  /// "All" and "Some" follow "Use foot name"; "Include BGA" and the names also need "Some".
  void UpdateEnabling();

  BOOL m_bFootName = FALSE;
  int m_nUnit = 0;     // 0 "Inch", 1 "mm"
  int m_nPartSet = 0;  // 0 "All", 1 "Some"
  BOOL m_bBGA = FALSE;
  CString m_sPart;
  BOOL m_bIgnoreNcNets = FALSE;
  BOOL m_bIncludeBackupTP = FALSE;
  BOOL m_bMultiUnit = FALSE;
  BOOL m_bReplaceNetName = FALSE;
};
