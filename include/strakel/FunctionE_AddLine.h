// CFunctionE_AddLine ("E_AddLine"): a chain of straight segments, one per click after the first,
// on the current layer: a line with the D-code pane's aperture on a graphic layer, a slot with
// its tool on a drill layer, a coloured line among a mill layer's annotations. Space holds the
// segment to horizontal, vertical and 45 degrees; the right button ends the chain.
#pragma once

#include <common/QvRef.h>

#include "MoveFunctionModule.h"

class IColorLine;
class IDrlSlot;
class IFeature;
class ILayer;
class ILine;

class STRAKEL_API CFunctionE_AddLine : public CMoveFunctionModule {
public:
  CFunctionE_AddLine();
  ~CFunctionE_AddLine() override;
  CFunctionE_AddLine(const CFunctionE_AddLine&) = delete;
  CFunctionE_AddLine& operator=(const CFunctionE_AddLine&) = delete;

  /// Starts the tool; on a mill layer the "Add Line" dialog opens at once.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Space: the HV constraint; Enter: the dialog (mill layers); 'X': the snap rectangle.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  /// The pencil, its hot spot at the tip.
  HICON GetHcursor() override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// Follows the current layer and the D-code pane; an unusable layer drops the chain.
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// One click: sets the start, or adds the segment from it and chains on. Returns the new
  /// feature or null.
  virtual IFeature* DoAdd(IFunctionModuleInfo* pInfo, CPoint& point, CDC* pDC);
  /// One segment on the current layer, or null when the layer or the D-code pane allows none.
  virtual IFeature* DoAdd_Line(IFunctionModuleInfo* pInfo, CPoint& from, CPoint& to);

  /// The "Add Line" dialog, on a mill layer only.
  void InputPara(IFunctionModuleInfo* pInfo, CDC* pDC);

  /// Colour of coloured lines and of every preview; width of coloured lines. Shared by every
  /// line and rectangle tool of the process.
  static COLORREF m_crColor;
  static LONG m_nLineWidth;

protected:
  enum LayerMode { MODE_GRAPHIC = 0, MODE_MILL = 1, MODE_DRILL = 2 };

  /// The end of the segment under the cursor; false when there is none.
  bool EndPoint(CPoint& end);
  void SetHeldLayer(ILayer* pLayer);

  CQvRef<ILine> m_pPreviewLine;
  CQvRef<IColorLine> m_pPreviewColorLine;
  CQvRef<IDrlSlot> m_pPreviewSlot;
  HCURSOR m_hCursor = nullptr;
  BOOL m_bHVMode = FALSE;
  POINT m_ptStart = {kUnset, kUnset};
  int m_nDCode = -1;
  CQvRef<ILayer> m_pLayer;
  int m_nLayerMode = MODE_GRAPHIC;
};
