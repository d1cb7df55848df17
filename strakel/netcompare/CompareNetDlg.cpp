// The net comparison dialog.
#include "netcompare/CompareNetDlg.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <strakel/GraphicTool.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/NetLayerResource.h"
#include "res/StrakelResource.h"

// Lets the user pick a standard test layer for each board side, the refer-name option and an
// optional report file. The caller sets the layer list and the option fields before the dialog
// runs. On opening, the lists are filled first and the chosen rows are then pushed to the
// controls. Accepting reads the controls back and turns list rows into layer-list indices, which
// stay -1 when the dialog is cancelled.
CCompareNetDlg::CCompareNetDlg(CWnd* pParent) : CStrakelDialog(IDD_COMPARE_NET, pParent) {}

void CCompareNetDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COMPARE_TOP, m_comboTop);
  DDX_Control(pDX, IDC_COMPARE_BOTTOM, m_comboBot);
  DDX_Check(pDX, IDC_COMPARE_REFER_NAME, m_bReferNetName);
  DDX_Check(pDX, IDC_COMPARE_SAVE_REPORT, m_bSaveReport);
  DDX_CBIndex(pDX, IDC_COMPARE_BOTTOM, m_nBotSel);
  DDX_CBIndex(pDX, IDC_COMPARE_TOP, m_nTopSel);
  DDX_Text(pDX, IDC_COMPARE_REPORT_PATH, m_sReportPath);
}

BOOL CCompareNetDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  FillCombos();
  // The rows chosen by FillCombos reach the lists through this exchange; with no test layer there
  // is no row to select.
  if (m_comboTop.GetCount() > 0) UpdateData(FALSE);
  EnableReportPath();
  return TRUE;
}

// Both lists offer every test layer; the last layer whose name begins with "Top" (or "Bot") is
// the side's first choice.
void CCompareNetDlg::FillCombos() {
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    if (pLayer->GetLayerKind() != LAYER_KIND_TEST) continue;
    CString sName;
    pLayer->GetName(&sName);
    const int nTop = m_comboTop.AddString(sName);
    // Row and layer index differ because other layers are skipped: if layer 3 is the first test
    // layer, its row holds 3.
    m_comboTop.SetItemData(nTop, static_cast<DWORD_PTR>(i));
    m_comboBot.SetItemData(m_comboBot.AddString(sName), static_cast<DWORD_PTR>(i));
    if (sName.Left(3) == "Top") m_nTopSel = nTop;
    // The row from the top list serves the bottom list too, so both must receive the same names in
    // the same order.
    if (sName.Left(3) == "Bot") m_nBotSel = nTop;
  }
}

void CCompareNetDlg::EnableReportPath() {
  const BOOL bSave = IsDlgButtonChecked(IDC_COMPARE_SAVE_REPORT) == BST_CHECKED;
  GetDlgItem(IDC_COMPARE_REPORT_PATH)->EnableWindow(bSave);
  GetDlgItem(IDC_COMPARE_BROWSE)->EnableWindow(bSave);
}

BOOL CCompareNetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && nId == IDC_COMPARE_SAVE_REPORT) {
    UpdateData(TRUE);
    EnableReportPath();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && nId == IDC_COMPARE_BROWSE) {
    Browse();
    return TRUE;
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CCompareNetDlg::Browse() {
  CFileDialog dlg(FALSE, "htm", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, StrakelString(IDS_HTML_FILTER), this);
  if (dlg.DoModal() != IDOK) return;
  // Reads every control first; otherwise the write-back below would undo choices not yet stored in
  // the fields.
  UpdateData(TRUE);
  m_sReportPath = dlg.GetPathName();
  UpdateData(FALSE);
}

// An unselected list gives row -1, which falls outside the range and so yields -1, meaning no
// layer.
int CCompareNetDlg::LayerOf(const CComboBox& combo, int nSel) {
  return nSel >= 0 && nSel < combo.GetCount() ? static_cast<int>(combo.GetItemData(nSel)) : -1;
}

void CCompareNetDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // One side is enough; the other then gets -1.
  if (m_nTopSel < 0 && m_nBotSel < 0) return;
  if (m_bSaveReport &&
      (m_sReportPath.IsEmpty() || !IGraphicTool::AskCanSave(m_sReportPath, GetDlgItem(IDC_COMPARE_REPORT_PATH))))
    return;
  m_nTopTestLayer = LayerOf(m_comboTop, m_nTopSel);
  m_nBotTestLayer = LayerOf(m_comboBot, m_nBotSel);
  EndDialog(IDOK);
}
