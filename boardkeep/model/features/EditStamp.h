// The board model's edit stamp: every change of where a pad, line or arc lies, and of what a
// logic layer holds, advances it, so that caches of feature positions (the drawing engine's
// spatial index) know when they must be rebuilt.
#pragma once

#include <atomic>

namespace editstamp {

inline std::atomic<unsigned> g_nStamp{1};

inline void Touch() { g_nStamp.fetch_add(1, std::memory_order_relaxed); }
inline unsigned Get() { return g_nStamp.load(std::memory_order_relaxed); }

}  // namespace editstamp
