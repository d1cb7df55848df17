// The striped set of live handles and the lock-free table of handles that are never deleted.
#include "LiveHandles.h"

#include <cstdint>

namespace gdi {

namespace {

// The handles a thread found live most recently, with the removal count of their stripe then.
// Drawing asks about the same DC and the same few pens call after call; the answer holds
// without taking a lock until the stripe loses a handle.
struct CFoundHandles {
  struct Entry {
    const void* pTable = nullptr;
    const void* h = nullptr;
    unsigned nRemovals = 0;
  };
  static constexpr int kSize = 4;
  Entry entries[kSize];
  int nNext = 0;
  Entry* Find(const void* pTable, const void* h) {
    for (Entry& e : entries)
      if (e.h == h && e.pTable == pTable) return &e;
    return nullptr;
  }
  // Renews the entry found before, else takes the oldest.
  void Keep(Entry* pFound, const void* pTable, const void* h, unsigned nRemovals) {
    if (pFound == nullptr) {
      pFound = &entries[nNext];
      nNext = (nNext + 1) % kSize;
    }
    *pFound = {pTable, h, nRemovals};
  }
};

thread_local CFoundHandles t_found;

}  // namespace

// Every stripe gets its buckets with the table, so the first handle that falls into a stripe
// does not leave an allocation behind once it is deleted.
CLiveHandles::CLiveHandles() {
  for (CStripe& stripe : m_stripes) stripe.live.reserve(kStripeStartHandles);
}

size_t HashHandle(const void* h) {
  const auto n = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h));
  return static_cast<size_t>((n * 0x9E3779B97F4A7C15ull) >> 32);
}

size_t CLiveHandles::StripeOf(const void* h) {
  return HashHandle(h) % kStripes;
}

void CLiveHandles::Add(const void* h) {
  CStripe& s = m_stripes[StripeOf(h)];
  const std::lock_guard<std::mutex> lock(s.lock);
  s.live.insert(h);
}

bool CLiveHandles::Remove(const void* h) {
  CStripe& s = m_stripes[StripeOf(h)];
  const std::lock_guard<std::mutex> lock(s.lock);
  if (s.live.erase(h) == 0) return false;
  s.nRemovals.fetch_add(1, std::memory_order_release);
  return true;
}

bool CLiveHandles::Contains(const void* h) const {
  const CStripe& s = m_stripes[StripeOf(h)];
  CFoundHandles::Entry* pFound = t_found.Find(this, h);
  if (pFound != nullptr && pFound->nRemovals == s.nRemovals.load(std::memory_order_acquire)) return true;
  const std::lock_guard<std::mutex> lock(s.lock);
  if (s.live.count(h) == 0) return false;
  t_found.Keep(pFound, this, h, s.nRemovals.load(std::memory_order_relaxed));
  return true;
}

bool CForeverHandles::Add(const void* h) {
  size_t i = HashHandle(h) % kSlots;
  for (size_t n = 0; n < kSlots; ++n, i = (i + 1) % kSlots) {
    const void* pExpected = nullptr;
    if (m_slots[i].compare_exchange_strong(pExpected, h, std::memory_order_acq_rel)) return true;
    if (pExpected == h) return true;
  }
  return false;
}

// Slots are only ever filled, so an empty slot ends the probe.
bool CForeverHandles::Contains(const void* h) const {
  size_t i = HashHandle(h) % kSlots;
  for (size_t n = 0; n < kSlots; ++n, i = (i + 1) % kSlots) {
    const void* p = m_slots[i].load(std::memory_order_acquire);
    if (p == h) return true;
    if (p == nullptr) return false;
  }
  return false;
}

}  // namespace gdi
