// CSelectBoardDlg: "PCB boards": the choice of one board (or one panel) of a design file that
// holds several, listed in file order.
#pragma once

#include <base/Array.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class CSelectBoardDlg : public CDialog {
public:
  explicit CSelectBoardDlg(const CStringArray& names);

  /// The index of the chosen name (read on IDOK); -1 before a choice.
  int m_nSelected = -1;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  const CStringArray& m_names;
  CListBox m_list;
};
