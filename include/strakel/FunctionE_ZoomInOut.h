// CFunctionE_ZoomInOut ("E_ZoomInOut"): a left click zooms in one step, a right click out.
#pragma once

#include "EditFunctionModuleObj.h"

class STRAKEL_API CFunctionE_ZoomInOut : public CEditFunctionModuleObj {
public:
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Zooms out; the click is handled (no context menu).
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  int GetCommandStr(CString& sText) override;
};
