// CFunction_AnalyzeNet: the command "AnalyzeNet", which gives photoplot data its nets. On its
// worker it paints the copper layers tile by tile into a 32-bit raster whose pixels hold the
// feature numbers (telling the analyser which tiles paint no feature, so that it passes them
// over), lets the connectivity analyser label them and join the layers through the drill
// holes, writes the nets into the features and holes, names them "NET%d" and records the holes
// and soldermask openings of the outer pads. The spacing checks derive from it and reuse its
// raster and its analyser callback.
#pragma once

#include <base/Collections.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <joinscan/INetAnalyzeInfo.h>
#include <joinscan/INetAnalyzeTiles.h>
#include <joinscan/RasterTiling.h>
#include <strakel/ThreadFunctionModule.h>

#include <memory>
#include <thread>
#include <vector>

#include "StrakelExport.h"

class ICreateGraphicObj;
class IDib;
class IDraw;
class IDrlLayer;
class IFeature;
class IGraphicData;
class IIndexPainter;
class ILayer;
class ILayerList;
class IOutputWnd;
class IPhysicLayer;
class IProgressBar;
class IZoom;

class STRAKEL_API CFunction_AnalyzeNet : public CThreadFunctionModule,
                                         public IQvUnknownImpl<INetAnalyzeInfo>,
                                         public INetAnalyzeTiles {
public:
  CFunction_AnalyzeNet();
  ~CFunction_AnalyzeNet() override;

  using CThreadFunctionModule::AddRef;
  using CThreadFunctionModule::GetRefCount;
  using CThreadFunctionModule::Release;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
  void GetStopText(CString& sCaption, CString& sText) override;

  /// The pixel value of plane copper on a Power ground layer.
  virtual DWORD GetNegColor();
  /// Releases the run's objects and layer references; the analysed layers' marks end at 0.
  virtual void ResetContent();
  /// Prepares the raster for a precision (board units per pixel); FALSE with a message.
  virtual BOOL Initialize(IFunctionModuleInfo* pInfo, long nPrecision);
  /// Collects the board layers (Top, Bottom, Signal, Power ground) and the drill layers.
  virtual void Initialize_Layers();
  /// Gives one board layer its empty object array.
  virtual void Initialize_Layer(ILayer* pLayer);
  /// Called once the draw-on-bitmap object exists.
  virtual void Initialize_DrawOnDib();
  /// A new redundant-pad remover (a CFunction_RemoveRedundantPads) for the outer layers.
  virtual void* GetRemoveRedundantPadsObj();

  // The analyser callback.
  int GetLayerCount() override;
  int GetPthLayerCount() override;
  int GetPthLayerHoleCount(int nDrill) override;
  void GetPthLayerHoleCenters(int nDrill, POINT* pCenters, LONG* pSizes) override;
  void GetPthLayerFromEnd(int nDrill, int* pFrom, int* pTo) override;
  void GetDIBInfo(LONG** ppBits, int* pWidth, int* pHeight) override;
  void GetAnalyzeNeedTimes(int* pRows, int* pColumns) override;
  int GetObjCount(int nLayer) override;
  void DrawLayerOnDIB(int nLayer, int nRow, int nColumn) override;
  /// kTileEmpty for a tile that paints no feature of the layer; on a Power ground layer the
  /// plane's value for one that paints none and holds no hole of the layer; else kTileDrawn.
  int GetTileFill(int nLayer, int nRow, int nColumn) override;
  LONG DIBLPtoDP(LONG nLength) override;
  void DIBLPtoDP(POINT* pPoint) override;
  void SetObjNets(int nLayer, int* pNets) override;
  void SetPthNets(int nDrill, int* pNets) override;
  void SetNetCount(int nCount) override;
  void SetPos(int nPos) override;
  void StepIt() override;
  void SetBarText(const char* pszText) override;
  CString GetLayerName(int nLayer) override;
  int IsStop() override;
  void BeforeBackupOnDIB(int nLayer, int nRow, int nColumn, POINT* pSeeds, int* pCount) override;

  // The tiles drawn side by side: each worker has a painter, a zoom and a canvas of its own and
  // reads the layer's tile lists, which PrepareLayer makes.
  INetTileWorker* CreateTileWorker() override;
  void PrepareLayer(int nLayer) override;

  /// Records the drilled holes and the soldermask openings in the pads of Top and Bottom.
  static bool SetExtraInfo(IFunctionModuleInfo* pInfo, bool bUseHoleNets);
  /// Only the soldermask half of SetExtraInfo.
  static bool SetMaskInfo(IFunctionModuleInfo* pInfo);
  /// Types 1 to 4: Top, Bottom, Signal, Power ground.
  static bool IsBoardLayer(UINT nLayerType);
  /// A drill layer's zero-based span over nBoardLayers board layers (0 and 0 mean all of them).
  static void GetPthLayerFromEnd(IDrlLayer* pDrill, int nBoardLayers, int* pFrom, int* pTo);

protected:
  BOOL CheckOuterLayerDefined(IFunctionModuleInfo* pInfo);
  void RemoveRedundantPads(IFunctionModuleInfo* pInfo);
  void OverlapPadNet(IFunctionModuleInfo* pInfo);
  void OverlapPadNet_One(IPhysicLayer* pLayer, IOutputWnd* pOutput, IDraw* pDraw);
  static BOOL OverlapPadNet_CanSelect(IFeature* pFeature, void* pUserData);
  int GetPadNetCount(IFunctionModuleInfo* pInfo);
  void SignPadNet(IPhysicLayer* pLayer, CByteArray& marks);
  void SetNetNames(IFunctionModuleInfo* pInfo);
  static bool SetHoleInfo(ILayerList* pLayers, ICreateGraphicObj* pFactory, IOutputWnd* pOutput,
                          IProgressBar* pProgressBar, bool bUseHoleNets);
  static bool SetMaskInfo(ILayerList* pLayers, ICreateGraphicObj* pFactory, IOutputWnd* pOutput,
                          IProgressBar* pProgressBar);
  /// Refuses, with a message naming the layer and the figure, a layer with more features than a
  /// pixel can number or a raster with too many tiles; nothing has changed yet.
  BOOL CheckRasterLimits(IFunctionModuleInfo* pInfo, long nPrecision);
  /// Writes the nets the analyser reported into the features, the holes and the board.
  void CommitNets();
  /// Whether a tile paints no feature of the layer: it holds only the background then.
  bool PaintsNothing(int nLayer, int nRow, int nColumn);
  bool IsPowerGround(int nLayer);

  std::vector<CQvRef<ILayer>> m_arrLayers;
  std::vector<CQvRef<ILayer>> m_arrPthLayers;
  int m_nPrecision = 1;
  CRasterTiling m_tiling;
  int m_nRowCount = 1;
  int m_nColCount = 1;
  int m_nRowStep = 0;
  int m_nColStep = 0;
  int m_nLeft = 0;
  int m_nTop = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CQvRef<IIndexPainter> m_pDrawOnDib;
  CQvRef<IZoom> m_pZoom;
  CQvRef<IDib> m_pDib;
  IOutputWnd* m_pOutputWnd = nullptr;
  IProgressBar* m_pProgressBar = nullptr;
  CQvRef<IDraw> m_pDraw;
  IGraphicData* m_pGraphicData = nullptr;
  int m_nNetCount = 0;
  int m_nOverlap = 1;
  int m_nMaxTileSize = 3000;
  int m_nBitCount = 32;
  /// Positive features of the board layers paint their item data (-1: not painted) instead of
  /// their object numbers; the spacing checks put a net into it.
  bool m_bPaintItemData = false;

private:
  struct LayerCache;
  friend class CAnalyzeNetTileWorker;
  /// Sets the zoom on a tile: the tile's view cut to the range, its pixels kept in place.
  void PlaceTile(IZoom* pZoom, int nRow, int nColumn) const;
  /// Paints a tile of the layer on a canvas with a painter and a zoom; the cache must exist.
  /// bCleared: the canvas holds 0 already, so a layer whose tiles start empty is not cleared.
  void PaintTile(IDib* pDib, IIndexPainter* pPainter, IZoom* pZoom, int nLayer, int nRow, int nColumn, bool bCleared);
  /// The board rectangle, both ends included, in which a seed lies on a tile with a pixel to spare.
  struct SeedWindow {
    long long nLeft, nTop, nRight, nBottom;
    bool Holds(POINT pt) const { return pt.x >= nLeft && pt.x <= nRight && pt.y >= nTop && pt.y <= nBottom; }
  };
  SeedWindow SeedWindowOf(int nRow, int nColumn, SIZE tile) const;
  /// Files every object with a seed under the tiles whose seed windows hold it.
  void FileSeeds(LayerCache& cache, SIZE tile) const;
  /// Marks the tiles that hold a hole of a drill layer spanning the layer.
  void FileHoles(LayerCache& cache, int nLayer);
  /// Calls fn(k, point in pixels) for every object whose seed lies on the tile (with a pixel to
  /// spare), ascending, the zoom placed on the tile.
  template <class Fn>
  void ForEachTileSeed(IZoom* pZoom, int nLayer, int nRow, int nColumn, Fn fn);
  /// Numbers the layer's features in painting order (the object array) and files each into the
  /// tiles it reaches, so that a tile paints only its own features with their numbers.
  void BuildLayerCache(int nLayer, IDraw* pDraw);
  /// While tile workers exist, the layer after the one they start on is prepared on a thread of
  /// its own (with an IDraw of its own) as they draw; EndNextLayer waits for it.
  void PrepareNextLayer(int nLayer);
  void EndNextLayer();

  // The object arrays of the analysed layers, by layer index (entry k is object k), kept here
  // rather than in the layers' int marks.
  std::vector<std::unique_ptr<CPtrArray>> m_objects;
  // What the analyser reported, written into the board only when the analysis succeeds.
  std::vector<std::vector<int>> m_objectNets;
  std::vector<std::vector<int>> m_holeNets;
  std::vector<std::unique_ptr<LayerCache>> m_caches;
  // Tile workers alive: their count is kept on the analysing thread, which makes and releases them.
  int m_nTileWorkers = 0;
  std::thread m_nextLayer;
};
