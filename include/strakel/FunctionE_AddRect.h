// CFunctionE_AddRect ("E_AddRect"): axis-parallel rectangles, dragged from corner to corner or,
// in input-size mode, of a typed size centred on each click: four lines and, with a corner
// radius, four quarter arcs on a graphic layer, or four coloured lines on a mill layer.
#pragma once

#include <base/Geometry.h>

#include "FunctionE_AddLine.h"

class IArc;

class STRAKEL_API CFunctionE_AddRect : public CFunctionE_AddLine {
public:
  CFunctionE_AddRect();
  ~CFunctionE_AddRect() override;
  CFunctionE_AddRect(const CFunctionE_AddRect&) = delete;
  CFunctionE_AddRect& operator=(const CFunctionE_AddRect&) = delete;

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Space: input size or drag (while no corner is pending); 'R': the corner radius; 'X': the
  /// snap rectangle.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;

  /// Adds one normalized rectangle to the current layer as one undo step.
  virtual void DoAdd_Rect(IFunctionModuleInfo* pInfo, CRect& rect, LONG nRadius);

  /// The four sides (begin, end) and, for a graphic layer, the four corner centres of a
  /// rectangle whose radius is clamped to half its shorter side; returns that radius.
  static LONG RectGeometry(const CRect& rect, LONG nRadius, POINT aSides[4][2], POINT aCentres[4]);

protected:
  /// The rectangle a click would add now; false while there is none.
  bool PendingRect(CRect& rect);
  void SwitchInputSize(IFunctionModuleInfo* pInfo);
  void InputRadius(IFunctionModuleInfo* pInfo);

  CQvRef<ILine> m_pRectLines[4];
  CQvRef<IArc> m_pRectArcs[4];
  CQvRef<IColorLine> m_pRectColorLines[4];
  LONG m_nRectWidth = 0;
  LONG m_nRectHeight = 0;
  BOOL m_bInputSize = FALSE;
  LONG m_nCornerRadius = 0;
};
