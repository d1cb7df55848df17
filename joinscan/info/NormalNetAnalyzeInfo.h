// CNormalNetAnalyzeInfo: the analyser callback over one graphic layer.
#pragma once

#include <base/Collections.h>
#include <common/QvUnknown.h>
#include <joinscan/INormalNetAnalyzeInfo.h>
#include <joinscan/RasterTiling.h>
#include <joinscan/TileOccupancy.h>

class IDraw;
class IIndexPainter;

class CNormalNetAnalyzeInfo : public IQvUnknownImpl<INormalNetAnalyzeInfo> {
public:
  CNormalNetAnalyzeInfo() = default;
  ~CNormalNetAnalyzeInfo() override;

  int GetLayerCount() override { return 1; }
  int GetPthLayerCount() override { return 0; }
  int GetPthLayerHoleCount(int) override { return 0; }
  void GetPthLayerHoleCenters(int, POINT*, LONG*) override {}
  void GetPthLayerFromEnd(int, int*, int*) override {}
  void GetDIBInfo(LONG** ppBits, int* pWidth, int* pHeight) override;
  void GetAnalyzeNeedTimes(int* pRows, int* pColumns) override;
  int GetObjCount(int nLayer) override;
  void DrawLayerOnDIB(int nLayer, int nRow, int nColumn) override;
  /// kTileEmpty for a tile that no feature of the layer reaches, otherwise kTileDrawn.
  int GetTileFill(int nLayer, int nRow, int nColumn) override;
  LONG DIBLPtoDP(LONG nLength) override;
  void DIBLPtoDP(POINT* pPoint) override;
  void SetObjNets(int nLayer, int* pNets) override;
  void SetPthNets(int, int*) override {}
  void SetNetCount(int nCount) override { m_nNetCount = nCount + 1; }
  void SetPos(int nPos) override;
  void StepIt() override;
  void SetBarText(const char* pszText) override;
  CString GetLayerName(int) override { return CString(); }
  int IsStop() override { return 0; }
  void BeforeBackupOnDIB(int nLayer, int nRow, int nColumn, POINT* pPoints, int* pCount) override;

  BOOL Create(ICreateGraphicObj* pFactory, IPhysicLayer* pLayer, const RECT* pArea, int nResolution, int nColorMode,
              IProgressBar* pProgressBar) override;
  int GetNetCount() override { return m_nNetCount; }
  void SetCountFlags(int nOtherFeatures, int nPads) override;
  void SetDrawFlag(int nPadsAsPoints) override { m_bPadsAsPoints = nPadsAsPoints; }
  IDib* GetDib() override { return m_pDib; }
  IZoom* GetZoom() override { return m_pZoom; }

  const CRasterTiling& GetTiling() const { return m_tiling; }

protected:
  /// A callback cutting the layer into tiles of about nTileTarget pixels a side instead of the
  /// analysis's own size.
  explicit CNormalNetAnalyzeInfo(int nTileTarget) : m_nTileTarget(nTileTarget) {}

private:
  void ReleaseAll();
  void PlaceTile(int nRow, int nColumn);

  IPhysicLayer* m_pLayer = nullptr;
  int m_nResolution = 1;
  int m_nTileTarget = CRasterTiling::kTargetSize;
  CRasterTiling m_tiling;
  CTileOccupancy m_reach;  // the tiles the layer's features reach, found when it is bound
  IIndexPainter* m_pPainter = nullptr;
  IZoom* m_pZoom = nullptr;
  IDib* m_pDib = nullptr;
  IProgressBar* m_pProgressBar = nullptr;
  IDraw* m_pDraw = nullptr;
  int m_nNetCount = 0;
  BOOL m_bDrawPads = TRUE;
  BOOL m_bDrawOthers = TRUE;
  BOOL m_bPadsAsPoints = FALSE;
  // The numbered features: entry k carries number k. Kept here rather than in the layer's int
  // mark, which only ever reads 0 while this object is bound.
  CPtrArray m_objects;
};
