// The wire-to-wire dialog.
#include "hp/HPWireToWireDlg.h"

#include <IUnitInfo.h>
#include <base/Path.h>
#include <corekit/ICorekit.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/WirebridgeResource.h"
#include "text/OutputFolder.h"

namespace {

// Collects the folder, the two file paths and the two offsets for a conversion, and closes with OK
// only when all three paths are given. The public members are both input and result: the caller
// sets them before DoModal, and UpdateData moves them to and from the controls. Each browse
// handler reads the controls before it writes them back, so text typed elsewhere survives.
constexpr char kNailsFilter[] = "Nails files (*.asc)|*.asc|All files (*.*)|*.*||";
constexpr char kWireFilter[] = "Wire files|*.*|All files (*.*)|*.*||";

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

}  // namespace

CHPWireToWireDlg::CHPWireToWireDlg() : CDialog(IDD_HP_WIRE_TO_WIRE) {}

void CHPWireToWireDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_HWW_DIR, m_sWiresDir);
  DDX_Text(pDX, IDC_HWW_SAVE, m_sSaveWirePath);
  DDX_Text(pDX, IDC_HWW_NAILS, m_sTransferNailsPath);
  DDX_Text(pDX, IDC_HWW_OFFSET_X, m_fOffsetX);
  DDX_Text(pDX, IDC_HWW_OFFSET_Y, m_fOffsetY);
}

// Goes through whole board units, so the text shows the offset as it will be stored. Without unit
// information it is the plain number.
CString CHPWireToWireDlg::OffsetText(double fOffset) const {
  if (m_pUnitInfo == nullptr) {
    CString sText;
    sText.Format("%g", fOffset);
    return sText;
  }
  return m_pUnitInfo->ValueToString(m_pUnitInfo->ValueFromUnit(fOffset, kCurrentUnit), kCurrentUnit, kCurrentUnit,
                                    FALSE, FALSE);
}

BOOL CHPWireToWireDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Has to follow the base call, whose exchange would otherwise write its own number text over
  // this one.
  SetDlgItemText(IDC_HWW_OFFSET_X, OffsetText(m_fOffsetX));
  SetDlgItemText(IDC_HWW_OFFSET_Y, OffsetText(m_fOffsetY));
  return TRUE;
}

BOOL CHPWireToWireDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_HWW_DIR_BROWSE: OnBrowseWiresDir(); return TRUE;
    case IDC_HWW_NAILS_BROWSE: OnBrowseTransferNails(); return TRUE;
    case IDC_HWW_SAVE_BROWSE: OnBrowseSaveWire(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CHPWireToWireDlg::OnBrowseWiresDir() {
  // An offset that cannot be read stops the browse here, before the folder dialog opens.
  if (!UpdateData(TRUE)) return;
  CString sTitle;
  GetDlgItemText(IDC_HWW_DIR_LABEL, sTitle);
  // Works on a copy, so a cancelled choice leaves the member as it was.
  CString sFolder = m_sWiresDir;
  if (!ICorekit::ShowBrowseDirectoryDlg(sFolder, sTitle)) return;
  m_sWiresDir = sFolder;
  // Proposes a target only while none is set; a path the user has entered is kept.
  if (m_sSaveWirePath.IsEmpty()) m_sSaveWirePath = JoinPath(m_sWiresDir, "wire2");
  UpdateData(FALSE);
}

void CHPWireToWireDlg::OnBrowseTransferNails() {
  CFileDialog dlg(TRUE, "asc", nullptr, kSaveFileFlags, kNailsFilter, this);
  // The controls are read after the choice and before the member is set; the other order would put
  // the old path back.
  if (dlg.DoModal() != IDOK || !UpdateData(TRUE)) return;
  m_sTransferNailsPath = dlg.GetPathName();
  UpdateData(FALSE);
}

void CHPWireToWireDlg::OnBrowseSaveWire() {
  CFileDialog dlg(FALSE, "asc", nullptr, kSaveFileFlags, kWireFilter, this);
  if (dlg.DoModal() != IDOK || !UpdateData(TRUE)) return;
  m_sSaveWirePath = dlg.GetPathName();
  UpdateData(FALSE);
}

// Every path is needed; an offset that is not a number keeps the dialog open with the
// exchange's message.
void CHPWireToWireDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_sWiresDir.Trim();
  m_sSaveWirePath.Trim();
  m_sTransferNailsPath.Trim();
  const int nLength = m_sWiresDir.GetLength();
  // Drops one trailing separator, so "data/" becomes "data". A lone "/" is kept.
  if (nLength > 1 && IsSeparator(m_sWiresDir[nLength - 1])) m_sWiresDir = m_sWiresDir.Left(nLength - 1);
  // A missing path leaves the dialog open without a message.
  if (m_sWiresDir.IsEmpty() || m_sSaveWirePath.IsEmpty() || m_sTransferNailsPath.IsEmpty()) return;
  EndDialog(IDOK);
}
