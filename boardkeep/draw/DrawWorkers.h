// CDrawWorkers: the small pool of threads that draws the layers of a frame side by side, each
// layer on a canvas of its own.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CDrawWorkers {
public:
  /// The process's pool.
  static CDrawWorkers& Instance();

  /// How many threads a frame draws on, the calling one included (at least 1; 1 draws
  /// everything on the calling thread). By default the processors, at most 4.
  static void SetThreadCount(int nThreads);
  static int GetThreadCount();

  /// Calls job(0) ... job(nJobs - 1), spread over the pool and the calling thread, and
  /// returns when all have returned. Jobs must not throw.
  void Run(int nJobs, const std::function<void(int)>& job);

  ~CDrawWorkers();
  CDrawWorkers(const CDrawWorkers&) = delete;
  CDrawWorkers& operator=(const CDrawWorkers&) = delete;

private:
  CDrawWorkers() = default;
  void Work();
  /// Takes and runs the jobs of the current batch until none is left.
  void Drain();
  void StartThreads(size_t nThreads);

  /// One batch at a time: frames drawn on several threads at once take turns.
  std::mutex m_runLock;
  std::mutex m_lock;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::vector<std::thread> m_threads;
  const std::function<void(int)>* m_pJob = nullptr;
  int m_nJobs = 0;
  int m_nNext = 0;
  int m_nRunning = 0;
  unsigned m_nBatch = 0;
  bool m_bStop = false;
};
