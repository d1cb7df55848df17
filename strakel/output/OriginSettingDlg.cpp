// The origin dialog and its zero-setting files.
#include "OriginSettingDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <common/Saturate.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "../res/StrakelResource.h"

namespace {

// Lets the user edit an origin record, m_org, and keep it in zero-setting files. ShowRecord
// carries the record to the controls and ReadControls carries it back, with ToUnit and FromUnit
// converting lengths between board units and the displayed unit. Loading a file ends in
// ShowRecord, while saving and OK both begin with ReadControls. The rows of the reference combo
// box stand for layer indices, so the box is filled before a record is shown.
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

}  // namespace

COriginSettingDlg::COriginSettingDlg(CWnd* pParent) : CStrakelDialog(IDD_ORIGIN_SETTING, pParent) {}

void COriginSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ORIGIN_REFERENCE, m_comboReference);
  // The radio index is counted from the first button of the group: 0 is the centre choice and 1
  // the offset. ShowRecord and ReadControls rely on that order.
  DDX_Radio(pDX, IDC_ORIGIN_CENTER, m_nOffsetType);
  DDX_Text(pDX, IDC_ORIGIN_OFFSET_X, m_fOffsetX);
  DDX_Text(pDX, IDC_ORIGIN_OFFSET_Y, m_fOffsetY);
  DDX_Text(pDX, IDC_ORIGIN_REL_X, m_fRelX);
  DDX_Text(pDX, IDC_ORIGIN_REL_Y, m_fRelY);
  DDX_Radio(pDX, IDC_ORIGIN_REL_CURRENT, m_nRelOrgType);
}

double COriginSettingDlg::ToUnit(long nValue) const {
  // Without a unit service the number is shown in board units as it stands; FromUnit makes the
  // matching choice, so a value goes out and comes back on the same scale.
  return m_pUnitInfo != nullptr ? nValue / m_pUnitInfo->GetUnitScale(kCurrentUnit) : static_cast<double>(nValue);
}

long COriginSettingDlg::FromUnit(double fValue) const {
  return m_pUnitInfo != nullptr ? m_pUnitInfo->ValueFromUnit(fValue, kCurrentUnit) : TruncTo<LONG>(fValue);
}

BOOL COriginSettingDlg::OnInitDialog() {
  // The base call comes first because its data exchange attaches m_comboReference to its control,
  // which AddString below needs.
  CStrakelDialog::OnInitDialog();
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    CString sName;
    m_comboReference.AddString(*m_pLayerList->GetLayer(i)->GetName(&sName));
  }
  ShowRecord();
  return TRUE;
}

void COriginSettingDlg::ShowRecord() {
  int nReference = m_org.iRefLayer;
  // An index of -1 means that no reference layer has been chosen yet, so the layer of type
  // LAYER_TYPE_ROUL is proposed. m_org keeps its -1 until ReadControls stores the selection.
  if (nReference == -1 && m_pLayerList != nullptr) nReference = m_pLayerList->FindLayerByType(LAYER_TYPE_ROUL);
  m_comboReference.SetCurSel(nReference);
  // Any nonzero type selects the second button, so a record holding 2, for instance, still gives a
  // valid radio index of 1.
  m_nOffsetType = m_org.iOffsetType != 0 ? 1 : 0;
  m_nRelOrgType = m_org.iRelOrgType != 0 ? 1 : 0;
  m_fOffsetX = ToUnit(m_org.ptOffset.x);
  m_fOffsetY = ToUnit(m_org.ptOffset.y);
  m_fRelX = ToUnit(m_org.ptRel.x);
  m_fRelY = ToUnit(m_org.ptRel.y);
  UpdateData(FALSE);
  // These calls address the same edit boxes that UpdateData(FALSE) has just filled; in the other
  // order, the text from DDX_Text would be the one left on screen.
  ShowLength(m_pUnitInfo, IDC_ORIGIN_OFFSET_X, m_fOffsetX);
  ShowLength(m_pUnitInfo, IDC_ORIGIN_OFFSET_Y, m_fOffsetY);
  ShowLength(m_pUnitInfo, IDC_ORIGIN_REL_X, m_fRelX);
  ShowLength(m_pUnitInfo, IDC_ORIGIN_REL_Y, m_fRelY);
  // This reads the radio buttons and not the members, so it has to follow UpdateData(FALSE).
  UpdateEnabling();
}

void COriginSettingDlg::UpdateEnabling() {
  const BOOL bCentre = IsDlgButtonChecked(IDC_ORIGIN_CENTER) == BST_CHECKED;
  GetDlgItem(IDC_ORIGIN_REFERENCE)->EnableWindow(bCentre);
  GetDlgItem(IDC_ORIGIN_OFFSET_X)->EnableWindow(!bCentre);
  GetDlgItem(IDC_ORIGIN_OFFSET_Y)->EnableWindow(!bCentre);
}

BOOL COriginSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_ORIGIN_CENTER:
      // The radio clicks only refresh the enabling and still go on to the base class, whereas the
      // two file buttons are finished here and return TRUE.
      case IDC_ORIGIN_OFFSET: UpdateEnabling(); break;
      case IDC_ORIGIN_LOAD: LoadSetting(); return TRUE;
      case IDC_ORIGIN_SAVE: SaveSetting(); return TRUE;
      default: break;
    }
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

BOOL COriginSettingDlg::ReadControls() {
  if (!UpdateData(TRUE)) return FALSE;
  // With the offset chosen the reference is not needed, so an empty selection passes and is stored
  // as -1. Both tests stand before the first assignment, so a refusal leaves m_org untouched.
  if (m_nOffsetType == 0 && m_comboReference.GetCurSel() < 0) return FALSE;
  m_org.iOffsetType = m_nOffsetType;
  m_org.iRefLayer = m_comboReference.GetCurSel();
  m_org.ptOffset = {static_cast<LONG>(FromUnit(m_fOffsetX)), static_cast<LONG>(FromUnit(m_fOffsetY))};
  m_org.ptRel = {static_cast<LONG>(FromUnit(m_fRelX)), static_cast<LONG>(FromUnit(m_fRelY))};
  m_org.iRelOrgType = m_nRelOrgType;
  return TRUE;
}

void COriginSettingDlg::OnOK() {
  // When the controls are refused the dialog stays open with its contents for the user to correct.
  if (ReadControls()) EndDialog(IDOK);
}

// Takes the names from the combo box in row order, so a name's position in the array equals the
// index kept in iRefLayer.
CStringArray COriginSettingDlg::LayerNames() const {
  CStringArray names;
  for (int i = 0; i < m_comboReference.GetCount(); ++i) {
    CString sName;
    m_comboReference.GetLBText(i, sName);
    names.Add(sName);
  }
  return names;
}

void COriginSettingDlg::LoadSetting() {
  CFileDialog dlg(TRUE, nullptr, nullptr, kOpenFlags, StrakelString(IDS_ZERO_SETTING_FILTER), this);
  if (dlg.DoModal() != IDOK) return;
  CString sWhere;
  switch (LoadZeroSetting(dlg.GetPathName(), m_org, LayerNames(), sWhere)) {
    case ZeroSettingResult::Done: ShowRecord(); return;
    case ZeroSettingResult::CannotOpen: AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE)); return;
    // Every result other than success or a file that does not open ends here, and sWhere, filled
    // in by the loader, is added on a second line.
    default: AfxMessageBox(StrakelString(IDS_UNKNOWN_FORMAT) + "\n" + sWhere); return;
  }
}

void COriginSettingDlg::SaveSetting() {
  // The controls are read before a file name is asked for, so the file receives what is on screen,
  // and unusable input ends the save without a file dialog.
  if (!ReadControls()) return;
  CFileDialog dlg(FALSE, "zst", nullptr, kSaveFlags, StrakelString(IDS_ZERO_SETTING_FILTER), this);
  if (dlg.DoModal() != IDOK) return;
  const ZeroSettingResult result = SaveZeroSetting(dlg.GetPathName(), m_org, LayerNames());
  if (result == ZeroSettingResult::CannotOpen) AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE));
  if (result == ZeroSettingResult::ArchiveError) AfxMessageBox(StrakelString(IDS_FAIL_TO_SAVE_FILE));
}
