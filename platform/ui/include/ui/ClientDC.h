// CClientDC: a device context of a window's client area, outside painting and from any thread
// (the XOR feedback of edit tools). It draws into the window's backing bitmap; the window shows
// the result when the context is released.
#pragma once

#include <gdi/DC.h>
#include <ui/Wnd.h>

#include <memory>

#include "platform_uiExport.h"

namespace vx::ui {
class Backing;
}

class PLATFORM_UI_API CClientDC : public CDC {
public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

protected:
  HWND m_hWnd = nullptr;
  std::shared_ptr<vx::ui::Backing> m_pBacking;
  bool m_bShowOnRelease = true;  // a paint event shows the bitmap itself
};
