// CBCGPToolBar: buttons, the toolbar resource, images, command routing and update handlers.
#include <ui/BCGPGlobalData.h>
#include <ui/BCGPToolBar.h>
#include <ui/BCGPToolbarMenuButton.h>
#include <ui/FrameWnd.h>

#include <base/ResourceModule.h>
#include <gdi/GdiApi.h>

#include "Backing.h"
#include "ResourceText.h"
#include "ToolBarImages.h"
#include "WndImpl.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <mutex>

namespace vx::ui {

// Owns a list of button objects and rebuilds a QToolBar from it when the list or the bar's look
// changes. LoadToolBar parses the resource, cuts the bitmap into icons and inserts the buttons;
// such edits end in AdjustLayout, and a CLayoutHold folds several of them into one rebuild. Clicks
// come back through OnClickButton and OnClickArrow, which send a command or open a menu, while
// OnUpdateCmdUI carries the handlers' state to buttons and actions. The icons and the
// command-to-icon map are shared by all toolbars.
struct ToolBarQt {
  QPointer<QToolBar> bar;
  std::vector<QAction*> actions;  // one per button (null for separators)
};

namespace {

// Guards both containers below. It is not recursive, so the functions that lock it must not call
// one another while they hold it.
std::mutex g_imageLock;
// Only ever appended to, so an index handed out by AddToolbarImage stays valid.
std::vector<QIcon> g_images;
// One icon per command: a toolbar loaded later replaces the entry for its commands.
std::map<UINT, int> g_cmdImages;

constexpr COLORREF kTransparentGrey = RGB(192, 192, 192);
constexpr COLORREF kTransparentMagenta = RGB(255, 0, 255);

// The toolbar resource: image size and the command of each button (0 for a separator).
bool ParseToolBar(const std::string& text, CSize& size, std::vector<UINT>& ids, CString& sError) {
  const std::vector<std::string> lines = ResourceLines(text);
  // The shortest valid text is the header, BEGIN and END, which gives a bar without buttons.
  if (lines.size() < 3 || lines[0].rfind("TOOLBAR", 0) != 0 || lines[1] != "BEGIN" || lines.back() != "END") {
    sError = "expected TOOLBAR cx, cy, BEGIN ... END";
    return false;
  }
  // Cuts off the word TOOLBAR: "TOOLBAR 16, 15" leaves the fields 16 and 15.
  const std::vector<std::string> dims = SplitFields(lines[0].substr(7));
  UINT cx = 0, cy = 0;
  if (dims.size() != 2 || !ParseResourceNumber(dims[0], 256, cx) || !ParseResourceNumber(dims[1], 256, cy) || cx == 0 ||
      cy == 0) {
    sError.Format("bad image size in \"%s\"", lines[0].c_str());
    return false;
  }
  size = CSize(static_cast<int>(cx), static_cast<int>(cy));
  // Runs from the line after BEGIN to the one before END. Id 0 is kept for separators, which is
  // why a BUTTON with id 0 is refused. One bad line fails the whole resource.
  for (size_t i = 2; i + 1 < lines.size(); ++i) {
    UINT id = 0;
    if (lines[i] == "SEPARATOR") {
      ids.push_back(0);
    } else if (lines[i].rfind("BUTTON", 0) == 0 &&
               ParseResourceNumber(SplitFields(lines[i].substr(6))[0], 0xFFFF, id) && id != 0) {
      ids.push_back(id);
    } else {
      sError.Format("bad line \"%s\"", lines[i].c_str());
      return false;
    }
  }
  return true;
}

// The strip of button images, grey or magenta transparent; empty when there is no bitmap.
std::vector<QImage> LoadStrip(UINT nResId, CSize size, int nButtons) {
  std::vector<QImage> out;
  if (!HasResource(RT_BITMAP, nResId)) return out;
  HBITMAP hBitmap = ::LoadBitmap(nullptr, MAKEINTRESOURCE(nResId));
  if (hBitmap == nullptr) return out;
  // This format has four bytes per pixel, as the QRgb walk below needs, and an alpha channel for
  // the transparent pixels.
  QImage strip = ImageOfBitmap(hBitmap).convertToFormat(QImage::Format_ARGB32);
  ::DeleteObject(hBitmap);
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x) {
      const COLORREF c = RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
      if (c == kTransparentGrey || c == kTransparentMagenta) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  // Takes whole images only: a strip 40 pixels wide with images of 16 yields two, since a third
  // would need 48.
  for (int i = 0; i < nButtons && (i + 1) * size.cx <= strip.width(); ++i)
    out.push_back(strip.copy(i * size.cx, 0, size.cx, std::min<int>(size.cy, strip.height())));
  return out;
}

// Applies a button's update handler to its action and button style.
class CToolCmdUI : public CCmdUI {
public:
  CToolCmdUI(CBCGPToolbarButton* pButton, QAction* pAction) : m_pButton(pButton), m_pAction(pAction) {
    m_nID = pButton->m_nID;
  }
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    // The style bit must change along with the action, because AdjustLayout makes new actions and
    // reads their enabled state from it.
    m_pButton->m_nStyle = bOn ? (m_pButton->m_nStyle & ~TBBS_DISABLED) : (m_pButton->m_nStyle | TBBS_DISABLED);
    if (m_pAction != nullptr) m_pAction->setEnabled(bOn != FALSE);
  }
  void SetCheck(int nCheck) override {
    m_pButton->m_nStyle = nCheck != 0 ? (m_pButton->m_nStyle | TBBS_CHECKED) : (m_pButton->m_nStyle & ~TBBS_CHECKED);
    if (m_pAction != nullptr) {
      // An action ignores setChecked until it is checkable; buttons whose handlers never set a
      // check stay plain.
      m_pAction->setCheckable(true);
      m_pAction->setChecked(nCheck != 0);
    }
  }

private:
  CBCGPToolbarButton* m_pButton;
  QAction* m_pAction;
};

}  // namespace

int AddToolbarImage(const QImage& image) {
  std::lock_guard lock(g_imageLock);
  g_images.emplace_back(QPixmap::fromImage(image));
  return static_cast<int>(g_images.size()) - 1;
}

// An index out of range, such as the -1 that CommandImage returns for an unknown command, gives an
// empty icon.
QIcon ToolbarIcon(int nIndex) {
  std::lock_guard lock(g_imageLock);
  return nIndex >= 0 && nIndex < static_cast<int>(g_images.size()) ? g_images[nIndex] : QIcon();
}

void SetCommandImage(UINT nCmd, int nIndex) {
  std::lock_guard lock(g_imageLock);
  g_cmdImages[nCmd] = nIndex;
}

int CommandImage(UINT nCmd) {
  std::lock_guard lock(g_imageLock);
  const auto it = g_cmdImages.find(nCmd);
  return it != g_cmdImages.end() ? it->second : -1;
}

}  // namespace vx::ui

IMPLEMENT_SERIAL(CBCGPToolBar, CBCGPBaseControlBar, 1)

BOOL CBCGPToolBar::m_bAltCustomization = FALSE;
BOOL CBCGPToolBar::m_bCustomizeMode = FALSE;

CBCGPToolBar::CBCGPToolBar() : m_pQt(std::make_unique<vx::ui::ToolBarQt>()) {}

// The two lists hold separate copies, so no button is deleted twice.
CBCGPToolBar::~CBCGPToolBar() {
  for (CBCGPToolbarButton* b : m_buttons) delete b;
  for (CBCGPToolbarButton* b : m_original) delete b;
}

BOOL CBCGPToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CBCGPToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
  // Set before the window is created, because OnCreate already runs AdjustLayout, which reads the
  // tooltip and fly-by bits from it.
  m_dwBarStyle = dwStyle & ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE);
  if (pParentWnd != nullptr) SetOwner(pParentWnd);
  return CWnd::Create(nullptr, nullptr, (dwStyle & WS_VISIBLE) | WS_CHILD, CRect(0, 0, 100, 26), pParentWnd, nID);
}

int CBCGPToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPBaseControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  QWidget* peer = vx::ui::Peer(this);
  auto* layout = new QHBoxLayout(peer);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(peer);
  bar->setIconSize(QSize(m_sizeImage.cx, m_sizeImage.cy));
  bar->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position travels in screen coordinates as two 16-bit halves, so a receiver must read them
  // as signed for a screen left of or above the main one.
  QObject::connect(bar, &QToolBar::customContextMenuRequested, bar, [this, bar](const QPoint& pt) {
    const QPoint g = bar->mapToGlobal(pt);
    if (CFrameWnd* pFrame = GetDockSite())
      pFrame->SendMessage(BCGM_TOOLBARMENU, reinterpret_cast<WPARAM>(m_hWnd),
                          MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
  });
  layout->addWidget(bar);
  m_pQt->bar = bar;
  ApplyBarFont();
  // Makes the actions for buttons that were inserted before the window existed.
  AdjustLayout();
  return 0;
}

void CBCGPToolBar::OnDestroy() {
  // The widgets outlive the bar a little (they are deleted later): nothing of them may call it.
  if (QToolBar* bar = m_pQt->bar) {
    bar->disconnect();
    bar->clear();
  }
  // With no bar AdjustLayout returns at once, so the button list can still be edited after the
  // window is gone.
  m_pQt->bar = nullptr;
  m_pQt->actions.clear();
  CBCGPBaseControlBar::OnDestroy();
}

// Replaces the buttons with those of a toolbar resource. The text is parsed in full before
// anything is changed, so a missing or bad resource returns FALSE and leaves the bar as it was.
BOOL CBCGPToolBar::LoadToolBar(UINT uiResID, UINT, UINT, BOOL bLocked, UINT, UINT, UINT) {
  std::string text;
  if (!vx::ui::FindResourceText(RT_TOOLBAR, uiResID, "toolbar", text)) return FALSE;
  CSize size;
  std::vector<UINT> ids;
  CString sError;
  if (!vx::ui::ParseToolBar(text, size, ids, sError)) {
    vx::ui::ReportResourceError("toolbar", uiResID, sError);
    return FALSE;
  }
  // Separators have no image in the strip, so they are not counted.
  int nButtons = 0;
  for (UINT id : ids) nButtons += id != 0 ? 1 : 0;
  const std::vector<QImage> strip = vx::ui::LoadStrip(uiResID, size, nButtons);
  // Released on return, after the new icon size has been set, so the one rebuild already uses it.
  const CLayoutHold hold(this);
  RemoveAllButtons();
  m_sizeImage = size;
  m_bLocked = bLocked;
  m_uiOriginalResID = uiResID;
  size_t nImage = 0;
  for (UINT id : ids) {
    if (id == 0) {
      InsertSeparator();
      continue;
    }
    int iImage = vx::ui::CommandImage(id);
    // nImage advances on real buttons only: for the ids 5, 0, 7 the images 0 and 1 go to 5 and 7.
    // When the strip is missing or runs short, a button falls back on the image already known for
    // its command, or on -1.
    if (nImage < strip.size()) {
      iImage = vx::ui::AddToolbarImage(strip[nImage++]);
      vx::ui::SetCommandImage(id, iImage);
    }
    CString tip, flyBy;
    GetCommandTexts(id, tip, flyBy);
    InsertButton(CBCGPToolbarButton(id, iImage, tip, FALSE, bLocked));
  }
  for (CBCGPToolbarButton* b : m_original) delete b;
  m_original.clear();
  // Keeps copies for RestoreOriginalstate, since the buttons in use may be changed or deleted
  // later.
  CopyButtons(m_original, m_buttons);
  if (m_pQt->bar) m_pQt->bar->setIconSize(QSize(size.cx, size.cy));
  return TRUE;
}

// Fills the bar from command ids, with the images already known for them. The stored original is
// left alone, so RestoreOriginalstate still goes back to the last loaded resource.
BOOL CBCGPToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  if (lpIDArray == nullptr || nIDCount < 0) return FALSE;
  const CLayoutHold hold(this);
  RemoveAllButtons();
  for (int i = 0; i < nIDCount; ++i) {
    if (lpIDArray[i] == ID_SEPARATOR) {
      InsertSeparator();
      continue;
    }
    CString tip, flyBy;
    GetCommandTexts(lpIDArray[i], tip, flyBy);
    InsertButton(CBCGPToolbarButton(lpIDArray[i], GetCmdImage(lpIDArray[i]), tip));
  }
  return TRUE;
}

// Appends a copy of each button, made through its runtime class so that a menu button stays a menu
// button. A class that cannot create objects is left out. The caller owns the copies.
void CBCGPToolBar::CopyButtons(std::vector<CBCGPToolbarButton*>& out,
                               const std::vector<CBCGPToolbarButton*>& from) const {
  for (const CBCGPToolbarButton* b : from) {
    auto* copy = static_cast<CBCGPToolbarButton*>(b->GetRuntimeClass()->CreateObject());
    if (copy == nullptr) continue;
    copy->CopyFrom(*b);
    out.push_back(copy);
  }
}

CBCGPToolbarButton* CBCGPToolBar::GetButton(int iIndex) const {
  return iIndex >= 0 && iIndex < GetCount() ? m_buttons[static_cast<size_t>(iIndex)] : nullptr;
}

// Finds the first button with the command at or after the start index; a negative start counts as
// 0. Separators are passed over whatever id they carry.
int CBCGPToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const {
  for (int i = std::max(iIndexFirst, 0); i < GetCount(); ++i)
    if (!m_buttons[static_cast<size_t>(i)]->IsSeparator() && m_buttons[static_cast<size_t>(i)]->m_nID == nIDFind)
      return i;
  return -1;
}

// Stores a copy, so the caller keeps its own button and a temporary will do. A negative position,
// or one beyond the end, appends. Returns the place actually used, or -1 if the button's class
// cannot create objects.
int CBCGPToolBar::InsertButton(const CBCGPToolbarButton& button, INT_PTR iInsertAt) {
  auto* copy = static_cast<CBCGPToolbarButton*>(button.GetRuntimeClass()->CreateObject());
  if (copy == nullptr) return -1;
  copy->CopyFrom(button);
  const INT_PTR at = iInsertAt < 0 || iInsertAt > GetCount() ? GetCount() : iInsertAt;
  m_buttons.insert(m_buttons.begin() + at, copy);
  copy->OnChangeParentWnd(this);
  AdjustLayout();
  return static_cast<int>(at);
}

int CBCGPToolBar::InsertSeparator(INT_PTR iInsertAt) {
  CBCGPToolbarButton separator;
  separator.m_nStyle = TBBS_SEPARATOR;
  return InsertButton(separator, iInsertAt);
}

BOOL CBCGPToolBar::RemoveButton(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return FALSE;
  // Pointers from GetButton to this button are invalid from here on, and the buttons after it move
  // down by one.
  delete m_buttons[static_cast<size_t>(iIndex)];
  m_buttons.erase(m_buttons.begin() + iIndex);
  AdjustLayout();
  return TRUE;
}

void CBCGPToolBar::RemoveAllButtons() {
  for (CBCGPToolbarButton* b : m_buttons) delete b;
  m_buttons.clear();
  AdjustLayout();
}

int CBCGPToolBar::ReplaceButton(UINT uiCmd, const CBCGPToolbarButton& button, BOOL bAll) {
  int nReplaced = 0;
  // A reference to the slot: the new button takes the old one's place, and the other positions do
  // not change.
  for (CBCGPToolbarButton*& b : m_buttons) {
    if (b->IsSeparator() || b->m_nID != uiCmd) continue;
    auto* copy = static_cast<CBCGPToolbarButton*>(button.GetRuntimeClass()->CreateObject());
    if (copy == nullptr) break;
    copy->CopyFrom(button);
    delete b;
    b = copy;
    copy->OnChangeParentWnd(this);
    ++nReplaced;
    if (!bAll) break;
  }
  if (nReplaced > 0) AdjustLayout();
  return nReplaced;
}

void CBCGPToolBar::RestoreOriginalstate() {
  if (m_original.empty()) return;
  for (CBCGPToolbarButton* b : m_buttons) delete b;
  m_buttons.clear();
  // Copies the stored buttons and does not move them, so the bar can be restored again later.
  CopyButtons(m_buttons, m_original);
  for (CBCGPToolbarButton* b : m_buttons) b->OnChangeParentWnd(this);
  AdjustLayout();
}

void CBCGPToolBar::EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText, BOOL) {
  // 0 means no customize button, as AdjustLayout and OnClickButton both test for a value above 0.
  m_iCustomizeCmd = bEnable ? iCustomizeCmd : 0;
  m_strCustomizeText = strCustomizeText;
  AdjustLayout();
}

void CBCGPToolBar::OnClickButton(int iIndex) {
  // One past the last button stands for the customize button; AdjustLayout connects it with this
  // index.
  if (iIndex == GetCount() && m_iCustomizeCmd > 0) {
    if (CWnd* pTarget = GetCommandWindow()) pTarget->SendMessage(WM_COMMAND, static_cast<WPARAM>(m_iCustomizeCmd), 0);
    return;
  }
  CBCGPToolbarButton* pButton = GetButton(iIndex);
  if (pButton == nullptr || pButton->IsSeparator() || (pButton->m_nStyle & TBBS_DISABLED) != 0) return;
  // A menu button without a command opens its menu on a click. One with a command sends it, and
  // its menu opens from the arrow.
  if (auto* pMenu = dynamic_cast<CBCGPToolbarMenuButton*>(pButton); pMenu != nullptr && pMenu->m_nID == 0) {
    pMenu->OpenPopupMenu(GetCommandWindow());
    return;
  }
  // Must stay the last step: the command's handler may edit the bar and delete this button.
  if (CWnd* pTarget = GetCommandWindow()) pTarget->SendMessage(WM_COMMAND, pButton->m_nID, 0);
}

void CBCGPToolBar::OnClickArrow(int iIndex) {
  if (auto* pMenu = dynamic_cast<CBCGPToolbarMenuButton*>(GetButton(iIndex))) pMenu->OpenPopupMenu(GetCommandWindow());
}

// Gives the button's place in the coordinates of the bar's own window. Returns FALSE for a
// separator, for a button that is not on this bar and while there are no widgets.
BOOL CBCGPToolBar::GetButtonRect(const CBCGPToolbarButton* pButton, CRect& rc) const {
  QWidget* peer = vx::ui::Peer(this);
  // Both lengths are checked because the actions lag behind the buttons while a layout is held.
  for (size_t i = 0; i < m_buttons.size() && i < m_pQt->actions.size(); ++i) {
    if (m_buttons[i] != pButton || m_pQt->actions[i] == nullptr || !m_pQt->bar) continue;
    QWidget* w = m_pQt->bar->widgetForAction(m_pQt->actions[i]);
    if (w == nullptr || peer == nullptr) return FALSE;
    const QPoint tl = w->mapTo(peer, QPoint(0, 0));
    rc.SetRect(tl.x(), tl.y(), tl.x() + w->width(), tl.y() + w->height());
    return TRUE;
  }
  return FALSE;
}

void CBCGPToolBar::SetBarStyle(DWORD dwStyle) {
  CBCGPBaseControlBar::SetBarStyle(dwStyle);
  AdjustLayout();
}

void CBCGPToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL bDisableIfNoHndler) {
  CCmdTarget* pTarget = GetCommandTarget();
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    CBCGPToolbarButton* b = m_buttons[i];
    // Neither separators nor pure menu buttons have a command to ask about.
    if (b->IsSeparator() || b->m_nID == 0) continue;
    vx::ui::CToolCmdUI state(b, i < m_pQt->actions.size() ? m_pQt->actions[i] : nullptr);
    state.m_nIndex = static_cast<UINT>(i);
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

CSize CBCGPToolBar::CalcFixedLayout(BOOL, BOOL) {
  if (!m_pQt->bar) return CSize(0, 0);
  const QSize s = m_pQt->bar->sizeHint();
  return CSize(s.width(), s.height());
}

// Splits a command's string at its first line break: "Open a file\nOpen" gives the fly-by text
// "Open a file" and the tooltip "Open". Without a break both get the whole string. On FALSE the
// outputs are not touched.
BOOL CBCGPToolBar::GetCommandTexts(UINT nID, CString& strTooltip, CString& strFlyBy) {
  CString s;
  if (nID == 0 || !s.LoadString(nID)) return FALSE;
  const int nl = s.Find('\n');
  strFlyBy = nl < 0 ? s : s.Left(nl);
  strTooltip = nl < 0 ? s : s.Mid(nl + 1);
  return TRUE;
}

int CBCGPToolBar::GetCmdImage(UINT uiCmd) {
  return vx::ui::CommandImage(uiCmd);
}

CBCGPToolBar::CLayoutHold::~CLayoutHold() {
  // Holds may nest: with two of them the inner release lowers the count from 2 to 1 and returns,
  // and the outer one runs the layout, if one was asked for meanwhile.
  if (--m_pBar->m_nLayoutHolds > 0 || !m_pBar->m_bLayoutPending) return;
  m_pBar->m_bLayoutPending = false;
  m_pBar->AdjustLayout();
}

// Rebuilds the whole QToolBar from the button list. While a layout is held it only notes that one
// is due, and without a bar it does nothing.
void CBCGPToolBar::AdjustLayout() {
  if (m_nLayoutHolds > 0) {
    m_bLayoutPending = true;
    return;
  }
  QToolBar* bar = m_pQt->bar;
  if (bar == nullptr) return;
  bar->clear();
  m_pQt->actions.clear();
  const bool tooltips = (m_dwBarStyle & CBRS_TOOLTIPS) != 0;
  const bool flyBy = (m_dwBarStyle & CBRS_FLYBY) != 0;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    CBCGPToolbarButton* b = m_buttons[i];
    if (b->IsSeparator()) {
      bar->addSeparator();
      m_pQt->actions.push_back(nullptr);
      continue;
    }
    // A button without an image shows its text even on an image bar, or it would be blank.
    const bool text = !ShowsImages() || b->m_bText || b->GetImage() < 0;
    QAction* a = bar->addAction(ShowsImages() ? vx::ui::ToolbarIcon(b->GetImage()) : QIcon(),
                                text ? vx::ui::ToQt(b->m_strText) : QString());
    CString tip, fly;
    GetCommandTexts(b->m_nID, tip, fly);
    a->setToolTip(tooltips ? vx::ui::ToQt(tip.IsEmpty() ? b->m_strText : tip) : QString());
    a->setEnabled((b->m_nStyle & TBBS_DISABLED) == 0);
    if (auto* w = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
      w->setToolButtonStyle(text && ShowsImages() && b->GetImage() >= 0 ? Qt::ToolButtonTextBesideIcon
                            : text                                      ? Qt::ToolButtonTextOnly
                                                                        : Qt::ToolButtonIconOnly);
    // The handlers keep the index, not the button. This works because a change to the list leads
    // to a rebuild, which connects new actions with new indexes.
    const int index = static_cast<int>(i);
    QObject::connect(a, &QAction::triggered, bar, [this, index] { OnClickButton(index); });
    if (auto* pMenu = dynamic_cast<CBCGPToolbarMenuButton*>(b);
        pMenu != nullptr && pMenu->m_bDrawDownArrow && b->m_nID != 0) {
      // The arrow is not added to the actions list, which must keep one entry per button for
      // OnUpdateCmdUI and GetButtonRect.
      QAction* arrow = bar->addAction(QString::fromUtf8("\u25BE"));
      QObject::connect(arrow, &QAction::triggered, bar, [this, index] { OnClickArrow(index); });
    }
    if (flyBy)
      QObject::connect(a, &QAction::hovered, bar, [this, fly] {
        if (CFrameWnd* pFrame = GetDockSite()) pFrame->SetMessageText(fly);
      });
    m_pQt->actions.push_back(a);
  }
  if (m_iCustomizeCmd > 0) {
    QAction* a = bar->addAction(QString::fromUtf8("\u00BB"));
    a->setToolTip(vx::ui::ToQt(m_strCustomizeText));
    const int index = GetCount();
    QObject::connect(a, &QAction::triggered, bar, [this, index] { OnClickButton(index); });
  }
  if (QWidget* peer = vx::ui::Peer(this)) {
    const QSize hint = bar->sizeHint();
    peer->setMinimumHeight(hint.height());
    // Under a parent that is no frame the bar sizes itself: it takes the height its buttons need
    // and grows to their width, but does not get narrower than it is.
    if (GetParent() != nullptr && !GetParent()->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
      peer->resize(std::max(peer->width(), hint.width()), hint.height());
  }
}
