// CTabCtrl over QTabBar; item parameters are kept as tab data.
#include <ui/TabCtrl.h>

#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <QTabBar>

using vx::ui::FromQt;
using vx::ui::Peer;
using vx::ui::ToQt;

namespace vx::ui {

// Runs a tab strip on a QTabBar behind the CTabCtrl interface. A click on a tab arrives through
// tabBarClicked at Choose, which asks the parent, switches the tab through SetCurSel and then
// reports the change. Inserting, deleting and selecting from the program block the tab bar's
// signals and send the parent nothing. The caller's lParam travels as a 64-bit integer in the data
// of its tab, so it moves along when other tabs are inserted or removed.
QWidget* MakeTabCtrl(DWORD, QWidget* parent) {
  auto* t = new TPeer<QTabBar>(parent);
  t->setExpanding(false);
  t->setDrawBase(true);
  QObject::connect(t, &QTabBar::tabBarClicked, t, [t](int index) {
    // Qt passes -1 for a click beside the tabs.
    if (index >= 0)
      if (auto* p = static_cast<CTabCtrl*>(CWnd::FromHandlePermanent(HandleOf(t)))) p->Choose(index);
  });
  return t;
}

}  // namespace vx::ui

namespace {
QTabBar* Tabs(const CWnd* p) { return qobject_cast<QTabBar*>(Peer(p)); }
bool Valid(QTabBar* t, int n) { return t != nullptr && n >= 0 && n < t->count(); }
}  // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CTabCtrl::GetItemCount() const {
  VX_UI_THREAD(GetItemCount());
  QTabBar* t = Tabs(this);
  return t != nullptr ? t->count() : 0;
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  // The const_cast only satisfies the field's type: the insertion reads the text and does not
  // write to it.
  TCITEM item{TCIF_TEXT, 0, 0, const_cast<LPTSTR>(lpszItem), 0, -1, 0};
  return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pItem) {
  VX_UI_THREAD(InsertItem(nItem, pItem));
  QTabBar* t = Tabs(this);
  if (t == nullptr || nItem < 0)
    return -1;
  // The first tab put into an empty bar becomes current at once, which would emit currentChanged.
  QSignalBlocker block(t);
  // An index past the end appends: with 3 tabs, 10 becomes 3. The index returned is the real one.
  const int at = t->insertTab(std::min(nItem, t->count()), (pItem->mask & TCIF_TEXT) ? ToQt(pItem->pszText) : QString());
  t->setTabData(at, QVariant::fromValue<qlonglong>((pItem->mask & TCIF_PARAM) ? pItem->lParam : 0));
  return at;
}

BOOL CTabCtrl::DeleteItem(int nItem) {
  VX_UI_THREAD(DeleteItem(nItem));
  QTabBar* t = Tabs(this);
  if (!Valid(t, nItem)) return FALSE;
  // Removing the current tab makes Qt choose another, silently here.
  QSignalBlocker block(t);
  t->removeTab(nItem);
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  VX_UI_THREAD(DeleteAllItems());
  QTabBar* t = Tabs(this);
  if (t == nullptr) return FALSE;
  QSignalBlocker block(t);
  while (t->count() > 0) t->removeTab(0);
  return TRUE;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pItem) const {
  VX_UI_THREAD(GetItem(nItem, pItem));
  QTabBar* t = Tabs(this);
  if (!Valid(t, nItem)) return FALSE;
  if ((pItem->mask & TCIF_TEXT) && pItem->pszText != nullptr && pItem->cchTextMax > 0) {
    const CString s = FromQt(t->tabText(nItem));
    // One place is kept for the terminator: "Sheet" with cchTextMax 4 is copied as "She".
    const int n = std::min(s.GetLength(), pItem->cchTextMax - 1);
    std::copy(s.GetString(), s.GetString() + n, pItem->pszText);
    pItem->pszText[n] = '\0';
  }
  if (pItem->mask & TCIF_PARAM) pItem->lParam = static_cast<LPARAM>(t->tabData(nItem).toLongLong());
  // Tabs hold no image index here, so a query for it gets -1.
  if (pItem->mask & TCIF_IMAGE) pItem->iImage = -1;
  return TRUE;
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pItem) {
  VX_UI_THREAD(SetItem(nItem, pItem));
  QTabBar* t = Tabs(this);
  if (!Valid(t, nItem)) return FALSE;
  if (pItem->mask & TCIF_TEXT) t->setTabText(nItem, ToQt(pItem->pszText));
  if (pItem->mask & TCIF_PARAM) t->setTabData(nItem, QVariant::fromValue<qlonglong>(pItem->lParam));
  return TRUE;
}

int CTabCtrl::GetCurSel() const {
  VX_UI_THREAD(GetCurSel());
  QTabBar* t = Tabs(this);
  return t != nullptr ? t->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int nItem) {
  VX_UI_THREAD(SetCurSel(nItem));
  QTabBar* t = Tabs(this);
  if (!Valid(t, nItem)) return -1;
  // Read before the switch, since the caller gets the former selection; -1 also stands for an
  // invalid index.
  const int old = t->currentIndex();
  QSignalBlocker block(t);
  t->setCurrentIndex(nItem);
  return old;
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
  VX_UI_THREAD(GetItemRect(nItem, lpRect));
  QTabBar* t = Tabs(this);
  if (!Valid(t, nItem)) return FALSE;
  const QRect r = t->tabRect(nItem);
  *lpRect = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  return TRUE;
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) {
  VX_UI_THREAD(AdjustRect(bLarger, lpRect));
  QTabBar* t = Tabs(this);
  // With a strip 24 high, a window of 0, 0, 200, 100 gives a page area of 2, 26, 198, 98; bLarger
  // does the reverse. Without a tab bar only the 2 pixel margin counts.
  const int h = t != nullptr ? t->sizeHint().height() : 0;
  if (bLarger) { lpRect->top -= h + 2; lpRect->left -= 2; lpRect->right += 2; lpRect->bottom += 2; }
  else { lpRect->top += h + 2; lpRect->left += 2; lpRect->right -= 2; lpRect->bottom -= 2; }
}

void CTabCtrl::Choose(int nItem) {
  VX_UI_THREAD(Choose(nItem));
  QTabBar* t = Tabs(this);
  if (!Valid(t, nItem) || nItem == t->currentIndex()) return;
  // The question goes out while the old tab is still current, and a nonzero answer ends the method
  // before SetCurSel. The second notification follows the switch, so a handler calling GetCurSel
  // then sees the new tab.
  NMHDR hdr{nullptr, 0, TCN_SELCHANGING};
  if (vx::ui::NotifyParent(t, hdr) != 0) return;
  SetCurSel(nItem);
  NMHDR changed{nullptr, 0, TCN_SELCHANGE};
  vx::ui::NotifyParent(t, changed);
}
