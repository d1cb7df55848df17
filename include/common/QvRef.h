// CQvRef: the owner of one reference to a counted interface. It adopts the reference a factory
// hands out (the count starts at 1, so nothing is added), adds a reference when copied, drops
// its reference once when destroyed or reset, and hands the reference on with Detach. Load
// paths hold what they create in one, so a load that fails or throws part-way leaks nothing.
#pragma once

#include <utility>

template <class T>
class CQvRef {
public:
  CQvRef() = default;
  /// Adopts the reference p already carries (a new object or one a factory returned).
  explicit CQvRef(T* p) : m_p(p) {}
  CQvRef(const CQvRef& other) : m_p(other.m_p) {
    if (m_p != nullptr) m_p->AddRef();
  }
  CQvRef(CQvRef&& other) noexcept : m_p(other.Detach()) {}
  CQvRef& operator=(CQvRef other) noexcept {
    std::swap(m_p, other.m_p);
    return *this;
  }
  ~CQvRef() { Reset(); }

  /// A holder that takes a new reference of p (p keeps its own).
  static CQvRef Share(T* p) {
    if (p != nullptr) p->AddRef();
    return CQvRef(p);
  }

  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

  /// The slot an out-parameter fills with a new reference (the one held, if any, is dropped
  /// first); what is written there is owned from then on, also when the call throws.
  T** Receive() {
    Reset();
    return &m_p;
  }
  /// Gives up the reference without dropping it: the caller now owns it.
  [[nodiscard]] T* Detach() { return std::exchange(m_p, nullptr); }
  /// Drops the reference held (if any) and adopts p.
  void Reset(T* p = nullptr) {
    T* pOld = std::exchange(m_p, p);
    if (pOld != nullptr) pOld->Release();
  }

private:
  T* m_p = nullptr;
};
