// CPinscopeView: the viewer's board view. It asks the module factory for its 28 view commands,
// keeps the viewer's display settings under "Vexa-Cam\Pinscope\GraphicView", adds display
// toggles and pan steps of its own, and keeps a status note that holds for the part of the board
// shown (WM_SETVIEWNOTE).
#pragma once

#include <base/Array.h>
#include <stagehand/BaseGraphicView.h>

class CPinscopeView : public CBaseGraphicView {
  DECLARE_DYNCREATE(CPinscopeView)

public:
  CPinscopeView();
  /// The host services forget the view as their graphic window.
  ~CPinscopeView() override;

  /// The view modules, in the order they were made (no references of their own).
  CPtrArray& GetModules() { return m_modules; }

  void OnInitialUpdate() override;
  CString GetKeyPath() override;
  /// The base's values and draw-settings file, then the drawing engine's viewer values.
  void LoadEnvionment(HKEY hKey) override;
  /// The base's values, then the drawing engine's viewer values.
  void CollectEnvionment(ENV_VALUES& values) override;
  IPreviewWnd* GetPreviewWnd() override;
  void SetStatusBarXY(CPoint& pt) override;
  void SetEditStatusStr(CString& sName, CString& sPrompt) override;
  void ShowContextMenu() override;
  void SetStatusText(const char* pszText) override;
  void NormalEditState() override;
  BOOL OnNewDocument() override;
  /// A board was read: its first picture draws without waiting for the drawing engine's
  /// indexes, which are built, and the navigator listed, once that picture is shown.
  void OnBoardRead();
  /// Before its first size the view has nothing to fit the board into: that size zooms home.
  void ZoomHome() override;
  /// The first size the window gets shows the whole board: a document opened from the command
  /// line zoomed home before the window had one. Until a board's first picture is drawn each
  /// size fits it again: the docked panes narrow the view after the window's first size.
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDraw(CDC* pDC) override;
  /// Takes the view's note (WM_SETVIEWNOTE) off the status bar once the view shows another part
  /// of the board or the display unit has changed; a note another text has replaced stays gone. A
  /// new size of the view alone (the window's, or the status bar's as the note breaks into lines)
  /// keeps the note.
  void DropStaleViewNote();
  /// Zoom area takes a drag as well as two clicks: the release of a drag is its second click.
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnShowProbe();
  void OnUpdateShowProbe(CCmdUI* pCmdUI);
  void OnShowMap();
  void OnUpdateShowMap(CCmdUI* pCmdUI);
  void OnBakTp();
  void OnUpdateBakTp(CCmdUI* pCmdUI);
  void OnShowNetPartOnly();
  void OnUpdateShowNetPartOnly(CCmdUI* pCmdUI);
  void OnPanStep(UINT nID);
  void OnUpdatePanStep(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()

private:
  /// Flips a switch of the drawing engine and repaints.
  void Toggle(BOOL (IDraw::*pfnGet)(), void (IDraw::*pfnSet)(BOOL));
  /// The work a board's first picture was not kept waiting for.
  void AfterFirstPicture();
  /// Shows a note that holds for the part of the board shown and the unit; nonzero.
  LRESULT SetViewNote(const char* pszNote);
  /// Takes the note off the status bar where it still shows there.
  void DropViewNote();
  /// Where the view is on the board, whatever its size: the board point at its corner of the
  /// lowest x and y (a new size of the view keeps that point) and the board length of 1000 pixels.
  struct CShownPlace {
    CPoint ptCorner;
    LONG nScale = 0;
    /// Another place: moved by more than two pixels, or zoomed by more than a hundredth. A new
    /// size of the view moves the corner and the scale by its rounding alone.
    bool Differs(const CShownPlace& other) const;
  };
  CShownPlace ShownPlace();

  CPtrArray m_modules;
  BOOL m_bSized = FALSE;
  /// Where the left button went down, while it is held.
  CPoint m_ptPressed{0, 0};
  BOOL m_bPressed = FALSE;
  /// A board was read and its first picture is still to be shown.
  BOOL m_bFirstPicture = FALSE;
  /// The view's note, empty when none, with where the view was and the unit it holds for.
  CString m_sViewNote;
  CShownPlace m_noted;
  UINT m_nNotedUnit = 0;
};
