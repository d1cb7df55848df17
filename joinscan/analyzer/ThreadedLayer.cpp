// CThreadedLayer: tile workers label tiles in labels of their own: 0 to h - 1 stand for the left
// neighbour's labels along column 0, h to h + w - 1 for the upper neighbour's along memory row
// h - 1, and the tile's new labels follow in the order they were made. Bringing a tile in maps
// those onto the analysis's labels: the neighbours' labels at the seams, and new labels numbered
// after every label of the tiles before it.
#include "analyzer/ThreadedLayer.h"

#include <joinscan/INetAnalyzeInfo.h>
#include <joinscan/INetAnalyzeTiles.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <new>
#include <thread>
#include <utility>

#include "analyzer/JoinscanImpl.h"
#include "analyzer/UniformTile.h"

// What one tile's labelling leaves behind once its canvas is reused for the next tile. Labels are
// in the tile's own numbering, and the assumed seams are kept so that Commit can compare them with
// the true ones.
struct CThreadedLayer::Record {
  int nNew = 0;
  std::vector<char> leftSeam, topSeam;      // the neighbour copper the tile was labelled with
  std::vector<std::pair<int, int>> merges;  // (label, its root)
  std::vector<std::pair<int, int>> firsts;  // (object, first label in this tile)
  std::vector<std::pair<int, int>> points;  // (object, label at its reference point)
  std::vector<std::array<int, 3>> holes;    // (hole layer, hole, label)
  std::vector<int> lastColumn, firstRow;    // labels, -1 for no copper
};

namespace {

constexpr auto kStopPoll = std::chrono::milliseconds(100);

// Only negative pixels carry a label: empty pixels (0) and unlabelled copper (above 0) both give
// -1.
int LabelOrNone(LONG v) {
  return v < 0 ? CTileLabeler::LabelOf(v) : -1;
}

}  // namespace

CThreadedLayer::CThreadedLayer(CAnalysis& analysis, int nLayer)
    : m_a(analysis), m_nLayer(nLayer), m_nTiles(analysis.m_nRows * analysis.m_nColumns) {}

// Defined here, where Record is complete, because destroying m_records deletes the records it
// still holds.
CThreadedLayer::~CThreadedLayer() = default;

// Writes only to the worker, the job and the record, so several threads can run it at once without
// the lock; changing the analysis is left to Commit. With h = 100 and w = 200, labels 0 to 99
// stand for the left seam, 100 to 299 for the upper one, and the tile's first new label is 300.
void CThreadedLayer::LabelAlone(INetTileWorker* pWorker, CTileJob& job, int nTile, const char* pLeft, const char* pTop,
                                Record& record) const {
  const int w = m_a.m_nWidth;
  const int h = m_a.m_nHeight;
  const int r = nTile / m_a.m_nColumns;
  const int c = nTile % m_a.m_nColumns;
  LONG* pBits = pWorker->DrawTile(m_nLayer, r, c);
  if (pBits == nullptr) throw std::bad_alloc();
  job.labeler.SetCanvas(pBits, w, h);
  // Must come before labelling: a stray negative pixel would be read as a label, and LabelRest and
  // ClearSparse visit only the blocks noted as occupied here.
  job.labeler.Clean();
  job.labels.Clear();
  job.labels.AddLabels(h + w);
  job.left.assign(c > 0 ? h : 0, 0);
  job.top.assign(r > 0 ? w : 0, 0);
  record.leftSeam.assign(job.left.size(), 0);
  record.topSeam.assign(job.top.size(), 0);
  for (size_t y = 0; y < job.left.size(); ++y) {
    // Without a given seam, the neighbour is guessed to have copper exactly where this tile's own
    // edge pixel has it, as when copper runs straight across the seam.
    record.leftSeam[y] = pLeft != nullptr ? pLeft[y] : pBits[y * w] > 0;
    if (record.leftSeam[y]) job.left[y] = CTileLabeler::PixelOf(static_cast<int>(y));
  }
  const LONG* pLastRow = pBits + static_cast<size_t>(h - 1) * w;
  for (size_t x = 0; x < job.top.size(); ++x) {
    record.topSeam[x] = pTop != nullptr ? pTop[x] : pLastRow[x] > 0;
    if (record.topSeam[x]) job.top[x] = CTileLabeler::PixelOf(h + static_cast<int>(x));
  }
  LONG* pLeftBuffer = c > 0 ? job.left.data() : nullptr;
  LONG* pTopBuffer = r > 0 ? job.top.data() : nullptr;
  const CLayerObjects& objects = m_a.m_layers[m_nLayer];
  job.labeler.SetObjects(job.first.data(), objects.nObjects);
  job.labeler.SetFirstList(&job.touched);
  // The exchange puts the neighbours' labels into the canvas edge and keeps the tile's own pixels
  // in the buffers. LabelTile then puts those back one at a time and fills from each that is
  // copper, so a fill that meets a seam pixel still waiting its turn merges with the neighbour's
  // label.
  job.labeler.ExchangeSeams(pLeftBuffer, pTopBuffer);
  job.labeler.LabelTile(pLeftBuffer, pTopBuffer);

  record.nNew = job.labels.GetCount() - h - w;
  record.firsts.clear();
  for (const int v : job.touched) {
    // Only the objects met in this tile are reset to -1, which spares a pass over the whole object
    // table for each tile.
    record.firsts.emplace_back(v, job.first[v]);
    job.first[v] = -1;
  }
  job.touched.clear();
  record.merges.clear();
  for (int i = 0; i < job.labels.GetCount(); ++i) {
    const int nRoot = job.labels.RootOf(i);
    if (nRoot != i) record.merges.emplace_back(i, nRoot);
  }

  record.points.clear();
  // Bounds the object numbers accepted below by both tables: with 50 points and 30 objects nLast
  // is 31, so objects 1 to 30 pass.
  const int nLast = std::min(m_nPointCount, objects.nObjects + 1);
  const int nPoints =
      pWorker->GetTilePoints(m_nLayer, job.objects.data(), job.points.data(), static_cast<int>(job.points.size()));
  for (int i = 0; i < std::min(nPoints, static_cast<int>(job.points.size())); ++i) {
    const int k = job.objects[i];
    const POINT pt = job.points[i];
    if (k < 1 || k >= nLast || pt.x < 0 || pt.y < 0 || pt.x >= w || pt.y >= h) continue;
    const int nLabel = LabelOrNone(pBits[static_cast<size_t>(pt.y) * w + pt.x]);
    if (nLabel >= 0) record.points.emplace_back(k, nLabel);
  }

  record.holes.clear();
  for (size_t p = 0; p < m_a.m_holeLayers.size(); ++p) {
    const CHoleLayer& holes = m_a.m_holeLayers[p];
    if (holes.nHoles == 0 || m_nLayer < holes.nFrom || m_nLayer > holes.nTo) continue;
    for (int j = 0; j < holes.nHoles; ++j) {
      // A copy, since LPtoDP converts the point in place and the centre is shared by all workers.
      POINT pt = holes.centres[j];
      pWorker->LPtoDP(&pt);
      if (pt.x < 0 || pt.y < 0 || pt.x >= w || pt.y >= h) continue;
      int nLabel = LabelOrNone(pBits[static_cast<size_t>(pt.y) * w + pt.x]);
      // A centre off the copper still makes contact through the disc around it: the search returns
      // the label of the sixth non-empty pixel it counts, or -1 when there are fewer.
      if (nLabel < 0) nLabel = job.labeler.DiscSearch(pt.x, pt.y, pWorker->LPtoDP(holes.sizes[j]) / 2);
      if (nLabel >= 0) record.holes.push_back({static_cast<int>(p), j, nLabel});
    }
  }

  record.lastColumn.clear();
  record.firstRow.clear();
  // Edges are kept only where a later tile borders them: the last column for the tile to the
  // right, memory row 0 for the tile in the next row.
  if (c < m_a.m_nColumns - 1) {
    for (int y = 0; y < h; ++y) record.lastColumn.push_back(LabelOrNone(pBits[static_cast<size_t>(y) * w + w - 1]));
  }
  if (r < m_a.m_nRows - 1) {
    for (int x = 0; x < w; ++x) record.firstRow.push_back(LabelOrNone(pBits[x]));
  }
  // Comes last because it wipes the labels read above. It declines when at least half the blocks
  // are occupied, and then the worker is not told that its canvas is empty.
  if (job.labeler.ClearSparse()) pWorker->CanvasCleared();
}

void CThreadedLayer::TrueSeams(int nTile, std::vector<char>& left, std::vector<char>& top) const {
  const int w = m_a.m_nWidth;
  const int r = nTile / m_a.m_nColumns;
  const int c = nTile % m_a.m_nColumns;
  left.assign(c > 0 ? m_left.size() : 0, 0);
  for (size_t y = 0; y < left.size(); ++y) left[y] = m_left[y] >= 0;
  top.assign(r > 0 ? w : 0, 0);
  for (size_t x = 0; x < top.size(); ++x) top[x] = m_top[static_cast<size_t>(c) * w + x] >= 0;
}

// Replays the record on the analysis. The seam check comes before any change, so a refused tile
// can be labelled again; it also ensures that every seam label used in the record has a real label
// of the neighbour behind it.
bool CThreadedLayer::Commit(int nTile, const Record& record) {
  const int w = m_a.m_nWidth;
  const int h = m_a.m_nHeight;
  const int r = nTile / m_a.m_nColumns;
  const int c = nTile % m_a.m_nColumns;
  std::vector<char> left, top;
  TrueSeams(nTile, left, top);
  if (left != record.leftSeam || top != record.topSeam) return false;
  // Taken before the new labels are added: with 1000 labels so far, h = 100 and w = 200 the offset
  // is 700, and the tile's label 300 becomes 1000, the next free one.
  const int nOffset = m_a.m_labels.GetCount() - h - w;
  m_a.m_labels.AddLabels(record.nNew);
  const int* pTop = m_top.data() + static_cast<size_t>(c) * w;
  const auto global = [&](int nLabel) {
    if (nLabel < h) return m_left[nLabel];
    return nLabel < h + w ? pTop[nLabel - h] : nLabel + nOffset;
  };
  for (const auto& [a, b] : record.merges) m_a.m_labels.Merge(global(a), global(b));
  CLayerObjects& objects = m_a.m_layers[m_nLayer];
  for (const auto& [k, nLabel] : record.firsts) {
    // Tiles come in order, so the first one to hold the object decides and later ones leave its
    // label alone.
    if (objects.first[k] == -1) objects.first[k] = global(nLabel);
  }
  for (const auto& [k, nLabel] : record.points) {
    if (objects.point[k] == -1) objects.point[k] = global(nLabel);
  }
  for (const auto& [p, j, nLabel] : record.holes)
    m_a.m_holeLayers[p].grid[static_cast<size_t>(j) * m_a.m_nLayers + m_nLayer] = global(nLabel);
  // Both edges are translated before either seam buffer is overwritten, because global still reads
  // the old m_left and m_top.
  std::vector<int> lastColumn(record.lastColumn.size());
  std::vector<int> firstRow(record.firstRow.size());
  const auto toGlobal = [&](int nLabel) { return nLabel < 0 ? -1 : global(nLabel); };
  std::transform(record.lastColumn.begin(), record.lastColumn.end(), lastColumn.begin(), toGlobal);
  std::transform(record.firstRow.begin(), record.firstRow.end(), firstRow.begin(), toGlobal);
  if (!lastColumn.empty()) m_left = std::move(lastColumn);
  if (r < m_a.m_nRows - 1) std::copy(firstRow.begin(), firstRow.end(), m_top.begin() + static_cast<ptrdiff_t>(c) * w);
  return true;
}

// Exceptions are turned into m_bFailed, since one leaving a thread's function would end the
// process; the notification wakes whoever waits for this worker's record.
void CThreadedLayer::Work(INetTileWorker* pWorker, CTileJob& job) {
  try {
    if (!pWorker->MakeCanvas()) throw std::bad_alloc();
    {
      std::unique_lock<std::mutex> lock(m_lock);
      m_changed.wait(lock, [&] { return m_bPrepared || m_bEnd || m_bFailed; });
      if (!m_bPrepared) return;
    }
    job.StartLayer(m_a.m_layers[m_nLayer].nObjects, m_nPointCount);
    // Tiles run at most two per worker ahead of the one brought in, which bounds the memory.
    const int nAhead = 2 * static_cast<int>(m_a.m_workers.size());
    const int nDrawn = static_cast<int>(m_drawn.size());
    for (;;) {
      std::unique_lock<std::mutex> lock(m_lock);
      // With 4 workers nAhead is 8, so once 3 tiles are in, indices up to 10 may be taken. The
      // tile awaited next is always below the limit, so the limit cannot block it.
      m_changed.wait(lock, [&] { return m_bEnd || m_bFailed || m_nNext >= nDrawn || m_nNext < m_nCommitted + nAhead; });
      if (m_bEnd || m_bFailed || m_nNext >= nDrawn) return;
      const int nIndex = m_nNext++;
      lock.unlock();
      auto pRecord = std::make_unique<Record>();
      // Runs without the lock, so that tiles are really drawn and labelled side by side; the index
      // taken above belongs to this worker alone.
      LabelAlone(pWorker, job, m_drawn[static_cast<size_t>(nIndex)], nullptr, nullptr, *pRecord);
      lock.lock();
      m_records[static_cast<size_t>(nIndex)] = std::move(pRecord);
      ++m_nFinished;
      m_changed.notify_all();
    }
  } catch (const std::exception&) {
    const std::lock_guard<std::mutex> lock(m_lock);
    m_bFailed = true;
    m_changed.notify_all();
  }
}

// Also returns true when a worker failed; Take then gives null, which is how the caller tells the
// two apart.
bool CThreadedLayer::WaitFor(int nIndex) {
  std::unique_lock<std::mutex> lock(m_lock);
  for (;;) {
    if (m_nFinished > m_nFinishedShown) {
      const int nNew = m_nFinished - m_nFinishedShown;
      m_nFinishedShown = m_nFinished;
      lock.unlock();
      // The progress is moved on with the lock released, so workers can store their records
      // meanwhile.
      for (int i = 0; i < nNew; ++i) m_a.m_progress.Step();
      lock.lock();
    }
    if (m_bFailed || m_records[static_cast<size_t>(nIndex)] != nullptr) return true;
    // Only a wait that timed out leads to the stop check; after a wake-up the state is looked at
    // again first.
    if (m_changed.wait_for(lock, kStopPoll) != std::cv_status::timeout) continue;
    lock.unlock();
    const bool bStopped = m_a.m_owner.IsStopped();
    lock.lock();
    if (bStopped) return false;
  }
}

std::unique_ptr<CThreadedLayer::Record> CThreadedLayer::Take(int nIndex) {
  const std::lock_guard<std::mutex> lock(m_lock);
  return m_bFailed ? nullptr : std::move(m_records[static_cast<size_t>(nIndex)]);
}

// Empty tiles are passed over without writing their edges, so the buffers may still hold labels of
// an older tile, which would join nets across the gap.
void CThreadedLayer::SettleSeams(int nTile) {
  const int w = m_a.m_nWidth;
  const int r = nTile / m_a.m_nColumns;
  const int c = nTile % m_a.m_nColumns;
  if (m_a.LeftIsEmpty(r, c)) std::fill(m_left.begin(), m_left.end(), -1);
  if (m_a.AboveIsEmpty(r, c)) std::fill_n(m_top.begin() + static_cast<ptrdiff_t>(c) * w, w, -1);
}

// Works directly in the analysis's labels, without a record, so it must run in the tile's turn,
// after SettleSeams and before the next tile reads the seams.
void CThreadedLayer::CommitUniform(int nTile, int nObject) {
  const int w = m_a.m_nWidth;
  const int h = m_a.m_nHeight;
  const int r = nTile / m_a.m_nColumns;
  const int c = nTile % m_a.m_nColumns;
  int* pTop = m_top.data() + static_cast<size_t>(c) * w;
  const CUniformTile tile = LabelUniformTile(
      w, h, c > 0, r > 0, [&](int y) { return m_left[static_cast<size_t>(y)]; }, [&](int x) { return pTop[x]; },
      m_a.m_labels);
  m_a.m_layers[m_nLayer].NoteFirst(nObject, tile.nFirst);
  if (c < m_a.m_nColumns - 1) {
    for (int y = 0; y < h; ++y) m_left[static_cast<size_t>(y)] = tile.LastColumn(y, h);
  }
  if (r < m_a.m_nRows - 1) {
    for (int x = 0; x < w; ++x) pTop[x] = tile.FirstRow(x);
  }
}

bool CThreadedLayer::BringIn(CTileJob& job) {
  for (int nTile = 0; nTile < m_nTiles; ++nTile) {
    const int nFill = m_a.m_fills[static_cast<size_t>(nTile)];
    if (nFill != INetAnalyzeInfo::kTileEmpty) {
      if (m_a.m_owner.IsStopped()) return false;
      SettleSeams(nTile);
    }
    // An empty tile is passed over; one of a single object is labelled here, from its seams.
    if (nFill != INetAnalyzeInfo::kTileDrawn) {
      if (nFill > 0) CommitUniform(nTile, nFill);
      // Two steps, as for a drawn tile, which counts once when a worker finishes it and once when
      // it is brought in.
      m_a.m_progress.Step();
      m_a.m_progress.Step();
      continue;
    }
    // Only this thread moves the count on: it is the index of the next drawn tile.
    const int nIndex = m_nCommitted;
    if (!WaitFor(nIndex)) return false;
    const std::unique_ptr<Record> pRecord = Take(nIndex);
    // A worker failed: the result does not matter, as Run throws once the threads have ended.
    if (pRecord == nullptr) return true;
    if (!Commit(nTile, *pRecord)) {
      m_a.m_owner.AddRelabelledTile();
      std::vector<char> left, top;
      TrueSeams(nTile, left, top);
      // The last worker has no thread of its own, so its canvas is free for this. With the true
      // seams given, the second Commit finds them equal.
      LabelAlone(m_a.m_workers.back().Get(), job, nTile, left.data(), top.data(), *pRecord);
      Commit(nTile, *pRecord);
    }
    m_a.m_progress.Step();
    // Moving the count on lets workers held back by the limit take another tile.
    const std::lock_guard<std::mutex> lock(m_lock);
    ++m_nCommitted;
    m_changed.notify_all();
  }
  return true;
}

void CThreadedLayer::Prepare() {
  m_a.m_pTiles->PrepareLayer(m_nLayer);
  int nPointCount = 0;
  m_a.m_pInfo->BeforeBackupOnDIB(m_nLayer, 0, 0, nullptr, &nPointCount);
  m_a.ReadTileFills(m_nLayer);
  m_drawn.clear();
  for (int nTile = 0; nTile < m_nTiles; ++nTile) {
    if (m_a.m_fills[static_cast<size_t>(nTile)] == INetAnalyzeInfo::kTileDrawn) m_drawn.push_back(nTile);
  }
  m_left.assign(m_a.m_nHeight, -1);
  m_top.assign(static_cast<size_t>(m_a.m_nColumns) * m_a.m_nWidth, -1);
  // Sized once before the workers start, so the vector does not move while they store into it.
  m_records.resize(m_drawn.size());
  // The lists above are filled without the lock because workers wait for m_bPrepared; setting it
  // under the lock makes them visible to the workers.
  const std::lock_guard<std::mutex> lock(m_lock);
  m_nPointCount = std::max(0, nPointCount);
  m_bPrepared = true;
  m_changed.notify_all();
}

// The last worker and job stay with the calling thread and the others get a thread each, so a
// layer with drawn tiles needs at least two workers.
bool CThreadedLayer::Run() {
  std::vector<std::thread> threads;
  bool bGoOn = true;
  try {
    // The workers make their canvases while the layer is prepared here.
    for (size_t i = 0; i + 1 < m_a.m_workers.size(); ++i)
      threads.emplace_back([this, i] { Work(m_a.m_workers[i].Get(), *m_a.m_jobs[i]); });
    Prepare();
    CTileJob& job = *m_a.m_jobs.back();
    job.StartLayer(m_a.m_layers[m_nLayer].nObjects, m_nPointCount);
    bGoOn = BringIn(job);
  } catch (const std::exception&) {
    const std::lock_guard<std::mutex> lock(m_lock);
    m_bFailed = true;
  }
  {
    const std::lock_guard<std::mutex> lock(m_lock);
    // Set on success, stop and failure alike, so that workers waiting for preparation or for the
    // limit wake up and the joins below return.
    m_bEnd = true;
    m_changed.notify_all();
  }
  for (std::thread& thread : threads) thread.join();
  // Read without the lock, as the threads have been joined. Whatever the exception was, the caller
  // gets std::bad_alloc.
  if (m_bFailed) throw std::bad_alloc();
  return bGoOn;
}
