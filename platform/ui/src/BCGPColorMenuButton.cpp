// CBCGPColorMenuButton: the colour entries and the colours chosen per command.
#include <ui/BCGPColorMenuButton.h>
#include <ui/BCGPGlobalData.h>
#include <ui/Wnd.h>

#include <map>
#include <mutex>

namespace {

// Holds the settings and colour of a toolbar menu button, plus one map for the whole process from
// command ID to the colour last set for it. SetColor writes both the button and the map, then may
// notify the owner window. A button built later with the same command ID starts with the mapped
// colour, while buttons that already exist are not updated from the map. g_colorLock guards every
// access to the map.
std::mutex g_colorLock;
std::map<UINT, COLORREF> g_colors;

// The palette: the standard colours of the desktop's colour picker, in its order.
const COLORREF kPalette[] = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                             RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                             RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                             RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

}  // namespace

IMPLEMENT_SERIAL(CBCGPColorMenuButton, CBCGPToolbarMenuButton, 1)

CBCGPColorMenuButton::CBCGPColorMenuButton() : m_colors(std::begin(kPalette), std::end(kPalette)) {}

CBCGPColorMenuButton::CBCGPColorMenuButton(UINT uiCmdID, const CString& strText, CPalette*)
    : CBCGPToolbarMenuButton(uiCmdID, nullptr, -1, strText), m_colors(std::begin(kPalette), std::end(kPalette)) {
  const COLORREF stored = GetColorByCmdID(uiCmdID);
  // The value -1, all bits set, means that no colour was stored for this command; m_Color then
  // keeps its initial value.
  if (stored != static_cast<COLORREF>(-1))
    m_Color = stored;
}

CBCGPColorMenuButton::~CBCGPColorMenuButton() = default;

void CBCGPColorMenuButton::CopyFrom(const CBCGPToolbarButton& src) {
  CBCGPToolbarMenuButton::CopyFrom(src);
  const auto* p = dynamic_cast<const CBCGPColorMenuButton*>(&src);
  // A source of another class has only its base part to give, and copying from itself needs
  // nothing more.
  if (p == nullptr || p == this)
    return;
  // The colour is copied directly, not through SetColor, so copying neither writes the map nor
  // sends a message.
  m_Color = p->m_Color;
  m_colorAutomatic = p->m_colorAutomatic;
  m_bAutomatic = p->m_bAutomatic;
  m_bOther = p->m_bOther;
  m_strAutomatic = p->m_strAutomatic;
  m_strOther = p->m_strOther;
  m_nColumns = p->m_nColumns;
  m_uiTearOffID = p->m_uiTearOffID;
  m_nVertDockColumns = p->m_nVertDockColumns;
  m_nHorzDockRows = p->m_nHorzDockRows;
  m_colors = p->m_colors;
}

void CBCGPColorMenuButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable) {
  m_bAutomatic = bEnable;
  m_strAutomatic = lpszLabel != nullptr ? lpszLabel : "";
  m_colorAutomatic = colorAutomatic;
}

void CBCGPColorMenuButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL, BOOL bEnable) {
  m_bOther = bEnable;
  m_strOther = lpszLabel != nullptr ? lpszLabel : "";
}

void CBCGPColorMenuButton::EnableTearOff(UINT uiID, int nVertDockColumns, int nHorzDockRows) {
  m_uiTearOffID = uiID;
  m_nVertDockColumns = nVertDockColumns;
  m_nHorzDockRows = nHorzDockRows;
}

void CBCGPColorMenuButton::SetColor(COLORREF clr, BOOL bNotify) {
  m_Color = clr;
  // The button and the map are both up to date, and the lock is released again, before the message
  // goes out, so its handler can read or set colours by command ID without deadlock.
  SetColorByCmdID(m_nID, clr);
  if (bNotify && m_pWndParent != nullptr)
    if (CWnd* pOwner = m_pWndParent->GetOwner())
      pOwner->SendMessage(BCGM_COLOR_CHANGED, m_nID, static_cast<LPARAM>(clr));
}

COLORREF CBCGPColorMenuButton::GetColorByCmdID(UINT uiCmdID) {
  std::lock_guard lock(g_colorLock);
  // A lookup by find leaves the map unchanged; operator[] would add an entry of 0, which is black,
  // for an unknown command.
  const auto it = g_colors.find(uiCmdID);
  return it != g_colors.end() ? it->second : static_cast<COLORREF>(-1);
}

void CBCGPColorMenuButton::SetColorByCmdID(UINT uiCmdID, COLORREF color) {
  std::lock_guard lock(g_colorLock);
  g_colors[uiCmdID] = color;
}
