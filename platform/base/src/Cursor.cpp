// The pointer position service: the installed service, or a remembered position without one.
#include <base/Cursor.h>

#include <atomic>
#include <mutex>

namespace {

// Passes pointer positions to an installed service, or keeps the last one set under a mutex when
// there is none.
std::atomic<ICursorService*> g_pService{nullptr};
std::mutex g_lock;
POINT g_ptRemembered{0, 0};

}  // namespace

void AfxSetCursorService(ICursorService* pService) { g_pService = pService; }

BOOL SetCursorPos(int x, int y) {
  // One load serves both the test and the call, so a concurrent change of service cannot make this
  // null.
  if (ICursorService* pService = g_pService) return pService->SetPos(x, y);
  std::lock_guard<std::mutex> guard(g_lock);
  g_ptRemembered = POINT{x, y};
  return TRUE;
}

BOOL GetCursorPos(POINT* pPoint) {
  if (!pPoint) return FALSE;
  if (ICursorService* pService = g_pService) return pService->GetPos(pPoint);
  std::lock_guard<std::mutex> guard(g_lock);
  *pPoint = g_ptRemembered;
  return TRUE;
}
