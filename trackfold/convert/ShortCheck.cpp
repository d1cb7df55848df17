// The short check of the new pads against the target layer and the copy of the sound ones. The
// two layers are painted tile by tile over their common area, the tiles that either leaves
// empty passed over.
#include "convert/LinePadConverter.h"
#include "convert/TrackfoldUndo.h"
#include "fit/FeatureGeometry.h"
#include "res/TrackfoldResource.h"

#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <joinscan/INormalNetAnalyzeInfo.h>
#include <trackfold/ScanNetToItemData.h>

#include <algorithm>

namespace {

// Decides which new pads may go onto the target layer, then moves them there. CheckShorts numbers
// the nets of both layers, paints both as rasters of net numbers and compares them pixel by pixel,
// leaving its findings in NetMarks. CopyPads reads those marks through each pad's item data, so it
// must run after CheckShorts and before the item data changes.
constexpr int kShortResolution = 100;

using InfoPtr = CQvRef<INormalNetAnalyzeInfo>;

// Both rasters need the same rectangle and resolution, or one pixel index would mean different
// places on the two layers. An empty reference reports failure.
InfoPtr BindInfo(ICreateGraphicObj* pFactory, IPhysicLayer* pLayer, const RECT& rcArea, IProgressBar* pProgressBar) {
  InfoPtr pInfo(CreateINormalNetAnalyzeInfo());
  if (!pInfo || !pInfo->Create(pFactory, pLayer, &rcArea, kShortResolution, 1, pProgressBar)) return {};
  return pInfo;
}

// Gives the smallest rectangle that encloses both layers, and fails if either layer has no
// rectangle to give.
BOOL UnionLayerRect(IPhysicLayer* pFirst, IPhysicLayer* pSecond, RECT* pRect) {
  RECT rcSecond;
  if (!pFirst->GetRect(pRect, FALSE, nullptr, TRUE, TRUE)) return FALSE;
  if (!pSecond->GetRect(&rcSecond, FALSE, nullptr, TRUE, TRUE)) return FALSE;
  pRect->left = std::min(pRect->left, rcSecond.left);
  pRect->top = std::min(pRect->top, rcSecond.top);
  pRect->right = std::max(pRect->right, rcSecond.right);
  pRect->bottom = std::max(pRect->bottom, rcSecond.bottom);
  return TRUE;
}

// Calls fn(P, Q) for every pixel of the tile non-zero on both rasters.
template <class Fn>
void ForEachSharedPixel(INormalNetAnalyzeInfo* pNew, INormalNetAnalyzeInfo* pTarget, Fn fn) {
  LONG* pNewBits = nullptr;
  LONG* pTargetBits = nullptr;
  int nWidth = 0;
  int nHeight = 0;
  int nTargetWidth = 0;
  int nTargetHeight = 0;
  pNew->GetDIBInfo(&pNewBits, &nWidth, &nHeight);
  pTarget->GetDIBInfo(&pTargetBits, &nTargetWidth, &nTargetHeight);
  // Rasters of different size cannot be paired by index, so the tile then counts as having no
  // shared pixels.
  if (pNewBits == nullptr || pTargetBits == nullptr || nWidth != nTargetWidth || nHeight != nTargetHeight) return;
  // The product is taken in 64 bits because a tile of 50000 by 50000 pixels would overflow an int.
  const long long nPixels = static_cast<long long>(nWidth) * nHeight;
  for (long long i = 0; i < nPixels; ++i) {
    if (pNewBits[i] != 0 && pTargetBits[i] != 0) fn(pNewBits[i], pTargetBits[i]);
  }
}

// The check fills only the first half of the bar: with 12 passes in total, 3 done give 3 * 50 / 12
// = 12.
void AdvanceBar(IProgressBar* pProgressBar, long long nDone, long long nTotal) {
  if (pProgressBar != nullptr && nTotal > 0) pProgressBar->SetPos(static_cast<int>(nDone * 50 / nTotal));
}

}  // namespace

BOOL CLinePadConverter::CheckShorts(IPhysicLayer* pNewLayer, IPhysicLayer* pTargetLayer, IProgressBar* pProgressBar,
                                    NetMarks* pMarks) {
  int nNewCount = 0;
  int nTargetCount = 0;
  // The scans come first because their counts size the mark arrays, which are indexed by net
  // number.
  if (!ScanNetToItemData(pNewLayer, kShortResolution, m_pFactory, pProgressBar, &nNewCount)) return FALSE;
  if (!ScanNetToItemData(pTargetLayer, kShortResolution, m_pFactory, pProgressBar, &nTargetCount)) return FALSE;
  RECT rcArea;
  if (!UnionLayerRect(pNewLayer, pTargetLayer, &rcArea)) return FALSE;
  InfoPtr pNew = BindInfo(m_pFactory, pNewLayer, rcArea, pProgressBar);
  InfoPtr pTarget = BindInfo(m_pFactory, pTargetLayer, rcArea, pProgressBar);
  if (!pNew || !pTarget) return FALSE;
  pNew->SetCountFlags(0, 1);
  Output(IDS_CHECK_SHORT);
  pMarks->netMap.assign(static_cast<size_t>(nNewCount), -1);
  pMarks->onPad.assign(static_cast<size_t>(nNewCount), 0);
  pMarks->shorted.assign(static_cast<size_t>(nNewCount), 0);
  if (pProgressBar != nullptr) pProgressBar->SetPos(0);
  // Guards the mark arrays against numbers outside them; entry 0 is never written, as 0 stands for
  // a blank pixel.
  const auto inRange = [nNewCount](LONG p) { return p > 0 && p < nNewCount; };
  int nRows = 0;
  int nColumns = 0;
  pNew->GetAnalyzeNeedTimes(&nRows, &nColumns);
  // Each tile is painted twice, once for the onPad marks and once for the net comparison.
  const long long nPasses = 2LL * nRows * nColumns;
  long long nDone = 0;
  for (int nRow = 0; nRow < nRows; ++nRow) {
    for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
      // Only pixels on both layers count: a tile that either leaves empty is passed over.
      if (pNew->GetTileFill(0, nRow, nColumn) == INetAnalyzeInfo::kTileEmpty ||
          pTarget->GetTileFill(0, nRow, nColumn) == INetAnalyzeInfo::kTileEmpty) {
        // Both passes of a skipped tile count as done, so the bar still reaches its end.
        nDone += 2;
        continue;
      }
      pNew->SetDrawFlag(1);
      pNew->DrawLayerOnDIB(0, nRow, nColumn);
      pTarget->SetCountFlags(0, 1);
      pTarget->DrawLayerOnDIB(0, nRow, nColumn);
      ForEachSharedPixel(pNew.Get(), pTarget.Get(), [&](LONG p, LONG) {
        if (inRange(p)) pMarks->onPad[static_cast<size_t>(p)] = 1;
      });
      AdvanceBar(pProgressBar, ++nDone, nPasses);
      pNew->SetDrawFlag(0);
      pNew->DrawLayerOnDIB(0, nRow, nColumn);
      pTarget->SetCountFlags(1, 1);
      pTarget->DrawLayerOnDIB(0, nRow, nColumn);
      ForEachSharedPixel(pNew.Get(), pTarget.Get(), [&](LONG p, LONG q) {
        if (!inRange(p)) return;
        int& nNet = pMarks->netMap[static_cast<size_t>(p)];
        // The first target net met is remembered and a different one later marks a short. If net 3
        // meets 5, 5 and then 8, netMap[3] stays 5 and shorted[3] becomes 1. The marks outlive the
        // tile, so contacts in separate tiles are found too.
        if (nNet == -1)
          nNet = q;
        else if (nNet != q)
          pMarks->shorted[static_cast<size_t>(p)] = 1;
      });
      AdvanceBar(pProgressBar, ++nDone, nPasses);
    }
  }
  Output(IDS_COPY_PAD);
  if (pProgressBar != nullptr) pProgressBar->SetPos(50);
  return TRUE;
}

// Sorts each live pad of the positive logic layers into one of three groups: overlapped, shorted
// or copied. Shorted pads stay on the new layer untouched.
void CLinePadConverter::CopyPads(IPhysicLayer* pNewLayer, IPhysicLayer* pTargetLayer, BOOL bKeepOverlapped,
                                 const NetMarks& marks, IUndo** ppUndo) {
  ILogicLayer* pDest = LastPositiveLogicLayer(pTargetLayer);
  if (pDest == nullptr) return;
  m_nOverlapped = 0;
  m_nShorted = 0;
  m_nCopied = 0;
  CQvRef<CTrackfoldUndo> pUndo(new CTrackfoldUndo());
  IDCodeManager* pSource = pNewLayer->GetDCodeManager();
  IDCodeManager* pTargetDCodes = pTargetLayer->GetDCodeManager();
  const auto nCount = static_cast<int>(marks.onPad.size());
  for (int i = 0; i < pNewLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pNewLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      const int p = pPad->GetItemData();
      if (pPad->IsDeleted() || p < 0 || p >= nCount) continue;
      // Overlap is tested before shorts, so a pad with both marks counts only as overlapped.
      if (marks.onPad[static_cast<size_t>(p)]) {
        if (!bKeepOverlapped) pPad->SetDeleted(TRUE);
        ++m_nOverlapped;
      } else if (marks.shorted[static_cast<size_t>(p)]) {
        ++m_nShorted;
      } else {
        POINT centre;
        pPad->GetCenter(&centre);
        IPad* pCopy = pDest->AddPad();
        // Aperture codes belong to one layer's table, so the aperture is copied into the target's
        // table and the pad uses the code returned there.
        pCopy->SetCenterAndDCode(centre, pTargetDCodes->CopyFrom(pSource, pPad->GetDCode(), FALSE, 0));
        pUndo->AddAdded(pCopy);
        pPad->SetDeleted(TRUE);
        ++m_nCopied;
      }
    }
  }
  // Without a copied pad *ppUndo is left unwritten, so the caller must set it beforehand. Detach
  // hands the record's reference to the caller.
  if (m_nCopied > 0 && ppUndo != nullptr) *ppUndo = pUndo.Detach();
}
