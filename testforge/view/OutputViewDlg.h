// COutputViewDlg: "Output VIEW file": the layers whose features go into the viewer document,
// whether lines are written, the document's path, and the texts the document carries for the
// people who open it (corporation name, work number, description, password).
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/BCGPButton.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class ILayerList;

class COutputViewDlg : public CDialog {
public:
  COutputViewDlg();

  // Set by the caller before DoModal; read back on IDOK.
  ILayerList* m_pLayerList = nullptr;
  /// One byte per layer of the list, in list order: 1 ticked, 0 not (filled on OK).
  CByteArray m_layerFlags;
  BOOL m_bOutputLine = FALSE;
  CString m_sCorpName;
  CString m_sPassword;
  CString m_sWorkNo;
  CString m_sDescription;
  CString m_sPath;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void CheckAll(int nCheck);
  void OnBrowse();
  /// FALSE when the user keeps the dialog open rather than overwrite the file at the path.
  BOOL MayOverwrite();

  CBCGPButton m_btnAllOff;
  CBCGPButton m_btnAllOn;
  CCheckListBox m_layers;
  /// The path the last Browse returned: only that exact path is not asked about.
  CString m_sBrowsedPath;
  BOOL m_bBrowsed = FALSE;
};
