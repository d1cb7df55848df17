// CShowHideDlg: "Show/Hide lines": a nail-number range, hide or show, and which of map lines,
// leaders and tips.
#pragma once

#include <ui/Dialog.h>
#include <wireweave/MapViewTools.h>

class CShowHideDlg : public CDialog {
public:
  explicit CShowHideDlg(const SHOW_HIDE_SETTING& setting);

  SHOW_HIDE_SETTING m_setting;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Accepted only with the last number not below the first and a content ticked.
  void OnOK() override;

private:
  void UpdateLeaderBox();
  int m_nAction = 0;
};
