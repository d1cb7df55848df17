// The board model's edit stamp: every change of where a pad, line or arc lies, and of what a
// logic layer holds, advances it, so that caches of feature positions (the drawing engine's
// spatial index) know when they must be rebuilt.
#pragma once

#include <atomic>

namespace editstamp {

inline std::atomic<unsigned> g_nStamp{1};

inline void Touch() { g_nStamp.fetch_add(1, std::memory_order_relaxed); }
inline unsigned Get() { return g_nStamp.load(std::memory_order_relaxed); }

// Advanced whenever a feature becomes deleted, so that a list known to hold no deleted
// feature at one value still holds none while the value stays.
inline std::atomic<unsigned> g_nDeletions{1};

inline void NoteDeletion() { g_nDeletions.fetch_add(1, std::memory_order_relaxed); }
inline unsigned Deletions() { return g_nDeletions.load(std::memory_order_relaxed); }

}  // namespace editstamp
