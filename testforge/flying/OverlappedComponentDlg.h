// COverlappedComponentDlg: "Overlapped Component": the parts whose pins lie under another part,
// each of which the user may force into the flying-probe program; the others are left out.
#pragma once

#include <ui/Dialog.h>
#include <ui/ListBox.h>

#include <vector>

class IOutputWnd;
class IPart;

class COverlappedComponentDlg : public CDialog {
public:
  COverlappedComponentDlg(std::vector<IPart*> parts, IOutputWnd* pOutput);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  /// On OK: the checked parts, which are written.
  std::vector<IPart*> m_kept;

private:
  void CheckAll(int nCheck);
  void OutputList();

  std::vector<IPart*> m_parts;
  IOutputWnd* m_pOutput;
  CCheckListBox m_list;
};
