// CTransparent: the ITransparent layer-blending canvas.
#pragma once

#include <common/QvUnknown.h>
#include <corekit/ITransparent.h>

#include <vector>

class CTransparent : public IQvUnknownImpl<ITransparent> {
public:
  CTransparent(IDib* pMain, IDib* pLayer);
  ~CTransparent() override;

  BOOL BeginOnDib(IDib* pTarget, COLORREF crBackground) override;
  BOOL Begin(CDC* pDC, int nWidth, int nHeight, COLORREF crBackground, int nBitCount) override;
  CDC* NextLayer(IDib** ppDib) override;
  void EndLayer(int nMode) override;
  void MergeLayer(IDib* pLayer, int nMode) override;
  void MergeLayers(IDib* const* ppLayers, int nCount, int nMode) override;
  void End() override;
  IDib* GetDib() override;
  void SetLayerPalette(const COLORREF* pColors, int nCount) override;
  CDC* BeginResult(IDib** ppResult) override;
  void EndResult(void (*pfnCompute)(IDib* pSource, IDib* pResult), BOOL bTakeLayer) override;
  void SetPaletteEntry(int nIndex, COLORREF cr) override;
  void SetRunner(std::function<void(int, const std::function<void(int)>&)> run) override;

  /// The part [nFrom, nTo) of a row of a layer canvas outside which it is all background;
  /// empty when the whole row is.
  struct SPAN {
    int nFrom = 0;
    int nTo = 0;
  };

private:
  /// Whether a layer canvas fits the drawing canvas.
  BOOL Mergeable(IDib* pLayer);
  /// Merges layer canvases in turn into the drawing canvas, row by row over the steps of a
  /// cache line's worth of pixels that differ from the background; those that don't fit are
  /// passed over. With bClear the layers are left all background in the same pass; otherwise
  /// the spans of a single 32-bit layer go to pSpans when given.
  void Merge(IDib* const* ppLayers, int nCount, int nMode, std::vector<SPAN>* pSpans, BOOL bClear);
  void Merge8(IDib* pDraw, IDib* pLayer, int nMode, BOOL bClear) const;
  /// Calls rows(nFrom, nTo) over [0, nRows) in bands, on the runner's threads when there is one.
  void ForRows(int nRows, const std::function<void(int, int)>& rows) const;
  /// Fills a canvas with the background, on the runner's threads when there is one.
  void Clear(IDib* pDib) const;
  /// Leaves the layer canvas all background for the next layer: only the spans the last
  /// merge found when they still hold.
  void ClearLayerCanvas();
  static DWORD BackgroundValue(COLORREF crBackground, int nBitCount);
  /// Releases the contexts of a begin; TRUE when there were any.
  BOOL ReleaseContexts();
  void ForgetTarget();
  void Abandon();

  IDib* m_pMain;
  IDib* m_pLayer;
  IDib* m_pTarget = nullptr;
  BOOL m_bCreated = FALSE;
  CDC* m_pTargetDC = nullptr;
  int m_nLayerCount = 0;
  CDC* m_pMainDC = nullptr;
  CDC* m_pLayerDC = nullptr;
  DWORD m_dwBackground = 0;
  IDib* m_pResult = nullptr;
  std::function<void(int, const std::function<void(int)>&)> m_run;
  /// The layer canvas holds m_dwSpansBackground everywhere but in m_spans.
  std::vector<SPAN> m_spans;
  BOOL m_bSpansKnown = FALSE;
  DWORD m_dwSpansBackground = 0;
};
