// The wiring-map view's show dialog.
#include "MapShowDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IProbeDB.h>
#include <ui/DataExchange.h>

#include "command/AssistHoleTypes.h"
#include "res/FixturedeskResource.h"

namespace {

/// The nail and line boxes of the probe kinds 0 to 5.
constexpr int kNailIds[CMapShowDlg::PROBE_KINDS] = {IDC_MAP_TEST_NAIL,  IDC_MAP_EC_NAIL, IDC_MAP_PRESS_NAIL,
                                                    IDC_MAP_TRANS_NAIL, IDC_MAP_SW_NAIL, IDC_MAP_TJET_NAIL};
// Index k has to mean the same kind here as in kNailIds: EnableControls enables line box k by nail
// box k, and k itself goes to the draw object as the kind.
constexpr int kLineIds[CMapShowDlg::PROBE_KINDS] = {IDC_MAP_TEST_LINE,  IDC_MAP_EC_LINE, IDC_MAP_PRESS_LINE,
                                                    IDC_MAP_TRANS_LINE, IDC_MAP_SW_LINE, IDC_MAP_TJET_LINE};
/// The order in which OK writes the kinds.
constexpr int kWriteOrder[CMapShowDlg::PROBE_KINDS] = {0, 1, 4, 2, 3, 5};

}  // namespace

CMapShowDlg::CMapShowDlg(CWnd* pParent) : CFixturedeskDialog(IDD_MAP_SHOW, pParent) {}

// Runs in both directions: OnInitDialog sends the members to the controls, OnOK reads them back.
// It also binds the combo and the list, which has to happen before FillRangeCombo and
// FillAssistList add items.
void CMapShowDlg::DoDataExchange(CDataExchange* pDX) {
  CFixturedeskDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MAP_RANGE_COMBO, m_comboRange);
  DDX_Control(pDX, IDC_MAP_ASSIST_LIST, m_listAssist);
  for (int k = 0; k < PROBE_KINDS; ++k) {
    DDX_Check(pDX, kNailIds[k], m_bNail[k]);
    DDX_Check(pDX, kLineIds[k], m_bLine[k]);
  }
  DDX_Check(pDX, IDC_NAIL_TEXT, m_bNailText);
  DDX_Check(pDX, IDC_MAP_ASSIST_LINK, m_bAssistLink);
  DDX_Check(pDX, IDC_MAP_SECOND_LINE, m_bSecondMapLine);
  DDX_Check(pDX, IDC_GUIDE_PIN, m_bGuidePin);
  DDX_Check(pDX, IDC_BACKUP_TP, m_bBackupNail);
  DDX_Check(pDX, IDC_MAP_SHOW_RANGE, m_bShowRange);
  DDX_Text(pDX, IDC_MAP_RANGE_FROM, m_nFrom);
  DDX_Text(pDX, IDC_MAP_RANGE_TO, m_nTo);
  DDX_Check(pDX, IDC_MAP_PRESS_SPACE, m_bPressSpace);
  DDX_Check(pDX, IDC_MAP_PRESS_EXTRA, m_bPressExtra);
  // The distance is shown through the unit information, and read back as a number.
  if (pDX->m_bSaveAndValidate) DDX_Text(pDX, IDC_MAP_PRESS_EXTRA_DIST, m_fExtraDist);
  DDX_Check(pDX, IDC_MAP_LINE_EDITABLE, m_bMapLineEditable);
  DDX_Check(pDX, IDC_MAP_TEXT_EDITABLE, m_bMapTextEditable);
}

BOOL CMapShowDlg::OnInitDialog() {
  CFixturedeskDialog::OnInitDialog();
  if (m_pDraw == nullptr) return TRUE;
  FillRangeCombo();
  ReadStates();
  FillAssistList();
  // Follows ReadStates, whose members it shows, and precedes EnableControls, which looks at the
  // boxes themselves and not at the members.
  UpdateData(FALSE);
  EnableControls();
  // Set by hand after UpdateData because DoDataExchange handles this field only when reading.
  if (m_pProbeDB != nullptr && m_pUnitInfo != nullptr)
    SetDlgItemText(IDC_MAP_PRESS_EXTRA_DIST, m_pUnitInfo->ValueToString(m_pProbeDB->GetSecondLength(), kCurrentUnit,
                                                                        kUnitDecimals, FALSE, FALSE));
  return TRUE;
}

// The sections follow one another without gaps from 1: lengths 100 and 50 give 1 - 100 and 101 -
// 150.
void CMapShowDlg::FillRangeCombo() {
  int nStart = 1;
  for (int i = 0; i < RANGE_SECTIONS; ++i) {
    const int nEnd = nStart + m_pDraw->GetMapTextSectionLength(i) - 1;
    CString sText;
    sText.Format("%4d - %4d", nStart, nEnd);
    const int nItem = m_comboRange.AddString(sText);
    // End and start share one value: 101 - 150 becomes 150 * 65536 + 101 = 9830501, which
    // OnRangeChosen splits again; that needs numbers below 65536. The index comes from AddString,
    // since a sorted combo may not insert at i.
    m_comboRange.SetItemData(nItem, static_cast<DWORD_PTR>(nEnd) * 65536 + static_cast<DWORD_PTR>(nStart));
    nStart = nEnd + 1;
  }
}

void CMapShowDlg::ReadStates() {
  for (int k = 0; k < PROBE_KINDS; ++k) {
    // The second argument picks the part of the kind: FALSE its nails, TRUE its map lines.
    m_bNail[k] = m_pDraw->GetProbeTypeVisible(k, FALSE);
    m_bLine[k] = m_pDraw->GetProbeTypeVisible(k, TRUE);
  }
  m_bNailText = m_pDraw->GetNailTextVisible();
  m_bAssistLink = m_pDraw->GetMapAssistLinkVisible();
  m_bSecondMapLine = m_pDraw->GetSecondMapLineVisible();
  m_bGuidePin = m_pDraw->GetGuidePinVisible();
  m_bBackupNail = m_pDraw->GetBackupNailVisible();
  m_bShowRange = m_pDraw->GetShowRange(&m_nFrom, &m_nTo);
  m_bPressSpace = m_pDraw->GetPressBarSpaceVisible();
  m_bPressExtra = m_pDraw->GetPressBarExtraSpaceVisible();
  m_bMapLineEditable = m_pDraw->GetMapLineEditable();
  m_bMapTextEditable = m_pDraw->GetMapTextEditable();
}

void CMapShowDlg::FillAssistList() {
  // Without the probe database the list stays empty, so WriteStates changes no name's visibility.
  if (m_pProbeDB == nullptr) return;
  for (int nType : AssistHoleTypesInUse(m_pLayerList, m_pProbeDB->GetProbeCount(ASSIST_HOLE_KIND))) {
    if (m_pProbeDB->IsJoinMap(ASSIST_HOLE_KIND, nType)) continue;
    CString sName;
    m_pProbeDB->GetProbeTypeName(&sName, ASSIST_HOLE_KIND, nType);
    const int nItem = m_listAssist.AddString(sName);
    // The name is the key for the visibility: WriteStates takes it from the list text, so the text
    // has to stay the bare type name.
    m_listAssist.SetCheck(nItem, m_pDraw->GetNameVisible(sName) ? BST_CHECKED : BST_UNCHECKED);
  }
}

// Reads the controls, so it is up to date after a click without an UpdateData. A line box goes
// grey with its nail box but keeps its check, which OK still writes.
void CMapShowDlg::EnableControls() {
  for (int k = 0; k < PROBE_KINDS; ++k) GetDlgItem(kLineIds[k])->EnableWindow(IsDlgButtonChecked(kNailIds[k]) != 0);
  const BOOL bRange = IsDlgButtonChecked(IDC_MAP_SHOW_RANGE) != 0;
  for (int nId : {IDC_MAP_RANGE_FROM, IDC_MAP_RANGE_TO, IDC_MAP_RANGE_COMBO}) GetDlgItem(nId)->EnableWindow(bRange);
  GetDlgItem(IDC_MAP_PRESS_EXTRA_DIST)->EnableWindow(IsDlgButtonChecked(IDC_MAP_PRESS_EXTRA) != 0);
}

void CMapShowDlg::OnRangeChosen() {
  const int nSel = m_comboRange.GetCurSel();
  if (nSel < 0) return;
  const DWORD_PTR nData = m_comboRange.GetItemData(nSel);
  CString sText;
  // Undoes the packing of FillRangeCombo: 9830501 gives 101 as remainder and 150 as quotient. Only
  // the edit fields change; m_nFrom and m_nTo follow when OK reads them.
  sText.Format("%d", static_cast<int>(nData % 65536));
  SetDlgItemText(IDC_MAP_RANGE_FROM, sText);
  sText.Format("%d", static_cast<int>(nData / 65536));
  SetDlgItemText(IDC_MAP_RANGE_TO, sText);
}

BOOL CMapShowDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) EnableControls();
  if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == IDC_MAP_RANGE_COMBO) OnRangeChosen();
  return CFixturedeskDialog::OnCommand(wParam, lParam);
}

void CMapShowDlg::WriteStates() {
  for (int k : kWriteOrder) m_pDraw->SetProbeTypeVisible(k, FALSE, m_bNail[k]);
  for (int k : kWriteOrder) m_pDraw->SetProbeTypeVisible(k, TRUE, m_bLine[k]);
  m_pDraw->SetShowRange(m_bShowRange, &m_nFrom, &m_nTo);
  for (int i = 0; i < m_listAssist.GetCount(); ++i) {
    CString sName;
    m_listAssist.GetText(i, sName);
    m_pDraw->SetNameVisible(sName, m_listAssist.GetCheck(i) != 0);
  }
  m_pDraw->SetPressBarSpaceVisible(m_bPressSpace);
  m_pDraw->SetPressBarExtraSpaceVisible(m_bPressExtra);
  // The typed distance is in the current unit, as OnInitDialog showed it, and goes back to the
  // database's own unit as a whole number.
  if (m_pProbeDB != nullptr && m_pUnitInfo != nullptr)
    m_pProbeDB->SetSecondLength(static_cast<int>(m_pUnitInfo->ValueFromUnit(m_fExtraDist, kCurrentUnit)));
  m_pDraw->SetNailTextVisible(m_bNailText);
  m_pDraw->SetMapAssistLinkVisible(m_bAssistLink);
  m_pDraw->SetSecondMapLineVisible(m_bSecondMapLine);
  m_pDraw->SetGuidePinVisible(m_bGuidePin);
  m_pDraw->SetBackupNailVisible(m_bBackupNail);
  m_pDraw->SetMapLineEditable(m_bMapLineEditable);
  m_pDraw->SetMapTextEditable(m_bMapTextEditable);
}

void CMapShowDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Checked only while the range is switched on, and before anything is written: 5 to 5 passes, 10
  // to 5 leaves the dialog open.
  if (m_bShowRange && (m_nFrom < 0 || m_nTo < 0 || m_nFrom > m_nTo)) return;
  if (m_pDraw != nullptr) WriteStates();
  EndDialog(IDOK);
}
