// CBCGPToolBar: a row of command buttons loaded from a toolbar resource (its images from the
// bitmap of the same id, tooltips and fly-by texts from the command strings "fly-by\ntooltip"),
// docked in the frame or locked inside a pane that takes its commands. Buttons may be replaced
// by derived buttons (menu buttons, colour buttons); a customise button may end the row.
//
//   TOOLBAR 16, 15
//   BEGIN
//     BUTTON 57601
//     SEPARATOR
//   END
#pragma once

#include <ui/BCGPBaseControlBar.h>
#include <ui/StdIds.h>

#include <memory>
#include <vector>

#include "platform_uiExport.h"

class CBCGPToolbarButton;

namespace vx::ui {
struct ToolBarQt;
}

#define TBSTYLE_FLAT 0x0800
#define AFX_DEFAULT_TOOLBAR_STYLE \
  (WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE)
#define dwDefaultToolbarStyle AFX_DEFAULT_TOOLBAR_STYLE

class PLATFORM_UI_API CBCGPToolBar : public CBCGPBaseControlBar {
  DECLARE_SERIAL(CBCGPToolBar)

public:
  CBCGPToolBar();
  ~CBCGPToolBar() override;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE, UINT nID = AFX_IDW_TOOLBAR);
  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE,
                        CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);
  /// Loads the buttons of toolbar resource uiResID and their images (bitmap uiResID); a
  /// locked toolbar keeps its buttons out of customisation. FALSE, with a message naming the
  /// resource, when it is missing or malformed; the bar then keeps the buttons it had.
  virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                           UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
  /// Buttons for the commands of the array (ID_SEPARATOR for a separator).
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  /// The button at iIndex; null for an index out of range.
  CBCGPToolbarButton* GetButton(int iIndex) const;
  /// The index of the first button with that command from iIndexFirst on, or -1.
  int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
  /// Inserts a copy of the button (made by its run-time class) at iInsertAt (-1: at the end);
  /// its index, or -1.
  virtual int InsertButton(const CBCGPToolbarButton& button, INT_PTR iInsertAt = -1);
  int InsertSeparator(INT_PTR iInsertAt = -1);
  BOOL RemoveButton(int iIndex);
  void RemoveAllButtons();
  /// Replaces the button of command uiCmd (every one with bAll) by a copy of `button`; the
  /// number replaced.
  int ReplaceButton(UINT uiCmd, const CBCGPToolbarButton& button, BOOL bAll = FALSE);
  /// Brings back the buttons of the last loaded resource.
  virtual void RestoreOriginalstate();
  BOOL IsLocked() const { return m_bLocked; }
  void SetLocked(BOOL bLocked) { m_bLocked = bLocked; }
  UINT GetResourceID() const { return m_uiOriginalResID; }

  /// A last button that sends iCustomizeCmd (with strCustomizeText as its tooltip).
  void EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText,
                             BOOL bQuickCustomize = TRUE);
  BOOL IsCustomizeButton() const { return m_iCustomizeCmd > 0; }

  /// Presses the button at iIndex as a click does: its command goes to the command window; a
  /// menu button opens its popup.
  virtual void OnClickButton(int iIndex);
  /// Opens the popup of the menu button at iIndex (its drop-down arrow).
  void OnClickArrow(int iIndex);
  /// The button's rectangle in the bar's client coordinates; FALSE when it is not shown.
  BOOL GetButtonRect(const CBCGPToolbarButton* pButton, CRect& rc) const;

  void SetBarStyle(DWORD dwStyle) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  /// The text a command's button shows as a tooltip, and the one the status bar shows while
  /// the mouse is over it.
  static BOOL GetCommandTexts(UINT nID, CString& strTooltip, CString& strFlyBy);

  /// The image index registered for a command by the toolbars loaded so far, or -1.
  static int GetCmdImage(UINT uiCmd);
  static void AllowAltCustomization(BOOL bAllow = TRUE) { m_bAltCustomization = bAllow; }
  static BOOL IsAltCustomization() { return m_bAltCustomization; }
  static BOOL IsCustomizeMode() { return m_bCustomizeMode; }
  static void SetCustomizeMode(BOOL bSet) { m_bCustomizeMode = bSet; }
  static CSize GetMenuImageSize() { return CSize(16, 15); }

  /// Rebuilds the bar's widgets from its buttons (after a change of the button list).
  void AdjustLayout();

  /// While one is alive (they nest), changes of the button list leave the rebuild of the bar's
  /// widgets to its end: a bar filled button by button is then built once, not once a button.
  class PLATFORM_UI_API CLayoutHold {
  public:
    explicit CLayoutHold(CBCGPToolBar* pBar) : m_pBar(pBar) { ++m_pBar->m_nLayoutHolds; }
    ~CLayoutHold();
    CLayoutHold(const CLayoutHold&) = delete;
    CLayoutHold& operator=(const CLayoutHold&) = delete;

  private:
    CBCGPToolBar* m_pBar;
  };

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  /// FALSE for bars that show only text (the menu bar).
  virtual BOOL ShowsImages() const { return TRUE; }
  void CopyButtons(std::vector<CBCGPToolbarButton*>& out, const std::vector<CBCGPToolbarButton*>& from) const;

  std::vector<CBCGPToolbarButton*> m_buttons;
  std::vector<CBCGPToolbarButton*> m_original;
  BOOL m_bLocked = FALSE;
  UINT m_uiOriginalResID = 0;
  int m_iCustomizeCmd = 0;
  CString m_strCustomizeText;
  CSize m_sizeImage = CSize(16, 15);

private:
  std::unique_ptr<vx::ui::ToolBarQt> m_pQt;
  int m_nLayoutHolds = 0;
  bool m_bLayoutPending = false;
  static BOOL m_bAltCustomization;
  static BOOL m_bCustomizeMode;
};
