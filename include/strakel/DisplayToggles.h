// The display toggles: plain commands that switch a setting of the view's drawing engine (line,
// pad and step-unit visibility, the line-width style), show the board from one side, or zoom to
// the whole board. The settings live in the engine, so every window sharing it follows.
#pragma once

#include <FunctionModuleBase.h>

#include "StrakelExport.h"

class IDraw;

// "D_ShowLine": line visibility.
class STRAKEL_API CFunctionD_ShowLine : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
};

// "D_ShowPad": pad visibility.
class STRAKEL_API CFunctionD_ShowPad : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
};

// "D_ShowUnitGraphic": the graphics of step units.
class STRAKEL_API CFunctionD_ShowUnitGraphic : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
};

// "D_WidthStyleOn" (0), "D_WidthStyleOutline" (1), "D_WidthStyleOff" (2) and "D_WidthStyle" (-1,
// the next style in turn), set in the view's and the preview pane's engines.
class STRAKEL_API CFunctionD_OptionWidthStyle : public CFunctionModuleBase {
public:
  explicit CFunctionD_OptionWidthStyle(int nStyle) : m_nStyle(nStyle) {}
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Checked while the engine's style is this command's.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;

private:
  int m_nStyle;
};

// "D_ViewTopSide" (0) and "D_ViewBotSide" (1): the layers of one side shown, that side's last
// copper layer current, the view mirrored for the bottom, zoomed home.
class STRAKEL_API CFunctionD_ViewSides : public CFunctionModuleBase {
public:
  explicit CFunctionD_ViewSides(UINT nSide) : m_nSide(nSide) {}
  void OnCommand(IFunctionModuleInfo* pInfo) override;

private:
  UINT m_nSide;
};

// "D_ZoomHome": the whole board.
class STRAKEL_API CFunctionD_ZoomHome : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};
