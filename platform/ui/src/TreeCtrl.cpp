// CTreeCtrl over QTreeWidget; an item handle is the address of its QTreeWidgetItem.
#include <ui/ImageList.h>
#include <ui/TreeCtrl.h>

#include "Backing.h"
#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <QTreeWidget>

#include <algorithm>
#include <utility>
#include <vector>

using vx::ui::FromQt;
using vx::ui::Peer;
using vx::ui::ToQt;

namespace {

// Presents a QTreeWidget through the handle-based CTreeCtrl interface. A handle is the bare
// address of an item, so it is valid only while that item exists; null and TVI_ROOT stand for the
// invisible root. The caller's data and the two image indices live in the item under these roles,
// while the image list and the check box setting are properties of the widget. Inserting, deleting
// and sorting run with the widget's signals blocked. Selecting and expanding leave them on, so
// they reach the parent through the connections made in MakeTreeCtrl.
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelImageRole = Qt::UserRole + 2;

// Null when the window has no peer or the peer is another kind of widget, which is why callers
// test the result.
QTreeWidget* Tree(const CWnd* p) { return qobject_cast<QTreeWidget*>(Peer(p)); }
QTreeWidgetItem* Item(HTREEITEM h) { return reinterpret_cast<QTreeWidgetItem*>(h); }
HTREEITEM Handle(QTreeWidgetItem* it) { return reinterpret_cast<HTREEITEM>(it); }

// The row of an item among its parent's children. Qt finds it by a linear search, so a walk over
// the siblings would take quadratic time: the row handed out last is remembered and checked first.
struct RowHint {
  const QTreeWidgetItem* pItem = nullptr;
  int nRow = -1;
};
// The remembered address may belong to a deleted item. It is only compared, never followed, and
// RowOf confirms the row with the parent before using it, so an outdated hint costs no more than
// the linear search.
thread_local RowHint t_hint;

// Gives -1 when the item is not a child of this parent. The bound is checked before child() is
// asked, as rows may have been removed since the hint was stored.
int RowOf(QTreeWidgetItem* parent, QTreeWidgetItem* item) {
  if (t_hint.pItem == item && t_hint.nRow < parent->childCount() && parent->child(t_hint.nRow) == item)
    return t_hint.nRow;
  return parent->indexOfChild(item);
}

// Stores the hint for the item it hands out. In a forward walk the caller comes back with the item
// of row 4, RowOf finds it at once, and row 5 is next. Rows outside the range give null, which
// ends the walk.
HTREEITEM SiblingAt(QTreeWidgetItem* parent, int nRow) {
  if (nRow < 0 || nRow >= parent->childCount()) return nullptr;
  t_hint = {parent->child(nRow), nRow};
  return Handle(parent->child(nRow));
}
// Guards the methods that follow a handle: neither value is the address of an item.
bool IsRoot(HTREEITEM h) { return h == nullptr || h == TVI_ROOT; }

// Accepts null, since the old or new item is missing when a selection first appears or is cleared.
// The handle and lParam are then 0.
TVITEM ItemInfo(QTreeWidgetItem* it) {
  TVITEM info{};
  info.mask = 0x0004 /* TVIF_PARAM */ | 0x0010 /* TVIF_HANDLE */;
  info.hItem = Handle(it);
  info.lParam = it != nullptr ? static_cast<LPARAM>(it->data(0, kDataRole).toULongLong()) : 0;
  return info;
}

// The list is kept as a number, so the tree does not own it and nothing here keeps it alive. A
// property never set reads as 0 and gives null.
CImageList* ImagesOf(QTreeWidget* t) {
  return t != nullptr ? reinterpret_cast<CImageList*>(t->property("vxImages").toULongLong()) : nullptr;
}

// Without an image list the icon is left as it is; SetImageList clears the icons itself when the
// list is taken away.
void ShowImage(QTreeWidget* t, QTreeWidgetItem* it) {
  if (CImageList* images = ImagesOf(t)) it->setIcon(0, vx::ui::IconOf(images, it->data(0, kImageRole).toInt()));
}

}  // namespace

namespace vx::ui {

QWidget* MakeTreeCtrl(DWORD dwStyle, QWidget* parent) {
  auto* t = new TPeer<QTreeWidget>(parent);
  // The selection stays visible when the control loses the focus, as the dialogs expect.
  QPalette pal = t->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  t->setPalette(pal);
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  t->setRootIsDecorated((dwStyle & TVS_LINESATROOT) != 0);
  // Remembered from the creation style because InsertItem and SetCheck need it later. It is not
  // updated afterwards in this code.
  t->setProperty("vxChecks", (dwStyle & TVS_CHECKBOXES) != 0);
  // Fires for a person's choice and for SelectItem alike. The notification is built on the stack
  // and is valid only during the NotifyParent call.
  QObject::connect(t, &QTreeWidget::currentItemChanged, t, [t](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    NMTREEVIEW nm{};
    nm.hdr.code = TVN_SELCHANGED;
    nm.itemOld = ItemInfo(before);
    nm.itemNew = ItemInfo(now);
    NotifyParent(t, nm.hdr);
  });
  // Captures only the widget pointer, by value, because the connections outlive this function.
  // Each connection holds its own copy of the lambda, and all of them end with the widget.
  auto expanded = [t](QTreeWidgetItem* it, UINT action) {
    NMTREEVIEW nm{};
    nm.hdr.code = TVN_ITEMEXPANDED;
    nm.action = action;
    nm.itemNew = ItemInfo(it);
    NotifyParent(t, nm.hdr);
  };
  QObject::connect(t, &QTreeWidget::itemExpanded, t, [expanded](QTreeWidgetItem* it) { expanded(it, TVE_EXPAND); });
  QObject::connect(t, &QTreeWidget::itemCollapsed, t, [expanded](QTreeWidgetItem* it) { expanded(it, TVE_COLLAPSE); });
  QObject::connect(t, &QTreeWidget::itemClicked, t, [t] {
    NMHDR hdr{nullptr, 0, NM_CLICK};
    NotifyParent(t, hdr);
  });
  QObject::connect(t, &QTreeWidget::itemDoubleClicked, t, [t] {
    NMHDR hdr{nullptr, 0, NM_DBLCLK};
    NotifyParent(t, hdr);
  });
  return t;
}

}  // namespace vx::ui

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysTreeView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

// The tree has a single list, so the second argument is ignored. The previous list is returned for
// the caller to deal with.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int) {
  VX_UI_THREAD(SetImageList(pImageList, 0));
  QTreeWidget* t = Tree(this);
  if (t == nullptr) return nullptr;
  CImageList* old = ImagesOf(t);
  t->setProperty("vxImages", QVariant::fromValue<qulonglong>(reinterpret_cast<qulonglong>(pImageList)));
  int cx = 0, cy = 0;
  // Without a list, or when the list gives no size, the former icon size stays.
  if (pImageList != nullptr && pImageList->GetImageSize(cx, cy)) t->setIconSize(QSize(cx, cy));
  // Each setIcon would emit itemChanged. Only the widget is silenced, not its model, so the view
  // still repaints.
  QSignalBlocker block(t);
  for (QTreeWidgetItemIterator it(t); *it != nullptr; ++it) {
    if (pImageList != nullptr) ShowImage(t, *it);
    else (*it)->setIcon(0, QIcon());
  }
  return old;
}

CImageList* CTreeCtrl::GetImageList(int) const {
  VX_UI_THREAD(GetImageList(0));
  return ImagesOf(Tree(this));
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(lpszItem, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  VX_UI_THREAD(InsertItem(lpszItem, nImage, nSelectedImage, hParent, hInsertAfter));
  QTreeWidget* t = Tree(this);
  if (t == nullptr) return nullptr;
  QSignalBlocker block(t);
  // The item is filled before it joins the tree, so these settings cause no change signals.
  // insertChild then gives its ownership to the parent.
  auto* it = new QTreeWidgetItem;
  const QString text = ToQt(lpszItem);
  it->setText(0, text);
  it->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
  it->setData(0, kImageRole, nImage);
  it->setData(0, kSelImageRole, nSelectedImage);
  // An item without a check state shows no box, so the state is set even though it is unchecked.
  if (t->property("vxChecks").toBool()) {
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, Qt::Unchecked);
  }
  // Using the invisible root as parent lets top-level and nested items share the code below.
  QTreeWidgetItem* parent = IsRoot(hParent) ? t->invisibleRootItem() : Item(hParent);
  // Appending is the default: it holds for TVI_LAST, for null and for a predecessor that is not a
  // child of this parent.
  int at = parent->childCount();
  if (hInsertAfter == TVI_FIRST) {
    at = 0;
  } else if (hInsertAfter == TVI_SORT) {
    // Passes all siblings that sort before the new text or equal it without regard to case, so the
    // newcomer lands behind its equals: "b" put into a, B, c goes to row 2. This counts on the
    // siblings being sorted already.
    at = 0;
    while (at < parent->childCount() && QString::compare(parent->child(at)->text(0), text, Qt::CaseInsensitive) <= 0) ++at;
  } else if (hInsertAfter != TVI_LAST && hInsertAfter != nullptr) {
    // A predecessor in row 2 puts the new item in row 3; -1 leaves the default.
    const int i = parent->indexOfChild(Item(hInsertAfter));
    if (i >= 0) at = i + 1;
  }
  parent->insertChild(at, it);
  ShowImage(t, it);
  return Handle(it);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  VX_UI_THREAD(DeleteItem(hItem));
  QTreeWidget* t = Tree(this);
  if (t == nullptr) return FALSE;
  // Deleting the root means emptying the tree.
  if (IsRoot(hItem)) return DeleteAllItems();
  QSignalBlocker block(t);
  // The destructor takes the item out of the tree and deletes its whole subtree, so the handles of
  // all its descendants become invalid too. If the current item goes, Qt chooses another, and the
  // blocker keeps that from the parent.
  delete Item(hItem);
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  VX_UI_THREAD(DeleteAllItems());
  QTreeWidget* t = Tree(this);
  if (t == nullptr) return FALSE;
  QSignalBlocker block(t);
  t->clear();
  return TRUE;
}

UINT CTreeCtrl::GetCount() const {
  VX_UI_THREAD(GetCount());
  QTreeWidget* t = Tree(this);
  if (t == nullptr) return 0;
  UINT n = 0;
  // Visits the items at every level, also under collapsed parents, so the cost grows with the
  // tree.
  for (QTreeWidgetItemIterator it(t); *it != nullptr; ++it) ++n;
  return n;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  VX_UI_THREAD(GetItemText(hItem));
  return IsRoot(hItem) ? CString() : FromQt(Item(hItem)->text(0));
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
  VX_UI_THREAD(SetItemText(hItem, lpszItem));
  if (IsRoot(hItem)) return FALSE;
  Item(hItem)->setText(0, ToQt(lpszItem));
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  VX_UI_THREAD(GetItemData(hItem));
  // A result of 0 can mean the root or an item whose data was never set.
  return IsRoot(hItem) ? 0 : static_cast<DWORD_PTR>(Item(hItem)->data(0, kDataRole).toULongLong());
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  VX_UI_THREAD(SetItemData(hItem, dwData));
  if (IsRoot(hItem)) return FALSE;
  QSignalBlocker block(Tree(this));
  Item(hItem)->setData(0, kDataRole, QVariant::fromValue<qulonglong>(dwData));
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  VX_UI_THREAD(GetItemImage(hItem, nImage, nSelectedImage));
  if (IsRoot(hItem)) return FALSE;
  nImage = Item(hItem)->data(0, kImageRole).toInt();
  nSelectedImage = Item(hItem)->data(0, kSelImageRole).toInt();
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  VX_UI_THREAD(SetItemImage(hItem, nImage, nSelectedImage));
  if (IsRoot(hItem)) return FALSE;
  QSignalBlocker block(Tree(this));
  Item(hItem)->setData(0, kImageRole, nImage);
  Item(hItem)->setData(0, kSelImageRole, nSelectedImage);
  ShowImage(Tree(this), Item(hItem));
  return TRUE;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  VX_UI_THREAD(GetRootItem());
  QTreeWidget* t = Tree(this);
  // This is the first top-level item, not the invisible root.
  return t != nullptr && t->topLevelItemCount() > 0 ? Handle(t->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
  VX_UI_THREAD(GetChildItem(hItem));
  // Lets a recursive walk start from TVI_ROOT with the same call it uses for real items.
  if (IsRoot(hItem)) return GetRootItem();
  return Item(hItem)->childCount() > 0 ? Handle(Item(hItem)->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
  VX_UI_THREAD(GetNextSiblingItem(hItem));
  QTreeWidget* t = Tree(this);
  if (t == nullptr || IsRoot(hItem)) return nullptr;
  // Qt reports no parent for a top-level item; its siblings are the children of the invisible
  // root.
  QTreeWidgetItem* parent = Item(hItem)->parent() != nullptr ? Item(hItem)->parent() : t->invisibleRootItem();
  const int i = RowOf(parent, Item(hItem));
  // An i of -1 must stop here, as i + 1 would otherwise name row 0. The step past the last row is
  // caught in SiblingAt.
  return i >= 0 ? SiblingAt(parent, i + 1) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
  VX_UI_THREAD(GetPrevSiblingItem(hItem));
  QTreeWidget* t = Tree(this);
  if (t == nullptr || IsRoot(hItem)) return nullptr;
  QTreeWidgetItem* parent = Item(hItem)->parent() != nullptr ? Item(hItem)->parent() : t->invisibleRootItem();
  const int i = RowOf(parent, Item(hItem));
  // Excludes both row 0, which has no predecessor, and -1 for not found.
  return i > 0 ? SiblingAt(parent, i - 1) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
  VX_UI_THREAD(GetParentItem(hItem));
  // Top-level items give null, the same answer as for the root itself.
  return IsRoot(hItem) ? nullptr : Handle(Item(hItem)->parent());
}

// Only dispatches; each method called does its own VX_UI_THREAD step. TVGN_ROOT and TVGN_CARET
// ignore hItem.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(hItem);
    case TVGN_PARENT: return GetParentItem(hItem);
    case TVGN_CHILD: return GetChildItem(hItem);
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
  }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  VX_UI_THREAD(ItemHasChildren(hItem));
  return GetChildItem(hItem) != nullptr;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  VX_UI_THREAD(Expand(hItem, nCode));
  if (IsRoot(hItem)) return FALSE;
  QTreeWidgetItem* it = Item(hItem);
  // Only TVE_TOGGLE looks at the present state. A code other than these two collapses the item.
  const bool expand = nCode == TVE_EXPAND || (nCode == TVE_TOGGLE && !it->isExpanded());
  it->setExpanded(expand);
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  VX_UI_THREAD(GetItemState(hItem, nStateMask));
  QTreeWidget* t = Tree(this);
  if (t == nullptr || IsRoot(hItem)) return 0;
  UINT s = 0;
  // Selected here means the current item, the same notion that GetSelectedItem and SelectItem use.
  if (t->currentItem() == Item(hItem)) s |= TVIS_SELECTED;
  if (Item(hItem)->isExpanded()) s |= TVIS_EXPANDED;
  return s & nStateMask;
}

// Null or TVI_ROOT clears the current item. Choosing the item that is already current sends
// nothing, as Qt signals only a change.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
  VX_UI_THREAD(SelectItem(hItem));
  QTreeWidget* t = Tree(this);
  if (t == nullptr) return FALSE;
  // Selecting from the program reports TVN_SELCHANGED as a person's choice does.
  t->setCurrentItem(IsRoot(hItem) ? nullptr : Item(hItem));
  return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  VX_UI_THREAD(GetSelectedItem());
  QTreeWidget* t = Tree(this);
  return t != nullptr ? Handle(t->currentItem()) : nullptr;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck) {
  VX_UI_THREAD(SetCheck(hItem, fCheck));
  QTreeWidget* t = Tree(this);
  // Setting a check state makes Qt draw a box, so trees created without TVS_CHECKBOXES are
  // refused.
  if (t == nullptr || IsRoot(hItem) || !t->property("vxChecks").toBool()) return FALSE;
  QSignalBlocker block(t);
  Item(hItem)->setCheckState(0, fCheck ? Qt::Checked : Qt::Unchecked);
  return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const {
  VX_UI_THREAD(GetCheck(hItem));
  // An item without a box reads as unchecked.
  return !IsRoot(hItem) && Item(hItem)->checkState(0) == Qt::Checked;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) {
  VX_UI_THREAD(SortChildren(hItem));
  QTreeWidget* t = Tree(this);
  if (t == nullptr) return FALSE;
  QSignalBlocker block(t);
  QTreeWidgetItem* parent = IsRoot(hItem) ? t->invisibleRootItem() : Item(hItem);
  // Sorts one level only; deeper levels keep their order. From here until addChildren the items
  // belong to no parent, so an early return in between would lose them.
  QList<QTreeWidgetItem*> kids = parent->takeChildren();
  // Each text is read once: reading it from the item in every comparison would copy it each time.
  std::vector<std::pair<QString, QTreeWidgetItem*>> keyed;
  keyed.reserve(static_cast<size_t>(kids.size()));
  for (QTreeWidgetItem* kid : kids) keyed.emplace_back(kid->text(0), kid);
  // Stability keeps texts that differ only in case in their former order: b, A, B becomes A, b, B.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  for (qsizetype i = 0; i < kids.size(); ++i) kids[i] = keyed[static_cast<size_t>(i)].second;
  parent->addChildren(kids);
  return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
  VX_UI_THREAD(EnsureVisible(hItem));
  QTreeWidget* t = Tree(this);
  if (t == nullptr || IsRoot(hItem)) return FALSE;
  // Signals stay on, so the parent hears TVN_ITEMEXPANDED for the ancestors that were collapsed.
  for (QTreeWidgetItem* p = Item(hItem)->parent(); p != nullptr; p = p->parent()) p->setExpanded(true);
  t->scrollToItem(Item(hItem));
  return TRUE;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL) const {
  VX_UI_THREAD(GetItemRect(hItem, lpRect, FALSE));
  QTreeWidget* t = Tree(this);
  if (t == nullptr || IsRoot(hItem)) return FALSE;
  QRect r = t->visualItemRect(Item(hItem));
  // An item under a collapsed ancestor has no rectangle on screen.
  if (r.isEmpty()) return FALSE;
  // Qt measures in the viewport, while callers expect coordinates of the whole control, frame
  // included. HitTest converts the other way.
  r.moveTopLeft(t->viewport()->mapTo(t, r.topLeft()));
  *lpRect = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  VX_UI_THREAD(HitTest(pt, pFlags));
  QTreeWidget* t = Tree(this);
  QTreeWidgetItem* it = t != nullptr ? t->itemAt(t->viewport()->mapFrom(t, QPoint(pt.x, pt.y))) : nullptr;
  // Only these two flags are reported; a hit on an item counts as its label, wherever in the item
  // the point lies.
  if (pFlags != nullptr) *pFlags = it != nullptr ? 0x0004 /* TVHT_ONITEMLABEL */ : 0x0001 /* TVHT_NOWHERE */;
  return Handle(it);
}

void CTreeCtrl::Click(HTREEITEM hItem) {
  VX_UI_THREAD(Click(hItem));
  QTreeWidget* t = Tree(this);
  if (t == nullptr || IsRoot(hItem)) return;
  // Selecting comes first, so TVN_SELCHANGED precedes NM_CLICK and a click handler already finds
  // the new selection.
  t->setCurrentItem(Item(hItem));
  emit t->itemClicked(Item(hItem), 0);
}
