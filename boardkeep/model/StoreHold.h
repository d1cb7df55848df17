// Deleted objects are left out of what a board, a layer or a list writes. An object that an undo
// record still holds (a reference besides its container's) must survive the write, or undoing
// its deletion after a save would bring back nothing: it is set aside while the write runs and
// put back in its old place once the outermost write has ended, whether it succeeded or threw.
// Objects that nothing else holds are released as before.
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>

#include <algorithm>

#include <functional>
#include <utility>
#include <vector>

namespace storehold {

/// Marks a write in progress; the outermost one puts back what the writes set aside.
class CScope {
public:
  CScope();
  ~CScope();
  CScope(const CScope&) = delete;
  CScope& operator=(const CScope&) = delete;
};

/// Whether a write of this thread is in progress.
bool Active();
/// Runs pRestore when the outermost write ends (last deferred first).
void Defer(std::function<void()> pRestore);

/// Whether an object is held by more than its container.
template <class T>
bool IsHeld(T* p) {
  return p->GetRefCount() > 1;
}

/// Splits items into those written (not gone) and those that stay in memory (written ones and
/// gone ones that something else holds, in their old order); releases the gone, unheld ones.
/// Returns the list to put back, empty when nothing was set aside.
template <class T, class Gone, class Held>
std::vector<T*> Split(std::vector<T*>& items, Gone isGone, Held isHeld) {
  std::vector<T*> written;
  std::vector<T*> kept;
  bool bAside = false;
  for (T* p : items) {
    if (!isGone(p)) {
      written.push_back(p);
      kept.push_back(p);
    } else if (isHeld(p)) {
      kept.push_back(p);
      bAside = true;
    } else if (p != nullptr) {
      p->Release();
    }
  }
  items.swap(written);
  if (!bAside) kept.clear();
  return kept;
}

/// Puts kept back through assign: at once outside a write, else when the outermost write ends.
/// TRUE when the items wait for the end of a write.
template <class T, class Assign>
BOOL KeepAside(std::vector<T*> kept, Assign assign) {
  if (kept.empty()) return FALSE;
  if (!Active()) {
    assign(kept);
    return FALSE;
  }
  Defer([kept = std::move(kept), assign]() { assign(kept); });
  return TRUE;
}

/// Leaves the deleted objects out of a list, keeping those still held.
template <class T>
void PurgeDeleted(std::vector<T*>& items) {
  std::vector<T*> kept = Split(
      items, [](T* p) { return p->IsDeleted() != 0; }, [](T* p) { return IsHeld(p); });
  KeepAside(std::move(kept), [&items](const std::vector<T*>& whole) { items = whole; });
}

/// The same for an MFC array of objects.
template <class T>
void PurgeDeleted(CArray<T*, T*>& items) {
  std::vector<T*> live(items.GetData(), items.GetData() + items.GetSize());
  std::vector<T*> kept = Split(
      live, [](T* p) { return p->IsDeleted() != 0; }, [](T* p) { return IsHeld(p); });
  const auto assign = [&items](const std::vector<T*>& whole) {
    items.SetSize(static_cast<INT_PTR>(whole.size()));
    std::copy(whole.begin(), whole.end(), items.GetData());
  };
  assign(live);
  KeepAside(std::move(kept), assign);
}

}  // namespace storehold
