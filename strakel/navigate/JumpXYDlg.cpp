// The "Jump to XY" window.
#include "JumpXYDlg.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <UnitRange.h>
#include <ViewNote.h>
#include <base/ResourceScope.h>
#include <base/Prompt.h>
#include <boardkeep/IDraw.h>
#include <strakel/NavigateCommands.h>
#include <ui/DataExchange.h>

#include <climits>

#include "move/MoveSupport.h"
#include "res/StrakelResource.h"

CJumpXYDlg::CJumpXYDlg(IFunctionModuleInfo* pInfo) : CStrakelDialog(IDD_JUMP_XY), m_pInfo(pInfo) {}

BOOL CJumpXYDlg::CreateModeless() {
  CResourceScope scope(StrakelResources());
  return Create(IDD_JUMP_XY, nullptr);
}

BOOL CJumpXYDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  CWnd* pViewWnd = pView != nullptr ? pView->GetWnd() : nullptr;
  if (pViewWnd == nullptr || pViewWnd->GetSafeHwnd() == nullptr) return TRUE;
  CRect rcView;
  CRect rcSelf;
  pViewWnd->GetWindowRect(&rcView);
  GetWindowRect(&rcSelf);
  MoveWindow(rcView.left, rcView.bottom - rcSelf.Height(), rcSelf.Width(), rcSelf.Height(), TRUE);
  return TRUE;
}

void CJumpXYDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_JUMP_XY_TEXT, m_sText);
}

void CJumpXYDlg::OnOK() {
  if (!UpdateData(TRUE) || m_pInfo == nullptr) return;
  IUnitInfo* pUnitInfo = m_pInfo->GetUnitInfo();
  IGraphicWnd* pView = m_pInfo->GetGraphicWnd();
  POINT pt;
  CString sRefused;
  if (pView == nullptr) return;
  if (!CFunction_GoToXY::ReadXY(m_sText, pUnitInfo, &pt, &sRefused)) {
    if (!sRefused.IsEmpty()) RefuseTyped(sRefused);
    return;
  }
  const POINT ptUser = pt;
  if (pUnitInfo != nullptr) pUnitInfo->UserToAbsXY(&pt);
  pView->MoveToXY(&pt);
  TellIfOffBoard(pView, ptUser, pt);
}

void CJumpXYDlg::ShowForTyping() {
  ShowWindow(SW_SHOW);
  SetActiveWindow();
  GotoDlgCtrl(GetDlgItem(IDC_JUMP_XY_TEXT));
}

// A coordinate is refused only where no board has one; the message gives that range.
void CJumpXYDlg::RefuseTyped(const CString& sTyped) {
  CString sMin, sMax, sText;
  UnitRangeTexts(m_pInfo->GetUnitInfo(), INT_MIN, INT_MAX, sMin, sMax);
  sText.Format(StrakelString(IDS_BEYOND_COORDINATES), sTyped.GetString(), sMin.GetString(), sMax.GetString());
  AfxMessageBox(sText, MB_OK | MB_ICONSTOP);
  GotoDlgCtrl(GetDlgItem(IDC_JUMP_XY_TEXT));
}

namespace {

// A coordinate in the display unit with its places, the zeros after the point left out.
CString CoordinateText(IUnitInfo* pUnitInfo, LONG nBoard) {
  CString sText;
  sText.Format("%.*f", CurrentUnitPlaces(pUnitInfo), InCurrentUnit(pUnitInfo, nBoard));
  if (sText.Find('.') >= 0) {
    sText.TrimRight('0');
    sText.TrimRight('.');
  }
  return sText == "-0" ? CString("0") : sText;
}

// Shows the note through the view, which takes it away once it shows another part of the board
// or another unit; a view that keeps no notes shows it as its status text.
void ShowViewNote(IGraphicWnd* pView, const CString& sNote) {
  CWnd* pWnd = pView->GetWnd();
  if (pWnd != nullptr && pWnd->SendMessage(WM_SETVIEWNOTE, 0, reinterpret_cast<LPARAM>(sNote.GetString())) != 0) return;
  pView->SetStatusText(sNote);
}

}  // namespace

// The view goes to any point; one off the board is named on the status bar, as the point the
// view went to (a side without a number reads as 0), with the board's extent. The note goes with
// the next point that is on the board, and with the next change of the view or of the unit.
void CJumpXYDlg::TellIfOffBoard(IGraphicWnd* pView, POINT ptUser, POINT ptAbs) {
  IGraphicData* pData = m_pInfo->GetGraphicData();
  RECT board;
  if (pData == nullptr || pView->GetDraw() == nullptr || !pView->GetDraw()->GetDrawRect(pData, &board)) return;
  const bool bOn = ptAbs.x >= board.left && ptAbs.x <= board.right && ptAbs.y >= board.top && ptAbs.y <= board.bottom;
  if (bOn) {
    if (m_bToldOffBoard) ShowViewNote(pView, CString());
    m_bToldOffBoard = false;
    return;
  }
  IUnitInfo* pUnitInfo = m_pInfo->GetUnitInfo();
  POINT ptMin = {board.left, board.top};
  POINT ptMax = {board.right, board.bottom};
  if (pUnitInfo != nullptr) {
    pUnitInfo->AbsToUserXY(&ptMin);
    pUnitInfo->AbsToUserXY(&ptMax);
  }
  CString sMinX, sMaxX, sMinY, sMaxY, sText;
  UnitRangeTexts(pUnitInfo, ptMin.x, ptMax.x, sMinX, sMaxX);
  UnitRangeTexts(pUnitInfo, ptMin.y, ptMax.y, sMinY, sMaxY);
  const CString sPoint = CoordinateText(pUnitInfo, ptUser.x) + "," + CoordinateText(pUnitInfo, ptUser.y);
  sText.Format(StrakelString(IDS_POINT_OFF_BOARD), sPoint.GetString(), sMinX.GetString(), sMaxX.GetString(),
               sMinY.GetString(), sMaxY.GetString());
  ShowViewNote(pView, sText);
  m_bToldOffBoard = true;
}

void CJumpXYDlg::OnCancel() {
  ShowWindow(SW_HIDE);
}
