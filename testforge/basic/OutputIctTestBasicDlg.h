// COutputIctTestBasicDlg: "Output basic info": which files of the basic fixture-file set to
// write, whether only the selected parts count, and the advanced settings of the lists. Also
// the table of those files: the entry the list shows, the file written and the message shown
// when it cannot be written.
#pragma once

#include <base/Array.h>
#include <testforge/BasicOptions.h>
#include <ui/BCGPButton.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class IPartManager;

/// One file of the basic set; its index in kBasicFiles is its file id.
struct BasicFileEntry {
  const char* pszEntry;
  const char* pszFile;
  const char* pszFailure;
};

constexpr int kBasicFileCount = 19;
extern const BasicFileEntry kBasicFiles[kBasicFileCount];

class COutputIctTestBasicDlg : public CDialog {
public:
  COutputIctTestBasicDlg();

  // Set by the caller before DoModal; read back on IDOK.
  IPartManager* m_pParts = nullptr;
  BasicOptions m_options;
  BOOL m_bOutputBySelect = FALSE;
  /// The ids of the ticked files in list order (made on OK).
  CArray<int, int> m_aChosen;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stays open while no file is ticked or the advanced settings do not hold.
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void CheckAll(int nCheck);
  void OnAdvanced();

  CBCGPButton m_btnAllOn;
  CBCGPButton m_btnAllOff;
  CCheckListBox m_files;
};
