// IQvUnknownImpl: the reference counting shared by every interface implementation of the system.
// An interface declares AddRef, Release and GetRefCount as its first three operations and its
// virtual destructor last; an implementation derives from IQvUnknownImpl<IThatInterface>, which
// supplies the three operations. The count starts at 1 when the object is made, changes
// atomically, and the Release that brings it to 0 deletes the object through its virtual
// destructor.
#pragma once

#include <base/WinTypes.h>

#include <atomic>
#include <type_traits>

template <class TInterface>
class IQvUnknownImpl : public TInterface {
  static_assert(std::has_virtual_destructor_v<TInterface>,
                "an interface deleted by Release needs a virtual destructor");

public:
  /// Adds a reference; returns the new count.
  LONG AddRef() override { return m_nRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

  /// Drops a reference; at zero the object deletes itself. Returns the new count.
  LONG Release() override {
    const LONG nCount = m_nRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (nCount == 0) delete this;
    return nCount;
  }

  /// The current count.
  LONG GetRefCount() override { return m_nRefCount.load(std::memory_order_acquire); }

protected:
  IQvUnknownImpl() = default;
  IQvUnknownImpl(const IQvUnknownImpl&) = delete;
  IQvUnknownImpl& operator=(const IQvUnknownImpl&) = delete;

private:
  std::atomic<LONG> m_nRefCount{1};
};
