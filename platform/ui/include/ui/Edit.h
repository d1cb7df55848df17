// CEdit: single and multi-line edits, read-only, password, number-only, with a length limit and
// a selection.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

// Adds edit-control operations to CWnd but declares no data members, so the limit, selection and
// modified flag are not held in fields of this class.
class PLATFORM_UI_API CEdit : public CWnd {
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetLimitText(UINT nMax);
  // Forwards to SetLimitText, where the cast wraps a negative count: -1 arrives as 4294967295, and
  // a call without an argument passes 0.
  void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
  UINT GetLimitText() const;
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void GetSel(int& nStartChar, int& nEndChar) const;
  DWORD GetSel() const;
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void SetPasswordChar(TCHAR ch);
  int GetLineCount() const;
  int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  int LineScroll(int nLines, int nChars = 0);
};
