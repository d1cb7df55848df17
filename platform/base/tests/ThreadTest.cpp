// Worker threads, events, locks, the Interlocked calls and the tick counts.
#include <base/Base.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <chrono>
#include <vector>

namespace {

// One Work on the test's stack is shared by every worker, so the test has to see each thread end
// before it returns. While they run, nCount changes only through InterlockedIncrement.
struct Work {
  CEvent start{FALSE, TRUE};  // manual reset: one SetEvent releases every worker
  LONG volatile nCount = 0;
  DWORD nThreadId = 0;
};

UINT CountUp(LPVOID param) {
  auto* work = static_cast<Work*>(param);
  // The wait is bounded: a worker that times out returns 1 without counting, so the final total
  // falls short instead of the run hanging.
  if (WaitForSingleObject(work->start, vx::test::kHangGuardMs) != WAIT_OBJECT_0) return 1;
  for (int i = 0; i < 10000; ++i) InterlockedIncrement(&work->nCount);
  return 0;
}

struct Waiter {
  CEvent* pEvent;
  BOOL bReleased = FALSE;
};

UINT WaitOnce(LPVOID param) {
  auto* waiter = static_cast<Waiter*>(param);
  waiter->bReleased = waiter->pEvent->Lock(vx::test::kHangGuardMs);
  return 0;
}

// A thread started to be waited for: suspended, kept, then resumed.
CWinThread* StartKept(AFX_THREADPROC proc, LPVOID param) {
  // Created suspended so that m_bAutoDelete is cleared before the thread can run. Otherwise a
  // short thread could end and delete its own object while the caller still holds the pointer. The
  // caller must delete the object after waiting for the thread.
  CWinThread* thread = AfxBeginThread(proc, param, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  if (!thread) return nullptr;
  thread->m_bAutoDelete = FALSE;
  thread->ResumeThread();
  return thread;
}

}  // namespace

TEST(Thread, WorkersStartOnAnEventAndCountWithoutLoss) {
  Work work;
  std::vector<CWinThread*> threads;
  for (int i = 0; i < 4; ++i) threads.push_back(StartKept(CountUp, &work));
  for (CWinThread* thread : threads) {
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(thread->m_nThreadID, 0u);
    EXPECT_NE(thread->m_nThreadID, GetCurrentThreadId());
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 0), WAIT_TIMEOUT) << "workers wait for the start event";
  }
  work.start.SetEvent();
  for (CWinThread* thread : threads) {
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, vx::test::kHangGuardMs), WAIT_OBJECT_0);
    // The handle is copied first because the thread object can't be read after the delete.
    const HANDLE handle = thread->m_hThread;
    delete thread;
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED) << "a handle of a deleted thread is invalid";
  }
  // Four workers times 10000 increments; a plain ++ on the shared count could lose some.
  EXPECT_EQ(work.nCount, 40000);
}

TEST(Thread, EventResetRules) {
  CEvent autoReset;
  EXPECT_EQ(WaitForSingleObject(autoReset, 20), WAIT_TIMEOUT);
  autoReset.SetEvent();
  // The successful wait itself resets the event, so the next one times out.
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT) << "an auto-reset event lets one waiter through";

  // Signalled from the start and manual reset, so both locks succeed and only ResetEvent ends
  // that.
  CEvent manual(TRUE, TRUE);
  EXPECT_TRUE(manual.Lock(0));
  EXPECT_TRUE(manual.Lock(0));
  manual.ResetEvent();
  EXPECT_FALSE(manual.Lock(0));
  manual.PulseEvent();
  EXPECT_FALSE(manual.Lock(0)) << "a pulse with nobody waiting leaves the event unsignalled";

  // A pulse releases the threads that wait at that moment; pulses go on until both are out.
  Waiter first{&manual}, second{&manual};
  // A thread may reach its wait only after a pulse has passed, so one pulse would not be enough.
  std::vector<CWinThread*> waiters = {StartKept(WaitOnce, &first), StartKept(WaitOnce, &second)};
  for (CWinThread* thread : waiters) {
    while (WaitForSingleObject(thread->m_hThread, 5) == WAIT_TIMEOUT) manual.PulseEvent();
    delete thread;
  }
  EXPECT_TRUE(first.bReleased);
  EXPECT_TRUE(second.bReleased);
  EXPECT_FALSE(manual.Lock(0));
}

TEST(Thread, LocksBelongToTheirOwnerThread) {
  // Owned by this thread from construction, which is why a single Unlock succeeds below without
  // any Lock before it.
  CMutex mutex(TRUE);
  CCriticalSection section;
  EXPECT_TRUE(section.Lock());
  EXPECT_TRUE(section.Lock()) << "recursive for its owner";
  struct Other {
    CMutex* pMutex;
    CCriticalSection* pSection;
    // The flags start TRUE, so the FALSE results can only come from the other thread.
    BOOL bMutexTaken, bSectionTaken, bUnlockedOthers;
  } other{&mutex, &section, TRUE, TRUE, TRUE};
  CWinThread* thread = StartKept(
      [](LPVOID param) -> UINT {
        auto* o = static_cast<Other*>(param);
        o->bMutexTaken = WaitForSingleObject(*o->pMutex, 20) == WAIT_OBJECT_0;
        // Constructing the lock does not take the section; Lock(20) tries to.
        CSingleLock lock(o->pSection);
        o->bSectionTaken = lock.Lock(20);
        o->bUnlockedOthers = o->pMutex->Unlock();
        return 0;
      },
      &other);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(*thread, vx::test::kHangGuardMs), WAIT_OBJECT_0);
  delete thread;
  EXPECT_FALSE(other.bMutexTaken);
  EXPECT_FALSE(other.bSectionTaken);
  EXPECT_FALSE(other.bUnlockedOthers);
  EXPECT_TRUE(mutex.Unlock());
  EXPECT_FALSE(mutex.Unlock());
  EXPECT_TRUE(section.Unlock());
  EXPECT_TRUE(section.Unlock());
  EXPECT_FALSE(section.Unlock());

  // Count 1 of at most 2. The lock takes it to 0, the end of the scope returns it to 1, Unlock
  // reports that 1 and raises it to 2, and a further Unlock would make 3.
  CSemaphore semaphore(1, 2);
  {
    CSingleLock lock(&semaphore, TRUE);
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
  }
  LONG previous = -1;
  EXPECT_TRUE(semaphore.Unlock(1, &previous));
  EXPECT_EQ(previous, 1);
  EXPECT_FALSE(semaphore.Unlock(1)) << "past the maximum count";
}

TEST(Thread, InterlockedCallsReturnWin32Values) {
  LONG volatile v = 5;
  EXPECT_EQ(InterlockedIncrement(&v), 6);
  EXPECT_EQ(InterlockedDecrement(&v), 5);
  EXPECT_EQ(InterlockedExchange(&v, 9), 5);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 7), 9);  // no match: unchanged
  EXPECT_EQ(v, 9);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 9), 9);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(InterlockedExchangeAdd(&v, 10), 1);
  v = 0x7FFFFFFF;
  EXPECT_EQ(InterlockedIncrement(&v), LONG(0x80000000u)) << "32-bit wrap";
}

// The tick counts are milliseconds of the monotonic clock: a sleep of 30 counts at least 30 of
// them, and never more than the clock counted round them, however long the sleep took.
TEST(Thread, TickCountsAreMonotonicMilliseconds) {
  const auto start = std::chrono::steady_clock::now();
  const DWORD before = timeGetTime();
  const DWORD ticks = GetTickCount();
  Sleep(30);
  // Unsigned subtraction stays right when the count wraps: from 0xFFFFFFF0 to 0x10 gives 32.
  const DWORD nTime = timeGetTime() - before;
  const DWORD nTicks = GetTickCount() - ticks;
  const auto nAround = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_GE(nTime, 30u);
  EXPECT_GE(nTicks, 30u);
  // The extra 1 allows for truncation: ticks read at 10.9 and 41.0 ms differ by 31, while the 30.1
  // ms between them truncates to 30.
  EXPECT_LE(nTime, static_cast<DWORD>(nAround.count()) + 1);
  EXPECT_LE(nTicks, static_cast<DWORD>(nAround.count()) + 1);
  EXPECT_NE(GetCurrentProcessId(), 0u);
}
