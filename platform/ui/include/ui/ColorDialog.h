// CColorDialog: the colour picker, through the prompt service.
#pragma once

#include <base/Prompt.h>
#include <ui/Wnd.h>

#include "platform_uiExport.h"

// One stored colour serves both accessors: SetCurrentColor overwrites what GetColor returns.
class PLATFORM_UI_API CColorDialog {
public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  virtual ~CColorDialog() = default;
  virtual INT_PTR DoModal();
  COLORREF GetColor() const { return m_crColor; }
  void SetCurrentColor(COLORREF clr) { m_crColor = clr; }

private:
  COLORREF m_crColor;
  DWORD m_dwFlags;
  // Not owned: the defaulted destructor leaves the parent window alone.
  CWnd* m_pParent;
};
