// The "PolyLine->Mill" dialog.
#include "PolyLineToMillDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <ui/DataExchange.h>
#include <ui/WinDefs.h>

#include "res/StrakelResource.h"

namespace {

// Gathers and checks the input for turning graphic layers into mill outlines; the conversion
// itself is not done here. FillLayers splits the layer list into rows for graphic layers and combo
// entries for mill layers, both carrying the layer-list index as item data. OnOK moves the
// controls into the members, then lets ReadDepths and ReadTarget turn the row and combo selections
// into results. The result members may be partly filled after a refused OK, so they count only
// once the dialog ends with IDOK.
constexpr int kPolyLayerColumnWidth = 180;
constexpr int kZColumnWidth = 60;

}  // namespace

CPolyLineToMillDlg::CPolyLineToMillDlg() : CStrakelDialog(IDD_POLYLINE_TO_MILL) {}

void CPolyLineToMillDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TO_MILL_LAYERS, m_listLayers);
  DDX_Control(pDX, IDC_TO_MILL_LAYER, m_comboMill);
  DDX_Radio(pDX, IDC_TO_MILL_CREATE_NEW, m_nTarget);
  DDX_Text(pDX, IDC_TO_MILL_NAME, m_sName);
  DDX_Text(pDX, IDC_TO_MILL_THICKNESS, m_fThickness);
  DDX_Text(pDX, IDC_TO_MILL_TOOL, m_nTool);
  DDX_Text(pDX, IDC_TO_MILL_TOOL_SIZE, m_fToolSize);
  DDX_Check(pDX, IDC_TO_MILL_CONTAINED, m_bContainedToVoid);
}

BOOL CPolyLineToMillDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  m_listLayers.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_listLayers.InsertColumn(0, StrakelString(IDS_LAYER_COLUMN), LVCFMT_LEFT, kPolyLayerColumnWidth);
  m_listLayers.InsertColumn(1, StrakelString(IDS_Z_VALUE), LVCFMT_LEFT, kZColumnWidth);
  m_listLayers.SetColumnEditable(1);
  FillLayers();
  EnableTarget();
  return TRUE;
}

void CPolyLineToMillDlg::FillLayers() {
  const int nLayers = m_pLayerList != nullptr ? m_pLayerList->GetLayerCount() : 0;
  for (int i = 0; i < nLayers; ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    CString sName;
    pLayer->GetName(&sName);
    if (pLayer->GetLayerKind() == LAYER_KIND_MILL) {
      const int nItem = m_comboMill.AddString(sName);
      // The index goes with the position AddString returned, because a combo position says nothing
      // about the place in the layer list.
      m_comboMill.SetItemData(nItem, static_cast<DWORD_PTR>(i));
    }
    if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    const int nRow = m_listLayers.InsertItem(m_listLayers.GetItemCount(), sName);
    m_listLayers.SetItemText(nRow, 1, "0");
    m_listLayers.SetItemData(nRow, static_cast<DWORD_PTR>(i));
  }
}

BOOL CPolyLineToMillDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if ((nId == IDC_TO_MILL_CREATE_NEW || nId == IDC_TO_MILL_EXISTING) && HIWORD(wParam) == BN_CLICKED) {
    // Set directly from the button clicked, so EnableTarget can run without an UpdateData that
    // would also pull in half-typed fields.
    m_nTarget = nId == IDC_TO_MILL_CREATE_NEW ? 0 : 1;
    EnableTarget();
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CPolyLineToMillDlg::EnableTarget() {
  const BOOL bNew = m_nTarget == 0 ? TRUE : FALSE;
  GetDlgItem(IDC_TO_MILL_NAME)->EnableWindow(bNew);
  GetDlgItem(IDC_TO_MILL_THICKNESS)->EnableWindow(bNew);
  GetDlgItem(IDC_TO_MILL_LAYER)->EnableWindow(!bNew);
}

bool CPolyLineToMillDlg::ReadDepths() {
  // A refused OK leaves the dialog open, so a second try must not append to the rows of the first.
  m_arrLayers.RemoveAll();
  m_arrZ.RemoveAll();
  for (int i = 0; i < m_listLayers.GetItemCount(); ++i) {
    if (!m_listLayers.GetCheck(i)) continue;
    double fZ = 0;
    // A depth that is no number or leaves the board's range is refused, never taken as 0.
    if (!AfxReadTypedReal(m_listLayers.GetItemText(i, 1), fZ, &m_listLayers) || !FitsBoard(m_pUnitInfo, fZ))
      return false;
    const long nZ = m_pUnitInfo != nullptr ? m_pUnitInfo->ValueFromUnit(fZ, kCurrentUnit) : IMath::Long(fZ);
    // A negative depth leaves its row out without refusing the rest: ticked rows at 0 and -1 give
    // one entry, a single row at -1 gives none and the dialog stays open.
    if (nZ < 0) continue;
    m_arrLayers.Add(static_cast<int>(m_listLayers.GetItemData(i)));
    m_arrZ.Add(nZ);
  }
  return m_arrLayers.GetSize() > 0;
}

bool CPolyLineToMillDlg::ReadTarget() {
  if (m_nTarget == 0) {
    m_sName.Trim();
    return !m_sName.IsEmpty() && m_fThickness > 0 && FitsBoard(m_pUnitInfo, m_fThickness);
  }
  const int nChosen = m_comboMill.GetCurSel();
  if (nChosen < 0) return false;
  m_nMillLayer = static_cast<int>(m_comboMill.GetItemData(nChosen));
  return true;
}

void CPolyLineToMillDlg::OnOK() {
  // Has to come before ReadDepths, which takes the depths from the list's item texts and not from
  // an open cell editor.
  m_listLayers.EndEdit(TRUE);
  if (!UpdateData(TRUE)) return;
  if (!ReadDepths() || !ReadTarget()) return;
  if (m_nTool < 1 || m_nTool > MAX_TOOL) return;
  // Written as a negated comparison so that a NaN is refused along with zero and negative sizes.
  if (!(m_fToolSize > 0) || !FitsBoard(m_pUnitInfo, m_fToolSize)) return;
  EndDialog(IDOK);
}
