// The open and save dialogs of one file type.
#include "OneTypeFileDlg.h"

#include <base/FileFind.h>
#include <base/Prompt.h>
#include <corekit/ICorekit.h>
#include <corekit/IReg.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "DialogControls.h"
#include "res/StrakelResource.h"

namespace {

// Lists one folder's files of a given extension and hands back a full path in m_sResultPath, for
// opening or for saving. The folder comes from the registry when the dialog starts, and browsing
// to another one refills the list. Double click and OK end in Choose, which stores the folder for
// the next run, while the standard file dialog of OnOther sets the result itself and leaves the
// stored folder alone. A selected row is used directly as the index into m_asPaths.
const char kRegistryKey[] = "Vexa-Cam\\Strakel\\OneTypeFileDlg";
const char kFolderValue[] = "m_sPath";

void StoreFolder(const CString& folder) {
  HKEY hKey = IReg::GetRegStoreKey(kRegistryKey);
  if (hKey == nullptr) return;
  IReg::RegStoreRegSz(hKey, kFolderValue, folder);
  RegCloseKey(hKey);
}

/// A name that is one file of the shown folder: no folder separators, no parent folder.
bool IsPlainFileName(const CString& name) {
  // The double dot is refused anywhere in the name, so a..b fails as well as ../b.
  return name.Find('/') < 0 && name.Find('\\') < 0 && name.Find("..") < 0;
}

}  // namespace

COneTypeFileDlg::COneTypeFileDlg(BOOL bSave, const CString& description, const CString& extension, CWnd* pParent)
    : CStrakelDialog(bSave ? IDD_SAVE_ONE_TYPE : IDD_OPEN_ONE_TYPE, pParent),
      m_bSave(bSave),
      m_sDescription(description),
      m_sExtension(extension) {}

CString COneTypeFileDlg::LoadFolder() {
  CString folder;
  if (HKEY hKey = IReg::GetRegLoadKey(kRegistryKey)) {
    IReg::RegLoadRegSz(hKey, kFolderValue, folder);
    RegCloseKey(hKey);
  }
  // The text is still empty when the key could not be opened, so that case falls back in the same
  // way as an empty stored value.
  return folder.IsEmpty() ? ICorekit::GetAppPath() + "/Custom" : folder;
}

void COneTypeFileDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ONE_TYPE_LIST, m_listFiles);
  DDX_Text(pDX, IDC_ONE_TYPE_FOLDER, m_sFolder);
  DDX_LBIndex(pDX, IDC_ONE_TYPE_LIST, m_nSel);
  if (m_bSave) DDX_Text(pDX, IDC_ONE_TYPE_NAME, m_sName);
}

BOOL COneTypeFileDlg::OnInitDialog() {
  // Set before the base call, whose data exchange writes it to the folder edit. FillList comes
  // after that call because the list box is attached in the same exchange.
  m_sFolder = LoadFolder();
  CStrakelDialog::OnInitDialog();
  FillList();
  return TRUE;
}

void COneTypeFileDlg::FillList() {
  m_listFiles.ResetContent();
  m_asPaths.RemoveAll();
  m_nSel = -1;
  CFileFind find;
  BOOL bMore = find.FindFile(m_sFolder + "/*." + m_sExtension);
  while (bMore) {
    // FindNextFile must run before the file's details can be read. It returns zero on the last
    // match while that file is still current, so the body handles the file before the loop ends.
    bMore = find.FindNextFile();
    if (find.IsDirectory()) continue;
    m_listFiles.AddString(find.GetFileTitle());
    m_asPaths.Add(find.GetFilePath());
  }
}

BOOL COneTypeFileDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nId == IDC_ONE_TYPE_LIST && nCode == LBN_DBLCLK) OnDoubleClick();
  if (nCode == BN_CLICKED && nId == IDC_ONE_TYPE_BROWSE) OnBrowse();
  if (nCode == BN_CLICKED && nId == IDC_ONE_TYPE_OTHER) OnOther();
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void COneTypeFileDlg::OnBrowse() {
  UpdateData(TRUE);
  CString title;
  GetDlgItemText(IDC_ONE_TYPE_FOLDER_LABEL, title);
  CString folder = m_sFolder;
  if (!ICorekit::ShowBrowseDirectoryDlg(folder, title)) return;
  m_sFolder = folder;
  SetDlgItemText(IDC_ONE_TYPE_FOLDER, m_sFolder);
  FillList();
}

void COneTypeFileDlg::OnOther() {
  const CString filter = m_sDescription + "(*." + m_sExtension + ")|*." + m_sExtension + "|All files (*.*)|*.*||";
  CFileDialog dlg(!m_bSave, m_bSave ? static_cast<const char*>(m_sExtension) : nullptr, nullptr, kSaveFileFlags, filter,
                  this);
  if (dlg.DoModal() != IDOK) return;
  m_sResultPath = dlg.GetPathName();
  EndDialog(IDOK);
}

void COneTypeFileDlg::Choose(const CString& path) {
  m_sResultPath = path;
  StoreFolder(m_sFolder);
  EndDialog(IDOK);
}

void COneTypeFileDlg::OnDoubleClick() {
  UpdateData(TRUE);
  if (m_nSel < 0 || m_nSel >= m_asPaths.GetSize()) return;
  if (m_bSave && AfxMessageBox(StrakelString(IDS_REPLACE_FILE), MB_OKCANCEL) != IDOK) return;
  Choose(m_asPaths[m_nSel]);
}

void COneTypeFileDlg::OnOK() {
  if (m_bSave) {
    OnSaveOK();
    return;
  }
  UpdateData(TRUE);
  if (m_nSel >= 0 && m_nSel < m_asPaths.GetSize()) Choose(m_asPaths[m_nSel]);
}

void COneTypeFileDlg::OnSaveOK() {
  UpdateData(TRUE);
  m_sFolder.TrimLeft();
  m_sName.TrimLeft();
  if (m_sFolder.IsEmpty() || m_sName.IsEmpty()) return;
  if (!IsPlainFileName(m_sName)) {
    CString message;
    message.Format(StrakelString(IDS_BAD_FILE_NAME), static_cast<const char*>(m_sName));
    AfxMessageBox(message);
    return;
  }
  if (!MakeFolder(m_sFolder)) {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_CREATE_DIRECTORY) + "--" + m_sFolder);
    return;
  }
  CString folder = m_sFolder;
  // One trailing separator is cut from a copy, so C:/Jobs/ and the name a give C:/Jobs/a plus the
  // extension, without a double slash. Choose still stores m_sFolder with its separator.
  if (folder.Right(1) == "\\" || folder.Right(1) == "/") folder = folder.Left(folder.GetLength() - 1);
  Choose(folder + "/" + m_sName + "." + m_sExtension);
}
