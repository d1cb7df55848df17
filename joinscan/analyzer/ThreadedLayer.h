// CThreadedLayer: the tiles of one layer drawn and labelled side by side on the tile workers.
// Each tile is labelled alone, its seams standing for the labels its neighbours will have; the
// analysing thread then brings the tiles in, in the one-thread order, so that the labels, their
// merges, the objects' first labels, the reference points and the hole contacts come out exactly
// as one thread makes them. The workers get only the tiles that must be drawn: the analysing
// thread passes over the empty ones and labels the one-object ones from their seams in turn.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "analyzer/Analysis.h"

class CThreadedLayer {
public:
  CThreadedLayer(CAnalysis& analysis, int nLayer);
  ~CThreadedLayer();
  CThreadedLayer(const CThreadedLayer&) = delete;
  CThreadedLayer& operator=(const CThreadedLayer&) = delete;

  /// Labels every tile of the layer; false when the user stopped. Every worker has ended when it
  /// returns; std::bad_alloc when one ran out of memory.
  bool Run();

  struct Record;

private:
  /// Prepares the layer and the buffers of its tiles, then lets the workers start.
  void Prepare();
  /// A worker's thread: makes its canvas, waits for the layer to be prepared and labels tiles
  /// until none is left.
  void Work(INetTileWorker* pWorker, CTileJob& job);
  /// Waits for the record of the drawn tile nIndex, moving the progress on for every tile a
  /// worker finished meanwhile, in whatever order; false when the user stopped.
  bool WaitFor(int nIndex);
  /// The drawn tile's record, null when a worker failed.
  std::unique_ptr<Record> Take(int nIndex);
  /// Puts "no copper" into the seams a tile shares with an empty neighbour.
  void SettleSeams(int nTile);
  /// Brings in a tile whose every pixel holds nObject, labelled from its seams.
  void CommitUniform(int nTile, int nObject);
  /// Brings the tiles in, in order, labelling again on this thread (with job) a tile whose seams
  /// were guessed wrong; false when the user stopped.
  bool BringIn(CTileJob& job);
  /// Draws and labels a tile alone. Its seams are taken as copper where the neighbour's label
  /// says so (pLeft, pTop), or where the tile's own first pixels are when those are null.
  void LabelAlone(INetTileWorker* pWorker, CTileJob& job, int nTile, const char* pLeft, const char* pTop,
                  Record& record) const;
  /// Brings a tile's labels into the analysis; false, with nothing changed, when its seams were
  /// taken otherwise than its neighbours left them.
  bool Commit(int nTile, const Record& record);
  /// The seams a tile must be labelled with, from the neighbours brought in.
  void TrueSeams(int nTile, std::vector<char>& left, std::vector<char>& top) const;

  CAnalysis& m_a;
  int m_nLayer;
  int m_nTiles;
  std::vector<int> m_drawn;  // the tiles the workers draw, in order; records follow its indices
  int m_nPointCount = 0;
  std::vector<int> m_left;  // the previous tile's last column, in the analysis's labels (-1 none)
  std::vector<int> m_top;   // each column's tile above: its memory row 0, likewise
  std::vector<std::unique_ptr<Record>> m_records;
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_nNext = 0;       // the next drawn tile a worker takes, an index into m_drawn
  int m_nCommitted = 0;  // drawn tiles brought in
  // Tiles the workers finished, and how many of them the progress shows (the analysing thread's).
  int m_nFinished = 0;
  int m_nFinishedShown = 0;
  bool m_bPrepared = false;
  bool m_bEnd = false;
  bool m_bFailed = false;
};
