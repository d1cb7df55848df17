// The "Change component property" dialog.
#include "study/PartPropertyDlg.h"

#include <base/Prompt.h>
#include <decalwork/PackagePatternMatcher.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include "res/DecalworkResource.h"
#include "study/CustomSetting.h"
#include "study/FourRowRule.h"

namespace {

// Edits a component's properties and leaves the result in the members for the caller to read after
// OK. OnInitDialog fills the combos, lets the base class move the members into the controls, and
// then sets which controls are enabled or shown. Later changes arrive through OnCommand, which
// applies those rules again.
const char* const kTypeNames[6] = {"SOT23", "SOIC", "QFP", "PLCC", "BGA", "Custom"};
// Has to equal the length of kAngles, which is indexed up to this count.
constexpr int kAngleCount = 16;

}  // namespace

CPartPropertyDlg::CPartPropertyDlg() : CDialog(IDD_DECALWORK_PART_PROPERTY) {
  m_custom.m_bOneOrTwoRows = 0;
}

int CPartPropertyDlg::AngleOfIndex(int nIndex) {
  if (nIndex < 0) return 0;
  return kAngles[nIndex < kAngleCount ? nIndex : kAngleCount - 1];
}

BOOL CPartPropertyDlg::OnInitDialog() {
  auto* pAngles = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_PROP_ANGLE));
  m_nAngleIndex = -1;
  for (int i = 0; i < kAngleCount; ++i) {
    CString sAngle;
    sAngle.Format("%d", kAngles[i]);
    pAngles->AddString(sAngle);
    if (kAngles[i] == m_nAngle) m_nAngleIndex = i;
  }
  if (m_nAngleIndex < 0) {
    CString sAngle;
    sAngle.Format("%d", m_nAngle);
    // An angle such as 37 gets an entry of its own, index 16 after the sixteen. The combo has to
    // keep the order of adding, because its index is used directly on kAngles.
    m_nOwnAngleIndex = pAngles->AddString(sAngle);
    m_nAngleIndex = m_nOwnAngleIndex;
  }
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_PROP_PACKAGE));
  for (const char* pszType : kTypeNames) pTypes->AddString(pszType);
  // The transfer selects combo entries by index, so the lists must be filled before it; the rules
  // below read the controls and must come after it.
  CDialog::OnInitDialog();
  ApplyRules();
  WriteSummary();
  return TRUE;
}

void CPartPropertyDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_DECALWORK_PROP_ANGLE, m_nAngleIndex);
  // The index serves as the package type, so the names have to stand in the order of the PACKAGE_
  // values.
  DDX_CBIndex(pDX, IDC_DECALWORK_PROP_PACKAGE, m_nType);
  DDX_Text(pDX, IDC_DECALWORK_NAME, m_sName);
  DDX_Check(pDX, IDC_DECALWORK_SET_PIN_NO, m_bSetPinNo);
  // Stores the position of the checked button within the group that starts at this control.
  DDX_Radio(pDX, IDC_DECALWORK_BGA_NORMAL, m_nBgaNumbering);
  DDX_Check(pDX, IDC_DECALWORK_HORIZONTAL, m_bHorizontal);
  DDX_Check(pDX, IDC_DECALWORK_CLOCKWISE, m_bClockwise);
  DDX_Check(pDX, IDC_DECALWORK_AA_AFTER_A, m_bAAAfterA);
  DDX_Check(pDX, IDC_DECALWORK_CONTINUOUS, m_bContinuous);
}

// Reads the controls, not the members, which stay at their old values until the data is
// transferred on OK.
void CPartPropertyDlg::ApplyNumberingRules() {
  const BOOL bSetPinNo = IsDlgButtonChecked(IDC_DECALWORK_SET_PIN_NO) == BST_CHECKED;
  const int nType = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_PROP_PACKAGE))->GetCurSel();
  const BOOL bBga = bSetPinNo && nType == PACKAGE_BGA;
  const BOOL bNormal = IsDlgButtonChecked(IDC_DECALWORK_BGA_NORMAL) == BST_CHECKED;
  GetDlgItem(IDC_DECALWORK_HORIZONTAL)->EnableWindow(bBga && bNormal);
  GetDlgItem(IDC_DECALWORK_AA_AFTER_A)->EnableWindow(bBga && bNormal);
}

void CPartPropertyDlg::ApplyRules() {
  ApplyNumberingRules();
  const BOOL bSetPinNo = IsDlgButtonChecked(IDC_DECALWORK_SET_PIN_NO) == BST_CHECKED;
  const int nType = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_PROP_PACKAGE))->GetCurSel();
  const BOOL bBga = bSetPinNo && nType == PACKAGE_BGA;
  for (int nId : {IDC_DECALWORK_BGA_NORMAL, IDC_DECALWORK_BGA_OUTER, IDC_DECALWORK_CONTINUOUS})
    GetDlgItem(nId)->EnableWindow(bBga);
  // Remembered because OnOK checks the custom rule only while it is shown.
  m_bCustomShown = bSetPinNo && nType == PACKAGE_CUSTOM;
  const int nShow = m_bCustomShown ? SW_SHOW : SW_HIDE;
  GetDlgItem(IDC_DECALWORK_ROW_SUMMARY)->ShowWindow(nShow);
  GetDlgItem(IDC_DECALWORK_CUSTOM)->ShowWindow(nShow);
}

void CPartPropertyDlg::WriteSummary() {
  SetDlgItemText(IDC_DECALWORK_ROW_SUMMARY, CustomSummary(m_custom));
}

BOOL CPartPropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nId == IDC_DECALWORK_PROP_PACKAGE && nCode == CBN_SELCHANGE) {
    ApplyRules();
    return TRUE;
  }
  if (nCode != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (nId) {
    case IDC_DECALWORK_SET_PIN_NO: ApplyRules(); return TRUE;
    // The choice of BGA numbering affects just the two options that ApplyNumberingRules handles.
    case IDC_DECALWORK_BGA_NORMAL:
    case IDC_DECALWORK_BGA_OUTER: ApplyNumberingRules(); return TRUE;
    case IDC_DECALWORK_CUSTOM:
      if (EditCustomSetting(&m_custom)) WriteSummary();
      return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CPartPropertyDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A four-row order that cannot be applied keeps the dialog open for correction. A hidden custom
  // rule, or one for one or two rows, is not checked.
  if (m_bCustomShown && !m_custom.m_bOneOrTwoRows && !ApplyFourRowOrder(&m_custom)) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_FOUR_ROW_INCORRECT), MB_OK | MB_ICONSTOP);
    return;
  }
  // The component's own entry lies outside kAngles. Without this test 37 at index 16 would be
  // clamped to the last angle, 330.
  if (m_nAngleIndex != m_nOwnAngleIndex || m_nOwnAngleIndex < 0) m_nAngle = AngleOfIndex(m_nAngleIndex);
  EndDialog(IDOK);
}
