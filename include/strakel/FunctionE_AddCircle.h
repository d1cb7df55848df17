// CFunctionE_AddCircle ("E_AddCircle"): full circles on the current graphic layer with the
// D-code pane's aperture, through three clicked points or about a clicked centre with a clicked
// or typed radius.
#pragma once

#include <base/Array.h>

#include "MoveFunctionModule.h"

class STRAKEL_API CFunctionE_AddCircle : public CMoveFunctionModule {
public:
  CFunctionE_AddCircle();

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Space: three-point or centre-radius; Enter: the typed radius; 'X': the snap rectangle.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// The centre and radius of the circle through three points; false when the points lie on
  /// one line or the centre leaves the coordinate range.
  static bool RecCircleFromThree(CPoint p1, CPoint p2, CPoint p3, LONG& cx, LONG& cy, LONG& r);
  /// Adds the circle to the current graphic layer as one undo step.
  virtual void DoAddCircle(IFunctionModuleInfo* pInfo, LONG cx, LONG cy, LONG r);

private:
  void InputRadius(IFunctionModuleInfo* pInfo, CDC* pDC);

  CArray<POINT, POINT> m_arrPoints;
  int m_nAddMode = 0;
  LONG m_nRadius = 0;
};
