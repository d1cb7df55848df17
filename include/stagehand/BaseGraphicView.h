// CBaseGraphicView: the board view of every host. It shows the board through the drawing
// engine, offers itself to command modules as the graphic window and routes commands, mouse,
// keys and painting to the modules its host created for it. While a worker command runs it
// shows its last finished picture and leaves the board and the tools alone.
#pragma once

#include <IGraphicWnd.h>
#include <base/Registry.h>
#include <gdi/Bitmap.h>
#include <stagehand/KeptSettings.h>
#include <stagehand/ZoomWndImpl.h>
#include <ui/View.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "StagehandExport.h"

class CBaseFrameWnd;
class CUndoWndImpl;
class IFunctionModule;
class IFunctionModuleInfo;
class IPreviewWnd;

/// Sent to a board view: set its title (lParam the text) and get it (returns the text).
constexpr UINT WM_SETVIEWTITLE = 0x464;
constexpr UINT WM_GETVIEWTITLE = 0x465;

class STAGEHAND_API CBaseGraphicView : public CView, public CZoomWndImpl, public IGraphicWnd {
public:
  explicit CBaseGraphicView(IFunctionModuleInfo* pInfo);
  ~CBaseGraphicView() override;

  // Common to every board view of the process.
  static UINT m_nXYType;
  static int m_bSnapGrid;
  static UINT m_nSnapMode;
  static int m_bOriginVisible;
  static long m_nPageSpace;
  static std::atomic<int> m_bStopDoing;
  static IFeature* m_pFocusFeature;
  static ILayer* m_pFocusLayer;
  static int m_bOldFocusSelect;

  /// Takes over the module's reference; the module serves this view until it is destroyed.
  void AddFunctionModule(IFunctionModule* pModule);
  /// The first module whose id is nID, or null.
  IFunctionModule* FindFunctionModule(UINT nID);
  /// The names the view's edit tools give the status bar's command pane when they start.
  std::vector<CString> EditCommandNames();
  /// Whether one of the view's modules is running, with what it is doing.
  BOOL IsFunctionDoing(CString& sDescription);
  /// The view's undo window (no reference added).
  CUndoWndImpl* GetUndoWnd() const { return m_pUndoWnd; }

  // Overridable by a host view.
  virtual IPreviewWnd* GetPreviewWnd();
  virtual void SetStatusBarXY(CPoint& pt);
  virtual CDocument* GetParentDocument();
  virtual CString GetKeyPath();
  virtual void Draw(CDC* pDC);
  virtual void SetEditStatusStr(CString& sName, CString& sPrompt);
  virtual void ShowContextMenu();
  virtual CString GetViewName();
  virtual void DoGetDrawRect(CRect& rect);
  virtual void LoadEnvionment(HKEY hKey);
  /// Stores the values CollectEnvionment gives, then the draw-settings file when it changed.
  virtual void SaveEnvionment(HKEY hKey);
  /// The view's registry values (name and value), as SaveEnvionment stores them: the base's six;
  /// a host view adds its own after them.
  using ENV_VALUES = std::vector<std::pair<CString, DWORD>>;
  virtual void CollectEnvionment(ENV_VALUES& values);

  // IGraphicWnd
  IDraw* GetDraw() override;
  IZoom* GetZoom() override;
  CWnd* GetWnd() override;
  void Invalidate(RECT* pRect, BOOL bWorld) override;
  void ZoomHome() override;
  void ZoomIn() override;
  void ZoomOut() override;
  void SetModifiedFlag(BOOL bModified) override;
  void RefreshPreviewWnd(BOOL bBoard, CRect* pBoard) override;
  UINT GetSelectMode() override;
  void SetStatusText(const char* pszText) override;
  COLORREF GetBkColor() override;
  void SetBkColor(COLORREF cr) override;
  void MoveToXY(POINT* pPt) override;
  void NormalEditState() override;
  CString GetTitle() override;
  void SetTitle(CString& sTitle) override;
  void SetFocusFeature(IFeature* pFeature, ILayer* pLayer, BOOL bSelect) override;
  IFeature* GetFocusFeature(ILayer** ppLayer) override;
  BOOL OnNewDocument() override;
  void SetSnapMode(UINT nMode) override;
  UINT GetSnapMode() override;
  void SetAbsUserXY(UINT nType) override;
  UINT GetAbsUserXY() override;
  CString GetCustomName() override;
  void SetSnapGrid(BOOL bSnap) override;
  BOOL IsSnapGrid() override;
  void StopDoing(BOOL bStop) override;
  BOOL IsStopDoing() override;
  BOOL GetFocusPoint(POINT* pPt, BOOL* pbBlinking) override;
  CString GetProductName() override;
  void EnableZoom(BOOL bEnable) override;
  void SetCursorType(UINT nType) override;
  UINT GetCursorType() override;

  // Zoom hooks
  void GetDrawRect(RECT* pRect) override;
  CWnd* GetZoomWnd() override;

  // Command handlers a host binds in its message map.
  void OnCommandRange(UINT nID);
  void OnUpdateCommandRange(CCmdUI* pCmdUI);
  void OnZoomHome();
  void OnZoomPrev();
  void OnSnapMode();
  void OnUpdateSnapMode(CCmdUI* pCmdUI);
  void OnSnapGrid();
  void OnUpdateSnapGrid(CCmdUI* pCmdUI);
  void OnShowOrigin();
  void OnUpdateShowOrigin(CCmdUI* pCmdUI);
  void OnCursorType();
  void OnDrlColor();
  void OnUpdateDrlColor(CCmdUI* pCmdUI);
  void OnDrawTransparent();
  void OnUpdateDrawTransparent(CCmdUI* pCmdUI);
  void OnDrawInverseShow();
  void OnUpdateDrawInverseShow(CCmdUI* pCmdUI);
  void OnEditableLine();
  void OnUpdateEditableLine(CCmdUI* pCmdUI);
  void OnEditablePad();
  void OnUpdateEditablePad(CCmdUI* pCmdUI);
  void OnSelectPoint();
  void OnUpdateSelectPoint(CCmdUI* pCmdUI);
  void OnSelectRect();
  void OnUpdateSelectRect(CCmdUI* pCmdUI);
  void OnSelectPoly();
  void OnUpdateSelectPoly(CCmdUI* pCmdUI);
  void OnSelectNet();
  void OnUpdateSelectNet(CCmdUI* pCmdUI);
  /// Checked while touching an area is enough to pick a feature.
  void OnSelectTouch();
  void OnUpdateSelectTouch(CCmdUI* pCmdUI);
  void OnResetSelect();
  void OnDrawMirrorX();
  void OnUpdateDrawMirrorX(CCmdUI* pCmdUI);
  void OnDrawMirrorY();
  void OnUpdateDrawMirrorY(CCmdUI* pCmdUI);

  /// Makes the module of nID the current edit tool; the previous one leaves its edit first.
  void StateChange(UINT nID);
  /// The id of the current edit tool, 0 for none.
  UINT GetCurrentEditCommand() const { return m_nCurEditCommand; }

  // Printing: the board at the print scale, on as many pages as it needs, each with a free
  // margin of m_nPageSpace and dotted cut lines where it meets its neighbours.
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  /// Alignment of the board on the pages: horizontally (bHorizontal) 0 smaller x, 1 centre,
  /// 2 larger x; vertically 0 larger y, 1 centre, 2 smaller y.
  void SetAlign(UINT nAlign, BOOL bHorizontal);
  UINT GetAlign(BOOL bHorizontal);
  /// The print setting dialog; TRUE when the user applied new settings.
  BOOL SetPrintScale();
  double GetPrintScale() const { return m_fPrintScale; }
  /// The page grid of the last print.
  LONGLONG GetPagesAcross() const { return m_nPagesAcross; }
  LONGLONG GetPagesDown() const { return m_nPagesDown; }
  /// The transform of the page being printed.
  IZoom* GetPrintZoom() const { return m_pPrintZoom; }

  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, LPVOID lpParam = nullptr) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  /// No command reaches the view or its document while a worker command runs.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMButtonDown(UINT nFlags, CPoint point) override;
  void OnMButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  /// The tool's cursor, else the view's own for cursor type 0; the marker "NoCursor" beside the
  /// program leaves the cursor to the system.
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

protected:
  /// Offers a character to the current tool, then to the zoom; TRUE when one used it.
  BOOL DoChar(UINT nChar);
  void DoLButtonDown(UINT nFlags, CPoint point, bool bDblClk);
  /// Reads ("load") or writes the drawing engine's settings file of this view.
  void SerializeDraw(BOOL bStore);
  /// A switch of the drawing engine the program sets, not the user: draw settings as read stay
  /// as kept, so that a start that changes nothing writes nothing.
  void SetByProgram(void (IDraw::*pfnSet)(BOOL), BOOL bOn);
  /// Reads the settings file; a file that opens but fails to read shows "Fail to open file!"
  /// with, on a second line, the record and the byte where it stopped, and changes nothing.
  void LoadDraw(const CString& sPath);
  /// Puts every length of the engine the view cannot draw back at the engine's default and names
  /// them in a message, with sWhere, the place they were read from.
  void PutBackUnusableLengths(const CString& sWhere);
  /// Writes the settings file whole when its settings changed since they were read or written,
  /// or leaves the one there untouched; a file that cannot be written is named in a message,
  /// once a session for each file, and tried again, its lock only tried, until it is written or
  /// the view closes (bLeaving: the last try). A file named unreadable at the start is left as it
  /// is.
  void StoreDraw(const CString& sPath, BOOL bLeaving = FALSE);
  /// Keeps what changed since the settings were read or last kept: the registry values that
  /// changed (their loss named once a session when the settings store cannot keep them) and the
  /// draw-settings file. Run at each idle moment and, bLeaving, when the view closes, which also
  /// writes the values the store lacked while it still lacks them.
  void KeepChangedSettings(BOOL bLeaving = FALSE);
  void InvalidateOrigin();
  void ResetFocusFeature();
  /// Places the current page of the print on the board by the alignment and the mirror mode.
  void UpdatePrintAlign();

  IFunctionModuleInfo* m_pInfo;
  /// Board units to paper, 1.0 for 1:1; a host may set it without the dialog.
  double m_fPrintScale = 1.0;

private:
  /// The draw-settings file of this view.
  CString DrawPath();
  /// The draw settings as the file holds them.
  std::string DrawBytes();
  /// The draw settings just read count as kept in their file.
  void NoteKeptDraws();
  /// Nothing is left unsaved: the tries again stop (their timer left alone when bLeaving).
  void NoteDrawsSaved(BOOL bLeaving);
  /// The timer's try of the draw settings a store could not save.
  void RetryUnsavedDraws();
  /// The registry values as they are now count as kept.
  void NoteKeptSettings();
  ENV_VALUES CollectedValues();
  /// Tools and zoom act only while no worker command owns the board.
  BOOL CanZoom() const;
  IFunctionModule* CurrentTool();
  /// Flips one switch of the drawing engine, repainting when it changes the picture.
  void ToggleDraw(BOOL (IDraw::*pfnGet)(), void (IDraw::*pfnSet)(BOOL), BOOL bRepaint);
  /// Swaps the zoom's mirror modes pairwise: a with b, c with d.
  void SwapMirror(UINT a, UINT b, UINT c, UINT d);
  /// Calls f(tool, dc) with the current tool on a client DC prepared for XOR feedback.
  template <class F>
  void WithToolDC(IFunctionModule* pTool, F f, BOOL bBackground = FALSE);
  void DrawOrigin(CDC* pDC);
  void DrawFocusMarker();
  /// The board and origin into the kept picture.
  void RenderFrame(CDC* pDC, const CRect& client);
  CString DocumentTitle();
  /// The host's main frame when it is a framework frame, else null.
  static CBaseFrameWnd* MainFrame();
  /// The zoom the DC draws with: the print zoom while printing, else the shared one.
  IZoom* ZoomOf(CDC* pDC);
  /// The board's rectangle with the free band printed around it.
  void BoardPrintRect(CRect& rect);
  /// The page's printable rectangle less the page spacing, in pixels.
  CRect InnerPageRect();
  void DrawCutLines(CDC* pDC, const CRect& inner);
  LONGLONG PageCount() const { return m_nPagesAcross * m_nPagesDown; }

  CKeptValues m_keptValues;  ///< the registry values as read or last kept
  std::string m_sKeptDraws;  ///< the draw settings last read from or written to m_sKeptDrawsPath
  CString m_sKeptDrawsPath;
  std::string m_sTriedDraws;      ///< the draw settings last tried at an idle moment
  CString m_sLeftDraws;           ///< the draw-settings file named unreadable at the start
  CString m_sUnsavedDraws;        ///< the draw-settings file the last store could not write
  BOOL m_bRetryingDraws = FALSE;  ///< the timer trying m_sUnsavedDraws again runs
  BOOL m_bPutBack = FALSE;        ///< lengths read were put back at their defaults
  UINT m_nCurEditCommand = 0;
  UINT m_nSelectMode = 1;
  COLORREF m_crBkColor = 0x5E0000;
  IDraw* m_pDraw = nullptr;
  CUndoWndImpl* m_pUndoWnd = nullptr;
  POINT m_ptLastMouse = {-1, -1};
  UINT m_nCursorType = 0;
  HCURSOR m_hViewCursor = nullptr;
  POINT m_ptFocus;
  BOOL m_bBlinkRunning = FALSE;
  int m_nBlinkTicks = 0;
  BOOL m_bMarkerDrawn = FALSE;
  BOOL m_bZoomEnabled = TRUE;
  /// A resize while a worker ran, applied to the zoom once it is done.
  BOOL m_bSizePending = FALSE;
  std::vector<IFunctionModule*> m_modules;
  /// The last finished picture of the board, shown while a worker command runs.
  CBitmap m_lastFrame;
  CSize m_lastFrameSize;

  IZoom* m_pPrintZoom = nullptr;
  CRect m_rcPrintPage;
  CRect m_rcBoardPrint;
  UINT m_nHAlign = 1;
  UINT m_nVAlign = 1;
  LONGLONG m_nPagesAcross = 1;
  LONGLONG m_nPagesDown = 1;
  LONGLONG m_nCurPage = 1;
};
