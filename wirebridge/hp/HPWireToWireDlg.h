// CHPWireToWireDlg: "HP3070 Wire->Wire": the folder of the tester's files, the transfer nails
// file, the offsets of the top rows in the display unit and the path of the new listing.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class IUnitInfo;

class CHPWireToWireDlg : public CDialog {
public:
  CHPWireToWireDlg();

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  IUnitInfo* m_pUnitInfo = nullptr;
  CString m_sWiresDir;
  CString m_sSaveWirePath;
  CString m_sTransferNailsPath;
  /// Offsets of the top rows in the display unit.
  double m_fOffsetX = 0.0;
  double m_fOffsetY = 0.0;

private:
  void OnBrowseWiresDir();
  void OnBrowseTransferNails();
  void OnBrowseSaveWire();
  /// The offset as the display unit writes it.
  CString OffsetText(double fOffset) const;
};
