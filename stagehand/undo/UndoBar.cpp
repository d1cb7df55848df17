// The content of the undo drop-down.
#include "UndoBar.h"

#include "UndoMenu.h"
#include "res/StagehandResource.h"

#include <IFunctionModuleInfo.h>
#include <IUndoWnd.h>
#include <gdi/GdiApi.h>
#include <stagehand/UndoButton.h>
#include <ui/BCGPGlobalData.h>
#include <ui/PaintDC.h>

namespace {

// Fills the undo drop-down with the host's records, lays a count label under the list and turns a
// chosen row into an undo or redo command. The list reports through SetCount and Choose; the bar
// itself changes no record. Choose hands the count to the undo window and leaves the work to the
// frame's ordinary command, which picks the count up.
constexpr int kMargin = 5;

}  // namespace

CUndoBar::CUndoBar(BOOL bUndo) : m_bUndo(bUndo), m_list(this) {}

CSize CUndoBar::CalcSize(BOOL) {
  return CSize(160, 115);
}

int CUndoBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPPopupMenuBar::OnCreate(lpCreateStruct) == -1) return -1;
  // OnSize takes the label's height from this value.
  m_nRowHeight = globalData.GetTextHeight() + 2;
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT;
  if (!m_list.CreateEx(WS_EX_CLIENTEDGE, "ListBox", nullptr, dwStyle, CRect(0, 0, 0, 0), this, 1)) return -1;
  IFunctionModuleInfo* pInfo = CUndoButton::GetHostServices();
  IUndoWnd* pUndoWnd = pInfo != nullptr ? pInfo->GetUndoWnd() : nullptr;
  // Without an undo window the list stays empty, but the bar is still created.
  if (pUndoWnd != nullptr) pUndoWnd->FillWndContent(&m_list, m_bUndo);
  return 0;
}

void CUndoBar::OnSize(UINT nType, int cx, int cy) {
  CBCGPPopupMenuBar::OnSize(nType, cx, cy);
  CRect inner(kMargin, kMargin, cx - kMargin, cy - kMargin);
  m_rectLabel.SetRect(inner.left, inner.bottom - m_nRowHeight, inner.right, inner.bottom);
  // A size can arrive before the list exists. At 160 by 115 with rows of 15, the label starts at
  // 95 and the list is 95 - 5 - 5 = 85 high.
  if (m_list.GetSafeHwnd() != nullptr)
    m_list.MoveWindow(inner.left, inner.top, inner.Width(), m_rectLabel.top - kMargin - inner.top);
}

void CUndoBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  dc.Draw3dRect(&client, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  CFont* pOldFont = dc.SelectObject(&globalData.fontRegular);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  dc.SetBkMode(TRANSPARENT);
  CRect label = m_rectLabel;
  label.DeflateRect(1, 1);
  dc.DrawText(m_sLabel, m_sLabel.GetLength(), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(pOldFont);
}

void CUndoBar::SetCount(int nCount) {
  m_sLabel.Format(StagehandString(IDS_STAGEHAND_UNDO_ACTIONS), nCount);
  // The text is kept even without a window, and is then there for the first paint.
  if (GetSafeHwnd() != nullptr) InvalidateRect(&m_rectLabel, TRUE);
}

void CUndoBar::Choose(int nCount) {
  IFunctionModuleInfo* pInfo = CUndoButton::GetHostServices();
  IUndoWnd* pUndoWnd = pInfo != nullptr ? pInfo->GetUndoWnd() : nullptr;
  auto* pMenu = dynamic_cast<CUndoMenu*>(GetParent());
  if (pUndoWnd == nullptr || pMenu == nullptr) return;
  // The count must be in place before the command runs, since the undo window reads it there.
  pUndoWnd->SetWndSelCount(nCount);
  CWnd* pOwner = pMenu->GetMessageWnd();
  const UINT nCommand = m_bUndo ? ID_EDIT_UNDO : ID_EDIT_REDO;
  // Posted rather than sent, so the command runs from the message loop after this call has closed
  // the menu.
  if (pOwner != nullptr) pOwner->PostMessage(WM_COMMAND, nCommand, 0);
  pMenu->CloseMenu();
}
