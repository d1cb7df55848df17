// CNormalNetAnalyzeInfo: tiles one graphic layer, draws it with the index painter and writes
// the nets the analyser finds into the features' item data. The tiles its features reach are
// found once, when the layer is bound; the others are told empty.
#include "info/NormalNetAnalyzeInfo.h"

#include <IProgressBar.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IDib.h>
#include <corekit/IZoom.h>
#include <joinscan/SeedPoint.h>

#include <new>

namespace {
// Takes the pointer by reference so that the member itself is nulled, which makes a second release
// do nothing.
template <class T>
void ReleaseAndClear(T*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}
}  // namespace

CNormalNetAnalyzeInfo::~CNormalNetAnalyzeInfo() {
  ReleaseAll();
}

// Returns the object to its unbound state. Create calls it first and the destructor last, so it
// has to work on a half-built object as well. The layer is not owned: its mark is put back to 0
// and the pointer dropped, without a Release.
void CNormalNetAnalyzeInfo::ReleaseAll() {
  ReleaseAndClear(m_pPainter);
  ReleaseAndClear(m_pZoom);
  ReleaseAndClear(m_pDib);
  ReleaseAndClear(m_pDraw);
  m_objects.RemoveAll();
  m_reach = CTileOccupancy();
  if (m_pLayer != nullptr) m_pLayer->SetChecked(0);
  m_pLayer = nullptr;
}

// Binds the layer and builds what the other methods use. A failure returns at once and leaves the
// parts made so far in the members, where the next Create or the destructor releases them. A
// resolution below 1 is refused because the tiling divides by it.
BOOL CNormalNetAnalyzeInfo::Create(ICreateGraphicObj* pFactory, IPhysicLayer* pLayer, const RECT* pArea,
                                   int nResolution, int nColorMode, IProgressBar* pProgressBar) {
  ReleaseAll();
  if (pFactory == nullptr || pLayer == nullptr || nResolution < 1) return FALSE;
  m_pLayer = pLayer;
  m_nResolution = nResolution;
  m_pProgressBar = pProgressBar;
  m_pPainter = pFactory->CreateIndexPainter();
  if (m_pPainter == nullptr) return FALSE;
  m_pPainter->SetColorMode(nColorMode);
  m_pZoom = CreateZoom();
  m_pDib = CreateIDib();
  if (m_pZoom == nullptr || m_pDib == nullptr) return FALSE;
  RECT rcArea;
  // A given area wins; without one the layer's own rectangle is tiled, and a layer that cannot
  // give one fails the binding.
  if (pArea != nullptr) {
    rcArea = *pArea;
  } else if (!pLayer->GetRect(&rcArea, FALSE, nullptr, TRUE, TRUE)) {
    return FALSE;
  }
  pLayer->SetChecked(0);
  m_pDraw = pFactory->CreateDraw();
  // The order matters: the reach takes its grid size from the finished tiling, and the layer's
  // features can be marked only after Reset has sized the marks.
  if (!m_tiling.Create(rcArea, nResolution, m_nTileTarget)) return FALSE;
  m_reach.Reset(m_tiling, nResolution);
  m_reach.AddLayer(pLayer);
  // One bitmap of the tile size serves every tile in turn. It has 32 bits a pixel because
  // GetDIBInfo hands the pixels out as LONGs.
  return m_pDib->Create(m_tiling.nTileWidth, m_tiling.nTileHeight, 32);
}

// The two flags steer both GetObjCount and the painter, so set them before either is used. The
// reach ignores them and marks features of every kind, so changing them needs no new Create.
void CNormalNetAnalyzeInfo::SetCountFlags(int nOtherFeatures, int nPads) {
  m_bDrawOthers = nOtherFeatures;
  m_bDrawPads = nPads;
}

void CNormalNetAnalyzeInfo::GetDIBInfo(LONG** ppBits, int* pWidth, int* pHeight) {
  *ppBits = m_pDib != nullptr ? reinterpret_cast<LONG*>(m_pDib->GetBits(nullptr)) : nullptr;
  const CSize size = m_pDib != nullptr ? m_pDib->GetSize() : CSize(0, 0);
  *pWidth = size.cx;
  *pHeight = size.cy;
}

void CNormalNetAnalyzeInfo::GetAnalyzeNeedTimes(int* pRows, int* pColumns) {
  *pRows = m_tiling.nRows;
  *pColumns = m_tiling.nColumns;
}

// Lines, arcs, surfaces and texts enter with their full counts, while pads are looked at one by
// one to leave out the deleted ones.
int CNormalNetAnalyzeInfo::GetObjCount(int) {
  if (m_pLayer == nullptr) return 0;
  long long nCount = 0;
  for (int i = 0; i < m_pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = m_pLayer->GetLogicLayer(i);
    if (m_bDrawOthers) {
      nCount += pLogic->GetLineCount() + pLogic->GetArcCount() + pLogic->GetSurfaceCount() + pLogic->GetTextCount();
    }
    if (!m_bDrawPads) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) nCount += pLogic->GetPad(k)->IsDeleted() ? 0 : 1;
  }
  // The cap is one below the largest int, so a caller can still add 1 for the unused entry 0.
  return nCount > 0x7FFFFFFE ? 0x7FFFFFFE : static_cast<int>(nCount);
}

// Aims the zoom at one tile. View and client size come from the same call: a tile cut at the end
// of the coordinate range shrinks in both, which keeps the scale at m_nResolution units a pixel. A
// tile outside the grid leaves the zoom as it was.
void CNormalNetAnalyzeInfo::PlaceTile(int nRow, int nColumn) {
  RECT rc;
  SIZE client;
  if (!m_tiling.GetTileView(nRow, nColumn, m_nResolution, &rc, &client)) return;
  m_pZoom->SetClientSize(&client);
  m_pZoom->SetViewRect(&rc);
}

void CNormalNetAnalyzeInfo::DrawLayerOnDIB(int, int nRow, int nColumn) {
  if (m_pDib == nullptr || m_pLayer == nullptr) return;
  PlaceTile(nRow, nColumn);
  CDC* pDC = m_pDib->GetDC(0, TRUE);
  if (pDC == nullptr) return;
  // The list is filled by the first draw only; later tiles number the same features alike.
  CPtrArray* pCollect = nullptr;
  // Entry 0 stands for no feature, so a size of 0 or 1 means that nothing has been numbered yet,
  // and the next tile collects again from an empty list.
  if (m_objects.GetSize() <= 1) {
    m_objects.RemoveAll();
    pCollect = &m_objects;
  }
  m_pPainter->DrawLayer(pDC, m_pZoom, m_pLayer, TRUE, 0, pCollect, m_bDrawPads, m_bDrawOthers, m_bPadsAsPoints);
  m_pDib->ReleaseDC();
}

// Without a layer there are no marks and every tile would look unreached, so the answer is then
// kTileDrawn.
int CNormalNetAnalyzeInfo::GetTileFill(int, int nRow, int nColumn) {
  return m_pLayer != nullptr && !m_reach.IsReached(nRow, nColumn) ? kTileEmpty : kTileDrawn;
}

LONG CNormalNetAnalyzeInfo::DIBLPtoDP(LONG nLength) {
  return m_pZoom != nullptr ? m_pZoom->LPtoDP(nLength) : 0;
}

void CNormalNetAnalyzeInfo::DIBLPtoDP(POINT* pPoint) {
  if (m_pZoom != nullptr) m_pZoom->LPtoDP(pPoint);
}

// Works in two calls: with null pPoints it only reports the number of entries, then it fills at
// most *pCount of them with reference points in pixels of the given tile. The list comes from
// DrawLayerOnDIB, so before the first draw the count is 0.
void CNormalNetAnalyzeInfo::BeforeBackupOnDIB(int, int nRow, int nColumn, POINT* pPoints, int* pCount) {
  const int nObjects = static_cast<int>(m_objects.GetSize());
  if (pPoints == nullptr) {
    *pCount = nObjects;
    return;
  }
  if (m_pDib == nullptr) return;
  // The zoom may still be aimed at another tile, and LPtoDP below converts by its current view.
  PlaceTile(nRow, nColumn);
  IDCodeManager* pApertures = m_pLayer->GetDCodeManager();
  const int nLast = *pCount < nObjects ? *pCount : nObjects;
  for (int k = 0; k < nLast; ++k) {
    POINT& pt = pPoints[k];
    pt = {kAbsentPoint, kAbsentPoint};
    if (GetFeatureSeedPoint(static_cast<IFeature*>(m_objects[k]), pApertures, m_pDraw, &pt)) {
      m_pZoom->LPtoDP(&pt);
    } else {
      pt = {kAbsentPoint, kAbsentPoint};
    }
  }
}

// Stores net n as n + 1, so net 0 becomes 1 and net 4 becomes 5, while -1 stays -1. SetNetCount
// adds the same 1 to the count. Entry 0 is no feature and is skipped; pNets must reach the last
// entry of the list.
void CNormalNetAnalyzeInfo::SetObjNets(int, int* pNets) {
  for (INT_PTR k = 1; k < m_objects.GetSize(); ++k) {
    auto* pFeature = static_cast<IFeature*>(m_objects[k]);
    pFeature->SetItemData(pNets[k] == -1 ? -1 : pNets[k] + 1);
  }
}

void CNormalNetAnalyzeInfo::SetPos(int nPos) {
  if (m_pProgressBar != nullptr) m_pProgressBar->SetPos(nPos);
}

void CNormalNetAnalyzeInfo::StepIt() {
  if (m_pProgressBar != nullptr) m_pProgressBar->StepIt();
}

void CNormalNetAnalyzeInfo::SetBarText(const char* pszText) {
  if (m_pProgressBar != nullptr) m_pProgressBar->SetText(pszText);
}

// Gives null instead of throwing when memory runs out, so the caller has to check the result.
INormalNetAnalyzeInfo* CreateINormalNetAnalyzeInfo() {
  return new (std::nothrow) CNormalNetAnalyzeInfo();
}
