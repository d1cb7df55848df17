// COutputOptionDlg: "Output option", shown to the in-circuit testers before they write: which
// part kinds are written, the IC ground-pin and grid options, the output folder, and the
// "Advanced" basic ASCII settings.
#pragma once

#include <base/String.h>
#include <testforge/BasicOptions.h>
#include <ui/Dialog.h>

class IPartManager;

class COutputOptionDlg : public CDialog {
public:
  COutputOptionDlg();

  // Set by the caller before DoModal; read back on IDOK.
  IPartManager* m_pParts = nullptr;
  BasicOptions m_BasicOptions;
  BOOL m_bOutputMask = FALSE;
  BOOL m_bOutputMechanical = FALSE;
  BOOL m_bOutputTestPoint = FALSE;
  BOOL m_bGndPinFirst = FALSE;
  BOOL m_bGridExchange = FALSE;
  CString m_sFolder;

  void DoDataExchange(CDataExchange* pDX) override;
  /// Stays open on an empty folder, and on advanced settings that do not check.
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void OnAdvanced();
};
