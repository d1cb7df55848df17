// Threads and timing: the worker thread and synchronisation classes, the Interlocked calls on
// 32-bit LONGs, Sleep, the millisecond tick counts (monotonic) and the thread and process ids.
#pragma once

#include <base/CriticalSection.h>
#include <base/Event.h>
#include <base/Mutex.h>
#include <base/Semaphore.h>
#include <base/SingleLock.h>
#include <base/SyncObject.h>
#include <base/WinThread.h>
#include <base/WinTypes.h>

#include <atomic>

#include "platform_baseExport.h"

PLATFORM_BASE_API void Sleep(DWORD milliseconds);
// Milliseconds from a monotonic clock; the DWORD counts wrap after 49.7 days.
PLATFORM_BASE_API DWORD timeGetTime();
PLATFORM_BASE_API DWORD GetTickCount();
PLATFORM_BASE_API ULONGLONG GetTickCount64();
PLATFORM_BASE_API DWORD GetCurrentThreadId();
PLATFORM_BASE_API DWORD GetCurrentProcessId();

namespace vx::detail {
inline std::atomic_ref<LONG> Atomic(LONG volatile* target) { return std::atomic_ref<LONG>(*const_cast<LONG*>(target)); }
}  // namespace vx::detail

// Each returns the new value.
inline LONG InterlockedIncrement(LONG volatile* target) { return ++vx::detail::Atomic(target); }
inline LONG InterlockedDecrement(LONG volatile* target) { return --vx::detail::Atomic(target); }
// Each returns the value before the change.
inline LONG InterlockedExchange(LONG volatile* target, LONG value) { return vx::detail::Atomic(target).exchange(value); }
inline LONG InterlockedExchangeAdd(LONG volatile* target, LONG value) { return vx::detail::Atomic(target).fetch_add(value); }
inline LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand) {
  vx::detail::Atomic(target).compare_exchange_strong(comparand, exchange);
  return comparand;
}
