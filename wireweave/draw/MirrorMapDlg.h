// CMirrorMapDlg: "Mirror": X or Y mirror, about the region centre or a point typed in the
// display unit, texts about their own centre or not.
#pragma once

#include <ui/Dialog.h>
#include <wireweave/MapDrawTools.h>

class IUnitInfo;

class CMirrorMapDlg : public CDialog {
public:
  CMirrorMapDlg(const MAP_MIRROR_SETTING& setting, IUnitInfo* pUnitInfo);

  MAP_MIRROR_SETTING m_setting;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Refused while a typed coordinate is not a number in the board range.
  void OnOK() override;

private:
  IUnitInfo* m_pUnitInfo;
};
