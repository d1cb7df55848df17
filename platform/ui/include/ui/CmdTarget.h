// CCmdTarget: the root of everything that receives commands, with the message map that binds
// command ids (single ids and id ranges), control notifications and the system's own message
// numbers to member functions, and the routing of a command along a chain of targets.
#pragma once

#include <base/String.h>
#include <ui/Object.h>
#include <ui/WinDefs.h>

#include <functional>

#include "platform_uiExport.h"

class CCmdTarget;
class CCmdUI;

// Command codes that OnCmdMsg is asked with besides control notification codes.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)
#define CN_NOTIFY_WM (-2)

namespace vx {

// What a message-map entry matches and how it calls its handler.
enum class MapKind { Command, CommandRange, UpdateUI, UpdateUIRange, Control, ControlRange, Notify, NotifyRange, Message };

struct MsgMapEntry {
  MapKind kind;
  UINT nMessage;  // window message for Message entries
  int nCode;      // notification code for Control and Notify entries
  UINT nID;
  UINT nLastID;
  // Calls the handler; pExtra is a CCmdUI* for update entries, an (NMHDR*, LRESULT*) pair for
  // notifications and a (WPARAM, LPARAM, LRESULT*) triple for messages.
  std::function<BOOL(CCmdTarget*, UINT nID, void* pExtra)> call;
};

struct MsgMap {
  const MsgMap* (*pfnGetBaseMap)();
  const MsgMapEntry* pEntries;
  size_t nEntries;
};

/// The id under which a control's message map holds its reflected notifications.
constexpr UINT kReflectedNotifyId = 0xFFFFFFFFu;

struct NotifyArgs {
  NMHDR* pNMHDR;
  LRESULT* pResult;
};

struct MessageArgs {
  WPARAM wParam;
  LPARAM lParam;
  LRESULT* pResult;
};

template <class T>
MsgMapEntry MapCommand(UINT id, void (T::*pfn)()) {
  return {MapKind::Command, WM_COMMAND, CN_COMMAND, id, id,
          [pfn](CCmdTarget* p, UINT, void*) { (static_cast<T*>(p)->*pfn)(); return TRUE; }};
}
template <class T>
MsgMapEntry MapCommandEx(UINT id, BOOL (T::*pfn)(UINT)) {
  return {MapKind::Command, WM_COMMAND, CN_COMMAND, id, id,
          [pfn](CCmdTarget* p, UINT n, void*) { return (static_cast<T*>(p)->*pfn)(n); }};
}
template <class T>
MsgMapEntry MapCommandExRange(UINT first, UINT last, BOOL (T::*pfn)(UINT)) {
  return {MapKind::CommandRange, WM_COMMAND, CN_COMMAND, first, last,
          [pfn](CCmdTarget* p, UINT n, void*) { return (static_cast<T*>(p)->*pfn)(n); }};
}
template <class T>
MsgMapEntry MapCommandRange(UINT first, UINT last, void (T::*pfn)(UINT)) {
  return {MapKind::CommandRange, WM_COMMAND, CN_COMMAND, first, last,
          [pfn](CCmdTarget* p, UINT n, void*) { (static_cast<T*>(p)->*pfn)(n); return TRUE; }};
}
template <class T>
MsgMapEntry MapUpdate(UINT id, void (T::*pfn)(CCmdUI*)) {
  return {MapKind::UpdateUI, WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id,
          [pfn](CCmdTarget* p, UINT, void* x) { (static_cast<T*>(p)->*pfn)(static_cast<CCmdUI*>(x)); return TRUE; }};
}
template <class T>
MsgMapEntry MapUpdateRange(UINT first, UINT last, void (T::*pfn)(CCmdUI*)) {
  return {MapKind::UpdateUIRange, WM_COMMAND, CN_UPDATE_COMMAND_UI, first, last,
          [pfn](CCmdTarget* p, UINT, void* x) { (static_cast<T*>(p)->*pfn)(static_cast<CCmdUI*>(x)); return TRUE; }};
}
template <class T>
MsgMapEntry MapControl(int code, UINT id, void (T::*pfn)()) {
  return {MapKind::Control, WM_COMMAND, code, id, id,
          [pfn](CCmdTarget* p, UINT, void*) { (static_cast<T*>(p)->*pfn)(); return TRUE; }};
}
template <class T>
MsgMapEntry MapControlRange(int code, UINT first, UINT last, void (T::*pfn)(UINT)) {
  return {MapKind::ControlRange, WM_COMMAND, code, first, last,
          [pfn](CCmdTarget* p, UINT n, void*) { (static_cast<T*>(p)->*pfn)(n); return TRUE; }};
}
template <class T>
MsgMapEntry MapNotify(int code, UINT id, void (T::*pfn)(NMHDR*, LRESULT*)) {
  return {MapKind::Notify, WM_NOTIFY, code, id, id, [pfn](CCmdTarget* p, UINT, void* x) {
            auto* a = static_cast<NotifyArgs*>(x);
            (static_cast<T*>(p)->*pfn)(a->pNMHDR, a->pResult);
            return TRUE;
          }};
}
template <class T>
MsgMapEntry MapNotifyRange(int code, UINT first, UINT last, void (T::*pfn)(UINT, NMHDR*, LRESULT*)) {
  return {MapKind::NotifyRange, WM_NOTIFY, code, first, last, [pfn](CCmdTarget* p, UINT n, void* x) {
            auto* a = static_cast<NotifyArgs*>(x);
            (static_cast<T*>(p)->*pfn)(n, a->pNMHDR, a->pResult);
            return TRUE;
          }};
}
template <class T>
MsgMapEntry MapMessage(UINT msg, LRESULT (T::*pfn)(WPARAM, LPARAM)) {
  return {MapKind::Message, msg, 0, 0, 0, [pfn](CCmdTarget* p, UINT, void* x) {
            auto* a = static_cast<MessageArgs*>(x);
            *a->pResult = (static_cast<T*>(p)->*pfn)(a->wParam, a->lParam);
            return TRUE;
          }};
}

}  // namespace vx

class PLATFORM_UI_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  /// Offers a command (nCode CN_COMMAND, pExtra null), an update-UI request (CN_UPDATE_COMMAND_UI,
  /// pExtra a CCmdUI*), a control notification (its code) or a WM_NOTIFY (CN_NOTIFY_WM, pExtra a
  /// vx::NotifyArgs*) to this target's message map; TRUE when a handler took it. Derived classes
  /// extend the chain by offering it to further targets.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra);

  /// Runs the handler bound to window message `message` in the map, if any.
  BOOL DispatchMapMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  static const vx::MsgMap* GetThisMessageMap();

protected:
  virtual const vx::MsgMap* GetMessageMap() const;
};

// CCmdUI: the state a command's update handler sets on the menu item, button or control that
// shows the command. Derived kinds apply the state to their own user-interface element.
class PLATFORM_UI_API CCmdUI {
public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  /// Routes the update request to pTarget; TRUE when a handler (or the default) decided.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CCmdTarget* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
};

// The message map macros of the system's classes.
#define DECLARE_MESSAGE_MAP()                                  \
public:                                                        \
  static const vx::MsgMap* GetThisMessageMap();                \
                                                               \
protected:                                                     \
  const vx::MsgMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                 \
  const vx::MsgMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const vx::MsgMap* theClass::GetThisMessageMap() {                            \
    typedef theClass ThisClass;                                                \
    typedef baseClass TheBaseClass;                                            \
    static const vx::MsgMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                  \
  }                                                                                        \
  ;                                                                                        \
  static const vx::MsgMap map = {&TheBaseClass::GetThisMessageMap, entries,                \
                                 sizeof(entries) / sizeof(entries[0])};                    \
  return &map;                                                                             \
  }

#define ON_COMMAND(id, fn) vx::MapCommand<ThisClass>(id, &ThisClass::fn),
#define ON_COMMAND_EX(id, fn) vx::MapCommandEx<ThisClass>(id, &ThisClass::fn),
#define ON_COMMAND_EX_RANGE(first, last, fn) vx::MapCommandExRange<ThisClass>(first, last, &ThisClass::fn),
#define ON_COMMAND_RANGE(first, last, fn) vx::MapCommandRange<ThisClass>(first, last, &ThisClass::fn),
#define ON_UPDATE_COMMAND_UI(id, fn) vx::MapUpdate<ThisClass>(id, &ThisClass::fn),
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) vx::MapUpdateRange<ThisClass>(first, last, &ThisClass::fn),
#define ON_CONTROL(code, id, fn) vx::MapControl<ThisClass>(code, id, &ThisClass::fn),
#define ON_CONTROL_RANGE(code, first, last, fn) vx::MapControlRange<ThisClass>(code, first, last, &ThisClass::fn),
#define ON_NOTIFY(code, id, fn) vx::MapNotify<ThisClass>(static_cast<int>(code), id, &ThisClass::fn),
#define ON_NOTIFY_RANGE(code, first, last, fn) vx::MapNotifyRange<ThisClass>(static_cast<int>(code), first, last, &ThisClass::fn),
// A control's own handler of a notification it sends its parent (reflected to the control first;
// the parent does not see it then).
#define ON_NOTIFY_REFLECT(code, fn) \
  vx::MapNotify<ThisClass>(static_cast<int>(code), vx::kReflectedNotifyId, &ThisClass::fn),
#define ON_MESSAGE(msg, fn) vx::MapMessage<ThisClass>(msg, &ThisClass::fn),
#define ON_REGISTERED_MESSAGE(msg, fn) vx::MapMessage<ThisClass>(msg, &ThisClass::fn),

#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_CLBN_CHKCHANGE(id, fn) ON_CONTROL(CLBN_CHKCHANGE, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)

// Window messages reach the virtual handlers (OnPaint, OnSize, ...) directly; these entries
// only keep the familiar message-map lines valid.
#define VX_VIRTUAL_HANDLER_ENTRY {vx::MapKind::Message, WM_NULL, 0, 0, 0, {}},
#define ON_WM_CREATE() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_DESTROY() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_CLOSE() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_SIZE() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_MOVE() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_PAINT() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_ERASEBKGND() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_LBUTTONDOWN() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_LBUTTONUP() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_LBUTTONDBLCLK() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_RBUTTONDOWN() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_RBUTTONUP() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_RBUTTONDBLCLK() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_MBUTTONDOWN() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_MBUTTONUP() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_MBUTTONDBLCLK() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_MOUSEMOVE() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_MOUSEWHEEL() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_KEYDOWN() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_KEYUP() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_SYSKEYDOWN() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_CHAR() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_TIMER() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_SETCURSOR() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_CONTEXTMENU() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_CTLCOLOR() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_SETFOCUS() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_KILLFOCUS() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_HSCROLL() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_VSCROLL() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_DRAWITEM() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_MEASUREITEM() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_SHOWWINDOW() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_CAPTURECHANGED() VX_VIRTUAL_HANDLER_ENTRY
#define ON_WM_GETMINMAXINFO() VX_VIRTUAL_HANDLER_ENTRY
