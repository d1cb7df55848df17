// The private state behind a CWnd: its Qt peer and what the window layer keeps beside it.
#pragma once

#include <ui/Wnd.h>

#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>
#include <mutex>

namespace vx::ui {

class Backing;

// Implemented by every peer widget: the way back from the widget to its window.
class IPeer {
public:
  virtual ~IPeer() = default;
  virtual QWidget* Widget() = 0;
};

struct WndImpl {
  QPointer<QWidget> peer;
  CString sClass;           // the control class the peer was made for ("" for a self-drawn window)
  DWORD dwStyle = 0;
  DWORD dwExStyle = 0;
  int nID = 0;
  CWnd* pOwner = nullptr;
  bool bRedraw = true;
  bool bDestroying = false;
  bool bErasePending = true;         // the next paint erases the background first
  bool bBackingPainted = false;      // this paint drew into the backing bitmap
  bool bInPaintEvent = false;        // OnPaint runs inside the peer's paint event
  CRect rcPaint;                     // the area being painted
  QRegion invalid;                   // what the window asked to repaint (self-drawn windows)
  std::map<int, UINT_PTR> qtTimerToId;
  std::map<UINT_PTR, int> idToQtTimer;
  std::shared_ptr<Backing> backing;  // 32-bit backing bitmap of windows that draw themselves
  std::mutex rectLock;
  CRect rcClient;                    // cached client rectangle, readable from any thread
};

/// Window handle of a widget (the handle is the widget's address) and back.
HWND HandleOf(const QWidget* w);
QWidget* WidgetOf(HWND h);

/// Registers or forgets the window object behind a handle.
void MapHandle(HWND h, CWnd* pWnd);
void UnmapHandle(HWND h, CWnd* pWnd);

/// The peer of a window, checked for user-interface-thread use; null when there is none.
QWidget* Peer(const CWnd* pWnd);

/// Makes the peer widget for a window class and style; null for an unknown class.
QWidget* CreatePeer(const CString& sClass, DWORD dwStyle, QWidget* parent, CWnd* pWnd);

/// Attaches a window object to a peer that exists already (subclassing).
void AttachPeer(CWnd* pWnd, QWidget* peer);

/// Sends a control notification (WM_COMMAND with the control's id and code) to its parent.
void NotifyParent(QWidget* control, int nCode);

/// Sends a WM_NOTIFY with the given header to the control's parent.
LRESULT NotifyParent(QWidget* control, NMHDR& hdr);

/// Asks a top-level window with a sizing frame for its size limits (WM_GETMINMAXINFO) and
/// applies them to its peer.
void ApplyTrackSize(CWnd* pWnd);

/// Text conversion between our UTF-8 strings and Qt's.
QString ToQt(const char* s);
CString FromQt(const QString& s);

}  // namespace vx::ui

namespace vx::ui {

/// TRUE for the names of the standard control classes.
bool IsControlClass(const CString& sClass);

/// The control class's own handling of a message sent to it (BM_SETCHECK and the like); FALSE
/// when the class does not handle the message.
bool ControlDefProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

/// Applies a changed style word to the peer where the control shows it (read-only edits...).
void ApplyStyle(CWnd* pWnd);

}  // namespace vx::ui
