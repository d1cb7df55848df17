// CZoom: the IZoom world-to-screen transform with its two 50-entry view histories.
#pragma once

#include <common/QvUnknown.h>
#include <corekit/IZoom.h>

#include <deque>

class CZoom : public IQvUnknownImpl<IZoom> {
public:
  CZoom() = default;
  ~CZoom() override = default;

  LONG DPtoLP(LONG nLength) override;
  void DPtoLP(RECT* pRect) override;
  void DPtoLP(POINT* pPoint) override;
  LONG LPtoDP(LONG nLength) override;
  void LPtoDP(RECT* pRect) override;
  void LPtoDP(POINT* pPoint) override;
  BOOL IsRectVisible(const RECT* pRect) override;
  RECT* GetClientRect(RECT* pRect) override;
  void ZoomIn(POINT* pPos, POINT* pOrigin) override;
  void ZoomOut(POINT* pPos, POINT* pOrigin) override;
  void ZoomRect(RECT* pRect) override;
  void SetViewRect(RECT* pRect) override;
  void PanLeft() override;
  void PanRight() override;
  void PanUp() override;
  void PanDown() override;
  void CenterAt(POINT* pPoint) override;
  void ZoomPrev() override;
  void ZoomNext() override;
  void ClearHistory() override;
  void SetClientSize(SIZE* pSize) override;
  void SetZoomStep(double fStep) override;
  void SetPanStep(double fStep) override;
  void SetZoom(POINT* pCenter, double fZoom) override;
  double GetZoomStep() override;
  double GetPanStep() override;
  void OffsetView(POINT* pOffset) override;
  void CopyFrom(IZoom* pSource, BOOL bWithHistory) override;
  void SetMirrorMode(UINT nMode) override;
  UINT GetMirrorMode() override;

  /// Deletes the object.
  virtual void Delete();

  /// Entries each history list keeps at most.
  static constexpr size_t kMaxHistory = 50;

private:
  struct CHistoryEntry {
    RECT rcView;
    double fZoom;
  };

  void Update();
  void Focus(POINT* pPos, POINT* pOrigin);
  void Scale(double fFactor);
  void RecomputeVisible();
  void Push();
  void Restore(const CHistoryEntry& entry);
  void Pan(long long nDx, long long nDy);
  void ClampRequest();
  void ViewFromRequest();

  RECT m_rcView{0, 0, 0, 0};
  RECT m_rcVisible{0, 0, 0, 0};
  double m_fZoom = 1.0;
  int m_nClientWidth = 100;
  int m_nClientHeight = 100;
  // The requested view, in 64 bits: widths of the whole coordinate range and steps beyond its end
  // are held here before they are brought back into it.
  long long m_nReqWidth = 100;
  long long m_nReqHeight = 100;
  long long m_nReqX = 0;
  long long m_nReqY = 0;
  std::deque<CHistoryEntry> m_prevViews;  // newest first
  std::deque<CHistoryEntry> m_nextViews;  // newest first
  double m_fZoomStep = 0.4;
  double m_fPanStep = 0.8;
  BOOL m_bMirrorX = FALSE;
  BOOL m_bMirrorY = TRUE;
};
