// CRichEditCtrl: the rich-edit control, used by the system for plain multi-line text.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CRichEditCtrl : public CWnd {
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetSel(long nStartChar, long nEndChar);
  void GetSel(long& nStartChar, long& nEndChar) const;
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  int GetLineCount() const;
  long GetTextLength() const;
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
};
