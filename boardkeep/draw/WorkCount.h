// CWorkCount: a count of the drawing engine's work that the threads drawing layers side by side
// add to at once. Only the total is read, once the drawing is over, so the additions need no
// order among themselves.
#pragma once

#include <atomic>

class CWorkCount {
public:
  CWorkCount& operator+=(long long n) {
    m_n.fetch_add(n, std::memory_order_relaxed);
    return *this;
  }
  long long Get() const { return m_n.load(std::memory_order_relaxed); }

private:
  std::atomic<long long> m_n{0};
};
