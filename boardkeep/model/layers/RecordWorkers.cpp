// CRecordWorkers: a batch is announced by one word that holds its number, its job count and the
// next job; threads take jobs by advancing that word, and the caller, which takes jobs too,
// returns once the batch's count of finished jobs is full.
#include "model/layers/RecordWorkers.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>

namespace {

constexpr int kMostThreads = 4;
/// Jobs a batch can hold: the word has 16 bits for the count.
constexpr int kMostJobs = 0xFFFF;
/// How long a thread stays awake after a batch, waiting for the next list of the same load.
constexpr auto kAwake = std::chrono::microseconds(250);

std::atomic<int> g_nThreads{std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads)};

uint64_t WordOf(uint64_t nBatch, uint64_t nJobs, uint64_t nNext) {
  return nBatch << 32 | nJobs << 16 | nNext;
}
int JobsOf(uint64_t nWord) {
  return static_cast<int>(nWord >> 16 & 0xFFFF);
}
int NextOf(uint64_t nWord) {
  return static_cast<int>(nWord & 0xFFFF);
}
bool HasWork(uint64_t nWord) {
  return NextOf(nWord) < JobsOf(nWord);
}

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

CRecordWorkers& CRecordWorkers::Instance() {
  static CRecordWorkers workers;
  return workers;
}

void CRecordWorkers::SetThreadCount(int nThreads) {
  g_nThreads = std::clamp(nThreads, 1, kMostThreads);
}

int CRecordWorkers::GetThreadCount() {
  return g_nThreads;
}

CRecordWorkers::~CRecordWorkers() {
  m_bStop = true;
  m_nSignal.fetch_add(1);
  m_nSignal.notify_all();
  for (std::thread& thread : m_threads) thread.join();
}

void CRecordWorkers::Drain(uint64_t nWord) {
  while (HasWork(nWord)) {
    if (!m_nWord.compare_exchange_weak(nWord, nWord + 1, std::memory_order_acquire)) continue;
    (*m_pJob)(NextOf(nWord));
    m_nDone.fetch_add(1, std::memory_order_release);
    ++nWord;
  }
}

void CRecordWorkers::Run(int nJobs, const std::function<void(int)>& job, const std::function<void()>& meanwhile) {
  if (nJobs <= 0) return;
  std::lock_guard<std::mutex> turn(m_turn);
  AddThreads(std::min(GetThreadCount(), nJobs) - 1);
  if (m_threads.empty() || nJobs > kMostJobs) {
    if (meanwhile) meanwhile();
    for (int i = 0; i < nJobs; ++i) job(i);
    return;
  }
  m_pJob = &job;
  m_nDone.store(0, std::memory_order_relaxed);
  const uint64_t nWord = WordOf((m_nWord.load(std::memory_order_relaxed) >> 32) + 1, static_cast<uint64_t>(nJobs), 0);
  m_nWord.store(nWord, std::memory_order_release);
  m_nSignal.fetch_add(1);
  if (m_nSleepers.load() > 0) m_nSignal.notify_all();
  // The workers hold the job until the last one is done, whatever the caller's own work throws.
  std::exception_ptr pThrown;
  try {
    if (meanwhile) meanwhile();
  } catch (...) {
    pThrown = std::current_exception();
  }
  Drain(nWord);
  while (m_nDone.load(std::memory_order_acquire) < nJobs) Pause();
  if (pThrown) std::rethrow_exception(pThrown);
}

void CRecordWorkers::AddThreads(int nHelpers) {
  // Where the system starts no more threads, the jobs run on those there are.
  try {
    while (m_threads.size() < static_cast<size_t>(nHelpers)) m_threads.emplace_back([this] { Serve(); });
  } catch (const std::system_error&) {
  }
}

void CRecordWorkers::Serve() {
  auto until = std::chrono::steady_clock::now() + kAwake;
  while (!m_bStop.load(std::memory_order_relaxed)) {
    const uint32_t nSignal = m_nSignal.load();
    const uint64_t nWord = m_nWord.load(std::memory_order_acquire);
    if (HasWork(nWord)) {
      Drain(nWord);
      until = std::chrono::steady_clock::now() + kAwake;
      continue;
    }
    if (std::chrono::steady_clock::now() < until) {
      for (int i = 0; i < 64; ++i) Pause();
      continue;
    }
    m_nSleepers.fetch_add(1);
    m_nSignal.wait(nSignal);
    m_nSleepers.fetch_sub(1);
    until = std::chrono::steady_clock::now() + kAwake;
  }
}
