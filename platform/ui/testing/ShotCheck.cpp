// Pictures of the screenshot tests read back, and the checks of what they show.
#include "ShotCheck.h"

#include "WindowGrab.h"

#include <ui/BCGPStatusBar.h>
#include <ui/ClientDC.h>
#include <ui/GridCtrl.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace vx::test {

namespace {

QWidget* PeerWidgetOf(CWnd* pWnd) {
  return pWnd != nullptr && pWnd->m_hWnd != nullptr ? reinterpret_cast<QWidget*>(pWnd->m_hWnd) : nullptr;
}

BOOL IsNear(COLORREF a, COLORREF b, int nTolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// The face colour of a dialog: what its background is filled with.
COLORREF FaceColour(CWnd* pDlg) {
  COLORREF cr = 0;
  AfxRunOnUiThread([&] {
    if (QWidget* w = PeerWidgetOf(pDlg)) {
      const QColor face = w->palette().color(QPalette::Window);
      cr = RGB(face.red(), face.green(), face.blue());
    }
  });
  return cr;
}

// The names of the shown controls of pDlg that reach beyond its area.
std::vector<std::string> ControlsOutside(CWnd* pDlg) {
  std::vector<std::string> outside;
  AfxRunOnUiThread([&] {
    QWidget* w = PeerWidgetOf(pDlg);
    if (w == nullptr) return;
    for (QWidget* child : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child->isWindow() || !child->isVisibleTo(w) || w->rect().contains(child->geometry())) continue;
      const QString name =
          child->objectName().isEmpty() ? QString::fromUtf8(child->metaObject()->className()) : child->objectName();
      outside.push_back(name.toStdString());
    }
  });
  return outside;
}

// TRUE when the whole of pWnd lies on its screen: a picture of a window reaching beyond it
// holds what the screen never showed.
BOOL IsOnScreen(CWnd* pWnd) {
  BOOL bOn = FALSE;
  AfxRunOnUiThread([&] {
    QWidget* w = PeerWidgetOf(pWnd);
    if (w != nullptr && w->screen() != nullptr)
      bOn = w->screen()->geometry().contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
  });
  return bOn;
}

// The captions of the labels, buttons and frames of pDlg, one a line: what a translation
// changes.
CString LabelTexts(CWnd* pDlg) {
  QString texts;
  AfxRunOnUiThread([&] {
    QWidget* w = PeerWidgetOf(pDlg);
    if (w == nullptr) return;
    for (QWidget* child : w->findChildren<QWidget*>()) {
      if (auto* pLabel = qobject_cast<QLabel*>(child)) texts += QString(pLabel->text()).remove(QChar(0x200B)) + "\n";
      if (auto* pButton = qobject_cast<QAbstractButton*>(child)) texts += pButton->text() + "\n";
      if (auto* pFrame = qobject_cast<QGroupBox*>(child)) texts += pFrame->title() + "\n";
    }
  });
  return CString(texts.toUtf8().constData());
}

// The text as shown: a single '&' marks the mnemonic and takes no room.
QString Shown(const QString& text) {
  QString shown = text;
  shown.replace("&&", QString(QChar(0x1)));
  shown.remove('&');
  shown.replace(QChar(0x1), "&");
  return shown;
}

// A label is cut when its text is wider than it and does not wrap, or wraps into more lines
// than it is high: a text that wraps onto lines it has room for shows whole.
bool IsCut(QLabel* pLabel) {
  const QRect room = pLabel->contentsRect();
  const QFontMetrics fm = pLabel->fontMetrics();
  if (fm.horizontalAdvance(Shown(pLabel->text())) <= room.width()) return false;
  if (!pLabel->wordWrap()) return true;
  const int nLine = fm.lineSpacing();
  const int nNeeded = (pLabel->heightForWidth(room.width()) + nLine / 2) / nLine;
  return nNeeded > std::max(1, (room.height() + nLine / 2) / nLine);
}

// A tab is cut when it is narrower than its text, its icon and the room the style leaves beside
// them (a shortened title), or when it reaches out of its bar (scrolled out of sight).
bool IsCut(QTabBar* pTabs, int nTab) {
  const QRect tab = pTabs->tabRect(nTab);
  int nNeed = pTabs->fontMetrics().horizontalAdvance(Shown(pTabs->tabText(nTab))) +
              pTabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, pTabs);
  if (!pTabs->tabIcon(nTab).isNull()) nNeed += pTabs->iconSize().width();
  return tab.width() < nNeed || !pTabs->rect().contains(tab);
}

// Why the text of child does not fit it; empty when it fits or has no text.
QString WhyCut(QWidget* child) {
  const QFontMetrics fm = child->fontMetrics();
  QStyle* style = child->style();
  if (auto* pLabel = qobject_cast<QLabel*>(child)) {
    if (pLabel->text().isEmpty() || !pLabel->pixmap().isNull()) return {};
    return IsCut(pLabel) ? "label \"" + pLabel->text() + "\"" : QString();
  }
  if (auto* pBox = qobject_cast<QGroupBox*>(child)) {
    const int nNeed = fm.horizontalAdvance(Shown(pBox->title())) + 2 * fm.averageCharWidth();
    return !pBox->title().isEmpty() && nNeed > pBox->width() ? "frame \"" + pBox->title() + "\"" : QString();
  }
  if (auto* pButton = qobject_cast<QAbstractButton*>(child)) {
    if (pButton->text().isEmpty()) return {};
    int nNeed = fm.horizontalAdvance(Shown(pButton->text()));
    if (qobject_cast<QCheckBox*>(child) != nullptr || qobject_cast<QRadioButton*>(child) != nullptr)
      nNeed += style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    else
      nNeed += 2 * style->pixelMetric(QStyle::PM_ButtonMargin);
    return nNeed > pButton->width() ? "button \"" + pButton->text() + "\"" : QString();
  }
  if (auto* pTabs = qobject_cast<QTabBar*>(child)) {
    for (int i = 0; i < pTabs->count(); ++i)
      if (IsCut(pTabs, i)) return "tab \"" + pTabs->tabText(i) + "\"";
  }
  return {};
}

// A grid draws a cell's text inside its line and an inset of 3 pixels on either side, and a
// combo-list cell's also left of its arrow; a row holds the text's line inside a pixel above and
// below it and its own line.
constexpr int kGridTextRoom = 7;
constexpr int kGridArrowRoom = 10;
constexpr int kGridRowRoom = 3;

// The texts of column nCol of the grid with the room each has: a fixed cell shows plain text, a
// colour cell none; a combo-list column's choices show in its cells.
std::vector<std::pair<CString, int>> GridColumnTexts(const CGridCtrl& grid, int nCol) {
  const int nType = grid.GetColType(nCol);
  const int nRoom = grid.GetColumnWidth(nCol) - kGridTextRoom;
  const int nCellRoom = nType == GVCT_COMBO ? nRoom - kGridArrowRoom : nRoom;
  std::vector<std::pair<CString, int>> texts;
  for (int nRow = 0; nRow < grid.GetRowCount(); ++nRow) {
    if (grid.IsCellFixed(nRow, nCol))
      texts.emplace_back(grid.GetItemText(nRow, nCol), nRoom);
    else if (nType != GVCT_COLOR)
      texts.emplace_back(grid.GetItemText(nRow, nCol), nCellRoom);
  }
  CStringArray choices;
  if (nCol >= grid.GetFixedColumnCount() && nType == GVCT_COMBO && grid.GetColComoboItems(nCol, choices))
    for (INT_PTR i = 0; i < choices.GetSize(); ++i) texts.emplace_back(choices[i], nCellRoom);
  return texts;
}

// What the grid cuts: its rows lower than a line of its font, the texts its columns cut off.
std::vector<std::string> GridCuts(CGridCtrl& grid) {
  std::vector<std::string> cut;
  CClientDC dc(&grid);
  TEXTMETRIC tm = {};
  if (!dc.GetTextMetrics(&tm)) return {"a grid without a font"};
  for (int nRow = 0; nRow < grid.GetRowCount(); ++nRow)
    if (grid.GetRowHeight(nRow) < tm.tmHeight + kGridRowRoom)
      cut.push_back("grid row " + std::to_string(nRow) + " of " + std::to_string(grid.GetRowHeight(nRow)) + " pixels");
  for (int nCol = 0; nCol < grid.GetColumnCount(); ++nCol)
    for (const auto& [sText, nRoom] : GridColumnTexts(grid, nCol))
      if (dc.GetTextExtent(sText).cx > nRoom)
        cut.push_back("grid column " + std::to_string(nCol) + " \"" + sText.GetString() + "\"");
  return cut;
}

// TRUE when pChild shows whenever pTop does: a dialog is checked before it is first shown.
BOOL ShownWith(CWnd* pChild, CWnd* pTop) {
  BOOL bShown = FALSE;
  AfxRunOnUiThread([&] {
    QWidget* pWidget = PeerWidgetOf(pChild);
    bShown = pWidget != nullptr && pWidget->isVisibleTo(PeerWidgetOf(pTop));
  });
  return bShown;
}

// The cuts of the grids below pParent that show with pTop; the number of grids.
int CollectGridCuts(CWnd* pParent, CWnd* pTop, std::vector<std::string>& cut) {
  int nGrids = 0;
  for (CWnd* pChild = pParent->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
    if (auto* pGrid = dynamic_cast<CGridCtrl*>(pChild); pGrid != nullptr && ShownWith(pGrid, pTop)) {
      ++nGrids;
      for (std::string& sCut : GridCuts(*pGrid)) cut.push_back(std::move(sCut));
    }
    nGrids += CollectGridCuts(pChild, pTop, cut);
  }
  return nGrids;
}

// The texts a list (a tree without branches) shows shortened: a heading or a cell wider than its
// column as the list's own style lays it out.
QStringList ListCuts(QTreeWidget* pList) {
  QStringList cut;
  QHeaderView* pHeader = pList->header();
  for (int nCol = 0; nCol < pList->columnCount(); ++nCol) {
    if (pList->isColumnHidden(nCol)) continue;
    const int nWidth = pList->columnWidth(nCol);
    if (!pList->isHeaderHidden() && pHeader->sectionSizeHint(nCol) > nWidth)
      cut << "list heading \"" + pList->headerItem()->text(nCol) + "\"";
    for (int nRow = 0; nRow < pList->topLevelItemCount(); ++nRow) {
      const QModelIndex index = pList->model()->index(nRow, nCol);
      if (pList->sizeHintForIndex(index).width() > nWidth) cut << "list cell \"" + index.data().toString() + "\"";
    }
  }
  return cut;
}

// The texts the panes of a status bar show cut off: a pane whose room inside its frame is less
// than its text and the indent a framed label sets its text in by (half an 'x'), or, for a pane
// that breaks its text into lines, less than a line of it or lower than its lines.
QStringList PaneCuts(QWidget* pBar) {
  QStringList cut;
  for (QLabel* pPane : pBar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!pPane->isVisibleTo(pBar) || pPane->text().isEmpty()) continue;
    const QFontMetrics fm = pPane->fontMetrics();
    int nIndent = pPane->indent();
    if (nIndent < 0) nIndent = pPane->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int nRoom = pPane->contentsRect().width() - 2 * pPane->margin() - nIndent;
    // A pane that breaks its text into lines must be high enough for them all.
    const QRect need = pPane->wordWrap()
                           ? fm.boundingRect(QRect(0, 0, nRoom, QWIDGETSIZE_MAX), Qt::TextWordWrap, pPane->text())
                           : QRect(0, 0, fm.horizontalAdvance(pPane->text()), 0);
    const int nHigh = pPane->contentsRect().height() - 2 * pPane->margin();
    if (need.width() > nRoom || need.height() > nHigh) cut << "status pane \"" + pPane->text() + "\"";
  }
  return cut;
}

// The cuts of the status bars below pParent that show with pTop; the number of status bars.
int CollectPaneCuts(CWnd* pParent, CWnd* pTop, std::vector<std::string>& cut) {
  int nBars = 0;
  for (CWnd* pChild = pParent->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
    if (dynamic_cast<CBCGPStatusBar*>(pChild) != nullptr && ShownWith(pChild, pTop)) {
      ++nBars;
      AfxRunOnUiThread([&] {
        for (const QString& sCut : PaneCuts(PeerWidgetOf(pChild))) cut.push_back(sCut.toStdString());
      });
    }
    nBars += CollectPaneCuts(pChild, pTop, cut);
  }
  return nBars;
}

}  // namespace

int ExpectNoCellCut(CWnd* pWnd, const std::string& sWhere) {
  std::vector<std::string> cut;
  int nLooked = CollectGridCuts(pWnd, pWnd, cut) + CollectPaneCuts(pWnd, pWnd, cut);
  AfxRunOnUiThread([&] {
    QWidget* w = PeerWidgetOf(pWnd);
    if (w == nullptr) return;
    for (QTreeWidget* pTree : w->findChildren<QTreeWidget*>()) {
      if (!pTree->isVisibleTo(w) || pTree->itemsExpandable()) continue;
      ++nLooked;
      for (const QString& sCut : ListCuts(pTree)) cut.push_back(sCut.toStdString());
    }
  });
  std::string sCuts;
  for (const std::string& sCut : cut) sCuts += "\n" + sCut;
  EXPECT_TRUE(cut.empty()) << sWhere << ": cut off:" << sCuts;
  return nLooked;
}

void ExpectNoLabelCut(CWnd* pWnd, const std::string& sWhere) {
  QStringList cut;
  AfxRunOnUiThread([&] {
    QWidget* w = PeerWidgetOf(pWnd);
    if (w == nullptr) return;
    for (QWidget* child : w->findChildren<QWidget*>())
      if (child->isVisible())
        if (const QString why = WhyCut(child); !why.isEmpty()) cut << why;
  });
  EXPECT_TRUE(cut.isEmpty()) << sWhere << ": cut off:\n" << cut.join('\n').toStdString();
}

CShot::CShot(const std::string& sPath) {
  const QImage img = QImage(QString::fromStdString(sPath)).convertToFormat(QImage::Format_RGB32);
  if (img.isNull()) return;
  m_nWidth = img.width();
  m_nHeight = img.height();
  m_aPixels.reserve(static_cast<size_t>(m_nWidth) * m_nHeight);
  for (int y = 0; y < m_nHeight; ++y) {
    const auto* pLine = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < m_nWidth; ++x) m_aPixels.push_back(RGB(qRed(pLine[x]), qGreen(pLine[x]), qBlue(pLine[x])));
  }
}

COLORREF CShot::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
  return m_aPixels[static_cast<size_t>(y) * m_nWidth + x];
}

int CShot::Count(COLORREF cr, const CRect& rc, int nTolerance) const {
  CRect area;
  area.IntersectRect(&rc, GetRect());
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) n += IsNear(GetPixel(x, y), cr, nTolerance) ? 1 : 0;
  return n;
}

CRect CShot::Bounds(COLORREF cr, const CRect& rc) const {
  CRect area;
  area.IntersectRect(&rc, GetRect());
  CRect bounds(area.right, area.bottom, area.left, area.top);
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      if (GetPixel(x, y) != cr) continue;
      bounds.left = std::min<LONG>(bounds.left, x);
      bounds.top = std::min<LONG>(bounds.top, y);
      bounds.right = std::max<LONG>(bounds.right, x + 1);
      bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
    }
  return bounds.IsRectEmpty() ? CRect() : bounds;
}

int CShot::CountDark(const CRect& rc) const {
  CRect area;
  area.IntersectRect(&rc, GetRect());
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF cr = GetPixel(x, y);
      n += GetRValue(cr) * 299 + GetGValue(cr) * 587 + GetBValue(cr) * 114 < 128000 ? 1 : 0;
    }
  return n;
}

int CShot::CountColours(const CRect& rc) const {
  CRect area;
  area.IntersectRect(&rc, GetRect());
  std::set<COLORREF> colours;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) colours.insert(GetPixel(x, y));
  return static_cast<int>(colours.size());
}

void ExpectBoardIn(const CShot& shot, const CRect& rc, COLORREF crBack, std::initializer_list<COLORREF> colours,
                   int nMin) {
  EXPECT_GT(shot.Count(crBack, rc), rc.Width() * rc.Height() / 4) << "the background " << std::hex << crBack;
  for (const COLORREF cr : colours) EXPECT_GE(shot.Count(cr, rc), nMin) << "the colour " << std::hex << cr;
}

CRect AreaInShot(CWnd* pWindow, CWnd* pChild) {
  CRect rcWindow, rcChild;
  pWindow->GetWindowRect(&rcWindow);
  pChild->GetWindowRect(&rcChild);
  rcChild.OffsetRect(-rcWindow.left, -rcWindow.top);
  return rcChild;
}

CString ShownTitle(CWnd* pWnd) {
  CString sTitle;
  AfxRunOnUiThread([&] {
    QWidget* w = PeerWidgetOf(pWnd);
    QWindow* window = w != nullptr ? w->window()->windowHandle() : nullptr;
    if (window != nullptr) sTitle = window->title().toUtf8().constData();
  });
  return sTitle;
}

BOOL HasChineseText(const CString& sText) {
  // The lead bytes 0xE3 to 0xE9 begin the three-byte forms of U+3000 to U+9FFF.
  const char* psz = sText.GetString();
  return std::any_of(psz, psz + sText.GetLength(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xE3 && b <= 0xE9;
  });
}

CShot ShootWindow(CWnd* pWnd, const std::string& sPath) {
  EXPECT_TRUE(GrabScreenOfWindowToPng(pWnd, sPath.c_str())) << sPath;
  CShot shot(sPath);
  EXPECT_FALSE(shot.IsEmpty()) << sPath;
  CRect rc;
  pWnd->GetWindowRect(&rc);
  EXPECT_EQ(shot.GetSize(), rc.Size()) << sPath << ": the picture is not the window's size";
  EXPECT_TRUE(IsOnScreen(pWnd)) << sPath << ": the window reaches beyond the screen";
  return shot;
}

CShot ShootDialog(CWnd* pDlg, const std::string& sPath) {
  CShot shot = ShootWindow(pDlg, sPath);
  EXPECT_FALSE(ShownTitle(pDlg).IsEmpty()) << sPath;
  const int nArea = shot.GetSize().cx * shot.GetSize().cy;
  EXPECT_GT(shot.Count(FaceColour(pDlg)), nArea / 10) << sPath << ": the dialog's face is not painted";
  EXPECT_GT(shot.CountDark(shot.GetRect()), nArea / 500) << sPath << ": no text on the dialog";
  EXPECT_EQ(ControlsOutside(pDlg), std::vector<std::string>()) << sPath << ": controls beyond the dialog";
  return shot;
}

CShot ShowAndShootDialog(CWnd* pDlg, const std::string& sPath) {
  pDlg->ShowWindow(SW_SHOW);
  EXPECT_TRUE(WaitUntilShown(pDlg)) << sPath << ": the dialog never showed on the screen";
  return ShootDialog(pDlg, sPath);
}

CShot ShowAndShootDialogIn(CWnd* pDlg, const std::string& sPath, const char* pszLanguage) {
  CShot shot = ShowAndShootDialog(pDlg, sPath);
  const CString sTexts = ShownTitle(pDlg) + "\n" + LabelTexts(pDlg);
  EXPECT_EQ(HasChineseText(sTexts), std::string(pszLanguage) == "zh")
      << sPath << ": the dialog's texts are not in " << pszLanguage << ":\n"
      << sTexts.GetString();
  return shot;
}

}  // namespace vx::test
