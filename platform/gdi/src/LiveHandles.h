// CLiveHandles, the set of live handles that many threads ask and change at once, and
// CForeverHandles, the handles that are never deleted, found without any lock.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <unordered_set>

namespace gdi {

// The handles are spread over stripes, each with its own lock and its own count of removals.
// Painters on several threads create and delete pens and brushes of their own feature after
// feature: their handles fall into different stripes, so they seldom meet on one lock, and a
// removal makes threads check again only the handles of its own stripe.
class CLiveHandles {
public:
  CLiveHandles();
  void Add(const void* h);
  /// False when the handle was not live.
  bool Remove(const void* h);
  bool Contains(const void* h) const;

private:
  static constexpr size_t kStripes = 64;
  static constexpr size_t kStripeStartHandles = 8;
  struct alignas(64) CStripe {
    mutable std::mutex lock;
    std::unordered_set<const void*> live;
    // Moves on (under the lock) with every removal: a handle a thread found live stays live to
    // it while the count stands.
    std::atomic<unsigned> nRemovals{0};
  };
  static size_t StripeOf(const void* h);
  std::array<CStripe, kStripes> m_stripes;
};

// Added once and never removed: a lookup reads the slots without a lock, so that every thread
// may ask about the same stock pen at once without the threads' caches fighting over a line.
class CForeverHandles {
public:
  /// False when the table is full; the handle is then found only the ordinary way.
  bool Add(const void* h);
  bool Contains(const void* h) const;

private:
  static constexpr size_t kSlots = 256;
  std::array<std::atomic<const void*>, kSlots> m_slots{};
};

/// A well-spread hash of a handle's address; allocations are aligned, so the low bits say little.
size_t HashHandle(const void* h);

}  // namespace gdi
