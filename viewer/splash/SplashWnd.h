// CSplashWnd: the viewer's start-up picture with its title and version, shown centred over the
// main frame while the program starts; gone after 750 ms or at the first click or key press,
// which it swallows.
#pragma once

#include <gdi/Bitmap.h>
#include <ui/Wnd.h>

class CSplashWnd : public CWnd {
public:
  /// Whether the command line wants a splash window.
  static void EnableSplashScreen(BOOL bEnable = TRUE);
  /// Shows the splash window over the parent when wanted and none exists.
  static void ShowSplashScreen(CWnd* pParentWnd = nullptr);
  /// Hides the splash window on a mouse-button or key press; TRUE when it swallowed the message.
  static BOOL PreTranslateAppMessage(MSG* pMsg);
  /// The splash window on screen, or null.
  static CSplashWnd* GetSplashWnd() { return s_pSplashWnd; }
  static BOOL IsSplashEnabled() { return s_bShowSplashWnd; }
  /// How long the next splash window stays (750 ms unless a test on a busy machine holds it longer).
  static void SetShowTime(UINT nMs) { s_nShowMs = nMs; }

  /// Destroys the window and updates the main window.
  void HideSplashScreen();

protected:
  CSplashWnd() = default;
  ~CSplashWnd() override;

  BOOL Create(CWnd* pParentWnd);
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void PostNcDestroy() override;

private:
  CBitmap m_bitmap;

  static BOOL s_bShowSplashWnd;
  static CSplashWnd* s_pSplashWnd;
  static UINT s_nShowMs;
};
