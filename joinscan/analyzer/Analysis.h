// CAnalysis: the working state and the steps of one connectivity analysis. The tiles of a layer
// are labelled one after the other on the calling thread, or side by side on tile workers
// (CThreadedLayer) whose results are brought in tile by tile in the same order.
#pragma once

#include <base/WinTypes.h>
#include <common/QvRef.h>

#include <memory>
#include <vector>

#include "analyzer/LabelTable.h"
#include "analyzer/TileJob.h"
#include "analyzer/TileLabeler.h"

class CJoinscanImpl;
class INetAnalyzeInfo;
class INetAnalyzeTiles;
class INetTileWorker;

struct CHoleLayer {
  int nHoles = 0;
  std::vector<POINT> centres;
  std::vector<LONG> sizes;
  int nFrom = 0;
  int nTo = 0;
  std::vector<int> grid;  // hole x layer count + layer: the hole's label on that layer
  std::vector<int> nets;
};

struct CLayerObjects {
  int nObjects = 0;
  std::vector<int> first;  // label of the object's first drawn pixels
  std::vector<int> point;  // label at the object's reference point
  /// A fill of label nLabel met object nObject: its first label, unless it has one or is not counted.
  void NoteFirst(int nObject, int nLabel) {
    if (nObject <= nObjects && first[static_cast<size_t>(nObject)] == -1) first[static_cast<size_t>(nObject)] = nLabel;
  }
};

// Progress over 2 x layers x tiles steps.
class CProgress {
public:
  void Start(INetAnalyzeInfo* pInfo, long long nSteps);
  void Step();

private:
  INetAnalyzeInfo* m_pInfo = nullptr;
  long long m_nSteps = 0;
  long long m_nCounter = 0;
  int m_nIncrement = 1;
  int m_nPos = 0;
};

class CAnalysis {
public:
  /// With pTiles, the tiles of each layer are labelled on up to nThreads threads.
  CAnalysis(CJoinscanImpl& owner, INetAnalyzeInfo* pInfo, INetAnalyzeTiles* pTiles, int nThreads)
      : m_owner(owner), m_pInfo(pInfo), m_pTiles(pTiles), m_nThreads(nThreads), m_labeler(m_labels) {}
  ~CAnalysis();
  CAnalysis(const CAnalysis&) = delete;
  CAnalysis& operator=(const CAnalysis&) = delete;
  BOOL Run();

private:
  friend class CThreadedLayer;

  void PrepareHoles();
  void PrepareCanvas();
  void CreateWorkers();
  bool AnalyzeLayer(int nLayer);
  /// Asks the callback what every tile of the layer holds.
  void ReadTileFills(int nLayer);
  int TileFill(int nRow, int nColumn) const { return m_fills[static_cast<size_t>(nRow) * m_nColumns + nColumn]; }
  /// Whether the tile left of (row, column), or the one above it, was told to hold nothing: the
  /// seam it shares then holds no copper, whatever older tile the buffer still holds.
  bool LeftIsEmpty(int nRow, int nColumn) const;
  bool AboveIsEmpty(int nRow, int nColumn) const;
  /// Puts "no copper" into the seams a tile shares with an empty neighbour.
  void SettleSeams(int nRow, int nColumn);
  /// A tile whose every pixel holds nObject, labelled from its seams.
  void LabelUniform(int nLayer, int nRow, int nColumn, int nObject);
  /// A tile drawn and labelled pixel by pixel.
  void LabelDrawnTile(int nLayer, int nRow, int nColumn);
  void DrawTile(int nLayer, int nRow, int nColumn);
  void ReadReferencePoints(int nLayer, int nRow, int nColumn);
  void KeepEdges(int nRow, int nColumn);
  void ReadHoles(int nLayer);
  void LinkHoles();
  void NumberNets();
  LONG* TopSegment(int nColumn) { return m_bottomRows.data() + static_cast<size_t>(nColumn) * m_nWidth; }

  LONG& Pixel(int x, int y) { return m_pBits[static_cast<size_t>(y) * m_nWidth + x]; }

  CJoinscanImpl& m_owner;
  INetAnalyzeInfo* m_pInfo;
  INetAnalyzeTiles* m_pTiles;
  int m_nThreads;
  // The tile workers, and the labelling state of each: the last one is the calling thread's.
  std::vector<CQvRef<INetTileWorker>> m_workers;
  std::vector<std::unique_ptr<CTileJob>> m_jobs;
  CLabelTable m_labels;
  CTileLabeler m_labeler;
  CProgress m_progress;
  int m_nLayers = 0;
  std::vector<CHoleLayer> m_holeLayers;
  std::vector<CLayerObjects> m_layers;
  LONG* m_pBits = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nRows = 0;
  int m_nColumns = 0;
  std::vector<int> m_fills;  // the layer's tiles as GetTileFill tells them, row by row
  std::vector<LONG> m_leftColumn;
  std::vector<LONG> m_bottomRows;
  std::vector<POINT> m_points;
};
