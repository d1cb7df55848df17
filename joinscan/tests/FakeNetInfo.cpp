// The scripted analyser callback of the connectivity tests.
#include "FakeNetInfo.h"

#include <algorithm>

namespace jstest {

namespace {
// Digits give 1 to 9 and letters go on from 10, so 'c' is 12. The '!' pixel is negative as a LONG,
// which keeps it from passing as an object in GetTileFill; any other character is 0.
LONG ObjectOf(char ch) {
  if (ch >= '1' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 10;
  return ch == '!' ? static_cast<LONG>(0x80000005u) : 0;
}
}  // namespace

// Neighbouring tiles share a line, so each further tile adds only its height less 1. With tiles of
// 5 rows, a picture of 9 rows needs (9 - 2) / 4 + 1 = 2 tiles and one of 10 rows needs 3. A tile
// must be at least 2 pixels a side.
int CFakeNetInfo::Rows() const {
  return (Height() - 2) / (m_nTileHeight - 1) + 1;
}
int CFakeNetInfo::Columns() const {
  return (Width() - 2) / (m_nTileWidth - 1) + 1;
}

int CFakeNetInfo::GetLayerCount() {
  Log("GetLayerCount");
  return static_cast<int>(layers.size());
}
int CFakeNetInfo::GetPthLayerCount() {
  Log("GetPthLayerCount");
  return static_cast<int>(holeLayers.size());
}
int CFakeNetInfo::GetPthLayerHoleCount(int nPth) {
  Log("GetPthLayerHoleCount");
  return static_cast<int>(holeLayers[nPth].centres.size());
}
// Both arrays need room for as many entries as GetPthLayerHoleCount returns.
void CFakeNetInfo::GetPthLayerHoleCenters(int nPth, POINT* pCenters, LONG* pSizes) {
  Log("GetPthLayerHoleCenters");
  for (size_t j = 0; j < holeLayers[nPth].centres.size(); ++j) {
    pCenters[j] = holeLayers[nPth].centres[j];
    pSizes[j] = holeLayers[nPth].sizes[j];
  }
}
void CFakeNetInfo::GetPthLayerFromEnd(int nPth, int* pFrom, int* pTo) {
  Log("GetPthLayerFromEnd");
  *pFrom = holeLayers[nPth].nFrom;
  *pTo = holeLayers[nPth].nTo;
}
void CFakeNetInfo::GetDIBInfo(LONG** ppBits, int* pWidth, int* pHeight) {
  Log("GetDIBInfo");
  // The analyser keeps this pointer, and DrawLayerOnDIB later draws into the same buffer without
  // resizing it.
  m_canvas.assign(static_cast<size_t>(m_nTileWidth) * m_nTileHeight, 0);
  *ppBits = m_canvas.data();
  *pWidth = m_nTileWidth;
  *pHeight = m_nTileHeight;
}
void CFakeNetInfo::GetAnalyzeNeedTimes(int* pRows, int* pColumns) {
  Log("GetAnalyzeNeedTimes");
  *pRows = Rows();
  *pColumns = Columns();
}
int CFakeNetInfo::GetObjCount(int nLayer) {
  Log("GetObjCount");
  return layers[nLayer].nObjects;
}

// Memory row y of tile row r is picture row r x (h - 1) + (h - 1 - y), counted from the bottom
// of the picture: the next tile row begins in memory row h - 1 with this one's row 0.
POINT CFakeNetInfo::ToTile(POINT pt, int nRow, int nColumn) const {
  // For a picture of 9 rows and tiles of 5, picture row 4 has gy 4: it is memory row 0 in tile row
  // 0 and memory row 4 in tile row 1, the line they share. Nothing is clipped, so a point off the
  // tile gives coordinates outside it.
  const int gy = Height() - 1 - pt.y;
  return {pt.x - nColumn * (m_nTileWidth - 1), m_nTileHeight - 1 - (gy - nRow * (m_nTileHeight - 1))};
}

// Runs the mapping of ToTile backwards, from tile pixel to picture pixel. It changes nothing in
// the object, so workers can call it at the same time, each on its own canvas.
void CFakeNetInfo::DrawTileOn(LONG* pCanvas, int nLayer, int nRow, int nColumn, bool bCopperOnly) const {
  const auto& picture = layers[nLayer].picture;
  for (int y = 0; y < m_nTileHeight; ++y) {
    for (int x = 0; x < m_nTileWidth; ++x) {
      const int px = nColumn * (m_nTileWidth - 1) + x;
      const int gy = nRow * (m_nTileHeight - 1) + (m_nTileHeight - 1 - y);
      const int py = Height() - 1 - gy;
      const bool bInside = px < Width() && py >= 0;
      bool bBlank = false;
      // The loop runs only for the left column of a tile that has a left neighbour. That neighbour
      // still draws the pixel, which makes the two tiles disagree.
      for (size_t i = 0; x == 0 && nColumn > 0 && i < seamBlanks.size(); ++i)
        bBlank = bBlank || (seamBlanks[i].x == px && seamBlanks[i].y == py);
      const bool bEdge = x == 0 || y == 0 || x == m_nTileWidth - 1 || y == m_nTileHeight - 1;
      // A step right changes the sum by 2 and a step down by 1, so two tiles side by side or one
      // above the other are never both blanked. In row 0 these are columns 0, 3, 6 and so on.
      bBlank = bBlank || (bSomeEdgesBlank && bEdge && (nRow + 2 * nColumn) % 3 == 0);
      const LONG v = bInside && !bBlank ? ObjectOf(picture[py][px]) : 0;
      // With bCopperOnly a 0 leaves the old pixel in place, so a canvas that was not really
      // cleared shows through.
      if (v != 0 || !bCopperOnly) pCanvas[static_cast<size_t>(y) * m_nTileWidth + x] = v;
    }
  }
}

// Remembers the tile, because DIBLPtoDP and BeforeBackupOnDIB convert points to the tile drawn
// last.
void CFakeNetInfo::DrawLayerOnDIB(int nLayer, int nRow, int nColumn) {
  Log("DrawLayerOnDIB");
  ++nTileCalls;
  m_nRow = nRow;
  m_nColumn = nColumn;
  DrawTileOn(m_canvas.data(), nLayer, nRow, nColumn);
}

bool CFakeNetInfo::HasPointOn(int nLayer, int nRow, int nColumn) const {
  const auto on = [&](POINT pt) {
    const POINT p = ToTile(pt, nRow, nColumn);
    return p.x >= 0 && p.y >= 0 && p.x < m_nTileWidth && p.y < m_nTileHeight;
  };
  const auto& points = layers[nLayer].points;
  // Skips the unused entry 0; the min keeps the start within an empty list.
  if (std::any_of(points.begin() + std::min<size_t>(1, points.size()), points.end(), on)) return true;
  return std::any_of(holeLayers.begin(), holeLayers.end(), [&](const FakeHoleLayer& holes) {
    return nLayer >= holes.nFrom && nLayer <= holes.nTo && std::any_of(holes.centres.begin(), holes.centres.end(), on);
  });
}

// Finds the answer by drawing the tile on a scratch canvas, so the shared canvas and the
// remembered tile stay untouched. A tile is told empty, told as one object's number, or left to be
// drawn.
int CFakeNetInfo::GetTileFill(int nLayer, int nRow, int nColumn) {
  Log("GetTileFill");
  if (!bTellFills) return kTileDrawn;
  std::vector<LONG> tile(static_cast<size_t>(m_nTileWidth) * m_nTileHeight);
  DrawTileOn(tile.data(), nLayer, nRow, nColumn);
  if (std::all_of(tile.begin(), tile.end(), [](LONG v) { return v == 0; })) {
    ++nToldEmpty;
    return kTileEmpty;
  }
  // The first pixel is the candidate and must fill the whole tile. A hole or reference point on
  // the tile still forces a draw, since the analyser has to look at that spot.
  const LONG v = tile[0];
  const bool bOneObject = v > 0 && std::all_of(tile.begin(), tile.end(), [v](LONG u) { return u == v; });
  if (!bOneObject || HasPointOn(nLayer, nRow, nColumn)) return kTileDrawn;
  ++nToldOneObject;
  return static_cast<int>(v);
}

namespace {

// A worker of its own canvas; it only reads the callback's pictures.
class CFakeTileWorker : public INetTileWorker {
public:
  // Holds the callback by reference, so the callback must outlive its workers.
  CFakeTileWorker(const CFakeNetInfo& info, int nWidth, int nHeight)
      : m_info(info), m_canvas(static_cast<size_t>(nWidth) * nHeight) {}
  LONG* DrawTile(int nLayer, int nRow, int nColumn) override {
    if (m_info.onWorkerTile) m_info.onWorkerTile(nLayer, nRow, nColumn);
    m_nRow = nRow;
    m_nColumn = nColumn;
    // The flag from CanvasCleared holds for one tile. That tile is drawn copper only, after a
    // count of whether the canvas really was all 0; without the flag DrawTileOn overwrites every
    // pixel. The counters are atomic because workers on several threads share them.
    if (m_bCleared) {
      ++m_info.nClearedTiles;
      if (std::any_of(m_canvas.begin(), m_canvas.end(), [](LONG v) { return v != 0; })) ++m_info.nDirtyClears;
    }
    m_info.DrawTileOn(m_canvas.data(), nLayer, nRow, nColumn, m_bCleared);
    m_bCleared = false;
    return m_canvas.data();
  }
  void CanvasCleared() override { m_bCleared = true; }
  bool MakeCanvas() override { return !m_info.bNoCanvas; }
  // Converts to the tile of the last DrawTile, so it must follow that call. Points off the tile
  // are returned too, and nMost limits the number: with points 1 to 5 and nMost 3, objects 1, 2
  // and 3 come back.
  int GetTilePoints(int nLayer, int* pObjects, POINT* pPoints, int nMost) override {
    const auto& points = m_info.layers[nLayer].points;
    int n = 0;
    for (size_t k = 1; k < points.size() && n < nMost; ++k, ++n) {
      pObjects[n] = static_cast<int>(k);
      pPoints[n] = m_info.ToTile(points[k], m_nRow, m_nColumn);
    }
    return n;
  }
  LONG LPtoDP(LONG nLength) override { return nLength; }
  void LPtoDP(POINT* pPoint) override { *pPoint = m_info.ToTile(*pPoint, m_nRow, m_nColumn); }
  void Release() override { delete this; }

private:
  const CFakeNetInfo& m_info;
  std::vector<LONG> m_canvas;
  int m_nRow = 0, m_nColumn = 0;
  bool m_bCleared = false;
};

}  // namespace

// The caller owns the worker and ends it with Release, which deletes it.
INetTileWorker* CFakeNetInfo::CreateTileWorker() {
  ++nWorkers;
  return new CFakeTileWorker(*this, m_nTileWidth, m_nTileHeight);
}
LONG CFakeNetInfo::DIBLPtoDP(LONG nLength) {
  if (bRecordConversions) Log("DIBLPtoDP(len)");
  return nLength;
}
void CFakeNetInfo::DIBLPtoDP(POINT* pPoint) {
  if (bRecordConversions) Log("DIBLPtoDP(pt)");
  *pPoint = ToTile(*pPoint);
}
void CFakeNetInfo::SetObjNets(int nLayer, int* pNets) {
  Log("SetObjNets");
  // Object numbers start at 1, so the analyser passes nObjects + 1 entries with entry 0 unused.
  // Hole nets in SetPthNets start at 0 and have one entry for each centre.
  layers[nLayer].nets.assign(pNets, pNets + layers[nLayer].nObjects + 1);
}
void CFakeNetInfo::SetPthNets(int nPth, int* pNets) {
  Log("SetPthNets");
  holeLayers[nPth].nets.assign(pNets, pNets + holeLayers[nPth].centres.size());
}
void CFakeNetInfo::SetNetCount(int nCount) {
  Log("SetNetCount");
  nNetCount = nCount;
}
void CFakeNetInfo::SetPos(int nPos) {
  Log("SetPos");
  positions.push_back(nPos);
}
void CFakeNetInfo::SetBarText(const char* pszText) {
  Log("SetBarText");
  texts.emplace_back(pszText);
}
CString CFakeNetInfo::GetLayerName(int nLayer) {
  Log("GetLayerName");
  CString s;
  s.Format("L%d", nLayer);
  return s;
}
int CFakeNetInfo::IsStop() {
  Log("IsStop");
  // Calls are counted only while a stop is scripted. With nStopAtCall 2 the first two calls answer
  // 0 and the third and all later ones answer 1.
  return nStopAtCall >= 0 && m_nStopCalls++ >= nStopAtCall ? 1 : 0;
}
// Ignores the incoming *pCount and writes every entry, so the array must have the size reported by
// the call with null pPoints.
void CFakeNetInfo::BeforeBackupOnDIB(int nLayer, int, int, POINT* pPoints, int* pCount) {
  Log(pPoints == nullptr ? "BeforeBackupOnDIB(count)" : "BeforeBackupOnDIB(points)");
  const auto& points = layers[nLayer].points;
  if (pPoints == nullptr) {
    *pCount = static_cast<int>(points.size());
    return;
  }
  for (size_t k = 0; k < points.size(); ++k) {
    pPoints[k] = k == 0 ? POINT{kAbsentPoint, kAbsentPoint} : ToTile(points[k]);
  }
}

// Renumbers the nets by first appearance: {7, 7, 3, -1, 7} becomes {0, 0, 1, -1, 0}. The position
// of a net not yet seen is the end of the list, which is the index it gets when added. The
// addition comes last because it can invalidate the iterator.
std::vector<int> Partition(const std::vector<int>& nets) {
  std::vector<int> seen;
  std::vector<int> partition;
  for (const int nNet : nets) {
    const auto found = std::find(seen.begin(), seen.end(), nNet);
    partition.push_back(nNet < 0 ? -1 : static_cast<int>(found - seen.begin()));
    if (nNet >= 0 && found == seen.end()) seen.push_back(nNet);
  }
  return partition;
}

}  // namespace jstest
