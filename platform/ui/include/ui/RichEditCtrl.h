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
  /// The most characters the user may type or paste (32767 at first; 0 gives 65536). Text the
  /// program puts in is never cut.
  void LimitText(long nChars = 0);
  long GetLimitText() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  int GetLineCount() const;
  long GetTextLength() const;
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
};
