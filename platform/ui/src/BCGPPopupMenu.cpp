// CBCGPPopupMenu: the frame's hook, item menus through the prompt service, and popups that draw
// themselves.
#include <ui/BCGPColorMenuButton.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/BCGPPopupMenu.h>
#include <ui/BCGPToolbarMenuButton.h>
#include <ui/WinApp.h>

#include <base/Prompt.h>

#include "UiResources.h"
#include "WndImpl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <map>

namespace {

// Colour entries of a colour button get command ids of their own while the menu is shown.
constexpr UINT kFirstColorItem = 0xFE00;

struct ColorChoice {
  CBCGPColorMenuButton* pButton;
  COLORREF color;  // CLR_DEFAULT for automatic, CLR_NONE for "other"
  bool other;
};

// Applies an item's update handler to the prompt's menu item.
class CMenuItemCmdUI : public CCmdUI {
public:
  explicit CMenuItemCmdUI(vx::MenuItem& item) : m_item(item) { m_nID = item.nId; }
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    m_item.bEnabled = bOn;
  }
  void SetCheck(int nCheck) override { m_item.bChecked = nCheck != 0; }
  void SetText(LPCTSTR lpszText) override { m_item.sText = lpszText != nullptr ? lpszText : ""; }

private:
  vx::MenuItem& m_item;
};

class CPromptBuilder {
public:
  CPromptBuilder(CCmdTarget* pTarget, CBCGPFrameWnd* pFrame) : m_pTarget(pTarget), m_pFrame(pFrame) {}

  vx::MenuItem Item(CBCGPToolbarMenuButton* b) {
    vx::MenuItem item;
    if (b->IsSeparator()) {
      item.bSeparator = TRUE;
      return item;
    }
    item.nId = b->m_nID;
    item.sText = b->m_strText;
    item.bEnabled = (b->m_nStyle & TBBS_DISABLED) == 0;
    item.bChecked = (b->m_nStyle & TBBS_CHECKED) != 0;
    if (auto* pColor = dynamic_cast<CBCGPColorMenuButton*>(b)) {
      AddColors(pColor, item);
      return item;
    }
    if (b->HasItems()) {
      item.subItems = SubItems(b);
      // A submenu the frame refused stays in its menu, greyed.
      if (item.subItems.empty()) item.bEnabled = FALSE;
      return item;
    }
    if (item.nId != 0 && m_pTarget != nullptr) {
      CMenuItemCmdUI state(item);
      state.DoUpdate(m_pTarget, TRUE);
    }
    return item;
  }

  const ColorChoice* Choice(UINT nId) const {
    const auto it = m_colors.find(nId);
    return it != m_colors.end() ? &it->second : nullptr;
  }

private:
  // A submenu opens as a popup of its own: before it shows, the frame may change its items (fill
  // a placeholder) or refuse it, as for the menu it belongs to.
  std::vector<vx::MenuItem> SubItems(CBCGPToolbarMenuButton* b) {
    std::vector<vx::MenuItem> items;
    CBCGPPopupMenu popup;
    popup.SetParentButton(b);
    CBCGPPopupMenuBar* pBar = popup.GetMenuBar();
    for (CBCGPToolbarMenuButton* sub : b->GetCommands()) pBar->InsertButton(*sub);
    if (m_pFrame != nullptr && !m_pFrame->OnShowPopupMenu(&popup)) return items;
    for (int i = 0; i < pBar->GetCount(); ++i)
      if (auto* sub = dynamic_cast<CBCGPToolbarMenuButton*>(pBar->GetButton(i))) items.push_back(Item(sub));
    return items;
  }

  void AddColors(CBCGPColorMenuButton* pColor, vx::MenuItem& item) {
    item.nId = 0;
    if (pColor->IsAutomaticEnabled())
      item.subItems.push_back(ColorItem(pColor, CLR_DEFAULT, false, pColor->GetAutomaticLabel()));
    for (COLORREF c : pColor->GetPalette()) {
      CString text;
      text.Format("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
      item.subItems.push_back(ColorItem(pColor, c, false, text));
    }
    if (pColor->IsOtherEnabled()) item.subItems.push_back(ColorItem(pColor, 0, true, pColor->GetOtherLabel()));
  }

  vx::MenuItem ColorItem(CBCGPColorMenuButton* pColor, COLORREF c, bool other, const CString& text) {
    vx::MenuItem item;
    item.nId = kFirstColorItem + static_cast<UINT>(m_colors.size());
    item.sText = text;
    item.bChecked = !other && pColor->GetColor() == c;
    m_colors[item.nId] = ColorChoice{pColor, c, other};
    return item;
  }

  CCmdTarget* m_pTarget;
  CBCGPFrameWnd* m_pFrame;
  std::map<UINT, ColorChoice> m_colors;
};

CBCGPFrameWnd* FrameOf(CWnd* pWnd) {
  for (CWnd* p = pWnd; p != nullptr; p = p->GetParent())
    if (auto* pFrame = dynamic_cast<CBCGPFrameWnd*>(p)) return pFrame;
  return dynamic_cast<CBCGPFrameWnd*>(AfxGetMainWnd());
}

}  // namespace

IMPLEMENT_SERIAL(CBCGPPopupMenu, CWnd, 1)

CBCGPPopupMenu* CBCGPPopupMenu::m_pActivePopupMenu = nullptr;

CBCGPPopupMenu::CBCGPPopupMenu() = default;

CBCGPPopupMenu::~CBCGPPopupMenu() {
  if (m_pActivePopupMenu == this) m_pActivePopupMenu = nullptr;
}

BOOL CBCGPPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL bOwnMessage) {
  m_bOwnMessage = bOwnMessage;
  CBCGPFrameWnd* pFrame = FrameOf(pWndParent);
  m_pMessageWnd = bOwnMessage && pWndParent != nullptr ? pWndParent : pFrame != nullptr ? pFrame : pWndParent;
  if (hMenu != nullptr) GetMenuBar()->ImportFromMenu(hMenu);
  if (pFrame != nullptr && !pFrame->OnShowPopupMenu(this)) {
    DeleteLater();
    return FALSE;
  }
  if (GetMenuBar()->GetCount() > 0) return ShowItems(x, y);
  // A colour button's popup is its palette: the button itself takes the colour chosen.
  if (auto* pColor = dynamic_cast<CBCGPColorMenuButton*>(m_pParentBtn)) return ShowItems(x, y, pColor);
  return ShowOwnContent(pWndParent, x, y);
}

BOOL CBCGPPopupMenu::ShowItems(int x, int y, CBCGPColorMenuButton* pColor) {
  CPromptBuilder builder(m_pMessageWnd, FrameOf(m_pMessageWnd));
  vx::MenuPrompt prompt;
  prompt.hWndOwner = m_pMessageWnd != nullptr ? m_pMessageWnd->m_hWnd : nullptr;
  prompt.ptScreen = {x, y};
  CBCGPPopupMenuBar* pBar = GetMenuBar();
  if (pColor != nullptr) prompt.items = builder.Item(pColor).subItems;
  for (int i = 0; i < pBar->GetCount(); ++i)
    if (auto* b = dynamic_cast<CBCGPToolbarMenuButton*>(pBar->GetButton(i))) prompt.items.push_back(builder.Item(b));
  const UINT nId = vx::GetPromptService().TrackPopupMenu(prompt);
  UINT nCommand = nId;
  if (const ColorChoice* choice = builder.Choice(nId)) {
    nCommand = choice->pButton->m_nID;
    COLORREF color = choice->color;
    if (choice->other) {
      vx::ColorPrompt colorPrompt;
      colorPrompt.hWndOwner = prompt.hWndOwner;
      colorPrompt.crInitial = choice->pButton->GetColor() == CLR_DEFAULT ? 0 : choice->pButton->GetColor();
      colorPrompt.dwFlags = CC_RGBINIT | CC_FULLOPEN;
      const vx::ColorAnswer answer = vx::GetPromptService().ChooseColor(colorPrompt);
      nCommand = answer.bOk ? nCommand : 0;
      color = answer.crColor;
    }
    if (nCommand != 0)
      choice->pButton->SetColor(color == CLR_DEFAULT ? choice->pButton->GetAutomaticColor() : color, FALSE);
  }
  pBar->SetChosenCommand(nCommand);
  CWnd* pTarget = m_pMessageWnd;
  DeleteLater();
  if (nCommand != 0 && pTarget != nullptr && !m_bTrackMode) pTarget->SendMessage(WM_COMMAND, nCommand, 0);
  return TRUE;
}

BOOL CBCGPPopupMenu::ShowOwnContent(CWnd* pWndParent, int x, int y) {
  const CSize size = GetMenuBar()->CalcSize(TRUE);
  if (size.cx <= 0 || size.cy <= 0) {
    DeleteLater();
    return FALSE;
  }
  if (!CreateEx(0, nullptr, nullptr, WS_POPUP | WS_BORDER, CRect(x, y, x + size.cx, y + size.cy), pWndParent, 0)) {
    DeleteLater();
    return FALSE;
  }
  m_pActivePopupMenu = this;
  ShowWindow(SW_SHOW);
  return TRUE;
}

int CBCGPPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  QWidget* peer = vx::ui::Peer(this);
  peer->setWindowFlag(Qt::Popup, true);
  CRect rc;
  GetClientRect(&rc);
  if (!GetMenuBar()->CreateEx(this, 0, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), 0)) return -1;
  GetMenuBar()->MoveWindow(&rc);
  // A popup that loses the mouse to another window closes, as menus do.
  auto* watcher = new QObject(peer);
  // The popup may be gone by the time its window hides (closed in code, the window hides after
  // the menu deleted itself): the filter keeps the handle and never touches the menu until the
  // handle still leads to it.
  struct CloseOnHide : QObject {
    CBCGPPopupMenu* pMenu;
    HWND hWnd;
    CloseOnHide(CBCGPPopupMenu* p, HWND h, QObject* parent) : QObject(parent), pMenu(p), hWnd(h) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide)
        QTimer::singleShot(0, parent(), [m = pMenu, h = hWnd] {
          if (CWnd::FromHandlePermanent(h) == m) m->CloseMenu();
        });
      return false;
    }
  };
  peer->installEventFilter(new CloseOnHide(this, m_hWnd, watcher));
  return 0;
}

void CBCGPPopupMenu::CloseMenu() {
  if (m_hWnd != nullptr) DestroyWindow();
}

void CBCGPPopupMenu::PostNcDestroy() {
  delete this;
}

void CBCGPPopupMenu::DeleteLater() {
  if (m_hWnd != nullptr) return;
  if (QCoreApplication::instance() == nullptr) {
    delete this;
    return;
  }
  QTimer::singleShot(0, QCoreApplication::instance(), [this] { delete this; });
}
