// CMaskInfo: the soldermask layer is painted tile by tile with each opening's number; every pad
// of the copper layer is painted on a small canvas at the same resolution and the openings
// under its copper are gathered into the pad's access rectangle.
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IDib.h>
#include <corekit/IDibBlock.h>
#include <corekit/IZoom.h>
#include <strakel/HoleMaskInfo.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kCanvasSize = 500;
constexpr LONG kWindow = 50000;  // the canvas at 100 units per pixel

// The canvas window over a pad: its left/top corner, or centred where the pad is larger.
RECT CanvasWindow(const CRect& rcPad) {
  RECT rc;
  rc.left = rcPad.Width() > kWindow ? rcPad.CenterPoint().x - kWindow / 2 : rcPad.left;
  rc.top = rcPad.Height() > kWindow ? rcPad.CenterPoint().y - kWindow / 2 : rcPad.top;
  rc.right = rc.left + kWindow;
  rc.bottom = rc.top + kWindow;
  return rc;
}

// Shrinks two same-sized pixel rectangles alike until each lies in its own canvas.
void ShrinkTogether(CRect& r1, int w1, int h1, CRect& r2, int w2, int h2) {
  const int dl = std::max({0, -r1.left, -r2.left});
  const int dt = std::max({0, -r1.top, -r2.top});
  const int dr = std::max({0, r1.right - w1, r2.right - w2});
  const int db = std::max({0, r1.bottom - h1, r2.bottom - h2});
  r1.DeflateRect(dl, dt, dr, db);
  r2.DeflateRect(dl, dt, dr, db);
}

}  // namespace

CMaskInfo::CMaskInfo() = default;

CMaskInfo::~CMaskInfo() {
  Release();
}

void CMaskInfo::Release() {
  m_pCanvas.Reset();
  m_pBlock.Reset();
  m_pTileZoom.Reset();
  m_pCanvasZoom.Reset();
  m_pPainter.Reset();
  m_pDraw.Reset();
}

BOOL CMaskInfo::SetUp(IPhysicLayer* pCopper, IPhysicLayer* pMask, ICreateGraphicObj* pFactory) {
  Release();
  m_maskFeatures.RemoveAll();
  if (pCopper == nullptr || pMask == nullptr || pFactory == nullptr) return FALSE;
  m_pCanvas.Reset(CreateIDib());
  if (!m_pCanvas || !m_pCanvas->Create(kCanvasSize, kCanvasSize, 32)) return FALSE;
  RECT rcMask;
  if (!pMask->GetRect(&rcMask, FALSE, nullptr, TRUE, TRUE)) return FALSE;
  m_pBlock.Reset(CreateIDibBlock());
  if (!m_pBlock || !m_pBlock->Create(&rcMask, m_nResolution, 1, 3000)) return FALSE;
  m_pTileZoom.Reset(CreateZoom());
  m_pCanvasZoom.Reset(CreateZoom());
  m_pPainter.Reset(pFactory->CreateIndexPainter());
  m_pDraw.Reset(pFactory->CreateDraw());
  if (!m_pTileZoom || !m_pCanvasZoom || !m_pPainter || !m_pDraw) return FALSE;
  SIZE canvas = {kCanvasSize, kCanvasSize};
  m_pCanvasZoom->SetClientSize(&canvas);
  m_pCopperApertures = pCopper->GetDCodeManager();
  m_pMaskApertures = pMask->GetDCodeManager();
  return TRUE;
}

void CMaskInfo::VisitPad(int nPad, const CRect& rcPad, const DWORD* pTile, int nTileWidth, int nTileHeight) {
  RECT rcWindow = CanvasWindow(rcPad);
  m_pCanvasZoom->SetViewRect(&rcWindow);
  CRect r1 = rcPad;
  CRect r2 = rcPad;
  m_pCanvasZoom->LPtoDP(&r1);
  m_pTileZoom->LPtoDP(&r2);
  r2.right = r2.left + r1.Width();
  r2.bottom = r2.top + r1.Height();
  ShrinkTogether(r1, kCanvasSize, kCanvasSize, r2, nTileWidth, nTileHeight);
  if (r1.IsRectEmpty()) return;
  // Only the pixels read below are cleared, and the canvas keeps its context from pad to pad:
  // clearing the whole canvas and making a context for every pad cost more than everything
  // else the records do.
  auto* pCanvas = reinterpret_cast<DWORD*>(m_pCanvas->GetBits(nullptr));
  for (int dy = 0; dy < r1.Height(); ++dy)
    std::fill_n(pCanvas + static_cast<size_t>(r1.top + dy) * kCanvasSize + r1.left, r1.Width(), 0);
  CDC* pDC = m_pCanvas->GetDC(0, FALSE);
  if (pDC == nullptr) return;
  m_pDraw->DrawPad(pDC, m_pCanvasZoom.Get(), static_cast<IPad*>(m_pads[nPad]), m_pCopperApertures, 255);
  DWORD nLast = 0;
  CRect& rcOpen = m_openings[nPad];
  for (int dy = 0; dy < r1.Height(); ++dy) {
    const DWORD* pCanvasRow = pCanvas + static_cast<size_t>(r1.top + dy) * kCanvasSize + r1.left;
    const DWORD* pTileRow = pTile + static_cast<size_t>(r2.top + dy) * nTileWidth + r2.left;
    for (int dx = 0; dx < r1.Width(); ++dx) {
      const DWORD k = pTileRow[dx];
      if (pCanvasRow[dx] == 0 || k == 0 || k == nLast || k >= static_cast<DWORD>(m_maskFeatures.GetSize())) continue;
      nLast = k;
      RECT rcOpening;
      static_cast<IGraphicFeature*>(m_maskFeatures[k])->GetRectByDCode(&rcOpening, m_pMaskApertures);
      rcOpen |= rcOpening;
    }
  }
}

BOOL CMaskInfo::Create(IPhysicLayer* pCopper, IPhysicLayer* pMask, ICreateGraphicObj* pFactory,
                       IProgressBar* pProgressBar) {
  if (!SetUp(pCopper, pMask, pFactory)) return FALSE;
  if (pProgressBar != nullptr) pProgressBar->SetPos(0);
  m_pads.RemoveAll();
  for (int i = 0; i < pCopper->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pCopper->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      if (!pLogic->GetPad(k)->IsDeleted()) m_pads.Add(pLogic->GetPad(k));
    }
  }
  // Every tile looks at every pad: the pads' rectangles are taken once.
  std::vector<RECT> padRects(static_cast<size_t>(m_pads.GetSize()));
  for (INT_PTR i = 0; i < m_pads.GetSize(); ++i)
    static_cast<IPad*>(m_pads[i])->GetRectByDCode(&padRects[i], m_pCopperApertures);
  m_openings.SetSize(m_pads.GetSize());
  for (INT_PTR i = 0; i < m_pads.GetSize(); ++i) m_openings[i].SetRectEmpty();
  int nRows = 0;
  int nColumns = 0;
  m_pBlock->GetBlockCount(&nRows, &nColumns);
  const long long nStepEvery = static_cast<long long>(m_pads.GetSize()) * nRows * nColumns / 100 + 1;
  long long nVisits = 0;
  for (int r = 0; r < nRows; ++r) {
    for (int c = 0; c < nColumns; ++c) {
      CDC* pDC = m_pBlock->BeginBlock(0, m_pTileZoom.Get(), r, c);
      if (pDC == nullptr) continue;
      // The list is filled while the first tile is painted; later tiles number alike.
      CPtrArray* pCollect = m_maskFeatures.GetSize() <= 1 ? &m_maskFeatures : nullptr;
      if (pCollect != nullptr) m_maskFeatures.RemoveAll();
      m_pPainter->DrawLayer(pDC, m_pTileZoom.Get(), pMask, TRUE, 0, pCollect, TRUE, TRUE, FALSE);
      m_pBlock->EndBlock();
      IDib* pTileDib = m_pBlock->GetDib();
      const CSize tile = pTileDib->GetSize();
      const auto* pTile = reinterpret_cast<const DWORD*>(pTileDib->GetBits(nullptr));
      for (INT_PTR i = 0; i < m_pads.GetSize(); ++i) {
        RECT rcPad = padRects[i];
        if (!m_pTileZoom->IsRectVisible(&rcPad)) continue;
        VisitPad(static_cast<int>(i), CRect(rcPad), pTile, tile.cx, tile.cy);
        if (pProgressBar != nullptr && ++nVisits % nStepEvery == 0) pProgressBar->StepIt();
      }
    }
  }
  m_pCanvas->ReleaseDC();
  for (INT_PTR i = 0; i < m_pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(m_pads[i]);
    const CRect& rcOpen = m_openings[i];
    pPad->SetItemData(0);
    if (rcOpen.IsRectEmpty()) {
      pPad->SetAccessRect(nullptr);
      pPad->SetMask(FALSE);
      continue;
    }
    RECT rcPadRaw;
    pPad->GetRectByDCode(&rcPadRaw, m_pCopperApertures);
    CRect rcAccess;
    if (!rcAccess.IntersectRect(&rcPadRaw, &rcOpen)) {
      pPad->SetAccessRect(nullptr);
      continue;
    }
    pPad->SetAccessRect(&rcAccess);
    POINT hole;
    int w = 0;
    int h = 0;
    const BOOL bHole = pPad->GetHole(&hole, &w, &h);
    pPad->SetMask(!bHole || (rcAccess.Width() > w && rcAccess.Height() > h));
  }
  return TRUE;
}
