// CPaintDC: the device context of OnPaint. It erases the background first when the window
// asked for it (WM_ERASEBKGND), clips to the area being painted, and draws into the window's
// backing bitmap, which the window then shows.
#pragma once

#include <ui/ClientDC.h>

#include "platform_uiExport.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

class PLATFORM_UI_API CPaintDC : public CClientDC {
public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;
};
