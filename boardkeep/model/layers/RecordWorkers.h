// CRecordWorkers: the small pool of threads on which a job load makes the features of its long
// lists, several stretches of one list side by side, and on which the extent of a long list is
// measured. The threads live from first use to the end of the process; between lists they wait a
// moment awake, so the next list of a load finds them ready, and then sleep.
#pragma once

#include <atomic>
#include <cstdint>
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

  /// Calls job(0) ... job(nJobs - 1), spread over the pool and the calling thread, and returns
  /// when all have returned; the calling thread first runs meanwhile, if given, while the pool
  /// begins the jobs. Jobs must not throw.
  void Run(int nJobs, const std::function<void(int)>& job, const std::function<void()>& meanwhile = {});

  ~CRecordWorkers();
  CRecordWorkers(const CRecordWorkers&) = delete;
  CRecordWorkers& operator=(const CRecordWorkers&) = delete;

private:
  CRecordWorkers() = default;
  /// Starts threads until nHelpers serve beside the caller, or the system refuses more.
  void AddThreads(int nHelpers);
  void Serve();
  /// Takes and runs jobs of the batch announced in nWord until none is left.
  void Drain(uint64_t nWord);

  /// Lists read on several threads at once take turns.
  std::mutex m_turn;
  std::vector<std::thread> m_threads;
  /// The batch being handed out: its number (high 32 bits), its job count and the next job to
  /// take (16 bits each). A job is taken by advancing the word of its own batch, so a thread
  /// that arrives late can never take a job of the next one.
  std::atomic<uint64_t> m_nWord{0};
  /// The batch's job; it changes only once every job of the batch before has returned.
  const std::function<void(int)>* m_pJob = nullptr;
  std::atomic<int> m_nDone{0};
  /// Advanced with every batch and at the end; sleeping threads wait on it.
  std::atomic<uint32_t> m_nSignal{0};
  std::atomic<int> m_nSleepers{0};
  std::atomic<bool> m_bStop{false};
};
