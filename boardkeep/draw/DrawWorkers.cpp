// CDrawWorkers: threads started on first use that wait for a batch of jobs, take them one at a
// time under the lock and report when the batch is done.
#include "DrawWorkers.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int kMostThreads = 4;

// hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
std::atomic<int> g_nThreads{std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads)};

}  // namespace

CDrawWorkers& CDrawWorkers::Instance() {
  static CDrawWorkers workers;
  return workers;
}

void CDrawWorkers::SetThreadCount(int nThreads) {
  g_nThreads = std::max(1, nThreads);
}

int CDrawWorkers::GetThreadCount() {
  return g_nThreads;
}

CDrawWorkers::~CDrawWorkers() {
  {
    // The flag is set under the lock, so a worker about to wait cannot miss the wake-up.
    std::lock_guard<std::mutex> lock(m_lock);
    m_bStop = true;
  }
  m_wake.notify_all();
  for (std::thread& thread : m_threads) thread.join();
}

void CDrawWorkers::StartThreads(size_t nThreads) {
  while (m_threads.size() < nThreads) m_threads.emplace_back([this] { Work(); });
}

void CDrawWorkers::Run(int nJobs, const std::function<void(int)>& job) {
  const int nThreads = std::min(GetThreadCount(), nJobs);
  if (nThreads <= 1) {
    for (int i = 0; i < nJobs; i++) job(i);
    return;
  }
  // Held for the whole batch, so a job must not call Run on the pool itself.
  std::lock_guard<std::mutex> turn(m_runLock);
  std::unique_lock<std::mutex> lock(m_lock);
  // The caller works too: a count of 4 starts 3 threads.
  StartThreads(static_cast<size_t>(nThreads - 1));
  m_pJob = &job;
  m_nJobs = nJobs;
  m_nNext = 0;
  m_nBatch++;
  lock.unlock();
  m_wake.notify_all();
  Drain();
  lock.lock();
  // Both conditions are needed: the last job may be handed out but still running, and job is only
  // borrowed from the caller. A worker waking after this finds m_pJob null and takes nothing.
  m_done.wait(lock, [this] { return m_nNext >= m_nJobs && m_nRunning == 0; });
  m_pJob = nullptr;
}

void CDrawWorkers::Drain() {
  std::unique_lock<std::mutex> lock(m_lock);
  while (m_pJob != nullptr && m_nNext < m_nJobs) {
    const int i = m_nNext++;
    const std::function<void(int)>* pJob = m_pJob;
    // Counted under the same lock that took the job, so Run cannot see the batch as finished in
    // between.
    m_nRunning++;
    lock.unlock();
    (*pJob)(i);
    lock.lock();
    m_nRunning--;
  }
  if (m_nRunning == 0) m_done.notify_all();
}

void CDrawWorkers::Work() {
  // Batch numbers start at 1 in Run, so a newly started thread sees the current batch as new even
  // if it missed the notification.
  unsigned nSeen = 0;
  std::unique_lock<std::mutex> lock(m_lock);
  while (true) {
    m_wake.wait(lock, [&] { return m_bStop || m_nBatch != nSeen; });
    if (m_bStop) return;
    nSeen = m_nBatch;
    lock.unlock();
    Drain();
    lock.lock();
  }
}
