// COriginSettingDlg: "Origin setting": the reference layer or offset that becomes the output's
// zero, the point layers turn and mirror about, and zero-setting files to load and save them.
#pragma once

#include <strakel/OrgInfo.h>
#include <ui/ComboBox.h>

#include "../dialog/StrakelDialog.h"

class ILayerList;
class IUnitInfo;

class COriginSettingDlg : public CStrakelDialog {
public:
  explicit COriginSettingDlg(CWnd* pParent = nullptr);

  ILayerList* m_pLayerList = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  ORG_INFO m_org;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  /// Takes the controls into m_org; FALSE (nothing taken) with the board centre chosen and no
  /// layer selected.
  BOOL ReadControls();
  void ShowRecord();
  void UpdateEnabling();
  void LoadSetting();
  void SaveSetting();
  CStringArray LayerNames() const;
  double ToUnit(long nValue) const;
  long FromUnit(double fValue) const;

  CComboBox m_comboReference;
  int m_nOffsetType = 0;
  int m_nRelOrgType = 1;
  double m_fOffsetX = 0, m_fOffsetY = 0, m_fRelX = 0, m_fRelY = 0;
};
