// CRecordWorkers: the small pool of threads on which a job load makes the features of its long
// lists, several stretches of one list side by side.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CRecordWorkers {
public:
  /// The process's pool.
  static CRecordWorkers& Instance();

  /// How many threads a list is read on, the calling one included (at least 1; 1 reads every
  /// list on the calling thread). By default the processors, at most 4.
  static void SetThreadCount(int nThreads);
  static int GetThreadCount();

  /// Calls job(0) ... job(nJobs - 1), spread over the pool and the calling thread, and
  /// returns when all have returned. Jobs must not throw.
  void Run(int nJobs, const std::function<void(int)>& job);

  ~CRecordWorkers();
  CRecordWorkers(const CRecordWorkers&) = delete;
  CRecordWorkers& operator=(const CRecordWorkers&) = delete;

private:
  struct Batch;

  CRecordWorkers() = default;
  void Serve();
  static void Drain(Batch& batch);

  /// Lists read on several threads at once take turns.
  std::mutex m_turn;
  std::mutex m_lock;
  std::condition_variable m_wake;
  std::condition_variable m_left;
  std::vector<std::thread> m_threads;
  /// The batch being handed out, null between batches; m_nBatch counts the batches begun.
  Batch* m_pBatch = nullptr;
  unsigned m_nBatch = 0;
  bool m_bStop = false;
};
