// CDrcCheckDlg: "DRC": the options of the design-rule check and the component classes whose BOM
// is checked.
#pragma once

#include <ui/Dialog.h>
#include <ui/ListBox.h>

#include <vector>

class IPartClassTable;

class CDrcCheckDlg : public CDialog {
public:
  explicit CDrcCheckDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// With "Some component" chosen for the BOM check the ticked classes replace the list, and
  /// with none ticked the dialog stays open.
  void OnOK() override;

  IPartClassTable* m_pClassTable = nullptr;
  std::vector<int> m_classes;
  int m_bCheckFootNail = 0;
  int m_bCheckPartBom = 0;
  int m_nBomScope = 0;
  int m_bUniqueName = 0;
  int m_bPartHeightNotZero = 0;
  int m_bTop = 1;
  int m_bBottom = 1;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateEnables();

  CCheckListBox m_classList;
};
