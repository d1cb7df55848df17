// "Select Test-Point" and its rule list.
#include "testpt/SelectTestPtDlg.h"

#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <corekit/IMath.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <fixturedesk/ProbeTypes.h>
#include <testbench/ITestbenchTool.h>
#include <ui/BCGPButton.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>
#include <ui/GridHeadings.h>
#include <ui/TabCtrl.h>

#include "res/FixturedeskResource.h"
#include "testpt/RuleDialogs.h"
#include "testpt/TestPtRuleFile.h"

namespace {

// Shows a test-point rule set in a dialog, lets the user edit it and writes it back. LoadRules
// copies the rules from m_pRules into the list, whose items own their records, and fills the grid
// and the edits; StoreRules goes the other way once TestEntries has passed everything. Saving to a
// file stores the entries first, and loading one fills the controls again. The advanced options
// are the exception: they go straight into m_pRules when their own dialog is confirmed.
constexpr int kMargin = 10;
constexpr int kNetColumnWidth = 130;
constexpr int kCountColumnWidth = 40;
constexpr int kGridRowHeight = 20;
constexpr int kFileNameBuffer = 260;
// The index is shared by the tabs, m_sForcePins and m_asForceNames: 0 other side, 1 same side, 2
// both. A change of order has to be made in all of them.
const int kForceEdits[3] = {IDC_STP_FORCE_OTHER, IDC_STP_FORCE_SAME, IDC_STP_FORCE_BOTH};

// Without a space after the comma, but ParseDCodes and ParsePinNames read the text back either
// way.
CString Joined(const CArray<int, int>& values) {
  CString sText;
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    CString sValue;
    sValue.Format("%d", values[i]);
    sText += (i == 0 ? "" : ",") + sValue;
  }
  return sText;
}

CString Joined(const CStringArray& names) {
  CString sText;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) sText += (i == 0 ? "" : ",") + names[i];
  return sText;
}

CString TrimmedLeft(CString s) {
  s.TrimLeft();
  return s;
}

bool IsPinSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void Message(UINT nId) {
  AfxMessageBox(FixturedeskString(nId), MB_OK);
}

}  // namespace

// Frees a record made with new in LoadRules or EditRule; null is allowed, as delete ignores it.
void FreeRuleRecord(SELECT_TP_RULE* pRule) {
  delete pRule;
}

// The rule list.

BOOL CRuleEditListBox::RemoveItem(int iIndex) {
  // The record goes only with a real deletion. An item that is merely taken out to be put back, as
  // in a move, must keep it. It has to be read before the base call, which removes the item and
  // its data.
  if (IsActualDelete()) FreeRuleRecord(reinterpret_cast<SELECT_TP_RULE*>(GetItemData(iIndex)));
  return CBCGPEditListBox::RemoveItem(iIndex);
}

void CRuleEditListBox::OnClickButton(int iButton) {
  const UINT nId = GetButtonID(iButton);
  // A WM_COMMAND carries its id in the low 16 bits. Larger ids belong to the standard buttons and
  // go to the base class; the dialog's own ids are sent on as commands.
  if (nId > 0xFFFF) {
    CBCGPEditListBox::OnClickButton(iButton);
    return;
  }
  CWnd* pTarget = GetOwner() != nullptr ? GetOwner() : GetParent();
  // The high word of nId is 0, which equals BN_CLICKED, so OnCommand of the dialog treats this as
  // a button click.
  if (pTarget != nullptr) pTarget->SendMessage(WM_COMMAND, nId, reinterpret_cast<LPARAM>(m_hWnd));
}

void CRuleEditListBox::OnDblClkItem(int) {
  // A double click acts as the edit button does; EditRule then takes the selected item.
  CWnd* pTarget = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (pTarget != nullptr) pTarget->SendMessage(WM_COMMAND, IDC_STP_EDIT, reinterpret_cast<LPARAM>(m_hWnd));
}

void CRuleEditListBox::RemoveAllRules() {
  if (m_hWnd == nullptr) return;
  // Without the flag RemoveItem would drop the items and leak their records. It is reset
  // afterwards so that later moves do not free anything.
  m_bIsActualDelete = TRUE;
  // From the end, so that a removal does not shift the items still to come.
  for (int i = GetCount() - 1; i >= 0; --i) RemoveItem(i);
  m_bIsActualDelete = FALSE;
}

// The dialog.

CSelectTestPtDlg::CSelectTestPtDlg(CWnd* pParent) : CDialog(IDD_SELECT_TEST_PT, pParent) {}

CSelectTestPtDlg::~CSelectTestPtDlg() = default;

INT_PTR CSelectTestPtDlg::DoModal() {
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

void CSelectTestPtDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_STP_NET_GRID, m_netGrid);
  DDX_Text(pDX, IDC_STP_TITLE, m_sTitle);
  DDX_Check(pDX, IDC_STP_NO_DCODE, m_bNotSelectDCode);
  DDX_Text(pDX, IDC_STP_TOP_DCODES, m_sTopDCodes);
  DDX_Text(pDX, IDC_STP_BOT_DCODES, m_sBotDCodes);
  DDX_Check(pDX, IDC_STP_SECOND_TIME, m_bSelectSecondTime);
  DDX_Check(pDX, IDC_STP_FOUR_WIRE, m_bFourWire);
  DDX_Text(pDX, IDC_STP_FOUR_WIRE_PINS, m_sFourWirePins);
  DDX_Check(pDX, IDC_STP_FORCE_PIN, m_bForcePin);
  // All three edits are exchanged, including the two that the tab hides.
  for (int i = 0; i < 3; ++i) DDX_Text(pDX, kForceEdits[i], m_sForcePins[i]);
}

BOOL CSelectTestPtDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pInsertButton = std::make_unique<CBCGPButton>();
  m_pDeleteButton = std::make_unique<CBCGPButton>();
  const struct {
    CBCGPButton* pButton;
    int nId;
    UINT nImage;
    UINT nTip;
  } buttons[] = {{m_pInsertButton.get(), IDC_STP_GRID_INSERT, IDB_GRID_INSERT, IDS_GRID_INSERT},
                 {m_pDeleteButton.get(), IDC_STP_GRID_DELETE, IDB_GRID_DELETE, IDS_GRID_DELETE}};
  for (const auto& b : buttons) {
    // A button whose control cannot be taken over is left as it is.
    if (!b.pButton->SubclassDlgItem(b.nId, this)) continue;
    b.pButton->SetImage(b.nImage);
    b.pButton->SetTooltip(FixturedeskString(b.nTip));
  }
  // The grid and the list are set up before LoadRules fills them, and the tab gets its pages
  // before ShowForceTab asks for the current one.
  SetUpGrid();
  SetUpList();
  auto* pTabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_STP_FORCE_TAB));
  const UINT tabs[] = {IDS_TAB_OTHER_SIDE, IDS_TAB_THE_SIDE, IDS_BOTH_SIDE};
  for (int i = 0; i < 3; ++i) pTabs->InsertItem(i, FixturedeskString(tabs[i]));
  pTabs->SetCurSel(0);
  ShowForceTab();
  LoadRules();
  // Comes last, since LoadRules may have widened the columns to their texts.
  WidenWindowToColumns(m_netGrid);
  return TRUE;
}

void CSelectTestPtDlg::SetUpGrid() {
  const CString titles[] = {FixturedeskString(IDS_NET_NAME), FixturedeskString(IDS_NET_TP_COUNT)};
  const int widths[] = {kNetColumnWidth, kCountColumnWidth};
  // Row 0 holds the titles, so the net entries start at row 1 everywhere below.
  m_netGrid.InitGrid(1, 2, nullptr, titles, kGridRowHeight, widths, 1, 0);
  m_netGrid.SetColType(0, GVCT_COMBO);
  CStringArray names;
  const int nNets = m_pGraphicData != nullptr ? m_pGraphicData->GetNetCount() : 0;
  for (int i = 0; i < nNets; ++i) {
    const CString sName = NetName(i);
    // Nets without a name cannot be chosen, as the stored entry is found again by its name.
    if (!sName.IsEmpty()) names.Add(sName);
  }
  m_netGrid.SetColComoboItems(0, names);
  m_netGrid.EnableAutoAddRow(TRUE);
  m_netGrid.ShowWindow(SW_SHOW);
}

void CSelectTestPtDlg::SetUpList() {
  CWnd* pPlace = GetDlgItem(IDC_STP_RULE_LIST);
  // The control in the template only marks the place. Its position and caption must be read before
  // it is destroyed, and the new list takes over its id.
  CRect rc;
  pPlace->GetWindowRect(&rc);
  // The rectangle comes in screen coordinates, but a child window is placed in those of the
  // dialog.
  ScreenToClient(&rc);
  CString sCaption;
  pPlace->GetWindowText(sCaption);
  pPlace->DestroyWindow();
  m_ruleList.Create(sCaption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_STP_RULE_LIST);
  m_ruleList.SetStandardButtons(BGCEDITLISTBOX_BTN_DELETE | BGCEDITLISTBOX_BTN_UP | BGCEDITLISTBOX_BTN_DOWN);
  const struct {
    UINT nImage;
    UINT nTip;
    UINT nId;
  } own[] = {{IDB_RULE_ADD, IDS_RULE_ADD, IDC_STP_ADD},
             {IDB_RULE_EDIT, IDS_RULE_EDIT, IDC_STP_EDIT},
             {IDB_RULE_LOAD, IDS_RULE_LOAD_FILE, IDC_STP_LOAD_FILE},
             {IDB_RULE_SAVE, IDS_RULE_SAVE_AS, IDC_STP_SAVE_AS}};
  // These ids fit 16 bits and so reach OnCommand through OnClickButton of the list.
  for (const auto& b : own) m_ruleList.AddButton(b.nImage, FixturedeskString(b.nTip), 0, 0, b.nId);
}

CString CSelectTestPtDlg::NetName(int nNet) const {
  CString sName;
  if (m_pGraphicData != nullptr) m_pGraphicData->GetNetName(&sName, nNet);
  return sName;
}

CString CSelectTestPtDlg::Length(int nValue) const {
  // Without unit info the board value itself is shown as a whole number.
  if (m_pUnitInfo == nullptr) {
    CString s;
    s.Format("%d", nValue);
    return s;
  }
  return m_pUnitInfo->ValueToString(nValue, m_pUnitInfo->GetUnit(), kUnitDecimals, FALSE, FALSE);
}

// From here on the list owns the record and frees it in RemoveItem.
void CSelectTestPtDlg::AddRuleItem(SELECT_TP_RULE* pRule) {
  m_ruleList.AddItem(GetRuleText(pRule), reinterpret_cast<DWORD_PTR>(pRule));
}

void CSelectTestPtDlg::LoadRules() {
  m_ruleList.RemoveAllRules();
  // Drops the rows of the earlier rule set and keeps the title row.
  m_netGrid.SetRowCount(1);
  m_sTitle = m_pRules->m_sName;
  for (INT_PTR i = 0; i < m_pRules->m_aRules.GetSize(); ++i) {
    auto* pRule = new SELECT_TP_RULE;
    // The list works on copies, so adding, editing or deleting a rule leaves m_pRules as it is
    // until WriteRules.
    m_pRules->CopyRule(pRule, m_pRules->m_aRules[i]);
    AddRuleItem(pRule);
  }
  FillGridNets();
  WidenColumnsToText(m_netGrid);
  m_bNotSelectDCode = m_pRules->m_nNoDCode;
  m_sTopDCodes = Joined(m_pRules->m_anDCodeTop);
  m_sBotDCodes = Joined(m_pRules->m_anDCodeBottom);
  m_bForcePin = m_pRules->m_nForceSelect;
  for (int i = 0; i < 3; ++i) m_sForcePins[i] = Joined(m_pRules->m_asForceNames[i]);
  m_sFourWirePins = Joined(m_pRules->m_asTwoProbePins);
  m_bSelectSecondTime = m_pRules->m_nSecondTime;
  m_bFourWire = m_pRules->m_nTwoProbe;
  // The members must be in the controls before UpdateEnables, which reads the checks from the
  // window.
  UpdateData(FALSE);
  UpdateEnables();
}

void CSelectTestPtDlg::FillGridNets() {
  const INT_PTR nEntries = m_pRules->m_aNetTPCounts.GetSize();
  if (nEntries > 0) {
    // One row for the titles and one empty row for a new entry: 3 entries give 5 rows, with rows 1
    // to 3 filled and row 4 empty.
    m_netGrid.SetRowCount(static_cast<int>(nEntries) + 2);
    for (int i = 0; i < nEntries; ++i) {
      CString sCount;
      sCount.Format("%d", m_pRules->m_aNetTPCounts[i].nCount);
      m_netGrid.SetItemText(i + 1, 0, NetName(m_pRules->m_aNetTPCounts[i].nNet));
      m_netGrid.SetItemText(i + 1, 1, sCount);
    }
    return;
  }
  // With no stored counts the grid proposes the nets of both side arrays, the second after the
  // first, and leaves their counts empty.
  CArray<int, int> nets;
  CArray<int, int> power;
  if (m_pGraphicData != nullptr) {
    m_pGraphicData->GetSideArray(FALSE, &nets);
    m_pGraphicData->GetSideArray(TRUE, &power);
  }
  nets.Append(power);
  m_netGrid.SetRowCount(static_cast<int>(nets.GetSize()) + 2);
  for (int i = 0; i < nets.GetSize(); ++i) m_netGrid.SetItemText(i + 1, 0, NetName(nets[i]));
}

void CSelectTestPtDlg::UpdateEnables() {
  const BOOL bDCodes = IsDlgButtonChecked(IDC_STP_NO_DCODE) != 0;
  GetDlgItem(IDC_STP_TOP_DCODES)->EnableWindow(bDCodes);
  GetDlgItem(IDC_STP_BOT_DCODES)->EnableWindow(bDCodes);
  const BOOL bForce = IsDlgButtonChecked(IDC_STP_FORCE_PIN) != 0;
  for (const int nId : kForceEdits) GetDlgItem(nId)->EnableWindow(bForce);
  GetDlgItem(IDC_STP_FORCE_TAB)->EnableWindow(bForce);
  GetDlgItem(IDC_STP_FOUR_WIRE_PINS)->EnableWindow(IsDlgButtonChecked(IDC_STP_FOUR_WIRE) != 0);
}

void CSelectTestPtDlg::ShowForceTab() {
  const int nTab = static_cast<CTabCtrl*>(GetDlgItem(IDC_STP_FORCE_TAB))->GetCurSel();
  // The three edits take turns: only the one of the chosen tab is visible.
  for (int i = 0; i < 3; ++i) GetDlgItem(kForceEdits[i])->ShowWindow(i == nTab ? SW_SHOW : SW_HIDE);
}

BOOL CSelectTestPtDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader != nullptr && pHeader->idFrom == IDC_STP_FORCE_TAB && pHeader->code == TCN_SELCHANGE) ShowForceTab();
  return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CSelectTestPtDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Other notifications, such as a change in an edit, become 0 and go on to the base class, so
  // they cannot set off an action by their id.
  switch (HIWORD(wParam) == BN_CLICKED ? LOWORD(wParam) : 0) {
    case IDC_STP_ADD: EditRule(FALSE); return TRUE;
    case IDC_STP_EDIT: EditRule(TRUE); return TRUE;
    case IDC_STP_LOAD_FILE: OnLoadFromFile(); return TRUE;
    case IDC_STP_SAVE_AS: OnSaveAs(); return TRUE;
    case IDC_STP_SAVE: OnSaveDefault(); return TRUE;
    case IDC_STP_LOAD: OnLoadDefault(); return TRUE;
    case IDC_STP_ADVANCED: OnAdvanced(); return TRUE;
    case IDC_STP_GRID_INSERT: m_netGrid.InsertNewRow(); return TRUE;
    case IDC_STP_GRID_DELETE:
      // Protects the title row, and also covers a grid without a focus cell if its row is
      // negative.
      if (m_netGrid.GetFocusCell().row >= m_netGrid.GetFixedRowCount())
        m_netGrid.DeleteRow(m_netGrid.GetFocusCell().row);
      return TRUE;
    default: break;
  }
  const BOOL bHandled = CDialog::OnCommand(wParam, lParam);
  const int nId = LOWORD(wParam);
  // Only these three checks change what is enabled; the base class has handled the command by now.
  if (nId == IDC_STP_NO_DCODE || nId == IDC_STP_FORCE_PIN || nId == IDC_STP_FOUR_WIRE) UpdateEnables();
  return bHandled;
}

void CSelectTestPtDlg::OnOK() {
  // A failed test has shown its message, and the dialog stays open.
  if (StoreRules()) EndDialog(IDOK);
}

void CSelectTestPtDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // A size message can arrive while the dialog is being created, before the list and the grid have
  // windows.
  if (m_ruleList.m_hWnd == nullptr || m_netGrid.m_hWnd == nullptr) return;
  CRect rc;
  m_ruleList.GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The top left corner stays and the list grows to the right and down: with cx 600 and left 200
  // it becomes 600 - 10 - 200 = 390 wide.
  m_ruleList.MoveWindow(rc.left, rc.top, cx - kMargin - rc.left, cy - kMargin - rc.top);
  m_netGrid.GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The grid keeps its width and follows the height only, which leaves the list beside it in
  // place.
  m_netGrid.MoveWindow(rc.left, rc.top, rc.Width(), cy - kMargin - rc.top);
}

void CSelectTestPtDlg::OnDestroy() {
  // Must run before the base call: RemoveAllRules does nothing once the list has no window, and
  // the records would leak.
  m_ruleList.RemoveAllRules();
  CDialog::OnDestroy();
}

// Storing.

BOOL CSelectTestPtDlg::StoreRules() {
  // WriteRules empties m_pRules first, so it may run only after all tests have passed; a failure
  // leaves the rule set untouched.
  if (!UpdateData(TRUE) || !TestEntries()) return FALSE;
  WriteRules();
  return TRUE;
}

BOOL CSelectTestPtDlg::TestGridRows() {
  const int nRows = m_netGrid.GetRowCount();
  for (int nRow = 1; nRow < nRows; ++nRow) {
    const CString sName = TrimmedLeft(m_netGrid.GetItemText(nRow, 0));
    const CString sCount = m_netGrid.GetItemText(nRow, 1);
    // The row for a new entry is left out; a filled last row is kept as the others.
    if (nRow == nRows - 1 && sName.IsEmpty() && sCount.IsEmpty()) break;
    const bool bNet = !sName.IsEmpty() && m_pGraphicData != nullptr && m_pGraphicData->FindNet(sName) != -1;
    int nCount = 0;
    // The net must exist and the count must be a whole number of at least 2.
    if (!bNet || CNumberScan::Int(sCount.GetString(), nCount, 2) != NUMBER_OK) {
      // Puts the focus on the cell at fault: the name if the net is unknown, otherwise the count.
      m_netGrid.SetFocusCell(nRow, bNet ? 1 : 0);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CSelectTestPtDlg::TestEntries() {
  if (!TestGridRows()) {
    Message(IDS_NET_COUNT_INVALID);
    return FALSE;
  }
  // Only a target for the trial parse; WriteRules parses the texts again into the rule set.
  CArray<int, int> codes;
  // One side may stay empty, but not both. ParseDCodes returns FALSE for an empty text, so
  // emptiness is asked first.
  if (m_bNotSelectDCode && ((m_sTopDCodes.IsEmpty() && m_sBotDCodes.IsEmpty()) ||
                            (!m_sTopDCodes.IsEmpty() && !ParseDCodes(m_sTopDCodes, m_pTopDCodes, codes)) ||
                            (!m_sBotDCodes.IsEmpty() && !ParseDCodes(m_sBotDCodes, m_pBotDCodes, codes)))) {
    Message(IDS_DCODE_INVALID);
    return FALSE;
  }
  if (m_bForcePin) {
    CStringArray names;
    bool bParsed = true;
    for (const CString& sText : m_sForcePins) {
      CString sUpper = sText;
      sUpper.MakeUpper();
      // An empty edit is fine as long as another one gives a name; the test after the loop catches
      // the case where all three are empty.
      if (!sUpper.IsEmpty() && !ParsePinNames(sUpper, names)) bParsed = false;
    }
    if (!bParsed || names.IsEmpty()) {
      Message(IDS_FORCE_PIN_INCORRECT);
      return FALSE;
    }
  }
  CStringArray pins;
  // Unlike the force pins, these names are tested as typed, without a change to upper case, and an
  // empty text fails.
  if (m_bFourWire && !ParsePinNames(m_sFourWirePins, pins)) {
    Message(IDS_FOUR_WIRE_INCORRECT);
    return FALSE;
  }
  return TRUE;
}

void CSelectTestPtDlg::WriteRules() {
  // Has to come first, because the parsers below only append to the lists of the rule set.
  m_pRules->RemoveAll(FALSE);
  m_pRules->m_sName = m_sTitle;
  for (int i = 0; i < m_ruleList.GetCount(); ++i) {
    auto* pRule = new SELECT_TP_RULE;
    // A second copy: the list keeps its own records, so the dialog can go on after a save to a
    // file.
    m_pRules->CopyRule(pRule, reinterpret_cast<const SELECT_TP_RULE*>(m_ruleList.GetItemData(i)));
    m_pRules->m_aRules.Add(pRule);
  }
  const int nRows = m_netGrid.GetRowCount();
  for (int nRow = 1; nRow < nRows; ++nRow) {
    const CString sName = TrimmedLeft(m_netGrid.GetItemText(nRow, 0));
    // The same end test as in TestGridRows, so the empty row for a new entry is not stored.
    if (nRow == nRows - 1 && sName.IsEmpty() && m_netGrid.GetItemText(nRow, 1).IsEmpty()) break;
    NET_TP_COUNT entry;
    // m_pGraphicData is set here, since without it TestGridRows turns down every row that gets
    // this far.
    entry.nNet = m_pGraphicData->FindNet(sName);
    const CString sCount = m_netGrid.GetItemText(nRow, 1);
    entry.nCount = CLenientNumber::IntOr(sCount.GetString(), 0);  // lenient: TestGridRows saw to a whole count
    m_pRules->m_aNetTPCounts.Add(entry);
  }
  m_pRules->m_nNoDCode = m_bNotSelectDCode;
  // The results are not asked for. With the check off the text was not tested, and the codes
  // before the first bad one are kept.
  ParseDCodes(m_sTopDCodes, m_pTopDCodes, m_pRules->m_anDCodeTop);
  ParseDCodes(m_sBotDCodes, m_pBotDCodes, m_pRules->m_anDCodeBottom);
  m_pRules->m_nForceSelect = m_bForcePin;
  for (int i = 0; i < 3; ++i) {
    CString sText = m_sForcePins[i];
    // Matches TestEntries, which tested the names in upper case.
    if (m_bForcePin) sText.MakeUpper();
    ParsePinNames(sText, m_pRules->m_asForceNames[i]);
  }
  m_pRules->m_nSecondTime = m_bSelectSecondTime;
  m_pRules->m_nTwoProbe = m_bFourWire;
  ParsePinNames(m_sFourWirePins, m_pRules->m_asTwoProbePins);
}

// Reads codes separated by commas, each of which must be defined in the table. Spaces after a
// comma and a comma at the end are accepted, so "10, 12," gives 10 and 12. On FALSE the codes read
// so far stay in the target.
BOOL CSelectTestPtDlg::ParseDCodes(CString text, IDCodeManager* pTable, CArray<int, int>& target) {
  text.TrimLeft();
  if (text.IsEmpty() || pTable == nullptr) return FALSE;
  for (;;) {
    const int nComma = text.Find(',');
    int nCode = 0;
    const CString sCode = nComma < 0 ? text : text.Left(nComma);
    if (CNumberScan::Int(sCode.GetString(), nCode) != NUMBER_OK || !pTable->IsDCodeDefined(nCode)) return FALSE;
    target.Add(nCode);
    if (nComma < 0) return TRUE;
    text = TrimmedLeft(text.Mid(nComma + 1));
    if (text.IsEmpty()) return TRUE;
  }
}

BOOL CSelectTestPtDlg::ParsePinNames(CString text, CStringArray& target) {
  text.TrimLeft();
  if (text.IsEmpty()) return FALSE;
  IPartManager* pParts = m_pGraphicData != nullptr ? m_pGraphicData->GetPartManager() : nullptr;
  for (;;) {
    // The name runs to the next separator. Several blanks in a row count as one, since the rest is
    // trimmed on the left after each name.
    int nEnd = 0;
    while (nEnd < text.GetLength() && !IsPinSeparator(text[nEnd])) ++nEnd;
    const CString sName = text.Left(nEnd);
    int nPart = -1;
    CByteArray pins;
    // Only the answer counts here: the name is stored as text, and the part and pins found are
    // dropped.
    if (!ITestbenchTool::AnalyzePartName(sName, pParts, nPart, pins)) return FALSE;
    target.Add(sName);
    if (nEnd >= text.GetLength()) return TRUE;
    text = TrimmedLeft(text.Mid(nEnd + 1));
    if (text.IsEmpty()) return TRUE;
  }
}

// Rules.

CString CSelectTestPtDlg::GetRuleText(const SELECT_TP_RULE* pRule) {
  // Joins the parts of the line. A side or hole value outside 0 to 2 adds no text, but its bar
  // still follows, which keeps the first columns in place.
  const CString sBar = " | ";
  CString sText;
  sText.Format("%d | ", pRule->nNumber);
  const UINT layers[] = {IDS_TOP_SIDE, IDS_BOTTOM_SIDE, IDS_BOTH_SIDE};
  if (pRule->nSide >= 0 && pRule->nSide <= 2) sText += FixturedeskString(layers[pRule->nSide]);
  sText += sBar;
  const UINT holes[] = {IDS_NOT_DRILL, IDS_DRILL, IDS_DRILL_AND_NOT};
  if (pRule->nDrill >= 0 && pRule->nDrill <= 2) sText += FixturedeskString(holes[pRule->nDrill]);
  sText += sBar;
  CString sRange;
  // The hole range is shown only if the rule takes drilled pads and the limits really span a
  // range.
  if (pRule->nDrill != 0 && pRule->nHoleMin < pRule->nHoleMax) {
    // Format takes variable arguments, so the strings are passed as plain pointers; the
    // temporaries live until the call ends.
    sRange.Format(FixturedeskString(IDS_HOLE_DIAMETER), static_cast<const char*>(Length(pRule->nHoleMin)),
                  static_cast<const char*>(Length(pRule->nHoleMax)));
    sText += sRange + sBar;
  }
  if (pRule->nPadMin < pRule->nPadMax) {
    sRange.Format(FixturedeskString(IDS_PAD_SIZE), static_cast<const char*>(Length(pRule->nPadMin)),
                  static_cast<const char*>(Length(pRule->nPadMax)));
    sText += sRange + sBar;
  }
  if (pRule->nOnPartPin) {
    sText += FixturedeskString(IDS_ON_PART_PIN) + sBar;
    if (pRule->nNetOnPartPin) sText += FixturedeskString(IDS_NET_ON_PART_PIN) + sBar;
    if (pRule->nCompFilter == 1) {
      CString sClass;
      IPartClassTable* pClasses = m_pGraphicData != nullptr ? m_pGraphicData->GetPartClassTable() : nullptr;
      if (pClasses != nullptr) pClasses->GetDefaultClassName(&sClass, pRule->nClass, FALSE);
      sText += FixturedeskString(IDS_COMPONENT_CLASS) + sClass + sBar;
    } else if (pRule->nCompFilter == 2) {
      // Further values mean the package, which the rule keeps in sCompDesc.
      sText += FixturedeskString(IDS_COMPONENT_NAME) + pRule->sCompName + sBar;
    } else if (pRule->nCompFilter != 0) {
      sText += FixturedeskString(IDS_COMPONENT_DESCRIPTION) + pRule->sCompDesc + sBar;
    }
  } else {
    sText += FixturedeskString(IDS_NOT_ON_PART_PIN) + sBar;
  }
  const UINT shapes[] = {IDS_SHAPE_ROUND, IDS_SHAPE_RECTANGLE, IDS_SHAPE_BOTH};
  if (pRule->nShape >= 0 && pRule->nShape <= 2) sText += FixturedeskString(shapes[pRule->nShape]);
  if (pRule->nTPFlag) sText += " | TP";
  if (pRule->nBackup) sText += sBar + FixturedeskString(pRule->nBackupOnly ? IDS_BACKUP_TP_ONLY : IDS_BACKUP_TP);
  const CString sTypes = FormatNailTypes(pRule->nProbeSizes);
  if (!sTypes.IsEmpty()) sText += " | (" + sTypes + ")";
  return sText;
}

// Serves both adding (FALSE) and editing (TRUE): the rule's values go into the dialog, and after
// OK they come back into a new or the selected record.
void CSelectTestPtDlg::EditRule(BOOL bEdit) {
  CSelectItemDlg dlg(this);
  dlg.m_pGraphicData = m_pGraphicData;
  dlg.m_pUnitInfo = m_pUnitInfo;
  const int nItem = m_ruleList.GetSelItem();
  if (nItem < 0 && bEdit) return;
  const double dScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(m_pUnitInfo->GetUnit()) : 1.0;
  // Also done when adding: the selected rule then serves as a pattern for the new one.
  if (nItem >= 0) {
    UpdateData(TRUE);
    const auto* pRule = reinterpret_cast<const SELECT_TP_RULE*>(m_ruleList.GetItemData(nItem));
    dlg.m_nLevel = pRule->nNumber;
    dlg.m_nLayer = pRule->nSide;
    dlg.m_nHole = pRule->nDrill;
    dlg.m_bOnPartPin = pRule->nOnPartPin;
    dlg.m_bSmdPinNet = pRule->nNetOnPartPin;
    dlg.m_nPartFilter = pRule->nCompFilter;
    dlg.m_nPartClass = pRule->nClass;
    dlg.m_sPartName = pRule->sCompName;
    dlg.m_sPackage = pRule->sCompDesc;
    dlg.m_nShape = pRule->nShape;
    dlg.m_bBackupTP = pRule->nBackup;
    dlg.m_bNotFirstTP = pRule->nBackupOnly;
    dlg.m_bTPAttribute = pRule->nTPFlag;
    dlg.m_nNailTypes = pRule->nProbeSizes;
    // The rule holds board units and the dialog the current unit: with a scale of 1000, 2500 is
    // shown as 2.5.
    dlg.m_dHoleMin = pRule->nHoleMin / dScale;
    dlg.m_dHoleMax = pRule->nHoleMax / dScale;
    dlg.m_dPadMin = pRule->nPadMin / dScale;
    dlg.m_dPadMax = pRule->nPadMax / dScale;
  }
  if (dlg.DoModal() != IDOK) return;
  // Made only after OK, so a cancelled dialog leaves nothing to free. An edit changes the record
  // that the list owns in place.
  auto* pRule = bEdit ? reinterpret_cast<SELECT_TP_RULE*>(m_ruleList.GetItemData(nItem)) : new SELECT_TP_RULE;
  const UINT nUnit = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnit() : 0;
  auto board = [&](double d) {
    // Back to board units; with unit info, CheckValues has made sure that the scaled value fits an
    // int.
    return m_pUnitInfo != nullptr ? static_cast<int>(m_pUnitInfo->ValueFromUnit(d, nUnit)) : static_cast<int>(d);
  };
  pRule->nNumber = dlg.m_nLevel;
  pRule->nSide = dlg.m_nLayer;
  pRule->nDrill = dlg.m_nHole;
  pRule->nOnPartPin = dlg.m_bOnPartPin;
  pRule->nNetOnPartPin = dlg.m_bSmdPinNet;
  pRule->nCompFilter = dlg.m_nPartFilter;
  pRule->nClass = dlg.m_nPartClass;
  pRule->sCompName = dlg.m_sPartName;
  pRule->sCompDesc = dlg.m_sPackage;
  pRule->nShape = dlg.m_nShape;
  pRule->nBackup = dlg.m_bBackupTP;
  pRule->nBackupOnly = dlg.m_bNotFirstTP;
  pRule->nTPFlag = dlg.m_bTPAttribute;
  pRule->nProbeSizes = dlg.m_nNailTypes;
  pRule->nHoleMin = board(dlg.m_dHoleMin);
  pRule->nHoleMax = board(dlg.m_dHoleMax);
  pRule->nPadMin = board(dlg.m_dPadMin);
  pRule->nPadMax = board(dlg.m_dPadMax);
  if (bEdit) {
    // The list shows a stored text, so it must be made anew after the record has changed.
    m_ruleList.SetItemText(nItem, GetRuleText(pRule));
    return;
  }
  AddRuleItem(pRule);
  m_ruleList.SelectItem(m_ruleList.GetCount() - 1);
}

void CSelectTestPtDlg::OnAdvanced() {
  CAdvancedOptionDlg dlg(this);
  ISelectTestPtRules& r = *m_pRules;
  const double dScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(m_pUnitInfo->GetUnit()) : 1.0;
  dlg.m_pUnitInfo = m_pUnitInfo;
  dlg.m_bReferSolderMask = r.m_nSolderMask;
  dlg.m_nSelectCountPerNet = r.m_nCountPerNet;
  // The rule set has one number for both controls: 0 means no limit and clears the check.
  dlg.m_bLimitBackup = r.m_nBackupLimit > 0 ? 1 : 0;
  dlg.m_nBackupLimit = r.m_nBackupLimit;
  dlg.m_nOptimizeMode = r.m_nOptimizeMode;
  dlg.m_nOptimizeLevel = r.m_nLevelLimit;
  dlg.m_bCheckNailAccess = r.m_nNailAccess;
  dlg.m_bOptimizeBackupDip = r.m_nBackupSizeOpt;
  dlg.m_bSelectAllTpAttribute = r.m_nAllTPAttr;
  dlg.m_bNcPinNeedSelect = r.m_nNcPin;
  dlg.m_bTwoNailsSmdNet = r.m_nTwoNailSmd;
  dlg.m_bSameSide = r.m_nSameSide;
  dlg.m_bNetWithoutPart = r.m_nUnconnectedNets;
  dlg.m_bNotSelectSmallMaskVia = r.m_nViaMask;
  dlg.m_dViaMaskMin = r.m_nViaMaskLimit / dScale;
  dlg.m_bCheckDipByBom = r.m_nBomAssemble;
  dlg.m_bNotUseSomeProbes = r.m_nProbeExclude;
  // The arrays are copied, so a cancelled dialog leaves those of the rule set as they were.
  dlg.m_aNotUseProbeTypes.Copy(r.m_anExcludedProbeTypes);
  dlg.m_bSmdOffset = r.m_nSmdOffset;
  dlg.m_aSmdOffset.Copy(r.m_anSmdOffsets);
  dlg.m_aSmdOffsetThreshold.Copy(r.m_anSmdOffsetThresholds);
  if (dlg.DoModal() != IDOK) return;
  r.m_nSolderMask = dlg.m_bReferSolderMask;
  r.m_nCountPerNet = dlg.m_nSelectCountPerNet;
  // With the check off the number in the edit is dropped and 0 is stored.
  r.m_nBackupLimit = dlg.m_bLimitBackup ? dlg.m_nBackupLimit : 0;
  r.m_nOptimizeMode = dlg.m_nOptimizeMode;
  r.m_nLevelLimit = dlg.m_nOptimizeLevel;
  r.m_nNailAccess = dlg.m_bCheckNailAccess;
  r.m_nBackupSizeOpt = dlg.m_bOptimizeBackupDip;
  r.m_nAllTPAttr = dlg.m_bSelectAllTpAttribute;
  r.m_nNcPin = dlg.m_bNcPinNeedSelect;
  r.m_nTwoNailSmd = dlg.m_bTwoNailsSmdNet;
  r.m_nSameSide = dlg.m_bSameSide;
  r.m_nUnconnectedNets = dlg.m_bNetWithoutPart;
  r.m_nViaMask = dlg.m_bNotSelectSmallMaskVia;
  // Uses the same scale as the division above, which brings the limit back to board units.
  r.m_nViaMaskLimit = static_cast<int>(IMath::Long(dlg.m_dViaMaskMin * dScale));
  r.m_nBomAssemble = dlg.m_bCheckDipByBom;
  r.m_nProbeExclude = dlg.m_bNotUseSomeProbes;
  r.m_anExcludedProbeTypes.Copy(dlg.m_aNotUseProbeTypes);
  r.m_nSmdOffset = dlg.m_bSmdOffset;
  r.m_anSmdOffsets.Copy(dlg.m_aSmdOffset);
  r.m_anSmdOffsetThresholds.Copy(dlg.m_aSmdOffsetThreshold);
}

// Rule files.

BOOL CSelectTestPtDlg::LoadRuleFile(const CString& sPath) {
  // The file is read straight into m_pRules; the controls are filled anew only if that succeeds.
  if (!CTestPtRuleFile::Load(sPath, m_pRules, m_pCreateObj)) return FALSE;
  LoadRules();
  return TRUE;
}

BOOL CSelectTestPtDlg::SaveRuleFile(const CString& sPath) {
  // The file is written from m_pRules, so the entries must be stored there first. If one of them
  // fails its test, no file is written and the answer is FALSE.
  return StoreRules() && CTestPtRuleFile::Save(sPath, m_pRules);
}

void CSelectTestPtDlg::OnLoadFromFile() {
  CFileDialog dlg(TRUE, "sru", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FixturedeskString(IDS_RULE_FILE_FILTER),
                  this);
  if (dlg.DoModal() != IDOK) return;
  if (!LoadRuleFile(dlg.GetPathName())) Message(IDS_FAIL_LOAD_SETTING);
}

void CSelectTestPtDlg::OnSaveAs() {
  // Brings a title that was just typed into m_sTitle before it is proposed as the file name.
  UpdateData(TRUE);
  // The title may come from a rule file: as a proposed name it stays one file name.
  const CString sName = SafeFileComponent(m_sTitle.Left(kFileNameBuffer - 1));
  CFileDialog dlg(FALSE, "sru", sName.IsEmpty() ? nullptr : static_cast<const char*>(sName),
                  OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FixturedeskString(IDS_RULE_FILE_FILTER), this);
  if (dlg.DoModal() != IDOK) return;
  if (!SaveRuleFile(dlg.GetPathName())) Message(IDS_FAIL_SAVE_SETTING);
}

void CSelectTestPtDlg::OnSaveDefault() {
  const CString sPath = CTestPtRuleFile::GetDefaultPath();
  // The folder is the path up to its last slash; it is created below if it does not exist yet.
  const CString sFolder = sPath.Left(sPath.ReverseFind('/'));
  if (!PathFileExists(sFolder) && !CreateDirectory(sFolder)) {
    AfxMessageBox(FixturedeskString(IDS_FAIL_CREATE_DIRECTORY) + "--" + sFolder, MB_OK);
    return;
  }
  if (!SaveRuleFile(sPath)) Message(IDS_FAIL_SAVE_SETTING);
}

void CSelectTestPtDlg::OnLoadDefault() {
  if (!LoadRuleFile(CTestPtRuleFile::GetDefaultPath())) Message(IDS_FAIL_LOAD_SETTING);
}
