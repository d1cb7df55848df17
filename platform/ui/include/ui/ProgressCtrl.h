// CProgressCtrl: a progress bar.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

// Shows a position between two bounds, moved outright, by an offset or by a set step.
class PLATFORM_UI_API CProgressCtrl : public CWnd {
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Bounds above 32767 need SetRange32, since 40000 narrowed to short arrives here as -25536.
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  int GetPos() const;
  int SetPos(int nPos);
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  int StepIt();
};
