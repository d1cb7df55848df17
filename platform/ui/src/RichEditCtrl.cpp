// CRichEditCtrl over QTextEdit in plain-text mode.
#include <ui/RichEditCtrl.h>

#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <QTextBlock>
#include <QTextEdit>

using vx::ui::Peer;

namespace {
// Null when the peer is missing or isn't a QTextEdit; the callers test for it and then do nothing
// or return a default.
QTextEdit* Text(const CWnd* p) { return qobject_cast<QTextEdit*>(Peer(p)); }
}  // namespace

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("RichEdit20A", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
  VX_UI_THREAD(SetSel(nStartChar, nEndChar));
  if (QTextEdit* t = Text(this)) vx::ui::SelectDocument(t, nStartChar, nEndChar);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
  VX_UI_THREAD(GetSel(nStartChar, nEndChar));
  // Both ends are set first, so the caller gets 0, 0 when there is no peer.
  nStartChar = nEndChar = 0;
  if (QTextEdit* t = Text(this)) vx::ui::DocumentSelection(t, nStartChar, nEndChar);
}

// The second parameter has no name and no effect on the edit, so a constant takes its place in the
// forwarded call.
void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL) {
  VX_UI_THREAD(ReplaceSel(lpszNewText, FALSE));
  if (QTextEdit* t = Text(this)) {
    vx::ui::ProgramEdit edit(t);
    // insertPlainText overwrites the selection, or inserts at the cursor when nothing is selected.
    // edit lives to the end of the block and so spans the insertion.
    t->insertPlainText(vx::ui::ToDocumentText(vx::ui::ToQt(lpszNewText)));
  }
}

// EM_EXLIMITTEXT takes the limit in its last parameter, not in wParam.
void CRichEditCtrl::LimitText(long nChars) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }

long CRichEditCtrl::GetLimitText() const { return static_cast<long>(const_cast<CRichEditCtrl*>(this)->SendMessage(EM_GETLIMITTEXT)); }

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) {
  VX_UI_THREAD(SetReadOnly(bReadOnly));
  QTextEdit* t = Text(this);
  if (t == nullptr) return FALSE;
  t->setReadOnly(bReadOnly != FALSE);
  return TRUE;
}

int CRichEditCtrl::GetLineCount() const {
  VX_UI_THREAD(GetLineCount());
  QTextEdit* t = Text(this);
  // Blocks are paragraphs, so a long line wrapped over three rows counts once, and an empty
  // document counts as 1.
  return t != nullptr ? t->document()->blockCount() : 0;
}

long CRichEditCtrl::GetTextLength() const {
  // The length is that of the text GetWindowText returns, not the document's own character count.
  // The whole text is fetched for it on each call.
  CString s;
  GetWindowText(s);
  return s.GetLength();
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
  VX_UI_THREAD(SetBackgroundColor(bSysColor, cr));
  QTextEdit* t = Text(this);
  if (t == nullptr) return 0;
  QPalette pal = t->palette();
  // The old colour has to be read before the palette entry is replaced, since it is the return
  // value.
  const QColor old = pal.color(QPalette::Base);
  // With bSysColor set, cr is ignored and the background becomes white.
  pal.setColor(QPalette::Base, bSysColor ? QColor(Qt::white) : QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)));
  t->setPalette(pal);
  return RGB(static_cast<BYTE>(old.red()), static_cast<BYTE>(old.green()), static_cast<BYTE>(old.blue()));
}
