// CWindowDC: a device context of the whole window; windows here have no frame of their own, so it
// covers the client area.
#pragma once

#include <ui/ClientDC.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CWindowDC : public CClientDC {
public:
  explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
};
