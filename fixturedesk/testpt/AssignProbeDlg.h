// "Assign Probe": the sides and options of a probe assignment. The caller fills the values
// before DoModal and takes them back on OK.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/Dialog.h>

class CAssignProbeDlg : public CDialog {
public:
  explicit CAssignProbeDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Needs a side; with "not use some probes (Type):" the list must parse, else it is emptied.
  void OnOK() override;
  /// A click of the not-use box enables or disables the list.
  void OnNotUseSomeProbe();

  int m_bTop = 1;
  int m_bBottom = 1;
  int m_bAnalyzePartSetup = 0;
  int m_bNoUseSomeProbe = 0;
  CArray<int, int> m_aNoUseNailTypes;
  int m_bCollisionProbePart = 0;
  int m_bPriorBak = 0;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CString m_sNoUseNailTypes;
};
