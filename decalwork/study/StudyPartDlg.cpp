// The "Study component" dialog.
#include "study/StudyPartDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PackageTemplateMatcher.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <cmath>
#include <cstdlib>

#include "res/DecalworkResource.h"
#include "study/CustomSetting.h"
#include "study/FourRowRule.h"
#include "study/StudySupport.h"

namespace {

// Indexed by package type. The order must agree with the type radio buttons, because m_nType is
// the position of the checked button in its group.
const char* const kPackageTypeNames[6] = {"SOT23", "SOIC", "QFP", "PLCC", "BGA", "Custom"};
// Board units (1/100000 inch) to hundredths of a millimetre.
constexpr double kHundredthsOfMm = 100.0 / UNITS_PER_MM;

// Needs the buttons of a group to have consecutive control IDs starting at nFirst. The result is
// the position in the group, or -1 when none is checked.
int CheckedOf(const CWnd* pDlg, int nFirst, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    if (pDlg->IsDlgButtonChecked(nFirst + i) == BST_CHECKED) return i;
  }
  return -1;
}

}  // namespace

CStudyPartDlg::CStudyPartDlg() : CDialog(IDD_DECALWORK_STUDY_PART) {
  // Starts in the four-row mode, the one for which OnOK also checks the row order.
  m_custom.m_bOneOrTwoRows = 0;
}

// A type outside 0..5 is named as Custom. For type 1, a width of 39370 and a height of 19685 board
// units (10 mm by 5 mm) give "SOIC_1000_500". SatLong limits the rounded values to the range of a
// long.
CString CStudyPartDlg::DefaultOutlineName(int nType, LONG nWidth, LONG nHeight) {
  const char* pszType = nType >= 0 && nType < 6 ? kPackageTypeNames[nType] : kPackageTypeNames[PACKAGE_CUSTOM];
  CString sName;
  sName.Format("%s_%ld_%ld", pszType, static_cast<long>(SatLong(std::llround(nWidth * kHundredthsOfMm))),
               static_cast<long>(SatLong(std::llround(nHeight * kHundredthsOfMm))));
  return sName;
}

// The angle has to be settled first, since whether the stored outline fits is then decided at that
// angle. A first placement at 90 degrees selects index 2. A Custom package keeps the angle the
// tool has set, so its outline may turn out not to fit, and a new one is proposed.
void CStudyPartDlg::ComputeDefaults() {
  const BOOL bMatched =
      !m_sMatchedOutline.IsEmpty() && m_pOutlinePlacements != nullptr && m_pOutlinePlacements->GetSize() > 0;
  if (bMatched && m_nType != PACKAGE_CUSTOM)
    m_nAngleIndex = static_cast<const TEMPLATE_PLACEMENT*>(m_pOutlinePlacements->GetAt(0))->nAngle / 45;
  const BOOL bFits = PlacementAt(m_pOutlinePlacements, m_nAngleIndex * 45) != nullptr;
  m_sExistOutlineName = bFits ? m_sMatchedOutline : CString();
  m_bCreateNew = !bFits;
  m_sNewOutlineName = DefaultOutlineName(m_nType, m_nWidth, m_nHeight);
}

// The members and the package list must be ready before the base class call, which moves the
// members into the controls. The enabling rules come after it, because they read the checked state
// of the radio buttons.
BOOL CStudyPartDlg::OnInitDialog() {
  ComputeDefaults();
  if (m_pUnitInfo != nullptr) {
    // The value goes to board units and back through its displayed text, so the member holds what
    // the field shows. If the text cannot be read as a number, the old value stays.
    const long nTolerance = m_pUnitInfo->ValueFromUnit(m_fUnregularTolerance, static_cast<UINT>(-1));
    // The tolerance as the field shows it, rounded to the unit's decimals; the text is our own number.
    const CString sShown = m_pUnitInfo->ValueToString(nTolerance, kCurrentUnit, kUnitDecimals, FALSE, TRUE);
    m_fUnregularTolerance = CLenientNumber::RealOr(sShown.GetString(), m_fUnregularTolerance);  // lenient: our own text
  }
  auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_PACKAGE_LIST));
  const int nPackages = m_pPackages != nullptr ? static_cast<int>(m_pPackages->GetSize()) : 0;
  for (int i = 0; i < nPackages; ++i) {
    CString sName;
    static_cast<IPackage*>(m_pPackages->GetAt(i))->GetName(&sName);
    pCombo->AddString(sName);
  }
  if (nPackages > 0 && m_nPackage < 0) m_nPackage = 0;
  CDialog::OnInitDialog();
  GetDlgItem(IDC_DECALWORK_CLOCKWISE)->EnableWindow(m_bAllowClockwise);
  GetDlgItem(IDC_DECALWORK_REFER_TO_DB)->EnableWindow(nPackages > 0);
  pCombo->EnableWindow(nPackages > 0 && m_bReferToDB);
  ApplyTypeRules();
  ApplyOutlineRule();
  SetDlgItemText(IDC_DECALWORK_ROW_SUMMARY, CustomSummary(m_custom));
  return TRUE;
}

// Serves both directions: members to controls on opening, controls to members in OnOK. Each
// DDX_Radio names the first button of its group and exchanges a zero-based position. A tolerance
// that is not a number makes UpdateData return FALSE.
void CStudyPartDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DECALWORK_NAME, m_sName);
  DDX_Check(pDX, IDC_DECALWORK_STUDY_SAMES, m_bStudySames);
  DDX_Radio(pDX, IDC_DECALWORK_STUDY_NORMAL, m_nBgaNumbering);
  DDX_Check(pDX, IDC_DECALWORK_HORIZONTAL, m_bHorizontal);
  DDX_Check(pDX, IDC_DECALWORK_CLOCKWISE, m_bClockwise);
  DDX_Check(pDX, IDC_DECALWORK_AA_AFTER_A, m_bAAAfterA);
  DDX_Check(pDX, IDC_DECALWORK_CREATE_NEW, m_bCreateNew);
  DDX_Text(pDX, IDC_DECALWORK_NEW_OUTLINE, m_sNewOutlineName);
  DDX_Text(pDX, IDC_DECALWORK_EXIST_OUTLINE, m_sExistOutlineName);
  DDX_Text(pDX, IDC_DECALWORK_TOLERANCE, m_fUnregularTolerance);
  DDX_Check(pDX, IDC_DECALWORK_REFER_TO_DB, m_bReferToDB);
  DDX_CBIndex(pDX, IDC_DECALWORK_PACKAGE_LIST, m_nPackage);
  DDX_Check(pDX, IDC_DECALWORK_CONTINUOUS, m_bContinuous);
  DDX_Radio(pDX, IDC_DECALWORK_ANGLE_0, m_nAngleIndex);
  DDX_Radio(pDX, IDC_DECALWORK_TYPE_SOT23, m_nType);
}

// Reads the three radio groups straight from the buttons instead of calling UpdateData, so a click
// does not validate a half-typed tolerance or overwrite the other members.
void CStudyPartDlg::ReadChoices() {
  m_nType = CheckedOf(this, IDC_DECALWORK_TYPE_SOT23, 6);
  m_nAngleIndex = CheckedOf(this, IDC_DECALWORK_ANGLE_0, 8);
  m_nBgaNumbering = CheckedOf(this, IDC_DECALWORK_STUDY_NORMAL, 3);
}

// The numbering controls are usable only for a BGA, and some of them only for certain numberings:
// AA after A for the normal one, the tolerance for the unregular one, and horizontal for all but
// outer-inner. The row summary and its button appear only for a Custom package from the rectangle
// tool.
void CStudyPartDlg::ApplyTypeRules() {
  ReadChoices();
  const BOOL bBga = m_nType == PACKAGE_BGA;
  for (int i = 0; i < 3; ++i) GetDlgItem(IDC_DECALWORK_STUDY_NORMAL + i)->EnableWindow(bBga);
  GetDlgItem(IDC_DECALWORK_CONTINUOUS)->EnableWindow(bBga);
  GetDlgItem(IDC_DECALWORK_HORIZONTAL)->EnableWindow(bBga && m_nBgaNumbering != BGA_NUMBERING_OUTER_INNER);
  GetDlgItem(IDC_DECALWORK_AA_AFTER_A)->EnableWindow(bBga && m_nBgaNumbering == BGA_NUMBERING_NORMAL);
  GetDlgItem(IDC_DECALWORK_TOLERANCE)->EnableWindow(bBga && m_nBgaNumbering == BGA_NUMBERING_UNREGULAR);
  const int nShow = m_bFromRectTool && m_nType == PACKAGE_CUSTOM ? SW_SHOW : SW_HIDE;
  GetDlgItem(IDC_DECALWORK_ROW_SUMMARY)->ShowWindow(nShow);
  GetDlgItem(IDC_DECALWORK_CUSTOM)->ShowWindow(nShow);
}

// Sets the outline choice anew from the current angle and so overrides an earlier tick by the
// user. Index 3 looks for a placement at 135 degrees. If there is one, the stored outline is
// proposed and the box may be ticked; if not, the box is ticked and locked, so a new outline is
// the only choice.
void CStudyPartDlg::ApplyOutlineRule() {
  ReadChoices();
  const BOOL bFits = PlacementAt(m_pOutlinePlacements, m_nAngleIndex * 45) != nullptr;
  SetDlgItemText(IDC_DECALWORK_EXIST_OUTLINE, bFits ? m_sMatchedOutline : CString());
  CheckDlgButton(IDC_DECALWORK_CREATE_NEW, bFits ? BST_UNCHECKED : BST_CHECKED);
  GetDlgItem(IDC_DECALWORK_CREATE_NEW)->EnableWindow(bFits);
  GetDlgItem(IDC_DECALWORK_NEW_OUTLINE)->EnableWindow(!bFits);
}

// Takes angle and type over from the chosen package; a first placement at 270 degrees checks angle
// button 6. CheckRadioButton sends no click notification, so both rules are called here by hand.
// The range test also covers the -1 of a list without a selection. A kind outside 0..5 leaves the
// type button as it is.
void CStudyPartDlg::ChoosePackage(int nIndex) {
  if (m_pPackages == nullptr || nIndex < 0 || nIndex >= m_pPackages->GetSize()) return;
  auto* pPlacements = static_cast<CPtrArray*>(m_pPackagePlacements->GetAt(nIndex));
  if (pPlacements != nullptr && pPlacements->GetSize() > 0) {
    const int nAngleIndex = static_cast<const TEMPLATE_PLACEMENT*>(pPlacements->GetAt(0))->nAngle / 45;
    CheckRadioButton(IDC_DECALWORK_ANGLE_0, IDC_DECALWORK_ANGLE_0 + 7, IDC_DECALWORK_ANGLE_0 + nAngleIndex);
  }
  const int nType = static_cast<IPackage*>(m_pPackages->GetAt(nIndex))->GetKind();
  if (nType >= 0 && nType < 6)
    CheckRadioButton(IDC_DECALWORK_TYPE_SOT23, IDC_DECALWORK_TYPE_SOT23 + 5, IDC_DECALWORK_TYPE_SOT23 + nType);
  ApplyTypeRules();
  ApplyOutlineRule();
}

// Returns TRUE for what it handles and passes everything else, including OK and Cancel, to the
// base class.
BOOL CStudyPartDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nId == IDC_DECALWORK_PACKAGE_LIST && nCode == CBN_SELCHANGE) {
    ChoosePackage(static_cast<CComboBox*>(GetDlgItem(nId))->GetCurSel());
    return TRUE;
  }
  if (nCode != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  // A new type affects both the numbering controls and the outline, an angle only the outline, and
  // a numbering only the numbering controls.
  if (nId >= IDC_DECALWORK_TYPE_SOT23 && nId < IDC_DECALWORK_TYPE_SOT23 + 6) {
    ApplyTypeRules();
    ApplyOutlineRule();
  } else if (nId >= IDC_DECALWORK_ANGLE_0 && nId < IDC_DECALWORK_ANGLE_0 + 8) {
    ApplyOutlineRule();
  } else if (nId >= IDC_DECALWORK_STUDY_NORMAL && nId < IDC_DECALWORK_STUDY_NORMAL + 3) {
    ApplyTypeRules();
  } else if (nId == IDC_DECALWORK_REFER_TO_DB) {
    GetDlgItem(IDC_DECALWORK_PACKAGE_LIST)->EnableWindow(IsDlgButtonChecked(nId) == BST_CHECKED);
  } else if (nId == IDC_DECALWORK_CREATE_NEW) {
    GetDlgItem(IDC_DECALWORK_NEW_OUTLINE)->EnableWindow(IsDlgButtonChecked(nId) == BST_CHECKED);
  } else if (nId == IDC_DECALWORK_CUSTOM) {
    if (EditCustomSetting(&m_custom)) SetDlgItemText(IDC_DECALWORK_ROW_SUMMARY, CustomSummary(m_custom));
  } else {
    return CDialog::OnCommand(wParam, lParam);
  }
  return TRUE;
}

// The comparison is case-sensitive, so the caller brings the name to upper case first. Names of
// deleted parts are free again.
BOOL CStudyPartDlg::NameTaken(const CString& sName) const {
  for (int i = 0; m_pParts != nullptr && i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    CString sOther;
    if (pPart != nullptr && !pPart->IsDeleted() && *pPart->GetName(&sOther) == sName) return TRUE;
  }
  return FALSE;
}

// Each failed check returns without EndDialog, so the dialog stays open with the user's entries.
// The members already hold the new values by then.
void CStudyPartDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A tolerance beyond the board's reach is refused like any invalid entry.
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(static_cast<UINT>(-1)) : 1.0;
  // The finite test is needed because a NaN compares false with the limit and would get through.
  // The limit of 2.0e9 lies below the largest 32-bit value, 2147483647.
  if (!std::isfinite(m_fUnregularTolerance) || std::fabs(m_fUnregularTolerance * fScale) > 2.0e9) return;
  m_sName.Trim();
  // An empty name is accepted and skips the duplicate check. A given name is changed to upper case
  // in the member, which is what the tool reads back.
  if (!m_sName.IsEmpty()) {
    m_sName.MakeUpper();
    if (NameTaken(m_sName)) {
      AfxMessageBox(DecalworkString(IDS_DECALWORK_NAME_OVERLAPPED), MB_OK | MB_ICONSTOP);
      return;
    }
  }
  if (m_bCreateNew && m_sNewOutlineName.IsEmpty()) return;
  const BOOL bCustomShown = m_bFromRectTool && m_nType == PACKAGE_CUSTOM;
  // The row order matters only while the custom controls are shown and four rows are chosen;
  // otherwise m_custom is left as it is.
  if (bCustomShown && !m_custom.m_bOneOrTwoRows && !ApplyFourRowOrder(&m_custom)) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_FOUR_ROW_INCORRECT), MB_OK | MB_ICONSTOP);
    return;
  }
  const int nAngle = m_nAngleIndex * 45;
  // Reusing the stored outline needs a placement at exactly the chosen angle.
  if (!m_bCreateNew && PlacementAt(m_pOutlinePlacements, nAngle) == nullptr) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_ANGLE_OR_TYPE_ERROR), MB_OK | MB_ICONSTOP);
    return;
  }
  if (m_bReferToDB) {
    if (m_nPackage < 0) return;
    // The pin order of a stored package can be taken over only at an angle at which that package
    // matched the selection. The placement lists stand beside the packages, so the same index
    // serves both.
    if (PlacementAt(static_cast<CPtrArray*>(m_pPackagePlacements->GetAt(m_nPackage)), nAngle) == nullptr) {
      AfxMessageBox(DecalworkString(IDS_DECALWORK_ANGLE_OR_TYPE_ERROR), MB_OK | MB_ICONSTOP);
      return;
    }
  }
  EndDialog(IDOK);
}
