// The automatic press-bar placement dialog.
#include "pressbar/AutoPressBarDlg.h"

#include <IFunctionModuleInfo.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <nailsmith/AutoAddBalancePin.h>
#include <ui/Button.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/GridHeadings.h>

#include <cmath>
#include <set>

#include "res/NailsmithResource.h"

namespace {

// Shows the settings of automatic press-bar placement and writes them back to the command module
// on OK. OnInitDialog fills the controls from the module and builds a grid with one row per
// assistant pin type already in use. OnOK reads the lengths, types and spacings into dialog fields
// and a local list first, and touches the module only once they are accepted. Type lists and grid
// rows carry the type's index in the probe database, which is how an entry finds its way back to a
// type.
constexpr int kRowHeight = 18;

// The assistant pin types that a pin of either copper side uses, deleted pins left out.
std::set<int> UsedAssistTypes(IIctGraphicData* pRoot) {
  // A set gives each type once and in ascending order, which fixes the order of the grid rows.
  std::set<int> used;
  ILayerList* pLayers = pRoot->GetLayerList();
  for (int nType : {1, 2}) {
    const int nIndex = pLayers->FindLayerByType(nType);
    auto* pLayer = nIndex >= 0 ? dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nIndex)) : nullptr;
    IProbeList* pList = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
    for (int i = 0; pList != nullptr && i < pList->GetProbe2Count(); ++i) {
      IProbe* pProbe = pList->GetProbe2(i);
      if (pProbe != nullptr && !pProbe->IsDeleted() && pProbe->GetType() == PROBE_KIND_ASSIST) {
        used.insert(pProbe->GetTypeIndex());
      }
    }
  }
  return used;
}

}  // namespace

CAutoPressBarDlg::CAutoPressBarDlg(CFunction_AutoAddBalancePin& module, IIctGraphicData* pRoot, IUnitInfo* pUnits)
    : CDialog(IDD_AUTO_PRESS_BAR), m_module(module), m_pRoot(pRoot), m_pUnits(pUnits) {}

void CAutoPressBarDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_APB_GRID, m_grid);
}

BOOL CAutoPressBarDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowLength(IDC_APB_HOLE, m_module.m_nHolePinSafty);
  ShowLength(IDC_APB_PAD, m_module.m_nFootPadSafty);
  ShowLength(IDC_APB_TOP_SPACING, m_module.m_nTopBalanceToBalance);
  ShowLength(IDC_APB_BOT_SPACING, m_module.m_nBotBalanceToBalance);
  ShowLength(IDC_APB_NEAR, m_module.m_nNearRadio);
  CheckDlgButton(IDC_APB_IGNORE_TP, m_module.m_bIgnoreTP ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_APB_IGNORE_MH, m_module.m_bIgnoreMH ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_APB_IGNORE_DIP, m_module.m_bIgnorePinPart ? BST_CHECKED : BST_UNCHECKED);
  // The top side is shown ticked and cannot be changed; only the bottom side is optional.
  CheckDlgButton(IDC_APB_TOP_SIDE, BST_CHECKED);
  if (CWnd* pTop = GetDlgItem(IDC_APB_TOP_SIDE)) pTop->EnableWindow(FALSE);
  CheckDlgButton(IDC_APB_BOTTOM_SIDE, m_bBottomSide ? BST_CHECKED : BST_UNCHECKED);
  FillTypes(IDC_APB_TOP_TYPE, m_module.m_iTopProbeNo);
  FillTypes(IDC_APB_BOT_TYPE, m_module.m_iBotProbeNo);
  FillGrid();
  EnableBottom();
  return TRUE;
}

void CAutoPressBarDlg::FillTypes(int nId, int nSelected) {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(nId));
  IProbeDB* pDB = m_pRoot->GetProbeDB();
  if (pList == nullptr || pDB == nullptr) return;
  pList->ResetContent();
  // Names are added in index order because ReadAll takes the selected position as the type index;
  // a sorted list would select the wrong type.
  for (int i = 0; i < pDB->GetProbeCount(PROBE_KIND_ASSIST); ++i) {
    CString sName;
    pList->AddString(*pDB->GetProbeTypeName(&sName, PROBE_KIND_ASSIST, i));
  }
  pList->SetCurSel(nSelected);
}

void CAutoPressBarDlg::FillGrid() {
  const CString titles[2] = {"Name", "Spacing"};
  const int widths[2] = {114, 50};
  m_grid.InitGrid(1, 2, nullptr, titles, kRowHeight, widths, 1, 0);
  const std::set<int> used = UsedAssistTypes(m_pRoot);
  // One more row than types, as row 0 holds the headings. Three used types give four rows, with
  // data in rows 1 to 3.
  m_grid.SetRowCount(static_cast<int>(used.size()) + 1);
  int nRow = 1;
  for (int nType : used) {
    CString sName;
    m_grid.SetItemText(nRow, 0, *m_pRoot->GetProbeDB()->GetProbeTypeName(&sName, PROBE_KIND_ASSIST, nType));
    m_grid.SetItemState(nRow, 0, GVIS_READONLY);
    m_grid.SetItemData(nRow, 0, nType);
    // Spacings start blank each time the dialog opens; earlier values are not shown, and OnOK
    // replaces the whole table.
    m_grid.SetItemText(nRow, 1, "");
    ++nRow;
  }
  WidenColumnsToText(m_grid);
}

void CAutoPressBarDlg::EnableBottom() {
  m_bBottomSide = IsDlgButtonChecked(IDC_APB_BOTTOM_SIDE) == BST_CHECKED ? TRUE : FALSE;
  for (int nId : {IDC_APB_BOT_TYPE, IDC_APB_BOT_SPACING, IDC_APB_NEAR}) {
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(m_bBottomSide);
  }
}

BOOL CAutoPressBarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_APB_BOTTOM_SIDE) {
    EnableBottom();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CAutoPressBarDlg::ShowLength(int nId, long nValue) {
  // Without unit information lengths are shown as plain board units, and ReadLength then uses a
  // scale of 1 to match.
  if (m_pUnits == nullptr) {
    CString s;
    s.Format("%ld", nValue);
    SetDlgItemText(nId, s);
    return;
  }
  SetDlgItemText(nId, m_pUnits->ValueToString(nValue, kCurrentUnit, kUnitDecimals, FALSE, FALSE));
}

// A number in the display unit as board units; false for a text that is no number, which
// bRefuse also says as the dialog data exchange does.
bool CAutoPressBarDlg::ReadLength(int nId, long& nValue, bool bRefuse) {
  CString sText;
  GetDlgItemText(nId, sText);
  double fValue = 0;
  // The first reader reports bad text at the control; the plain scan just fails, for a field whose
  // value may be ignored.
  const bool bNumber = bRefuse ? AfxReadTypedReal(sText, fValue, GetDlgItem(nId)) != FALSE
                               : CNumberScan::Double(sText.GetString(), fValue) == NUMBER_OK;
  if (!bNumber) return false;
  // With a unit scale of 1000, an entry of 1.5 becomes 1500. A result outside the range of long is
  // refused before the cast, which would be undefined for it.
  const double fUnits = std::round(fValue * (m_pUnits != nullptr ? m_pUnits->GetUnitScale(kCurrentUnit) : 1.0));
  if (!FitsLong(fUnits)) return false;
  nValue = static_cast<long>(fUnits);
  return true;
}

// The spacing of each probe type in the table, in board units; an empty or zero cell sets none.
bool CAutoPressBarDlg::ReadTypeSpacings(std::vector<std::pair<int, long>>& spacings) {
  const double fScale = m_pUnits != nullptr ? m_pUnits->GetUnitScale(kCurrentUnit) : 1.0;
  for (int nRow = 1; nRow < m_grid.GetRowCount(); ++nRow) {
    const int nType = static_cast<int>(m_grid.GetItemData(nRow, 0));
    const CString sText = m_grid.GetItemText(nRow, 1);
    double fValue = 0;
    // The trimmed copy is only for this test, so a cell of blanks counts as empty rather than as a
    // bad number.
    if (CString(sText).Trim().IsEmpty() || nType < 0) continue;
    if (!AfxReadTypedReal(sText, fValue, &m_grid)) {
      m_grid.SetFocusCell(nRow, 1);
      return false;
    }
    // An entry that rounds to 0, such as 0.0004 at a scale of 1000, is dropped like an empty cell;
    // so is one too large for long.
    const long nValue = FitsLong(fValue * fScale) ? std::lround(fValue * fScale) : 0;
    if (nValue != 0) spacings.emplace_back(nType, nValue);
  }
  return true;
}

bool CAutoPressBarDlg::ReadAll() {
  m_nTopType = static_cast<CComboBox*>(GetDlgItem(IDC_APB_TOP_TYPE))->GetCurSel();
  m_nBotType = static_cast<CComboBox*>(GetDlgItem(IDC_APB_BOT_TYPE))->GetCurSel();
  if (!ReadLength(IDC_APB_HOLE, m_nHole) || !ReadLength(IDC_APB_PAD, m_nPad)) return false;
  if (!ReadLength(IDC_APB_TOP_SPACING, m_nTopSpacing) || !ReadLength(IDC_APB_NEAR, m_nNear)) return false;
  // Clearances and the near distance may be zero, but the top spacing must be positive and a top
  // type selected; otherwise the dialog stays open.
  if (m_nHole < 0 || m_nPad < 0 || m_nNear < 0 || m_nTopType < 0 || m_nTopSpacing <= 0) return false;
  // Read even with the bottom side off, so that a usable spacing is still remembered; bad text is
  // then ignored without a message.
  const bool bBotSpacing = ReadLength(IDC_APB_BOT_SPACING, m_nBotSpacing, m_bBottomSide != FALSE);
  if (!m_bBottomSide) return true;
  return bBotSpacing && m_nBotType >= 0 && m_nBotSpacing > 0;
}

void CAutoPressBarDlg::OnOK() {
  std::vector<std::pair<int, long>> spacings;
  if (!ReadAll() || !ReadTypeSpacings(spacings)) return;
  m_module.m_nHolePinSafty = m_nHole;
  m_module.m_nFootPadSafty = m_nPad;
  m_module.m_nTopBalanceToBalance = m_nTopSpacing;
  m_module.m_iTopProbeNo = m_nTopType;
  // With the bottom side off, the type and spacing may be unset, and the module then keeps its
  // earlier values.
  if (m_nBotType >= 0) m_module.m_iBotProbeNo = m_nBotType;
  if (m_nBotSpacing > 0) m_module.m_nBotBalanceToBalance = m_nBotSpacing;
  m_module.m_nNearRadio = m_nNear;
  m_module.m_bIgnoreTP = IsDlgButtonChecked(IDC_APB_IGNORE_TP) == BST_CHECKED ? 1 : 0;
  m_module.m_bIgnoreMH = IsDlgButtonChecked(IDC_APB_IGNORE_MH) == BST_CHECKED ? 1 : 0;
  m_module.m_bIgnorePinPart = IsDlgButtonChecked(IDC_APB_IGNORE_DIP) == BST_CHECKED ? 1 : 0;
  CArray<int, int>& table = m_module.m_aTypeSpacing;
  table.RemoveAll();
  for (const auto& [nType, nValue] : spacings) {
    // The table is indexed by type, so it grows to reach each one: types 2 and 5 take it to 3 and
    // then 6 entries.
    if (table.GetSize() <= nType) table.SetSize(nType + 1);
    table[nType] = static_cast<int>(nValue);
  }
  CDialog::OnOK();
}

bool ShowAutoPressBarDlg(CFunction_AutoAddBalancePin& module, IFunctionModuleInfo* pInfo, BOOL& bBottomSide) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return false;
  // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
  CResourceScope scope(NailsmithResources());
  CAutoPressBarDlg dlg(module, pRoot, pInfo->GetUnitInfo());
  if (dlg.DoModal() != IDOK) return false;
  bBottomSide = dlg.m_bBottomSide;
  return true;
}
