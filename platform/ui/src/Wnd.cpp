// CWnd: creation and destruction of the peer, messages, geometry, text, relations and input.
#include <ui/Wnd.h>
#include <base/Prompt.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <ui/PaintDC.h>
#include <ui/WinApp.h>

#include "IconResource.h"
#include "Peer.h"
#include "UiThread.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QResizeEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_map>

namespace vx::ui {

namespace {
// Guards g_handles. The lock is not recursive, so each function here holds it for just one table
// operation and calls no other CWnd code meanwhile.
std::mutex g_mapLock;
// A handle counts as a window exactly while it is a key here. The pointers do not own their
// objects.
std::unordered_map<HWND, CWnd*> g_handles;
}  // namespace

// A handle is the widget's address itself, so it needs no allocation, but it says nothing about
// whether the widget still exists. The table answers that.
HWND HandleOf(const QWidget* w) { return reinterpret_cast<HWND>(const_cast<QWidget*>(w)); }
// The number is looked up before it is turned into a pointer, so a stale handle yields null and is
// not dereferenced.
QWidget* WidgetOf(HWND h) {
  if (h == nullptr)
    return nullptr;
  std::lock_guard lock(g_mapLock);
  return g_handles.count(h) != 0 ? reinterpret_cast<QWidget*>(h) : nullptr;
}

// Overwrites an entry that is already there. SubclassWindow relies on this to redirect a live
// handle to another object.
void MapHandle(HWND h, CWnd* pWnd) {
  std::lock_guard lock(g_mapLock);
  g_handles[h] = pWnd;
}

// The entry goes only if it still names this object. After a subclass it belongs to the new
// object, and the old one must not remove it.
void UnmapHandle(HWND h, CWnd* pWnd) {
  std::lock_guard lock(g_mapLock);
  auto it = g_handles.find(h);
  if (it != g_handles.end() && it->second == pWnd)
    g_handles.erase(it);
}

// Gives null for a null object as well as for one without a window, so callers need a single test
// on the result.
QWidget* Peer(const CWnd* pWnd) {
  if (pWnd == nullptr)
    return nullptr;
  NoteWidgetAccess();
  return pWnd->Impl().peer.data();
}

// Treats the bytes as UTF-8; a null pointer becomes an empty string.
QString ToQt(const char* s) { return QString::fromUtf8(s != nullptr ? s : ""); }
CString FromQt(const QString& s) { return CString(s.toUtf8().constData()); }

// Sends WM_COMMAND with the control id in the low word, the code in the high word and the
// control's handle in lParam. Id 1001 with code 5 travels as 0x000503E9. The call is synchronous,
// so the parent's handler has run when it returns.
void NotifyParent(QWidget* control, int nCode) {
  CWnd* pCtl = CWnd::FromHandlePermanent(HandleOf(control));
  if (pCtl == nullptr)
    return;
  CWnd* pParent = pCtl->GetParent();
  if (pParent == nullptr)
    return;
  pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(pCtl->GetDlgCtrlID()), static_cast<WORD>(nCode)),
                       reinterpret_cast<LPARAM>(pCtl->m_hWnd));
}

// Fills in the sender's handle and id; the caller supplies the rest of the header. The parent
// receives the address of hdr itself, so hdr may be the first member of a larger structure, and
// what a handler writes there is visible to the caller afterwards.
LRESULT NotifyParent(QWidget* control, NMHDR& hdr) {
  CWnd* pCtl = CWnd::FromHandlePermanent(HandleOf(control));
  if (pCtl == nullptr)
    return 0;
  CWnd* pParent = pCtl->GetParent();
  if (pParent == nullptr)
    return 0;
  hdr.hwndFrom = pCtl->m_hWnd;
  hdr.idFrom = static_cast<UINT_PTR>(pCtl->GetDlgCtrlID());
  return pParent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// Ties a widget to an object: peer and handle are set before the table entry, so a lookup by
// handle finds an object that already has its widget. The widget should have its size by now,
// because the cached client rectangle is taken from it.
void AttachPeer(CWnd* pWnd, QWidget* peer) {
  pWnd->Impl().peer = peer;
  pWnd->m_hWnd = HandleOf(peer);
  MapHandle(pWnd->m_hWnd, pWnd);
  // rectLock covers both the client rectangle and the invalid region. MapHandle has already
  // released its own lock, so the two are not held together.
  std::lock_guard lock(pWnd->Impl().rectLock);
  pWnd->Impl().rcClient = CRect(0, 0, peer->width(), peer->height());
  // The whole area starts out invalid, so a new window has everything still to paint.
  pWnd->Impl().invalid = QRegion(peer->rect());
}

}  // namespace vx::ui

using vx::ui::Peer;
using vx::ui::ToQt;
using vx::ui::FromQt;

namespace {

// Starts with the widget itself and climbs until a registered one turns up, so a click or focus on
// an inner helper widget is credited to the window around it.
CWnd* WndOf(QWidget* w) {
  for (; w != nullptr; w = w->parentWidget()) {
    if (CWnd* p = CWnd::FromHandlePermanent(vx::ui::HandleOf(w)))
      return p;
  }
  return nullptr;
}

// The windows nearest below a widget, in creation order: a widget that is no window (the frame's
// docking layout, a toolbar's holder) passes its own windows on.
void CollectChildWindows(QWidget* w, std::vector<CWnd*>& out) {
  for (QObject* o : w->children()) {
    auto* cw = qobject_cast<QWidget*>(o);
    if (cw == nullptr)
      continue;
    // The descent stops at a registered window. Its own children are left out, which keeps the
    // result to direct children.
    if (CWnd* c = CWnd::FromHandlePermanent(vx::ui::HandleOf(cw)))
      out.push_back(c);
    else
      CollectChildWindows(cw, out);
  }
}

// Child windows of a window, in creation order, direct children only.
std::vector<CWnd*> ChildWindows(const CWnd* pWnd) {
  std::vector<CWnd*> out;
  if (QWidget* w = Peer(pWnd))
    CollectChildWindows(w, out);
  return out;
}

// Lists a parent before its children. For A with children B and D, where B holds C, the order is
// A, B, C, D. DestroyWindow needs this order, walking it forwards and then backwards.
void CollectTree(CWnd* pWnd, std::vector<CWnd*>& out) {
  out.push_back(pWnd);
  for (CWnd* c : ChildWindows(pWnd))
    CollectTree(c, out);
}

// Hidden widgets get their resize and move events only when shown; a window's WM_SIZE and
// WM_MOVE come at once, shown or not.
void FlushGeometryEvents(QWidget* w) {
  // The flag is cleared before the event goes out, so a handler that comes back here, or a later
  // show, does not deliver the same resize twice.
  if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
    w->setAttribute(Qt::WA_PendingResizeEvent, false);
    // The old size is passed as an invalid QSize, since there is no earlier size to report.
    QResizeEvent e(w->size(), QSize());
    QCoreApplication::sendEvent(w, &e);
  }
  if (w->testAttribute(Qt::WA_PendingMoveEvent)) {
    w->setAttribute(Qt::WA_PendingMoveEvent, false);
    QMoveEvent e(w->pos(), QPoint());
    QCoreApplication::sendEvent(w, &e);
  }
}

// The program sizes a window as it asks, also one the user cannot size: a dialog without a sizing
// frame takes the new size as its fixed one.
QSize SizeForPeer(QWidget* w, int cx, int cy) {
  // Negative sizes become zero.
  const QSize size(std::max(0, cx), std::max(0, cy));
  // Equal minimum and maximum mark a window of fixed size. Its limits must move first, or Qt would
  // clamp the request to the old ones: a dialog fixed at 300 x 200 and asked for 400 x 250 would
  // stay at 300 x 200.
  if (w->isWindow() && w->minimumSize() == w->maximumSize())
    w->setFixedSize(size);
  return size;
}

// Makes one QCursor for each shape on first use and keeps it for good. The same shape therefore
// gives the same handle, which can be compared and needs no release.
HCURSOR StandardCursor(Qt::CursorShape shape) {
  static QCursor* cursors[Qt::LastCursor + 1] = {};
  if (cursors[shape] == nullptr)
    cursors[shape] = new QCursor(shape);
  return reinterpret_cast<HCURSOR>(cursors[shape]);
}

// The cursor last passed to SetCursor on this thread. It is what SetCursor hands back as the
// previous one and what GetCursor reports, whether or not a widget took it.
thread_local HCURSOR t_hCursor = nullptr;

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::CWnd() : m_pImpl(std::make_unique<vx::ui::WndImpl>()) {}

// During this destructor the object is already a plain CWnd, so overrides of OnDestroy or
// PostNcDestroy in derived classes no longer run. A class that depends on them has to destroy its
// window before its destructor gets here.
CWnd::~CWnd() {
  if (m_hWnd != nullptr)
    DestroyWindow();
}

namespace vx::ui {

// Asks the window for its size limits through WM_GETMINMAXINFO and puts them on the widget. Child
// windows and windows without a sizing frame are skipped, so the fixed size of a dialog is left
// alone.
void ApplyTrackSize(CWnd* pWnd) {
  QWidget* w = Peer(pWnd);
  if (w == nullptr || !w->isWindow() || (pWnd->Impl().dwStyle & WS_THICKFRAME) == 0)
    return;
  // The message speaks of the outer size including the frame, while Qt limits the inner size. This
  // is the difference between the two.
  const QSize frame = w->frameGeometry().size() - w->size();
  MINMAXINFO mmi{};
  // Starting values for a handler that leaves the structure alone: no minimum and the largest size
  // Qt allows.
  mmi.ptMaxSize = mmi.ptMaxTrackSize = CPoint(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  pWnd->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  // Turns an outer size into an inner one within Qt's range. A minimum width of 400 with 16 taken
  // by the frame gives 384, and a result below zero becomes 0.
  auto client = [](LONG size, int frameSize) { return std::clamp(static_cast<int>(size) - frameSize, 0, QWIDGETSIZE_MAX); };
  w->setMinimumSize(client(mmi.ptMinTrackSize.x, frame.width()), client(mmi.ptMinTrackSize.y, frame.height()));
  // The maximum is raised to the minimum if a handler answers with a smaller one, so the two
  // limits cannot contradict each other.
  w->setMaximumSize(std::max(w->minimumWidth(), client(mmi.ptMaxTrackSize.x, frame.width())),
                    std::max(w->minimumHeight(), client(mmi.ptMaxTrackSize.y, frame.height())));
}

}  // namespace vx::ui

// The lock is released before the pointer is returned, so it protects the table and not the
// object. The caller must know that the window is not being destroyed on another thread while it
// uses the result.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (hWnd == nullptr)
    return nullptr;
  std::lock_guard lock(vx::ui::g_mapLock);
  auto it = vx::ui::g_handles.find(hWnd);
  return it == vx::ui::g_handles.end() ? nullptr : it->second;
}

// Makes no temporary object for an unknown handle, as MFC would; it returns null, so callers have
// to check.
CWnd* CWnd::FromHandle(HWND hWnd) { return FromHandlePermanent(hWnd); }

// The end of the CWnd part of the map chain: it has no entries of its own and leads on to the map
// of CCmdTarget.
const vx::MsgMap* CWnd::GetThisMessageMap() {
  static const vx::MsgMap map = {&CCmdTarget::GetThisMessageMap, nullptr, 0};
  return &map;
}
const vx::MsgMap* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

// Adds WS_CHILD whatever the caller passed, so creation fails without a parent that has a window,
// unless PreCreateWindow takes the bit out again.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, lpParam);
}

// The menu argument carries the child's id as a number. A parent handle that is not registered
// becomes a null parent: a child window then fails, while a top-level one is made without an
// owner.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  const CRect rc(x, y, x + nWidth, y + nHeight);
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rc, FromHandlePermanent(hWndParent),
                  static_cast<UINT>(reinterpret_cast<UINT_PTR>(nIDorHMenu)), lpParam);
}

// Hook for derived classes to change the class, style or position. Returning FALSE stops creation
// before a widget exists, so nothing needs to be undone.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

// Makes the widget, registers it and only then sends WM_CREATE, because handlers need a working
// handle. Size events, size limits and showing come after the handler, so they reflect whatever it
// set up.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  VX_UI_THREAD(CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, lpParam));
  // An object holds one window at a time; a second creation is refused and leaves the first as it
  // was.
  if (m_hWnd != nullptr)
    return FALSE;
  // The structure's order is height before width and y before x. A rectangle 10, 20, 110, 70 gives
  // cy 50, cx 100, y 20 and x 10.
  CREATESTRUCT cs{lpParam, nullptr, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                  pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                  rect.bottom - rect.top, rect.right - rect.left, rect.top, rect.left,
                  static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
  if (!PreCreateWindow(cs))
    return FALSE;
  // From here on style, class, name and position are read from cs, since PreCreateWindow may have
  // changed them. The parent and the id still come from the parameters.
  const bool child = (static_cast<DWORD>(cs.style) & WS_CHILD) != 0;
  QWidget* parentW = Peer(pParentWnd);
  if (child && parentW == nullptr)
    return FALSE;
  const CString sClass = cs.lpszClass != nullptr ? CString(cs.lpszClass) : CString();
  QWidget* peer = vx::ui::CreatePeer(sClass, static_cast<DWORD>(cs.style), child ? parentW : nullptr, this);
  if (peer == nullptr)
    return FALSE;
  if (!child) {
    // A top-level window stays above its owner, as owned windows do.
    if (parentW != nullptr)
      peer->setParent(parentW->window(), peer->windowFlags() | Qt::Window);
    else
      peer->setWindowFlags(peer->windowFlags() | Qt::Window);
  }
  // A class name is kept just for control classes. An empty name therefore marks a window that
  // draws itself, and DefWindowProc and GetClassName decide by it.
  m_pImpl->sClass = vx::ui::IsControlClass(sClass) ? sClass : CString();
  // Style, id and owner are stored before WM_CREATE goes out, so that GetStyle, GetDlgCtrlID and
  // GetOwner already answer correctly inside the handler.
  m_pImpl->dwStyle = static_cast<DWORD>(cs.style);
  m_pImpl->dwExStyle = cs.dwExStyle;
  // A top-level window has no control id and gets 0.
  m_pImpl->nID = child ? static_cast<int>(nID) : 0;
  // The parent of a child is found through the widget tree, so only a top-level window records an
  // owner here.
  m_pImpl->pOwner = child ? nullptr : pParentWnd;
  // The geometry has to be set before AttachPeer, which copies the widget's size into the cached
  // client rectangle.
  peer->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
  // A combo box's height is that of its dropped list; the box itself is one line high.
  if (qobject_cast<QComboBox*>(peer) != nullptr)
    peer->resize(cs.cx, std::min(cs.cy, peer->sizeHint().height()));
  // From this call on the window can be found by its handle and SendMessage delivers to it;
  // before, it would return 0.
  vx::ui::AttachPeer(this, peer);
  vx::ui::ApplyStyle(this);
  if (cs.lpszName != nullptr)
    vx::ui::SetPeerText(peer, ToQt(cs.lpszName));
  if ((cs.style & WS_DISABLED) != 0)
    peer->setEnabled(false);
  // A handler refuses the window by returning -1. DestroyWindow then takes the registration and
  // the widget back, so the object can be used for another attempt.
  if (vx::ui::Dispatch(this, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs), nullptr, nullptr) == -1) {
    DestroyWindow();
    return FALSE;
  }
  // The WM_CREATE handler, the size events and the size query all run window code that may destroy
  // the window, so m_hWnd is tested again before each remaining step.
  if (m_hWnd != nullptr)
    FlushGeometryEvents(peer);
  if (m_hWnd != nullptr)
    vx::ui::ApplyTrackSize(this);
  // Shown last, when the children made in the handler and the size limits are in place, so the
  // window does not appear half built.
  if (m_hWnd != nullptr && (cs.style & WS_VISIBLE) != 0)
    peer->show();
  return m_hWnd != nullptr;
}

// Works in two passes over a list of the window and its descendants: first WM_DESTROY to each,
// then the release of handles from the innermost outwards. The widget itself goes last.
BOOL CWnd::DestroyWindow() {
  VX_UI_THREAD(DestroyWindow());
  if (m_hWnd == nullptr || m_pImpl->bDestroying)
    return FALSE;
  std::vector<CWnd*> tree;
  // An owned top-level window is a Qt child of its owner's top-level widget, so it is in this list
  // too and goes down with that owner.
  CollectTree(this, tree);
  // A QPointer, because a handler may delete the widget; it then reads null and the final step is
  // skipped.
  QPointer<QWidget> peer = Peer(this);
  // Parents hear WM_DESTROY before their children, and every window in the list still has its
  // handle and widget. A dialog can thus still read its controls in OnDestroy.
  for (CWnd* w : tree) {
    w->SendMessage(WM_DESTROY);
    w->m_pImpl->bDestroying = true;
  }
  // Backwards, so children are released before their parent: for A, B, C, D the order is D, C, B,
  // A.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    CWnd* w = *it;
    // The widget lives on until the event loop deletes it, so its timers are stopped here and
    // cannot fire for a window that is gone.
    for (auto& [qtId, id] : w->m_pImpl->qtTimerToId)
      if (w->m_pImpl->peer) w->m_pImpl->peer->killTimer(qtId);
    w->m_pImpl->qtTimerToId.clear();
    w->m_pImpl->idToQtTimer.clear();
    const HWND h = w->m_hWnd;
    // Once the entry is gone, lookups by this handle return null, and a posted message still in
    // the queue finds no window and is dropped.
    vx::ui::UnmapHandle(h, w);
    w->m_hWnd = nullptr;
    w->m_pImpl->peer = nullptr;
    // Cleared so that the same object can create and destroy a window again.
    w->m_pImpl->bDestroying = false;
    // This must be the last use of w: an override of PostNcDestroy may delete the object.
    w->OnNcDestroy();
  }
  // Works on the local pointer and no member, because the loop may have deleted this object.
  if (peer) {
    peer->hide();
    // The call may come from inside one of this widget's own events, so deletion waits for the
    // event loop. Qt deletes the child widgets along with it, which is why only the top one is
    // named.
    peer->deleteLater();
  }
  return TRUE;
}

// The last call a window object gets, made when its handle is already null. Objects that live on
// the heap can delete themselves in PostNcDestroy.
void CWnd::OnNcDestroy() { PostNcDestroy(); }
void CWnd::PostNcDestroy() {}

// Takes over the widget of a registered handle and refuses if this object already has a window.
// Style, id and owner are not taken from the widget; this object keeps its own values.
BOOL CWnd::Attach(HWND hWnd) {
  QWidget* w = vx::ui::WidgetOf(hWnd);
  if (w == nullptr || m_hWnd != nullptr)
    return FALSE;
  vx::ui::AttachPeer(this, w);
  return TRUE;
}

// Parts the object from its widget without hiding or deleting it. The handle comes back for the
// caller's use, but the table no longer knows it.
HWND CWnd::Detach() {
  const HWND h = m_hWnd;
  if (h != nullptr)
    vx::ui::UnmapHandle(h, this);
  m_hWnd = nullptr;
  m_pImpl->peer = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  VX_UI_THREAD(SubclassWindow(hWnd));
  CWnd* pOld = FromHandlePermanent(hWnd);
  // The handle must belong to another object, and this one must have no window yet; otherwise its
  // own window would be lost in the swap.
  if (pOld == nullptr || pOld == this || m_hWnd != nullptr)
    return FALSE;
  // The window's state moves to the new object; the old object is left without a window.
  std::swap(m_pImpl, pOld->m_pImpl);
  // With a null handle the old object's destructor leaves the widget alone. It received this
  // object's former state in the swap, so its m_pImpl is still not null.
  pOld->m_hWnd = nullptr;
  m_hWnd = hWnd;
  // Replaces the old object's entry, so a message sent by handle now reaches this object.
  vx::ui::MapHandle(hWnd, this);
  return TRUE;
}

// Binds a control that already exists, found by its id among the direct children of pParent, to
// this object. Fails if the parent is null or has no such child.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  CWnd* pItem = pParent != nullptr ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
  return pItem != nullptr && SubclassWindow(pItem->m_hWnd);
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

// Messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  VX_UI_THREAD(SendMessage(message, wParam, lParam));
  // Without a window there is nothing to dispatch to, so a call before creation or after
  // destruction quietly gives 0.
  if (m_hWnd == nullptr)
    return 0;
  return vx::ui::Dispatch(this, message, wParam, lParam, nullptr, nullptr);
}

// The leading colons pick the free function, which this method would otherwise hide. Delivery
// comes later, so anything lParam points to must live until then.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Walks depth first: a child gets the message before its own children do. This window itself does
// not get it.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
  VX_UI_THREAD(SendMessageToDescendants(message, wParam, lParam, bDeep));
  for (CWnd* c : ChildWindows(this)) {
    c->SendMessage(message, wParam, lParam);
    if (bDeep)
      c->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}

const MSG* CWnd::GetCurrentMessage() { return vx::ui::CurrentMessage(); }

// Handlers get the message first, and the default runs only if none took it. A handler that wants
// the default as well has to call Default() itself.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (!OnWndMsg(message, wParam, lParam, &lResult))
    lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

// Gives a control the first chance at its own notification, under a reserved id in its own message
// map. FALSE lets the parent go on; this version returns that for WM_COMMAND.
BOOL CWnd::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_NOTIFY || lParam == 0)
    return FALSE;
  vx::NotifyArgs args{reinterpret_cast<NMHDR*>(lParam), pResult};
  return OnCmdMsg(vx::kReflectedNotifyId, CN_NOTIFY_WM, &args);
}

// Unpacks the parameters of known messages and calls the matching virtual method. These count as
// handled even if nobody overrides the method, because the base versions call Default()
// themselves. Anything else is looked up in the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Unpacked for every message but meaningful just where lParam holds a point. The halves are read
  // as signed, since a position can lie left of or above the origin: 0xFFFF means -1.
  const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const UINT flags = static_cast<UINT>(wParam);
  LRESULT r = 0;
  switch (message) {
    case WM_CREATE: r = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_CLOSE: OnClose(); break;
    case WM_SIZE: OnSize(flags, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_MOVE: OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); break;
    case WM_PAINT: OnPaint(); break;
    case WM_ERASEBKGND: r = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); break;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, pt); break;
    case WM_LBUTTONUP: OnLButtonUp(flags, pt); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, pt); break;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, pt); break;
    case WM_RBUTTONUP: OnRButtonUp(flags, pt); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, pt); break;
    case WM_MBUTTONDOWN: OnMButtonDown(flags, pt); break;
    case WM_MBUTTONUP: OnMButtonUp(flags, pt); break;
    case WM_MBUTTONDBLCLK: OnMButtonDblClk(flags, pt); break;
    case WM_MOUSEMOVE: OnMouseMove(flags, pt); break;
    // The rotation is signed and must be narrowed to short first: 0xFF88 is -120, one notch back,
    // and would otherwise read as 65416.
    case WM_MOUSEWHEEL: r = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), pt); break;
    case WM_KEYDOWN: OnKeyDown(flags, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_KEYUP: OnKeyUp(flags, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_SYSKEYDOWN: OnSysKeyDown(flags, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_CHAR: OnChar(flags, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_TIMER: OnTimer(wParam); break;
    case WM_SETCURSOR: r = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), pt); break;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); break;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); break;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); break;
    case WM_CAPTURECHANGED: OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam))); break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // The pointer is null if lParam names no window, so handlers must check it. The cast does
      // not verify the class, so the sender must pass the handle of a scroll bar.
      auto* pBar = reinterpret_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam)));
      if (message == WM_HSCROLL)
        OnHScroll(LOWORD(wParam), HIWORD(wParam), pBar);
      else
        OnVScroll(LOWORD(wParam), HIWORD(wParam), pBar);
      break;
    }
    case WM_COMMAND:
      // FALSE makes WindowProc pass the unhandled command on to DefWindowProc.
      if (!OnCommand(wParam, lParam))
        return FALSE;
      r = 0;
      break;
    case WM_NOTIFY:
      if (!OnNotify(wParam, lParam, &r))
        return FALSE;
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      // The messages and the control types are numbered in the same order, so the distance carries
      // over: WM_CTLCOLORSTATIC is 5 above WM_CTLCOLOREDIT, and 5 + CTLCOLOR_EDIT (1) is
      // CTLCOLOR_STATIC (6).
      r = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                               FromHandle(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLOREDIT + CTLCOLOR_EDIT));
      break;
    case WM_DRAWITEM: OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); r = TRUE; break;
    case WM_MEASUREITEM: OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); r = TRUE; break;
    default:
      // Returns at once because the map lookup is given pResult itself; the assignment below would
      // overwrite its result.
      return DispatchMapMessage(message, wParam, lParam, pResult);
  }
  *pResult = r;
  return TRUE;
}

// Tries three defaults in turn: the native one of the widget, that of the control class, and the
// general cases below. The first that takes the message ends the search.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (vx::ui::RunNativeDefault(m_hWnd, message))
    return 0;
  LRESULT lResult = 0;
  if (!m_pImpl->sClass.IsEmpty() && vx::ui::ControlDefProc(this, message, wParam, lParam, lResult))
    return lResult;
  switch (message) {
    // Closing means destroying unless a handler steps in. A window that should survive or ask
    // first must handle WM_CLOSE and not call the default.
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_SETTEXT:
      SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
      return TRUE;
    case WM_GETTEXTLENGTH:
      return GetWindowTextLength();
    case WM_GETTEXT:
      // wParam is the size of the buffer including the closing zero.
      return GetWindowText(reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
    case WM_ERASEBKGND: {
      // The background of a window that draws itself is the window colour, white.
      CRect rc;
      GetClientRect(&rc);
      HBRUSH hBrush = ::CreateSolidBrush(RGB(255, 255, 255));
      ::FillRect(reinterpret_cast<HDC>(wParam), &rc, hBrush);
      ::DeleteObject(hBrush);
      return TRUE;
    }
    case WM_PAINT:
      // Opening and closing the paint context is enough to count the region as painted, as
      // BeginPaint and EndPaint do. Controls have a class name and skip it.
      if (m_pImpl->sClass.IsEmpty()) {
        CPaintDC dc(this);
      }
      return 0;
    case WM_SETCURSOR:
      ::SetCursor(StandardCursor(Qt::ArrowCursor));
      return TRUE;
    case WM_SETREDRAW:
      SetRedraw(static_cast<BOOL>(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // An unhandled wheel goes to the parent, as on the desktop.
      if (CWnd* p = GetParent())
        return p->SendMessage(message, wParam, lParam);
      return 0;
    default:
      return 0;
  }
}

// Runs the default for the message now being handled, with its original parameters. If a handler
// is called directly, outside a message or during one for another window, the handles differ and
// nothing happens.
LRESULT CWnd::Default() {
  const MSG* msg = vx::ui::CurrentMessage();
  if (msg == nullptr || msg->hwnd != m_hWnd)
    return 0;
  return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

// FALSE means the message was not consumed and goes on its normal way.
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) { return CCmdTarget::OnCmdMsg(nID, nCode, pExtra); }

// Offers a command to the control that sent it, then to this window's own map, and last to the
// application. The application is asked only about commands without a control, and by a window
// without parent or owner.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  CWnd* pCtl = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
  LRESULT r = 0;
  if (pCtl != nullptr && pCtl->OnChildNotify(WM_COMMAND, wParam, lParam, &r))
    return TRUE;
  if (OnCmdMsg(nID, nCode, nullptr))
    return TRUE;
  // Menu and accelerator commands that no window takes reach the application.
  if (lParam == 0 && GetParent() == nullptr && AfxGetApp() != nullptr)
    return AfxGetApp()->OnCmdMsg(nID, nCode, nullptr);
  return FALSE;
}

// The control may answer first. Otherwise this window's map is searched by control id under
// CN_NOTIFY_WM; the actual notification code stays in the header, which args carries along with
// the place for the result.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
  if (pHdr == nullptr)
    return FALSE;
  CWnd* pCtl = FromHandlePermanent(pHdr->hwndFrom);
  if (pCtl != nullptr && pCtl->OnChildNotify(WM_NOTIFY, 0, lParam, pResult))
    return TRUE;
  vx::NotifyArgs args{pHdr, pResult};
  return OnCmdMsg(static_cast<UINT>(pHdr->idFrom), CN_NOTIFY_WM, &args);
}

// Default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// This handler and those after it ignore their parameters because Default() takes the original
// message. An override that calls the base with changed arguments therefore does not change what
// the default sees.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }

// Passes the drawing on to the control itself, so an owner-drawn control can be written as a class
// that overrides DrawItem.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (CWnd* pCtl = FromHandlePermanent(lpDrawItemStruct->hwndItem))
    pCtl->DrawItem(lpDrawItemStruct);
}

// The structure holds no window handle, unlike the one for drawing, so the control is found by its
// id.
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (CWnd* pCtl = GetDlgItem(nIDCtl))
    pCtl->MeasureItem(lpMeasureItemStruct);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

void CWnd::DrawItem(LPDRAWITEMSTRUCT) {}
void CWnd::MeasureItem(LPMEASUREITEMSTRUCT) {}

// State, position and size

BOOL CWnd::ShowWindow(int nCmdShow) {
  VX_UI_THREAD(ShowWindow(nCmdShow));
  QWidget* w = Peer(this);
  if (w == nullptr)
    return FALSE;
  // Read before the change, because the return value tells whether the window was visible earlier,
  // not whether the call worked.
  const BOOL bWasVisible = w->isVisible();
  switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: w->showMinimized(); break;
    case SW_RESTORE: w->showNormal(); break;
    default: w->show(); break;
  }
  return bWasVisible;
}

// Qt reports a widget as visible only if its ancestors are shown too, so a child of a hidden
// window gives FALSE.
BOOL CWnd::IsWindowVisible() const {
  VX_UI_THREAD(IsWindowVisible());
  QWidget* w = Peer(this);
  return w != nullptr && w->isVisible();
}

// Qt counts a widget as disabled if an ancestor is, so a control in a disabled dialog gives FALSE
// even if it was not disabled itself.
BOOL CWnd::IsWindowEnabled() const {
  VX_UI_THREAD(IsWindowEnabled());
  QWidget* w = Peer(this);
  return w != nullptr && w->isEnabled();
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  VX_UI_THREAD(EnableWindow(bEnable));
  QWidget* w = Peer(this);
  if (w == nullptr)
    return FALSE;
  const BOOL bWasDisabled = !w->isEnabled();
  w->setEnabled(bEnable != FALSE);
  // Keeps the stored bit in step with the widget, because ModifyStyle computes from the stored
  // style.
  if (bEnable) m_pImpl->dwStyle &= ~static_cast<DWORD>(WS_DISABLED);
  else m_pImpl->dwStyle |= WS_DISABLED;
  return bWasDisabled;
}

BOOL CWnd::IsIconic() const {
  VX_UI_THREAD(IsIconic());
  QWidget* w = Peer(this);
  return w != nullptr && w->isMinimized();
}

BOOL CWnd::IsZoomed() const {
  VX_UI_THREAD(IsZoomed());
  QWidget* w = Peer(this);
  return w != nullptr && w->isMaximized();
}

// The position is relative to the parent for a child and to the screen for a top-level window. For
// the latter, Qt's geometry leaves out the frame. WM_SIZE and WM_MOVE are brought about before the
// call returns, even if the window is hidden.
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  VX_UI_THREAD(MoveWindow(x, y, nWidth, nHeight, bRepaint));
  if (QWidget* w = Peer(this)) {
    w->setGeometry(QRect(QPoint(x, y), SizeForPeer(w, nWidth, nHeight)));
    FlushGeometryEvents(w);
  }
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  VX_UI_THREAD(SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags));
  QWidget* w = Peer(this);
  if (w == nullptr)
    return FALSE;
  if ((nFlags & SWP_NOMOVE) == 0)
    w->move(x, y);
  if ((nFlags & SWP_NOSIZE) == 0)
    w->resize(SizeForPeer(w, cx, cy));
  // HWND_BOTTOM and HWND_NOTOPMOST arrive here as constants in the shape of a pointer, so they are
  // compared by value and must not be dereferenced.
  if ((nFlags & SWP_NOZORDER) == 0 && pWndInsertAfter == reinterpret_cast<const CWnd*>(HWND_BOTTOM))
    w->lower();
  else if ((nFlags & SWP_NOZORDER) == 0 && pWndInsertAfter != reinterpret_cast<const CWnd*>(HWND_NOTOPMOST))
    w->raise();
  // Comes after both the move and the resize, so handlers see the final geometry, and before
  // showing, so the layout is done by then.
  FlushGeometryEvents(w);
  if (nFlags & SWP_SHOWWINDOW)
    w->show();
  if (nFlags & SWP_HIDEWINDOW)
    w->hide();
  return TRUE;
}

// Reads the cached rectangle under its lock and does not touch the widget, so it needs no switch
// to the UI thread.
void CWnd::GetClientRect(LPRECT lpRect) const {
  std::lock_guard lock(m_pImpl->rectLock);
  *lpRect = m_pImpl->rcClient;
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
  VX_UI_THREAD(GetWindowRect(lpRect));
  *lpRect = CRect();
  QWidget* w = Peer(this);
  if (w == nullptr)
    return;
  // A top-level window includes its frame; a child is mapped to the screen. The edges are computed
  // from the width and height because QRect::right() is one less: left 100 and width 50 must give
  // 150, not 149.
  const QRect frame = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  *lpRect = CRect(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
}

// Without a window the point is left unchanged, and the caller is not told.
void CWnd::ClientToScreen(LPPOINT lpPoint) const {
  VX_UI_THREAD(ClientToScreen(lpPoint));
  if (QWidget* w = Peer(this)) {
    const QPoint p = w->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = CPoint(p.x(), p.y());
  }
}

// Treats the rectangle as two points lying one after the other, left with top and right with
// bottom.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->left));
  ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
  VX_UI_THREAD(ScreenToClient(lpPoint));
  if (QWidget* w = Peer(this)) {
    const QPoint p = w->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = CPoint(p.x(), p.y());
  }
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->left));
  ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  VX_UI_THREAD(CenterWindow(pAlternateOwner));
  QWidget* w = Peer(this);
  if (w == nullptr)
    return;
  // The reference is the given window, else the parent, else the owner. If none has a widget, the
  // screen's free area is used.
  CWnd* pRef = pAlternateOwner != nullptr ? pAlternateOwner : (GetParent() != nullptr ? GetParent() : GetOwner());
  QRect area;
  // A top-level window is placed in screen coordinates, a child in those of the reference window.
  if (QWidget* ref = Peer(pRef))
    area = w->isWindow() ? QRect(ref->mapToGlobal(QPoint(0, 0)), ref->size()) : ref->rect();
  else if (QScreen* s = w->screen())
    area = s->availableGeometry();
  if (area.isEmpty())
    return;
  // For an area of 800 x 600 at the origin, center() is 399, 299, so a window of 200 x 100 lands
  // at 299, 249.
  w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

BOOL CWnd::BringWindowToTop() {
  VX_UI_THREAD(BringWindowToTop());
  if (QWidget* w = Peer(this)) w->raise();
  return TRUE;
}

CWnd* CWnd::SetActiveWindow() {
  VX_UI_THREAD(SetActiveWindow());
  CWnd* pOld = GetActiveWindow();
  // A request to the window system that may take effect later, so GetActiveWindow can still name
  // the old window right after it.
  if (QWidget* w = Peer(this)) w->activateWindow();
  return pOld;
}

BOOL CWnd::SetForegroundWindow() {
  SetActiveWindow();
  return TRUE;
}

// Text, style, identity and relations

void CWnd::SetWindowText(LPCTSTR lpszString) {
  VX_UI_THREAD(SetWindowText(lpszString));
  if (QWidget* w = Peer(this))
    vx::ui::SetPeerText(w, ToQt(lpszString));
}

void CWnd::GetWindowText(CString& rString) const {
  VX_UI_THREAD(GetWindowText(rString));
  QWidget* w = Peer(this);
  rString = w != nullptr ? FromQt(vx::ui::PeerText(w)) : CString();
}

// Copies at most nMaxCount - 1 characters and adds the zero: "Hello" into a buffer of 4 leaves
// "Hel" and returns 3.
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  if (lpszStringBuf == nullptr || nMaxCount <= 0)
    return 0;
  CString s;
  GetWindowText(s);
  const int n = std::min(s.GetLength(), nMaxCount - 1);
  std::copy(s.GetString(), s.GetString() + n, lpszStringBuf);
  lpszStringBuf[n] = '\0';
  return n;
}

int CWnd::GetWindowTextLength() const {
  CString s;
  GetWindowText(s);
  return s.GetLength();
}

// The visible and disabled bits are taken from the widget, because showing or hiding it does not
// update the stored style.
DWORD CWnd::GetStyle() const {
  VX_UI_THREAD(GetStyle());
  DWORD s = m_pImpl->dwStyle & ~static_cast<DWORD>(WS_VISIBLE | WS_DISABLED);
  if (QWidget* w = Peer(this)) {
    if (w->isVisible()) s |= WS_VISIBLE;
    if (!w->isEnabled()) s |= WS_DISABLED;
  }
  return s;
}

DWORD CWnd::GetExStyle() const { return m_pImpl->dwExStyle; }

// Stores the new bits first and then applies them. Visibility and enabling are touched only if the
// caller named their bits, so changing another style does not show or hide the window. Returns
// whether the stored style changed.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
  const DWORD before = m_pImpl->dwStyle;
  m_pImpl->dwStyle = (before & ~dwRemove) | dwAdd;
  if ((dwRemove | dwAdd) & WS_VISIBLE)
    ShowWindow((m_pImpl->dwStyle & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
  if ((dwRemove | dwAdd) & WS_DISABLED)
    EnableWindow((m_pImpl->dwStyle & WS_DISABLED) == 0);
  vx::ui::ApplyStyle(this);
  return before != m_pImpl->dwStyle;
}

// Changes the stored value alone; the widget is not touched.
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
  const DWORD before = m_pImpl->dwExStyle;
  m_pImpl->dwExStyle = (before & ~dwRemove) | dwAdd;
  return before != m_pImpl->dwExStyle;
}

int CWnd::GetDlgCtrlID() const { return m_pImpl->nID; }

int CWnd::SetDlgCtrlID(int nID) {
  const int old = m_pImpl->nID;
  m_pImpl->nID = nID;
  return old;
}

// For a top-level window this is its owner, as in Win32, and may be null. For a child it is the
// nearest registered window above, past any plain holder widgets.
CWnd* CWnd::GetParent() const {
  VX_UI_THREAD(GetParent());
  QWidget* w = Peer(this);
  if (w == nullptr)
    return nullptr;
  if (w->isWindow())
    return m_pImpl->pOwner;
  return WndOf(w->parentWidget());
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  VX_UI_THREAD(SetParent(pWndNewParent));
  CWnd* pOld = GetParent();
  QWidget* w = Peer(this);
  QWidget* p = Peer(pWndNewParent);
  if (w != nullptr && p != nullptr && !w->isWindow()) {
    // Qt hides a widget when it gets a new parent, so the earlier visibility is remembered and
    // restored.
    const bool visible = w->isVisible();
    w->setParent(p);
    if (visible)
      w->show();
  }
  return pOld;
}

CWnd* CWnd::GetOwner() const { return m_pImpl->pOwner != nullptr ? m_pImpl->pOwner : GetParent(); }
void CWnd::SetOwner(CWnd* pOwnerWnd) { m_pImpl->pOwner = pOwnerWnd; }

CWnd* CWnd::GetTopLevelParent() const {
  VX_UI_THREAD(GetTopLevelParent());
  QWidget* w = Peer(this);
  return w != nullptr ? WndOf(w->window()) : nullptr;
}

// Climbs while the window is a child and has a parent, and ends at the first that is not. The
// result is this window itself if it is top-level, and it is not null.
CWnd* CWnd::GetParentOwner() const {
  CWnd* p = const_cast<CWnd*>(this);
  while (p->GetParent() != nullptr && (p->GetStyle() & WS_CHILD) != 0)
    p = p->GetParent();
  return p;
}

// A window is not its own child. Qt looks only within one top-level window, so an owned dialog
// does not count as a child of its owner.
BOOL CWnd::IsChild(const CWnd* pWnd) const {
  VX_UI_THREAD(IsChild(pWnd));
  QWidget* me = Peer(this);
  QWidget* w = Peer(pWnd);
  return me != nullptr && w != nullptr && w != me && me->isAncestorOf(w);
}

// If several children share an id, the first in child order wins.
CWnd* CWnd::GetDlgItem(int nID) const {
  VX_UI_THREAD(GetDlgItem(nID));
  // Items are the direct children; a nested child dialog (property page) holds its own items.
  for (CWnd* c : ChildWindows(this))
    if (c->GetDlgCtrlID() == nID)
      return c;
  return nullptr;
}

// Siblings are found by asking the parent for its list and stepping from this window's place in
// it. At either end there is no wrap; the result is null.
CWnd* CWnd::GetWindow(UINT nCmd) const {
  VX_UI_THREAD(GetWindow(nCmd));
  if (nCmd == GW_OWNER)
    return m_pImpl->pOwner;
  if (nCmd == GW_CHILD) {
    auto kids = ChildWindows(this);
    return kids.empty() ? nullptr : kids.front();
  }
  CWnd* pParent = GetParent();
  if (pParent == nullptr)
    return nullptr;
  auto sibs = ChildWindows(pParent);
  auto it = std::find(sibs.begin(), sibs.end(), this);
  if (it == sibs.end())
    return nullptr;
  switch (nCmd) {
    case GW_HWNDFIRST: return sibs.front();
    case GW_HWNDLAST: return sibs.back();
    case GW_HWNDNEXT: return it + 1 != sibs.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != sibs.begin() ? *(it - 1) : nullptr;
    default: return nullptr;
  }
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  auto kids = ChildWindows(this);
  if (kids.empty())
    return nullptr;
  auto it = std::find(kids.begin(), kids.end(), pWndCtl);
  const int n = static_cast<int>(kids.size());
  // For a control that is not in the list, the start is chosen so that the first step lands at an
  // end. With three children, forwards starts at 2 and goes to (2 + 1) % 3 = 0; backwards starts
  // at 0 and goes to (0 + 2) % 3 = 2.
  int i = it == kids.end() ? (bPrevious ? 0 : n - 1) : static_cast<int>(it - kids.begin());
  // Exactly n steps visit each child once and come to the starting control last, so it is returned
  // if it alone qualifies.
  for (int step = 0; step < n; ++step) {
    i = (i + (bPrevious ? n - 1 : 1)) % n;
    CWnd* c = kids[static_cast<size_t>(i)];
    if ((c->GetStyle() & (WS_TABSTOP | WS_VISIBLE)) == (WS_TABSTOP | WS_VISIBLE) && c->IsWindowEnabled())
      return c;
  }
  return nullptr;
}

CMenu* CWnd::GetMenu() const { return nullptr; }

// Dialog item helpers

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  if (CWnd* p = GetDlgItem(nID)) p->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
  CWnd* p = GetDlgItem(nID);
  if (p == nullptr) {
    // The caller's buffer becomes an empty string even if the item does not exist, so it can be
    // read without checking the result.
    if (lpStr != nullptr && nMaxCount > 0) lpStr[0] = '\0';
    return 0;
  }
  return p->GetWindowText(lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString.Empty();
  if (CWnd* p = GetDlgItem(nID)) p->GetWindowText(rString);
  return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  CString s;
  if (bSigned) s.Format("%d", static_cast<int>(nValue));
  else s.Format("%u", nValue);
  SetDlgItemText(nID, s);
}

// Accepts the text only if all of it, apart from surrounding blanks, is a number in range. "12abc"
// gives 0 and a false flag. Since 0 is also a valid number, lpTrans is the way to tell the two
// apart.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  CString s;
  GetDlgItemText(nID, s);
  s.Trim();
  const char* p = s.GetString();
  char* end = nullptr;
  // The conversions set errno on overflow but do not clear it, so an old value would look like a
  // failure.
  errno = 0;
  const long long v = bSigned ? std::strtoll(p, &end, 10) : static_cast<long long>(std::strtoull(p, &end, 10));
  // The test for a minus sign is needed because strtoull accepts one and wraps round:
  // "-18446744073709551615" would come out as 1 and pass the range check.
  const bool ok = end != p && *end == '\0' && errno == 0 &&
                  (bSigned ? (v >= INT32_MIN && v <= INT32_MAX) : (v >= 0 && v <= UINT32_MAX && *p != '-'));
  if (lpTrans != nullptr) *lpTrans = ok;
  return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck); }

// A missing button reads as unchecked.
UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  CWnd* p = GetDlgItem(nIDButton);
  return p != nullptr ? static_cast<UINT>(p->SendMessage(BM_GETCHECK)) : 0;
}

// Both ends of the range are included. If the chosen id lies outside it, every button in the range
// ends up unchecked.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the first checked id, or 0 if none is checked, so 0 should not be used as a button id.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (IsDlgButtonChecked(id)) return id;
  return 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* p = GetDlgItem(nID);
  return p != nullptr ? p->SendMessage(message, wParam, lParam) : 0;
}

// Input

CWnd* CWnd::SetCapture() {
  VX_UI_THREAD(SetCapture());
  CWnd* pOld = GetCapture();
  if (QWidget* w = Peer(this)) w->grabMouse();
  return pOld;
}

CWnd* CWnd::GetCapture() {
  VX_UI_THREAD(GetCapture());
  return WndOf(QWidget::mouseGrabber());
}

CWnd* CWnd::SetFocus() {
  VX_UI_THREAD(SetFocus());
  CWnd* pOld = GetFocus();
  if (QWidget* w = Peer(this)) w->setFocus(Qt::OtherFocusReason);
  return pOld;
}

CWnd* CWnd::GetFocus() {
  VX_UI_THREAD(GetFocus());
  // Focus exists only with a QApplication; a process that has just a core application gets null.
  return qobject_cast<QApplication*>(QCoreApplication::instance()) ? WndOf(QApplication::focusWidget()) : nullptr;
}

CWnd* CWnd::GetActiveWindow() {
  VX_UI_THREAD(GetActiveWindow());
  return qobject_cast<QApplication*>(QCoreApplication::instance()) ? WndOf(QApplication::activeWindow()) : nullptr;
}

CWnd* CWnd::WindowFromPoint(POINT point) {
  VX_UI_THREAD(WindowFromPoint(point));
  return WndOf(QApplication::widgetAt(point.x, point.y));
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*)(HWND, UINT, UINT_PTR, DWORD)) {
  VX_UI_THREAD(SetTimer(nIDEvent, nElapse, nullptr));
  QWidget* w = Peer(this);
  if (w == nullptr)
    return 0;
  // Setting an id again replaces its timer. Without this the old Qt timer would keep running while
  // the id no longer led to it.
  KillTimer(nIDEvent);
  // Qt fires a timer with interval 0 whenever the event loop is idle, which would keep the
  // processor busy, so the shortest is 1 ms.
  const int qtId = w->startTimer(std::max<UINT>(nElapse, 1));
  if (qtId == 0)
    return 0;
  // The two maps are inverses of each other and must change together: this one leads from Qt's id
  // to the window's, the next one back for KillTimer.
  m_pImpl->qtTimerToId[qtId] = nIDEvent;
  m_pImpl->idToQtTimer[nIDEvent] = qtId;
  return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
  VX_UI_THREAD(KillTimer(nIDEvent));
  auto it = m_pImpl->idToQtTimer.find(nIDEvent);
  if (it == m_pImpl->idToQtTimer.end())
    return FALSE;
  if (QWidget* w = Peer(this)) w->killTimer(it->second);
  // The entry is reached through the iterator, so this must come before the erase below, which
  // makes the iterator invalid.
  m_pImpl->qtTimerToId.erase(it->second);
  m_pImpl->idToQtTimer.erase(it);
  return TRUE;
}

// Free functions over handles

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  return p != nullptr ? p->SendMessage(message, wParam, lParam) : 0;
}

// Queues the message and returns at once. TRUE means queued, not handled, and the result of the
// handler is lost.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hWnd == nullptr || CWnd::FromHandlePermanent(hWnd) == nullptr || QCoreApplication::instance() == nullptr)
    return FALSE;
  vx::ui::PostToUiThread([hWnd, message, wParam, lParam] {
    // The window may have gone meanwhile; a message to a window that no longer exists is dropped.
    if (CWnd* p = CWnd::FromHandlePermanent(hWnd))
      p->SendMessage(message, wParam, lParam);
  });
  return TRUE;
}

BOOL IsWindow(HWND hWnd) { return CWnd::FromHandlePermanent(hWnd) != nullptr; }

// Frees the mouse whichever window holds it, and gives TRUE even if none does.
BOOL ReleaseCapture() {
  return vx::ui::CallOnUi([] {
    if (QWidget* g = QWidget::mouseGrabber()) g->releaseMouse();
    return TRUE;
  });
}

HWND GetCapture() { CWnd* p = CWnd::GetCapture(); return p != nullptr ? p->m_hWnd : nullptr; }
HWND GetFocus() { CWnd* p = CWnd::GetFocus(); return p != nullptr ? p->m_hWnd : nullptr; }
// A null or unknown handle leaves the focus where it is and returns null, the same answer as when
// no window had the focus before.
HWND SetFocus(HWND hWnd) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  CWnd* pOld = p != nullptr ? p->SetFocus() : nullptr;
  return pOld != nullptr ? pOld->m_hWnd : nullptr;
}

// Keeps the big and the small handle as numbers in widget properties and builds the window icon
// anew from both. The widget does not own the icons, so a handle must stay valid as long as it is
// set here.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  VX_UI_THREAD(SetIcon(hIcon, bBigIcon));
  QWidget* w = Peer(this);
  if (w == nullptr)
    return nullptr;
  const HICON old = GetIcon(bBigIcon);
  // Must be stored before the loop, which reads both handles back through GetIcon. The old one was
  // fetched above, before being overwritten.
  w->setProperty(bBigIcon ? "vxBigIcon" : "vxSmallIcon", QVariant::fromValue<qulonglong>(reinterpret_cast<qulonglong>(hIcon)));
  QIcon icon;
  for (BOOL big : {FALSE, TRUE}) {
    const QImage img = vx::ui::ImageOfIcon(GetIcon(big));
    if (!img.isNull())
      icon.addPixmap(QPixmap::fromImage(img));
  }
  w->setWindowIcon(icon);
  return old;
}

// A property that was not set converts to 0 and so to a null handle.
HICON CWnd::GetIcon(BOOL bBigIcon) const {
  VX_UI_THREAD(GetIcon(bBigIcon));
  QWidget* w = Peer(this);
  return w != nullptr ? reinterpret_cast<HICON>(w->property(bBigIcon ? "vxBigIcon" : "vxSmallIcon").toULongLong()) : nullptr;
}

namespace {

// A cursor resource of a library, made once and shared, as loaded cursors are. Handles stay valid
// until the process ends, so the table is never destroyed (a cursor must not outlive Qt's GUI).
HCURSOR ResourceCursor(UINT nId) {
  static std::mutex lock;
  static auto* cursors = new std::map<std::pair<const CResourceModule*, UINT>, QCursor*>;
  // The module is part of the key, since two libraries may use the same number for different
  // cursors.
  const CResourceModule* module = AfxGetResourceModule();
  std::lock_guard guard(lock);
  // Refers to the table's own slot, which is made empty if missing. If loading fails it stays
  // null, and the next call tries again.
  QCursor*& cursor = (*cursors)[{module, nId}];
  if (cursor == nullptr) {
    vx::ui::IconImage image;
    if (!vx::ui::LoadIconResource(RT_CURSOR, nId, 32, image))
      return nullptr;
    // Made on the UI thread because a QPixmap belongs there.
    vx::ui::CallOnUi([&] { cursor = new QCursor(QPixmap::fromImage(image.image), image.hotSpot.x(), image.hotSpot.y()); });
  }
  return reinterpret_cast<HCURSOR>(cursor);
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE, LPCTSTR lpCursorName) {
  // A small number packed into the pointer is a resource id; any other value is a real string,
  // which is why it can be printed below.
  if (!IS_INTRESOURCE(lpCursorName)) {
    std::fprintf(stderr, "platform_ui: cursor \"%s\": only numbered cursor resources exist\n", lpCursorName);
    return nullptr;
  }
  const auto nId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpCursorName));
  // These are the predefined system cursor numbers, such as 32512 for IDC_ARROW. They are matched
  // before the module's resources, so a resource with one of these numbers is not reached.
  switch (nId) {
    case 32512: return StandardCursor(Qt::ArrowCursor);
    case 32513: return StandardCursor(Qt::IBeamCursor);
    case 32514: return StandardCursor(Qt::WaitCursor);
    case 32515: return StandardCursor(Qt::CrossCursor);
    case 32516: return StandardCursor(Qt::UpArrowCursor);
    case 32642: return StandardCursor(Qt::SizeFDiagCursor);
    case 32643: return StandardCursor(Qt::SizeBDiagCursor);
    case 32644: return StandardCursor(Qt::SizeHorCursor);
    case 32645: return StandardCursor(Qt::SizeVerCursor);
    case 32646: return StandardCursor(Qt::SizeAllCursor);
    case 32648: return StandardCursor(Qt::ForbiddenCursor);
    case 32649: return StandardCursor(Qt::PointingHandCursor);
    case 32650: return StandardCursor(Qt::BusyCursor);
    default: return ResourceCursor(nId);
  }
}

HICON LoadIcon(HINSTANCE, LPCTSTR lpIconName) {
  if (!IS_INTRESOURCE(lpIconName)) {
    std::fprintf(stderr, "platform_ui: icon \"%s\": only numbered icon resources exist\n", lpIconName);
    return nullptr;
  }
  // As the system's, a loaded icon is shared: made once per resource module and id, and kept.
  static std::mutex lock;
  static auto* icons = new std::map<std::pair<const CResourceModule*, UINT>, HICON>;
  const UINT nId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpIconName));
  // Held while loading too, so two threads asking for the same icon get one handle and do not make
  // it twice.
  std::lock_guard guard(lock);
  HICON& hIcon = (*icons)[{AfxGetResourceModule(), nId}];
  if (hIcon != nullptr) return hIcon;
  vx::ui::IconImage image;
  // The slot stays null on failure, so a later call tries again.
  if (!vx::ui::LoadIconResource(RT_ICON, nId, 32, image)) return nullptr;
  hIcon = vx::ShareIcon(vx::ui::IconOfImage(image.image, image.hotSpot, true));
  return hIcon;
}

// Puts the cursor on the window whose message is being handled, or else on the one holding the
// mouse. If there is neither, or the cursor is null, it is only remembered and no widget changes.
HCURSOR SetCursor(HCURSOR hCursor) {
  const HCURSOR old = t_hCursor;
  t_hCursor = hCursor;
  vx::ui::CallOnUi([hCursor] {
    const MSG* msg = vx::ui::CurrentMessage();
    QWidget* w = nullptr;
    if (msg != nullptr)
      w = vx::ui::WidgetOf(msg->hwnd);
    if (w == nullptr)
      w = QWidget::mouseGrabber();
    if (w == nullptr || hCursor == nullptr)
      return;
    // The handle is the address of a QCursor, so only handles from LoadCursor or of the same kind
    // may be passed in.
    w->setCursor(*reinterpret_cast<QCursor*>(hCursor));
  });
  return old;
}

HCURSOR GetCursor() { return t_hCursor; }

// As on the desktop, the key state is the one of the input being handled, so a click with Shift
// held reads Shift down in its handler however soon the key is let go.
SHORT GetKeyState(int nVirtKey) { return vx::ui::KeyDownAtLastInput(nVirtKey) ? static_cast<SHORT>(0x8000) : 0; }

// Asks for the state now, not at the last input as GetKeyState does. Only Shift, Control, Alt and
// three mouse buttons are known; other keys read as up. Left and right Shift or Control give the
// same answer.
SHORT GetAsyncKeyState(int nVirtKey) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
    return 0;
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  bool down = false;
  switch (nVirtKey) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: down = mods & Qt::ShiftModifier; break;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: down = mods & Qt::ControlModifier; break;
    case VK_MENU: down = mods & Qt::AltModifier; break;
    case VK_LBUTTON: down = buttons & Qt::LeftButton; break;
    case VK_RBUTTON: down = buttons & Qt::RightButton; break;
    case VK_MBUTTON: down = buttons & Qt::MiddleButton; break;
    default: down = false; break;
  }
  // The top bit marks a key as down and makes the SHORT negative, so callers may test the bit or
  // the sign.
  return down ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetCursorPos(LPPOINT lpPoint) {
  const QPoint p = QCursor::pos();
  *lpPoint = CPoint(p.x(), p.y());
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  vx::ui::CallOnUi([x, y] { QCursor::setPos(x, y); });
  return TRUE;
}

// As in the other handle functions below that fill a structure, FALSE means an unknown handle, and
// the caller's data is then left unchanged.
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  if (p == nullptr) return FALSE;
  p->ClientToScreen(lpPoint);
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  if (p == nullptr) return FALSE;
  p->ScreenToClient(lpPoint);
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  if (p == nullptr) return FALSE;
  p->GetClientRect(lpRect);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  if (p == nullptr) return FALSE;
  p->GetWindowRect(lpRect);
  return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  if (p == nullptr) return FALSE;
  p->InvalidateRect(lpRect, bErase);
  return TRUE;
}

// FALSE has two meanings here: the handle is unknown, or the window was not disabled before.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  return p != nullptr ? p->EnableWindow(bEnable) : FALSE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  return p != nullptr ? p->ShowWindow(nCmdShow) : FALSE;
}

BOOL DestroyWindow(HWND hWnd) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  return p != nullptr ? p->DestroyWindow() : FALSE;
}

HWND GetParent(HWND hWnd) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  CWnd* q = p != nullptr ? p->GetParent() : nullptr;
  return q != nullptr ? q->m_hWnd : nullptr;
}

HWND GetDlgItem(HWND hDlg, int nID) {
  CWnd* p = CWnd::FromHandlePermanent(hDlg);
  CWnd* q = p != nullptr ? p->GetDlgItem(nID) : nullptr;
  return q != nullptr ? q->m_hWnd : nullptr;
}

// A window that draws itself has no stored class and reports "AfxWnd". The name is cut to fit: a
// buffer of 4 receives "Afx" and the result is 3.
int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount) {
  CWnd* p = CWnd::FromHandlePermanent(hWnd);
  if (p == nullptr || lpClassName == nullptr || nMaxCount <= 0)
    return 0;
  const CString cls = p->Impl().sClass.IsEmpty() ? CString("AfxWnd") : p->Impl().sClass;
  const int n = std::min(cls.GetLength(), nMaxCount - 1);
  std::copy(cls.GetString(), cls.GetString() + n, lpClassName);
  lpClassName[n] = '\0';
  return n;
}

// Hands the question to the prompt service and returns its answer. Null texts become empty
// strings, and the owner handle is null if this object has no window.
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  vx::MessagePrompt prompt;
  prompt.hWndOwner = m_hWnd;
  prompt.sText = lpszText != nullptr ? lpszText : "";
  prompt.sCaption = lpszCaption != nullptr ? lpszCaption : "";
  prompt.nType = nType;
  return vx::GetPromptService().ShowMessage(prompt);
}
