// CBCGPBaseControlBar: a bar of the docking frame (toolbar, menu bar, status bar, docking pane):
// its bar style, where it may dock, and showing or hiding it.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

class CFrameWnd;

#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT)
#define CBRS_TOP (CBRS_ALIGN_TOP)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM)
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_NOALIGN 0x00000000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)

class PLATFORM_UI_API CBCGPBaseControlBar : public CWnd {
  DECLARE_DYNAMIC(CBCGPBaseControlBar)

public:
  CBCGPBaseControlBar();
  ~CBCGPBaseControlBar() override;

  DWORD GetBarStyle() const { return m_dwBarStyle; }
  virtual void SetBarStyle(DWORD dwStyle);
  DWORD GetEnabledAlignment() const { return m_dwDockAlignment; }
  virtual void EnableDocking(DWORD dwAlignment);
  /// The frame the bar belongs to (the nearest frame above it).
  CFrameWnd* GetDockSite() const;
  /// Shown as the user sees it: not hidden by ShowControlBar.
  virtual BOOL IsVisible() const;
  virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate);
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  /// The bar's update handlers (WM_IDLEUPDATECMDUI); bars with buttons or panes override it.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
  /// The target of the bar's commands and update handlers: its owner when commands do not
  /// go through the frame, else the frame.
  CCmdTarget* GetCommandTarget() const;
  /// The window that receives the bar's commands.
  CWnd* GetCommandWindow() const;
  void SetRouteCommandsViaFrame(BOOL bValue) { m_bRouteCommandsViaFrame = bValue; }
  BOOL GetRouteCommandsViaFrame() const { return m_bRouteCommandsViaFrame; }

protected:
  /// The bar leaves its frame's lists of panes and toolbars: a bar destroyed before its frame
  /// (or going out of scope) is not called by it any more.
  void OnDestroy() override;
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  /// Applies the bar font of the framework to the bar's widgets.
  void ApplyBarFont();

  DWORD m_dwBarStyle = 0;
  DWORD m_dwDockAlignment = 0;
  BOOL m_bRouteCommandsViaFrame = TRUE;

  DECLARE_MESSAGE_MAP()
};
