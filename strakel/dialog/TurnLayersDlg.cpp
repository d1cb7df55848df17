// The "Mirror layers" and "Rotate layers" dialog.
#include "TurnLayersDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <base/Prompt.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <ui/DataExchange.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "move/MoveSupport.h"
#include "res/StrakelResource.h"

namespace {

// The user origin in absolute board units: (0, 0) when user coordinates are off.
POINT UserOrigin(IUnitInfo* pUnitInfo) {
  POINT pt = {0, 0};
  if (pUnitInfo != nullptr) pUnitInfo->UserToAbsXY(&pt);
  return pt;
}

// The typed coordinate of edit nField in absolute board units; false, with a message naming the
// value as typed, when it or its sum with the user origin leaves the board's range.
bool AbsoluteOf(CWnd* pDlg, int nField, IUnitInfo* pUnitInfo, double fValue, LONG nOrigin, LONG& nAbs) {
  long nBoard = 0;
  if (!FieldLengthOf(pDlg, nField, pUnitInfo, fValue, nBoard)) return false;
  const int64_t nSum = static_cast<int64_t>(nBoard) + nOrigin;
  if (!InLongRange(nSum)) {
    RefuseField(pDlg, nField);
    return false;
  }
  nAbs = static_cast<LONG>(nSum);
  return true;
}

// The extent of every layer's live features; false for a board without any.
bool BoardExtent(ILayerList* pList, RECT& board) {
  bool bAny = false;
  for (int i = 0; pList != nullptr && i < pList->GetLayerCount(); ++i) {
    RECT rc = {0, 0, 0, 0};
    if (!pList->GetLayer(i)->GetRect(&rc, FALSE, nullptr, TRUE, TRUE)) continue;
    board = bAny ? RECT{std::min(board.left, rc.left), std::min(board.top, rc.top), std::max(board.right, rc.right),
                        std::max(board.bottom, rc.bottom)}
                 : rc;
    bAny = true;
  }
  return bAny;
}

}  // namespace

CTurnLayersDlg::CTurnLayersDlg(bool bMirror, ILayerList* pList, IUnitInfo* pUnitInfo)
    : CStrakelDialog(bMirror ? IDD_MIRROR_LAYERS : IDD_ROTATE_LAYERS),
      m_bMirror(bMirror),
      m_pLayerList(pList),
      m_pUnitInfo(pUnitInfo) {}

void CTurnLayersDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TURN_LAYER_LIST, m_listLayers);
  DDX_Control(pDX, IDC_ALL_ON, m_btnAllOn);
  DDX_Control(pDX, IDC_ALL_OFF, m_btnAllOff);
  if (m_bMirror) {
    DDX_Check(pDX, IDC_TURN_MIRROR_X, m_bMirrorX);
    DDX_Check(pDX, IDC_TURN_MIRROR_Y, m_bMirrorY);
  } else {
    DDX_Radio(pDX, IDC_TURN_90, m_nAngleChoice);
  }
  DDX_Radio(pDX, IDC_TURN_LAYERS_CENTER, m_nCenterMode);
  // The typed centre is read by TakeReference, which tells the board's extent.
  if (pDX->m_bSaveAndValidate) return;
  DDX_Text(pDX, IDC_TURN_X, m_fX);
  DDX_Text(pDX, IDC_TURN_Y, m_fY);
}

BOOL CTurnLayersDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  SetButtonImage(m_btnAllOn, IDB_ALL_ON, IDS_TIP_ALL_ON);
  SetButtonImage(m_btnAllOff, IDB_ALL_OFF, IDS_TIP_ALL_OFF);
  const int nCheck = m_bMirror ? BST_CHECKED : BST_UNCHECKED;
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    CString sName;
    m_listLayers.SetCheck(m_listLayers.AddString(*m_pLayerList->GetLayer(i)->GetName(&sName)), nCheck);
  }
  ShowLength(m_pUnitInfo, IDC_TURN_X, m_fX);
  ShowLength(m_pUnitInfo, IDC_TURN_Y, m_fY);
  EnablePoint();
  return TRUE;
}

BOOL CTurnLayersDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_ALL_ON: CheckAll(BST_CHECKED); break;
      case IDC_ALL_OFF: CheckAll(BST_UNCHECKED); break;
      case IDC_TURN_LAYERS_CENTER:
      case IDC_TURN_SET_TO: EnablePoint(); break;
      default: break;
    }
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CTurnLayersDlg::CheckAll(int nCheck) {
  for (int i = 0; i < m_listLayers.GetCount(); ++i) m_listLayers.SetCheck(i, nCheck);
}

void CTurnLayersDlg::EnablePoint() {
  const BOOL bSetTo = IsDlgButtonChecked(IDC_TURN_SET_TO) == BST_CHECKED;
  for (int nId : {IDC_TURN_X, IDC_TURN_Y}) {
    if (CWnd* pEdit = GetDlgItem(nId)) pEdit->EnableWindow(bSetTo);
  }
}

// The layers' own centre keeps the last point; a typed mirror centre must lie on the board, any
// other typed centre within the coordinates a board can have.
bool CTurnLayersDlg::TakeReference() {
  const POINT ptOrigin = UserOrigin(m_pUnitInfo);
  POINT pt = {0, 0};
  if (m_nCenterMode != 1) {
    if (!AbsoluteOf(this, IDC_TURN_X, m_pUnitInfo, m_fX, ptOrigin.x, pt.x) ||
        !AbsoluteOf(this, IDC_TURN_Y, m_pUnitInfo, m_fY, ptOrigin.y, pt.y))
      return false;
    m_ptReference = pt;
    return true;
  }
  // A mirror about a point off the board throws the layers off it; a turn may go about any point.
  RECT board = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  const UINT nRefusal = m_bMirror && BoardExtent(m_pLayerList, board) ? IDS_VALUE_OFF_BOARD : IDS_BEYOND_AXIS;
  if (!ReadAxis({IDC_TURN_X, "X", ptOrigin.x, board.left, board.right, nRefusal}, m_fX, pt.x) ||
      !ReadAxis({IDC_TURN_Y, "Y", ptOrigin.y, board.top, board.bottom, nRefusal}, m_fY, pt.y))
    return false;
  m_ptReference = pt;
  return true;
}

// The coordinate typed in the axis's edit, in absolute board units; a text that is no number is
// refused with the platform's message, and a number off the axis's range, however large, with
// the range in the display unit. The edit then has the focus.
bool CTurnLayersDlg::ReadAxis(const Axis& axis, double& fTyped, LONG& nAbs) {
  CString sTyped;
  GetDlgItemText(axis.nField, sTyped);
  sTyped.Trim();
  double fValue = 0;
  if (CNumberScan::Double(sTyped.GetString(), fValue) == NUMBER_OUT_OF_RANGE)
    fValue = sTyped.Left(1) == "-" ? -HUGE_VAL : HUGE_VAL;
  else if (!AfxReadTypedReal(sTyped, fValue, GetDlgItem(axis.nField)))
    return false;
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  const double fAbs = fValue * fScale + axis.nOrigin;
  if (fAbs >= axis.nMin && fAbs <= axis.nMax) {
    fTyped = fValue;
    nAbs = static_cast<LONG>(std::lround(fAbs));
    return true;
  }
  CString sMin, sMax, sText;
  UnitRangeTexts(m_pUnitInfo, static_cast<double>(axis.nMin) - axis.nOrigin,
                 static_cast<double>(axis.nMax) - axis.nOrigin, sMin, sMax);
  sText.Format(StrakelString(axis.nRefusal), sTyped.GetString(), axis.pszName, sMin.GetString(), sMax.GetString());
  AfxMessageBox(sText, MB_OK | MB_ICONSTOP);
  GotoDlgCtrl(GetDlgItem(axis.nField));
  return false;
}

bool CTurnLayersDlg::WriteChecks() {
  bool bAny = false;
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    const int nCheck = i < m_listLayers.GetCount() ? m_listLayers.GetCheck(i) : 0;
    m_pLayerList->GetLayer(i)->SetChecked(nCheck);
    bAny = bAny || nCheck != 0;
  }
  return bAny;
}

void CTurnLayersDlg::OnOK() {
  if (!UpdateData(TRUE) || !TakeReference()) return;
  if (WriteChecks()) EndDialog(IDOK);
}
