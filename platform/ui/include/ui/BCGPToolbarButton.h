// CBCGPToolbarButton: one button of a toolbar or item of a popup menu: its command, text and
// image. Derived buttons (menu buttons, colour buttons, a program's own) are made by run-time
// class when a bar replaces or copies them.
#pragma once

#include <ui/Object.h>

#include <base/String.h>

#include "platform_uiExport.h"

class CWnd;

#ifndef CLR_DEFAULT
#define CLR_DEFAULT 0xFF000000u
#endif

#define TBBS_BUTTON 0x0000u
#define TBBS_SEPARATOR 0x0001u
#define TBBS_CHECKBOX 0x0002u
#define TBBS_CHECKED 0x0100u
#define TBBS_PRESSED 0x0200u
#define TBBS_DISABLED 0x0400u
#define TBBS_INDETERMINATE 0x0800u

class PLATFORM_UI_API CBCGPToolbarButton : public CObject {
  DECLARE_SERIAL(CBCGPToolbarButton)

public:
  CBCGPToolbarButton();
  CBCGPToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE, BOOL bLocked = FALSE);
  ~CBCGPToolbarButton() override;

  /// Takes everything of src but its bar.
  virtual void CopyFrom(const CBCGPToolbarButton& src);
  /// Called when the button joins a bar (null: it leaves it).
  virtual void OnChangeParentWnd(CWnd* pWndParent);
  CWnd* GetParentWnd() const { return m_pWndParent; }
  BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
  virtual void SetImage(int iImage) { m_iImage = iImage; }
  int GetImage() const { return m_iImage; }
  /// The colour a colour button shows; CLR_DEFAULT for other buttons.
  virtual COLORREF GetColor() const;

  UINT m_nID = 0;
  UINT m_nStyle = TBBS_BUTTON;
  CString m_strText;
  BOOL m_bText = FALSE;
  BOOL m_bImage = TRUE;
  BOOL m_bUserButton = FALSE;
  BOOL m_bLocked = FALSE;

protected:
  int m_iImage = -1;
  CWnd* m_pWndParent = nullptr;
};
