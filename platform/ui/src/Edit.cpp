// CEdit over QLineEdit (single line) and QPlainTextEdit (multi-line).
#include <ui/Edit.h>

#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

using vx::ui::Peer;

namespace {
// qobject_cast gives null when the peer is of the other kind. The methods below therefore try
// Line, then Multi, and fall through to a neutral result when neither fits.
QLineEdit* Line(const CEdit* p) { return qobject_cast<QLineEdit*>(Peer(p)); }
QPlainTextEdit* Multi(const CEdit* p) { return qobject_cast<QPlainTextEdit*>(Peer(p)); }
}  // namespace

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("Edit", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }

// The limit is set and read through messages, not on the widget; SendMessage is not const, hence
// the cast.
UINT CEdit::GetLimitText() const { return static_cast<UINT>(const_cast<CEdit*>(this)->SendMessage(EM_GETLIMITTEXT)); }

// A negative start removes the selection and a negative end means the end of the text. In a text
// of 5 characters (0, -1) selects all 5, and (2, 9) is clamped to start 2, length 3. A start
// behind the end gives a negative length, which Qt selects backwards.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
  VX_UI_THREAD(SetSel(nStartChar, nEndChar, FALSE));
  if (QLineEdit* e = Line(this)) {
    const int len = static_cast<int>(e->text().size());
    if (nStartChar < 0) { e->deselect(); return; }
    const int end = nEndChar < 0 ? len : std::min(nEndChar, len);
    const int start = std::min(nStartChar, len);
    e->setSelection(start, end - start);
  } else if (QPlainTextEdit* t = Multi(this)) {
    vx::ui::SelectDocument(t, nStartChar, nEndChar);
  }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  VX_UI_THREAD(GetSel(nStartChar, nEndChar));
  // Zeroed first, so that an edit without a matching widget reports (0, 0). Without a selection
  // both values are the cursor position.
  nStartChar = nEndChar = 0;
  if (QLineEdit* e = Line(this)) {
    if (e->hasSelectedText()) {
      nStartChar = e->selectionStart();
      nEndChar = e->selectionEnd();
    } else {
      nStartChar = nEndChar = e->cursorPosition();
    }
  } else if (QPlainTextEdit* t = Multi(this)) {
    long start = 0, end = 0;
    vx::ui::DocumentSelection(t, start, end);
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
  }
}

// The start goes into the low word and the end into the high word, each cut to 16 bits: position
// 65536 reads as 0. The overload with two ints has no such limit.
DWORD CEdit::GetSel() const {
  int s = 0, e = 0;
  GetSel(s, e);
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(s), static_cast<WORD>(e)));
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL) {
  VX_UI_THREAD(ReplaceSel(lpszNewText, FALSE));
  if (QLineEdit* e = Line(this)) e->insert(vx::ui::ToQt(lpszNewText));
  else if (QPlainTextEdit* t = Multi(this)) {
    vx::ui::ProgramEdit edit(t);
    t->insertPlainText(vx::ui::ToDocumentText(vx::ui::ToQt(lpszNewText)));
  }
}

// Inserting an empty text deletes just the selection; the rest of the text stays.
void CEdit::Clear() { ReplaceSel(""); }

void CEdit::Copy() {
  VX_UI_THREAD(Copy());
  if (QLineEdit* e = Line(this)) e->copy();
  else if (QPlainTextEdit* t = Multi(this)) t->copy();
}

void CEdit::Cut() {
  VX_UI_THREAD(Cut());
  if (QLineEdit* e = Line(this)) e->cut();
  else if (QPlainTextEdit* t = Multi(this)) t->cut();
}

void CEdit::Paste() {
  VX_UI_THREAD(Paste());
  if (QLineEdit* e = Line(this)) e->paste();
  else if (QPlainTextEdit* t = Multi(this)) t->paste();
}

// ModifyStyle takes the bits to remove first and the bits to add second. The result is TRUE in
// both cases.
BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  if (bReadOnly) ModifyStyle(0, ES_READONLY);
  else ModifyStyle(ES_READONLY, 0);
  return TRUE;
}

// Only zero or non-zero counts: ch switches the password style, and its value is not passed on.
void CEdit::SetPasswordChar(TCHAR ch) {
  if (ch != 0) ModifyStyle(0, ES_PASSWORD);
  else ModifyStyle(ES_PASSWORD, 0);
}

// Blocks are paragraphs, so a line wrapped on screen counts once. An edit that is not multi-line
// reports 1.
int CEdit::GetLineCount() const {
  VX_UI_THREAD(GetLineCount());
  QPlainTextEdit* t = Multi(this);
  return t != nullptr ? t->document()->blockCount() : 1;
}

// Returns the number of characters copied, which the caller needs to find the end: "hello" with
// nMaxLength 3 copies "hel" and returns 3. An empty line and an index without a line both return
// 0.
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
  VX_UI_THREAD(GetLine(nIndex, lpszBuffer, nMaxLength));
  if (lpszBuffer == nullptr || nMaxLength <= 0)
    return 0;
  CString line;
  if (QPlainTextEdit* t = Multi(this)) {
    const QTextBlock b = t->document()->findBlockByNumber(nIndex);
    if (b.isValid()) line = vx::ui::FromQt(b.text());
  } else if (nIndex == 0) {
    GetWindowText(line);
  }
  // Like the desktop call, the line is copied without a terminating zero.
  const int n = std::min(line.GetLength(), nMaxLength);
  std::copy(line.GetString(), line.GetString() + n, lpszBuffer);
  return n;
}

BOOL CEdit::GetModify() const {
  VX_UI_THREAD(GetModify());
  if (QLineEdit* e = Line(this)) return e->isModified();
  if (QPlainTextEdit* t = Multi(this)) return t->document()->isModified();
  return FALSE;
}

void CEdit::SetModify(BOOL bModified) {
  VX_UI_THREAD(SetModify(bModified));
  if (QLineEdit* e = Line(this)) e->setModified(bModified != FALSE);
  else if (QPlainTextEdit* t = Multi(this)) t->document()->setModified(bModified != FALSE);
}

int CEdit::LineScroll(int nLines, int) {
  VX_UI_THREAD(LineScroll(nLines, 0));
  if (QPlainTextEdit* t = Multi(this)) {
    QScrollBar* sb = t->verticalScrollBar();
    // The vertical bar of a QPlainTextEdit counts in lines, and setValue keeps the result within
    // the bar's range, so scrolling too far stops at the first or last position.
    sb->setValue(sb->value() + nLines);
  }
  return 0;
}
