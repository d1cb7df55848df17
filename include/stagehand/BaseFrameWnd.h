// CBaseFrameWnd: the main-frame base of every host: the progress display that worker commands
// drive, the unit, coordinate and snap texts of the status bar, the frame's command modules,
// show and hide commands of the docking panes, undo and redo on the current undo window, and
// the versioning of the stored docking layout. A host supplies its registry path, layout
// version and status-pane ids by overriding the virtual operations, and binds the handlers in
// its message map.
#pragma once

#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/Array.h>
#include <base/Registry.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/BCGPMenuBar.h>
#include <ui/BCGPStatusBar.h>
#include <ui/BCGPToolBar.h>

#include <map>

#include "StagehandExport.h"

class CBCGPBaseControlBar;
class CBCGPColorMenuButton;
class CBCGPDockingControlBar;
class CBCGPPopupMenuBar;
class IFunctionModule;
class IFunctionModuleInfo;

// The frame's private messages; all but WM_SHOWXY are sent.
constexpr UINT WM_SHOWPROGRESS = WM_USER + 100;
constexpr UINT WM_SETPROGRESSPOS = WM_USER + 101;
constexpr UINT WM_SETPANETEXT = WM_USER + 102;
constexpr UINT WM_PROGRESSSTEPIT = WM_USER + 103;
constexpr UINT WM_SHOWXY = WM_USER + 104;

// The roles of the status panes the frame asks GetIndicator for.
enum : UINT {
  INDICATOR_UNIT = 0,
  INDICATOR_X = 1,
  INDICATOR_Y = 2,
  INDICATOR_PROGRESS = 3,
  INDICATOR_PROGRESS_TEXT = 4,
  INDICATOR_XY_TYPE = 6,
  INDICATOR_SNAP = 7,
};

class STAGEHAND_API CBaseFrameWnd : public CBCGPFrameWnd, public IUnitInfoWnd, public IProgressBar {
public:
  explicit CBaseFrameWnd(IFunctionModuleInfo* pInfo);
  ~CBaseFrameWnd() override;

  virtual void LoadEnvionment(HKEY hKey);
  virtual void SaveEnvionment(HKEY hKey);
  /// The status pane id of a role; -1 when the host has none.
  virtual UINT GetIndicator(UINT nIndex);
  virtual CString GetRegPath();
  virtual DWORD GetCurWindowVersion();

  // IProgressBar: from any thread; each call returns once the status bar shows it.
  void Show(BOOL bShow) override;
  void SetPos(int nPos) override;
  void SetText(const char* pszText) override;
  void StepIt() override;

  void UpdateUnitStr() override;
  /// Widens the unit, X and Y panes to the longest text each shows in any unit, a coordinate
  /// at either end of the board's range included.
  void WidenUnitAndXYPanes();
  void UpdateXYTypeStr();
  void UpdateSnapStr();

  void AddViewBarCommand(UINT nId, CBCGPBaseControlBar* pBar);
  /// True when one of the modules is busy; its description is then in sDesc.
  static bool IsFunctionDoing(CPtrArray& modules, CString& sDesc);
  static void ReportProccessing(CString& sDesc);
  void SetPaneWidth(UINT nId, int nWidth);
  void SetPaneStyle(UINT nId, UINT nStyle);
  void SetBarIcon(CBCGPDockingControlBar* pBar, UINT nIconId);
  BOOL CreateToolBar(CBCGPToolBar& bar, UINT nId, UINT nResId, CBCGPToolBar* pLeftOf, BOOL bVisible);
  void ReplaceColorMenuButton(CBCGPPopupMenuBar& menuBar, UINT nId, COLORREF color, COLORREF autoColor);
  static CBCGPColorMenuButton* CreateColorButton(UINT nId, CString& sText, COLORREF color, COLORREF autoColor);

  IFunctionModule* FindFunctionModule(UINT nId);
  CBCGPStatusBar& GetStatusBar() { return m_wndStatusBar; }
  CBCGPMenuBar& GetMenuBarCtrl() { return m_wndMenuBar; }

  /// Clears a stored layout of an older version (or one asked to be reset) before the frame is
  /// made, noting the current version.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  /// Notes the current version beside the layout just stored.
  void OnLayoutKept() override;
  /// Refused with "Processing...%s, can not close." while a frame module or a worker command runs.
  void OnClose() override;
  /// A worker that still holds the board (the window destroyed from outside while it ran) is
  /// asked to stop, and the window waits for it before anything of the board goes.
  void OnDestroy() override;
  /// While a worker command runs only panes and bars are shown or hidden (and leaving asks).
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

  // Handlers a host binds in its message map.
  void OnCommandRange(UINT nId);
  void OnUpdateCommandRange(CCmdUI* pCmdUI);
  void OnViewBarRange(UINT nId);
  void OnUpdateViewBarRange(CCmdUI* pCmdUI);
  void OnDefaultWindows();
  void OnViewCustomize();
  void OnEditUndo();
  void OnUpdateEditUndo(CCmdUI* pCmdUI);
  void OnEditRedo();
  void OnUpdateEditRedo(CCmdUI* pCmdUI);

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void PostNcDestroy() override;
  LRESULT OnShowProgress(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetProgressPos(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetPaneText(WPARAM wParam, LPARAM lParam);
  LRESULT OnProgressStepIt(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowXY(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

  int m_nProgressPos = 0;
  CPtrArray m_functionModules;
  CBCGPMenuBar m_wndMenuBar;
  CBCGPStatusBar m_wndStatusBar;
  CBCGPToolBar m_wndToolBar;
  IFunctionModuleInfo* m_pInfo;
  std::map<UINT, CBCGPBaseControlBar*> m_viewBars;

private:
  void NoteLayoutVersion(const CString& sPath);
  int ProgressPane();
  void ShowProgressPos();
  void SetRolePaneText(UINT nRole, const CString& sText);

  DECLARE_MESSAGE_MAP()
};
