// Sleep, the tick counts and the thread and process ids.
#include <base/Thread.h>

#include <chrono>
#include <thread>
#include <unistd.h>

// Wraps the standard clock, sleep and id calls, where a sleep of zero only yields the processor.
void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ULONGLONG GetTickCount64() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// Keeps the low 32 bits, so the count wraps after about 49.7 days; unsigned subtraction still
// gives the right interval across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }
DWORD timeGetTime() { return static_cast<DWORD>(GetTickCount64()); }
DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }
DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
