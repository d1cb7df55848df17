// The fixture to nails dialog.
#include "hp/HPFixtureToNailsDlg.h"

#include <corekit/ICorekit.h>
#include <ui/FileDialog.h>

#include "res/WirebridgeResource.h"

namespace {

// The '|' separates the shown text from its pattern, and a double '|' ends the list.
constexpr char kFixtureFilter[] = "Fixture files (*.*)|*.*||";

}  // namespace

CHPFixtureToNailsDlg::CHPFixtureToNailsDlg() : CDialog(IDD_HP_FIXTURE_TO_NAILS) {}

BOOL CHPFixtureToNailsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Must follow the base call, because the fields are set in controls that are ready by then.
  ShowFields();
  return TRUE;
}

void CHPFixtureToNailsDlg::ShowFields() {
  SetDlgItemText(IDC_HPF_FIXTURE_PATH, m_sFixturePath);
  SetDlgItemText(IDC_HPF_OUTPUT_PATH, m_sOutputPath);
  // Both buttons are set, so one is checked and the other cleared whatever their earlier state.
  CheckDlgButton(IDC_HPF_INCH, m_nNailUnit == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_HPF_MM, m_nNailUnit != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CHPFixtureToNailsDlg::ReadControls() {
  GetDlgItemText(IDC_HPF_FIXTURE_PATH, m_sFixturePath);
  GetDlgItemText(IDC_HPF_OUTPUT_PATH, m_sOutputPath);
  m_nNailUnit = IsDlgButtonChecked(IDC_HPF_MM) == BST_CHECKED ? 1 : 0;
}

BOOL CHPFixtureToNailsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Anything but a click on the two browse buttons goes to the base class, which also leads OK to
  // OnOK.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_HPF_FIXTURE_BROWSE: OnBrowseFixture(); return TRUE;
    case IDC_HPF_OUTPUT_BROWSE: OnBrowseOutputDir(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CHPFixtureToNailsDlg::OnBrowseFixture() {
  CFileDialog dlg(TRUE, nullptr, nullptr, kSaveFileFlags, kFixtureFilter, this);
  if (dlg.DoModal() != IDOK) return;
  // Picks up what the user has typed before ShowFields rewrites the controls; without it those
  // edits would be lost.
  ReadControls();
  m_sFixturePath = dlg.GetPathName();
  // Paths may use either slash, so the later of the two ends the folder part.
  const int nSeparator = m_sFixturePath.ReverseFind('/') > m_sFixturePath.ReverseFind('\\')
                             ? m_sFixturePath.ReverseFind('/')
                             : m_sFixturePath.ReverseFind('\\');
  // Suggests the fixture's folder when none is entered, and leaves an existing choice alone.
  if (m_sOutputPath.IsEmpty() && nSeparator >= 0) m_sOutputPath = m_sFixturePath.Left(nSeparator);
  ShowFields();
}

void CHPFixtureToNailsDlg::OnBrowseOutputDir() {
  // Keeps typed text, and passes the folder shown on screen to the browse dialog.
  ReadControls();
  CString sTitle;
  GetDlgItemText(IDC_HPF_OUTPUT_LABEL, sTitle);
  if (ICorekit::ShowBrowseDirectoryDlg(m_sOutputPath, sTitle)) ShowFields();
}

// Both paths are needed: an empty folder would write the lists at the file system's root.
void CHPFixtureToNailsDlg::OnOK() {
  ReadControls();
  // Returning without the base call keeps the dialog open.
  if (m_sFixturePath.IsEmpty() || m_sOutputPath.IsEmpty()) return;
  CDialog::OnOK();
}
