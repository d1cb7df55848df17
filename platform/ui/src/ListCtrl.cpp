// CListCtrl over a QTreeWidget without a tree: rows are the items, columns the sub-items.
#include <ui/Edit.h>
#include <ui/GridHeadings.h>
#include <ui/ImageList.h>
#include <ui/ListCtrl.h>

#include "Backing.h"
#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <gdi/DC.h>

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

using vx::ui::FromQt;
using vx::ui::Peer;
using vx::ui::ToQt;

namespace {

// Runs a report-style list control on a flat QTreeWidget: MakeListCtrl builds the tree and
// connects its signals, and the CListCtrl methods work on its top-level items. Column 0 of an item
// stores the program's value under kItemDataRole, the last reported state under + 1 and the image
// index under + 3. State changes of any origin meet in NotifyStateChanges, which compares each row
// with its remembered state and tells the parent the differences. Drawing goes through a delegate
// that lets the parent take over, and label editing through one editor that is reused, with
// m_nLabelItem naming the row or -1.
constexpr int kItemDataRole = Qt::UserRole;

// Null when the window has no widget or one that is not a tree; ValidRow includes that test, other
// callers make it themselves.
QTreeWidget* ListTree(const CWnd* p) {
  return qobject_cast<QTreeWidget*>(Peer(p));
}
bool ValidRow(QTreeWidget* t, int n) {
  return t != nullptr && n >= 0 && n < t->topLevelItemCount();
}

// A cell's bounds in the control's client coordinates.
QRect CellRect(QTreeWidget* t, QTreeWidgetItem* it, int col) {
  // The row gives the top and height, the header the left edge and width. setLeft keeps the right
  // edge and so alters the width, which is why setWidth must follow it.
  QRect r = t->visualItemRect(it);
  r.setLeft(t->header()->sectionViewportPosition(col));
  r.setWidth(t->header()->sectionSize(col));
  return QRect(t->viewport()->mapTo(t, r.topLeft()), r.size());
}

void NotifyClick(QTreeWidget* t, QTreeWidgetItem* it, int col, UINT nCode) {
  // The point reported is the centre of the clicked cell, not the position of the mouse.
  const QPoint pt = it != nullptr ? CellRect(t, it, col).center() : QPoint();
  NMITEMACTIVATE nm{
      {nullptr, 0, nCode}, it != nullptr ? t->indexOfTopLevelItem(it) : -1, col, 0, 0, 0, {pt.x(), pt.y()}, 0, 0};
  vx::ui::NotifyParent(t, nm.hdr);
}

UINT StateOf(QTreeWidget* t, QTreeWidgetItem* it) {
  UINT s = 0;
  if (it->isSelected()) s |= LVIS_SELECTED;
  if (t->currentItem() == it) s |= LVIS_FOCUSED;
  // The check mark travels as a state image index in bits 12 and up: 0x2000 for checked, 0x1000
  // for unchecked. Without check boxes these bits stay 0.
  if (t->property("vxChecks").toBool()) s |= INDEXTOSTATEIMAGEMASK(it->checkState(0) == Qt::Checked ? 2 : 1);
  return s;
}

// Sends LVN_ITEMCHANGED for every item whose state differs from the remembered one.
void NotifyStateChanges(QTreeWidget* t) {
  // The count is read again on each pass, because the parent may insert or delete rows while it
  // handles a notification.
  for (int i = 0; i < t->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = t->topLevelItem(i);
    const UINT now = StateOf(t, it);
    const UINT before = it->data(0, kItemDataRole + 1).toUInt();
    if (now == before) continue;
    // Stored before the parent is told. With signals on, setData raises itemChanged, which runs
    // this function again; the nested pass finds this row up to date, and so the recursion ends.
    // If rows 2 and 5 changed, that nested pass reports 5 before 2 is reported here.
    it->setData(0, kItemDataRole + 1, now);
    NMLISTVIEW nm{{nullptr, 0, LVN_ITEMCHANGED},
                  i,
                  0,
                  now,
                  before,
                  LVIF_STATE,
                  {0, 0},
                  static_cast<LPARAM>(it->data(0, kItemDataRole).toULongLong())};
    vx::ui::NotifyParent(t, nm.hdr);
  }
}

// Takes the present states as already reported, without telling the parent. The signals are
// blocked because setData would otherwise start NotifyStateChanges.
void RememberStates(QTreeWidget* t) {
  QSignalBlocker block(t);
  for (int i = 0; i < t->topLevelItemCount(); ++i)
    t->topLevelItem(i)->setData(0, kItemDataRole + 1, StateOf(t, t->topLevelItem(i)));
}

CRect ToRect(const QRect& r) {
  // CRect excludes its right and bottom edges, so they are computed from the size and not taken
  // from QRect::right() and bottom(), which are 1 less.
  return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// Custom drawing: asks the owner at each stage with NM_CUSTOMDRAW and, where it answers
// CDRF_SKIPDEFAULT, shows what it drew into a bitmap of the control's client area in place of
// the row's or cell's own drawing. The pre-paint answer is asked once per paint of the view, a
// row's once per row.
class CCustomDrawDelegate : public QStyledItemDelegate {
public:
  explicit CCustomDrawDelegate(QTreeWidget* t) : QStyledItemDelegate(t), m_pTree(t) {
    // The delegate also watches the view, so that it learns when a new paint begins.
    t->viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* e) override {
    // The filter sees the paint event before the view does, so the answers of the last paint are
    // forgotten before the first cell is drawn. Returning false lets the painting go on.
    if (e->type() == QEvent::Paint) {
      m_bAsked = false;
      m_nRow = -1;
    }
    return false;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!DrawnByOwner(index)) return QStyledItemDelegate::paint(painter, option, index);
    // The backing covers the whole control with its header, while the painter and option.rect
    // belong to the view, so the source rectangle is converted and the target is not.
    const QRect client(m_pTree->viewport()->mapTo(m_pTree, option.rect.topLeft()), option.rect.size());
    painter->drawImage(option.rect.topLeft(), m_backing.OpaqueCopy(client));
  }

private:
  bool DrawnByOwner(const QModelIndex& index) const {
    if (!m_bAsked) {
      m_bAsked = true;
      m_backing.Resize(m_pTree->width(), m_pTree->height());
      m_nPrePaint = Ask(CDDS_PREPAINT, nullptr, 0, m_pTree->rect());
    }
    // Without this flag in the pre-paint answer no row is asked about, and the whole list is drawn
    // by default.
    if ((m_nPrePaint & CDRF_NOTIFYITEMDRAW) == 0) return false;
    QTreeWidgetItem* it = m_pTree->topLevelItem(index.row());
    if (it == nullptr) return false;
    // The cells of a row are painted one after the other, so the answer for the row is kept until
    // a cell of another row comes.
    if (index.row() != m_nRow) {
      m_nRow = index.row();
      const QRect row = m_pTree->visualItemRect(it);
      m_nItem = Ask(CDDS_ITEMPREPAINT, it, 0, QRect(m_pTree->viewport()->mapTo(m_pTree, row.topLeft()), row.size()));
    }
    // The owner has drawn the whole row at once; each of its cells then copies its own part from
    // the backing.
    if (m_nItem & CDRF_SKIPDEFAULT) return true;
    if ((m_nItem & CDRF_NOTIFYSUBITEMDRAW) == 0) return false;
    // Asked for each cell. Clearing and drawing touch just this cell's area, which paint copies
    // right afterwards.
    return (Ask(CDDS_ITEMPREPAINT | CDDS_SUBITEM, it, index.column(), CellRect(m_pTree, it, index.column())) &
            CDRF_SKIPDEFAULT) != 0;
  }

  // One stage's question; the area is cleared to the list's background first.
  LRESULT Ask(DWORD dwStage, QTreeWidgetItem* it, int nSubItem, const QRect& area) const {
    CDC dc;
    dc.AttachSurface(m_backing.Bitmap());
    const QColor base = m_pTree->palette().color(QPalette::Base);
    const QColor text = m_pTree->palette().color(QPalette::Text);
    dc.FillSolidRect(area.left(), area.top(), area.width(), area.height(), RGB(base.red(), base.green(), base.blue()));
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = dwStage;
    cd.nmcd.hdc = dc.GetSafeHdc();
    cd.nmcd.rc = ToRect(area);
    // At the pre-paint stage there is no item, and the item fields stay 0.
    if (it != nullptr) {
      cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(m_pTree->indexOfTopLevelItem(it));
      cd.nmcd.uItemState = (it->isSelected() ? CDIS_SELECTED : 0) | (m_pTree->currentItem() == it ? CDIS_FOCUS : 0);
      cd.nmcd.lItemlParam = static_cast<LPARAM>(it->data(0, kItemDataRole).toULongLong());
    }
    cd.clrText = RGB(text.red(), text.green(), text.blue());
    cd.clrTextBk = RGB(base.red(), base.green(), base.blue());
    cd.iSubItem = nSubItem;
    const LRESULT r = vx::ui::NotifyParent(m_pTree, cd.nmcd.hdr);
    dc.DeleteDC();
    return r;
  }

  QTreeWidget* m_pTree;
  mutable vx::ui::Backing m_backing;
  mutable bool m_bAsked = false;
  mutable LRESULT m_nPrePaint = CDRF_DODEFAULT;
  // The row that m_nItem belongs to, or -1 at the start of a paint, when no row has been asked
  // about.
  mutable int m_nRow = -1;
  mutable LRESULT m_nItem = CDRF_DODEFAULT;
};

// The label editor: Return or leaving it commits, Escape cancels. It is hidden, never destroyed,
// when an edit ends, since the edit usually ends inside one of its own handlers.
class CLabelEdit : public CEdit {
public:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    // Other keys keep their normal editing behaviour.
    if (nChar != VK_RETURN && nChar != VK_ESCAPE) return CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    Finish(nChar == VK_RETURN);
  }
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    // Return and Escape also arrive as characters after the key press; they are swallowed here,
    // since OnKeyDown has already ended the edit.
    if (nChar != '\r' && nChar != 27) CEdit::OnChar(nChar, nRepCnt, nFlags);
  }
  void OnKillFocus(CWnd* pNewWnd) override {
    CEdit::OnKillFocus(pNewWnd);
    Finish(true);
  }

private:
  // May be called twice for one edit, since hiding the editor takes its focus away.
  // FinishLabelEdit has reset m_nLabelItem by then, so GetEditControl gives null and the second
  // call returns.
  void Finish(bool bCommit) {
    auto* pList = dynamic_cast<CListCtrl*>(GetParent());
    if (pList == nullptr || pList->GetEditControl() != this) return;
    CString text;
    GetWindowText(text);
    pList->FinishLabelEdit(text, bCommit ? TRUE : FALSE);
  }
};

}  // namespace

namespace vx::ui {

QWidget* MakeListCtrl(DWORD dwStyle, QWidget* parent) {
  auto* t = new TPeer<QTreeWidget>(parent);
  // The selection stays visible when the control loses the focus, as the dialogs expect.
  QPalette pal = t->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  t->setPalette(pal);
  t->setRootIsDecorated(false);
  t->setItemsExpandable(false);
  t->setUniformRowHeights(true);
  // A new QTreeWidget has one column; it is removed so that InsertColumn counts from 0. InsertItem
  // adds one if there is still none.
  t->setColumnCount(0);
  t->setHeaderHidden((dwStyle & LVS_NOCOLUMNHEADER) != 0);
  t->setSelectionMode((dwStyle & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                : QAbstractItemView::ExtendedSelection);
  // Only the clicked cell is selected, until SetExtendedStyle asks for full rows.
  t->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Qt's own cell editor stays off; labels are edited through EditLabel.
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setItemDelegate(new CCustomDrawDelegate(t));
  // Selection and check changes take the same way. As only differences from the remembered state
  // are sent, an action that raises both signals is not reported twice.
  QObject::connect(t, &QTreeWidget::itemSelectionChanged, t, [t] { NotifyStateChanges(t); });
  QObject::connect(t, &QTreeWidget::itemChanged, t, [t] { NotifyStateChanges(t); });
  QObject::connect(t, &QTreeWidget::itemClicked, t,
                   [t](QTreeWidgetItem* it, int col) { NotifyClick(t, it, col, NM_CLICK); });
  QObject::connect(t, &QTreeWidget::itemDoubleClicked, t,
                   [t](QTreeWidgetItem* it, int col) { NotifyClick(t, it, col, NM_DBLCLK); });
  QObject::connect(t->header(), &QHeaderView::sectionClicked, t, [t](int col) {
    // A heading has no row, so the item is -1 and the column goes into the sub-item.
    NMLISTVIEW nm{{nullptr, 0, LVN_COLUMNCLICK}, -1, col, 0, 0, 0, {0, 0}, 0};
    NotifyParent(t, nm.hdr);
  });
  return t;
}

}  // namespace vx::ui

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int) {
  VX_UI_THREAD(SetImageList(pImageList, 0));
  QTreeWidget* t = ListTree(this);
  if (t == nullptr) return nullptr;
  CImageList* old = GetImageList(0);
  // Only the address is kept, as a number in a property. The control does not own the image list,
  // which must outlive its use here.
  t->setProperty("vxImages", QVariant::fromValue<qulonglong>(reinterpret_cast<qulonglong>(pImageList)));
  int cx = 0, cy = 0;
  if (pImageList != nullptr && pImageList->GetImageSize(cx, cy)) t->setIconSize(QSize(cx, cy));
  QSignalBlocker block(t);
  for (int i = 0; i < t->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = t->topLevelItem(i);
    // Icons are made anew from the stored image index. A row that was inserted without one reads
    // as 0 and gets the first image.
    it->setIcon(0, vx::ui::IconOf(pImageList, it->data(0, kItemDataRole + 3).toInt()));
  }
  return old;
}

CImageList* CListCtrl::GetImageList(int) const {
  VX_UI_THREAD(GetImageList(0));
  QTreeWidget* t = ListTree(this);
  return t != nullptr ? reinterpret_cast<CImageList*>(t->property("vxImages").toULongLong()) : nullptr;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  VX_UI_THREAD(SetExtendedStyle(dwNewStyle));
  QTreeWidget* t = ListTree(this);
  if (t == nullptr) return 0;
  // Read before the property is overwritten, as the old style is the return value. The new style
  // replaces the old one as a whole.
  const DWORD old = GetExtendedStyle();
  t->setProperty("vxExStyle", static_cast<uint>(dwNewStyle));
  const bool checks = (dwNewStyle & LVS_EX_CHECKBOXES) != 0;
  t->setProperty("vxChecks", checks);
  t->setSelectionBehavior((dwNewStyle & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows
                                                              : QAbstractItemView::SelectItems);
  t->setStyleSheet((dwNewStyle & LVS_EX_GRIDLINES)
                       ? "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
                         "QTreeView::item:selected { background: palette(highlight); color: "
                         "palette(highlighted-text); }"
                       : "");
  QSignalBlocker block(t);
  for (int i = 0; i < t->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = t->topLevelItem(i);
    if (checks) {
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      // Rows that already have a check mark keep it; the others start unchecked.
      if (it->data(0, Qt::CheckStateRole).isNull()) it->setCheckState(0, Qt::Unchecked);
    } else {
      // An empty value removes the check box, whereas Qt::Unchecked would leave an empty one on
      // show.
      it->setData(0, Qt::CheckStateRole, QVariant());
    }
  }
  // The check bits have just appeared or vanished in the states of the rows; remembering them here
  // keeps the next NotifyStateChanges from reporting that as a change.
  RememberStates(t);
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const {
  VX_UI_THREAD(GetExtendedStyle());
  QTreeWidget* t = ListTree(this);
  return t != nullptr ? t->property("vxExStyle").toUInt() : 0;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int) {
  VX_UI_THREAD(InsertColumn(nCol, lpszColumnHeading, nFormat, nWidth, -1));
  QTreeWidget* t = ListTree(this);
  if (t == nullptr || nCol < 0) return -1;
  const int n = t->columnCount();
  // A position beyond the end appends: 9 with 3 columns becomes 3, which is also the value
  // returned.
  const int at = std::min(nCol, n);
  QTreeWidgetItem* header = t->headerItem();
  // The column is added at the right end first, to make room; the loop then moves texts from right
  // to left, so that none is overwritten before it has been copied.
  t->setColumnCount(n + 1);
  // Shift the headings and the cells right of the new column.
  for (int c = n; c > at; --c) {
    header->setText(c, header->text(c - 1));
    for (int i = 0; i < t->topLevelItemCount(); ++i) t->topLevelItem(i)->setText(c, t->topLevelItem(i)->text(c - 1));
  }
  header->setText(at, ToQt(lpszColumnHeading));
  for (int i = 0; i < t->topLevelItemCount(); ++i) t->topLevelItem(i)->setText(at, QString());
  const Qt::Alignment align = nFormat == LVCFMT_RIGHT    ? Qt::AlignRight
                              : nFormat == LVCFMT_CENTER ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
  header->setTextAlignment(at, align | Qt::AlignVCenter);
  // Kept for the cells, which SetItemText aligns as it fills them.
  t->setProperty(("vxAlign" + std::to_string(at)).c_str(), static_cast<int>(align));
  // A negative width leaves the column at its default width.
  if (nWidth >= 0) t->setColumnWidth(at, nWidth);
  return at;
}

BOOL CListCtrl::DeleteColumn(int nCol) {
  VX_UI_THREAD(DeleteColumn(nCol));
  QTreeWidget* t = ListTree(this);
  if (t == nullptr || nCol < 0 || nCol >= t->columnCount()) return FALSE;
  const int n = t->columnCount();
  QTreeWidgetItem* header = t->headerItem();
  // Texts move one column to the left and the last column is dropped: deleting 1 of 4 copies 2 to
  // 1 and 3 to 2, then removes 3.
  for (int c = nCol; c + 1 < n; ++c) {
    header->setText(c, header->text(c + 1));
    for (int i = 0; i < t->topLevelItemCount(); ++i) t->topLevelItem(i)->setText(c, t->topLevelItem(i)->text(c + 1));
  }
  t->setColumnCount(n - 1);
  return TRUE;
}

int CListCtrl::GetColumnCount() const {
  VX_UI_THREAD(GetColumnCount());
  QTreeWidget* t = ListTree(this);
  return t != nullptr ? t->columnCount() : 0;
}

int CListCtrl::GetColumnWidth(int nCol) const {
  VX_UI_THREAD(GetColumnWidth(nCol));
  QTreeWidget* t = ListTree(this);
  return t != nullptr && nCol >= 0 && nCol < t->columnCount() ? t->columnWidth(nCol) : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  VX_UI_THREAD(SetColumnWidth(nCol, cx));
  QTreeWidget* t = ListTree(this);
  if (t == nullptr || nCol < 0 || nCol >= t->columnCount()) return FALSE;
  // Any negative width means fitting the column to its contents.
  if (cx < 0)
    t->resizeColumnToContents(nCol);
  else
    t->setColumnWidth(nCol, cx);
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  VX_UI_THREAD(GetItemCount());
  QTreeWidget* t = ListTree(this);
  return t != nullptr ? t->topLevelItemCount() : 0;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  // The const_cast is needed for the structure's field only; InsertItem just reads the text.
  LVITEM item{LVIF_TEXT, nItem, 0, 0, 0, const_cast<LPTSTR>(lpszItem), 0, 0, 0};
  return InsertItem(&item);
}

int CListCtrl::InsertItem(const LVITEM* pItem) {
  VX_UI_THREAD(InsertItem(pItem));
  QTreeWidget* t = ListTree(this);
  if (t == nullptr || pItem == nullptr || pItem->iItem < 0) return -1;
  if (t->columnCount() == 0) t->setColumnCount(1);
  // A position beyond the end appends. In a sorted list the requested position is ignored, so
  // callers must use the returned index.
  int at = std::min(pItem->iItem, t->topLevelItemCount());
  const QString text = (pItem->mask & LVIF_TEXT) ? ToQt(pItem->pszText) : QString();
  const DWORD s = Impl().dwStyle;
  if (s & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    const bool desc = (s & LVS_SORTDESCENDING) != 0;
    at = 0;
    while (at < t->topLevelItemCount()) {
      const int c = QString::compare(t->topLevelItem(at)->text(0), text, Qt::CaseInsensitive);
      // Stops at the first row that belongs after the new one, so equal texts keep their order of
      // insertion. Ascending, "b" put into "a", "c" gets 1. If both sort styles are set,
      // descending wins.
      if (desc ? c < 0 : c > 0) break;
      ++at;
    }
  }
  QSignalBlocker block(t);
  auto* it = new QTreeWidgetItem;
  it->setText(0, text);
  it->setData(0, kItemDataRole,
              QVariant::fromValue<qulonglong>((pItem->mask & LVIF_PARAM) ? static_cast<qulonglong>(pItem->lParam) : 0));
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (t->property("vxChecks").toBool()) {
    flags |= Qt::ItemIsUserCheckable;
    it->setCheckState(0, Qt::Unchecked);
  }
  it->setFlags(flags);
  if (pItem->mask & LVIF_IMAGE) {
    // The index is stored beside the icon, so that SetImageList can rebuild the icon from another
    // list.
    it->setData(0, kItemDataRole + 3, pItem->iImage);
    it->setIcon(0, vx::ui::IconOf(GetImageList(0), pItem->iImage));
  }
  t->insertTopLevelItem(at, it);
  // Must follow the insertion: an item that is not in a tree yet cannot be selected.
  if ((pItem->mask & LVIF_STATE) && (pItem->stateMask & LVIS_SELECTED))
    it->setSelected((pItem->state & LVIS_SELECTED) != 0);
  // The initial state counts as reported, so inserting a selected row sends no LVN_ITEMCHANGED.
  it->setData(0, kItemDataRole + 1, StateOf(t, it));
  return at;
}

BOOL CListCtrl::DeleteItem(int nItem) {
  VX_UI_THREAD(DeleteItem(nItem));
  QTreeWidget* t = ListTree(this);
  if (!ValidRow(t, nItem)) return FALSE;
  // An open label edit on any row is cancelled, since m_nLabelItem is an index and deleting a row
  // shifts those behind it.
  if (m_nLabelItem >= 0) FinishLabelEdit(nullptr, FALSE);
  NMLISTVIEW nm{{nullptr, 0, LVN_DELETEITEM},
                nItem,
                0,
                0,
                0,
                0,
                {0, 0},
                static_cast<LPARAM>(t->topLevelItem(nItem)->data(0, kItemDataRole).toULongLong())};
  // Sent while the row still exists, so the parent can read it and release what its item data
  // refers to.
  vx::ui::NotifyParent(t, nm.hdr);
  QSignalBlocker block(t);
  delete t->takeTopLevelItem(nItem);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  VX_UI_THREAD(DeleteAllItems());
  QTreeWidget* t = ListTree(this);
  if (t == nullptr) return FALSE;
  // DeleteItem does the deleting, from the last row to the first, so that each row gets its
  // LVN_DELETEITEM and the remaining indexes do not shift.
  if (m_nLabelItem >= 0) FinishLabelEdit(nullptr, FALSE);
  while (t->topLevelItemCount() > 0) DeleteItem(t->topLevelItemCount() - 1);
  return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  VX_UI_THREAD(SetItemText(nItem, nSubItem, lpszText));
  QTreeWidget* t = ListTree(this);
  // Sub-item 0 is allowed even before a column exists.
  if (!ValidRow(t, nItem) || nSubItem < 0 || nSubItem >= std::max(1, t->columnCount())) return FALSE;
  QSignalBlocker block(t);
  QTreeWidgetItem* it = t->topLevelItem(nItem);
  it->setText(nSubItem, ToQt(lpszText));
  const QVariant align = t->property(("vxAlign" + std::to_string(nSubItem)).c_str());
  if (align.isValid()) it->setTextAlignment(nSubItem, static_cast<Qt::Alignment>(align.toInt()) | Qt::AlignVCenter);
  return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  VX_UI_THREAD(GetItemText(nItem, nSubItem));
  QTreeWidget* t = ListTree(this);
  return ValidRow(t, nItem) && nSubItem >= 0 ? FromQt(t->topLevelItem(nItem)->text(nSubItem)) : CString();
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  VX_UI_THREAD(SetItemData(nItem, dwData));
  QTreeWidget* t = ListTree(this);
  if (!ValidRow(t, nItem)) return FALSE;
  QSignalBlocker block(t);
  t->topLevelItem(nItem)->setData(0, kItemDataRole, QVariant::fromValue<qulonglong>(dwData));
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  VX_UI_THREAD(GetItemData(nItem));
  QTreeWidget* t = ListTree(this);
  // A result of 0 can mean a bad index as well as an item without data.
  return ValidRow(t, nItem) ? static_cast<DWORD_PTR>(t->topLevelItem(nItem)->data(0, kItemDataRole).toULongLong()) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  VX_UI_THREAD(SetItemState(nItem, nState, nMask));
  QTreeWidget* t = ListTree(this);
  if (t == nullptr) return FALSE;
  // An index of -1 applies the change to all rows, each reported on its own, and succeeds on an
  // empty list too.
  if (nItem == -1) {
    for (int i = 0; i < t->topLevelItemCount(); ++i) SetItemState(i, nState, nMask);
    return TRUE;
  }
  if (!ValidRow(t, nItem)) return FALSE;
  QTreeWidgetItem* it = t->topLevelItem(nItem);
  {
    // Held back so that selection, focus and check mark arrive together: setting the first two on
    // a row sends one LVN_ITEMCHANGED with both bits. The row that loses the focus is reported as
    // well.
    QSignalBlocker block(t);
    if (nMask & LVIS_SELECTED) it->setSelected((nState & LVIS_SELECTED) != 0);
    // The focus can be given to a row but not taken away; a request to clear the bit is ignored.
    if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED)) t->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
    if ((nMask & LVIS_STATEIMAGEMASK) && t->property("vxChecks").toBool())
      it->setCheckState(0, (nState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? Qt::Checked : Qt::Unchecked);
  }
  // A program's state change is reported as a person's is.
  NotifyStateChanges(t);
  t->viewport()->update();
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  VX_UI_THREAD(GetItemState(nItem, nMask));
  QTreeWidget* t = ListTree(this);
  return ValidRow(t, nItem) ? (StateOf(t, t->topLevelItem(nItem)) & nMask) : 0;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
  // State image 2 stands for checked and 1 for unchecked. On a list without check boxes the call
  // changes no mark.
  return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetCheck(int nItem) const {
  // Moves the image index down from bit 12: 0x2000 gives 2, which is checked. A bad row gives 0
  // and so FALSE.
  return (GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) == 2;
}

UINT CListCtrl::GetSelectedCount() const {
  VX_UI_THREAD(GetSelectedCount());
  QTreeWidget* t = ListTree(this);
  UINT n = 0;
  for (int i = 0; t != nullptr && i < t->topLevelItemCount(); ++i)
    if (t->topLevelItem(i)->isSelected()) ++n;
  return n;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  VX_UI_THREAD(GetNextItem(nItem, nFlags));
  QTreeWidget* t = ListTree(this);
  if (t == nullptr) return -1;
  // The search begins behind nItem, so -1 starts at row 0. With both flags a row must be selected
  // and focused; with neither, the next row is returned.
  for (int i = std::max(nItem + 1, 0); i < t->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = t->topLevelItem(i);
    if ((nFlags & LVNI_SELECTED) && !it->isSelected()) continue;
    if ((nFlags & LVNI_FOCUSED) && t->currentItem() != it) continue;
    return i;
  }
  return -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int i = GetNextItem(-1, LVNI_SELECTED);
  // The position is the index plus 1, because row 0 would otherwise be the null that means the
  // end.
  return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(i) + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int i = static_cast<int>(reinterpret_cast<intptr_t>(pos)) - 1;
  // The next row is looked up before the caller handles this one. With rows 0 and 3 selected, the
  // first call returns 0 and sets pos to 4, the second returns 3 and sets it to null. Deleting
  // rows during such a walk shifts the indexes that pos relies on.
  const int next = GetNextItem(i, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(next) + 1);
  return i;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
  VX_UI_THREAD(EnsureVisible(nItem, FALSE));
  QTreeWidget* t = ListTree(this);
  if (!ValidRow(t, nItem)) return FALSE;
  t->scrollToItem(t->topLevelItem(nItem));
  return TRUE;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT) const {
  VX_UI_THREAD(GetItemRect(nItem, lpRect, 0));
  QTreeWidget* t = ListTree(this);
  if (!ValidRow(t, nItem)) return FALSE;
  QRect r = t->visualItemRect(t->topLevelItem(nItem));
  r.moveTopLeft(t->viewport()->mapTo(t, r.topLeft()));
  *lpRect = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& ref) const {
  VX_UI_THREAD(GetSubItemRect(nItem, nSubItem, nArea, ref));
  QTreeWidget* t = ListTree(this);
  if (!ValidRow(t, nItem) || nSubItem < 0 || nSubItem >= t->columnCount()) return FALSE;
  QRect r = CellRect(t, t->topLevelItem(nItem), nSubItem);
  // Only column 0 has an icon, and only with an image list; elsewhere the icon area is empty.
  // Other area codes get the whole cell.
  if (nArea == LVIR_ICON) r.setWidth(nSubItem == 0 && GetImageList(0) != nullptr ? t->iconSize().width() : 0);
  ref = ToRect(r);
  return TRUE;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  VX_UI_THREAD(HitTest(pt, pFlags));
  QTreeWidget* t = ListTree(this);
  QTreeWidgetItem* it = t != nullptr ? t->itemAt(t->viewport()->mapFrom(t, QPoint(pt.x, pt.y))) : nullptr;
  // Any point on a row counts as its label, the icon and check box included.
  if (pFlags != nullptr) *pFlags = it != nullptr ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
  return it != nullptr ? t->indexOfTopLevelItem(it) : -1;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) const {
  VX_UI_THREAD(SubItemHitTest(pInfo));
  QTreeWidget* t = ListTree(this);
  // Filled in as a miss first, so that the early returns leave a consistent answer. pInfo must not
  // be null.
  pInfo->iItem = -1;
  pInfo->iSubItem = -1;
  pInfo->flags = LVHT_NOWHERE;
  if (t == nullptr) return -1;
  const QPoint pt = t->viewport()->mapFrom(t, QPoint(pInfo->pt.x, pInfo->pt.y));
  QTreeWidgetItem* it = t->itemAt(pt);
  // The row comes from the tree and the column from the header, so a point beside the last column
  // is a miss even if it is level with a row.
  const int col = t->header()->logicalIndexAt(pt.x());
  if (it == nullptr || col < 0) return -1;
  pInfo->iItem = t->indexOfTopLevelItem(it);
  pInfo->iSubItem = col;
  pInfo->flags = LVHT_ONITEMLABEL;
  return pInfo->iItem;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  VX_UI_THREAD(SortItems(pfnCompare, dwData));
  QTreeWidget* t = ListTree(this);
  if (t == nullptr || pfnCompare == nullptr) return FALSE;
  QSignalBlocker block(t);
  // The rows leave the tree for the sorting, so the compare function finds the control empty. It
  // has to decide by the two item data values and dwData.
  std::vector<QTreeWidgetItem*> items;
  while (t->topLevelItemCount() > 0) items.push_back(t->takeTopLevelItem(0));
  // Stable, so rows that compare equal keep their order and sorting by one key after another
  // works.
  std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return pfnCompare(static_cast<LPARAM>(a->data(0, kItemDataRole).toULongLong()),
                      static_cast<LPARAM>(b->data(0, kItemDataRole).toULongLong()), static_cast<LPARAM>(dwData)) < 0;
  });
  for (QTreeWidgetItem* it : items) t->addTopLevelItem(it);
  return TRUE;
}

CListCtrl::CListCtrl() = default;
// Defined here, where the editor's type is complete, as destroying the smart pointer to it
// requires.
CListCtrl::~CListCtrl() = default;

CEdit* CListCtrl::EditLabel(int nItem) {
  VX_UI_THREAD(EditLabel(nItem));
  QTreeWidget* t = ListTree(this);
  if (!ValidRow(t, nItem) || (Impl().dwStyle & LVS_EDITLABELS) == 0) return nullptr;
  // Only one label is edited at a time; an edit still open is cancelled, not committed.
  if (m_nLabelItem >= 0) FinishLabelEdit(CString(), FALSE);
  QTreeWidgetItem* it = t->topLevelItem(nItem);
  // Scrolled into view first, because the editor is placed by the row's position on the screen.
  t->scrollToItem(it);
  QRect r = t->visualItemRect(it);
  r.moveTopLeft(t->viewport()->mapTo(t, r.topLeft()));
  // At least 40 pixels wide, so that a narrow first column still leaves room to type.
  r.setWidth(std::max(t->columnWidth(0), 40));
  const CRect rc(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  if (!m_pLabelEdit) {
    auto edit = std::make_unique<CLabelEdit>();
    // Created hidden on first use and kept for later edits. The member is set only after creation
    // has succeeded, so a failure is tried again next time.
    if (!edit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rc, this, 1)) return nullptr;
    m_pLabelEdit = std::move(edit);
  }
  m_pLabelEdit->MoveWindow(&rc);
  m_pLabelEdit->SetWindowText(FromQt(it->text(0)));
  // Set before the parent is asked, so that GetEditControl gives it the editor while it handles
  // LVN_BEGINLABELEDIT.
  m_nLabelItem = nItem;
  NMLVDISPINFO info{{nullptr, 0, LVN_BEGINLABELEDIT},
                    {LVIF_TEXT | LVIF_PARAM, nItem, 0, 0, 0, nullptr, 0, 0,
                     static_cast<LPARAM>(it->data(0, kItemDataRole).toULongLong())}};
  // A non-zero answer refuses the edit. The index differs if the handler itself has ended the
  // edit, for example by deleting a row.
  if (vx::ui::NotifyParent(t, info.hdr) != 0 || m_nLabelItem != nItem) {
    m_nLabelItem = -1;
    return nullptr;
  }
  m_pLabelEdit->ShowWindow(SW_SHOW);
  m_pLabelEdit->SetSel(0, -1);
  m_pLabelEdit->SetFocus();
  return m_pLabelEdit.get();
}

CEdit* CListCtrl::GetEditControl() const {
  // The editor outlives an edit, so the row index and not the pointer tells whether one is open.
  return m_nLabelItem >= 0 ? m_pLabelEdit.get() : nullptr;
}

void CListCtrl::FinishLabelEdit(LPCTSTR lpszText, BOOL bCommit) {
  VX_UI_THREAD(FinishLabelEdit(lpszText, bCommit));
  QTreeWidget* t = ListTree(this);
  const int nItem = m_nLabelItem;
  // With no edit open the index is -1, so an extra call ends here.
  if (!ValidRow(t, nItem)) return;
  // Ended first, so that the edit losing the focus as it hides does not end it again.
  m_nLabelItem = -1;
  // Asked before hiding, which moves the focus. The list takes it back only if the editor had it,
  // so a user who has gone to another control stays there.
  const bool hadFocus = m_pLabelEdit->GetSafeHwnd() == ::GetFocus();
  m_pLabelEdit->ShowWindow(SW_HIDE);
  if (hadFocus) SetFocus();
  const CString typed(lpszText != nullptr ? lpszText : "");
  QTreeWidgetItem* it = t->topLevelItem(nItem);
  NMLVDISPINFO info{{nullptr, 0, LVN_ENDLABELEDIT},
                    {LVIF_TEXT | LVIF_PARAM, nItem, 0, 0, 0, bCommit ? const_cast<LPTSTR>(typed.GetString()) : nullptr,
                     0, 0, static_cast<LPARAM>(it->data(0, kItemDataRole).toULongLong())}};
  // The new text is shown only if the parent accepts it with a non-zero answer. The row is checked
  // and fetched again, since the handler may have deleted rows.
  if (vx::ui::NotifyParent(t, info.hdr) != 0 && bCommit && ValidRow(t, nItem)) {
    QSignalBlocker block(t);
    t->topLevelItem(nItem)->setText(0, ToQt(typed));
  }
}

void CListCtrl::Click(int nItem) {
  VX_UI_THREAD(Click(nItem));
  QTreeWidget* t = ListTree(this);
  if (!ValidRow(t, nItem)) return;
  QTreeWidgetItem* it = t->topLevelItem(nItem);
  // With signals on, the parent hears of the new selection before the NM_CLICK raised by the next
  // line, as with a real click.
  t->setCurrentItem(it, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  emit t->itemClicked(it, 0);
}

void CListCtrl::ClickSubItem(int nItem, int nSubItem) {
  VX_UI_THREAD(ClickSubItem(nItem, nSubItem));
  QTreeWidget* t = ListTree(this);
  if (!ValidRow(t, nItem) || nSubItem < 0 || nSubItem >= t->columnCount()) return;
  QTreeWidgetItem* it = t->topLevelItem(nItem);
  // The whole row is selected from column 0; the clicked sub-item shows only in the notification.
  t->setCurrentItem(it, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  emit t->itemClicked(it, nSubItem);
}

void WidenColumnsToText(CListCtrl& list) {
  VX_UI_THREAD(WidenColumnsToText(list));
  QTreeWidget* t = ListTree(&list);
  if (t == nullptr) return;
  for (int nCol = 0; nCol < t->columnCount(); ++nCol) {
    // Starts from the room the heading needs, or 0 if the headings are hidden.
    int nWidth = t->isHeaderHidden() ? 0 : t->header()->sectionSizeHint(nCol);
    for (int nRow = 0; nRow < t->topLevelItemCount(); ++nRow)
      nWidth = std::max(nWidth, t->sizeHintForIndex(t->model()->index(nRow, nCol)).width());
    // Columns only grow: with 85 pixels needed, a width of 60 becomes 85 and one of 120 stays.
    if (nWidth > t->columnWidth(nCol)) t->setColumnWidth(nCol, nWidth);
  }
}
