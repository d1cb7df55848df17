// The waitables: one mutex and condition variable each, and a table of HANDLE values that are
// never reused, so a handle of a destroyed object fails a wait instead of reaching freed memory.
#include "Waitable.h"

#include <base/SyncObject.h>

#include <chrono>
#include <unordered_map>

namespace {

struct HandleTable {
  std::mutex mutex;
  // Starting above zero keeps a null handle from ever matching an entry.
  ULONG_PTR next = 0x1000;
  std::unordered_map<ULONG_PTR, std::shared_ptr<CWaitable>> objects;
};

// Never destroyed: a detached thread that ends while the process exits still unregisters its
// handle, which must not meet a table being torn down.
HandleTable& Table() {
  static HandleTable* const table = new HandleTable;
  return *table;
}

}  // namespace

bool CWaitable::Wait(DWORD milliseconds) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // Read under the lock before waiting, so TryAcquire can tell a pulse that came during this wait
  // from an earlier one.
  const unsigned long long generation = m_nGeneration;
  // The condition is tested before the first sleep, so a free object is taken at once even with a
  // timeout of 0. It runs with m_mutex held, as TryAcquire needs.
  const auto acquired = [&] { return TryAcquire(generation); };
  ++m_nWaiters;
  bool ok = true;
  if (milliseconds == INFINITE) {
    m_cv.wait(lock, acquired);
  } else {
    ok = m_cv.wait_for(lock, std::chrono::milliseconds(milliseconds), acquired);
  }
  // When the last waiter leaves, a token that nobody took is dropped with it.
  if (--m_nWaiters == 0) m_nPulseTokens = 0;
  return ok;
}

HANDLE CWaitable::Register(std::shared_ptr<CWaitable> waitable) {
  HandleTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mutex);
  const ULONG_PTR value = table.next;
  table.next += 4;
  table.objects.emplace(value, std::move(waitable));
  return reinterpret_cast<HANDLE>(value);
}

void CWaitable::Unregister(HANDLE handle) {
  HandleTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mutex);
  table.objects.erase(reinterpret_cast<ULONG_PTR>(handle));
}

std::shared_ptr<CWaitable> CWaitable::Find(HANDLE handle) {
  HandleTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mutex);
  auto it = table.objects.find(reinterpret_cast<ULONG_PTR>(handle));
  // The pointer is copied under the table lock, so a later Unregister removes the entry but not
  // the caller's share.
  return it == table.objects.end() ? nullptr : it->second;
}

void CEventWaitable::Set() {
  std::lock_guard<std::mutex> guard(m_mutex);
  m_bSignalled = true;
  m_cv.notify_all();
}

void CEventWaitable::Reset() {
  std::lock_guard<std::mutex> guard(m_mutex);
  m_bSignalled = false;
}

void CEventWaitable::Pulse() {
  std::lock_guard<std::mutex> guard(m_mutex);
  m_bSignalled = false;
  // A pulse is not remembered: with nobody waiting it only clears the signal.
  if (m_nWaiters == 0) return;
  ++m_nGeneration;
  m_nPulseTokens = m_bManual ? 0 : 1;
  m_cv.notify_all();
}

bool CEventWaitable::TryAcquire(unsigned long long generation) {
  if (m_bSignalled) {
    if (!m_bManual) m_bSignalled = false;
    return true;
  }
  // An equal count means no pulse has come since this wait began. After a pulse each waiter of a
  // manual event passes, but with three waiting on an auto-reset event one takes the token and two
  // sleep on.
  if (generation == m_nGeneration) return false;
  if (m_bManual) return true;
  if (m_nPulseTokens == 0) return false;
  --m_nPulseTokens;
  return true;
}

CMutexWaitable::CMutexWaitable(bool owned) {
  if (!owned) return;
  m_owner = std::this_thread::get_id();
  m_nCount = 1;
}

bool CMutexWaitable::Release() {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_nCount == 0 || m_owner != std::this_thread::get_id()) return false;
  // Each Wait by the owner adds one, so a mutex taken three times becomes free for other threads
  // at the third Release.
  if (--m_nCount == 0) {
    m_owner = std::thread::id();
    m_cv.notify_all();
  }
  return true;
}

bool CMutexWaitable::TryAcquire(unsigned long long) {
  if (m_nCount > 0 && m_owner != std::this_thread::get_id()) return false;
  m_owner = std::this_thread::get_id();
  ++m_nCount;
  return true;
}

bool CSemaphoreWaitable::Release(LONG count, LONG* previous) {
  std::lock_guard<std::mutex> guard(m_mutex);
  // Comparing with the room left avoids a sum that could overflow: with maximum 5 and count 3,
  // releasing 3 is refused because only 2 fit.
  if (count <= 0 || count > m_nMax - m_nCount) return false;
  if (previous) *previous = m_nCount;
  m_nCount += count;
  m_cv.notify_all();
  return true;
}

bool CSemaphoreWaitable::TryAcquire(unsigned long long) {
  if (m_nCount == 0) return false;
  --m_nCount;
  return true;
}
