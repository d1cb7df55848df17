// CBCGPListCtrl: a delegate on the list peer asks the window for each cell's colours.
#include <ui/BCGPListCtrl.h>

#include "Peer.h"
#include "UiThread.h"

#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Lets a list window choose the colours of single cells. Create hangs a delegate on the tree
// widget behind the list, and that delegate calls the window's two virtual colour methods with row
// and column while it paints. No colour is stored, so a changed answer shows only after a repaint,
// which RedrawCells requests. The column title methods work on the tree's header directly.
QColor ColourOf(COLORREF cr) {
  return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

class CCellColourDelegate : public QStyledItemDelegate {
public:
  CCellColourDelegate(CBCGPListCtrl* pList, QObject* parent) : QStyledItemDelegate(parent), m_pList(pList) {}

  // A style sheet on the items (the grid lines) paints the item background itself and leaves the
  // brush of initStyleOption unused: the cell's colour goes down first.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const COLORREF bk = m_pList->OnGetCellBkColor(index.row(), index.column());
    // Selected cells are not filled here, so this colour does not lie under the selection.
    if (bk != CBCGPListCtrl::kDefaultColor && !(option.state & QStyle::State_Selected))
      painter->fillRect(option.rect, ColourOf(bk));
    QStyledItemDelegate::paint(painter, option, index);
  }

protected:
  // The base paint calls this, so one painted cell asks for its background twice; overrides should
  // be quick and give the same answer.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const COLORREF bk = m_pList->OnGetCellBkColor(index.row(), index.column());
    const COLORREF text = m_pList->OnGetCellTextColor(index.row(), index.column());
    if (bk != CBCGPListCtrl::kDefaultColor) option->backgroundBrush = QBrush(ColourOf(bk));
    if (text != CBCGPListCtrl::kDefaultColor) option->palette.setColor(QPalette::Text, ColourOf(text));
  }

private:
  CBCGPListCtrl* m_pList;
};

QTreeWidget* Tree(const CWnd* p) {
  return qobject_cast<QTreeWidget*>(vx::ui::Peer(p));
}

}  // namespace

BOOL CBCGPListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  VX_UI_THREAD(Create(dwStyle, rect, pParentWnd, nID));
  if (!CListCtrl::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
  QTreeWidget* t = Tree(this);
  if (t == nullptr) return FALSE;
  // The view does not take ownership of a delegate; the tree as parent deletes it.
  t->setItemDelegate(new CCellColourDelegate(this, t));
  return TRUE;
}

// kDefaultColor means no override: the delegate then leaves the option's own colour in place.
COLORREF CBCGPListCtrl::OnGetCellTextColor(int, int) {
  return kDefaultColor;
}
COLORREF CBCGPListCtrl::OnGetCellBkColor(int, int) {
  return kDefaultColor;
}

BOOL CBCGPListCtrl::SetColumnTitle(int nColumn, LPCTSTR lpszTitle) {
  VX_UI_THREAD(SetColumnTitle(nColumn, lpszTitle));
  QTreeWidget* t = Tree(this);
  // With 3 columns, 0 to 2 pass.
  if (t == nullptr || nColumn < 0 || nColumn >= t->columnCount()) return FALSE;
  t->headerItem()->setText(nColumn, vx::ui::ToQt(lpszTitle != nullptr ? lpszTitle : ""));
  return TRUE;
}

CString CBCGPListCtrl::GetColumnTitle(int nColumn) const {
  VX_UI_THREAD(GetColumnTitle(nColumn));
  QTreeWidget* t = Tree(this);
  if (t == nullptr || nColumn < 0 || nColumn >= t->columnCount()) return CString();
  return vx::ui::FromQt(t->headerItem()->text(nColumn));
}

void CBCGPListCtrl::RedrawCells() {
  VX_UI_THREAD(RedrawCells());
  // Only schedules the paint; the colours are asked for again when it happens.
  if (QTreeWidget* t = Tree(this)) t->viewport()->update();
}
