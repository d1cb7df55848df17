// CRecordWorkers: threads started on first use. A batch lives on the stack of Run; a thread
// that joins it is counted, and Run returns only once every thread has left it, by which time
// each job it took has returned.
#include "model/layers/RecordWorkers.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int kMostThreads = 4;

std::atomic<int> g_nThreads{std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads)};

}  // namespace

struct CRecordWorkers::Batch {
  const std::function<void(int)>* pJob;
  int nJobs;
  std::atomic<int> nNext{0};
  /// Pool threads inside Drain; guarded by the pool's lock.
  int nGuests = 0;
};

CRecordWorkers& CRecordWorkers::Instance() {
  static CRecordWorkers workers;
  return workers;
}

void CRecordWorkers::SetThreadCount(int nThreads) { g_nThreads = std::max(1, nThreads); }

int CRecordWorkers::GetThreadCount() { return g_nThreads; }

CRecordWorkers::~CRecordWorkers() {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bStop = true;
  }
  m_wake.notify_all();
  for (std::thread& thread : m_threads) thread.join();
}

void CRecordWorkers::Drain(Batch& batch) {
  for (int i = batch.nNext.fetch_add(1); i < batch.nJobs; i = batch.nNext.fetch_add(1)) (*batch.pJob)(i);
}

void CRecordWorkers::Run(int nJobs, const std::function<void(int)>& job) {
  const int nThreads = std::min(GetThreadCount(), nJobs);
  Batch batch{&job, nJobs};
  if (nThreads <= 1) {
    Drain(batch);
    return;
  }
  std::lock_guard<std::mutex> turn(m_turn);
  std::unique_lock<std::mutex> lock(m_lock);
  while (m_threads.size() < static_cast<size_t>(nThreads - 1)) m_threads.emplace_back([this] { Serve(); });
  m_pBatch = &batch;
  ++m_nBatch;
  lock.unlock();
  m_wake.notify_all();
  Drain(batch);
  lock.lock();
  m_pBatch = nullptr;
  m_left.wait(lock, [&batch] { return batch.nGuests == 0; });
}

void CRecordWorkers::Serve() {
  unsigned nSeen = 0;
  std::unique_lock<std::mutex> lock(m_lock);
  while (true) {
    m_wake.wait(lock, [&] { return m_bStop || m_nBatch != nSeen; });
    if (m_bStop) return;
    nSeen = m_nBatch;
    Batch* pBatch = m_pBatch;
    if (pBatch == nullptr) continue;
    ++pBatch->nGuests;
    lock.unlock();
    Drain(*pBatch);
    lock.lock();
    if (--pBatch->nGuests == 0) m_left.notify_all();
  }
}
