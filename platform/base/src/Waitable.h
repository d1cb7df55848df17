// The waitable objects behind CEvent, CMutex, CCriticalSection, CSemaphore and thread handles,
// and the table that turns a HANDLE back into its object. One family, kept in one file.
#pragma once

#include <base/WinTypes.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CWaitable {
public:
  virtual ~CWaitable() = default;
  // Takes the object, waiting up to `milliseconds` (INFINITE: for ever); false on timeout.
  bool Wait(DWORD milliseconds);

  // HANDLE values for waitables; a handle is valid from Register until Unregister.
  static HANDLE Register(std::shared_ptr<CWaitable> waitable);
  static void Unregister(HANDLE handle);
  static std::shared_ptr<CWaitable> Find(HANDLE handle);

protected:
  // Called with m_mutex held: takes the object when it is free. `generation` is the pulse count
  // when the wait began.
  virtual bool TryAcquire(unsigned long long generation) = 0;

  std::mutex m_mutex;
  std::condition_variable m_cv;
  unsigned long long m_nGeneration = 0;  // PulseEvent calls that found waiters
  int m_nWaiters = 0;
  int m_nPulseTokens = 0;                // waiters an auto-reset pulse may still release
};

class CEventWaitable : public CWaitable {
public:
  CEventWaitable(bool manualReset, bool signalled) : m_bManual(manualReset), m_bSignalled(signalled) {}
  void Set();
  void Reset();
  // Releases the threads waiting now (one for an auto-reset event) and leaves it unsignalled.
  void Pulse();

protected:
  bool TryAcquire(unsigned long long generation) override;

private:
  bool m_bManual;
  bool m_bSignalled;
};

// A recursive lock owned by one thread, as Win32 mutexes and critical sections are.
class CMutexWaitable : public CWaitable {
public:
  explicit CMutexWaitable(bool owned);
  // False when the calling thread does not own it.
  bool Release();

protected:
  bool TryAcquire(unsigned long long generation) override;

private:
  std::thread::id m_owner;
  int m_nCount = 0;
};

class CSemaphoreWaitable : public CWaitable {
public:
  CSemaphoreWaitable(LONG initial, LONG maximum) : m_nCount(initial), m_nMax(maximum) {}
  // False, changing nothing, when the count would pass the maximum.
  bool Release(LONG count, LONG* previous);

protected:
  bool TryAcquire(unsigned long long generation) override;

private:
  LONG m_nCount;
  LONG m_nMax;
};
