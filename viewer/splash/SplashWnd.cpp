// The splash window.
#include "splash/SplashWnd.h"

#include <base/ResourceScope.h>
#include <gdi/DC.h>
#include <gdi/Font.h>
#include <ui/PaintDC.h>
#include <ui/WinApp.h>

#include "app/PinscopeApp.h"
#include "res/ViewerResource.h"

namespace {

constexpr UINT_PTR kTimerId = 1;
// Mouse presses in the non-client area.
constexpr UINT kNcLButtonDown = 0x00A1;
constexpr UINT kNcRButtonDown = 0x00A4;
constexpr UINT kNcMButtonDown = 0x00A7;

bool IsPress(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case kNcLButtonDown:
    case kNcRButtonDown:
    case kNcMButtonDown: return true;
    default: return false;
  }
}

}  // namespace

BOOL CSplashWnd::s_bShowSplashWnd = FALSE;
CSplashWnd* CSplashWnd::s_pSplashWnd = nullptr;
UINT CSplashWnd::s_nShowMs = 750;

CSplashWnd::~CSplashWnd() {
  // Clearing the pointer lets ShowSplashScreen create a new window and makes
  // PreTranslateAppMessage pass messages on again.
  if (s_pSplashWnd == this) s_pSplashWnd = nullptr;
}

void CSplashWnd::EnableSplashScreen(BOOL bEnable) {
  s_bShowSplashWnd = bEnable;
}

void CSplashWnd::ShowSplashScreen(CWnd* pParentWnd) {
  if (!s_bShowSplashWnd || s_pSplashWnd != nullptr) return;
  s_pSplashWnd = new CSplashWnd;
  if (!s_pSplashWnd->Create(pParentWnd)) {
    delete s_pSplashWnd;
    return;
  }
  // Paints at once through OnPaint, without waiting for the message loop to deliver WM_PAINT.
  s_pSplashWnd->UpdateWindow();
}

BOOL CSplashWnd::PreTranslateAppMessage(MSG* pMsg) {
  if (s_pSplashWnd == nullptr || !IsPress(pMsg->message)) return FALSE;
  // The window deletes itself inside this call, so s_pSplashWnd is null afterwards.
  s_pSplashWnd->HideSplashScreen();
  return TRUE;
}

BOOL CSplashWnd::Create(CWnd* pParentWnd) {
  CResourceScope scope(ViewerResources());
  // Loaded before the window exists because the picture's size becomes the window's size.
  if (!m_bitmap.LoadBitmap(IDB_SPLASH)) return FALSE;
  BITMAP bm{};
  m_bitmap.GetBitmap(&bm);
  return CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight,
                  pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CenterWindow();
  // The show time is read here, so a later SetShowTime does not affect a window already up.
  SetTimer(kTimerId, s_nShowMs);
  return 0;
}

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  CDC dcImage;
  if (!dcImage.CreateCompatibleDC(&dc)) return;
  BITMAP bm{};
  m_bitmap.GetBitmap(&bm);
  CBitmap* pOld = dcImage.SelectObject(&m_bitmap);
  dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcImage, 0, 0, SRCCOPY);
  dcImage.SelectObject(pOld);

  CResourceScope scope(ViewerResources());
  CFont font;
  font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, ViewerString(IDS_SPLASH_FONT));
  CFont* pOldFont = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  // With any other application class the cast gives null and the brackets in the title stay empty.
  const auto* pApp = dynamic_cast<CPinscopeApp*>(AfxGetApp());
  const CString sTitle = "Vexa-View v4.0(" + (pApp != nullptr ? pApp->GetVersionText() : CString()) + ")";
  dc.TextOut(206, 144, sTitle);
  dc.TextOut(206, 164, ViewerString(IDS_SPLASH_NOTICE));
  // The font is destroyed before dc, being declared after it, so it must be deselected first.
  dc.SelectObject(pOldFont);
}

void CSplashWnd::OnTimer(UINT_PTR) {
  // Destroying the window also ends its timer, so one tick is enough.
  HideSplashScreen();
}

void CSplashWnd::HideSplashScreen() {
  // PostNcDestroy deletes this object during the call; no member may be touched after it.
  DestroyWindow();
  if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr) pMain->UpdateWindow();
}

void CSplashWnd::PostNcDestroy() {
  // Balances the new in ShowSplashScreen, so the object must live on the heap.
  delete this;
}
