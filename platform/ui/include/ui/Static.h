// CStatic: text, frames, pictures and owner-drawn statics (a self-drawing subclass overrides
// OnPaint, which then draws into the control's backing bitmap).
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CStatic : public CWnd {
public:
  /// Shows a bitmap (BS_BITMAP, SS_BITMAP); the bitmap stays the caller's. Returns the previous one.
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  /// Shows an icon (SS_ICON); the icon stays the caller's. Returns the previous one. A template's
  /// ICON control shows its numbered icon resource by itself.
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

};
