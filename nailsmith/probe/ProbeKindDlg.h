// CProbeKindDlg: asks for one probe kind when a selection holds probes of several kinds, and
// CConnectPartDlg: asks for the component an assistant pin is tied to.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class IPartManager;

class CProbeKindDlg : public CDialog {
public:
  CProbeKindDlg();

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The counts, set by the caller.
  int m_nGuideCount = 0;
  int m_nHoleCount = 0;
  int m_nSmdCount = 0;
  int m_nAssistCount = 0;
  /// The chosen probe kind after OK; -1 for none.
  int m_nKind = -1;

private:
  int CountOf(int nKind) const;
};

class CConnectPartDlg : public CDialog {
public:
  CConnectPartDlg();

  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  /// The component's name as the part list holds it, after OK.
  CString m_sName;
  IPartManager* m_pParts = nullptr;
};
