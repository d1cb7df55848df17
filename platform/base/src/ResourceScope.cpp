// CResourceScope: the per-thread chain of modules in force, and the process default.
#include <base/ResourceScope.h>

#include <atomic>

namespace {

thread_local const CResourceModule* t_pCurrent = nullptr;
std::atomic<const CResourceModule*> g_pDefault{nullptr};

}  // namespace

CResourceScope::CResourceScope(const CResourceModule& module) : m_pPrevious(t_pCurrent) {
  t_pCurrent = &module;
}

CResourceScope::~CResourceScope() { t_pCurrent = m_pPrevious; }

const CResourceModule* AfxGetResourceModule() {
  return t_pCurrent ? t_pCurrent : g_pDefault.load(std::memory_order_acquire);
}

namespace vx {
void SetDefaultResourceModule(const CResourceModule* module) {
  g_pDefault.store(module, std::memory_order_release);
}
}  // namespace vx
