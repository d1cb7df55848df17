// CBCGPStatusBar: the frame's status bar: panes with an id, a width (or stretching), a text, and
// an optional progress bar; a double-click on a pane sends its id as a command.
#pragma once

#include <ui/BCGPBaseControlBar.h>
#include <ui/StdIds.h>

#include <memory>
#include <vector>

#include "platform_uiExport.h"

namespace vx::ui {
struct StatusBarQt;
}

#define SBPS_NORMAL 0x0000u
#define SBPS_NOBORDERS 0x0100u
#define SBPS_POPOUT 0x0200u
#define SBPS_OWNERDRAW 0x1000u
#define SBPS_DISABLED 0x04000000u
#define SBPS_STRETCH 0x08000000u

class PLATFORM_UI_API CBCGPStatusBar : public CBCGPBaseControlBar {
  DECLARE_DYNAMIC(CBCGPStatusBar)

public:
  CBCGPStatusBar();
  ~CBCGPStatusBar() override;

  /// Creates the bar at the bottom of its frame.
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT nID = AFX_IDW_STATUS_BAR);
  /// One pane per id (ID_SEPARATOR: the message pane, stretching); a pane's width fits the text
  /// of its id's string.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  /// The index of the pane with that id, or -1.
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;

  // Pane operations; an index out of range is reported and changes nothing.
  void SetPaneWidth(int nIndex, int cx);
  int GetPaneWidth(int nIndex) const;
  /// Widens the pane until each of the texts shows whole in it, in the bar's font and inside the
  /// pane's frame; a pane wide enough stays as it is.
  void WidenPaneToTexts(int nIndex, const std::vector<CString>& texts);
  void SetPaneStyle(int nIndex, UINT nStyle);
  UINT GetPaneStyle(int nIndex) const;
  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetPaneText(int nIndex) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  /// Shows a progress bar in the pane counting to nTotal; nTotal -1 removes it.
  void EnablePaneProgressBar(int nIndex, long nTotal = 100, BOOL bDisplayText = FALSE,
                             COLORREF clrBar = static_cast<COLORREF>(-1),
                             COLORREF clrBarDest = static_cast<COLORREF>(-1),
                             COLORREF clrProgressText = static_cast<COLORREF>(-1));
  void SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate = TRUE);
  /// The progress position, or -1 when the pane shows no progress.
  long GetPaneProgress(int nIndex) const;
  BOOL IsProgressBarShown(int nIndex) const;
  void EnablePaneDoubleClick(BOOL bEnable = TRUE) { m_bPaneDoubleClick = bEnable; }
  /// A double-click on pane nIndex: its id goes to the owner as a command when enabled.
  void OnPaneDoubleClick(int nIndex);

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

private:
  struct Pane {
    UINT nID = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
    CString strText;
    long nTotal = -1;
    long nCurr = 0;
  };
  bool CheckIndex(int nIndex, const char* what) const;
  void RebuildPanes();
  void ShowPane(int nIndex);

  std::vector<Pane> m_panes;
  BOOL m_bPaneDoubleClick = FALSE;
  std::unique_ptr<vx::ui::StatusBarQt> m_pQt;

  DECLARE_MESSAGE_MAP()
};
