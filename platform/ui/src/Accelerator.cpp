// Accelerator tables, their resource form, and the translate/dispatch of key messages.
#include <ui/Accelerator.h>
#include <ui/Wnd.h>

#include "KeyDispatch.h"
#include "Peer.h"
#include "ResourceText.h"

#include <base/ResourceModule.h>

#include <QApplication>
#include <QKeyEvent>

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace {

// Turns key presses into WM_COMMAND by way of accelerator tables and hands other keys back to Qt.
// Tables come from resource text or an array; a handle is the table's address and counts only
// while it is in g_tables, guarded by g_tableLock. During pre-translation a CPreTranslating object
// keeps the widget and event in thread-local variables, from which TranslateAccelerator takes the
// modifiers and DispatchMessage the event to send again.
struct AccelTable {
  std::vector<ACCEL> entries;
};

std::mutex g_tableLock;
std::set<AccelTable*> g_tables;

// Compares the address without reading through it, so null or an unknown handle gives null. It
// locks g_tableLock, which is not recursive: callers must not hold it.
AccelTable* TableOf(HACCEL h) {
  auto* t = reinterpret_cast<AccelTable*>(h);
  std::lock_guard lock(g_tableLock);
  return g_tables.count(t) != 0 ? t : nullptr;
}

HACCEL NewTable(std::vector<ACCEL> entries) {
  auto* t = new AccelTable{std::move(entries)};
  std::lock_guard lock(g_tableLock);
  g_tables.insert(t);
  return reinterpret_cast<HACCEL>(t);
}

UINT NamedKey(const std::string& name) {
  static const std::map<std::string, UINT> keys = {
      {"VK_BACK", VK_BACK},     {"VK_TAB", VK_TAB},       {"VK_RETURN", VK_RETURN}, {"VK_ESCAPE", VK_ESCAPE},
      {"VK_SPACE", VK_SPACE},   {"VK_PRIOR", VK_PRIOR},   {"VK_NEXT", VK_NEXT},     {"VK_END", VK_END},
      {"VK_HOME", VK_HOME},     {"VK_LEFT", VK_LEFT},     {"VK_UP", VK_UP},         {"VK_RIGHT", VK_RIGHT},
      {"VK_DOWN", VK_DOWN},     {"VK_INSERT", VK_INSERT}, {"VK_DELETE", VK_DELETE}, {"VK_ADD", VK_ADD},
      {"VK_SUBTRACT", VK_SUBTRACT}};
  const auto it = keys.find(name);
  if (it != keys.end())
    return it->second;
  if (name.rfind("VK_F", 0) == 0 && name.size() > 4) {
    UINT n = 0;
    // The digits start at index 4: VK_F5 gives n = 5 and so VK_F1 + 4. Zero is refused, as it
    // would give the code just below VK_F1.
    if (vx::ui::ParseResourceNumber(name.substr(4), 24, n) && n >= 1)
      return VK_F1 + n - 1;
  }
  return 0;
}

// One line: key, command[, VIRTKEY][, CONTROL][, SHIFT][, ALT][, NOINVERT].
bool ParseLine(const std::string& line, ACCEL& a, CString& sError) {
  const std::vector<std::string> f = vx::ui::SplitFields(line);
  if (f.size() < 2) { sError.Format("expected key and command in \"%s\"", line.c_str()); return false; }
  a = ACCEL{0, 0, 0};
  UINT cmd = 0;
  if (!vx::ui::ParseResourceNumber(f[1], 0xFFFF, cmd)) { sError.Format("bad command id \"%s\"", f[1].c_str()); return false; }
  a.cmd = static_cast<WORD>(cmd);
  bool virtKey = false;
  for (size_t i = 2; i < f.size(); ++i) {
    if (f[i] == "VIRTKEY") virtKey = true;
    else if (f[i] == "CONTROL") a.fVirt |= FCONTROL;
    else if (f[i] == "SHIFT") a.fVirt |= FSHIFT;
    else if (f[i] == "ALT") a.fVirt |= FALT;
    else if (f[i] == "NOINVERT" || f[i] == "ASCII") continue;
    else { sError.Format("unknown option \"%s\"", f[i].c_str()); return false; }
  }
  // Set for character keys too, since matching is by virtual key code; the line's own VIRTKEY
  // matters only for the Shift rule below.
  a.fVirt |= FVIRTKEY;
  const std::string& key = f[0];
  if (key.size() == 3 && key.front() == '"' && key.back() == '"') {
    const char c = key[1];
    // Letter keys have the code of the capital: "s" with CONTROL is stored as 'S' with FCONTROL
    // and no Shift.
    a.key = static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // A character key without VIRTKEY names the typed character: an upper-case letter is Shift.
    if (!virtKey && c >= 'A' && c <= 'Z') a.fVirt |= FSHIFT;
    return true;
  }
  a.key = static_cast<WORD>(NamedKey(key));
  if (a.key == 0) { sError.Format("unknown key \"%s\"", key.c_str()); return false; }
  return true;
}

BYTE CurrentModifiers() {
  // Negative means no event is being pre-translated; 0 is a valid answer, no modifier held, and
  // must not fall through to the key state.
  const int fromEvent = vx::ui::PreTranslateModifiers();
  if (fromEvent >= 0)
    return static_cast<BYTE>(fromEvent);
  BYTE m = 0;
  if (GetKeyState(VK_SHIFT) < 0) m |= FSHIFT;
  if (GetKeyState(VK_CONTROL) < 0) m |= FCONTROL;
  if (GetKeyState(VK_MENU) < 0) m |= FALT;
  return m;
}

thread_local QWidget* t_pWidget = nullptr;
thread_local QKeyEvent* t_pEvent = nullptr;
thread_local bool t_bRedispatching = false;

}  // namespace

namespace vx::ui {

// Saves the outer widget and event so that pre-translations can nest; the destructor puts them
// back. Objects must therefore end in reverse order, and the event must outlive its object.
CPreTranslating::CPreTranslating(QWidget* w, QKeyEvent* e) : m_pPrevWidget(t_pWidget), m_pPrevEvent(t_pEvent) {
  t_pWidget = w;
  t_pEvent = e;
}

CPreTranslating::~CPreTranslating() {
  t_pWidget = m_pPrevWidget;
  t_pEvent = m_pPrevEvent;
}

int PreTranslateModifiers() {
  if (t_pEvent == nullptr)
    return -1;
  const Qt::KeyboardModifiers mods = t_pEvent->modifiers();
  return ((mods & Qt::ShiftModifier) ? FSHIFT : 0) | ((mods & Qt::ControlModifier) ? FCONTROL : 0) |
         ((mods & Qt::AltModifier) ? FALT : 0);
}

bool IsRedispatching() { return t_bRedispatching; }

bool RedispatchPreTranslated(const MSG* msg) {
  if (t_pEvent == nullptr || t_pWidget == nullptr || msg->hwnd != HandleOf(t_pWidget))
    return false;
  // sendEvent delivers before it returns, so the copy can live on the stack; the flag is up only
  // during that delivery.
  QKeyEvent copy(t_pEvent->type(), t_pEvent->key(), t_pEvent->modifiers(), t_pEvent->text(), t_pEvent->isAutoRepeat());
  t_bRedispatching = true;
  QApplication::sendEvent(t_pWidget, &copy);
  t_bRedispatching = false;
  return true;
}

}  // namespace vx::ui

HACCEL LoadAccelerators(HINSTANCE, LPCTSTR lpTableName) {
  const UINT nId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpTableName));
  std::string text;
  if (!vx::ui::FindResourceText(RT_ACCELERATOR, nId, "accelerator table", text))
    return nullptr;
  const std::vector<std::string> lines = vx::ui::ResourceLines(text);
  CString sError;
  // Heading, BEGIN and END alone pass and give an empty table.
  if (lines.size() < 3 || lines[0] != "ACCELERATORS" || lines[1] != "BEGIN" || lines.back() != "END") {
    vx::ui::ReportResourceError("accelerator table", nId, "expected ACCELERATORS, BEGIN ... END");
    return nullptr;
  }
  std::vector<ACCEL> entries;
  // Stops before END: of 5 lines, indexes 2 and 3 are parsed. One bad line rejects the whole
  // table.
  for (size_t i = 2; i + 1 < lines.size(); ++i) {
    ACCEL a{};
    if (!ParseLine(lines[i], a, sError)) {
      vx::ui::ReportResourceError("accelerator table", nId, sError);
      return nullptr;
    }
    entries.push_back(a);
  }
  return NewTable(std::move(entries));
}

HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel) {
  if (paccel == nullptr || cAccel <= 0)
    return nullptr;
  std::vector<ACCEL> entries(paccel, paccel + cAccel);
  for (ACCEL& a : entries) a.fVirt |= FVIRTKEY;
  return NewTable(std::move(entries));
}

BOOL DestroyAcceleratorTable(HACCEL hAccel) {
  AccelTable* t = TableOf(hAccel);
  if (t == nullptr)
    return FALSE;
  {
    std::lock_guard lock(g_tableLock);
    g_tables.erase(t);
  }
  delete t;
  return TRUE;
}

// A null destination asks for the number of entries. Otherwise, of 5 entries, room for 3 takes 3
// and a negative room takes none.
int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries) {
  const AccelTable* t = TableOf(hAccelSrc);
  if (t == nullptr)
    return 0;
  const int n = static_cast<int>(t->entries.size());
  if (lpAccelDst == nullptr)
    return n;
  const int copied = std::min(n, std::max(cAccelEntries, 0));
  std::copy(t->entries.begin(), t->entries.begin() + copied, lpAccelDst);
  return copied;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg) {
  const AccelTable* t = TableOf(hAccTable);
  if (t == nullptr || lpMsg == nullptr || hWnd == nullptr)
    return FALSE;
  if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)
    return FALSE;
  const BYTE mods = CurrentModifiers();
  for (const ACCEL& a : t->entries) {
    // Modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S. FVIRTKEY is
    // masked out because mods never holds it. The first match wins, and the 1 in the high word
    // marks the command as an accelerator's.
    if (a.key != lpMsg->wParam || (a.fVirt & (FSHIFT | FCONTROL | FALT)) != mods)
      continue;
    ::SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return TRUE;
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG* lpMsg) {
  return lpMsg != nullptr && (lpMsg->message == WM_KEYDOWN || lpMsg->message == WM_SYSKEYDOWN);
}

LRESULT DispatchMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr)
    return 0;
  const bool key = lpMsg->message == WM_KEYDOWN || lpMsg->message == WM_SYSKEYDOWN || lpMsg->message == WM_KEYUP;
  // The Qt event carries the key's text as well; sending the message too would handle the key
  // twice.
  if (key && vx::ui::RedispatchPreTranslated(lpMsg))
    return 0;
  return ::SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}
