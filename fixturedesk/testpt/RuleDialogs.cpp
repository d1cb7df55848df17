// "Select item" and "Advanced option".
#include "testpt/RuleDialogs.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <common/Saturate.h>
#include <fixturedesk/ProbeTypes.h>
#include <testforge/SmdOffset.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include "res/FixturedeskResource.h"

namespace {

// Runs the two dialogs that edit one test-point rule and the option block of a rule set. In each,
// OnInitDialog turns the caller's values into list rows and texts before the base class moves them
// to the controls, and OnOK reads them back, tests them and closes the dialog only when they hold.
// After each command that leaves the dialog open, UpdateEnables matches the enabled controls to
// the checks and radio buttons. Lengths are held in the current unit and tested for their size as
// board values.
constexpr int kTestPointKind = PART_CLASS_TEST_POINT;
constexpr int kLastKind = PART_CLASS_UNKNOWN;
constexpr UINT kDropWidth = 230;

CComboBox* Combo(CWnd* pDlg, int nId) {
  return static_cast<CComboBox*>(pDlg->GetDlgItem(nId));
}

void Enable(CWnd* pDlg, int nId, bool bEnable) {
  pDlg->GetDlgItem(nId)->EnableWindow(bEnable ? TRUE : FALSE);
}

bool Checked(CWnd* pDlg, int nId) {
  return pDlg->IsDlgButtonChecked(nId) != 0;
}

/// Whether a length typed in the unit has a board value that an int holds.
bool FitsBoard(IUnitInfo* pUnit, double dValue) {
  if (pUnit == nullptr) return true;
  // With a scale of 1000, for example, 2.5 is tested as 2500.
  return FitsLong(dValue * pUnit->GetUnitScale(pUnit->GetUnit()));
}

}  // namespace

// "Select item".

CSelectItemDlg::CSelectItemDlg(CWnd* pParent) : CDialog(IDD_SELECT_ITEM, pParent) {}

INT_PTR CSelectItemDlg::DoModal() {
  // The scope lives until CDialog::DoModal returns, so the dialog is built and run with these
  // resources in force.
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

// The class list has no row for the test-point kind, so each later kind sits one row earlier: kind
// 19 is at index 18. A negative kind gives -1, no selection.
int CSelectItemDlg::KindToIndex(int nKind) {
  if (nKind < 0) return -1;
  return nKind <= kTestPointKind ? nKind : nKind - 1;
}

// Undoes KindToIndex: index 17 is kind 17, but index 18 is kind 19.
int CSelectItemDlg::IndexToKind(int nIndex) {
  if (nIndex < 0) return -1;
  return nIndex < kTestPointKind ? nIndex : nIndex + 1;
}

BOOL CSelectItemDlg::OnInitDialog() {
  // The lists must have their rows before the base call below, whose data exchange selects rows by
  // index.
  FillLists();
  m_nClassIndex = KindToIndex(m_nPartClass);
  m_sNailTypes = FormatNailTypes(m_nNailTypes);
  // The check is derived from the mask: with no type set it starts off.
  m_bSetNailType = m_sNailTypes.IsEmpty() ? 0 : 1;
  CDialog::OnInitDialog();
  // These follow the base call because its data exchange writes the plain doubles; done earlier,
  // the formatted texts would be overwritten.
  ShowLength(IDC_ITEM_HOLE_MIN, m_dHoleMin);
  ShowLength(IDC_ITEM_HOLE_MAX, m_dHoleMax);
  ShowLength(IDC_ITEM_PAD_MIN, m_dPadMin);
  ShowLength(IDC_ITEM_PAD_MAX, m_dPadMax);
  // A name that is not in the list gives -1, which leaves the list without a selection.
  Combo(this, IDC_ITEM_PART_LIST)->SetCurSel(Combo(this, IDC_ITEM_PART_LIST)->FindStringExact(-1, m_sPartName));
  Combo(this, IDC_ITEM_PACKAGE_LIST)->SetCurSel(Combo(this, IDC_ITEM_PACKAGE_LIST)->FindStringExact(-1, m_sPackage));
  for (const int nId : {IDC_ITEM_CLASS_LIST, IDC_ITEM_PART_LIST, IDC_ITEM_PACKAGE_LIST})
    Combo(this, nId)->SetDroppedWidth(kDropWidth);
  UpdateEnables();
  return TRUE;
}

void CSelectItemDlg::FillLists() {
  // The row index is the value stored in the rule (layer 0 top, 1 bottom, 2 both), so the order
  // here must agree with GetRuleText.
  const UINT layers[] = {IDS_CHOICE_TOP, IDS_CHOICE_BOTTOM, IDS_CHOICE_BOTH};
  const UINT holes[] = {IDS_CHOICE_NO_HOLE, IDS_CHOICE_HOLE, IDS_CHOICE_HOLE_BOTH};
  const UINT shapes[] = {IDS_SHAPE_ROUND, IDS_SHAPE_RECTANGLE, IDS_SHAPE_BOTH};
  for (const UINT n : layers) Combo(this, IDC_ITEM_LAYER)->AddString(FixturedeskString(n));
  for (const UINT n : holes) Combo(this, IDC_ITEM_HOLE)->AddString(FixturedeskString(n));
  for (const UINT n : shapes) Combo(this, IDC_ITEM_SHAPE)->AddString(FixturedeskString(n));
  if (m_pGraphicData == nullptr) return;
  if (IPartManager* pParts = m_pGraphicData->GetPartManager(); pParts != nullptr) {
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      IPart* pPart = pParts->GetPart(i);
      if (pPart == nullptr || pPart->IsDeleted()) continue;
      CString sName;
      pPart->GetName(&sName);
      Combo(this, IDC_ITEM_PART_LIST)->AddString(sName);
    }
  }
  IPartClassTable* pClasses = m_pGraphicData->GetPartClassTable();
  for (int nKind = 0; nKind <= kLastKind; ++nKind) {
    if (nKind == kTestPointKind) continue;
    CString sName;
    if (pClasses != nullptr) pClasses->GetDefaultClassName(&sName, nKind, FALSE);
    // A row is added even when no name was found: a missing one would shift the indexes that
    // KindToIndex and IndexToKind count on.
    Combo(this, IDC_ITEM_CLASS_LIST)->AddString(sName);
  }
  if (IDecalTable* pPackages = m_pGraphicData->GetDecalTable(); pPackages != nullptr) {
    for (int i = 0; i < pPackages->GetDecalCount(); ++i) {
      CString sName;
      if (pPackages->GetDecalName(i, &sName) && !sName.IsEmpty()) Combo(this, IDC_ITEM_PACKAGE_LIST)->AddString(sName);
    }
  }
}

void CSelectItemDlg::ShowLength(int nId, double dValue) {
  if (m_pUnitInfo == nullptr) return;
  const UINT nUnit = m_pUnitInfo->GetUnit();
  // The value goes to board units and then to text, which gives it the unit's usual decimals.
  SetDlgItemText(
      nId, m_pUnitInfo->ValueToString(m_pUnitInfo->ValueFromUnit(dValue, nUnit), nUnit, kUnitDecimals, FALSE, FALSE));
}

void CSelectItemDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ITEM_LEVEL, m_nLevel);
  DDX_CBIndex(pDX, IDC_ITEM_LAYER, m_nLayer);
  DDX_CBIndex(pDX, IDC_ITEM_HOLE, m_nHole);
  DDX_Text(pDX, IDC_ITEM_HOLE_MIN, m_dHoleMin);
  DDX_Text(pDX, IDC_ITEM_HOLE_MAX, m_dHoleMax);
  DDX_Text(pDX, IDC_ITEM_PAD_MIN, m_dPadMin);
  DDX_Text(pDX, IDC_ITEM_PAD_MAX, m_dPadMax);
  DDX_CBIndex(pDX, IDC_ITEM_SHAPE, m_nShape);
  DDX_Check(pDX, IDC_ITEM_ON_PART_PIN, m_bOnPartPin);
  DDX_Check(pDX, IDC_ITEM_SMD_PIN_NET, m_bSmdPinNet);
  // Gives the index of the chosen button in its group, counted from the first one; -1 means none
  // is chosen.
  DDX_Radio(pDX, IDC_ITEM_ALL_PARTS, m_nPartFilter);
  DDX_CBIndex(pDX, IDC_ITEM_CLASS_LIST, m_nClassIndex);
  DDX_Check(pDX, IDC_ITEM_TP_ATTRIBUTE, m_bTPAttribute);
  DDX_Check(pDX, IDC_ITEM_BACKUP, m_bBackupTP);
  DDX_Check(pDX, IDC_ITEM_NOT_FIRST, m_bNotFirstTP);
  DDX_Check(pDX, IDC_ITEM_SET_NAIL_TYPE, m_bSetNailType);
  DDX_Text(pDX, IDC_ITEM_NAIL_TYPES, m_sNailTypes);
}

BOOL CSelectItemDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL bHandled = CDialog::OnCommand(wParam, lParam);
  // The base call may have ended the dialog through OK or Cancel, so the controls are touched only
  // while it is still running.
  if (m_hWnd != nullptr && !IsModalEnded()) UpdateEnables();
  return bHandled;
}

// The part filter counts only for pads on a part pin, so its lists need both that check and their
// own radio button.
void CSelectItemDlg::UpdateEnables() {
  const bool bOnPin = Checked(this, IDC_ITEM_ON_PART_PIN);
  for (const int nId :
       {IDC_ITEM_ALL_PARTS, IDC_ITEM_BY_CLASS, IDC_ITEM_THE_ONE, IDC_ITEM_BY_PACKAGE, IDC_ITEM_SMD_PIN_NET})
    Enable(this, nId, bOnPin);
  Enable(this, IDC_ITEM_CLASS_LIST, bOnPin && Checked(this, IDC_ITEM_BY_CLASS));
  Enable(this, IDC_ITEM_PART_LIST, bOnPin && Checked(this, IDC_ITEM_THE_ONE));
  Enable(this, IDC_ITEM_PACKAGE_LIST, bOnPin && Checked(this, IDC_ITEM_BY_PACKAGE));
  Enable(this, IDC_ITEM_NAIL_TYPES, Checked(this, IDC_ITEM_SET_NAIL_TYPE));
  // Row 0 is the choice without a hole, where hole sizes mean nothing. With no row chosen (-1) the
  // edits stay enabled.
  const bool bHoleSizes = Combo(this, IDC_ITEM_HOLE)->GetCurSel() != 0;
  Enable(this, IDC_ITEM_HOLE_MIN, bHoleSizes);
  Enable(this, IDC_ITEM_HOLE_MAX, bHoleSizes);
  Enable(this, IDC_ITEM_NOT_FIRST, Checked(this, IDC_ITEM_BACKUP));
}

BOOL CSelectItemDlg::CheckValues() {
  // Brings the controls into the members first; the tests below read those members.
  if (!UpdateData(TRUE)) return FALSE;
  if (m_nLayer < 0 || m_nHole < 0 || m_nShape < 0) return FALSE;
  if (m_nLevel < -1 || m_nLevel > 20) return FALSE;
  for (const double d : {m_dHoleMin, m_dHoleMax, m_dPadMin, m_dPadMax})
    if (d < 0 || !FitsBoard(m_pUnitInfo, d)) return FALSE;
  // Equal limits pass. GetRuleText shows a range only when the minimum is below the maximum, so 0
  // and 0 leave it out of the rule's line.
  if (m_dHoleMin > m_dHoleMax || m_dPadMin > m_dPadMax) return FALSE;
  // Off a part pin the filter is not used, so a missing choice in its lists is no error.
  if (!m_bOnPartPin) return TRUE;
  // Filter 1 goes by class, 2 by one part and 3 by package; each needs a chosen row. The part and
  // package lists are asked directly because their selection is not part of the data exchange.
  switch (m_nPartFilter) {
    case 1: return m_nClassIndex >= 0;
    case 2: return Combo(this, IDC_ITEM_PART_LIST)->GetCurSel() >= 0;
    case 3: return Combo(this, IDC_ITEM_PACKAGE_LIST)->GetCurSel() >= 0;
    default: return TRUE;
  }
}

CString CSelectItemDlg::ChosenText(int nId) const {
  // Combo takes a non-const window; the cast only serves to read the list.
  CComboBox* pList = Combo(const_cast<CSelectItemDlg*>(this), nId);
  CString sText;
  if (pList->GetCurSel() >= 0) pList->GetLBText(pList->GetCurSel(), sText);
  return sText;
}

// ParseNailTypeMask passes over bad entries, so a text without one valid type also gives 0.
int CSelectItemDlg::ParseNailTypes() const {
  return m_bSetNailType ? ParseNailTypeMask(m_sNailTypes) : 0;
}

void CSelectItemDlg::OnOK() {
  if (!CheckValues()) {
    AfxMessageBox(FixturedeskString(IDS_RULE_VALUE_INVALID), MB_OK);
    return;
  }
  // From here on the values have passed CheckValues, and the list texts are read before EndDialog
  // closes the dialog.
  m_nPartClass = IndexToKind(m_nClassIndex);
  m_sPartName = ChosenText(IDC_ITEM_PART_LIST);
  m_sPackage = ChosenText(IDC_ITEM_PACKAGE_LIST);
  m_nNailTypes = ParseNailTypes();
  EndDialog(IDOK);
}

// "Advanced option".

CAdvancedOptionDlg::CAdvancedOptionDlg(CWnd* pParent) : CDialog(IDD_ADVANCED_OPTION, pParent) {}

INT_PTR CAdvancedOptionDlg::DoModal() {
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

BOOL CAdvancedOptionDlg::OnInitDialog() {
  // With the check on, OnOK refuses an empty type list, so an empty list starts with the check
  // off.
  if (m_aNotUseProbeTypes.IsEmpty()) m_bNotUseSomeProbes = 0;
  // The arrays become edit texts before the base call, which puts the texts into the controls.
  m_sProbeTypes = FormatProbeTypes(m_aNotUseProbeTypes);
  m_sSmdOffset = SmdOffset_ToString(m_aSmdOffset, m_aSmdOffsetThreshold, m_pUnitInfo);
  CDialog::OnInitDialog();
  // The mask as a length of the unit, not as the long fraction the division leaves.
  if (m_pUnitInfo != nullptr) {
    const UINT nUnit = m_pUnitInfo->GetUnit();
    SetDlgItemText(IDC_ADV_VIA_MASK_MIN, m_pUnitInfo->ValueToString(m_pUnitInfo->ValueFromUnit(m_dViaMaskMin, nUnit),
                                                                    nUnit, kUnitDecimals, FALSE, FALSE));
  }
  UpdateEnables();
  return TRUE;
}

void CAdvancedOptionDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_ADV_SOLDER_MASK, m_bReferSolderMask);
  DDX_Text(pDX, IDC_ADV_COUNT_PER_NET, m_nSelectCountPerNet);
  DDX_Check(pDX, IDC_ADV_LIMIT_BACKUP, m_bLimitBackup);
  DDX_Text(pDX, IDC_ADV_BACKUP_LIMIT, m_nBackupLimit);
  DDX_Radio(pDX, IDC_ADV_BY_SIZE, m_nOptimizeMode);
  DDX_Text(pDX, IDC_ADV_LEVEL, m_nOptimizeLevel);
  DDX_Check(pDX, IDC_ADV_NAIL_ACCESS, m_bCheckNailAccess);
  DDX_Check(pDX, IDC_ADV_BACKUP_DIP, m_bOptimizeBackupDip);
  DDX_Check(pDX, IDC_ADV_ALL_TP_ATTRIBUTE, m_bSelectAllTpAttribute);
  DDX_Check(pDX, IDC_ADV_NC_PIN, m_bNcPinNeedSelect);
  DDX_Check(pDX, IDC_ADV_TWO_NAILS_SMD, m_bTwoNailsSmdNet);
  DDX_Check(pDX, IDC_ADV_SAME_SIDE, m_bSameSide);
  DDX_Check(pDX, IDC_ADV_NET_WITHOUT_PART, m_bNetWithoutPart);
  DDX_Check(pDX, IDC_ADV_VIA_MASK, m_bNotSelectSmallMaskVia);
  DDX_Text(pDX, IDC_ADV_VIA_MASK_MIN, m_dViaMaskMin);
  DDX_Check(pDX, IDC_ADV_DIP_BY_BOM, m_bCheckDipByBom);
  DDX_Check(pDX, IDC_ADV_NOT_USE_PROBES, m_bNotUseSomeProbes);
  DDX_Text(pDX, IDC_ADV_PROBE_TYPES, m_sProbeTypes);
  DDX_Check(pDX, IDC_ADV_SMD_OFFSET, m_bSmdOffset);
  DDX_Text(pDX, IDC_ADV_SMD_OFFSET_TEXT, m_sSmdOffset);
}

BOOL CAdvancedOptionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL bHandled = CDialog::OnCommand(wParam, lParam);
  // As in the other dialog, the controls are left alone once a command has ended it.
  if (m_hWnd != nullptr && !IsModalEnded()) UpdateEnables();
  return bHandled;
}

void CAdvancedOptionDlg::UpdateEnables() {
  // The level belongs to the by-size mode, the first button of the group.
  Enable(this, IDC_ADV_LEVEL, Checked(this, IDC_ADV_BY_SIZE));
  Enable(this, IDC_ADV_PROBE_TYPES, Checked(this, IDC_ADV_NOT_USE_PROBES));
  Enable(this, IDC_ADV_SAME_SIDE, Checked(this, IDC_ADV_TWO_NAILS_SMD));
  Enable(this, IDC_ADV_VIA_MASK_MIN, Checked(this, IDC_ADV_VIA_MASK));
  Enable(this, IDC_ADV_BACKUP_LIMIT, Checked(this, IDC_ADV_LIMIT_BACKUP));
  Enable(this, IDC_ADV_SMD_OFFSET_TEXT, Checked(this, IDC_ADV_SMD_OFFSET));
}

void CAdvancedOptionDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // With the check off the text is not parsed at all, and the list is emptied so that no earlier
  // types go back to the caller.
  if (!m_bNotUseSomeProbes) {
    m_aNotUseProbeTypes.RemoveAll();
  } else if (!ParseProbeTypes(m_sProbeTypes, m_aNotUseProbeTypes)) {
    AfxMessageBox(FixturedeskString(IDS_PROBE_TYPE_INCORRECT), MB_OK);
    return;
  }
  // The limit is tested only when its option is on; it must then be above 0 and fit an int in
  // board units.
  if (m_bNotSelectSmallMaskVia && (m_dViaMaskMin <= 0 || !FitsBoard(m_pUnitInfo, m_dViaMaskMin))) return;
  // At least 1, because OnAdvanced stores 0 to mean that there is no limit.
  if (m_bLimitBackup && m_nBackupLimit < 1) return;
  // On success this also fills the offset and threshold arrays from the text.
  if (m_bSmdOffset && !SmdOffset_FromString(m_sSmdOffset, m_aSmdOffset, m_aSmdOffsetThreshold, m_pUnitInfo)) return;
  EndDialog(IDOK);
}
