// The dialogs of the mill commands.
#include "mill/MillDialogs.h"

#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <ui/ComboBox.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "mill/MillSupport.h"
#include "outline/PartHeightDlg.h"
#include "res/MillResource.h"

namespace {

constexpr UINT kCurrentUnit = static_cast<UINT>(-1);
/// The least depth spacing: 1 mm less 100 units.
const LONG kMinDepthSpacing = IMath::Long(UNITS_PER_MM) - 100;

struct LengthField {
  int nId;
  LONG* pValue;
};

void ShowLengths(CDialog* pDlg, IUnitInfo* pUnitInfo, const LengthField* pFields, int nCount) {
  for (int i = 0; i < nCount; ++i) pDlg->SetDlgItemText(pFields[i].nId, LengthText(pUnitInfo, *pFields[i].pValue));
}

// Every field's value, or FALSE and nothing stored when one is not a length.
BOOL ReadLengths(CDialog* pDlg, IUnitInfo* pUnitInfo, const LengthField* pFields, int nCount) {
  LONG values[16];
  for (int i = 0; i < nCount; ++i) {
    CString sText;
    pDlg->GetDlgItemText(pFields[i].nId, sText);
    if (!LengthFromText(pUnitInfo, sText, &values[i])) return FALSE;
  }
  for (int i = 0; i < nCount; ++i) *pFields[i].pValue = values[i];
  return TRUE;
}

BOOL Checked(CDialog* pDlg, int nId) {
  return pDlg->IsDlgButtonChecked(nId) == BST_CHECKED;
}

BOOL ValidTool(int nTool) {
  return nTool >= kMinMillTool && nTool <= kMaxMillTool;
}

}  // namespace

CString LengthText(IUnitInfo* pUnitInfo, LONG nValue) {
  if (pUnitInfo == nullptr) {
    CString s;
    s.Format("%ld", static_cast<long>(nValue));
    return s;
  }
  return pUnitInfo->ValueToString(nValue, kCurrentUnit, static_cast<UINT>(-1), FALSE, FALSE);
}

BOOL IntFromText(CString sText, int* pValue) {
  sText.Trim();
  if (sText.IsEmpty()) return FALSE;
  char* pEnd = nullptr;
  errno = 0;
  const long nValue = std::strtol(sText, &pEnd, 10);
  if (errno != 0 || *pEnd != '\0' || nValue < INT_MIN || nValue > INT_MAX) return FALSE;
  *pValue = static_cast<int>(nValue);
  return TRUE;
}

// ---- "DIP pin mill"

CDipPinMillDlg::CDipPinMillDlg(IUnitInfo* pUnitInfo) : CDialog(IDD_DECALWORK_DIP_PIN_MILL), m_pUnitInfo(pUnitInfo) {}

BOOL CDipPinMillDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(IDC_DECALWORK_DIP_DRILL_MODE, m_iMode == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DECALWORK_DIP_MILL_MODE, m_iMode == 1 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(IDC_DECALWORK_DIP_TOP_NAME, m_sTName);
  SetDlgItemText(IDC_DECALWORK_DIP_BOTTOM_NAME, m_sBName);
  const LengthField lengths[] = {{IDC_DECALWORK_DIP_INFLATE, &m_nInflate},
                                 {IDC_DECALWORK_DIP_Z, &m_nZ},
                                 {IDC_DECALWORK_DIP_TOOL_SIZE, &m_nToolSize},
                                 {IDC_DECALWORK_DIP_THICKNESS, &m_nThickness},
                                 {IDC_DECALWORK_DIP_DISTANCE, &m_nFootDist}};
  ShowLengths(this, m_pUnitInfo, lengths, 5);
  SetDlgItemInt(IDC_DECALWORK_DIP_TOOL, static_cast<UINT>(m_iTool), TRUE);
  CheckDlgButton(IDC_DECALWORK_DIP_CIRCLE, m_bSingleToCircle ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DECALWORK_DIP_IGNORE_TESTED, m_bIgnoreTPFoot ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DECALWORK_DIP_UNUSED_HOLES, m_bCreateUnusePadsInPart ? BST_CHECKED : BST_UNCHECKED);
  ApplyRules();
  return TRUE;
}

void CDipPinMillDlg::ApplyRules() {
  const BOOL bMill = Checked(this, IDC_DECALWORK_DIP_MILL_MODE);
  const BOOL bDrill = Checked(this, IDC_DECALWORK_DIP_DRILL_MODE);
  for (int nId : {IDC_DECALWORK_DIP_INFLATE, IDC_DECALWORK_DIP_Z, IDC_DECALWORK_DIP_TOOL, IDC_DECALWORK_DIP_TOOL_SIZE,
                  IDC_DECALWORK_DIP_THICKNESS, IDC_DECALWORK_DIP_DISTANCE, IDC_DECALWORK_DIP_CIRCLE})
    GetDlgItem(nId)->EnableWindow(bMill);
  GetDlgItem(IDC_DECALWORK_DIP_UNUSED_HOLES)->EnableWindow(bDrill);
}

BOOL CDipPinMillDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_DECALWORK_DIP_DRILL_MODE || nId == IDC_DECALWORK_DIP_MILL_MODE))
    ApplyRules();
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CDipPinMillDlg::ReadControls() {
  const int nMode = Checked(this, IDC_DECALWORK_DIP_DRILL_MODE)  ? 0
                    : Checked(this, IDC_DECALWORK_DIP_MILL_MODE) ? 1
                                                                 : -1;
  CString sTName;
  CString sBName;
  GetDlgItemText(IDC_DECALWORK_DIP_TOP_NAME, sTName);
  GetDlgItemText(IDC_DECALWORK_DIP_BOTTOM_NAME, sBName);
  if (nMode < 0 || sTName.IsEmpty() || sBName.IsEmpty()) return FALSE;
  int nTool = 0;
  CString sTool;
  GetDlgItemText(IDC_DECALWORK_DIP_TOOL, sTool);
  const LengthField lengths[] = {{IDC_DECALWORK_DIP_INFLATE, &m_nInflate},
                                 {IDC_DECALWORK_DIP_Z, &m_nZ},
                                 {IDC_DECALWORK_DIP_TOOL_SIZE, &m_nToolSize},
                                 {IDC_DECALWORK_DIP_THICKNESS, &m_nThickness},
                                 {IDC_DECALWORK_DIP_DISTANCE, &m_nFootDist}};
  if (nMode == 1) {
    // The mill fields count only in mill mode; what a pocket needs must make sense there.
    const LONG saved[] = {m_nInflate, m_nZ, m_nToolSize, m_nThickness, m_nFootDist};
    if (!IntFromText(sTool, &nTool) || !ValidTool(nTool) || !ReadLengths(this, m_pUnitInfo, lengths, 5)) return FALSE;
    if (m_nToolSize <= 0 || m_nThickness <= 0 || m_nInflate < 0 || m_nFootDist < 0) {
      for (int i = 0; i < 5; ++i) *lengths[i].pValue = saved[i];
      return FALSE;
    }
    m_iTool = nTool;
  }
  m_iMode = nMode;
  m_sTName = sTName;
  m_sBName = sBName;
  m_bSingleToCircle = Checked(this, IDC_DECALWORK_DIP_CIRCLE);
  m_bIgnoreTPFoot = Checked(this, IDC_DECALWORK_DIP_IGNORE_TESTED);
  m_bCreateUnusePadsInPart = Checked(this, IDC_DECALWORK_DIP_UNUSED_HOLES);
  return TRUE;
}

void CDipPinMillDlg::OnOK() {
  if (ReadControls()) EndDialog(IDOK);
}

// ---- "Create component outline mill"

COutlineMillDlg::COutlineMillDlg(IUnitInfo* pUnitInfo) : CDialog(IDD_DECALWORK_OUTLINE_MILL), m_pUnitInfo(pUnitInfo) {}

BOOL COutlineMillDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(IDC_DECALWORK_MILL_TOP, m_bTop ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DECALWORK_MILL_BOTTOM, m_bBottom ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(IDC_DECALWORK_MILL_TOP_NAME, m_sTopName);
  SetDlgItemText(IDC_DECALWORK_MILL_BOTTOM_NAME, m_sBottomName);
  const LengthField lengths[] = {
      {IDC_DECALWORK_MILL_THICKNESS, &m_nThickness},      {IDC_DECALWORK_MILL_TOOL_SIZE, &m_nToolSize},
      {IDC_DECALWORK_MILL_DEPTH_SPACING, &m_nExtraZ},     {IDC_DECALWORK_MILL_PRECISION, &m_nZPrecision},
      {IDC_DECALWORK_MILL_TOP_PRESS, &m_nTopPressLength}, {IDC_DECALWORK_MILL_BOTTOM_PRESS, &m_nBotPressLength}};
  ShowLengths(this, m_pUnitInfo, lengths, 6);
  SetDlgItemInt(IDC_DECALWORK_MILL_TOOL, static_cast<UINT>(m_iToolNo), TRUE);
  CheckDlgButton(IDC_DECALWORK_MILL_ZERO_HEIGHT, m_bIncludeZeroHeight ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DECALWORK_MILL_NOT_INFLATE, m_bNotInflate ? BST_CHECKED : BST_UNCHECKED);
  ApplyRules();
  return TRUE;
}

void COutlineMillDlg::ApplyRules() {
  GetDlgItem(IDC_DECALWORK_MILL_TOP_NAME)->EnableWindow(Checked(this, IDC_DECALWORK_MILL_TOP));
  GetDlgItem(IDC_DECALWORK_MILL_BOTTOM_NAME)->EnableWindow(Checked(this, IDC_DECALWORK_MILL_BOTTOM));
}

BOOL COutlineMillDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_DECALWORK_MILL_TOP || nId == IDC_DECALWORK_MILL_BOTTOM)) ApplyRules();
  return CDialog::OnCommand(wParam, lParam);
}

BOOL COutlineMillDlg::ReadControls() {
  const BOOL bTop = Checked(this, IDC_DECALWORK_MILL_TOP);
  const BOOL bBottom = Checked(this, IDC_DECALWORK_MILL_BOTTOM);
  CString sTop;
  CString sBottom;
  GetDlgItemText(IDC_DECALWORK_MILL_TOP_NAME, sTop);
  GetDlgItemText(IDC_DECALWORK_MILL_BOTTOM_NAME, sBottom);
  if ((bTop && sTop.IsEmpty()) || (bBottom && sBottom.IsEmpty())) return FALSE;
  CString sTool;
  GetDlgItemText(IDC_DECALWORK_MILL_TOOL, sTool);
  int nTool = 0;
  if (!IntFromText(sTool, &nTool) || !ValidTool(nTool)) return FALSE;
  LONG nThickness = 0, nToolSize = 0, nExtraZ = 0, nPrecision = 0, nTopPress = 0, nBotPress = 0;
  const LengthField lengths[] = {
      {IDC_DECALWORK_MILL_THICKNESS, &nThickness},  {IDC_DECALWORK_MILL_TOOL_SIZE, &nToolSize},
      {IDC_DECALWORK_MILL_DEPTH_SPACING, &nExtraZ}, {IDC_DECALWORK_MILL_PRECISION, &nPrecision},
      {IDC_DECALWORK_MILL_TOP_PRESS, &nTopPress},   {IDC_DECALWORK_MILL_BOTTOM_PRESS, &nBotPress}};
  if (!ReadLengths(this, m_pUnitInfo, lengths, 6)) return FALSE;
  // A precision whose step is below one micrometre would leave the depth rounding no divisor.
  if (nExtraZ < kMinDepthSpacing || nThickness <= 0 || nToolSize <= 0 || IMath::Long(nPrecision * 0.254) <= 0 ||
      nTopPress < 0 || nBotPress < 0)
    return FALSE;
  m_bTop = bTop;
  m_bBottom = bBottom;
  m_sTopName = sTop;
  m_sBottomName = sBottom;
  m_iToolNo = nTool;
  m_nThickness = nThickness;
  m_nToolSize = nToolSize;
  m_nExtraZ = nExtraZ;
  m_nZPrecision = nPrecision;
  m_nTopPressLength = nTopPress;
  m_nBotPressLength = nBotPress;
  m_bIncludeZeroHeight = Checked(this, IDC_DECALWORK_MILL_ZERO_HEIGHT);
  m_bNotInflate = Checked(this, IDC_DECALWORK_MILL_NOT_INFLATE);
  return TRUE;
}

void COutlineMillDlg::OnOK() {
  if (ReadControls()) EndDialog(IDOK);
}

// ---- "Part-mill overlap checking"

CPartMillOverlapDlg::CPartMillOverlapDlg(ILayerList* pList)
    : CDialog(IDD_DECALWORK_PART_MILL_OVERLAP), m_pList(pList) {}

BOOL CPartMillOverlapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int nId : {IDC_DECALWORK_OVERLAP_TOP_LAYER, IDC_DECALWORK_OVERLAP_BOTTOM_LAYER}) {
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nId));
    for (int i = 0; m_pList != nullptr && i < m_pList->GetLayerCount(); ++i) {
      ILayer* pLayer = m_pList->GetLayer(i);
      if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_MILL) continue;
      CString sName;
      pLayer->GetName(&sName);
      pCombo->SetItemData(pCombo->AddString(sName), static_cast<DWORD_PTR>(i));
    }
  }
  ApplyRules();
  return TRUE;
}

void CPartMillOverlapDlg::ApplyRules() {
  GetDlgItem(IDC_DECALWORK_OVERLAP_TOP_LAYER)->EnableWindow(Checked(this, IDC_DECALWORK_OVERLAP_TOP));
  GetDlgItem(IDC_DECALWORK_OVERLAP_BOTTOM_LAYER)->EnableWindow(Checked(this, IDC_DECALWORK_OVERLAP_BOTTOM));
}

BOOL CPartMillOverlapDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_DECALWORK_OVERLAP_TOP || nId == IDC_DECALWORK_OVERLAP_BOTTOM))
    ApplyRules();
  return CDialog::OnCommand(wParam, lParam);
}

void CPartMillOverlapDlg::OnOK() {
  const BOOL bTop = Checked(this, IDC_DECALWORK_OVERLAP_TOP);
  const BOOL bBottom = Checked(this, IDC_DECALWORK_OVERLAP_BOTTOM);
  auto* pTop = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_OVERLAP_TOP_LAYER));
  auto* pBottom = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_OVERLAP_BOTTOM_LAYER));
  if (!bTop && !bBottom) return;
  if ((bTop && pTop->GetCurSel() < 0) || (bBottom && pBottom->GetCurSel() < 0)) return;
  m_nTopLayer = bTop ? static_cast<int>(pTop->GetItemData(pTop->GetCurSel())) : -1;
  m_nBottomLayer = bBottom ? static_cast<int>(pBottom->GetItemData(pBottom->GetCurSel())) : -1;
  m_bZeroHeight = Checked(this, IDC_DECALWORK_OVERLAP_ZERO_HEIGHT);
  EndDialog(IDOK);
}
