// The component height dialogs.
#include "outline/PartHeightDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/ISort.h>
#include <corekit/NumberScan.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/ListBox.h>

#include <vector>

#include "res/DecalworkResource.h"

namespace {

// Runs the two height dialogs and converts typed lengths to board units. The dialogs change no
// component; they leave the accepted input in their public members. Both OnOK methods transfer the
// fields first and close only when LengthFromUnit accepts the height, so the same conversion works
// again afterwards. In CPartHeightDlg the radio buttons choose which one of four lists counts, and
// ApplyRules keeps the enabled controls in line with that.
const char* const kPackageNames[6] = {"SOT23", "SOIC", "QFP", "PLCC", "BGA", "Custom"};
// Both tables are indexed by m_nMode, and ApplyRules pairs them by position, so an entry moved in
// one must move in the other.
const int kModeCombos[4] = {IDC_DECALWORK_HEIGHT_CLASS, IDC_DECALWORK_HEIGHT_PACKAGE, IDC_DECALWORK_HEIGHT_VALUE,
                            IDC_DECALWORK_HEIGHT_DESCRIPTION};
const int kModeRadios[4] = {IDC_DECALWORK_HEIGHT_BY_CLASS, IDC_DECALWORK_HEIGHT_BY_PACKAGE,
                            IDC_DECALWORK_HEIGHT_BY_VALUE, IDC_DECALWORK_HEIGHT_BY_DESCRIPTION};

// The sorted texts, each once.
void AddSortedOnce(CComboBox* pCombo, std::vector<CString>& texts) {
  if (texts.empty()) return;
  CQvRef<ISort> sort(CreateISort());
  if (!sort) return;
  sort->SortString(texts.data(), static_cast<int>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    // Sorting has put equal texts side by side, so comparing with the one before is enough: of
    // 10k, 10k, 22k the second is skipped.
    if (i == 0 || texts[i] != texts[i - 1]) pCombo->AddString(texts[i]);
  }
}

// The value goes through board units so that ValueToString can format it with the decimals of the
// current unit. Without unit information the field stays empty.
CString HeightText(IUnitInfo* pUnitInfo, double fHeight) {
  if (pUnitInfo == nullptr) return CString();
  return pUnitInfo->ValueToString(pUnitInfo->ValueFromUnit(fHeight, kCurrentUnit), kCurrentUnit, kUnitDecimals, FALSE,
                                  FALSE);
}

}  // namespace

BOOL LengthFromUnit(IUnitInfo* pUnitInfo, double fValue, LONG* pValue) {
  const double fScale = pUnitInfo != nullptr ? pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  // The range is tested on the scaled product before it is narrowed to LONG; on failure *pValue is
  // left untouched. With a scale of 100, a typed 2.5 becomes 250.
  if (!FitsLong(fValue * fScale)) return FALSE;
  *pValue = IMath::Long(fValue * fScale);
  return TRUE;
}

BOOL LengthFromText(IUnitInfo* pUnitInfo, const CString& sText, LONG* pValue, CWnd* pField) {
  double fValue = 0;
  const BOOL bNumber = pField != nullptr ? AfxReadTypedReal(sText, fValue, pField)
                                         : CNumberScan::Double(sText.GetString(), fValue) == NUMBER_OK;
  return bNumber && LengthFromUnit(pUnitInfo, fValue, pValue);
}

CPartHeightDlg::CPartHeightDlg(IUnitInfo* pUnitInfo, IPartClassTable* pClasses, IPartManager* pParts)
    : CDialog(IDD_DECALWORK_PART_HEIGHT), m_pUnitInfo(pUnitInfo), m_pClasses(pClasses), m_pParts(pParts) {}

BOOL CPartHeightDlg::OnInitDialog() {
  auto* pClasses = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_HEIGHT_CLASS));
  for (int i = 0; i < PART_CLASS_BUILTIN_COUNT; ++i) {
    CString sName;
    if (m_pClasses != nullptr) m_pClasses->GetDefaultClassName(&sName, i, FALSE);
    // An entry is added even when no name is available, because the position in the list is the
    // class number that PartHeightMatches compares.
    pClasses->AddString(sName);
  }
  auto* pPackages = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_HEIGHT_PACKAGE));
  // The position in kPackageNames becomes m_nPackage, which is compared with the component's kind,
  // so the order of the names matters.
  for (const char* pszName : kPackageNames) pPackages->AddString(pszName);
  FillTexts();
  // The base class transfers the members to the controls here, so the lists must already be filled
  // for the class and package indexes to select an entry.
  CDialog::OnInitDialog();
  // DoDataExchange leaves the height out when it loads the controls, so it is written here.
  SetDlgItemText(IDC_DECALWORK_HEIGHT, HeightText(m_pUnitInfo, m_fHeight));
  // This reads the radio buttons and the check box, and so has to follow the transfer.
  ApplyRules();
  return TRUE;
}

void CPartHeightDlg::FillTexts() {
  std::vector<CString> values;
  std::vector<CString> descriptions;
  const int nCount = m_pParts != nullptr ? m_pParts->GetPartCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    CString texts[PART_TEXT_COUNT];
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->GetValues(texts)) continue;
    // Blank texts are left out, which matches OnOK refusing an empty choice.
    if (!texts[PART_TEXT_VALUE].IsEmpty()) values.push_back(texts[PART_TEXT_VALUE]);
    if (!texts[PART_TEXT_DESCRIPTION].IsEmpty()) descriptions.push_back(texts[PART_TEXT_DESCRIPTION]);
  }
  AddSortedOnce(static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_HEIGHT_VALUE)), values);
  AddSortedOnce(static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_HEIGHT_DESCRIPTION)), descriptions);
}

void CPartHeightDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // DDX_Radio gives the position within the button group, so the group must run in the order
  // class, package, value, description for m_nMode to mean the same everywhere.
  DDX_Radio(pDX, IDC_DECALWORK_HEIGHT_BY_CLASS, m_nMode);
  DDX_CBIndex(pDX, IDC_DECALWORK_HEIGHT_CLASS, m_nClass);
  DDX_CBIndex(pDX, IDC_DECALWORK_HEIGHT_PACKAGE, m_nPackage);
  DDX_Check(pDX, IDC_DECALWORK_HEIGHT_ALL, m_bAll);
  // The text lists start with nothing chosen; the height is written by the dialog itself.
  if (!pDX->m_bSaveAndValidate) return;
  DDX_CBString(pDX, IDC_DECALWORK_HEIGHT_VALUE, m_sValue);
  DDX_CBString(pDX, IDC_DECALWORK_HEIGHT_DESCRIPTION, m_sDescription);
  DDX_Text(pDX, IDC_DECALWORK_HEIGHT, m_fHeight);
}

void CPartHeightDlg::ApplyRules() {
  // The state is read from the controls because the members follow only when OK transfers them.
  const BOOL bAll = IsDlgButtonChecked(IDC_DECALWORK_HEIGHT_ALL) == BST_CHECKED;
  for (int i = 0; i < 4; ++i) {
    GetDlgItem(kModeRadios[i])->EnableWindow(!bAll);
    const BOOL bChosen = IsDlgButtonChecked(kModeRadios[i]) == BST_CHECKED;
    GetDlgItem(kModeCombos[i])->EnableWindow(!bAll && bChosen);
  }
}

BOOL CPartHeightDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && nId != IDOK && nId != IDCANCEL) {
    for (int nRadio : kModeRadios) {
      if (nId == nRadio) ApplyRules();
    }
    if (nId == IDC_DECALWORK_HEIGHT_ALL) ApplyRules();
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPartHeightDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  LONG nHeight = 0;
  if (!LengthFromUnit(m_pUnitInfo, m_fHeight, &nHeight)) return;
  // An empty text would match all components whose value is blank, so the dialog stays open
  // instead. With "all" chosen the text does not count and is not checked.
  if (!m_bAll && m_nMode == 2 && m_sValue.IsEmpty()) return;
  if (!m_bAll && m_nMode == 3 && m_sDescription.IsEmpty()) return;
  EndDialog(IDOK);
}

CSetPartHeightDlg::CSetPartHeightDlg(IUnitInfo* pUnitInfo, IPartManager* pParts, const CArray<int, int>& parts)
    : CDialog(IDD_DECALWORK_SET_PART_HEIGHT), m_pUnitInfo(pUnitInfo), m_pParts(pParts) {
  // The dialog keeps its own copy, so the caller's array may change or go away.
  m_parts.Copy(parts);
}

BOOL CSetPartHeightDlg::OnInitDialog() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_DECALWORK_SET_HEIGHT_PARTS));
  for (INT_PTR i = 0; i < m_parts.GetSize(); ++i) {
    IPart* pPart = m_pParts != nullptr ? m_pParts->GetPart(m_parts[i]) : nullptr;
    // Indexes without a component get no row, so a row number in the list need not be a position
    // in m_parts.
    if (pPart == nullptr) continue;
    CString sName;
    pPart->GetName(&sName);
    CString sHeight;
    if (m_pUnitInfo != nullptr)
      sHeight = m_pUnitInfo->ValueToString(pPart->GetHeight(), kCurrentUnit, kUnitDecimals, FALSE, FALSE);
    pList->AddString(sName + " --- " + sHeight);
  }
  return CDialog::OnInitDialog();
}

void CSetPartHeightDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DECALWORK_SET_HEIGHT_OUTLINE, m_sOutline);
  DDX_Text(pDX, IDC_DECALWORK_SET_HEIGHT_NEW, m_fHeight);
}

// A height outside the board range keeps the dialog open, so after IDOK m_fHeight can be
// converted.
void CSetPartHeightDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  LONG nHeight = 0;
  if (!LengthFromUnit(m_pUnitInfo, m_fHeight, &nHeight)) return;
  EndDialog(IDOK);
}
