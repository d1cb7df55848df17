// CFunction_CheckSoldermask: soldermask shorts of one side, from the groups of the mask openings
// and of the outer copper painted tile by tile over the same area, the tiles that either layer
// leaves empty passed over.
#include <strakel/Function_CheckSoldermask.h>

#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/LayerName.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <joinscan/INormalNetAnalyzeInfo.h>
#include <trackfold/ScanNetToItemData.h>

#include <algorithm>
#include <vector>

#include "boardcheck/BoardCheckDlgs.h"
#include "res/StrakelResource.h"

namespace {

// The first graphic layer of a type, or null.
IPhysicLayer* FindGraphic(ILayerList* pList, int nType) {
  // A negative index means that no such layer exists. The layer kind is tested before the
  // downcast, because static_cast checks nothing itself and a layer of another kind would be used
  // as a graphic one.
  const int nIndex = pList->FindLayerByType(nType);
  if (nIndex < 0) return nullptr;
  ILayer* pLayer = pList->GetLayer(nIndex);
  return pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC ? static_cast<IPhysicLayer*>(pLayer) : nullptr;
}

}  // namespace

void CFunction_CheckSoldermask::GetDoingDescription(CString& sDescription) {
  sDescription = StrakelString(IDS_CHECK_SOLDERMASK_BUSY);
}

void CFunction_CheckSoldermask::Output(const CString& sText) {
  IOutputWnd* pOutput = m_pRunInfo != nullptr ? m_pRunInfo->GetOutputWnd() : nullptr;
  if (pOutput != nullptr) pOutput->OutputText(sText, nullptr, nullptr);
}

// Polled from several places in one run, so m_bStopReported lets the stop text through once and
// later calls just return TRUE. Without a graphic window there is nothing to ask and the run goes
// on.
BOOL CFunction_CheckSoldermask::IsStopped() {
  IGraphicWnd* pView = m_pRunInfo != nullptr ? m_pRunInfo->GetGraphicWnd() : nullptr;
  if (pView == nullptr || !pView->IsStopDoing()) return FALSE;
  if (!m_bStopReported) {
    CString sCaption;
    CString sText;
    GetStopText(sCaption, sText);
    Output(sCaption + ": " + sText + "!");
    m_bStopReported = true;
  }
  return TRUE;
}

void CFunction_CheckSoldermask::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  // Both members must be set before DoCheck: Output and IsStopped reach the windows through
  // m_pRunInfo, and a flag left over from a stopped run would suppress the stop text of this one.
  m_pRunInfo = pInfo;
  m_bStopReported = false;
  CCheckSoldermaskDlg dlg;
  dlg.m_nSide = m_nSide;
  if (dlg.DoModal() != IDOK) return;
  m_nSide = dlg.m_nSide;
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return;
  // Side 0 is the top, any other value the bottom. The choice stays in m_nSide, so the next dialog
  // opens with it; a cancelled dialog leaves it as it was.
  const bool bTop = m_nSide == 0;
  IPhysicLayer* pMask = FindGraphic(pList, bTop ? LAYER_TYPE_SOLDERMASK_TOP : LAYER_TYPE_SOLDERMASK_BOTTOM);
  IPhysicLayer* pCopper = FindGraphic(pList, bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
  if (pMask == nullptr || pCopper == nullptr) return;
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) pBar->Show(TRUE);
  DoCheck(pInfo, pMask, pCopper);
  if (pBar != nullptr) pBar->Show(FALSE);
  Output(StrakelString(IDS_DONE));
}

// Gives the union of the two extents: x ranges 0 to 100 and 50 to 200 give 0 to 200. If either
// layer has no extent the result is FALSE and pOut is not written.
BOOL CFunction_CheckSoldermask::RecBothLayerRect(IPhysicLayer* pFirst, IPhysicLayer* pSecond, RECT* pOut) {
  RECT a;
  RECT b;
  if (!pFirst->GetRect(&a, FALSE, nullptr, TRUE, TRUE) || !pSecond->GetRect(&b, FALSE, nullptr, TRUE, TRUE)) {
    return FALSE;
  }
  *pOut = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
  return TRUE;
}

// Groups both layers, paints them as two rasters and walks these tile by tile. ScanErrorNets notes
// which copper value lies under each mask group; a group that meets a second value is flagged, and
// ReportError lists the flagged ones at the end. FALSE means that the check was stopped or could
// not be made.
BOOL CFunction_CheckSoldermask::DoCheck(IFunctionModuleInfo* pInfo, IPhysicLayer* pMask, IPhysicLayer* pCopper) {
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) pOutput->ResetContent();
  Output(StrakelString(IDS_CHECK_MASK_SHORT) + "...");
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  IProgressBar* pBar = pInfo->GetProgressBar();
  // Writes the reason with the layer's name and hands back FALSE, so that a failing step can
  // report and leave in one statement.
  const auto notChecked = [this](UINT nReason, const CString& sName) {
    CString sText;
    sText.Format(StrakelString(nReason), (const char*)sName);
    Output(sText);
    return FALSE;
  };
  Output(StrakelString(IDS_INITIALIZE) + " -- " + LayerNameOf(pMask));
  int n = 0;
  if (!ScanNetToItemData(pMask, m_nResolution, pFactory, pBar, &n))
    return notChecked(IDS_MASK_NOT_GROUPED, LayerNameOf(pMask));
  if (IsStopped()) return FALSE;
  Output(StrakelString(IDS_INITIALIZE) + " -- " + LayerNameOf(pCopper));
  // Needed for the call only: copper values are just compared with each other, while the tables
  // below are indexed by mask group and sized by n.
  int nCopperCount = 0;
  if (!ScanNetToItemData(pCopper, m_nResolution, pFactory, pBar, &nCopperCount)) {
    return notChecked(IDS_MASK_NOT_GROUPED, LayerNameOf(pCopper));
  }
  if (IsStopped()) return FALSE;
  RECT area;
  if (!RecBothLayerRect(pMask, pCopper, &area)) return notChecked(IDS_MASK_NO_EXTENT, LayerNameOf(pMask));
  CQvRef<INormalNetAnalyzeInfo> maskRaster(CreateINormalNetAnalyzeInfo());
  CQvRef<INormalNetAnalyzeInfo> copperRaster(CreateINormalNetAnalyzeInfo());
  // Both rasters get the same area and resolution, so that a tile and a pixel index mean the same
  // place in each. ScanErrorNets relies on this.
  if (!maskRaster || !copperRaster || !maskRaster->Create(pFactory, pMask, &area, m_nResolution, 1, pBar) ||
      !copperRaster->Create(pFactory, pCopper, &area, m_nResolution, 1, pBar)) {
    return notChecked(IDS_MASK_NO_RASTER, LayerNameOf(pMask));
  }
  LONG* pMaskBits = nullptr;
  LONG* pCopperBits = nullptr;
  int w = 0;
  int h = 0;
  Output(StrakelString(IDS_SCAN));
  // At least one slot, so that the tables are not empty when n is 0; ScanErrorNets is still given
  // n itself and then rejects every pixel.
  const size_t nSlots = static_cast<size_t>(std::max(n, 1));
  // -1 stands for a group that has met no copper yet. The tables outlive the tile loop, so an
  // opening cut by a tile border is still compared with the copper it met in an earlier tile.
  std::vector<LONG> map(nSlots, -1);
  std::vector<BYTE> flags(nSlots, 0);
  std::vector<POINT> positions(nSlots, POINT{0, 0});
  int nRows = 0;
  int nColumns = 0;
  maskRaster->GetAnalyzeNeedTimes(&nRows, &nColumns);
  const double fTiles = static_cast<double>(nRows) * nColumns;
  // This pass moves the bar from 0 to 50: 4 rows of 5 columns give 2.5 a tile. Passed-over tiles
  // add their share too, and a raster without tiles gives 0 instead of a division by zero.
  const double fShare = fTiles > 0 ? 50.0 / fTiles : 0.0;
  if (pBar != nullptr) pBar->SetPos(0);
  double fSum = 0;
  for (int nRow = 0; nRow < nRows; ++nRow) {
    for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
      // A pixel counts only under an opening and on copper: a tile without either is passed over.
      fSum += fShare;
      if (maskRaster->GetTileFill(0, nRow, nColumn) == INetAnalyzeInfo::kTileEmpty ||
          copperRaster->GetTileFill(0, nRow, nColumn) == INetAnalyzeInfo::kTileEmpty) {
        continue;
      }
      // The break leaves the column loop only. Later rows ask again at their first tile filled on
      // both layers, and the test after the loops returns before anything is reported.
      if (IsStopped()) break;
      maskRaster->DrawLayerOnDIB(0, nRow, nColumn);
      copperRaster->DrawLayerOnDIB(0, nRow, nColumn);
      maskRaster->GetDIBInfo(&pMaskBits, &w, &h);
      int wc = 0;
      int hc = 0;
      copperRaster->GetDIBInfo(&pCopperBits, &wc, &hc);
      // One index runs through both bitmaps in ScanErrorNets, so they must be of equal size.
      if (pMaskBits != nullptr && pCopperBits != nullptr && w == wc && h == hc) {
        ScanErrorNets(pMaskBits, pCopperBits, w, h, map.data(), flags.data(), positions.data(), n,
                      maskRaster->GetZoom());
      }
      if (pBar != nullptr) pBar->SetPos(static_cast<int>(fSum));
    }
  }
  if (IsStopped()) return FALSE;
  ReportError(pMask, flags.data(), positions.data(), n, pInfo->GetUnitInfo(), pOutput);
  return TRUE;
}

void CFunction_CheckSoldermask::ScanErrorNets(const LONG* pMaskBits, const LONG* pCopperBits, int nWidth, int nHeight,
                                              LONG* pMap, BYTE* pFlags, POINT* pPositions, int nCount, IZoom* pZoom) {
  const size_t nPixels = static_cast<size_t>(nWidth) * nHeight;
  for (size_t i = 0; i < nPixels; ++i) {
    const LONG m = pMaskBits[i];
    const LONG c = pCopperBits[i];
    // Skips pixels outside an opening or off the copper. The test against nCount also keeps m
    // inside the three tables.
    if (m <= 0 || c == 0 || m >= nCount) continue;
    // The first copper value met becomes the group's reference. If group 3 meets 7, 7 and then 9,
    // pMap[3] stays 7 and the pixel with 9 raises the flag; later pixels cannot move the recorded
    // position.
    if (pMap[m] == -1) {
      pMap[m] = c;
    } else if (pMap[m] != c && pFlags[m] == 0) {
      pFlags[m] = 1;
      // Column and row from the running index: with a width of 100, index 250 is x 50, y 2. The
      // point is converted at once, while pZoom still belongs to the tile being scanned.
      POINT pt = {static_cast<LONG>(i % static_cast<size_t>(nWidth)),
                  static_cast<LONG>(i / static_cast<size_t>(nWidth))};
      if (pZoom != nullptr) pZoom->DPtoLP(&pt);
      pPositions[m] = pt;
    }
  }
}

void CFunction_CheckSoldermask::ReportError(IPhysicLayer* pMask, const BYTE* pFlags, const POINT* pPositions,
                                            int nCount, IUnitInfo* pUnit, IOutputWnd* pOutput) {
  if (pOutput == nullptr) return;
  // One line for each flagged group, in order of group number and not in the order in which the
  // shorts were found.
  for (int i = 0; i < nCount; ++i) {
    if (pFlags[i] == 0) continue;
    OutputPositionLine(pOutput, pUnit, pMask, pPositions[i]);
  }
}
