// CRemarkParameterDlg: "Input parameter": row height (or Auto), text spacing and column count
// of a nail description, and the unit its values are written in.
#pragma once

#include <ui/ComboBox.h>
#include <ui/Dialog.h>
#include <wireweave/AddMapPtRemark.h>

class IUnitInfo;

class CRemarkParameterDlg : public CDialog {
public:
  CRemarkParameterDlg(const MAP_REMARK_SETTING& setting, IUnitInfo* pUnitInfo);

  MAP_REMARK_SETTING m_setting;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Silently refused while a rule is broken; a value beyond the board range gets a message.
  void OnOK() override;

  /// The most columns a description may have.
  static constexpr int kMaxColumns = 1000;

private:
  CString Shown(long nValue) const;
  /// 1 taken, 0 not a number or breaking the rule, -1 out of range (message shown).
  int TakeLength(int nId, UINT nLabel, long nMin, long& nValue);
  IUnitInfo* m_pUnitInfo;
  CComboBox m_units;
};
