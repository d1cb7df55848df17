// CScrollBar: a scroll-bar control; moving it sends WM_HSCROLL or WM_VSCROLL to the parent.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

// Carries a scroll bar's range, page and position in one structure, exchanged with the control
// through SetScrollInfo and GetScrollInfo. The SIF_ bits name the members a call concerns, so one
// call can change part of the state.
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
typedef SCROLLINFO* LPSCROLLINFO;
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_TRACKPOS 0x0010
// 0x0001 | 0x0002 | 0x0004 | 0x0010 gives 0x0017.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

class PLATFORM_UI_API CScrollBar : public CWnd {
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetScrollPos() const;
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
};
