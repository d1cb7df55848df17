// The allocation watch and the global operator new and delete it replaces.
#include <testing/AllocationWatch.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// These have constant initialisers, so they are ready before the constructor of any static object
// allocates.
std::atomic<bool> g_bWatch{false};
std::atomic<size_t> g_nLargest{0};
std::atomic<unsigned long long> g_nWatched{0};
std::atomic<long long> g_nLive{0};

// Records the requested size, not the size malloc really hands out, and only while the watch is
// on.
void Note(size_t n) {
  if (!g_bWatch.load(std::memory_order_relaxed)) return;
  g_nWatched.fetch_add(n, std::memory_order_relaxed);
  size_t nPrevious = g_nLargest.load();
  // A failed exchange reloads nPrevious, so the loop ends once this size is stored or another
  // thread has stored one at least as large.
  while (n > nPrevious && !g_nLargest.compare_exchange_weak(nPrevious, n)) {
  }
}

void* Take(size_t n) {
  // malloc may return null for zero bytes, which operator new must not do on success, so one byte
  // is asked for.
  void* p = std::malloc(n != 0 ? n : 1);
  // The usable size is counted because Release can read the same figure from the pointer alone;
  // the amounts added and taken off therefore match.
  if (p != nullptr) g_nLive.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}

// Out of line, so the optimiser does not pair this free with the built-in operator new.
[[gnu::noinline]] void Release(void* p) {
  if (p != nullptr) g_nLive.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

namespace vx::test {

void BeginAllocationWatch() {
  g_nLargest = 0;
  g_nWatched = 0;
  // Switched on last, so that the resets above do not wipe out sizes already noted. The live count
  // is not reset, as it runs whether or not a watch is on.
  g_bWatch = true;
}

size_t EndAllocationWatch() {
  g_bWatch = false;
  return g_nLargest.load();
}

unsigned long long WatchedBytes() { return g_nWatched.load(); }

long long LiveBytes() { return g_nLive.load(); }

}  // namespace vx::test

__attribute__((visibility("default"))) void* operator new(size_t n) {
  // Noted before allocating, so a request that fails is counted too.
  Note(n);
  if (void* p = Take(n)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, which does the noting; a Note here would count the bytes
// twice.
__attribute__((visibility("default"))) void* operator new[](size_t n) { return operator new(n); }
// Returns null on failure where the plain form throws.
__attribute__((visibility("default"))) void* operator new(size_t n, const std::nothrow_t&) noexcept {
  Note(n);
  return Take(n);
}
__attribute__((visibility("default"))) void* operator new[](size_t n,
                                                            const std::nothrow_t&) noexcept {
  Note(n);
  return Take(n);
}
__attribute__((visibility("default"))) void operator delete(void* p) noexcept { Release(p); }
// The size argument is not needed, since Release asks the allocator.
__attribute__((visibility("default"))) void operator delete(void* p, size_t) noexcept {
  Release(p);
}
__attribute__((visibility("default"))) void operator delete[](void* p) noexcept { Release(p); }
__attribute__((visibility("default"))) void operator delete[](void* p, size_t) noexcept {
  Release(p);
}
__attribute__((visibility("default"))) void operator delete(void* p,
                                                            const std::nothrow_t&) noexcept {
  Release(p);
}
__attribute__((visibility("default"))) void operator delete[](void* p,
                                                              const std::nothrow_t&) noexcept {
  Release(p);
}
