// CSelectIcDlg: "Select IC": the ICs whose definitions the MTS writer writes, in a sorted check
// list with buttons that tick and untick them all.
#pragma once

#include <ui/BCGPButton.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

#include <vector>

struct TEST_IC_INFO;

class CSelectIcDlg : public CDialog {
public:
  CSelectIcDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  /// On entry every IC; after OK the ticked ones in the list's order.
  std::vector<TEST_IC_INFO*> m_aIcs;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void CheckAll(int nCheck);

  CBCGPButton m_btnAllOn;
  CBCGPButton m_btnAllOff;
  CCheckListBox m_lstIcs;
};
