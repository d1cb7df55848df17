// The panel output dialog.
#include "panel/OutputPanelDlg.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/PanelResource.h"
#include "res/StrakelResource.h"

namespace {

// Lets the user pick the outline layer, the layers to export with their new names, the reference
// point and the target path. OnInitDialog fills the list and the combo from the board's layer
// list, and both keep the layer index as item data because their rows do not match layer numbers.
// While the dialog is open the second list column is the only store of the new names: the name
// edit writes into the row that has the focus. OnOK checks the input and copies the ticked rows
// into m_anLayers and m_asNames for the caller.
constexpr int kColumnWidth = 100;

// The layer's name without the view title and "_" in front of it.
CString PanelName(const CString& sLayer, const CString& sTitle) {
  const CString sPrefix = sTitle + "_";
  // With the title "Main", "Main_Top" becomes "Top" and "MainTop" stays. The test for an empty
  // title matters because the prefix would then be "_" and would cut the front off "_Top".
  if (sTitle.IsEmpty() || sLayer.Left(sPrefix.GetLength()) != sPrefix) return sLayer;
  return sLayer.Mid(sPrefix.GetLength());
}

// Whether the drill layer builds an outline.
bool BuildsOutline(ICreateGraphicObj* pFactory, IDrlLayer* pLayer) {
  // The surface is scratch: only whether GetOutline succeeds counts.
  const CQvRef<ISurface> test(pFactory->CreateSurface());
  return test && pLayer->GetOutline(test.Get(), nullptr, nullptr, 0, 0);
}

}  // namespace

COutputPanelDlg::COutputPanelDlg(IFunctionModuleInfo* pInfo, CWnd* pParent)
    : CStrakelDialog(IDD_OUTPUT_PANEL, pParent), m_pInfo(pInfo) {}

void COutputPanelDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PANEL_OUTLINE, m_comboOutline);
  DDX_Control(pDX, IDC_PANEL_CONTENT, m_listLayers);
  DDX_Text(pDX, IDC_PANEL_PATH, m_sPath);
  DDX_Check(pDX, IDC_PANEL_INCLUDE_GRAPHIC, m_bIncludeGraphic);
  DDX_Text(pDX, IDC_PANEL_LAYER_NAME, m_sLayerName);
  DDX_Text(pDX, IDC_PANEL_X, m_dX);
  DDX_Text(pDX, IDC_PANEL_Y, m_dY);
  // The radio group gives its index: 0 for the centre, 1 for the given point.
  DDX_Radio(pDX, IDC_PANEL_CENTER, m_nRefMode);
}

BOOL COutputPanelDlg::OnInitDialog() {
  // Has to run first: its data exchange attaches m_listLayers and m_comboOutline to their windows
  // and sets the radio button that EnableXY reads.
  CStrakelDialog::OnInitDialog();
  m_listLayers.SetExtendedStyle(m_listLayers.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES |
                                LVS_EX_FULLROWSELECT);
  m_listLayers.InsertColumn(0, StrakelString(IDS_PANEL_LAYER_COLUMN), LVCFMT_LEFT, kColumnWidth);
  m_listLayers.InsertColumn(1, StrakelString(IDS_PANEL_NAME_COLUMN), LVCFMT_LEFT, kColumnWidth);
  IUnitInfo* pUnitInfo = m_pInfo->GetUnitInfo();
  ShowLength(pUnitInfo, IDC_PANEL_X, m_dX);
  ShowLength(pUnitInfo, IDC_PANEL_Y, m_dY);
  FillLayerList();
  FillOutlineCombo();
  EnableXY();
  return TRUE;
}

void COutputPanelDlg::FillLayerList() {
  m_listLayers.DeleteAllItems();
  // The old row numbers are void after a refill, so no row is current until one gets the focus.
  // Ticks and edited names are lost as well.
  m_nCurRow = -1;
  ILayerList* pLayers = m_pInfo->GetGraphicData()->GetLayerList();
  // Without a window the title is empty and PanelName leaves the layer names whole.
  const CString sTitle = m_pInfo->GetGraphicWnd() != nullptr ? m_pInfo->GetGraphicWnd()->GetTitle() : CString();
  for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
    ILayer* pLayer = pLayers->GetLayer(i);
    const int nKind = pLayer->GetLayerKind();
    if (nKind == LAYER_KIND_PANEL || (nKind == LAYER_KIND_GRAPHIC && !m_bIncludeGraphic)) continue;
    CString sName;
    pLayer->GetName(&sName);
    const int nRow = m_listLayers.InsertItem(m_listLayers.GetItemCount(), sName);
    m_listLayers.SetItemText(nRow, 1, PanelName(sName, sTitle));
    // Skipped layers make rows and indices differ: if layer 0 is a graphic layer left out, layer 1
    // sits in row 0 and stores 1.
    m_listLayers.SetItemData(nRow, static_cast<DWORD_PTR>(i));
  }
}

void COutputPanelDlg::FillOutlineCombo() {
  m_comboOutline.ResetContent();
  ICreateGraphicObj* pFactory = m_pInfo->GetCreateGraphicObj();
  ILayerList* pLayers = m_pInfo->GetGraphicData()->GetLayerList();
  for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
    ILayer* pLayer = pLayers->GetLayer(i);
    // The kind is tested first, since the cast to IDrlLayer depends on it. Drill layers without an
    // outline are not offered.
    if (pLayer->GetLayerKind() != LAYER_KIND_DRILL || !BuildsOutline(pFactory, static_cast<IDrlLayer*>(pLayer)))
      continue;
    CString sName;
    pLayer->GetName(&sName);
    const int nItem = m_comboOutline.AddString(sName);
    // Uses the position AddString returned, which need not be the last one if the combo sorts.
    m_comboOutline.SetItemData(nItem, static_cast<DWORD_PTR>(i));
  }
}

void COutputPanelDlg::EnableXY() {
  const BOOL bGiven = IsDlgButtonChecked(IDC_PANEL_SET_TO) == BST_CHECKED;
  GetDlgItem(IDC_PANEL_X)->EnableWindow(bGiven);
  GetDlgItem(IDC_PANEL_Y)->EnableWindow(bGiven);
}

BOOL COutputPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nCode == BN_CLICKED && nId == IDC_PANEL_BROWSE) {
    Browse();
    return TRUE;
  }
  if (nCode == BN_CLICKED && nId == IDC_PANEL_INCLUDE_GRAPHIC) {
    // Read from the button directly, because the click has not updated the member and
    // FillLayerList depends on it.
    m_bIncludeGraphic = IsDlgButtonChecked(IDC_PANEL_INCLUDE_GRAPHIC) == BST_CHECKED;
    FillLayerList();
    return TRUE;
  }
  if (nCode == BN_CLICKED && (nId == IDC_PANEL_CENTER || nId == IDC_PANEL_SET_TO)) {
    EnableXY();
    return TRUE;
  }
  if (nCode == EN_CHANGE && nId == IDC_PANEL_LAYER_NAME) {
    OnLayerNameChange();
    return TRUE;
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

BOOL COutputPanelDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader == nullptr || pHeader->code != LVN_ITEMCHANGED || pHeader->idFrom != IDC_PANEL_CONTENT)
    return CStrakelDialog::OnNotify(wParam, lParam, pResult);
  const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(lParam);
  // Only a row that gains the focus counts; ticking a box or losing the focus also sends this
  // notification.
  const bool bFocused = (pChange->uNewState & LVIS_FOCUSED) != 0 && (pChange->uOldState & LVIS_FOCUSED) == 0;
  if ((pChange->uChanged & LVIF_STATE) == 0 || !bFocused || pChange->iItem < 0) return TRUE;
  // The row becomes current before its name is shown, and the dialog's own text is no typing:
  // a change of focus renames no row.
  m_nCurRow = pChange->iItem;
  m_bShowingName = true;
  SetDlgItemText(IDC_PANEL_LAYER_NAME, m_listLayers.GetItemText(m_nCurRow, 1));
  m_bShowingName = false;
  return TRUE;
}

void COutputPanelDlg::OnLayerNameChange() {
  // Ignores the dialog's own writes, and typing while no row is current.
  if (m_bShowingName || m_nCurRow < 0 || m_nCurRow >= m_listLayers.GetItemCount()) return;
  CString sName;
  GetDlgItemText(IDC_PANEL_LAYER_NAME, sName);
  sName.Trim();
  m_listLayers.SetItemText(m_nCurRow, 1, sName);
}

void COutputPanelDlg::Browse() {
  CFileDialog dlg(FALSE, "pnl", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, StrakelString(IDS_PANEL_FILTER), this);
  if (dlg.DoModal() != IDOK) return;
  // OnOK compares the final path with this one, so editing the path after browsing brings the
  // replace question back.
  m_sBrowsed = dlg.GetPathName();
  SetDlgItemText(IDC_PANEL_PATH, m_sBrowsed);
}

bool COutputPanelDlg::CollectRows() {
  // OnOK can be tried again after a refused input, so rows from an earlier attempt must go first.
  m_anLayers.RemoveAll();
  m_asNames.RemoveAll();
  for (int i = 0; i < m_listLayers.GetItemCount(); ++i) {
    if (!m_listLayers.GetCheck(i)) continue;
    m_anLayers.Add(static_cast<int>(m_listLayers.GetItemData(i)));
    // Added in step with m_anLayers: the same index in both arrays means the same layer.
    m_asNames.Add(m_listLayers.GetItemText(i, 1));
  }
  return m_anLayers.GetSize() > 0;
}

void COutputPanelDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int nOutline = m_comboOutline.GetCurSel();
  // Without a selected outline or a path the dialog simply stays open, as it does when no row is
  // ticked.
  if (nOutline < 0 || m_sPath.IsEmpty()) return;
  m_nOutlineLayer = static_cast<int>(m_comboOutline.GetItemData(nOutline));
  if (!CollectRows()) return;
  IUnitInfo* pUnitInfo = m_pInfo->GetUnitInfo();
  // The range matters only for a given point; in mode 0 the centre is used and X and Y are not
  // checked.
  if (m_nRefMode == 1 && (!FitsBoard(pUnitInfo, m_dX) || !FitsBoard(pUnitInfo, m_dY))) {
    AfxMessageBox(StrakelString(IDS_PANEL_XY_RANGE));
    return;
  }
  // Asked last, once all other input is accepted. Answering no returns to the dialog.
  if (m_sPath != m_sBrowsed && PathFileExists(m_sPath) &&
      AfxMessageBox(StrakelString(IDS_FILE_EXIST) + "--" + m_sPath, MB_YESNO) != IDYES)
    return;
  EndDialog(IDOK);
}
