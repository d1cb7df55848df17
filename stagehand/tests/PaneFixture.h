// Panes under test: a frame that hosts them and records the notifications they send, and a
// board view that records the moves asked of it, over a real zoom and drawing engine.
#pragma once

#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <corekit/IZoom.h>
#include <ui/BCGPDockingControlBar.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/WinDefs.h>

#include <vector>

namespace shtest {

class CPaneFrame : public CBCGPFrameWnd {
public:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    m_notifications.push_back(static_cast<int>(pHeader->code));
    return CBCGPFrameWnd::OnNotify(wParam, lParam, pResult);
  }

  /// Creates the frame (not shown) and pPane docked at the left as a 300 x 200 pane.
  BOOL CreateWithPane(CBCGPDockingControlBar& pane, const char* pszCaption, UINT nId) {
    if (!Create(nullptr, "Panes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500))) return FALSE;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!pane.Create(pszCaption, this, CSize(300, 200), TRUE, nId, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) return FALSE;
    pane.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&pane);
    RecalcLayout();
    return TRUE;
  }

  std::vector<int> m_notifications;
};

/// A board view that records the moves, focus features, zooms home and previews it is asked for.
class CMoveRecordingView : public CRecordingGraphicWnd {
public:
  CMoveRecordingView() : m_pZoom(CreateZoom()), m_pDraw(GetICreateGraphicObj()->CreateDraw()) {
    SIZE size{400, 400};
    m_pZoom->SetClientSize(&size);
    RECT all{0, 0, 400000, 400000};
    m_pZoom->SetViewRect(&all);
  }
  ~CMoveRecordingView() {
    // The browsed net is shared by every drawing engine of the process.
    m_pDraw->SetBrowseNetMode(0);
    m_pDraw->Release();
    m_pZoom->Release();
  }
  CMoveRecordingView(const CMoveRecordingView&) = delete;
  CMoveRecordingView& operator=(const CMoveRecordingView&) = delete;

  IDraw* GetDraw() override { return m_pDraw; }
  IZoom* GetZoom() override { return m_pZoom; }
  void MoveToXY(POINT* pPt) override { m_moves.push_back(*pPt); }
  void SetFocusFeature(IFeature* pFeature, ILayer*, BOOL) override { m_pFocus = pFeature; }
  void ZoomHome() override { ++m_nZoomHome; }
  void RefreshPreviewWnd(BOOL, CRect*) override { ++m_nPreviews; }

  /// The board rectangle the view shows.
  CRect Visible() {
    CRect rc;
    m_pZoom->GetClientRect(&rc);
    m_pZoom->DPtoLP(&rc);
    rc.NormalizeRect();
    return rc;
  }

  IZoom* m_pZoom;
  IDraw* m_pDraw;
  std::vector<POINT> m_moves;
  IFeature* m_pFocus = nullptr;
  int m_nZoomHome = 0;
  int m_nPreviews = 0;
};

}  // namespace shtest
