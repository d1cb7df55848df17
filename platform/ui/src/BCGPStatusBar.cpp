// CBCGPStatusBar: panes, their widths, texts and progress bars, and pane double-clicks.
#include <ui/BCGPStatusBar.h>
#include <ui/FrameWnd.h>

#include "FrameLayout.h"
#include "UiResources.h"
#include "WndImpl.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>

#include <algorithm>
#include <cstdio>

namespace vx::ui {

// Keeps the status panes as plain data and mirrors each one in a Qt label with a progress bar
// inside it. SetIndicators builds the data and RebuildPanes the widgets; after that the pane
// setters change m_panes and call ShowPane, which brings the widgets up to date and fits the bar's
// height. The lists here run parallel to m_panes, so one index serves all three, and they are
// empty while there are no widgets. Texts also arrive from the frame, through the update handlers
// or WM_SETTEXT.
struct StatusBarQt {
  // Turns null by itself when Qt deletes the widget.
  QPointer<QWidget> row;
  std::vector<QLabel*> labels;
  // Each bar is a child of its label and is deleted with it.
  std::vector<QProgressBar*> bars;
};

namespace {

const char* const kLineHeightProperty = "vxLineHeight";

// The bar is as high as its text needs: a stretching pane whose text is longer than its room
// breaks it into lines, and the bar grows by the lines beyond the first. The window lays the bar
// out at its new height at once, before anything is drawn: a later pass would show the grown bar
// running below the window's edge (or the shrunk one short of it) until then.
void FitHeight(QWidget* row) {
  int nMore = 0;
  for (QLabel* label : row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    // A hidden pane takes no room in the row, so its text must not raise the bar.
    if (!label->wordWrap() || label->isHidden() || label->width() <= 0) continue;
    // The difference cancels the label's frame and margins and leaves the extra lines: text broken
    // into three lines of 15 pixels gives 30. The tallest pane decides.
    nMore = std::max(nMore, label->heightForWidth(label->width()) - label->heightForWidth(QWIDGETSIZE_MAX));
  }
  const int nHeight = row->property(kLineHeightProperty).toInt() + nMore;
  // Stops the round in which a new height lays out the panes and their resizing queues this
  // function again.
  if (row->minimumHeight() == nHeight && row->maximumHeight() == nHeight) return;
  row->setFixedHeight(nHeight);
  if (QWidget* frame = row->parentWidget(); frame != nullptr && frame->layout() != nullptr) frame->layout()->activate();
}

// Fits the bar's height again whenever a pane's width changes, once the bar's layout has given
// every pane its place: a new height in the middle of that would leave the panes after this one
// at the old height.
class CPaneWidthFilter : public QObject {
public:
  CPaneWidthFilter(QWidget* row, QObject* parent) : QObject(parent), m_pRow(row) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Resize) return false;
    QWidget* row = m_pRow;
    // The row is the context object, so a queued call is dropped if the row is deleted first. The
    // lambda copies the pointer because RebuildPanes may delete this filter, along with its label,
    // before the call runs.
    QMetaObject::invokeMethod(
        row, [row] { FitHeight(row); }, Qt::QueuedConnection);
    return false;
  }

private:
  QWidget* m_pRow;
};

// Reports a double-click on one label to the bar under the index the pane had when the label was
// made. The label is its parent, so both are replaced together. The event is passed on in either
// case.
class CDoubleClickFilter : public QObject {
public:
  CDoubleClickFilter(CBCGPStatusBar* pBar, int nIndex, QObject* parent)
      : QObject(parent), m_pBar(pBar), m_nIndex(nIndex) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick) m_pBar->OnPaneDoubleClick(m_nIndex);
    return false;
  }

private:
  CBCGPStatusBar* m_pBar;
  int m_nIndex;
};

// Sets a pane's text from its update handler.
class CStatusCmdUI : public CCmdUI {
public:
  CStatusCmdUI(CBCGPStatusBar* pBar, int nIndex) : m_pBar(pBar) { m_nIndex = static_cast<UINT>(nIndex); }
  void SetText(LPCTSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
  // Notes that a handler answered but leaves the pane's look alone; SBPS_DISABLED in the pane's
  // style decides that.
  void Enable(BOOL) override { m_bEnableChanged = TRUE; }

private:
  CBCGPStatusBar* m_pBar;
};

// Pixels added to the text's width when SetIndicators sizes a pane: a text of 40 gives a pane of
// 48.
constexpr int kPaneMargin = 8;

}  // namespace

}  // namespace vx::ui

IMPLEMENT_DYNAMIC(CBCGPStatusBar, CBCGPBaseControlBar)

BEGIN_MESSAGE_MAP(CBCGPStatusBar, CBCGPBaseControlBar)
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CBCGPStatusBar::CBCGPStatusBar() : m_pQt(std::make_unique<vx::ui::StatusBarQt>()) {}
CBCGPStatusBar::~CBCGPStatusBar() = default;

BOOL CBCGPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_dwBarStyle = dwStyle & CBRS_ALIGN_ANY;
  if (!CWnd::Create(nullptr, nullptr, (dwStyle & WS_VISIBLE) | WS_CHILD, CRect(0, 0, 200, 22), pParentWnd, nID))
    return FALSE;
  if (auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd)) pFrame->Layout().SetStatusBar(this);
  return TRUE;
}

int CBCGPStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPBaseControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  QWidget* peer = vx::ui::Peer(this);
  auto* layout = new QHBoxLayout(peer);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(2);
  m_pQt->row = peer;
  // The bar's height with one line of text.
  const int nLineHeight = QFontMetrics(peer->font()).height() + 8;
  // FitHeight starts from this value every time, so extra lines are not added on top of an earlier
  // growth.
  peer->setProperty(vx::ui::kLineHeightProperty, nLineHeight);
  peer->setFixedHeight(nLineHeight);
  ApplyBarFont();
  return 0;
}

void CBCGPStatusBar::OnDestroy() {
  // The panes' double-click filters call the bar: they go with it.
  for (QLabel* l : m_pQt->labels) delete l;
  // The lists must not keep the deleted labels. Once they are empty, ShowPane returns early, and
  // the setters go on changing the data alone.
  m_pQt->labels.clear();
  m_pQt->bars.clear();
  CBCGPBaseControlBar::OnDestroy();
}

// Replaces all panes. ID_SEPARATOR makes a stretching pane with the ready text; any other id loads
// its string and gets a fixed width to fit it. A null array or a negative count returns FALSE and
// keeps the old panes, while a count of 0 empties the bar.
BOOL CBCGPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  if (lpIDArray == nullptr || nIDCount < 0) return FALSE;
  m_panes.clear();
  QWidget* peer = vx::ui::Peer(this);
  const QFontMetrics metrics(peer != nullptr ? peer->font() : QFont());
  for (int i = 0; i < nIDCount; ++i) {
    Pane pane;
    pane.nID = lpIDArray[i];
    if (pane.nID == ID_SEPARATOR) {
      pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
      pane.strText = vx::ui::UiString(vx::ui::IDS_READY);
    } else {
      pane.strText.LoadString(pane.nID);
      pane.cxWidth = metrics.horizontalAdvance(vx::ui::ToQt(pane.strText)) + vx::ui::kPaneMargin;
    }
    m_panes.push_back(pane);
  }
  RebuildPanes();
  return TRUE;
}

// The first match wins when several panes share an id; -1 means none has it.
int CBCGPStatusBar::CommandToIndex(UINT nIDFind) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].nID == nIDFind) return static_cast<int>(i);
  return -1;
}

// The common range check: a bad index is reported on stderr under the caller's name, after which
// setters change nothing and getters return a neutral value such as 0 or an empty text.
bool CBCGPStatusBar::CheckIndex(int nIndex, const char* what) const {
  if (nIndex >= 0 && nIndex < GetCount()) return true;
  std::fprintf(stderr, "platform_ui: status bar %s: pane index %d is out of range (%d panes)\n", what, nIndex,
               GetCount());
  return false;
}

UINT CBCGPStatusBar::GetItemID(int nIndex) const {
  return CheckIndex(nIndex, "GetItemID") ? m_panes[static_cast<size_t>(nIndex)].nID : 0;
}

void CBCGPStatusBar::SetPaneWidth(int nIndex, int cx) {
  if (!CheckIndex(nIndex, "SetPaneWidth")) return;
  m_panes[static_cast<size_t>(nIndex)].cxWidth = std::max(cx, 0);
  ShowPane(nIndex);
}

// Widens a pane until the longest of the texts fits and never narrows it, since the search starts
// at the present width. With a width of 60, a room of 10 and texts of 45 and 70 pixels, the result
// is 80. It measures with the label's own font and frame, so it does nothing before the labels
// exist.
void CBCGPStatusBar::WidenPaneToTexts(int nIndex, const std::vector<CString>& texts) {
  if (!CheckIndex(nIndex, "WidenPaneToTexts") || static_cast<size_t>(nIndex) >= m_pQt->labels.size()) return;
  const QLabel* label = m_pQt->labels[static_cast<size_t>(nIndex)];
  const QFontMetrics metrics = label->fontMetrics();
  // A framed pane sets its text in from the frame by half an 'x'; as much stays free on the right.
  const int nRoom = metrics.horizontalAdvance(QLatin1Char('x')) + 2 * label->frameWidth();
  int cx = m_panes[static_cast<size_t>(nIndex)].cxWidth;
  for (const CString& sText : texts) cx = std::max(cx, metrics.horizontalAdvance(vx::ui::ToQt(sText)) + nRoom);
  SetPaneWidth(nIndex, cx);
}

int CBCGPStatusBar::GetPaneWidth(int nIndex) const {
  return CheckIndex(nIndex, "GetPaneWidth") ? m_panes[static_cast<size_t>(nIndex)].cxWidth : 0;
}

void CBCGPStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (!CheckIndex(nIndex, "SetPaneStyle")) return;
  m_panes[static_cast<size_t>(nIndex)].nStyle = nStyle;
  ShowPane(nIndex);
}

UINT CBCGPStatusBar::GetPaneStyle(int nIndex) const {
  return CheckIndex(nIndex, "GetPaneStyle") ? m_panes[static_cast<size_t>(nIndex)].nStyle : 0;
}

BOOL CBCGPStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL) {
  if (!CheckIndex(nIndex, "SetPaneText")) return FALSE;
  m_panes[static_cast<size_t>(nIndex)].strText = lpszNewText != nullptr ? lpszNewText : "";
  ShowPane(nIndex);
  return TRUE;
}

CString CBCGPStatusBar::GetPaneText(int nIndex) const {
  return CheckIndex(nIndex, "GetPaneText") ? m_panes[static_cast<size_t>(nIndex)].strText : CString();
}

void CBCGPStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (!CheckIndex(nIndex, "SetPaneInfo")) return;
  Pane& p = m_panes[static_cast<size_t>(nIndex)];
  p.nID = nID;
  p.nStyle = nStyle;
  p.cxWidth = std::max(cxWidth, 0);
  ShowPane(nIndex);
}

void CBCGPStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  // The outputs are cleared first, so a bad index leaves zeros and not the caller's old values.
  nID = 0;
  nStyle = 0;
  cxWidth = 0;
  if (!CheckIndex(nIndex, "GetPaneInfo")) return;
  const Pane& p = m_panes[static_cast<size_t>(nIndex)];
  nID = p.nID;
  nStyle = p.nStyle;
  cxWidth = p.cxWidth;
}

void CBCGPStatusBar::EnablePaneProgressBar(int nIndex, long nTotal, BOOL, COLORREF, COLORREF, COLORREF) {
  if (!CheckIndex(nIndex, "EnablePaneProgressBar")) return;
  Pane& p = m_panes[static_cast<size_t>(nIndex)];
  // A negative total marks a pane without progress. Passing 0 or less therefore switches the
  // progress bar off, and ShowPane puts the text back.
  p.nTotal = nTotal > 0 ? nTotal : -1;
  p.nCurr = 0;
  ShowPane(nIndex);
}

void CBCGPStatusBar::SetPaneProgress(int nIndex, long nCurr, BOOL) {
  if (!CheckIndex(nIndex, "SetPaneProgress")) return;
  Pane& p = m_panes[static_cast<size_t>(nIndex)];
  if (p.nTotal < 0) return;
  // Keeps the value within the bar's range: with a total of 200, 250 becomes 200 and -5 becomes 0.
  p.nCurr = std::clamp(nCurr, 0L, p.nTotal);
  ShowPane(nIndex);
}

long CBCGPStatusBar::GetPaneProgress(int nIndex) const {
  if (!CheckIndex(nIndex, "GetPaneProgress")) return -1;
  const Pane& p = m_panes[static_cast<size_t>(nIndex)];
  return p.nTotal < 0 ? -1 : p.nCurr;
}

BOOL CBCGPStatusBar::IsProgressBarShown(int nIndex) const {
  return CheckIndex(nIndex, "IsProgressBarShown") && m_panes[static_cast<size_t>(nIndex)].nTotal > 0;
}

// Sends the pane's id to the owner as a command, if double-clicks are switched on. An index out of
// range is ignored without a report.
void CBCGPStatusBar::OnPaneDoubleClick(int nIndex) {
  if (!m_bPaneDoubleClick || nIndex < 0 || nIndex >= GetCount()) return;
  if (CWnd* pOwner = GetOwner()) pOwner->SendMessage(WM_COMMAND, m_panes[static_cast<size_t>(nIndex)].nID, 0);
}

void CBCGPStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  if (pTarget == nullptr) return;
  for (int i = 0; i < GetCount(); ++i) {
    // The text of these panes does not come from an update handler; OnSetText fills the first of
    // them.
    if (m_panes[static_cast<size_t>(i)].nID == ID_SEPARATOR) continue;
    vx::ui::CStatusCmdUI state(this, i);
    state.m_nID = m_panes[static_cast<size_t>(i)].nID;
    state.DoUpdate(pTarget, FALSE);
  }
}

// Puts the window text into the first ID_SEPARATOR pane. Without such a pane the text is dropped,
// and the answer is still TRUE.
LRESULT CBCGPStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  const int nIndex = CommandToIndex(ID_SEPARATOR);
  if (nIndex >= 0) SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam));
  return TRUE;
}

void CBCGPStatusBar::RebuildPanes() {
  QWidget* row = m_pQt->row;
  if (row == nullptr) return;
  // Deleting a label takes its filters and its progress bar along and removes it from the row's
  // layout.
  for (QLabel* l : m_pQt->labels) delete l;
  m_pQt->labels.clear();
  m_pQt->bars.clear();
  auto* layout = static_cast<QHBoxLayout*>(row->layout());
  for (int i = 0; i < GetCount(); ++i) {
    auto* label = new QLabel(row);
    label->installEventFilter(new vx::ui::CDoubleClickFilter(this, i, label));
    label->installEventFilter(new vx::ui::CPaneWidthFilter(row, label));
    auto* inner = new QHBoxLayout(label);
    inner->setContentsMargins(1, 1, 1, 1);
    auto* bar = new QProgressBar(label);
    bar->setTextVisible(false);
    bar->hide();
    inner->addWidget(bar);
    layout->addWidget(label);
    m_pQt->labels.push_back(label);
    m_pQt->bars.push_back(bar);
    // Must follow both push_back calls, because ShowPane finds the widgets through the lists.
    ShowPane(i);
  }
}

// Brings one pane's widgets in line with its data. It sets every property anew, so it can be
// called after any change, and it returns early for a pane without a label.
void CBCGPStatusBar::ShowPane(int nIndex) {
  if (static_cast<size_t>(nIndex) >= m_pQt->labels.size()) return;
  const Pane& p = m_panes[static_cast<size_t>(nIndex)];
  QLabel* label = m_pQt->labels[static_cast<size_t>(nIndex)];
  QProgressBar* bar = m_pQt->bars[static_cast<size_t>(nIndex)];
  label->setFrameStyle((p.nStyle & SBPS_NOBORDERS) != 0 ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
  label->setEnabled((p.nStyle & SBPS_DISABLED) == 0);
  const bool stretch = (p.nStyle & SBPS_STRETCH) != 0;
  auto* layout = static_cast<QHBoxLayout*>(m_pQt->row->layout());
  layout->setStretchFactor(label, stretch ? 1 : 0);
  if (stretch) {
    label->setMinimumWidth(p.cxWidth);
    // Lifts the limit that setFixedWidth left behind if the pane had a fixed width before.
    label->setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    label->setFixedWidth(p.cxWidth);
  }
  // Only stretching panes break their text, and FitHeight looks at no others.
  label->setWordWrap(stretch);
  // A width of 0 takes a fixed pane out of the row; a stretching pane stays, as its width is only
  // a minimum.
  label->setVisible(stretch || p.cxWidth > 0);
  const bool progress = p.nTotal > 0;
  // Progress hides the text but does not lose it: strText keeps it, and texts set meanwhile, until
  // the progress ends.
  label->setText(progress ? QString() : vx::ui::ToQt(p.strText));
  bar->setVisible(progress);
  if (progress) {
    bar->setRange(0, static_cast<int>(p.nTotal));
    bar->setValue(static_cast<int>(p.nCurr));
  }
  // The text, style or width may have changed the number of lines.
  vx::ui::FitHeight(m_pQt->row);
}
