// The option dialogs of the netlist testers: "Output Teradyne" (QMX form, continuity record),
// "Output Spectrum" (description items and the inductor's R value) and "Output Genrad" (node
// naming, name lengths, inaccessible nets, VBE and DCR items, description items and the Kelvin
// test).
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

struct COutputIctOptions;

class COutputTeradyneDlg : public CDialog {
public:
  COutputTeradyneDlg();
  void FromOptions(const COutputIctOptions& o);
  void ToOptions(COutputIctOptions& o) const;
  void DoDataExchange(CDataExchange* pDX) override;

  BOOL m_bTeradyneQMX = FALSE;
  BOOL m_bTeradyneCont = FALSE;
};

class COutputSpectrumDlg : public CDialog {
public:
  COutputSpectrumDlg();
  /// The value text is shown in lower case.
  void FromOptions(const COutputIctOptions& o);
  void ToOptions(COutputIctOptions& o) const;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stays open while either text is empty or no item is ticked.
  void OnOK() override;

  DWORD m_dwItems = 0;
  CString m_sValR;
  CString m_sTolR;

private:
  CCheckListBox m_items;
};

class COutputGenradDlg : public CDialog {
public:
  COutputGenradDlg();
  void FromOptions(const COutputIctOptions& o);
  void ToOptions(COutputIctOptions& o) const;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stays open while a ticked VBE or DCR text is empty, a ticked net-name length is below 5 or
  /// no item is ticked.
  void OnOK() override;

  int m_nOutputGenradUse = 0;
  BOOL m_bNetLengthOn = FALSE;
  int m_nNetNameLengthMax = 0;
  BOOL m_bPartLengthOn = FALSE;
  int m_nPartNameLengthMax = 0;
  BOOL m_bOutputInaccessNet = FALSE;
  BOOL m_bSignInaccessNet = FALSE;
  BOOL m_bVBE = FALSE;
  CString m_sVBE;
  BOOL m_bDCR = FALSE;
  CString m_sDCR;
  DWORD m_dwItems = 0;
  BOOL m_bOutputKv = FALSE;
  double m_fKVRes1 = 0.0;
  double m_fKVRes2 = 0.0;
  int m_nKvFStart = 0;
  BOOL m_bAddN = FALSE;
  BOOL m_bAddNP = FALSE;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateEnabling();
  void Enable(int nId, bool bEnable);
  bool IsChecked(int nId);

  CCheckListBox m_items;
};
