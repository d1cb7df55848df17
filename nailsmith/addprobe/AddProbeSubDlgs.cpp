// The matrix, pad clearance, component list and drill layer dialogs of the add-probe tool.
#include "addprobe/AddProbeSubDlgs.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <cstdlib>

#include "res/NailsmithResource.h"

// Shows and checks the input of the modal dialogs that the add-probe window opens. The caller
// fills the members before DoModal, OnInitDialog puts them into the controls, and OnOK calls
// EndDialog once the input has passed its checks, so after IDOK the members hold usable results.
// Lengths are kept in board units and are converted on display and on reading by the two methods
// shared by the matrix and clearance dialogs. A failed check leaves the dialog open for
// correction.
void CUnitDialog::ShowLength(int nId, int nBoard) {
  if (m_pUnitInfo == nullptr) {
    SetDlgItemInt(nId, static_cast<UINT>(nBoard), TRUE);
    return;
  }
  SetDlgItemText(nId, m_pUnitInfo->ValueToString(nBoard, kCurrentUnit, kCurrentUnit, FALSE, FALSE));
}

// Multiplies the typed number by the scale of the current unit: with a scale of 1000, 2.5 becomes
// 2500. *pBoard is written on success only.
BOOL CUnitDialog::ReadLength(int nId, int* pBoard) {
  CString sText;
  GetDlgItemText(nId, sText);
  double fValue = 0;
  if (!AfxReadTypedReal(sText, fValue, GetDlgItem(nId))) return FALSE;
  // A scale of 1 matches ShowLength, which prints the plain board value when there is no unit
  // info.
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  // The range is tested on the double, before the conversion to an integer could overflow.
  if (!FitsLong(fValue * fScale)) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_FAIL_RANGE));
    return FALSE;
  }
  *pBoard = IMath::Long(fValue * fScale);
  return TRUE;
}

CMatrixDlg::CMatrixDlg() : CUnitDialog(IDD_PROBE_MATRIX) {}

BOOL CMatrixDlg::OnInitDialog() {
  CUnitDialog::OnInitDialog();
  // The steps need a unit conversion, so they go through ShowLength and ReadLength; the counts are
  // plain integers and go through DoDataExchange.
  ShowLength(IDC_MATRIX_STEP_X, m_nStepX);
  ShowLength(IDC_MATRIX_STEP_Y, m_nStepY);
  return TRUE;
}

void CMatrixDlg::DoDataExchange(CDataExchange* pDX) {
  CUnitDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MATRIX_COUNT_X, m_nCountX);
  DDX_Text(pDX, IDC_MATRIX_COUNT_Y, m_nCountY);
}

// Counts below 1 would make a click add nothing; a huge matrix would stall the view.
void CMatrixDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  constexpr int kMax = CFunctionE_AddOtherProbe::kMaxMatrixProbes;
  // The cast makes the product 64 bits wide: 100000 by 100000 would overflow an int and could slip
  // under the limit.
  if (m_nCountX < 1 || m_nCountY < 1 || static_cast<long long>(m_nCountX) * m_nCountY > kMax) {
    CString sText;
    sText.Format(NailsmithString(IDS_NAILSMITH_BAD_MATRIX), kMax);
    AfxMessageBox(sText);
    return;
  }
  // If the second step fails, the first has already been stored. That does no harm, because
  // CAddProbeDlg copies the members back after IDOK only.
  if (!ReadLength(IDC_MATRIX_STEP_X, &m_nStepX) || !ReadLength(IDC_MATRIX_STEP_Y, &m_nStepY)) return;
  EndDialog(IDOK);
}

CAddProbeSettingDlg::CAddProbeSettingDlg() : CUnitDialog(IDD_ADD_PROBE_SETTING) {}

BOOL CAddProbeSettingDlg::OnInitDialog() {
  CUnitDialog::OnInitDialog();
  ShowLength(IDC_SETTING_PAD_SAFETY, m_nFootPadSafty);
  return TRUE;
}

void CAddProbeSettingDlg::OnOK() {
  if (!ReadLength(IDC_SETTING_PAD_SAFETY, &m_nFootPadSafty)) return;
  EndDialog(IDOK);
}

CAddToPartDlg::CAddToPartDlg() : CDialog(IDD_ADD_TO_PART) {}

// The edit starts with the selected live components, one per line.
BOOL CAddToPartDlg::OnInitDialog() {
  // The text is built before the base call, which moves it into the edit control through
  // DoDataExchange.
  m_sText.Empty();
  const int nParts = m_pParts != nullptr ? m_pParts->GetPartCount() : 0;
  for (int i = 0; i < nParts; ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsSelected()) continue;
    CString sName;
    // Selected parts R1 and C2 give "R1,", a line break, "C2," and another line break.
    m_sText += *pPart->GetName(&sName) + ",\r\n";
  }
  CDialog::OnInitDialog();
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_TO_PART_BOTTOM_TYPE));
  // The order of m_aTypeNames must be kept, because the chosen position is later decoded by
  // CAddProbeDlg::EntryType.
  for (INT_PTR i = 0; i < m_aTypeNames.GetSize(); ++i) pTypes->AddString(m_aTypeNames[i]);
  pTypes->EnableWindow(m_bDifferent);
  return TRUE;
}

void CAddToPartDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TO_PART_TEXT, m_sText);
  DDX_Check(pDX, IDC_TO_PART_DIFFERENT, m_bDifferent);
  DDX_CBIndex(pDX, IDC_TO_PART_BOTTOM_TYPE, m_nBottomEntry);
}

BOOL CAddToPartDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_TO_PART_DIFFERENT && HIWORD(wParam) == BN_CLICKED) {
    // Asks the check box itself, since a click does not update m_bDifferent; that happens when
    // OnOK calls UpdateData.
    GetDlgItem(IDC_TO_PART_BOTTOM_TYPE)->EnableWindow(IsDlgButtonChecked(IDC_TO_PART_DIFFERENT) != 0);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Unknown names get the parser's message and keep the dialog open.
void CAddToPartDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A ticked box needs a chosen type: an index of -1 would reach EntryType and be taken for a
  // guide type.
  if (m_bDifferent && m_nBottomEntry < 0) return;
  // An earlier attempt that failed may have left entries behind.
  m_aEntries.RemoveAll();
  if (!ParsePressBarPartList(m_sText, m_aEntries, m_pParts)) return;
  EndDialog(IDOK);
}

CAddByDrillDlg::CAddByDrillDlg() : CDialog(IDD_ADD_BY_DRILL) {}

BOOL CAddByDrillDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BY_DRILL_LAYER));
  const int nLayers = m_pLayers != nullptr ? m_pLayers->GetLayerCount() : 0;
  for (int i = 0; i < nLayers; ++i) {
    ILayer* pLayer = m_pLayers->GetLayer(i);
    if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_DRILL) continue;
    CString sName;
    const int nItem = pList->AddString(*pLayer->GetName(&sName));
    // Other layers are skipped, so list positions and layer indexes differ: with drills at layers
    // 2 and 4, items 0 and 1 carry 2 and 4.
    pList->SetItemData(nItem, static_cast<DWORD_PTR>(i));
  }
  return TRUE;
}

void CAddByDrillDlg::OnOK() {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BY_DRILL_LAYER));
  m_nEntry = pList->GetCurSel();
  // Without a selection the dialog stays open; on a board without drill layers it can only be
  // cancelled.
  if (m_nEntry < 0) return;
  m_nLayer = static_cast<int>(pList->GetItemData(m_nEntry));
  EndDialog(IDOK);
}
