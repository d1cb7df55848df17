// The in-place editor of the lists and the grid.
#include "InPlaceEdit.h"

namespace vx::ui {

// Open shows the editor with its text selected; Return or losing the focus commits, Escape
// cancels, and End reports each opening through m_onEnd at most once.
void CInPlaceEdit::Open(const CRect& rc, const CString& sText) {
  MoveWindow(&rc);
  SetWindowText(sText);
  ShowWindow(SW_SHOW);
  SetSel(0, -1);
  SetFocus();
  m_bOpen = true;
}

void CInPlaceEdit::End(bool bCommit) {
  if (!m_bOpen) return;
  // Cleared before the callback, because hiding the editor there can take the focus and re-enter
  // End through OnKillFocus.
  m_bOpen = false;
  m_onEnd(bCommit);
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != VK_RETURN && nChar != VK_ESCAPE) return CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
  End(nChar == VK_RETURN);
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != '\r' && nChar != 27) CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  End(true);
}

}  // namespace vx::ui
