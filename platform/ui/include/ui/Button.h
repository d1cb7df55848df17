// CButton: push, default push, check, three-state, radio, push-like radio, group box, bitmap
// and owner-drawn buttons.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

class CBitmap;

class PLATFORM_UI_API CButton : public CWnd {
public:
  /// Shows a bitmap (BS_BITMAP, SS_BITMAP); the bitmap stays the caller's. Returns the previous one.
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  /// Presses the button as a click would: the same state change and BN_CLICKED.
  void Click();
};
