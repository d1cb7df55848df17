// CStatic over QLabel.
#include <ui/Static.h>

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("Static", lpszText, dwStyle, rect, pParentWnd, nID);
}
