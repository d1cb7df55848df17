// CComboBox over QComboBox; sorted boxes insert each string at its place.
#include <ui/ComboBox.h>

#include <algorithm>

#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

using vx::ui::FromQt;
using vx::ui::Peer;
using vx::ui::ToQt;

namespace vx::ui {

// Runs CComboBox on a QComboBox, which itself holds the strings, the selection and the item data.
// User choices and typing reach the parent as CBN_SELCHANGE and CBN_EDITCHANGE. Methods that
// change the list or the selection block the widget's signals while they work, and Choose emits
// the choice signal by hand. AddString keeps a CBS_SORT list in order by a binary search, which
// relies on the items already being sorted; InsertString puts a string where it is told.
QWidget* MakeComboBox(DWORD dwStyle, QWidget* parent) {
  auto* c = new TPeer<QComboBox>(parent);
  const DWORD type = dwStyle & 0x3;
  c->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
  // Otherwise Qt would add typed text to the list when Enter is pressed.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMaxVisibleItems(12);
  // Qt sends activated for a user's choice, even of the item already selected, and not for
  // setCurrentIndex.
  QObject::connect(c, &QComboBox::activated, c, [c](int) { NotifyParent(c, CBN_SELCHANGE); });
  if (c->isEditable()) {
    KeepOneLine(c->lineEdit());
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [c] { NotifyParent(c, CBN_EDITCHANGE); });
  }
  return c;
}

}  // namespace vx::ui

namespace {

QComboBox* Box(const CComboBox* p) {
  return qobject_cast<QComboBox*>(Peer(p));
}

// Covers a missing widget as well, so callers need only this one test before using the index.
bool Valid(QComboBox* c, int n) {
  return c != nullptr && n >= 0 && n < c->count();
}

// Case-insensitive comparison of the strings as the list orders them.
int CompareItems(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive);
}

}  // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const {
  VX_UI_THREAD(GetCount());
  QComboBox* c = Box(this);
  return c != nullptr ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
  VX_UI_THREAD(GetCurSel());
  QComboBox* c = Box(this);
  return c != nullptr && c->currentIndex() >= 0 ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
  VX_UI_THREAD(SetCurSel(nSelect));
  QComboBox* c = Box(this);
  if (c == nullptr) return CB_ERR;
  QSignalBlocker block(c);
  // An index of -1 is thus the way to clear the selection, and it too returns CB_ERR.
  if (!Valid(c, nSelect)) {
    c->setCurrentIndex(-1);
    // An editable box can hold typed text with no item selected, so the field is emptied
    // separately.
    if (c->isEditable()) c->setEditText(QString());
    return CB_ERR;
  }
  c->setCurrentIndex(nSelect);
  return nSelect;
}

int CComboBox::AddString(LPCTSTR lpszString) {
  VX_UI_THREAD(AddString(lpszString));
  QComboBox* c = Box(this);
  if (c == nullptr) return CB_ERR;
  const QString s = ToQt(lpszString);
  int at = c->count();
  if (Impl().dwStyle & CBS_SORT) {
    // After the last item that does not sort after the new one: the list is kept sorted.
    int lo = 0;
    int hi = c->count();
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      // Equal strings move the search right, so a new one lands behind them: adding "b" to "a",
      // "b", "B", "c" tries index 2, then 3, and inserts at 3.
      if (CompareItems(c->itemText(mid), s) <= 0) lo = mid + 1;
      else hi = mid;
    }
    at = lo;
  }
  QSignalBlocker block(c);
  const int cur = c->currentIndex();
  c->insertItem(at, s);
  // An item placed at or before the selected one pushes it down: with 2 selected and an insertion
  // at 1, the selection becomes 3.
  c->setCurrentIndex(cur >= at ? cur + 1 : cur);
  // Qt selects the first item put into an empty box by itself; a box without a selection must stay
  // without one.
  if (cur < 0) c->setCurrentIndex(-1);
  return at;
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
  VX_UI_THREAD(InsertString(nIndex, lpszString));
  QComboBox* c = Box(this);
  // An index equal to the count is allowed and appends, as a negative one does.
  if (c == nullptr || nIndex > c->count()) return CB_ERR;
  const int at = nIndex < 0 ? c->count() : nIndex;
  QSignalBlocker block(c);
  const int cur = c->currentIndex();
  c->insertItem(at, ToQt(lpszString));
  // Keeps the same string selected, or none, as in AddString.
  c->setCurrentIndex(cur < 0 ? -1 : (cur >= at ? cur + 1 : cur));
  return at;
}

int CComboBox::DeleteString(UINT nIndex) {
  VX_UI_THREAD(DeleteString(nIndex));
  QComboBox* c = Box(this);
  // A UINT above the int range turns negative in the cast, and Valid refuses it.
  if (!Valid(c, static_cast<int>(nIndex))) return CB_ERR;
  QSignalBlocker block(c);
  c->removeItem(static_cast<int>(nIndex));
  return c->count();
}

void CComboBox::ResetContent() {
  VX_UI_THREAD(ResetContent());
  if (QComboBox* c = Box(this)) {
    QSignalBlocker block(c);
    c->clear();
    if (c->isEditable()) c->setEditText(QString());
  }
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  VX_UI_THREAD(FindString(nStartAfter, lpszString));
  QComboBox* c = Box(this);
  if (c == nullptr || c->count() == 0) return CB_ERR;
  const QString s = ToQt(lpszString);
  const int n = c->count();
  for (int k = 1; k <= n; ++k) {
    // The search begins after nStartAfter and wraps round, testing the start item last: with 4
    // items and nStartAfter 2 the order is 3, 0, 1, 2. A negative start begins at item 0.
    const int i = ((nStartAfter < 0 ? -1 : nStartAfter) + k) % n;
    if (c->itemText(i).startsWith(s, Qt::CaseInsensitive)) return i;
  }
  return CB_ERR;
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  VX_UI_THREAD(FindStringExact(nIndexStart, lpszFind));
  QComboBox* c = Box(this);
  if (c == nullptr || c->count() == 0) return CB_ERR;
  const QString s = ToQt(lpszFind);
  const int n = c->count();
  for (int k = 1; k <= n; ++k) {
    // The order is that of FindString, but here the whole string must match, still without regard
    // to case.
    const int i = ((nIndexStart < 0 ? -1 : nIndexStart) + k) % n;
    if (c->itemText(i).compare(s, Qt::CaseInsensitive) == 0) return i;
  }
  return CB_ERR;
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  const int i = FindString(nStartAfter, lpszString);
  // SetCurSel clears the selection on CB_ERR, so a failed search must not reach it; the present
  // selection stays.
  return i == CB_ERR ? CB_ERR : SetCurSel(i);
}

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
  CString s;
  GetLBText(nIndex, s);
  if (lpszText == nullptr || GetLBTextLen(nIndex) == CB_ERR) return CB_ERR;
  // The copy includes the terminating zero and no buffer size is known here, so lpszText must have
  // room for GetLBTextLen(nIndex) + 1 characters.
  std::copy(s.GetString(), s.GetString() + s.GetLength() + 1, lpszText);
  return s.GetLength();
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  VX_UI_THREAD(GetLBText(nIndex, rString));
  QComboBox* c = Box(this);
  // A bad index gives an empty string, which a caller cannot tell from an empty item; GetLBTextLen
  // does tell them apart.
  rString = Valid(c, nIndex) ? FromQt(c->itemText(nIndex)) : CString();
}

int CComboBox::GetLBTextLen(int nIndex) const {
  VX_UI_THREAD(GetLBTextLen(nIndex));
  QComboBox* c = Box(this);
  // Measured after conversion, on the same form GetLBText copies, so the length fits a buffer for
  // it.
  return Valid(c, nIndex) ? FromQt(c->itemText(nIndex)).GetLength() : CB_ERR;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  VX_UI_THREAD(GetItemData(nIndex));
  QComboBox* c = Box(this);
  // An item that was given no data reads as 0. A stored value with all bits set looks the same as
  // the error result.
  return Valid(c, nIndex) ? static_cast<DWORD_PTR>(c->itemData(nIndex).toULongLong()) : static_cast<DWORD_PTR>(CB_ERR);
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  VX_UI_THREAD(SetItemData(nIndex, dwItemData));
  QComboBox* c = Box(this);
  if (!Valid(c, nIndex)) return CB_ERR;
  c->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData));
  return 0;
}

BOOL CComboBox::LimitText(int nMaxChars) {
  VX_UI_THREAD(LimitText(nMaxChars));
  QComboBox* c = Box(this);
  if (c == nullptr || !c->isEditable()) return FALSE;
  // 32767 is QLineEdit's own default length, so zero or less lifts an earlier limit.
  c->lineEdit()->setMaxLength(nMaxChars <= 0 ? 32767 : nMaxChars);
  return TRUE;
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
  VX_UI_THREAD(ShowDropDown(bShowIt));
  if (QComboBox* c = Box(this)) {
    if (bShowIt)
      c->showPopup();
    else
      c->hidePopup();
  }
}

BOOL CComboBox::GetDroppedState() const {
  VX_UI_THREAD(GetDroppedState());
  QComboBox* c = Box(this);
  return c != nullptr && c->view()->isVisible();
}

int CComboBox::SetDroppedWidth(UINT nWidth) {
  VX_UI_THREAD(SetDroppedWidth(nWidth));
  if (QComboBox* c = Box(this)) c->view()->setMinimumWidth(static_cast<int>(nWidth));
  return static_cast<int>(nWidth);
}

int CComboBox::GetDroppedWidth() const {
  VX_UI_THREAD(GetDroppedWidth());
  const QComboBox* c = Box(this);
  // The list's minimum is 0 until one is set, so the box's own width then decides.
  return c != nullptr ? std::max(c->view()->minimumWidth(), c->width()) : 0;
}

DWORD CComboBox::GetEditSel() const {
  VX_UI_THREAD(GetEditSel());
  QComboBox* c = Box(this);
  if (c == nullptr || !c->isEditable()) return static_cast<DWORD>(CB_ERR);
  QLineEdit* e = c->lineEdit();
  // Without a selection both ends are the cursor: position 3 gives 3 in the low word and 3 in the
  // high word.
  const int s = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  const int t = e->hasSelectedText() ? e->selectionEnd() : s;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(s), static_cast<WORD>(t)));
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  VX_UI_THREAD(SetEditSel(nStartChar, nEndChar));
  QComboBox* c = Box(this);
  if (c == nullptr || !c->isEditable()) return FALSE;
  QLineEdit* e = c->lineEdit();
  const int len = static_cast<int>(e->text().size());
  if (nStartChar < 0) {
    e->deselect();
    return TRUE;
  }
  const int end = nEndChar < 0 ? len : std::min(nEndChar, len);
  // setSelection wants a start and a length, so the clamped start is taken off the end: "hello"
  // with 1 and -1 selects 4 characters from 1.
  e->setSelection(std::min(nStartChar, len), end - std::min(nStartChar, len));
  return TRUE;
}

void CComboBox::Choose(int nIndex) {
  VX_UI_THREAD(Choose(nIndex));
  QComboBox* c = Box(this);
  if (!Valid(c, nIndex)) return;
  SetCurSel(nIndex);
  // SetCurSel blocked the signals, so this one is sent by hand; the handler from MakeComboBox then
  // notifies the parent as for a user's choice.
  emit c->activated(nIndex);
}
