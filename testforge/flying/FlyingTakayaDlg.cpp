// The "Output Flying-TAKAYA" and "IC Name" dialogs.
#include "flying/FlyingTakayaDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <testforge/BasicOptions.h>
#include <testforge/SmdOffset.h>
#include <ui/DataExchange.h>
#include <ui/GridHeadings.h>

#include "res/FlyingResource.h"

namespace {

// Runs the Flying Takaya options dialog and the small dialog that edits its list of ICs. The
// caller fills the public members before DoModal and reads them after IDOK. The reference list
// drives one shared set of edits, combos and radio buttons: focusing a row loads its record into
// them, and each change there is stored at once in the record of m_nCurRow and in the list text.
// m_bLoading has to be set while the dialog itself fills those controls, because their
// notifications would otherwise write half-loaded values back. OK then only validates and collects
// the ticks.
constexpr int kFiducialClass = 29;
constexpr int kRefEdits[] = {IDC_FLY_X1, IDC_FLY_Y1, IDC_FLY_X2, IDC_FLY_Y2};

// Both coordinates must hold the marker; a point with just one of them at BOARD_UNSET counts as
// set.
bool IsUnset(const POINT& pt) {
  return pt.x == BOARD_UNSET && pt.y == BOARD_UNSET;
}

// A length edit, written only by the dialog itself in the unit's own decimals; an empty one is 0,
// as the reference list shows it. While the fields are typed, one that holds no number (yet)
// keeps the value it had; OK refuses an enabled one with the platform's message and the field
// focused ("abc" or "1,5" is never 0 or 1).
void ExchangeNumber(CDataExchange* pDX, int nId, double& dValue, bool bRefuse) {
  // Nothing is written in the other direction: UpdateData(FALSE) leaves the text as it is, so
  // whoever changes the value must set the text too.
  if (!pDX->m_bSaveAndValidate) return;
  CString sText;
  pDX->m_pDlgWnd->GetDlgItemText(nId, sText);
  sText.Trim();
  double dRead = 0.0;
  // For empty text the scan is skipped and dRead is still 0, which is how an empty field becomes
  // 0.
  if (sText.IsEmpty() || CNumberScan::Double(sText.GetString(), dRead) == NUMBER_OK) {
    dValue = dRead;
    return;
  }
  const CWnd* pField = pDX->m_pDlgWnd->GetDlgItem(nId);
  // A disabled field never blocks OK, since the user could not correct it; its value stays what it
  // was.
  if (!bRefuse || pField == nullptr || !pField->IsWindowEnabled()) return;
  pDX->PrepareEditCtrl(nId);
  AfxReadTypedReal(sText, dRead);
  pDX->Fail();
}

}  // namespace

COutputFlyingTakayaDlg::COutputFlyingTakayaDlg() : CDialog(IDD_OUTPUT_FLYING_TAKAYA) {}

void COutputFlyingTakayaDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FLY_REF_LIST, m_list);
  DDX_Control(pDX, IDC_FLY_FIDUCIAL1, m_fiducial1);
  DDX_Control(pDX, IDC_FLY_FIDUCIAL2, m_fiducial2);
  DDX_Check(pDX, IDC_FLY_IC_CAP, m_bOutputIcCap);
  DDX_Check(pDX, IDC_FLY_IC_DIODE, m_bOutputIcDiode);
  DDX_Check(pDX, IDC_FLY_IC_OPEN, m_bOutputIcOpen);
  DDX_Check(pDX, IDC_FLY_CA8, m_bCA8);
  DDX_Check(pDX, IDC_FLY_CA9, m_bCA9);
  DDX_Check(pDX, IDC_FLY_BGA_CUSTOM, m_bOutputBGAandCustom);
  DDX_Check(pDX, IDC_FLY_OFFSET_LAYERS, m_bOffsetLayers);
  DDX_Text(pDX, IDC_FLY_SMD_OFFSET, m_sSmdOffset);
  DDX_Check(pDX, IDC_FLY_BT, m_bOutputBT);
  // The index can be set only once the combo holds its names; -1 leaves it without a selection.
  DDX_CBIndex(pDX, IDC_FLY_FIDUCIAL1, m_nFiducial1);
  DDX_CBIndex(pDX, IDC_FLY_FIDUCIAL2, m_nFiducial2);
  ExchangeNumber(pDX, IDC_FLY_X1, m_dX1, m_bRefuseNumbers);
  ExchangeNumber(pDX, IDC_FLY_Y1, m_dY1, m_bRefuseNumbers);
  ExchangeNumber(pDX, IDC_FLY_X2, m_dX2, m_bRefuseNumbers);
  ExchangeNumber(pDX, IDC_FLY_Y2, m_dY2, m_bRefuseNumbers);
  // The radio group yields 0, 1 or 2 for no reference, coordinates or fiducial, the same numbers
  // as nRefKind in a record.
  DDX_Radio(pDX, IDC_FLY_REF_NO, m_nRefMode);
  DDX_Check(pDX, IDC_FLY_BGA, m_bOutputBGA);
  DDX_Check(pDX, IDC_FLY_ONLY_ONE, m_bOnlyOne);
  DDX_Check(pDX, IDC_FLY_ADD_NC, m_bTakayaAddNC);
  DDX_Radio(pDX, IDC_FLY_OLD, m_iICOpenMethod);
  DDX_Check(pDX, IDC_FLY_GND_VCC, m_bOutputGndVccTest);
  ExchangeNumber(pDX, IDC_FLY_MIN_DIST, m_dICOpenMinDist, m_bRefuseNumbers);
  ExchangeNumber(pDX, IDC_FLY_SENSOR_OFFSET, m_dSensorOffset, m_bRefuseNumbers);
  DDX_Check(pDX, IDC_FLY_MERGE_C, m_bMergeByBomC);
  DDX_Check(pDX, IDC_FLY_MERGE_R, m_bMergeByBomR);
}

BOOL COutputFlyingTakayaDlg::OnInitDialog() {
  // Held until the controls are filled, so that change notifications on the way store nothing.
  m_bLoading = true;
  CDialog::OnInitDialog();
  m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, FlyingString(IDS_FLYING_TYPE), LVCFMT_LEFT, 100);
  m_list.InsertColumn(1, FlyingString(IDS_FLYING_COORDINATE), LVCFMT_LEFT, 240);
  // The list and the combos are filled before UpdateData(FALSE), which selects entries in them.
  FillReferenceList();
  FillFiducialCombos();
  m_sSmdOffset = FormatSmdOffsetText(m_aSmdOffset, m_aSmdOffsetThreshold, m_pUnitInfo);
  UpdateData(FALSE);
  // These texts must be in place before the handlers below run: each of those calls
  // UpdateData(TRUE), which would read a still empty edit as 0 and lose the caller's length.
  SetDlgItemText(IDC_FLY_SENSOR_OFFSET, LengthText(m_dSensorOffset));
  SetDlgItemText(IDC_FLY_MIN_DIST, LengthText(m_dICOpenMinDist));
  m_bLoading = false;
  // Called as if the user had clicked, to bring the enabled state of the dependent controls in
  // line with the loaded options.
  OnCA8();
  OnCA9();
  OnRefMode();
  OnIcOpen();
  EnableReferenceControls();
  return TRUE;
}

void COutputFlyingTakayaDlg::FillReferenceList() {
  for (int r = 0; r < 4; ++r) {
    const CString sName = FlyingString(r < 2 ? IDS_FLYING_TOP : IDS_FLYING_BOTTOM) +
                          FlyingString(r % 2 == 0 ? IDS_FLYING_BRP : IDS_FLYING_ABRP);
    m_list.InsertItem(r, sName);
    m_list.SetItemText(r, 1, DescribeSideRecord(m_aSideRecords[r], r % 2));
    m_list.SetCheck(r, m_bOutputBRPs[r]);
  }
  WidenColumnsToText(m_list);
}

void COutputFlyingTakayaDlg::FillFiducialCombos() {
  // Both combos get the same names in the same order. Records keep the fiducial's name and not its
  // position here, so the selection is looked up again by text.
  for (int i = 0; m_pPartManager != nullptr && i < m_pPartManager->GetPartCount(); ++i) {
    IPart* pPart = m_pPartManager->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->GetPartClass() != kFiducialClass) continue;
    CString sName;
    pPart->GetName(&sName);
    m_fiducial1.AddString(sName);
    m_fiducial2.AddString(sName);
  }
}

CString COutputFlyingTakayaDlg::LengthText(double dValue) {
  if (m_pUnitInfo == nullptr) return CString();
  // The value is in the current unit, while ValueToString takes board units, hence the conversion
  // first.
  return m_pUnitInfo->ValueToString(m_pUnitInfo->ValueFromUnit(dValue, kCurrentUnit), kCurrentUnit,
                                    m_pUnitInfo->GetUnitDecimal(nullptr, kCurrentUnit), FALSE, FALSE);
}

CString COutputFlyingTakayaDlg::PointText(POINT pt) {
  if (m_pUnitInfo == nullptr || IsUnset(pt)) return "[]";
  // Converts the local copy; the record keeps its absolute coordinates.
  m_pUnitInfo->AbsToUserXY(&pt);
  const UINT nDecimals = m_pUnitInfo->GetUnitDecimal(nullptr, kCurrentUnit);
  return "[" + m_pUnitInfo->ValueToString(pt.x, kCurrentUnit, nDecimals, FALSE, FALSE) + "," +
         m_pUnitInfo->ValueToString(pt.y, kCurrentUnit, nDecimals, FALSE, FALSE) + "]";
}

CString COutputFlyingTakayaDlg::DescribeSideRecord(const SIDE_RECORD& record, BOOL bSecond) {
  if (record.nRefKind == 0) return FlyingString(IDS_FLYING_NO);
  if (record.nRefKind == 1) {
    CString sText = PointText(record.ptRef1);
    // A second reference counts only for the second rows. With both points set, row 1 reads
    // "[x1,y1][x2,y2]", while row 0 shows the first pair alone.
    if (bSecond && !IsUnset(record.ptRef2)) sText += PointText(record.ptRef2);
    return sText;
  }
  CString sText = record.sRef1;
  if (bSecond && !record.sRef2.IsEmpty()) sText += ", " + record.sRef2;
  return sText;
}

BOOL COutputFlyingTakayaDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  // Stores on every keystroke, so a half-typed number arrives here too; ExchangeNumber then keeps
  // the last value that could be read.
  if (nCode == EN_CHANGE && (nId == IDC_FLY_X1 || nId == IDC_FLY_Y1 || nId == IDC_FLY_X2 || nId == IDC_FLY_Y2)) {
    StoreReferenceRow();
    return TRUE;
  }
  if (nCode == CBN_SELCHANGE && (nId == IDC_FLY_FIDUCIAL1 || nId == IDC_FLY_FIDUCIAL2)) {
    StoreReferenceRow();
    return TRUE;
  }
  if (nCode != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (nId) {
    case IDC_FLY_CA8: OnCA8(); return TRUE;
    case IDC_FLY_CA9: OnCA9(); return TRUE;
    case IDC_FLY_IC_OPEN: OnIcOpen(); return TRUE;
    case IDC_FLY_OLD:
    case IDC_FLY_NEW: OnIcOpenMethod(); return TRUE;
    case IDC_FLY_INPUT_IC: OnInputIc(); return TRUE;
    case IDC_FLY_REF_NO:
    case IDC_FLY_REF_XY:
    case IDC_FLY_REF_FIDUCIAL: OnRefMode(); return TRUE;
    case IDC_FLY_ONLY_ONE: OnOnlyOne(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL COutputFlyingTakayaDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader == nullptr || pHeader->code != LVN_ITEMCHANGED || pHeader->idFrom != IDC_FLY_REF_LIST)
    return CDialog::OnNotify(wParam, lParam, pResult);
  const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(lParam);
  // Only a row that has just gained the focus is loaded. Ticking a box also sends LVN_ITEMCHANGED,
  // and reloading for that would be needless: the ticks are read once, on OK.
  const bool bFocused = (pChange->uNewState & LVIS_FOCUSED) != 0 && (pChange->uOldState & LVIS_FOCUSED) == 0;
  if ((pChange->uChanged & LVIF_STATE) != 0 && bFocused && pChange->iItem >= 0 && pChange->iItem < 4) {
    // The row must change before the load, which picks its record by m_nCurRow.
    m_nCurRow = pChange->iItem;
    LoadReferenceRow();
  }
  return TRUE;
}

void COutputFlyingTakayaDlg::Enable(int nId, BOOL bEnable) {
  if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bEnable);
}

void COutputFlyingTakayaDlg::OnCA8() {
  // After a click the member still holds the old tick; reading the controls first makes the
  // enabling follow the new one.
  UpdateData(TRUE);
  Enable(IDC_FLY_BGA_CUSTOM, m_bCA8);
  Enable(IDC_FLY_OFFSET_LAYERS, m_bCA8);
}

void COutputFlyingTakayaDlg::OnCA9() {
  UpdateData(TRUE);
  for (int nId : {IDC_FLY_BT, IDC_FLY_BGA, IDC_FLY_MERGE_R, IDC_FLY_MERGE_C}) Enable(nId, m_bCA9);
}

void COutputFlyingTakayaDlg::OnIcOpen() {
  UpdateData(TRUE);
  Enable(IDC_FLY_OLD, m_bOutputIcOpen);
  Enable(IDC_FLY_NEW, m_bOutputIcOpen);
  // The fields of the new method depend on this tick as well, so they are set again from here.
  OnIcOpenMethod();
}

void COutputFlyingTakayaDlg::OnIcOpenMethod() {
  UpdateData(TRUE);
  // Method 1 is the new one. Its fields need both the test ticked and that method chosen; with the
  // test off they are grey whichever radio button is set.
  const BOOL bNew = m_bOutputIcOpen && m_iICOpenMethod == 1;
  for (int nId : {IDC_FLY_INPUT_IC, IDC_FLY_SENSOR_OFFSET, IDC_FLY_MIN_DIST}) Enable(nId, bNew);
}

void COutputFlyingTakayaDlg::OnInputIc() {
  CIcNameDlg dlg;
  dlg.m_pPartManager = m_pPartManager;
  // The name dialog works on a copy, so its Cancel leaves the list as it was.
  dlg.m_aIcOpenParts.Copy(m_aIcOpenParts);
  if (dlg.DoModal() == IDOK) m_aIcOpenParts.Copy(dlg.m_aIcOpenParts);
}

void COutputFlyingTakayaDlg::OnRefMode() {
  UpdateData(TRUE);
  EnableReferenceControls();
  StoreReferenceRow();
}

void COutputFlyingTakayaDlg::OnOnlyOne() {
  // Storing comes first because it reads the new tick into m_bOnlyOne, which the enabling then
  // uses.
  StoreReferenceRow();
  EnableReferenceControls();
}

// Works from m_nCurRow, m_nRefMode and m_bOnlyOne as they stand, so callers read the controls
// first. Odd rows are the second ones: row 3 in coordinate mode opens X2 and Y2 unless only one is
// ticked, row 2 never does. With no row chosen everything here is grey.
void COutputFlyingTakayaDlg::EnableReferenceControls() {
  const BOOL bRow = m_nCurRow != -1;
  const BOOL bSecondRow = bRow && m_nCurRow % 2 == 1;
  for (int nId : {IDC_FLY_REF_NO, IDC_FLY_REF_XY, IDC_FLY_REF_FIDUCIAL}) Enable(nId, bRow);
  Enable(IDC_FLY_X1, bRow && m_nRefMode == 1);
  Enable(IDC_FLY_Y1, bRow && m_nRefMode == 1);
  Enable(IDC_FLY_X2, bSecondRow && m_nRefMode == 1 && !m_bOnlyOne);
  Enable(IDC_FLY_Y2, bSecondRow && m_nRefMode == 1 && !m_bOnlyOne);
  Enable(IDC_FLY_FIDUCIAL1, bRow && m_nRefMode == 2);
  Enable(IDC_FLY_FIDUCIAL2, bSecondRow && m_nRefMode == 2 && !m_bOnlyOne);
  Enable(IDC_FLY_ONLY_ONE, bSecondRow && m_nRefMode != 0);
}

void COutputFlyingTakayaDlg::ShowPoint(int nIdX, int nIdY, POINT pt) {
  if (m_pUnitInfo == nullptr) return;
  m_pUnitInfo->AbsToUserXY(&pt);
  const UINT nDecimals = m_pUnitInfo->GetUnitDecimal(nullptr, kCurrentUnit);
  SetDlgItemText(nIdX, m_pUnitInfo->ValueToString(pt.x, kCurrentUnit, nDecimals, FALSE, FALSE));
  SetDlgItemText(nIdY, m_pUnitInfo->ValueToString(pt.y, kCurrentUnit, nDecimals, FALSE, FALSE));
}

void COutputFlyingTakayaDlg::LoadReferenceRow() {
  if (m_nCurRow < 0 || m_nCurRow >= 4) return;
  m_bLoading = true;
  // Picks up what the user has entered in the other controls, since the UpdateData(FALSE) below
  // writes all members back and would undo it.
  UpdateData(TRUE);
  const SIDE_RECORD& record = m_aSideRecords[m_nCurRow];
  m_nRefMode = record.nRefKind;
  // A name that is not among the combo's entries gives -1, and the combo shows no selection.
  m_nFiducial1 = record.sRef1.IsEmpty() ? -1 : m_fiducial1.FindStringExact(-1, record.sRef1);
  m_nFiducial2 = record.sRef2.IsEmpty() ? -1 : m_fiducial2.FindStringExact(-1, record.sRef2);
  m_bOnlyOne = (m_nRefMode == 1 && IsUnset(record.ptRef2)) || (m_nRefMode == 2 && m_nFiducial2 == -1);
  UpdateData(FALSE);
  // The exchange does not write the coordinate edits, so they are set here, still under
  // m_bLoading.
  if (!IsUnset(record.ptRef1)) ShowPoint(IDC_FLY_X1, IDC_FLY_Y1, record.ptRef1);
  if (!IsUnset(record.ptRef2)) ShowPoint(IDC_FLY_X2, IDC_FLY_Y2, record.ptRef2);
  EnableReferenceControls();
  m_bLoading = false;
}

// The reverse of ShowPoint: current unit to board units, then user to absolute coordinates.
// Without units the result is an unset point.
POINT COutputFlyingTakayaDlg::PointFromUser(double dX, double dY) {
  if (m_pUnitInfo == nullptr) return POINT{BOARD_UNSET, BOARD_UNSET};
  POINT pt{SatLong(m_pUnitInfo->ValueFromUnit(dX, kCurrentUnit)),
           SatLong(m_pUnitInfo->ValueFromUnit(dY, kCurrentUnit))};
  m_pUnitInfo->UserToAbsXY(&pt);
  return pt;
}

CString COutputFlyingTakayaDlg::SelectedName(CComboBox& combo) {
  CString sName;
  const int nSel = combo.GetCurSel();
  if (nSel >= 0) combo.GetLBText(nSel, sName);
  return sName;
}

void COutputFlyingTakayaDlg::StoreReferenceRow() {
  // Besides the loading guard, this covers the time before a row has been focused, when m_nCurRow
  // is -1.
  if (m_bLoading || m_nCurRow < 0 || m_nCurRow >= 4) return;
  UpdateData(TRUE);
  SIDE_RECORD& record = m_aSideRecords[m_nCurRow];
  record.nRefKind = m_nRefMode;
  // Points and names are both stored whatever the mode; nRefKind says which of them the list text
  // uses. An empty X or Y counts as 0, so the point becomes the user origin and not an unset one.
  record.ptRef1 = PointFromUser(m_dX1, m_dY1);
  record.ptRef2 = m_bOnlyOne ? POINT{BOARD_UNSET, BOARD_UNSET} : PointFromUser(m_dX2, m_dY2);
  record.sRef1 = SelectedName(m_fiducial1);
  record.sRef2 = m_bOnlyOne ? CString() : SelectedName(m_fiducial2);
  m_list.SetItemText(m_nCurRow, 1, DescribeSideRecord(record, m_nCurRow % 2));
  WidenColumnsToText(m_list);
}

void COutputFlyingTakayaDlg::OnOK() {
  // Set for this one read only; while typing, the same exchange must let unfinished numbers pass.
  m_bRefuseNumbers = true;
  const BOOL bRead = UpdateData(TRUE);
  m_bRefuseNumbers = false;
  if (!bRead) return;
  // At least one program format has to be ticked; the dialog stays open otherwise.
  if (!m_bCA8 && !m_bCA9) return;
  CArray<int, int> offsets;
  CArray<int, int> thresholds;
  // Parsed into local arrays, so that a refused table or a later check leaves the caller's arrays
  // untouched.
  if (!ParseSmdOffsetText(m_sSmdOffset, offsets, thresholds, m_pUnitInfo)) return;
  if (m_bOutputIcOpen && m_iICOpenMethod == 1 && (m_dSensorOffset <= 0 || m_dICOpenMinDist <= 0)) return;
  // The reference records need no step of their own here, as each edit has already stored them.
  for (int r = 0; r < 4; ++r) m_bOutputBRPs[r] = m_list.GetCheck(r);
  m_aSmdOffset.Copy(offsets);
  m_aSmdOffsetThreshold.Copy(thresholds);
  EndDialog(IDOK);
}

CIcNameDlg::CIcNameDlg() : CDialog(IDD_IC_NAME) {}

BOOL CIcNameDlg::OnInitDialog() {
  m_sNames.Empty();
  const int nParts = m_pPartManager == nullptr ? 0 : m_pPartManager->GetPartCount();
  for (INT_PTR i = 0; i < m_aIcOpenParts.GetSize(); ++i) {
    const int nIndex = m_aIcOpenParts[i];
    // Indexes outside the part list are passed over, so they vanish from the list once OK rebuilds
    // it from the text.
    if (nIndex < 0 || nIndex >= nParts) continue;
    CString sName;
    m_pPartManager->GetPart(nIndex)->GetName(&sName);
    m_sNames += sName + "\r\n";
  }
  // The base call comes last because its data exchange puts m_sNames into the edit.
  return CDialog::OnInitDialog();
}

void CIcNameDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_IC_NAMES, m_sNames);
}

void CIcNameDlg::OnOK() {
  UpdateData(TRUE);
  // The list is rebuilt from the text. If parsing fails the dialog stays open with the list
  // already changed, which does no harm: the caller copies it only after IDOK.
  m_aIcOpenParts.RemoveAll();
  if (ParseIcNames(m_sNames, m_aIcOpenParts, m_pPartManager)) EndDialog(IDOK);
}
