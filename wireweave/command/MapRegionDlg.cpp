// The region setting dialog: the block's fields shown and taken back, the refusals that keep
// the dialog open.
#include "command/MapRegionDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <ui/DataExchange.h>

#include "res/WireweaveResource.h"

namespace {

// Edits the map region settings on a private copy of the parameter block. The constructor turns
// the stored flags into radio indexes and check states, and DoDataExchange moves these between
// fields and controls. OK first runs the refusals, then converts the fields back into the block,
// so the two conversions must stay mirror images. Values the dialog does not show pass through in
// the copy unchanged.
constexpr int kLineTypes = 3;
// The position in this table is the stored line type and also the combo box index, so the order
// must not change and the list must not be sorted.
const UINT kLineTypeNames[kLineTypes] = {IDS_WIREWEAVE_LINE_SOLID, IDS_WIREWEAVE_LINE_DOT, IDS_WIREWEAVE_LINE_NO};

}  // namespace

CMapRegionDlg::CMapRegionDlg(const ICT_PARA& para, IUnitInfo* pUnitInfo)
    : CDialog(IDD_MAP_REGION_SETTING), m_para(para), m_pUnitInfo(pUnitInfo) {
  m_nCountX = para.nRegionCountX;
  m_nCountY = para.nRegionCountY;
  // A radio value is the index of the chosen button in its group. Left to right is the first
  // button, so a set flag becomes 0; bottom to top is the second, so there a set flag becomes 1.
  m_nLeftToRight = static_cast<signed char>(para.bLeftToRight) != 0 ? 0 : 1;
  m_nBottomToTop = static_cast<signed char>(para.bBottomToTop) != 0 ? 1 : 0;
  m_nDigitsAcross = para.bDigitsAcross != 0 ? 1 : 0;
  m_nDigitsDown = para.bDigitsDown != 0 ? 1 : 0;
  m_bRotateFirst = static_cast<signed char>(para.bRotate90First) != 0 ? 1 : 0;
  m_bRotateSecond = static_cast<signed char>(para.bRotate90Second) != 0 ? 1 : 0;
  // Entries 0, 2 and 3 are shown. Entry 1 has no field here, and OnOK leaves it as it was.
  m_nSpacingTp = para.nNailNoSpacing[0];
  m_nSpacingPress = para.nNailNoSpacing[2];
  m_nSpacingTurn = para.nNailNoSpacing[3];
  m_bNotForSecond = static_cast<signed char>(para.bNotForSecondTP) != 0 ? 1 : 0;
  if (m_pUnitInfo != nullptr) {
    const UINT nUnit = m_pUnitInfo->GetUnit();
    m_sFrameText = m_pUnitInfo->ValueToString(para.nFrameTextSize, nUnit, kUnitDecimals, FALSE, FALSE);
  } else {
    m_sFrameText.Format("%d", para.nFrameTextSize);
  }
  // Remembers the text as first shown, so that TakeFrameTextSize can tell an edited size from an
  // untouched one.
  m_sFrameTextShown = m_sFrameText;
}

BOOL CMapRegionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (UINT nName : kLineTypeNames) m_lineType.AddString(WireweaveString(nName));
  // A stored type outside the list shows no choice and is kept as it is.
  if (m_para.nRegionLineType >= 0 && m_para.nRegionLineType < kLineTypes) m_lineType.SetCurSel(m_para.nRegionLineType);
  return TRUE;
}

void CMapRegionDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_REGION_LINE_TYPE, m_lineType);
  DDX_Text(pDX, IDC_REGION_COUNT_X, m_nCountX);
  DDX_Text(pDX, IDC_REGION_COUNT_Y, m_nCountY);
  DDX_Radio(pDX, IDC_REGION_LEFT_TO_RIGHT, m_nLeftToRight);
  DDX_Radio(pDX, IDC_REGION_TOP_TO_BOTTOM, m_nBottomToTop);
  DDX_Radio(pDX, IDC_REGION_H_LETTERS, m_nDigitsAcross);
  DDX_Check(pDX, IDC_REGION_H_ROTATE, m_bRotateFirst);
  DDX_Radio(pDX, IDC_REGION_V_LETTERS, m_nDigitsDown);
  DDX_Check(pDX, IDC_REGION_V_ROTATE, m_bRotateSecond);
  DDX_Text(pDX, IDC_REGION_SPACING_TP, m_nSpacingTp);
  DDX_Text(pDX, IDC_REGION_SPACING_PRESS, m_nSpacingPress);
  DDX_Text(pDX, IDC_REGION_SPACING_TURN, m_nSpacingTurn);
  DDX_Text(pDX, IDC_REGION_FRAME_TEXT, m_sFrameText);
  DDX_Check(pDX, IDC_REGION_NOT_SECOND_TP, m_bNotForSecond);
}

// The size typed in the display unit, in board units; refused when it is no number or leaves
// the 32-bit range on the board.
bool CMapRegionDlg::TakeFrameTextSize() {
  // The text shown is rounded to the unit's decimals: taken back untouched, it keeps the exact
  // stored size.
  if (m_sFrameText == m_sFrameTextShown) return true;
  double dValue = 0;
  if (CNumberScan::Double(m_sFrameText.GetString(), dValue) != NUMBER_OK) {
    AfxMessageBox(WireweaveString(IDS_WIREWEAVE_FRAME_TEXT_NOT_NUMBER), MB_OK | MB_ICONWARNING);
    GetDlgItem(IDC_REGION_FRAME_TEXT)->SetFocus();
    return false;
  }
  // Without unit information the typed number already counts as board units, matching the plain
  // integer the constructor shows. With a scale of 100, a typed 2.5 becomes 250.
  const double dScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(m_pUnitInfo->GetUnit()) : 1.0;
  const double dBoard = dValue * dScale;
  // The range is tested while the value is still a double, because converting one that does not
  // fit would give no usable integer.
  if (!FitsLong(dBoard)) {
    AfxMessageBox(WireweaveString(IDS_WIREWEAVE_FRAME_TEXT_TOO_LARGE), MB_OK | MB_ICONWARNING);
    return false;
  }
  m_para.nFrameTextSize = IMath::Long(dBoard);
  return true;
}

void CMapRegionDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_nCountX < 1) {
    AfxMessageBox(WireweaveString(IDS_WIREWEAVE_COUNT_X_BELOW_ONE), MB_OK | MB_ICONWARNING);
    return;
  }
  if (m_nCountY < 1) {
    AfxMessageBox(WireweaveString(IDS_WIREWEAVE_COUNT_Y_BELOW_ONE), MB_OK | MB_ICONWARNING);
    return;
  }
  // Comes after the count checks because it writes the size into m_para itself. As the last step
  // that can refuse, it ensures that a refused OK leaves the block unchanged.
  if (!TakeFrameTextSize()) return;
  m_para.nRegionCountX = m_nCountX;
  m_para.nRegionCountY = m_nCountY;
  m_para.bLeftToRight = m_nLeftToRight == 0 ? 1 : 0;
  m_para.bBottomToTop = m_nBottomToTop == 1 ? 1 : 0;
  m_para.bDigitsAcross = static_cast<BYTE>(m_nDigitsAcross == 1 ? 1 : 0);
  m_para.bDigitsDown = static_cast<BYTE>(m_nDigitsDown == 1 ? 1 : 0);
  m_para.bRotate90First = m_bRotateFirst ? 1 : 0;
  m_para.bRotate90Second = m_bRotateSecond ? 1 : 0;
  m_para.nNailNoSpacing[0] = m_nSpacingTp;
  m_para.nNailNoSpacing[2] = m_nSpacingPress;
  m_para.nNailNoSpacing[3] = m_nSpacingTurn;
  m_para.bNotForSecondTP = m_bNotForSecond ? 1 : 0;
  // GetCurSel gives a negative index when nothing is chosen, which happens for a stored type
  // outside the list; that type is then kept.
  const int nLineType = m_lineType.GetCurSel();
  if (nLineType >= 0) m_para.nRegionLineType = nLineType;
  EndDialog(IDOK);
}
