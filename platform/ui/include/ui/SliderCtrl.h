// CSliderCtrl: a track bar; moving it sends WM_HSCROLL (or WM_VSCROLL) to the parent.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CSliderCtrl : public CWnd {
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetPos() const;
  void SetPos(int nPos);
  void GetRange(int& nMin, int& nMax) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
  int SetPageSize(int nSize);
  int SetLineSize(int nSize);
  void SetTicFreq(int nFreq);
};
