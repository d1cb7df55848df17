// The process-wide busy state of worker commands.
#include <corekit/WorkerBusy.h>

#include <atomic>

namespace {

std::atomic<bool> g_bBusy{false};

}  // namespace

// The exchange succeeds only from false, so of several threads trying at once one gets TRUE; that
// one must call Lower when done.
BOOL CWorkerBusy::TryRaise() {
  bool bExpected = false;
  return g_bBusy.compare_exchange_strong(bExpected, true, std::memory_order_acq_rel) ? TRUE : FALSE;
}

void CWorkerBusy::Lower() {
  g_bBusy.store(false, std::memory_order_release);
}

BOOL CWorkerBusy::IsBusy() {
  return g_bBusy.load(std::memory_order_acquire) ? TRUE : FALSE;
}
