// CListBox and CCheckListBox over QListWidget.
#include <ui/ListBox.h>

#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <gdi/DC.h>

#include "Backing.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

using vx::ui::FromQt;
using vx::ui::Peer;
using vx::ui::ToQt;

namespace {

// Puts the list box and the check list box on a QListWidget, which holds the rows with their text,
// selection, check state and item data (under kDataRole). MakeListBox builds the widget, picks its
// delegate and turns its signals into notifications to the parent; ApplyListStyle sets the
// selection mode, on which many methods then branch. Row height, tab stops and the check list mark
// are dynamic properties of the widget, written by the methods here and read back by the delegates
// and InsertString. Methods that set the selection or a check mark block the widget's signals and
// so stay silent, while Choose and ToggleCheck let them through as a click would.
constexpr int kDataRole = Qt::UserRole;

// Null when the window has no widget or one of another class, so each caller tests the result
// before using it.
QListWidget* List(const CWnd* p) { return qobject_cast<QListWidget*>(Peer(p)); }
// Includes the null test, so a caller can hand it the result of List() directly; rows run from 0
// to count() - 1.
bool Valid(QListWidget* l, int n) { return l != nullptr && n >= 0 && n < l->count(); }
// The property is set by SetCheckStyle; on a plain list it is unset and reads as false.
bool IsCheckList(QListWidget* l) { return l->property("vxCheckList").toBool(); }

// Selection and double-click codes reach the parent only if the list has LBS_NOTIFY. The check
// list's CLBN_CHKCHANGE does not pass through here and needs no such style.
void NotifyIfWanted(QListWidget* l, int nCode) {
  CWnd* p = CWnd::FromHandlePermanent(vx::ui::HandleOf(l));
  if (p != nullptr && (p->Impl().dwStyle & LBS_NOTIFY) != 0)
    vx::ui::NotifyParent(l, nCode);
}

// Owner-drawn rows: each row is drawn by the owner's DrawItem through our device context into a
// bitmap of the list's view, which is then shown.
class COwnerDrawDelegate : public QStyledItemDelegate {
public:
  // The list is also the QObject parent, so it destroys the delegate along with itself.
  explicit COwnerDrawDelegate(QListWidget* list) : QStyledItemDelegate(list), m_pList(list) {}

  // Replaces the base version, which would read the size hint stored in the item; the height set
  // by SetItemHeight therefore arrives through the property that Height() reads.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), Height());
  }

  // The row height: SetItemHeight's, else the owner's answer to WM_MEASUREITEM, asked once.
  int Height() const {
    // Read anew at each call and not cached, so a later SetItemHeight takes effect even after the
    // owner was asked.
    const int h = m_pList->property("vxItemHeight").toInt();
    if (h > 0) return h;
    if (m_nHeight == 0) {
      // The height is filled in beforehand as the font height plus 2, so an owner that does not
      // answer leaves a usable value: a font 16 pixels high gives 18.
      MEASUREITEMSTRUCT mis{ODT_LISTBOX, 0, 0, 0, static_cast<UINT>(m_pList->fontMetrics().height() + 2), 0};
      if (CWnd* pList = CWnd::FromHandlePermanent(vx::ui::HandleOf(m_pList))) {
        mis.CtlID = static_cast<UINT>(pList->GetDlgCtrlID());
        // SendMessage returns after the owner has handled the message, so a structure on the stack
        // can carry the answer back.
        if (CWnd* pParent = pList->GetParent()) pParent->SendMessage(WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
      }
      // At least 1, because 0 in m_nHeight means that the owner has not been asked yet.
      m_nHeight = static_cast<int>(std::max<UINT>(mis.itemHeight, 1));
    }
    return m_nHeight;
  }

  // The backing is as large as the view, so the owner can draw at the row's real coordinates; only
  // the row's rectangle is then copied to the screen. Without a parent there is nobody to draw the
  // row, and it stays unpainted.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CWnd* pList = CWnd::FromHandlePermanent(vx::ui::HandleOf(m_pList));
    CWnd* pParent = pList != nullptr ? pList->GetParent() : nullptr;
    if (pParent == nullptr) return;
    const QSize view = m_pList->viewport()->size();
    m_backing.Resize(view.width(), view.height());
    CDC dc;
    dc.AttachSurface(m_backing.Bitmap());
    const QRect r = option.rect;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(pList->GetDlgCtrlID());
    dis.itemID = static_cast<UINT>(index.row());
    dis.itemAction = ODA_DRAWENTIRE;
    // Qt's state bits are translated one by one. Disabled is the inverse case: Qt sets a bit for
    // enabled, the owner expects one for disabled.
    dis.itemState = ((option.state & QStyle::State_Selected) ? ODS_SELECTED : 0) |
                    ((option.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0) |
                    ((option.state & QStyle::State_Enabled) ? 0 : ODS_DISABLED);
    dis.hwndItem = pList->m_hWnd;
    dis.pDC = &dc;
    // CRect excludes its right and bottom edges, while QRect::right() is left + width - 1. Adding
    // the width gives 100 for a row 100 pixels wide at 0, where right() would give 99.
    dis.rcItem = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    dis.itemData = static_cast<ULONG_PTR>(index.data(kDataRole).toULongLong());
    pParent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    // The device context is given up before the picture is read from the bitmap it was drawing
    // into.
    dc.DeleteDC();
    painter->drawImage(r.topLeft(), m_backing.OpaqueCopy(r));
  }

private:
  QListWidget* m_pList;
  // 0 until the owner has been asked; mutable because Qt calls sizeHint and paint as const
  // methods.
  mutable int m_nHeight = 0;
  // One bitmap serves all rows, since each row is copied out right after it has been drawn.
  mutable vx::ui::Backing m_backing;
};

// Rows of a list with tab stops: the text after each tab starts at the next stop.
class CTabStopDelegate : public QStyledItemDelegate {
public:
  explicit CTabStopDelegate(QListWidget* list) : QStyledItemDelegate(list), m_pList(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // "a\tb\tc" gives three parts; a text without tabs gives one, drawn at the left edge of the
    // text area.
    const QStringList parts = opt.text.split('\t');
    // With the text emptied, the style draws only the background, selection and the like; the
    // parts are drawn over that below.
    opt.text.clear();
    QStyle* style = m_pList->style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_pList);
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, m_pList);
    painter->save();
    painter->setPen(opt.palette.color((opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    int x = 0;
    for (int i = 0; i < parts.size(); ++i) {
      // At this point x is where the previous part ended, so a part that runs past a stop pushes
      // the next one to the stop after it.
      if (i > 0) x = NextStop(x, opt.fontMetrics.averageCharWidth());
      // The width is kept at 1 or more, as x may already lie beyond the right edge of the row.
      const QRect cell(r.left() + x, r.top(), std::max(1, r.right() - r.left() - x), r.height());
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
      x += opt.fontMetrics.horizontalAdvance(parts[i]);
    }
    painter->restore();
  }

private:
  // The first stop right of x pixels, from stops in dialog units (4 to the average character).
  int NextStop(int x, int nCharWidth) const {
    QList<int> stops = m_pList->property("vxTabStops").value<QList<int>>();
    // Without stops of its own the list has one every 32 units, which is 8 average characters.
    if (stops.isEmpty()) stops = {32};
    // With an average character of 8 pixels, 20 units become 20 * 8 / 4 = 40 pixels. The lower
    // limit of 1 keeps a tiny stop from rounding to 0.
    const auto pixels = [nCharWidth](int du) { return std::max(1, du * nCharWidth / 4); };
    int nPrevious = 0;
    // With stops {20, 60} and 8-pixel characters the stops lie at 40 and 120 pixels, so text
    // ending at 50 continues at 120.
    for (int du : stops) {
      if (pixels(du) > x) return pixels(du);
      nPrevious = du;
    }
    const int nLast = stops.back();
    // Beyond the last stop the distance between the last two repeats, or the single stop's own
    // value. With {20, 60} the step is 40 units: text ending at 130 pixels moves on from 60 to 100
    // units, which is 200 pixels.
    const int nStep = std::max(1, stops.size() > 1 ? nLast - stops[stops.size() - 2] : nLast);
    int du = nPrevious;
    while (pixels(du) <= x) du += nStep;
    return pixels(du);
  }

  QListWidget* m_pList;
};

// A list whose rows take the mouse in its view: the presses, releases, double clicks and moves
// there reach the window's handlers, at the list's client coordinates, before the list's own
// handling (which runs only when a handler leaves the message to the default).
class CListPeer : public vx::ui::TPeer<QListWidget> {
public:
  using TPeer::TPeer;

protected:
  // Qt delivers these mouse events in the view's coordinates, while the window's handlers expect
  // those of the whole list, frame included. Other events go straight to the list.
  bool viewportEvent(QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: break;
      default: return QListWidget::viewportEvent(e);
    }
    auto* me = static_cast<QMouseEvent*>(e);
    // Only the local position is converted; the scene and global positions do not depend on which
    // widget receives the event.
    QMouseEvent atClient(me->type(), viewport()->mapTo(this, me->position()), me->scenePosition(),
                         me->globalPosition(), me->button(), me->buttons(), me->modifiers());
    bool result = false;
    // The default handling gets the original event, not the converted copy, because QListWidget
    // works in the view's coordinates.
    const auto native = [this, e](QEvent*) { return QListWidget::viewportEvent(e); };
    // True means that the event was dealt with on the route and result is the answer; otherwise
    // the list handles it here.
    if (vx::ui::RouteEvent(this, &atClient, native, result)) return result;
    return QListWidget::viewportEvent(e);
  }
};

}  // namespace

namespace vx::ui {

// The new widget belongs to parent. The selection mode is not set here but in ApplyListStyle.
QWidget* MakeListBox(DWORD dwStyle, QWidget* parent) {
  auto* l = new CListPeer(parent);
  // A view has one delegate for its rows, so with an owner-drawn style LBS_USETABSTOPS has no
  // effect.
  if (dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
    l->setItemDelegate(new COwnerDrawDelegate(l));
    // Fixed-height rows are uniform: the view then lays out long lists without asking each row.
    l->setUniformItemSizes((dwStyle & LBS_OWNERDRAWVARIABLE) == 0);
  } else {
    if (dwStyle & LBS_USETABSTOPS) l->setItemDelegate(new CTabStopDelegate(l));
    l->setUniformItemSizes(true);
  }
  // The widget is also the context object of the connections, so they end when it is destroyed.
  QObject::connect(l, &QListWidget::itemSelectionChanged, l, [l] { NotifyIfWanted(l, LBN_SELCHANGE); });
  QObject::connect(l, &QListWidget::itemDoubleClicked, l, [l] { NotifyIfWanted(l, LBN_DBLCLK); });
  // itemChanged fires for changes to an item's data of many kinds, not just its check mark. Code
  // that changes items of a check list silently must block the signals.
  QObject::connect(l, &QListWidget::itemChanged, l, [l] {
    if (IsCheckList(l)) NotifyParent(l, CLBN_CHKCHANGE);
  });
  return l;
}

// Does nothing for a widget that is not a list. If both multiple-selection styles are set,
// LBS_MULTIPLESEL wins.
void ApplyListStyle(CWnd* pWnd, QWidget* w) {
  auto* l = qobject_cast<QListWidget*>(w);
  if (l == nullptr)
    return;
  const DWORD s = pWnd->Impl().dwStyle;
  l->setSelectionMode((s & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                      : (s & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
  l->setHorizontalScrollBarPolicy((s & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

}  // namespace vx::ui

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const {
  // Qt widgets may be used only on the user-interface thread, so this line, which repeats the call
  // with its arguments, comes before the widget is touched. Keep it first in new methods.
  VX_UI_THREAD(GetCount());
  QListWidget* l = List(this);
  return l != nullptr ? l->count() : LB_ERR;
}

// With single selection the selected row counts, so a list whose selection was cleared gives
// LB_ERR even if a row still has the caret. With multiple selection the caret row is returned,
// selected or not.
int CListBox::GetCurSel() const {
  VX_UI_THREAD(GetCurSel());
  QListWidget* l = List(this);
  if (l == nullptr)
    return LB_ERR;
  if (l->selectionMode() == QAbstractItemView::SingleSelection) {
    const auto sel = l->selectedItems();
    return sel.isEmpty() ? LB_ERR : l->row(sel.front());
  }
  return l->currentRow() >= 0 ? l->currentRow() : LB_ERR;
}

int CListBox::SetCurSel(int nSelect) {
  VX_UI_THREAD(SetCurSel(nSelect));
  QListWidget* l = List(this);
  if (l == nullptr || l->selectionMode() != QAbstractItemView::SingleSelection)
    return LB_ERR;
  // Silences the list's own signals, so the parent gets no LBN_SELCHANGE for a change made by the
  // program. The selection model is a separate object and still tells the view to repaint.
  QSignalBlocker block(l);
  // Cleared before the index is checked: -1 or an index out of range leaves the list without a
  // selection and returns LB_ERR.
  l->clearSelection();
  if (!Valid(l, nSelect))
    return nSelect == -1 ? LB_ERR : LB_ERR;
  l->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
  l->scrollToItem(l->item(nSelect));
  return nSelect;
}

int CListBox::GetSel(int nIndex) const {
  VX_UI_THREAD(GetSel(nIndex));
  QListWidget* l = List(this);
  return Valid(l, nIndex) ? (l->item(nIndex)->isSelected() ? 1 : 0) : LB_ERR;
}

// For multiple-selection lists only. An index of -1 means all rows and succeeds even on an empty
// list.
int CListBox::SetSel(int nIndex, BOOL bSelect) {
  VX_UI_THREAD(SetSel(nIndex, bSelect));
  QListWidget* l = List(this);
  if (l == nullptr || l->selectionMode() == QAbstractItemView::SingleSelection)
    return LB_ERR;
  QSignalBlocker block(l);
  if (nIndex == -1) {
    for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(bSelect != FALSE);
    return 0;
  }
  if (!Valid(l, nIndex))
    return LB_ERR;
  l->item(nIndex)->setSelected(bSelect != FALSE);
  return 0;
}

int CListBox::GetSelCount() const {
  VX_UI_THREAD(GetSelCount());
  QListWidget* l = List(this);
  if (l == nullptr || l->selectionMode() == QAbstractItemView::SingleSelection)
    return LB_ERR;
  return static_cast<int>(l->selectedItems().size());
}

// Fills rgIndex in ascending order, up to nMaxItems entries, which the caller must provide room
// for. With rows 1, 4 and 7 selected and nMaxItems 2 it writes 1 and 4 and returns 2.
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
  VX_UI_THREAD(GetSelItems(nMaxItems, rgIndex));
  QListWidget* l = List(this);
  if (l == nullptr || l->selectionMode() == QAbstractItemView::SingleSelection)
    return LB_ERR;
  int n = 0;
  for (int i = 0; i < l->count() && n < nMaxItems; ++i)
    if (l->item(i)->isSelected()) rgIndex[n++] = i;
  return n;
}

// Both ends are included. It stops at the first row that fails, and rows already changed stay so:
// with 3 rows, the range 1 to 5 sets rows 1 and 2 and returns LB_ERR at 3.
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
  for (int i = nFirstItem; i <= nLastItem; ++i)
    if (SetSel(i, bSelect) == LB_ERR) return LB_ERR;
  return 0;
}

int CListBox::GetTopIndex() const {
  VX_UI_THREAD(GetTopIndex());
  QListWidget* l = List(this);
  if (l == nullptr) return LB_ERR;
  // The row under a point just inside the view's top left corner is the top one; an empty list
  // gives 0.
  QListWidgetItem* it = l->itemAt(2, 2);
  return it != nullptr ? l->row(it) : 0;
}

int CListBox::SetTopIndex(int nIndex) {
  VX_UI_THREAD(SetTopIndex(nIndex));
  QListWidget* l = List(this);
  if (!Valid(l, nIndex)) return LB_ERR;
  // A row near the end rises only as far as the scroll range allows, so GetTopIndex may then
  // return a smaller index.
  l->scrollToItem(l->item(nIndex), QAbstractItemView::PositionAtTop);
  return 0;
}

int CListBox::GetCaretIndex() const {
  VX_UI_THREAD(GetCaretIndex());
  QListWidget* l = List(this);
  return l != nullptr ? l->currentRow() : LB_ERR;
}

int CListBox::SetCaretIndex(int nIndex, BOOL) {
  VX_UI_THREAD(SetCaretIndex(nIndex, TRUE));
  QListWidget* l = List(this);
  if (!Valid(l, nIndex)) return LB_ERR;
  QSignalBlocker block(l);
  // NoUpdate moves the caret and leaves the selection as it is.
  l->setCurrentRow(nIndex, QItemSelectionModel::NoUpdate);
  return 0;
}

// Calls all items equal unless overridden; AddString orders rows by their text and does not
// consult it.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

int CListBox::AddString(LPCTSTR lpszItem) {
  VX_UI_THREAD(AddString(lpszItem));
  QListWidget* l = List(this);
  if (l == nullptr)
    return LB_ERR;
  int at = l->count();
  if (Impl().dwStyle & LBS_SORT) {
    const QString s = ToQt(lpszItem);
    at = 0;
    // Goes past equal texts as well, so a new row lands after its equals: "pear" added to "apple",
    // "Pear" goes to 2. The search relies on the rows being in order already, which InsertString
    // does not enforce.
    while (at < l->count() && QString::compare(l->item(at)->text(), s, Qt::CaseInsensitive) <= 0)
      ++at;
  }
  return InsertString(at, lpszItem);
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
  VX_UI_THREAD(InsertString(nIndex, lpszItem));
  QListWidget* l = List(this);
  if (l == nullptr || nIndex > l->count())
    return LB_ERR;
  // A negative index appends, as does one equal to the count; a larger one was refused above.
  const int at = nIndex < 0 ? l->count() : nIndex;
  QSignalBlocker block(l);
  auto* item = new QListWidgetItem(ToQt(lpszItem));
  item->setData(kDataRole, QVariant::fromValue<qulonglong>(0));
  // The row is made complete before it enters the list. Qt draws a check box only for an item that
  // has a check state, so it is set even though it is unchecked.
  if (IsCheckList(l)) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // A height set earlier applies to rows added later too.
  const int h = l->property("vxItemHeight").toInt();
  if (h > 0)
    item->setSizeHint(QSize(0, h));
  // From here on the list owns the item.
  l->insertItem(at, item);
  return at;
}

int CListBox::DeleteString(UINT nIndex) {
  VX_UI_THREAD(DeleteString(nIndex));
  QListWidget* l = List(this);
  // An index too large for int, such as -1 passed as UINT, turns negative in the cast and is
  // refused here.
  if (!Valid(l, static_cast<int>(nIndex)))
    return LB_ERR;
  QSignalBlocker block(l);
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete l->takeItem(static_cast<int>(nIndex));
  return l->count();
}

void CListBox::ResetContent() {
  VX_UI_THREAD(ResetContent());
  if (QListWidget* l = List(this)) {
    QSignalBlocker block(l);
    l->clear();
  }
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const {
  VX_UI_THREAD(FindString(nStartAfter, lpszItem));
  QListWidget* l = List(this);
  if (l == nullptr || l->count() == 0) return LB_ERR;
  const QString s = ToQt(lpszItem);
  const int n = l->count();
  for (int k = 1; k <= n; ++k) {
    // Starts after the given row, wraps round and ends with that row itself: with 5 rows and
    // nStartAfter 3 the order is 4, 0, 1, 2, 3. Any negative start counts as -1, so the search
    // begins at row 0.
    const int i = ((nStartAfter < 0 ? -1 : nStartAfter) + k) % n;
    if (l->item(i)->text().startsWith(s, Qt::CaseInsensitive)) return i;
  }
  return LB_ERR;
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  VX_UI_THREAD(FindStringExact(nIndexStart, lpszFind));
  QListWidget* l = List(this);
  if (l == nullptr || l->count() == 0) return LB_ERR;
  const QString s = ToQt(lpszFind);
  const int n = l->count();
  for (int k = 1; k <= n; ++k) {
    const int i = ((nIndexStart < 0 ? -1 : nIndexStart) + k) % n;
    // Same round as in FindString, but the whole text must match, still ignoring case.
    if (l->item(i)->text().compare(s, Qt::CaseInsensitive) == 0) return i;
  }
  return LB_ERR;
}

// On a multiple-selection list SetCurSel refuses, so the result is LB_ERR even when a row matches.
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
  const int i = FindString(nStartAfter, lpszItem);
  return i == LB_ERR ? LB_ERR : SetCurSel(i);
}

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const {
  if (GetTextLen(nIndex) == LB_ERR || lpszBuffer == nullptr) return LB_ERR;
  CString s;
  GetText(nIndex, s);
  // The + 1 copies the terminating null too, so the buffer needs room for GetTextLen() + 1
  // characters; the returned length leaves the null out.
  std::copy(s.GetString(), s.GetString() + s.GetLength() + 1, lpszBuffer);
  return s.GetLength();
}

void CListBox::GetText(int nIndex, CString& rString) const {
  VX_UI_THREAD(GetText(nIndex, rString));
  QListWidget* l = List(this);
  rString = Valid(l, nIndex) ? FromQt(l->item(nIndex)->text()) : CString();
}

int CListBox::GetTextLen(int nIndex) const {
  VX_UI_THREAD(GetTextLen(nIndex));
  QListWidget* l = List(this);
  // Measured after conversion to CString, because the number of characters may differ from that in
  // the QString.
  return Valid(l, nIndex) ? FromQt(l->item(nIndex)->text()).GetLength() : LB_ERR;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
  VX_UI_THREAD(GetItemData(nIndex));
  QListWidget* l = List(this);
  // An item whose data equals the converted LB_ERR cannot be told from a bad index.
  return Valid(l, nIndex) ? static_cast<DWORD_PTR>(l->item(nIndex)->data(kDataRole).toULongLong()) : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  VX_UI_THREAD(SetItemData(nIndex, dwItemData));
  QListWidget* l = List(this);
  if (!Valid(l, nIndex)) return LB_ERR;
  QSignalBlocker block(l);
  l->item(nIndex)->setData(kDataRole, QVariant::fromValue<qulonglong>(dwItemData));
  return 0;
}

int CListBox::SetItemTip(int nIndex, LPCTSTR lpszTip) {
  VX_UI_THREAD(SetItemTip(nIndex, lpszTip));
  QListWidget* l = List(this);
  if (!Valid(l, nIndex)) return LB_ERR;
  const QString sTip = ToQt(lpszTip != nullptr ? lpszTip : "");
  if (l->item(nIndex)->toolTip() != sTip) l->item(nIndex)->setToolTip(sTip);
  return 0;
}

CString CListBox::GetItemTip(int nIndex) const {
  VX_UI_THREAD(GetItemTip(nIndex));
  QListWidget* l = List(this);
  return Valid(l, nIndex) ? FromQt(l->item(nIndex)->toolTip()) : CString();
}

int CListBox::GetItemHeight(int) const {
  VX_UI_THREAD(GetItemHeight(0));
  QListWidget* l = List(this);
  if (l == nullptr) return LB_ERR;
  // Owner-drawn rows take their height from the delegate, which may ask the owner; other rows use
  // the set height or the font height plus 2.
  if (auto* d = dynamic_cast<COwnerDrawDelegate*>(l->itemDelegate())) return d->Height();
  const int h = l->property("vxItemHeight").toInt();
  return h > 0 ? h : l->fontMetrics().height() + 2;
}

int CListBox::SetItemHeight(int, UINT cyItemHeight) {
  VX_UI_THREAD(SetItemHeight(0, cyItemHeight));
  QListWidget* l = List(this);
  // Heights from 1 to 255 are accepted; 0 and 256 both give LB_ERR and change nothing.
  if (l == nullptr || cyItemHeight == 0 || cyItemHeight > 255) return LB_ERR;
  l->setProperty("vxItemHeight", static_cast<int>(cyItemHeight));
  for (int i = 0; i < l->count(); ++i) l->item(i)->setSizeHint(QSize(0, static_cast<int>(cyItemHeight)));
  return 0;
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
  VX_UI_THREAD(GetItemRect(nIndex, lpRect));
  QListWidget* l = List(this);
  if (!Valid(l, nIndex)) return LB_ERR;
  QRect r = l->visualItemRect(l->item(nIndex));
  // visualItemRect is relative to the view, while callers work in the list's client coordinates.
  r.moveTopLeft(l->viewport()->mapTo(l, r.topLeft()));
  *lpRect = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  return 0;
}

void CListBox::SetTabStops() { SetTabStops(32); }

BOOL CListBox::SetTabStops(const int& cxEachStop) {
  int nStop = cxEachStop;
  return SetTabStops(1, &nStop);
}

BOOL CListBox::SetTabStops(int nTabStops, LPINT rgTabStops) {
  VX_UI_THREAD(SetTabStops(nTabStops, rgTabStops));
  QListWidget* l = List(this);
  if (l == nullptr || nTabStops < 0 || (nTabStops > 0 && rgTabStops == nullptr)) return FALSE;
  QList<int> stops;
  for (int i = 0; i < nTabStops; ++i) {
    // Stops must be positive and strictly rising: {20, 60} is accepted, {20, 20} and {60, 20} are
    // not. A refusal leaves the previous stops in force, as they are stored only after the loop. A
    // count of 0 stores an empty list, which brings back the default stops.
    if (rgTabStops[i] <= 0 || (!stops.isEmpty() && rgTabStops[i] <= stops.back())) return FALSE;
    stops.append(rgTabStops[i]);
  }
  l->setProperty("vxTabStops", QVariant::fromValue(stops));
  // Setting a property does not repaint the rows, so it is asked for here.
  l->viewport()->update();
  return TRUE;
}

int CListBox::GetHorizontalExtent() const {
  VX_UI_THREAD(GetHorizontalExtent());
  QListWidget* l = List(this);
  return l != nullptr ? l->property("vxHExtent").toInt() : 0;
}

void CListBox::SetHorizontalExtent(int cxExtent) {
  VX_UI_THREAD(SetHorizontalExtent(cxExtent));
  QListWidget* l = List(this);
  if (l == nullptr) return;
  l->setProperty("vxHExtent", cxExtent);
  // The list scrolls sideways when its rows are wider than the view, as the extent asks.
  l->horizontalScrollBar()->setRange(0, std::max(0, cxExtent - l->viewport()->width()));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  VX_UI_THREAD(ItemFromPoint(pt, bOutside));
  QListWidget* l = List(this);
  bOutside = TRUE;
  if (l == nullptr || l->count() == 0) return 0;
  const QPoint vp = l->viewport()->mapFrom(l, QPoint(pt.x, pt.y));
  if (QListWidgetItem* it = l->itemAt(vp)) {
    bOutside = FALSE;
    return static_cast<UINT>(l->row(it));
  }
  const QRect last = l->visualItemRect(l->item(l->count() - 1));
  // Outside the rows the nearest one is returned with bOutside TRUE: below the last of 4 rows that
  // is 3, elsewhere 0.
  return vp.y() >= last.bottom() ? static_cast<UINT>(l->count() - 1) : 0;
}

// Acts like a click: signals are not blocked, so a changed selection is notified with
// LBN_SELCHANGE. With single selection, choosing the selected row again changes nothing; with
// multiple selection it deselects the row.
void CListBox::Choose(int nIndex) {
  VX_UI_THREAD(Choose(nIndex));
  QListWidget* l = List(this);
  if (!Valid(l, nIndex)) return;
  if (l->selectionMode() == QAbstractItemView::SingleSelection)
    l->setCurrentRow(nIndex, QItemSelectionModel::ClearAndSelect);
  else
    l->setCurrentRow(nIndex, QItemSelectionModel::Toggle);
}

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CListBox::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
  SetCheckStyle(BS_AUTOCHECKBOX);
  return TRUE;
}

// Turns a list into a check list, with rows already present included. The style value itself is
// only kept for GetCheckStyle.
void CCheckListBox::SetCheckStyle(UINT nStyle) {
  VX_UI_THREAD(SetCheckStyle(nStyle));
  QListWidget* l = List(this);
  if (l == nullptr) return;
  QSignalBlocker block(l);
  // This mark makes InsertString give later rows a check box and lets changes be notified with
  // CLBN_CHKCHANGE.
  l->setProperty("vxCheckList", true);
  l->setProperty("vxCheckStyle", nStyle);
  for (int i = 0; i < l->count(); ++i) {
    QListWidgetItem* it = l->item(i);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // A null state means that the row has no check box yet; rows that have one keep their mark.
    if (it->data(Qt::CheckStateRole).isNull()) it->setCheckState(Qt::Unchecked);
  }
}

UINT CCheckListBox::GetCheckStyle() const {
  VX_UI_THREAD(GetCheckStyle());
  QListWidget* l = List(this);
  return l != nullptr ? l->property("vxCheckStyle").toUInt() : 0;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  VX_UI_THREAD(SetCheck(nIndex, nCheck));
  QListWidget* l = List(this);
  if (!Valid(l, nIndex)) return;
  QSignalBlocker block(l);
  // 0 is unchecked, 2 is partly checked, and any other value counts as checked.
  l->item(nIndex)->setCheckState(nCheck == 2 ? Qt::PartiallyChecked : nCheck ? Qt::Checked : Qt::Unchecked);
}

int CCheckListBox::GetCheck(int nIndex) const {
  VX_UI_THREAD(GetCheck(nIndex));
  QListWidget* l = List(this);
  if (!Valid(l, nIndex)) return 0;
  const Qt::CheckState s = l->item(nIndex)->checkState();
  // Mapped by name and not cast, because Qt numbers partly checked 1 and checked 2, the other way
  // round from here.
  return s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
  VX_UI_THREAD(Enable(nIndex, bEnabled));
  QListWidget* l = List(this);
  if (!Valid(l, nIndex)) return;
  QListWidgetItem* it = l->item(nIndex);
  it->setFlags(bEnabled ? (it->flags() | Qt::ItemIsEnabled) : (it->flags() & ~Qt::ItemIsEnabled));
}

BOOL CCheckListBox::IsEnabled(int nIndex) const {
  VX_UI_THREAD(IsEnabled(nIndex));
  QListWidget* l = List(this);
  return Valid(l, nIndex) && (l->item(nIndex)->flags() & Qt::ItemIsEnabled);
}

// Does what a click on the box does: disabled rows stay as they are, and with signals on the
// parent gets CLBN_CHKCHANGE. A partly checked row becomes checked.
void CCheckListBox::ToggleCheck(int nIndex) {
  VX_UI_THREAD(ToggleCheck(nIndex));
  QListWidget* l = List(this);
  if (!Valid(l, nIndex) || !(l->item(nIndex)->flags() & Qt::ItemIsEnabled)) return;
  QListWidgetItem* it = l->item(nIndex);
  it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
