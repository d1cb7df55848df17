// CRichEditCtrl over QTextEdit in plain-text mode.
#include <ui/RichEditCtrl.h>

#include "Peer.h"
#include "UiThread.h"

#include <QTextBlock>
#include <QTextEdit>

using vx::ui::Peer;

namespace {
QTextEdit* Text(const CWnd* p) { return qobject_cast<QTextEdit*>(Peer(p)); }
}  // namespace

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("RichEdit20A", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
  VX_UI_THREAD(SetSel(nStartChar, nEndChar));
  QTextEdit* t = Text(this);
  if (t == nullptr) return;
  const int len = t->document()->characterCount() - 1;
  QTextCursor c = t->textCursor();
  c.setPosition(std::clamp(static_cast<int>(nStartChar), 0, len));
  c.setPosition(nEndChar < 0 ? len : std::clamp(static_cast<int>(nEndChar), 0, len), QTextCursor::KeepAnchor);
  t->setTextCursor(c);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
  VX_UI_THREAD(GetSel(nStartChar, nEndChar));
  QTextEdit* t = Text(this);
  nStartChar = t != nullptr ? t->textCursor().selectionStart() : 0;
  nEndChar = t != nullptr ? t->textCursor().selectionEnd() : 0;
}

void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL) {
  VX_UI_THREAD(ReplaceSel(lpszNewText, FALSE));
  if (QTextEdit* t = Text(this)) t->insertPlainText(vx::ui::ToQt(lpszNewText));
}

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
  return t != nullptr ? t->document()->blockCount() : 0;
}

long CRichEditCtrl::GetTextLength() const {
  CString s;
  GetWindowText(s);
  return s.GetLength();
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
  VX_UI_THREAD(SetBackgroundColor(bSysColor, cr));
  QTextEdit* t = Text(this);
  if (t == nullptr) return 0;
  QPalette pal = t->palette();
  const QColor old = pal.color(QPalette::Base);
  pal.setColor(QPalette::Base, bSysColor ? QColor(Qt::white) : QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)));
  t->setPalette(pal);
  return RGB(static_cast<BYTE>(old.red()), static_cast<BYTE>(old.green()), static_cast<BYTE>(old.blue()));
}
