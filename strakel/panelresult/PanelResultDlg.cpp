// The panel result dialog.
#include "panelresult/PanelResultDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <strakel/AroundOffsetDlg.h>
#include <strakel/DrlLayerEditor.h>
#include <ui/DataExchange.h>

#include "res/PanelResource.h"
#include "res/PanelResultResource.h"
#include "res/StrakelResource.h"

namespace {

// List column widths in pixels, for the layer name and for the name of its hole layer.
constexpr int kLayerColumnWidth = 120;
constexpr int kAroundColumnWidth = 60;
// COLORREF holds red in the lowest byte, so 0x00FFFF is yellow and not cyan. The two sides need
// different colours to be told apart when shown together.
constexpr COLORREF kTopCopyColor = 0x00FFFF;
constexpr COLORREF kBottomCopyColor = 0xFF00FF;
// The fixture rectangle is drawn with slots of this width.
constexpr long kFixtureSlotWidth = 100;

// The middle of each axis; an extent from 0 to 101 has its centre at 50.
CPoint Centre(const RECT& rect) {
  return {Midpoint(rect.left, rect.right), Midpoint(rect.top, rect.bottom)};
}

// Expects right above left and bottom above top. A rectangle with swapped edges counts as empty
// too, just like one of zero width.
bool IsEmpty(const RECT& rect) {
  return rect.right <= rect.left || rect.bottom <= rect.top;
}

// The top map region's rectangle; false when the board has none.
bool TopMapRegion(IGraphicData* pData, RECT* pRect) {
  // The cast yields null both for null data and for a board without fixture data. The tests run in
  // this order because pRect may be read by IsEmpty only after GetMapRegion has filled it.
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  return pIct != nullptr && pIct->GetMapRegion(TRUE, pRect) != nullptr && !IsEmpty(*pRect);
}

}  // namespace

CPanelResultDlg::CPanelResultDlg(CWnd* pParent) : CStrakelDialog(IDD_PANEL_RESULT, pParent) {}

void CPanelResultDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RESULT_LAYERS, m_list);
  DDX_Control(pDX, IDC_RESULT_SOURCES, m_comboSources);
  DDX_Control(pDX, IDC_RESULT_AROUND, m_comboAround);
  DDX_Check(pDX, IDC_RESULT_ADD_AROUND, m_bAddAroundHoles);
  DDX_Check(pDX, IDC_RESULT_COMPOSE, m_bComposeTool);
  // m_nAroundSel is an index into the combo, where entry 0 is the blank one; it is -1 when nothing
  // is selected.
  DDX_CBIndex(pDX, IDC_RESULT_AROUND, m_nAroundSel);
}

// The order matters. The base call attaches the controls and puts the flags into the check boxes,
// which EnableAroundControls then reads. The hole layers and the rows must both be collected
// before FillList, which looks up one by the name of the other.
BOOL CPanelResultDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  EnableAroundControls();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, StrakelString(IDS_PANEL_LAYER_COLUMN), LVCFMT_LEFT, kLayerColumnWidth);
  m_list.InsertColumn(1, StrakelString(IDS_AROUND_HOLES_COLUMN), LVCFMT_LEFT, kAroundColumnWidth);
  CollectAroundLayers();
  CollectRows();
  FillList();
  m_comboAround.ResetContent();
  // The blank entry stands for no hole layer and shifts the names by one: m_arAroundNames[0] is
  // combo entry 1. The combo must keep this insertion order for OnAroundChange to find the right
  // name.
  m_comboAround.AddString("");
  for (INT_PTR i = 0; i < m_arAroundNames.GetSize(); ++i) m_comboAround.AddString(m_arAroundNames[i]);
  m_ptPanelOffset = AutoOffset(m_pGraphicData, m_pPanelLayer);
  ShowAdjustment();
  return TRUE;
}

// Fills two parallel arrays, so a name and its layer share an index. Items without a layer are
// left out of both. The top side goes first, so when both sides use one name FindAroundLayer
// returns the top layer.
void CPanelResultDlg::CollectAroundLayers() {
  m_arAroundNames.RemoveAll();
  m_arAroundLayerList.RemoveAll();
  auto* pIct = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (pIct == nullptr) return;
  for (const BOOL bTop : {TRUE, FALSE}) {
    IFixtureSetting* pSetting = pIct->GetFixtureSetting(bTop);
    if (pSetting == nullptr) continue;
    for (int i = 0; i < pSetting->GetItemCount(); ++i) {
      FIXTURE_ITEM item;
      pSetting->GetItem(i, &item);
      if (item.pLayer == nullptr) continue;
      m_arAroundNames.Add(item.sText2);
      m_arAroundLayerList.Add(item.pLayer);
    }
  }
}

// Merges the layers of all live entries into rows. If entries A and B both have a graphic layer
// "Top", there is one row with the sources "A.Top" and "B.Top"; a drill layer "Top" gets a row of
// its own.
void CPanelResultDlg::CollectRows() {
  m_arLayerNames.RemoveAll();
  m_arLayerKinds.RemoveAll();
  m_arSources.clear();
  if (m_pPanelLayer == nullptr) return;
  for (int p = 0; p < m_pPanelLayer->GetPanelCount(); ++p) {
    IPanel* pPanel = m_pPanelLayer->GetPanel(p);
    if (pPanel->IsDeleted()) continue;
    CString sPanel;
    pPanel->GetName(&sPanel);
    for (int l = 0; l < pPanel->GetLayerCount(); ++l) {
      ILayer* pLayer = pPanel->GetLayer(l);
      CString sName;
      pLayer->GetName(&sName);
      const auto nKind = static_cast<DWORD>(pLayer->GetLayerKind());
      INT_PTR nRow = 0;
      while (nRow < m_arLayerNames.GetSize() && (m_arLayerNames[nRow] != sName || m_arLayerKinds[nRow] != nKind))
        ++nRow;
      // The search ran off the end, so the pair is new. All three arrays grow together, which
      // keeps nRow valid for m_arSources below.
      if (nRow == m_arLayerNames.GetSize()) {
        m_arLayerNames.Add(sName);
        m_arLayerKinds.Add(nKind);
        m_arSources.emplace_back();
      }
      m_arSources[static_cast<size_t>(nRow)].push_back(sPanel + "." + sName);
    }
  }
}

// List row i must stay row i of m_arLayerNames, because OnOK and the command match them by index.
// A hole layer with the same name as the result layer is preset as its choice.
void CPanelResultDlg::FillList() {
  m_list.DeleteAllItems();
  m_nCurItem = -1;
  for (INT_PTR i = 0; i < m_arLayerNames.GetSize(); ++i) {
    const int nRow = m_list.InsertItem(static_cast<int>(i), m_arLayerNames[i]);
    if (FindAroundLayer(m_arLayerNames[i]) != nullptr) m_list.SetItemText(nRow, 1, m_arLayerNames[i]);
  }
}

// The offset that brings the region's centre onto the panel's. With centres at x 5000 and 1200 it
// is 3800, and 1200 + 3800 is 5000 again. The subtraction saturates, so extreme coordinates do not
// wrap.
CPoint CPanelResultDlg::AutoOffset(IGraphicData* pData, IPanelLayer* pPanel) {
  RECT rcRegion;
  RECT rcPanel;
  // The order of the tests keeps null pointers and unfilled rectangles from being used.
  if (pPanel == nullptr || !TopMapRegion(pData, &rcRegion) || !pPanel->GetRect(&rcPanel, FALSE, nullptr, TRUE, TRUE) ||
      IsEmpty(rcPanel))
    return {0, 0};
  const CPoint panel = Centre(rcPanel);
  const CPoint region = Centre(rcRegion);
  return {SatSub(panel.x, region.x), SatSub(panel.y, region.y)};
}

// Shows only the manual part, m_ptAdjust, and not the computed offset.
void CPanelResultDlg::ShowAdjustment() {
  if (m_pUnitInfo == nullptr) return;
  const CString sText = m_pUnitInfo->ValueToString(m_ptAdjust.x, kCurrentUnit, kCurrentUnit, FALSE, FALSE) + "," +
                        m_pUnitInfo->ValueToString(m_ptAdjust.y, kCurrentUnit, kCurrentUnit, FALSE, FALSE);
  SetDlgItemText(IDC_RESULT_ADJUSTMENT, sText);
}

// Reads the check box itself and not m_bAddAroundHoles, so it depends only on what the control
// shows at that moment.
void CPanelResultDlg::EnableAroundControls() {
  const BOOL bOn = IsDlgButtonChecked(IDC_RESULT_ADD_AROUND) == BST_CHECKED;
  GetDlgItem(IDC_RESULT_COMPOSE)->EnableWindow(bOn);
  GetDlgItem(IDC_RESULT_ADJUST)->EnableWindow(bOn);
}

// Handles the dialog's own controls and passes the rest, OK and Cancel included, to the base
// class.
BOOL CPanelResultDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nCode == BN_CLICKED && nId == IDC_RESULT_ADD_AROUND) {
    UpdateData(TRUE);
    EnableAroundControls();
    return TRUE;
  }
  if (nCode == BN_CLICKED && nId == IDC_RESULT_ADJUST) {
    OnAdjustPosition();
    return TRUE;
  }
  if (nCode == CBN_SELCHANGE && nId == IDC_RESULT_AROUND) {
    OnAroundChange();
    return TRUE;
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

BOOL CPanelResultDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader == nullptr || pHeader->code != LVN_ITEMCHANGED || pHeader->idFrom != IDC_RESULT_LAYERS)
    return CStrakelDialog::OnNotify(wParam, lParam, pResult);
  const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(lParam);
  // Item changes also arrive for ticks and selection. Only a row going from unfocused to focused
  // should reload the combos, and the row losing the focus sends a change of its own that must be
  // ignored.
  const bool bGained = (pChange->uNewState & LVIS_FOCUSED) != 0 && (pChange->uOldState & LVIS_FOCUSED) == 0;
  if ((pChange->uChanged & LVIF_STATE) != 0 && bGained && pChange->iItem >= 0) OnRowFocus(pChange->iItem);
  return TRUE;
}

void CPanelResultDlg::OnRowFocus(int nRow) {
  // Remembered for OnAroundChange, which writes the chosen name into this row.
  m_nCurItem = nRow;
  m_comboSources.ResetContent();
  if (static_cast<size_t>(nRow) < m_arSources.size()) {
    for (const CString& sSource : m_arSources[static_cast<size_t>(nRow)]) m_comboSources.AddString(sSource);
  }
  if (m_comboSources.GetCount() > 0) m_comboSources.SetCurSel(0);
  const CString sAround = m_list.GetItemText(nRow, 1);
  // A row without a hole layer, or with a name the combo does not find, shows the blank entry.
  if (sAround.IsEmpty() || m_comboAround.SelectString(-1, sAround) < 0) m_comboAround.SetCurSel(0);
}

// Writes the choice into the list cell, the only place where it is kept until OnOK reads it back
// by name. Without a focused row there is nowhere to write it.
void CPanelResultDlg::OnAroundChange() {
  if (m_nCurItem < 0) return;
  UpdateData(TRUE);
  if (m_nAroundSel < 0) return;
  // Combo entry 0 clears the cell; entry 3 stands for m_arAroundNames[2].
  m_list.SetItemText(m_nCurItem, 1, m_nAroundSel == 0 ? CString() : m_arAroundNames[m_nAroundSel - 1]);
}

IDrlLayer* CPanelResultDlg::FindAroundLayer(const CString& sName) const {
  if (sName.IsEmpty()) return nullptr;
  for (INT_PTR i = 0; i < m_arAroundNames.GetSize(); ++i) {
    if (m_arAroundNames[i] == sName) return static_cast<IDrlLayer*>(m_arAroundLayerList[i]);
  }
  return nullptr;
}

// The caller takes charge of the returned copy, as OnAdjustPosition does by wrapping it in CQvRef.
// The fixture's own layer is only read.
IDrlLayer* CPanelResultDlg::CopyFixtureLayer(BOOL bTop, COLORREF crColor, const POINT* pCentre) {
  auto* pIct = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IFixtureSetting* pSetting = pIct != nullptr ? pIct->GetFixtureSetting(bTop) : nullptr;
  ILayer* pSource = pSetting != nullptr ? pSetting->GetCurrentLayer() : nullptr;
  IDrlLayer* pCopy = pSource != nullptr ? m_pCreateGraphicObj->CreateDrlLayer() : nullptr;
  if (pCopy == nullptr) return nullptr;
  pCopy->CopyFrom(pSource);
  CDrlLayerEditor editor(pCopy);
  // A local copy is handed over, so m_ptPanelOffset cannot be changed by the move.
  POINT offset = m_ptPanelOffset;
  editor.MoveLayer(m_pCreateGraphicObj, &offset);
  pCopy->SetLineColor(crColor);
  pCopy->SetPadColor(crColor);
  if (pCentre != nullptr) {
    POINT size;
    pSetting->GetOrigin(&size);
    // GetOrigin's values serve as width and height here. With centre x 1000 and width 301, left is
    // 1000 - 150 = 850 and right is 850 + 301 = 1151, so the full width survives the halving.
    CRect rect(SatSub(pCentre->x, size.x / 2), SatSub(pCentre->y, size.y / 2), 0, 0);
    rect.right = SatAdd(rect.left, size.x);
    rect.bottom = SatAdd(rect.top, size.y);
    editor.AddRect(rect, kFixtureSlotWidth);
  }
  return pCopy;
}

// Lets the user shift the fixture layers over the panel by eye. The copies already include the
// computed offset, so the dialog works on m_ptAdjust alone, starting from the last adjustment.
void CPanelResultDlg::OnAdjustPosition() {
  if (m_pCreateGraphicObj == nullptr || m_pUnitInfo == nullptr) return;
  RECT rcRegion;
  POINT centre = {0, 0};
  const bool bRegion = TopMapRegion(m_pGraphicData, &rcRegion);
  if (bRegion) {
    const CPoint region = Centre(rcRegion);
    // The region's centre moved by the same offset as the holes, so that the drawn rectangle goes
    // with them.
    centre = {SatAdd(region.x, m_ptPanelOffset.x), SatAdd(region.y, m_ptPanelOffset.y)};
  }
  const CQvRef<IDrlLayer> top(CopyFixtureLayer(TRUE, kTopCopyColor, bRegion ? &centre : nullptr));
  const CQvRef<IDrlLayer> bottom(CopyFixtureLayer(FALSE, kBottomCopyColor, bRegion ? &centre : nullptr));
  CAroundOffsetDlg dlg;
  dlg.m_pCreateGraphicObj = m_pCreateGraphicObj;
  dlg.m_pDrlLayer1 = top.Get();
  dlg.m_pDrlLayer2 = bottom.Get();
  dlg.m_pBackLayer = m_pPanelLayer;
  dlg.m_pUnitInfo = m_pUnitInfo;
  // The step is converted to the current unit for display and back to whole board units after OK,
  // where the cast drops any fraction.
  dlg.m_dStep = m_nStep / m_pUnitInfo->GetUnitScale(kCurrentUnit);
  dlg.m_ptOffset = m_ptAdjust;
  if (dlg.ShowDlg() != IDOK) return;
  m_nStep = static_cast<int>(m_pUnitInfo->ValueFromUnit(dlg.m_dStep, kCurrentUnit));
  m_ptAdjust = dlg.m_ptOffset;
  ShowAdjustment();
}

// Turns the list into the result arrays, one element per row, ticked or not, so their indexes
// match m_arLayerNames. With no row ticked the dialog stays open.
void CPanelResultDlg::OnOK() {
  const int nRows = m_list.GetItemCount();
  m_arChecked.RemoveAll();
  m_arAroundLayers.RemoveAll();
  m_arChecked.SetSize(nRows);
  m_arAroundLayers.SetSize(nRows);
  bool bAny = false;
  for (int i = 0; i < nRows; ++i) {
    m_arChecked[i] = 0;
    m_arAroundLayers[i] = nullptr;
    if (!m_list.GetCheck(i)) continue;
    m_arChecked[i] = 1;
    m_arAroundLayers[i] = FindAroundLayer(m_list.GetItemText(i, 1));
    bAny = true;
  }
  if (!bAny || !UpdateData(TRUE)) return;
  // Done last, when nothing can keep the dialog open any more; otherwise a refused OK followed by
  // a second one would add the adjustment twice.
  m_ptPanelOffset.x = SatAdd(m_ptPanelOffset.x, m_ptAdjust.x);
  m_ptPanelOffset.y = SatAdd(m_ptPanelOffset.y, m_ptAdjust.y);
  EndDialog(IDOK);
}
