// The writes in progress of a thread and what they set aside.
#include "model/StoreHold.h"

namespace storehold {

namespace {

thread_local int t_nDepth = 0;
thread_local std::vector<std::function<void()>> t_restores;

}  // namespace

CScope::CScope() {
  ++t_nDepth;
}

CScope::~CScope() {
  if (--t_nDepth != 0) return;
  std::vector<std::function<void()>> restores;
  restores.swap(t_restores);
  for (auto it = restores.rbegin(); it != restores.rend(); ++it) (*it)();
}

bool Active() {
  return t_nDepth > 0;
}

void Defer(std::function<void()> pRestore) {
  t_restores.push_back(std::move(pRestore));
}

}  // namespace storehold
