// A scripted analyser callback over a picture of object numbers: it cuts the picture into tiles
// that share one pixel line, tells the tiles that are empty or of one object, serves reference
// points and holes in picture coordinates, and records every call so that a test can check the
// analyser's calling order and results.
#pragma once

#include <common/QvUnknown.h>
#include <joinscan/INetAnalyzeInfo.h>
#include <joinscan/INetAnalyzeTiles.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace jstest {

// One layer: rows of characters, '.' no copper, '1'..'9' and 'a'..'z' object numbers 1..35, '!'
// a pixel with its top bit set, which is outside the contract and no copper.
struct FakeLayer {
  std::vector<std::string> picture;
  int nObjects = 0;           // GetObjCount
  std::vector<POINT> points;  // reference point k in picture coordinates (entry 0 unused)
  std::vector<int> nets;      // the nets received
};

struct FakeHoleLayer {
  std::vector<POINT> centres;
  std::vector<LONG> sizes;
  int nFrom = 0, nTo = 0;
  std::vector<int> nets;
};

class CFakeNetInfo : public IQvUnknownImpl<INetAnalyzeInfo>, public INetAnalyzeTiles {
public:
  CFakeNetInfo(int nTileWidth, int nTileHeight) : m_nTileWidth(nTileWidth), m_nTileHeight(nTileHeight) {}

  std::vector<FakeLayer> layers;
  std::vector<FakeHoleLayer> holeLayers;
  int nStopAtCall = -1;  // IsStop answers non-zero from this IsStop call on (0-based)
  bool bRecordConversions = true;
  std::string sLog;
  std::vector<int> positions;
  std::vector<std::string> texts;
  int nNetCount = -2;
  int nTileCalls = 0;
  // Picture pixels on a shared column that the tile to the right of it draws empty, as if the
  // two tiles disagreed about them.
  std::vector<POINT> seamBlanks;
  // One tile in three draws its edge lines empty, disagreeing with its neighbours about every
  // line they share.
  bool bSomeEdgesBlank = false;
  // GetTileFill tells the tiles that draw only 0, and those whose pixels all hold one object
  // with no hole or reference point on them; without it every tile is drawn.
  bool bTellFills = true;
  int nToldEmpty = 0;      // tiles GetTileFill told empty
  int nToldOneObject = 0;  // and told to hold one object
  int nWorkers = 0;        // tile workers made
  bool bNoCanvas = false;  // the workers cannot make their canvases
  // Tiles a worker drew on a canvas the analyser said it had cleared, and how many of those
  // canvases still held a pixel other than 0.
  mutable std::atomic<int> nClearedTiles{0};
  mutable std::atomic<int> nDirtyClears{0};
  // Called on a worker's thread before it draws a tile (layer, row, column).
  std::function<void(int, int, int)> onWorkerTile;

  int Rows() const;
  int Columns() const;

  int GetLayerCount() override;
  int GetPthLayerCount() override;
  int GetPthLayerHoleCount(int nPth) override;
  void GetPthLayerHoleCenters(int nPth, POINT* pCenters, LONG* pSizes) override;
  void GetPthLayerFromEnd(int nPth, int* pFrom, int* pTo) override;
  void GetDIBInfo(LONG** ppBits, int* pWidth, int* pHeight) override;
  void GetAnalyzeNeedTimes(int* pRows, int* pColumns) override;
  int GetObjCount(int nLayer) override;
  void DrawLayerOnDIB(int nLayer, int nRow, int nColumn) override;
  int GetTileFill(int nLayer, int nRow, int nColumn) override;
  LONG DIBLPtoDP(LONG nLength) override;
  void DIBLPtoDP(POINT* pPoint) override;
  void SetObjNets(int nLayer, int* pNets) override;
  void SetPthNets(int nPth, int* pNets) override;
  void SetNetCount(int nCount) override;
  void SetPos(int nPos) override;
  void StepIt() override { Log("StepIt"); }
  void SetBarText(const char* pszText) override;
  CString GetLayerName(int nLayer) override;
  int IsStop() override;
  void BeforeBackupOnDIB(int nLayer, int nRow, int nColumn, POINT* pPoints, int* pCount) override;
  INetTileWorker* CreateTileWorker() override;
  void PrepareLayer(int) override {}

  /// Draws a tile of a layer on a canvas of the tile size; with bCopperOnly, as a painter draws
  /// on a cleared canvas, only the pixels that are not 0.
  void DrawTileOn(LONG* pCanvas, int nLayer, int nRow, int nColumn, bool bCopperOnly = false) const;
  /// A picture point in pixels of a tile.
  POINT ToTile(POINT pt, int nRow, int nColumn) const;

private:
  void Log(const std::string& s) { sLog += s + ";"; }
  int Height() const { return static_cast<int>(layers.empty() ? 0 : layers[0].picture.size()); }
  int Width() const { return static_cast<int>(layers.empty() ? 0 : layers[0].picture[0].size()); }
  POINT ToTile(POINT pt) const { return ToTile(pt, m_nRow, m_nColumn); }
  /// Whether a hole of a hole layer spanning the layer, or a reference point, lies on the tile.
  bool HasPointOn(int nLayer, int nRow, int nColumn) const;

  int m_nTileWidth;
  int m_nTileHeight;
  std::vector<LONG> m_canvas;
  int m_nRow = 0, m_nColumn = 0;
  int m_nStopCalls = 0;
};

/// The nets as the order in which the objects first meet them (-1 stays -1): two runs split
/// the objects alike when these are equal, whatever numbers their nets got.
std::vector<int> Partition(const std::vector<int>& nets);

}  // namespace jstest
