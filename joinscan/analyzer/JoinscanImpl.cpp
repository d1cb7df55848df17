// CJoinscanImpl: one analysis walks every tile of every layer once, labels its copper, carries
// labels across the pixel line that neighbouring tiles share, reads each object's label at its
// reference point and each hole's label at its centre, joins the layers through the holes and
// numbers the joined labels as nets. A tile the callback tells empty is passed over and one it
// tells to hold a single object is labelled from its seams, so that the area between what is
// drawn costs next to nothing.
#include "analyzer/JoinscanImpl.h"

#include <joinscan/INetAnalyzeInfo.h>
#include <joinscan/INetAnalyzeTiles.h>
#include <sched.h>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "analyzer/Analysis.h"
#include "analyzer/ThreadedLayer.h"
#include "analyzer/UniformTile.h"
#include "res/JoinscanResource.h"

void CProgress::Start(INetAnalyzeInfo* pInfo, long long nSteps) {
  m_pInfo = pInfo;
  m_nSteps = nSteps;
  // Under 50 steps the bar moves by a whole share at a time: 8 steps give 100 / 8 = 12 a step.
  // From 50 on it moves by one, and Step() decides how often.
  m_nIncrement = nSteps > 0 && nSteps < 50 ? static_cast<int>(100 / nSteps) : 1;
  m_pInfo->SetPos(0);
}

void CProgress::Step() {
  // With 1000 steps the limit is 10, so ten calls return early and the eleventh moves the bar.
  // Below 50 steps the counter is not touched.
  if (m_nSteps >= 50 && ++m_nCounter <= m_nSteps / 100) return;
  m_nCounter = 0;
  m_nPos = std::min(100, m_nPos + m_nIncrement);
  m_pInfo->SetPos(m_nPos);
}

// Needs m_nLayers, which Run() sets first, to size the grid. A layer without holes keeps empty
// vectors, and the later passes skip it by its count of 0.
void CAnalysis::PrepareHoles() {
  m_holeLayers.resize(std::max(0, m_pInfo->GetPthLayerCount()));
  for (size_t p = 0; p < m_holeLayers.size(); ++p) {
    CHoleLayer& holes = m_holeLayers[p];
    const int nPth = static_cast<int>(p);
    holes.nHoles = std::max(0, m_pInfo->GetPthLayerHoleCount(nPth));
    if (holes.nHoles == 0) continue;
    holes.centres.assign(holes.nHoles, POINT{0, 0});
    holes.sizes.assign(holes.nHoles, 0);
    m_pInfo->GetPthLayerHoleCenters(nPth, holes.centres.data(), holes.sizes.data());
    m_pInfo->GetPthLayerFromEnd(nPth, &holes.nFrom, &holes.nTo);
    // One row per hole, with -1 for "no copper found". With 4 layers, hole 2 on layer 1 is entry 2
    // x 4 + 1 = 9.
    holes.grid.assign(static_cast<size_t>(holes.nHoles) * m_nLayers, -1);
    holes.nets.assign(holes.nHoles, -1);
  }
}

void CAnalysis::PrepareCanvas() {
  m_pInfo->GetDIBInfo(&m_pBits, &m_nWidth, &m_nHeight);
  m_pInfo->GetAnalyzeNeedTimes(&m_nRows, &m_nColumns);
  // Without a usable bitmap the grid becomes 0 x 0, so the tile loops do not run and Pixel() is
  // not reached.
  if (m_pBits == nullptr || m_nWidth < 1 || m_nHeight < 1) m_nRows = m_nColumns = 0;
  m_nRows = std::max(0, m_nRows);
  m_nColumns = std::max(0, m_nColumns);
  m_labeler.SetCanvas(m_pBits, m_nWidth, m_nHeight);
  m_leftColumn.assign(m_nRows > 0 ? m_nHeight : 0, 0);
  // The left column is one buffer reused along a row, but the row above must be remembered for all
  // columns until the next row comes, hence one segment per column. A single row needs none.
  m_bottomRows.assign(m_nRows > 1 ? static_cast<size_t>(m_nColumns) * m_nWidth : 0, 0);
  // The leading 2LL makes the whole product 64 bits wide, so large grids do not overflow int.
  m_progress.Start(m_pInfo, 2LL * m_nLayers * m_nRows * m_nColumns);
}

void CAnalysis::ReadTileFills(int nLayer) {
  m_fills.resize(static_cast<size_t>(m_nRows) * m_nColumns);
  for (int r = 0; r < m_nRows; ++r) {
    for (int c = 0; c < m_nColumns; ++c) {
      int& nFill = m_fills[static_cast<size_t>(r) * m_nColumns + c];
      // Answers are normalised here so that the loops meet three cases: empty, drawn, or a
      // positive object number. A negative answer falls back to drawing, which looks at the real
      // pixels.
      nFill = m_pInfo->GetTileFill(nLayer, r, c);
      // A tile narrower than two pixels has no region inside its seams: it is drawn.
      if (nFill < 0 || (nFill > 0 && (m_nWidth < 2 || m_nHeight < 2))) nFill = INetAnalyzeInfo::kTileDrawn;
    }
  }
}

bool CAnalysis::LeftIsEmpty(int nRow, int nColumn) const {
  return nColumn > 0 && TileFill(nRow, nColumn - 1) == INetAnalyzeInfo::kTileEmpty;
}

bool CAnalysis::AboveIsEmpty(int nRow, int nColumn) const {
  return nRow > 0 && TileFill(nRow - 1, nColumn) == INetAnalyzeInfo::kTileEmpty;
}

void CAnalysis::LabelUniform(int nLayer, int nRow, int nColumn, int nObject) {
  const LONG* pLeft = m_leftColumn.data();
  // With one row there are no segments and pTop is null. The flag nRow > 0 passed below is then
  // false, and so is the condition for writing through pTop.
  LONG* pTop = m_nRows > 1 ? TopSegment(nColumn) : nullptr;
  // Labelled copper is stored as a negative pixel value. Zero or more carries no label and becomes
  // -1.
  const auto labelOf = [](LONG v) { return v < 0 ? CTileLabeler::LabelOf(v) : -1; };
  const CUniformTile tile = LabelUniformTile(
      m_nWidth, m_nHeight, nColumn > 0, nRow > 0, [&](int y) { return labelOf(pLeft[y]); },
      [&](int x) { return labelOf(pTop[x]); }, m_labels);
  // No pixels exist here to read a reference point from, so the object gets its label straight
  // from the tile, unless it already has one.
  m_layers[nLayer].NoteFirst(nObject, tile.nFirst);
  const auto pixelOf = [](int nLabel) { return nLabel < 0 ? 0 : CTileLabeler::PixelOf(nLabel); };
  if (nColumn < m_nColumns - 1) {
    for (int y = 0; y < m_nHeight; ++y) m_leftColumn[y] = pixelOf(tile.LastColumn(y, m_nHeight));
  }
  // The segment is overwritten after the labelling above has read it: until then it belongs to the
  // tile above, from here on it serves the tile below.
  if (nRow < m_nRows - 1) {
    for (int x = 0; x < m_nWidth; ++x) pTop[x] = pixelOf(tile.FirstRow(x));
  }
}

void CAnalysis::DrawTile(int nLayer, int nRow, int nColumn) {
  m_pInfo->DrawLayerOnDIB(nLayer, nRow, nColumn);
  m_labeler.Clean();
}

void CAnalysis::ReadReferencePoints(int nLayer, int nRow, int nColumn) {
  int nCount = 0;
  // Asked twice: without a buffer for the count, then with one for the points. The buffer has at
  // least one entry, so the second call gets a real pointer even for a count of 0.
  m_pInfo->BeforeBackupOnDIB(nLayer, nRow, nColumn, nullptr, &nCount);
  nCount = std::max(0, nCount);
  m_points.assign(std::max(1, nCount), POINT{INetAnalyzeInfo::kAbsentPoint, INetAnalyzeInfo::kAbsentPoint});
  m_pInfo->BeforeBackupOnDIB(nLayer, nRow, nColumn, m_points.data(), &nCount);
  // Surplus points beyond the objects counted are outside the contract and ignored.
  CLayerObjects& objects = m_layers[nLayer];
  // Objects are numbered from 1, so entry 0 is skipped. The second call may change nCount, hence
  // the bound by the buffer's size. With 5 objects and 9 points nLast is 6 and k runs from 1 to 5.
  const int nLast = std::min({nCount, static_cast<int>(m_points.size()), objects.nObjects + 1});
  for (int k = 1; k < nLast; ++k) {
    const POINT pt = m_points[k];
    // The first label found stays. A point outside this tile, or on bare ground, leaves -1 for a
    // later tile to fill.
    if (objects.point[k] != -1 || pt.x < 0 || pt.y < 0 || pt.x >= m_nWidth || pt.y >= m_nHeight) continue;
    const LONG v = Pixel(pt.x, pt.y);
    if (v < 0) objects.point[k] = CTileLabeler::LabelOf(v);
  }
}

// Saves the pixel lines shared with the next column and the next row. At the grid's far edges
// nothing is saved; with a single row m_bottomRows is empty and must not be written.
void CAnalysis::KeepEdges(int nRow, int nColumn) {
  if (nColumn < m_nColumns - 1) {
    for (int y = 0; y < m_nHeight; ++y) m_leftColumn[y] = Pixel(m_nWidth - 1, y);
  }
  if (nRow < m_nRows - 1) {
    // Row 0 of the bitmap is the line shared with the next tile row, so the first m_nWidth pixels
    // are the ones to keep.
    std::copy_n(m_pBits, m_nWidth, TopSegment(nColumn));
  }
}

void CAnalysis::ReadHoles(int nLayer) {
  for (CHoleLayer& holes : m_holeLayers) {
    if (holes.nHoles == 0 || nLayer < holes.nFrom || nLayer > holes.nTo) continue;
    for (int j = 0; j < holes.nHoles; ++j) {
      // A copy, because DIBLPtoDP converts the point in place and the stored centre is needed
      // again for other tiles and layers.
      POINT pt = holes.centres[j];
      m_pInfo->DIBLPtoDP(&pt);
      if (pt.x < 0 || pt.y < 0 || pt.x >= m_nWidth || pt.y >= m_nHeight) continue;
      const LONG v = Pixel(pt.x, pt.y);
      int nLabel = -1;
      if (v < 0) {
        nLabel = CTileLabeler::LabelOf(v);
      } else {
        // No labelled copper at the centre itself: search the disc of half the hole's size around
        // it, so that copper which begins off the centre still counts.
        nLabel = m_labeler.DiscSearch(pt.x, pt.y, m_pInfo->DIBLPtoDP(holes.sizes[j]) / 2);
      }
      // A miss leaves the entry alone, so a label found in one tile survives a neighbour that also
      // contains the centre but finds nothing.
      if (nLabel >= 0) holes.grid[static_cast<size_t>(j) * m_nLayers + nLayer] = nLabel;
    }
  }
}

bool CAnalysis::AnalyzeLayer(int nLayer) {
  CLayerObjects& objects = m_layers[nLayer];
  objects.nObjects = std::max(0, m_pInfo->GetObjCount(nLayer));
  if (objects.nObjects == 0) return true;
  if (m_owner.IsStopped()) return false;
  m_pInfo->SetBarText(m_pInfo->GetLayerName(nLayer));
  // One entry more than there are objects, because object numbers start at 1 and index the vector
  // directly.
  objects.first.assign(static_cast<size_t>(objects.nObjects) + 1, -1);
  objects.point.assign(static_cast<size_t>(objects.nObjects) + 1, -1);
  if (!m_workers.empty()) return CThreadedLayer(*this, nLayer).Run();
  // The labeler is handed a raw pointer into first, so the vector must be sized before this and
  // not resized while the layer is being labelled.
  m_labeler.SetObjects(objects.first.data(), objects.nObjects);
  ReadTileFills(nLayer);
  for (int r = 0; r < m_nRows; ++r) {
    for (int c = 0; c < m_nColumns; ++c) {
      const int nFill = TileFill(r, c);
      if (nFill != INetAnalyzeInfo::kTileEmpty) {
        if (m_owner.IsStopped()) return false;
        SettleSeams(r, c);
      }
      // An empty tile is passed over; one of a single object is labelled from its seams.
      if (nFill == INetAnalyzeInfo::kTileDrawn) {
        // On this path reference points and hole centres are read from drawn tiles alone, as they
        // need pixels in the bitmap.
        LabelDrawnTile(nLayer, r, c);
        continue;
      }
      if (nFill > 0) LabelUniform(nLayer, r, c, nFill);
      // Two steps, the same as a drawn tile takes, since the total was set to two for each tile of
      // a layer.
      m_progress.Step();
      m_progress.Step();
    }
  }
  return true;
}

void CAnalysis::SettleSeams(int nRow, int nColumn) {
  // An empty tile saves no edges. If column 2 held copper and column 3 is empty, the buffer still
  // has column 2's pixels when column 4 comes, and would join copper that does not touch.
  if (LeftIsEmpty(nRow, nColumn)) std::fill(m_leftColumn.begin(), m_leftColumn.end(), 0);
  if (AboveIsEmpty(nRow, nColumn)) std::fill_n(TopSegment(nColumn), m_nWidth, 0);
}

void CAnalysis::LabelDrawnTile(int nLayer, int nRow, int nColumn) {
  DrawTile(nLayer, nRow, nColumn);
  m_progress.Step();
  LONG* pLeft = nColumn > 0 ? m_leftColumn.data() : nullptr;
  LONG* pTop = nRow > 0 ? TopSegment(nColumn) : nullptr;
  // Both buffers must still hold the neighbours' pixels here. KeepEdges() replaces them, so it has
  // to come after the labelling, and the points and holes are read after it too because they look
  // for labels.
  m_labeler.ExchangeSeams(pLeft, pTop);
  m_labeler.LabelTile(pLeft, pTop);
  ReadReferencePoints(nLayer, nRow, nColumn);
  KeepEdges(nRow, nColumn);
  ReadHoles(nLayer);
  m_progress.Step();
}

// Labels 5, none, 9, 12 on four layers give Merge(5, 9) and Merge(9, 12): a layer without copper
// at the hole does not break the chain. The hole keeps 12, a label and not yet a net, and -1 if no
// layer had one.
void CAnalysis::LinkHoles() {
  for (CHoleLayer& holes : m_holeLayers) {
    for (int j = 0; j < holes.nHoles; ++j) {
      int nPrevious = -1;
      for (int i = 0; i < m_nLayers; ++i) {
        const int nLabel = holes.grid[static_cast<size_t>(j) * m_nLayers + i];
        if (nLabel < 0) continue;
        if (nPrevious >= 0) m_labels.Merge(nPrevious, nLabel);
        nPrevious = nLabel;
      }
      holes.nets[j] = nPrevious;
    }
  }
}

void CAnalysis::NumberNets() {
  std::vector<char> used(m_labels.GetCount(), 0);
  for (CLayerObjects& objects : m_layers) {
    for (size_t k = 0; k < objects.first.size(); ++k) {
      // An object that got no label from its drawn pixels takes the one at its reference point. If
      // that is missing too it stays -1 and belongs to no net.
      if (objects.first[k] == -1) objects.first[k] = objects.point[k];
      if (objects.first[k] >= 0) used[objects.first[k]] = 1;
    }
  }
  // Nets are numbered after all merging, with the labels that objects hold marked as used.
  m_labels.Number(used);
  int nHighest = -1;
  for (int i = 0; i < m_nLayers; ++i) {
    CLayerObjects& objects = m_layers[i];
    if (objects.nObjects == 0) continue;
    for (int& nEntry : objects.first) {
      if (nEntry < 0) continue;
      // Overwrites the label with its net in place, so from here on first holds net numbers and
      // must not be used to index labels.
      nEntry = m_labels.NetOf(nEntry);
      nHighest = std::max(nHighest, nEntry);
    }
    m_pInfo->SetObjNets(i, objects.first.data());
  }
  for (size_t p = 0; p < m_holeLayers.size(); ++p) {
    CHoleLayer& holes = m_holeLayers[p];
    if (holes.nHoles == 0) continue;
    for (int& nNet : holes.nets) nNet = m_labels.NetOf(nNet);
    m_pInfo->SetPthNets(static_cast<int>(p), holes.nets.data());
  }
  // Net numbers start at 0, so the count is the highest plus one, and 0 when no object has a net.
  m_pInfo->SetNetCount(nHighest + 1);
}

CAnalysis::~CAnalysis() = default;

void CAnalysis::CreateWorkers() {
  // A tile narrower than two pixels shares its seams with both neighbours: one thread.
  if (m_pTiles == nullptr || m_nWidth < 2 || m_nHeight < 2 || static_cast<long long>(m_nRows) * m_nColumns < 2) return;
  m_workers.reserve(static_cast<size_t>(m_nThreads) + 1);
  // One more than the threads: the calling thread's, for a tile it must label again.
  for (int i = 0; i <= m_nThreads; ++i) {
    CQvRef<INetTileWorker> pWorker(m_pTiles->CreateTileWorker());
    // A refused worker ends the creation, and those already made are kept if they suffice.
    if (!pWorker) break;
    m_workers.push_back(std::move(pWorker));
  }
  // At least two threads plus the calling thread's own worker are needed. With fewer the list is
  // cleared, and AnalyzeLayer() takes its single-threaded path.
  if (m_workers.size() < 3) m_workers.clear();
  for (size_t i = 0; i < m_workers.size(); ++i) m_jobs.push_back(std::make_unique<CTileJob>());
}

BOOL CAnalysis::Run() {
  m_nLayers = m_pInfo->GetLayerCount();
  if (m_nLayers <= 0) return FALSE;
  m_pInfo->SetBarText(JoinscanString(IDS_INITIALIZE_NET));
  m_layers.resize(m_nLayers);
  PrepareHoles();
  // The canvas must be known before CreateWorkers(), which decides by the tile size and the size
  // of the grid.
  PrepareCanvas();
  bool bGoOn = true;
  CreateWorkers();
  for (int i = 0; i < m_nLayers && bGoOn; ++i) bGoOn = AnalyzeLayer(i);
  if (bGoOn && !m_holeLayers.empty()) {
    bGoOn = !m_owner.IsStopped();
    if (bGoOn) {
      m_pInfo->SetBarText(JoinscanString(IDS_NET_LINKING) + "...");
      LinkHoles();
    }
  }
  if (bGoOn) bGoOn = !m_owner.IsStopped();
  if (!bGoOn) {
    // A stopped run reports no nets, and its partly joined labels are not numbered.
    m_pInfo->SetNetCount(0);
    return FALSE;
  }
  m_owner.SetLabelCount(m_labels.GetCount());
  NumberNets();
  return m_owner.IsStopped() ? FALSE : TRUE;
}

bool CJoinscanImpl::IsStopped() {
  if (m_pInfo->IsStop() == 0) return false;
  // The stop is polled from many places, but its message is shown once per analysis;
  // AnalyzeOnThreads() resets the flag.
  if (!m_bStopReported) {
    m_bStopReported = TRUE;
    m_pInfo->SetBarText(JoinscanString(IDS_ERROR) + ": " + JoinscanString(IDS_USER_TO_STOP));
  }
  return true;
}

BOOL CJoinscanImpl::Analyze(INetAnalyzeInfo* pInfo) {
  return AnalyzeOnThreads(pInfo, nullptr, 1);
}

BOOL CJoinscanImpl::AnalyzeOnThreads(INetAnalyzeInfo* pInfo, INetAnalyzeTiles* pTiles, int nThreads) {
  if (pInfo == nullptr) return FALSE;
  m_pInfo = pInfo;
  m_bStopReported = FALSE;
  m_nRelabelled = 0;
  BOOL bResult = FALSE;
  try {
    // With one thread pTiles is dropped, so no workers are made. The analysis lives inside the try
    // block, so its buffers are released before m_pInfo is cleared, and running out of memory
    // becomes a FALSE result.
    CAnalysis analysis(*this, pInfo, nThreads > 1 ? pTiles : nullptr, nThreads);
    bResult = analysis.Run();
  } catch (const std::bad_alloc&) {
    bResult = FALSE;
  }
  m_pInfo = nullptr;
  return bResult;
}

int GetAnalysisThreadCount() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  // Counts the processors this thread may run on, which can be fewer than the machine has. If the
  // question fails the answer is 1, which means no tile workers.
  if (sched_getaffinity(0, sizeof(cpus), &cpus) != 0) return 1;
  return std::max(1, CPU_COUNT(&cpus));
}

IJoinscan* CreateIJoinscan() {
  // Gives null instead of throwing when memory runs out, so the caller has to check the result.
  return new (std::nothrow) CJoinscanImpl();
}
