// The small dialogs of the outline commands.
#include "outline/DecalDialogs.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <ui/DataExchange.h>

#include "outline/PartHeightDlg.h"
#include "res/DecalworkResource.h"

void CCreateDecalDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DECALWORK_CREATE_BY_VALUE, m_bByValue);
  DDX_Check(pDX, IDC_DECALWORK_CREATE_BY_DESCRIPTION, m_bByDescription);
}

// Stores the table index with each entry, because entry and index can differ: a name that cannot
// be read is skipped, and a sorted combo box places entries elsewhere. A null table leaves the
// list empty.
void FillDecalNames(CComboBox* pCombo, IDecalTable* pTable) {
  for (int i = 0; pTable != nullptr && i < pTable->GetDecalCount(); ++i) {
    CString sName;
    if (!pTable->GetDecalName(i, &sName)) continue;
    const int nEntry = pCombo->AddString(sName);
    pCombo->SetItemData(nEntry, static_cast<DWORD_PTR>(i));
  }
}

// ---- "Advanced[part outline]"

void CDecalAdvancedDlg::SetPosition(POINT pt) {
  m_ptResult = pt;
  // Only both coordinates together mean "no position"; a point with just one of them unset still
  // counts as set.
  m_bSet = pt.x == BOARD_UNSET && pt.y == BOARD_UNSET ? 0 : 1;
  // The texts are made only when there is a position and a unit converter; otherwise they stay as
  // they were.
  if (!m_bSet || m_pUnitInfo == nullptr) return;
  m_sX = m_pUnitInfo->ValueToString(pt.x, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
  m_sY = m_pUnitInfo->ValueToString(pt.y, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
}

// Shows what SetPosition prepared, so that call has to come before DoModal. ApplyRules goes last
// because it reads the check box set here.
BOOL CDecalAdvancedDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(IDC_DECALWORK_ADVANCED_SET, m_bSet ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(IDC_DECALWORK_ADVANCED_X, m_sX);
  SetDlgItemText(IDC_DECALWORK_ADVANCED_Y, m_sY);
  ApplyRules();
  return TRUE;
}

// Takes the state from the check box itself, not from m_bSet, which is not updated until OK.
void CDecalAdvancedDlg::ApplyRules() {
  const BOOL bSet = IsDlgButtonChecked(IDC_DECALWORK_ADVANCED_SET) == BST_CHECKED;
  GetDlgItem(IDC_DECALWORK_ADVANCED_X)->EnableWindow(bSet);
  GetDlgItem(IDC_DECALWORK_ADVANCED_Y)->EnableWindow(bSet);
}

BOOL CDecalAdvancedDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_DECALWORK_ADVANCED_SET && HIWORD(wParam) == BN_CLICKED) {
    ApplyRules();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDecalAdvancedDlg::OnOK() {
  m_bSet = IsDlgButtonChecked(IDC_DECALWORK_ADVANCED_SET) == BST_CHECKED;
  if (!m_bSet) {
    m_ptResult = {BOARD_UNSET, BOARD_UNSET};
    EndDialog(IDOK);
    return;
  }
  GetDlgItemText(IDC_DECALWORK_ADVANCED_X, m_sX);
  GetDlgItemText(IDC_DECALWORK_ADVANCED_Y, m_sY);
  LONG x = 0;
  LONG y = 0;
  // The Y text is looked at only once X has been converted. If either fails, the dialog stays open
  // and m_ptResult keeps its former value.
  if (!LengthFromText(m_pUnitInfo, m_sX, &x, GetDlgItem(IDC_DECALWORK_ADVANCED_X)) ||
      !LengthFromText(m_pUnitInfo, m_sY, &y, GetDlgItem(IDC_DECALWORK_ADVANCED_Y)))
    return;
  m_ptResult = {x, y};
  EndDialog(IDOK);
}

// ---- "Compose component outline"

BOOL CComposeDecalDlg::OnInitDialog() {
  // Filled before the base call, because that runs the data exchange which puts m_sName into the
  // combo box.
  FillDecalNames(static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_COMPOSE_NAME)), m_pTable);
  return CDialog::OnInitDialog();
}

void CComposeDecalDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBString(pDX, IDC_DECALWORK_COMPOSE_NAME, m_sName);
  DDX_Check(pDX, IDC_DECALWORK_COMPOSE_DELETE, m_bDelete);
}

void CComposeDecalDlg::OnOK() {
  if (!UpdateData(TRUE) || m_sName.IsEmpty()) return;
  const int nFound = m_pTable->FindDecal(m_sName);
  // The name must belong to an outline in the table other than the current one; otherwise OK does
  // nothing and the dialog stays open.
  if (nFound < 0 || nFound == m_nCurrent) return;
  EndDialog(IDOK);
}

// ---- "Discompose outline"

BOOL CDiscomposeDecalDlg::OnInitDialog() {
  // The base call comes first here, because its data exchange attaches m_list to the control, and
  // the loop below needs it attached.
  CDialog::OnInitDialog();
  for (INT_PTR i = 0; i < m_parts.GetSize(); ++i) {
    IPart* pPart = m_pParts->GetPart(m_parts[i]);
    // A skipped component leaves no row, so rows and array positions can drift apart. If the
    // second of three is null, rows 0 and 1 carry positions 0 and 2.
    if (pPart == nullptr) continue;
    CString sName;
    pPart->GetName(&sName);
    const int nEntry = m_list.AddString(sName);
    // The row's position in the arrays, whole.
    m_list.SetItemData(nEntry, static_cast<DWORD_PTR>(i));
  }
  return TRUE;
}

void CDiscomposeDecalDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DECALWORK_DISCOMPOSE_LIST, m_list);
  DDX_Text(pDX, IDC_DECALWORK_DISCOMPOSE_NAME, m_sName);
}

void CDiscomposeDecalDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_sName.Trim();
  // The name is trimmed and put in capitals before the comparison, and the caller receives it in
  // that form.
  m_sName.MakeUpper();
  if (m_sName.IsEmpty()) return;
  for (int i = 0; i < m_pTable->GetDecalCount(); ++i) {
    CString sName;
    if (m_pTable->GetDecalName(i, &sName) && sName == m_sName) {
      AfxMessageBox(DecalworkString(IDS_DECALWORK_OUTLINE_NAME_OVERLAPPED), MB_OK | MB_ICONSTOP);
      return;
    }
  }
  // An earlier OK may have filled these and then been turned down by the count check below.
  // Without emptying them, the same components would be added twice.
  m_checkedParts.RemoveAll();
  m_checkedSides.RemoveAll();
  for (int i = 0; i < m_list.GetCount(); ++i) {
    if (m_list.GetCheck(i) != BST_CHECKED) continue;
    const INT_PTR nRow = static_cast<INT_PTR>(m_list.GetItemData(i));
    if (nRow < 0 || nRow >= m_parts.GetSize()) continue;
    // Both arrays are read at the same row, so m_parts and m_sides must be parallel, and the
    // checked pair stays parallel as well.
    m_checkedParts.Add(m_parts[nRow]);
    m_checkedSides.Add(m_sides[nRow]);
  }
  // Some components must move and some must stay: with five rows, one to four checked are
  // accepted.
  if (m_checkedParts.GetSize() == 0 || m_checkedParts.GetSize() == m_list.GetCount()) return;
  EndDialog(IDOK);
}

// ---- "Change outline"

BOOL CChangeDecalDlg::OnInitDialog() {
  FillDecalNames(static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_CHANGE_EXIST_LIST)), m_pTable);
  CDialog::OnInitDialog();
  CString sName;
  m_pPart->GetName(&sName);
  CString sDecal;
  m_pTable->GetDecalName(m_pPart->GetDecal(), &sDecal);
  SetDlgItemText(IDC_DECALWORK_CHANGE_FOCUS, sName + "[" + sDecal + "]");
  ApplyRules();
  return TRUE;
}

void CChangeDecalDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The first radio button gives 0, the new outline. OnOK and the command that opens this dialog
  // both test for that value.
  DDX_Radio(pDX, IDC_DECALWORK_CHANGE_NEW, m_nChoice);
  DDX_Text(pDX, IDC_DECALWORK_CHANGE_NEW_NAME, m_sNewName);
}

void CChangeDecalDlg::ApplyRules() {
  const BOOL bNew = IsDlgButtonChecked(IDC_DECALWORK_CHANGE_NEW) == BST_CHECKED;
  GetDlgItem(IDC_DECALWORK_CHANGE_NEW_NAME)->EnableWindow(bNew);
  GetDlgItem(IDC_DECALWORK_CHANGE_EXIST_LIST)->EnableWindow(!bNew);
}

BOOL CChangeDecalDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  // A click on either button changes which field applies, so both lead to ApplyRules, which
  // enables one field and disables the other.
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_DECALWORK_CHANGE_NEW || nId == IDC_DECALWORK_CHANGE_EXIST)) {
    ApplyRules();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CChangeDecalDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_nChoice == 0) {
    m_sNewName.TrimLeft();
    if (m_sNewName.IsEmpty()) return;
    // FindDecal gives -1 for a name that is not in the table, which is what a new outline needs.
    // Only leading blanks were removed before the search.
    if (m_pTable->FindDecal(m_sNewName) != -1) {
      AfxMessageBox(DecalworkString(IDS_DECALWORK_EXIST_ALREADY), MB_OK | MB_ICONSTOP);
      return;
    }
    EndDialog(IDOK);
    return;
  }
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_CHANGE_EXIST_LIST));
  const int nSel = pList->GetCurSel();
  if (nSel < 0) return;
  // The table index comes from the entry's data, as stored by FillDecalNames; the selection number
  // itself could point to another outline.
  m_nExisting = static_cast<int>(pList->GetItemData(nSel));
  // Choosing the outline the component already has would change nothing, so the dialog stays open.
  // Whether the pads agree is left to the caller.
  if (m_nExisting == m_pPart->GetDecal()) return;
  EndDialog(IDOK);
}

// ---- "Create new outline"

void CNewDecalDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DECALWORK_NEW_DECAL_NAME, m_sName);
}

// Accepts only a name that is not empty and not yet in the table, so the caller can add it without
// checking again.
void CNewDecalDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_sName.TrimLeft();
  if (m_sName.IsEmpty()) return;
  if (m_pTable->FindDecal(m_sName) != -1) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_EXIST_ALREADY), MB_OK | MB_ICONSTOP);
    return;
  }
  EndDialog(IDOK);
}
