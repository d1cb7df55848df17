// CTransparent: begins on its own canvases or on the caller's, hands out the context of each
// layer, and merges every later layer into the drawing canvas on the raw pixel memory.
#include "Transparent.h"

#include <corekit/IDib.h>

#include <gdi/GdiTypes.h>

#include <algorithm>
#include <new>

ITransparent* CreateITransparent() {
  IDib* pMain = CreateIDib();
  IDib* pLayer = CreateIDib();
  CTransparent* pObject = pMain && pLayer ? new (std::nothrow) CTransparent(pMain, pLayer) : nullptr;
  if (pObject) return pObject;
  if (pMain) pMain->Release();
  if (pLayer) pLayer->Release();
  return nullptr;
}

CTransparent::CTransparent(IDib* pMain, IDib* pLayer) : m_pMain(pMain), m_pLayer(pLayer) {}

CTransparent::~CTransparent() {
  Abandon();
  m_pMain->Release();
  m_pLayer->Release();
  if (m_pResult) m_pResult->Release();
}

DWORD CTransparent::BackgroundValue(COLORREF crBackground, int nBitCount) {
  if (nBitCount != 32) return crBackground;
  return ((crBackground & 0xFF) << 16) | (crBackground & 0xFF00) | ((crBackground >> 16) & 0xFF);
}

BOOL CTransparent::Begin(CDC* pDC, int nWidth, int nHeight, COLORREF crBackground, int nBitCount) {
  Abandon();
  const CSize size = m_pMain->GetSize();
  const bool bReuse = m_bCreated && size.cx == nWidth && size.cy == nHeight && m_pMain->GetBitCount() == nBitCount;
  if (!bReuse) {
    if (m_bCreated) {
      m_pMain->Destroy();
      m_pLayer->Destroy();
    }
    m_bCreated = m_pMain->Create(nWidth, nHeight, nBitCount) && m_pLayer->Create(nWidth, nHeight, nBitCount);
    if (!m_bCreated) {
      m_pMain->Destroy();
      m_pLayer->Destroy();
      return FALSE;
    }
  }
  m_dwBackground = BackgroundValue(crBackground, m_pMain->GetBitCount());
  m_pMainDC = m_pMain->GetDC(m_dwBackground, TRUE);
  m_pLayerDC = m_pLayer->GetDC(m_dwBackground, TRUE);
  m_nLayerCount = 0;
  m_pTargetDC = pDC;
  return TRUE;
}

BOOL CTransparent::BeginOnDib(IDib* pTarget, COLORREF crBackground) {
  Abandon();
  if (!pTarget) return FALSE;
  m_pMain->Destroy();
  m_pLayer->Destroy();
  m_pTarget = pTarget;
  m_pTarget->AddRef();
  const CSize size = pTarget->GetSize();
  m_bCreated = m_pLayer->Create(size.cx, size.cy, pTarget->GetBitCount());
  if (!m_bCreated) {
    m_pTarget->Release();
    m_pTarget = nullptr;
    return FALSE;
  }
  m_dwBackground = BackgroundValue(crBackground, pTarget->GetBitCount());
  m_pMainDC = m_pTarget->GetDC(m_dwBackground, TRUE);
  m_pLayerDC = m_pLayer->GetDC(m_dwBackground, TRUE);
  m_nLayerCount = 0;
  m_pTargetDC = nullptr;
  return TRUE;
}

IDib* CTransparent::GetDib() { return m_pTarget ? m_pTarget : m_pMain; }

CDC* CTransparent::NextLayer(IDib** ppDib) {
  const int nLayer = m_nLayerCount++;
  if (nLayer == 0) {
    if (ppDib) *ppDib = GetDib();
    return m_pMainDC;
  }
  if (nLayer >= 2) m_pLayer->Fill(m_dwBackground);
  if (ppDib) *ppDib = m_pLayer;
  return m_pLayerDC;
}

void CTransparent::EndLayer(int nMode) {
  if (m_nLayerCount <= 1) return;
  Merge(GetDib(), m_pLayer, m_dwBackground, nMode);
}

void CTransparent::MergeLayer(IDib* pLayer, int nMode) {
  if (!m_pMainDC) return;
  // As the first layer the canvas lands on the cleared drawing canvas, where the merge gives
  // its pixels unchanged: just what drawing it there would have given.
  m_nLayerCount++;
  Merge(GetDib(), pLayer, m_dwBackground, nMode);
}

namespace {

// Per-channel blends of two 0x00RRGGBB pixels; the shifts halve or quarter each channel.
inline DWORD Half(DWORD v) { return (v >> 1) & 0x7F7F7F; }
inline DWORD Quarter(DWORD v) { return (v >> 2) & 0x3F3F3F; }

// d + l / 2 per channel, each channel held at 255.
inline DWORD AddHalf(DWORD d, DWORD l) {
  DWORD dwResult = 0;
  for (int nShift = 0; nShift < 24; nShift += 8) {
    const DWORD c = ((d >> nShift) & 0xFF) + (((l >> nShift) & 0xFF) >> 1);
    dwResult |= std::min<DWORD>(c, 255) << nShift;
  }
  return dwResult;
}

template <int nMode>
inline DWORD Blend32(DWORD d, DWORD l) {
  if constexpr (nMode == 0) return l;
  if constexpr (nMode == 1) return Half(d) + Half(l);
  if constexpr (nMode == 3) return AddHalf(d, l);
  return Quarter(d) + Half(l);
}

// One mode per loop and no branch per pixel, so that the compiler can take many pixels a step:
// a canvas merge runs on every layer of every frame.
template <int nMode>
void Merge32(DWORD* d, const DWORD* l, size_t n, DWORD dwBackground) {
  for (size_t i = 0; i < n; ++i) {
    const DWORD dv = d[i];
    const DWORD lv = l[i];
    const DWORD merged = dv == dwBackground ? lv : Blend32<nMode>(dv, lv);
    d[i] = lv == dwBackground ? dv : merged;
  }
}

}  // namespace

void CTransparent::Merge(IDib* pDraw, IDib* pLayer, DWORD dwBackground, int nMode) {
  if (!pDraw || !pLayer || pDraw->GetSize() != pLayer->GetSize() || pDraw->GetBitCount() != pLayer->GetBitCount())
    return;
  DWORD dwSize = 0;
  BYTE* pD = pDraw->GetBits(&dwSize);
  const BYTE* pL = pLayer->GetBits(nullptr);
  if (!pD || !pL) return;
  if (pDraw->GetBitCount() == 32) {
    DWORD* d = reinterpret_cast<DWORD*>(pD);
    const DWORD* l = reinterpret_cast<const DWORD*>(pL);
    const size_t n = dwSize / 4;
    switch (nMode) {
      case 0: Merge32<0>(d, l, n, dwBackground); break;
      case 1: Merge32<1>(d, l, n, dwBackground); break;
      case 3: Merge32<3>(d, l, n, dwBackground); break;
      default: Merge32<2>(d, l, n, dwBackground); break;
    }
    return;
  }
  if (pDraw->GetBitCount() != 8) return;
  const BYTE b = static_cast<BYTE>(dwBackground);
  for (DWORD i = 0; i < dwSize; ++i) {
    if (pL[i] == b) continue;
    pD[i] = pD[i] == b || nMode == 0 ? pL[i] : static_cast<BYTE>(pD[i] | pL[i]);
  }
}

BOOL CTransparent::ReleaseContexts() {
  const BOOL bBegun = m_pMainDC || m_pLayerDC;
  if (m_pMainDC) GetDib()->ReleaseDC();
  if (m_pLayerDC) m_pLayer->ReleaseDC();
  m_pMainDC = m_pLayerDC = nullptr;
  return bBegun;
}

void CTransparent::ForgetTarget() {
  m_pTargetDC = nullptr;
  if (!m_pTarget) return;
  m_pTarget->Release();
  m_pTarget = nullptr;
}

// A begin that was never ended gives its contexts back without drawing anything: a canvas can't
// be remade while its bitmap is still selected.
void CTransparent::Abandon() {
  ReleaseContexts();
  ForgetTarget();
}

void CTransparent::End() {
  if (ReleaseContexts() && m_pTargetDC) {
    IDib* pDraw = GetDib();
    const CSize size = pDraw->GetSize();
    const RECT rc{0, 0, size.cx - 1, size.cy - 1};
    pDraw->Draw(m_pTargetDC, &rc, 0, 0, SRCCOPY);
  }
  ForgetTarget();
}

void CTransparent::SetLayerPalette(const COLORREF* pColors, int nCount) {
  GetDib()->SetLayerPalette(pColors, nCount);
  m_pLayer->SetLayerPalette(pColors, nCount);
}

void CTransparent::SetPaletteEntry(int nIndex, COLORREF cr) {
  GetDib()->SetPaletteEntry(nIndex, cr);
  m_pLayer->SetPaletteEntry(nIndex, cr);
}

CDC* CTransparent::BeginResult(IDib** ppResult) {
  if (!m_pResult) m_pResult = CreateIDib();
  IDib* pDraw = GetDib();
  if (m_pResult && (m_pResult->GetSize() != pDraw->GetSize() || m_pResult->GetBitCount() != pDraw->GetBitCount())) {
    if (pDraw->GetBitCount() == 8)
      for (int i = 0; i < 256; ++i) m_pResult->SetPaletteEntry(i, pDraw->GetPaletteEntry(i));
    const CSize size = pDraw->GetSize();
    if (!m_pResult->Create(size.cx, size.cy, pDraw->GetBitCount())) {
      if (ppResult) *ppResult = nullptr;
      return nullptr;
    }
  }
  if (!m_pResult) {
    if (ppResult) *ppResult = nullptr;
    return nullptr;
  }
  if (ppResult) *ppResult = m_pResult;
  return m_pResult->GetDC(0, TRUE);
}

void CTransparent::EndResult(void (*pfnCompute)(IDib* pSource, IDib* pResult), BOOL bTakeLayer) {
  if (!m_pResult) return;
  m_pResult->ReleaseDC();
  if (!pfnCompute) return;
  pfnCompute(bTakeLayer && m_nLayerCount > 1 ? m_pLayer : GetDib(), m_pResult);
}
