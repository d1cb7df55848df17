// CSpinButtonCtrl: up-down arrows, optionally with a buddy edit that shows the position.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;
#define UDN_DELTAPOS (0U - 722U)

class PLATFORM_UI_API CSpinButtonCtrl : public CWnd {
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetPos() const;
  int SetPos(int nPos);
  void GetRange(int& nLower, int& nUpper) const;
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
  /// Moves the position by nDelta steps as the arrows would (UDN_DELTAPOS, then the scroll
  /// message to the parent, and the buddy's text when UDS_SETBUDDYINT).
  void Step(int nDelta);
};
