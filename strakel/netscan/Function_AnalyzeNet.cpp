// CFunction_AnalyzeNet: the driver of the net analysis and its analyser callback over the board
// layers and drill layers.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/LayerName.h>
#include <common/QvRef.h>
#include <corekit/IDib.h>
#include <corekit/IZoom.h>
#include <joinscan/FeatureReach.h>
#include <joinscan/IJoinscan.h>
#include <joinscan/RasterTiling.h>
#include <joinscan/SeedPoint.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_RemoveRedundantPads.h>

#include <exception>
#include <thread>

#include "netscan/PaintingOrder.h"
#include "netscan/ScanNetDlg.h"
#include "res/StrakelResource.h"

namespace {

// Drives the net analysis by painting a board layer tile by tile, with object numbers as pixel
// values, and answers the analyser's questions about layers, holes and seeds. The command asks for
// a precision, checks the limits, removes redundant pads, collects layers in Initialize and starts
// the analyser. A layer is prepared once into a cache that the tile calls read; with tile workers
// present, the following layer is prepared on a second thread, which must be joined before the
// shared caches are resized or released. Nets are held back in arrays until CommitNets writes them
// to the features.
constexpr long long kMaxObjects = 0xFFFFFF;  // a pixel numbers objects in 24 bits

// Features of negative logic layers are counted too, although they get no number of their own on a
// board layer, so the result is an upper bound for the object numbers BuildLayerCache hands out.
// The sum is 64 bits wide so that the limit check sees the true count.
long long CountFeatures(IPhysicLayer* pLayer) {
  long long nCount = 0;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    const auto live = [&nCount](int n, auto get) {
      for (int k = 0; k < n; ++k) nCount += get(k)->IsDeleted() ? 0 : 1;
    };
    live(pLogic->GetPadCount(), [pLogic](int k) { return pLogic->GetPad(k); });
    live(pLogic->GetLineCount(), [pLogic](int k) { return pLogic->GetLine(k); });
    live(pLogic->GetArcCount(), [pLogic](int k) { return pLogic->GetArc(k); });
    live(pLogic->GetSurfaceCount(), [pLogic](int k) { return pLogic->GetSurface(k); });
    live(pLogic->GetTextCount(), [pLogic](int k) { return pLogic->GetText(k); });
  }
  return nCount;
}

// The union of the board layers' rectangles; FALSE when none has a feature.
BOOL UnionRect(RECT& rcAll, BOOL bHave, ILayer* pLayer) {
  RECT rc;
  // A layer without a rectangle hands bHave back unchanged, so it neither starts the union nor
  // spoils one already begun.
  if (!pLayer->GetRect(&rc, FALSE, nullptr, TRUE, TRUE)) return bHave;
  // The first rectangle is copied, not merged. Merged with the caller's zero rectangle, a board
  // from 5000 to 9000 would be taken to run from 0 to 9000.
  if (!bHave) {
    rcAll = rc;
    return TRUE;
  }
  rcAll.left = std::min(rcAll.left, rc.left);
  rcAll.top = std::min(rcAll.top, rc.top);
  rcAll.right = std::max(rcAll.right, rc.right);
  rcAll.bottom = std::max(rcAll.bottom, rc.bottom);
  return TRUE;
}

}  // namespace

CFunction_AnalyzeNet::CFunction_AnalyzeNet() = default;

CFunction_AnalyzeNet::~CFunction_AnalyzeNet() {
  // The clean-up also joins the preparation thread; destroying a std::thread that is still
  // joinable would end the program. Virtual dispatch does not reach derived classes from a
  // destructor, and the qualified name makes that plain.
  CFunction_AnalyzeNet::ResetContent();
}

void CFunction_AnalyzeNet::GetDoingDescription(CString& sDescription) {
  sDescription = StrakelString(IDS_ANALYZE_NET);
}

void CFunction_AnalyzeNet::GetStopText(CString& sCaption, CString& sText) {
  sCaption = StrakelString(IDS_STOP_ERROR);
  sText = StrakelString(IDS_STOP_USER);
}

// The pixel value of plane copper. On a Power ground layer it is the background and the value of
// features from negative logic layers, while positive features paint 0.
DWORD CFunction_AnalyzeNet::GetNegColor() {
  return 1;
}

void CFunction_AnalyzeNet::Initialize_Layer(ILayer*) {
  // Keeps m_objects parallel to m_arrLayers: a layer and its object array share one index.
  m_objects.push_back(std::make_unique<CPtrArray>());
}

void CFunction_AnalyzeNet::Initialize_DrawOnDib() {}

void* CFunction_AnalyzeNet::GetRemoveRedundantPadsObj() {
  return new CFunction_RemoveRedundantPads();
}

void CFunction_AnalyzeNet::ResetContent() {
  // Must come first: the preparation thread may still be reading m_arrLayers and m_pDib and
  // writing m_objects and m_caches, which are released below.
  EndNextLayer();
  m_pDrawOnDib.Reset();
  m_pZoom.Reset();
  m_pDib.Reset();
  m_pDraw.Reset();
  m_pGraphicData = nullptr;
  m_pProgressBar = nullptr;
  for (const CQvRef<ILayer>& layer : m_arrLayers) layer->SetChecked(0);
  m_arrLayers.clear();
  m_objects.clear();
  m_arrPthLayers.clear();
  m_objectNets.clear();
  m_holeNets.clear();
  m_caches.clear();
}

void CFunction_AnalyzeNet::Initialize_Layers() {
  ILayerList* pList = m_pGraphicData->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    const int nType = pLayer->GetLayerType();
    // The position in m_arrLayers becomes the layer number used in the analyser's calls, and the
    // position in m_arrPthLayers the drill number. A layer needs both a fitting type and a fitting
    // kind; a drill-type layer of graphic kind enters neither array.
    if (IsBoardLayer(nType) && pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
      m_arrLayers.push_back(CQvRef<ILayer>::Share(pLayer));
      Initialize_Layer(pLayer);
    } else if (nType == LAYER_TYPE_DRILL && pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
      m_arrPthLayers.push_back(CQvRef<ILayer>::Share(pLayer));
    }
  }
}

BOOL CFunction_AnalyzeNet::Initialize(IFunctionModuleInfo* pInfo, long nPrecision) {
  // Needed before a new run because Initialize_Layers appends to the layer arrays; leftovers would
  // shift the layer numbers.
  ResetContent();
  m_nPrecision = static_cast<int>(nPrecision);
  m_pGraphicData = pInfo->GetGraphicData();
  m_pProgressBar = pInfo->GetProgressBar();
  m_pInfo.store(pInfo);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  // A null factory leaves the painter null and ends the method at the next test, so pFactory is
  // known to be set when CreateDraw is reached below.
  m_pDrawOnDib.Reset(pFactory != nullptr ? pFactory->CreateIndexPainter() : nullptr);
  if (!m_pDrawOnDib) {
    AfxMessageBox("Failed to Create IDrawOnDib!");
    return FALSE;
  }
  Initialize_DrawOnDib();
  m_pZoom.Reset(CreateZoom());
  if (!m_pZoom) {
    AfxMessageBox("Failed to Create IZoom!");
    return FALSE;
  }
  m_pDib.Reset(CreateIDib());
  if (!m_pDib) {
    AfxMessageBox("Failed to Create IDib!");
    return FALSE;
  }
  m_pDraw.Reset(pFactory->CreateDraw());
  if (m_pGraphicData == nullptr) return FALSE;
  Initialize_Layers();
  if (m_arrLayers.empty()) {
    AfxMessageBox(StrakelString(IDS_NO_DATA));
    return FALSE;
  }
  // This is a warning and not a failure: the layers are still analysed, with no hole to offer as a
  // link between them.
  if (m_arrLayers.size() > 1 && m_arrPthLayers.empty()) AfxMessageBox(StrakelString(IDS_NO_DRILL_LAYER));
  RECT rcBoard = {0, 0, 0, 0};
  BOOL bHave = FALSE;
  for (const CQvRef<ILayer>& layer : m_arrLayers) bHave = UnionRect(rcBoard, bHave, layer.Get());
  // The tiling covers the union of the board layers, so a tile row and column mean the same place
  // on whichever layer is being drawn.
  if (!m_tiling.Create(rcBoard, m_nPrecision, m_nMaxTileSize, m_nOverlap)) return FALSE;
  m_nWidth = static_cast<int>(m_tiling.nWidth);
  m_nHeight = static_cast<int>(m_tiling.nHeight);
  m_nLeft = static_cast<int>(m_tiling.nLeft);
  m_nTop = static_cast<int>(m_tiling.nTop);
  m_nColCount = m_tiling.nColumns;
  m_nRowCount = m_tiling.nRows;
  m_nColStep = m_tiling.nColumnStep;
  m_nRowStep = m_tiling.nRowStep;
  // The canvas has the size of one tile and not of the board; tile workers later take their own
  // canvas size from it.
  if (!m_pDib->Create(m_tiling.nTileWidth, m_tiling.nTileHeight, m_nBitCount)) {
    AfxMessageBox("Failed to Create dib!");
    return FALSE;
  }
  return TRUE;
}

// Runs ahead of RemoveRedundantPads and Initialize, so a board refused here keeps its pads
// untouched. Missing graphic data passes, because Initialize reports that case as a failure.
BOOL CFunction_AnalyzeNet::CheckRasterLimits(IFunctionModuleInfo* pInfo, long nPrecision) {
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return TRUE;
  ILayerList* pList = pData->GetLayerList();
  RECT rcBoard = {0, 0, 0, 0};
  BOOL bHave = FALSE;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (!IsBoardLayer(pLayer->GetLayerType()) || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    CString sText;
    const long long nFeatures = CountFeatures(static_cast<IPhysicLayer*>(pLayer));
    // The limit is 16,777,215 live features on one layer. One more could need an object number
    // that no longer fits the 24 bits of a pixel.
    if (nFeatures > kMaxObjects) {
      sText.Format(StrakelString(IDS_TOO_MANY_FEATURES), (const char*)LayerNameOf(pLayer), static_cast<int>(nFeatures));
      AfxMessageBox(sText);
      return FALSE;
    }
    // The union grows layer by layer and the tiling is tried after each step, so the message names
    // the layer that pushed the board beyond the tile limit.
    bHave = UnionRect(rcBoard, bHave, pLayer);
    CRasterTiling tiling;
    if (!tiling.Create(rcBoard, static_cast<int>(nPrecision), m_nMaxTileSize, m_nOverlap)) {
      sText.Format(StrakelString(IDS_TOO_MANY_TILES), (const char*)LayerNameOf(pLayer),
                   static_cast<int>(CRasterTiling::kMaxTiles));
      AfxMessageBox(sText);
      return FALSE;
    }
  }
  return TRUE;
}

void CFunction_AnalyzeNet::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  m_pInfo.store(pInfo);
  if (!CheckOuterLayerDefined(pInfo)) return;
  CScanNetDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  const long nPrecision = dlg.GetPrecision();
  if (!CheckRasterLimits(pInfo, nPrecision)) return;
  const CQvRef<IJoinscan> scan(CreateIJoinscan());
  if (!scan) {
    AfxMessageBox("Can't Create IJoinscan!");
    return;
  }
  m_pOutputWnd = pInfo->GetOutputWnd();
  if (m_pOutputWnd != nullptr) {
    m_pOutputWnd->ResetContent();
    m_pOutputWnd->OutputText(StrakelString(IDS_SCAN_NET) + "...", nullptr, nullptr);
  }
  // Comes before Initialize so that a pad deleted here is neither numbered nor painted nor given a
  // net: the preparation skips deleted features.
  RemoveRedundantPads(pInfo);
  if (!Initialize(pInfo, nPrecision)) {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_DO));
  } else {
    IProgressBar* pBar = pInfo->GetProgressBar();
    if (pBar != nullptr) pBar->Show(TRUE);
    CString sText;
    if (scan->AnalyzeOnThreads(this, this, GetAnalysisThreadCount())) {
      // Nets reach the features only after a successful analysis; after a failed one the arrays
      // are dropped by ResetContent. The calls that follow, down to the net count in the message,
      // come after the commit because the features carry their new nets from here on.
      CommitNets();
      OverlapPadNet(pInfo);
      SetExtraInfo(pInfo, false);
      SetNetNames(pInfo);
      sText.Format(StrakelString(IDS_NET_COUNT), GetPadNetCount(pInfo), m_nNetCount);
    } else {
      sText = StrakelString(IDS_FAIL_TO_DO);
    }
    if (m_pOutputWnd != nullptr) m_pOutputWnd->OutputText(sText, nullptr, nullptr);
    AfxMessageBox(sText);
    if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
    if (pBar != nullptr) pBar->Show(FALSE);
  }
  // Reached after a failed Initialize as well, which can leave the layers collected and part of
  // the drawing objects made.
  ResetContent();
}

// Copies the collected nets to the features, with the object number as index on both sides. Number
// 0 is the background and holds a null pointer, so the loop starts at 1. A plane has an empty
// object array and is passed over.
void CFunction_AnalyzeNet::CommitNets() {
  for (size_t i = 0; i < m_objectNets.size() && i < m_objects.size(); ++i) {
    const std::vector<int>& nets = m_objectNets[i];
    const CPtrArray& objects = *m_objects[i];
    for (INT_PTR k = 1; k < objects.GetSize() && k < static_cast<INT_PTR>(nets.size()); ++k) {
      static_cast<IGraphicFeature*>(objects[k])->SetNet(nets[k]);
    }
  }
  for (size_t p = 0; p < m_holeNets.size() && p < m_arrPthLayers.size(); ++p) {
    auto* pDrill = static_cast<IDrlLayer*>(m_arrPthLayers[p].Get());
    size_t j = 0;
    for (int i = 0; i < pDrill->GetFeatureCount() && j < m_holeNets[p].size(); ++i) {
      IDrlFeature* pHole = pDrill->GetFeature(i);
      // The index j advances on live holes alone, matching the packed order of
      // GetPthLayerHoleCenters. With hole 1 deleted, holes 0 and 2 take entries 0 and 1.
      if (!pHole->IsDeleted()) pHole->SetNet(m_holeNets[p][j++]);
    }
  }
  if (m_pGraphicData != nullptr) m_pGraphicData->SetNetCount(m_nNetCount);
}

bool CFunction_AnalyzeNet::IsPowerGround(int nLayer) {
  return m_arrLayers[static_cast<size_t>(nLayer)]->GetLayerType() == LAYER_TYPE_POWERGROUND;
}

int CFunction_AnalyzeNet::GetLayerCount() {
  return static_cast<int>(m_arrLayers.size());
}

int CFunction_AnalyzeNet::GetPthLayerCount() {
  return static_cast<int>(m_arrPthLayers.size());
}

// Counts live holes only. The same figure sizes the copy in SetPthNets and is the number of
// entries GetPthLayerHoleCenters writes, so the three must agree on which holes they skip.
int CFunction_AnalyzeNet::GetPthLayerHoleCount(int nDrill) {
  auto* pDrill = static_cast<IDrlLayer*>(m_arrPthLayers[static_cast<size_t>(nDrill)].Get());
  int nCount = 0;
  for (int i = 0; i < pDrill->GetFeatureCount(); ++i) nCount += pDrill->GetFeature(i)->IsDeleted() ? 0 : 1;
  return nCount;
}

// Both arrays must have room for GetPthLayerHoleCount entries. Deleted holes leave no gap, so an
// entry's index is not the hole's index in the drill layer.
void CFunction_AnalyzeNet::GetPthLayerHoleCenters(int nDrill, POINT* pCenters, LONG* pSizes) {
  auto* pDrill = static_cast<IDrlLayer*>(m_arrPthLayers[static_cast<size_t>(nDrill)].Get());
  int j = 0;
  for (int i = 0; i < pDrill->GetFeatureCount(); ++i) {
    IDrlFeature* pHole = pDrill->GetFeature(i);
    if (pHole->IsDeleted()) continue;
    pHole->GetCenter(&pCenters[j]);
    pSizes[j] = pDrill->GetToolSize(pHole->GetTool());
    ++j;
  }
}

void CFunction_AnalyzeNet::GetPthLayerFromEnd(IDrlLayer* pDrill, int nBoardLayers, int* pFrom, int* pTo) {
  int nFrom = pDrill->GetFromLayer();
  int nTo = pDrill->GetToLayer();
  // A span of 0 to 0 stands for the whole board. The result counts from 0: on six board layers it
  // gives 0 to 5, and a span of 2 to 4 gives 1 to 3.
  if (nFrom == 0 && nTo == 0) {
    nFrom = 1;
    nTo = nBoardLayers;
  }
  *pFrom = nFrom - 1;
  *pTo = nTo - 1;
}

void CFunction_AnalyzeNet::GetPthLayerFromEnd(int nDrill, int* pFrom, int* pTo) {
  GetPthLayerFromEnd(static_cast<IDrlLayer*>(m_arrPthLayers[static_cast<size_t>(nDrill)].Get()), GetLayerCount(), pFrom,
                     pTo);
}

void CFunction_AnalyzeNet::GetDIBInfo(LONG** ppBits, int* pWidth, int* pHeight) {
  *ppBits = m_pDib ? reinterpret_cast<LONG*>(m_pDib->GetBits(nullptr)) : nullptr;
  const CSize size = m_pDib ? m_pDib->GetSize() : CSize(0, 0);
  *pWidth = size.cx;
  *pHeight = size.cy;
}

void CFunction_AnalyzeNet::GetAnalyzeNeedTimes(int* pRows, int* pColumns) {
  *pRows = m_nRowCount;
  *pColumns = m_nColCount;
}

int CFunction_AnalyzeNet::GetObjCount(int nLayer) {
  // A plane is one object, its copper, whatever features are drawn on it. On the other layers the
  // count is capped at the largest number a pixel can hold.
  if (IsPowerGround(nLayer)) return 1;
  const long long nCount = CountFeatures(static_cast<IPhysicLayer*>(m_arrLayers[static_cast<size_t>(nLayer)].Get()));
  return nCount > kMaxObjects ? static_cast<int>(kMaxObjects) : static_cast<int>(nCount);
}

void CFunction_AnalyzeNet::PlaceTile(IZoom* pZoom, int nRow, int nColumn) const {
  RECT rc;
  SIZE client;
  // If the tiling has no view for this tile, the zoom keeps its former placing.
  if (!m_tiling.GetTileView(nRow, nColumn, m_nPrecision, &rc, &client)) return;
  pZoom->SetClientSize(&client);
  pZoom->SetViewRect(&rc);
}

// Per analysed layer, made on its first tile: the features of each tile in painting order
// (their item data holding the pixel value they paint; null for a tile that paints none), each
// object's seed in board units, for each tile the objects whose seed lies on it, ascending, and
// on a Power ground layer the tiles that hold a hole of the layer.
struct CFunction_AnalyzeNet::LayerCache {
  // Stored row by row: with 4 columns, row 2 and column 1 is entry 9. The seed and hole lists
  // below use the same index.
  std::vector<std::unique_ptr<CPtrArray>> tiles;
  std::vector<POINT> seeds;
  // Kept beside the seeds because the point 0, 0 is a possible seed and cannot mark a missing one.
  std::vector<char> hasSeed;
  std::vector<std::vector<int>> tileSeeds;
  // Stays empty on layers that are not planes, so it may be indexed only after an IsPowerGround
  // test.
  std::vector<char> holeTiles;
};

// Gives the tile's area in board units with one pixel added on each side. At precision 100, left
// 0, column step 1000 and tile width 1024, column 1 runs from 99,900 to 202,500. The products are
// 64 bits wide because pixels times precision can outgrow 32 bits.
CFunction_AnalyzeNet::SeedWindow CFunction_AnalyzeNet::SeedWindowOf(int nRow, int nColumn, SIZE tile) const {
  SeedWindow window;
  window.nLeft = (static_cast<long long>(m_nColStep) * nColumn + m_nLeft - 1) * m_nPrecision;
  window.nTop = (static_cast<long long>(m_nRowStep) * nRow + m_nTop - 1) * m_nPrecision;
  window.nRight = window.nLeft + (tile.cx + 2LL) * m_nPrecision;
  window.nBottom = window.nTop + (tile.cy + 2LL) * m_nPrecision;
  return window;
}

namespace {

// Rounds down where plain division rounds towards zero: -1 by 10 gives -1 and not 0. The divisor
// must be positive.
long long FloorDiv(long long a, long long b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// How far beyond a feature's drawn shape its tiles reach, and around a hole's centre the tiles
// that may hold it, in pixels.
constexpr int kTileMargin = 2;

}  // namespace

// Fills m_objects and the cache of one layer together, on the calling thread or on the preparation
// thread. The IDraw is a parameter so that the two threads do not share one.
void CFunction_AnalyzeNet::BuildLayerCache(int nLayer, IDraw* pDraw) {
  auto* pLayer = static_cast<IPhysicLayer*>(m_arrLayers[static_cast<size_t>(nLayer)].Get());
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  const bool bPlane = IsPowerGround(nLayer);
  const CSize tile = m_pDib->GetSize();
  auto pCache = std::make_unique<LayerCache>();
  pCache->tiles.resize(static_cast<size_t>(m_nRowCount) * m_nColCount);
  CPtrArray& objects = *m_objects[nLayer];
  // An earlier attempt on the preparation thread may have failed halfway; its objects must not
  // keep their numbers.
  objects.RemoveAll();
  // Occupies number 0, the value of the background, so that the first feature added gets number 1.
  if (!bPlane) objects.Add(nullptr);
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    const bool bPositive = pLogic->GetPolarity() != 0;
    paintingorder::ForEachFeature(pLogic, [&](IGraphicFeature* pFeature) {
      if (pFeature->IsDeleted()) return;
      // Positive features are numbered; negative ones erase. On a plane it is the other way.
      int nValue = 0;
      if (bPlane) {
        nValue = bPositive ? 0 : static_cast<int>(GetNegColor());
      } else if (bPositive && m_bPaintItemData) {
        // In this mode the pixel value comes from the item data found on the feature. Nothing is
        // added to the object array, so the layer has no seeds either.
        nValue = pFeature->GetItemData();
      } else if (bPositive) {
        nValue = static_cast<int>(objects.Add(pFeature));
      }
      if (nValue == -1) return;  // item data -1 is never painted
      // The painter takes its pixel value from the item data, so a value chosen here has to be
      // stored there. Where the item data was itself the source there is nothing to write.
      if (!bPositive || bPlane || !m_bPaintItemData) pFeature->SetItemData(nValue);
      // A feature goes to the tiles its drawn shape reaches, once to each.
      ForEachReachedTile(m_tiling, m_nPrecision, kTileMargin, pFeature, pApertures, [&](int r, int c0, int c1) {
        for (int c = c0; c <= c1; ++c) {
          std::unique_ptr<CPtrArray>& pTile = pCache->tiles[static_cast<size_t>(r) * m_nColCount + c];
          if (pTile == nullptr) pTile = std::make_unique<CPtrArray>();
          // The reach of one feature may name a tile more than once. Features are handled one
          // after another, so a repeat can only be the last entry and comparing with that one is
          // enough.
          if (pTile->GetSize() == 0 || pTile->GetAt(pTile->GetSize() - 1) != pFeature) pTile->Add(pFeature);
        }
      });
    });
  }
  if (bPlane) FileHoles(*pCache, nLayer);
  pCache->seeds.assign(objects.GetSize(), POINT{0, 0});
  pCache->hasSeed.assign(objects.GetSize(), 0);
  // Starts at 1 because entry 0 is the null placeholder. A feature that yields no seed point keeps
  // its number and is simply not filed under a tile.
  for (INT_PTR k = 1; k < objects.GetSize(); ++k) {
    pCache->hasSeed[k] =
        GetFeatureSeedPoint(static_cast<IFeature*>(objects[k]), pApertures, pDraw, &pCache->seeds[k]) ? 1 : 0;
  }
  FileSeeds(*pCache, tile);
  // Stored as the last step: if anything above throws, the entry stays null and PrepareLayer
  // builds the layer again.
  m_caches[nLayer] = std::move(pCache);
}

// Works out the few tiles that can hold a seed instead of testing every tile. With a step of
// 100,000 units and a first window from -100 to 102,500, a seed at x = 101,000 gives columns 0 and
// 1, and both hold it because the windows overlap. Seeds are taken in rising order, which keeps
// the list of a tile ascending.
void CFunction_AnalyzeNet::FileSeeds(LayerCache& cache, SIZE tile) const {
  cache.tileSeeds.assign(static_cast<size_t>(m_nRowCount) * m_nColCount, {});
  // A step of 0 would make the divisions below divide by zero, hence the lower bound of 1.
  const long long nColumnStep = static_cast<long long>(std::max(m_nColStep, 1)) * m_nPrecision;
  const long long nRowStep = static_cast<long long>(std::max(m_nRowStep, 1)) * m_nPrecision;
  const SeedWindow first = SeedWindowOf(0, 0, tile);
  for (size_t k = 1; k < cache.seeds.size(); ++k) {
    if (!cache.hasSeed[k]) continue;
    const POINT pt = cache.seeds[k];
    // The tiles whose windows may hold the seed, each then tested as the tile itself tests it.
    const int c0 = static_cast<int>(std::max(0LL, FloorDiv(pt.x - first.nRight, nColumnStep)));
    const int c1 = static_cast<int>(std::min<long long>(m_nColCount - 1, FloorDiv(pt.x - first.nLeft, nColumnStep)));
    const int r0 = static_cast<int>(std::max(0LL, FloorDiv(pt.y - first.nBottom, nRowStep)));
    const int r1 = static_cast<int>(std::min<long long>(m_nRowCount - 1, FloorDiv(pt.y - first.nTop, nRowStep)));
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        if (SeedWindowOf(r, c, tile).Holds(pt))
          cache.tileSeeds[static_cast<size_t>(r) * m_nColCount + c].push_back(static_cast<int>(k));
      }
    }
  }
}

// Marks the tiles near a hole for GetTileFill, which must not treat such a plane tile as plain
// copper.
void CFunction_AnalyzeNet::FileHoles(LayerCache& cache, int nLayer) {
  cache.holeTiles.assign(cache.tiles.size(), 0);
  for (size_t p = 0; p < m_arrPthLayers.size(); ++p) {
    int nFrom = 0;
    int nTo = 0;
    GetPthLayerFromEnd(static_cast<int>(p), &nFrom, &nTo);
    // Both ends of the span count as drilled, so a hole from layer 1 to 3 also marks layers 1 and
    // 3.
    if (nLayer < nFrom || nLayer > nTo) continue;
    auto* pDrill = static_cast<IDrlLayer*>(m_arrPthLayers[p].Get());
    for (int i = 0; i < pDrill->GetFeatureCount(); ++i) {
      IDrlFeature* pHole = pDrill->GetFeature(i);
      if (pHole->IsDeleted()) continue;
      POINT c;
      pHole->GetCenter(&c);
      int r0, c0, r1, c1;
      // The rectangle is the bare centre, so the tool size plays no part; kTileMargin alone widens
      // it. A centre that reaches no tile is passed over.
      if (!m_tiling.GetTileRange(RECT{c.x, c.y, c.x, c.y}, m_nPrecision, kTileMargin, &r0, &c0, &r1, &c1)) continue;
      for (int r = r0; r <= r1; ++r) {
        std::fill_n(cache.holeTiles.begin() + static_cast<ptrdiff_t>(r) * m_nColCount + c0, c1 - c0 + 1, 1);
      }
    }
  }
}

// Prepares the layer on demand. A null tile list is the sign that no feature reaches the tile,
// since lists are made when their first feature arrives.
bool CFunction_AnalyzeNet::PaintsNothing(int nLayer, int nRow, int nColumn) {
  if (static_cast<size_t>(nLayer) >= m_caches.size() || m_caches[nLayer] == nullptr) PrepareLayer(nLayer);
  const LayerCache* pCache = m_caches[nLayer].get();
  return pCache != nullptr && pCache->tiles[static_cast<size_t>(nRow) * m_nColCount + nColumn] == nullptr;
}

// Spares the painting of tiles whose content is known beforehand: kTileEmpty for a bare tile of a
// normal layer, the copper value for a bare plane tile without holes, and kTileDrawn where pixels
// are needed.
int CFunction_AnalyzeNet::GetTileFill(int nLayer, int nRow, int nColumn) {
  if (!PaintsNothing(nLayer, nRow, nColumn)) return kTileDrawn;
  if (!IsPowerGround(nLayer)) return kTileEmpty;
  // A tile of plane copper alone, whose labels its seams give; a hole on it is read from pixels.
  const bool bHole = m_caches[nLayer]->holeTiles[static_cast<size_t>(nRow) * m_nColCount + nColumn] != 0;
  return bHole ? kTileDrawn : static_cast<int>(GetNegColor());
}

// The layer must have been prepared, as its cache is used here without a test. DrawLayerOnDIB sees
// to that itself, whereas a worker's DrawTile relies on it having been done.
void CFunction_AnalyzeNet::PaintTile(IDib* pDib, IIndexPainter* pPainter, IZoom* pZoom, int nLayer, int nRow,
                                     int nColumn, bool bCleared) {
  PlaceTile(pZoom, nRow, nColumn);
  const DWORD dwBackground = IsPowerGround(nLayer) ? GetNegColor() : 0;
  // The flag is FALSE only for a background of 0 on a canvas reported as cleared, which saves
  // clearing it twice. A plane's background is not 0, so it is asked for on each tile.
  CDC* pDC = pDib->GetDC(dwBackground, dwBackground != 0 || !bCleared ? TRUE : FALSE);
  if (pDC == nullptr) return;
  // Each feature paints the value its item data holds: its number, 0 or the plane's value.
  auto* pLayer = static_cast<IPhysicLayer*>(m_arrLayers[static_cast<size_t>(nLayer)].Get());
  pPainter->SetColorMode(1);
  pPainter->DrawFeatures(pDC, pZoom, m_caches[nLayer]->tiles[static_cast<size_t>(nRow) * m_nColCount + nColumn].get(),
                         pLayer->GetDCodeManager());
  pPainter->SetColorMode(0);
  pDib->ReleaseDC();
}

void CFunction_AnalyzeNet::DrawLayerOnDIB(int nLayer, int nRow, int nColumn) {
  if (!m_pDib || !m_pDrawOnDib) return;
  PrepareLayer(nLayer);
  PaintTile(m_pDib.Get(), m_pDrawOnDib.Get(), m_pZoom.Get(), nLayer, nRow, nColumn, false);
}

// Makes the layer ready and, while tile workers exist, starts on its successor. PrepareLayer(0)
// builds layer 0 and starts 1; PrepareLayer(1) waits for that, finds the cache made and starts 2.
void CFunction_AnalyzeNet::PrepareLayer(int nLayer) {
  // The wait comes before the resize, which may move the elements the preparation thread is about
  // to write.
  EndNextLayer();
  m_caches.resize(std::max(m_caches.size(), m_arrLayers.size()));
  if (m_caches[nLayer] == nullptr) BuildLayerCache(nLayer, m_pDraw.Get());
  if (m_nTileWorkers > 0 && nLayer + 1 < static_cast<int>(m_caches.size())) PrepareNextLayer(nLayer + 1);
}

void CFunction_AnalyzeNet::PrepareNextLayer(int nLayer) {
  IFunctionModuleInfo* pInfo = m_pInfo.load();
  ICreateGraphicObj* pFactory = pInfo != nullptr ? pInfo->GetCreateGraphicObj() : nullptr;
  if (pFactory == nullptr || m_caches[nLayer] != nullptr) return;
  // A cache that could not be made here (no memory) is made again on the layer's turn.
  const auto build = [this, pFactory, nLayer] {
    try {
      // The thread makes an IDraw of its own, because m_pDraw belongs to the calls on the other
      // thread. An exception must not leave the thread function, as that would end the program.
      const CQvRef<IDraw> draw(pFactory->CreateDraw());
      if (draw) BuildLayerCache(nLayer, draw.Get());
    } catch (const std::exception&) {
    }
  };
  try {
    // If no thread can be started, the layer has no cache yet and PrepareLayer builds it when its
    // turn comes.
    m_nextLayer = std::thread(build);
  } catch (const std::exception&) {
  }
}

void CFunction_AnalyzeNet::EndNextLayer() {
  // A thread that was never started or was already joined is not joinable, so this may be called
  // at any time and repeatedly.
  if (m_nextLayer.joinable()) m_nextLayer.join();
}

LONG CFunction_AnalyzeNet::DIBLPtoDP(LONG nLength) {
  return m_pZoom ? m_pZoom->LPtoDP(nLength) : 0;
}

void CFunction_AnalyzeNet::DIBLPtoDP(POINT* pPoint) {
  // The result depends on the tile m_pZoom was last placed on, by DrawLayerOnDIB or
  // BeforeBackupOnDIB.
  if (m_pZoom) m_pZoom->LPtoDP(pPoint);
}

// Calls fn with an object number and its seed in tile pixels, in ascending order of number. It
// places the zoom itself, so the result does not hang on the tile painted before; a layer without
// a cache yields no calls.
template <class Fn>
void CFunction_AnalyzeNet::ForEachTileSeed(IZoom* pZoom, int nLayer, int nRow, int nColumn, Fn fn) {
  PlaceTile(pZoom, nRow, nColumn);
  const LayerCache* pCache = nLayer < static_cast<int>(m_caches.size()) ? m_caches[nLayer].get() : nullptr;
  if (pCache == nullptr) return;
  // Only seeds on the tile (with a pixel to spare) are converted; the others are absent here.
  for (const int k : pCache->tileSeeds[static_cast<size_t>(nRow) * m_nColCount + nColumn]) {
    POINT pt = pCache->seeds[k];
    pZoom->LPtoDP(&pt);
    fn(k, pt);
  }
}

// Used in two steps: with a null array it reports the number of entries, including the unused
// entry 0, and with an array it fills them. A plane reports 0 and leaves the array alone.
void CFunction_AnalyzeNet::BeforeBackupOnDIB(int nLayer, int nRow, int nColumn, POINT* pSeeds, int* pCount) {
  if (IsPowerGround(nLayer)) {
    if (pSeeds == nullptr) *pCount = 0;
    return;
  }
  const CPtrArray& objects = *m_objects[nLayer];
  if (pSeeds == nullptr) {
    *pCount = static_cast<int>(objects.GetSize());
    return;
  }
  // Only seeds on the tile are visited below, so the rest must be marked beforehand. With 4
  // entries and just object 2 on the tile, entries 0, 1 and 3 stay absent.
  for (int k = 0; k < *pCount; ++k) pSeeds[k] = {kAbsentPoint, kAbsentPoint};
  const int nCount = *pCount;
  ForEachTileSeed(m_pZoom.Get(), nLayer, nRow, nColumn, [&](int k, POINT pt) {
    if (k < nCount) pSeeds[k] = pt;
  });
}

// A tile worker: a painter, a zoom and a canvas of its own over the command's tile lists.
class CAnalyzeNetTileWorker : public INetTileWorker {
public:
  // The worker count switches the preparation of the next layer on, so construction and
  // destruction must stay paired.
  explicit CAnalyzeNetTileWorker(CFunction_AnalyzeNet& command) : m_command(command) { ++command.m_nTileWorkers; }
  ~CAnalyzeNetTileWorker() override {
    // The next layer's preparation ends with the last worker, so with the analysis.
    if (--m_command.m_nTileWorkers == 0) m_command.EndNextLayer();
  }
  CAnalyzeNetTileWorker(const CAnalyzeNetTileWorker&) = delete;
  CAnalyzeNetTileWorker& operator=(const CAnalyzeNetTileWorker&) = delete;

  // The canvas itself is made on the worker's thread: made here, the canvases of every worker
  // would be cleared one after the other on the calling thread.
  bool Create(ICreateGraphicObj* pFactory) {
    m_pPainter.Reset(pFactory != nullptr ? pFactory->CreateIndexPainter() : nullptr);
    m_pZoom.Reset(CreateZoom());
    m_pDib.Reset(CreateIDib());
    return m_pPainter && m_pZoom && m_pDib;
  }
  bool MakeCanvas() override {
    if (m_bCanvas) return true;
    // The canvas takes the size and depth of the command's own, so both yield the same pixel
    // layout.
    const CSize size = m_command.m_pDib->GetSize();
    m_bCanvas = m_pDib->Create(size.cx, size.cy, m_command.m_nBitCount) != FALSE;
    if (!m_bCanvas) return false;
    m_pDib->Fill(0);
    m_bCleared = true;
    return true;
  }
  // The returned pixels belong to this worker's canvas and are overwritten by its next DrawTile. A
  // null result means that the canvas could not be made.
  LONG* DrawTile(int nLayer, int nRow, int nColumn) override {
    if (!MakeCanvas()) return nullptr;
    m_command.PaintTile(m_pDib.Get(), m_pPainter.Get(), m_pZoom.Get(), nLayer, nRow, nColumn, m_bCleared);
    // Painting leaves values behind, so the next tile asks for a fill unless CanvasCleared is
    // called in between.
    m_bCleared = false;
    m_nRow = nRow;
    m_nColumn = nColumn;
    return reinterpret_cast<LONG*>(m_pDib->GetBits(nullptr));
  }
  // Refers to the tile this worker drew last, whose row and column DrawTile stored. Seeds beyond
  // nMost are dropped, so both arrays need room for nMost entries.
  int GetTilePoints(int nLayer, int* pObjects, POINT* pPoints, int nMost) override {
    if (m_command.IsPowerGround(nLayer)) return 0;
    int n = 0;
    m_command.ForEachTileSeed(m_pZoom.Get(), nLayer, m_nRow, m_nColumn, [&](int k, POINT pt) {
      if (n == nMost) return;
      pObjects[n] = k;
      pPoints[n++] = pt;
    });
    return n;
  }
  void CanvasCleared() override { m_bCleared = true; }
  LONG LPtoDP(LONG nLength) override { return m_pZoom->LPtoDP(nLength); }
  void LPtoDP(POINT* pPoint) override { m_pZoom->LPtoDP(pPoint); }
  void Release() override { delete this; }

private:
  CFunction_AnalyzeNet& m_command;
  CQvRef<IIndexPainter> m_pPainter;
  CQvRef<IZoom> m_pZoom;
  CQvRef<IDib> m_pDib;
  bool m_bCanvas = false;
  bool m_bCleared = false;
  int m_nRow = 0;
  int m_nColumn = 0;
};

INetTileWorker* CFunction_AnalyzeNet::CreateTileWorker() {
  IFunctionModuleInfo* pInfo = m_pInfo.load();
  if (!m_pDib || pInfo == nullptr) return nullptr;
  // If Create fails, the smart pointer destroys the worker, which also takes it off the count. On
  // success the caller owns it and gives it back through Release.
  auto pWorker = std::make_unique<CAnalyzeNetTileWorker>(*this);
  return pWorker->Create(pInfo->GetCreateGraphicObj()) ? pWorker.release() : nullptr;
}

void CFunction_AnalyzeNet::SetObjNets(int nLayer, int* pNets) {
  m_objectNets.resize(std::max(m_objectNets.size(), m_arrLayers.size()));
  const INT_PTR nObjects = m_objects[nLayer]->GetSize();
  // The nets are copied, one per object number. A plane has no objects but still gets one entry,
  // so pNets must hold at least one value.
  m_objectNets[nLayer].assign(pNets, pNets + std::max<INT_PTR>(nObjects, 1));
}

void CFunction_AnalyzeNet::SetPthNets(int nDrill, int* pNets) {
  m_holeNets.resize(std::max(m_holeNets.size(), m_arrPthLayers.size()));
  // Expects one net per live hole, in the order in which GetPthLayerHoleCenters listed them.
  m_holeNets[nDrill].assign(pNets, pNets + GetPthLayerHoleCount(nDrill));
}

void CFunction_AnalyzeNet::SetNetCount(int nCount) {
  m_nNetCount = nCount;
}

void CFunction_AnalyzeNet::SetPos(int nPos) {
  if (m_pProgressBar != nullptr) m_pProgressBar->SetPos(nPos);
}

void CFunction_AnalyzeNet::StepIt() {
  if (m_pProgressBar != nullptr) m_pProgressBar->StepIt();
}

void CFunction_AnalyzeNet::SetBarText(const char* pszText) {
  if (m_pOutputWnd != nullptr) m_pOutputWnd->OutputText(pszText, nullptr, nullptr);
  if (m_pProgressBar != nullptr) m_pProgressBar->SetText(pszText);
}

CString CFunction_AnalyzeNet::GetLayerName(int nLayer) {
  return LayerNameOf(m_arrLayers[static_cast<size_t>(nLayer)].Get());
}

// Without module info or a graphic window there is nothing to ask for a stop, and the analysis is
// told to go on.
int CFunction_AnalyzeNet::IsStop() {
  IFunctionModuleInfo* pInfo = m_pInfo.load();
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  return pView != nullptr && pView->IsStopDoing() ? 1 : 0;
}
