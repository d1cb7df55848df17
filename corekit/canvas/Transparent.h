// CTransparent: the ITransparent layer-blending canvas.
#pragma once

#include <common/QvUnknown.h>
#include <corekit/ITransparent.h>

class CTransparent : public IQvUnknownImpl<ITransparent> {
public:
  CTransparent(IDib* pMain, IDib* pLayer);
  ~CTransparent() override;

  BOOL BeginOnDib(IDib* pTarget, COLORREF crBackground) override;
  BOOL Begin(CDC* pDC, int nWidth, int nHeight, COLORREF crBackground, int nBitCount) override;
  CDC* NextLayer(IDib** ppDib) override;
  void EndLayer(int nMode) override;
  void MergeLayer(IDib* pLayer, int nMode) override;
  void End() override;
  IDib* GetDib() override;
  void SetLayerPalette(const COLORREF* pColors, int nCount) override;
  CDC* BeginResult(IDib** ppResult) override;
  void EndResult(void (*pfnCompute)(IDib* pSource, IDib* pResult), BOOL bTakeLayer) override;
  void SetPaletteEntry(int nIndex, COLORREF cr) override;

  /// Merges a layer canvas into a drawing canvas of the same size and depth; b is the
  /// background pixel value.
  static void Merge(IDib* pDraw, IDib* pLayer, DWORD dwBackground, int nMode);

private:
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
};
