// A test's holder of one reference to a counted interface, handled like a std::unique_ptr: the
// reference is dropped (never deleted) when the holder goes.
#pragma once

#include <memory>

namespace vx::test {

template <class T>
struct CReleaser {
  void operator()(T* p) const { p->Release(); }
};

template <class T>
using ReleasedPtr = std::unique_ptr<T, CReleaser<T>>;

}  // namespace vx::test
