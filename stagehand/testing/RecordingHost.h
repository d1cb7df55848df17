// Host services for tests: a board view that records what modules ask of it, and a host that
// hands it out with a given undo window and unit object.
#pragma once

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>

#include <atomic>

// Stands in for the board view and the host that modules see, so a test can run code without real
// windows. The view keeps a count of invalidations and the last modified flag, stop flag and
// coordinate type it was given; its other overrides do nothing or return fixed values. A test
// points the host at the view, passes the host on, then reads the view's public fields.
class CRecordingGraphicWnd : public IGraphicWnd {
public:
  IDraw* GetDraw() override { return nullptr; }
  IZoom* GetZoom() override { return nullptr; }
  CWnd* GetWnd() override { return nullptr; }
  void Invalidate(RECT*, BOOL) override { ++m_nInvalidates; }
  void ZoomHome() override {}
  void ZoomIn() override {}
  void ZoomOut() override {}
  void SetModifiedFlag(BOOL bModified) override { m_bModified = bModified; }
  void RefreshPreviewWnd(BOOL, CRect*) override {}
  UINT GetSelectMode() override { return 1; }
  void SetStatusText(const char*) override {}
  COLORREF GetBkColor() override { return 0; }
  void SetBkColor(COLORREF) override {}
  void MoveToXY(POINT*) override {}
  void NormalEditState() override {}
  CString GetTitle() override { return CString(); }
  void SetTitle(CString&) override {}
  void SetFocusFeature(IFeature*, ILayer*, BOOL) override {}
  IFeature* GetFocusFeature(ILayer**) override { return nullptr; }
  BOOL OnNewDocument() override { return FALSE; }
  void SetSnapMode(UINT) override {}
  UINT GetSnapMode() override { return 0; }
  void SetAbsUserXY(UINT nType) override { m_nXYType = nType; }
  UINT GetAbsUserXY() override { return m_nXYType; }
  CString GetCustomName() override { return CString(); }
  void SetSnapGrid(BOOL) override {}
  BOOL IsSnapGrid() override { return TRUE; }
  // The flag stays up until StopDoing(FALSE) is called, so a view reused for a second run must be
  // lowered first.
  void StopDoing(BOOL bStop) override { m_bStop = bStop; }
  BOOL IsStopDoing() override { return m_bStop; }
  BOOL GetFocusPoint(POINT*, BOOL*) override { return FALSE; }
  CString GetProductName() override { return "Vexa-ICT"; }
  void EnableZoom(BOOL) override {}
  void SetCursorType(UINT) override {}
  UINT GetCursorType() override { return 0; }

  // Atomic so that a worker may invalidate, modify or poll for a stop while the test's thread
  // reads; m_nXYType is plain and belongs to one thread.
  std::atomic<int> m_nInvalidates{0};
  std::atomic<BOOL> m_bModified{FALSE};
  std::atomic<BOOL> m_bStop{FALSE};
  UINT m_nXYType = 0;
};

// The host does not own its three pointers: the test assigns them and keeps the objects alive
// while the host is in use. A pointer left unassigned is handed out as null, like the services
// fixed at null here.
class CRecordingHost : public IFunctionModuleInfo {
public:
  IProgressBar* GetProgressBar() override { return nullptr; }
  IGraphicWnd* GetGraphicWnd() override { return m_pGraphicWnd; }
  IOutputWnd* GetOutputWnd() override { return nullptr; }
  IPropertyGrid* GetPropertyGrid() override { return nullptr; }
  IUndoWnd* GetUndoWnd() override { return m_pUndoWnd; }
  IPreviewWnd* GetPreviewWnd() override { return nullptr; }
  IDCodeManagerWnd* GetDCodeManagerWnd() override { return nullptr; }
  IPartWnd* GetPartWnd() override { return m_pPartWnd; }
  IUnitInfo* GetUnitInfo() override { return nullptr; }
  IGraphicData* GetGraphicData() override { return nullptr; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return nullptr; }
  IHelpView* GetHelpView() override { return nullptr; }

  IGraphicWnd* m_pGraphicWnd = nullptr;
  IUndoWnd* m_pUndoWnd = nullptr;
  IPartWnd* m_pPartWnd = nullptr;
};
