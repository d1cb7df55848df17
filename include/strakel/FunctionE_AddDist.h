// CFunctionE_AddDist ("E_AddDist"): a dimension between two clicked points, offset to a third:
// end ticks, the dimension line in two halves around a label with the distance and the unit's
// name, and an arrowhead at each end; lines with the D-code pane's aperture on a graphic layer,
// coloured lines of the tool's own width and colour on a mill layer.
#pragma once

#include <base/Array.h>
#include <common/QvRef.h>

#include "MoveFunctionModule.h"

class IColorLine;
class IDCodeManager;
class ILine;
class IText;

class STRAKEL_API CFunctionE_AddDist : public CMoveFunctionModule {
public:
  CFunctionE_AddDist();
  ~CFunctionE_AddDist() override;
  CFunctionE_AddDist(const CFunctionE_AddDist&) = delete;
  CFunctionE_AddDist& operator=(const CFunctionE_AddDist&) = delete;

  /// Starts the tool; on a layer that is not graphic the "Add Line" dialog opens at once.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Enter: the dialog (mill layers); 'X': the snap rectangle.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  void InputPara(IFunctionModuleInfo* pInfo, CDC* pDC);
  /// The eight strokes (sixteen points) of the dimension and its label in m_pText; 0 when the
  /// distance does not fit the board's coordinates.
  int CreateLines(IFunctionModuleInfo* pInfo, CPoint first, CPoint second, CPoint cursor, CArray<POINT, POINT>& points);

  /// Colour of the preview, the label and coloured lines; width of coloured lines. Shared by
  /// every distance tool of the process.
  static COLORREF m_crColor;
  static LONG m_nLineWidth;

private:
  void AddDimension(IFunctionModuleInfo* pInfo);
  void DrawStroke(IFunctionModuleInfo* pInfo, CDC* pDC, POINT from, POINT to);

  POINT m_ptFirst = {kUnset, kUnset};
  POINT m_ptSecond = {kUnset, kUnset};
  CQvRef<ILine> m_pPreviewLine;
  CQvRef<IColorLine> m_pPreviewColorLine;
  int m_nDCode = -1;
  CQvRef<IDCodeManager> m_pDCodeManager;
  int m_nLayerMode = 0;
  CQvRef<IText> m_pText;
};
