// CLayerPreviewCtrl: a dialog's static control that shows one or several layers (with the
// step-unit copies of the checked ones) and hosts a command module there, so that the zoom,
// selection and picking tools of the board view also run inside a dialog. It answers the module
// as its board window and as its host; the services it cannot give itself come from the host
// info set on it, or are NULL. ILayerPreviewCallBack lets the owning dialog choose the module,
// draw around the layers, follow the cursor and widen the home view.
#pragma once

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Array.h>
#include <common/QvRef.h>
#include <stagehand/ZoomWndImpl.h>
#include <ui/Static.h>

#include <vector>

#include "StrakelExport.h"

class CDC;
class ICreateGraphicObj;
class IDraw;
class IFunctionModule;
class ILayer;
class ILayerList;
class IZoom;

/// Implemented by a dialog that hosts a preview; not reference counted.
class ILayerPreviewCallBack {
public:
  /// The module that gets the preview's mouse, keys and drawing; NULL for the preview's own
  /// zoom-area tool.
  virtual IFunctionModule* GetFunctionModule() = 0;
  /// Called with bBefore TRUE before the layers are drawn and FALSE after them.
  virtual void OnDraw(CDC* pDC, IZoom* pZoom, IDraw* pDraw, BOOL bBefore) = 0;
  /// The cursor in board units, whenever its pixel changed.
  virtual void OnMouseMove(long x, long y) = 0;
  /// A board rectangle the home view must include; TRUE when one was given.
  virtual BOOL GetDrawRect(RECT* pRect) = 0;
  /// What a module writes to the status bar.
  virtual void SetStatusText(const char* pszText) = 0;

protected:
  virtual ~ILayerPreviewCallBack() = default;
};

class STRAKEL_API CLayerPreviewCtrl : public CStatic,
                                      public IFunctionModuleInfo,
                                      public IGraphicWnd,
                                      public CZoomWndImpl {
public:
  CLayerPreviewCtrl();
  ~CLayerPreviewCtrl() override;
  CLayerPreviewCtrl(const CLayerPreviewCtrl&) = delete;
  CLayerPreviewCtrl& operator=(const CLayerPreviewCtrl&) = delete;

  /// Not owned; must outlive the control.
  void SetCallBack(ILayerPreviewCallBack* pCallBack) { m_pCallBack = pCallBack; }
  /// The parent host whose services are forwarded; set it before the first show call so that
  /// the preview takes the host view's grid step.
  void SetFunctionInfo(IFunctionModuleInfo* pInfo) { m_pHostInfo = pInfo; }
  void SetSelectMode(int nMode) { m_nSelectMode = static_cast<UINT>(nMode); }
  /// Shows pLayer alone (NULL: nothing) with the step units of pList (may be NULL); the
  /// drawing engine comes from pFactory on the first show call.
  void SetLayer(ILayer* pLayer, ILayerList* pList, ICreateGraphicObj* pFactory);
  /// Shows the layers of the array in order; with bVisibleOnly, hidden layers are left out.
  void SetLayers(const CPtrArray& layers, ILayerList* pList, ICreateGraphicObj* pFactory, int bVisibleOnly);

  // IFunctionModuleInfo
  IProgressBar* GetProgressBar() override;
  IGraphicWnd* GetGraphicWnd() override { return this; }
  IOutputWnd* GetOutputWnd() override;
  IPropertyGrid* GetPropertyGrid() override { return nullptr; }
  IUndoWnd* GetUndoWnd() override { return nullptr; }
  IPreviewWnd* GetPreviewWnd() override { return nullptr; }
  IDCodeManagerWnd* GetDCodeManagerWnd() override { return nullptr; }
  IPartWnd* GetPartWnd() override { return nullptr; }
  IUnitInfo* GetUnitInfo() override;
  IGraphicData* GetGraphicData() override;
  ICreateGraphicObj* GetCreateGraphicObj() override;
  IHelpView* GetHelpView() override { return nullptr; }

  // IGraphicWnd
  IDraw* GetDraw() override { return m_pDraw.Get(); }
  IZoom* GetZoom() override { return GetShareZoom(); }
  CWnd* GetWnd() override { return this; }
  void Invalidate(RECT* pRect, BOOL bWorld) override;
  // Out of line, so that the dialogs that hold a preview do not call the framework themselves.
  void ZoomHome() override;
  void ZoomIn() override;
  void ZoomOut() override;
  void SetModifiedFlag(BOOL) override {}
  void RefreshPreviewWnd(BOOL, CRect*) override {}
  UINT GetSelectMode() override { return m_nSelectMode; }
  void SetStatusText(const char* pszText) override;
  COLORREF GetBkColor() override { return 0; }
  void SetBkColor(COLORREF) override {}
  void MoveToXY(POINT*) override {}
  void NormalEditState() override {}
  CString GetTitle() override { return CString(); }
  void SetTitle(CString&) override {}
  void SetFocusFeature(IFeature*, ILayer*, BOOL) override {}
  IFeature* GetFocusFeature(ILayer**) override { return nullptr; }
  BOOL OnNewDocument() override { return 0; }
  void SetSnapMode(UINT) override {}
  UINT GetSnapMode() override { return 0; }
  void SetAbsUserXY(UINT) override {}
  UINT GetAbsUserXY() override { return 0; }
  CString GetCustomName() override { return CString(); }
  void SetSnapGrid(BOOL) override {}
  BOOL IsSnapGrid() override { return 0; }
  void StopDoing(BOOL) override {}
  BOOL IsStopDoing() override { return 0; }
  BOOL GetFocusPoint(POINT*, BOOL*) override { return 0; }
  CString GetProductName() override { return "Vexa-ICT"; }
  void EnableZoom(BOOL) override {}
  void SetCursorType(UINT) override {}
  UINT GetCursorType() override { return 0; }

  // The zoom base's hooks.
  /// The union of what is shown grown by 1/40 of its larger side; the empty extent when
  /// nothing is shown.
  void GetDrawRect(RECT* pRect) override;
  CWnd* GetZoomWnd() override { return this; }

  /// Renders the callback's drawing, the layers, the step-unit copies and the module's drawing.
  void DoDraw(CDC* pDC);
  BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
  void InitializeDraw();
  void ResetLayers();
  IFunctionModule* GetFunctionModule();
  void UpdateWndSize();

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnMButtonDown(UINT nFlags, CPoint point) override;
  void OnMButtonUp(UINT nFlags, CPoint point) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
  /// Creates the drawing engine on the first show call.
  void EnsureDraw(ICreateGraphicObj* pFactory);
  void KeepList(ILayerList* pList);
  /// Whether a held layer is drawn and measured (the visible-only rule).
  bool Shows(ILayer* pLayer);
  /// Runs f(module, dc) on a client DC with the white pen, the null brush and XOR.
  template <class F>
  void WithToolDC(F f, bool bClip = false);
  /// The module's answer to a character, then the zoom keys; TRUE when it was used.
  BOOL DoChar(UINT nChar);
  void Repaint();

  CQvRef<IDraw> m_pDraw;
  std::vector<CQvRef<ILayer>> m_layers;
  CQvRef<ILayerList> m_pLayerList;
  int m_bVisibleOnly = 0;
  POINT m_ptLastMouse = {0, 0};
  ILayerPreviewCallBack* m_pCallBack = nullptr;
  CQvRef<IFunctionModule> m_pOwnModule;
  IFunctionModuleInfo* m_pHostInfo = nullptr;
  UINT m_nSelectMode = 0;
};
