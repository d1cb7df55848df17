// The "Auto convert line-pad" dialog: layer lists with their default choice, the down size and
// the report options.
#include "linepad/AutoConvertLinePadDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/DataExchange.h>

#include <limits>

#include "res/StrakelResource.h"

namespace {

constexpr int kDroppedWidth = 230;

}  // namespace

BEGIN_MESSAGE_MAP(CAutoConvertLinePadDlg, CDialog)
ON_BN_CLICKED(IDC_AUTO_REPORT, OnReportClicked)
END_MESSAGE_MAP()

CAutoConvertLinePadDlg::CAutoConvertLinePadDlg() : CDialog(IDD_AUTO_CONVERT_LINE_PAD, nullptr) {}

// Divides the largest LONG by the number of board units in one display unit: with a 32-bit LONG
// and a scale of 1000 the limit is 2147483.647. Without unit info the scale is 1; a scale that is
// not positive gives 0, so that only a down size of 0 is accepted.
double CAutoConvertLinePadDlg::MaxDeflate() const {
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(m_pUnitInfo->GetUnit()) : 1.0;
  return fScale > 0 ? static_cast<double>(std::numeric_limits<LONG>::max()) / fScale : 0.0;
}

void CAutoConvertLinePadDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AUTO_MASK_LAYER, m_maskLayers);
  DDX_Control(pDX, IDC_AUTO_LINE_PAD_LAYER, m_linePadLayers);
  DDX_Check(pDX, IDC_AUTO_REPORT, m_bReport);
  DDX_CBIndex(pDX, IDC_AUTO_MASK_LAYER, m_nMaskLayer);
  DDX_CBIndex(pDX, IDC_AUTO_LINE_PAD_LAYER, m_nLinePadLayer);
  DDX_Check(pDX, IDC_AUTO_INCLUDE_OVERLAPPED, m_bIncludeOverlapped);
  // The down size is exchanged only on the way out of the dialog; OnInitDialog writes the field
  // itself, formatted for the current unit.
  if (!pDX->m_bSaveAndValidate) return;
  DDX_Text(pDX, IDC_AUTO_DEFLATE, m_dDeflate);
  DDV_MinMaxDouble(pDX, m_dDeflate, 0.0, MaxDeflate());
}

void CAutoConvertLinePadDlg::FillLayers() {
  m_maskLayers.SetDroppedWidth(kDroppedWidth);
  m_linePadLayers.SetDroppedWidth(kDroppedWidth);
  // One slot per layer type from 0 to 6, holding the last layer of that type, or -1 when there is
  // none.
  int nLast[7] = {-1, -1, -1, -1, -1, -1, -1};
  const int nCount = m_pLayerList != nullptr ? m_pLayerList->GetLayerCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    CString sName;
    pLayer->GetName(&sName);
    // Every layer goes into both lists, whatever its type, because the combo index is used as the
    // layer index.
    m_maskLayers.AddString(sName.GetString());
    m_linePadLayers.AddString(sName.GetString());
    const int nType = pLayer->GetLayerType();
    if (nType >= 0 && nType < 7) nLast[nType] = i;
  }
  const int nTopMask = nLast[LAYER_TYPE_SOLDERMASK_TOP];
  const int nTop = nLast[LAYER_TYPE_TOP];
  const int nBottomMask = nLast[LAYER_TYPE_SOLDERMASK_BOTTOM];
  const int nBottom = nLast[LAYER_TYPE_BOTTOM];
  // A complete mask and copper pair wins over a single layer, and top wins over bottom. With top
  // at 1, bottom at 3, bottom mask at 4 and no top mask, the choice is mask 4 and line-pad 3. When
  // no type matches, both indexes keep their values.
  if (nTopMask != -1 && nTop != -1) {
    m_nMaskLayer = nTopMask;
    m_nLinePadLayer = nTop;
  } else if (nBottomMask != -1 && nBottom != -1) {
    m_nMaskLayer = nBottomMask;
    m_nLinePadLayer = nBottom;
  } else if (nTopMask != -1) {
    m_nMaskLayer = nTopMask;
  } else if (nTop != -1) {
    m_nLinePadLayer = nTop;
  } else if (nBottomMask != -1) {
    m_nMaskLayer = nBottomMask;
  } else if (nBottom != -1) {
    m_nLinePadLayer = nBottom;
  }
}

BOOL CAutoConvertLinePadDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Runs after the base call, whose data exchange attaches the combo controls, and before
  // UpdateData, which can select an entry only once the lists are filled.
  FillLayers();
  UpdateData(FALSE);
  if (m_pUnitInfo != nullptr) {
    const UINT nUnit = m_pUnitInfo->GetUnit();
    // A value beyond the limit is shown as 0, since it would not fit the long that ValueFromUnit
    // returns.
    const double dShown = m_dDeflate >= -MaxDeflate() && m_dDeflate <= MaxDeflate() ? m_dDeflate : 0.0;
    const long nValue = m_pUnitInfo->ValueFromUnit(dShown, nUnit);
    SetDlgItemText(IDC_AUTO_DEFLATE,
                   m_pUnitInfo->ValueToString(nValue, nUnit, m_pUnitInfo->GetUnitDecimal(nullptr, nUnit), FALSE, FALSE)
                       .GetString());
  }
  // Set before the direct call below, which brings the overlap option into line with the report
  // box and would otherwise return at once.
  m_bOpen = true;
  OnReportClicked();
  return TRUE;
}

void CAutoConvertLinePadDlg::OnReportClicked() {
  if (!m_bOpen) return;
  if (CWnd* pItem = GetDlgItem(IDC_AUTO_INCLUDE_OVERLAPPED)) {
    pItem->EnableWindow(IsDlgButtonChecked(IDC_AUTO_REPORT) == BST_CHECKED);
  }
}
