// CTransparent: begins on its own canvases or on the caller's, hands out the context of each
// layer, and merges every later layer into the drawing canvas on the raw pixel memory. A merge
// takes of each row only the steps of a cache line's worth of pixels that a layer drew on and,
// where the layer is to be clean again anyway, leaves them background as it goes; otherwise
// it remembers them, so that the layer canvas is made clean later by clearing just that part.
#include "Transparent.h"

#include <corekit/IDib.h>

#include <gdi/GdiTypes.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>

namespace {

// Sets [p, pEnd) to a pixel value through the C library's fills, which take the widest stores
// the processor has and, for a value of four equal bytes (black, white), write whole cache
// lines without reading them first: clearing is most of what a frame does to memory.
void FillPixels(DWORD* p, DWORD* pEnd, DWORD v) {
  const size_t n = static_cast<size_t>(pEnd - p);
  const DWORD dwByte = v & 0xFF;
  if (v == dwByte * 0x01010101u) {
    std::memset(p, static_cast<int>(dwByte), n * sizeof(DWORD));
  } else if constexpr (sizeof(wchar_t) == sizeof(DWORD)) {
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(v), n);
  } else {
    std::fill(p, pEnd, v);
  }
}

}  // namespace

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
  if (!bReuse) m_bSpansKnown = FALSE;
  m_dwBackground = BackgroundValue(crBackground, m_pMain->GetBitCount());
  m_pMainDC = m_pMain->GetDC(m_dwBackground, FALSE);
  Clear(m_pMain);
  // The layer canvas is made ready when a second layer begins.
  m_pLayerDC = m_pLayer->GetDC(m_dwBackground, FALSE);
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
  m_bSpansKnown = FALSE;
  m_dwBackground = BackgroundValue(crBackground, pTarget->GetBitCount());
  m_pMainDC = m_pTarget->GetDC(m_dwBackground, FALSE);
  Clear(m_pTarget);
  m_pLayerDC = m_pLayer->GetDC(m_dwBackground, FALSE);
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
  ClearLayerCanvas();
  if (ppDib) *ppDib = m_pLayer;
  return m_pLayerDC;
}

void CTransparent::Clear(IDib* pDib) const {
  if (pDib->GetBitCount() != 32) {
    pDib->Fill(m_dwBackground);
    return;
  }
  DWORD* p = reinterpret_cast<DWORD*>(pDib->GetBits(nullptr));
  const CSize size = pDib->GetSize();
  if (!p) return;
  ForRows(size.cy, [&](int nFrom, int nTo) {
    FillPixels(p + static_cast<size_t>(nFrom) * size.cx, p + static_cast<size_t>(nTo) * size.cx, m_dwBackground);
  });
}

void CTransparent::ClearLayerCanvas() {
  const BOOL bSpans = m_bSpansKnown && m_dwSpansBackground == m_dwBackground;
  // Whatever is drawn from here on lies outside the spans known.
  m_bSpansKnown = FALSE;
  if (!bSpans) {
    Clear(m_pLayer);
    return;
  }
  DWORD* l = reinterpret_cast<DWORD*>(m_pLayer->GetBits(nullptr));
  const int nWidth = m_pLayer->GetSize().cx;
  ForRows(static_cast<int>(m_spans.size()), [&](int nFrom, int nTo) {
    for (int y = nFrom; y < nTo; ++y) {
      DWORD* pRow = l + static_cast<size_t>(y) * nWidth;
      FillPixels(pRow + m_spans[y].nFrom, pRow + m_spans[y].nTo, m_dwBackground);
    }
  });
}

void CTransparent::EndLayer(int nMode) {
  if (m_nLayerCount <= 1) return;
  Merge(&m_pLayer, 1, nMode, &m_spans, FALSE);
}

void CTransparent::MergeLayer(IDib* pLayer, int nMode) { MergeLayers(&pLayer, 1, nMode); }

void CTransparent::MergeLayers(IDib* const* ppLayers, int nCount, int nMode) {
  if (!m_pMainDC || nCount <= 0) return;
  // As the first layer a canvas lands on the cleared drawing canvas, where the merge gives
  // its pixels unchanged: just what drawing it there would have given.
  m_nLayerCount += nCount;
  Merge(ppLayers, nCount, nMode, nullptr, TRUE);
}

void CTransparent::SetRunner(std::function<void(int, const std::function<void(int)>&)> run) {
  m_run = std::move(run);
}

void CTransparent::ForRows(int nRows, const std::function<void(int, int)>& rows) const {
  // Bands of some 32 rows at least: fewer are not worth a thread's wake-up.
  const int nBands = std::min(16, nRows / 32);
  if (!m_run || nBands < 2) {
    rows(0, nRows);
    return;
  }
  m_run(nBands, [&](int i) { rows(nRows * i / nBands, nRows * (i + 1) / nBands); });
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

// The merge loop is built twice on x86-64, the wider build chosen once where the processor has
// it: the same integer steps, twice the pixels a step. The choice is made on first use rather
// than by the loader, so sanitizer builds (whose runtime is not ready while the loader resolves)
// and every compiler take the same road.
#if defined(__x86_64__) && defined(__GNUC__)
#define VX_WIDE_MERGE 1
#endif

// One mode per loop and no branch per pixel, so that the compiler can take many pixels a step:
// a canvas merge runs on every layer of every frame. With bClear the layer is left background
// as the loop goes, while its pixels are at hand.
template <int nMode, bool bClear>
__attribute__((always_inline)) inline void MergeLoop(DWORD* d, DWORD* l, size_t n, DWORD dwBackground) {
  for (size_t i = 0; i < n; ++i) {
    const DWORD dv = d[i];
    const DWORD lv = l[i];
    const DWORD merged = dv == dwBackground ? lv : Blend32<nMode>(dv, lv);
    d[i] = lv == dwBackground ? dv : merged;
    if constexpr (bClear) l[i] = dwBackground;
  }
}

// Pixels a step of the row merge: a cache line's worth.
constexpr int kLinePixels = 16;

__attribute__((always_inline)) inline bool AllBackground(const DWORD* p, int n, DWORD dwBackground) {
  DWORD dwDiffer = 0;
  for (int i = 0; i < n; ++i) dwDiffer |= p[i] ^ dwBackground;
  return dwDiffer == 0;
}

// Merges a row a step at a time, passing over the steps of the layer that hold only
// background: those are neither written in the picture nor in the layer. Returns the part of
// the row from the first step to the last one merged.
template <int nMode, bool bClear>
__attribute__((always_inline)) inline CTransparent::SPAN MergeRowLoop(DWORD* d, DWORD* l, int nWidth,
                                                                      DWORD dwBackground) {
  int nFrom = nWidth;
  int nTo = 0;
  int x = 0;
  for (; x + kLinePixels <= nWidth; x += kLinePixels) {
    if (AllBackground(l + x, kLinePixels, dwBackground)) continue;
    MergeLoop<nMode, bClear>(d + x, l + x, kLinePixels, dwBackground);
    nFrom = std::min(nFrom, x);
    nTo = x + kLinePixels;
  }
  if (x < nWidth && !AllBackground(l + x, nWidth - x, dwBackground)) {
    MergeLoop<nMode, bClear>(d + x, l + x, static_cast<size_t>(nWidth - x), dwBackground);
    nFrom = std::min(nFrom, x);
    nTo = nWidth;
  }
  if (nFrom >= nTo) return {};
  return {nFrom, nTo};
}

template <int nMode, bool bClear>
CTransparent::SPAN MergeRow32(DWORD* d, DWORD* l, int nWidth, DWORD dwBackground) {
  return MergeRowLoop<nMode, bClear>(d, l, nWidth, dwBackground);
}

#ifdef VX_WIDE_MERGE
template <int nMode, bool bClear>
__attribute__((target("avx2"))) CTransparent::SPAN MergeRow32Wide(DWORD* d, DWORD* l, int nWidth,
                                                                  DWORD dwBackground) {
  return MergeRowLoop<nMode, bClear>(d, l, nWidth, dwBackground);
}
#endif

using MERGE_ROW = CTransparent::SPAN (*)(DWORD*, DWORD*, int, DWORD);

template <int nMode, bool bClear>
MERGE_ROW MergeRowOfMode() {
#ifdef VX_WIDE_MERGE
  static const bool bWide = __builtin_cpu_supports("avx2");
  if (bWide) return MergeRow32Wide<nMode, bClear>;
#endif
  return MergeRow32<nMode, bClear>;
}

template <bool bClear>
MERGE_ROW MergeRowOf(int nMode) {
  switch (nMode) {
    case 0: return MergeRowOfMode<0, bClear>();
    case 1: return MergeRowOfMode<1, bClear>();
    case 3: return MergeRowOfMode<3, bClear>();
    default: return MergeRowOfMode<2, bClear>();
  }
}

}  // namespace

BOOL CTransparent::Mergeable(IDib* pLayer) {
  IDib* pDraw = GetDib();
  return pDraw && pLayer && pDraw->GetSize() == pLayer->GetSize() && pDraw->GetBitCount() == pLayer->GetBitCount() &&
         pDraw->GetBits(nullptr) && pLayer->GetBits(nullptr);
}

void CTransparent::Merge(IDib* const* ppLayers, int nCount, int nMode, std::vector<SPAN>* pSpans, BOOL bClear) {
  if (pSpans) m_bSpansKnown = FALSE;
  std::vector<DWORD*> layers;
  for (int k = 0; k < nCount; ++k) {
    if (Mergeable(ppLayers[k])) layers.push_back(reinterpret_cast<DWORD*>(ppLayers[k]->GetBits(nullptr)));
  }
  if (layers.empty()) return;
  IDib* pDraw = GetDib();
  if (pDraw->GetBitCount() == 8) {
    for (int k = 0; k < nCount; ++k) {
      if (Mergeable(ppLayers[k])) Merge8(pDraw, ppLayers[k], nMode, bClear);
    }
    return;
  }
  if (pDraw->GetBitCount() != 32) return;
  const CSize size = pDraw->GetSize();
  DWORD* d = reinterpret_cast<DWORD*>(pDraw->GetBits(nullptr));
  const DWORD b = m_dwBackground;
  const MERGE_ROW merge = bClear ? MergeRowOf<true>(nMode) : MergeRowOf<false>(nMode);
  if (pSpans) pSpans->assign(static_cast<size_t>(size.cy), SPAN());
  // Row by row through every layer, so that a row of the picture takes all its layers at once.
  ForRows(size.cy, [&](int nFrom, int nTo) {
    for (int y = nFrom; y < nTo; ++y) {
      const size_t nRow = static_cast<size_t>(y) * size.cx;
      for (DWORD* pLayer : layers) {
        const SPAN span = merge(d + nRow, pLayer + nRow, size.cx, b);
        if (pSpans) (*pSpans)[y] = span;
      }
    }
  });
  if (!pSpans) return;
  m_bSpansKnown = TRUE;
  m_dwSpansBackground = b;
}

void CTransparent::Merge8(IDib* pDraw, IDib* pLayer, int nMode, BOOL bClear) const {
  DWORD dwSize = 0;
  BYTE* pD = pDraw->GetBits(&dwSize);
  const BYTE* pL = pLayer->GetBits(nullptr);
  const BYTE c = static_cast<BYTE>(m_dwBackground);
  for (DWORD i = 0; i < dwSize; ++i) {
    if (pL[i] == c) continue;
    pD[i] = pD[i] == c || nMode == 0 ? pL[i] : static_cast<BYTE>(pD[i] | pL[i]);
  }
  if (bClear) pLayer->Fill(m_dwBackground);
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
