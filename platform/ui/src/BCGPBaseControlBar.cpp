// CBCGPBaseControlBar: bar style, docking alignment, visibility and the command target.
#include <ui/BCGPBaseControlBar.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/BCGPGlobalData.h>
#include <ui/FrameWnd.h>

#include <gdi/GdiApi.h>

#include "FrameLayout.h"
#include "WndImpl.h"

#include <QToolBar>

// Gives control bars their link to the frame around them, found anew on each call by walking up
// the parents. Inside a frame a bar may sit in a QToolBar holder, and showing, hiding and the
// visibility test then act on that holder instead of the bar's own peer. Commands and idle updates
// use the same search, with the owner as the fallback target for commands.
IMPLEMENT_DYNAMIC(CBCGPBaseControlBar, CWnd)

BEGIN_MESSAGE_MAP(CBCGPBaseControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// The cast also gives null when there is no dock site, so a bar outside such a frame is left
// alone.
void LeaveDockSite(const CBCGPBaseControlBar* pBar) {
  if (auto* pFrame = dynamic_cast<CBCGPFrameWnd*>(pBar->GetDockSite())) pFrame->RemoveControlBar(pBar);
}

}  // namespace

CBCGPBaseControlBar::CBCGPBaseControlBar() = default;

// A bar that goes out of scope with its window open is destroyed by CWnd's destructor, where the
// bar's own OnDestroy no longer runs: it leaves its frame here.
CBCGPBaseControlBar::~CBCGPBaseControlBar() {
  if (m_hWnd != nullptr) LeaveDockSite(this);
}

void CBCGPBaseControlBar::OnDestroy() {
  // Done before the base processing, while the parent chain still leads to the frame.
  LeaveDockSite(this);
  CWnd::OnDestroy();
}

void CBCGPBaseControlBar::SetBarStyle(DWORD dwStyle) {
  m_dwBarStyle = dwStyle;
}

void CBCGPBaseControlBar::EnableDocking(DWORD dwAlignment) {
  m_dwDockAlignment = dwAlignment & CBRS_ALIGN_ANY;
}

CFrameWnd* CBCGPBaseControlBar::GetDockSite() const {
  for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent())
    if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
  return nullptr;
}

BOOL CBCGPBaseControlBar::IsVisible() const {
  CFrameWnd* pFrame = GetDockSite();
  // isHidden ignores hidden ancestors, so a bar in a frame not yet shown can still count as
  // visible.
  if (QToolBar* holder =
          pFrame != nullptr ? pFrame->Layout().HolderOf(const_cast<CBCGPBaseControlBar*>(this)) : nullptr)
    return !holder->isHidden();
  QWidget* w = vx::ui::Peer(this);
  return w != nullptr && !w->isHidden();
}

void CBCGPBaseControlBar::ShowControlBar(BOOL bShow, BOOL, BOOL) {
  CFrameWnd* pFrame = GetDockSite();
  if (QToolBar* holder = pFrame != nullptr ? pFrame->Layout().HolderOf(this) : nullptr) {
    holder->setVisible(bShow != FALSE);
    return;
  }
  ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

CSize CBCGPBaseControlBar::CalcFixedLayout(BOOL, BOOL) {
  QWidget* w = vx::ui::Peer(this);
  if (w == nullptr) return CSize(0, 0);
  const QSize s = w->sizeHint();
  return CSize(s.width(), s.height());
}

void CBCGPBaseControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

CWnd* CBCGPBaseControlBar::GetCommandWindow() const {
  if (!m_bRouteCommandsViaFrame) return GetOwner();
  if (CFrameWnd* pFrame = GetDockSite()) return pFrame;
  return GetOwner();
}

CCmdTarget* CBCGPBaseControlBar::GetCommandTarget() const {
  return GetCommandWindow();
}

LRESULT CBCGPBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // The frame is null for a bar outside any frame; overrides must allow for it.
  OnUpdateCmdUI(GetDockSite(), static_cast<BOOL>(wParam));
  return 0;
}

void CBCGPBaseControlBar::ApplyBarFont() {
  QWidget* w = vx::ui::Peer(this);
  LOGFONT lf{};
  if (w == nullptr || globalData.fontRegular.GetSafeHandle() == nullptr ||
      ::GetObject(globalData.fontRegular.GetSafeHandle(), sizeof(lf), &lf) == 0)
    return;
  QFont font(vx::ui::ToQt(lf.lfFaceName));
  // Either sign of the height is taken as pixels: -12 and 12 both give 12. Zero keeps Qt's default
  // size.
  if (lf.lfHeight != 0) font.setPixelSize(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight);
  font.setBold(lf.lfWeight >= 700);
  w->setFont(font);
}
