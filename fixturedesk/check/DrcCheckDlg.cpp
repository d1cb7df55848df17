// The "DRC" dialog.
#include "check/DrcCheckDlg.h"

#include "check/DrcRules.h"
#include "res/FixturedeskResource.h"

#include <base/ResourceScope.h>
#include <boardkeep/IPartClassTable.h>
#include <ui/Button.h>
#include <ui/DataExchange.h>

#include <algorithm>

// Lets the user set the check's options, with the public members serving as both input and result.
// The caller fills them, DoModal opens the dialog under Fixturedesk's resources, and OnInitDialog
// turns the class list into check marks. UpdateEnables keeps the BOM controls in step with the
// buttons, and OnOK takes the choices back into the members before closing.
CDrcCheckDlg::CDrcCheckDlg(CWnd* pParent) : CDialog(IDD_DRC_CHECK, pParent) {}

INT_PTR CDrcCheckDlg::DoModal() {
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

BOOL CDrcCheckDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_classList.SubclassDlgItem(IDC_DRC_CLASSES, this);
  m_classList.SetCheckStyle(BS_AUTOCHECKBOX);
  // Row i stands for class i, and OnOK stores row positions as class numbers, so a row is added
  // even when there is no table to name it.
  for (int i = 0; i < kPartClassCount; ++i) {
    CString sName;
    if (m_pClassTable != nullptr) m_pClassTable->GetDefaultClassName(&sName, i, FALSE);
    m_classList.AddString(sName);
    const bool bListed = std::find(m_classes.begin(), m_classes.end(), i) != m_classes.end();
    m_classList.SetCheck(i, bListed ? 1 : 0);
  }
  // Must follow the base call, whose data exchange sets the buttons that are read here.
  UpdateEnables();
  return TRUE;
}

void CDrcCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DRC_FOOT_NAIL, m_bCheckFootNail);
  DDX_Check(pDX, IDC_DRC_PART_BOM, m_bCheckPartBom);
  // Holds the position in the radio group: 0 for all parts, 1 for the listed classes.
  DDX_Radio(pDX, IDC_DRC_ALL_PARTS, m_nBomScope);
  DDX_Check(pDX, IDC_DRC_UNIQUE_NAME, m_bUniqueName);
  DDX_Check(pDX, IDC_DRC_HEIGHT, m_bPartHeightNotZero);
  DDX_Check(pDX, IDC_DRC_TOP, m_bTop);
  DDX_Check(pDX, IDC_DRC_BOTTOM, m_bBottom);
}

BOOL CDrcCheckDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const BOOL bHandled = CDialog::OnCommand(wParam, lParam);
  if (nId == IDC_DRC_PART_BOM || nId == IDC_DRC_ALL_PARTS || nId == IDC_DRC_SOME_PARTS) UpdateEnables();
  return bHandled;
}

void CDrcCheckDlg::UpdateEnables() {
  // Asks the buttons rather than the members, which stay behind until OnOK exchanges the data.
  const bool bBom = IsDlgButtonChecked(IDC_DRC_PART_BOM) != 0;
  const bool bSome = IsDlgButtonChecked(IDC_DRC_SOME_PARTS) != 0;
  GetDlgItem(IDC_DRC_ALL_PARTS)->EnableWindow(bBom);
  GetDlgItem(IDC_DRC_SOME_PARTS)->EnableWindow(bBom);
  m_classList.EnableWindow(bBom && bSome);
}

void CDrcCheckDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_bCheckPartBom && m_nBomScope == 1) {
    std::vector<int> ticked;
    for (int i = 0; i < m_classList.GetCount(); ++i)
      if (m_classList.GetCheck(i)) ticked.push_back(i);
    if (ticked.empty()) return;
    m_classes = ticked;
  }
  EndDialog(IDOK);
}
